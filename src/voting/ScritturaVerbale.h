#pragma once

#include "Domanda.h"
#include "RigheVerbale.h"

#include "platform/AppError.h"

#include <QString>
#include <QVector>

#include <optional>

class Connection;
class Recordset;

// Writes the minutes of the current point (yes/no vote or vote by candidate), reads the file
// back and stores its copy in the point: Verbale, Directory and Premessa, at once, with the
// result of a yes/no vote (as RisultatoPunto says for a vote) in the same store.
namespace ScritturaVerbale {

enum class Tipo { SiNo, Nominativo };

// What the window holds when "Salva e Stampa Votazione" is clicked. For a yes/no vote the
// caller has run the recount first (ConteggioVoti::VerificaVoti) and passes its result.
struct Richiesta
{
    Tipo tipo = Tipo::SiNo;
    int idCondominio = 0;
    int idAssemblea = 0;
    RigheVerbale::Dati dati; // impaginazione, testoCondominio, palazzina, dataAssemblea, adesso,
                             // testoPunto, premessa, totali, risultato; the rest is read here
};

struct Esito
{
    QString percorso; // the minutes file
    QString verbale;  // the stored copy
};

// Asked after the minutes are written (Yes / No, information icon): "Yes" runs the reset of
// the listed owners, with its own confirmation.
Domanda domandaAzzeramento();

// The present or represented units of the condominium (every building), by building,
// staircase, flat. A represented unit whose holder is Null gets the empty text, stored.
std::optional<QVector<RigheVerbale::Unita>> unitaPresenti(Connection &connessione, int idCondominio,
                                                          AppError *error = nullptr);

// The candidates of the condominium (every unit with a choice, present or not, any building),
// by sum of thousandths, then votes, then name: the winner first.
std::optional<QVector<RigheVerbale::Candidato>> graduatoria(Connection &connessione, int idCondominio,
                                                           AppError *error = nullptr);

// The run, on the window's agenda recordset (its current row is the point). Refused without
// a current point. A file that cannot be written leaves the file and the stored minutes as
// they were. A failed store of the point is reported (no value) with the file written and
// the point's row left as stored: its next save does not write the three values.
std::optional<Esito> esegui(Connection &connessione, Recordset &punti, const Richiesta &richiesta,
                            AppError *error = nullptr);

} // namespace ScritturaVerbale
