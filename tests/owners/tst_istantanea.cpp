
#include "support/DatabaseFixture.h"

#include "owners/ConvocazioneEmail.h"
#include "owners/Istantanea.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>

// The snapshot an edit of the owners window takes and gives back, and the store of the
// e-mail switch, without the window.
class TestIstantanea : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_f.reset(); }

    void ripristinoEsatto();
    void soloCioCheLaModificaHaScritto_data();
    void soloCioCheLaModificaHaScritto();
    void ripristinoFallitoNonCambiaNulla();
    void presaUnaVolta();
    void convocazioneSalvataSubito();

private:
    QVector<QVariantList> righe() const
    {
        return m_f->db->query(QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY ID")).rows;
    }

    std::unique_ptr<DatabaseFixture> m_f;
};

void TestIstantanea::init()
{
    m_f = std::make_unique<DatabaseFixture>();
    m_f->addUnit(1, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("ROSSI MARIO"), 10.5);
    m_f->addUnit(2, 1, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("BIANCHI ANNA"), 1.0 / 3);
    // Nulls where the edit writes numbers, dates and texts.
    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Telefono = NULL, DataInserimento = NULL, Orario = '09:15:00', "
                                         "Delegato = 'VERDI' WHERE ID = 1")));
}

void TestIstantanea::ripristinoEsatto()
{
    const QVector<QVariantList> prima = righe();
    Istantanea istantanea;
    AppError errore;
    QVERIFY(istantanea.prendi(*m_f->db, 1, &errore));
    QVERIFY(istantanea.prendi(*m_f->db, 2, &errore));
    QVERIFY(istantanea.prendi(*m_f->db, 99, &errore)); // no such unit: nothing taken
    QCOMPARE(istantanea.chiaviPrese(), (QVector<qlonglong>{1, 2}));

    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Telefono = '06 1', DataInserimento = '2025-01-02', "
                                         "Millesimi = 3, Orario = NULL, Nominativo = 'X', ConvocaEmail = 1")));
    const QStringList scritti = {QStringLiteral("Telefono"), QStringLiteral("DATAINSERIMENTO"), QStringLiteral("Millesimi"),
                                 QStringLiteral("Orario"), QStringLiteral("Nominativo"), QStringLiteral("ConvocaEmail")};
    QVERIFY(istantanea.scritto(*m_f->db, 1, scritti, &errore));
    QVERIFY(istantanea.scritto(*m_f->db, 2, scritti, &errore));
    QVERIFY(m_f->db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo) VALUES (3, 1, 'NUOVO')")));
    QVERIFY(m_f->db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo) VALUES (4, 2, 'ALTRO')")));
    istantanea.aggiungiNuovo(3);

    QVERIFY2(istantanea.ripristina(*m_f->db, &errore), qPrintable(errore.description));
    QVector<QVariantList> dopo = righe();
    // Every value as it was, Null as Null; the added unit withdrawn, nobody else's touched.
    QCOMPARE(dopo.size(), 3);
    QCOMPARE(dopo.takeLast().at(0).toInt(), 4);
    QCOMPARE(dopo, prima);
}

