
#include "support/DatabaseFixture.h"

#include "rollcall/AppelloPresenze.h"
#include "rollcall/PassiAppello.h"
#include "rollcall/RicercaAnagrafica.h"

#include "startup/VariabiliComuni.h"

#include "platform/database/Recordset.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QtTest>
#include <sqlite3.h>

#include <algorithm>

using Opzione = AppelloPresenze::Opzione;

namespace {

constexpr int Condominio = 7;
const QTime Ora(10, 15, 30);
const QTime Prima(9, 0, 0);

// What the window would do at each step, recorded.
struct PassiProva : PassiAppello
{
    int riconti = 0;
    std::unique_ptr<Connection> annullaScrittura; // the recount undoes the write it runs in
    std::optional<QString> risposta;
    QList<int> proposte;
    QStringList errori;
    QStringList passi;

    void riconta() override
    {
        ++riconti;
        if (annullaScrittura)
            annullaScrittura->rollback();
    }
    std::optional<QString> chiediMassimo(int proposta) override
    {
        proposte << proposta;
        return risposta;
    }
    std::unique_ptr<Connection> osservata; // whether a write was still open when a failure was shown
    QList<bool> scritturaAperta;
    void erroreRiportato(const QString &procedura, const AppError &) override
    {
        errori << procedura;
        if (osservata)
            scritturaAperta << (sqlite3_get_autocommit(osservata->handle()) == 0);
    }
    void dopoRilettura(bool p) override { passi << QStringLiteral("rilettura %1").arg(p); }
    void dopoOpzione(bool p) override { passi << QStringLiteral("opzione %1").arg(p); }
    void dopoAssenza(bool p) override { passi << QStringLiteral("assenza %1").arg(p); }
};

// A condominium of units in buildings A and B, with a Deleghe row: A (10 owners, limit 1),
// B (4 owners, so no proposal: limit 0).
struct Appello
{
    QTemporaryDir cartella;
    DatabaseFixture f;
    std::unique_ptr<Recordset> unita;
    PassiProva passi;
    std::unique_ptr<AppelloPresenze> appello;

    Appello()
    {
        ProgramFolder::setRoot(cartella.path());
        VariabiliComuni::LimiteDeleghe = 0;
        f.db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, 'VILLA')"), {Condominio});
        f.db->exec(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1, nCond1, pal2Nome, pal2, nCond2) "
                                  "VALUES (?, 'A', 10, 1, 'B', 4, 0)"),
                   {Condominio});
        f.addUnit(1, Condominio, "A", "1", "1", "BIANCHI", 300);
        f.addUnit(2, Condominio, "A", "1", "2", "ROSSI", 200);
        f.addUnit(3, Condominio, "A", "1", "3", "D'ANGELO", 250);
        f.addUnit(4, Condominio, "B", "1", "1", "NERI", 250);
        f.addUnit(5, Condominio, "A", "1", "4", "", 0); // no name, no thousandths
    }

    // Opens the roll call on unit `id` as the first display does.
    void apri(int id = 1, const AppelloPresenze::Impostazioni &imp = {QStringLiteral("Adunata"), Condominio, true})
    {
        unita = RicercaAnagrafica::apriUnita(*f.db, Condominio);
        QVERIFY(unita);
        appello = std::make_unique<AppelloPresenze>(*f.db, *unita, passi, imp);
        appello->impostaOrologio([] { return Ora; });
        const std::optional<TabellaPalazzine> tabella = TabellaPalazzine::leggi(*f.db, Condominio);
        QVERIFY(tabella);
        appello->impostaTabellaPalazzine(*tabella);
        appello->impostaCaricamento(true);
        QVERIFY(unita->find(QStringLiteral("ID"), Recordset::Match::Equals, id));
        appello->dopoSpostamento(true);
        appello->impostaCaricamento(false);
        passi.riconti = 0;
        passi.passi.clear();
    }

    void stato(int id, bool presenza, bool delega, const QVariant &delegato, const QVariant &orario)
    {
        QVERIFY(f.db->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = ?, DELEGA = ?, Delegato = ?, Orario = ? WHERE ID = ?"),
                           {presenza, delega, delegato, orario, id}));
    }

    QVariantList riga(int id)
    {
        return f.db->query(QStringLiteral("SELECT PRESENZA, DELEGA, Delegato, Orario FROM ANAGRAFICA WHERE ID = ?"), {id})
            .rows.value(0);
    }
};

} // namespace

