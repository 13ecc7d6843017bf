#include "PuntiOrdineGiorno.h"

#include "condominiums/SceltaCondominio.h"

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
    return connessione.exec(QStringLiteral("DELETE FROM OrdineGiorno WHERE ordinegiorno IS NULL OR trim(ordinegiorno) = ''"),
                            {}, errore);
}

} // namespace PuntiOrdineGiorno
