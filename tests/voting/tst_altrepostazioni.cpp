// The voting window beside another workstation: while idle it shows the owners, their totals
// and the result as the file holds them; a tick, an untick, the unanimous vote and the minutes
// act only on the owners it shows, and a typed owner's field outlives minutes that fail.

#include "PostazioneProva.h"
#include "VotoProva.h"

#include "rollcall/ModificheAltrui.h"

#include "platform/database/Connection.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QListWidget>
#include <QRadioButton>

#include <sqlite3.h>

using namespace VotoProva;

namespace {

// The commits made on a connection while it lives.
class Commit
{
public:
    explicit Commit(Connection &db) : m_db(db) { sqlite3_commit_hook(m_db.handle(), &Commit::conta, &m_conto); }
    ~Commit() { sqlite3_commit_hook(m_db.handle(), nullptr, nullptr); }
    int conto() const { return m_conto; }

private:
    static int conta(void *conto)
    {
        ++*static_cast<int *>(conto);
        return 0;
    }
    Connection &m_db;
    int m_conto = 0;
};

enum class Comando { Spunta, TogliSpunta, Unanimita, Verbale, SpuntaSuAppelloAzzerato };

} // namespace

Q_DECLARE_METATYPE(Comando)

class TestAltrePostazioni : public ProvaFinestraVoto
{
    Q_OBJECT

    QString verbaleDel21() { return m_amb->db().scalar(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 21")).toString(); }

    // The building filter typed and applied, as the user does on the search tab.
    void filtraPalazzina(const QString &palazzina)
    {
        QLineEdit *text5 = casella(*m_finestra, "Text5");
        text5->selectAll();
        text5->del();
        QTest::keyClicks(text5, palazzina);
        clicca(QStringLiteral("Command2"));
        QVERIFY(m_finestra->filtroPalazzina());
    }

    // The other workstation's write, committed while the window's tick on its current owner
    // waits for the file; the commits the window made meanwhile come back.
    int spuntaDuranteScritturaAltrui(const QString &cambio)
    {
        Commit commit(m_amb->db());
        if (!duranteScritturaAltrui(cambio, [this] { clicca(QStringLiteral("check1")); }))
            qWarning("the tick did not wait for the other write");
        return commit.conto();
    }

    // What a user does for each command on the current point.
    void esegui(Comando comando)
    {
        switch (comando) {
        case Comando::Spunta:
        case Comando::TogliSpunta:
        case Comando::SpuntaSuAppelloAzzerato:
            clicca(QStringLiteral("check1"));
            break;
        case Comando::Unanimita:
            m_amb->risposte = {1}; // "si Approva"
            figlio<QAction>(*m_finestra, QStringLiteral("mnuVotazioneUnanimita"))->trigger();
            break;
        case Comando::Verbale:
            clicca(QStringLiteral("Command1"));
            clicca(QStringLiteral("Command5"));
            break;
        }
    }

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    // A ticks yes for units 2 and 4, B no for units 1 and 3 and marks unit 6, a late arrival,
    // present: within two seconds A's grid, totals, result and status line are the file's, the
    // owner A stands on and what A is typing stay, nothing is written; A ticks the late
    // arrival and the result counts what A's grid shows.
    void mostraCioCheRegistraLAltra()
    {
        m_amb->unita(6, "B", "2", "VERDI", 100);
        apri();
        scheda(1);
        vaiA(2);
        clicca(QStringLiteral("check1"));
        vaiA(4);
        clicca(QStringLiteral("check1"));
        QCOMPARE(testo("Text1"), QStringLiteral("450"));
        QVERIFY(figlio<QLabel>(*m_finestra, QStringLiteral("Label2"))->isVisible());
        QVERIFY(!spuntatoInGriglia(6, "PRESENZA"));
        QLineEdit *data = casella(*m_finestra, "TxtFields(9)");
        data->setFocus();
        QTest::keyClicks(data, QStringLiteral("ore 18"));
        const QString digitato = data->text();
        QVERIFY(!digitato.isEmpty());

        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET NonApprova = 1 WHERE ID IN (1, 3)")));
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:02:00' WHERE ID = 6")));
        const int modifiche = sqlite3_total_changes(m_amb->db().handle());
        {
            Commit commit(m_amb->db());
            QTRY_VERIFY_WITH_TIMEOUT(spuntatoInGriglia(6, "PRESENZA"), 2000);
            QCOMPARE(commit.conto(), 0);
        }
        QCOMPARE(sqlite3_total_changes(m_amb->db().handle()), modifiche);
        QVERIFY(spuntatoInGriglia(1, "NonApprova"));
        QVERIFY(spuntatoInGriglia(3, "NonApprova"));
        QCOMPARE(testo("Text1"), QStringLiteral("450"));
        QCOMPARE(testo("Text2"), QStringLiteral("550"));
        QVERIFY(!figlio<QLabel>(*m_finestra, QStringLiteral("Label2"))->isVisible());
        QVERIFY(figlio<QLabel>(*m_finestra, QStringLiteral("Label3"))->isVisible());
        QCOMPARE(testo("Text21"), QStringLiteral("4"));
        QVERIFY2(figlio<QLabel>(*m_finestra, QStringLiteral("Label1"))->text().startsWith(QStringLiteral("Presenti 4 su 6 ")),
                 qPrintable(figlio<QLabel>(*m_finestra, QStringLiteral("Label1"))->text()));
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("4"));
        QCOMPARE(data->text(), digitato);
        QVERIFY(data->hasFocus());

        vaiA(6);
        QVERIFY(spunta("check1")->isEnabled());
        // Past the moment in which a click on the late arrival could be aimed at what the
        // window showed of him before.
        QTest::qWait(ModificheAltrui::Riguardo);
        clicca(QStringLiteral("check1"));
        QCOMPARE(m_amb->voto(6).value(0).toInt(), 1);
        QCOMPARE(risultato(*m_amb, 21).section(QLatin1Char('/'), 0, 2), QStringLiteral("550/550/0"));
        QCOMPARE(testo("Text1"), QStringLiteral("550"));
        QVERIFY(!titoliSistema().contains(QStringLiteral("Votazione")));
        // What A typed went with A's owner when A left him.
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT DATAPRESENZA FROM ANAGRAFICA WHERE ID = 4")).toString(), digitato);
    }

    // Nothing committed by others: the idle check runs one statement, which reads no table.
    void controlloSenzaLetture()
    {
        apri();
        QStringList eseguite;
        sqlite3_trace_v2(
            m_amb->db().handle(), SQLITE_TRACE_STMT,
            [](unsigned, void *contesto, void *, void *sql) {
                *static_cast<QStringList *>(contesto) << QString::fromUtf8(static_cast<const char *>(sql));
                return 0;
            },
            &eseguite);
        m_finestra->seguiAltrePostazioni();
        sqlite3_trace_v2(m_amb->db().handle(), 0, nullptr, nullptr);
        QCOMPARE(eseguite, QStringList{QStringLiteral("PRAGMA data_version")});
    }

    // While a question of the window is open nothing is read again; once it is answered, it is.
    void nonDuranteUnaDomanda()
    {
        apri();
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 2")));
        QDialog domanda(m_finestra.get());
        domanda.setModal(true);
        domanda.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &domanda);
        m_finestra->seguiAltrePostazioni();
        QVERIFY(spuntatoInGriglia(2, "PRESENZA"));
        domanda.close();
        QTRY_VERIFY(QApplication::activeModalWidget() != &domanda);
        m_finestra->seguiAltrePostazioni();
        QVERIFY(!spuntatoInGriglia(2, "PRESENZA"));
    }

