/*
 * Opens the recordsets the voting window reads besides the roll call and scans them in memory. Ids
 * and the name key are bound values. The name search compares NameKey::sql applied to the
 * Nominativo column with NameKey::of of the typed text, so both sides are reduced the same way.
 */
#include "CaricamentoAstanze.h"

#include "rollcall/RicercaAnagrafica.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/text/NameKey.h"

namespace CaricamentoAstanze {

std::unique_ptr<Recordset> apriOrdineGiorno(Connection &db, int idCondominio, int idAssemblea, AppError *error)
{
    // Ordering by Id gives voting order; "OrdineGiorno" names the table that writes go to.
    return Recordset::open(db,
                           QStringLiteral("SELECT * FROM OrdineGiorno WHERE IdCondominio = ? AND IdAssemblea = ? "
                                          "ORDER BY Id"),
                           {idCondominio, idAssemblea}, QStringLiteral("OrdineGiorno"), error);
}

std::unique_ptr<Recordset> unitaDiNome(Connection &db, int idCondominio, const QString &nome, AppError *error)
{
    // A text of no name returns nullptr and leaves error untouched.
    if (RicercaAnagrafica::senzaNome(nome))
        return nullptr;
    return Recordset::open(db,
                           QStringLiteral("SELECT ID, Palazzina, Scala, Interno, Millesimi, Nominativo FROM ANAGRAFICA "
                                          "WHERE IdCondominio = ? AND %1 = ? ORDER BY Nominativo, ID")
                               .arg(NameKey::sql("Nominativo")),
                           {idCondominio, NameKey::of(nome)}, QString(), error);
}

int rigaDellUnita(const Recordset &unita, int id)
{
    const int colonna = unita.fieldIndex(QStringLiteral("ID"));
    if (colonna < 0)
        return -1;
    for (int r = 0; r < unita.recordCount(); ++r) {
        const QVariant valore = unita.valueAt(r, colonna);
        // Null IDs are skipped, so they never match an id of 0.
        if (!valore.isNull() && valore.toInt() == id)
            return r;
    }
    return -1;
}

QStringList nomiElencati(const Recordset &unita)
{
    const int colonna = unita.fieldIndex(QStringLiteral("Nominativo"));
    QStringList nomi;
    // Without a Nominativo column the list is empty; null names become empty strings.
    if (colonna < 0)
        return nomi;
    nomi.reserve(unita.recordCount());
    for (int r = 0; r < unita.recordCount(); ++r)
        nomi << unita.valueAt(r, colonna).toString();
    return nomi;
}

} // namespace CaricamentoAstanze
