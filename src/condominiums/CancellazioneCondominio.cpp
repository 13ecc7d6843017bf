#include "CancellazioneCondominio.h"

#include "startup/ChiaviNuove.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QStringList>

namespace CancellazioneCondominio {

namespace {

bool cancellaInsieme(Connection &connessione, const QStringList &tabelle, const QStringList &istruzioni, int idCondominio,
                    AppError *error)
{
    Transaction transazione(connessione, error);
    if (!transazione.isActive())
        return false;
    for (const QString &tabella : tabelle)
        if (!ChiaviNuove::ricordaDate(connessione, tabella, error))
            return false;
    for (const QString &sql : istruzioni) {
        const int segnaposti = int(sql.count(QLatin1Char('?')));
        QVariantList valori;
        for (int i = 0; i < segnaposti; ++i)
            valori << idCondominio;
        if (!connessione.exec(sql, valori, error))
            return false; // the transaction rolls back
    }
    return transazione.commit(error);
}

} // namespace

bool cancellaUnitaEDeleghe(Connection &connessione, int idCondominio, AppError *error)
{
    return cancellaInsieme(connessione, {QStringLiteral("ANAGRAFICA"), QStringLiteral("Deleghe")},
                           {QStringLiteral("DELETE FROM ANAGRAFICA WHERE IdCondominio = ?"),
                            QStringLiteral("DELETE FROM Deleghe WHERE IdCondominio = ?")},
                           idCondominio, error);
}

bool cancellaAssemblee(Connection &connessione, int idCondominio, AppError *error)
{
    // The points first, while their assemblies still name the condominium.
    return cancellaInsieme(connessione, {QStringLiteral("OrdineGiorno"), QStringLiteral("Assemblea")},
                           {QStringLiteral("DELETE FROM OrdineGiorno WHERE idcondominio = ? OR IdAssemblea IN "
                                           "(SELECT id FROM Assemblea WHERE IdCondominio = ?)"),
                            QStringLiteral("DELETE FROM Assemblea WHERE IdCondominio = ?")},
                           idCondominio, error);
}

Rimanenti rimanenti(const RigheCheNominano::Nota &nota)
{
    return {nota.righe(QStringLiteral("ANAGRAFICA")), nota.righe(QStringLiteral("Assemblea"))};
}

QString testoRimanenti(const Rimanenti &resti)
{
    QStringList parti;
    if (resti.unita > 0)
        parti << QString::number(resti.unita) + (resti.unita == 1 ? QStringLiteral(" Unità Imm.re") : QStringLiteral(" Unità Imm.ri"));
    if (resti.assemblee > 0)
        parti << QString::number(resti.assemblee) + (resti.assemblee == 1 ? QStringLiteral(" Assemblea") : QStringLiteral(" Assemblee"));
    if (parti.isEmpty())
        return {};
    return QStringLiteral("Restano nel database: ") + parti.join(QStringLiteral(" e "));
}

std::optional<QVector<RigheCheNominano::Aggiunta>> cancellaCondominio(Connection &connessione, Recordset &condomini,
                                                                       const RigheCheNominano::Nota &nota, AppError *error)
{
    if (!condomini.hasCurrent() || condomini.editMode() == Recordset::EditMode::AddNew
        || condomini.value(QStringLiteral("ID")).toLongLong() != nota.id) {
        setError(error, {ErrorNumber::NoCurrentRecord, QStringLiteral("Il condominio da cancellare non è il record corrente.")});
        return std::nullopt;
    }
    return RigheCheNominano::cancellaSeNienteAggiunto(connessione, nota, condomini, [&](AppError *e) {
        return ChiaviNuove::ricordaDate(connessione, QStringLiteral("Condomini"), e) && condomini.deleteCurrent(e);
    }, error);
}

QString avvisoAggiunte(const QVector<RigheCheNominano::Aggiunta> &aggiunte, const QString &nomeCondominio)
{
    const QString nome = nomeCondominio.trimmed();
    return QStringLiteral("Nel frattempo un'altra postazione ha aggiunto ") + RigheCheNominano::descrizione(aggiunte)
           + QStringLiteral(" al condominio") + (nome.isEmpty() ? QString() : QStringLiteral(" «") + nome + QStringLiteral("»"))
           + QStringLiteral(": il condominio non è stato cancellato.");
}

} // namespace CancellazioneCondominio
