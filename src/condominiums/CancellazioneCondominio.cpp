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

} // namespace CancellazioneCondominio
