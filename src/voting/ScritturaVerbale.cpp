/*
 * Writes the minutes of the agenda point the recordset stands on, then stores in that point's row
 * the text read back from the written file. esegui runs the steps in order: read the present or
 * represented units, rank the candidates for a vote by candidate, get the file path, write the
 * lines, read the file back, then make one storeValues call on the row. Each step sets *error when
 * it fails, and esegui then stops with no value, so a later step never runs on a failed one. For
 * example, a failed store leaves the file already written.
 */
#include "ScritturaVerbale.h"

#include "FileVerbale.h"
#include "RisultatoPunto.h"
#include "VotazioneNominativa.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <algorithm>

namespace ScritturaVerbale {

Domanda domandaAzzeramento()
{
    return {QStringLiteral("Azzeramento votazione precedente"),
            QStringLiteral("Elaborazione votazione completata\r\nPer procedere all'esame del punto \r\n"
                           "all'O.d.G. si deve azzerare la votazione precedente\r\nPosso prosegire con l'azzeramento?")};
}

std::optional<QVector<RigheVerbale::Unita>> unitaPresenti(Connection &connessione, int idCondominio, AppError *error)
{
    // This write runs before the read, so represented units whose holder is Null go into the table
    // with the empty text and are read back that way.
    if (!connessione.exec(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = '' WHERE IdCondominio = ? AND DELEGA <> 0 "
                                         "AND Delegato IS NULL"),
                          {idCondominio}, error))
        return std::nullopt;
    AppError errore;
    const QueryResult righe = connessione.query(
        QStringLiteral("SELECT ID, Palazzina, Scala, Interno, Nominativo, Millesimi, DELEGA, Delegato, Approva, NonApprova, "
                       "Astenuto, NomeScelto FROM ANAGRAFICA WHERE IdCondominio = ? AND (PRESENZA <> 0 OR DELEGA <> 0) "
                       "ORDER BY Palazzina, Scala, Interno, ID"),
        {idCondominio}, &errore);
    // The query's error is copied out whether it failed or not. Failure is judged on the local
    // copy, so it still works when error is null.
    if (error)
        *error = errore;
    if (errore)
        return std::nullopt;
    QVector<RigheVerbale::Unita> unita;
    unita.reserve(righe.rows.size());
    for (const QVariantList &r : righe.rows) {
        RigheVerbale::Unita u = RigheVerbale::unitaDaRiga(r);
        // Indices follow the SELECT list, from 5 (Millesimi) to 11 (NomeScelto). A flag stored as
        // any nonzero number, such as -1, reads as true.
        u.millesimi = r.at(5).toDouble();
        u.delega = r.at(6).toLongLong() != 0;
        u.delegato = r.at(7).toString();
        u.approva = r.at(8).toLongLong() != 0;
        u.nonApprova = r.at(9).toLongLong() != 0;
        u.astenuto = r.at(10).toLongLong() != 0;
        u.nomeScelto = r.at(11).toString();
        unita << u;
    }
    return unita;
}

std::optional<QVector<RigheVerbale::Candidato>> graduatoria(Connection &connessione, int idCondominio, AppError *error)
{
    std::optional<QVector<RigheVerbale::Candidato>> candidati = VotazioneNominativa::candidati(connessione, idCondominio, error);
    if (!candidati)
        return std::nullopt;
    // Ranks by thousandths, highest first, then by votes, then by name ascending. For example, A
    // with 250 thousandths and 2 votes against B with 250 and 3 puts B first.
    std::sort(candidati->begin(), candidati->end(), [](const RigheVerbale::Candidato &a, const RigheVerbale::Candidato &b) {
        if (a.millesimi != b.millesimi)
            return a.millesimi > b.millesimi;
        if (a.voti != b.voti)
            return a.voti > b.voti;
        return a.nome < b.nome;
    });
    return candidati;
}

std::optional<Esito> esegui(Connection &connessione, Recordset &punti, const Richiesta &richiesta, AppError *error)
{
    // The refusal comes before any read or write, so the Delegato update in unitaPresenti is not
    // run either.
    if (!punti.hasCurrent()) {
        if (error)
            *error = {ErrorNumber::NoCurrentRecord,
                      QStringLiteral("Nessun punto all'ordine del giorno selezionato: il verbale non è stato scritto.")};
        return std::nullopt;
    }
    const int idPunto = punti.value(QStringLiteral("Id")).toInt();

    // This works on a copy, so the caller's Richiesta stays unchanged. The units, ranking and path
    // are filled in here.
    RigheVerbale::Dati dati = richiesta.dati;
    std::optional<QVector<RigheVerbale::Unita>> unita = unitaPresenti(connessione, richiesta.idCondominio, error);
    if (!unita)
        return std::nullopt;
    dati.unita = std::move(*unita);
    if (richiesta.tipo == Tipo::Nominativo) {
        std::optional<QVector<RigheVerbale::Candidato>> candidati = graduatoria(connessione, richiesta.idCondominio, error);
        if (!candidati)
            return std::nullopt;
        dati.graduatoria = std::move(*candidati);
    }

    Esito esito;
    esito.percorso = FileVerbale::percorso(idPunto, dati.dataAssemblea, richiesta.idAssemblea, error);
    // An empty path means FileVerbale::percorso failed and has already set *error. No file is
    // touched.
    if (esito.percorso.isEmpty())
        return std::nullopt;
    dati.percorsoFile = esito.percorso;
    const QStringList righe =
        richiesta.tipo == Tipo::SiNo ? RigheVerbale::verbaleSiNo(dati) : RigheVerbale::verbaleNominativo(dati);
    if (!FileVerbale::scrivi(esito.percorso, righe, error))
        return std::nullopt;
    // The stored copy is what the file holds after writing, not the lines built in memory.
    const std::optional<QString> copia = FileVerbale::rileggi(esito.percorso, error);
    if (!copia)
        return std::nullopt;
    esito.verbale = *copia;

    Recordset::Values valori{{QStringLiteral("Verbale"), esito.verbale},
                             {QStringLiteral("Directory"), esito.percorso},
                             {QStringLiteral("Premessa"), dati.premessa}};
    // The minutes of a yes/no vote are a vote on the point: its result goes with them, in the
    // same store of its row.
    if (richiesta.tipo == Tipo::SiNo) {
        // The result is added only when daMemorizzare returns values for a vote, given the counted
        // result and what the row holds now.
        if (const auto risultato = RisultatoPunto::daMemorizzare(RisultatoPunto::Occasione::Voto, dati.risultato,
                                                                 RisultatoPunto::leggi(punti)))
            valori += *risultato;
    }
    // Text, path, premessa and any result go in one store, so they succeed or fail together. On
    // failure the file written above stays.
    if (!punti.storeValues(valori, error))
        return std::nullopt;
    return esito;
}

} // namespace ScritturaVerbale