class TestAppelloPresenze : public QObject
{
    Q_OBJECT

private slots:
    void cambiPresenza_data();
    void cambiPresenza();
    void sceltaDelDelegato_data();
    void sceltaDelDelegato();
    void limiteZero_data();
    void limiteZero();
    void delegatoDigitato();
    void delegatoComeDigitato_data();
    void delegatoComeDigitato();
    void massimoPerDelegato_data();
    void massimoPerDelegato();
    void presenteSenzaDelegato();
    void doppioClickRipara();
    void salvataggioRifiutato();
    void scritturaNonCompiuta();
    void spostamenti();
    void filtroERicerca();
    void nomiDeiPresenti_data();
    void nomiDeiPresenti();
    void grafiaDeiPiu_data();
    void grafiaDeiPiu();
    void ricercaDopoCambi_data();
    void ricercaDopoCambi();
    void passiDellaVotazione();
};

void TestAppelloPresenze::cambiPresenza_data()
{
    QTest::addColumn<bool>("presenza");
    QTest::addColumn<bool>("delega");
    QTest::addColumn<QVariant>("delegato");
    QTest::addColumn<QVariant>("orario");
    QTest::addColumn<int>("comando"); // 0 Presenza, 1 Delega, 2 X
    QTest::addColumn<QVariantList>("atteso"); // PRESENZA, DELEGA, Delegato, Orario as stored

    const QVariant nessuno;
    const QString prima = QStringLiteral("09:00:00");
    const QString ora = QStringLiteral("10:15:30");
    QTest::newRow("absent -> present") << false << false << nessuno << nessuno << 0 << QVariantList{1, 0, nessuno, ora};
    QTest::newRow("absent -> represented") << false << false << nessuno << nessuno << 1 << QVariantList{0, 1, nessuno, ora};
    QTest::newRow("absent -> absent") << false << false << nessuno << nessuno << 2 << QVariantList{0, 0, nessuno, nessuno};
    QTest::newRow("present -> represented: time kept")
        << true << false << nessuno << QVariant(Prima) << 1 << QVariantList{0, 1, nessuno, prima};
    QTest::newRow("present -> absent: time kept")
        << true << false << nessuno << QVariant(Prima) << 2 << QVariantList{0, 0, nessuno, prima};
    QTest::newRow("represented -> present: holder kept until shown again")
        << false << true << QVariant("ROSSI") << QVariant(Prima) << 0 << QVariantList{1, 0, "ROSSI", prima};
    QTest::newRow("represented -> absent: holder and time kept")
        << false << true << QVariant("ROSSI") << QVariant(Prima) << 2 << QVariantList{0, 0, "ROSSI", prima};
}

void TestAppelloPresenze::cambiPresenza()
{
    QFETCH(bool, presenza);
    QFETCH(bool, delega);
    QFETCH(QVariant, delegato);
    QFETCH(QVariant, orario);
    QFETCH(int, comando);
    QFETCH(QVariantList, atteso);

    Appello a;
    a.stato(1, presenza, delega, delegato, orario);
    a.apri(1);
    const Opzione opzione = Opzione(comando);
    QVERIFY(comando == 2 ? a.appello->Command6_Click() : a.appello->selezionaOpzione(opzione));

    QCOMPARE(a.riga(1), atteso); // stored at once
    QCOMPARE(a.passi.riconti, 1);
    QCOMPARE(a.appello->stato().opzione, std::optional<Opzione>(opzione));
    QCOMPARE(a.appello->stato().sceltaAbilitata, opzione == Opzione::Delega);
    QCOMPARE(int(a.appello->stato().pad), comando == 2 ? 0 : comando + 1);
    QVERIFY(a.passi.errori.isEmpty());

    // The same option again does nothing; "X" on an absent owner stores once more.
    a.passi.riconti = 0;
    if (comando == 2)
        a.appello->Command6_Click();
    else
        a.appello->selezionaOpzione(opzione);
    QCOMPARE(a.passi.riconti, comando == 2 ? 1 : 0);
    QCOMPARE(a.riga(1), atteso);
}

