#include "PuntiOrdineGiorno.h"

#include "condominiums/SceltaCondominio.h"
#include "startup/ChiaviNuove.h"

#include "platform/app/ItalianLocale.h"
#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QDate>

namespace PuntiOrdineGiorno {

Elenco elenco(int idCondominio, int idAssemblea)
{
    if (idAssemblea < 1)
        return {QStringLiteral("SELECT * FROM OrdineGiorno WHERE idcondominio = ? ORDER BY Id"), {idCondominio}};
    return {QStringLiteral("SELECT * FROM OrdineGiorno WHERE IdAssemblea = ? AND idcondominio = ? ORDER BY Id"),
            {idAssemblea, idCondominio}};
}

QString intestazione(const QString &testoScelta)
{
    return SceltaCondominio::nome(testoScelta).left(100);
}

QString dataAssemblea(Connection &connessione, int idAssemblea)
{
    const QVariant data =
        connessione.scalar(QStringLiteral("SELECT DataAssemblea FROM Assemblea WHERE id = ?"), {idAssemblea});
    return ItalianLocale::shortDate(QDate::fromString(data.toString().left(10), Qt::ISODate));
}

bool rimozioneAllaChiusura(const Recordset *punti)
{
    return !punti || (punti->recordCount() > 0 && punti->hasCurrent());
}

bool rimuoviPuntiVuoti(Connection &connessione, AppError *errore)
{
    // The whole table, not only this assembly's points: a blank point left anywhere (by this
    // window or another copy of the program) is never a point of any agenda.
    const QString vuoti = QStringLiteral(" FROM OrdineGiorno WHERE ordinegiorno IS NULL OR trim(ordinegiorno) = ''");
    Transaction transazione(connessione, errore);
    if (!transazione.isActive())
        return false;
    AppError lettura;
    const QVariant quanti = connessione.scalar(QStringLiteral("SELECT count(*)") + vuoti, {}, &lettura);
    if (lettura) {
        setError(errore, lettura);
        return false;
    }
    if (quanti.toLongLong() == 0) // nothing to delete: nothing is written
        return transazione.commit(errore);
    // The blank points' keys stay given: a window of another workstation may still be on one.
    return ChiaviNuove::ricordaDate(connessione, QStringLiteral("OrdineGiorno"), errore)
           && connessione.exec(QStringLiteral("DELETE") + vuoti, {}, errore) && transazione.commit(errore);
}

} // namespace PuntiOrdineGiorno
