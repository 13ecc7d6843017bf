
/*
 * Tests the window that chooses which database file the program uses. Each init builds a fresh
 * root holding two test databases, each told apart by the Condominio name in row ID 1. It writes a
 * location file pointing at the first, opens that file as the shared connection, and swaps message
 * boxes, program end and the password prompt for recorders. Tests queue answers in m_answers and
 * read back what was shown. confirm picks a file through the disk, folder and file controls, then
 * clicks Command2. openMarker reports which database the shared connection holds afterwards.
 * Together these exercise switching, leaving, the DSN/direct question raised by marker files,
 * rejecting foreign files, per-file passwords, preselection, listing, a failed write and F1 help.
 */
#include "support/DatabaseTemplate.h"
#include "support/RecordingLauncher.h"

#include "startup/PosizioneArchivio.h"
#include "startup/GestioneRete.h"
#include "startup/MessaggioSfondo.h"
#include "startup/MessaggioSistema.h"
#include "startup/VariabiliComuni.h"
#include "startup/cHtmlHelp.h"
#include "platform/database/Connection.h"
#include "platform/database/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

class TestGestioneRete : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_boxes;        // "title|text" of the background window's boxes
    std::deque<int> m_answers;  // buttons pressed, in turn (1 when none is left)
    QStringList m_systemBoxes;  // titles of the system message boxes
    // Times the program-end hook was called; the Annulla answer to the connection question must
    // call it once.
    int m_ends = 0;
    // Times the window asked for a password; switching between databases that use the default key
    // must never ask.
    int m_passwordQuestions = 0;
    // What the password prompt returns; left empty, it stands for the operator typing nothing.
    std::optional<QString> m_password;

    QString root() const { return m_dir->path(); }
    // The first database, which init records in the location file and opens as the shared
    // connection.
    QString uno() const { return root() + QStringLiteral("/DataBase/Corvelta.db"); }
    QString due() const { return root() + QStringLiteral("/Altro/Secondo.db"); }
    QString locationFile() const { return root() + QStringLiteral("/INI/GestioneRete.INI"); }

    // Uses the default password unless told otherwise, so the window can open the file without
    // prompting. The marker string goes into row ID 1 for openMarker to read back.
    void makeDatabase(const QString &path, const QString &marker,
                      const QString &password = QString::fromLatin1(PosizioneArchivio::PasswordPredefinita))
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        AppError error;
        auto db = newTestDatabase(path, password, &error);
        QVERIFY2(db, qPrintable(error.description));
        QVERIFY(db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, ?)"), {marker}));
    }

    QString openMarker()
    {
        Connection *db = Database::shared();
        // Empty when no shared connection is open, so a test can tell "nothing open" from "the old
        // one is still open".
        return db ? db->scalar(QStringLiteral("SELECT Condominio FROM Condomini WHERE ID = 1")).toString() : QString();
    }

    void touch(const QString &relative)
    {
        QDir().mkpath(QFileInfo(root() + QLatin1Char('/') + relative).absolutePath());
        QVERIFY(TextFile::writeLines(root() + QLatin1Char('/') + relative, {QStringLiteral("x")}));
    }

    // Chooses a file in the window and confirms it.
    void confirm(GestioneRete &window, const QString &path)
    {
        // Disk and folder are both set to the file's folder before the file is selected;
        // selezionaFile fails when the name is not in the listed folder.
        window.impostaDisco(QFileInfo(path).absolutePath());
        window.impostaCartella(QFileInfo(path).absolutePath());
        QVERIFY(window.selezionaFile(QFileInfo(path).fileName()));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    }

