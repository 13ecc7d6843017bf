/*
 * Runs the whole startup sequence in a fresh temporary program folder and checks the files it
 * writes, the outcome it returns and the callbacks it fires. Recorder supplies those callbacks:
 * the password prompt gives no password, messages are collected as "title|text", the position
 * window is refused, and the main-window and background calls are recorded. start closes the
 * shared database before each run so each Main opens it anew, and keeps the progress steps Main
 * reported. init also resets the report path and user level, which Main sets.
 */
#include "support/FileProva.h"

#include "startup/VariabiliComuni.h"
#include "startup/SequenzaAvvio.h"
#include "platform/database/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <QInputDialog>
#include <QLineEdit>

namespace {

struct Recorder
{
    QStringList messages;
    int mainWindowShown = 0;
    // Optional so a test can tell "never called" from "called with false".
    std::optional<bool> backgroundVisible;

    SequenzaAvvio::Richiami callbacks()
    {
        SequenzaAvvio::Richiami c;
        // Returns no password, as a cancelled prompt would.
        c.archivio.chiediPassword = [] { return std::optional<QString>(); };
        c.archivio.mostraMessaggio = [this](const QString &title, const QString &text, bool) {
            messages << title + QLatin1Char('|') + text;
        };
        c.archivio.mostraFinestraPosizione = [] { return false; };
        c.mostraFinestraPrincipale = [this] { ++mainWindowShown; };
        c.impostaSfondoVisibile = [this](bool visible) { backgroundVisible = visible; };
        return c;
    }
};

} // namespace

