
#include "support/DatabaseFixture.h"

#include <QElapsedTimer>
#include <QTest>

// Two workstations on one file: one holds the write lock, the other waits the connection's
// few seconds for it and then gets a busy error it can retry, not a failure of its own.
class TestConnectionLocks : public QObject
{
    Q_OBJECT

private:
    int m_savedTimeout = 0;

private slots:
    void init()
    {
        m_savedTimeout = Connection::busyTimeout();
        Connection::setBusyTimeout(300);
    }
    void cleanup() { Connection::setBusyTimeout(m_savedTimeout); }

    void writeMeetsAnotherWorkstationsLock()
    {
        DatabaseFixture f;
        AppError error;
        auto other = Connection::open(f.path, TestPassword, &error);
        QVERIFY2(other, qPrintable(error.description));
        QVERIFY(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(other->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'ALTRA POSTAZIONE')")));

        QElapsedTimer waited;
        waited.start();
        QVERIFY(!f.db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (2, 'QUESTA')"), {}, &error));
        QVERIFY(waited.elapsed() >= 250);
        QVERIFY(Connection::isBusy(error));
        // The program's own words for the user; the database's text only for the log.
        QCOMPARE(error.description, QStringLiteral("Il database è in uso da un'altra postazione."));
        QVERIFY2(error.logText().contains(QStringLiteral("database is locked")), qPrintable(error.logText()));
        // A transaction takes the write lock at its start, so it fails there, not half-way.
        error = {};
        QVERIFY(!f.db->beginTransaction(&error));
        QVERIFY(Connection::isBusy(error));

        // Once the other workstation is done, the same write goes through.
        QVERIFY(other->commit());
        QVERIFY2(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (2, 'QUESTA')"), {}, &error),
                 qPrintable(error.description));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 2);
    }

    // A look taken without waiting fails at once on the held file; once it is over, the
    // connection waits for the lock again as before.
    void lookWithoutWaitingGivesTheWaitBack()
    {
        DatabaseFixture f;
        AppError error;
        auto other = Connection::open(f.path, TestPassword, &error);
        QVERIFY2(other, qPrintable(error.description));
        QVERIFY(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));

        QElapsedTimer waited;
        {
            const Connection::WithoutWaiting look(*f.db);
            waited.start();
            QVERIFY(!f.db->exec(QStringLiteral("SELECT count(*) FROM Condomini"), {}, &error));
            QVERIFY(Connection::isBusy(error));
            QVERIFY2(waited.elapsed() < 150, qPrintable(QString::number(waited.elapsed())));
        }

        error = {};
        waited.start();
        QVERIFY(!f.db->exec(QStringLiteral("SELECT count(*) FROM Condomini"), {}, &error));
        QVERIFY(Connection::isBusy(error));
        QVERIFY2(waited.elapsed() >= 250, qPrintable(QString::number(waited.elapsed())));
    }

    void openingMeetsAnotherWorkstationsLock()
    {
        DatabaseFixture f;
        QVERIFY(f.db->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'IMPORT IN CORSO')")));
        AppError error;
        QVERIFY(!Connection::open(f.path, TestPassword, &error));
        QVERIFY(Connection::isBusy(error));
        QVERIFY(error.description.contains(f.path));
        QVERIFY(f.db->commit());
        QVERIFY(Connection::open(f.path, TestPassword, &error));
    }
};

QTEST_GUILESS_MAIN(TestConnectionLocks)
#include "tst_connectionlocks.moc"
