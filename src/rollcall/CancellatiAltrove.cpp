/*
 * Asks EXISTS queries which of the condominium, its units and the window's assembly are gone from
 * the file, and builds the words for the first case that applies. A failed read returns none with
 * the error set, just as when nothing is gone, so callers tell the two apart by the error.
 */
#include "CancellatiAltrove.h"

#include "platform/database/Connection.h"

namespace CancellatiAltrove {

namespace {

std::optional<bool> esiste(Connection &db, const QString &sql, int id, AppError *error)
{
    AppError lettura;
    const QVariant presente = db.scalar(sql, {id}, &lettura);
    // A read error is passed out and stops the checks.
    if (lettura) {
        setError(error, lettura);
        return std::nullopt;
    }
    return presente.toBool();
}

} // namespace

std::optional<Cancellati> leggi(Connection &db, const ContestoAppello &contesto, AppError *error)
{
    clearError(error);
    using RigheMadri::Genere;
    const QString nome = contesto.nomeCondominio();
    const std::optional<bool> condominio =
        esiste(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Condomini WHERE ID = ?)"), contesto.idCondominio, error);
    if (!condominio)
        return std::nullopt;
    // With the condominium gone, its units and assembly are not queried, and the assembly is
    // counted as gone too.
    if (!*condominio)
        return Cancellati{RigheMadri::ilCondominio(nome), Genere::Maschile, true};
    const std::optional<bool> unita =
        esiste(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ANAGRAFICA WHERE IdCondominio = ?)"), contesto.idCondominio, error);
    // Without an assembly id (0 or less), the assembly counts as present, so only the units can be
    // reported.
    std::optional<bool> assemblea = true;
    if (contesto.idAssemblea > 0)
        assemblea = esiste(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Assemblea WHERE id = ?)"), contesto.idAssemblea, error);
    if (!unita || !assemblea)
        return std::nullopt;
    const QString data = contesto.dataAssembleaTesto;
    if (!*unita && !*assemblea)
        return Cancellati{RigheMadri::leUnitaELAssemblea(data, nome), Genere::FemminilePlurale, true};
    if (!*unita)
        return Cancellati{RigheMadri::leUnita(nome), Genere::FemminilePlurale, false};
    if (!*assemblea)
        return Cancellati{RigheMadri::lAssemblea(data, nome), Genere::Femminile, true};
    return std::nullopt;
}

} // namespace CancellatiAltrove
