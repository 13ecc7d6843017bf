/*
 * Reads a table's columns from the database and describes each one for a record window. leggi asks
 * SQLite's table_info for the columns. Each column's type and size come from the program's schema
 * when it knows the column, otherwise they are inferred from the declared type. leggi then stores
 * the two-letter code and notes the three required columns, and testoAvviso turns the missing ones
 * into the warning text.
 */
#include "DescrizioneCampi.h"

#include "platform/database/Connection.h"

#include <QRegularExpression>

const VoceCampo *DescrizioneTabella::voce(const QString &nomeCampo) const
{
    for (const VoceCampo &v : campi)
        if (v.nome == nomeCampo)
            return &v;
    return nullptr;
}

namespace DescrizioneCampi {

namespace {

// A column the schema does not describe: its kind from the type the table declares.
Schema::Field campoDichiarato(const QString &nome, const QString &dichiarato)
{
    // The checks run in order and the first match wins: "INTEGER" is Integer, "DECIMAL" Double,
    // "DATETIME" Date, "VARCHAR(50)" Text of size 50, and a bare "TEXT" or anything unmatched
    // Memo.
    const QString t = dichiarato.toUpper();
    if (t.contains(QLatin1String("INT")))
        return {nome, FieldType::Integer, 0};
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
        || t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")))
        return {nome, FieldType::Double, 0};
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return {nome, FieldType::Date, 0};
    static const QRegularExpression dimensione(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpressionMatch m = dimensione.match(t);
    if (m.hasMatch() && (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT"))))
        return {nome, FieldType::Text, m.captured(1).toInt()};
    return {nome, FieldType::Memo, 0};
}

} // namespace

QString TipoCampo(int numeroTipo)
{
    // Numbers with no case, such as 9 or 13, give "ZZ"; 10 and 202 both give "TT".
    switch (numeroTipo) {
    case 1: return QStringLiteral("BO");
    case 2: return QStringLiteral("NB");
    case 3: return QStringLiteral("NI");
    case 4: return QStringLiteral("NL");
    case 5: return QStringLiteral("NC");
    case 6: return QStringLiteral("NS");
    case 7: return QStringLiteral("ND");
    case 8: return QStringLiteral("DD");
    case 10: return QStringLiteral("TT");
    case 11: return QStringLiteral("LL");
    case 12: return QStringLiteral("MM");
    case 15: return QStringLiteral("GG");
    case 202: return QStringLiteral("TT");
    default: return QStringLiteral("ZZ");
    }
}

bool leggi(Connection &connessione, const QString &tabella, DescrizioneTabella *descrizione, AppError *error)
{
    *descrizione = DescrizioneTabella{};
    AppError failure;
    // The table name is a fixed name of the code, quoted as an identifier.
    const QueryResult colonne = connessione.query(QStringLiteral("PRAGMA table_info(%1)").arg(Schema::quoted(tabella)), {}, &failure);
    if (failure) {
        setError(error, failure);
        return false;
    }
    // A table that does not exist gives no rows rather than a query error, so an empty result is
    // reported as an unknown table.
    if (colonne.rows.isEmpty()) {
        setError(error, {ErrorNumber::UnknownTable, QStringLiteral("La tabella %1 non esiste nel database.").arg(tabella)});
        return false;
    }
    const Schema::Table *nota = Schema::table(tabella);
    for (int r = 0; r < colonne.rows.size(); ++r) {
        const QString nome = colonne.value(r, QStringLiteral("name")).toString();
        // A column in the table but not in the schema, or a table the schema does not know, falls
        // back to the declared type.
        const Schema::Field *campoNoto = nota ? nota->field(nome) : nullptr;
        const Schema::Field campo = campoNoto ? Schema::Field{nome, campoNoto->type, campoNoto->size}
                                              : campoDichiarato(nome, colonne.value(r, QStringLiteral("type")).toString());
        const QString maiuscolo = nome.toUpper();
        // Matched in any case, unlike the exact lookup in voce().
        if (maiuscolo == QLatin1String("ID"))
            descrizione->haId = true;
        else if (maiuscolo == QLatin1String("DATAINSERIMENTO"))
            descrizione->haDataInserimento = true;
        else if (maiuscolo == QLatin1String("PREDEFINITO"))
            descrizione->haPredefinito = true;
        descrizione->campi.append({nome, TipoCampo(campo.typeNumber()), campo.definedSize(), campo.type});
    }
    return true;
}

QString testoAvviso(const QString &tabella, const DescrizioneTabella &d)
{
    // Lines end with a lone carriage return, and the table name is cut to 20 characters.
    const QChar cr(13);
    const QString riga(44, QLatin1Char('_'));
    QString testo = QStringLiteral("La tabella  ") + tabella.left(20) + QStringLiteral(" non contiene") + cr
                    + QStringLiteral("uno o più campi obligatori:") + cr + riga + cr + cr;
    if (!d.haId)
        testo += QStringLiteral("Manca campo ID - tipo LONG") + cr;
    if (!d.haDataInserimento)
        testo += QStringLiteral("Manca campo  DATAINSERIMENTO - tipo DATE") + cr;
    if (!d.haPredefinito)
        testo += QStringLiteral("Manca campo  PREDEFINITO - tipo BOOLEAN");
    testo += cr + riga;
    return testo;
}

} // namespace DescrizioneCampi
