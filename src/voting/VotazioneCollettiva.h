#pragma once

#include "Domanda.h"

#include "platform/AppError.h"

#include <QList>
#include <QString>

class Connection;
class Recordset;

// The writes that change many owners' votes at once: the unanimous vote, the reset of the
// listed owners ("Resetta Votazione") and the reset of the whole condominium (F5). Each is one
// transaction: all of it or nothing. Afterwards the window resynchronises its lists and
// recounts.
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

// The point marked unanimous and every present or represented unit of the condominium (any
// building) given the vote with Unanimita true. "Annulla" changes nothing. A point that is
// not in the table is an error and changes nothing.
bool votoUnanime(Connection &connessione, int idCondominio, int idPunto, RispostaUnanimita risposta,
                 AppError *error = nullptr);

// "Resetta Votazione": Approva, NonApprova, Astenuto false and NomeScelto empty on the listed
// units (BloccoId::idDelleRighe of the owners list).
bool azzeraVotazione(Connection &connessione, const QList<int> &id, AppError *error = nullptr);

// F5: Approva, NonApprova, Astenuto, Unanimita, Rimandato false on every unit of the condominium.
bool annullaVotazione(Connection &connessione, int idCondominio, AppError *error = nullptr);

// Reads a list again from the database and makes the same row current again (by its key
// field), or the first row when that one is gone.
bool risincronizza(Recordset &recordset, const QString &campoChiave, AppError *error = nullptr);

} // namespace VotazioneCollettiva
