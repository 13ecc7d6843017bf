/*
 * Checks, before a row is written, that the rows its columns name (a condominium, an assembly) are
 * still in the file, failing with CondominiumDeleted or AssemblyDeleted. madri derives these
 * checks from Riferimenti::da; presenti runs them in that order and stops at the first missing
 * row; controlloScrittura wraps presenti as a callback that reads the values from a Recordset row.
 * The rest builds the Italian messages telling the operator that a condominium, an assembly,
 * units, a proxies row or a point was deleted by another workstation.
 */
#include "RigheMadri.h"

#include "Riferimenti.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/database/Schema.h"

namespace RigheMadri {

namespace {

// Condomini's row keyed on ID and named by colonna; a missing one is CondominiumDeleted.
Madre condominio(const QString &colonna)
{
    return {colonna, QStringLiteral("Condomini"), QStringLiteral("ID"), ErrorNumber::CondominiumDeleted};
}

QString descrizione(int numero)
{
    // Any number other than AssemblyDeleted gets the condominium's text.
    return numero == ErrorNumber::AssemblyDeleted ? QStringLiteral("L'assemblea è stata cancellata da un'altra postazione.")
                                                  : QStringLiteral("Il condominio è stato cancellato da un'altra postazione.");
}

// Whether the row of madre whose key is valore is in the file; a value that is no key above 0
// names none.
bool presente(Connection &connessione, const Madre &madre, const QVariant &valore, AppError *error)
{
    bool numero = false;
    // Null, non-numeric and below-1 values pass without a query; for example, an empty IdAssemblea
    // is not checked.
    const qlonglong chiave = valore.isNull() ? 0 : valore.toLongLong(&numero);
    if (!numero || chiave < 1)
        return true;
    // Fixed names from the list below; the key is bound.
    AppError fallimento;
    // One EXISTS query with the key bound; only the quoted table and key names enter the text.
    const QVariant trovata = connessione.scalar(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)").arg(Schema::quoted(madre.tabella), Schema::quoted(madre.chiave)),
        {chiave}, &fallimento);
    if (fallimento) {
        setError(error, fallimento);
        // A failed read also returns false; the error's number tells it apart from a missing row.
        return false;
    }
    // A missing row sets its Madre's error number, the operator's text and a detail such as "ID =
    // 12 non è più nella tabella Condomini".
    if (!trovata.toBool()) {
        setError(error, AppError{madre.errore, descrizione(madre.errore),
                                 QStringLiteral("%1 = %2 non è più nella tabella %3").arg(madre.chiave).arg(chiave).arg(madre.tabella)});
        return false;
    }
    return true;
}

} // namespace

QVector<Madre> madri(const QString &tabella)
{
    QVector<Madre> elenco;
    for (const Riferimenti::Riferimento &r : Riferimenti::da(tabella)) {
        // Compared with case, in Riferimenti' own spelling; every other parent table is reported
        // as CondominiumDeleted.
        const bool assemblea = r.tabellaMadre == QLatin1String("Assemblea");
        elenco << Madre{r.colonna, r.tabellaMadre, r.chiaveMadre,
                        assemblea ? ErrorNumber::AssemblyDeleted : ErrorNumber::CondominiumDeleted};
    }
    return elenco;
}

bool presenti(Connection &connessione, const QString &tabella, const Valore &valore, AppError *error)
{
    // Checked in Riferimenti::da's order, so a point whose assembly and condominium are both gone
    // reports AssemblyDeleted.
    for (const Madre &m : madri(tabella))
        if (!presente(connessione, m, valore(m.colonna), error))
            return false;
    // Cleared only when every check passes.
    clearError(error);
    return true;
}

std::function<bool(Connection &, const Recordset &, AppError *)> controlloScrittura(const QString &tabella)
{
    // tabella is captured by value so the callback can outlive the caller's string; the row's
    // values are read when the callback runs.
    return [tabella](Connection &c, const Recordset &riga, AppError *e) {
        return presenti(c, tabella, [&riga](const QString &colonna) { return riga.value(colonna); }, e);
    };
}

bool condominioPresente(Connection &connessione, int idCondominio, AppError *error)
{
    // The id becomes a QVariant, so 0 or a negative id passes without a query.
    if (!presente(connessione, condominio(QStringLiteral("IdCondominio")), idCondominio, error))
        return false;
    clearError(error);
    return true;
}

QString avviso(const AppError &errore, const QString &condominio, const QString &dataAssemblea, const QString &nonSalvato)
{
    // Only AssemblyDeleted uses the assembly's words in the feminine; every other number names the
    // condominium in the masculine.
    if (errore.number != ErrorNumber::AssemblyDeleted)
        return cancellato(ilCondominio(condominio), Genere::Maschile, nonSalvato);
    return cancellato(lAssemblea(dataAssemblea, condominio), Genere::Femminile, nonSalvato);
}

