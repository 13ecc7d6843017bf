/*
 * Keeps the four layout numbers as texts and moves them between the boxes and INI/Convoca.txt.
 * valore turns a text into the number that every other function judges, conValoriSostitutivi fills
 * the boxes whose value is 0, and leggi lays the file's first lines over the current texts. scrivi
 * checks the four values with valoreAmmesso before it creates INI and writes the texts one per
 * line, in Casella order.
 */
#include "LayoutConvocazione.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <limits>

namespace LayoutConvocazione {

namespace {

const QString NomeFile = QStringLiteral("Convoca.txt");

} // namespace

Testi testiIniziali()
{
    return {QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("55"), QStringLiteral("80")};
}

QString etichetta(int casella)
{
    switch (casella) {
    case MargineSinistro: return QStringLiteral("Margine SX");
    case RigheVuote: return QStringLiteral("Righe vuote prima del testo");
    case MargineIndirizzo: return QStringLiteral("Margine Indirizzo");
    case LunghezzaRiga: return QStringLiteral("Lunghezza riga");
    }
    return QString();
}

int valore(const QString &testo)
{
    // Leading blanks and tabs are skipped, then one optional sign, then digits up to the first
    // non-digit: " -12ab" gives -12, and "abc" or "" gives 0.
    qsizetype i = 0;
    while (i < testo.size() && (testo.at(i) == QLatin1Char(' ') || testo.at(i) == QLatin1Char('\t')))
        ++i;
    bool negativo = false;
    if (i < testo.size() && (testo.at(i) == QLatin1Char('-') || testo.at(i) == QLatin1Char('+'))) {
        negativo = testo.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 numero = 0;
    for (; i < testo.size() && testo.at(i) >= QLatin1Char('0') && testo.at(i) <= QLatin1Char('9'); ++i) {
        numero = numero * 10 + (testo.at(i).unicode() - u'0');
        // The check runs after each digit, so numero never goes past ten times int's maximum plus
        // 9 and the qint64 cannot overflow: "99999999999" gives int's maximum, and with '-' int's
        // minimum.
        if (numero > std::numeric_limits<int>::max())
            return negativo ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negativo ? -numero : numero);
}

Testi conValoriSostitutivi(const Testi &testi)
{
    Testi risultato = testi;
    const std::array<std::pair<int, const char *>, NumeroCaselle> sostituti{
        {{LunghezzaRiga, "80"}, {MargineIndirizzo, "65"}, {MargineSinistro, "10"}, {RigheVuote, "5"}}};
    // A box counts as 0 when its text is empty, non-numeric or "0", so "", "x" and " 0" get the
    // replacement while "-3" is kept.
    for (const auto &[casella, testo] : sostituti)
        if (valore(risultato.at(casella)) == 0)
            risultato[casella] = QString::fromLatin1(testo);
    return risultato;
}

bool valoreAmmesso(int numero)
{
    return numero >= 0 && numero <= ValoreMassimo;
}

QString messaggioValoreNonAmmesso(int casella, const QString &testo)
{
    return QStringLiteral("Il valore \"%1\" di \"%2\" non è ammesso: indicare un numero da 0 a %3.")
        .arg(testo.trimmed(), etichetta(casella), QString::number(ValoreMassimo));
}

QString percorso()
{
    return ProgramFolder::resolve(QStringLiteral("%1/%2").arg(QLatin1String(ProgramFolder::Ini), NomeFile));
}

Testi leggi(const Testi &attuali, AppError *error)
{
    Testi testi = attuali;
    clearError(error);
    const QString file = percorso();
    // With no path or no file, the texts come back unchanged and *error stays cleared, so a first
    // run reports nothing.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return testi;
    AppError fallimento;
    const QStringList righe = TextFile::readLines(file, &fallimento);
    if (fallimento) {
        setError(error, fallimento);
        return testi;
    }
    // Lines past the fourth are ignored. With two lines, boxes 0 and 1 take them, boxes 2 and 3
    // keep attuali, and the error still comes with those texts.
    for (int casella = 0; casella < NumeroCaselle && casella < righe.size(); ++casella)
        testi[casella] = righe.at(casella);
    if (righe.size() < NumeroCaselle)
        setError(error, {ErrorNumber::FileReadFailed,
                         QStringLiteral("Il file \"%1\" ha %2 righe invece di %3.")
                             .arg(QDir::toNativeSeparators(file)).arg(righe.size()).arg(NumeroCaselle)});
    return testi;
}

Scrittura scrivi(const Testi &testi, AppError *error)
{
    clearError(error);
    // Only boxes 0 and 1 are tested for emptiness, and before validation, so an empty left margin
    // skips the write even when another value would be refused.
    if (testi.at(MargineSinistro).isEmpty() || testi.at(RigheVuote).isEmpty())
        return Scrittura::Tralasciata;
    for (int casella = 0; casella < NumeroCaselle; ++casella) {
        // The check goes through valore, so "12abc" passes and is written as typed, and an empty
        // box 2 or 3 counts as 0, which is allowed.
        if (!valoreAmmesso(valore(testi.at(casella)))) {
            setError(error, {ErrorNumber::InvalidValue, messaggioValoreNonAmmesso(casella, testi.at(casella))});
            return Scrittura::Rifiutata;
        }
    }
    // INI is created only after every value has passed, so a refused value leaves the disk
    // untouched.
    const QString cartella = ProgramFolder::ensureFolder(QLatin1String(ProgramFolder::Ini));
    if (cartella.isEmpty()) {
        setError(error, {ErrorNumber::FileWriteFailed,
                         QStringLiteral("Impossibile creare la cartella \"%1\".")
                             .arg(QDir::toNativeSeparators(ProgramFolder::resolve(QLatin1String(ProgramFolder::Ini))))});
        return Scrittura::Fallita;
    }
    if (!TextFile::writeLines(percorso(), QStringList(testi.begin(), testi.end()), error))
        return Scrittura::Fallita;
    return Scrittura::Scritta;
}

} // namespace LayoutConvocazione
