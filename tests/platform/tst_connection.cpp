
/*
 * Qt Test cases for the encrypted database Connection. Each slot builds a DatabaseFixture and
 * checks its open connection (f.db) and file (f.path) through the returned booleans, QueryResult
 * and the AppError filled by each call. Each data-driven slot pairs a _data function that adds
 * columns and rows with a body that reads them through QFETCH, so every row runs as its own case
 * with a new fixture. Several checks close or reset f.db and reopen the file with
 * Connection::open, so what they see is what reached disk. The last slot hands the fixture's
 * connection to Database's shared slot and closes it there.
 */
#include "support/DatabaseFixture.h"

#include "platform/database/Connection.h"
#include "platform/database/Database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTime>

class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    void fileIsEncrypted();
    void openNeedsTheRightKey_data();
    void openNeedsTheRightKey();
    void openRefusesBadPaths_data();
    void openRefusesBadPaths();
    void createRefusesExistingOrEmptyPath();
    void createRefusesEmptyPassword();
    void reopenedDatabaseKeepsData();
    void overLongTextRefusedByTheDatabase();
    void wrongKindOfValueRefused_data();
    void wrongKindOfValueRefused();
    void bindingConventions();
    void valuesAreBoundNotPasted();
    void textComparesWithoutCase();
    void sqlErrorsAreReported();
    void statementRunAgainStartsClean();
    void transactionRollsBackUnlessCommitted();
    void vacuumKeepsData();
    void sharedConnection();
};

void TestConnection::fileIsEncrypted()
{
    DatabaseFixture f;
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'CONDOMINIO SEGRETO')")));
    // Closing before reading means the raw bytes below are the file as the connection left it.
    f.db->close();

    QFile file(f.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > 0);
    // An unencrypted SQLite file begins with this header and stores row text and CREATE TABLE
    // statements as plain bytes, so finding none of the three shows the content is not kept in the
    // clear.
    QVERIFY(!bytes.startsWith("SQLite format 3"));
    QVERIFY(!bytes.contains("CONDOMINIO SEGRETO"));
    QVERIFY(!bytes.contains("CREATE TABLE"));
}

void TestConnection::openNeedsTheRightKey_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("expected");
    // expected is the AppError number after open: 0 for success, otherwise DatabaseWrongKey.
    QTest::newRow("right key") << TestPassword << 0;
    QTest::newRow("wrong key") << QStringLiteral("sbagliata") << ErrorNumber::DatabaseWrongKey;
    // The key is compared as given: the same password in upper case is refused like any other
    // wrong one.
    QTest::newRow("key differing in case") << TestPassword.toUpper() << ErrorNumber::DatabaseWrongKey;
    // A null QString means opening with no key at all, which the encrypted file also refuses.
    QTest::newRow("no key") << QString() << ErrorNumber::DatabaseWrongKey;
}

void TestConnection::openNeedsTheRightKey()
{
    QFETCH(QString, password);
    QFETCH(int, expected);
    DatabaseFixture f;
    // The fixture's connection is closed so only the connection under test has the file open.
    f.db->close();

    AppError error;
    auto db = Connection::open(f.path, password, &error);
    QCOMPARE(error.number, expected);
    // A connection comes back exactly when no error number is set.
    QCOMPARE(bool(db), expected == 0);
    // With the right key the fixture's schema is readable and Condomini starts empty; on refusal
    // the message must name the fixture's file, Corvelta.db.
    if (db)
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 0);
    else
        QVERIFY(error.description.contains(QStringLiteral("Corvelta.db")));
}

void TestConnection::openRefusesBadPaths_data()
{
    // Each row is a path open() must refuse: empty and blank text, a file that does not exist, an
    // existing folder, and a file under a folder that does not exist.
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("missing file") << QStringLiteral("manca.db");
    QTest::newRow("folder") << QStringLiteral("cartella");
    QTest::newRow("file in missing folder") << QStringLiteral("nessuna/manca.db");
}

