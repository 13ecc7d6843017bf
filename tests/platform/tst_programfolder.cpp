/*
 * Tests ProgramFolder's path rules against a fresh temporary root that init sets before each test
 * and cleanup clears after it. resolve has to match existing entries without regard to case, keep
 * missing parts as given, and return empty for paths that climb out with .. or name a drive or a
 * network share. ensureFolder has to reuse a folder already there in any spelling rather than make
 * a second one, and refuse anything it cannot create inside the root. safeFileName has to replace
 * only what a file name cannot hold and cut long names by UTF-8 size. The relative helper turns
 * absolute results into short strings that the data rows compare.
 */
#include "platform/files/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resolvesWithoutRegardToCase_data();
    void resolvesWithoutRegardToCase();
    void prefersExactSpellingAndFolders();
    void ensureFolderFindsOrCreatesCanonically_data();
    void ensureFolderFindsOrCreatesCanonically();
    void ensureFolderRefusesWhatItCannotCreate();
    void safeFileName_data();
    void safeFileName();
    void safeFileNameCutsLongNamesKeepingTheExtension();

private:
    QString relative(const QString &absolute) const;
    void touch(const QString &relativePath);

    // Owned by the test: created in init and deleted in cleanup, after the root has been cleared.
    QTemporaryDir *m_dir = nullptr;
};

void TstProgramFolder::init()
{
    // A new directory for each test and data row, so files touched by one row never show up in the
    // next.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    ProgramFolder::setRoot(m_dir->path());
}

void TstProgramFolder::cleanup()
{
    // Cleared before the directory is deleted, so ProgramFolder never keeps a root that has
    // already been removed.
    ProgramFolder::setRoot(QString());
    delete m_dir;
    m_dir = nullptr;
}

// The resolved path relative to the program folder, "<root>" for the folder itself.
QString TstProgramFolder::relative(const QString &absolute) const
{
    // Empty in gives empty out, which matches the empty expected value that marks a refused path.
    if (absolute.isEmpty())
        return QString();
    if (absolute == ProgramFolder::root())
        return QStringLiteral("<root>");
    // The appended '/' keeps a sibling that shares the root as a prefix from passing as inside,
    // for example root /tmp/x against /tmp/xy/a.
    if (!absolute.startsWith(ProgramFolder::root() + QLatin1Char('/')))
        return QStringLiteral("<outside> ") + absolute;
    // Drops the root and its separator: root /tmp/x with /tmp/x/INI/Conta.txt gives INI/Conta.txt.
    return absolute.mid(ProgramFolder::root().size() + 1);
}

// Parent folders are made first. A failing QVERIFY here returns from touch only, not from the test
// that called it.
void TstProgramFolder::touch(const QString &relativePath)
{
    const QString path = m_dir->filePath(relativePath);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TstProgramFolder::resolvesWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("lower case finds INI/Conta.txt") << "ini/conta.txt" << "INI/Conta.txt";
    QTest::newRow("backslashes and leading separator") << "\\Ini\\CONTA.TXT" << "INI/Conta.txt";
    QTest::newRow("leading slash") << "/documenti/log.ini" << "Documenti/Log.ini";
    QTest::newRow("dot parts and doubled separators") << "./INI//./conta.txt" << "INI/Conta.txt";
    // Existing entries come back in their stored case, while a missing last part keeps the
    // spelling it was given.
    QTest::newRow("missing file keeps its spelling") << "ini/Nuovo.TXT" << "INI/Nuovo.TXT";
    // A missing first folder is spelled Errori here, while the next row keeps altro exactly as
    // given.
    QTest::newRow("missing canonical folder") << "errori\\ErrMenu.txt" << "Errori/ErrMenu.txt";
    QTest::newRow("missing other folder") << "altro/Dati.txt" << "altro/Dati.txt";
    QTest::newRow("file beside the executable") << "direct.TXT" << "Direct.txt";
    QTest::newRow("empty is the program folder") << "" << "<root>";
    QTest::newRow("separator alone is the program folder") << "\\" << "<root>";
    // Every .. part is refused, even one that would stay inside after cancelling out, as in the
    // backslash row below.
    QTest::newRow("parent part") << "../segreto.txt" << "";
    QTest::newRow("parent part inside") << "INI/../../segreto.txt" << "";
    QTest::newRow("parent part with backslashes") << "ini\\..\\conta.txt" << "";
    // Drive letters in either case and a leading double backslash are refused rather than
    // resolved.
    QTest::newRow("drive letter") << "C:\\FileModificati.log" << "";
    QTest::newRow("drive letter lower case") << "c:/PicPrev.bmp" << "";
    QTest::newRow("network path") << "\\\\server\\share\\x.txt" << "";
}

