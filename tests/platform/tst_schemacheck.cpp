
/*
 * Tests SchemaCheck on databases that DatabaseFixture creates and that each data row then alters
 * with its own SQL statements. shortcomings returns the Italian messages that describe what the
 * database lacks. verify returns whether that list is empty, and when it is not, it fills an
 * AppError with DatabaseInvalid, the file path and the first message. A separate test opens a
 * zero-byte file through Connection::open and checks that verification fails and the file stays
 * empty.
 */
#include "support/DatabaseFixture.h"

#include "platform/database/Connection.h"
#include "platform/database/SchemaCheck.h"

#include <QFile>
#include <QTest>

// Whether a database can serve the program, on databases changed one way each.
class TestSchemaCheck : public QObject
{
    Q_OBJECT

private slots:
    void shortcomings_data()
    {
        QTest::addColumn<QStringList>("changes"); // statements run on a new database
        QTest::addColumn<QStringList>("expected");
        // This holds the middle column definitions shared by rows that rebuild Condomini. The
        // trailing ", " lets the last column be appended directly.
        const QString condominiFino = QStringLiteral("Condominio TEXT, Indirizzo TEXT, Comune TEXT, CodiceFiscale TEXT, "
                                                     "MillesimiTotale REAL, DataInserimento TEXT, ");
        QTest::newRow("as created") << QStringList() << QStringList();
        QTest::newRow("a table missing") << QStringList{QStringLiteral("DROP TABLE Deleghe")}
                                         << QStringList{QStringLiteral("manca la tabella Deleghe")};
        // Two missing tables give one plural message, with the names in schema order rather than
        // in drop order.
        QTest::newRow("two tables missing")
            << QStringList{QStringLiteral("DROP TABLE Deleghe"), QStringLiteral("DROP TABLE OrdineGiorno")}
            << QStringList{QStringLiteral("mancano le tabelle Deleghe, OrdineGiorno")};
        QTest::newRow("an older Condomini without NDeleghe")
            << QStringList{QStringLiteral("DROP TABLE Condomini"),
                           QStringLiteral("CREATE TABLE Condomini (ID INTEGER PRIMARY KEY, ") + condominiFino
                               + QStringLiteral("PREDEFINITO INTEGER)")}
            << QStringList{QStringLiteral("nella tabella Condomini manca la colonna NDeleghe")};
        // Lower-case names and columns with no declared type raise no complaint, so names are
        // matched ignoring case and untyped columns are accepted.
        QTest::newRow("names in another letter case, columns untyped")
            << QStringList{QStringLiteral("DROP TABLE Condomini"),
                           QStringLiteral("CREATE TABLE condomini (id, condominio, indirizzo, comune, codicefiscale, "
                                          "millesimitotale, datainserimento, ndeleghe, predefinito)")}
            << QStringList();
        // A NUMERIC column applies SQLite's numeric affinity, which stores '007' as 7, so it is
        // flagged where text is needed. VARCHAR(20) has text affinity, so it is flagged where a
        // decimal is needed. Both problems are joined in one message that gives the declared and
        // the needed type.
        QTest::newRow("a number column holding text, a text column turning 007 into 7")
            << QStringList{QStringLiteral("DROP TABLE Condomini"),
                           QStringLiteral("CREATE TABLE Condomini (ID INTEGER PRIMARY KEY, Condominio NUMERIC, Indirizzo TEXT, "
                                          "Comune TEXT, CodiceFiscale TEXT, MillesimiTotale VARCHAR(20), DataInserimento TEXT, "
                                          "NDeleghe INTEGER, PREDEFINITO INTEGER)")}
            << QStringList{QStringLiteral("nella tabella Condomini hanno un tipo non adatto le colonne Condominio (NUMERIC, "
                                          "serve testo), MillesimiTotale (VARCHAR(20), serve numero decimale)")};
    }

    void shortcomings()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, expected);
        DatabaseFixture f;
        for (const QString &sql : changes) {
            AppError error;
            // Each change must succeed, or the check would run on a database other than the one
            // the row describes.
            QVERIFY2(f.db->exec(sql, {}, &error), qPrintable(error.description));
        }
        AppError error;
        // Findings come back in the list; error stays clear because reading the database itself
        // succeeded.
        QCOMPARE(SchemaCheck::shortcomings(*f.db, &error), expected);
        QVERIFY(!error);
        // verify is true exactly when the list is empty, and it reuses the same error object.
        QCOMPARE(SchemaCheck::verify(*f.db, &error), expected.isEmpty());
        if (!expected.isEmpty()) {
            QCOMPARE(error.number, ErrorNumber::DatabaseInvalid);
            QVERIFY(error.description.contains(f.path));
            QVERIFY(error.description.contains(expected.first()));
        }
    }

    // A 0-byte file opens as an empty database: every table is missing, nothing is written.
    void emptyFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vuoto.db"));
        // Opening for writing creates the zero-byte file; the temporary QFile closes it when it is
        // destroyed.
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        AppError error;
        auto db = Connection::open(path, TestPassword, &error);
        QVERIFY2(db, qPrintable(error.description));
        QVERIFY(!SchemaCheck::verify(*db, &error));
        QVERIFY(error.description.contains(
            QStringLiteral("mancano le tabelle Condomini, Deleghe, ANAGRAFICA, Assemblea, OrdineGiorno")));
        // The connection is closed before the size is read, so anything written on close would
        // show in the size.
        db.reset();
        QCOMPARE(QFileInfo(path).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSchemaCheck)
#include "tst_schemacheck.moc"
