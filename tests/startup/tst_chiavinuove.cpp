#include "support/DatabaseFixture.h"
#include "support/DatabaseTemplate.h"
#include "support/RigaNuova.h"

#include "startup/ChiaviNuove.h"
#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/database/Schema.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

bool registroPresente(Connection &db)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'ChiaviDate'")).toInt() == 1;
}

} // namespace

class TestChiaviNuove : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_db;

private slots:
    // Condominium 2 deleted with its units and its assembly 5 kept; assembly 5's points with it,
    // and the points of assembly 8, whose row is gone. No key recorded as given yet.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppError error;
        m_db = newTestDatabase(m_dir.filePath(QStringLiteral("prova.db")), QStringLiteral("segreta"), &error);
        QVERIFY2(m_db, qPrintable(error.description));
        for (const char *sql : {"INSERT INTO Condomini (ID) VALUES (1)",
                                "INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (1, 1), (2, 2), (9, 2)",
                                "INSERT INTO Assemblea (id, IdCondominio) VALUES (3, 1), (5, 2)",
                                "INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea) VALUES (1, 2, 5), (4, 1, 8)",
                                "INSERT INTO Deleghe (Id, IdCondominio) VALUES (6, 1)"})
            QVERIFY(m_db->exec(QString::fromLatin1(sql)));
    }

    // The key a new row is stored under: the one it carries only while it is above every key
    // named (and given), otherwise the next one.
    void libera_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QVariant>("proposta");
        QTest::addColumn<int>("atteso");
        QTest::newRow("condominium: above every key") << "Condomini" << QVariant(4) << 4;
        QTest::newRow("condominium: its own row") << "Condomini" << QVariant(1) << 3;
        QTest::newRow("condominium: named by units left") << "Condomini" << QVariant(2) << 3;
        QTest::newRow("condominium: none proposed") << "Condomini" << QVariant() << 3;
        QTest::newRow("condominium: 0") << "Condomini" << QVariant(0) << 3;
        QTest::newRow("condominium: not a number") << "Condomini" << QVariant(QStringLiteral("X")) << 3;
        QTest::newRow("assembly: named by points left") << "Assemblea" << QVariant(8) << 9;
        QTest::newRow("assembly: a gap below the highest") << "Assemblea" << QVariant(4) << 9;
        QTest::newRow("assembly: its own row") << "Assemblea" << QVariant(5) << 9;
        QTest::newRow("unit: its own row") << "ANAGRAFICA" << QVariant(9) << 10;
        QTest::newRow("unit: a gap below the highest") << "ANAGRAFICA" << QVariant(3) << 10;
        QTest::newRow("point: the next") << "OrdineGiorno" << QVariant(5) << 5;
        QTest::newRow("proxies row: its own row") << "Deleghe" << QVariant(6) << 7;
    }

    void libera()
    {
        QFETCH(QString, tabella);
        QFETCH(QVariant, proposta);
        QFETCH(int, atteso);
        Transaction scrittura(*m_db); // rolled back: each row starts from the same file
        AppError errore;
        QCOMPARE(ChiaviNuove::libera(*m_db, tabella, proposta, &errore), std::optional<int>(atteso));
        QVERIFY(!errore);
        QCOMPARE(ChiaviNuove::prossima(*m_db, tabella), std::optional<int>(atteso + 1));
    }

    void senzaChiaveCalcolata()
    {
        AppError errore;
        QVERIFY(!ChiaviNuove::libera(*m_db, QStringLiteral("Verbali"), 7, &errore));
        QCOMPARE(errore.number, ErrorNumber::InvalidArgument);
        QVERIFY(!ChiaviNuove::prossima(*m_db, QStringLiteral("Condomini; DROP TABLE Condomini"), &errore));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Condomini")).toInt(), 1);
    }

    // A row made, deleted by another workstation (with what names it) and made again takes a
    // new key, also when the file was compacted in between; the next key shown agrees.
    void maiRidata_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<bool>("compattato");
        for (const char *t : {"Condomini", "ANAGRAFICA", "Assemblea", "OrdineGiorno", "Deleghe"}) {
            QTest::addRow("%s", t) << QString::fromLatin1(t) << false;
            QTest::addRow("%s, compacted", t) << QString::fromLatin1(t) << true;
        }
    }

    void maiRidata()
    {
        QFETCH(QString, tabella);
        QFETCH(bool, compattato);
        DatabaseFixture f;
        AppError errore;
        auto altra = Connection::open(f.path, TestPassword, &errore);
        QVERIFY2(altra, qPrintable(errore.description));
        const QString chiave = Schema::quoted(Schema::table(tabella)->keyField);

        const int prima = nuovaRiga(*f.db, tabella);
        const int seconda = nuovaRiga(*f.db, tabella);
        QCOMPARE(seconda, prima + 1);
        QVERIFY(altra->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Schema::quoted(tabella), chiave), {seconda}));
        if (compattato)
            QVERIFY(altra->exec(QStringLiteral("VACUUM")));
        QCOMPARE(ChiaviNuove::prossima(*f.db, tabella), std::optional<int>(seconda + 1));
        QCOMPARE(nuovaRiga(*f.db, tabella), seconda + 1);
        // The other workstation too, and after deleting every row.
        QVERIFY(altra->exec(QStringLiteral("DELETE FROM ") + Schema::quoted(tabella)));
        QCOMPARE(nuovaRiga(*altra, tabella), seconda + 2);
    }

    // A file made before the record: its keys go on from the highest named, and only a row
    // stored writes the record into it.
    void fileSenzaRegistro()
    {
        DatabaseFixture f;
        QVERIFY(f.db->exec(QStringLiteral("DROP TABLE ChiaviDate")));
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Condomini (ID) VALUES (4)")));
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (1, 7)")));
        QCOMPARE(ChiaviNuove::prossima(*f.db, QStringLiteral("Condomini")), std::optional<int>(8));
        QVERIFY(!registroPresente(*f.db));
        QCOMPARE(nuovaRiga(*f.db, QStringLiteral("Condomini")), 8);
        QVERIFY(registroPresente(*f.db));
        QVERIFY(f.db->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 8")));
        QCOMPARE(nuovaRiga(*f.db, QStringLiteral("Condomini")), 9);
        // Every row deleted, as the emptying of the file does, once their keys are recorded:
        // the keys go on above them.
        QVERIFY(ChiaviNuove::ricordaDate(*f.db, QStringLiteral("Condomini")));
        QVERIFY(ChiaviNuove::ricordaDate(*f.db, QStringLiteral("ANAGRAFICA")));
        QVERIFY(f.db->exec(QStringLiteral("DELETE FROM Condomini")));
        QVERIFY(f.db->exec(QStringLiteral("DELETE FROM ANAGRAFICA")));
        QCOMPARE(nuovaRiga(*f.db, QStringLiteral("Condomini")), 10);
        QCOMPARE(nuovaRiga(*f.db, QStringLiteral("ANAGRAFICA")), 2);
        // Recording the keys of an empty file without the record writes nothing.
        DatabaseFixture g;
        QVERIFY(g.db->exec(QStringLiteral("DROP TABLE ChiaviDate")));
        QVERIFY(ChiaviNuove::ricordaDate(*g.db, QStringLiteral("Condomini")));
        QVERIFY(!registroPresente(*g.db));
    }

    // A new row whose insert fails leaves the record as it was: the key rule raises it in the
    // write that the failure rolls back.
    void inserimentoFallito()
    {
        DatabaseFixture f;
        QCOMPARE(nuovaRiga(*f.db, QStringLiteral("Condomini")), 1);
        std::unique_ptr<Recordset> rs =
            Recordset::open(*f.db, QStringLiteral("SELECT * FROM Condomini"), {}, QStringLiteral("Condomini"), nullptr);
        QVERIFY(rs);
        rs->setNewRowKey([](Connection &c, const QVariant &proposta, AppError *e) {
            const std::optional<int> chiave = ChiaviNuove::libera(c, QStringLiteral("Condomini"), proposta, e);
            return chiave ? std::optional<QVariant>(*chiave) : std::nullopt;
        });
        QVERIFY(rs->addNew());
        QVERIFY(rs->setValue(QStringLiteral("ID"), 2));
        QVERIFY(rs->setValue(QStringLiteral("Condominio"), QString(256, QLatin1Char('A'))));
        QVERIFY(!rs->update());
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT Ultima FROM ChiaviDate WHERE Tabella = 'Condomini'")).toInt(), 1);
        QCOMPARE(ChiaviNuove::prossima(*f.db, QStringLiteral("Condomini")), std::optional<int>(2));
    }

    // Keys are 32-bit: past the highest one none is given.
    void oltreIlLimite()
    {
        DatabaseFixture f;
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO ChiaviDate (Tabella, Ultima) VALUES ('Assemblea', ?)"),
                           {std::numeric_limits<int>::max()}));
        AppError errore;
        QVERIFY(!ChiaviNuove::prossima(*f.db, QStringLiteral("Assemblea"), &errore));
        QVERIFY(errore.description.startsWith(QStringLiteral("Non c'è più un codice libero")));
        QCOMPARE(nuovaRiga(*f.db, QStringLiteral("Assemblea")), 0);
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Assemblea")).toInt(), 0);
    }

    void registroDanneggiato_data()
    {
        QTest::addColumn<QStringList>("guasto");
        const QString riga = QStringLiteral("INSERT INTO ChiaviDate (Tabella, Ultima) VALUES ('Assemblea', %1)");
        QTest::newRow("un testo") << QStringList{riga.arg(QStringLiteral("'dodici'"))};
        QTest::newRow("un blob") << QStringList{riga.arg(QStringLiteral("x'0c'"))};
        QTest::newRow("un numero con la virgola") << QStringList{riga.arg(QStringLiteral("12.5"))};
        QTest::newRow("altre colonne") << QStringList{QStringLiteral("DROP TABLE ChiaviDate"),
                                                      QStringLiteral("CREATE TABLE ChiaviDate (Nome TEXT, Valore INTEGER)")};
        QTest::newRow("una colonna in più")
            << QStringList{QStringLiteral("DROP TABLE ChiaviDate"),
                           QStringLiteral("CREATE TABLE ChiaviDate (Tabella TEXT, Ultima INTEGER, Nota TEXT)")};
    }

    // A damaged record of the keys given: no key is given or recorded, and the words say the
    // record is damaged and how to mend it, not that the keys ran out.
    void registroDanneggiato()
    {
        QFETCH(QStringList, guasto);
        DatabaseFixture f;
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Assemblea (id) VALUES (3)")));
        for (const QString &sql : guasto)
            QVERIFY(f.db->exec(sql));
        AppError errore;
        QVERIFY(!ChiaviNuove::prossima(*f.db, QStringLiteral("Assemblea"), &errore));
        QCOMPARE(errore.number, ErrorNumber::DatabaseInvalid);
        QVERIFY2(errore.description.startsWith(QStringLiteral("Il registro dei codici già assegnati ai record (tabella "
                                                              "ChiaviDate) è danneggiato")),
                 qPrintable(errore.description));
        QVERIFY(errore.description.contains(QStringLiteral("copia integra del database")));
        AppError cancellazione;
        QVERIFY(!ChiaviNuove::ricordaDate(*f.db, QStringLiteral("Assemblea"), &cancellazione));
        QCOMPARE(cancellazione.number, ErrorNumber::DatabaseInvalid);
        QCOMPARE(nuovaRiga(*f.db, QStringLiteral("Assemblea")), 0);
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Assemblea")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestChiaviNuove)
#include "tst_chiavinuove.moc"
