#include "ArchivioAssemblee.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

namespace ArchivioAssemblee {

namespace {

const QString QueryOrdineDelGiorno = QStringLiteral(
    "SELECT OrdineGiorno.Id, OrdineGiorno.idcondominio, OrdineGiorno.IdAssemblea, OrdineGiorno.ordinegiorno, "
    "OrdineGiorno.approvano, OrdineGiorno.NonApprovano, OrdineGiorno.Astenuti, OrdineGiorno.Approvato "
    "FROM OrdineGiorno WHERE OrdineGiorno.idcondominio = ? AND OrdineGiorno.IdAssemblea = ? ORDER BY OrdineGiorno.Id");

const QString CancellaPunti = QStringLiteral("DELETE FROM OrdineGiorno WHERE IdAssemblea = ?");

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
    const int colonna = righe.columnIndex(QStringLiteral("ordinegiorno"));
    QStringList testi;
    testi.reserve(righe.rows.size());
    for (const QVariantList &riga : righe.rows)
        testi << riga.at(colonna).toString();
    clearError(error);
    return testi;
}

bool cancellaAssemblea(Connection &connessione, int idAssemblea, AppError *error)
{
    Transaction transazione(connessione, error);
    if (!transazione.isActive())
        return false;
    if (!connessione.exec(CancellaPunti, {idAssemblea}, error))
        return false;
    if (!connessione.exec(QStringLiteral("DELETE FROM Assemblea WHERE id = ?"), {idAssemblea}, error))
        return false;
    return transazione.commit(error);
}

bool cancellaAssembleaCorrente(Connection &connessione, Recordset &assemblee, AppError *error)
{
    if (!assemblee.hasCurrent() || assemblee.editMode() == Recordset::EditMode::AddNew)
        return errore(error, {ErrorNumber::NoCurrentRecord, QStringLiteral("Nessuna assemblea corrente da cancellare.")});
    const QVariant id = assemblee.value(QStringLiteral("id"));
    Transaction transazione(connessione, error);
    if (!transazione.isActive())
        return false;
    if (!connessione.exec(CancellaPunti, {id}, error))
        return false;
    if (!assemblee.deleteCurrent(error))
        return false;
    if (!transazione.commit(error)) {
        // The row left the recordset but stays in the database: show it again.
        assemblee.requery();
        return false;
    }
    return true;
}

} // namespace ArchivioAssemblee
