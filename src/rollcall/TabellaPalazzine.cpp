/*
 * Builds the table of building names and their limits from the first Deleghe row of a condominium.
 * testiRiga reads three groups of columns as text, and leggi passes them through D::disponi.
 * daDisposizione then keeps the name and limit of each column left visible. limite gives a
 * building's limit, by the building's name, as a whole number.
 */
#include "TabellaPalazzine.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldFormat.h"
#include "platform/database/Schema.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace D = DisposizioneDeleghe;

TabellaPalazzine::TabellaPalazzine()
    : m_righe(D::Colonne)
{
}

TabellaPalazzine TabellaPalazzine::daDisposizione(const D::Stato &stato, const D::Esito &esito)
{
    TabellaPalazzine tabella;
    if (esito.nessunEdificio)
        return tabella;
    for (int k = 1; k <= D::Colonne; ++k) {
        // Column k's name is testi[k-1] and its limit is testi[k-1+2*Colonne], which skips the
        // pal%k group between them; a missing text gives an empty string.
        const int nome = k - 1;
        if (nome < stato.visibili.size() && stato.visibili.at(nome)) {
            tabella.m_righe[nome].nome = stato.testi.value(nome);
            tabella.m_righe[nome].limite = stato.testi.value(nome + 2 * D::Colonne);
        }
    }
    return tabella;
}

std::optional<QStringList> TabellaPalazzine::testiRiga(Connection &db, int idCondominio, AppError *error)
{
    QStringList campi;
    for (int k = 1; k <= D::Colonne; ++k)
        campi << QStringLiteral("pal%1Nome").arg(k);
    for (int k = 1; k <= D::Colonne; ++k)
        campi << QStringLiteral("pal%1").arg(k);
    for (int k = 1; k <= D::Colonne; ++k)
        campi << QStringLiteral("nCond%1").arg(k);

    clearError(error);
    const QueryResult righe = db.query(QStringLiteral("SELECT ") + campi.join(QStringLiteral(", "))
                                           + QStringLiteral(" FROM Deleghe WHERE IdCondominio = ? ORDER BY Id LIMIT 1"),
                                       {idCondominio}, error);
    if (!righe.ok)
        return std::nullopt;
    // No row gives an empty list, which is told apart from a failed reading (none).
    if (righe.rows.isEmpty())
        return QStringList();
    const Schema::Table *tabella = Schema::table(QStringLiteral("Deleghe"));
    QStringList testi;
    for (int i = 0; i < campi.size(); ++i) {
        const Schema::Field *campo = tabella ? tabella->field(campi.at(i)) : nullptr;
        const QVariant valore = righe.rows.first().value(i);
        // A field the schema does not know is turned into text as Text.
        testi << FieldFormat::toText(valore, campo ? campo->type : FieldType::Text);
    }
    return testi;
}

std::optional<TabellaPalazzine> TabellaPalazzine::leggi(Connection &db, int idCondominio, AppError *error)
{
    const std::optional<QStringList> testi = testiRiga(db, idCondominio, error);
    if (!testi)
        return std::nullopt;
    if (testi->isEmpty())
        return TabellaPalazzine();
    D::Stato stato;
    stato.testi = *testi;
    stato.visibili = QVector<bool>(D::Caselle, true);
    const D::Esito esito = D::disponi(stato);
    return daDisposizione(stato, esito);
}

QString TabellaPalazzine::Trovadelega(const QString &palazzina) const
{
    // The first row whose name is non-empty and equal, with case and blanks counted, wins; an
    // empty palazzina never matches, and a blank limit or an unknown building gives NessunLimite
    // as text.
    for (const Riga &r : m_righe) {
        if (!r.nome.isEmpty() && r.nome == palazzina)
            return r.limite.trimmed().isEmpty() ? QString::number(NessunLimite) : r.limite;
    }
    return QString::number(NessunLimite);
}

int TabellaPalazzine::limite(const QString &palazzina) const
{
    // Example: a value of 2.7 becomes 2; zero or a negative value gives 0; anything beyond int's
    // range is clamped to its maximum.
    const double valore = std::trunc(D::valore(Trovadelega(palazzina)));
    if (valore <= 0)
        return 0;
    if (valore >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return int(valore);
}