void TestAppelloPresenze::sceltaDelDelegato_data()
{
    QTest::addColumn<int>("giaSuoi");  // other units of building A he represents now
    QTest::addColumn<int>("nonPiu");   // units that keep his name but are no longer represented
    QTest::addColumn<QVariant>("limite"); // A's limit in the Deleghe row
    QTest::addColumn<QString>("contatore");
    QTest::addColumn<bool>("avviso");
    QTest::addColumn<int>("limiteInVigore");

    QTest::newRow("first proxy, limit 1") << 0 << 0 << QVariant(1) << "1" << false << 1;
    QTest::newRow("second proxy, limit 1") << 1 << 0 << QVariant(1) << "2" << true << 1;
    QTest::newRow("second proxy, limit 2") << 1 << 0 << QVariant(2) << "2" << false << 2;
    QTest::newRow("former proxies do not count") << 1 << 2 << QVariant(2) << "2" << false << 2;
    QTest::newRow("no limit in the panel") << 2 << 0 << QVariant() << "3" << false << 999;
}

void TestAppelloPresenze::sceltaDelDelegato()
{
    QFETCH(int, giaSuoi);
    QFETCH(int, nonPiu);
    QFETCH(QVariant, limite);
    QFETCH(QString, contatore);
    QFETCH(bool, avviso);
    QFETCH(int, limiteInVigore);

    Appello a;
    QVERIFY(a.f.db->exec(QStringLiteral("UPDATE Deleghe SET nCond1 = ?, pal1 = NULL"), {limite}));
    for (int i = 0; i < giaSuoi + nonPiu; ++i) {
        a.f.addUnit(10 + i, Condominio, "A", "2", QString::number(i), QStringLiteral("ALTRO %1").arg(i), 10);
        a.stato(10 + i, false, i < giaSuoi, "VERDI", QVariant());
    }
    a.apri(1);
    QVERIFY(a.appello->sceltaDelegato(QStringLiteral("VERDI")));

    QCOMPARE(a.riga(1), (QVariantList{0, 1, "VERDI", "10:15:30"}));
    QCOMPARE(a.appello->stato().contatore.testo, contatore);
    QCOMPARE(a.appello->stato().contatore.avviso, avviso);
    QCOMPARE(a.appello->stato().contatore.suggerimento,
             QStringLiteral("Palazzina 'A' Max deleghe = %1").arg(limiteInVigore));
    QCOMPARE(VariabiliComuni::LimiteDeleghe, limiteInVigore);
    QCOMPARE(a.appello->stato().opzione, std::optional<Opzione>(Opzione::Delega));
    QVERIFY(a.passi.proposte.isEmpty());

    // A new holder for an owner already represented: only the name changes.
    a.passi.riconti = 0;
    QVERIFY(a.appello->sceltaDelegato(QStringLiteral("D'ANGELO")));
    QCOMPARE(a.riga(1), (QVariantList{0, 1, "D ANGELO", "10:15:30"}));
    QCOMPARE(a.appello->stato().contatore.testo, QStringLiteral("1"));
    QCOMPARE(a.passi.riconti, 0);
    // Blanks choose nothing.
    QVERIFY(a.appello->sceltaDelegato(QStringLiteral("  ")));
    QCOMPARE(a.riga(1).at(2), QVariant("D ANGELO"));
}

void TestAppelloPresenze::delegatoComeDigitato_data()
{
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("registrato");
    QTest::newRow("accent combining") << QStringLiteral("CANTU\u0300 LUCA") << QStringLiteral("CANTÙ LUCA");
    QTest::newRow("invisible characters")
        << QStringLiteral("\u200BCANTU\u200D\u0300 LU\u00ADCA\uFEFF") << QStringLiteral("CANTÙ LUCA");
    QTest::newRow("control characters") << QStringLiteral("CANTÙ\u0007 LU\u0001CA ") << QStringLiteral("CANTÙ LUCA");
    QTest::newRow("as typed") << QStringLiteral(" Cantù Luca ") << QStringLiteral("Cantù Luca");
}

// A holder's name handed over as typed into the holder box is stored as the register stores a
// name (composed, without invisible or control characters), whether or not the window cleaned
// its box before handing it over.
void TestAppelloPresenze::delegatoComeDigitato()
{
    QFETCH(QString, digitato);
    QFETCH(QString, registrato);
    Appello a;
    a.apri(1);
    QVERIFY(a.appello->sceltaDelegato(digitato, true));
    QCOMPARE(a.riga(1).at(2).toString(), registrato);
    QCOMPARE(a.riga(1).at(1).toInt(), 1);
}

