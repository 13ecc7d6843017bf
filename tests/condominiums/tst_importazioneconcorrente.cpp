/*
 * Runs an import while a second connection holds an exclusive write transaction on the same
 * database, and answers the busy box with Retry or Cancel. A scripted responder records each box's
 * title and hands out answers in order. On Retry it commits the other connection before answering,
 * so the retried import finds the lock gone. The test checks the titles of the boxes, the
 * ANAGRAFICA rows of condominium 3 and the window's own counter.
 */
#include "CartellaProva.h"

#include "support/AmbienteProva.h"

#include "condominiums/FrmImporta.h"

#include "startup/MessaggioSistema.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// An import that meets another workstation's write lock asks "database in uso da
// un'altra postazione": Riprova imports once the other is done, Annulla imports nothing.
class TestImportazioneConcorrente : public QObject
{
    Q_OBJECT

private slots:
    void importazioneConIlDatabaseInUso_data()
    {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<int>("unita");
        QTest::addColumn<QString>("esito"); // title of the closing box
        QTest::newRow("riprova") << int(QMessageBox::Retry) << 2 << QStringLiteral("OK");
        QTest::newRow("annulla") << int(QMessageBox::Cancel) << 0 << QStringLiteral("KO");
    }

    void importazioneConIlDatabaseInUso()
    {
        QFETCH(int, risposta);
        QFETCH(int, unita);
        QFETCH(QString, esito);
        // The busy timeout is set on Connection itself rather than on one connection, so the old
        // value is kept here and put back after the run.
        const int attesa = Connection::busyTimeout();
        Connection::setBusyTimeout(200);
        AmbienteProva a;
        a.esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (3, 'CONDOMINIO ALFA')"));
        const QString file = a.cartella() + QStringLiteral("/condomini.xlsx");
        QVERIFY(CartellaProva::scrivi(file, {{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"),
                                              QStringLiteral("ROSSI"), 500.0},
                                             {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"),
                                              QStringLiteral("BIANCHI"), 500.0}}));
        AppError errore;
        // This second connection on the same file plays the other workstation.
        auto altra = Connection::open(a.db().path(), TestPassword, &errore);
        QVERIFY2(altra, qPrintable(errore.description));
        // The pending UPDATE inside BEGIN EXCLUSIVE keeps the lock held until commit, so the
        // import's writes meet it.
        QVERIFY(altra->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(altra->exec(QStringLiteral("UPDATE Condomini SET Condominio = 'ALTRO IMPORT'")));

        QStringList titoli;
        // Yes answers the first box ("OK!") and the row's answer goes to "Database in uso"; any
        // later box, the closing one, gets Ok.
        std::deque<QMessageBox::StandardButton> risposte{QMessageBox::Yes, QMessageBox::StandardButton(risposta)};
        MessaggioSistema::impostaRisponditore([&](const MessaggioSistema::Richiesta &r) {
            titoli << r.titolo;
            if (risposte.empty())
                return QMessageBox::Ok;
            const QMessageBox::StandardButton b = risposte.front();
            risposte.pop_front();
            // The commit comes before Retry is returned so that the retry runs against a free
            // database; with Cancel the lock stays until altra.reset().
            if (b == QMessageBox::Retry)
                altra->commit();
            return b;
        });
        FrmImporta w;
        w.impostaTag(QStringLiteral("3"));
        w.Text1()->setText(QStringLiteral("CONDOMINIO ALFA"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClicks(w.Text2(), file);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        // Cleanup comes before the checks because a failing QCOMPARE returns early and would leave
        // the responder and the lock in place.
        MessaggioSistema::impostaRisponditore({});
        altra.reset();
        Connection::setBusyTimeout(attesa);

        QCOMPARE(titoli, (QStringList{QStringLiteral("OK!"), QStringLiteral("Database in uso"), esito}));
        // The table count and the window's counter must agree: 2 after Retry, 0 after Cancel.
        QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = 3")), unita);
        QCOMPARE(w.aggiunte(), unita);
    }
};

QTEST_MAIN(TestImportazioneConcorrente)
#include "tst_importazioneconcorrente.moc"
