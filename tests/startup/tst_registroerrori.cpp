/*
 * Checks the error log writer, the notes opener and the changed-files log against a fresh
 * temporary program folder for each test. init installs a RecordingSurface and a RecordingLauncher
 * as the surface and launcher in use, so every RegistroErrori call can be judged by the banner,
 * error picture and status panels it recorded and by the open requests it made. cleanup installs
 * null for both again. The tests read back the files written under Errori, TESTI and the folder
 * root, down to single bytes where line ends or encoding matter.
 */
#include "support/FileProva.h"
#include "support/RecordingLauncher.h"

#include "startup/SuperficieSfondo.h"
#include "startup/RegistroErrori.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Records what the code under test would show instead of drawing it: the last banner, whether the
// error picture is up, and every text sent to each status panel, in order.
class RecordingSurface : public SuperficieSfondo
{
public:
    void mostraScritta(const QString &text) override { banner = text; }
    void nascondiScritta() override { banner.clear(); }
    void mostraImmagineErrore() override { errorPicture = true; }
    void nascondiImmagineErrore() override { errorPicture = false; }
    // Appends rather than replaces, so a test can check the whole sequence a panel received, as
    // firstAndSecondErrorOfAWindow does for panel 4.
    void scriviPannelloStato(int panel, const QString &text) override { panels[panel] << text; }
    // Gives the last text written to the panel. For a panel never written, value() yields an empty
    // list and value(-1) on it yields an empty string.
    QString testoPannelloStato(int panel) const override { return panels.value(panel).value(panels.value(panel).size() - 1); }

    QString banner;
    bool errorPicture = false;
    QMap<int, QStringList> panels;
};

} // namespace