void TestAppelloPresenze::limiteZero_data()
{
    QTest::addColumn<QVariant>("risposta"); // invalid: Cancel
    QTest::addColumn<int>("limite");
    QTest::addColumn<bool>("avviso");
    QTest::newRow("answered 3") << QVariant("3") << 3 << false;
    QTest::newRow("answered 0") << QVariant("0") << 0 << true;
    QTest::newRow("cancelled") << QVariant() << 0 << true;
    QTest::newRow("not a number") << QVariant("tre") << 0 << true;
}

void TestAppelloPresenze::limiteZero()
{
    QFETCH(QVariant, risposta);
    QFETCH(int, limite);
    QFETCH(bool, avviso);

    Appello a;
    if (risposta.isValid())
        a.passi.risposta = risposta.toString();
    a.apri(4); // building B: 4 owners, limit 0
    QVERIFY(a.appello->sceltaDelegato(QStringLiteral("ROSSI")));
    QCOMPARE(a.passi.proposte, QList<int>{2});
    QCOMPARE(VariabiliComuni::LimiteDeleghe, limite);
    QCOMPARE(a.appello->stato().contatore.testo, QStringLiteral("1"));
    QCOMPARE(a.appello->stato().contatore.avviso, avviso);
    QCOMPARE(a.appello->stato().contatore.suggerimento, QStringLiteral("Palazzina 'B' Max deleghe = 0"));
    // Stored nowhere but in the limit in force.
    QVERIFY(a.f.db->scalar(QStringLiteral("SELECT NDeleghe FROM Condomini")).isNull());
}

void TestAppelloPresenze::delegatoDigitato()
{
    Appello a;
    a.stato(2, false, true, "VERDI", QVariant());
    a.stato(4, false, true, "VERDI", QVariant()); // building B: not counted for A
    a.apri(1);
    QVERIFY(a.appello->TxtFields_Change(QStringLiteral("VERDI")));
    QCOMPARE(a.appello->stato().contatore.testo, QStringLiteral("1"));
    QVERIFY(!a.appello->stato().contatore.avviso);
    a.stato(3, false, true, "VERDI", QVariant());
    QVERIFY(a.appello->TxtFields_Change(QStringLiteral("VERDI")));
    QCOMPARE(a.appello->stato().contatore.testo, QStringLiteral("2"));
    QVERIFY(a.appello->stato().contatore.avviso);
    QCOMPARE(VariabiliComuni::LimiteDeleghe, 1);

    // While loading, nothing is counted.
    a.appello->impostaCaricamento(true);
    a.stato(1, false, true, "VERDI", QVariant());
    QVERIFY(a.appello->TxtFields_Change(QStringLiteral("VERDI")));
    QCOMPARE(a.appello->stato().contatore.testo, QStringLiteral("2"));
}

void TestAppelloPresenze::massimoPerDelegato_data()
{
    QTest::addColumn<QVariant>("risposta");
    QTest::addColumn<QVariant>("memorizzato");
    QTest::addColumn<int>("limite");
    // 5 units: the proposal is 1.
    QTest::newRow("answered") << QVariant("3") << QVariant(3) << 3;
    QTest::newRow("cancelled: the proposal stays, nothing stored") << QVariant() << QVariant() << 1;
    QTest::newRow("not whole: nothing stored") << QVariant("2,5") << QVariant() << 1;
}

void TestAppelloPresenze::massimoPerDelegato()
{
    QFETCH(QVariant, risposta);
    QFETCH(QVariant, memorizzato);
    QFETCH(int, limite);

    Appello a;
    if (risposta.isValid())
        a.passi.risposta = risposta.toString();
    a.apri(1);
    const AppelloPresenze::Contatore prima = a.appello->stato().contatore;
    QVERIFY(a.appello->Text8_DblClick());
    QCOMPARE(a.passi.proposte, QList<int>{1});
    QCOMPARE(VariabiliComuni::LimiteDeleghe, limite);
    QCOMPARE(a.f.db->scalar(QStringLiteral("SELECT NDeleghe FROM Condomini WHERE ID = ?"), {Condominio}), memorizzato);
    QCOMPARE(a.appello->stato().contatore.avviso, prima.avviso);
}

