// The voting window's minutes commands on a file others write too: the minutes count what
// they list, F6 and F11 decide on the point as the file holds it when pressed, F6 stores the
// result of the units its minutes were written for and says what it skipped, and no question
// is asked while a command's write holds the file; a Sì to the point's stored minutes given
// within a command that then stores nothing is asked for again.

#include "PostazioneProva.h"
#include "VotoProva.h"

#include "support/AllaProssimaFinestra.h"
#include "support/FinestreInScadenza.h"
#include "support/DatabaseFixture.h"
#include "support/FileProva.h"
#include "support/RigaNuova.h"

#include "recordform/DomandaSistema.h"
#include "voting/LetturaVerbale.h"
#include "voting/ModificaVerbale.h"
#include "voting/RipristinoVotazione.h"
#include "voting/VerbaleMemorizzato.h"
#include "voting/VotazioneCollettiva.h"

#include "platform/database/Connection.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QRegularExpression>

#include <sqlite3.h>

using namespace VotoProva;

namespace {

enum class Comando { Voto, Unanimita, Verbale, ModificaVerbale };

// How a command given after the Sì to the point's stored minutes ends without storing anything.
enum class Esito {
    Respinto,      // another workstation reset the votes meanwhile: the window refuses the command
    NonRegistrato, // the point's row refuses the write: the command's write fails
};

} // namespace

Q_DECLARE_METATYPE(Comando)
Q_DECLARE_METATYPE(Esito)

class TestDuePostazioni : public ProvaFinestraVoto
{
    Q_OBJECT

