#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QVariant>
#include <QPair>
#include <QVector>

#include <functional>

class Connection;
class Recordset;

// The rows a new row belongs to: a unit, a proxies row and an assembly belong to their
// condominium, an agenda point to its assembly and its condominium. A new row is stored only
// while they are still in the file: another workstation may have deleted them, and a row
// under a condominium or an assembly that is gone is listed by no window.
namespace RigheMadri {

struct Madre
{
    QString colonna; // the new row's column that names it
    QString tabella;
    QString chiave;  // the key of that table
    int errore = 0;  // the ErrorNumber that tells it gone
};

// Nearest first: a point's assembly before its condominium. Empty for a table whose rows
// belong to no other.
QVector<Madre> madri(const QString &tabella);

// The value of a column of the new row.
using Valore = std::function<QVariant(const QString &colonna)>;

// Whether every row the new row of the table names is still in the file; a column holding
// nothing or a number below 1 names none. Read inside the transaction that stores the new
// row, so that no other workstation can delete them in between. False: *error is the first
// one missing (CondominiumDeleted, AssemblyDeleted) or why the file could not be read.
bool presenti(Connection &connessione, const QString &tabella, const Valore &valore, AppError *error = nullptr);

// presenti as a recordset's check of the rows of the table it writes, new or edited
// (Recordset::setRowCheck): a row is stored only while what it belongs to is in the file.
std::function<bool(Connection &, const Recordset &, AppError *)> controlloScrittura(const QString &tabella);

// The same for rows of a condominium known by its key (a unit, a proxies row): whether the
// condominium is still in the file.
bool condominioPresente(Connection &connessione, int idCondominio, AppError *error = nullptr);

// The words telling that a new row was not stored because what it belongs to is gone:
// "Il condominio «ALFA» è stato cancellato da un'altra postazione: l'unità di ROSSI non è
// stata salvata." condominio and dataAssemblea as the window knows them (empty: unknown, the
// sentence then names none); nonSalvato is what was not stored, told whole.
QString avviso(const AppError &errore, const QString &condominio, const QString &dataAssemblea, const QString &nonSalvato);

// The same words for a row that is itself gone: "<chi> è stato cancellato da un'altra
// postazione: <nonSalvato>." (stata cancellata for a feminine chi, sono state cancellate for
// feminine rows), chi told whole with its article ("Il punto «BILANCIO»", "L'unità di ROSSI
// PIA", "Le unità del condominio «ALFA»").
enum class Genere { Maschile, Femminile, FemminilePlurale };
QString cancellato(const QString &chi, Genere genere, const QString &nonSalvato);

// The subjects of those words, by what the window shows (empty: the row named by its kind
// alone): "Il condominio «ALFA»", "L'unità di ROSSI PIA", "La riga delle deleghe del
// condominio «ALFA»" (the proxies limits of its buildings), "Il punto «BILANCIO»" (a point by
// the first line of its text, cut past 60 characters).
QString ilCondominio(const QString &nome);
QString lUnita(const QString &nominativo);
// A unit by its owner and its place: "L'unità di ROSSI PIA (B/2/6)", "L'unità B/2/6" without a
// name.
QString lUnita(const QString &nominativo, const QString &posto);
// Several units, each by owner and place (nominativo, posto): "Le unità di ROSSI PIA (B/2/6)
// e di NERI (A/1/1)"; one unit as lUnita names it.
QString leUnita(const QVector<QPair<QString, QString>> &unita);
// "L'assemblea del 15/03/2024 del condominio «ALFA»" (what is unknown left out).
QString lAssemblea(const QString &dataAssemblea, const QString &condominio);
// "Le unità del condominio «ALFA»", and with its assembly: "Le unità e l'assemblea del
// 15/03/2024 del condominio «ALFA»".
QString leUnita(const QString &condominio);
QString leUnitaELAssemblea(const QString &dataAssemblea, const QString &condominio);
QString laRigaDelleDeleghe(const QString &condominio);
QString ilPunto(const QString &testo);

// The words of a refused save of a proxies row's limits, by the condominium's name as the
// window shows it: its condominium gone (errore CondominiumDeleted), or the row itself.
QString limitiNonSalvati(const AppError &errore, const QString &condominio);

// What an edit refused on a row that is gone did not store.
inline const QString ModificheNonSalvate = QStringLiteral("le modifiche non sono state salvate");

} // namespace RigheMadri