// A present owner shown again loses the holder's name; closing stores that.
void TestAppelloPresenze::presenteSenzaDelegato()
{
    Appello a;
    a.stato(1, true, false, "ROSSI", QVariant(Prima));
    a.apri(1);
    QVERIFY(!a.appello->stato().sceltaAbilitata);
    QVERIFY(!a.appello->stato().delegatoAbilitato);
    QCOMPARE(a.unita->value(QStringLiteral("Delegato")).toString(), QString());
    QCOMPARE(a.riga(1).at(2), QVariant("ROSSI")); // not stored yet
    QVERIFY(a.appello->salvaInChiusura());
    QCOMPARE(a.riga(1).at(2), QVariant(""));

    // An absent owner's controls are open again.
    QVERIFY(a.unita->moveNext());
    a.appello->dopoSpostamento(true);
    QVERIFY(a.appello->stato().sceltaAbilitata);
    QVERIFY(a.appello->stato().delegatoAbilitato);
}

void TestAppelloPresenze::doppioClickRipara()
{
    Appello a;
    a.stato(2, true, true, "VERDI", QVariant(Prima));
    a.apri(1);
    QVERIFY(a.unita->moveNext());
    a.appello->SelezioneRigaGriglia();
    a.appello->DoppioClickGriglia();
    QVERIFY(a.appello->salvaInChiusura());
    QCOMPARE(a.riga(2), (QVariantList{1, 0, "", "09:00:00"}));
    QCOMPARE(a.appello->stato().opzione, std::optional<Opzione>(Opzione::Presenza));
}

// A holder's name the field cannot hold: nothing stored, the stored state shown, the
// failure logged and reported.
void TestAppelloPresenze::salvataggioRifiutato()
{
    Appello a;
    a.apri(1);
    a.passi.osservata = a.f.db->follower();
    QVERIFY(!a.appello->sceltaDelegato(QString(300, QLatin1Char('X'))));
    // Shown once the write lock is let go: no other workstation waits on the message.
    QCOMPARE(a.passi.scritturaAperta, QList<bool>{false});
    QCOMPARE(a.riga(1), (QVariantList{0, 0, QVariant(), QVariant()}));
    QCOMPARE(a.appello->stato().opzione, std::optional<Opzione>(Opzione::Nessuno));
    QVERIFY(!a.appello->stato().sceltaAbilitata);
    QCOMPARE(a.passi.errori, QStringList{"Option1_Click "});
    const QStringList log = TextFile::readLines(ProgramFolder::resolve(QStringLiteral("Errori/ErrAdunata.txt")));
    QVERIFY(log.contains(QStringLiteral("Procedura : Option1_Click ")));
    // The window goes on: the next choice works.
    QVERIFY(a.appello->sceltaDelegato(QStringLiteral("ROSSI")));
    QCOMPARE(a.riga(1).at(2), QVariant("ROSSI"));
}

// The presence change and the totals are one write: when it does not reach the file, the
// owner is shown as stored, and the failure is reported.
void TestAppelloPresenze::scritturaNonCompiuta()
{
    Appello a;
    a.apri(2);
    a.passi.annullaScrittura = a.f.db->follower();
    QVERIFY(!a.appello->selezionaOpzione(Opzione::Presenza));
    QCOMPARE(a.riga(2), (QVariantList{0, 0, QVariant(), QVariant()}));
    QCOMPARE(a.unita->value(QStringLiteral("ID")).toInt(), 2);
    QCOMPARE(a.unita->value(QStringLiteral("PRESENZA")).toBool(), false);
    QCOMPARE(a.appello->stato().opzione, std::optional<Opzione>(Opzione::Nessuno));
    QCOMPARE(a.passi.errori, QStringList{"Option1_Click "});
}

void TestAppelloPresenze::spostamenti()
{
    Appello a;
    a.stato(2, false, true, "VERDI", QVariant(Prima));
    a.stato(3, false, true, "VERDI", QVariant(Prima));
    a.apri(1);

    // To an owner with a holder: his proxies in the building, and the option changes (a recount).
    QVERIFY(a.unita->moveNext());
    a.appello->dopoSpostamento(true);
    QCOMPARE(a.appello->stato().contatore.testo, QStringLiteral("2"));
    QVERIFY(a.appello->stato().contatore.avviso);
    QCOMPARE(a.appello->stato().opzione, std::optional<Opzione>(Opzione::Delega));
    QCOMPARE(a.passi.riconti, 1);
    // Between two owners in the same state: no recount.
    QVERIFY(a.unita->moveNext());
    a.appello->dopoSpostamento(true);
    QCOMPARE(a.passi.riconti, 1);
    // To an owner without holder: the counter empties.
    QVERIFY(a.unita->moveNext());
    a.appello->dopoSpostamento(true);
    QCOMPARE(a.appello->stato().contatore.testo, QString());
    QVERIFY(!a.appello->stato().contatore.avviso);
    QCOMPARE(a.passi.riconti, 2);
    // Nothing was written by showing the owners.
    QCOMPARE(a.riga(2), (QVariantList{0, 1, "VERDI", "09:00:00"}));
    QCOMPARE(a.riga(4), (QVariantList{0, 0, QVariant(), QVariant()}));
}

