#pragma once

#include "RigaImportazione.h"

#include "platform/AppError.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class Connection;
class Worksheet;

// The import of units and owners from a workbook into one condominium: the data of
// sheet "Foglio1" from row 2 down to the first row with an empty thousandths cell, each
// row added to ANAGRAFICA unless the condominium already has a unit with the same
// building, staircase and flat. A run is one transaction; an error stops it at that row
// and keeps the rows added before it. A run that added units also recounts the buildings
// in the condominium's proxies row, when it has one (RicontoDeleghe::ricontaRiga).
namespace ImportazioneUnita {

inline constexpr const char *NomeFoglio = "Foglio1";
inline constexpr int PrimaRigaDati = 2;

struct Esito
{
    int aggiunte = 0;          // units added and kept
    int rigaInterruzione = 0;  // the sheet row the error stopped at; 0 when none or before any row
    AppError errore;           // what stopped the import; no error when it ran to the end
    // Where the data ended: the sheet row whose thousandths cell is empty; 0 when an error
    // stopped the import first. That row and those below it were not read, though some
    // of them may hold a unit: the first counts when another of its seven cells is
    // filled, the others when any of them is.
    int rigaFine = 0;
    bool rigaFineCompilata = false;
    int righeCompilateSotto = 0;
};

// Called for every row read, before it is added: the sheet row and the owner's name.
using Avanzamento = std::function<void(int riga, const QString &nominativo)>;

// True when no unit of the condominium has that building, staircase and flat (texts
// compared as the database compares them, without regard to case).
std::optional<bool> Univoco(Connection &db, int idCondominio, const QString &palazzina, const QString &scala,
                            const QString &interno, AppError *error = nullptr);

// The units a condominium has, by building, staircase and flat, for the duplicate check
// of a whole run: read with one query, then kept up to date with the units added. Texts
// are compared as the database compares them (letter case does not count, accented
// letters included); a unit with a missing building, staircase or flat matches nothing,
// as in the database.
class UnitaPresenti
{
public:
    bool carica(Connection &db, int idCondominio, AppError *error = nullptr);
    bool contiene(const QString &palazzina, const QString &scala, const QString &interno) const;
    void aggiungi(const QString &palazzina, const QString &scala, const QString &interno);

private:
    static QString chiave(const QString &palazzina, const QString &scala, const QString &interno);
    QSet<QString> m_chiavi;
};

// Adds one unit under the next key (ChiaviNuove::prossima) and returns that key, inside the
// run's transaction; the run records the highest key its units kept as given
// (ChiaviNuove::registra).
std::optional<int> aggiungi(Connection &db, int idCondominio, const RigaImportazione::Unita &unita,
                            AppError *error = nullptr);

// The seven cells of a sheet row.
RigaImportazione::Celle celle(const Worksheet &foglio, int riga);

// The import from a sheet already read. Nothing is imported into a condominium no longer in
// the file (ErrorNumber::CondominiumDeleted, rigaInterruzione 0).
Esito importaFoglio(Connection &db, int idCondominio, const Worksheet &foglio, const Avanzamento &avanzamento = {});

// The lines that tell the user which filled rows the end of the data left unread; empty
// when there are none.
QString avvisoRigheNonLette(const Esito &esito);

// Opens the workbook and imports its sheet "Foglio1". A file that cannot be read as a
// workbook, or without that sheet, imports nothing.
Esito importaFile(Connection &db, int idCondominio, const QString &percorso, const Avanzamento &avanzamento = {});

} // namespace ImportazioneUnita
