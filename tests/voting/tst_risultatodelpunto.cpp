// A point's stored result through the voting window: written only by a vote on that point,
// never by a move or another point's recount, kept by a reset once its minutes are stored,
// and every write on many owners done whole or not at all.

#include "PostazioneProva.h"
#include "VotoProva.h"

#include "support/DatabaseFixture.h"
#include "support/Mostra.h"

#include "assemblies/FrmAssemblea.h"
#include "assemblies/ModelloOrdineDelGiorno.h"

#include "startup/DomandaArchivioOccupato.h"
#include "startup/MessaggioSistema.h"
#include "voting/ScritturaVerbale.h"

#include "platform/database/Connection.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QRegularExpression>
#include <QTableView>

#include <sqlite3.h>

using namespace VotoProva;

namespace {

int contaScritture(void *conto)
{
    ++*static_cast<int *>(conto);
    return 0; // the commit goes on
}

enum class Collettiva { Unanimita, Azzeramento, Annullamento, Ripristino };

} // namespace

Q_DECLARE_METATYPE(Collettiva)
Q_DECLARE_METATYPE(ScritturaVerbale::Tipo)

class TestRisultatoDelPunto : public ProvaFinestraVoto
{
    Q_OBJECT

    QTableView *grigliaPunti() { return figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglianew")); }

    // The questions asked before point 21's stored minutes are replaced, in order.
    QStringList domandeSulVerbaleTesti() const
    {
        QStringList testi;
        for (const MessaggioVisto &d : std::as_const(m_amb->domandeSistema)) {
            if (d.testo.startsWith(QStringLiteral("Il punto \"Approvazione bilancio\" ha già il verbale memorizzato:")))
                testi << d.testo;
        }
        return testi;
    }

    // One step of a user, as the table of sequences writes it.
    void passo(const QString &passo)
    {
        const QString nome = passo.section(QLatin1Char(':'), 0, 0);
        const QString valore = passo.section(QLatin1Char(':'), 1);
        if (nome == QLatin1String("si") || nome == QLatin1String("no") || nome == QLatin1String("ni")) {
            scheda(1);
            vaiA(valore.toInt());
            clicca(nome == QLatin1String("si") ? QStringLiteral("check1")
                   : nome == QLatin1String("no") ? QStringLiteral("check2")
                                                 : QStringLiteral("check3"));
        } else if (nome == QLatin1String("verbale")) {
            // "Salva e Stampa Votazione"; then the reset it proposes, with its own question.
            if (valore == QLatin1String("azzera"))
                m_amb->risposteSistema = {QMessageBox::Yes, QMessageBox::Yes};
            else
                m_amb->risposteSistema = {QMessageBox::No};
            scheda(1);
            clicca(QStringLiteral("Command1"));
            clicca(QStringLiteral("Command5"));
        } else if (nome == QLatin1String("punto")) {
            scheda(0);
            grigliaPunti()->setFocus();
            const auto corrente = [this] { return m_finestra->RsOrdineGiorno()->value(QStringLiteral("Id")).toInt(); };
            const Qt::Key tasto = corrente() < valore.toInt() ? Qt::Key_Down : Qt::Key_Up;
            for (int i = 0; i < 3 && corrente() != valore.toInt(); ++i)
                premi(tasto);
            QCOMPARE(m_finestra->RsOrdineGiorno()->value(QStringLiteral("Id")).toInt(), valore.toInt());
        } else if (nome == QLatin1String("ripristina")) {
            m_amb->risposteSistema = {QMessageBox::Yes};
            premi(Qt::Key_F6);
        } else if (nome == QLatin1String("unanime")) {
            m_amb->risposte.push_back(1); // "si Approva"
            premi(Qt::Key_F2);
        } else if (nome == QLatin1String("candidati")) {
            QVERIFY(figlio<QCheckBox>(*m_finestra, QStringLiteral("SceltaNome"))->isChecked());
        } else if (nome == QLatin1String("avanti")) {
            clicca(QStringLiteral("cmdNext2"));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + passo));
        }
    }

