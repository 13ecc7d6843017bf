/*
 * Tests the last steps of a condominium's deletion on a temporary database: riempi stores a small
 * fixture, nota reads through RigheCheNominano::leggi which rows name a condominium, and condomini
 * opens a recordset standing on it. cancellaCondominio takes that recordset and note and either
 * deletes the Condomini row, returning an empty list, or keeps it and returns what was added after
 * the note. Another workstation is played by a second connection on the same file, run before the
 * step or holding an open write from another thread. Each slot makes its own DatabaseFixture.
 */
#include "support/DatabaseFixture.h"

#include "condominiums/CancellazioneCondominio.h"
#include "startup/ChiaviNuove.h"

#include "platform/database/Recordset.h"

#include <QtTest>

#include <chrono>
#include <future>
#include <thread>

// The last step of a condominium's deletion without its window: what names the condominium is
// noted when the question is asked, and the condominium goes only if nothing was added since.

namespace {

using RigheCheNominano::Aggiunta;

// Condominiums 1 ALFA and 2 BETA; ALFA with two units, its proxies row, an assembly with a point.
void riempi(Connection &db)
{
    // The ids matter to the tests: units 1 and 2 are ALFA's and 3 is BETA's, so moving unit 3 or
    // deleting units gives known next keys.
    for (const char *sql : {"INSERT INTO Condomini (ID, Condominio) VALUES (1, 'ALFA'), (2, 'BETA')",
                            "INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo) VALUES (1, 1, 'ROSSI'), (2, 1, 'BIANCHI'), (3, 2, 'VERDI')",
                            "INSERT INTO Deleghe (Id, IdCondominio) VALUES (1, 1)",
                            "INSERT INTO Assemblea (id, IdCondominio) VALUES (1, 1)",
                            "INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (1, 1, 1, 'BILANCIO')"}) {
        AppError errore;
        // A failing insert stops the whole run, since every test assumes all five statements went
        // in.
        if (!db.exec(QString::fromLatin1(sql), {}, &errore))
            qFatal("fixture: %s", qPrintable(errore.description));
    }
}

// Reads the note for the Condomini row with the given id and stops the run if it cannot be read.
RigheCheNominano::Nota nota(Connection &db, int id)
{
    AppError errore;
    const std::optional<RigheCheNominano::Nota> letta = RigheCheNominano::leggi(db, QStringLiteral("Condomini"), id, &errore);
    if (!letta)
        qFatal("note: %s", qPrintable(errore.description));
    return *letta;
}

std::unique_ptr<Recordset> condomini(Connection &db, int id)
{
    AppError errore;
    // Ordered by ID; cambiNelFrattempo checks the row count and the current ID after the step, one
    // row standing on 2 once ALFA is gone.
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM Condomini ORDER BY ID"), {}, QStringLiteral("Condomini"), &errore);
    if (!rs)
        qFatal("recordset: %s", qPrintable(errore.description));
    rs->find(QStringLiteral("ID"), Recordset::Match::Equals, id);
    return rs;
}

} // namespace

class TestCancellazioneCondominio : public QObject
{
    Q_OBJECT

private slots:
    // The last question's line counts what the note holds.
    void rimanentiDallaNota()
    {
        DatabaseFixture f;
        riempi(*f.db);
        const RigheCheNominano::Nota n = nota(*f.db, 1);
        QCOMPARE(n.righe(QStringLiteral("ANAGRAFICA")), 2);
        QCOMPARE(n.righe(QStringLiteral("Deleghe")), 1);
        QCOMPARE(n.righe(QStringLiteral("OrdineGiorno")), 1);
        QCOMPARE(CancellazioneCondominio::testoRimanenti(n),
                 QStringLiteral("Restano nel database: 2 unità, la riga delle deleghe per edificio, 1 assemblea e 1 punto "
                                "all'ordine del giorno"));
        // No condominium 3 exists, so its note names no row and the line is empty.
        QCOMPARE(CancellazioneCondominio::testoRimanenti(nota(*f.db, 3)), QString());
    }

