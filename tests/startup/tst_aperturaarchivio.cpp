
#include "support/DatabaseTemplate.h"

#include "startup/PosizioneArchivio.h"
#include "startup/AperturaArchivio.h"
#include "startup/MessaggioSistema.h"
#include "startup/VariabiliComuni.h"
#include "startup/SequenzaAvvio.h"
#include "platform/database/Connection.h"
#include "platform/database/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Answers the opener's questions from a script and records what it was shown.
struct ScriptedUi
{
    // The answer to the password question; left empty, it stands for a cancelled question, as the
    // "cancelled" row of `wrongPasswordIsAskedOnce` relies on.
    std::optional<QString> password;
    int passwordQuestions = 0;
    int locationWindows = 0;
    QStringList messages; // "title|text"
    QList<AppError> busyQuestions;
    // By default a busy database is not retried, so the start ends unless a test replaces this.
    std::function<bool()> retryBusy = [] { return false; };

    // The lambdas capture `this`, so this `ScriptedUi` must outlive the opener that holds them.
    // Their order is password, message, location window, busy question. The location window always
    // answers `false`, and the message's third argument is ignored.
    AperturaArchivio::Richiami callbacks()
    {
        return {[this] { ++passwordQuestions; return password; },
                [this](const QString &title, const QString &text, bool) { messages << title + QLatin1Char('|') + text; },
                [this] { ++locationWindows; return false; },
                [this](const AppError &error) { busyQuestions << error; return retryBusy(); }};
    }
};

} // namespace

class TestAperturaArchivio : public QObject
{
    Q_OBJECT

private:
    // Replaced in each `init`, so the previous test's folder is removed and every test starts
    // empty.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString root() const { return m_dir->path(); }

    // Creates a database at a path relative to the program folder and stores that same relative
    // path as the name of `Condomini` row 1. `openedMarker` then shows which file opened, e.g.
    // "Dati/Cond.db".
    void makeDatabase(const QString &relativePath, const QString &password = QString::fromLatin1(PosizioneArchivio::PasswordPredefinita))
    {
        const QString path = root() + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        AppError error;
        auto db = newTestDatabase(path, password, &error);
        QVERIFY2(db, qPrintable(error.description));
        QVERIFY(db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, ?)"), {relativePath}));
    }

    void writeLocation(const QString &line4, const QString &line5)
    {
        QDir(root()).mkdir(QStringLiteral("INI"));
        QVERIFY(TextFile::writeLines(root() + QStringLiteral("/INI/GestioneRete.INI"),
                                     PosizioneArchivio::righeFilePosizione(line4, line5)));
    }

    // Empty when no shared connection is open, so cases that must fail compare equal to an empty
    // expected marker.
    QString openedMarker()
    {
        Connection *db = Database::shared();
        return db ? db->scalar(QStringLiteral("SELECT Condominio FROM Condomini WHERE ID = 1")).toString() : QString();
    }

private slots:
    void init()
    {
        // Closed first, so no connection from the previous test stays on a file in the folder that
        // is about to be replaced.
        Database::closeShared();
        m_dir = std::make_unique<QTemporaryDir>();
        ProgramFolder::setRoot(m_dir->path());
        // Cleared so that values left by an earlier test cannot satisfy this test's comparisons.
        VariabiliComuni::PercorsoDatabase.clear();
        VariabiliComuni::CartellaDatabase.clear();
    }

    void cleanup()
    {
        // Reset here as well, because a failing check can return before the test resets it itself.
        Connection::setBeforeRenameStep({});
        Database::closeShared();
    }

