/*
 * Key filters and number conversions for numeric input boxes. filtraInteri and filtraNumeri
 * decide, from the box's text, cursor and selection, whether a typed key is kept. numeroIniziale
 * reads the number at the start of a text, and testoScala and leggiScala turn a scale into locale
 * text and back.
 */
#include "CaselleNumeriche.h"

#include <QLocale>

namespace CaselleNumeriche {

double numeroIniziale(const QString &testo)
{
    // Reads optional blanks, a sign, ASCII digits, and at most one '.' followed by more digits,
    // stopping at the first other character. For example, " -12.5cm" gives -12.5 and ".5" gives
    // 0.5, while "abc" and "-." give 0 because no digit was seen.
    int i = 0;
    while (i < testo.size() && (testo[i] == QLatin1Char(' ') || testo[i] == QLatin1Char('\t')))
        ++i;
    QString numero;
    if (i < testo.size() && (testo[i] == QLatin1Char('-') || testo[i] == QLatin1Char('+')))
        numero += testo[i++];
    bool cifre = false;
    // The check on unicode() < 128 keeps out digits of other scripts that isDigit accepts.
    while (i < testo.size() && testo[i].isDigit() && testo[i].unicode() < 128) {
        numero += testo[i++];
        cifre = true;
    }
    if (i < testo.size() && testo[i] == QLatin1Char('.')) {
        numero += testo[i++];
        while (i < testo.size() && testo[i].isDigit() && testo[i].unicode() < 128) {
            numero += testo[i++];
            cifre = true;
        }
    }
    if (!cifre)
        return 0.0;
    bool ok = false;
    const double valore = numero.toDouble(&ok);
    return ok ? valore : 0.0;
}

namespace {

const QChar Backspace(0x08);

bool tuttoSelezionato(const StatoCasella &c)
{
    // True only when the whole non-empty text is selected, so the key will replace it.
    return !c.testo.isEmpty() && c.selezione == c.testo;
}

bool menoAmmesso(const StatoCasella &c, bool conMeno)
{
    // A minus is allowed only at the start, and only when the text has none yet or is about to be
    // replaced whole.
    return conMeno && c.cursore == 0
        && (!c.testo.startsWith(QLatin1Char('-')) || tuttoSelezionato(c));
}

bool cifra(QChar tasto)
{
    return tasto >= QLatin1Char('0') && tasto <= QLatin1Char('9');
}

} // namespace

std::optional<QChar> filtraInteri(QChar tasto, const StatoCasella &casella, bool conMeno)
{
    if (cifra(tasto) || tasto == Backspace)
        return tasto;
    if (tasto == QLatin1Char('-') && menoAmmesso(casella, conMeno))
        return tasto;
    return std::nullopt;
}

std::optional<QChar> filtraNumeri(QChar tasto, const StatoCasella &casella, bool conMeno, QChar d)
{
    const QString &t = casella.testo;
    const int p = casella.cursore;
    // The separator d is allowed when the whole text will be replaced, or when the text has none
    // yet and the cursor is not in front of a leading minus.
    bool decimaleAmmesso = tuttoSelezionato(casella)
        || (!t.contains(d) && !(t.startsWith(QLatin1Char('-')) && p == 0));
    const QChar prima = p > 0 && p <= t.size() ? t[p - 1] : QChar();
    // A minus is also allowed right after an E, for a negative exponent.
    bool menoOk = menoAmmesso(casella, conMeno) || prima == QLatin1Char('E');
    bool eAmmessa = false;
    // After the first position the key is upper-cased, so a typed 'e' is returned as 'E'. The E is
    // allowed once, never right after a minus and never over a full selection, and a separator is
    // refused anywhere after it.
    if (p > 0) {
        tasto = tasto.toUpper();
        eAmmessa = prima != QLatin1Char('-') && !tuttoSelezionato(casella) && !t.contains(QLatin1Char('E'));
        const int primaE = t.indexOf(QLatin1Char('E'));
        if (primaE >= 0 && p > primaE)
            decimaleAmmesso = false;
    }
    if (cifra(tasto) || tasto == Backspace)
        return tasto;
    if (tasto == d && decimaleAmmesso)
        return tasto;
    if (tasto == QLatin1Char('-') && menoOk)
        return tasto;
    if (tasto == QLatin1Char('E') && eAmmessa)
        return tasto;
    return std::nullopt;
}

QString testoScala(double scala)
{
    const QLocale locale;
    // Two decimals, then trailing zeros and a bare separator are dropped. With a comma as decimal
    // separator, 1.5 gives "1,5" and 2.0 gives "2".
    QString testo = locale.toString(scala, 'f', 2);
    const QString decimale = locale.decimalPoint();
    const int posizione = testo.lastIndexOf(decimale);
    if (posizione >= 0) {
        while (testo.endsWith(QLatin1Char('0')))
            testo.chop(1);
        if (testo.endsWith(decimale))
            testo.chop(decimale.size());
    }
    // A small negative such as -0.001 rounds to "-0,00", which the trimming above reduces to "-0",
    // shown here as "0".
    if (testo == QLatin1String("-0"))
        testo = QStringLiteral("0");
    return testo;
}

std::optional<double> leggiScala(const QString &testo)
{
    const QLocale locale;
    QString t = testo.trimmed();
    const QString migliaia = locale.groupSeparator();
    const QString decimale = locale.decimalPoint();
    // Group separators are removed unless they are a comma, which is read as a decimal point
    // below. In an Italian locale "1.234,5" becomes "1234.5", and in an English locale "1,5" is
    // read as 1.5.
    if (!migliaia.isEmpty() && migliaia != QLatin1String(","))
        t.remove(migliaia);
    if (!decimale.isEmpty())
        t.replace(decimale, QStringLiteral("."));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double valore = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return valore;
}

} // namespace CaselleNumeriche
