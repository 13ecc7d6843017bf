#pragma once

#include "rollcall/ConteggioAstanze.h"

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;
class Recordset;

namespace RisultatoPunto {
enum class Occasione;
}

// The vote of a point: the owners' yes/no flags, their sums by heads and thousandths and
// the two approval rules.
//
// A unit counts for the vote when it is present in person or represented and holds the
// flag; while a building is chosen, only the units of that building count. The flags live
// on the units and describe the point being voted now: they carry over to the next point
// until a reset clears them.
namespace ConteggioVoti {

enum class Voto { Approva, NonApprova, Astenuto };

// The result the screen marks ("<== OK" under the approving sum, "<== KO" under the
// opposing or the abstaining one): the largest of the three sums, when one is largest.
enum class Esito { Nessuno, Approvano, NonApprovano, Astenuti };

struct Somma
{
    double millesimi = 0; // as typed (ConteggioAstanze::arrotonda)
    int conto = 0;        // units behind the sum
};

struct RisultatoVoto
{
    Somma approvano;
    Somma nonApprovano;
    Somma astenuti;

    // The stored rule: approving thousandths above opposing and abstaining together.
    bool approvato() const;
    // The screen's and the minutes' rule: approving above each of the other two.
    Esito esito() const;
};

bool approvato(double approvano, double nonApprovano, double astenuti);
Esito esito(double approvano, double nonApprovano, double astenuti);

// The tool tip over a sum: " Approvano      n. 3 per Millesimi ", empty for no unit.
QString suggerimento(Voto voto, int conto);
// "L'ASSEMBLEA APPROVA" when the approving sum is the largest, else "L'ASSEMBLEA NON APPROVA".
QString testoRisultato(const RisultatoVoto &risultato);
// A sum as the messages give it: "550 millesimi", and with its heads "550 millesimi (2)".
QString testoMillesimi(double millesimi);
QString testoSomma(const Somma &somma);

// The three sums over the condominium's present or represented units, of one building when
// palazzina holds one.
std::optional<RisultatoVoto> contaVoti(Connection &connessione, int idCondominio, const std::optional<QString> &palazzina,
                                       AppError *error = nullptr);

// The attendance and the vote of one reading of the condominium's units: the roll call's
// totals (ConteggioAstanze::riconta: the building's too, when palazzina is not empty) and
// the three sums (of that building only, when given).
struct Conteggio
{
    ConteggioAstanze::Riconto presenze;
    RisultatoVoto voto;
};
std::optional<Conteggio> conta(Connection &connessione, int idCondominio, const QString &palazzina,
                               AppError *error = nullptr);

// The owner's tick: the chosen flag true and the other two false on the current row of the
// owners list, written at once (with whatever else the row holds pending). A failed write is
// reported and leaves the row as stored.
bool registraVoto(Recordset &anagrafica, Voto voto, AppError *error = nullptr);
// The owner's untick: the chosen flag false on the current row, the other two as they stand,
// written at once in the same way.
bool ritiraVoto(Recordset &anagrafica, Voto voto, AppError *error = nullptr);

// What a recount covers: the condominium, the assembly its totals are stored on, and the
// building of the filter (empty: none).
struct Ambito
{
    int idCondominio = 0;
    int idAssemblea = 0;
    QString palazzina;
};

// The recount of the current point (punti's current row; none without an agenda list): the
// attendance and the sums counted together, the assembly's totals stored when they differ,
// and the point's result stored as RisultatoPunto says for the occasion. No value when the
// count fails; when a store fails the count comes back with *error saying why (the point's
// row left as stored). With a count, *error is clear exactly when every store the recount
// asked for was done. Within a transaction of the caller's, the stores commit with it.
std::optional<Conteggio> VerificaVoti(Connection &connessione, Recordset *punti, const Ambito &ambito,
                                      RisultatoPunto::Occasione occasione, AppError *error = nullptr);

} // namespace ConteggioVoti
