/*
 * Tests TextFile's conversion between text and bytes, and its line-based file operations. encode
 * produces Windows-1252 bytes: it composes combining accents, strips accents the code page lacks
 * and writes '?' for characters with no base letter. decode reads valid UTF-8, with or without a
 * byte-order mark, and otherwise reads Windows-1252. Reads accept CRLF, LF or a lone CR, and
 * writes end every line with CRLF. Writing switches to UTF-8 when the text would not read back
 * exactly as 1252, and appending keeps the encoding of an existing file. Failures come back
 * through AppError with the path and an Italian reason. init gives each test function a new
 * temporary folder.
 */
#include "support/FileProva.h"

#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstTextFile : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before every test function; replacing the unique_ptr destroys the previous
    // folder and its files.
    void init();

    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void writesWindows1252WithCrLf();
    void readsLineEnds_data();
    void readsLineEnds();
    void readsUtf8SavedByAnEditor();
    void writeTextMakesEveryLineEndCrLf();
    void appendAddsToTheEnd();
    void textOutside1252ReadsBackExactly_data();
    void textOutside1252ReadsBackExactly();
    void appendFollowsTheFilesEncoding_data();
    void appendFollowsTheFilesEncoding();
    void reportsFailures_data();
    void reportsFailures();
    void replacesAFileInAFolderItCannotAddTo();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Writes raw bytes without going through TextFile, so tests control the exact encoding and
    // line ends they read back.
    void putBytes(const QString &name, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstTextFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TstTextFile::putBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The byte count written must equal the size, or the file would be shorter than the row
    // expects.
    QCOMPARE(file.write(bytes), bytes.size());
}

void TstTextFile::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << "Assemblea 12" << QByteArray("Assemblea 12");
    // U+2019 maps to byte 0x92 in Windows-1252.
    QTest::newRow("typographic apostrophe") << QString::fromUtf8("l’anno") << QByteArray("l\x92" "anno");
    QTest::newRow("accented letters") << QString::fromUtf8("àèéìòù") << QByteArray("\xe0\xe8\xe9\xec\xf2\xf9");
    QTest::newRow("euro, quotes, dash") << QString::fromUtf8("€ “x” – …") << QByteArray("\x80 \x93x\x94 \x96 \x85");
    // The e followed by U+0301 is composed into é, which is the single byte 0xE9.
    QTest::newRow("combining accent composed") << QString::fromUtf8("perche\u0301") << QByteArray("perch\xe9");
    // ő has no 1252 byte, so it falls back to its base letter o.
    QTest::newRow("letter outside 1252 loses its accent") << QString::fromUtf8("Erdős") << QByteArray("Erdos");
    // Ł has no base letter to fall back to and becomes '?'; ó is kept as 0xF3 and ź becomes z.
    QTest::newRow("letter without a base") << QString::fromUtf8("Łódź") << QByteArray("?\xf3" "dz");
    QTest::newRow("ideograph") << QString::fromUtf8("a中b") << QByteArray("a?b");
    // The emoji is two UTF-16 units in QString yet gives a single '?'.
    QTest::newRow("emoji is one question mark") << QString::fromUtf8("ok \U0001F600!") << QByteArray("ok ?!");
}

void TstTextFile::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TextFile::encode(text), bytes);
}

void TstTextFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // 0x92 on its own is not valid UTF-8, so the whole buffer is read as 1252.
    QTest::newRow("windows-1252") << QByteArray("l\x92" "anno citt\xe0 \x80") << QString::fromUtf8("l’anno città €");
    QTest::newRow("valid utf-8") << QByteArray("l’anno città €") << QString::fromUtf8("l’anno città €");
    // The byte-order mark is removed rather than kept as a character.
    QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xef\xbb\xbf" "città") << QString::fromUtf8("città");
    QTest::newRow("ascii") << QByteArray("Log") << QStringLiteral("Log");
    // 0xC3 must be followed by a continuation byte, and '(' is not one, so the buffer falls back
    // to 1252, where 0xC3 is Ã.
    QTest::newRow("broken utf-8 is 1252") << QByteArray("\xc3(") << QString::fromUtf8("Ã(");
}

void TstTextFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(TextFile::decode(bytes), text);
}

void TstTextFile::writesWindows1252WithCrLf()
{
    // Each line, the empty last one included, ends with CRLF, so the file ends in "\r\n\r\n".
    const QStringList lines{QString::fromUtf8("Città di Forlì"), QString::fromUtf8("l’assemblea"), QString()};
    // The error starts filled in, so the check after the write shows that success clears it.
    AppError error{ErrorNumber::FileReadFailed, QStringLiteral("vecchio")};
    QVERIFY(TextFile::writeLines(path("Conta.txt"), lines, &error));
    QVERIFY(!error);
    // ì is written as 0xEC, and the empty last line reads back as an empty string.
    QCOMPARE(FileProva::leggiByte(path("Conta.txt")), QByteArray("Citt\xe0 di Forl\xec\r\nl\x92" "assemblea\r\n\r\n"));
    QCOMPARE(TextFile::readLines(path("Conta.txt")), lines);

    // Writing again replaces the file.
    QVERIFY(TextFile::writeLines(path("Conta.txt"), {QStringLiteral("1")}));
    // The previous content is gone entirely, not merely overwritten at the start.
    QCOMPARE(FileProva::leggiByte(path("Conta.txt")), QByteArray("1\r\n"));
}

void TstTextFile::readsLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("all");

    // readAll turns every line end into CRLF and keeps whether the last line was closed. readLines
    // does not add an empty line after a final terminator.
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << "a\r\nb\r\n";
    QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList{"a", "b"} << "a\r\nb\r\n";
    QTest::newRow("mixed, last line open") << QByteArray("a\r\nb\nc") << QStringList{"a", "b", "c"} << "a\r\nb\r\nc";
    // "\r\nx\n\n" gives "", "x", "": the last "\n" closes the empty third line and does not start
    // a fourth.
    QTest::newRow("empty lines kept") << QByteArray("\r\nx\n\n") << QStringList{"", "x", ""} << "\r\nx\r\n\r\n";
    // A lone CR counts as a line end.
    QTest::newRow("lone cr") << QByteArray("a\rb") << QStringList{"a", "b"} << "a\r\nb";
    // An empty file gives no lines, an empty string and no error.
    QTest::newRow("empty file") << QByteArray() << QStringList() << "";
}

void TstTextFile::readsLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QString, all);
    putBytes("f.txt", bytes);

    AppError error;
    QCOMPARE(TextFile::readLines(path("f.txt"), &error), lines);
    QVERIFY(!error);
    QCOMPARE(TextFile::readAll(path("f.txt"), &error), all);
    QVERIFY(!error);
}

void TstTextFile::readsUtf8SavedByAnEditor()
{
    // The literal's bytes are UTF-8 with LF endings, as an editor would save them, and they are
    // read as UTF-8.
    putBytes("Convoca.txt", QByteArray("Egregio Sig. D’Amico,\nl’assemblea è convocata\n"));
    QCOMPARE(TextFile::readLines(path("Convoca.txt")),
             (QStringList{QString::fromUtf8("Egregio Sig. D’Amico,"), QString::fromUtf8("l’assemblea è convocata")}));

    // Saved again by the program, it is back in 1252.
    QVERIFY(TextFile::writeLines(path("Convoca.txt"), TextFile::readLines(path("Convoca.txt"))));
    // All of this text fits in 1252, so rewriting stores ’ as 0x92 and è as 0xE8, with CRLF
    // endings.
    QCOMPARE(FileProva::leggiByte(path("Convoca.txt")), QByteArray("Egregio Sig. D\x92" "Amico,\r\nl\x92" "assemblea \xe8 convocata\r\n"));
}

