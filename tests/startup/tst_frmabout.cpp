/*
 * Tests the about window: its labels, taken from a version record and from a program file's
 * modification time; F1 help, driven by INI/MyHelp.ini and the Documenti folder; direct
 * help-context calls; the double click that writes the description to a text file and opens it;
 * and Escape. Each test gets a fresh temporary root, set as the program folder, and a recording
 * launcher that captures open requests instead of carrying them out. The help object and help path
 * are process-wide and outlive the windows that set them, so init and cleanup clear them. This
 * keeps one test from seeing another's help.
 */
#include "support/RecordingLauncher.h"

#include "startup/FrmAbout.h"
#include "startup/GestioneRete.h"
#include "startup/VariabiliComuni.h"
#include "startup/cHtmlHelp.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

class TestFrmAbout : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingLauncher m_launcher;

    QString root() const { return m_dir->path(); }

    static VersioneProgramma version(const QString &description = QStringLiteral("Gestione Assemblee"))
    {
        // Version 2.2.95 gives label 9 "Versione 2.2.95". The last field is shown as label 8, and
        // it is also the name of the file at the root whose modification date the labels test
        // checks in label 10.
        return {2, 2, 95, description, QStringLiteral("Copyright (C) Prova"), QStringLiteral("Corvelta")};
    }

    void write(const QString &relative, const QStringList &lines)
    {
        // Makes the parent folders first, so nested paths such as INI/MyHelp.ini or
        // Documenti/Aiuto.html can be written into a fresh root.
        QDir().mkpath(QFileInfo(root() + QLatin1Char('/') + relative).absolutePath());
        QVERIFY(TextFile::writeLines(root() + QLatin1Char('/') + relative, lines));
    }

    static QString label(FrmAbout &about, int n)
    {
        // Labels are looked up by the object name "Label2(n)", so n is the index within that
        // control array.
        return about.findChild<QLabel *>(QStringLiteral("Label2(%1)").arg(n))->text();
    }

