/*
 * Checks the tests RigheMadri makes before a new row is stored: whether the condominium and, for
 * agenda points, the assembly the row refers to are still in the database, and which error number
 * is reported when one is not. It also checks the warning text avviso builds from such an error.
 * initTestCase fills the shared fixture once with condominium 1, its assembly 3, and assembly 5
 * belonging to a condominium 2 that has no row. Qt Test runs the slots in declaration order, so
 * letturaNonRiuscita, which closes the connection, comes after every test that queries.
 */
#include "support/DatabaseFixture.h"

#include "startup/RigheMadri.h"

#include <QtTest>

// Condominium 1 with its assembly 3; condominium 2 deleted, its assembly 5 kept; assembly 8 gone.
class TestRigheMadri : public QObject
{
    Q_OBJECT

    DatabaseFixture m_archivio;
    // Read when the test object is built; m_archivio is declared first, so it is constructed
    // before this pointer is taken from it.
    Connection *const m_db = m_archivio.db.get();

private slots:
    void initTestCase()
    {
        // Assembly 5 points at condominium 2, which has no row.
        for (const char *sql : {"INSERT INTO Condomini (ID) VALUES (1)", "INSERT INTO Assemblea (id, IdCondominio) VALUES (3, 1), (5, 2)"})
            QVERIFY(m_db->exec(QString::fromLatin1(sql)));
    }

