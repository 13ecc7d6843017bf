/*
 * Reads and writes the minutes panel's layout settings in a three-line text file in the INI
 * folder, and turns the panel's texts into a checked layout. leggi lays the file's lines over the
 * panel as it stands. Both leggi and impaginazione pass through conPredefiniti, so a margin or
 * length that reads as zero becomes 10 or 80. scrivi stores the texts as typed, so a bad value is
 * saved and only refused when impaginazione asks for the layout.
 */
#include "ImpostazioniVerbale.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace ImpostazioniVerbale {

namespace {

// Whether the text reads as the number 0 the way the old programs read a number: blanks
// skipped, then an optional sign and the digits (with an optional decimal point); no
// leading number at all also reads 0.
bool leggeZero(const QString &testo)
{
    // The decimals are captured apart, so " -0.00" and ".0" read as zero; text with no leading
    // digits, such as "" or "abc", matches with empty captures and also reads as zero.
    static const QRegularExpression numero(QStringLiteral("^[ \\t]*[+-]?([0-9]*)(?:\\.([0-9]*))?"));
    const QRegularExpressionMatch m = numero.match(testo);
    const QString cifre = m.captured(1) + m.captured(2);
    for (const QChar c : cifre) {
        if (c != QLatin1Char('0'))
            return false;
    }
    return true;
}

std::optional<int> intero(const QString &testo, int minimo, int massimo)
{
    // At most nine digits, so toInt cannot overflow; a sign, a decimal point or inner blanks are
    // refused, e.g. "+5" or "5.0".
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = testo.trimmed();
    if (!cifre.match(t).hasMatch())
        return std::nullopt;
    const int valore = t.toInt();
    if (valore < minimo || valore > massimo)
        return std::nullopt;
    return valore;
}

} // namespace

QString percorso()
{
    ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Ini));
    return ProgramFolder::resolve(QStringLiteral("INI/StampaDefault.ini"));
}

Pannello conPredefiniti(const Pannello &pannello)
{
    Pannello p = pannello;
    // For example "0.0", blank or "abc" becomes "10", but " 7x" stays as it is and is later
    // refused by intero.
    if (leggeZero(p.margine))
        p.margine = QStringLiteral("10");
    if (leggeZero(p.lunghezzaRiga))
        p.lunghezzaRiga = QStringLiteral("80");
    return p;
}

Pannello leggi(const Pannello &attuale)
{
    Pannello p = attuale;
    const QString file = percorso();
    if (QFileInfo(file).isFile()) {
        AppError errore;
        const QStringList righe = TextFile::readLines(file, &errore);
        // On a read error the panel keeps what the boxes held, and only the defaults are applied.
        if (!errore) {
            if (righe.size() > 0)
                p.margine = righe.at(0);
            if (righe.size() > 1)
                p.lunghezzaRiga = righe.at(1);
            if (righe.size() > 2) {
                const QString terza = righe.at(2).trimmed();
                // The line is trimmed first, so the " 1" that scrivi writes reads as true; any
                // other third line keeps the box's value.
                if (terza == QLatin1String("0") || terza == QLatin1String("1"))
                    p.specificaCondomini = terza == QLatin1String("1");
            }
        }
    }
    return conPredefiniti(p);
}

std::optional<RigheVerbale::Impaginazione> impaginazione(const Pannello &pannello, AppError *error)
{
    // Defaults come first, so an empty margin gives 10 instead of a refusal.
    const Pannello p = conPredefiniti(pannello);
    const std::optional<int> margine = intero(p.margine, 0, 255);
    if (!margine) {
        if (error)
            *error = {ErrorNumber::InvalidValue,
                      QStringLiteral("Margine sx non valido: scrivere un numero intero da 0 a 255.")};
        return std::nullopt;
    }
    const std::optional<int> lunghezza = intero(p.lunghezzaRiga, 1, 1000);
    if (!lunghezza) {
        if (error)
            *error = {ErrorNumber::InvalidValue,
                      QStringLiteral("Lunghezza riga non valida: scrivere un numero intero da 1 a 1000.")};
        return std::nullopt;
    }
    // On success any earlier error in the caller's object is cleared.
    clearError(error);
    return RigheVerbale::Impaginazione{*margine, *lunghezza, p.specificaCondomini};
}

bool scrivi(const Pannello &pannello, AppError *error)
{
    AppError errore;
    if (TextFile::writeLines(percorso(),
                             {pannello.margine, pannello.lunghezzaRiga,
                              pannello.specificaCondomini ? QStringLiteral(" 1") : QStringLiteral(" 0")},
                             &errore)) {
        clearError(error);
        return true;
    }
    if (error)
        *error = {errore.number,
                  QStringLiteral("Le impostazioni di stampa del verbale non sono state salvate: ") + errore.description};
    return false;
}

} // namespace ImpostazioniVerbale
