/*
 * Checks the URL builders in DesktopUrls and the swappable shared instance of DesktopLauncher.
 * mailUrl and fileUrl are compared in fully encoded form against table rows and then read back, so
 * each row shows both the encoding and that no text is lost. A RecordingLauncher installed as the
 * instance logs each open call as a kind and target pair. findCalculator is run over temporary
 * directories holding small script files.
 */
#include "support/RecordingLauncher.h"

#include "platform/desktop/DesktopLauncher.h"
#include "platform/desktop/DesktopUrls.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Nothing here starts a program: the URLs are checked as values, and the launcher in use
// is a recording one.
class TstDesktopLauncher : public QObject
{
    Q_OBJECT

private slots:
    // This runs after every test function, failed ones included. The recorder lives on that
    // function's stack, so it must never stay installed once the function returns.
    void cleanup();

    void mailUrl_data();
    void mailUrl();
    void fileUrl_data();
    void fileUrl();
    void recordingLauncherReceivesTheRequests();
    void findsTheFirstCalculatorInOrder();
};

void TstDesktopLauncher::cleanup()
{
    DesktopLauncher::install(nullptr);
}

void TstDesktopLauncher::mailUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("url");

    QTest::newRow("subject with blanks")
        << "assistenza@example.it" << "Progetto Corvelta - Procedura FrmAnagrafica" << ""
        << "mailto:assistenza@example.it?subject=Progetto%20Corvelta%20-%20Procedura%20FrmAnagrafica";
    QTest::newRow("ampersand and equals cannot break the query")
        << "a@example.it" << "A&B=c&cc=x@y.it" << ""
        << "mailto:a@example.it?subject=A%26B%3Dc%26cc%3Dx%40y.it";
    // + becomes %2B so that decoders which read + as a blank keep it, and a typed "%20" becomes
    // %2520 so its three characters survive.
    QTest::newRow("plus, hash and percent kept as typed")
        << "a@example.it" << "1+1 #2 50% %20" << ""
        << "mailto:a@example.it?subject=1%2B1%20%232%2050%25%20%2520";
    // Non-ASCII letters are encoded as their UTF-8 bytes, and the body comes after the subject,
    // joined by &, with CR LF as %0D%0A.
    QTest::newRow("accents as utf-8, body with line ends")
        << "a@example.it" << "Città" << "riga uno\r\nriga due"
        << "mailto:a@example.it?subject=Citt%C3%A0&body=riga%20uno%0D%0Ariga%20due";
    // Blanks around the address are trimmed, and ? and # inside it are encoded, so they stay in
    // the path instead of starting a query or fragment.
    QTest::newRow("address cannot add a query")
        << " a@example.it?bcc=b@example.it#x " << "S" << ""
        << "mailto:a@example.it%3Fbcc=b@example.it%23x?subject=S";
    // An empty subject and body add no query at all, not even a bare ?.
    QTest::newRow("no subject, no body") << "a@example.it" << "" << "" << "mailto:a@example.it";
    QTest::newRow("no address") << "" << "Oggetto" << "" << "mailto:?subject=Oggetto";
}

void TstDesktopLauncher::mailUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QString, url);

    const QUrl built = DesktopUrls::mailUrl(address, subject, body);
    QCOMPARE(built.toString(QUrl::FullyEncoded), url);
    // Parsed back, the texts come out as they went in.
    const QUrlQuery query(QUrl(url, QUrl::StrictMode));
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
}

void TstDesktopLauncher::fileUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("url");

    QTest::newRow("plain file") << "/opt/Corvelta/Documenti/Guida.html" << ""
                                << "file:///opt/Corvelta/Documenti/Guida.html";
    QTest::newRow("with topic") << "/opt/Corvelta/Documenti/Guida.html" << "FrmAssemblea"
                                << "file:///opt/Corvelta/Documenti/Guida.html#FrmAssemblea";
    // The topic becomes the fragment, while the blank and # in the path are encoded so the # stays
    // part of the file name.
    QTest::newRow("blank and hash in the path") << "/tmp/a b/c#d.txt" << "Sezione 1"
                                                << "file:///tmp/a%20b/c%23d.txt#Sezione%201";
}

