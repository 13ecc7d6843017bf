
/*
 * Each case reads through a connection, ends it, and checks that later calls report
 * DatabaseNotOpen. A Recordset opened on the fixture's connection and a follower made from it both
 * depend on that connection; rows already read stay in the Recordset, while requery, update and
 * delete must reach the database. Database keeps a single shared connection, and the object
 * returned by watch() emits replaced when that connection is set, replaced or closed.
 */
#include "support/DatabaseFixture.h"

#include "platform/database/Recordset.h"
#include "platform/database/Database.h"

#include <QSignalSpy>
#include <QTest>

// What reads through a connection never outlives it: after the connection is closed,
// replaced or destroyed every call fails cleanly.
class TestConnectionLifetime : public QObject
{
    Q_OBJECT

private slots:
    // Leaves no shared connection behind for the next case.
    void cleanup() { Database::closeShared(); }

    void recordsetOutlivingItsConnection_data()
    {
        // How the connection ends: destroyed, closed, replaced as the shared connection, or closed
        // as the shared connection.
        QTest::addColumn<QString>("end");
        QTest::newRow("connection destroyed") << QStringLiteral("destroyed");
        QTest::newRow("connection closed") << QStringLiteral("closed");
        QTest::newRow("shared connection replaced") << QStringLiteral("replaced");
        QTest::newRow("shared connection closed") << QStringLiteral("closeShared");
    }

    void recordsetOutlivingItsConnection()
    {
        QFETCH(QString, end);
        DatabaseFixture f;
        // Two rows, ROSSI with ID 1 and BIANCHI with ID 2; the recordset, ordered by ID, starts on
        // ROSSI.
        f.addUnit(1, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ROSSI"), 500);
        f.addUnit(2, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("BIANCHI"), 500);
        AppError error;
        std::unique_ptr<Recordset> rs = Recordset::open(*f.db, QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY ID"), {},
                                                        QStringLiteral("ANAGRAFICA"), &error);
        QVERIFY2(rs, qPrintable(error.description));
        // Taken before the ending, so it meets the same ending as the recordset.
        std::unique_ptr<Connection> follower = f.db->follower();

        if (end == QLatin1String("destroyed")) {
            f.db.reset();
        } else if (end == QLatin1String("closed")) {
            f.db->close();
        } else {
            // f.db moves into the shared slot; f.path stays usable for opening the replacement.
            Database::setShared(std::move(f.db));
            if (end == QLatin1String("replaced"))
                Database::setShared(Connection::open(f.path, TestPassword, &error));
            else
                Database::closeShared();
        }

        // The rows read stay readable; nothing reaches the database any more.
        QCOMPARE(rs->value(QStringLiteral("Nominativo")).toString(), QStringLiteral("ROSSI"));
        QVERIFY(!rs->requery(&error));
        QCOMPARE(error.number, ErrorNumber::DatabaseNotOpen);
        // Editing the buffered row still succeeds; only update() needs the database.
        QVERIFY(rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("VERDI")));
        // Cleared so each check sees the number set by its own call.
        error = {};
        QVERIFY(!rs->update(&error));
        QCOMPARE(error.number, ErrorNumber::DatabaseNotOpen);
        // Drops the unsent edit before the delete is tried.
        rs->cancelUpdate();
        error = {};
        QVERIFY(!rs->deleteCurrent(&error));
        QCOMPARE(error.number, ErrorNumber::DatabaseNotOpen);
        QVERIFY(!follower->isOpen());
        error = {};
        QVERIFY(follower->query(QStringLiteral("SELECT * FROM ANAGRAFICA"), {}, &error).rows.isEmpty());
        QCOMPARE(error.number, ErrorNumber::DatabaseNotOpen);
        if (end == QLatin1String("replaced")) {
            // Only a replaced connection reports this state and says so in its message.
            QCOMPARE(follower->state(), Connection::State::Replaced);
            QVERIFY(error.description.contains(QStringLiteral("sostituita")));
            // The new shared connection sees the rows as they were.
            QCOMPARE(Database::shared()->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 1")).toString(),
                     QStringLiteral("ROSSI"));
        }
    }

    // A follower that lets go leaves the owner's handle open.
    void followerClosesOnlyItself()
    {
        DatabaseFixture f;
        std::unique_ptr<Connection> follower = f.db->follower();
        QVERIFY(follower->isOpen());
        // Closing and destroying the follower must leave f.db open and writable.
        follower->close();
        follower.reset();
        QVERIFY(f.db->isOpen());
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'UNO')")));
    }

    void replacingTellsTheWindows()
    {
        DatabaseFixture f;
        QSignalSpy replaced(Database::watch(), &Database::SharedConnectionWatch::replaced);
        Database::setShared(std::move(f.db));
        AppError error;
        Database::setShared(Connection::open(f.path, TestPassword, &error));
        Database::closeShared();
        Database::closeShared(); // nothing was open: nothing to tell
        // One signal each for setShared, setShared over it, and the first closeShared; the second
        // closeShared had nothing to close.
        QCOMPARE(replaced.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestConnectionLifetime)
#include "tst_connectionlifetime.moc"