void TestIstantanea::soloCioCheLaModificaHaScritto_data()
{
    QTest::addColumn<QStringList>("scritti");  // "<unit>:<field>=<value>", written and noted as the edit's
    QTest::addColumn<QStringList>("altrui");   // statements of another workstation, noted nowhere
    QTest::addColumn<QStringList>("attesi");   // "<unit>:<field>=<value>" after the restore
    QTest::addColumn<bool>("scrive");          // whether the restore writes at all

    QTest::newRow("nothing written, another's vote")
        << QStringList{} << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1, PRESENZA = 1 WHERE ID = 1")}
        << QStringList{QStringLiteral("1:Approva=1"), QStringLiteral("1:PRESENZA=1")} << false;
    QTest::newRow("a name written, another's vote on the same unit")
        << QStringList{QStringLiteral("1:Nominativo=X")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 1")}
        << QStringList{QStringLiteral("1:Nominativo=ROSSI MARIO"), QStringLiteral("1:Approva=1")} << true;
    QTest::newRow("the other unit, taken only, changed by another")
        << QStringList{QStringLiteral("1:Telefono=06 9")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'BIANCHI ANNA MARIA', DELEGA = 1 WHERE ID = 2")}
        << QStringList{QStringLiteral("1:Telefono="), QStringLiteral("2:Nominativo=BIANCHI ANNA MARIA"), QStringLiteral("2:DELEGA=1")}
        << true;
    QTest::newRow("a name written back to its value")
        << QStringList{QStringLiteral("2:Nominativo=X"), QStringLiteral("2:Nominativo=BIANCHI ANNA")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 2")}
        << QStringList{QStringLiteral("2:Nominativo=BIANCHI ANNA"), QStringLiteral("2:Approva=1")} << false;
}

// The restore gives back the fields the edit wrote and leaves every other field, and every
// other unit, as the file holds it; with nothing of its own to give back it writes nothing.
void TestIstantanea::soloCioCheLaModificaHaScritto()
{
    QFETCH(QStringList, scritti);
    QFETCH(QStringList, altrui);
    QFETCH(QStringList, attesi);
    QFETCH(bool, scrive);
    static const QRegularExpression forma(QStringLiteral("^(\\d+):(\\w+)=(.*)$"));
    Istantanea istantanea;
    QVERIFY(istantanea.prendi(*m_f->db, 1));
    QVERIFY(istantanea.prendi(*m_f->db, 2));
    for (const QString &s : scritti) {
        const QRegularExpressionMatch m = forma.match(s);
        QVERIFY(m.hasMatch());
        QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET %1 = ? WHERE ID = ?").arg(m.captured(2)),
                              {m.captured(3), m.captured(1).toInt()}));
        QVERIFY(istantanea.scritto(*m_f->db, m.captured(1).toInt(), {m.captured(2)}));
    }
    AppError errore;
    auto altra = Connection::open(m_f->path, TestPassword, &errore); // another workstation
    QVERIFY2(altra, qPrintable(errore.description));
    for (const QString &sql : altrui)
        QVERIFY(altra->exec(sql));
    const int modifiche = sqlite3_total_changes(m_f->db->handle());

    QVERIFY2(istantanea.ripristina(*m_f->db, &errore), qPrintable(errore.description));
    QCOMPARE(sqlite3_total_changes(m_f->db->handle()) > modifiche, scrive);
    for (const QString &a : attesi) {
        const QRegularExpressionMatch m = forma.match(a);
        QVERIFY(m.hasMatch());
        const QVariant v =
            m_f->db->scalar(QStringLiteral("SELECT %1 FROM ANAGRAFICA WHERE ID = ?").arg(m.captured(2)), {m.captured(1).toInt()});
        QCOMPARE(v.isNull() ? QString() : v.toString(), m.captured(3));
    }
}

void TestIstantanea::ripristinoFallitoNonCambiaNulla()
{
    Istantanea istantanea;
    QVERIFY(istantanea.prendi(*m_f->db, 1));
    QVERIFY(istantanea.prendi(*m_f->db, 2));
    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'CAMBIATO'")));
    QVERIFY(istantanea.scritto(*m_f->db, 1, {QStringLiteral("Nominativo")}));
    QVERIFY(istantanea.scritto(*m_f->db, 2, {QStringLiteral("Nominativo")}));
    QVERIFY(m_f->db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo) VALUES (3, 1, 'NUOVO')")));
    istantanea.aggiungiNuovo(3);
    QVERIFY(m_f->db->exec(QStringLiteral("CREATE TRIGGER blocco BEFORE UPDATE ON ANAGRAFICA WHEN OLD.ID = 2 "
                                         "BEGIN SELECT RAISE(ABORT, 'unità bloccata'); END")));
    const QVector<QVariantList> prima = righe();
    AppError errore;
    QVERIFY(!istantanea.ripristina(*m_f->db, &errore));
    QVERIFY(errore.description.contains(QStringLiteral("unità bloccata")));
    QCOMPARE(righe(), prima);
}

void TestIstantanea::presaUnaVolta()
{
    // A unit taken keeps the values it had when first taken, whatever happens to it later.
    Istantanea istantanea;
    QVERIFY(istantanea.prendi(*m_f->db, 1));
    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'CAMBIATO' WHERE ID = 1")));
    QVERIFY(istantanea.prendi(*m_f->db, 1));
    const int colonna = int(istantanea.campi().indexOf(QStringLiteral("Nominativo")));
    QCOMPARE(istantanea.valori(1).at(colonna).toString(), QStringLiteral("ROSSI MARIO"));
    // A unit the edit added is withdrawn, never taken.
    istantanea.aggiungiNuovo(2);
    QVERIFY(istantanea.prendi(*m_f->db, 2));
    QCOMPARE(istantanea.chiaviPrese(), QVector<qlonglong>{1});
    istantanea.svuota();
    QVERIFY(istantanea.isEmpty());
    QVERIFY(istantanea.ripristina(*m_f->db));
}

void TestIstantanea::convocazioneSalvataSubito()
{
    AppError errore;
    auto rs = Recordset::open(*m_f->db, QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY ID"), {}, QStringLiteral("ANAGRAFICA"),
                              &errore);
    QVERIFY(rs);
    QVERIFY(ConvocazioneEmail::salva(*rs, true, &errore));
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT ConvocaEmail FROM ANAGRAFICA WHERE ID = 1")).toInt(), 1);
    QVERIFY(!rs->isEditing());
    QVERIFY(ConvocazioneEmail::salva(*rs, false, &errore));
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT ConvocaEmail FROM ANAGRAFICA WHERE ID = 1")).toInt(), 0);
    // No current unit: nothing stored, nothing left pending.
    QVERIFY(rs->moveLast() && rs->moveNext());
    QVERIFY(!ConvocazioneEmail::salva(*rs, true, &errore));
    QCOMPARE(errore.number, ErrorNumber::NoCurrentRecord);
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ConvocaEmail <> 0")).toInt(), 0);
    // A refused write leaves the unit as it was.
    QVERIFY(m_f->db->exec(QStringLiteral("CREATE TRIGGER blocco BEFORE UPDATE ON ANAGRAFICA "
                                         "BEGIN SELECT RAISE(ABORT, 'bloccato'); END")));
    QVERIFY(rs->moveFirst());
    QVERIFY(!ConvocazioneEmail::salva(*rs, true, &errore));
    QVERIFY(!rs->isEditing());
    QVERIFY(!rs->value(QStringLiteral("ConvocaEmail")).toBool());
}

QTEST_GUILESS_MAIN(TestIstantanea)
#include "tst_istantanea.moc"
