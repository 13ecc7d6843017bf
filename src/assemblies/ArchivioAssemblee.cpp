/*
 * Reads an assembly's agenda points and deletes assemblies for the assemblies window. Both readers
 * share one bound query, so the recordset and the list of texts come in the same Id order. Both
 * deletions record the given keys of OrdineGiorno and Assemblea before any DELETE.
 * cancellaAssemblea does this inside its own transaction. cancellaAssembleaCorrente does it inside
 * the check of RigheCheNominano.
 */
#include "ArchivioAssemblee.h"

#include "startup/ChiaviNuove.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

namespace ArchivioAssemblee {

namespace {

const QString QueryOrdineDelGiorno = QStringLiteral(
    "SELECT OrdineGiorno.Id, OrdineGiorno.idcondominio, OrdineGiorno.IdAssemblea, OrdineGiorno.ordinegiorno, "
    "OrdineGiorno.approvano, OrdineGiorno.NonApprovano, OrdineGiorno.Astenuti, OrdineGiorno.Approvato "
    "FROM OrdineGiorno WHERE OrdineGiorno.idcondominio = ? AND OrdineGiorno.IdAssemblea = ? ORDER BY OrdineGiorno.Id");

// Filters by assembly alone, without the condominium, so every point of that assembly goes
// whatever condominium it carries.
const QString CancellaPunti = QStringLiteral("DELETE FROM OrdineGiorno WHERE IdAssemblea = ?");

// The keys of the assemblies and points named now stay given once the assembly is deleted.
bool ricordaDate(Connection &connessione, AppError *error)
{
    return ChiaviNuove::ricordaDate(connessione, QStringLiteral("OrdineGiorno"), error)
           && ChiaviNuove::ricordaDate(connessione, QStringLiteral("Assemblea"), error);
}

// Stores the error through setError and yields false, so a failing step can end in one statement.
bool errore(AppError *error, const AppError &valore)
{
    setError(error, valore);
    return false;
}

} // namespace

std::unique_ptr<Recordset> apriOrdineDelGiorno(Connection &connessione, int idCondominio, int idAssemblea, AppError *error)
{
    return Recordset::open(connessione, QueryOrdineDelGiorno, {idCondominio, idAssemblea}, QString(), error);
}

std::optional<QStringList> testiOrdineDelGiorno(Connection &connessione, int idCondominio, int idAssemblea, AppError *error)
{
    AppError fallimento;
    const QueryResult righe = connessione.query(QueryOrdineDelGiorno, {idCondominio, idAssemblea}, &fallimento);
    if (fallimento) {
        errore(error, fallimento);
        return std::nullopt;
    }
    // The column is found by name, so it does not depend on the order of the SELECT list. A Null
    // text becomes an empty string through toString.
    const int colonna = righe.columnIndex(QStringLiteral("ordinegiorno"));
    QStringList testi;
    testi.reserve(righe.rows.size());
    for (const QVariantList &riga : righe.rows)
        testi << riga.at(colonna).toString();
    // On success an earlier error left in *error is cleared, so the caller can test it alone.
    clearError(error);
    return testi;
}

bool cancellaAssemblea(Connection &connessione, int idAssemblea, AppError *error)
{
    Transaction transazione(connessione, error);
    if (!transazione.isActive())
        return false;
    // Keys are recorded first, then the points go before the assembly. Any false returns without
    // the commit.
    if (!ricordaDate(connessione, error) || !connessione.exec(CancellaPunti, {idAssemblea}, error))
        return false;
    if (!connessione.exec(QStringLiteral("DELETE FROM Assemblea WHERE id = ?"), {idAssemblea}, error))
        return false;
    return transazione.commit(error);
}

std::optional<QVector<RigheCheNominano::Aggiunta>> cancellaAssembleaCorrente(Connection &connessione, Recordset &assemblee,
                                                                              const RigheCheNominano::Nota &nota,
                                                                              AppError *error)
{
    // A row being added has no stored id yet, so it counts as no current assembly.
    if (!assemblee.hasCurrent() || assemblee.editMode() == Recordset::EditMode::AddNew) {
        errore(error, {ErrorNumber::NoCurrentRecord, QStringLiteral("Nessuna assemblea corrente da cancellare.")});
        return std::nullopt;
    }
    const QVariant id = assemblee.value(QStringLiteral("id"));
    // The note was read for one assembly. If the cursor has moved since, the current row is a
    // different assembly: with note id 7 and current id 9, this returns an error and deletes
    // nothing.
    if (id.toLongLong() != nota.id) {
        errore(error, {ErrorNumber::NoCurrentRecord, QStringLiteral("L'assemblea da cancellare non è il record corrente.")});
        return std::nullopt;
    }
    // Only the points noted go with it: nothing was added since.
    return RigheCheNominano::cancellaSeNienteAggiunto(connessione, nota, assemblee, [&](AppError *e) {
        // The deletion handed to the check: keys recorded, this id's points deleted, then the row
        // removed through the recordset.
        return ricordaDate(connessione, e) && connessione.exec(CancellaPunti, {id}, e) && assemblee.deleteCurrent(e);
    }, error);
}

QString avvisoAggiunte(const QVector<RigheCheNominano::Aggiunta> &aggiunte, const QString &dataAssemblea)
{
    // A date made only of blanks counts as none, and the " del …" part is then left out of the
    // sentence.
    const QString data = dataAssemblea.trimmed();
    return QStringLiteral("Nel frattempo un'altra postazione ha aggiunto ") + RigheCheNominano::descrizione(aggiunte)
           + QStringLiteral(" all'assemblea") + (data.isEmpty() ? QString() : QStringLiteral(" del ") + data)
           + QStringLiteral(": l'assemblea non è stata cancellata.");
}

} // namespace ArchivioAssemblee