void TestConnection::openRefusesBadPaths()
{
    QFETCH(QString, relativePath);
    QTemporaryDir dir;
    // The folder row needs cartella to exist, and the final checks expect it as the only entry.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cartella")));
    // Empty and blank paths are passed unchanged, since joining them to the temporary folder would
    // turn them into a path inside it.
    const QString path = relativePath.trimmed().isEmpty() ? relativePath : dir.filePath(relativePath);

    AppError error;
    QVERIFY(!Connection::open(path, TestPassword, &error));
    QCOMPARE(error.number, ErrorNumber::DatabasePathInvalid);
    QVERIFY(!error.description.isEmpty());
    // Only a path with text is expected in the message, written with the platform's native
    // separators.
    if (!relativePath.trimmed().isEmpty())
        QVERIFY2(error.description.contains(QDir::toNativeSeparators(path)), qPrintable(error.description));
    // Nothing was created on the way.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("cartella")});
    // Opening the folder as a database must leave nothing inside it either.
    QVERIFY(QDir(dir.filePath(QStringLiteral("cartella"))).isEmpty());
}

void TestConnection::createRefusesExistingOrEmptyPath()
{
    DatabaseFixture f;
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'A')")));
    f.db->close();
    // The file's bytes before the failed creates, compared at the end.
    const QByteArray before = [&] { QFile file(f.path); file.open(QIODevice::ReadOnly); return file.readAll(); }();

    AppError error;
    // Three refusals with the same number: an existing file, an existing folder, and an empty
    // path.
    QVERIFY(!Connection::create(f.path, TestPassword, &error));
    QCOMPARE(error.number, ErrorNumber::DatabasePathInvalid);
    QVERIFY(!Connection::create(f.dir.path(), TestPassword, &error));
    QCOMPARE(error.number, ErrorNumber::DatabasePathInvalid);
    QVERIFY(!Connection::create(QString(), TestPassword, &error));
    QCOMPARE(error.number, ErrorNumber::DatabasePathInvalid);

    QFile file(f.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte-for-byte equal, so no create() overwrote or truncated the existing database.
    QCOMPARE(file.readAll(), before);
}

void TestConnection::createRefusesEmptyPassword()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nuovo.db"));
    AppError error;
    QVERIFY(!Connection::create(path, QString(), &error));
    QVERIFY(error.isError());
    // Only isError() is checked, not a specific number; what matters is that no file is left at
    // the path.
    QVERIFY(!QFile::exists(path));
}

void TestConnection::reopenedDatabaseKeepsData()
{
    DatabaseFixture f;
    // Values bind in order to the two placeholders: ID 7, Condominio VIA ROMA.
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, ?)"), {7, QStringLiteral("VIA ROMA")}));
    // reset() destroys the connection rather than only closing it, and the reopened connection
    // must still find the row.
    f.db.reset();
    AppError error;
    auto db = Connection::open(f.path, TestPassword, &error);
    QVERIFY2(db, qPrintable(error.description));
    QCOMPARE(db->scalar(QStringLiteral("SELECT Condominio FROM Condomini WHERE ID = ?"), {7}).toString(), QStringLiteral("VIA ROMA"));
}

void TestConnection::overLongTextRefusedByTheDatabase()
{
    DatabaseFixture f;
    AppError error;
    // Palazzina holds at most four characters: ABCDE, five, fails with TextTooLong naming the
    // column, and the count below shows no row was written.
    QVERIFY(!f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, Palazzina) VALUES (1, ?)"), {QStringLiteral("ABCDE")}, &error));
    QCOMPARE(error.number, ErrorNumber::TextTooLong);
    QVERIFY2(error.description.contains(QStringLiteral("Palazzina")), qPrintable(error.description));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")).toInt(), 0);

    // At the size exactly, counted in characters (accented letters are one each).
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, Palazzina) VALUES (1, ?)"), {QStringLiteral("ÀÈÌÒ")}, &error));
    // ÀÈÌÒ is four characters though more than four bytes in UTF-8; appending X makes five, so the
    // update is refused and the old value stays.
    QVERIFY(!f.db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Palazzina = Palazzina || 'X' WHERE ID = 1"), {}, &error));
    QCOMPARE(error.number, ErrorNumber::TextTooLong);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Palazzina FROM ANAGRAFICA WHERE ID = 1")).toString(), QStringLiteral("ÀÈÌÒ"));
    // lastError() still reports the refused update after the successful read on the line above.
    QCOMPARE(f.db->lastError().number, ErrorNumber::TextTooLong);

    // A long text without a size takes anything.
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO OrdineGiorno (Id, Premessa) VALUES (1, ?)"), {QString(5000, QLatin1Char('x'))}));
}

