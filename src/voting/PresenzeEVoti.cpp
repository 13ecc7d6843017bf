#include "PresenzeEVoti.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>

namespace PresenzeEVoti {

namespace {

// The holder's column, then the flags.
constexpr std::array<const char *, 6> Campi = {"Delegato", "PRESENZA", "DELEGA", "Approva", "NonApprova", "Astenuto"};

bool uguale(int campo, const QVariant &nelFile, const QVariant &mostrato)
{
    if (campo == 0) // a missing holder and an empty one are the same
        return nelFile.toString() == mostrato.toString();
    return (!nelFile.isNull() && nelFile.toLongLong() != 0) == mostrato.toBool();
}

} // namespace

QString avvisoCambiati()
{
    return QStringLiteral("Presenze o voti sono stati cambiati da un'altra postazione: la finestra mostra ora quelli "
                          "registrati. Nulla è stato registrato: ripeti l'operazione se serve.");
}

std::optional<bool> comeNelFile(Connection &db, int idCondominio, const Recordset &unita, AppError *error)
{
    const int id = unita.fieldIndex(QStringLiteral("ID"));
    std::array<int, Campi.size()> colonne{};
    for (size_t c = 0; c < Campi.size(); ++c)
        colonne[c] = unita.fieldIndex(QString::fromLatin1(Campi[c]));
    if (id < 0 || std::find(colonne.cbegin(), colonne.cend(), -1) != colonne.cend()) {
        setError(error, {ErrorNumber::UnknownField, QStringLiteral("L'elenco dei condomini non ha i campi della votazione.")});
        return std::nullopt;
    }
    clearError(error);
    const QueryResult file = db.query(QStringLiteral("SELECT ID, Delegato, PRESENZA, DELEGA, Approva, NonApprova, Astenuto "
                                                     "FROM ANAGRAFICA WHERE IdCondominio = ?"),
                                      {idCondominio}, error);
    if (!file.ok)
        return std::nullopt;
    QHash<qlonglong, int> righe;
    righe.reserve(file.rows.size());
    for (int r = 0; r < file.rows.size(); ++r)
        righe.insert(file.rows.at(r).value(0).toLongLong(), r);
    for (int r = 0; r < unita.loadedRowCount(); ++r) {
        const auto trovata = righe.constFind(unita.loadedValue(r, id).toLongLong());
        if (trovata == righe.cend())
            return false;
        const QVariantList &nelFile = file.rows.at(*trovata);
        for (size_t c = 0; c < Campi.size(); ++c)
            if (!uguale(int(c), nelFile.value(int(c) + 1), unita.loadedValue(r, colonne[c])))
                return false;
    }
    return true;
}

} // namespace PresenzeEVoti
