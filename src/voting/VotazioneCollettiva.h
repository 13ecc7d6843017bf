#pragma once

#include "ConteggioVoti.h"
#include "Domanda.h"

#include "platform/AppError.h"

#include <QString>

class Connection;
class Recordset;

// The writes that change many owners' votes at once: the unanimous vote, the reset of the
// window's scope ("Resetta Votazione") and the reset of the whole condominium (F5). Each is one
// transaction with the recount that follows it: all of it or nothing. Afterwards the window
// resynchronises its lists.
namespace VotazioneCollettiva {

enum class RispostaUnanimita { Approva, NonApprova, Astiene, Annulla };

// The shared message box's answer (6, 7, 2 for the first three buttons); anything else,
// the box closed without a button included, is "Annulla".
RispostaUnanimita rispostaUnanimita(int risposta);

// "Votazione all'unanimità" with its five lines and the buttons "si Approva", "NON Approva",
// "si Astiene", "Annulla".
Domanda domandaUnanimita();
// "Resetta Votazione": "Azzera ogni Flag di Votazione" (Yes / No, No the default).
Domanda domandaAzzeramento();
// F5: "Azzeramento irreversibile Votazione" (Yes / No, No the default).
Domanda domandaAnnullamento();
// After "Resetta Votazione": "Operazione conclusa con successo", title "OK!".
Domanda conclusione();

// The recount that closes each of these writes, inside it (ConteggioVoti::VerificaVoti): the
// assembly's totals, and the current point's result as RisultatoPunto says. While the vote
// is by candidate a reset leaves the point's yes/no result as it is; the unanimous vote, which
// gives every counted owner a yes or a no, stores its result all the same.
struct Riconto
{
    ConteggioVoti::Ambito ambito;
    bool perNominativo = false;
};

// The unanimous vote on the current point of punti: every present or represented unit of the
// condominium (any building) given the vote with Unanimita true, the point marked unanimous
// and its result stored with the recount (whatever riconto.perNominativo), in one transaction
// (or within the caller's). The count comes back; no value and nothing stored when any step
// fails (the caller reads the point again). "Annulla" changes nothing and gives the count. No
// current point, or a point no longer in the table, is an error.
std::optional<ConteggioVoti::Conteggio> votoUnanime(Connection &connessione, Recordset &punti, const Riconto &riconto,
                                                    RispostaUnanimita risposta, AppError *error = nullptr);

// "Resetta Votazione": Approva, NonApprova, Astenuto false and NomeScelto empty on every unit
// of the recount's condominium, or of its building when it has one, as the file holds them,
// then the recount, in one transaction.
std::optional<ConteggioVoti::Conteggio> azzeraVotazione(Connection &connessione, Recordset *punti,
                                                        const Riconto &riconto, AppError *error = nullptr);

// F5: Approva, NonApprova, Astenuto, Unanimita, Rimandato false on every unit of the
// condominium, then the recount, in one transaction.
std::optional<ConteggioVoti::Conteggio> annullaVotazione(Connection &connessione, Recordset *punti,
                                                         const Riconto &riconto, AppError *error = nullptr);

// Reads a list again from the database and makes the same row current again (by its key
// field), or the first row when that one is gone.
bool risincronizza(Recordset &recordset, const QString &campoChiave, AppError *error = nullptr);

} // namespace VotazioneCollettiva
