#include "Istantanea.h"

#include "startup/ChiaviNuove.h"

#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

#include <algorithm>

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
    m_righe.append({chiave, riga.rows.first(), {}});
    return true;
}

bool Istantanea::scritto(Connection &db, qlonglong chiave, const QStringList &campi, AppError *error)
{
    clearError(error);
    Riga *r = presa(chiave);
    if (!r)
        return true;
    QVector<int> indici;
    QStringList nomi;
    for (const QString &campo : campi) {
        int i = int(m_campi.size()) - 1;
        while (i >= 0 && m_campi.at(i).compare(campo, Qt::CaseInsensitive) != 0)
            --i;
        if (i < 0 || m_campi.at(i).compare(m_chiave, Qt::CaseInsensitive) == 0)
            continue;
        indici << i;
        nomi << Schema::quoted(m_campi.at(i));
        r->scritti[i] = std::nullopt; // unknown until read below
    }
    if (indici.isEmpty())
        return true;
    AppError errore;
    const QueryResult letti = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(nomi.join(QStringLiteral(", ")), Schema::quoted(m_tabella), Schema::quoted(m_chiave)),
                                       {chiave}, &errore);
    if (errore) {
        setError(error, errore);
        return false;
    }
    if (letti.rows.isEmpty())
        return true; // gone meanwhile: there is nothing to compare
    for (int n = 0; n < indici.size(); ++n)
        r->scritti[indici.at(n)] = letti.rows.first().value(n);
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
    for (const Riga &r : m_righe)
        if (r.chiave == chiave)
            return true;
    return false;
}

Istantanea::Riga *Istantanea::presa(qlonglong chiave)
{
    for (Riga &r : m_righe)
        if (r.chiave == chiave)
            return &r;
    return nullptr;
}

void Istantanea::svuota()
{
    m_righe.clear();
    m_nuove.clear();
}

QVector<qlonglong> Istantanea::chiaviPrese() const
{
    QVector<qlonglong> chiavi;
    for (const Riga &r : m_righe)
        chiavi.append(r.chiave);
    return chiavi;
}

QVariantList Istantanea::valori(qlonglong chiave) const
{
    for (const Riga &r : m_righe)
        if (r.chiave == chiave)
            return r.valori;
    return {};
}

std::optional<Istantanea::Esito> Istantanea::ripristina(Connection &db, AppError *error) const
{
    // Only what the edit wrote goes back, and only where the file still holds the edit's
    // value: another workstation may have stored votes, arrivals or holders in the same
    // rows meanwhile, or a name over the edit's, and those stay.
    clearError(error);
    Esito esito;
    if (isEmpty())
        return esito;
    const bool scrittoQualcosa =
        std::any_of(m_righe.cbegin(), m_righe.cend(), [](const Riga &r) { return !r.scritti.isEmpty(); });
    // Rows only taken are just looked at, to tell those gone: that takes no write lock, waits
    // for nobody's, and a look that fails leaves the rest unseen rather than fail the cancel.
    std::optional<Transaction> transazione;
    std::optional<Connection::WithoutWaiting> senzaAttesa;
    if (!m_nuove.isEmpty() || scrittoQualcosa) {
        transazione.emplace(db, error);
        if (!transazione->isActive())
            return std::nullopt;
    } else {
        senzaAttesa.emplace(db);
    }
    const QString tabella = Schema::quoted(m_tabella);
    const QString chiave = Schema::quoted(m_chiave);
    // The withdrawn rows' keys stay given: a window of another workstation may be on one.
    if (!m_nuove.isEmpty() && !ChiaviNuove::colonne(m_tabella).isEmpty()
        && !ChiaviNuove::ricordaDate(db, m_tabella, error))
        return std::nullopt;
    for (qlonglong nuova : m_nuove)
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabella, chiave), {nuova}, error))
            return std::nullopt;
    for (const Riga &r : m_righe) {
        QStringList letti{chiave};
        for (auto it = r.scritti.cbegin(); it != r.scritti.cend(); ++it)
            letti << Schema::quoted(m_campi.at(it.key()));
        AppError errore;
        const QueryResult ora = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                             .arg(letti.join(QStringLiteral(", ")), tabella, chiave),
                                         {r.chiave}, &errore);
        if (errore && !transazione)
            break;
        if (errore) {
            setError(error, errore);
            return std::nullopt;
        }
        if (ora.rows.isEmpty()) {
            esito.sparite << r.chiave;
            continue;
        }
        QStringList assegnazioni;
        QVariantList valori;
        int n = 1; // the file's value of each written field, after the key
        for (auto it = r.scritti.cbegin(); it != r.scritti.cend(); ++it, ++n) {
            const QVariant &nelFile = ora.rows.first().at(n);
            const QVariant &preso = r.valori.at(it.key());
            if (nelFile == preso)
                continue;
            // Stored over after the edit's write. Where that write could not be read back,
            // the field is given back as before: the edit did write it.
            if (it.value() && nelFile != *it.value()) {
                esito.lasciati[r.chiave] << m_campi.at(it.key());
                continue;
            }
            assegnazioni << Schema::quoted(m_campi.at(it.key())) + QStringLiteral(" = ?");
            valori << preso;
        }
        if (assegnazioni.isEmpty())
            continue;
        valori << r.chiave;
        if (!db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabella, assegnazioni.join(QStringLiteral(", ")), chiave),
                     valori, error))
            return std::nullopt;
    }
    if (transazione && !transazione->commit(error))
        return std::nullopt;
    return esito;
}
