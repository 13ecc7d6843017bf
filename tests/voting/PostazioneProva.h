#pragma once

// Two workstations on the voting fixture's file: the point's state as text, and another
// workstation's vote and minutes written on its own connection.

#include "VotoProva.h"

#include "voting/ScritturaVerbale.h"

#include "platform/database/Connection.h"

#include <memory>
#include <optional>

namespace VotoProva {

// "approvano/NonApprovano/Astenuti/Approvato/Unanimita" of a point, "-" for a Null.
inline QString risultato(AmbienteVoto &amb, int id)
{
    QStringList campi;
    for (const QVariant &c : amb.punto(id))
        campi << (c.isNull() ? QStringLiteral("-") : c.toString());
    return campi.join(QLatin1Char('/'));
}

// Every field of the condominium's units, for comparing states.
inline QStringList unita(AmbienteVoto &amb)
{
    QStringList righe;
    for (const QVariantList &r : amb.db().query(QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = ? ORDER BY ID"),
                                                {Condominio}).rows) {
        QStringList campi;
        for (const QVariant &c : r)
            campi << (c.isNull() ? QStringLiteral("-") : c.toString());
        righe << campi.join(QLatin1Char('|'));
    }
    return righe;
}

// Another workstation's vote on point 21 and its minutes, written on that workstation's
// connection by the minutes' own writer: every unit's vote cleared, then approvano, NON
// approvano, astenuti as given (ids), then the minutes with the attendance and the result of
// one count, as the window writes them, of one building when palazzina holds it, as with the
// building filter on. The minutes' text comes back.
inline QString verbaleDi(Connection &postazione, const QList<QList<int>> &voti,
                         ScritturaVerbale::Tipo tipo = ScritturaVerbale::Tipo::SiNo,
                         const std::optional<QString> &palazzina = std::nullopt)
{
    const QString campi[3] = {QStringLiteral("Approva"), QStringLiteral("NonApprova"), QStringLiteral("Astenuto")};
    if (!postazione.exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 0, Astenuto = 0 WHERE IdCondominio = ?"),
                         {Condominio}))
        qFatal("votes not cleared");
    for (int v = 0; v < voti.size(); ++v) {
        for (int id : voti.at(v))
            postazione.exec(QStringLiteral("UPDATE ANAGRAFICA SET %1 = 1 WHERE ID = ?").arg(campi[v]), {id});
    }
    if (tipo == ScritturaVerbale::Tipo::Nominativo)
        postazione.exec(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'ROSSI' WHERE ID IN (1, 2)"));
    ScritturaVerbale::Richiesta r;
    r.tipo = tipo;
    r.idCondominio = Condominio;
    r.idAssemblea = Assemblea;
    r.dati.impaginazione = {10, 80, true};
    r.dati.testoCondominio = QStringLiteral("7    | VILLA");
    r.dati.dataAssemblea = QStringLiteral("15/03/2024");
    r.dati.adesso = QDateTime(QDate(2024, 3, 15), QTime(18, 0));
    r.dati.testoPunto = QStringLiteral("Approvazione bilancio");
    r.dati.palazzina = palazzina;
    const auto conteggio = ConteggioVoti::conta(postazione, Condominio, palazzina.value_or(QString()));
    r.dati.risultato = conteggio->voto;
    r.dati.totali = TotaliPresenze::da(conteggio->presenze.ambito, 0);
    AppError errore;
    auto punti = Recordset::open(postazione, QStringLiteral("SELECT * FROM OrdineGiorno WHERE Id = 21"), {},
                                 QStringLiteral("OrdineGiorno"), &errore);
    const auto esito = punti ? ScritturaVerbale::esegui(postazione, *punti, r, &errore) : std::nullopt;
    if (!esito)
        qFatal("minutes not written: %s", qPrintable(errore.description));
    return esito->verbale;
}

} // namespace VotoProva