class TestRegistroErrori : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so init can make a new, empty directory for each test function; replacing
    // the pointer deletes the previous QTemporaryDir, which removes its directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingSurface m_surface;
    RecordingLauncher m_launcher;

    QString programPath(const QString &relative) const { return m_dir->filePath(relative); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // From here on, the program folder resolves to the temporary directory, so the logs land
        // there and programPath finds them.
        ProgramFolder::setRoot(m_dir->path());
        // Clears the banner, picture flag and panels left by the previous test; the same object is
        // then installed again.
        m_surface = RecordingSurface();
        SuperficieSfondo::installa(&m_surface);
        m_launcher.requests.clear();
        // Reset because brogliaccioReportsAnEditorThatDoesNotStart sets it to false.
        m_launcher.succeed = true;
        DesktopLauncher::install(&m_launcher);
    }

    void cleanup()
    {
        SuperficieSfondo::installa(nullptr);
        DesktopLauncher::install(nullptr);
    }

    void firstAndSecondErrorOfAWindow()
    {
        const AppError missingObject{91, QStringLiteral("Variabile oggetto non impostata")};
        // First error of window FrmCreaCond in a folder with no Errori: the folder is made with
        // its marker file LogErr.Log, and the entry goes to "Err" plus the window name plus
        // ".txt".
        RegistroErrori::ScriviLogErrore(QStringLiteral("FrmCreaCond"), QStringLiteral("Form_DblClick "), missingObject);

        QCOMPARE(FileProva::leggiByte(programPath(QStringLiteral("Errori/LogErr.Log"))), QByteArray("Log\r\n"));
        const QString logPath = programPath(QStringLiteral("Errori/ErrFrmCreaCond.txt"));
        QStringList lines = TextFile::readLines(logPath);
        // One entry is six lines: a rule of 98 dashes, the heading with date and time, the rule
        // again, the procedure, "number * description" and an empty line.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QString(98, QLatin1Char('-')));
        QVERIFY(QRegularExpression(QStringLiteral("^Log errore  \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(lines[1]).hasMatch());
        // The pattern above accepts any date shape; this line pins it to today in day/month/year
        // order.
        QVERIFY(lines[1].contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
        QCOMPARE(lines[2], lines[0]);
        // The procedure name is written as given, so its trailing space survives after "Procedura
        // : ".
        QCOMPARE(lines[3], QStringLiteral("Procedura : Form_DblClick "));
        QCOMPARE(lines[4], QStringLiteral("91 * Variabile oggetto non impostata"));
        QCOMPARE(lines[5], QString());
        QVERIFY(FileProva::leggiByte(logPath).endsWith("\r\n\r\n"));

        // The background window shows the error picture and ends on the description.
        QVERIFY(m_surface.errorPicture);
        // Panel 4 is written twice, first with procedure and error number and then with the
        // description, which is the text left shown.
        QCOMPARE(m_surface.panels[4],
                 QStringList({QStringLiteral("Procedura Form_DblClick  - Errore:91"),
                              QStringLiteral("Variabile oggetto non impostata")}));

        RegistroErrori::ScriviLogErrore(QStringLiteral("FrmCreaCond"), QStringLiteral("MnuAdd_Click "),
                                  AppError{3021, QStringLiteral("Nessun record corrente")});
        lines = TextFile::readLines(logPath);
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines[9], QStringLiteral("Procedura : MnuAdd_Click "));
    }

    void windowVariantRewritesAMissingMarker()
    {
        // A lower-case "errori" exists beforehand but holds no marker.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("errori")));
        RegistroErrori::ScriviLogErrore(QStringLiteral("GestioneRete"), QStringLiteral("P "), AppError{5, QStringLiteral("x")});
        // Found without regard to case: no second folder.
        QCOMPARE(FileProva::leggiByte(programPath(QStringLiteral("errori/LogErr.Log"))), QByteArray("Log\r\n"));
        QVERIFY(QFile::exists(programPath(QStringLiteral("errori/ErrGestioneRete.txt"))));
        // The existing folder is reused instead of a new "Errori" being made beside it.
        QVERIFY(!QDir(programPath(QStringLiteral("Errori"))).exists());
    }

    void moduleVariant()
    {
        // With an existing folder the marker is not written.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Errori")));
        // The module variant logs to ErrModNetServer.txt whatever procedure it is given.
        RegistroErrori::ScriviLogErroreModulo(QStringLiteral("Main "), QStringLiteral("Disco pieno"),
                                        AppError{61, QStringLiteral("Disco pieno")});
        // Errori already exists, so no marker is added to it.
        QVERIFY(!QFile::exists(programPath(QStringLiteral("Errori/LogErr.Log"))));
        const QStringList lines = TextFile::readLines(programPath(QStringLiteral("Errori/ErrModNetServer.txt")));
        QCOMPARE(lines.value(3), QStringLiteral("Procedura : Main "));
        QCOMPARE(lines.value(4), QStringLiteral("Disco pieno"));
    }

    void moduleVariantCreatesFolderAndMarker()
    {
        // With no Errori at all, the module variant makes both the folder and its marker.
        RegistroErrori::ScriviLogErroreModulo(QStringLiteral("Main "), QStringLiteral("x"), AppError{1, QStringLiteral("x")});
        QCOMPARE(FileProva::leggiByte(programPath(QStringLiteral("Errori/LogErr.Log"))), QByteArray("Log\r\n"));
    }

    void unwritableLogIsPassedOver()
    {
        // A file where the folder should be: nothing can be written, the window is still told.
        QFile blocker(programPath(QStringLiteral("Errori")));
        // A plain file named Errori keeps the folder from being made, so neither marker nor log
        // can be written.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RegistroErrori::ScriviLogErrore(QStringLiteral("Menu"), QStringLiteral("P "), AppError{7, QStringLiteral("Memoria esaurita")});
        // The failed write raises nothing: the background still gets the error picture and the
        // description on panel 4.
        QVERIFY(m_surface.errorPicture);
        QCOMPARE(m_surface.panels[4].last(), QStringLiteral("Memoria esaurita"));
    }

    void brogliaccioWritesHeaderOnce()
    {
        // No notes file exists yet, so Brogliaccio writes an eight-line header and then asks the
        // launcher to open the file.
        AppError error;
        QVERIFY(RegistroErrori::Brogliaccio(QStringLiteral("GestioneRete"), &error));
        const QString path = programPath(QStringLiteral("TESTI/GestioneRete.txt"));
        const QStringList lines = TextFile::readLines(path);
        QCOMPARE(lines.size(), 8);
        // The rule is 17 spaces, 34 dashes and one trailing space: 52 characters.
        QCOMPARE(lines[0], QString(17, QLatin1Char(' ')) + QString(34, QLatin1Char('-')) + QLatin1Char(' '));
        // The heading names the file with its .txt extension and ends with today's date.
        QCOMPARE(lines[1], QStringLiteral("..................* Procedura GestioneRete.txt *   - ")
                               + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(lines[2], lines[0]);
        QCOMPARE(lines[3], QString());
        QCOMPARE(lines[6], QStringLiteral(".................. Il Programmatore apporrà sucessivamente un visto e data sulle "));
        // "à" is one byte on disk.
        QVERIFY(FileProva::leggiByte(path).contains("apporr\xE0 "));
        QCOMPARE(m_launcher.requests.size(), 1);
        QCOMPARE(m_launcher.requests[0].kind, QStringLiteral("text"));
        // Compared by canonical path, since the temporary directory may be reached through a
        // symbolic link and the two strings could then differ.
        QCOMPARE(QFileInfo(m_launcher.requests[0].target).canonicalFilePath(), QFileInfo(path).canonicalFilePath());

        // An existing notes file is opened untouched.
        QVERIFY(TextFile::writeLines(path, {QStringLiteral("appunti miei")}));
        // Called without the error argument, so that parameter has a default.
        QVERIFY(RegistroErrori::Brogliaccio(QStringLiteral("GestioneRete")));
        QCOMPARE(TextFile::readLines(path), QStringList{QStringLiteral("appunti miei")});
        // The untouched file is still opened: one more request.
        QCOMPARE(m_launcher.requests.size(), 2);
    }

    void brogliaccioReportsAnEditorThatDoesNotStart()
    {
        m_launcher.succeed = false;
        AppError error;
        // When the launcher fails, Brogliaccio returns false and fills the error passed in.
        QVERIFY(!RegistroErrori::Brogliaccio(QStringLiteral("Menu"), &error));
        QVERIFY(error.isError());
        QCOMPARE(m_launcher.requests.size(), 2); // tried once more
    }

    void registraFileModificato()
    {
        const QString today = QLatin1Char('[') + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(']');
        // The changed-files log sits at the root of the program folder.
        const QString logPath = RegistroErrori::percorsoLogModificati();
        QCOMPARE(logPath, programPath(QStringLiteral("FileModificati.log")));

        // A source file that does not exist: nothing happens.
        QVERIFY(RegistroErrori::RegistraFileModificato(RegistroErrori::percorsoSorgente(QStringLiteral("Menu"))));
        QVERIFY(!QFile::exists(logPath));

        const QString menu = RegistroErrori::percorsoSorgente(QStringLiteral("Menu"));
        const QString cond = RegistroErrori::percorsoSorgente(QStringLiteral("FrmCreaCond"));
        // A source path is the window name plus ".cpp" at the folder root.
        QCOMPARE(menu, programPath(QStringLiteral("Menu.cpp")));
        QVERIFY(TextFile::writeLines(menu, {QStringLiteral("//")}));
        QVERIFY(TextFile::writeLines(cond, {QStringLiteral("//")}));

        QVERIFY(RegistroErrori::RegistraFileModificato(menu));
        // Logging Menu twice adds it once: a path already in today's section is not repeated.
        QVERIFY(RegistroErrori::RegistraFileModificato(menu));
        QVERIFY(RegistroErrori::RegistraFileModificato(cond));
        // The first entry opens a section headed by today's date in square brackets.
        QCOMPARE(TextFile::readLines(logPath), QStringList({today, menu, cond}));

        // A file last changed before today adds nothing.
        QFile old(cond);
        QVERIFY(old.open(QIODevice::ReadWrite));
        // Backdates FrmCreaCond.cpp by one day.
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        old.close();
        // The log now holds only an older day's section, listing Menu.
        QVERIFY(TextFile::writeLines(logPath, {QStringLiteral("[01/01/2020]"), menu}));
        // FrmCreaCond, changed yesterday, is left out; Menu, changed today but listed only under
        // the old day, gets a new section for today.
        QVERIFY(RegistroErrori::RegistraFileModificato(cond));
        QVERIFY(RegistroErrori::RegistraFileModificato(menu));
        // Logged on an earlier day only: a new section for today.
        QCOMPARE(TextFile::readLines(logPath), QStringList({QStringLiteral("[01/01/2020]"), menu, today, menu}));
    }
};

QTEST_GUILESS_MAIN(TestRegistroErrori)
#include "tst_registroerrori.moc"
