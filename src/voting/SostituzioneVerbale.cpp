/*
 * Gathers what the confirmation asked before replacing a point's minutes will say. leggi takes the
 * point's stored result and the time its stored Verbale text records. It then counts the vote the
 * new minutes would record: the candidates' votes summed, or the yes/no sums from
 * ConteggioVoti::contaVoti. righe and testoMemorizzato turn this into text, and nonScritto builds
 * the notice used when nothing was written. Helpers treat an invalid or Null value as never
 * stored.
 */
#include "SostituzioneVerbale.h"

#include "LetturaVerbale.h"
#include "VotazioneNominativa.h"

#include "platform/database/Recordset.h"

namespace SostituzioneVerbale {

namespace {

QString esito(bool approvato)
{
    return approvato ? QStringLiteral("approvato") : QStringLiteral("non approvato");
}

bool memorizzato(const QVariant &valore)
{
    // A stored 0 counts as stored. Only an invalid or Null value does not.
    return valore.isValid() && !valore.isNull();
}

double cifra(const QVariant &valore)
{
    // An unstored value prints as 0, so a result with only approvano stored still shows all three
    // figures.
    return memorizzato(valore) ? valore.toDouble() : 0.0;
}

QString alle(const std::optional<QTime> &ora)
{
    // With no time this gives the empty text. The callers here add it only when a time is present.
    return ora ? QStringLiteral("alle ore ") + ora->toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace

bool Nuovo::vuoto() const
{
    // For a vote by candidate, empty means the votes of all candidates add up to 0. For a yes/no
    // vote, the three counts of units are compared, not their thousandths.
    if (perNominativo)
        return scelte == 0;
    return voto.approvano.conto == 0 && voto.nonApprovano.conto == 0 && voto.astenuti.conto == 0;
}

bool Sostituzione::perdeVoti() const
{
    // Both must hold: the new vote is empty and the stored result has votes.
    return nuovo.vuoto() && RisultatoPunto::conVoti(memorizzato);
}

std::optional<Sostituzione> leggi(Connection &connessione, const Recordset &punti, int idCondominio,
                                  const std::optional<QString> &palazzina, bool perNominativo, AppError *error)
{
    Sostituzione s;
    s.memorizzato = RisultatoPunto::leggi(punti);
    // With no current row, scrittoAlle stays empty.
    if (punti.hasCurrent())
        s.scrittoAlle = LetturaVerbale::oraScrittura(punti.value(QStringLiteral("Verbale")).toString());
    s.nuovo.perNominativo = perNominativo;
    if (perNominativo) {
        const auto candidati = VotazioneNominativa::candidati(connessione, idCondominio, error);
        if (!candidati)
            return std::nullopt;
        for (const RigheVerbale::Candidato &c : *candidati)
            s.nuovo.scelte += c.voti;
        return s;
    }
    const std::optional<ConteggioVoti::RisultatoVoto> voto = ConteggioVoti::contaVoti(connessione, idCondominio, palazzina, error);
    if (!voto)
        return std::nullopt;
    s.nuovo.voto = *voto;
    return s;
}

QString testoMemorizzato(const RisultatoPunto::Memorizzato &m)
{
    // The result is "nessuno" only when all three sums are unstored.
    if (!memorizzato(m.approvano) && !memorizzato(m.nonApprovano) && !memorizzato(m.astenuti))
        return QStringLiteral("nessuno");
    return QStringLiteral("approvano %1, non approvano %2, astenuti %3: %4")
        .arg(ConteggioVoti::testoMillesimi(cifra(m.approvano)), ConteggioVoti::testoMillesimi(cifra(m.nonApprovano)),
             ConteggioVoti::testoMillesimi(cifra(m.astenuti)), esito(m.approvato));
}

QStringList righe(const Sostituzione &s)
{
    QStringList righe;
    if (s.scrittoAlle)
        righe << QStringLiteral("Il verbale memorizzato è stato scritto ") + alle(s.scrittoAlle) + QLatin1Char('.');
    righe << QStringLiteral("Risultato memorizzato del punto: ") + testoMemorizzato(s.memorizzato) + QLatin1Char('.');
    const Nuovo &n = s.nuovo;
    // An empty new vote gets the warning about lost votes only when perdeVoti holds. Otherwise the
    // line just says no vote is recorded.
    if (n.vuoto()) {
        righe << (s.perdeVoti() ? QStringLiteral("Il nuovo verbale non riporta alcun voto: scrivendolo, il verbale "
                                                 "memorizzato e i suoi voti andrebbero persi.")
                                : QStringLiteral("Il nuovo verbale non riporta alcun voto."));
    } else if (n.perNominativo) {
        righe << QStringLiteral("Il nuovo verbale riporta la votazione per nominativo (scelte n. %1); il risultato "
                                "memorizzato del punto resta com'è.")
                     .arg(n.scelte);
    } else {
        righe << QStringLiteral("Il nuovo verbale riporta: approvano %1, non approvano %2, astenuti %3: %4.")
                     .arg(ConteggioVoti::testoSomma(n.voto.approvano), ConteggioVoti::testoSomma(n.voto.nonApprovano),
                          ConteggioVoti::testoSomma(n.voto.astenuti), esito(n.voto.approvato()));
    }
    return righe;
}

QString nonScritto(const QString &nomePunto, const RisultatoPunto::Memorizzato &memorizzato,
                   const std::optional<QTime> &scrittoAlle, bool altraPostazione)
{
    const QString punto = QLatin1Char('"') + nomePunto + QLatin1Char('"');
    QString verbale;
    // The time of the other workstation's writing is added only when the stored minutes record it.
    if (altraPostazione) {
        verbale = QStringLiteral("Il verbale del punto ") + punto + QStringLiteral(" è stato appena scritto da un'altra postazione");
        if (scrittoAlle)
            verbale += QLatin1Char(' ') + alle(scrittoAlle);
        verbale += QStringLiteral(" e resta memorizzato");
    } else {
        verbale = QStringLiteral("Il verbale memorizzato del punto ") + punto + QStringLiteral(" resta com'è");
    }
    return verbale + QStringLiteral(", con il risultato del punto: ") + testoMemorizzato(memorizzato)
           + QStringLiteral(". Il nuovo verbale non è stato scritto.");
}

} // namespace SostituzioneVerbale
