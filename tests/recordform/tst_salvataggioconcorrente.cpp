/*
 * Checks a record store that meets an exclusive write lock held by a second connection to the same
 * database. Each data row gives the buttons to answer the "Database in uso" question, the value
 * then expected in the table, and the message titles expected. The test puts the window in edit
 * mode, types a value, locks the database from another connection and saves. A responder records
 * each question and, on Retry, commits the other connection so the retried store can write. The
 * test then checks the single question and the stored value, and that a second save always stores
 * the typed text.
 */
#include "FinestraProva.h"

#include "support/AmbienteProva.h"
#include "support/Passi.h"

#include "startup/MessaggioSistema.h"

#include <QTest>

// A store that meets another workstation's write lock asks "database in uso da un'altra
// postazione": Riprova stores once the other is done, Annulla keeps the record pending.
class TestSalvataggioConcorrente : public QObject
{
    Q_OBJECT

private slots:
    void salvataggioConIlDatabaseInUso_data()
    {
        // One entry per question asked; a missing entry is answered Cancel (see the responder).
        QTest::addColumn<QList<int>>("risposte"); // QMessageBox buttons, in turn
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QStringList>("messaggi");
        QTest::newRow("riprova dopo che l'altra ha finito")
            << QList<int>{QMessageBox::Retry} << QStringLiteral("cambiato") << QStringList{};
        QTest::newRow("annulla") << QList<int>{QMessageBox::Cancel} << QStringLiteral("PUNTO UNO")
                                 << QStringList{QStringLiteral("Salvataggio non riuscito")};
    }

    void salvataggioConIlDatabaseInUso()
    {
        QFETCH(QList<int>, risposte);
        QFETCH(QString, valore);
        QFETCH(QStringList, messaggi);
        // The busy timeout is cut to 200 so that a store blocked by the lock gives up quickly and
        // asks the question. The old value is put back once saving is done.
        const int attesa = Connection::busyTimeout();
        Connection::setBusyTimeout(200);
        AmbienteProva a;
        a.esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'UNO')"));
        a.esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (7, 1)"));
        a.esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno, DataInserimento) "
                                "VALUES (1, 1, 7, 'PUNTO UNO', '2024-03-01')"));
        FinestraProva w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        Passi::esegui(w, {QStringLiteral("menu:mnuModifica"), QStringLiteral("scrivi:1:cambiato")});
        AppError errore;
        auto altra = Connection::open(a.db().path(), TestPassword, &errore);
        QVERIFY2(altra, qPrintable(errore.description));
        // The exclusive transaction holds the write lock for the whole save. The pending update
        // means the lock is in use and not just declared.
        QVERIFY(altra->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(altra->exec(QStringLiteral("UPDATE Condomini SET Condominio = 'IMPORT'")));

        QList<MessaggioSistema::Richiesta> domande;
        MessaggioSistema::impostaRisponditore([&](const MessaggioSistema::Richiesta &r) {
            domande << r;
            // The answer is picked by the count of questions seen so far: the first question (size
            // 1) reads entry 0, and any question past the list gets Cancel.
            const auto risposta = QMessageBox::StandardButton(risposte.value(domande.size() - 1, QMessageBox::Cancel));
            if (risposta == QMessageBox::Retry)
                altra->commit();
            return risposta;
        });
        Passi::esegui(w, {QStringLiteral("menu:MnuSalva")});
        // The responder captures locals such as altra by reference, so it is removed before they
        // go on to change or leave scope.
        MessaggioSistema::impostaRisponditore({});
        Connection::setBusyTimeout(attesa);

        QCOMPARE(domande.size(), 1);
        QCOMPARE(domande[0].titolo, QStringLiteral("Database in uso"));
        QVERIFY(domande[0].testo.startsWith(QStringLiteral("database in uso da un'altra postazione")));
        const QStringList titoli = ::titoli(a.messaggi);
        QCOMPARE(titoli, messaggi);
        altra.reset(); // the other workstation is done (a transaction still open rolls back)
        const QString sql = QStringLiteral("SELECT ordinegiorno FROM OrdineGiorno WHERE Id = 1");
        // On Retry the typed "cambiato" is stored; on Cancel the row keeps "PUNTO UNO".
        QCOMPARE(a.db().scalar(sql).toString(), valore);

        // Cancelled, the typed text is still there to store now.
        Passi::esegui(w, {QStringLiteral("menu:MnuSalva")});
        QCOMPARE(a.db().scalar(sql).toString(), QStringLiteral("cambiato"));
        // Whichever row ran, after this save the table holds the typed text and the window reports
        // "V".
        QCOMPARE(w.Modo(), QStringLiteral("V"));
    }
};

QTEST_MAIN(TestSalvataggioConcorrente)
#include "tst_salvataggioconcorrente.moc"
