/*
 * Decides whether the minutes-by-candidate warning is due for a point and builds its title and
 * text. The text joins six lines with CR LF. It names the point and how it was voted, and gives
 * its stored result as SostituzioneVerbale writes it.
 */
#include "AvvisoNominativo.h"

#include "SostituzioneVerbale.h"

#include <QStringList>

namespace AvvisoNominativo {

bool daDare(const RisultatoPunto::Memorizzato &punto)
{
    // The unanimous flag is enough on its own; otherwise RisultatoPunto::conVoti decides.
    return punto.unanimita || RisultatoPunto::conVoti(punto);
}

Domanda domanda(const QString &nomePunto, const RisultatoPunto::Memorizzato &punto)
{
    // A unanimous point adds "all'unanimità" before the vote type.
    const QString votato = punto.unanimita ? QStringLiteral("all'unanimità, con voto SI / NO") : QStringLiteral("con voto SI / NO");
    const QStringList righe{
        QStringLiteral("Il punto \"%1\" è stato votato %2.").arg(nomePunto, votato),
        QStringLiteral("Risultato memorizzato del punto: ") + SostituzioneVerbale::testoMemorizzato(punto) + QLatin1Char('.'),
        QStringLiteral("Con \"Votazione scelta Nominativo\" spuntata, il verbale riporterebbe al suo posto"),
        QStringLiteral("la graduatoria dei candidati."),
        QStringLiteral("Per il verbale del voto SI / NO togli la spunta a \"Votazione scelta Nominativo\"."),
        QStringLiteral("Vuoi scrivere il verbale per nominativo?"),
    };
    return {QStringLiteral("Verbale per nominativo"), righe.join(QStringLiteral("\r\n"))};
}

} // namespace AvvisoNominativo
