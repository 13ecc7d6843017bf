/*
 * Builds the texts and queries behind the main window's condominium chooser. testo writes the same
 * "<id>    | <name>" shape that sqlElencoCondomini produces in SQL, and nome and leggiId take it
 * apart again at the first "|".
 */
#include "SceltaCondominio.h"

#include "platform/database/Connection.h"

namespace SceltaCondominio {

QString sqlElencoCondomini()
{
    // IFNULL keeps a condominium without a name in the list as "<id>    | ", since concatenating a
    // Null would make the whole text Null.
    return QStringLiteral("SELECT CAST(ID AS TEXT) || '    | ' || IFNULL(Condominio, '') AS Testo, ID AS Id, Condominio, "
                          "NDeleghe FROM Condomini ORDER BY Condominio, ID");
}

QString sqlElencoAssemblee()
{
    return QStringLiteral("SELECT id, DataAssemblea, Luogo, millesimi, orario, Presenti, deleghe, IdCondominio, valida "
                          "FROM Assemblea ORDER BY DataAssemblea DESC, id DESC");
}

QString testo(int id, const QString &name)
{
    // Three blanks plus " | " give the same four blanks before the bar as the SQL: 7 and "Rose"
    // give "7    | Rose".
    return QString::number(id) + QStringLiteral("   ") + QStringLiteral(" | ") + name;
}

QString nome(const QString &chooserText)
{
    const qsizetype bar = chooserText.indexOf(QLatin1Char('|'));
    // Everything after the bar is kept, so "7    | Rose" gives " Rose".
    return bar < 0 ? chooserText : chooserText.mid(bar + 1);
}

std::optional<int> leggiId(const QString &chooserText, QString *idText)
{
    const int bar = chooserText.indexOf(QLatin1Char('|'));
    const QString before = bar >= 0 ? chooserText.left(bar).trimmed() : QString();
    if (idText)
        *idText = before;
    // More than ten digits cannot fit 32 bits; the loop then rejects signs, blanks and other
    // characters.
    if (before.isEmpty() || before.size() > 10)
        return std::nullopt;
    for (const QChar c : before)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    // Ten digits can still overflow: "4294967295" fails toInt and yields nullopt.
    const int id = before.toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

std::optional<int> contaUnita(Connection &connection, int idCondominio, AppError *error)
{
    AppError queryError;
    const QueryResult result = connection.query(
        QStringLiteral("SELECT IdCondominio, COUNT(ID) AS Conta FROM ANAGRAFICA WHERE IdCondominio = ? GROUP BY IdCondominio"),
        {idCondominio}, &queryError);
    if (queryError) {
        setError(error, queryError);
        return std::nullopt;
    }
    // With no units the GROUP BY returns no row, which is read as 0.
    return result.rows.isEmpty() ? 0 : result.value(0, QStringLiteral("Conta")).toInt();
}

QString etichettaUnita(int units)
{
    return units > 0 ? QString::fromUtf8(UnitaInserite) + QString::number(units) + QStringLiteral("    ")
                     : QString::fromUtf8(NessunaUnita);
}

QString pannelloUnita(int units)
{
    return QString::fromUtf8(StatoIniziale).toUpper() + QStringLiteral(" - >   Condomini Inseriti n. ")
           + QString::number(units);
}

QString pannelloSenzaUnita(const QString &panelText, bool noAssemblyNoticeShown)
{
    // The notice is recognised by its leading '*', and the words are appended only when that
    // notice was shown for the same choice.
    if (noAssemblyNoticeShown && panelText.startsWith(QLatin1Char('*')))
        return panelText + QString::fromUtf8(AnagraficaVuotaAggiunta);
    return (QString::fromUtf8(StatoIniziale) + QLatin1Char(' ')).toUpper() + QString::fromUtf8(AnagraficaVuota);
}

QString testoPosizione(int position, int count)
{
    return QStringLiteral("Convocazioni : ") + QString::number(position) + QLatin1Char('\\') + QString::number(count);
}

} // namespace SceltaCondominio
