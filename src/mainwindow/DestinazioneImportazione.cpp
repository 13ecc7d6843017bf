/*
 * Reads one Condomini row by id into the texts the import window shows, and builds the question
 * asked before the import. A failed query and a missing row both give nullopt; only the failure
 * sets *error, so a caller tells them apart by the error.
 */
#include "DestinazioneImportazione.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldFormat.h"

namespace DestinazioneImportazione {

namespace {

// A null field becomes an empty text, never the text of a null value.
QString testoCampo(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::optional<Condominio> leggi(Connection &connection, int id, AppError *error)
{
    AppError queryError;
    // The id is bound as a parameter and not written into the statement text.
    const QueryResult result = connection.query(
        QStringLiteral("SELECT Condominio, Indirizzo, MillesimiTotale FROM Condomini WHERE ID = ?"), {id}, &queryError);
    if (queryError) {
        setError(error, queryError);
        return std::nullopt;
    }
    // When there is no such row, *error is left untouched.
    if (result.rows.isEmpty())
        return std::nullopt;
    Condominio found;
    found.id = id;
    found.condominio = testoCampo(result.value(0, QStringLiteral("Condominio")));
    found.indirizzo = testoCampo(result.value(0, QStringLiteral("Indirizzo")));
    const QVariant millesimi = result.value(0, QStringLiteral("MillesimiTotale"));
    // A null total leaves millesimiTotale empty; any other value goes through FieldFormat's
    // decimal text, which gives the decimal comma.
    if (!millesimi.isNull())
        found.millesimiTotale = FieldFormat::decimalText(millesimi.toDouble());
    return found;
}

QString domanda(const Condominio &condominio)
{
    const QString crlf = QStringLiteral("\r\n");
    // Each part is on its own CRLF-ended line: name, address, then the question, then the hint to
    // position on a condominium without units.
    return QStringLiteral("Si importeranno i condòmini relativi") + crlf + condominio.condominio + crlf
           + condominio.indirizzo + crlf + QStringLiteral("Vuoi procedere? ") + crlf
           + QStringLiteral("(altrimenti posizionati sul condominio senza Condòmini)");
}

} // namespace DestinazioneImportazione
