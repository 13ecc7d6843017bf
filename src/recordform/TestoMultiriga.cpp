/*
 * Converts a multi-line box's text between LF and the field's CR LF breaks, and measures or trims
 * it by the field's size, where each LF costs two.
 */
#include "TestoMultiriga.h"

namespace TestoMultiriga {

int lunghezzaArchiviata(const QString &testoCasella)
{
    return int(testoCasella.size() + testoCasella.count(QLatin1Char('\n')));
}

QString entroIlLimite(const QString &testoCasella, int limite)
{
    int lunghezza = 0;
    qsizetype fine = 0;
    for (; fine < testoCasella.size(); ++fine) {
        // With limite 5, "ab\ncd" stops before d: a and b reach 2, the break 4, c 5, d would make
        // 6, so "ab\nc" is kept.
        const int passo = testoCasella.at(fine) == QLatin1Char('\n') ? 2 : 1;
        if (lunghezza + passo > limite)
            break;
        lunghezza += passo;
    }
    // A surrogate pair is never split.
    if (fine > 0 && fine < testoCasella.size() && testoCasella.at(fine - 1).isHighSurrogate())
        --fine;
    return testoCasella.left(fine);
}

QString perCasella(const QString &testoArchiviato)
{
    QString testo = testoArchiviato;
    // CR LF is collapsed before lone CRs are turned into LF; in the other order each CR LF would
    // become two breaks.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return testo;
}

QString perArchivio(const QString &testoCasella)
{
    return perCasella(testoCasella).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace TestoMultiriga