void TestAppelloPresenze::filtroERicerca()
{
    Appello a;
    a.apri(1);
    QCOMPARE(a.unita->recordCount(), 5);

    // Searching: a name with an apostrophe; a name not listed leaves no owner current.
    QVERIFY(a.appello->Combo3_Change(QStringLiteral("D'ANGELO")));
    QCOMPARE(a.unita->value(QStringLiteral("ID")).toInt(), 3);
    QVERIFY(a.appello->Combo3_Change(QStringLiteral("D'ANGEL")));
    QVERIFY(!a.unita->hasCurrent());
    QVERIFY(a.appello->Combo3_Change(QStringLiteral("rossi")));
    QCOMPARE(a.unita->value(QStringLiteral("ID")).toInt(), 2);
    QVERIFY(a.appello->Combo3_Change(QStringLiteral("   ")));
    QCOMPARE(a.unita->value(QStringLiteral("ID")).toInt(), 2);

    // The filter: nobody present leaves an empty list, still recounted (once, by the filter
    // itself: an owner found after the form stood on nobody is selected again, recounted).
    a.passi.riconti = 0;
    QVERIFY(a.appello->Check5_Click(true));
    QCOMPARE(a.unita->recordCount(), 0);
    QCOMPARE(a.passi.riconti, 1);
    QVERIFY(a.appello->Check5_Click(false));
    QCOMPARE(a.unita->recordCount(), 5);

    a.appello->selezionaOpzione(Opzione::Presenza); // the first owner
    a.stato(3, false, true, "ROSSI", QVariant());
    a.unita->requery();
    QVERIFY(a.appello->Check5_Click(true));
    QCOMPARE(a.unita->recordCount(), 2);
    QCOMPARE(RicercaAnagrafica::nomiPresenti(*a.f.db, Condominio), (std::optional<QStringList>{{"BIANCHI", "D'ANGELO"}}));
    QVERIFY(a.appello->Combo3_Change(QStringLiteral("NERI")));
    QVERIFY(!a.unita->hasCurrent()); // hidden by the filter
}

void TestAppelloPresenze::nomiDeiPresenti_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QStringList>("nomi");
    const QStringList senzaRossi{"BIANCHI", "D'ANGELO"};
    const QStringList conRossi{"BIANCHI", "D'ANGELO", "ROSSI"};
    QTest::newRow("nothing else") << QString() << senzaRossi;
    QTest::newRow("present, no building") << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Palazzina = NULL WHERE ID = 2")
                                          << conRossi;
    QTest::newRow("present, staircase empty") << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Scala = '' WHERE ID = 2")
                                              << conRossi;
    QTest::newRow("represented, no flat") << QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Interno = NULL WHERE ID = 2")
                                          << conRossi;
    QTest::newRow("present, name empty") << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID = 5") << senzaRossi;
    QTest::newRow("represented, no name")
        << QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Nominativo = NULL WHERE ID = 5") << senzaRossi;
    QTest::newRow("another condominium's") << QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo, PRESENZA) "
                                                             "VALUES (9, 8, 'ESTRANEO', 1)")
                                           << senzaRossi;
    QTest::newRow("two units of one owner") << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Nominativo = 'BIANCHI' WHERE ID = 2")
                                            << senzaRossi;
    QTest::newRow("one person in two spellings, of equals the unit entered first")
        << QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Nominativo = 'd’angelo' WHERE ID = 2")
        << QStringList{"BIANCHI", "d’angelo"};
    QTest::newRow("his other spelling, of equals the unit entered first")
        << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Nominativo = 'D ANGELO' WHERE ID = 2")
        << QStringList{"BIANCHI", "D ANGELO"};
    QTest::newRow("small letters among capitals") << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Nominativo = 'aldo' WHERE ID = 2")
                                                  << QStringList{"aldo", "BIANCHI", "D'ANGELO"};
}

