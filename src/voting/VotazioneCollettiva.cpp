#include "VotazioneCollettiva.h"

#include "RisultatoPunto.h"

#include "platform/database/Connection.h"
#include "platform/database/JoinedTransaction.h"
#include "platform/database/Recordset.h"

#include <functional>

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

namespace {

using RisultatoPunto::Occasione;

// A reset stores 0 on the point (RisultatoPunto); while the vote is by candidate it leaves the
// point's yes/no result as it is.
Occasione azzeramento(const Riconto &riconto)
{
    return riconto.perNominativo ? Occasione::Ricalcolo : Occasione::Azzeramento;
}

// The owners' write, then the recount, as one write; nothing of it stays when a step fails.
std::optional<ConteggioVoti::Conteggio> scriviERiconta(Connection &connessione, Recordset *punti, const Riconto &riconto,
                                                       Occasione occasione, const std::function<bool(AppError *)> &passi,
                                                       AppError *error)
{
    AppError failure;
    JoinedTransaction scrittura(connessione);
    std::optional<ConteggioVoti::Conteggio> conteggio;
    if (!scrittura.isActive())
        failure = scrittura.startError();
    else if (passi(&failure))
        conteggio = ConteggioVoti::VerificaVoti(connessione, punti, riconto.ambito, occasione, &failure);
    if (!conteggio || failure || !scrittura.commit(&failure)) {
        if (punti)
            punti->cancelUpdate();
        if (!failure)
            failure = {ErrorNumber::SqlFailed, QStringLiteral("La votazione non è stata registrata.")};
        setError(error, failure);
        return std::nullopt; // a write of its own rolls back here; the caller's rolls back with it
    }
    clearError(error);
    return conteggio;
}

} // namespace

std::optional<ConteggioVoti::Conteggio> votoUnanime(Connection &connessione, Recordset &punti, const Riconto &riconto,
                                                    RispostaUnanimita risposta, AppError *error)
{
    if (!punti.hasCurrent()) {
        setError(error, ErrorNumber::NoCurrentRecord,
                 QStringLiteral("Nessun punto all'ordine del giorno selezionato: nessun voto è stato modificato."));
        return std::nullopt;
    }
    if (risposta == RispostaUnanimita::Annulla)
        return ConteggioVoti::conta(connessione, riconto.ambito.idCondominio, riconto.ambito.palazzina, error);
    const int idPunto = punti.value(QStringLiteral("Id")).toInt();
    auto passi = [&](AppError *failure) {
        if (!connessione.exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = ?, NonApprova = ?, Astenuto = ?, Unanimita = 1 "
                                             "WHERE IdCondominio = ? AND (PRESENZA <> 0 OR DELEGA <> 0)"),
                              {risposta == RispostaUnanimita::Approva, risposta == RispostaUnanimita::NonApprova,
                               risposta == RispostaUnanimita::Astiene, riconto.ambito.idCondominio},
                              failure))
            return false;
        // The mark goes with the point's result in one store of its row.
        if (!punti.value(QStringLiteral("Unanimita")).toBool() && !punti.setValue(QStringLiteral("Unanimita"), true, failure))
            return false;
        // A point already marked, whose result does not change, is not written: it must still
        // be in the table all the same.
        if (!connessione.scalar(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE Id = ?"), {idPunto}, failure).toInt()) {
            *failure = {ErrorNumber::RecordNotFound,
                        QStringLiteral("Il punto all'ordine del giorno %1 non è più nella tabella: nessun voto è stato modificato.")
                            .arg(idPunto)};
            return false;
        }
        return true;
    };
    // Every counted owner now holds a yes or a no: the point's result is theirs, whether or not
    // the window also ranks candidates.
    return scriviERiconta(connessione, &punti, riconto, Occasione::Voto, passi, error);
}

std::optional<ConteggioVoti::Conteggio> azzeraVotazione(Connection &connessione, Recordset *punti, const Riconto &riconto,
                                                        AppError *error)
{
    // The units as the file holds them within the write: one another workstation added since
    // the list was read is cleared too.
    QString sql = QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 0, Astenuto = 0, NomeScelto = '' "
                                 "WHERE IdCondominio = ?");
    QVariantList valori{riconto.ambito.idCondominio};
    if (!riconto.ambito.palazzina.isEmpty()) {
        sql += QStringLiteral(" AND Palazzina = ?");
        valori << riconto.ambito.palazzina;
    }
    return scriviERiconta(connessione, punti, riconto, azzeramento(riconto), [&](AppError *failure) {
        return connessione.exec(sql, valori, failure);
    }, error);
}

std::optional<ConteggioVoti::Conteggio> annullaVotazione(Connection &connessione, Recordset *punti, const Riconto &riconto,
                                                         AppError *error)
{
    return scriviERiconta(connessione, punti, riconto, azzeramento(riconto), [&](AppError *failure) {
        return connessione.exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 0, Astenuto = 0, "
                                               "Unanimita = 0, Rimandato = 0 WHERE IdCondominio = ?"),
                                {riconto.ambito.idCondominio}, failure);
    }, error);
}

bool risincronizza(Recordset &recordset, const QString &campoChiave, AppError *error)
{
    const QVariant chiave = recordset.hasCurrent() ? recordset.value(campoChiave) : QVariant();
    if (!recordset.requery(error))
        return false;
    return !chiave.isValid() || recordset.findOrFirst(campoChiave, chiave, Recordset::SearchFrom::CurrentRow, error);
}

} // namespace VotazioneCollettiva