    // Between the note and the write another connection changes the rows: added rows keep the
    // condominium and every row; deleted or changed rows are no obstacle.
    void cambiNelFrattempo_data()
    {
        QTest::addColumn<QStringList>("cambi");
        QTest::addColumn<QString>("aggiunto"); // the box's words; empty: deleted
        QTest::newRow("nulla") << QStringList{} << QString();
        QTest::newRow("un'unità tolta, un'altra cambiata")
            << QStringList{QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 1"),
                           QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'NERI' WHERE ID = 2")}
            << QString();
        QTest::newRow("un'unità di un altro condominio")
            << QStringList{QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (9, 2)")} << QString();
        QTest::newRow("un'unità") << QStringList{QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (9, 1)")}
                                  << QStringLiteral("1 unità");
        // Moving BETA's unit 3 into ALFA counts as an addition although no row is inserted.
        QTest::newRow("un'unità spostata qui")
            << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET IdCondominio = 1 WHERE ID = 3")} << QStringLiteral("1 unità");
        // A deletion does not offset an addition: one unit gone and one new still keep the
        // condominium.
        QTest::newRow("un'unità tolta e una aggiunta")
            << QStringList{QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 1"),
                           QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (9, 1)")}
            << QStringLiteral("1 unità");
        QTest::newRow("due righe delle deleghe")
            << QStringList{QStringLiteral("INSERT INTO Deleghe (Id, IdCondominio) VALUES (8, 1), (9, 1)")}
            << QStringLiteral("2 righe delle deleghe per edificio");
        // A single proxies row is named with the article instead of a count, and the new point 9
        // counts although its assembly 1 was already noted.
        QTest::newRow("di ogni genere")
            << QStringList{QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (8, 1), (9, 1), (10, 1)"),
                           QStringLiteral("INSERT INTO Deleghe (Id, IdCondominio) VALUES (9, 1)"),
                           QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (8, 1), (9, 1)"),
                           QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea) VALUES (8, 1, 8), (9, 1, 1)")}
            << QStringLiteral("3 unità, la riga delle deleghe per edificio, 2 assemblee e 2 punti all'ordine del giorno");
    }

    void cambiNelFrattempo()
    {
        QFETCH(QStringList, cambi);
        QFETCH(QString, aggiunto);
        DatabaseFixture f;
        riempi(*f.db);
        // Recordset and note are taken before the other connection changes anything, as when the
        // question is asked.
        auto rs = condomini(*f.db, 1);
        const RigheCheNominano::Nota n = nota(*f.db, 1);
        {
            AppError errore;
            auto altra = Connection::open(f.path, TestPassword, &errore);
            QVERIFY2(altra, qPrintable(errore.description));
            for (const QString &sql : cambi)
                QVERIFY2(altra->exec(sql, {}, &errore), qPrintable(errore.description));
        }
        // Counted after the other connection's changes, so the comparison below sees only what the
        // step itself did.
        const qlonglong righePrima = f.db->scalar(QStringLiteral("SELECT (SELECT count(*) FROM ANAGRAFICA) + (SELECT count(*) FROM Deleghe) "
                                                                 "+ (SELECT count(*) FROM Assemblea) + (SELECT count(*) FROM OrdineGiorno)"))
                                         .toLongLong();
        AppError errore;
        const std::optional<QVector<Aggiunta>> aggiunte = CancellazioneCondominio::cancellaCondominio(*f.db, *rs, n, &errore);
        QVERIFY2(aggiunte, qPrintable(errore.description));
        // An empty list goes with a deleted row: 0 rows with ID 1 when nothing was added, 1
        // otherwise.
        QCOMPARE(aggiunte->isEmpty(), aggiunto.isEmpty());
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Condomini WHERE ID = 1")).toInt(), aggiunto.isEmpty() ? 0 : 1);
        // The recordset follows the outcome: after the deletion it holds BETA alone and stands on
        // ID 2, otherwise both rows with ALFA still current.
        QCOMPARE(rs->recordCount(), aggiunto.isEmpty() ? 1 : 2);
        QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), aggiunto.isEmpty() ? 2 : 1);
        // The last step deletes the condominium's row alone.
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT (SELECT count(*) FROM ANAGRAFICA) + (SELECT count(*) FROM Deleghe) "
                                             "+ (SELECT count(*) FROM Assemblea) + (SELECT count(*) FROM OrdineGiorno)"))
                     .toLongLong(),
                 righePrima);
        // The name is passed with blanks around it, and the message shows it trimmed between the
        // guillemets.
        if (!aggiunto.isEmpty())
            QCOMPARE(CancellazioneCondominio::avvisoAggiunte(*aggiunte, QStringLiteral(" ALFA ")),
                     QStringLiteral("Nel frattempo un'altra postazione ha aggiunto ") + aggiunto
                         + QStringLiteral(" al condominio «ALFA»: il condominio non è stato cancellato."));
    }

    // A file from before the record of the keys given: each step of the deletion keeps the keys
    // it deletes given, so the rows made next take new ones.
    void chiaviDiUnFileVecchio()
    {
        DatabaseFixture f;
        // Dropping ChiaviDate gives the state of a file without the record of keys given.
        QVERIFY(f.db->exec(QStringLiteral("DROP TABLE ChiaviDate")));
        riempi(*f.db);
        const auto prossima = [&](const char *tabella) {
            return ChiaviNuove::prossima(*f.db, QString::fromLatin1(tabella)).value_or(0);
        };
        AppError errore;
        // BETA's unit 3 goes in the first call and ALFA's units 1 and 2 in the second, yet the
        // next ANAGRAFICA key is 4: key 3 stays counted as given.
        QVERIFY(CancellazioneCondominio::cancellaUnitaEDeleghe(*f.db, 2, &errore));
        QVERIFY(CancellazioneCondominio::cancellaUnitaEDeleghe(*f.db, 1, &errore));
        QCOMPARE(prossima("ANAGRAFICA"), 4);
        QCOMPARE(prossima("Deleghe"), 2);
        // Assembly 1 and its point 1 go, and both tables move on to key 2.
        QVERIFY(CancellazioneCondominio::cancellaAssemblee(*f.db, 1, &errore));
        QCOMPARE(prossima("Assemblea"), 2);
        QCOMPARE(prossima("OrdineGiorno"), 2);
        auto rs = condomini(*f.db, 2);
        // The note is read after BETA's unit is gone, so nothing counts as added and the row is
        // deleted.
        const std::optional<QVector<Aggiunta>> aggiunte = CancellazioneCondominio::cancellaCondominio(*f.db, *rs, nota(*f.db, 2), &errore);
        QVERIFY2(aggiunte && aggiunte->isEmpty(), qPrintable(errore.description));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Condomini WHERE ID = 2")).toInt(), 0);
        // The next Condomini key is 3 although ALFA (1) remains and BETA (2) is gone.
        QCOMPARE(prossima("Condomini"), 3);
    }

    // What was added is read inside the deletion's own write: a unit stored by a write the
    // other workstation held when the last step began, and committed while the step waited
    // for the file, stops the deletion. Read before that write, it would be missed.
    void aggiuntaMentreSiAttendeIlFile()
    {
        DatabaseFixture f;
        riempi(*f.db);
        auto rs = condomini(*f.db, 1);
        const RigheCheNominano::Nota n = nota(*f.db, 1);
        // The promise lets the main thread wait until the other thread has begun its immediate
        // write and inserted unit 9 without committing it.
        std::promise<bool> pronta;
        std::future<bool> inScrittura = pronta.get_future();
        std::thread altra([&] {
            AppError apertura;
            auto db = Connection::open(f.path, TestPassword, &apertura);
            const bool ok = db && db->exec(QStringLiteral("BEGIN IMMEDIATE"))
                            && db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo) VALUES (9, 1, 'NUOVO')"));
            pronta.set_value(ok);
            // The commit waits 300 ms, so cancellaCondominio starts while the other write is still
            // open and has to wait for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (ok)
                db->exec(QStringLiteral("COMMIT"));
        });
        // Blocks until the other thread reports; ok is false if opening, beginning or inserting
        // failed.
        const bool ok = inScrittura.get();
        AppError errore;
        const std::optional<QVector<Aggiunta>> aggiunte = CancellazioneCondominio::cancellaCondominio(*f.db, *rs, n, &errore);
        // Joined before any check can return from the slot, since destroying a still joinable
        // std::thread ends the program.
        altra.join();
        QVERIFY(ok);
        QVERIFY2(aggiunte, qPrintable(errore.description));
        QCOMPARE(RigheCheNominano::descrizione(*aggiunte), QStringLiteral("1 unità"));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Condomini WHERE ID = 1")).toInt(), 1);
        // ALFA's two units plus unit 9, with the condominium row kept.
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = 1")).toInt(), 3);
    }

    // A recordset standing elsewhere than on the condominium noted deletes nothing.
    void soloIlCondominioNotato()
    {
        DatabaseFixture f;
        riempi(*f.db);
        auto rs = condomini(*f.db, 2);
        AppError errore;
        // The recordset stands on BETA while the note is ALFA's, so the step fails with
        // NoCurrentRecord and both rows remain.
        QVERIFY(!CancellazioneCondominio::cancellaCondominio(*f.db, *rs, nota(*f.db, 1), &errore));
        QCOMPARE(errore.number, ErrorNumber::NoCurrentRecord);
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCancellazioneCondominio)
#include "tst_cancellazionecondominio.moc"