// The names the filter puts in the lists: each person of a present or represented unit of the
// condominium once, whatever of its building, staircase and flat is missing, as the whole
// condominium's lists give him; never an empty name.
void TestAppelloPresenze::nomiDeiPresenti()
{
    QFETCH(QString, cambio);
    QFETCH(QStringList, nomi);
    Appello a;
    a.stato(1, true, false, QVariant(), QVariant());
    a.stato(3, false, true, "BIANCHI", QVariant());
    if (!cambio.isEmpty())
        QVERIFY(a.f.db->exec(cambio));
    QCOMPARE(RicercaAnagrafica::nomiPresenti(*a.f.db, Condominio), std::optional<QStringList>(nomi));
    const std::optional<QStringList> tutti = RicercaAnagrafica::nomiCondominio(*a.f.db, Condominio);
    QVERIFY(tutti);
    for (const QString &nome : nomi)
        QVERIFY2(tutti->contains(nome), qPrintable(nome));
}

void TestAppelloPresenze::grafiaDeiPiu_data()
{
    QTest::addColumn<QStringList>("grafie");  // of units 6, 7, 8..., entered in that order
    QTest::addColumn<QString>("presenti");    // each unit present (1) or not (0), in that order
    QTest::addColumn<QString>("intestazione"); // the person as both lists offer him
    QTest::addColumn<QString>("traPresenti");  // as the present-only lists offer him
    QTest::newRow("two units of three")
        << QStringList{"EDIL S R L", "EDIL S.R.L.", "EDIL S.R.L."} << "111" << "EDIL S.R.L." << "EDIL S.R.L.";
    QTest::newRow("of equals, the unit entered first")
        << QStringList{"EDIL S.R.L.", "EDIL S R L"} << "11" << "EDIL S.R.L." << "EDIL S.R.L.";
    QTest::newRow("& C. S.N.C. and & C. SNC")
        << QStringList{"ROSSI & C. S.N.C.", "ROSSI & C. SNC", "ROSSI & C. SNC"} << "111" << "ROSSI & C. SNC" << "ROSSI & C. SNC";
    QTest::newRow("F.LLI and FLLI") << QStringList{"FLLI BIANCHI", "F.LLI BIANCHI", "F.LLI BIANCHI", "FLLI BIANCHI", "F.LLI BIANCHI"}
                                    << "11111" << "F.LLI BIANCHI" << "F.LLI BIANCHI";
    QTest::newRow("initials, an elision and none")
        << QStringList{"MA DAMICO", "M. A. D’AMICO", "MA D'AMICO", "M. A. D’AMICO"} << "1111" << "M. A. D’AMICO" << "M. A. D’AMICO";
    QTest::newRow("DE LUCA and DELUCA") << QStringList{"DELUCA ANNA", "DE LUCA ANNA"} << "11" << "DELUCA ANNA" << "DELUCA ANNA";
    // The present-only lists head him as the whole lists do, whichever of his units are there.
    QTest::newRow("most units absent")
        << QStringList{"EDIL S R L", "EDIL S.R.L.", "EDIL S.R.L.", "EDIL SRL"} << "1001" << "EDIL S.R.L." << "EDIL S.R.L.";
    QTest::newRow("only a unit of another spelling present")
        << QStringList{"EDIL S.R.L.", "EDIL S R L", "EDIL S.R.L."} << "010" << "EDIL S.R.L." << "EDIL S.R.L.";
}