    void firstStartCreatesAnEncryptedDatabase()
    {
        ScriptedUi ui;
        AperturaArchivio opener(ui.callbacks());
        QCOMPARE(opener.ApriDatabase(), AperturaArchivio::Esito::Aperto);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(ui.passwordQuestions, 0);

        const QString dbPath = root() + QStringLiteral("/DataBase/Corvelta.db");
        QVERIFY(QFileInfo(dbPath).isFile());
        QCOMPARE(VariabiliComuni::PercorsoDatabase, dbPath);
        QCOMPARE(VariabiliComuni::CartellaDatabase, root() + QStringLiteral("/DataBase"));
        QVERIFY(Database::shared());
        QCOMPARE(Database::shared()->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 0);

        const QStringList lines = TextFile::readLines(root() + QStringLiteral("/INI/GestioneRete.INI"));
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines, PosizioneArchivio::righeFilePosizione(dbPath, QStringLiteral("Corvelta.db")));
        QCOMPARE(TextFile::readLines(root() + QStringLiteral("/INI/SDIForm.ini")),
                 QStringList({QStringLiteral("[Stile]"), QStringLiteral("StileMenu = 0")}));

        // Encrypted: not a plain SQLite file.
        QFile raw(dbPath);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // A plain SQLite file begins with this header; an encrypted one does not.
        QVERIFY(!raw.read(16).startsWith("SQLite format 3"));
    }

    void secondStartOpensTheSameDatabase()
    {
        ScriptedUi ui;
        QCOMPARE(AperturaArchivio(ui.callbacks()).ApriDatabase(), AperturaArchivio::Esito::Aperto);
        QVERIFY(Database::shared()->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'PRIMO')")));
        Database::closeShared();
        // Raw bytes of the location file after the first start, used to prove that the second
        // start does not rewrite it.
        const QByteArray locationBefore = [&] { QFile f(root() + QStringLiteral("/INI/GestioneRete.INI")); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        QCOMPARE(AperturaArchivio(ui.callbacks()).ApriDatabase(), AperturaArchivio::Esito::Aperto);
        QCOMPARE(openedMarker(), QStringLiteral("PRIMO"));
        QFile after(root() + QStringLiteral("/INI/GestioneRete.INI"));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), locationBefore);
    }

    void locationCases_data()
    {
        QTest::addColumn<QString>("database");   // a database made beforehand (relative), or empty
        QTest::addColumn<QString>("line4");      // "<root>" stands for the program folder
        QTest::addColumn<QString>("line5");
        QTest::addColumn<QString>("opened");     // the marker of the database that must open
        QTest::addColumn<QString>("folder");     // CartellaDatabase
        QTest::addColumn<int>("windows");        // location windows shown

        QTest::newRow("line 4 names a database elsewhere")
            << "Dati/Cond.db" << "<root>/Dati/Cond.db" << "Cond.db" << "Dati/Cond.db" << "<root>/Dati" << 0;
        QTest::newRow("line 4 empty, line 5 in the program folder")
            << "Cond.db" << "" << "Cond.db" << "Cond.db" << "" << 0;
        QTest::newRow("line 4 empty, default database present")
            << "DataBase/Corvelta.db" << "" << "" << "DataBase/Corvelta.db" << "<root>/DataBase" << 0;
        QTest::newRow("line 4 and 5 alike: folder from DataBase")
            << "DataBase/Corvelta.db" << "<root>/DataBase/Corvelta.db" << "<root>/DataBase/Corvelta.db"
            << "DataBase/Corvelta.db" << "<root>/DataBase" << 0;
        // A missing file brings up one location window; since it answers `false`, the start ends.
        QTest::newRow("line 4 names a missing file")
            << "" << "<root>/Manca/Cond.db" << "Cond.db" << "" << "" << 1;
    }

    void locationCases()
    {
        QFETCH(QString, database);
        QFETCH(QString, line4);
        QFETCH(QString, line5);
        QFETCH(QString, opened);
        QFETCH(QString, folder);
        QFETCH(int, windows);
        if (!database.isEmpty())
            makeDatabase(database);
        // Each `<root>` is replaced by the temporary folder; `QString::replace` changes `line4`
        // and `line5` in place.
        writeLocation(line4.replace(QStringLiteral("<root>"), root()), line5.replace(QStringLiteral("<root>"), root()));

        ScriptedUi ui;
        AperturaArchivio opener(ui.callbacks());
        const AperturaArchivio::Esito outcome = opener.ApriDatabase();
        QCOMPARE(ui.locationWindows, windows);
        // An empty expected marker means the start must end with no shared connection.
        if (opened.isEmpty()) {
            QCOMPARE(outcome, AperturaArchivio::Esito::FineProgramma);
            QVERIFY(!Database::shared());
            return;
        }
        QCOMPARE(outcome, AperturaArchivio::Esito::Aperto);
        QCOMPARE(openedMarker(), opened);
        QCOMPARE(VariabiliComuni::CartellaDatabase, folder.replace(QStringLiteral("<root>"), root()));
    }

    void emptyLocationWithoutDatabaseStartsANewOne()
    {
        writeLocation(QString(), QString());
        ScriptedUi ui;
        QCOMPARE(AperturaArchivio(ui.callbacks()).ApriDatabase(), AperturaArchivio::Esito::Aperto);
        const QString dbPath = root() + QStringLiteral("/DataBase/Corvelta.db");
        QVERIFY(QFileInfo(dbPath).isFile());
        QCOMPARE(TextFile::readLines(root() + QStringLiteral("/INI/GestioneRete.INI")).value(3), dbPath);
    }

    void ricavaCartella_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        // The folder is the path without its last `/name`. E.g. "/dati/Cond.db" with "Cond.db"
        // gives "/dati"; a path equal to the name gives "".
        QTest::newRow("path and name") << "/dati/Cond.db" << "Cond.db" << "/dati";
        QTest::newRow("both the name") << "Cond.db" << "Cond.db" << "";
        QTest::newRow("empty") << "" << "" << "";
    }

    void ricavaCartella()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QTEST(PosizioneArchivio::ricavaCartella(path, name), "folder");
    }

    // An invalid `QVariant` leaves `ScriptedUi::password` unset, i.e. a cancelled question; an
    // empty string is a real but empty answer.
    void wrongPasswordIsAskedOnce_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right answer") << QVariant(QStringLiteral("altra")) << true;
        QTest::newRow("wrong answer") << QVariant(QStringLiteral("sbagliata")) << false;
        QTest::newRow("empty answer") << QVariant(QString()) << false;
        QTest::newRow("cancelled") << QVariant() << false;
    }

    void wrongPasswordIsAskedOnce()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, opens);
        // Made with a password other than the default, so the opener's first try fails and it must
        // ask.
        makeDatabase(QStringLiteral("DataBase/Corvelta.db"), QStringLiteral("altra"));
        ScriptedUi ui;
        if (answer.isValid())
            ui.password = answer.toString();
        const AperturaArchivio::Esito outcome = AperturaArchivio(ui.callbacks()).ApriDatabase();
        // Exactly one question in every row: a wrong answer is not asked again but ends in one
        // message.
        QCOMPARE(ui.passwordQuestions, 1);
        QCOMPARE(outcome == AperturaArchivio::Esito::Aperto, opens);
        if (opens) {
            QVERIFY(ui.messages.isEmpty());
        } else {
            QCOMPARE(ui.messages.size(), 1);
            QVERIFY(ui.messages[0].startsWith(QStringLiteral("Password errata|Database protetto con password\r\n")));
            // The message must not echo the password that was typed.
            QVERIFY(!ui.messages[0].contains(QStringLiteral("sbagliata")));
        }
    }

    void damagedFileIsNeverReplaced()
    {
        QDir(root()).mkdir(QStringLiteral("DataBase"));
        QFile damaged(root() + QStringLiteral("/DataBase/Corvelta.db"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // The length is passed explicitly because the literal holds a NUL byte; the size check at
        // the end proves the file was left untouched.
        damaged.write("SQLite format 3\0 questo non è un database", 40);
        damaged.close();
        ScriptedUi ui;
        QCOMPARE(AperturaArchivio(ui.callbacks()).ApriDatabase(), AperturaArchivio::Esito::FineProgramma);
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.messages[0].contains(QStringLiteral("Corvelta.db")));
        QCOMPARE(QFileInfo(damaged.fileName()).size(), 40);
    }

    void unusableFileEndsTheStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("locationFile"); // false: a first start finding the file
        QTest::addColumn<QString>("missing");
        // Each row expects a different piece of the "Database non valido" text, from the missing
        // tables to a single missing column.
        QTest::newRow("0-byte file") << QStringLiteral("empty") << true << QStringLiteral("mancano le tabelle Condomini");
        QTest::newRow("0-byte file at a first start") << QStringLiteral("empty") << false << QStringLiteral("mancano le tabelle");
        QTest::newRow("none of the program's tables") << QStringLiteral("foreign") << true << QStringLiteral("mancano le tabelle");
        QTest::newRow("a column missing") << QStringLiteral("older") << true
                                          << QStringLiteral("nella tabella Condomini manca la colonna NDeleghe");
    }

    // The file is named, the program ends, and the file stays as it was: it is not taken
    // for a missing database and replaced by a new one.
    void unusableFileEndsTheStart()
    {
        QFETCH(QString, kind);
        QFETCH(bool, locationFile);
        QFETCH(QString, missing);
        const QString path = root() + QStringLiteral("/DataBase/Corvelta.db");
        QDir(root()).mkdir(QStringLiteral("DataBase"));
        if (kind == QLatin1String("older")) {
            // The database is rebuilt with a `Condomini` table lacking `NDeleghe`, so the schema
            // check must name that one column.
            makeDatabase(QStringLiteral("DataBase/Corvelta.db"));
            auto db = Connection::open(path, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), nullptr);
            QVERIFY(db && db->exec(QStringLiteral("DROP TABLE Condomini")));
            QVERIFY(db->exec(QStringLiteral("CREATE TABLE Condomini (ID INTEGER PRIMARY KEY, Condominio TEXT, Indirizzo TEXT, "
                                            "Comune TEXT, CodiceFiscale TEXT, MillesimiTotale REAL, DataInserimento TEXT, "
                                            "PREDEFINITO INTEGER)")));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Leaves a 0-byte file. For "foreign", opening it with the default password and
            // creating an unrelated table gives a readable database with none of the program's
            // tables.
            file.close();
            if (kind == QLatin1String("foreign")) {
                auto db = Connection::open(path, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), nullptr);
                QVERIFY(db && db->exec(QStringLiteral("CREATE TABLE Fatture (Numero INTEGER)")));
            }
        }
        // Without a location file the start behaves as a first start that finds the file already
        // there.
        if (locationFile)
            writeLocation(path, QStringLiteral("Corvelta.db"));
        // A byte snapshot compared at the end, proving the start neither replaced nor altered the
        // file.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        ScriptedUi ui;
        QCOMPARE(AperturaArchivio(ui.callbacks()).ApriDatabase(), AperturaArchivio::Esito::FineProgramma);
        QVERIFY(!Database::shared());
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY2(ui.messages[0].startsWith(QStringLiteral("Database non valido|")), qPrintable(ui.messages[0]));
        QVERIFY(ui.messages[0].contains(path));
        QVERIFY2(ui.messages[0].contains(missing), qPrintable(ui.messages[0]));
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // A first start whose creation was cut short: nothing under the database's name, so
    // the next start creates it; the old temporary file is cleared, a fresh one is left alone.
    void firstStartAfterACreationCutShort()
    {
        const QString path = root() + QStringLiteral("/DataBase/Corvelta.db");
        // A hook returning `false` stops creation before the temporary file is renamed, so nothing
        // appears under the database's name.
        Connection::setBeforeRenameStep([](const QString &) { return false; });
        ScriptedUi ui;
        QCOMPARE(AperturaArchivio(ui.callbacks()).ApriDatabase(), AperturaArchivio::Esito::FineProgramma);
        Connection::setBeforeRenameStep({});
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.messages[0].contains(path));
        QVERIFY(!QFileInfo::exists(path));

        // Two leftover temporary files: `old` is backdated one hour and must be removed by the
        // next start; `fresh` keeps the current time and must be left alone.
        QFile old(path + QStringLiteral(".creazione-vecchi"));
        QFile fresh(path + QStringLiteral(".creazione-attual"));
        QVERIFY(old.open(QIODevice::WriteOnly) && fresh.open(QIODevice::WriteOnly));
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        old.close();
        fresh.close();
        ui.messages.clear();
        QCOMPARE(AperturaArchivio(ui.callbacks()).ApriDatabase(), AperturaArchivio::Esito::Aperto);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(Database::shared()->path(), path);
        QCOMPARE(Database::shared()->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 0);
        QVERIFY(!old.exists());
        QVERIFY(fresh.exists());
    }

    void databaseHeldByAnotherWorkstation_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retried once the other is done") << true;
        QTest::newRow("cancelled") << false;
    }

    void databaseHeldByAnotherWorkstation()
    {
        QFETCH(bool, retry);
        // A 200 ms busy timeout makes the locked open fail quickly; the saved value is put back
        // before the checks.
        const int savedTimeout = Connection::busyTimeout();
        Connection::setBusyTimeout(200);
        makeDatabase(QStringLiteral("DataBase/Corvelta.db"));
        const QString path = root() + QStringLiteral("/DataBase/Corvelta.db");
        writeLocation(path, QStringLiteral("Corvelta.db"));
        auto other = Connection::open(path, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), nullptr);
        // An exclusive transaction on a second connection locks the file, so the opener's read
        // reports busy.
        QVERIFY(other && other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(other->exec(QStringLiteral("UPDATE Condomini SET Condominio = 'IMPORTATO'")));

        ScriptedUi ui;
        // When retrying, the other transaction is committed before answering `true`, so the second
        // try opens and reads "IMPORTATO".
        ui.retryBusy = [&] {
            if (!retry)
                return false;
            other->commit(); // the other workstation's import ends meanwhile
            return true;
        };
        const AperturaArchivio::Esito outcome = AperturaArchivio(ui.callbacks()).ApriDatabase();
        Connection::setBusyTimeout(savedTimeout);

        QCOMPARE(ui.busyQuestions.size(), 1);
        // The single busy question must receive an error that `Connection::isBusy` recognises; no
        // other message is shown.
        QVERIFY(Connection::isBusy(ui.busyQuestions.first()));
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(outcome, retry ? AperturaArchivio::Esito::Aperto : AperturaArchivio::Esito::FineProgramma);
        QCOMPARE(openedMarker(), retry ? QStringLiteral("IMPORTATO") : QString());
    }

    // The question the start-up asks, with retry and cancel.
    void busyQuestionOfTheStart()
    {
        QList<MessaggioSistema::Richiesta> asked;
        // The responder replaces the real dialog and answers Cancel, so the question must return
        // `false`; it is cleared before the checks.
        MessaggioSistema::impostaRisponditore([&](const MessaggioSistema::Richiesta &r) {
            asked << r;
            return QMessageBox::Cancel;
        });
        const SequenzaAvvio::Richiami callbacks = SequenzaAvvio::richiamiDiSistema([] {});
        const bool retried = callbacks.archivio.chiediRiprovaOccupato(AppError{ErrorNumber::DatabaseBusy, QStringLiteral("occupato")});
        MessaggioSistema::impostaRisponditore({});
        QVERIFY(!retried);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].titolo, QStringLiteral("Database in uso"));
        QVERIFY(asked[0].testo.startsWith(QStringLiteral("database in uso da un'altra postazione")));
        QCOMPARE(asked[0].pulsanti, QMessageBox::Retry | QMessageBox::Cancel);
    }

    void passwordImpostata()
    {
        // With no `INI/PasswordDatabase.ini`, a built-in value is returned; once that file exists,
        // its line is used instead.
        QCOMPARE(PosizioneArchivio::passwordImpostata(), QStringLiteral("Qx7tRm2kVz9a"));
        QDir(root()).mkdir(QStringLiteral("INI"));
        QVERIFY(TextFile::writeLines(root() + QStringLiteral("/INI/PasswordDatabase.ini"), {QStringLiteral("nuova")}));
        QCOMPARE(PosizioneArchivio::passwordImpostata(), QStringLiteral("nuova"));
    }
};

QTEST_GUILESS_MAIN(TestAperturaArchivio)
#include "tst_aperturaarchivio.moc"