void TstProgramFolder::resolvesWithoutRegardToCase()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    // These files are made in every row, since init gives each row an empty root.
    touch(QStringLiteral("INI/Conta.txt"));
    touch(QStringLiteral("Documenti/Log.ini"));
    touch(QStringLiteral("Direct.txt"));

    QCOMPARE(relative(ProgramFolder::resolve(given)), expected);
}

void TstProgramFolder::prefersExactSpellingAndFolders()
{
    // On a case-sensitive file system both spellings can exist side by side, and an exact match is
    // then expected to win over a case-insensitive one.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("INI")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("ini")));
    QCOMPARE(relative(ProgramFolder::resolve(QStringLiteral("ini/a.txt"))), QStringLiteral("ini/a.txt"));
    QCOMPARE(relative(ProgramFolder::resolve(QStringLiteral("INI/a.txt"))), QStringLiteral("INI/a.txt"));

    // A file named like the folder must not stand in for it in the middle of a path.
    touch(QStringLiteral("testi"));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("TESTI")));
    // Only TESTI is a folder, so the middle part resolves to it even though a file named testi
    // also matches without regard to case.
    QCOMPARE(relative(ProgramFolder::resolve(QStringLiteral("Testi/Menu.txt"))), QStringLiteral("TESTI/Menu.txt"));
}

void TstProgramFolder::ensureFolderFindsOrCreatesCanonically_data()
{
    QTest::addColumn<QString>("existing"); // a folder made before, or empty
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("expected");

    QTest::newRow("missing ini is created as INI") << "" << "ini" << "INI";
    QTest::newRow("missing documenti") << "" << "\\documenti" << "Documenti";
    QTest::newRow("existing other spelling is kept") << "DOCUMENTI" << "Documenti" << "DOCUMENTI";
    // The existing top folder keeps its lower-case spelling, and the missing part below it is
    // created as asked.
    QTest::newRow("nested below an existing folder") << "convocazioni" << "Convocazioni/2024" << "convocazioni/2024";
    QTest::newRow("nested, all missing") << "" << "picture/Anteprime" << "Picture/Anteprime";
    QTest::newRow("a name of our own") << "" << "Archivio" << "Archivio";
}

void TstProgramFolder::ensureFolderFindsOrCreatesCanonically()
{
    QFETCH(QString, existing);
    QFETCH(QString, asked);
    QFETCH(QString, expected);
    if (!existing.isEmpty())
        QVERIFY(QDir(m_dir->path()).mkpath(existing));

    const QString path = ProgramFolder::ensureFolder(asked);
    QCOMPARE(relative(path), expected);
    QVERIFY(QFileInfo(path).isDir());
    // folderExists has to agree with ensureFolder for the spelling that was asked, not only for
    // the one created.
    QVERIFY(ProgramFolder::folderExists(asked));
    // One folder per name: no second spelling appears beside the first.
    const QString top = expected.section(QLatin1Char('/'), 0, 0);
    const QStringList tops = QDir(m_dir->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(tops, QStringList{top});
}

void TstProgramFolder::ensureFolderRefusesWhatItCannotCreate()
{
    // A second directory that really exists, so the escape path names a real place outside the
    // root.
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString escape = QStringLiteral("../") + QFileInfo(outside.path()).fileName() + QStringLiteral("/fuori");
    // Moving the root one level down makes ../fuori land inside m_dir, where the check below can
    // see that nothing was created.
    ProgramFolder::setRoot(m_dir->filePath(QStringLiteral("programma")));
    QVERIFY(QDir().mkpath(ProgramFolder::root()));

    QCOMPARE(ProgramFolder::ensureFolder(escape), QString());
    QCOMPARE(ProgramFolder::ensureFolder(QStringLiteral("../fuori")), QString());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("fuori"))));
    // .. alone is not reported as an existing folder, even though the parent directory does exist.
    QVERIFY(!ProgramFolder::folderExists(QStringLiteral("..")));

    // A file standing where the folder should be.
    ProgramFolder::setRoot(m_dir->path());
    touch(QStringLiteral("Versioni"));
    // The file blocks the folder: the call returns empty and the file is left as it was.
    QCOMPARE(ProgramFolder::ensureFolder(QStringLiteral("versioni")), QString());
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("Versioni"))).isFile());
}

