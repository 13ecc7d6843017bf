
#include "support/DatabaseFixture.h"

#include "owners/ConvocazioneEmail.h"
#include "owners/Istantanea.h"
#include "startup/ChiaviNuove.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QElapsedTimer>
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
    void scrittoNonRiletto();
    void soloUnoSguardoSenzaAttesa();
    void ripristinoFallitoNonCambiaNulla();
    void ritiroInUnFileVecchio();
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
    QTest::addColumn<QStringList>("lasciati"); // "<unit>:<field>" reported left as another stored it
    QTest::addColumn<QVector<qlonglong>>("sparite"); // units reported gone

    QTest::newRow("nothing written, another's vote")
        << QStringList{} << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1, PRESENZA = 1 WHERE ID = 1")}
        << QStringList{QStringLiteral("1:Approva=1"), QStringLiteral("1:PRESENZA=1")} << false << QStringList{}
        << QVector<qlonglong>{};
    QTest::newRow("a name written, another's vote on the same unit")
        << QStringList{QStringLiteral("1:Nominativo=X")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 1")}
        << QStringList{QStringLiteral("1:Nominativo=ROSSI MARIO"), QStringLiteral("1:Approva=1")} << true << QStringList{}
        << QVector<qlonglong>{};
    QTest::newRow("the other unit, taken only, changed by another")
        << QStringList{QStringLiteral("1:Telefono=06 9")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'BIANCHI ANNA MARIA', DELEGA = 1 WHERE ID = 2")}
        << QStringList{QStringLiteral("1:Telefono="), QStringLiteral("2:Nominativo=BIANCHI ANNA MARIA"), QStringLiteral("2:DELEGA=1")}
        << true << QStringList{} << QVector<qlonglong>{};
    QTest::newRow("a name written back to its value")
        << QStringList{QStringLiteral("2:Nominativo=X"), QStringLiteral("2:Nominativo=BIANCHI ANNA")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 2")}
        << QStringList{QStringLiteral("2:Nominativo=BIANCHI ANNA"), QStringLiteral("2:Approva=1")} << false << QStringList{}
        << QVector<qlonglong>{};
    QTest::newRow("a name written, then renamed by another; the telephone given back")
        << QStringList{QStringLiteral("1:Nominativo=CONDOMINO C"), QStringLiteral("1:Telefono=06 9"),
                       QStringLiteral("1:Recapito=VIA ROMA 1")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'BIANCHI LUCA', Recapito = 'VIA NAPOLI 2' WHERE ID = 1")}
        << QStringList{QStringLiteral("1:Nominativo=BIANCHI LUCA"), QStringLiteral("1:Recapito=VIA NAPOLI 2"),
                       QStringLiteral("1:Telefono=")}
        << true << QStringList{QStringLiteral("1:Nominativo"), QStringLiteral("1:Recapito")} << QVector<qlonglong>{};
    QTest::newRow("a name written, then emptied by another")
        << QStringList{QStringLiteral("2:Nominativo=X")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = NULL WHERE ID = 2")}
        << QStringList{QStringLiteral("2:Nominativo=")} << false << QStringList{QStringLiteral("2:Nominativo")}
        << QVector<qlonglong>{};
    QTest::newRow("a name written, then given its old value by another")
        << QStringList{QStringLiteral("1:Nominativo=X")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'ROSSI MARIO' WHERE ID = 1")}
        << QStringList{QStringLiteral("1:Nominativo=ROSSI MARIO")} << false << QStringList{} << QVector<qlonglong>{};
    QTest::newRow("a unit written, then deleted by another; the other unit given back")
        << QStringList{QStringLiteral("1:Nominativo=X"), QStringLiteral("2:Nominativo=Y")}
        << QStringList{QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2")}
        << QStringList{QStringLiteral("1:Nominativo=ROSSI MARIO"), QStringLiteral("2:ID=")} << true << QStringList{}
        << QVector<qlonglong>{2};
    QTest::newRow("a unit written, then deleted by another")
        << QStringList{QStringLiteral("2:Nominativo=Y")} << QStringList{QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2")}
        << QStringList{QStringLiteral("2:ID=")} << false << QStringList{} << QVector<qlonglong>{2};
    QTest::newRow("a unit taken only, deleted by another")
        << QStringList{} << QStringList{QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 1")}
        << QStringList{QStringLiteral("1:ID=")} << false << QStringList{} << QVector<qlonglong>{1};
}

// The restore gives back the fields the edit wrote where the file still holds the edit's
// value, and leaves every other field, and every other unit, as the file holds it, telling
// which written fields it left and which units are gone; with nothing of its own to give
// back it writes nothing.
void TestIstantanea::soloCioCheLaModificaHaScritto()
{
    QFETCH(QStringList, scritti);
    QFETCH(QStringList, altrui);
    QFETCH(QStringList, attesi);
    QFETCH(bool, scrive);
    QFETCH(QStringList, lasciati);
    QFETCH(QVector<qlonglong>, sparite);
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

    const std::optional<Istantanea::Esito> esito = istantanea.ripristina(*m_f->db, &errore);
    QVERIFY2(esito, qPrintable(errore.description));
    QCOMPARE(sqlite3_total_changes(m_f->db->handle()) > modifiche, scrive);
    QStringList riportati;
    for (auto it = esito->lasciati.cbegin(); it != esito->lasciati.cend(); ++it)
        for (const QString &campo : it.value())
            riportati << QStringLiteral("%1:%2").arg(it.key()).arg(campo);
    QCOMPARE(riportati, lasciati);
    QCOMPARE(esito->sparite, sparite);
    for (const QString &a : attesi) {
        const QRegularExpressionMatch m = forma.match(a);
        QVERIFY(m.hasMatch());
        const QVariant v =
            m_f->db->scalar(QStringLiteral("SELECT %1 FROM ANAGRAFICA WHERE ID = ?").arg(m.captured(2)), {m.captured(1).toInt()});
        QCOMPARE(v.isNull() ? QString() : v.toString(), m.captured(3));
    }
}

// A field whose value after the edit's write could not be read back is given back whatever
// the file holds then: the edit did write it.
void TestIstantanea::scrittoNonRiletto()
{
    Istantanea istantanea;
    QVERIFY(istantanea.prendi(*m_f->db, 1));
    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'X', Telefono = '06 9' WHERE ID = 1")));
    AppError errore;
    auto altra = Connection::open(m_f->path, TestPassword, &errore); // another workstation
    QVERIFY2(altra, qPrintable(errore.description));
    {
        // The other holds the file for a commit while the edit's write is read back.
        QVERIFY(altra->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        Connection::WithoutWaiting subito(*m_f->db);
        QVERIFY(!istantanea.scritto(*m_f->db, 1, {QStringLiteral("Nominativo"), QStringLiteral("Telefono")}, &errore));
        QVERIFY(altra->exec(QStringLiteral("COMMIT")));
    }
    QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'BIANCHI LUCA' WHERE ID = 1")));
    const std::optional<Istantanea::Esito> esito = istantanea.ripristina(*m_f->db, &errore);
    QVERIFY2(esito, qPrintable(errore.description));
    QVERIFY(esito->lasciati.isEmpty());
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 1")).toString(),
             QStringLiteral("ROSSI MARIO"));
    QVERIFY(m_f->db->scalar(QStringLiteral("SELECT Telefono FROM ANAGRAFICA WHERE ID = 1")).isNull());
}

// With nothing to write, the restore only looks for the rows gone: a file another workstation
// holds for a commit neither keeps it waiting nor makes it fail.
void TestIstantanea::soloUnoSguardoSenzaAttesa()
{
    Istantanea istantanea;
    QVERIFY(istantanea.prendi(*m_f->db, 1));
    AppError errore;
    auto altra = Connection::open(m_f->path, TestPassword, &errore);
    QVERIFY2(altra, qPrintable(errore.description));
    QVERIFY(altra->exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QElapsedTimer tempo;
    tempo.start();
    const std::optional<Istantanea::Esito> esito = istantanea.ripristina(*m_f->db, &errore);
    QVERIFY2(esito, qPrintable(errore.description));
    QVERIFY(esito->sparite.isEmpty());
    QVERIFY(tempo.elapsed() < Connection::busyTimeout());
    QVERIFY(altra->exec(QStringLiteral("ROLLBACK")));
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

// An older file (no record of the keys given): the unit the edit added, with the highest key,
// is withdrawn by the cancel and its key stays given, so that a window of another workstation
// still on it writes nothing onto the next new unit.
void TestIstantanea::ritiroInUnFileVecchio()
{
    QVERIFY(m_f->db->exec(QStringLiteral("DROP TABLE ChiaviDate")));
    QVERIFY(m_f->db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo) VALUES (3, 1, 'NUOVO')")));
    Istantanea istantanea;
    istantanea.aggiungiNuovo(3);
    AppError errore;
    QVERIFY2(istantanea.ripristina(*m_f->db, &errore), qPrintable(errore.description));
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ID = 3")).toInt(), 0);
    QCOMPARE(ChiaviNuove::prossima(*m_f->db, QStringLiteral("ANAGRAFICA")), std::optional<int>(4));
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
