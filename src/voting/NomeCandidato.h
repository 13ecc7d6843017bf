#pragma once

#include <QString>

// How a candidate of a vote by name is shown, in the ranking, the candidate box's list and the
// minutes: as the register writes a typed name (upper case, then the register's apostrophe
// rule, ProcedureComuni::SostituisciApici), on the name in its composed form, without the
// control and invisible characters and without the blanks at either end. So a choice stored
// in another form of the same letters reads as one typed now ("NICOLO'" is shown NICOLÒ,
// "CANTU" + combining grave is shown with its Ù), and two candidates apart by their key
// (NICOLÒ and NICOLO) never read alike. Only for showing: the stored choice stays as it is.
namespace NomeCandidato {

QString mostrato(const QString &scelta);

} // namespace NomeCandidato