void TstTextFile::writeTextMakesEveryLineEndCrLf()
{
    // LF, CRLF and a lone CR each become CRLF, and the open last line gets no line end added.
    QVERIFY(TextFile::writeText(path("Verbale.txt"), QStringLiteral("uno\ndue\r\ntre\rquattro")));
    QCOMPARE(FileProva::leggiByte(path("Verbale.txt")), QByteArray("uno\r\ndue\r\ntre\r\nquattro"));
}

void TstTextFile::appendAddsToTheEnd()
{
    // The file does not exist yet, and appendLines creates it.
    QVERIFY(TextFile::appendLines(path("ErrMenu.txt"), {QStringLiteral("primo")}));
    QVERIFY(TextFile::appendLines(path("ErrMenu.txt"), {QString::fromUtf8("però"), QString()}));
    // ò is written as 0xF2, and the empty second line adds one more CRLF.
    QCOMPARE(FileProva::leggiByte(path("ErrMenu.txt")), QByteArray("primo\r\nper\xf2\r\n\r\n"));
}

void TstTextFile::textOutside1252ReadsBackExactly_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");

    // Ł, ź and 王 have no Windows-1252 byte.
    const QString cartella = QString::fromUtf8("/home/anna/Łódź 王/DataBase/");
    // The location file's lines, with a program folder the code page cannot hold.
    const QStringList rete{QStringLiteral("[Gestione database]"), QString(), QStringLiteral("[Gestione database Aziendale]"),
                           cartella, QStringLiteral("Corvelta.db"), QString()};
    // One line outside 1252 makes the whole file UTF-8, the plain ASCII lines included.
    QTest::newRow("folder outside 1252: utf-8") << rete << QByteArray("[Gestione database]\r\n\r\n[Gestione database Aziendale]\r\n"
                                                            "/home/anna/\xc5\x81\xc3\xb3" "d\xc5\xba \xe7\x8e\x8b/DataBase/\r\n"
                                                            "Corvelta.db\r\n\r\n");
    QTest::newRow("letter outside 1252 keeps its accent") << QStringList{QString::fromUtf8("Erdős")}
                                                          << QByteArray("Erd\xc5\x91s\r\n");
    // Text that fits in 1252 is written as 1252, even though UTF-8 could also hold it.
    QTest::newRow("1252 text stays 1252") << QStringList{QString::fromUtf8("Città l’assemblea €")}
                                          << QByteArray("Citt\xe0 l\x92" "assemblea \x80\r\n");
    // Its 1252 bytes would read back as UTF-8 ("é"): written as UTF-8 instead.
    QTest::newRow("1252 text that looks like utf-8") << QStringList{QString::fromUtf8("Ã©")}
                                                     << QByteArray("\xc3\x83\xc2\xa9\r\n");
}

void TstTextFile::textOutside1252ReadsBackExactly()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    // Each row must give the exact bytes and then read back as the same lines.
    QVERIFY(TextFile::writeLines(path("GestioneRete.INI"), lines));
    QCOMPARE(FileProva::leggiByte(path("GestioneRete.INI")), bytes);
    QCOMPARE(TextFile::readLines(path("GestioneRete.INI")), lines);

    // Joined with CRLF and no final line end, the text must come back unchanged from readAll.
    const QString text = lines.join(QStringLiteral("\r\n"));
    QVERIFY(TextFile::writeText(path("Testo.txt"), text));
    QCOMPARE(TextFile::readAll(path("Testo.txt")), text);
}