// One person's units under spellings of one key: each list of names offers him once, in the
// spelling most of the condominium's units hold (of equals, the unit entered first), whatever
// sorts first; the present-only lists as the whole ones.
void TestAppelloPresenze::grafiaDeiPiu()
{
    QFETCH(QStringList, grafie);
    QFETCH(QString, presenti);
    QFETCH(QString, intestazione);
    QFETCH(QString, traPresenti);
    Appello a;
    for (int i = 0; i < grafie.size(); ++i) {
        a.f.addUnit(6 + i, Condominio, "A", "2", QString::number(i + 1), grafie.at(i), 10);
        a.stato(6 + i, presenti.at(i) == QLatin1Char('1'), false, QVariant(), QVariant());
    }
    QStringList attesi{"", "BIANCHI", "D'ANGELO", "NERI", "ROSSI", intestazione};
    std::sort(attesi.begin(), attesi.end(), [](const QString &x, const QString &y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
    QCOMPARE(RicercaAnagrafica::nomiCondominio(*a.f.db, Condominio), std::optional<QStringList>(attesi));
    QCOMPARE(RicercaAnagrafica::nomiPresenti(*a.f.db, Condominio), (std::optional<QStringList>{{traPresenti}}));
}

void TestAppelloPresenze::ricercaDopoCambi_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("cercato");
    QTest::addColumn<int>("trovato"); // the unit current after the search; 0: none
    const auto righe = [](const char *cambio, std::initializer_list<std::pair<const char *, int>> esiti) {
        for (const auto &[cercato, trovato] : esiti)
            QTest::addRow("%s: %s", cambio, cercato) << QString::fromLatin1(cambio) << QString::fromUtf8(cercato) << trovato;
    };
    righe("corrected", {{"ROSSI", 0}, {"verdi", 2}});
    righe("corrected, not yet stored", {{"ROSSI", 0}, {"VERDI", 2}});
    righe("another workstation's correction read", {{"ROSSI", 0}, {"VERDI", 2}});
    righe("another workstation's unit before the others read", {{"BIANCHI", 1}, {"ZETA", 6}, {"NERI", 4}});
    righe("another workstation's removal read", {{"BIANCHI", 0}, {"ROSSI", 2}, {"NERI", 4}});
    righe("filter on", {{"BIANCHI", 0}, {"D’ANGELO", 3}});
    righe("filter on and off", {{"BIANCHI", 1}, {"NERI", 4}});
    righe("read again", {{"ROSSI", 0}, {"VERDI", 2}});
}

// Every name searched once (each unit's key then known), then a unit's name or the rows change:
// the search goes by the names the units hold now, never by a key kept from before.
void TestAppelloPresenze::ricercaDopoCambi()
{
    QFETCH(QString, cambio);
    QFETCH(QString, cercato);
    QFETCH(int, trovato);
    Appello a;
    a.stato(3, true, false, QVariant(), QVariant());
    a.apri(1);
    for (const char *nome : {"BIANCHI", "ROSSI", "D'ANGELO", "NERI", "NESSUNO"})
        QVERIFY(a.appello->Combo3_Change(QString::fromLatin1(nome)));
    const auto altraPostazione = [&](const char *sql) { QVERIFY(a.f.db->exec(QString::fromLatin1(sql))); };
    if (cambio.startsWith(QLatin1String("corrected"))) {
        QVERIFY(a.appello->Combo3_Change(QStringLiteral("ROSSI")));
        QVERIFY(a.unita->setValue(QStringLiteral("Nominativo"), QStringLiteral("VERDI")));
        if (cambio == QLatin1String("corrected"))
            QVERIFY(a.unita->update());
    } else if (cambio == QLatin1String("another workstation's correction read")) {
        altraPostazione("UPDATE ANAGRAFICA SET Nominativo = 'VERDI' WHERE ID = 2");
        QVERIFY(a.unita->refreshAll());
    } else if (cambio == QLatin1String("another workstation's unit before the others read")) {
        altraPostazione("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo) "
                        "VALUES (6, 7, 'A', '1', '0', 'ZETA')");
        QVERIFY(a.unita->refreshAll());
    } else if (cambio == QLatin1String("another workstation's removal read")) {
        altraPostazione("DELETE FROM ANAGRAFICA WHERE ID = 1");
        QVERIFY(a.unita->refreshAll());
    } else if (cambio.startsWith(QLatin1String("filter on"))) {
        QVERIFY(a.appello->Check5_Click(true));
        if (cambio.endsWith(QLatin1String("off")))
            QVERIFY(a.appello->Check5_Click(false));
    } else if (cambio == QLatin1String("read again")) {
        altraPostazione("UPDATE ANAGRAFICA SET Nominativo = 'VERDI' WHERE ID = 2");
        QVERIFY(a.unita->requery());
    }
    QVERIFY(a.appello->Combo3_Change(cercato));
    QCOMPARE(a.unita->hasCurrent() ? a.unita->value(QStringLiteral("ID")).toInt() : 0, trovato);
}

void TestAppelloPresenze::passiDellaVotazione()
{
    Appello a;
    a.apri(1, {QStringLiteral("FrmAstanze"), Condominio, false});
    a.appello->selezionaOpzione(Opzione::Presenza);
    QCOMPARE(int(a.appello->stato().pad), int(AppelloPresenze::Pad::Nessuno));
    a.appello->Command6_Click();
    QCOMPARE(a.passi.passi, (QStringList{"rilettura 1", "opzione 1", "rilettura 0", "opzione 0", "assenza 0"}));
}

QTEST_GUILESS_MAIN(TestAppelloPresenze)
#include "tst_appellopresenze.moc"
