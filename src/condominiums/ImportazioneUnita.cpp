/*
 * Imports units and their owners from a worksheet into ANAGRAFICA for one condominium. importaFile
 * opens the workbook and its sheet and passes the sheet to importaFoglio. importaFoglio opens one
 * transaction, checks that the condominium still exists, and loads its existing unit keys into an
 * UnitaPresenti. It then walks the rows from PrimaRigaDati until RigaImportazione::fineDati,
 * inserting each unit not yet present and adding its key to the set. After the loop it registers
 * the last key taken and recounts the proxies row before committing. avvisoRigheNonLette turns the
 * Esito's end-of-data fields into text for the user.
 */
#include "ImportazioneUnita.h"

#include "RicontoDeleghe.h"

#include "startup/ChiaviNuove.h"
#include "startup/RigheMadri.h"

#include "platform/database/Connection.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

namespace ImportazioneUnita {

// LIMIT 1 makes this a plain existence probe. A query error gives nullopt rather than false, so a
// caller can tell a failure from a duplicate.
std::optional<bool> Univoco(Connection &db, int idCondominio, const QString &palazzina, const QString &scala,
                            const QString &interno, AppError *error)
{
    AppError e;
    const QueryResult r = db.query(QStringLiteral("SELECT 1 FROM ANAGRAFICA WHERE IdCondominio = ? AND Palazzina = ? "
                                                  "AND Scala = ? AND Interno = ? LIMIT 1"),
                                   {idCondominio, palazzina, scala, interno}, &e);
    if (e) {
        setError(error, e);
        return std::nullopt;
    }
    return r.rows.isEmpty();
}

bool UnitaPresenti::carica(Connection &db, int idCondominio, AppError *error)
{
    // Cleared first, so a second load replaces the set instead of merging into it; on a query
    // error the set is left empty.
    m_chiavi.clear();
    AppError e;
    const QueryResult r = db.query(QStringLiteral("SELECT Palazzina, Scala, Interno FROM ANAGRAFICA WHERE IdCondominio = ?"),
                                   {idCondominio}, &e);
    if (e) {
        setError(error, e);
        return false;
    }
    // A row with an invalid (NULL) building, staircase or flat is never added, so it can never
    // match, just as SQL equality never matches NULL.
    for (const QVariantList &u : r.rows)
        if (u.at(0).isValid() && u.at(1).isValid() && u.at(2).isValid())
            aggiungi(u.at(0).toString(), u.at(1).toString(), u.at(2).toString());
    return true;
}

bool UnitaPresenti::contiene(const QString &palazzina, const QString &scala, const QString &interno) const
{
    return m_chiavi.contains(chiave(palazzina, scala, interno));
}

void UnitaPresenti::aggiungi(const QString &palazzina, const QString &scala, const QString &interno)
{
    m_chiavi.insert(chiave(palazzina, scala, interno));
}

// For example ("A", "1", "3") gives "1:a1:11:3", while ("A1", "", "3") gives "2:a10:1:3".
// toCaseFolded makes "A" and "a" the same key.
QString UnitaPresenti::chiave(const QString &palazzina, const QString &scala, const QString &interno)
{
    // Each text after its length: no text can run into the next.
    QString k;
    for (const QString *t : {&palazzina, &scala, &interno})
        k += QString::number(t->size()) + QLatin1Char(':') + t->toCaseFolded();
    return k;
}

// Both failure paths return nullopt, with the error set by prossima or exec. The key is not
// registered here; importaFoglio registers it once, after the loop.
std::optional<int> aggiungi(Connection &db, int idCondominio, const RigaImportazione::Unita &u, AppError *error)
{
    // Read in the run's transaction, which holds the file: the units added before this one
    // name the keys they took.
    const std::optional<int> chiave = ChiaviNuove::prossima(db, QStringLiteral("ANAGRAFICA"), error);
    if (!chiave)
        return std::nullopt;
    if (!db.exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                                "Millesimi, Telefono, Email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {*chiave, idCondominio, u.palazzina, u.scala, u.interno, u.nominativo, u.millesimi, u.telefono, u.email},
                 error))
        return std::nullopt;
    return chiave;
}

RigaImportazione::Celle celle(const Worksheet &foglio, int riga)
{
    return {foglio.cellText(riga, 1), foglio.cellText(riga, 2), foglio.cellText(riga, 3), foglio.cellText(riga, 4),
            foglio.cellText(riga, 5), foglio.cellText(riga, 6), foglio.cellText(riga, 7), foglio.isFormula(riga, 5)};
}

namespace {

constexpr int ColonneDati = 7;

// A cell holding only whitespace counts as empty.
bool compilata(const QStringList &celle)
{
    for (const QString &c : celle)
        if (!c.trimmed().isEmpty())
            return true;
    return false;
}

// The data ended at that row: what of it and below it holds something.
void segnaFine(const Worksheet &foglio, int riga, Esito *esito)
{
    esito->rigaFine = riga;
    esito->rigaFineCompilata = compilata(foglio.rowTexts(riga, 1, ColonneDati));
    for (int r = riga + 1; r <= foglio.rowCount(); ++r)
        if (compilata(foglio.rowTexts(r, 1, ColonneDati)))
            ++esito->righeCompilateSotto;
}

} // namespace

