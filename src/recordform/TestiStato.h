#pragma once

#include <QString>

// The texts of a record window's status label lblStatus: the position of the current
// record ("Record: 3\12") or the empty recordset ("RecordSet Vuoto!!"), each either plain
// or led by a blank, as the command that writes it decides.
namespace TestiStato {

enum class Forma { Semplice, ConSpazio };

QString posizione(int posizione, int totale, Forma forma);
QString vuoto(Forma forma);
// What the move to the last record writes for an empty recordset: " RecordSet Vuoto".
QString vuotoUltimo();

// The position form with records, the empty form without.
QString perConteggio(int posizione, int totale, Forma forma);

} // namespace TestiStato
