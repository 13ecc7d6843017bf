#pragma once

#include <QString>

// How a candidate of a vote by name is shown, in the ranking, the candidate box's list and the
// minutes: as the register writes a typed name (upper case, then the register's apostrophe
// rule), read as the name's key reads it (NameKey::readForm): without the control and invisible
// characters and the blanks at either end, in its compatibility form ("ＲＯＳＳＩ" is ROSSI), in
// upper case written in full (ß is SS, ı is I), every apostrophe mark after a plain vowel its
// grave (ProcedureComuni::SostituisciOgniApice), composed. So a choice stored in another form
// of the same letters reads as one typed now ("NICOLO'" and "NICOLO’" are shown NICOLÒ,
// "CANTU" + combining grave is shown with its Ù), the key of what is shown is the choice's key,
// and two candidates apart by their key (NICOLÒ and NICOLO) never read alike. Only for showing:
// the stored choice stays as it is.
namespace NomeCandidato {

QString mostrato(const QString &scelta);

} // namespace NomeCandidato
