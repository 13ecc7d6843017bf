#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;

// A proxy holder's proxies: how many owners of the condominium (or of one building of
// it) he represents now, whether that passes the limit in force, and the question for
// the per-holder maximum. Names reach the database as bound values.
namespace ConteggioDeleghe {

inline constexpr const char *TitoloMassimo = "Numero Massimo di deleghe Procapite";
// The question's prompt: two lines joined by CR LF.
QString domandaMassimo();
// The answer the question proposes when a building's limit is 0.
inline constexpr int PropostaMassimo = 2;

// Owners of the condominium represented (DELEGA set) by the holder named delegato. One holder
// is one name by its key (NameKey): the same letters and digits in their order, in any case,
// whatever breaks stand between them, also where an older version stored them otherwise.
std::optional<int> contaNelCondominio(Connection &db, int idCondominio, const QString &delegato,
                                      AppError *error = nullptr);
// The same within one building.
std::optional<int> contaNellEdificio(Connection &db, int idCondominio, const QString &palazzina,
                                     const QString &delegato, AppError *error = nullptr);

// The warning: a count above the limit (a count equal to the limit is allowed).
bool oltreLimite(int conteggio, int limite);

// The counter's tooltip after a holder choice: "Palazzina 'A' Max deleghe = 3".
QString suggerimento(const QString &palazzina, int limite);

// A typed maximum: a whole number of at most nine digits, blanks around allowed;
// anything else (Cancel's empty text among it) is none.
std::optional<int> leggiMassimo(const QString &risposta);

// The name a holder choice stores: without the control characters a paste can bring
// (ProcedureComuni::testoPulito, which gives it in its composed form), a vowel followed by the
// apostrophe accented as the register writes it (ProcedureComuni::VocaliAccentate: "nicolo'
// d'angelo" keeps its accent, "impresa 'edile'" has none), every other apostrophe a blank, and
// without blanks at either end (" ROSSI" would be a second holder that reads like ROSSI). The
// case stays as typed.
QString nomeDelegato(const QString &scelta);

} // namespace ConteggioDeleghe