private slots:
    void init()
    {
        // Closed before the root changes, so the connection opened below is the only one held at
        // the start of the test.
        Database::closeShared();
        m_dir = std::make_unique<QTemporaryDir>();
        ProgramFolder::setRoot(m_dir->path());
        makeDatabase(uno(), QStringLiteral("uno"));
        makeDatabase(due(), QStringLiteral("due"));
        QDir(root()).mkdir(QStringLiteral("INI"));
        // The location file records the first database; line index 3 holds its path, which later
        // tests compare.
        QVERIFY(TextFile::writeLines(locationFile(), PosizioneArchivio::righeFilePosizione(uno(), QStringLiteral("Corvelta.db"))));
        AppError error;
        Database::setShared(Connection::open(uno(), QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), &error));
        QVERIFY(Database::shared());
        // These globals are changed by the window, so each test restores a known state: the first
        // database, no cancellation, and NetProc on.
        VariabiliComuni::PercorsoDatabase = uno();
        VariabiliComuni::SceltaAnnullata = false;
        VariabiliComuni::NetProc = true;
        m_boxes.clear();
        m_answers.clear();
        m_systemBoxes.clear();
        m_ends = 0;
        m_passwordQuestions = 0;
        m_password.reset();
        // Every background box is recorded as "title|text". It answers with the next queued
        // button, or 1 once the queue is empty.
        MessaggioSfondo::impostaRisponditore([this](const MessaggioSfondo &box) {
            m_boxes << box.windowTitle() + QLatin1Char('|') + box.text();
            if (m_answers.empty())
                return 1;
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
        // System boxes are only recorded and always answered with Ok.
        MessaggioSistema::impostaRisponditore([this](const MessaggioSistema::Richiesta &r) {
            m_systemBoxes << r.titolo + QLatin1Char('|') + r.testo;
            return QMessageBox::Ok;
        });
        GestioneRete::impostaFineProgramma([this] { ++m_ends; });
        GestioneRete::impostaRichiestaPassword([this] { ++m_passwordQuestions; return m_password; });
    }

    void cleanup()
    {
        MessaggioSfondo::impostaRisponditore({});
        MessaggioSistema::impostaRisponditore({});
        Database::closeShared();
        Help::impostaOggettoHelp(nullptr);
        DesktopLauncher::install(nullptr);
    }

    void confirmationSwitchesBetweenDatabases()
    {
        {
            GestioneRete window;
            window.show();
            // The choice counts as cancelled from the moment the window shows until a file is
            // confirmed.
            QVERIFY(VariabiliComuni::SceltaAnnullata);
            confirm(window, due());
            QCOMPARE(window.result(), int(QDialog::Accepted));
        }
        // After a confirmed switch, the shared connection now holds the second file. The location
        // file is rewritten in full, 14 lines, and NetServer.ini is set to "NetProc = false".
        QCOMPARE(openMarker(), QStringLiteral("due"));
        QCOMPARE(TextFile::readLines(locationFile()), PosizioneArchivio::righeFilePosizione(due(), QStringLiteral("Secondo.db")));
        QCOMPARE(TextFile::readLines(locationFile()).size(), 14);
        QCOMPARE(TextFile::readLines(root() + QStringLiteral("/INI/NetServer.ini")), QStringList{QStringLiteral("NetProc = false")});
        QVERIFY(!VariabiliComuni::NetProc);
        QVERIFY(!VariabiliComuni::SceltaAnnullata);
        QCOMPARE(VariabiliComuni::PercorsoDatabase, due());
        QCOMPARE(VariabiliComuni::NomeDatabase, QStringLiteral("Secondo.db"));
        QCOMPARE(VariabiliComuni::CartellaDatabase, root() + QStringLiteral("/Altro"));
        QCOMPARE(m_boxes, QStringList{QStringLiteral("O.K.!!|I percorsi dei DataBase di Sistema e di Rete sono stati "
                                                     "modificati\ncon il percorso originale :") + root()});

        GestioneRete back;
        back.show();
        confirm(back, uno());
        QCOMPARE(openMarker(), QStringLiteral("uno"));
        QCOMPARE(TextFile::readLines(locationFile()).at(3), uno());
        // Both files use the default key, so neither switch prompts for a password.
        QCOMPARE(m_passwordQuestions, 0);
    }

    void leavingWithoutConfirming_data()
    {
        QTest::addColumn<int>("how");
        // 0 clicks Esci (Command1), 1 presses Escape, and 2 closes the window; all three must
        // leave everything as it was.
        QTest::newRow("Esci") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }

    void leavingWithoutConfirming()
    {
        QFETCH(int, how);
        GestioneRete window;
        window.show();
        window.impostaCartella(QFileInfo(due()).absolutePath());
        // A file is selected but not confirmed; leaving must not act on the selection.
        window.selezionaFile(QStringLiteral("Secondo.db"));
        if (how == 0)
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(VariabiliComuni::SceltaAnnullata);
        QCOMPARE(openMarker(), QStringLiteral("uno"));
        QCOMPARE(TextFile::readLines(locationFile()).at(3), uno());
    }

    void connectionQuestion_data()
    {
        QTest::addColumn<int>("button");
        // The button answered to the connection question that both INI marker files trigger.
        QTest::newRow("DSN") << 1;
        QTest::newRow("Diretta") << 2;
        QTest::newRow("Annulla") << 3;
    }

    void connectionQuestion()
    {
        QFETCH(int, button);
        // Both marker files present make the window ask DSN or direct before switching.
        touch(QStringLiteral("INI/GestOdbc.ini"));
        touch(QStringLiteral("INI/GestNetOdbc.ini"));
        m_answers = {button};
        GestioneRete window;
        window.show();
        confirm(window, due());

        QVERIFY(m_boxes.first().startsWith(QStringLiteral("Attenzione !!|La procedura deve attivare il collegamento DSN \n"
                                                          "oppure la connessione Diretta al Database\nappena selezionato?")));
        // Taken after the window acted, so DSN and Annulla can assert that the markers survived.
        const bool markersLeft = QFile::exists(root() + QStringLiteral("/INI/GestOdbc.ini"))
                                 && QFile::exists(root() + QStringLiteral("/INI/GestNetOdbc.ini"));
        switch (button) {
        // DSN deletes the location file, keeps the markers and closes the window, without
        // switching connections.
        case 1: // the location file goes, the marker files stay, nothing else changes
            QVERIFY(!QFile::exists(locationFile()));
            QVERIFY(markersLeft);
            QVERIFY(!VariabiliComuni::SceltaAnnullata);
            QCOMPARE(openMarker(), QStringLiteral("uno"));
            QVERIFY(!window.isVisible());
            break;
        case 2: // straight on: the choice is recorded
            QVERIFY(!QFile::exists(root() + QStringLiteral("/INI/GestOdbc.ini")));
            QVERIFY(!QFile::exists(root() + QStringLiteral("/INI/GestNetOdbc.ini")));
            QCOMPARE(openMarker(), QStringLiteral("due"));
            QCOMPARE(TextFile::readLines(locationFile()).at(3), due());
            break;
        // Annulla shows the end notice and calls the end hook. NetServer.ini is not written and
        // the location file is untouched.
        case 3: // the program ends after its notice; nothing is written
            QCOMPARE(m_systemBoxes, QStringList{QStringLiteral("Procedura terminata!|L'operatore non ha effettuato scelta \nbye bye")});
            QCOMPARE(m_ends, 1);
            QVERIFY(markersLeft);
            QVERIFY(!QFile::exists(root() + QStringLiteral("/INI/NetServer.ini")));
            QCOMPARE(TextFile::readLines(locationFile()).at(3), uno());
            break;
        }
    }

    // Only one marker file is present. The question is still asked, answered 2 here, before the
    // window finds that nothing is selected.
    void markerAndNoSelection()
    {
        touch(QStringLiteral("INI/GestOdbc.ini"));
        m_answers = {2};
        GestioneRete window;
        window.show();
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes.at(1), QStringLiteral("Nessuna selezione ....|Non è stato selezionato nessun Database Aziendale, Riprova..."));
        // NetServer.ini is written and the marker deleted even though no database was chosen, and
        // the window stays open.
        QVERIFY(QFile::exists(root() + QStringLiteral("/INI/NetServer.ini")));
        QVERIFY(!QFile::exists(root() + QStringLiteral("/INI/GestOdbc.ini")));
        QVERIFY(window.isVisible());
        QVERIFY(VariabiliComuni::SceltaAnnullata);

        // Once the markers are gone the question is not asked again.
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        // The second click adds only the "Nessuna selezione" box: with no markers left, the
        // question is gone.
        QCOMPARE(m_boxes.size(), 3);
        QVERIFY(m_boxes.at(2).startsWith(QStringLiteral("Nessuna selezione")));
    }

    void fileThatIsNotOneOfOurDatabases_data()
    {
        QTest::addColumn<QString>("kind");
        // Text the rejection box must contain. The empty value in two rows checks only the
        // "Database non valido" heading and the path.
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a database") << QStringLiteral("garbage") << QString();
        QTest::newRow("missing tables") << QStringLiteral("tables") << QStringLiteral("Deleghe");
        QTest::newRow("an older database lacking a column") << QStringLiteral("column")
                                                            << QStringLiteral("manca la colonna NDeleghe");
        QTest::newRow("0-byte file") << QStringLiteral("empty") << QStringLiteral("mancano le tabelle");
        QTest::newRow("other key, no password typed") << QStringLiteral("key") << QString();
    }

    void fileThatIsNotOneOfOurDatabases()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = root() + QStringLiteral("/Altro/Estraneo.db");
        if (kind == QLatin1String("garbage")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 4096 bytes that are not a database, in a folder that makeDatabase for the second
            // database already created.
            file.write(QByteArray(4096, 'z'));
        } else if (kind == QLatin1String("tables")) {
            makeDatabase(path, QStringLiteral("estraneo"));
            AppError error;
            auto db = Connection::open(path, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), &error);
            QVERIFY(db && db->exec(QStringLiteral("DROP TABLE Deleghe")));
        } else if (kind == QLatin1String("column")) {
            makeDatabase(path, QStringLiteral("estraneo"));
            AppError error;
            auto db = Connection::open(path, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), &error);
            QVERIFY(db && db->exec(QStringLiteral("DROP TABLE Condomini")));
            // Recreates Condomini without the NDeleghe column, as in an older file; the rejection
            // must name that column.
            QVERIFY(db->exec(QStringLiteral("CREATE TABLE Condomini (ID INTEGER PRIMARY KEY, Condominio TEXT, Indirizzo TEXT, "
                                            "Comune TEXT, CodiceFiscale TEXT, MillesimiTotale REAL, DataInserimento TEXT, "
                                            "PREDEFINITO INTEGER)")));
        } else if (kind == QLatin1String("empty")) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            // Opened and closed without writing, so the file is 0 bytes. The final check proves
            // that validating it did not turn it into a database.
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            // Encrypted with a different key. m_password stays empty, so the prompt gets nothing
            // back and the file is rejected.
            makeDatabase(path, QStringLiteral("estraneo"), QStringLiteral("altra-chiave"));
        }
        // Captured so that the check below proves a rejected file leaves the location file
        // unchanged line by line.
        const QStringList locationBefore = TextFile::readLines(locationFile());

        GestioneRete window;
        window.show();
        confirm(window, path);

        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.first().startsWith(QStringLiteral("Database non valido|")));
        QVERIFY(m_boxes.first().contains(reason));
        QVERIFY(m_boxes.first().contains(path));
        QVERIFY(window.isVisible());
        QVERIFY(VariabiliComuni::SceltaAnnullata);
        QCOMPARE(openMarker(), QStringLiteral("uno"));
        QCOMPARE(TextFile::readLines(locationFile()), locationBefore);
        // Nothing is written before the file passes.
        QVERIFY(!QFile::exists(root() + QStringLiteral("/INI/NetServer.ini")));
        if (kind == QLatin1String("empty"))
            QCOMPARE(QFileInfo(path).size(), 0);
    }

    void databaseWithItsOwnPassword()
    {
        const QString path = root() + QStringLiteral("/Altro/Protetto.db");
        makeDatabase(path, QStringLiteral("protetto"), QStringLiteral("chiave-propria"));
        // The prompt returns the file's own key, so the switch succeeds after exactly one
        // question.
        m_password = QStringLiteral("chiave-propria");
        GestioneRete window;
        window.show();
        confirm(window, path);
        QCOMPARE(m_passwordQuestions, 1);
        QCOMPARE(openMarker(), QStringLiteral("protetto"));
        // The typed password serves this run only.
        QVERIFY(!TextFile::readAll(locationFile()).contains(QStringLiteral("chiave-propria")));
    }

    void recordedLocationIsPreselected_data()
    {
        QTest::addColumn<bool>("networkLine");
        QTest::newRow("line 2 filled in by hand") << true;
        QTest::newRow("line 2 empty, as written") << false;
    }

    void recordedLocationIsPreselected()
    {
        QFETCH(bool, networkLine);
        // Lines for the second database. Index 1, the network line, is empty as written and filled
        // in by hand in one row.
        QStringList lines = PosizioneArchivio::righeFilePosizione(due(), QStringLiteral("Secondo.db"));
        if (networkLine)
            lines[1] = root() + QStringLiteral("/DataBase/Rete.db");
        QVERIFY(TextFile::writeLines(locationFile(), lines));

        GestioneRete window;
        // percorsi() reads the recorded folder and file either way, before the window is shown.
        QCOMPARE(window.percorsi().cartellaDatabase, root() + QStringLiteral("/Altro"));
        QCOMPARE(window.percorsi().fileDatabase, QStringLiteral("Secondo.db"));
        window.show();
        // The folder and file are preselected only when the network line is filled in. Otherwise
        // nothing is selected.
        QCOMPARE(window.cartella() == root() + QStringLiteral("/Altro"), networkLine);
        QCOMPARE(window.fileSelezionato(), networkLine ? QStringLiteral("Secondo.db") : QString());
    }

    void listsShowTheFolderDatabases()
    {
        touch(QStringLiteral("Altro/note.txt"));
        touch(QStringLiteral("Altro/Vecchio.DB"));
        GestioneRete window;
        // The drive list is filled when the window is built, before it is shown.
        QVERIFY(window.findChild<QComboBox *>(QStringLiteral("Drive2"))->count() > 0);
        window.impostaCartella(root() + QStringLiteral("/Altro"));
        // Only files ending in .db are listed, in either case; note.txt is left out.
        QCOMPARE(window.elencoFile(), (QStringList{QStringLiteral("Secondo.db"), QStringLiteral("Vecchio.DB")}));
        // A folder that does not exist lists nothing, so no selection can succeed there.
        window.impostaCartella(root() + QStringLiteral("/Sparita"));
        QVERIFY(window.elencoFile().isEmpty());
        QVERIFY(!window.selezionaFile(QStringLiteral("secondo.db")));
    }

    void unrecordedLocationIsLoggedUnderTheWindow()
    {
        // The location file cannot be written: a folder stands in its place.
        QVERIFY(QFile::remove(locationFile()));
        // A directory at the location file's path makes rewriting it fail.
        QVERIFY(QDir().mkpath(locationFile()));
        {
            GestioneRete window;
            window.show();
            confirm(window, due());
            // The failed write keeps the window open and the choice unconfirmed.
            QVERIFY(window.isVisible());
        }
        // The database in use stays connected; the failure is in the window's own log.
        QCOMPARE(openMarker(), QStringLiteral("uno"));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.first().startsWith(QStringLiteral("Percorsi non registrati|")));
        const QStringList log = TextFile::readLines(root() + QStringLiteral("/Errori/ErrGestioneRete.txt"));
        QCOMPARE(log.size(), 6);
        QCOMPARE(log.at(3), QStringLiteral("Procedura : Command2_Click "));
        QVERIFY(log.at(4).contains(QStringLiteral(" * ")));
    }

    void helpKey()
    {
        RecordingLauncher launcher;
        DesktopLauncher::install(&launcher);
        GestioneRete window;
        window.show();
        QTest::keyClick(&window, Qt::Key_F1);
        // With no Tormeli.html under Documenti, F1 opens nothing and leaves no help object.
        QVERIFY(launcher.requests.isEmpty());
        QVERIFY(!Help::OggettoHelp());

        // Created while the window is open, so the second F1 looks for the file again instead of
        // keeping the first result.
        touch(QStringLiteral("Documenti/Tormeli.html"));
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(launcher.requests.size(), 1);
        QCOMPARE(launcher.requests.first().kind, QStringLiteral("help"));
        // The request has kind "help" with context 1360. The help object is tied to this window,
        // and PercorsoHelp keeps the file path, which the about window later reuses.
        QCOMPARE(launcher.requests.first().target, root() + QStringLiteral("/Documenti/Tormeli.html#1360"));
        QVERIFY(Help::OggettoHelp());
        QCOMPARE(Help::OggettoHelp()->hWnd.data(), &window);
        QCOMPARE(VariabiliComuni::PercorsoHelp, root() + QStringLiteral("/Documenti/Tormeli.html"));
    }
};

QTEST_MAIN(TestGestioneRete)
#include "tst_gestionerete.moc"