private slots:
    void init()
    {
        prepara();
        m_amb->esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES "
                                     "(23, ?, ?, 'Nomina del revisore')"),
                      {Condominio, Assemblea});
    }
    void cleanup() { chiudi(); }

    void sequenze_data()
    {
        QTest::addColumn<QString>("prima");     // the archive before the window opens
        QTest::addColumn<QStringList>("passi");
        QTest::addColumn<QStringList>("punti"); // points 21, 22, 23 afterwards
        QTest::addColumn<int>("votanti");       // units still holding a vote
        QTest::addColumn<QStringList>("assemblee"); // the assemblies window's agenda grid, when checked

        const QStringList voto21{"si:1", "si:4", "no:2", "ni:3"};
        const QString r21 = QStringLiteral("550/200/250/1/0");
        const QString vuoto = QStringLiteral("-/-/-/0/0");
        QTest::newRow("minutes, then Yes to the reset they propose")
            << QString() << voto21 + QStringList{"verbale:azzera"} << QStringList{r21, vuoto, vuoto} << 0 << QStringList();
        QTest::newRow("restore, another point chosen, a move")
            << QStringLiteral("UPDATE OrdineGiorno SET approvano = 651.5, NonApprovano = 0, Astenuti = 0, Approvato = 1, "
                              "Unanimita = 1 WHERE Id = 22")
            << voto21 + QStringList{"verbale:tieni", "ripristina", "punto:22", "avanti"}
            << QStringList{r21, QStringLiteral("651.5/0/0/1/1"), vuoto} << 4 << QStringList();
        QTest::newRow("a vote unticked, then a move")
            << QString() << QStringList{"si:1", "no:2", "si:1", "avanti"}
            << QStringList{QStringLiteral("0/200/0/0/0"), vuoto, vuoto} << 1 << QStringList();
        QTest::newRow("votes, another point chosen, a move")
            << QString() << QStringList{"si:1", "punto:22", "avanti", "punto:23", "avanti"}
            << QStringList{QStringLiteral("300/0/0/1/0"), vuoto, vuoto} << 1 << QStringList();
        QTest::newRow("a session of three points")
            << QString()
            << voto21
                   + QStringList{"verbale:azzera", "punto:22", "unanime", "verbale:azzera", "punto:23", "no:1", "si:2", "si:3",
                                 "ni:4", "verbale:azzera"}
            << QStringList{r21, QStringLiteral("1000/0/0/1/1"), QStringLiteral("450/300/250/0/0")} << 0
            << QStringList{"21 550 200 250 approvato", "22 1000 0 0 approvato", "23 450 300 250 respinto"};
        // The window ticks the vote by candidate on opening, a choice being stored.
        QTest::newRow("the unanimous vote while candidates are ranked")
            << QStringLiteral("UPDATE OrdineGiorno SET approvano = 210, NonApprovano = 180, Astenuti = 0, Approvato = 1 "
                              "WHERE Id = 21; UPDATE ANAGRAFICA SET NomeScelto = 'IMPRESA ALFA' WHERE ID = 4")
            << QStringList{"candidati", "unanime"} << QStringList{QStringLiteral("1000/0/0/1/1"), vuoto, vuoto} << 4
            << QStringList{"21 1000 0 0 approvato", "22    respinto", "23    respinto"};
    }

    // Each point ends with the result of the last vote on it, whatever reset, restore, choice
    // of point or move came after.
    void sequenze()
    {
        QFETCH(QString, prima);
        QFETCH(QStringList, passi);
        QFETCH(QStringList, punti);
        QFETCH(int, votanti);
        QFETCH(QStringList, assemblee);
        for (const QString &istruzione : prima.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            m_amb->esegui(istruzione);
        apri();
        for (const QString &p : std::as_const(passi)) {
            passo(p);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(m_amb->messaggi.size(), passi.count(QStringLiteral("unanime")));
        QCOMPARE((QStringList{risultato(*m_amb, 21), risultato(*m_amb, 22), risultato(*m_amb, 23)}), punti);
        QCOMPARE(m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? "
                                             "AND (Approva <> 0 OR NonApprova <> 0 OR Astenuto <> 0)"),
                              {Condominio}),
                 votanti);
        if (assemblee.isEmpty())
            return;

        // The assemblies window lists each point with its own result.
        m_finestra->close();
        m_finestra.reset();
        VariabiliComuni::IdCondominioCorrente = Condominio;
        VariabiliComuni::IdAssembleaCorrente = Assemblea;
        FrmAssemblea assemblea;
        mostra(assemblea);
        QAbstractItemModel *m = assemblea.MyGriglianew()->model();
        QStringList elenco;
        for (int r = 0; m && r < m->rowCount(); ++r) {
            QStringList celle;
            for (int c : {ModelloOrdineDelGiorno::Id, ModelloOrdineDelGiorno::Approvano, ModelloOrdineDelGiorno::NonApprovano,
                          ModelloOrdineDelGiorno::Astenuti})
                celle << m->index(r, c).data().toString();
            const bool approvato = m->index(r, ModelloOrdineDelGiorno::Approvato).data(Qt::CheckStateRole) == Qt::Checked;
            celle << (approvato ? QStringLiteral("approvato") : QStringLiteral("respinto"));
            elenco << celle.join(QLatin1Char(' '));
        }
        QCOMPARE(elenco, assemblee);
    }

    // A move shows the owner and the sums on screen and writes nothing: no write is begun on
    // the shared file, also where the shown option changes and the flags carry another point's vote.
    void mosseSenzaScritture()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID IN (1, 4)"));
        apri();
        int scritture = 0;
        sqlite3_commit_hook(m_amb->db().handle(), contaScritture, &scritture);
        for (const char *pulsante : {"cmdNext2", "cmdNext2", "cmdNext2", "cmdNext2", "cmdNext2", "cmdPrevious2", "cmdLast2",
                                     "cmdFirst2", "cmdNext", "cmdPrevious"})
            clicca(QString::fromLatin1(pulsante));
        passo(QStringLiteral("punto:22"));
        clicca(QStringLiteral("cmdNext2"));
        sqlite3_commit_hook(m_amb->db().handle(), nullptr, nullptr);
        QCOMPARE(scritture, 0);
        QCOMPARE(testo("Text1"), QStringLiteral("550"));
        QVERIFY(visibile("Label2"));
        QCOMPARE(risultato(*m_amb, 21), QStringLiteral("-/-/-/0/0"));
        QCOMPARE(risultato(*m_amb, 22), QStringLiteral("-/-/-/0/0"));
        QCOMPARE(m_amb->messaggi.size(), 0);
    }

    void scrittureCollettive_data()
    {
        QTest::addColumn<Collettiva>("operazione");
        QTest::addColumn<QString>("guasto"); // refuses the write that follows the owners' update
        const QString risultatoRifiutato = QStringLiteral(
            "CREATE TRIGGER guasto BEFORE UPDATE OF approvano ON OrdineGiorno BEGIN SELECT RAISE(ABORT, 'guasto'); END");
        QTest::newRow("unanimous vote") << Collettiva::Unanimita << risultatoRifiutato;
        QTest::newRow("Resetta Votazione") << Collettiva::Azzeramento << risultatoRifiutato;
        QTest::newRow("F5") << Collettiva::Annullamento << risultatoRifiutato;
        QTest::newRow("F6: the assembly's totals refused")
            << Collettiva::Ripristino
            << QStringLiteral("CREATE TRIGGER guasto BEFORE UPDATE ON Assemblea BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    }

    // A point whose minutes are stored is not voted again, nor minuted again, without a word:
    // the first change of its votes since it became current asks, No leaves everything as
    // stored, Sì holds for its votes until another point becomes current; its minutes are asked
    // for at each writing.
    void verbaleMemorizzato()
    {
        apri();
        passo(QStringLiteral("si:1"));
        passo(QStringLiteral("verbale:tieni")); // minutes written, the reset declined
        const auto verbaleDel21 = [this] {
            return m_amb->db().query(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 21")).rows.value(0).value(0).toString();
        };
        const QString verbale = verbaleDel21();
        QVERIFY(!verbale.isEmpty());
        const QStringList owners = unita(*m_amb);
        const QString punto = risultato(*m_amb, 21);
        const QVariantList totali = m_amb->totali();
        const int aperti = m_amb->launcher.requests.size();
        auto domandeSulVerbale = [this] { return int(domandeSulVerbaleTesti().size()); };

        // Answered No: a tick, an untick, the unanimous vote and the minutes change nothing.
        const struct { const char *passo; const char *casella; } respinti[] = {
            {"no:2", "check2"}, {"si:1", "check1"}, {"unanime", nullptr}, {"verbale:tieni", nullptr}};
        int chieste = domandeSulVerbale();
        for (const auto &r : respinti) {
            m_amb->risposteSistema = {QMessageBox::No};
            if (QLatin1String(r.passo) == QLatin1String("unanime"))
                m_amb->risposte.push_back(1); // "si Approva", then No to the stored minutes
            passo(QString::fromLatin1(r.passo));
            QCOMPARE(domandeSulVerbale(), ++chieste);
            if (r.casella)
                QCOMPARE(figlio<QCheckBox>(*m_finestra, QString::fromLatin1(r.casella))->isChecked(),
                         QLatin1String(r.casella) == QLatin1String("check1"));
            clicca(QStringLiteral("cmdNext2")); // a move stores nothing of it either
            QCOMPARE(unita(*m_amb), owners);
            QCOMPARE(risultato(*m_amb, 21), punto);
            QCOMPARE(m_amb->totali(), totali);
        }
        QCOMPARE(verbaleDel21(), verbale);
        QCOMPARE(m_amb->launcher.requests.size(), aperti);
        // The question says what each change replaces, and when.
        const QStringList testi = domandeSulVerbaleTesti();
        QCOMPARE(testi.size(), 4);
        for (const QString &testo : testi.mid(0, 3))
            QCOMPARE(testo, QStringLiteral("Il punto \"Approvazione bilancio\" ha già il verbale memorizzato:\r\n"
                                           "il nuovo voto sostituisce subito il risultato memorizzato del punto,\r\n"
                                           "mentre il verbale e il suo file restano come sono finché non lo si scrive\r\n"
                                           "di nuovo con \"Salva e Stampa Votazione\".\r\n"
                                           "Vuoi proseguire?"));
        // The minutes question says what the stored minutes hold, and when they were written.
        const QString ora = QRegularExpression(QStringLiteral("\\n +Ore :  ([0-9:]{8})\\r")).match(verbale).captured(1);
        QVERIFY2(!ora.isEmpty(), qPrintable(verbale));
        QCOMPARE(testi.at(3), QStringLiteral("Il punto \"Approvazione bilancio\" ha già il verbale memorizzato:\r\n"
                                             "scriverne di nuovo il verbale sostituisce subito\r\n"
                                             "il verbale memorizzato e il suo file.\r\n"
                                             "Il verbale memorizzato è stato scritto alle ore %1.\r\n"
                                             "Risultato memorizzato del punto: approvano 300 millesimi, non approvano "
                                             "0 millesimi, astenuti 0 millesimi: approvato.\r\n"
                                             "Il nuovo verbale riporta: approvano 300 millesimi (1), non approvano "
                                             "0 millesimi (0), astenuti 0 millesimi (0): approvato.\r\n"
                                             "Vuoi proseguire?")
                                  .arg(ora));

        // Sì: the vote counts, and the next tick does not ask again; the minutes do, a Sì to the
        // votes standing for the votes only. Sì to them, No to the reset they propose.
        m_amb->risposteSistema = {QMessageBox::Yes};
        passo(QStringLiteral("no:2"));
        QCOMPARE(risultato(*m_amb, 21), QStringLiteral("300/200/0/1/0"));
        passo(QStringLiteral("ni:3"));
        QCOMPARE(domandeSulVerbale(), chieste + 1);
        m_amb->risposteSistema = {QMessageBox::Yes, QMessageBox::No};
        scheda(1);
        clicca(QStringLiteral("Command1"));
        clicca(QStringLiteral("Command5"));
        QCOMPARE(domandeSulVerbale(), chieste + 2);
        QCOMPARE(risultato(*m_amb, 21), QStringLiteral("300/200/250/0/0"));
        QVERIFY(m_amb->launcher.requests.size() > aperti);

        // The new minutes are asked for again, as after another point became current.
        m_amb->risposteSistema = {QMessageBox::No};
        passo(QStringLiteral("si:2"));
        QCOMPARE(domandeSulVerbale(), chieste + 3);
        QCOMPARE(risultato(*m_amb, 21), QStringLiteral("300/200/250/0/0"));
        m_amb->risposteSistema = {QMessageBox::Yes};
        passo(QStringLiteral("si:2"));
        passo(QStringLiteral("punto:22"));
        passo(QStringLiteral("punto:21"));
        m_amb->risposteSistema = {QMessageBox::No};
        passo(QStringLiteral("si:3"));
        QCOMPARE(domandeSulVerbale(), chieste + 5);
    }

    // Minutes stored by another workstation after the window opened are protected as the
    // window's own: its first tick asks, and No leaves what the other workstation stored.
    void verbaleDiUnAltraPostazione()
    {
        apri(); // point 21 current, no minutes yet
        QVERIFY(m_finestra->RsOrdineGiorno()->value(QStringLiteral("Verbale")).isNull());
        {
            AppError errore;
            auto altra = Connection::open(m_amb->percorsoDatabase(), TestPassword, &errore);
            QVERIFY2(altra, qPrintable(errore.description));
            QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID IN (1, 2)")));
            QVERIFY(altra->exec(QStringLiteral("UPDATE OrdineGiorno SET approvano = 550, NonApprovano = 0, Astenuti = 0, "
                                               "Approvato = 1, Verbale = 'VERBALE LETTO IN ASSEMBLEA' WHERE Id = 21")));
        }
        const QStringList owners = unita(*m_amb);
        const QString punto = risultato(*m_amb, 21);
        QCOMPARE(punto, QStringLiteral("550/0/0/1/0"));

        for (const char *p : {"no:3", "verbale:tieni"}) {
            m_amb->risposteSistema = {QMessageBox::No};
            passo(QString::fromLatin1(p));
            QVERIFY(!figlio<QCheckBox>(*m_finestra, QStringLiteral("check2"))->isChecked());
            clicca(QStringLiteral("cmdNext2"));
            QCOMPARE(unita(*m_amb), owners);
            QCOMPARE(risultato(*m_amb, 21), punto);
            QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 21")).toString(),
                     QStringLiteral("VERBALE LETTO IN ASSEMBLEA"));
        }
        QCOMPARE(domandeSulVerbaleTesti().size(), 2);
    }

    void dueStazioni_data()
    {
        QTest::addColumn<bool>("verbalePrecedente"); // point 21 held minutes when the window opened
        QTest::newRow("no minutes when the window opened") << false;
        QTest::newRow("older minutes when the window opened") << true;
    }

    // Another workstation writes point 21's minutes while the window is open on it: the
    // window's reset and F5 keep the result those minutes record, its F6 restores them, and
    // the window shows what is stored.
    void dueStazioni()
    {
        QFETCH(bool, verbalePrecedente);
        if (verbalePrecedente)
            verbaleDi(m_amb->db(), {{1}, {2, 3, 4}, {}});
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET approvano = 120, NonApprovano = 90, Astenuti = 0, "
                                     "Approvato = 1 WHERE Id = 21"));
        apri();
        AppError errore;
        auto altra = Connection::open(m_amb->percorsoDatabase(), TestPassword, &errore);
        QVERIFY2(altra, qPrintable(errore.description));
        const QString verbale = verbaleDi(*altra, {{1, 4}, {2}, {3}});
        const QString minutato = QStringLiteral("550/200/250/1/0");
        QCOMPARE(risultato(*m_amb, 21), minutato);

        m_amb->risposteSistema = {QMessageBox::Yes};
        scheda(0);
        clicca(QStringLiteral("AzzeraVotazione"));
        QCOMPARE(risultato(*m_amb, 21), minutato);
        QCOMPARE(m_finestra->RsOrdineGiorno()->value(QStringLiteral("Verbale")).toString(), verbale);
        m_amb->risposteSistema = {QMessageBox::Yes};
        premi(Qt::Key_F5);
        QCOMPARE(risultato(*m_amb, 21), minutato);
        QCOMPARE(m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE Approva <> 0 OR NonApprova <> 0 "
                                             "OR Astenuto <> 0")),
                 0);

        passo(QStringLiteral("ripristina"));
        for (int id : {1, 2, 3, 4}) {
            const QVariantList voto = m_amb->voto(id).mid(0, 3);
            QCOMPARE(voto, (v({int(id == 1 || id == 4), int(id == 2), int(id == 3)})));
        }
        QCOMPARE(risultato(*m_amb, 21), minutato);
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 21")).toString(), verbale);
        QCOMPARE(testo("Text1"), QStringLiteral("550"));
    }

    // A Sì holds for the minutes it was given for: once another workstation writes the point's
    // minutes anew, the next tick asks again, and No keeps what that workstation stored.
    void siPerIlVerbaleDato()
    {
        verbaleDi(m_amb->db(), {{1, 4}, {2}, {3}});
        apri();
        m_amb->risposteSistema = {QMessageBox::Yes};
        passo(QStringLiteral("no:1"));
        QCOMPARE(risultato(*m_amb, 21), QStringLiteral("250/500/250/0/0"));
        QCOMPARE(domandeSulVerbaleTesti().size(), 1);
        passo(QStringLiteral("si:1")); // the Sì holds: no question
        QCOMPARE(domandeSulVerbaleTesti().size(), 1);

        AppError errore;
        auto altra = Connection::open(m_amb->percorsoDatabase(), TestPassword, &errore);
        QVERIFY2(altra, qPrintable(errore.description));
        const QString verbale = verbaleDi(*altra, {{1, 2, 3, 4}, {}, {}});
        const QStringList owners = unita(*m_amb);
        m_amb->risposteSistema = {QMessageBox::No};
        passo(QStringLiteral("no:2"));
        QCOMPARE(domandeSulVerbaleTesti().size(), 2);
        QCOMPARE(risultato(*m_amb, 21), QStringLiteral("1000/0/0/1/0"));
        QCOMPARE(unita(*m_amb), owners);
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 21")).toString(), verbale);
    }

    // Another workstation holds the file past the wait while it writes the point's minutes: the
    // tick writes nothing, is logged, and offers the question of a database in use; once the
    // lock is gone, Riprova reads the point again and asks about the minutes just stored.
    void puntoBloccato()
    {
        apri(); // point 21 without minutes
        sqlite3_busy_timeout(m_amb->db().handle(), 200);
        AppError errore;
        auto altra = Connection::open(m_amb->percorsoDatabase(), TestPassword, &errore);
        QVERIFY2(altra, qPrintable(errore.description));
        QVERIFY(altra->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        verbaleDi(*altra, {{2}, {}, {}});
        const QString minutato = QStringLiteral("200/0/0/1/0");

        QStringList occupato;
        QString testoOccupato;
        QString statoBloccato;
        MessaggioSistema::impostaRisponditore([&](const MessaggioSistema::Richiesta &r) {
            occupato << r.titolo;
            testoOccupato = r.testo;
            // Nothing of the tick reached the file while it was held.
            statoBloccato = altra->scalar(QStringLiteral("SELECT Approva FROM ANAGRAFICA WHERE ID = 1")).toString()
                            + QLatin1Char('/')
                            + altra->scalar(QStringLiteral("SELECT approvano FROM OrdineGiorno WHERE Id = 21")).toString();
            altra->commit();
            return QMessageBox::Retry;
        });
        m_amb->risposteSistema = {QMessageBox::No};
        passo(QStringLiteral("si:1"));
        MessaggioSistema::impostaRisponditore({});

        QCOMPARE(occupato, QStringList{QString::fromUtf8(DomandaArchivioOccupato::Titolo)});
        QCOMPARE(statoBloccato, QStringLiteral("0/200"));
        QCOMPARE(domandeSulVerbaleTesti().size(), 1);
        QCOMPARE(risultato(*m_amb, 21), minutato);
        QCOMPARE(m_amb->voto(1).value(0).toInt(), 0);
        QVERIFY(!figlio<QCheckBox>(*m_finestra, QStringLiteral("check1"))->isChecked());
        const QStringList log = TextFile::readLines(
            ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Errori) + QStringLiteral("/ErrFrmAstanze.txt")));
        QVERIFY2(log.contains(QStringLiteral("Procedura : check1_Click ")), qPrintable(log.join(QLatin1Char('\n'))));
        // The box speaks the program's words; the database's own text is only in the log.
        QVERIFY2(testoOccupato.contains(QStringLiteral("Il database è in uso da un'altra postazione.")), qPrintable(testoOccupato));
        QVERIFY2(!testoOccupato.contains(QStringLiteral("locked")), qPrintable(testoOccupato));
        QVERIFY2(log.join(QLatin1Char('\n')).contains(QStringLiteral("(database is locked)")), qPrintable(log.join(QLatin1Char('\n'))));
    }

    void ripristinoConRisultato_data()
    {
        QTest::addColumn<ScritturaVerbale::Tipo>("tipo");
        QTest::addColumn<QString>("dopo"); // point 21 after the restore
        QTest::newRow("yes/no minutes: the restored votes' result") << ScritturaVerbale::Tipo::SiNo
                                                                     << QStringLiteral("550/200/250/1/0");
        QTest::newRow("minutes by candidate: the result stays") << ScritturaVerbale::Tipo::Nominativo
                                                                 << QStringLiteral("250/500/250/0/0");
    }

    // The restore from the minutes puts back the point's result with the votes, in its write.
    void ripristinoConRisultato()
    {
        QFETCH(ScritturaVerbale::Tipo, tipo);
        QFETCH(QString, dopo);
        verbaleDi(m_amb->db(), {{1, 4}, {2}, {3}}, tipo);
        // A vote changed since the minutes, its result stored.
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 1 WHERE ID = 1"));
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET approvano = 250, NonApprovano = 500, Astenuti = 250, "
                                     "Approvato = 0 WHERE Id = 21"));
        apri();
        passo(QStringLiteral("ripristina"));
        QCOMPARE(risultato(*m_amb, 21), dopo);
        QCOMPARE(m_amb->voto(1).mid(0, 2), (v({int(tipo == ScritturaVerbale::Tipo::SiNo), 0})));
    }

    // The owners, the assembly's totals and the point are written in one transaction: a
    // failure after the owners' update leaves nothing of the operation stored, and says so.
    void scrittureCollettive()
    {
        QFETCH(Collettiva, operazione);
        QFETCH(QString, guasto);
        apri();
        // Point 21 voted and minuted when restoring, voted without minutes otherwise.
        for (const QString &p : {QStringLiteral("si:1"), QStringLiteral("no:2")})
            passo(p);
        if (operazione == Collettiva::Ripristino) {
            passo(QStringLiteral("verbale:tieni"));
            // Everybody gone since: the restore has presences to give back.
            m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0 WHERE IdCondominio = ?"), {Condominio});
            m_amb->esegui(QStringLiteral("UPDATE Assemblea SET Presenti = 0, deleghe = 0, millesimi = 0"));
        }
        m_amb->esegui(guasto);
        const QStringList owners = unita(*m_amb);
        const QString punto = risultato(*m_amb, 21);
        const QVariantList totali = m_amb->totali();
        const int messaggi = m_amb->messaggi.size();

        switch (operazione) {
        case Collettiva::Unanimita:
            passo(QStringLiteral("unanime"));
            break;
        case Collettiva::Azzeramento:
            m_amb->risposteSistema = {QMessageBox::Yes};
            scheda(0);
            clicca(QStringLiteral("AzzeraVotazione"));
            break;
        case Collettiva::Annullamento:
            m_amb->risposteSistema = {QMessageBox::Yes};
            premi(Qt::Key_F5);
            break;
        case Collettiva::Ripristino:
            passo(QStringLiteral("ripristina"));
            break;
        }
        QCOMPARE(unita(*m_amb), owners);
        QCOMPARE(risultato(*m_amb, 21), punto);
        QCOMPARE(m_amb->totali(), totali);
        const int attesi = operazione == Collettiva::Unanimita ? 2 : 1; // the question, then the failure
        QCOMPARE(m_amb->messaggi.size(), messaggi + attesi);
        QVERIFY2(m_amb->messaggi.last().testo.contains(QStringLiteral("guasto")), qPrintable(m_amb->messaggi.last().testo));
        // The window shows the file again.
        QCOMPARE(testo("Text1"), operazione == Collettiva::Ripristino ? QStringLiteral("0") : QStringLiteral("300"));
    }
};

QTEST_MAIN(TestRisultatoDelPunto)
#include "tst_risultatodelpunto.moc"