    QString verbaleDel21() { return m_amb->db().scalar(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 21")).toString(); }

    // "Salva e Stampa Votazione", the reset it proposes declined.
    void scriviVerbale()
    {
        m_amb->risposteSistema.push_back(QMessageBox::No);
        scheda(1);
        clicca(QStringLiteral("Command1"));
        clicca(QStringLiteral("Command5"));
    }

    void ripristina()
    {
        m_amb->risposteSistema = {QMessageBox::Yes};
        premi(Qt::Key_F6);
    }

    // A command that may ask about the stored minutes, given as a user gives it.
    void daiComando(Comando comando)
    {
        switch (comando) {
        case Comando::Voto:
            scheda(1);
            vaiA(2);
            clicca(QStringLiteral("check1"));
            break;
        case Comando::Unanimita:
            m_amb->risposte.push_back(1); // "si Approva"
            premi(Qt::Key_F2);
            break;
        case Comando::Verbale:
            scheda(1);
            clicca(QStringLiteral("Command1"));
            clicca(QStringLiteral("Command5"));
            break;
        case Comando::ModificaVerbale:
            premi(Qt::Key_F11);
            break;
        }
    }

    // The building filter on building A.
    void filtraPalazzinaA()
    {
        casella(*m_finestra, "Text5")->setText(QStringLiteral("A"));
        scheda(2);
        clicca(QStringLiteral("Command2"));
        QVERIFY(m_finestra->filtroPalazzina());
        scheda(0);
    }

private slots:
    // A vote, or a presence command, on a unit another workstation deleted names it by owner
    // and place, as a point gone is named.
    void unitaCancellataAltrove_data()
    {
        QTest::addColumn<bool>("letta");
        QTest::addColumn<QString>("comando");
        for (bool letta : {true, false})
            for (const char *comando : {"check1", "check3", "Option1(1)", "Command6"})
                QTest::addRow("%s, %s", comando, letta ? "read by the idle check" : "not yet read")
                    << letta << QString::fromLatin1(comando);
    }
    void unitaCancellataAltrove()
    {
        QFETCH(bool, letta);
        QFETCH(QString, comando);
        comandoSuUnitaCancellata(letta, comando, QStringLiteral("Votazione"), QStringLiteral("la votazione non è stata salvata"));
    }

    // A command on the whole point after another workstation deleted a unit the window listed,
    // not the current one: nothing is stored, and the box names the unit as a point gone is named.
    void unitaCancellataSottoIlPunto_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::newRow("Salva e Stampa Votazione") << Comando::Verbale;
        QTest::newRow("F2, unanimity") << Comando::Unanimita;
    }
    void unitaCancellataSottoIlPunto()
    {
        QFETCH(Comando, comando);
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        const QString punto = risultato(*m_amb, 21);
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 3")));
        daiComando(comando);
        QTRY_VERIFY(!m_amb->domandeSistema.isEmpty() || !m_amb->messaggi.isEmpty());
        QTest::qWait(100);
        // Told once; F2's own question aside.
        QStringList detti;
        for (const MessaggioVisto &m : m_amb->domandeSistema + m_amb->messaggi)
            detti << m.testo;
        QCOMPARE(detti.filter(QStringLiteral("un'altra postazione")), QStringList{QStringLiteral("L'unità di D'ANGELO (A/1/3) è stata cancellata da un'altra postazione: "
                                                   "la votazione non è stata salvata.")});
        QCOMPARE(risultato(*m_amb, 21), punto);
        QVERIFY(verbaleDel21().isEmpty());
        QCOMPARE(m_finestra->DatPrimaryRs()->recordCount(), 4);
    }

    // A vote once the condominium's units, or more, are gone says what is gone.
    void grigliaSvuotataAltrove_data() { righeGrigliaSvuotata(); }
    void grigliaSvuotataAltrove()
    {
        QFETCH(QString, cancellazioni);
        QFETCH(bool, letta);
        QFETCH(QString, detto);
        comandoSuGrigliaSvuotata(cancellazioni, letta, QStringLiteral("check1"), QStringLiteral("Votazione"), detto,
                                 QStringLiteral("la votazione non è stata salvata"));
    }

    void init() { prepara(); }
    void cleanup() { chiudi(); }

    // Another workstation is committing a change of two votes when "Salva e Stampa Votazione"
    // is clicked: the minutes wait for the file, find votes the window did not show and write
    // nothing; given again, they count, list and store the votes as the file holds them.
    void verbaleContaCioCheElenca()
    {
        apri();
        scheda(1);
        const struct { int unita; const char *casella; } voti[] = {{1, "check1"}, {2, "check1"}, {3, "check2"}, {4, "check1"}};
        for (const auto &voto : voti) {
            vaiA(voto.unita);
            clicca(QString::fromLatin1(voto.casella));
        }
        QCOMPARE(risultato(*m_amb, 21), QStringLiteral("750/250/0/1/0"));

        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 1 WHERE ID IN (1, 4)")));
        ScritturaInCorso scrittura{altra.get()};
        sqlite3_busy_handler(m_amb->db().handle(), concludeScritturaAltrui, &scrittura);
        scriviVerbale();
        sqlite3_busy_timeout(m_amb->db().handle(), Connection::busyTimeout());

        QVERIFY(scrittura.attese > 0); // the minutes did wait for the other write
        QCOMPARE(titoliSistema().last(), QStringLiteral("Votazione"));
        QCOMPARE(risultato(*m_amb, 21), QStringLiteral("750/250/0/1/0"));
        QVERIFY(verbaleDel21().isEmpty());
        QCOMPARE(testo("Text1"), QStringLiteral("200"));

        m_amb->risposteSistema.clear();
        scriviVerbale();
        QCOMPARE(risultato(*m_amb, 21), QStringLiteral("200/800/0/0/0"));
        const QString verbale = verbaleDel21();
        const auto elenchi = LetturaVerbale::leggi(verbale);
        QVERIFY(elenchi);
        QCOMPARE(elenchi->approvano, QList<int>{2});
        QList<int> contrari = elenchi->nonApprovano;
        std::sort(contrari.begin(), contrari.end());
        QCOMPARE(contrari, (QList<int>{1, 3, 4}));
        // The totals they print are those of the lists.
        QVERIFY2(verbale.contains(QRegularExpression(QStringLiteral("\\n {10}Approvano +200\\.00\\r\\n {10}Contrari +800\\.00\\r\\n"))),
                 qPrintable(verbale));
        QVERIFY(verbale.contains(QStringLiteral("L ASSEMBLEA NON APPROVA")));
        QCOMPARE(testo("Text1"), QStringLiteral("200"));
    }

    // Another workstation deletes the point shown: "Salva e Stampa Votazione" stores nothing,
    // the box names the point by its title, and the window shows the points left.
    void verbaleSuPuntoCancellato()
    {
        apri();
        const auto punto = [this] { return m_finestra->RsOrdineGiorno()->value(QStringLiteral("Id")).toInt(); };
        QCOMPARE(punto(), 21);
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("DELETE FROM OrdineGiorno WHERE Id = 21")));
        scheda(1);
        clicca(QStringLiteral("Command1"));
        clicca(QStringLiteral("Command5"));

