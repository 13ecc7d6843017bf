// What tells the owners another workstation changed: the units' state compared as read by the
// list and as the file holds it, and the marks of the units just changed.

#include "support/DatabaseFixture.h"

#include "rollcall/ModificheAltrui.h"
#include "rollcall/ValoriDigitati.h"
#include "rollcall/RicercaAnagrafica.h"
#include "rollcall/StatoUnita.h"

#include "platform/database/Recordset.h"

#include <QDeadlineTimer>
#include <QtTest>

namespace {

// The tests fill ANAGRAFICA for this condominium; unit 9 goes into condominium 8 to show that
// other condominiums are never compared.
constexpr int Condominio = 7;

// QSet has no defined order, so the ids are sorted before they are compared with the expected
// list, which is written in ascending order.
QList<qlonglong> ordinati(const QSet<qlonglong> &insieme)
{
    QList<qlonglong> elenco(insieme.cbegin(), insieme.cend());
    std::sort(elenco.begin(), elenco.end());
    return elenco;
}

} // namespace

// Lets Corrente be used as a QTest data column in avviso_data.
Q_DECLARE_METATYPE(ModificheAltrui::Corrente)

class TestModificheAltrui : public QObject
{
    Q_OBJECT

private slots:
    void statiDelFile_data()
    {
        QTest::addColumn<QString>("cambio"); // written on the file after the list was read
        QTest::addColumn<QString>("campi");  // the fields compared, comma-separated
        QTest::addColumn<QList<qlonglong>>("diverse");
        // appello holds the roll-call fields; conPeso adds Millesimi and Palazzina, so the
        // thousandths and building rows differ only when conPeso is the field list.
        const QString appello = StatoUnita::campiAppello().join(QLatin1Char(','));
        const QString conPeso = appello + QStringLiteral(",Millesimi,Palazzina");
        QTest::newRow("nothing") << QString() << conPeso << QList<qlonglong>{};
        // Unit 1 was added with its flag set; writing -1 over it compares equal, so the form in
        // which a true flag is stored makes no difference.
        QTest::newRow("a flag written as -1") << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = -1 WHERE ID = 1") << appello
                                              << QList<qlonglong>{};
        // A NULL holder and an empty string compare alike.
        QTest::newRow("no holder, then an empty one")
            << QStringLiteral("UPDATE ANAGRAFICA SET Delegato = '' WHERE ID = 2") << appello << QList<qlonglong>{};
        // Nominativo is in neither field list, so changing it is never a difference.
        QTest::newRow("a name") << QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'ALTRO' WHERE ID = 2") << conPeso
                                << QList<qlonglong>{};
        QTest::newRow("presence") << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 1") << appello
                                  << QList<qlonglong>{1};
        QTest::newRow("holder") << QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 2")
                                << appello << QList<qlonglong>{2};
        QTest::newRow("vote") << QStringLiteral("UPDATE ANAGRAFICA SET Astenuto = 1 WHERE ID = 3") << appello
                              << QList<qlonglong>{3};
        // The same update as the next row: it differs only when Millesimi is among the compared
        // fields.
        QTest::newRow("thousandths, not compared") << QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = 400 WHERE ID = 3")
                                                   << appello << QList<qlonglong>{};
        QTest::newRow("thousandths") << QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = 400 WHERE ID = 3") << conPeso
                                     << QList<qlonglong>{3};
        // A value that becomes NULL differs from 250.5, just as a changed number would.
        QTest::newRow("thousandths taken away") << QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = NULL WHERE ID = 3")
                                                << conPeso << QList<qlonglong>{3};
        QTest::newRow("building") << QStringLiteral("UPDATE ANAGRAFICA SET Palazzina = 'C' WHERE ID = 1") << conPeso
                                  << QList<qlonglong>{1};
        // Unit 2 keeps its place in the list (letti still has 3 units), and neither field is
        // compared.
        QTest::newRow("flat and name emptied: still listed")
            << QStringLiteral("UPDATE ANAGRAFICA SET Interno = NULL, Nominativo = '' WHERE ID = 2") << conPeso
            << QList<qlonglong>{};
        // A unit inserted after the list was read has no state in the list, so it shows up as
        // different.
        QTest::newRow("unit added") << QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, "
                                                      "Nominativo, Millesimi) VALUES (6, 7, 'A', '1', '6', 'VERDI', 10)")
                                    << appello << QList<qlonglong>{6};
        // A deleted unit is still in the list's state but not in the file's, so it differs.
        QTest::newRow("unit deleted") << QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2") << appello
                                      << QList<qlonglong>{2};
        QTest::newRow("another condominium") << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 9") << conPeso
                                             << QList<qlonglong>{};
    }

    // The list's state and the file's compare alike whatever form a value is stored in; what
    // differs is each unit another writer changed, added or took away.
    void statiDelFile()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, campi);
        QFETCH(QList<qlonglong>, diverse);
        DatabaseFixture f;
        f.addUnit(1, Condominio, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("BIANCHI"), 300, true);
        f.addUnit(2, Condominio, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("ROSSI"), 200);
        f.addUnit(3, Condominio, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("NERI"), 250.5, true);
        f.addUnit(9, 8, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ESTRANEO"), 1000, true);
        // The vote is set before the list is opened, so unit 3 holds a vote in both states and the
        // "vote" row changes a second vote field.
        QVERIFY(f.db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 3")));
        // The list must be opened before cambio runs; dellElenco then gives the earlier state and
        // delFile the state after the change.
        auto unita = RicercaAnagrafica::apriUnita(*f.db, Condominio);
        QVERIFY(unita);
        if (!cambio.isEmpty())
            QVERIFY(f.db->exec(cambio));
        const QStringList elenco = campi.split(QLatin1Char(','));
        const std::optional<StatoUnita::Stati> letti = StatoUnita::dellElenco(*unita, elenco);
        const std::optional<StatoUnita::Stati> nelFile = StatoUnita::delFile(*unita, elenco);
        QVERIFY(letti && nelFile);
        // The list holds only the three units of condominium 7, whether units are later added or
        // deleted.
        QCOMPARE(letti->size(), 3);
        QCOMPARE(ordinati(StatoUnita::diversi(*letti, *nelFile)), diverse);
        // Whole-state equality must agree with diversi being empty.
        QCOMPARE(*letti == *nelFile, diverse.isEmpty());
        // One unit read alone compares the same way.
        for (qlonglong id : {1, 2, 3})
            QCOMPARE(StatoUnita::unitaComeNelFile(*unita, *f.db, id, elenco), std::optional<bool>(!diverse.contains(id)));
    }

    void campoMancante()
    {
        DatabaseFixture f;
        auto unita = RicercaAnagrafica::apriUnita(*f.db, Condominio);
        QVERIFY(unita);
        AppError errore;
        // An unknown field makes delFile return no states and set UnknownField in errore.
        QVERIFY(!StatoUnita::delFile(*unita, {QStringLiteral("NonCe")}, &errore));
        QCOMPARE(errore.number, ErrorNumber::UnknownField);
    }

    // A unit changed at 1000 ms counts as just changed until 2999 ms; one the user was told of,
    // or never changed, does not.
    void segnate()
    {
        ModificheAltrui m;
        // Marks units 1 and 2 as changed at 1000 ms.
        m.segna({1, 2}, 1000);
        QVERIFY(m.appenaCambiata(1, 1000));
        QVERIFY(m.appenaCambiata(1, 1000 + ModificheAltrui::Riguardo - 1));
        // The window is half-open: at exactly 1000 + Riguardo the unit no longer counts.
        QVERIFY(!m.appenaCambiata(1, 1000 + ModificheAltrui::Riguardo));
        QVERIFY(!m.appenaCambiata(3, 1000));
        m.dimentica(2);
        QVERIFY(!m.appenaCambiata(2, 1500));
        // Changed again later: counts from then.
        m.segna({1}, 2500);
        // The window now starts at 2500, so 4000 ms is still inside it.
        QVERIFY(m.appenaCambiata(1, 4000));
        // Made current by a check: put there by the window, however long ago and whatever the
        // user was told, until he chooses an owner; a later check may put another one there.
        QVERIFY(!m.postaDallaFinestra(1));
        // The third argument records the unit the window put on the form; the empty list marks no
        // unit as changed.
        m.segna({}, 5000, 4);
        QVERIFY(m.postaDallaFinestra(4));
        m.dimentica(4);
        // dimentica clears only the just-changed mark, not the window's placement.
        QVERIFY(m.postaDallaFinestra(4));
        m.segna({1}, 9000);
        // A later segna without a third argument leaves the placed unit in place.
        QVERIFY(m.postaDallaFinestra(4));
        m.segna({}, 9500, 3);
        QVERIFY(m.postaDallaFinestra(3) && !m.postaDallaFinestra(4));
        m.sceltaDallUtente();
        // After the user's choice, no unit counts as placed by the window.
        QVERIFY(!m.postaDallaFinestra(3));
    }

    void avvisoNonRegistrato_data()
    {
        QTest::addColumn<bool>("altroCorrente");
        QTest::addColumn<QString>("mostrato");
        QTest::addColumn<QString>("cambiato");
        QTest::addColumn<bool>("comando");         // a command was given
        QTest::addColumn<QStringList>("digitati"); // the typed values dropped
        QTest::addColumn<QString>("testo");
        const QString rossi = QStringLiteral("il delegato digitato «ROSSI MARIO»");
        // In this row no owner is shown and nothing changed is given, so the text speaks of the
        // owners in general and invites a repeat.
        QTest::newRow("owners") << false << QString() << QString() << true << QStringList()
                                << QStringLiteral("Un'altra postazione ha appena registrato modifiche ai condomini: la "
                                                  "finestra li mostra ora come sono registrati. Nulla è stato registrato: "
                                                  "ripeti l'operazione se serve.");
        QTest::newRow("same owner") << false << QStringLiteral("ROSSI") << QString() << true << QStringList()
                                    << QStringLiteral("Un'altra postazione ha appena registrato modifiche a ROSSI. La "
                                                      "finestra mostra ora i suoi dati come sono registrati. Nulla è stato "
                                                      "registrato: ripeti l'operazione se serve.");
        QTest::newRow("same owner, what changed")
            << false << QStringLiteral("CONDOMINO G") << QStringLiteral("ora è presente") << true << QStringList()
            << QStringLiteral("Un'altra postazione ha appena registrato modifiche a CONDOMINO G: ora è presente. La finestra "
                              "mostra ora i suoi dati come sono registrati. Nulla è stato registrato: ripeti l'operazione se "
                              "serve.");
        // A typed value refused beside a command stored (the vote ticked that left its box):
        // the box says only what was not stored.
        QTest::newRow("a typed value")
            << false << QStringLiteral("VERDI ANNA") << QStringLiteral("ora ha delegato NERI") << false << QStringList{rossi}
            << QStringLiteral("Un'altra postazione ha appena registrato modifiche a VERDI ANNA: ora ha delegato NERI. La "
                              "finestra mostra ora i suoi dati come sono registrati. Il delegato digitato «ROSSI MARIO» non è "
                              "stato registrato.");
        QTest::newRow("a command and a typed value")
            << false << QStringLiteral("ROSSI") << QStringLiteral("ora è presente") << true
            << QStringList{QStringLiteral("il valore «16/12/2026» digitato in «Data Assemblea»")}
            << QStringLiteral("Un'altra postazione ha appena registrato modifiche a ROSSI: ora è presente. La finestra mostra "
                              "ora i suoi dati come sono registrati. Nulla è stato registrato: ripeti l'operazione se serve. Il "
                              "valore «16/12/2026» digitato in «Data Assemblea» non è stato registrato.");
        // When another owner is current, the text names whom the form shows now and never invites
        // a repeat.
        QTest::newRow("another owner shown")
            << true << QStringLiteral("CONDOMINO A") << QString() << true << QStringList()
            << QStringLiteral("Un'altra postazione ha appena registrato modifiche ai condomini e il condomino su cui agivi non "
                              "è più quello corrente: la scheda mostra ora CONDOMINO A. Nulla è stato registrato.");
        QTest::newRow("no owner left")
            << true << QString() << QString() << true << QStringList()
            << QStringLiteral("Un'altra postazione ha appena registrato modifiche ai condomini e il condomino su cui agivi non "
                              "è più quello corrente: la scheda non mostra più alcun condomino. Nulla è stato registrato.");
        // Here no command was given, so "Nulla è stato registrato" is left out and only the
        // dropped typed value is named.
        QTest::newRow("a typed value's owner gone")
            << true << QStringLiteral("CONDOMINO A") << QString() << false << QStringList{rossi + QStringLiteral(" per NERI")}
            << QStringLiteral("Un'altra postazione ha appena registrato modifiche ai condomini e il condomino su cui agivi non "
                              "è più quello corrente: la scheda mostra ora CONDOMINO A. Il delegato digitato «ROSSI MARIO» per "
                              "NERI non è stato registrato.");
    }

    // The box never invites a repeat that would land on another owner than the one meant, and
    // never says that nothing was stored when the command given was.
    void avvisoNonRegistrato()
    {
        QFETCH(bool, altroCorrente);
        QFETCH(QString, mostrato);
        QFETCH(QString, cambiato);
        QFETCH(bool, comando);
        QFETCH(QStringList, digitati);
        QFETCH(QString, testo);
        // The last argument is built with designated initializers: comando tells whether a command
        // was given and digitati lists the dropped typed values.
        QCOMPARE(ModificheAltrui::avvisoNonRegistrato(altroCorrente, mostrato, cambiato, {.comando = comando, .digitati = digitati}),
                 testo);
    }

    // The owner the window put on the form: a typed value on him is named, with nothing else said
    // of a command.
    void avvisoNonScelto()
    {
        QCOMPARE(ModificheAltrui::avvisoNonScelto(QStringLiteral("BIANCHI")),
                 QStringLiteral("La scheda mostra BIANCHI perché un'altra postazione ha cambiato il condomino che vi era prima: "
                                "nessun comando vale sulla scheda finché non scegli BIANCHI (nella griglia, con gli spostamenti o "
                                "con la ricerca). Nulla è stato registrato."));
        QVERIFY(ModificheAltrui::avvisoNonScelto(QStringLiteral("BIANCHI"),
                                                 {.comando = false, .digitati = {QStringLiteral("il candidato digitato «STUDIO BETA»")}})
                    .endsWith(QStringLiteral("(nella griglia, con gli spostamenti o con la ricerca). Il candidato digitato «STUDIO "
                                             "BETA» non è stato registrato.")));
    }

    void digitato_data()
    {
        QTest::addColumn<int>("casella"); // a typed box (ValoriDigitati::Casella); -1: a bound box, "Data Assemblea"
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("detto");
        QTest::newRow("holder") << int(ValoriDigitati::Casella::Delegato) << QStringLiteral("ROSSI MARIO")
                                << QStringLiteral("il delegato digitato «ROSSI MARIO»");
        QTest::newRow("chooser") << int(ValoriDigitati::Casella::SceltaDelegato) << QStringLiteral("NERI")
                                 << QStringLiteral("il delegato digitato «NERI»");
        // An emptied box is described as the box being emptied, not as a typed empty value.
        QTest::newRow("holder box emptied") << int(ValoriDigitati::Casella::Delegato) << QString()
                                            << QStringLiteral("lo svuotamento della casella «Delegato»");
        QTest::newRow("candidate") << int(ValoriDigitati::Casella::Candidato) << QStringLiteral("STUDIO BETA")
                                   << QStringLiteral("il candidato digitato «STUDIO BETA»");
        // The bound-box case goes through ModificheAltrui::digitato with an empty first argument
        // and the box's label.
        QTest::newRow("date") << -1 << QStringLiteral("16/12/2026")
                              << QStringLiteral("il valore «16/12/2026» digitato in «Data Assemblea»");
    }

    // A value typed and dropped, as the boxes name it: the box and the text.
    void digitato()
    {
        QFETCH(int, casella);
        QFETCH(QString, testo);
        QFETCH(QString, detto);
        // A negative box number selects the bound-box path; any other value selects a
        // ValoriDigitati::Casella.
        QCOMPARE(casella < 0 ? ModificheAltrui::digitato(QString(), QStringLiteral("Data Assemblea"), testo)
                             : ValoriDigitati::descrizione(ValoriDigitati::Casella(casella), testo),
                 detto);
    }

    void cambiato_data()
    {
        QTest::addColumn<QVariantList>("mostrato"); // PRESENZA, DELEGA, Delegato, NomeScelto
        QTest::addColumn<QVariantList>("nelFile");  // empty: the unit is gone
        QTest::addColumn<QString>("detto");
        const QVariantList assente{false, false, QString(), QString()};
        // The same state on both sides gives an empty text.
        QTest::newRow("unchanged") << assente << assente << QString();
        QTest::newRow("arrived") << assente << QVariantList{true, false, QString(), QString()} << QStringLiteral("ora è presente");
        QTest::newRow("represented") << assente << QVariantList{false, true, QStringLiteral("VERDI"), QString()}
                                     << QStringLiteral("ora ha delegato VERDI");
        QTest::newRow("another holder") << QVariantList{false, true, QStringLiteral("VERDI"), QString()}
                                        << QVariantList{false, true, QStringLiteral("NERI"), QString()}
                                        << QStringLiteral("ora ha delegato NERI");
        // DELEGA is set but no holder is named, so the text says the owner takes part by proxy.
        QTest::newRow("represented, no holder named") << assente << QVariantList{false, true, QString(), QString()}
                                                      << QStringLiteral("ora partecipa per delega");
        QTest::newRow("proxy removed") << QVariantList{false, true, QStringLiteral("VERDI"), QString()} << assente
                                       << QStringLiteral("ora è assente");
        QTest::newRow("candidate chosen")
            << QVariantList{true, false, QString(), QString()}
            << QVariantList{true, false, QString(), QStringLiteral("DITTA BIANCHI")} << QStringLiteral("ora ha scelto DITTA BIANCHI");
        // Leaving and losing the choice together are given in a single phrase.
        QTest::newRow("absent, choice cleared")
            << QVariantList{true, false, QString(), QStringLiteral("DITTA ROSSI")} << assente
            << QStringLiteral("ora è assente e non ha alcuna scelta");
        // An empty list becomes std::nullopt in the test, which reads as a unit no longer in the
        // file.
        QTest::newRow("deleted") << assente << QVariantList() << QStringLiteral("non è più nell'archivio");
        // PRESENZA, DELEGA, Delegato, NomeScelto, Approva, NonApprova, Astenuto
        const QVariantList presente{true, false, QString(), QString(), false, false, false};
        // Sets the vote flag at index 4 + voto, so 0, 1 and 2 select the three vote fields listed
        // above presente.
        const auto votato = [&](int voto) {
            QVariantList v = presente;
            v[4 + voto] = true;
            return v;
        };
        QTest::newRow("vote: yes") << presente << votato(0) << QStringLiteral("ora approva");
        QTest::newRow("vote: no") << votato(0) << votato(1) << QStringLiteral("ora non approva");
        QTest::newRow("vote: abstains") << presente << votato(2) << QStringLiteral("ora si astiene");
        QTest::newRow("vote: taken back") << votato(0) << presente << QStringLiteral("ora non ha votato");
        // The owner is absent, with no vote fields set, so leaving and the vote taken back form a
        // single phrase.
        QVariantList assenteSenzaVoto = presente;
        assenteSenzaVoto[0] = false;
        QTest::newRow("absent, vote taken back") << votato(1) << assenteSenzaVoto
                                                 << QStringLiteral("ora è assente e non ha votato");
    }

    // What the box says another workstation stored of the owner a value was typed for.
    void cambiato()
    {
        QFETCH(QVariantList, mostrato);
        QFETCH(QVariantList, nelFile);
        QFETCH(QString, detto);
        QCOMPARE(ValoriDigitati::cambiato(mostrato, nelFile.isEmpty() ? std::nullopt : std::optional(nelFile)), detto);
    }

    // A typed value is kept against the owner it was begun for; the window's own writes of his
    // fields are what the user saw.
    void valoriDigitati()
    {
        using C = ValoriDigitati::Casella;
        ValoriDigitati d;
        const QVariantList assente{false, false, QString(), QString()};
        d.inizia(C::Candidato, 2, assente);
        // A second inizia for the same box and unit keeps the state recorded first.
        d.inizia(C::Candidato, 2, QVariantList{true, false, QString(), QString()}); // typing goes on
        QCOMPARE(d.inizio(C::Candidato)->mostrato, assente);
        // per matches only the box and the unit it was begun for.
        QVERIFY(d.per(C::Candidato, 2) && !d.per(C::Candidato, 3) && !d.per(C::Delegato, 2));
        // The window's write to unit 2 replaces the recorded state; the write to unit 3 leaves it
        // alone.
        d.scritto(2, {QStringLiteral("PRESENZA"), QStringLiteral("Orario")}, QVariantList{true, false, QString(), QString()});
        d.scritto(3, {QStringLiteral("DELEGA")}, QVariantList{false, true, QString(), QString()});
        QCOMPARE(d.inizio(C::Candidato)->mostrato, (QVariantList{true, false, QString(), QString()}));
        // Beginning for another unit replaces the record, and prendi returns it once and then
        // clears it.
        d.inizia(C::Candidato, 3, assente); // another owner: begun again
        QCOMPARE(d.prendi(C::Candidato)->unita, 3);
        QVERIFY(!d.prendi(C::Candidato));
        // Exactly 255 characters pass; 256 give an error naming the length and the limit.
        QVERIFY(!ValoriDigitati::troppoLungo(C::Candidato, QString(255, QLatin1Char('A')), 255));
        const std::optional<AppError> lungo = ValoriDigitati::troppoLungo(C::Candidato, QString(256, QLatin1Char('A')), 255);
        QVERIFY(lungo);
        QCOMPARE(lungo->description,
                 QStringLiteral("Il testo del campo Specifica Votazione è lungo 256 caratteri: il campo ne accetta al massimo 255."));
    }

    void lasciata_data()
    {
        QTest::addColumn<int>("casella");     // ValoriDigitati::Casella
        QTest::addColumn<QString>("testo");   // the box's text when left
        QTest::addColumn<int>("corrente");    // the unit current when it is left
        QTest::addColumn<bool>("postaDallaFinestra"); // the idle check put him on the form meanwhile
        QTest::addColumn<int>("esito");       // ValoriDigitati::Presa::Esito
        using C = ValoriDigitati::Casella;
        using E = ValoriDigitati::Presa::Esito;
        // Unit 2's holder box starts as VERDI, so NERI differs and is to be stored.
        QTest::newRow("holder typed") << int(C::Delegato) << "NERI" << 2 << false << int(E::DaRegistrare);
        // Typing that ends back at the starting text counts as nothing to store.
        QTest::newRow("holder erased back") << int(C::Delegato) << "VERDI" << 2 << false << int(E::Nulla);
        // Emptying the holder box differs from VERDI, so it must be stored.
        QTest::newRow("holder emptied") << int(C::Delegato) << "" << 2 << false << int(E::DaRegistrare);
        // The chooser box starts empty, and text of blanks only counts as unchanged.
        QTest::newRow("chooser left blank") << int(C::SceltaDelegato) << "  " << 2 << false << int(E::Nulla);
        QTest::newRow("chooser typed") << int(C::SceltaDelegato) << "NERI" << 2 << false << int(E::DaRegistrare);
        // Moving to unit 1 before leaving the box means the typing belongs to an owner who is no
        // longer current.
        QTest::newRow("another owner current") << int(C::Delegato) << "NERI" << 1 << false << int(E::Nulla);
        QTest::newRow("owner put on the form") << int(C::Delegato) << "NERI" << 2 << true << int(E::Rifiutata);
        // The candidate box starts empty, so leaving it empty is nothing.
        QTest::newRow("candidate as shown") << int(C::Candidato) << "" << 2 << false << int(E::Nulla);
    }

    // A box left comes to one decision, and the typing is taken: left as the box showed it,
    // nothing; typed for an owner no longer current, nothing; on an owner the window put on the
    // form, refused; else to be stored.
    void lasciata()
    {
        QFETCH(int, casella);
        QFETCH(QString, testo);
        QFETCH(int, corrente);
        QFETCH(bool, postaDallaFinestra);
        QFETCH(int, esito);
        DatabaseFixture f;
        f.addUnit(1, Condominio, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("BIANCHI"), 300);
        f.addUnit(2, Condominio, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("ROSSI"), 200);
        // Gives unit 2 a starting holder text, which the holder rows compare against.
        QVERIFY(f.db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'VERDI' WHERE ID = 2")));
        auto unita = RicercaAnagrafica::apriUnita(*f.db, Condominio);
        QVERIFY(unita && unita->moveLast());
        // The accessor is called each time, so ValoriDigitati sees the recordset's current row as
        // it moves.
        ValoriDigitati d([&] { return unita.get(); });
        const auto c = ValoriDigitati::Casella(casella);
        d.digitato(c);
        // The typing starts on the last row, unit 2, whose holder box holds VERDI; the other boxes
        // start empty.
        QCOMPARE(d.inizio(c)->testo, c == ValoriDigitati::Casella::Delegato ? QStringLiteral("VERDI") : QString());
        if (corrente == 1)
            QVERIFY(unita->moveFirst());
        if (postaDallaFinestra)
            d.cambiatiAltrove({}, QDeadlineTimer::current().deadline(), 2, std::nullopt);
        QCOMPARE(int(d.lasciata(c, testo).esito), esito);
        // lasciata takes the record in every case, so nothing is left begun.
        QVERIFY(!d.inizio(c));
    }

    // A change of the owner shown less than two seconds before the first key was not seen: the
    // typing is compared with him as he was before it. One shown longer ago was seen.
    void primoTasto()
    {
        DatabaseFixture f;
        f.addUnit(2, Condominio, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("ROSSI"), 200);
        // The file shows unit 2 represented by a holder, which differs from assente, the earlier
        // state passed to cambiatiAltrove.
        QVERIFY(f.db->exec(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 2")));
        auto unita = RicercaAnagrafica::apriUnita(*f.db, Condominio);
        QVERIFY(unita && unita->moveFirst());
        using C = ValoriDigitati::Casella;
        const QVariantList assente{false, false, QString(), QString(), false, false, false};
        const qint64 adesso = QDeadlineTimer::current().deadline();
        // The first pass marks the change 200 ms before the key, inside Riguardo; the second marks
        // it Riguardo + 500 ms before, outside it.
        for (qint64 fa : {qint64(200), ModificheAltrui::Riguardo + 500}) {
            ValoriDigitati d([&] { return unita.get(); });
            // The change to unit 2 is recorded together with unit 2's state before the change,
            // which is used when the change was too recent to have been seen.
            d.cambiatiAltrove({2}, adesso - fa, std::nullopt, qMakePair(qlonglong(2), assente));
            d.digitato(C::SceltaDelegato);
            const bool visto = fa >= ModificheAltrui::Riguardo;
            // A recent change makes the typing compare with the earlier state; an older one makes
            // it compare with the state shown now.
            QCOMPARE(d.inizio(C::SceltaDelegato)->mostrato == assente, !visto);
            QCOMPARE(d.inizio(C::SceltaDelegato)->mostrato == d.statoMostrato(), visto);
        }
    }

    void avviso_data()
    {
        QTest::addColumn<ModificheAltrui::Corrente>("corrente");
        QTest::addColumn<QTime>("ora");
        QTest::addColumn<QString>("riga");
        // The time is written as HH:mm:ss with leading zeros, for example 09:05:03.
        QTest::newRow("owners changed") << ModificheAltrui::Corrente::Invariato << QTime(10, 42, 17)
                                        << QStringLiteral("Condomini cambiati da un'altra postazione alle 10:42:17");
        QTest::newRow("current deleted")
            << ModificheAltrui::Corrente::Eliminato << QTime(9, 5, 3)
            << QStringLiteral("Il condomino corrente è stato eliminato da un'altra postazione alle 09:05:03");
        // When the current owner has left the list, the time goes in parentheses after the main
        // sentence.
        QTest::newRow("current out of the list")
            << ModificheAltrui::Corrente::FuoriElenco << QTime(10, 42, 17)
            << QStringLiteral("Il condomino corrente non è più nell'elenco (cambiato da un'altra postazione alle 10:42:17)");
    }

    void avviso()
    {
        QFETCH(ModificheAltrui::Corrente, corrente);
        QFETCH(QTime, ora);
        QFETCH(QString, riga);
        QCOMPARE(ModificheAltrui::avviso(corrente, ora), riga);
    }
};

QTEST_GUILESS_MAIN(TestModificheAltrui)
#include "tst_modifichealtrui.moc"
