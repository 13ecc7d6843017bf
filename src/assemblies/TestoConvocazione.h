#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// The convocation text of an assembly (the field Lettera): a paragraph calling the
// assembly, wrapped at a line length, then the heading "ORDINE DEL GIORNO:" and one
// entry per agenda point, closed by "Varie ed eventuali". Every line ends with CR LF.
namespace TestoConvocazione {

// Marks of the raw text; they never reach the composed text.
inline constexpr QChar InizioIntestazione = QChar(3);
inline constexpr QChar FineIntestazione = QChar(4);

// The assembly's values as the window shows them.
struct DatiAssemblea
{
    QString dataAssemblea; // "dd/MM/yyyy" as shown
    QString orario;        // as typed, "18"
    QString luogo;
};

// The raw text: the paragraph, the heading between its marks and every point (the
// closing "Varie ed eventuali " last) between "*|" and "|* ". The first convocation is
// the day before the assembly's date; a date that cannot be read leaves that day empty.
QString testoGrezzo(const DatiAssemblea &assemblea, const QString &indirizzoCondominio, const QStringList &punti);

// Wraps a raw text at lunghezzaRiga: the paragraph's lines end with the blank at which
// they were broken, the heading line is centred by 31 blanks, each point goes through
// AccodaPuntoOrdine. A line length above the raw text's length places nothing; one below
// 1 is taken as 1.
QString avvolgi(const QString &grezzo, int lunghezzaRiga);

// Appends one agenda point to testoLettera, wrapped at lunghezzaRiga: a short point is
// " - " and its text, then an empty line; a longer one starts with " - " twice over,
// continues with " - " lines and ends with a line without prefix and an empty line.
// A point that is empty or blanks only adds nothing.
void AccodaPuntoOrdine(QString &testoLettera, const QString &punto, int lunghezzaRiga);

// The text without any CR or LF, every "-  -" turned into " - " (the doubled prefix of
// a long point's first line, as the letters write it).
QString TogliVbCrLf(const QString &testo);

// The whole convocation text: the wrapped raw text, " - Varie ed eventuali" when the
// wrap placed no closing point, then three more line ends.
QString componi(const DatiAssemblea &assemblea, const QString &indirizzoCondominio, const QStringList &punti,
                int lunghezzaRiga);

// As above, with the condominium's address and the agenda points (by Id) of the assembly
// read from the database. No value when a read fails or the condominium has no row.
std::optional<QString> componi(Connection &connessione, int idCondominio, int idAssemblea,
                               const DatiAssemblea &assemblea, int lunghezzaRiga, AppError *error = nullptr);

} // namespace TestoConvocazione