        QCOMPARE(m_amb->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE Verbale IS NOT NULL OR Approvato <> 0")), 0);
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(m_amb->messaggi.last().testo, QStringLiteral("Il punto «Approvazione bilancio» è stato cancellato da un'altra "
                                                               "postazione: la votazione non è stata salvata."));
        QCOMPARE(punto(), 22);
        QCOMPARE(m_finestra->RsOrdineGiorno()->recordCount(), 1);
    }

    void ripristinoAllaPressione_data()
    {
        QTest::addColumn<bool>("verbaleAltrui"); // the other workstation stores the point's minutes
        QTest::newRow("minutes stored meanwhile: restored") << true;
        QTest::newRow("no minutes: said, nothing changed") << false;
    }

    // The window opens on a point without minutes; another workstation stores them and changes
    // the votes afterwards. F6, pressed before anything else, restores the minutes stored now,
    // or says there are none.
    void ripristinoAllaPressione()
    {
        QFETCH(bool, verbaleAltrui);
        apri();
        QVERIFY(m_finestra->RsOrdineGiorno()->value(QStringLiteral("Verbale")).isNull());
        auto altra = altraPostazione(*m_amb);
        if (verbaleAltrui)
            verbaleDi(*altra, {{1, 4}, {2}, {3}});
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 0, Astenuto = 0, PRESENZA = 0 "
                                           "WHERE ID = 3")));
        const QStringList prima = unita(*m_amb);
        const QString puntoPrima = risultato(*m_amb, 21);

        ripristina();
        if (verbaleAltrui) {
            for (int id : {1, 2, 3, 4})
                QCOMPARE(m_amb->voto(id).mid(0, 3), (v({int(id == 1 || id == 4), int(id == 2), int(id == 3)})));
            QCOMPARE(m_amb->conta(QStringLiteral("SELECT PRESENZA FROM ANAGRAFICA WHERE ID = 3")), 1);
            QCOMPARE(risultato(*m_amb, 21), QStringLiteral("550/200/250/1/0"));
            QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Ripristino votazioni")});
        } else {
            QCOMPARE(unita(*m_amb), prima);
            QCOMPARE(risultato(*m_amb, 21), puntoPrima);
            QCOMPARE(titoliSistema(), QStringList{QStringLiteral("KO")}); // said before the question
            QCOMPARE(m_amb->domandeSistema.last().testo, ModificaVerbale::messaggioNessunVerbale());
        }
        QCOMPARE(m_amb->messaggi.size(), 0);
    }

    void ripristinoNellAmbitoDelVerbale_data()
    {
        QTest::addColumn<bool>("verbaleDellaPalazzina"); // the minutes were written with the filter on building A
        QTest::addColumn<bool>("filtro");                // the window shows building A
        QTest::addColumn<QString>("punto");              // point 21 after F6
        QTest::addColumn<QString>("text1");              // the approving sum shown after F6
        // Units 1 (300, yes), 2 (200, no), 3 (250, abstained) of building A; 4 (250, yes) of B.
        QTest::newRow("filter on, minutes of the condominium") << false << true << QStringLiteral("550/200/250/1/0")
                                                               << QStringLiteral("300");
        QTest::newRow("no filter, minutes of building A") << true << false << QStringLiteral("300/200/250/0/0")
                                                          << QStringLiteral("550");
        QTest::newRow("filter on, minutes of building A") << true << true << QStringLiteral("300/200/250/0/0")
                                                          << QStringLiteral("300");
    }

    // F6 stores the result the restored votes give over the units the minutes were written for,
    // whatever the window's building filter shows.
    void ripristinoNellAmbitoDelVerbale()
    {
        QFETCH(bool, verbaleDellaPalazzina);
        QFETCH(bool, filtro);
        QFETCH(QString, punto);
        QFETCH(QString, text1);
        const QString verbale = verbaleDi(m_amb->db(), {{1, 4}, {2}, {3}}, ScritturaVerbale::Tipo::SiNo,
                                          verbaleDellaPalazzina ? std::optional<QString>(QStringLiteral("A")) : std::nullopt);
        QCOMPARE(risultato(*m_amb, 21), punto); // what the minutes themselves stored
        // The votes changed since, and their result stored.
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 1, Astenuto = 0"));
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET approvano = 0, NonApprovano = 1000, Astenuti = 0, Approvato = 0 "
                                     "WHERE Id = 21"));
        apri();
        if (filtro)
            filtraPalazzinaA();
        ripristina();
        QCOMPARE(risultato(*m_amb, 21), punto);
        QCOMPARE(testo("Text1"), text1);
        QCOMPARE(verbaleDel21(), verbale);
    }

    // A restore that skips a unit says so, and gives the result it stored for the point.
    void avvisoConRisultato()
    {
        QString verbale = verbaleDi(m_amb->db(), {{1, 4}, {2}, {3}});
        const qsizetype approvano = verbale.indexOf(QStringLiteral("\r\n\r\n"), verbale.indexOf(QStringLiteral("(*2)")));
        verbale.insert(approvano + 4, QStringLiteral("          999 :      Z   1   1   NESSUNO                               10.00\r\n"));
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = ?, approvano = 0 WHERE Id = 21"), {verbale});
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 0, Astenuto = 0"));
        apri();
        ripristina();
        QCOMPARE(risultato(*m_amb, 21), QStringLiteral("550/200/250/1/0"));
        QCOMPARE(titoliSistema(), (QStringList{"Ripristino votazioni", "Ripristino votazioni"}));
        const auto contato = ConteggioVoti::contaVoti(m_amb->db(), Condominio, std::nullopt);
        QVERIFY(contato);
        QCOMPARE(m_amb->domandeSistema.last().testo, RipristinoVotazione::messaggioIgnorati({999}) + QStringLiteral("\r\n")
                                                         + RipristinoVotazione::messaggioRisultato(*contato));
    }

    void modificaSuVerbaleNuovo_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("risposta");
        QTest::newRow("No keeps the newer minutes") << QMessageBox::No;
        QTest::newRow("Sì stores the edited file") << QMessageBox::Yes;
    }

    // F9 opens the point's minutes; another workstation stores new ones; F11 asks before the
    // file replaces them, No by default.
    void modificaSuVerbaleNuovo()
    {
        QFETCH(QMessageBox::StandardButton, risposta);
        verbaleDi(m_amb->db(), {{1}, {2, 3, 4}, {}});
        apri();
        scheda(0);
        premi(Qt::Key_F9);
        const QString file = *ModificaVerbale().leggi();
        auto altra = altraPostazione(*m_amb);
        const QString nuovo = verbaleDi(*altra, {{1, 4}, {2}, {3}});
        const QString risultatoNuovo = risultato(*m_amb, 21);

        m_amb->risposteSistema = {risposta};
        premi(Qt::Key_F11);
        QCOMPARE(m_amb->domandeSistema.first().testo, ModificaVerbale::domandaVerbaleCambiato());
        QCOMPARE(verbaleDel21(), risposta == QMessageBox::Yes ? file : nuovo);
        QCOMPARE(risultato(*m_amb, 21), risultatoNuovo);
        QCOMPARE(titoliSistema(), risposta == QMessageBox::Yes ? (QStringList{"Verbale", "OK"}) : QStringList{"Verbale"});
        QCOMPARE(m_amb->messaggi.size(), 0);
    }

    void domandaSenzaScrittura_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::newRow("tick") << Comando::Voto;
        QTest::newRow("unanimous vote") << Comando::Unanimita;
        QTest::newRow("Salva e Stampa Votazione") << Comando::Verbale;
        QTest::newRow("F11 on newer minutes") << Comando::ModificaVerbale;
    }

    // While the question about the point's stored minutes is open, the file is free: another
    // workstation can write.
    void domandaSenzaScrittura()
    {
        QFETCH(Comando, comando);
        verbaleDi(m_amb->db(), {{1}, {2, 3, 4}, {}});
        apri();
        auto altra = altraPostazione(*m_amb);
        sqlite3_busy_timeout(altra->handle(), 0);
        if (comando == Comando::ModificaVerbale) {
            scheda(0);
            premi(Qt::Key_F9);
            verbaleDi(*altra, {{1, 4}, {2}, {3}});
        }
        QStringList domande;
        QStringList fileOccupato;
        DomandaSistema::impostaRisponditore([&](const QString &titolo, const QString &testo) {
            domande << titolo;
            AppError errore;
            if (!altra->exec(QStringLiteral("BEGIN IMMEDIATE"), {}, &errore) || !altra->commit(&errore))
                fileOccupato << titolo;
            // Sì to the stored minutes, No to the reset the minutes propose.
            return testo == ScritturaVerbale::domandaAzzeramento().testo ? QMessageBox::No : QMessageBox::Yes;
        });
        daiComando(comando);
        DomandaSistema::impostaRisponditore({});
        QVERIFY(!domande.isEmpty());
        QCOMPARE(fileOccupato, QStringList());
        // The command went on after the Sì.
        switch (comando) {
        case Comando::Voto: QCOMPARE(risultato(*m_amb, 21), QStringLiteral("500/500/0/0/0")); break;
        case Comando::Unanimita: QCOMPARE(risultato(*m_amb, 21), QStringLiteral("1000/0/0/1/1")); break;
        case Comando::Verbale: QCOMPARE(risultato(*m_amb, 21), QStringLiteral("300/700/0/0/0")); break;
        case Comando::ModificaVerbale: QCOMPARE(domande.last(), QStringLiteral("OK")); break;
        }
    }

    // Another workstation writes point 21's minutes and clears the votes while the window still
    // shows its own. "Salva e Stampa Votazione" asks first, saying what the stored minutes hold
    // and that the new ones record no vote; a Sì meets the refusal, which says that those
    // minutes stand and invites no repeat; pressed again, the question's default keeps them.
    void verbaleAltruiNonSostituitoDaUnoVuoto()
    {
        apri();
        scheda(1);
        vaiA(1);
        clicca(QStringLiteral("check1"));
        vaiA(2);
        clicca(QStringLiteral("check2"));
        auto altra = altraPostazione(*m_amb);
        const QString verbale = verbaleDi(*altra, {{1, 4}, {2}, {3}});
        QVERIFY(VotazioneCollettiva::azzeraVotazione(*altra, nullptr, {{Condominio, Assemblea, QString()}, false}));
        const QString punto = risultato(*m_amb, 21);
        QCOMPARE(punto, QStringLiteral("550/200/250/1/0"));
        const QString memorizzato = QStringLiteral("approvano 550 millesimi, non approvano 200 millesimi, astenuti 250 "
                                                   "millesimi: approvato");
        const QString domanda = QStringLiteral("Il punto \"Approvazione bilancio\" ha già il verbale memorizzato:\r\n"
                                               "scriverne di nuovo il verbale sostituisce subito\r\n"
                                               "il verbale memorizzato e il suo file.\r\n"
                                               "Il verbale memorizzato è stato scritto alle ore 18:00:00.\r\n"
                                               "Risultato memorizzato del punto: ")
                                + memorizzato
                                + QStringLiteral(".\r\nIl nuovo verbale non riporta alcun voto: scrivendolo, il verbale "
                                                 "memorizzato e i suoi voti andrebbero persi.\r\n"
                                                 "Vuoi proseguire?");

        m_amb->risposteSistema = {QMessageBox::Yes};
        daiComando(Comando::Verbale);
        QCOMPARE(titoliSistema(), (QStringList{"Verbale già memorizzato", "Votazione"}));
        QCOMPARE(m_amb->domandeSistema.at(0).testo, domanda);
        QCOMPARE(m_amb->domandeSistema.at(1).testo,
                 QStringLiteral("Un'altra postazione ha appena registrato modifiche ai condomini: la finestra li mostra ora "
                                "come sono registrati. Il verbale del punto \"Approvazione bilancio\" è stato appena scritto "
                                "da un'altra postazione alle ore 18:00:00 e resta memorizzato, con il risultato del punto: ")
                     + memorizzato + QStringLiteral(". Il nuovo verbale non è stato scritto."));
        QCOMPARE(verbaleDel21(), verbale);
        QCOMPARE(risultato(*m_amb, 21), punto);

        // Again, on the real box: Return presses its default. Were it Sì, the minutes would be
        // written and the reset they propose would wait for an answer: it is closed in time.
        QString testo;
        bool noPredefinito = false;
        DomandaSistema::impostaRisponditore({});
        {
            FinestreInScadenza scadenza;
            allaProssimaFinestra<QMessageBox>([&](QMessageBox &box) {
                testo = box.text();
                noPredefinito = box.defaultButton() == box.button(QMessageBox::No);
                tastoDopoLaLettura(box, Qt::Key_Return);
            });
            daiComando(Comando::Verbale);
            DomandaSistema::impostaRisponditore([](const QString &, const QString &testo) {
                qWarning("unexpected: %s", qPrintable(testo));
                return QMessageBox::Ok;
            });
            QVERIFY2(scadenza.chiuse().isEmpty(), qPrintable(scadenza.chiuse().join(QLatin1Char('\n'))));
        }
        QCOMPARE(testo, domanda);
        QVERIFY(noPredefinito);
        QCOMPARE(verbaleDel21(), verbale);
        QCOMPARE(risultato(*m_amb, 21), punto);
        QCOMPARE(m_amb->launcher.requests.size(), 0);
    }

    void siDiUnComandoNonRegistrato_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::addColumn<Esito>("esito");
        QTest::newRow("tick, refused") << Comando::Voto << Esito::Respinto;
        QTest::newRow("unanimous vote, refused") << Comando::Unanimita << Esito::Respinto;
        QTest::newRow("Salva e Stampa Votazione, refused") << Comando::Verbale << Esito::Respinto;
        QTest::newRow("tick, write failed") << Comando::Voto << Esito::NonRegistrato;
        QTest::newRow("unanimous vote, write failed") << Comando::Unanimita << Esito::NonRegistrato;
        QTest::newRow("Salva e Stampa Votazione, write failed") << Comando::Verbale << Esito::NonRegistrato;
    }

    // While the question about the point's stored minutes is open, another workstation resets
    // the votes (or makes the point's row refuse writes); the Sì is followed by a command that
    // stores nothing. The Sì was for the votes shown then: the same command given again asks
    // again, and No leaves the minutes, the point's result and the votes as stored.
    void siDiUnComandoNonRegistrato()
    {
        QFETCH(Comando, comando);
        QFETCH(Esito, esito);
        const QString verbale = verbaleDi(m_amb->db(), {{1}, {2, 3, 4}, {}});
        const QString punto = risultato(*m_amb, 21);
        apri();
        auto altra = altraPostazione(*m_amb);
        int sulVerbale = 0;
        QStringList avvisi;
        DomandaSistema::impostaRisponditore([&](const QString &titolo, const QString &testo) {
            if (titolo != VerbaleMemorizzato::domanda(QString(), VerbaleMemorizzato::Cambio::Voto).titolo) {
                avvisi << testo;
                // No to the reset the minutes propose.
                return testo == ScritturaVerbale::domandaAzzeramento().testo ? QMessageBox::No : QMessageBox::Ok;
            }
            if (++sulVerbale > 1)
                return QMessageBox::No;
            if (esito == Esito::Respinto) {
                const auto azzerato = VotazioneCollettiva::azzeraVotazione(*altra, nullptr, {{Condominio, Assemblea, QString()}, false});
                if (!azzerato)
                    qFatal("the other workstation's reset failed");
            } else if (!altra->exec(QStringLiteral("CREATE TRIGGER guasto BEFORE UPDATE ON OrdineGiorno "
                                                   "BEGIN SELECT RAISE(ABORT, 'guasto'); END"))) {
                qFatal("the trigger was not created");
            }
            return QMessageBox::Yes;
        });
        daiComando(comando);
        QCOMPARE(sulVerbale, 1);
        if (esito == Esito::Respinto) {
            QCOMPARE(avvisi.size(), 1);
            QVERIFY2(avvisi.first().startsWith(QStringLiteral("Un'altra postazione ha appena registrato modifiche")),
                     qPrintable(avvisi.first()));
        } else {
            // The failure told, in the database's words.
            QVERIFY(!m_amb->messaggi.isEmpty());
            QVERIFY2(m_amb->messaggi.last().testo.contains(QStringLiteral("guasto")), qPrintable(m_amb->messaggi.last().testo));
            QVERIFY(altra->exec(QStringLiteral("DROP TRIGGER guasto")));
        }
        const QStringList owners = unita(*m_amb);
        QCOMPARE(verbaleDel21(), verbale);
        QCOMPARE(risultato(*m_amb, 21), punto);

        daiComando(comando);
        DomandaSistema::impostaRisponditore({});
        QCOMPARE(verbaleDel21(), verbale);
        QCOMPARE(risultato(*m_amb, 21), punto);
        QCOMPARE(unita(*m_amb), owners);
        QCOMPARE(sulVerbale, 2);
    }

    void verbaleChiestoDopoIlSiDelVoto_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::newRow("a tick") << Comando::Voto;
        QTest::newRow("the unanimous vote") << Comando::Unanimita;
    }

    // A Sì given to a vote's guard on a point with stored minutes stands for the votes only, as
    // its text says: "Salva e Stampa Votazione" then asks about the minutes, and No keeps them,
    // their file and the point's result as stored.
    void verbaleChiestoDopoIlSiDelVoto()
    {
        QFETCH(Comando, comando);
        const QString verbale = verbaleDi(m_amb->db(), {{1}, {2, 3, 4}, {}});
        const QString percorso =
            m_amb->db().scalar(QStringLiteral("SELECT Directory FROM OrdineGiorno WHERE Id = 21")).toString();
        const QByteArray file = FileProva::leggiByte(percorso);
        QVERIFY(!file.isEmpty());
        apri();
        const QString titolo = VerbaleMemorizzato::domanda(QString(), VerbaleMemorizzato::Cambio::Verbale).titolo;
        m_amb->risposteSistema = {QMessageBox::Yes};
        daiComando(comando);
        QCOMPARE(titoliSistema(), QStringList{titolo});
        QVERIFY(m_amb->domandeSistema.first().testo.contains(QStringLiteral("il nuovo voto sostituisce subito")));
        const QString punto = risultato(*m_amb, 21);

        m_amb->domandeSistema.clear();
        m_amb->risposteSistema = {QMessageBox::No};
        daiComando(Comando::Verbale);
        QCOMPARE(titoliSistema(), QStringList{titolo});
        QVERIFY2(m_amb->domandeSistema.first().testo.contains(QStringLiteral("scriverne di nuovo il verbale sostituisce subito")),
                 qPrintable(m_amb->domandeSistema.first().testo));
        QCOMPARE(verbaleDel21(), verbale);
        QCOMPARE(risultato(*m_amb, 21), punto);
        QCOMPARE(FileProva::leggiByte(percorso), file);
        QCOMPARE(m_amb->launcher.requests.size(), 0);

        // Asked each time: Sì writes them.
        m_amb->domandeSistema.clear();
        m_amb->risposteSistema = {QMessageBox::Yes, QMessageBox::No};
        daiComando(Comando::Verbale);
        QCOMPARE(titoliSistema(), (QStringList{titolo, ScritturaVerbale::domandaAzzeramento().titolo}));
        QVERIFY(verbaleDel21() != verbale);
        QCOMPARE(m_amb->launcher.requests.size(), 1);
    }

    void comandoSuPuntoRifatto_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::newRow("tick") << Comando::Voto;
        QTest::newRow("Salva e Stampa Votazione") << Comando::Verbale;
    }

    // A point the program made is deleted by another workstation, which then makes a new point
    // of the same assembly: the new point takes a new key, so a vote or the minutes given in
    // the window still on the deleted point are refused and nothing reaches the new point.
    void comandoSuPuntoRifatto()
    {
        QFETCH(Comando, comando);
        m_amb->esegui(QStringLiteral("DELETE FROM OrdineGiorno"));
        const QStringList campi{QStringLiteral("idcondominio"), QStringLiteral("IdAssemblea"), QStringLiteral("ordinegiorno")};
        const int vecchio = nuovaRiga(m_amb->db(), QStringLiteral("OrdineGiorno"), campi,
                                      {Condominio, Assemblea, QStringLiteral("Approvazione bilancio")});
        QVERIFY(vecchio > 0);
        apri();
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("DELETE FROM OrdineGiorno WHERE Id = ?"), {vecchio}));
        const int nuovo = nuovaRiga(*altra, QStringLiteral("OrdineGiorno"), campi,
                                    {Condominio, Assemblea, QStringLiteral("Lavori al tetto")});
        QCOMPARE(nuovo, vecchio + 1);
        const QStringList voti = unita(*m_amb);

        m_amb->risposteSistema = {QMessageBox::No}; // to the reset the minutes propose, were they written
        daiComando(comando);
        QCOMPARE(risultato(*m_amb, nuovo), QStringLiteral("-/-/-/0/0"));
        QVERIFY(m_amb->db().scalar(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = ?"), {nuovo}).isNull());
        QCOMPARE(unita(*m_amb), voti);
        QCOMPARE(m_amb->launcher.requests.size(), 0);
        // The refusal names the point gone, by its title as the window showed it.
        QCOMPARE(m_amb->messaggi.size(), 1);
        QVERIFY2(m_amb->messaggi.last().testo.startsWith(
                     QStringLiteral("Il punto «Approvazione bilancio» è stato cancellato da un'altra postazione: ")),
                 qPrintable(m_amb->messaggi.last().testo));
    }
};

QTEST_MAIN(TestDuePostazioni)
#include "tst_duepostazioni.moc"