void TstTextFile::appendFollowsTheFilesEncoding_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("after");

    const QString lodz = QString::fromUtf8("Łódź");
    // With no file, the text alone decides: Łódź needs UTF-8.
    QTest::newRow("no file, text outside 1252") << QByteArray() << lodz << QByteArray("\xc5\x81\xc3\xb3" "d\xc5\xba\r\n");
    // An ASCII-only file fixes no encoding, so the text decides here as well.
    QTest::newRow("ascii file, text outside 1252") << QByteArray("Log\r\n") << lodz
                                                   << QByteArray("Log\r\n\xc5\x81\xc3\xb3" "d\xc5\xba\r\n");
    // The existing file is UTF-8, so the appended text is also UTF-8 even though it fits in 1252.
    QTest::newRow("utf-8 file, 1252 text") << QByteArray("citt\xc3\xa0\r\n") << QString::fromUtf8("però")
                                           << QByteArray("citt\xc3\xa0\r\nper\xc3\xb2\r\n");
    // The existing file is 1252, so the append stays 1252 and Łódź loses Ł as '?' and ź as z.
    QTest::newRow("1252 file, text outside 1252") << QByteArray("citt\xe0\r\n") << lodz
                                                  << QByteArray("citt\xe0\r\n?\xf3" "dz\r\n");
}

void TstTextFile::appendFollowsTheFilesEncoding()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, line);
    QFETCH(QByteArray, after);
    // An empty before leaves the file absent, which tests appending to a file that does not exist.
    if (!before.isEmpty())
        putBytes("Log.txt", before);
    QVERIFY(TextFile::appendLines(path("Log.txt"), {line}));
    QCOMPARE(FileProva::leggiByte(path("Log.txt")), after);
}

void TstTextFile::reportsFailures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("reason");

    QTest::newRow("read missing file") << "read" << "Manca.txt" << ErrorNumber::FileReadFailed << "il file non esiste";
    QTest::newRow("read a folder") << "read" << "cartella" << ErrorNumber::FileReadFailed << "è una cartella";
    QTest::newRow("write into missing folder") << "write" << "Manca/Conta.txt" << ErrorNumber::FileWriteFailed
                                               << "la cartella non esiste";
    QTest::newRow("write over a folder") << "write" << "cartella" << ErrorNumber::FileWriteFailed << "è una cartella";
    QTest::newRow("append into missing folder") << "append" << "Manca/Log.txt" << ErrorNumber::FileWriteFailed
                                                << "la cartella non esiste";
}

void TstTextFile::reportsFailures()
{
    QFETCH(QString, operation);
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, reason);
    // The folder exists in every row, so the read and write rows named "cartella" hit a directory.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("cartella")));

    AppError error;
    bool succeeded = false;
    if (operation == QLatin1String("read")) {
        // A failed read returns an empty list, so success is judged only by whether error is set.
        const QStringList lines = TextFile::readLines(path(name), &error);
        succeeded = !error;
        QVERIFY(lines.isEmpty());
    } else if (operation == QLatin1String("write")) {
        succeeded = TextFile::writeLines(path(name), {QStringLiteral("x")}, &error);
    } else {
        succeeded = TextFile::appendLines(path(name), {QStringLiteral("x")}, &error);
    }
    QVERIFY(!succeeded);
    QCOMPARE(error.number, number);
    // The description must hold the full path as well as the Italian reason.
    QVERIFY2(error.description.contains(path(name)), qPrintable(error.description));
    QVERIFY2(error.description.contains(reason), qPrintable(error.description));
}

void TstTextFile::replacesAFileInAFolderItCannotAddTo()
{
    // The file may be written although no new file (a temporary copy) can be made beside it.
    putBytes("Report.ini", "vecchio\r\n");
    // With only read and execute permission the folder accepts no new entries, though the existing
    // file stays writable.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    AppError error;
    const bool written = TextFile::writeLines(path("Report.ini"), {QStringLiteral("nuovo")}, &error);
    // Permissions are restored before any check, because a failing QVERIFY returns early and would
    // leave the folder for QTemporaryDir unable to remove its contents.
    QVERIFY(QFile::setPermissions(m_dir->path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY2(written, qPrintable(error.description));
    QCOMPARE(FileProva::leggiByte(path("Report.ini")), QByteArray("nuovo\r\n"));
}

QTEST_GUILESS_MAIN(TstTextFile)
#include "tst_textfile.moc"
