/*
 * Shared helpers for the windows: new record keys, apostrophe and accent rewriting of names,
 * cleanup of typed text, user-level permission checks, the background notice, delegate counts in
 * the database and fixed-width number and column formatting. Database helpers check the connection
 * first and report through AppError, returning nullopt or false. The three apostrophe functions
 * share conApici and differ only in whether stray keyboard apostrophes become U+2019 and which
 * marks may accent a vowel.
 */
#include "ProcedureComuni.h"

#include "ChiaviNuove.h"

#include "SuperficieSfondo.h"
#include "VariabiliComuni.h"
#include "platform/app/ItalianLocale.h"
#include "platform/database/Connection.h"
#include "platform/text/NameWords.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace ProcedureComuni {

namespace {

// "1.234.567" from "1234567".
QString raggruppaMigliaia(const QString &digits)
{
    QString grouped;
    const int length = digits.size();
    for (int i = 0; i < length; ++i) {
        // A point goes before every digit that leaves a multiple of three digits after it: "12345"
        // gives "12.345".
        if (i > 0 && (length - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += digits.at(i);
    }
    return grouped;
}

// The pattern "###,###,###,###.00" in the Italian form: thousands points, two decimals,
// no digit before the comma for values below 1.
QString formattaConDueDecimali(double value)
{
    const QString fixed = QString::number(std::fabs(value), 'f', 2);
    const int point = fixed.indexOf(QLatin1Char('.'));
    QString whole = fixed.left(point);
    const QString decimals = fixed.mid(point + 1);
    // An empty whole part makes 0.5 print as ",50", with no digit before the comma.
    if (whole == QLatin1String("0"))
        whole.clear();
    // The sign shows only when something non-zero is printed: −0.5 gives "-,50", but −0.001 rounds
    // to "0.00" and gives ",00", not "-,00".
    const bool negative = value < 0 && (whole.size() > 0 || decimals != QLatin1String("00"));
    return (negative ? QStringLiteral("-") : QString()) + raggruppaMigliaia(whole) + QLatin1Char(',') + decimals;
}

// Which apostrophe marks give the plain vowel before them its grave, as a name is read
// (NameWords: not one that closes a quote).
enum class Accenti {
    Tastiera, // the keyboard's only, as typed into a box
    Ogni      // every apostrophe mark, as the name's key reads them
};

// The apostrophes as the register writes them: one that gives the plain vowel before it its
// grave (of those named by accenti) makes the vowel accented and goes; every other keyboard
// apostrophe becomes altro when given.
QString conApici(const QString &testo, std::optional<QChar> altro, Accenti accenti)
{
    QString risultato;
    risultato.reserve(testo.size());
    qsizetype vocale = -1;
    // vocale holds the position in risultato where the latest letter part begins; an accent mark
    // rewrites that character and is then left out of the output.
    NameWords::read(QStringView(testo), [&](NameWords::Part parte, qsizetype inizio, qsizetype fine, char32_t c) {
        const bool apice = c == u'\'';
        // With Tastiera only the keyboard apostrophe may accent; with Ogni any mark NameWords
        // reports as an accent does.
        if (parte == NameWords::Part::Accent && (apice || accenti == Accenti::Ogni)) {
            risultato[vocale] = QChar(NameWords::graveOf(risultato.at(vocale).unicode()));
            return;
        }
        // Set before the letter is appended, so the index points at the letter's first character.
        if (parte == NameWords::Part::Letter)
            vocale = risultato.size();
        // Apostrophes NameWords did not take as accents become altro when one is given and stay as
        // typed otherwise.
        if (apice && altro)
            risultato += *altro;
        else
            risultato += QStringView(testo).sliced(inizio, fine - inizio);
    });
    return risultato;
}

} // namespace

int NuovoId(Connection *connection, const QString &tabella)
{
    if (!connection || !connection->isOpen())
        return 0;
    // Any failure, including no key from ChiaviNuove, gives 0.
    return ChiaviNuove::prossima(*connection, tabella).value_or(0);
}

QString VocaliAccentate(const QString &testo)
{
    return conApici(testo, std::nullopt, Accenti::Tastiera);
}

QString SostituisciApici(const QString &testo)
{
    return conApici(testo, QChar(0x2019), Accenti::Tastiera);
}

QString SostituisciOgniApice(const QString &testo)
{
    return conApici(testo, QChar(0x2019), Accenti::Ogni);
}

QString testoPulito(const QString &testo, ACapo aCapo)
{
    QString pulito;
    pulito.reserve(testo.size());
    // One character at a time, not one UTF-16 unit: a character beyond U+FFFF (an emoji, a
    // language tag) is a surrogate pair, kept or dropped whole.
    for (qsizetype i = 0; i < testo.size();) {
        const QChar c = testo.at(i);
        const bool coppia = c.isHighSurrogate() && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate();
        const qsizetype lunghezza = coppia ? 2 : 1;
        const char32_t u = coppia ? QChar::surrogateToUcs4(c, testo.at(i + 1)) : c.unicode();
        const QChar::Category categoria = QChar::category(u);
        // With ACapo::Tenuti CR and LF are copied as they are; every other line or tab separator
        // becomes one space.
        const bool aCapoTenuto = aCapo == ACapo::Tenuti && (u == u'\n' || u == u'\r');
        if (aCapoTenuto)
            pulito += c;
        else if (u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r' || u == 0x0085 || u == 0x2028
                 || u == 0x2029)
            pulito += QLatin1Char(' ');
        else if (categoria != QChar::Other_Control && categoria != QChar::Other_Format)
            pulito += QStringView(testo).sliced(i, lunghezza);
        // Moves past a whole pair, so a surrogate pair is never split or half-dropped. For example
        // "a\tb" followed by a zero-width space and "c" becomes "a bc".
        i += lunghezza;
    }
    // NFC joins a letter and a following combining accent into one character where Unicode has
    // one.
    return pulito.normalized(QString::NormalizationForm_C);
}

bool VerificaNumerico(const QString &testo)
{
    for (const QChar c : testo) {
        // Only digits, points and commas pass, in any order and count; an empty string passes.
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.') && c != QLatin1Char(','))
            return false;
    }
    return true;
}

bool PuoInserire()
{
    // Levels 3 and above may insert; PuoCancellare needs 4 and above.
    return VariabiliComuni::LivelloUtente > 2;
}

bool PuoCancellare()
{
    return VariabiliComuni::LivelloUtente > 3;
}

void MostraAvviso(const QString &testo)
{
    // Without a background surface in use the notice calls do nothing.
    if (SuperficieSfondo *surface = SuperficieSfondo::inUso())
        surface->mostraScritta(testo);
}

void NascondiAvviso()
{
    if (SuperficieSfondo *surface = SuperficieSfondo::inUso())
        surface->nascondiScritta();
}

std::optional<int> NumeroMaxDeleghe(Connection *connection, int idCondominio, AppError *error)
{
    if (!connection || !connection->isOpen()) {
        setError(error, ErrorNumber::DatabaseNotOpen, QStringLiteral("Database non aperto"));
        return std::nullopt;
    }
    AppError queryError;
    const QueryResult result = connection->query(
        QStringLiteral("SELECT Count(ANAGRAFICA.IdCondominio) AS Conteggio FROM ANAGRAFICA "
                       "WHERE ANAGRAFICA.IdCondominio = ?"),
        {idCondominio}, &queryError);
    if (queryError) {
        setError(error, queryError);
        return std::nullopt;
    }
    if (result.rows.isEmpty())
        return 0;
    // Integer division: 12 matching rows give 2 delegates, 4 rows give 0.
    return int(result.rows.first().value(0).toLongLong() / 5);
}

bool AggiornaNDeleghe(Connection *connection, int idCondominio, int valore, AppError *error)
{
    if (!connection || !connection->isOpen()) {
        setError(error, ErrorNumber::DatabaseNotOpen, QStringLiteral("Database non aperto"));
        return false;
    }
    return connection->exec(QStringLiteral("UPDATE Condomini SET NDeleghe = ? WHERE ID = ?"),
                            {valore, idCondominio}, error);
}

std::optional<QString> FormattaNumero(const QString &testo, int larghezza, AppError *error)
{
    // A text already of the column's width is returned untouched, even if it is not a number.
    if (testo.size() == larghezza)
        return testo;
    QString formatted = testo;
    // "0" is never parsed or reformatted, so it stays "0" rather than ",00".
    if (testo != QLatin1String("0")) {
        bool ok = false;
        const double value = ItalianLocale::parseItalianNumber(testo, &ok);
        if (!ok) {
            setError(error, ErrorNumber::NotANumber,
                     QStringLiteral("Il testo \"%1\" non è un numero").arg(testo));
            return std::nullopt;
        }
        formatted = formattaConDueDecimali(value);
    }
    // rightJustified pads but never cuts, so a value parsed as 1234.5 becomes "1.234,50" and, at
    // width 10, gets two leading spaces; a result wider than the column stays whole.
    return formatted.rightJustified(larghezza, QLatin1Char(' '));
}

std::optional<QString> IncolonnaDestra(const QString &testo, int n, AppError *error)
{
    if (n < 0) {
        setError(error, ErrorNumber::InvalidArgument, QStringLiteral("Larghezza di colonna negativa"));
        return std::nullopt;
    }
    // Cuts to n, then pads on the left: "abc" at 5 gives "  abc", "abcdef" at 3 gives "abc".
    return testo.left(n).rightJustified(n, QLatin1Char(' '));
}

QString IncolonnaSinistra(const QString &testo, int n)
{
    // A negative width gives an empty string here, where IncolonnaDestra reports an error.
    if (n < 0)
        return QString();
    return testo.left(n).leftJustified(n, QLatin1Char(' '));
}

} // namespace ProcedureComuni
