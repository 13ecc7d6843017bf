/*
 * Deletes a condominium in three steps: its units and proxies, then its assemblies and their
 * points, then the condominium row. cancellaInsieme runs each of the first two steps in one
 * transaction; it calls ChiaviNuove::ricordaDate for every table before deleting and counts rows
 * per statement. The last step goes through RigheCheNominano::cancellaSeNienteAggiunto, which is
 * handed the delete to run. testoRimanenti and avvisoAggiunte word the messages around these steps
 * from the note and the counts.
 */
#include "CancellazioneCondominio.h"

#include "startup/ChiaviNuove.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QStringList>

namespace CancellazioneCondominio {

namespace {

// Each statement runs with the id bound to every placeholder; tabelle[i] is the table the
// statement i deletes from, whose rows deleted go to *cancellate in the order of ordine.
bool cancellaInsieme(Connection &connessione, const QStringList &tabelle, const QStringList &istruzioni,
                     const QList<int> &ordine, int idCondominio, AppError *error, Righe *cancellate)
{
    // If the transaction does not start, the step ends before anything is touched.
    Transaction transazione(connessione, error);
    if (!transazione.isActive())
        return false;
    // ricordaDate runs for every table before any statement, and a failure ends the step with
    // nothing deleted.
    for (const QString &tabella : tabelle)
        if (!ChiaviNuove::ricordaDate(connessione, tabella, error))
            return false;
    QList<int> righe;
    for (const QString &sql : istruzioni) {
        // Each '?' gets the same id; the points statement has two placeholders, so the id is bound
        // twice.
        const int segnaposti = int(sql.count(QLatin1Char('?')));
        QVariantList valori;
        for (int i = 0; i < segnaposti; ++i)
            valori << idCondominio;
        if (!connessione.exec(sql, valori, error))
            return false; // the transaction rolls back
        // changes() is read right after each statement, so righe[i] is the count for statement i.
        righe << connessione.changes();
    }
    if (!transazione.commit(error))
        return false;
    // *cancellate is filled only after the commit, so a failed step reports nothing. Tables where
    // nothing was deleted are left out.
    if (cancellate)
        for (int i : ordine)
            if (righe.at(i) > 0)
                cancellate->append({tabelle.at(i), righe.at(i)});
    return true;
}

} // namespace

bool cancellaUnitaEDeleghe(Connection &connessione, int idCondominio, AppError *error, Righe *cancellate)
{
    return cancellaInsieme(connessione, {QStringLiteral("ANAGRAFICA"), QStringLiteral("Deleghe")},
                           {QStringLiteral("DELETE FROM ANAGRAFICA WHERE IdCondominio = ?"),
                            QStringLiteral("DELETE FROM Deleghe WHERE IdCondominio = ?")},
                           {0, 1}, idCondominio, error, cancellate);
}

bool cancellaAssemblee(Connection &connessione, int idCondominio, AppError *error, Righe *cancellate)
{
    // The points first, while their assemblies still name the condominium; told after them.
    return cancellaInsieme(connessione, {QStringLiteral("OrdineGiorno"), QStringLiteral("Assemblea")},
                           {QStringLiteral("DELETE FROM OrdineGiorno WHERE idcondominio = ? OR IdAssemblea IN "
                                           "(SELECT id FROM Assemblea WHERE IdCondominio = ?)"),
                            QStringLiteral("DELETE FROM Assemblea WHERE IdCondominio = ?")},
                           {1, 0}, idCondominio, error, cancellate);
}

QString testoRimanenti(const RigheCheNominano::Nota &nota)
{
    Righe restano;
    // A group counts by its number of keys, and groups with no keys are left out. A note with
    // nothing left gives an empty string.
    for (const RigheCheNominano::Gruppo &gruppo : nota.gruppi)
        if (!gruppo.chiavi.isEmpty())
            restano.append({gruppo.tabella, int(gruppo.chiavi.size())});
    if (restano.isEmpty())
        return {};
    return QStringLiteral("Restano nel database: ") + RigheCheNominano::descrizione(restano);
}

std::optional<QVector<RigheCheNominano::Aggiunta>> cancellaCondominio(Connection &connessione, Recordset &condomini,
                                                                       const RigheCheNominano::Nota &nota, AppError *error)
{
    // The recordset must stand on the note's condominium, on a saved row. A row being added, or
    // another condominium, refuses the step with nothing deleted.
    if (!condomini.hasCurrent() || condomini.editMode() == Recordset::EditMode::AddNew
        || condomini.value(QStringLiteral("ID")).toLongLong() != nota.id) {
        setError(error, {ErrorNumber::NoCurrentRecord, QStringLiteral("Il condominio da cancellare non è il record corrente.")});
        return std::nullopt;
    }
    return RigheCheNominano::cancellaSeNienteAggiunto(connessione, nota, condomini, [&](AppError *e) {
        // The && skips deleteCurrent when ricordaDate fails.
        return ChiaviNuove::ricordaDate(connessione, QStringLiteral("Condomini"), e) && condomini.deleteCurrent(e);
    }, error);
}

QString avvisoAggiunte(const QVector<RigheCheNominano::Aggiunta> &aggiunte, const QString &nomeCondominio,
                       const Righe &cancellatePrima)
{
    // A blank name drops the «name» part, leaving " al condominio:".
    const QString nome = nomeCondominio.trimmed();
    QString avviso = QStringLiteral("Nel frattempo un'altra postazione ha aggiunto ") + RigheCheNominano::descrizione(aggiunte)
                     + QStringLiteral(" al condominio") + (nome.isEmpty() ? QString() : QStringLiteral(" «") + nome + QStringLiteral("»"))
                     + QStringLiteral(": il condominio non è stato cancellato.");
    if (cancellatePrima.isEmpty())
        return avviso;
    // Step 1 deletes the units and the proxies row, step 2 the assemblies and their points.
    bool passo[2] = {false, false};
    // ANAGRAFICA and Deleghe rows mark step 1, and any other table marks step 2; for example, only
    // Assemblea rows give "al passo 2". The list is not empty here, so at least one step is always
    // marked.
    for (const RigheCheNominano::Aggiunta &righe : cancellatePrima) {
        const bool primo = righe.tabella == QLatin1String("ANAGRAFICA") || righe.tabella == QLatin1String("Deleghe");
        passo[primo ? 0 : 1] = true;
    }
    const QString passi = passo[0] && passo[1] ? QStringLiteral("ai passi 1 e 2")
                          : passo[0]           ? QStringLiteral("al passo 1")
                                               : QStringLiteral("al passo 2");
    return avviso + QStringLiteral(" Quanto cancellato ") + passi + QStringLiteral(" resta cancellato: ")
           + RigheCheNominano::descrizione(cancellatePrima) + QLatin1Char('.');
}

} // namespace CancellazioneCondominio
