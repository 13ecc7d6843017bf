/*
 * Checks that ProgramExit::endNow ends the process with the code it is given, right after running
 * the step set with setLastStep. The check runs this executable again as a child: main sends the
 * child to runChild, which registers a step for the mode, calls endNow, and so ends itself. The
 * parent then compares three things: the child's exit code, its standard output, and the text the
 * step appended to a marker file. Because the expected output line reaches the parent through a
 * pipe, the child's buffered stdout must be flushed on the way out.
 */
#include "platform/app/ProgramExit.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <stdexcept>

// The process ending is seen from outside: the test runs this executable again with
// ChildSwitch, and the child ends itself the way the case asks.
namespace {

// The child is recognised by this value in argv[1], followed by the mode and the marker path.
const char *const ChildSwitch = "--end-now-child";

// Opens the file for appending, so a step that ran twice would leave two lines, and the exact
// comparison of the marker text would then fail.
void appendMarker(const QString &path, const QByteArray &line)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line + '\n');
}

int runChild(int argc, char **argv, const QString &mode, const QString &marker)
{
    // The application exists before any step is set, because the inEventLoop mode needs it for
    // exec.
    QCoreApplication app(argc, argv);
    std::printf("uscita in corso\n"); // stays in the buffer of a pipe unless flushed

    if (mode == QLatin1String("reentry")) {
        // The step calls endNow itself with 4. The row expects exit code 4 and a single marker
        // line, so the inner call has to end the process without running the step again.
        ProgramExit::setLastStep([marker] {
            appendMarker(marker, "chiusura");
            ProgramExit::endNow(4);
        });
    } else if (mode == QLatin1String("throwing")) {
        // The exception leaves the step, yet the row still expects exit code 3 and normal
        // termination.
        ProgramExit::setLastStep([marker] {
            appendMarker(marker, "chiusura");
            throw std::runtime_error("chiusura fallita");
        });
    } else {
        ProgramExit::setLastStep([marker] { appendMarker(marker, "chiusura"); });
    }

    if (mode == QLatin1String("inEventLoop")) {
        // A zero-delay timer fires only after exec has started, so endNow runs from inside the
        // event loop.
        QTimer::singleShot(0, [] { ProgramExit::endNow(3); });
        app.exec();
        // No row expects 99, so getting here fails the parent's exit code comparison.
        return 99;
    }
    // With the step cleared, the row expects that no marker file was ever created.
    if (mode == QLatin1String("noStep"))
        ProgramExit::setLastStep(nullptr);
    ProgramExit::endNow(3);
}

} // namespace

class TstProgramExit : public QObject
{
    Q_OBJECT

private slots:
    void endsAtOnceAfterTheLastStep_data();
    void endsAtOnceAfterTheLastStep();
};

void TstProgramExit::endsAtOnceAfterTheLastStep_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("markerText");

    QTest::newRow("before the event loop") << "beforeEventLoop" << 3 << QByteArray("chiusura\n");
    QTest::newRow("inside the event loop") << "inEventLoop" << 3 << QByteArray("chiusura\n");
    QTest::newRow("step ends the program itself") << "reentry" << 4 << QByteArray("chiusura\n");
    QTest::newRow("step throws") << "throwing" << 3 << QByteArray("chiusura\n");
    QTest::newRow("no step") << "noStep" << 3 << QByteArray();
}

void TstProgramExit::endsAtOnceAfterTheLastStep()
{
    QFETCH(QString, mode);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, markerText);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString marker = dir.filePath(QStringLiteral("marker.txt"));

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(ChildSwitch), mode, marker});
    // The 30-second bound keeps a child that never ends from stalling the run; waitForFinished
    // returns false in that case.
    QVERIFY(child.waitForFinished(30000));
    // NormalExit rules out a crash or abort as the way the child ended.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);
    QCOMPARE(child.readAllStandardOutput(), QByteArray("uscita in corso\n"));

    QFile file(marker);
    if (markerText.isEmpty()) {
        QVERIFY(!file.exists());
        return;
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), markerText);
}

int main(int argc, char **argv)
{
    // argc >= 4 ensures that argv[2] (the mode) and argv[3] (the marker path) exist before they
    // are read.
    if (argc >= 4 && qstrcmp(argv[1], ChildSwitch) == 0)
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    TstProgramExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programexit.moc"
