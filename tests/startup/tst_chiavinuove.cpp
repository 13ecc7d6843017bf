#include "support/DatabaseTemplate.h"

#include "startup/ChiaviNuove.h"
#include "platform/database/Connection.h"

#include <QTemporaryDir>
#include <QtTest>

// Condominium 2 deleted with its units and its assembly 5 kept; assembly 5's points with it,
// and the points of assembly 8, whose row is gone.
class TestChiaviNuove : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_db;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppError error;
        m_db = newTestDatabase(m_dir.filePath(QStringLiteral("prova.db")), QStringLiteral("segreta"), &error);
        QVERIFY2(m_db, qPrintable(error.description));
        for (const char *sql : {"INSERT INTO Condomini (ID) VALUES (1)",
                                "INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (1, 1), (2, 2), (9, 2)",
                                "INSERT INTO Assemblea (id, IdCondominio) VALUES (3, 1), (5, 2)",
                                "INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea) VALUES (1, 2, 5), (4, 1, 8)"})
            QVERIFY(m_db->exec(QString::fromLatin1(sql)));
    }

    // The key a new row is stored under: the one it carries while no row names it.
    void libera_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QVariant>("proposta");
        QTest::addColumn<int>("atteso");
        QTest::newRow("condominium: free") << "Condomini" << QVariant(4) << 4;
        QTest::newRow("condominium: its own row") << "Condomini" << QVariant(1) << 3;
        QTest::newRow("condominium: named by units left") << "Condomini" << QVariant(2) << 3;
        QTest::newRow("condominium: none proposed") << "Condomini" << QVariant() << 3;
        QTest::newRow("condominium: 0") << "Condomini" << QVariant(0) << 3;
        QTest::newRow("condominium: not a number") << "Condomini" << QVariant(QStringLiteral("X")) << 3;
        QTest::newRow("assembly: named by points left") << "Assemblea" << QVariant(8) << 9;
        QTest::newRow("assembly: a gap no row names") << "Assemblea" << QVariant(4) << 4;
        QTest::newRow("assembly: its own row") << "Assemblea" << QVariant(5) << 9;
        QTest::newRow("unit: its own row") << "ANAGRAFICA" << QVariant(9) << 10;
        QTest::newRow("unit: a condominium's key is no unit's") << "ANAGRAFICA" << QVariant(3) << 3;
        QTest::newRow("point: free") << "OrdineGiorno" << QVariant(5) << 5;
    }

    void libera()
    {
        QFETCH(QString, tabella);
        QFETCH(QVariant, proposta);
        QFETCH(int, atteso);
        AppError errore;
        QCOMPARE(ChiaviNuove::libera(*m_db, tabella, proposta, &errore), std::optional<int>(atteso));
        QVERIFY(!errore);
    }

    void senzaChiaveCalcolata()
    {
        AppError errore;
        QVERIFY(!ChiaviNuove::libera(*m_db, QStringLiteral("Deleghe"), 7, &errore));
        QCOMPARE(errore.number, ErrorNumber::InvalidArgument);
        QVERIFY(!ChiaviNuove::prossima(*m_db, QStringLiteral("Condomini; DROP TABLE Condomini"), &errore));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestChiaviNuove)
#include "tst_chiavinuove.moc"