    // A new row is stored only while what it names is in the file.
    void presenti_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QVariant>("condominio");
        QTest::addColumn<QVariant>("assemblea"); // a point's
        QTest::addColumn<int>("errore");         // 0: it may be stored
        const QVariant nulla;
        QTest::newRow("unit of a condominium") << "ANAGRAFICA" << QVariant(1) << nulla << 0;
        QTest::newRow("unit of a deleted condominium") << "ANAGRAFICA" << QVariant(2) << nulla << ErrorNumber::CondominiumDeleted;
        // A null or zero condominium key names no condominium, so the row passes.
        QTest::newRow("unit naming none") << "ANAGRAFICA" << nulla << nulla << 0;
        QTest::newRow("unit under 0") << "ANAGRAFICA" << QVariant(0) << nulla << 0;
        QTest::newRow("proxies row of a deleted condominium") << "Deleghe" << QVariant(2) << nulla << ErrorNumber::CondominiumDeleted;
        QTest::newRow("assembly of a deleted condominium") << "Assemblea" << QVariant(2) << nulla << ErrorNumber::CondominiumDeleted;
        // The key given as the text "1" still finds condominium 1.
        QTest::newRow("assembly, key as text") << "Assemblea" << QVariant(QStringLiteral("1")) << nulla << 0;
        QTest::newRow("point of an assembly") << "OrdineGiorno" << QVariant(1) << QVariant(3) << 0;
        QTest::newRow("point of a deleted assembly") << "OrdineGiorno" << QVariant(1) << QVariant(8) << ErrorNumber::AssemblyDeleted;
        // Condominium 2 and assembly 8 are both absent, yet the assembly error is the one
        // reported.
        QTest::newRow("point: the assembly told first") << "OrdineGiorno" << QVariant(2) << QVariant(8) << ErrorNumber::AssemblyDeleted;
        // Assembly 5 exists but its condominium 2 does not, so the condominium error is reported.
        QTest::newRow("point of an assembly kept, its condominium deleted")
            << "OrdineGiorno" << QVariant(2) << QVariant(5) << ErrorNumber::CondominiumDeleted;
        QTest::newRow("point of no assembly") << "OrdineGiorno" << QVariant(1) << QVariant(0) << 0;
        // A Condomini row is not checked against any parent, so key 2 passes.
        QTest::newRow("a condominium belongs to none") << "Condomini" << QVariant(2) << nulla << 0;
    }

    void presenti()
    {
        QFETCH(QString, tabella);
        QFETCH(QVariant, condominio);
        QFETCH(QVariant, assemblea);
        QFETCH(int, errore);
        // Gives the column values the check reads: IdCondominio matched without regard to case,
        // IdAssemblea exactly, and 77 for any other column, a key no fixture row carries.
        const auto valore = [&](const QString &colonna) {
            if (colonna.compare(QLatin1String("IdCondominio"), Qt::CaseInsensitive) == 0)
                return condominio;
            return colonna == QLatin1String("IdAssemblea") ? assemblea : QVariant(77);
        };
        // Starts as error 1 so the test sees that a passing check sets the number back to 0
        // instead of leaving it.
        AppError e{1, QStringLiteral("prima")};
        // The result is true exactly when no error number is expected.
        QCOMPARE(RigheMadri::presenti(*m_db, tabella, valore, &e), errore == 0);
        QCOMPARE(e.number, errore);
    }

    // A condominium known by its key, for the rows the import and the proxies count add.
    void condominioPresente()
    {
        AppError e{1, QStringLiteral("prima")};
        QVERIFY(RigheMadri::condominioPresente(*m_db, 1, &e));
        QCOMPARE(e.number, 0);
        QVERIFY(!RigheMadri::condominioPresente(*m_db, 2, &e));
        QCOMPARE(e.number, ErrorNumber::CondominiumDeleted);
    }

    void letturaNonRiuscita()
    {
        // Closes the shared connection, so the check can no longer read.
        m_db->close();
        AppError e;
        QVERIFY(!RigheMadri::presenti(*m_db, QStringLiteral("ANAGRAFICA"), [](const QString &) { return QVariant(1); }, &e));
        // The failed read is reported as DatabaseNotOpen, not as a deleted condominium.
        QCOMPARE(e.number, ErrorNumber::DatabaseNotOpen);
    }

    void avviso_data()
    {
        QTest::addColumn<int>("errore");
        QTest::addColumn<QString>("condominio");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("nonSalvato");
        QTest::addColumn<QString>("atteso");
        const int condominio = ErrorNumber::CondominiumDeleted;
        const int assemblea = ErrorNumber::AssemblyDeleted;
        // The condominium name is trimmed, " ALFA " becoming «ALFA», and the unsaved part follows
        // a colon and ends with a full stop.
        QTest::newRow("unit") << condominio << " ALFA " << "" << "l'unità di ROSSI non è stata salvata"
                              << "Il condominio «ALFA» è stato cancellato da un'altra postazione: l'unità di ROSSI non è stata salvata.";
        // With no name, the quoted name is dropped from the sentence.
        QTest::newRow("name unknown") << condominio << "" << "" << "l'assemblea del 20/10/2024 non è stata salvata"
                                      << "Il condominio è stato cancellato da un'altra postazione: l'assemblea del 20/10/2024 "
                                         "non è stata salvata.";
        // An assembly error names the assembly's date and its condominium.
        QTest::newRow("point") << assemblea << "ALFA" << "20/10/2024" << "il punto «BILANCIO» non è stato salvato"
                               << "L'assemblea del 20/10/2024 del condominio «ALFA» è stata cancellata da un'altra postazione: "
                                  "il punto «BILANCIO» non è stato salvato.";
        // With neither known, only "L'assemblea" remains before the verb.
        QTest::newRow("point, assembly unknown") << assemblea << "" << "" << "il nuovo punto non è stato salvato"
                                                 << "L'assemblea è stata cancellata da un'altra postazione: il nuovo punto "
                                                    "non è stato salvato.";
    }

    void avviso()
    {
        QFETCH(int, errore);
        QFETCH(QString, condominio);
        QFETCH(QString, data);
        QFETCH(QString, nonSalvato);
        QFETCH(QString, atteso);
        // The description is left empty, so the text comes from the error number and the three
        // strings alone.
        QCOMPARE(RigheMadri::avviso(AppError{errore, QString()}, condominio, data, nonSalvato), atteso);
    }
};

QTEST_GUILESS_MAIN(TestRigheMadri)
#include "tst_righemadri.moc"
