#include "PuntoMemorizzato.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QStringList>

namespace PuntoMemorizzato {

namespace {

// The fields compared with the row held: the result, the marks the vote sets, the minutes.
const QStringList Campi{QStringLiteral("approvano"), QStringLiteral("NonApprovano"), QStringLiteral("Astenuti"),
                        QStringLiteral("Approvato"), QStringLiteral("Unanimita"), QStringLiteral("Rimandato")};

bool uguale(const QVariant &memorizzato, const QVariant &tenuto)
{
    if (memorizzato.isNull() || tenuto.isNull() || !tenuto.isValid())
        return memorizzato.isNull() == (tenuto.isNull() || !tenuto.isValid());
    return memorizzato.toDouble() == tenuto.toDouble();
}

} // namespace

bool rileggi(Connection &connessione, Recordset &punti, AppError *error)
{
    if (!punti.hasCurrent()) {
        clearError(error);
        return true;
    }
    const QVariant id = punti.value(QStringLiteral("Id"));
    // The minutes are compared in the file with those the row holds, byte for byte (the
    // column's own comparison ignores case), so that their text travels only when it changed.
    const QVariant verbale = punti.value(QStringLiteral("Verbale"));
    const QueryResult letto = connessione.query(
        QStringLiteral("SELECT approvano, NonApprovano, Astenuti, Approvato, Unanimita, Rimandato, "
                       "Verbale IS ? COLLATE BINARY FROM OrdineGiorno WHERE Id = ?"),
        {verbale.isValid() && !verbale.isNull() ? verbale : QVariant(), id}, error);
    if (!letto.ok)
        return false;
    if (letto.rows.isEmpty()) {
        setError(error, {ErrorNumber::RecordNotFound,
                         QStringLiteral("Il punto all'ordine del giorno %1 non è più nella tabella: "
                                        "l'operazione non è stata eseguita.")
                             .arg(id.toString())});
        return false;
    }
    const QVariantList &riga = letto.rows.first();
    bool come = riga.at(Campi.size()).toBool();
    for (int i = 0; come && i < Campi.size(); ++i)
        come = uguale(riga.at(i), punti.value(Campi.at(i)));
    if (come) {
        clearError(error);
        return true;
    }
    return punti.refreshCurrent(error);
}

} // namespace PuntoMemorizzato
