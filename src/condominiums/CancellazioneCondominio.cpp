#include "CancellazioneCondominio.h"

#include "platform/database/Connection.h"

#include <QStringList>

namespace CancellazioneCondominio {

namespace {

bool cancellaInsieme(Connection &connessione, const QStringList &istruzioni, int idCondominio, AppError *error)
{
    Transaction transazione(connessione, error);
    if (!transazione.isActive())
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
    return cancellaInsieme(connessione,
                           {QStringLiteral("DELETE FROM ANAGRAFICA WHERE IdCondominio = ?"),
                            QStringLiteral("DELETE FROM Deleghe WHERE IdCondominio = ?")},
                           idCondominio, error);
}

bool cancellaAssemblee(Connection &connessione, int idCondominio, AppError *error)
{
    // The points first, while their assemblies still name the condominium.
    return cancellaInsieme(connessione,
                           {QStringLiteral("DELETE FROM OrdineGiorno WHERE idcondominio = ? OR IdAssemblea IN "
                                           "(SELECT id FROM Assemblea WHERE IdCondominio = ?)"),
                            QStringLiteral("DELETE FROM Assemblea WHERE IdCondominio = ?")},
                           idCondominio, error);
}

std::optional<Rimanenti> rimanenti(Connection &connessione, int idCondominio, AppError *error)
{
    AppError fallimento;
    const QueryResult conti = connessione.query(
        QStringLiteral("SELECT (SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ?) AS unita, "
                       "(SELECT count(*) FROM Assemblea WHERE IdCondominio = ?) AS assemblee"),
        {idCondominio, idCondominio}, &fallimento);
    if (fallimento || conti.rows.size() != 1) {
        setError(error, fallimento ? fallimento
                                   : AppError{ErrorNumber::SqlFailed, QStringLiteral("Conteggio dei dati del condominio non riuscito.")});
        return std::nullopt;
    }
    clearError(error);
    return Rimanenti{conti.value(0, QStringLiteral("unita")).toInt(), conti.value(0, QStringLiteral("assemblee")).toInt()};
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

} // namespace CancellazioneCondominio