private slots:
    void init()
    {
        // A new directory for every test function and data row, so files written by one row can
        // never satisfy a check in the next.
        m_dir = std::make_unique<QTemporaryDir>();
        ProgramFolder::setRoot(m_dir->path());
        m_launcher.requests.clear();
        DesktopLauncher::install(&m_launcher);
        // Cleared here as well as in cleanup, because a window's F1 handler can leave a help
        // object that a later window would reuse.
        Help::impostaOggettoHelp(nullptr);
        VariabiliComuni::PercorsoHelp.clear();
    }

    void cleanup()
    {
        Help::impostaOggettoHelp(nullptr);
        DesktopLauncher::install(nullptr);
    }

    void labels_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("fileProgramma");
        QTest::addColumn<QString>("date");
        // With a program file, label 10 shows its modification date, whatever the description.
        // Without one, it falls back to DataProgettata, or to the "not built" text when the
        // description is empty.
        QTest::newRow("program file") << QStringLiteral("Gestione Assemblee") << true << QStringLiteral("del 05/03/2024");
        QTest::newRow("no program file") << QStringLiteral("Gestione Assemblee") << false
                                         << QString::fromLatin1(FrmAbout::DataProgettata);
        QTest::newRow("not built, file") << QString() << true << QStringLiteral("del 05/03/2024");
        QTest::newRow("not built, no file") << QString() << false << QStringLiteral("Non Compilato ancora ... ");
    }

    void labels()
    {
        QFETCH(QString, description);
        QFETCH(bool, fileProgramma);
        QFETCH(QString, date);
        if (fileProgramma) {
            write(QStringLiteral("Corvelta"), {QStringLiteral("programma")});
            QFile file(root() + QStringLiteral("/Corvelta"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Set after the file is written, since writing would move the time to now. Label 10
            // must render this fixed day as "del dd/MM/yyyy".
            QVERIFY(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(10, 0)), QFileDevice::FileModificationTime));
        }
        FrmAbout about(version(description));
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("Autori e Riferimenti"));
        QCOMPARE(label(about, 7), QStringLiteral("Procedura: Gestione Convocazioni e Assemblea condominiale"));
        QCOMPARE(label(about, 8), QStringLiteral("Corvelta"));
        QCOMPARE(label(about, 9), QStringLiteral("Versione 2.2.95"));
        QCOMPARE(label(about, 10), date);
        QVERIFY(about.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText().startsWith(
            QStringLiteral("Procedura gestionale per Convocazione Assemblee e gestione assemblee.\nRegistra le astanze")));
    }

    void helpSettings_data()
    {
        QTest::addColumn<QStringList>("myHelp"); // empty: no INI/MyHelp.ini
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QString>("opened");     // empty: nothing
        // The first line of MyHelp.ini names a file that must exist in Documenti, and the second
        // names the help file there. Help opens only when both exist and neither points outside
        // Documenti.
        QTest::newRow("no settings") << QStringList() << QStringList{QStringLiteral("Aiuto.html")} << QString();
        QTest::newRow("required file missing")
            << QStringList{QStringLiteral("Chiave.txt"), QStringLiteral("Aiuto.html")} << QStringList{QStringLiteral("Aiuto.html")}
            << QString();
        QTest::newRow("help file outside Documenti")
            << QStringList{QStringLiteral("Chiave.txt"), QStringLiteral("../Aiuto.html")}
            << QStringList{QStringLiteral("Chiave.txt"), QStringLiteral("Aiuto.html")} << QString();
        QTest::newRow("required file in a folder")
            << QStringList{QStringLiteral("../INI/MyHelp.ini"), QStringLiteral("Aiuto.html")}
            << QStringList{QStringLiteral("Aiuto.html")} << QString();
        QTest::newRow("one line only") << QStringList{QStringLiteral("Chiave.txt")}
                                       << QStringList{QStringLiteral("Chiave.txt")} << QString();
        QTest::newRow("help file missing")
            << QStringList{QStringLiteral("Chiave.txt"), QStringLiteral("Aiuto.html")} << QStringList{QStringLiteral("Chiave.txt")}
            << QString();
        // The only row that opens anything; the about window's context number 817 is appended as a
        // fragment.
        QTest::newRow("help") << QStringList{QStringLiteral("Chiave.txt"), QStringLiteral("Aiuto.html")}
                              << QStringList{QStringLiteral("Chiave.txt"), QStringLiteral("Aiuto.html")}
                              << QStringLiteral("Documenti/Aiuto.html#817");
    }

    void helpSettings()
    {
        QFETCH(QStringList, myHelp);
        QFETCH(QStringList, documents);
        QFETCH(QString, opened);
        if (!myHelp.isEmpty())
            write(QStringLiteral("INI/MyHelp.ini"), myHelp);
        for (const QString &document : documents)
            write(QStringLiteral("Documenti/") + document, {QStringLiteral("<html></html>")});

        FrmAbout about(version());
        about.show();
        // Twice: with no help nothing happens either time, and no message is shown.
        QTest::keyClick(&about, Qt::Key_F1);
        QTest::keyClick(&about, Qt::Key_F1);
        if (opened.isEmpty()) {
            QVERIFY(m_launcher.requests.isEmpty());
        } else {
            // One request per F1 press; both go to the same target, so checking the first is
            // enough.
            QCOMPARE(m_launcher.requests.size(), 2);
            QCOMPARE(m_launcher.requests.first().target, root() + QLatin1Char('/') + opened);
        }
    }

    // Pressing F1 in the location window sets the shared help object to Tormeli.html. The about
    // window has no MyHelp.ini here, yet it uses that object with its own context 817.
    void helpObjectOfTheLocationWindowServesTheAboutWindow()
    {
        write(QStringLiteral("Documenti/Tormeli.html"), {QStringLiteral("<html></html>")});
        {
            // Scoped so the location window is destroyed first; the help file it set must still
            // serve the about window afterwards.
            GestioneRete location;
            QTest::keyClick(&location, Qt::Key_F1);
        }
        FrmAbout about(version());
        QTest::keyClick(&about, Qt::Key_F1);
        QCOMPARE(m_launcher.requests.size(), 2);
        QCOMPARE(m_launcher.requests.at(1).target, root() + QStringLiteral("/Documenti/Tormeli.html#817"));
    }

    void helpContext()
    {
        write(QStringLiteral("Documenti/Aiuto.html"), {QStringLiteral("<html></html>")});
        const QString file = root() + QStringLiteral("/Documenti/Aiuto.html");
        // Surrounding spaces and the "::/topic" suffix are stripped, so fileDelContesto returns
        // the bare path.
        cHtmlHelp withTopic(nullptr, QStringLiteral("  ") + file + QStringLiteral("  ::/capitolo.htm"));
        QCOMPARE(withTopic.fileDelContesto(), file);
        // Returns 1 when the file exists, and the request carries the context id, here 12, as
        // "#12".
        QCOMPARE(withTopic.HelpContext(12, QString()), 1);
        QCOMPARE(m_launcher.requests.last().target, file + QStringLiteral("#12"));

        cHtmlHelp missing(nullptr, root() + QStringLiteral("/Documenti/Manca.html"));
        // A missing file returns 0 and adds no request; the count stays at the single one from
        // above.
        QCOMPARE(missing.HelpContext(12, QStringLiteral("MsgWindow")), 0);
        QCOMPARE(m_launcher.requests.size(), 1);
    }

    void doubleClickOpensTheDescription()
    {
        FrmAbout about(version());
        about.show();
        auto *text = about.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        text->setPlainText(QStringLiteral("Testo modificato\nseconda riga"));
        // Writes the text to Testo.txt at the root with CRLF line ends, a final one included, then
        // asks the launcher to open it as kind "text".
        QTest::mouseDClick(text->viewport(), Qt::LeftButton);
        QCOMPARE(m_launcher.requests.size(), 1);
        QCOMPARE(m_launcher.requests.first().kind, QStringLiteral("text"));
        QCOMPARE(m_launcher.requests.first().target, root() + QStringLiteral("/Testo.txt"));
        QFile written(root() + QStringLiteral("/Testo.txt"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("Testo modificato\r\nseconda riga\r\n"));

        // With empty text the double click writes and opens nothing, so the count stays 1.
        text->clear();
        QTest::mouseDClick(text->viewport(), Qt::LeftButton);
        QCOMPARE(m_launcher.requests.size(), 1);
    }

    void escapeCloses()
    {
        FrmAbout about(version());
        about.show();
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }
};

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