void TstDesktopLauncher::fileUrl()
{
    QFETCH(QString, path);
    QFETCH(QString, topic);
    QFETCH(QString, url);

    const QUrl built = DesktopUrls::fileUrl(path, topic);
    QCOMPARE(built.toString(QUrl::FullyEncoded), url);
    // toLocalFile must give back the path exactly as passed.
    QCOMPARE(built.toLocalFile(), path);
}

void TstDesktopLauncher::recordingLauncherReceivesTheRequests()
{
    RecordingLauncher recorder;
    DesktopLauncher::install(&recorder);
    DesktopLauncher &launcher = DesktopLauncher::instance();
    // instance() returns the installed object itself, not a copy or a wrapper.
    QCOMPARE(&launcher, static_cast<DesktopLauncher *>(&recorder));

    QVERIFY(launcher.openTextFile(QStringLiteral("/p/TESTI/Menu.txt")));
    QVERIFY(launcher.openFolder(QStringLiteral("/p/Convocazioni")));
    QVERIFY(launcher.openMail(QStringLiteral("a@example.it"), QStringLiteral("Progetto Corvelta & C")));
    QVERIFY(launcher.openHelp(QStringLiteral("/p/Documenti/Guida.html"), QStringLiteral("Menu")));
    QVERIFY(launcher.openHelp(QStringLiteral("/p/Documenti/Guida.html")));
    // With succeed false the recorder reports failure, but it still logs the request, as the last
    // expected pair shows.
    recorder.succeed = false;
    QVERIFY(!launcher.openCalculator());

    // The mail target is the built URL with & as %26, a help target gets "#" and the topic only
    // when one is given, and the calculator request has no target.
    const QList<QPair<QString, QString>> expected{
        {"text", "/p/TESTI/Menu.txt"},
        {"folder", "/p/Convocazioni"},
        {"mail", "mailto:a@example.it?subject=Progetto%20Corvelta%20%26%20C"},
        {"help", "/p/Documenti/Guida.html#Menu"},
        {"help", "/p/Documenti/Guida.html"},
        {"calculator", ""},
    };
    QCOMPARE(recorder.requests.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(recorder.requests.at(i).kind, expected.at(i).first);
        QCOMPARE(recorder.requests.at(i).target, expected.at(i).second);
    }

    DesktopLauncher::install(nullptr);
    // After install(nullptr), instance() hands out a launcher other than the recorder.
    QVERIFY(&DesktopLauncher::instance() != static_cast<DesktopLauncher *>(&recorder));
}

void TstDesktopLauncher::findsTheFirstCalculatorInOrder()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    // Writes a script file, and only when executable is true gives it owner execute permission. A
    // file without that bit is the "cannot run" case.
    auto makeProgram = [](const QString &path, bool executable) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/false\n");
        file.close();
        if (executable)
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    };

    // With no candidate file in any directory, the result is a null string.
    QCOMPARE(DesktopUrls::findCalculator({first.path()}), QString());

    makeProgram(first.filePath(QStringLiteral("xcalc")), true);
    // With a single candidate, the first directory in the list is where it is found.
    QCOMPARE(DesktopUrls::findCalculator({first.path(), second.path()}), first.filePath(QStringLiteral("xcalc")));

    // A preferred calculator wins wherever it lies; a file that cannot run does not count.
    makeProgram(second.filePath(QStringLiteral("kcalc")), true);
    makeProgram(first.filePath(QStringLiteral("gnome-calculator")), false);
    QCOMPARE(DesktopUrls::findCalculator({first.path(), second.path()}), second.filePath(QStringLiteral("kcalc")));
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, since nothing here shows widgets.
QTEST_GUILESS_MAIN(TstDesktopLauncher)
#include "tst_desktoplauncher.moc"