void TestConnection::wrongKindOfValueRefused_data()
{
    // Each row pairs an insert with one placeholder and a value of the wrong kind for its column;
    // every row must fail with InvalidValue.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text in a whole number") << QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (1, ?)") << QVariant(QStringLiteral("dodici"));
    QTest::newRow("fraction in a whole number") << QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (1, ?)") << QVariant(1.5);
    // 1 << 40 is 1099511627776, above the largest 32-bit integer, 2147483647.
    QTest::newRow("beyond 32 bits") << QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (1, ?)") << QVariant(qlonglong(1) << 40);
    QTest::newRow("comma decimal as text") << QStringLiteral("INSERT INTO ANAGRAFICA (ID, Millesimi) VALUES (1, ?)") << QVariant(QStringLiteral("12,5"));
    QTest::newRow("Italian date as text") << QStringLiteral("INSERT INTO Condomini (ID, DataInserimento) VALUES (1, ?)") << QVariant(QStringLiteral("31/01/2024"));
    // Well-formed text naming no real day: February 2024 has 29 days.
    QTest::newRow("impossible date") << QStringLiteral("INSERT INTO Condomini (ID, DataInserimento) VALUES (1, ?)") << QVariant(QStringLiteral("2024-02-30"));
    QTest::newRow("time out of range") << QStringLiteral("INSERT INTO ANAGRAFICA (ID, Orario) VALUES (1, ?)") << QVariant(QStringLiteral("25:00:00"));
    QTest::newRow("text in yes/no") << QStringLiteral("INSERT INTO ANAGRAFICA (ID, PRESENZA) VALUES (1, ?)") << QVariant(QStringLiteral("forse"));
}

void TestConnection::wrongKindOfValueRefused()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, value);
    DatabaseFixture f;
    AppError error;
    QVERIFY(!f.db->exec(sql, {value}, &error));
    QCOMPARE(error.number, ErrorNumber::InvalidValue);
    // Adding both tables' counts shows the refused insert wrote nothing to either.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT (SELECT count(*) FROM ANAGRAFICA) + (SELECT count(*) FROM Condomini)")).toInt(), 0);
}

void TestConnection::bindingConventions()
{
    DatabaseFixture f;
    AppError error;
    // The nine placeholders take, in order: int, qlonglong, double, two bools, QDate, QTime, text
    // with a typographic apostrophe, and a null QVariant.
    QVERIFY2(f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Millesimi, PRESENZA, DELEGA, DataInserimento, Orario, Nominativo, Telefono) "
                                       "VALUES (?,?,?,?,?,?,?,?,?)"),
                        {1, qlonglong(2), 333.5, true, false, QDate(2024, 1, 31), QTime(9, 5, 7), QStringLiteral("L’AQUILA"), QVariant()},
                        &error),
             qPrintable(error.description));
    const QueryResult r = f.db->query(QStringLiteral("SELECT IdCondominio, typeof(IdCondominio) AS t1, Millesimi, PRESENZA, DELEGA, "
                                                     "DataInserimento, Orario, Nominativo, Telefono FROM ANAGRAFICA"));
    QCOMPARE(r.rows.size(), 1);
    // Column lookup ignores case: idcondominio and T1 find IdCondominio and the t1 alias.
    QCOMPARE(r.value(0, QStringLiteral("idcondominio")), QVariant(qlonglong(2)));
    // typeof() shows qlonglong(2) was stored as an integer.
    QCOMPARE(r.value(0, QStringLiteral("T1")).toString(), QStringLiteral("integer"));
    QCOMPARE(r.value(0, QStringLiteral("Millesimi")), QVariant(333.5));
    // Booleans come back as the integers 1 and 0.
    QCOMPARE(r.value(0, QStringLiteral("PRESENZA")), QVariant(qlonglong(1)));
    QCOMPARE(r.value(0, QStringLiteral("DELEGA")), QVariant(qlonglong(0)));
    // QDate is stored as yyyy-MM-dd text and QTime as zero-padded hh:mm:ss, so QTime(9, 5, 7)
    // reads 09:05:07.
    QCOMPARE(r.value(0, QStringLiteral("DataInserimento")), QVariant(QStringLiteral("2024-01-31")));
    QCOMPARE(r.value(0, QStringLiteral("Orario")), QVariant(QStringLiteral("09:05:07")));
    QCOMPARE(r.value(0, QStringLiteral("Nominativo")), QVariant(QStringLiteral("L’AQUILA")));
    // The null QVariant is stored as NULL.
    QVERIFY(r.value(0, QStringLiteral("Telefono")).isNull());
    // An unknown column name gives -1 rather than an error.
    QCOMPARE(r.columnIndex(QStringLiteral("nessuna")), -1);
    QVERIFY(r.ok);

    // A date-time binds in ISO form; an unknown type is refused.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT ?"), {QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))}).toString(),
             QStringLiteral("2024-05-06 07:08:09"));
    // A QPoint has no binding and is refused with InvalidArgument.
    QVERIFY(!f.db->exec(QStringLiteral("SELECT ?"), {QVariant::fromValue(QPoint(1, 2))}, &error));
    QCOMPARE(error.number, ErrorNumber::InvalidArgument);
    // The number of values must match the statement.
    QVERIFY(!f.db->exec(QStringLiteral("SELECT ?, ?"), {1}, &error));
    QCOMPARE(error.number, ErrorNumber::InvalidArgument);
}