Esito importaFoglio(Connection &db, int idCondominio, const Worksheet &foglio, const Avanzamento &avanzamento)
{
    Esito esito;
    Transaction transazione(db, &esito.errore);
    // Every early return leaves aggiunte at 0, with the error set by the call that failed.
    if (!transazione.isActive())
        return esito;
    // Another workstation may have deleted the condominium since it was chosen: no unit is
    // added to it.
    if (!RigheMadri::condominioPresente(db, idCondominio, &esito.errore))
        return esito;

    // Read once: a query per row would scan the units of every condominium each time.
    UnitaPresenti presenti;
    if (!presenti.carica(db, idCondominio, &esito.errore))
        return esito;

    int aggiunte = 0;
    int ultimaChiave = 0;
    // The loop has no upper bound. It ends only at fineDati or at a row that fails. The progress
    // callback runs before the end test, so the end row is reported too.
    for (int riga = PrimaRigaDati;; ++riga) {
        const RigaImportazione::Celle c = celle(foglio, riga);
        if (avanzamento)
            avanzamento(riga, RigaImportazione::nominativo(c.nominativo));
        if (RigaImportazione::fineDati(c)) {
            segnaFine(foglio, riga, &esito);
            break;
        }

        AppError e;
        const std::optional<RigaImportazione::Unita> u = RigaImportazione::unita(c, &e);
        // A duplicate is skipped without an insert. A row that cannot be read, or a new unit whose
        // insert fails, stops the run. In both of those cases e holds the error from unita or from
        // aggiungi.
        const bool presente = u && presenti.contiene(u->palazzina, u->scala, u->interno);
        const std::optional<int> chiave = u && !presente ? aggiungi(db, idCondominio, *u, &e) : std::nullopt;
        if (!u || (!presente && !chiave)) {
            // The rows before this one stay.
            esito.errore = e;
            esito.rigaInterruzione = riga;
            break;
        }
        if (!presente) {
            // Recording the key makes a second row with the same building, staircase and flat in
            // the same sheet a duplicate as well. ultimaChiave keeps the key of the last unit
            // added.
            presenti.aggiungi(u->palazzina, u->scala, u->interno);
            ultimaChiave = *chiave;
            ++aggiunte;
        }
    }

    AppError e;
    // The keys the units kept took are given for good; the proxies row follows the
    // buildings' new counts; both in the same transaction.
    if (aggiunte > 0
        && (!ChiaviNuove::registra(db, QStringLiteral("ANAGRAFICA"), ultimaChiave, &e)
            || !RicontoDeleghe::ricontaRiga(db, idCondominio, &e))) {
        esito.errore = e;
        // This failure belongs to no sheet row, so any row number set by the loop is cleared.
        esito.rigaInterruzione = 0;
        return esito; // nothing was kept
    }
    if (!transazione.commit(&e)) {
        // An error that already stopped the loop at a row takes precedence over the commit's
        // error.
        if (!esito.errore)
            esito.errore = e;
        return esito; // nothing was kept
    }
    // Set only after a successful commit, so aggiunte counts only the units that were kept.
    esito.aggiunte = aggiunte;
    return esito;
}

QString avvisoRigheNonLette(const Esito &esito)
{
    const int sotto = esito.righeCompilateSotto;
    // The result is empty when an error stopped the run before the end (rigaFine 0), or when the
    // end row and everything below it are empty. For example, rigaFine 10, a filled end row and
    // sotto 2 give "Importazione fermata alla riga 10 del foglio, senza millesimi:\r\nquella riga
    // e le 2 righe compilate sotto di essa non sono state lette."
    if (esito.rigaFine <= 0 || (!esito.rigaFineCompilata && sotto == 0))
        return {};
    const QString righeSotto = sotto == 1
        ? QStringLiteral("la riga compilata sotto di essa")
        : QStringLiteral("le %1 righe compilate sotto di essa").arg(sotto);
    QString testo = QStringLiteral("Importazione fermata alla riga %1 del foglio, ").arg(esito.rigaFine);
    if (!esito.rigaFineCompilata)
        return testo + QStringLiteral("vuota:\r\n") + righeSotto
            + (sotto == 1 ? QStringLiteral(" non è stata letta.") : QStringLiteral(" non sono state lette."));
    testo += QStringLiteral("senza millesimi:\r\n");
    if (sotto == 0)
        return testo + QStringLiteral("quella riga non è stata letta.");
    return testo + QStringLiteral("quella riga e ") + righeSotto + QStringLiteral(" non sono state lette.");
}

Esito importaFile(Connection &db, int idCondominio, const QString &percorso, const Avanzamento &avanzamento)
{
    Esito esito;
    const std::unique_ptr<Workbook> cartella = Workbook::open(percorso, &esito.errore);
    if (!cartella)
        return esito;
    // foglio is declared after cartella, so it is destroyed before the workbook it came from.
    const std::unique_ptr<Worksheet> foglio = cartella->sheet(QString::fromLatin1(NomeFoglio), &esito.errore);
    if (!foglio)
        return esito;
    return importaFoglio(db, idCondominio, *foglio, avanzamento);
}

} // namespace ImportazioneUnita
