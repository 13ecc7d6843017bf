
/*
 * Checks the range rule on thousandths at two levels. At the lower level a Recordset stores values
 * into ANAGRAFICA.Millesimi and Condomini.MillesimiTotale; at the upper level a value is typed
 * into the condominium window. Each test seeds a known value first (10 or 1000), so a refused
 * value can be shown to leave the stored one untouched. Each refusal must also carry
 * ValueOutOfRange or a message naming the field.
 */
#include "support/AmbienteProva.h"
#include "support/DatabaseFixture.h"
#include "support/Mostra.h"
#include "support/Passi.h"

#include "condominiums/FrmCreaCond.h"

#include "platform/database/Recordset.h"

#include <QLineEdit>
#include <QTest>

#include <limits>

// Thousandths that are negative, not finite or with more than 7 digits before the comma
// are refused when a record is stored, with a message naming the field: the range is a
// property of the field in the schema, so every record window gets it.
class TestLimitiMillesimi : public QObject
{
    Q_OBJECT

private slots:
    void memorizzazione_data();
    void memorizzazione();
    void finestraCondominio_data();
    void finestraCondominio();
};

void TestLimitiMillesimi::memorizzazione_data()
{
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<double>("valore");
    QTest::addColumn<bool>("accettato");

    const struct
    {
        const char *tabella;
        const char *campo;
    } campi[] = {{"ANAGRAFICA", "Millesimi"}, {"Condomini", "MillesimiTotale"}};
    const struct
    {
        const char *nome;
        double valore;
        bool accettato;
    } casi[] = {
        {"zero", 0, true},
        {"thousandths", 333.333, true},
        {"seven digits", 9999999.99, true},
        {"negative", -5, false},
        {"just below zero", -0.001, false},
        {"eight digits", 10000000, false},
        {"eleven digits", 99999999999.0, false},
        {"largest double", 1e308, false},
    };
    // The rows are the cross product of fields and cases, 2 × 8 = 16, named like "Millesimi:
    // negative".
    for (const auto &c : campi)
        for (const auto &k : casi)
            QTest::addRow("%s: %s", c.campo, k.nome) << c.tabella << c.campo << k.valore << k.accettato;
}

void TestLimitiMillesimi::memorizzazione()
{
    QFETCH(QString, tabella);
    QFETCH(QString, campo);
    QFETCH(double, valore);
    QFETCH(bool, accettato);

    DatabaseFixture f;
    // 10 is the baseline that a refused update must leave in place.
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (1, 10)").arg(tabella, campo)));
    AppError errore;
    auto rs = Recordset::open(*f.db, QStringLiteral("SELECT * FROM %1").arg(tabella), {}, tabella, &errore);
    QVERIFY2(rs, qPrintable(errore.description));
    // setValue accepts finite out-of-range values such as 10000000; the refusal is expected only
    // from update.
    QVERIFY(rs->setValue(campo, valore, &errore));
    QCOMPARE(rs->update(&errore), accettato);
    // Reading back through the database, not the recordset, shows what was really stored.
    const double memorizzato = f.db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = 1").arg(campo, tabella)).toDouble();
    if (accettato) {
        QCOMPARE(memorizzato, valore);
        return;
    }
    // A refusal must give ValueOutOfRange and name the field, so the user knows which value to
    // correct.
    QCOMPARE(errore.number, ErrorNumber::ValueOutOfRange);
    QVERIFY2(errore.description.contains(campo), qPrintable(errore.description));
    QCOMPARE(memorizzato, 10.0);
    // Not finite never reaches a store: the value itself is refused.
    QVERIFY(!rs->setValue(campo, std::numeric_limits<double>::infinity(), &errore));
}

void TestLimitiMillesimi::finestraCondominio_data()
{
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<bool>("accettato");
    QTest::newRow("negative") << "-5" << false;
    QTest::newRow("eight digits") << "12345678" << false;
    QTest::newRow("eleven digits") << "99999999999" << false;
    // The comma is typed as the decimal separator: "9999999,5" must be stored as 9999999.5, with
    // seven digits before it and so within range.
    QTest::newRow("seven digits and decimals") << "9999999,5" << true;
}

// The condominium window stores MillesimiTotale only within the range, and names the field.
void TestLimitiMillesimi::finestraCondominio()
{
    QFETCH(QString, digitato);
    QFETCH(bool, accettato);

    AmbienteProva a;
    a.esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio, MillesimiTotale, DataInserimento) "
                            "VALUES (1, 'ALFA', 1000, '2024-01-01')"));
    FrmCreaCond w;
    mostra(w);
    // Messages from opening the window are cleared, so only those raised by the save are checked.
    a.messaggi.clear();
    // The window enters edit mode, box 3 is typed into and the record is saved; the accepted case
    // shows that box 3 is stored into MillesimiTotale.
    Passi::esegui(w, {"menu:mnuModifica", "scrivi:3:" + digitato, "menu:MnuSalva"});
    const double memorizzato = a.db().scalar(QStringLiteral("SELECT MillesimiTotale FROM Condomini WHERE ID = 1")).toDouble();
    if (accettato) {
        QCOMPARE(memorizzato, 9999999.5);
        return;
    }
    // A refused value leaves the seeded 1000 and ends with a message naming MillesimiTotale.
    QCOMPARE(memorizzato, 1000.0);
    QVERIFY(!a.messaggi.isEmpty());
    QVERIFY2(a.messaggi.last().testo.contains(QStringLiteral("MillesimiTotale")), qPrintable(a.messaggi.last().testo));
}

QTEST_MAIN(TestLimitiMillesimi)
#include "tst_limitimillesimi.moc"