void TestConnection::valuesAreBoundNotPasted()
{
    DatabaseFixture f;
    // Text that would end the statement and delete every row if it were spliced into the SQL.
    const QString hostile = QStringLiteral("X'); DELETE FROM Condomini; --");
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'A')")));
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (2, ?)"), {hostile}));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 2);
    // Both rows remain and the second holds the text unchanged, so it was bound as a value.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Condominio FROM Condomini WHERE ID = 2")).toString(), hostile);
    // One statement per call: a second one is refused, not run.
    AppError error;
    QVERIFY(!f.db->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 1; DELETE FROM Condomini"), {}, &error));
    // Still two rows, so neither DELETE ran, not even the first.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 2);
}

void TestConnection::textComparesWithoutCase()
{
    DatabaseFixture f;
    const QStringList names{QStringLiteral("bianchi"), QStringLiteral("ROSSI"), QStringLiteral("Città"), QStringLiteral("Alfa"),
                            QStringLiteral("CITTÀ NUOVA"), QStringLiteral("beta")};
    // IDs run 1 to 6 in list order, so Città is 3 and CITTÀ NUOVA is 5.
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, Nominativo) VALUES (?, ?)"), {i + 1, names.at(i)}));

    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE Nominativo = ?"), {QStringLiteral("rossi")}).toInt(), 1);
    // Equality ignores case for accented letters too: CITTÀ matches Città (ID 3) but not CITTÀ
    // NUOVA.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT ID FROM ANAGRAFICA WHERE Nominativo = ?"), {QStringLiteral("CITTÀ")}).toInt(), 3);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT ID FROM ANAGRAFICA WHERE Nominativo = ?"), {QStringLiteral("città nuova")}).toInt(), 5);

    const QueryResult r = f.db->query(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA ORDER BY Nominativo"));
    QStringList sorted;
    for (const QVariantList &row : r.rows)
        sorted << row.at(0).toString();
    // The order ignores case: beta sorts between Alfa and bianchi and ROSSI comes last, where a
    // byte-wise order would put capitals first.
    QCOMPARE(sorted, (QStringList{QStringLiteral("Alfa"), QStringLiteral("beta"), QStringLiteral("bianchi"), QStringLiteral("Città"),
                                  QStringLiteral("CITTÀ NUOVA"), QStringLiteral("ROSSI")}));
}

void TestConnection::sqlErrorsAreReported()
{
    DatabaseFixture f;
    AppError error;
    QVERIFY(!f.db->exec(QStringLiteral("SELECT * FROM TabellaInesistente"), {}, &error));
    QCOMPARE(error.number, ErrorNumber::SqlFailed);
    // The message carries this prefix and the database's own text, which names the missing table.
    QVERIFY(error.description.startsWith(QStringLiteral("Errore SQL: ")));
    QVERIFY(error.description.contains(QStringLiteral("TabellaInesistente")));
    // query() reports the same failure through ok = false and no rows.
    const QueryResult r = f.db->query(QStringLiteral("SELECT * FROM TabellaInesistente"), {}, &error);
    QVERIFY(r.rows.isEmpty());
    QVERIFY(!r.ok);
    // Inserting ID 1 twice makes the second insert fail with SqlFailed.
    QVERIFY(!f.db->exec(QStringLiteral("INSERT INTO Condomini (ID) VALUES (1)")) || !f.db->exec(QStringLiteral("INSERT INTO Condomini (ID) VALUES (1)"), {}, &error));
    QCOMPARE(error.number, ErrorNumber::SqlFailed);

    f.db->close();
    QVERIFY(!f.db->isOpen());
    QVERIFY(!f.db->exec(QStringLiteral("SELECT 1"), {}, &error));
    // A closed connection refuses with DatabaseNotOpen rather than SqlFailed.
    QCOMPARE(error.number, ErrorNumber::DatabaseNotOpen);
    QVERIFY(!f.db->query(QStringLiteral("SELECT 1"), {}, &error).ok);
}

