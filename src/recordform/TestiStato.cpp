/*
 * Builds the status label's texts: posizione and vuoto start with the blank guida gives for
 * ConSpazio, and perConteggio picks between them.
 */
#include "TestiStato.h"

namespace TestiStato {

namespace {
QString guida(Forma forma)
{
    return forma == Forma::ConSpazio ? QStringLiteral(" ") : QString();
}
} // namespace

QString posizione(int posizione, int totale, Forma forma)
{
    return guida(forma) + QStringLiteral("Record: ") + QString::number(posizione) + QLatin1Char('\\')
           + QString::number(totale);
}

QString vuoto(Forma forma)
{
    return guida(forma) + QStringLiteral("RecordSet Vuoto!!");
}

QString vuotoUltimo()
{
    return QStringLiteral(" RecordSet Vuoto");
}

QString perConteggio(int pos, int totale, Forma forma)
{
    // A totale of zero or less picks the empty text: perConteggio(0, 0, ConSpazio) gives "
    // RecordSet Vuoto!!".
    return totale > 0 ? posizione(pos, totale, forma) : vuoto(forma);
}

} // namespace TestiStato