QString cancellato(const QString &chi, Genere genere, const QString &nonSalvato)
{
    // The verb agrees with genere. Example: cancellato("Il condominio «ALFA»", Genere::Maschile,
    // x) gives "Il condominio «ALFA» è stato cancellato da un'altra postazione: x."
    const QString stato = genere == Genere::Femminile          ? QStringLiteral(" è stata cancellata")
                          : genere == Genere::FemminilePlurale ? QStringLiteral(" sono state cancellate")
                                                               : QStringLiteral(" è stato cancellato");
    return chi + stato + QStringLiteral(" da un'altra postazione: ") + nonSalvato + QLatin1Char('.');
}

namespace {

// " del 15/03/2024 del condominio «ALFA»", what is unknown left out.
QString dellAssemblea(const QString &dataAssemblea, const QString &condominio)
{
    QString di;
    // Both parts are trimmed and blank ones dropped, so with neither known lAssemblea gives just
    // "L'assemblea".
    if (!dataAssemblea.trimmed().isEmpty())
        di += QStringLiteral(" del ") + dataAssemblea.trimmed();
    if (!condominio.trimmed().isEmpty())
        di += QStringLiteral(" del condominio «") + condominio.trimmed() + QStringLiteral("»");
    return di;
}

// A unit as the words after "L'unità " or "Le unità " name it: "di ROSSI PIA (B/2/6)", "B/2/6"
// without a name; empty when neither is known.
QString diUnita(const QString &nominativo, const QString &posto)
{
    const QString n = nominativo.trimmed();
    // Without a name only posto is returned, which may be empty; a name without posto gets no
    // parentheses.
    if (n.isEmpty())
        return posto;
    return QStringLiteral("di ") + n + (posto.isEmpty() ? QString() : QStringLiteral(" (") + posto + QLatin1Char(')'));
}

} // namespace

QString lAssemblea(const QString &dataAssemblea, const QString &condominio)
{
    return QStringLiteral("L'assemblea") + dellAssemblea(dataAssemblea, condominio);
}

QString leUnita(const QString &condominio)
{
    // The date is passed empty, so only the condominium follows: "Le unità del condominio «ALFA»".
    return QStringLiteral("Le unità") + dellAssemblea(QString(), condominio);
}

QString leUnitaELAssemblea(const QString &dataAssemblea, const QString &condominio)
{
    return QStringLiteral("Le unità e l'assemblea") + dellAssemblea(dataAssemblea, condominio);
}

QString ilCondominio(const QString &nome)
{
    const QString n = nome.trimmed();
    return n.isEmpty() ? QStringLiteral("Il condominio") : QStringLiteral("Il condominio «") + n + QStringLiteral("»");
}

QString lUnita(const QString &nominativo)
{
    return lUnita(nominativo, QString());
}

QString lUnita(const QString &nominativo, const QString &posto)
{
    const QString di = diUnita(nominativo, posto);
    return di.isEmpty() ? QStringLiteral("L'unità") : QStringLiteral("L'unità ") + di;
}

QString leUnita(const QVector<QPair<QString, QString>> &unita)
{
    // One unit takes the singular form. Two units ("ROSSI PIA", "B/2/6") and ("", "C/1") give "Le
    // unità di ROSSI PIA (B/2/6) e C/1".
    if (unita.size() == 1)
        return lUnita(unita.first().first, unita.first().second);
    QStringList parti;
    for (const auto &[nominativo, posto] : unita)
        parti << diUnita(nominativo, posto);
    const QString ultima = parti.takeLast();
    return QStringLiteral("Le unità ") + (parti.isEmpty() ? QString() : parti.join(QStringLiteral(", ")) + QStringLiteral(" e ")) + ultima;
}

QString laRigaDelleDeleghe(const QString &condominio)
{
    const QString n = condominio.trimmed();
    return n.isEmpty() ? QStringLiteral("La riga delle deleghe")
                       : QStringLiteral("La riga delle deleghe del condominio «") + n + QStringLiteral("»");
}

QString ilPunto(const QString &testo)
{
    // Only the first line of the trimmed text is kept; one longer than 60 characters is cut to 59,
    // trimmed, and ended with an ellipsis.
    QString punto = testo.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (punto.size() > 60)
        punto = punto.left(59).trimmed() + QChar(0x2026);
    return punto.isEmpty() ? QStringLiteral("Il punto") : QStringLiteral("Il punto «") + punto + QStringLiteral("»");
}

QString limitiNonSalvati(const AppError &errore, const QString &condominio)
{
    // CondominiumDeleted names the condominium; any other number is reported as the proxies row
    // deleted, in the feminine, with ModificheNonSalvate as the tail.
    if (errore.number == ErrorNumber::CondominiumDeleted)
        return cancellato(ilCondominio(condominio), Genere::Maschile, ModificheNonSalvate);
    return cancellato(laRigaDelleDeleghe(condominio), Genere::Femminile, ModificheNonSalvate);
}

} // namespace RigheMadri
