#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QVariantList>

class Connection;
class Recordset;

// The agenda points of an assembly (table OrdineGiorno) as the agenda window reads them,
// and the removal of blank points when that window closes.
namespace PuntiOrdineGiorno {

struct Elenco
{
    QString query;
    QVariantList parametri;
};

// The points of an assembly of a condominium, by Id; with no assembly (below 1) every
// point of the condominium.
Elenco elenco(int idCondominio, int idAssemblea);

// The heading from the assemblies window's condominium chooser ("12   | NAME"): what follows
// the first "|" (the blank included), or the whole text when there is none; at most 100
// characters.
QString intestazione(const QString &testoScelta);

// The date of an assembly as the windows show it ("20/10/2024"); empty when it has none or
// cannot be read.
QString dataAssemblea(Connection &connessione, int idAssemblea);

// Whether the closing removes the blank points: the window's points are listed and one
// is current; also when the points could not be read at all (no recordset).
bool rimozioneAllaChiusura(const Recordset *punti);

// Deletes, over the whole table (every condominium and assembly), each point whose text is
// Null or only blanks, in one write that first records their keys as given. False (and
// *errore) when it fails: then nothing is deleted.
bool rimuoviPuntiVuoti(Connection &connessione, AppError *errore = nullptr);

} // namespace PuntiOrdineGiorno
