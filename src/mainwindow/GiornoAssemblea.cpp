/*
 * Holds the main window's assembly-day writes on ANAGRAFICA and the check that an assembly belongs
 * to a condominium, all with bound values, plus two message texts. Each UPDATE is limited by
 * IdCondominio; a condominium without units updates no rows.
 */
#include "GiornoAssemblea.h"

#include "platform/database/Connection.h"

namespace GiornoAssemblea {

bool segnaDataPresenza(Connection &connection, int idCondominio, const QString &data, AppError *error)
{
    return connection.exec(QStringLiteral("UPDATE ANAGRAFICA SET DATAPRESENZA = ? WHERE IdCondominio = ?"),
                           {data, idCondominio}, error);
}

bool azzeraPerNuovaAssemblea(Connection &connection, int idCondominio, const QString &oggi, AppError *error)
{
    // Delegato and NomeScelto are cleared to an empty text, not to null.
    const QString vuoto = QStringLiteral("");
    // Values are bound in the order of the SET list: empty text, then seven false flags (Rimandato
    // through Astenuto), oggi for DATAPRESENZA, null for Orario, empty text for NomeScelto, and
    // the id last.
    return connection.exec(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ?, Rimandato = ?, Unanimita = ?, "
                                          "DELEGA = ?, PRESENZA = ?, Approva = ?, NonApprova = ?, Astenuto = ?, "
                                          "DATAPRESENZA = ?, Orario = ?, NomeScelto = ? WHERE IdCondominio = ?"),
                           {vuoto, false, false, false, false, false, false, false, oggi, QVariant(), vuoto,
                            idCondominio},
                           error);
}

std::optional<bool> assembleaDelCondominio(Connection &connection, int idAssemblea, int idCondominio, AppError *error)
{
    AppError failure;
    // Both ids must match one row. An assembly that exists under another condominium counts 0, the
    // same as a missing one.
    const QVariant count = connection.scalar(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = ? AND IdCondominio = ?"),
                                             {idAssemblea, idCondominio}, &failure);
    if (failure) {
        setError(error, failure);
        return std::nullopt;
    }
    // A count of 0 gives false, not nullopt; nullopt is kept for a failed read.
    return count.toInt() > 0;
}

QString assembleaAltrove(const QString &idAssemblea, const QString &idCondominio)
{
    // Both ids are trimmed, so padded box texts read "n. 5" and not "n.  5".
    return QStringLiteral("L'assemblea n. %1 non appartiene al condominio n. %2: scegliere di nuovo il condominio.")
        .arg(idAssemblea.trimmed(), idCondominio.trimmed());
}

QString nuovaAssembleaDomanda()
{
    return QStringLiteral("Nuova Assemblea, inserisce nel campo data dei condomini, la data odierna e cancella le "
                          "Astanze di tutto il condominio\r\nVuoi Continuare?");
}

} // namespace GiornoAssemblea
