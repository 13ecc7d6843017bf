#include "VotazioneCollettiva.h"

#include "BloccoId.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

namespace VotazioneCollettiva {

RispostaUnanimita rispostaUnanimita(int risposta)
{
    switch (risposta) {
    case 6: return RispostaUnanimita::Approva;
    case 7: return RispostaUnanimita::NonApprova;
    case 2: return RispostaUnanimita::Astiene;
    default: return RispostaUnanimita::Annulla;
    }
}

Domanda domandaUnanimita()
{
    return {QStringLiteral("Votazione all'unanimità"),
            QStringList{QStringLiteral("L'operazione aggiorna la votazione di tutti i presenti e deleganti, "),
                        QStringLiteral("1) All'uninimità si approva?"), QStringLiteral("2) All'uninimità non si approva"),
                        QStringLiteral("3) All'uninimità si astiene"), QStringLiteral("4) Annulla")}
                .join(QStringLiteral("\r\n")),
            {QStringLiteral("si Approva"), QStringLiteral("NON Approva"), QStringLiteral("si Astiene"), QStringLiteral("Annulla")}};
}

Domanda domandaAzzeramento()
{
    return {QStringLiteral("Azzera ogni Flag di Votazione"),
            QStringLiteral("Verra azzerata ogni votazione per il presente o.d.g. - Vuoi proseguire?")};
}

Domanda domandaAnnullamento()
{
    return {QStringLiteral("Azzeramento irreversibile Votazione"),
            QStringLiteral(" Attenzione l'operazione azzera la votazione del presente ordine del giorno, vuoi continuare ?")};
}

Domanda conclusione()
{
    return {QStringLiteral("OK!"), QStringLiteral("Operazione conclusa con successo")};
}

bool votoUnanime(Connection &connessione, int idCondominio, int idPunto, RispostaUnanimita risposta, AppError *error)
{
    if (risposta == RispostaUnanimita::Annulla) {
        if (error)
            *error = AppError();
        return true;
    }
    AppError failure;
    Transaction transazione(connessione, &failure);
    bool ok = transazione.isActive()
              && connessione.exec(QStringLiteral("UPDATE OrdineGiorno SET Unanimita = 1 WHERE Id = ?"), {idPunto}, &failure);
    if (ok && connessione.changes() == 0) {
        failure = {ErrorNumber::RecordNotFound,
                   QStringLiteral("Il punto all'ordine del giorno %1 non è più nella tabella: nessun voto è stato modificato.")
                       .arg(idPunto)};
        ok = false;
    }
    ok = ok
         && connessione.exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = ?, NonApprova = ?, Astenuto = ?, Unanimita = 1 "
                                            "WHERE IdCondominio = ? AND (PRESENZA <> 0 OR DELEGA <> 0)"),
                             {risposta == RispostaUnanimita::Approva, risposta == RispostaUnanimita::NonApprova,
                              risposta == RispostaUnanimita::Astiene, idCondominio},
                             &failure)
         && transazione.commit(&failure);
    if (error)
        *error = ok ? AppError() : failure;
    return ok;
}

bool azzeraVotazione(Connection &connessione, const QList<int> &id, AppError *error)
{
    return BloccoId::aggiornaInsieme(connessione, QStringLiteral("Approva = 0, NonApprova = 0, Astenuto = 0, NomeScelto = ''"),
                                     {}, id, error);
}

bool annullaVotazione(Connection &connessione, int idCondominio, AppError *error)
{
    AppError failure;
    Transaction transazione(connessione, &failure);
    const bool ok = transazione.isActive()
                    && connessione.exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 0, Astenuto = 0, "
                                                       "Unanimita = 0, Rimandato = 0 WHERE IdCondominio = ?"),
                                        {idCondominio}, &failure)
                    && transazione.commit(&failure);
    if (error)
        *error = ok ? AppError() : failure;
    return ok;
}

bool risincronizza(Recordset &recordset, const QString &campoChiave, AppError *error)
{
    const QVariant chiave = recordset.hasCurrent() ? recordset.value(campoChiave) : QVariant();
    if (!recordset.requery(error))
        return false;
    if (chiave.isValid() && !recordset.find(campoChiave, Recordset::Match::Equals, chiave, 0, Recordset::Direction::Forward, error))
        return recordset.moveFirst(error);
    return true;
}

} // namespace VotazioneCollettiva