class TestSequenzaAvvio : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    SequenzaAvvio::Esito start(Recorder &recorder)
    {
        // Closed first so a connection left open by an earlier run is not reused.
        Database::closeShared();
        SequenzaAvvio sequence(recorder.callbacks());
        const SequenzaAvvio::Esito outcome = sequence.Main();
        // Read while the sequence object still exists; it is destroyed when start returns.
        m_progress = sequence.passiAvanzamento();
        return outcome;
    }

    QList<int> m_progress;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        ProgramFolder::setRoot(m_dir->path());
        VariabiliComuni::PercorsoReport.clear();
        // Reset because Main sets them; firstStartInAnEmptyFolder expects level 6 and a report
        // path equal to the database path.
        VariabiliComuni::LivelloUtente = 0;
    }

    void cleanup() { Database::closeShared(); }

    void firstStartInAnEmptyFolder()
    {
        Recorder recorder;
        // In an empty folder startup succeeds without any message and turns the background on.
        QCOMPARE(start(recorder), SequenzaAvvio::Esito::FinestraPrincipaleMostrata);
        QCOMPARE(recorder.mainWindowShown, 1);
        QVERIFY(recorder.messages.isEmpty());
        QCOMPARE(recorder.backgroundVisible, std::optional<bool>(true));

        const QString db = path(QStringLiteral("DataBase/Corvelta.db"));
        // Compared byte by byte so the CRLF line ends are checked too.
        QCOMPARE(FileProva::leggiByte(path(QStringLiteral("INI/SDIForm.ini"))), QByteArray("[Stile]\r\nStileMenu = 0\r\n"));
        QCOMPARE(FileProva::leggiByte(path(QStringLiteral("Documenti/Log.ini"))), QByteArray("Non Calcellare\r\n"));
        // Report.ini holds a "[Report]" line and then the database path.
        QCOMPARE(FileProva::leggiByte(path(QStringLiteral("INI/Report.ini"))), QByteArray("[Report]\r\n") + db.toUtf8() + "\r\n");
        // The fourth line of GestioneRete.INI is also the database path.
        QCOMPARE(TextFile::readLines(path(QStringLiteral("INI/GestioneRete.INI"))).value(3), db);
        QCOMPARE(VariabiliComuni::PercorsoReport, db);
        QCOMPARE(VariabiliComuni::PercorsoDatabase, db);
        QCOMPARE(VariabiliComuni::LivelloUtente, 6);
        QCOMPARE(VariabiliComuni::DataOdierna, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(Database::shared());
        QVERIFY(!FileProva::leggiByte(db).startsWith("SQLite format 3"));
        // Six progress steps, with 100 reported twice at the end.
        QCOMPARE(m_progress, QList<int>({20, 40, 60, 80, 100, 100}));
    }

    void secondStartWritesNothingAgain()
    {
        Recorder first;
        // The first run creates the four settings files.
        QCOMPARE(start(first), SequenzaAvvio::Esito::FinestraPrincipaleMostrata);
        // The user points the report database elsewhere.
        QVERIFY(TextFile::writeLines(path(QStringLiteral("INI/Report.ini")),
                                     {QStringLiteral("[Report]"), QStringLiteral("/altrove/Report.db")}));
        const QStringList files = {QStringLiteral("INI/SDIForm.ini"), QStringLiteral("Documenti/Log.ini"),
                                   QStringLiteral("INI/Report.ini"), QStringLiteral("INI/GestioneRete.INI")};
        QMap<QString, QDateTime> stamps;
        for (const QString &f : files)
            stamps[f] = QFileInfo(path(f)).lastModified();
        // A short wait, so any rewrite during the second run would give a later modification time
        // than the stamps taken.
        QTest::qWait(20);

        Recorder second;
        QCOMPARE(start(second), SequenzaAvvio::Esito::FinestraPrincipaleMostrata);
        for (const QString &f : files)
            QCOMPARE(QFileInfo(path(f)).lastModified(), stamps[f]);
        // The second run reads Report.ini instead of rewriting it, picking up the path set in
        // between.
        QCOMPARE(VariabiliComuni::PercorsoReport, QStringLiteral("/altrove/Report.db"));
    }

    void backgroundSetting_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("visible");
        // "False" or "F" hides the background, lower-case "false" does not, and only the first
        // line of the file counts.
        QTest::newRow("False hides") << QByteArray("False\r\n") << false;
        QTest::newRow("F alone hides") << QByteArray("F") << false;
        QTest::newRow("lower case stays") << QByteArray("false\r\n") << true;
        QTest::newRow("Vero stays") << QByteArray("Vero\r\n") << true;
        QTest::newRow("second line does not count") << QByteArray("Vero\r\nFalse\r\n") << true;
    }

    void backgroundSetting()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, visible);
        QDir(m_dir->path()).mkdir(QStringLiteral("INI"));
        QFile f(path(QStringLiteral("INI/SfondoVisible.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        Recorder recorder;
        QCOMPARE(start(recorder), SequenzaAvvio::Esito::FinestraPrincipaleMostrata);
        QCOMPARE(recorder.backgroundVisible, std::optional<bool>(visible));
    }

    void badSettingsEndTheProgramWithAMessage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("named");
        // An empty SfondoVisible.ini, or a Report.ini holding only its heading, ends startup with
        // a single message naming that file, before the main window.
        QTest::newRow("empty SfondoVisible.ini") << "INI/SfondoVisible.ini" << QByteArray() << "SfondoVisible.ini";
        QTest::newRow("one-line Report.ini") << "INI/Report.ini" << QByteArray("[Report]\r\n") << "Report.ini";
    }

    void badSettingsEndTheProgramWithAMessage()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, named);
        QDir(m_dir->path()).mkdir(QStringLiteral("INI"));
        QFile f(path(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        Recorder recorder;
        QCOMPARE(start(recorder), SequenzaAvvio::Esito::FineProgramma);
        QCOMPARE(recorder.mainWindowShown, 0);
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY2(recorder.messages[0].contains(named), qPrintable(recorder.messages[0]));
        // The faulty file is left as it was.
        QCOMPARE(FileProva::leggiByte(path(file)), content); // left as it was
    }

    void settingsFolderThatCannotBeMade()
    {
        // A file where the settings folder should be.
        QFile blocker(path(QStringLiteral("ini")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Recorder recorder;
        QCOMPARE(start(recorder), SequenzaAvvio::Esito::FineProgramma);
        QCOMPARE(recorder.messages.size(), 1);
        // The message names the program folder.
        QVERIFY(recorder.messages[0].contains(m_dir->path()));
        // Startup stops before the database folder is made.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("DataBase"))));
    }

    void passwordPromptIsMasked()
    {
        const SequenzaAvvio::Richiami callbacks = SequenzaAvvio::richiamiDiSistema([] {});
        bool sawMaskedPrompt = false;
        // The timer fires inside the dialog's own event loop, since chiediPassword does not return
        // until the dialog closes.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Inserisci la password per accedere al database"));
            QCOMPARE(dialog->labelText(), QStringLiteral("Inserisci la password per accedere al database"));
            auto *edit = dialog->findChild<QLineEdit *>();
            sawMaskedPrompt = edit && edit->echoMode() == QLineEdit::Password;
            dialog->setTextValue(QStringLiteral("digitata"));
            dialog->accept();
        });
        QCOMPARE(callbacks.archivio.chiediPassword(), std::optional<QString>(QStringLiteral("digitata")));
        QVERIFY(sawMaskedPrompt);

        // Closing the dialog without accepting gives no password.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QCOMPARE(callbacks.archivio.chiediPassword(), std::optional<QString>());
    }
};

QTEST_MAIN(TestSequenzaAvvio)
#include "tst_sequenzaavvio.moc"
