/*
 * Counts a holder's proxies, tests a count against the limit, builds the counter's tooltip, and
 * reads the typed maximum and the chosen holder's name. Both counts go through one scalar-query
 * helper. They put NameKey::sql("Delegato") into fixed SQL and bind NameKey::of of the name, so
 * one holder matches however his name's case and breaks differ. A failed query gives none, with
 * the error passed out.
 */
#include "ConteggioDeleghe.h"

#include "startup/ProcedureComuni.h"

#include "platform/database/Connection.h"
#include "platform/text/NameKey.h"

namespace ConteggioDeleghe {

namespace {

std::optional<int> conteggio(Connection &db, const QString &sql, const QVariantList &valori, AppError *error)
{
    // The error is collected here, so a failure is seen even when the caller passes no error of
    // its own.
    AppError errore;
    const QVariant n = db.scalar(sql, valori, &errore);
    if (errore) {
        setError(error, errore);
        return std::nullopt;
    }
    // Count(*) arrives as a QVariant: read as a long long, then narrowed to int.
    return int(n.toLongLong());
}

} // namespace

QString domandaMassimo()
{
    return QStringLiteral("Inserire il numero di deleghe Max procapite\r\n1/5 del Totale Condomini");
}

std::optional<int> contaNelCondominio(Connection &db, int idCondominio, const QString &delegato, AppError *error)
{
    // Only rows with DELEGA set count; %1 is the fixed key expression, and both values are bound.
    return conteggio(db,
                     QStringLiteral("SELECT Count(*) AS Quanti FROM ANAGRAFICA "
                                    "WHERE IdCondominio = ? AND DELEGA <> 0 AND %1 = ?")
                         .arg(NameKey::sql("Delegato")),
                     {idCondominio, NameKey::of(delegato)}, error);
}

std::optional<int> contaNellEdificio(Connection &db, int idCondominio, const QString &palazzina,
                                     const QString &delegato, AppError *error)
{
    return conteggio(db,
                     QStringLiteral("SELECT Count(*) AS Quanti FROM ANAGRAFICA "
                                    "WHERE IdCondominio = ? AND Palazzina = ? AND DELEGA <> 0 "
                                    "AND %1 = ?")
                         .arg(NameKey::sql("Delegato")),
                     {idCondominio, palazzina, NameKey::of(delegato)}, error);
}

bool oltreLimite(int conteggio, int limite)
{
    return conteggio > limite;
}

QString suggerimento(const QString &palazzina, int limite)
{
    return QStringLiteral("Palazzina '") + palazzina + QStringLiteral("' Max deleghe = ") + QString::number(limite);
}

std::optional<int> leggiMassimo(const QString &risposta)
{
    const QString testo = risposta.trimmed();
    // Nine digits at most keep toInt within int: 999999999 is below 2147483647. Cancel's empty
    // text is refused here.
    if (testo.isEmpty() || testo.size() > 9)
        return std::nullopt;
    // Only ASCII digits pass, so a sign, an inner blank or a decimal comma gives none; " 007 "
    // reads as 7.
    for (const QChar c : testo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return testo.toInt();
}

QString nomeDelegato(const QString &scelta)
{
    // Blanking the apostrophes comes after the accenting, and trimming comes last: "'ROSSI"
    // becomes " ROSSI" and then "ROSSI".
    QString nome = ProcedureComuni::VocaliAccentate(ProcedureComuni::testoPulito(scelta));
    nome.replace(QLatin1Char('\''), QLatin1Char(' '));
    return nome.trimmed();
}

} // namespace ConteggioDeleghe