void TestConnection::statementRunAgainStartsClean()
{
    // The same text run again keeps nothing of its last run: values, rows, failure, table shape.
    DatabaseFixture f;
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT ?"), {7}).toInt(), 7);
    // With no values the placeholder reads NULL, not the 7 bound on the call before.
    QVERIFY(f.db->scalar(QStringLiteral("SELECT ?")).isNull());
    const QString inserisci = QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, 'A')");
    QVERIFY(f.db->exec(inserisci, {1}));
    // The duplicate ID fails, and the next run of the same text succeeds with ID 2, so a failure
    // does not stick to the statement.
    QVERIFY(!f.db->exec(inserisci, {1}));
    QVERIFY(f.db->exec(inserisci, {2}));
    const QString ids = QStringLiteral("SELECT ID FROM Condomini ORDER BY ID");
    QCOMPARE(f.db->scalar(ids).toInt(), 1); // stops after the first row
    // query() reads every row, here IDs 1 and 2.
    QCOMPARE(f.db->query(ids).rows.size(), 2);
    const QString tutto = QStringLiteral("SELECT * FROM Prova");
    QVERIFY(f.db->exec(QStringLiteral("CREATE TABLE Prova (a INTEGER)")));
    // The column count follows the table: one, then two after ALTER TABLE, and after DROP TABLE
    // the same query fails.
    QCOMPARE(f.db->query(tutto).columns.size(), 1);
    QVERIFY(f.db->exec(QStringLiteral("ALTER TABLE Prova ADD COLUMN b INTEGER")));
    QCOMPARE(f.db->query(tutto).columns.size(), 2);
    QVERIFY(f.db->exec(QStringLiteral("DROP TABLE Prova")));
    QVERIFY(!f.db->query(tutto).ok);
}

void TestConnection::transactionRollsBackUnlessCommitted()
{
    DatabaseFixture f;
    {
        // Active from construction; leaving the block without commit() rolls the insert back, as
        // the count of 0 shows.
        Transaction t(*f.db);
        QVERIFY(t.isActive());
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID) VALUES (1)")));
    }
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 0);
    {
        Transaction t(*f.db);
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID) VALUES (1)")));
        // commit() ends the transaction, so leaving the block changes nothing and the row stays.
        QVERIFY(t.commit());
        QVERIFY(!t.isActive());
    }
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 1);
}

void TestConnection::vacuumKeepsData()
{
    DatabaseFixture f;
    // 200 rows of 200 characters, then 190 deleted, leave free space that vacuum() must give back,
    // shrinking the file while the 10 remaining rows survive.
    for (int i = 1; i <= 200; ++i)
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, Nominativo) VALUES (?, ?)"), {i, QString(200, QLatin1Char('N'))}));
    QVERIFY(f.db->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID > 10")));
    const qint64 before = QFileInfo(f.path).size();
    AppError error;
    QVERIFY2(f.db->vacuum(&error), qPrintable(error.description));
    QVERIFY(QFileInfo(f.path).size() < before);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")).toInt(), 10);
    // After reset the rewritten file must still open with the same password.
    f.db.reset();
    QVERIFY(Connection::open(f.path, TestPassword, &error));
}

void TestConnection::sharedConnection()
{
    DatabaseFixture f;
    // No shared connection exists before the handover.
    QVERIFY(!Database::shared());
    Connection *raw = f.db.get();
    // setShared takes ownership: f.db is moved out, and shared() hands back the same object.
    Database::setShared(std::move(f.db));
    QCOMPARE(Database::shared(), raw);
    QVERIFY(Database::shared()->isOpen());
    // After closeShared, shared() is null again.
    Database::closeShared();
    QVERIFY(!Database::shared());
    Database::closeShared(); // nothing to close: no harm
}

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