void TstProgramFolder::safeFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // These rows expect letters, accents, apostrophes and ordinary punctuation to pass through
    // unchanged, and each character a name cannot hold to become one underscore.
    QTest::newRow("plain name") << "Rossi Mario" << "Rossi Mario";
    QTest::newRow("accents and apostrophe") << "D'Agostino Niccolò Ñandú" << "D'Agostino Niccolò Ñandú";
    QTest::newRow("typographic apostrophe stays") << QString::fromUtf8("D’Amico") << QString::fromUtf8("D’Amico");
    QTest::newRow("typed date with slashes") << "05/03/2024" << "05_03_2024";
    QTest::newRow("backslash and colon") << "a\\b:c" << "a_b_c";
    QTest::newRow("characters Windows refuses") << "a*b?c\"d<e>f|g" << "a_b_c_d_e_f_g";
    // \x7f counts as a control character here: tab, newline and \x7f each become one underscore,
    // which gives a_b_c_.
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc\x7f") << "a_b_c_";
    // U+202E, which reverses how the text after it is displayed, is replaced by an underscore; the
    // .exe after it is left as is.
    QTest::newRow("right-to-left override") << QString::fromUtf8("abc\u202Etxt.exe") << "abc_txt.exe";
    // A no-break space becomes a plain space rather than an underscore.
    QTest::newRow("no-break space becomes a blank") << QString::fromUtf8("Via\u00A0Roma") << "Via Roma";
    QTest::newRow("other punctuation stays") << "Rossi & C. (s.r.l.), 3-4_5" << "Rossi & C. (s.r.l.), 3-4_5";
    // Slashes become underscores while the dots stay, so the result is a single name with no path
    // parts.
    QTest::newRow("path climbing") << "../../etc/passwd" << ".._.._etc_passwd";
    // Names made only of dots have each dot replaced, since . and .. name directories rather than
    // files.
    QTest::newRow("dot") << "." << "_";
    QTest::newRow("dot dot") << ".." << "__";
    // Empty input gives a single underscore, so the result is never empty.
    QTest::newRow("empty") << "" << "_";
    // A lone high surrogate has no UTF-8 form and is replaced by one underscore.
    QTest::newRow("lone surrogate") << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << "a_b";
}

void TstProgramFolder::safeFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(ProgramFolder::safeFileName(name), expected);
}

void TstProgramFolder::safeFileNameCutsLongNamesKeepingTheExtension()
{
    const QString longName = QString(300, QChar(0x00E8)) + QStringLiteral(".Txt"); // 'è' is two bytes
    const QString safe = ProgramFolder::safeFileName(longName);
    // 300 è take 600 UTF-8 bytes and .Txt adds 4 more. A cut by character count to 240 would still
    // leave 480 bytes, so the limit has to be measured in bytes.
    QVERIFY(safe.toUtf8().size() <= 240);
    // The cut comes out of the stem, so .Txt is kept with at least one è in front of it.
    QVERIFY(safe.endsWith(QStringLiteral("è.Txt")));

    // The cut name can be written.
    QFile file(m_dir->filePath(safe));
    // Opening the file for writing shows that the file system accepts the cut name.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

QTEST_GUILESS_MAIN(TstProgramFolder)
#include "tst_programfolder.moc"
