/*
 * Notes which rows of the referring tables name a given row, later counts rows that name it but
 * are not in the note, and deletes only when there are none. tabelleCheNominano groups
 * Riferimenti::verso by table; chiavi reads one table's keys with a single bound query; leggi
 * gathers these keys into a Nota; aggiunte compares the note against a fresh read.
 * cancellaSeNienteAggiunto runs aggiunte and the caller's deletion in one transaction, and
 * descrizione turns the counts into Italian words.
 */
#include "RigheCheNominano.h"

#include "Riferimenti.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/database/Schema.h"

#include <QPair>
#include <QStringList>

#include <algorithm>

namespace RigheCheNominano {

namespace {

bool stessa(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The keys of the rows of tabella whose columns name the row: only fixed names of the code
// go into the statement, the id is bound once per column.
std::optional<QSet<qlonglong>> chiavi(Connection &connessione, const QString &tabella, const QStringList &colonne,
                                      qlonglong id, AppError *error)
{
    // The statement's table and key names come from Schema, so a table that Riferimenti lists but
    // Schema lacks gives UnknownTable and no query.
    const Schema::Table *descrizione = Schema::table(tabella);
    if (!descrizione) {
        setError(error, {ErrorNumber::UnknownTable, QStringLiteral("Tabella %1 sconosciuta.").arg(tabella)});
        return std::nullopt;
    }
    QStringList condizioni;
    QVariantList valori;
    // One condition per column, each bound to the same id. Two columns would give "a = ? OR b = ?"
    // with id bound twice, and a row matching both is still one key.
    for (const QString &colonna : colonne) {
        condizioni << Schema::quoted(colonna) + QStringLiteral(" = ?");
        valori << id;
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(Schema::quoted(descrizione->keyField), Schema::quoted(descrizione->name),
                                 condizioni.join(QStringLiteral(" OR ")));
    AppError fallimento;
    const QueryResult righe = connessione.query(sql, valori, &fallimento);
    if (fallimento) {
        setError(error, fallimento);
        return std::nullopt;
    }
    QSet<qlonglong> trovate;
    // The result is a set, so each key counts once.
    trovate.reserve(righe.rows.size());
    for (const QVariantList &riga : righe.rows)
        trovate.insert(riga.at(0).toLongLong());
    return trovate;
}

// The referring tables with their columns, in the order of Riferimenti.
QVector<QPair<QString, QStringList>> tabelleCheNominano(const QString &tabellaMadre)
{
    QVector<QPair<QString, QStringList>> tabelle;
    for (const Riferimenti::Riferimento &r : Riferimenti::verso(tabellaMadre)) {
        // Tables are merged without regard to case, so two references from one table give one
        // group and one query.
        auto stessaTabella = std::find_if(tabelle.begin(), tabelle.end(),
                                          [&r](const auto &t) { return stessa(t.first, r.tabella); });
        if (stessaTabella == tabelle.end())
            tabelle.append({r.tabella, {r.colonna}});
        else
            stessaTabella->second << r.colonna;
    }
    return tabelle;
}

// The rows of a table in words, with their number.
QString righeInParole(const QString &tabella, int righe)
{
    // Known tables get their own words; any other table falls back to a generic phrase carrying
    // its name. One Deleghe row reads "la riga delle deleghe per edificio", with no number.
    const bool una = righe == 1;
    const QString numero = QString::number(righe) + QLatin1Char(' ');
    if (stessa(tabella, QStringLiteral("ANAGRAFICA")))
        return numero + QStringLiteral("unità");
    if (stessa(tabella, QStringLiteral("Deleghe")))
        return una ? QStringLiteral("la riga delle deleghe per edificio") : numero + QStringLiteral("righe delle deleghe per edificio");
    if (stessa(tabella, QStringLiteral("Assemblea")))
        return numero + (una ? QStringLiteral("assemblea") : QStringLiteral("assemblee"));
    if (stessa(tabella, QStringLiteral("OrdineGiorno")))
        return numero + (una ? QStringLiteral("punto") : QStringLiteral("punti")) + QStringLiteral(" all'ordine del giorno");
    return numero + (una ? QStringLiteral("riga della tabella ") : QStringLiteral("righe della tabella ")) + tabella;
}

} // namespace

int Nota::righe(const QString &tabella) const
{
    // The first group whose table matches, ignoring case.
    for (const Gruppo &g : gruppi)
        if (stessa(g.tabella, tabella))
            return int(g.chiavi.size());
    return 0;
}

std::optional<Nota> leggi(Connection &connessione, const QString &tabellaMadre, qlonglong id, AppError *error)
{
    // Every referring table gets a group, an empty one included, so the note also records that no
    // row named the parent.
    Nota nota{tabellaMadre, id, {}};
    for (const auto &[tabella, colonne] : tabelleCheNominano(tabellaMadre)) {
        std::optional<QSet<qlonglong>> trovate = chiavi(connessione, tabella, colonne, id, error);
        // One failed read drops the whole note; chiavi has already set the error.
        if (!trovate)
            return std::nullopt;
        nota.gruppi.append({tabella, std::move(*trovate)});
    }
    // Cleared only on success, so an error left from an earlier call does not reach the caller.
    clearError(error);
    return nota;
}

std::optional<QVector<Aggiunta>> aggiunte(Connection &connessione, const Nota &nota, AppError *error)
{
    QVector<Aggiunta> nuove;
    for (const auto &[tabella, colonne] : tabelleCheNominano(nota.tabellaMadre)) {
        const std::optional<QSet<qlonglong>> ora = chiavi(connessione, tabella, colonne, nota.id, error);
        if (!ora)
            return std::nullopt;
        // A table missing from the note makes every key it now has count as added.
        const auto notato = std::find_if(nota.gruppi.cbegin(), nota.gruppi.cend(),
                                         [&tabella](const Gruppo &g) { return stessa(g.tabella, tabella); });
        int righe = 0;
        // Only keys present now and absent from the note count. Example: note {3,5}, now {5,7,8},
        // so 2 were added; key 3 is gone and is no obstacle.
        for (const qlonglong chiave : *ora)
            if (notato == nota.gruppi.cend() || !notato->chiavi.contains(chiave))
                ++righe;
        if (righe > 0)
            nuove.append({tabella, righe});
    }
    clearError(error);
    return nuove;
}

QString descrizione(const QVector<Aggiunta> &aggiunte)
{
    QStringList parti;
    for (const Aggiunta &a : aggiunte)
        parti << righeInParole(a.tabella, a.righe);
    // No parts gives the empty text; a single part stands alone.
    if (parti.size() < 2)
        return parti.value(0);
    // Three parts give "A, B e C": commas between all but the last, which follows " e ".
    const QString ultima = parti.takeLast();
    return parti.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

std::optional<QVector<Aggiunta>> cancellaSeNienteAggiunto(Connection &connessione, const Nota &nota, Recordset &righe,
                                                          const std::function<bool(AppError *)> &cancella, AppError *error)
{
    // The transaction is opened first, so the comparison and the deletion see the same state; when
    // it cannot start, nothing is read or deleted.
    Transaction transazione(connessione, error);
    if (!transazione.isActive())
        return std::nullopt;
    std::optional<QVector<Aggiunta>> nuove = aggiunte(connessione, nota, error);
    // A failed read also returns early, deleting nothing.
    if (!nuove || !nuove->isEmpty())
        return nuove; // the transaction rolls back: nothing deleted
    // When cancella fails, the transaction is left uncommitted.
    if (!cancella(error))
        return std::nullopt;
    if (!transazione.commit(error)) {
        // The row left the recordset but stays in the database: show it again.
        righe.requery();
        return std::nullopt;
    }
    // An empty vector here means the deletion was committed.
    return nuove;
}

} // namespace RigheCheNominano
