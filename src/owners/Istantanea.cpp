#include "Istantanea.h"

#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

Istantanea::Istantanea(const QString &tabella) : m_tabella(tabella)
{
    const Schema::Table *t = Schema::table(tabella);
    m_chiave = t ? t->keyField : QStringLiteral("ID");
}

bool Istantanea::prendi(Connection &db, qlonglong chiave, AppError *error)
{
    if (contiene(chiave))
        return true;
    AppError errore;
    const QueryResult riga = db.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                          .arg(Schema::quoted(m_tabella), Schema::quoted(m_chiave)),
                                      {chiave}, &errore);
    if (errore) {
        setError(error, errore);
        return false;
    }
    if (riga.rows.isEmpty())
        return true;
    m_campi = riga.columns;
    m_righe.append({chiave, riga.rows.first()});
    return true;
}

void Istantanea::aggiungiNuovo(qlonglong chiave)
{
    if (!m_nuove.contains(chiave))
        m_nuove.append(chiave);
}

bool Istantanea::contiene(qlonglong chiave) const
{
    if (m_nuove.contains(chiave))
        return true;
    for (const auto &r : m_righe)
        if (r.first == chiave)
            return true;
    return false;
}

void Istantanea::svuota()
{
    m_righe.clear();
    m_nuove.clear();
}

QVector<qlonglong> Istantanea::chiaviPrese() const
{
    QVector<qlonglong> chiavi;
    for (const auto &r : m_righe)
        chiavi.append(r.first);
    return chiavi;
}

QVariantList Istantanea::valori(qlonglong chiave) const
{
    for (const auto &r : m_righe)
        if (r.first == chiave)
            return r.second;
    return {};
}

bool Istantanea::ripristina(Connection &db, AppError *error) const
{
    if (isEmpty())
        return true;
    Transaction transazione(db, error);
    if (!transazione.isActive())
        return false;
    const QString tabella = Schema::quoted(m_tabella);
    const QString chiave = Schema::quoted(m_chiave);
    for (qlonglong nuova : m_nuove)
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabella, chiave), {nuova}, error))
            return false;
    for (const auto &r : m_righe) {
        QStringList assegnazioni;
        QVariantList valori;
        for (int c = 0; c < m_campi.size(); ++c) {
            if (m_campi.at(c).compare(m_chiave, Qt::CaseInsensitive) == 0)
                continue;
            assegnazioni << Schema::quoted(m_campi.at(c)) + QStringLiteral(" = ?");
            valori << r.second.at(c);
        }
        valori << r.first;
        if (!db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabella, assegnazioni.join(QStringLiteral(", ")), chiave),
                     valori, error))
            return false;
    }
    return transazione.commit(error);
}
