
#include "support/DatabaseFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The files a connection makes and needs: a new database appears under its name only
// complete, and a folder where the journal cannot be created is refused at open.
class TestConnectionFiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Connection::setBeforeRenameStep({}); }

    void creationCutShortLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Corvelta.db"));
        QString temporary;
        bool completeBeforeRename = false;
        Connection::setBeforeRenameStep([&](const QString &temporaryPath) {
            temporary = temporaryPath;
            AppError error;
            auto built = Connection::open(temporaryPath, TestPassword, &error);
            completeBeforeRename = built && built->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).toInt() == 6; // and the keys given
            return false; // the process "dies" here
        });
        AppError error;
        QVERIFY(!Connection::create(path, TestPassword, &error));
        QVERIFY(completeBeforeRename);
        QCOMPARE(QFileInfo(temporary).absolutePath(), QFileInfo(path).absolutePath());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(temporary));
        QVERIFY(error.description.contains(path));

        // A temporary file left by a killed creation is never taken for the database.
        QFile leftover(path + QStringLiteral(".creazione-Ab12Cd"));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        QCOMPARE(Connection::leftoverCreations(path), QStringList{leftover.fileName()}); // no journal of the temporary either
        Connection::setBeforeRenameStep({});
        auto created = Connection::create(path, TestPassword, &error);
        QVERIFY2(created, qPrintable(error.description));
        QCOMPARE(created->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 0);
        QCOMPARE(QFileInfo(path).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
    }

    void readOnlyFolderIsRefusedAtOpen()
    {
        DatabaseFixture f;
        f.db.reset();
        const QString folder = f.dir.path();
        // Another user's view of the folder: root would be let through whatever the rights.
        QVERIFY(QFile::setPermissions(f.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                                   | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        const bool asRoot = ::geteuid() == 0;
        if (asRoot && ::seteuid(65534) != 0) {
            ::chmod(QFile::encodeName(folder).constData(), 0700);
            QSKIP("running as root without a way to take another user's rights");
        }
        AppError error;
        std::unique_ptr<Connection> db = Connection::open(f.path, TestPassword, &error);
        if (asRoot)
            QVERIFY(::seteuid(0) == 0);
        ::chmod(QFile::encodeName(folder).constData(), 0700);

        QVERIFY(!db);
        QCOMPARE(error.number, ErrorNumber::DatabaseFolderReadOnly);
        QVERIFY(error.description.contains(f.path));
        QVERIFY(error.description.contains(QStringLiteral("sola lettura")));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Corvelta.db")});

        // A journal left emptied beside the file, which the user may write, serves as well
        // as a folder he may write to.
        QVERIFY(Connection::open(f.path, TestPassword, &error)->exec(QStringLiteral("DELETE FROM Condomini")));
        QVERIFY(QFileInfo::exists(f.path + QStringLiteral("-journal")));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        QVERIFY(QFile::setPermissions(f.path + QStringLiteral("-journal"), QFile::permissions(f.path)));
        if (asRoot)
            QVERIFY(::seteuid(65534) == 0);
        db = Connection::open(f.path, TestPassword, &error);
        const bool written = db && db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'UNO')"));
        db.reset();
        if (asRoot)
            QVERIFY(::seteuid(0) == 0);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        QVERIFY(written);
    }
};

QTEST_GUILESS_MAIN(TestConnectionFiles)
#include "tst_connectionfiles.moc"
