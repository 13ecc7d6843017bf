#pragma once

#include <QString>

// The text of a multi-line data box against its field: the box breaks its lines with LF,
// the field keeps them as CR LF, and the field's size counts those two characters.
namespace TestoMultiriga {

// The length the text takes in its field: every line break counts as CR LF.
int lunghezzaArchiviata(const QString &testoCasella);

// The text cut so that it fits in limite characters of the field (a line break that
// does not fit whole is left out).
QString entroIlLimite(const QString &testoCasella, int limite);

// The field's form of a box's text (LF, and a lone CR, become CR LF) and the box's form
// of a field's text (CR LF and a lone CR become LF).
QString perArchivio(const QString &testoCasella);
QString perCasella(const QString &testoArchiviato);

} // namespace TestoMultiriga