    void comandoSuCioCheMostra_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::addColumn<QString>("cambio"); // the other workstation's write, committed while the command waits
        const QString votoDi3 = QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 1 WHERE ID = 3");
        QTest::newRow("unanimous vote") << Comando::Unanimita << votoDi3;
        QTest::newRow("minutes") << Comando::Verbale << votoDi3;
        QTest::newRow("tick on a cleared roll call")
            << Comando::SpuntaSuAppelloAzzerato
            << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0, Delegato = NULL, Approva = 0, NonApprova = 0, "
                              "Astenuto = 0 WHERE IdCondominio = 7");
    }

    // Another workstation commits a change of the owners while the command waits for the file:
    // a command on every owner, or a tick whose owner it changed, writes nothing, the box says
    // why, the grid shows the change; given again, the command is stored.
    void comandoSuCioCheMostra()
    {
        QFETCH(Comando, comando);
        QFETCH(QString, cambio);
        apri();
        scheda(1);
        vaiA(1);
        clicca(QStringLiteral("check1")); // unit 1 approves: a result stored for the point
        if (comando == Comando::Spunta || comando == Comando::SpuntaSuAppelloAzzerato)
            vaiA(2);
        const QString puntoPrima = risultato(*m_amb, 21);
        const int idCorrente = testo("TxtFields(5)").toInt();
        const QVariantList votoPrima = m_amb->voto(idCorrente);

        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(altra->exec(cambio));
        ScritturaInCorso scrittura{altra.get()};
        // The ticked box, as the user sees it while the notice is open.
        const bool spuntaCliccata = comando != Comando::Unanimita && comando != Comando::Verbale;
        std::optional<bool> spuntaDuranteAvviso;
        if (spuntaCliccata)
            mentreAvvisa([&] { spuntaDuranteAvviso = spunta("check1")->isChecked(); });
        {
            Commit commit(m_amb->db());
            sqlite3_busy_handler(m_amb->db().handle(), concludeScritturaAltrui, &scrittura);
            esegui(comando);
            sqlite3_busy_timeout(m_amb->db().handle(), Connection::busyTimeout());
            QCOMPARE(commit.conto(), 0);
        }
        QVERIFY(scrittura.attese > 0); // the command did wait for the other write
        QCOMPARE(risultato(*m_amb, 21), puntoPrima);
        QCOMPARE(m_amb->voto(idCorrente), votoPrima);
        QVERIFY(verbaleDel21().isEmpty());
        QVERIFY(!m_amb->domandeSistema.isEmpty());
        QCOMPARE(m_amb->domandeSistema.last().titolo, QStringLiteral("Votazione"));
        // A tick names its owner, whom the other workstation made absent; a command on every
        // owner names none.
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 comando == Comando::SpuntaSuAppelloAzzerato
                     ? ModificheAltrui::avvisoNonRegistrato(false, QStringLiteral("ROSSI"), QStringLiteral("ora è assente"))
                     : ModificheAltrui::avvisoNonRegistrato());
        QCOMPARE(spunta("check1")->isChecked(), m_amb->voto(idCorrente).value(0).toBool());
        if (spuntaCliccata)
            QCOMPARE(spuntaDuranteAvviso, std::optional(m_amb->voto(idCorrente).value(0).toBool()));
        if (comando == Comando::SpuntaSuAppelloAzzerato) {
            QVERIFY(!spuntatoInGriglia(1, "PRESENZA"));
            QVERIFY(!spuntatoInGriglia(1, "Approva"));
            QVERIFY(!spunta("check1")->isEnabled()); // the owner is absent now
            QCOMPARE(testo("Text21"), QStringLiteral("0"));
            return;
        }
        QVERIFY(spuntatoInGriglia(3, "NonApprova"));

        // Given again on what the window shows now: stored.
        m_amb->domandeSistema.clear();
        m_amb->risposteSistema = {QMessageBox::No}; // the reset the minutes offer
        esegui(comando);
        QVERIFY2(!titoliSistema().contains(QStringLiteral("Votazione")), qPrintable(titoliSistema().join(QLatin1Char(','))));
        switch (comando) {
        case Comando::Unanimita:
            QCOMPARE(m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = 7 AND Approva <> 0")), 4);
            break;
        case Comando::Verbale:
            QVERIFY(verbaleDel21().contains(QStringLiteral("Contrari")));
            QCOMPARE(risultato(*m_amb, 21).section(QLatin1Char('/'), 0, 1), QStringLiteral("300/250"));
            break;
        case Comando::Spunta:
        case Comando::TogliSpunta:
        case Comando::SpuntaSuAppelloAzzerato:
            break;
        }
    }

    void spuntaConAltriCambiati_data()
    {
        QTest::addColumn<Comando>("comando"); // on unit 2 (tick) or unit 1 (untick), unit 1 approving
        QTest::addColumn<QString>("prima");   // the file before the window opens
        QTest::addColumn<QString>("cambio");  // the other workstation's write, committed while the click waits
        QTest::addColumn<QString>("somme");   // the point's yes/no thousandths afterwards; empty: nothing stored
        const QString votoDi3 = QStringLiteral("UPDATE ANAGRAFICA SET NonApprova = 1 WHERE ID = 3");
        const QString assente3 = QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 3");
        const QString arrivo3 = QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:02:00', Approva = 1 WHERE ID = 3");
        QTest::newRow("tick, another owner's vote") << Comando::Spunta << QString() << votoDi3 << QStringLiteral("500/250");
        QTest::newRow("untick, another owner's vote") << Comando::TogliSpunta << QString() << votoDi3 << QStringLiteral("0/250");
        QTest::newRow("tick, another owner's arrival") << Comando::Spunta << assente3 << arrivo3 << QStringLiteral("750/0");
        QTest::newRow("untick, another owner's arrival") << Comando::TogliSpunta << assente3 << arrivo3 << QStringLiteral("250/0");
        QTest::newRow("tick, his own vote") << Comando::Spunta << QString()
                                            << QStringLiteral("UPDATE ANAGRAFICA SET NonApprova = 1 WHERE ID = 2") << QString();
        QTest::newRow("untick, his own presence")
            << Comando::TogliSpunta << QString() << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, Approva = 0 WHERE ID = 1")
            << QString();
    }

    // Two operators on different owners never hold each other up: what another workstation
    // stored of other owners while a tick or an untick waits for the file is counted as the
    // file holds it, the vote is stored and the window shows them. A change of the clicked
    // owner himself still refuses the click.
    void spuntaConAltriCambiati()
    {
        QFETCH(Comando, comando);
        QFETCH(QString, prima);
        QFETCH(QString, cambio);
        QFETCH(QString, somme);
        if (!prima.isEmpty())
            m_amb->esegui(prima);
        apri();
        scheda(1);
        vaiA(1);
        clicca(QStringLiteral("check1"));
        const int corrente = comando == Comando::Spunta ? 2 : 1;
        vaiA(corrente);
        const QString puntoPrima = risultato(*m_amb, 21);
        const QVariantList votoPrima = m_amb->voto(corrente);
        m_amb->domandeSistema.clear();

        const int commit = spuntaDuranteScritturaAltrui(cambio);
        if (somme.isEmpty()) {
            QCOMPARE(commit, 0);
            QCOMPARE(risultato(*m_amb, 21), puntoPrima);
            QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
            // His vote as the other workstation left it, in the file and on the screen.
            QCOMPARE(m_amb->voto(corrente).value(0).toBool(), votoPrima.value(0).toBool() && !cambio.contains(QStringLiteral("Approva = 0")));
            QCOMPARE(spunta("check1")->isChecked(), m_amb->voto(corrente).value(0).toBool());
            return;
        }
        QCOMPARE(commit, 1);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QCOMPARE(m_amb->voto(corrente).value(0).toBool(), comando == Comando::Spunta);
        QCOMPARE(risultato(*m_amb, 21).section(QLatin1Char('/'), 0, 1), somme);
        QCOMPARE(spunta("check1")->isChecked(), comando == Comando::Spunta);
        // The window shows the other owner as the file holds him, with the sums and the line.
        QCOMPARE(QStringLiteral("%1/%2").arg(testo("Text1"), testo("Text2")), somme);
        QVERIFY(spuntatoInGriglia(3, "PRESENZA"));
        QCOMPARE(spuntatoInGriglia(3, "NonApprova"), cambio.contains(QStringLiteral("NonApprova")));
        QVERIFY2(rigaAltrePostazioni().startsWith(QStringLiteral("Condomini cambiati da un'altra postazione alle ")),
                 qPrintable(rigaAltrePostazioni()));
        QCOMPARE(testo("TxtFields(5)"), QString::number(corrente));
    }

    void unitaCambiateDuranteLaSpunta_data()
    {
        QTest::addColumn<QString>("palazzina"); // the building filter; empty for none
        QTest::addColumn<QString>("cambio");    // the other workstation's write
        QTest::addColumn<int>("unita");         // the unit it changed
        QTest::addColumn<QVariant>("millesimi"); // his thousandths in the grid afterwards; invalid: not listed
        QTest::newRow("unit added, present, voting NO")
            << QString()
            << QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi, "
                              "PRESENZA, NonApprova) VALUES (6, 7, 'A', '1', '6', 'VERDI', 300, 1, 1)")
            << 6 << QVariant(300.0);
        QTest::newRow("thousandths changed")
            << QString() << QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = 400 WHERE ID = 3") << 3 << QVariant(400.0);
        QTest::newRow("unit deleted")
            << QString() << QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 3") << 3 << QVariant();
        QTest::newRow("moved out of the filtered building")
            << QStringLiteral("A") << QStringLiteral("UPDATE ANAGRAFICA SET Palazzina = 'B' WHERE ID = 3") << 3 << QVariant();
        QTest::newRow("moved into the filtered building")
            << QStringLiteral("A") << QStringLiteral("UPDATE ANAGRAFICA SET Palazzina = 'A' WHERE ID = 4") << 4
            << QVariant(250.0);
    }

    // Another workstation changes which units the vote counts, or what one weighs, while a tick
    // waits for the file: nothing is stored, the box says why, the grid shows the file.
    void unitaCambiateDuranteLaSpunta()
    {
        QFETCH(QString, palazzina);
        QFETCH(QString, cambio);
        QFETCH(int, unita);
        QFETCH(QVariant, millesimi);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 3"));
        apri();
        if (!palazzina.isEmpty())
            filtraPalazzina(palazzina);
        scheda(1);
        vaiA(1);
        clicca(QStringLiteral("check1"));
        vaiA(2);
        const QString puntoPrima = risultato(*m_amb, 21);
        m_amb->domandeSistema.clear();

        QCOMPARE(spuntaDuranteScritturaAltrui(cambio), 0);
        QCOMPARE(risultato(*m_amb, 21), puntoPrima);
        QCOMPARE(m_amb->voto(2).value(0).toInt(), 0);
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
        QCOMPARE(m_amb->domandeSistema.last().testo, ModificheAltrui::avvisoNonRegistrato());
        QVERIFY(!spunta("check1")->isChecked());
        QCOMPARE(inGriglia(unita, "Millesimi"), millesimi);
    }

    // A name changed elsewhere while a tick waits does not stop it, and the grid shows the new
    // name at the next check.
    void nomeCambiatoDuranteLaSpunta()
    {
        apri();
        scheda(1);
        vaiA(2);
        QCOMPARE(spuntaDuranteScritturaAltrui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'ROSSINI' WHERE ID = 3")), 1);
        QCOMPARE(m_amb->voto(2).value(0).toInt(), 1);
        QVERIFY(!titoliSistema().contains(QStringLiteral("Votazione")));
        QTRY_COMPARE_WITH_TIMEOUT(inGriglia(3, "Nominativo").toString(), QStringLiteral("ROSSINI"), 2000);
        QVERIFY(rigaAltrePostazioni().isEmpty()); // no presence or vote changed
    }

    // "Resetta Votazione" clears, inside its write, every unit of the condominium, one another
    // workstation added a moment ago included.
    void azzeramentoConUnitaAggiunta()
    {
        apri();
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                                           "Millesimi, PRESENZA, NonApprova) VALUES (6, 7, 'A', '1', '6', 'VERDI', 300, 1, 1)")));
        m_amb->risposteSistema.push_back(QMessageBox::Yes);
        clicca(QStringLiteral("AzzeraVotazione"));
        QCOMPARE(titoliSistema().last(), QStringLiteral("OK!"));
        QCOMPARE(m_amb->voto(6).value(1).toInt(), 0);
        QCOMPARE(risultato(*m_amb, 21).section(QLatin1Char('/'), 0, 2), QStringLiteral("0/0/0"));
    }

    void clicDopoIlControllo_data()
    {
        QTest::addColumn<int>("cambiata");    // the unit the other workstation gives a yes
        QTest::addColumn<int>("attesa");      // milliseconds from the check to the click
        QTest::addColumn<bool>("registrato"); // the click on the current owner (unit 2) stored
        QTest::newRow("current owner, 1 s later") << 2 << 1000 << false;
        QTest::newRow("current owner, 3 s later") << 2 << 3000 << true;
        QTest::newRow("another owner, 1 s later") << 3 << 1000 << true;
    }

    // The idle check shows another workstation's yes: the window's line says so until the next
    // command, and a click on SI for the owner it changed, less than two seconds later, is
    // aimed at what was there before: nothing is stored, the box says why. Later, or on an
    // owner the check did not change, the click counts.
    void clicDopoIlControllo()
    {
        QFETCH(int, cambiata);
        QFETCH(int, attesa);
        QFETCH(bool, registrato);
        apri();
        scheda(1);
        vaiA(2);
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = ?"), {cambiata}));
        m_finestra->seguiAltrePostazioni();
        QVERIFY(spuntatoInGriglia(cambiata, "Approva"));
        QVERIFY2(rigaAltrePostazioni().startsWith(QStringLiteral("Condomini cambiati da un'altra postazione alle ")),
                 qPrintable(rigaAltrePostazioni()));
        QTest::qWait(attesa);
        QVERIFY(!rigaAltrePostazioni().isEmpty());
        const bool spuntato = spunta("check1")->isChecked();
        QCOMPARE(spuntato, cambiata == 2);
        clicca(QStringLiteral("check1"));
        // A click given so soon after the line spoke leaves it.
        QCOMPARE(rigaAltrePostazioni().isEmpty(), attesa >= ModificheAltrui::Riguardo);
        QCOMPARE(m_amb->voto(2).value(0).toBool(), registrato ? !spuntato : spuntato);
        QCOMPARE(spunta("check1")->isChecked(), m_amb->voto(2).value(0).toBool());
        QCOMPARE(titoliSistema().contains(QStringLiteral("Votazione")), !registrato);
        if (!registrato) {
            // Told, the user's next click counts.
            clicca(QStringLiteral("check1"));
            QCOMPARE(m_amb->voto(2).value(0).toBool(), !spuntato);
        }
    }

    void votoCambiatoDetto_data()
    {
        QTest::addColumn<QString>("prima");   // the file before the window opens; empty for as it is
        QTest::addColumn<QString>("cambio");  // the other workstation's write on unit 2's vote
        QTest::addColumn<QString>("casella"); // the box the user ticks, whose field stays clear
        QTest::addColumn<bool>("durante");    // committed while the tick waits; else shown by the check just before it
        QTest::addColumn<QString>("nome");    // how the box names unit 2's owner
        QTest::addColumn<QString>("detto");   // what the box says the file holds of his vote
        const QString voto2 = QStringLiteral("UPDATE ANAGRAFICA SET %1 WHERE ID = 2");
        const struct { const char *riga, *prima, *cambio, *casella, *detto; } casi[] = {
            {"approves", nullptr, "Approva = 1", "check2", "ora approva"},
            {"does not approve", nullptr, "NonApprova = 1", "check1", "ora non approva"},
            {"abstains", nullptr, "Astenuto = 1", "check1", "ora si astiene"},
            {"vote cleared", "Approva = 1", "Approva = 0", "check2", "ora non ha votato"},
        };
        for (const auto &c : casi) {
            const QString prima = c.prima ? voto2.arg(QString::fromLatin1(c.prima)) : QString();
            for (bool durante : {true, false})
                QTest::addRow("%s, %s", c.riga, durante ? "while the tick waits" : "shown just before the tick")
                    << prima << voto2.arg(QString::fromLatin1(c.cambio)) << QString::fromLatin1(c.casella) << durante
                    << QStringLiteral("ROSSI") << QString::fromUtf8(c.detto);
        }
        const QString omonimo = QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'ROSSI' WHERE ID = 3");
        for (bool durante : {true, false})
            QTest::addRow("owner of two units, %s", durante ? "while the tick waits" : "shown just before the tick")
                << omonimo << voto2.arg(QStringLiteral("NonApprova = 1")) << QStringLiteral("check1") << durante
                << QStringLiteral("ROSSI (A/1/2)") << QStringLiteral("ora non approva");
    }

    // A tick refused because another workstation voted for the same owner, while the tick
    // waited for the file or a moment before it, names him (with his unit when he holds
    // more than one) and says how the file has him vote now; the ticked box stays clear.
    void votoCambiatoDetto()
    {
        QFETCH(QString, prima);
        QFETCH(QString, cambio);
        QFETCH(QString, casella);
        QFETCH(bool, durante);
        QFETCH(QString, nome);
        QFETCH(QString, detto);
        if (!prima.isEmpty())
            m_amb->esegui(prima);
        apri();
        scheda(1);
        vaiA(2);
        m_amb->domandeSistema.clear();
        if (durante) {
            QVERIFY(duranteScritturaAltrui(cambio, [&] { clicca(casella); }));
        } else {
            QVERIFY(altraPostazione(*m_amb)->exec(cambio));
            m_finestra->seguiAltrePostazioni();
            clicca(casella);
        }
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
        QCOMPARE(m_amb->domandeSistema.last().testo, ModificheAltrui::avvisoNonRegistrato(false, nome, detto));
        const int campo = casella.right(1).toInt() - 1; // Approva, NonApprova, Astenuto
        QCOMPARE(m_amb->voto(2).value(campo).toInt(), 0);
        QVERIFY(!spunta(qPrintable(casella))->isChecked());
    }

    // The current unit deleted elsewhere: the line says so, and a click on the owner the
    // check made current, at once, stores nothing.
    void correnteEliminato()
    {
        apri();
        scheda(1);
        vaiA(2);
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2")));
        m_finestra->seguiAltrePostazioni();
        QVERIFY2(rigaAltrePostazioni().startsWith(
                     QStringLiteral("Il condomino corrente è stato eliminato da un'altra postazione alle ")),
                 qPrintable(rigaAltrePostazioni()));
        const int corrente = testo("TxtFields(5)").toInt();
        QVERIFY(corrente != 2);
        const QVariantList voto = m_amb->voto(corrente);
        const QString punto = risultato(*m_amb, 21);
        clicca(QStringLiteral("check1"));
        QCOMPARE(m_amb->voto(corrente), voto);
        QCOMPARE(risultato(*m_amb, 21), punto);
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
        QCOMPARE(spunta("check1")->isChecked(), voto.value(0).toBool());
    }

    void correnteFuoriDalFiltro_data()
    {
        QTest::addColumn<int>("uscito");       // the current owner, who leaves the present-only list elsewhere
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("comando");  // clicked on the owner then current: "check1" (SI) or "Command6" (X)
        QTest::addColumn<int>("attesa");       // milliseconds from the check to the click
        const QString assente = QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 2");
        const QString senzaDelega = QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 0, Delegato = NULL WHERE ID = 4");
        QTest::newRow("absent, SI at once") << 2 << assente << QStringLiteral("check1") << 300;
        QTest::newRow("absent, X at once") << 2 << assente << QStringLiteral("Command6") << 1000;
        QTest::newRow("proxy removed, SI at once") << 4 << senzaDelega << QStringLiteral("check1") << 1000;
        QTest::newRow("proxy removed, X at once") << 4 << senzaDelega << QStringLiteral("Command6") << 300;
        QTest::newRow("absent, SI 4 s later") << 2 << assente << QStringLiteral("check1") << 4000;
        QTest::newRow("proxy removed, X 4 s later") << 4 << senzaDelega << QStringLiteral("Command6") << 4000;
    }

    // With the present-only filter on, the current owner leaves the list because another
    // workstation marked him absent or took his proxy away: the check makes another owner
    // current and says so. A click on that owner, however late, was aimed at the one before:
    // nothing is stored, the box names the owner shown, the line stays. Once the user chooses
    // him with a click on his row, the click counts.
    void correnteFuoriDalFiltro()
    {
        QFETCH(int, uscito);
        QFETCH(QString, cambio);
        QFETCH(QString, comando);
        QFETCH(int, attesa);
        apri();
        clicca(QStringLiteral("Check5"));
        QVERIFY(spunta("Check5")->isChecked());
        vaiA(uscito);
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(cambio));
        m_finestra->seguiAltrePostazioni();
        const QString riga = rigaAltrePostazioni();
        QVERIFY2(riga.startsWith(QStringLiteral("Il condomino corrente non è più nell'elenco (cambiato da un'altra "
                                                "postazione alle ")),
                 qPrintable(riga));
        const int corrente = testo("TxtFields(5)").toInt();
        QVERIFY(corrente != uscito && corrente > 0);
        const QVariantList statoPrima = m_amb->riga(corrente) + m_amb->voto(corrente);
        const QString punto = risultato(*m_amb, 21);
        QTest::qWait(attesa);
        m_amb->domandeSistema.clear();
        clicca(comando);
        QCOMPARE(m_amb->riga(corrente) + m_amb->voto(corrente), statoPrima);
        QCOMPARE(m_amb->riga(uscito).value(0).toInt() + m_amb->riga(uscito).value(1).toInt(), 0);
        QCOMPARE(risultato(*m_amb, 21), punto);
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
        const QString nome = m_amb->db().scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = ?"), {corrente}).toString();
        QCOMPARE(m_amb->domandeSistema.last().testo, ModificheAltrui::avvisoNonScelto(nome));
        // The line stays but for a click given when it could be read.
        if (attesa < ModificheAltrui::Riguardo)
            QCOMPARE(rigaAltrePostazioni(), riga);
        QCOMPARE(spunta("check1")->isChecked(), statoPrima.value(3).toBool());

        // Chosen with a click on his own row, he takes the same command.
        m_amb->domandeSistema.clear();
        auto *griglia = figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia"));
        clicRiga(griglia->currentIndex().row());
        QCOMPARE(testo("TxtFields(5)").toInt(), corrente);
        clicca(comando);
        QVERIFY(!titoliSistema().contains(QStringLiteral("Votazione")));
        if (comando == QLatin1String("check1"))
            QCOMPARE(m_amb->voto(corrente).value(0).toInt(), 1);
        else
            QCOMPARE(m_amb->riga(corrente).value(0).toInt(), 0);
    }

    // A candidate typed into Combo4, as the user types it, for the current owner.
    QComboBox *digitaCandidato(const QString &nome)
    {
        auto *combo4 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"));
        combo4->setFocus();
        combo4->clearEditText();
        QTest::keyClicks(combo4, nome);
        return combo4;
    }

    int sceltiCome(const QString &nome)
    {
        return m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE NomeScelto = ?"), {nome});
    }

    void candidatoDiChiHaLasciatoLElenco_data()
    {
        QTest::addColumn<bool>("filtro"); // the present-only filter on
        QTest::addColumn<QString>("cambio");
        QTest::newRow("absent, off the filtered list") << true << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 2");
        QTest::newRow("deleted") << false << QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2");
    }

    // A candidate typed for an owner the idle check then took off the list is not the new
    // current owner's: the box shows that owner's choice (none), one box says which candidate
    // typed for whom was not stored, and leaving the box, past the two seconds, stores nothing.
    void candidatoDiChiHaLasciatoLElenco()
    {
        QFETCH(bool, filtro);
        QFETCH(QString, cambio);
        apriPerCandidati();
        if (filtro)
            clicca(QStringLiteral("Check5"));
        vaiA(2);
        QComboBox *combo4 = digitaCandidato(QStringLiteral("GEOM. BRUNO"));
        QVERIFY(altraPostazione(*m_amb)->exec(cambio));
        m_finestra->seguiAltrePostazioni();
        const int corrente = testo("TxtFields(5)").toInt();
        QVERIFY(corrente != 2 && corrente > 0);
        QCOMPARE(combo4->currentText(), QString());
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
        const QString perso = ValoriDigitati::descrizione(ValoriDigitati::Casella::Candidato, QStringLiteral("GEOM. BRUNO"))
                              + QStringLiteral(" per ROSSI");
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 ModificheAltrui::avvisoNonRegistrato(true, testo("TxtFields(3)"), QString(), {.comando = false, .digitati = {perso}}));
        QTest::qWait(ModificheAltrui::Riguardo + 500);
        QTest::keyClick(combo4, Qt::Key_Tab);
        QCOMPARE(sceltiCome(QStringLiteral("GEOM. BRUNO")), 0);
        QCOMPARE(m_amb->voto(corrente).value(5).toString(), QString());
        QCOMPARE(titoliSistema().size(), 1);
    }

    void candidatoComeNelFile_data()
    {
        QTest::addColumn<QString>("cambio");   // the other workstation's write while Tab waits; empty for none
        QTest::addColumn<QString>("scelta");   // unit 2's choice afterwards
        QTest::addColumn<QString>("detto");    // what the box says the file holds of him
        QTest::newRow("his candidate chosen elsewhere")
            << QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'ROSSI SRL' WHERE ID = 2") << QStringLiteral("ROSSI SRL")
            << QStringLiteral("ora ha scelto ROSSI SRL");
        QTest::newRow("marked absent elsewhere")
            << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 2") << QString() << QStringLiteral("ora è assente");
        QTest::newRow("another owner's candidate")
            << QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'ROSSI SRL' WHERE ID = 3") << QStringLiteral("GEOM. BRUNO")
            << QString();
        QTest::newRow("nothing changed") << QString() << QStringLiteral("GEOM. BRUNO") << QString();
    }

    // A typed candidate is stored, with Tab, for his owner as the file holds him: when another
    // workstation chose for him, or marked him absent, while the store waited for the file,
    // nothing is stored, the box says why and the window shows the file, the ranking included.
    void candidatoComeNelFile()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, scelta);
        QFETCH(QString, detto);
        apriPerCandidati();
        vaiA(2);
        QComboBox *combo4 = digitaCandidato(QStringLiteral("GEOM. BRUNO"));
        // What the box shows while the user reads the notice.
        std::optional<QString> sceltaAllAvviso;
        mentreAvvisa([&] { sceltaAllAvviso = combo4->currentText(); });
        if (cambio.isEmpty())
            QTest::keyClick(combo4, Qt::Key_Tab);
        else
            QVERIFY(duranteScritturaAltrui(cambio, [&] { QTest::keyClick(combo4, Qt::Key_Tab); }));
        QCOMPARE(m_amb->voto(2).value(5).toString(), scelta);
        const bool registrato = scelta == QLatin1String("GEOM. BRUNO");
        QCOMPARE(titoliSistema().contains(QStringLiteral("Votazione")), !registrato);
        QCOMPARE(combo4->currentText(), scelta);
        auto *list1 = figlio<QListWidget>(*m_finestra, QStringLiteral("List1"));
        const QString primo = scelta.isEmpty() ? QStringLiteral("IMPRESA ALFA") : scelta;
        QVERIFY(!list1->findItems(primo, Qt::MatchEndsWith).isEmpty());
        if (!registrato) {
            QCOMPARE(m_amb->domandeSistema.last().testo,
                     digitatoNonRegistrato(QStringLiteral("ROSSI"), detto, ValoriDigitati::Casella::Candidato, QStringLiteral("GEOM. BRUNO")));
            QCOMPARE(sceltaAllAvviso, std::optional(scelta));
        }
    }

    // A candidate chosen on another workstation joins the ranking at the next check, with the line.
    void candidatoSceltoAltrove()
    {
        apriPerCandidati();
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'ROSSI SRL' WHERE ID = 3")));
        m_finestra->seguiAltrePostazioni();
        auto *list1 = figlio<QListWidget>(*m_finestra, QStringLiteral("List1"));
        QCOMPARE(list1->findItems(QStringLiteral("Voti n. 1 - ROSSI SRL"), Qt::MatchExactly).size(), 1);
        QVERIFY2(rigaAltrePostazioni().startsWith(QStringLiteral("Condomini cambiati da un'altra postazione alle ")),
                 qPrintable(rigaAltrePostazioni()));
    }

    QStringList vociDi(QComboBox *combo)
    {
        QStringList voci;
        for (int i = 0; i < combo->count(); ++i)
            voci << combo->itemText(i);
        return voci;
    }

    void candidatoAltruiNellElenco_data()
    {
        QTest::addColumn<bool>("digitato");    // a name being typed in the candidate box, part of it selected
        QTest::addColumn<bool>("aperto");      // the box's list open (F4) when the other workstation stores
        QTest::addColumn<bool>("selezionato"); // the box idle showing his choice, its end selected
        QTest::newRow("the box idle") << false << false << false;
        QTest::newRow("the box idle, part of his choice selected") << false << false << true;
        QTest::newRow("its list open") << false << true << false;
        QTest::newRow("a name being typed") << true << false << false;
        QTest::newRow("a name being typed, its list open") << true << true << false;
    }

    // A candidate another workstation stores for another owner joins the candidate box's list
    // within the reading that ranks it, at its place, as one typed here would. Not under the
    // user's hands: with the list open it joins after the list closes, and while a name is being
    // typed once the box is left; the box keeps its text, cursor and selection, idle or typed in.
    void candidatoAltruiNellElenco()
    {
        QFETCH(bool, digitato);
        QFETCH(bool, aperto);
        QFETCH(bool, selezionato);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'ZETA IMPIANTI' WHERE ID = 1"));
        if (selezionato)
            m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'IMPRESA ALFA' WHERE ID = 2"));
        apriPerCandidati();
        vaiA(2);
        auto *combo4 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"));
        auto *list1 = figlio<QListWidget>(*m_finestra, QStringLiteral("List1"));
        const QStringList prima = vociDi(combo4);
        QCOMPARE(prima, (QStringList{" Nessuna Scelta", "IMPRESA ALFA", "ZETA IMPIANTI"}));
        QStringList dopo{" Nessuna Scelta", "IMPRESA ALFA", "STUDIO GAMMA", "ZETA IMPIANTI"};
        QLineEdit *riga = combo4->lineEdit();
        combo4->setFocus();
        if (digitato) {
            QTest::keyClicks(combo4, QStringLiteral("studio b"));
            QTest::keyClick(combo4, Qt::Key_Left, Qt::ShiftModifier);
            dopo.insert(2, QStringLiteral("STUDIO B"));
        }
        if (selezionato) {
            QCOMPARE(riga->text(), QStringLiteral("IMPRESA ALFA"));
            QTest::keyClick(combo4, Qt::Key_End);
            for (int lettera = 0; lettera < 3; ++lettera)
                QTest::keyClick(combo4, Qt::Key_Left, Qt::ShiftModifier);
            QCOMPARE(riga->selectedText(), QStringLiteral("LFA"));
        }
        // The typing as the user left it before the readings: text, cursor, selection.
        QString testo;
        int cursore = 0;
        QString selezione;
        const auto annotaDigitazione = [&] {
            testo = riga->text();
            cursore = riga->cursorPosition();
            selezione = riga->selectedText();
        };
        const auto digitazioneIntatta = [&] {
            QCOMPARE(riga->text(), testo);
            QCOMPARE(riga->cursorPosition(), cursore);
            QCOMPARE(riga->selectedText(), selezione);
        };
        QAbstractItemView *elenco = aperto ? apriElenco(combo4) : nullptr;
        // Open a moment, as a user holds it: what the window system says about it arrives while
        // it is open.
        if (elenco)
            QTest::qWait(100);

        annotaDigitazione();
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'STUDIO GAMMA' WHERE ID = 3")));
        m_finestra->seguiAltrePostazioni();
        if (!digitato && !aperto) {
            QCOMPARE(list1->findItems(QStringLiteral("Voti n. 1 - STUDIO GAMMA"), Qt::MatchExactly).size(), 1);
            QCOMPARE(vociDi(combo4), dopo);
            digitazioneIntatta();
            return;
        }
        const auto classificato = [list1] {
            return list1->findItems(QStringLiteral("Voti n. 1 - STUDIO GAMMA"), Qt::MatchExactly).size() == 1;
        };
        if (elenco) {
            // The idle check waits for the list to close; a recount run meanwhile (a step the held
            // file put off) ranks the name, and the list does not take it yet.
            QVERIFY(!classificato());
            m_finestra->ElencaScelteNominativo();
        }
        QVERIFY(classificato());
        QCOMPARE(vociDi(combo4), prima);
        digitazioneIntatta();
        if (elenco) {
            QTest::keyClick(elenco, Qt::Key_Escape);
            QTRY_VERIFY(!elenco->isVisible());
        }
        if (digitato) {
            QTest::qWait(50); // the list's closing over
            QCOMPARE(vociDi(combo4), prima);
            QVERIFY(combo4->hasFocus());
            QTest::keyClick(combo4, Qt::Key_Tab);
            QCOMPARE(m_amb->voto(2).value(5).toString(), QStringLiteral("STUDIO B"));
        }
        QTRY_COMPARE(vociDi(combo4), dopo);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
    }

    // After "Cancella tutte le scelte" the list is empty; a choice the clearing left (absent
    // unit 5, off the present-only list) stays ranked and does not come back to it, while a
    // candidate another workstation then stores joins it alone, the box still showing the
    // owner's own (empty) choice.
    void candidatoAltruiDopoLaCancellazione()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA VECCHIA' WHERE ID = 5"));
        apriPerCandidati();
        clicca(QStringLiteral("Check5"));
        vaiA(2);
        auto *combo4 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"));
        auto *list1 = figlio<QListWidget>(*m_finestra, QStringLiteral("List1"));
        m_amb->risposteSistema.push_back(QMessageBox::Yes);
        clicca(QStringLiteral("Command10"));
        QCOMPARE(combo4->count(), 0);
        vaiA(3);
        QCOMPARE(list1->findItems(QStringLiteral("Voti n. 1 - DITTA VECCHIA"), Qt::MatchExactly).size(), 1);
        QCOMPARE(combo4->count(), 0);

        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'STUDIO GAMMA' WHERE ID = 2")));
        m_finestra->seguiAltrePostazioni();
        QCOMPARE(vociDi(combo4), QStringList{QStringLiteral("STUDIO GAMMA")});
        QCOMPARE(combo4->currentText(), QString());
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("3"));
    }

    // A candidate typed and not yet left when the window is closed with Esc is stored for his
    // owner, and for him only.
    void candidatoDigitatoAllaChiusura()
    {
        apriPerCandidati();
        vaiA(2);
        QComboBox *combo4 = digitaCandidato(QStringLiteral("GEOM. BRUNO"));
        QTest::keyClick(combo4, Qt::Key_Escape);
        QVERIFY(!m_finestra->isVisible());
        QCOMPARE(m_amb->voto(2).value(5).toString(), QStringLiteral("GEOM. BRUNO"));
        QCOMPARE(sceltiCome(QStringLiteral("GEOM. BRUNO")), 1);
    }

    // A candidate typed for an owner whom another workstation then marks absent: the idle
    // check's reading closes the candidate frame, which stores nothing and opens no box while the
    // file is read; right after, the candidate's own step refuses it and says why. A third
    // workstation commits meanwhile without waiting.
    void candidatoDuranteIlControllo()
    {
        apriPerCandidati();
        vaiA(2);
        QComboBox *combo4 = digitaCandidato(QStringLiteral("GEOM. BRUNO"));
        QVERIFY(combo4->hasFocus());
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 2")));
        auto terza = altraPostazione(*m_amb);
        sqlite3_busy_timeout(terza->handle(), 0);
        bool tenuto = false;
        mentreAvvisa([&] { tenuto = !terza->exec(QStringLiteral("UPDATE ANAGRAFICA SET Scala = '2' WHERE ID = 3")); });
        m_finestra->seguiAltrePostazioni();
        QVERIFY(!figlio<QWidget>(*m_finestra, QStringLiteral("Frame6"))->isEnabled());
        QTRY_COMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
        QVERIFY(!tenuto);
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 digitatoNonRegistrato(QStringLiteral("ROSSI"), QStringLiteral("ora è assente"), ValoriDigitati::Casella::Candidato,
                                       QStringLiteral("GEOM. BRUNO")));
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(titoli(m_amb->messaggi).join(QLatin1Char(','))));
        QCOMPARE(sceltiCome(QStringLiteral("GEOM. BRUNO")), 0);
        QVERIFY(!spuntatoInGriglia(2, "PRESENZA"));
        QVERIFY(terza->exec(QStringLiteral("UPDATE ANAGRAFICA SET Scala = '3' WHERE ID = 3")));
    }

    // A listed name typed into the chooser for an absent owner whom another workstation then
    // marks present: the idle check's reading, which disables the chooser, stores nothing and
    // opens no box while the file is read; right after, the holder's own step refuses the name
    // and says why, and the window shows him present. A third workstation commits meanwhile
    // without waiting.
    void nomeDellElencoDuranteIlControllo()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 2"));
        apri();
        vaiA(2);
        auto *combo2 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        QVERIFY(combo2->findText(QStringLiteral("NERI")) >= 0);
        combo2->setFocus();
        QTest::keyClicks(combo2, QStringLiteral("NERI"));
        QVERIFY(altraPostazione(*m_amb)->exec(
            QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:02:00' WHERE ID = 2")));
        auto terza = altraPostazione(*m_amb);
        sqlite3_busy_timeout(terza->handle(), 0);
        bool tenuto = false;
        mentreAvvisa([&] { tenuto = !terza->exec(QStringLiteral("UPDATE ANAGRAFICA SET Scala = '2' WHERE ID = 3")); });
        m_finestra->seguiAltrePostazioni();
        QTRY_VERIFY(!titoliSistema().isEmpty() || !m_amb->messaggi.isEmpty());
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
        QVERIFY(!tenuto);
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 digitatoNonRegistrato(QStringLiteral("ROSSI"), QStringLiteral("ora è presente"), ValoriDigitati::Casella::SceltaDelegato,
                                       QStringLiteral("NERI")));
        QCOMPARE(m_amb->riga(2), (QVariantList{1, 0, QVariant()}));
        QVERIFY(figlio<QRadioButton>(*m_finestra, QStringLiteral("Option1(0)"))->isChecked());
        QVERIFY(terza->exec(QStringLiteral("UPDATE ANAGRAFICA SET Scala = '3' WHERE ID = 3")));
    }

    // With the present-only filter on, the current owner made absent elsewhere leaves the list
    // and the window puts another owner on the form. A candidate typed for him and left three
    // seconds later was meant for the one who left: refused, the box names the owner shown.
    // Chosen with a click on his row, he takes it.
    void candidatoSulCondominoNonScelto()
    {
        apriPerCandidati();
        clicca(QStringLiteral("Check5"));
        vaiA(2);
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 2")));
        m_finestra->seguiAltrePostazioni();
        const int corrente = testo("TxtFields(5)").toInt();
        QVERIFY(corrente != 2 && corrente > 0);
        const QString nome = m_amb->db().scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = ?"), {corrente}).toString();
        QComboBox *combo4 = digitaCandidato(QStringLiteral("GEOM. BRUNO"));
        QTest::qWait(ModificheAltrui::Riguardo + 1000);
        QTest::keyClick(combo4, Qt::Key_Tab);
        QCOMPARE(sceltiCome(QStringLiteral("GEOM. BRUNO")), 0);
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 ModificheAltrui::avvisoNonScelto(
                     nome, {.comando = false,
                            .digitati = {ValoriDigitati::descrizione(ValoriDigitati::Casella::Candidato, QStringLiteral("GEOM. BRUNO"))}}));
        QCOMPARE(combo4->currentText(), m_amb->voto(corrente).value(5).toString());

        auto *griglia = figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia"));
        clicRiga(griglia->currentIndex().row());
        digitaCandidato(QStringLiteral("GEOM. BRUNO"));
        QTest::keyClick(combo4, Qt::Key_Tab);
        QCOMPARE(m_amb->voto(corrente).value(5).toString(), QStringLiteral("GEOM. BRUNO"));
        QCOMPARE(titoliSistema().size(), 1);
    }

    void candidatoCambiatoMentreSiDigita_data()
    {
        QTest::addColumn<bool>("cambiato"); // another workstation chose DITTA BIANCHI for him while he typed
        QTest::addColumn<QString>("come"); // "Tab", "Esc" (the window closed), "F7" (a command that writes his row)
        for (const char *come : {"Tab", "Esc", "F7"}) {
            QTest::addRow("chosen elsewhere, %s", come) << true << QString::fromLatin1(come);
            QTest::addRow("nothing changed, %s", come) << false << QString::fromLatin1(come);
        }
    }

    // A candidate typed counts for his owner as the owner was when the typing began: another
    // workstation's choice for him, shown by the idle check while the user typed, three seconds
    // before the box is left, the window closed or a command writes his row, stays; the box says
    // what the other chose. Without it, the typed candidate is stored.
    void candidatoCambiatoMentreSiDigita()
    {
        QFETCH(bool, cambiato);
        QFETCH(QString, come);
        apriPerCandidati();
        vaiA(2);
        QComboBox *combo4 = digitaCandidato(QStringLiteral("DITTA ROSSI"));
        if (cambiato)
            cambioMostrato(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA BIANCHI' WHERE ID = 2"));
        QVERIFY(combo4->hasFocus());
        QCOMPARE(combo4->currentText(), QStringLiteral("DITTA ROSSI"));
        lascia(combo4, come);
        // The typed value is taken before the command's own write: its refusal comes first.
        QTRY_COMPARE(titoliSistema().contains(QStringLiteral("Votazione")), cambiato);
        QCOMPARE(m_amb->voto(2).value(5).toString(), cambiato ? QStringLiteral("DITTA BIANCHI") : QStringLiteral("DITTA ROSSI"));
        if (cambiato)
            QCOMPARE(m_amb->domandeSistema.at(titoliSistema().indexOf(QStringLiteral("Votazione"))).testo,
                     digitatoNonRegistrato(QStringLiteral("ROSSI"), QStringLiteral("ora ha scelto DITTA BIANCHI"),
                                           ValoriDigitati::Casella::Candidato, QStringLiteral("DITTA ROSSI")));
        if (come != QLatin1String("Esc"))
            QCOMPARE(combo4->currentText(), m_amb->voto(2).value(5).toString());
    }

    void digitatoECancellato_data()
    {
        QTest::addColumn<QString>("casella"); // the chooser and the holder box on unit 2, the candidate box on unit 4
        QTest::addColumn<QString>("come");    // "Tab", or "cmdNext" (the next owner)
        for (const char *casella : {"Combo2", "TxtFields(6)", "Combo4"})
            for (const char *come : {"Tab", "cmdNext"})
                QTest::addRow("%s, %s", casella, come) << QString::fromLatin1(casella) << QString::fromLatin1(come);
    }

    // A letter typed into a box and erased again leaves the box as it was: leaving it writes
    // nothing and opens no box. Unit 2, absent, keeps the name of a holder he once had; unit 4
    // has chosen a candidate.
    void digitatoECancellato()
    {
        QFETCH(QString, casella);
        QFETCH(QString, come);
        const bool candidato = casella == QLatin1String("Combo4");
        if (candidato) {
            apriPerCandidati();
            vaiA(4);
        } else {
            m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0, Delegato = 'VERDI' WHERE ID = 2"));
            apri();
            vaiA(2);
        }
        QWidget *box = figlio<QWidget>(*m_finestra, casella);
        QVERIFY(box->isEnabled());
        box->setFocus();
        const QStringList prima = unita(*m_amb);
        Commit commit(m_amb->db());
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Z);
        QTest::keyClick(box, Qt::Key_Backspace);
        lascia(box, come);
        QCOMPARE(unita(*m_amb), prima);
        QCOMPARE(commit.conto(), 0);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(titoli(m_amb->messaggi).join(QLatin1Char(','))));
    }

    void candidatoDalPrimoTasto_data()
    {
        QTest::addColumn<int>("attesa");      // milliseconds from the check to the first key
        QTest::addColumn<bool>("registrato"); // the candidate typed is stored
        QTest::newRow("first key 200 ms after the check") << 200 << false;
        QTest::newRow("first key 3 s after the check") << 3000 << true;
    }

    // Another workstation's choice for the current owner, shown by the idle check, counts as
    // seen only if the user's first key in the candidate box came two seconds after it, however
    // long he then types: begun sooner and left three seconds later, the candidate is refused,
    // the other's choice stays and the box says what it is; begun later, it is stored as typed.
    void candidatoDalPrimoTasto()
    {
        QFETCH(int, attesa);
        QFETCH(bool, registrato);
        apriPerCandidati();
        vaiA(2);
        auto *combo4 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"));
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'GEOM. BRUNO' WHERE ID = 2")));
        m_finestra->seguiAltrePostazioni();
        QCOMPARE(combo4->currentText(), QStringLiteral("GEOM. BRUNO"));
        QTest::qWait(attesa);
        combo4->setFocus();
        QTest::keyClick(combo4, Qt::Key_End);
        QTest::keyClicks(combo4, QStringLiteral("studio beta"));
        QTest::qWait(ModificheAltrui::Riguardo + 1000);
        const QString digitato = combo4->currentText();
        QTest::keyClick(combo4, Qt::Key_Tab);
        if (registrato) {
            // As typed, in capitals as every choice is stored.
            QCOMPARE(m_amb->voto(2).value(5).toString(), digitato.toUpper());
            QCOMPARE(combo4->currentText(), digitato.toUpper());
            QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
            return;
        }
        QCOMPARE(m_amb->voto(2).value(5).toString(), QStringLiteral("GEOM. BRUNO"));
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 digitatoNonRegistrato(QStringLiteral("ROSSI"), QStringLiteral("ora ha scelto GEOM. BRUNO"),
                                       ValoriDigitati::Casella::Candidato, digitato));
        QCOMPARE(combo4->currentText(), QStringLiteral("GEOM. BRUNO"));
    }

    // A candidate longer than the field holds is refused naming the box as the window labels it;
    // nothing is stored.
    void candidatoTroppoLungo()
    {
        apriPerCandidati();
        vaiA(2);
        QComboBox *combo4 = digitaCandidato(QString(256, QLatin1Char('B')));
        QTest::keyClick(combo4, Qt::Key_Tab);
        QCOMPARE(m_amb->voto(2).value(5).toString(), QString());
        QCOMPARE(titoli(m_amb->messaggi), QStringList{QStringLiteral("Scelta non registrata")});
        QCOMPARE(m_amb->messaggi.last().testo,
                 QStringLiteral("Il testo del campo Specifica Votazione è lungo 256 caratteri: il campo ne accetta al massimo 255."));
    }

    // In the voting window too, "X" on an owner another workstation has just made represented,
    // before the idle check showed it, stores nothing: the box says why and the window shows
    // him represented.
    void assenteSuRappresentatoAltrove()
    {
        apri();
        scheda(1);
        vaiA(2);
        QVERIFY(altraPostazione(*m_amb)->exec(
            QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 1, Delegato = 'VERDI' WHERE ID = 2")));
        clicca(QStringLiteral("Command6"));
        QCOMPARE(m_amb->riga(2), (QVariantList{0, 1, QStringLiteral("VERDI")}));
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Votazione")});
        QVERIFY(figlio<QRadioButton>(*m_finestra, QStringLiteral("Option1(1)"))->isChecked());
        QVERIFY(spuntatoInGriglia(2, "DELEGA"));
        QCOMPARE(inGriglia(2, "Delegato").toString(), QStringLiteral("VERDI"));
    }

    // The voting window's own presence commands recount the point's panel as a move does: "X"
    // on an owner who said SI drops his thousandths and the result; "Presenza" brings them back.
    // The point keeps what it stores.
    void pannelloSeguePresenza()
    {
        apri();
        scheda(1);
        vaiA(1);
        clicca(QStringLiteral("check1"));
        QCOMPARE(testo("Text1"), QStringLiteral("300"));
        QVERIFY(figlio<QLabel>(*m_finestra, QStringLiteral("Label2"))->isVisible());
        const QString punto = risultato(*m_amb, 21);
        clicca(QStringLiteral("Command6"));
        QCOMPARE(m_amb->riga(1).value(0).toInt(), 0);
        QCOMPARE(testo("Text1"), QStringLiteral("0"));
        QVERIFY(!figlio<QLabel>(*m_finestra, QStringLiteral("Label2"))->isVisible());
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(m_amb->riga(1).value(0).toInt(), 1);
        QCOMPARE(testo("Text1"), QStringLiteral("300"));
        QVERIFY(figlio<QLabel>(*m_finestra, QStringLiteral("Label2"))->isVisible());
        QCOMPARE(risultato(*m_amb, 21), punto);
    }

    // Minutes that fail after the current owner's field was typed: the typed value is in the
    // file, as it is on the screen.
    void campoDigitatoConVerbaleFallito()
    {
        apri();
        scheda(1);
        vaiA(2);
        QLineEdit *data = casella(*m_finestra, "TxtFields(9)");
        data->setFocus();
        QTest::keyClicks(data, QStringLiteral("ore 18"));
        const QString digitato = data->text();
        QVERIFY(!digitato.isEmpty());
        m_amb->esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE OF Verbale ON OrdineGiorno "
                                     "BEGIN SELECT RAISE(ABORT, 'verbale rifiutato'); END"));
        clicca(QStringLiteral("Command1"));
        clicca(QStringLiteral("Command5"));
        QVERIFY(verbaleDel21().isEmpty());
        QCOMPARE(titoli(m_amb->messaggi), QStringList{QStringLiteral("Verbale")});
        QVERIFY(m_amb->messaggi.last().testo.contains(QStringLiteral("verbale rifiutato")));
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT DATAPRESENZA FROM ANAGRAFICA WHERE ID = 2")).toString(), digitato);
        vaiA(1);
        vaiA(2);
        QCOMPARE(data->text(), digitato);
    }
};

QTEST_MAIN(TestAltrePostazioni)
#include "tst_altrepostazioni.moc"
