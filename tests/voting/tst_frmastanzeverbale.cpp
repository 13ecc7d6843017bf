// The voting window's minutes driven through its widgets: the panel and its settings file,
// the minutes of a yes/no vote and of a vote by candidate, their viewing and correction, and
// the restore of the roll call and the votes from them.

#include "PostazioneProva.h"
#include "VotoProva.h"

#include "support/AllaProssimaFinestra.h"
#include "support/FinestreInScadenza.h"

#include "support/FileProva.h"

#include "recordform/DomandaSistema.h"
#include "voting/FileVerbale.h"
#include "voting/VotazioneNominativa.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/text/NameKey.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include <algorithm>

using namespace VotoProva;

namespace {

void scrivi(const QString &percorso, const QByteArray &byte)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(byte) != byte.size())
        qFatal("cannot write %s", qPrintable(percorso));
}

} // namespace

class TestFrmAstanzeVerbale : public ProvaFinestraVoto
{
    Q_OBJECT

    QString cartella(const QString &relativo) { return m_amb->cartella() + QLatin1Char('/') + relativo; }
    QString fileVerbale() { return cartella(QStringLiteral("Documenti/21150320243.txt")); }
    QVariant campoPunto(int id, const char *campo)
    {
        return m_amb->db().scalar(QStringLiteral("SELECT %1 FROM OrdineGiorno WHERE Id = ?").arg(QLatin1String(campo)), {id});
    }
    // The lines of the ranking List1 and the items of a list box, as shown.
    QStringList classifica()
    {
        auto *list1 = figlio<QListWidget>(*m_finestra, QStringLiteral("List1"));
        QStringList righe;
        for (int i = 0; i < list1->count(); ++i)
            righe << list1->item(i)->text();
        return righe;
    }
    static QStringList voci(const QComboBox *combo)
    {
        QStringList elenco;
        for (int i = 0; i < combo->count(); ++i)
            elenco << combo->itemText(i);
        return elenco;
    }
    QPlainTextEdit *multiriga(const char *nome) { return figlio<QPlainTextEdit>(*m_finestra, QString::fromLatin1(nome)); }
    void scegliPunto(int riga)
    {
        auto *griglia = figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglianew"));
        griglia->setFocus();
        premi(riga == 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(m_finestra->RsOrdineGiorno()->value(QStringLiteral("Id")).toInt(), 21 + riga);
    }
    void doppioClicPunto()
    {
        auto *griglia = figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglianew"));
        const QPoint cella = griglia->visualRect(griglia->currentIndex()).center();
        // The first click of the pair, then the second as a double click.
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, cella);
        QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, cella);
    }
    // The votes of the fixture: 1 for, 2 against, 3 abstaining, 4 (represented) for.
    void votiEVerbale()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID IN (1, 4)"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NonApprova = 1 WHERE ID = 2"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Astenuto = 1 WHERE ID = 3"));
        apri();
        scheda(1);
        clicca(QStringLiteral("Command1"));
        clicca(QStringLiteral("Command5"));
        QVERIFY(QFileInfo::exists(fileVerbale()));
    }

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    // F3 opens the panel with the point's text and the settings file's values; a margin the
    // minutes cannot use is refused naming its box, nothing written; "X" closes the panel.
    void pannello()
    {
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Premessa = 'Visto il rendiconto' WHERE Id = 21"));
        FrmAstanze &w = apri();
        premi(Qt::Key_F3);
        QVERIFY(visibile("Frame2"));
        QCOMPARE(multiriga("Text4")->toPlainText(), QStringLiteral("Approvazione bilancio"));
        QCOMPARE(multiriga("Text12")->toPlainText(), QStringLiteral("Visto il rendiconto"));
        QCOMPARE(testo("Text14"), QStringLiteral("10"));
        QCOMPARE(testo("Text15"), QStringLiteral("80"));
        QVERIFY(spunta("Check4")->isChecked());

        QLineEdit *margine = casella(w, "Text14");
        margine->setFocus();
        margine->selectAll();
        QTest::keyClicks(margine, QStringLiteral("-3"));
        clicca(QStringLiteral("Command5"));
        QCOMPARE(m_amb->domandeSistema.size(), 1);
        QVERIFY(m_amb->domandeSistema.first().testo.contains(QStringLiteral("Margine")));
        QVERIFY(!QFileInfo::exists(fileVerbale()));
        QVERIFY(!QFileInfo::exists(cartella(QStringLiteral("INI/StampaDefault.ini"))));
        QVERIFY(campoPunto(21, "Verbale").isNull());

        // Closed and opened again: the settings file decides; a bad third line keeps the box.
        clicca(QStringLiteral("Command4"));
        QVERIFY(!visibile("Frame2"));
        scrivi(cartella(QStringLiteral("INI/StampaDefault.ini")), "5\r\n60\r\n 0\r\n");
        premi(Qt::Key_F3);
        QCOMPARE(testo("Text14"), QStringLiteral("5"));
        QCOMPARE(testo("Text15"), QStringLiteral("60"));
        QVERIFY(!spunta("Check4")->isChecked());
        clicca(QStringLiteral("Command4"));
        scrivi(cartella(QStringLiteral("INI/StampaDefault.ini")), "0\r\n\r\nx\r\n");
        premi(Qt::Key_F3);
        QCOMPARE(testo("Text14"), QStringLiteral("10"));
        QCOMPARE(testo("Text15"), QStringLiteral("80"));
        QVERIFY(!spunta("Check4")->isChecked());
    }

    // The yes/no minutes: the file, its copy stored in the point with the path and the premise
    // at once, the settings file, the reset offered, the file opened.
    void verbaleSiNo()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID IN (1, 4)"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NonApprova = 1 WHERE ID = 2"));
        apri();
        scheda(1);
        clicca(QStringLiteral("Command1"));
        QPlainTextEdit *premessa = multiriga("Text12");
        premessa->setFocus();
        QTest::keyClicks(premessa, QStringLiteral("Preventivo d'impresa, visto"));
        // Yes to the reset question, then Yes to the reset's own.
        m_amb->risposteSistema = {QMessageBox::Yes, QMessageBox::Yes};
        clicca(QStringLiteral("Command5"));
        QVERIFY(!visibile("Frame2"));

        const QByteArray file = FileProva::leggiByte(fileVerbale());
        QVERIFY(file.contains("          " + QByteArray(74, '*') + "\r\n           VILLA\r\n"));
        QVERIFY(file.contains("Approvazione bilancio - Premessa : Preventivo d'impresa, visto\r\n"));
        QVERIFY(file.contains("\r\n(*1)                Condomini presenti all'assemblea o delegati :\r\n"));
        QVERIFY(file.contains("\r\n          4 :        B   1   1   NERI                               * Delegato BIANCHI"));
        QVERIFY(file.contains("\r\n          L'ASSEMBLEA APPROVA\r\n"));
        QVERIFY(file.contains("(*4)               Astenuti i seguenti Condomini\r\n"));
        QCOMPARE(campoPunto(21, "Verbale").toString(), *FileVerbale::rileggi(fileVerbale()));
        QVERIFY(campoPunto(21, "Verbale").toString().contains(QStringLiteral("L ASSEMBLEA APPROVA")));
        QCOMPARE(campoPunto(21, "Directory").toString(), fileVerbale());
        QCOMPARE(campoPunto(21, "Premessa").toString(), QStringLiteral("Preventivo d'impresa, visto"));
        QCOMPARE(FileProva::leggiByte(cartella(QStringLiteral("INI/StampaDefault.ini"))), QByteArray("10\r\n80\r\n 1\r\n"));

        QCOMPARE(titoliSistema(), (QStringList{"Azzeramento votazione precedente", "Azzera ogni Flag di Votazione", "OK!"}));
        for (int id : {1, 2, 4})
            QCOMPARE(m_amb->voto(id).mid(0, 3), v({0, 0, 0}));
        QCOMPARE(m_amb->launcher.requests.size(), 1);
        QCOMPARE(m_amb->launcher.requests.first().target, fileVerbale());
        QVERIFY(m_finestra->findChild<QAction *>(QStringLiteral("mnuRipristina"))->isEnabled());
    }

    // F9 writes the stored minutes for editing; F11 stores the file back, commas and apostrophes
    // turned; F11 on another point asks first; the grid's double click opens the file or its copy.
    void modificaEVisione()
    {
        votiEVerbale();
        const QString modifica = cartella(QStringLiteral("INI/Verbale.txt"));
        const QString memorizzato = campoPunto(21, "Verbale").toString();
        scheda(0);
        premi(Qt::Key_F9);
        QCOMPARE(QString::fromLatin1(FileProva::leggiByte(modifica)), memorizzato + QStringLiteral("\r\n"));
        QCOMPARE(m_amb->launcher.requests.last().target, modifica);
        const int prima = m_amb->domandeSistema.size();
        premi(Qt::Key_F11);
        QCOMPARE(campoPunto(21, "Verbale").toString(), memorizzato + QStringLiteral("\r\n"));
        QCOMPARE(titoliSistema().mid(prima), QStringList{QStringLiteral("OK")}); // one press, one run

        scrivi(modifica, "Corretto, dall'operatore\nseconda riga\n");
        premi(Qt::Key_F11);
        QCOMPARE(campoPunto(21, "Verbale").toString(), QStringLiteral("Corretto. dall operatore\r\nseconda riga\r\n"));

        // On another point, a file written for the first: asked, No stores nothing.
        scegliPunto(1);
        const int domande = m_amb->domandeSistema.size();
        m_amb->risposteSistema.push_back(QMessageBox::No);
        premi(Qt::Key_F11);
        QCOMPARE(m_amb->domandeSistema.size(), domande + 1);
        QVERIFY(campoPunto(22, "Verbale").isNull());
        QVERIFY(!m_finestra->findChild<QAction *>(QStringLiteral("mnuRipristina"))->isEnabled());

        // The double click: no minutes on point 22, the file on point 21, its copy once the file is gone.
        doppioClicPunto();
        QCOMPARE(titoliSistema().last(), QStringLiteral("KO"));
        scegliPunto(0);
        const int aperture = m_amb->launcher.requests.size();
        doppioClicPunto();
        QCOMPARE(m_amb->launcher.requests.size(), aperture + 1);
        QCOMPARE(m_amb->launcher.requests.last().target, fileVerbale());
        QFile::remove(fileVerbale());
        doppioClicPunto();
        const QString temp = cartella(QStringLiteral("Documenti/temp.txt"));
        QCOMPARE(m_amb->launcher.requests.last().target, temp);
        QCOMPARE(QString::fromLatin1(FileProva::leggiByte(temp)), campoPunto(21, "Verbale").toString() + QStringLiteral("\r\n"));
    }

    // F11 on a file that is not a text: the user is told why, the stored minutes stay.
    void modificaRifiutata()
    {
        votiEVerbale();
        const QString memorizzato = campoPunto(21, "Verbale").toString();
        scheda(0);
        premi(Qt::Key_F9);
        scrivi(cartella(QStringLiteral("INI/Verbale.txt")), QByteArray("Corretto\0\r\n", 11));
        const int prima = m_amb->domandeSistema.size();
        premi(Qt::Key_F11);
        QCOMPARE(campoPunto(21, "Verbale").toString(), memorizzato);
        QCOMPARE(titoliSistema().mid(prima), QStringList{QStringLiteral("Verbale")});
        QVERIFY(m_amb->domandeSistema.last().testo.contains(QStringLiteral("caratteri nulli")));
    }

    // A folder where the settings file goes: the minutes are written all the same, and the
    // user is told that the settings were not kept.
    void impostazioniNonSalvate()
    {
        QDir().mkpath(cartella(QStringLiteral("INI/StampaDefault.ini")));
        apri();
        scheda(1);
        clicca(QStringLiteral("Command1"));
        clicca(QStringLiteral("Command5"));
        QVERIFY(QFileInfo::exists(fileVerbale()));
        QVERIFY(!campoPunto(21, "Verbale").isNull());
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(m_amb->messaggi.first().titolo, QStringLiteral("Verbale"));
        QVERIFY2(m_amb->messaggi.first().testo.startsWith(
                     QStringLiteral("Le impostazioni di stampa del verbale non sono state salvate: ")),
                 qPrintable(m_amb->messaggi.first().testo));
        QVERIFY(m_amb->messaggi.first().testo.contains(QStringLiteral("StampaDefault.ini")));
    }

    // F6 rebuilds the roll call and the votes from the stored minutes, after a snapshot;
    // minutes the reader cannot take change nothing.
    void ripristino()
    {
        votiEVerbale();
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0, Delegato = '', Approva = 0, "
                                     "NonApprova = 0, Astenuto = 1 WHERE IdCondominio = 7"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID = 5"));
        m_amb->risposteSistema.push_back(QMessageBox::Yes);
        premi(Qt::Key_F6);
        QCOMPARE(m_amb->riga(1), v({1, 0, QString()}));
        QCOMPARE(m_amb->riga(4), v({0, 1, QStringLiteral("BIANCHI")}));
        QCOMPARE(m_amb->riga(5), v({0, 0, QString()}));
        QCOMPARE(m_amb->voto(1).mid(0, 3), v({1, 0, 0}));
        QCOMPARE(m_amb->voto(2).mid(0, 3), v({0, 1, 0}));
        QCOMPARE(m_amb->voto(3).mid(0, 3), v({0, 0, 1}));
        QCOMPARE(m_amb->voto(4).mid(0, 3), v({1, 0, 0}));
        QVERIFY(FileProva::leggiByte(cartella(QStringLiteral("INI/RecordsetOriginale.txt"))).contains("\r\n5|Vero|Falso|"));
        QCOMPARE(QString::fromLatin1(FileProva::leggiByte(cartella(QStringLiteral("INI/Verbale.txt")))),
                 campoPunto(21, "Verbale").toString() + QStringLiteral("\r\n"));
        // The window shows the restored state from the first owner on.
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        QVERIFY(spunta("check1")->isChecked());
    }

    // Minutes without the owner lists are refused by the restore: a message, nothing cleared.
    void ripristinoRifiutato()
    {
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = 'testo senza elenchi' WHERE Id = 21"));
        apri();
        m_amb->risposteSistema.push_back(QMessageBox::Yes);
        premi(Qt::Key_F6);
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Ripristino votazioni")});
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(m_amb->riga(1).value(0).toInt(), 1);
        QCOMPARE(m_amb->riga(4).value(1).toInt(), 1);
    }

    void ripristinoDiAltreUnita_data()
    {
        QTest::addColumn<QString>("presenti"); // the owner lines of the minutes' present list
        QTest::addColumn<bool>("eseguito");
        QTest::addColumn<QString>("avviso");   // the message's text, in part
        // Unit 9 is of another condominium, 999 of none.
        QTest::newRow("another condominium's minutes: refused")
            << QStringLiteral("          9 :        A   1   1   ESTRANEO\r\n          999 :      Z   1   1   NESSUNO\r\n") << false
            << QStringLiteral("non elenca alcun condomino di questo condominio");
        QTest::newRow("nobody present: refused") << QString() << false
                                                 << QStringLiteral("non elenca alcun condomino di questo condominio");
        QTest::newRow("some ids skipped: restored, and named")
            << QStringLiteral("          2 :        A   1   2   ROSSI\r\n          999 :      Z   1   1   NESSUNO\r\n"
                              "          9 :        A   1   1   ESTRANEO\r\n")
            << true << QStringLiteral("(id: 9, 999)");
    }

    // F6 never empties the roll call on minutes that name no unit of the condominium: it is
    // refused, nothing changed; a restore that skipped ids says which.
    void ripristinoDiAltreUnita()
    {
        QFETCH(QString, presenti);
        QFETCH(bool, eseguito);
        QFETCH(QString, avviso);
        const QString verbale = QStringLiteral("          ****\r\n"
                                               "(*1)                Condomini presenti all assemblea o delegati :\r\n\r\n")
                                + presenti
                                + QStringLiteral("(/1)\r\n          Dalla votazione risulta la seguente graduatoria:\r\n");
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = ? WHERE Id = 21"), {verbale});
        apri();
        const QVariantList prima = m_amb->riga(1);
        m_amb->risposteSistema.push_back(QMessageBox::Yes);
        premi(Qt::Key_F6);
        if (eseguito) {
            QCOMPARE(m_amb->riga(1), v({0, 0, QString()}));
            QCOMPARE(m_amb->riga(2).value(0).toInt(), 1);
            QCOMPARE(m_amb->messaggi.size(), 0);
            QCOMPARE(titoliSistema(), (QStringList{"Ripristino votazioni", "Ripristino votazioni"}));
            QVERIFY2(m_amb->domandeSistema.last().testo.contains(avviso), qPrintable(m_amb->domandeSistema.last().testo));
        } else {
            QCOMPARE(m_amb->riga(1), prima);
            QCOMPARE(m_amb->riga(4).value(1).toInt(), 1);
            QCOMPARE(m_amb->messaggi.size(), 1);
            QVERIFY2(m_amb->messaggi.first().testo.contains(avviso), qPrintable(m_amb->messaggi.first().testo));
        }
    }

    void candidatoInAltraForma_data() { righeGrafie(); }

    // 1 and 2 chose DITTA ROSSI (500 thousandths), 3 and 4 a person (500, as the register writes
    // his name); owner 6 types him in another form of the same letters: one candidate of three
    // votes and 600 thousandths, once in the candidates' list, one line of the ranking, one block
    // of the minutes, the winner.
    void candidatoInAltraForma()
    {
        QFETCH(QString, persona);
        QFETCH(QString, grafia);
        QFETCH(bool, incollata);
        m_amb->unita(6, "A", "5", "VERDI", 100);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID = 6"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA ROSSI' WHERE ID IN (1, 2)"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ? WHERE ID IN (3, 4)"), {persona});
        apri();
        QVERIFY(spunta("SceltaNome")->isChecked());
        scheda(1);
        vaiA(6);
        auto *combo4 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"));
        inserisci(combo4, grafia, incollata);
        QTest::keyClick(combo4, Qt::Key_Tab);
        QTRY_VERIFY(NameKey::same(m_amb->voto(6).value(5).toString(), persona));

        QCOMPARE(voci(combo4), (QStringList{VotazioneNominativa::nessunaScelta(), QStringLiteral("DITTA ROSSI"), persona}));
        QCOMPARE(classifica(), (QStringList{QStringLiteral("Voti n. 3 - ") + persona, QStringLiteral("Voti n. 2 - DITTA ROSSI")}));

        clicca(QStringLiteral("Command12"));
        clicca(QStringLiteral("Command5"));
        const QStringList righe = TextFile::readLines(fileVerbale());
        const QString m(10, QLatin1Char(' '));
        QCOMPARE(righe.count(m + persona), 1);
        QCOMPARE(righe.count(m + QStringLiteral("DITTA ROSSI")), 1);
        const QString vincitore = m + QStringLiteral("Risulta vincitore : ") + persona;
        QVERIFY(std::any_of(righe.begin(), righe.end(), [&](const QString &riga) { return riga.startsWith(vincitore); }));
    }

    void candidatoMemorizzatoInAltraForma_data()
    {
        QTest::addColumn<QString>("grafia");   // units 1 and 3's choice as another program stored it
        QTest::addColumn<QString>("registro"); // unit 2's, as the register writes it
        QTest::addColumn<QString>("mostrato"); // the candidate as shown
        const QString n = nicolo();
        QTest::newRow("accent apart") << QStringLiteral("NICOLO\u0300 D’ANGELO") << n << n;
        QTest::newRow("accent apart, small letters") << QStringLiteral("nicolo\u0300 d’angelo") << n << n;
        QTest::newRow("vowel and apostrophe") << QStringLiteral("nicolo' d'angelo") << n << n;
        QTest::newRow("zero-width space") << QStringLiteral("NICOLÒ D’AN\u200BGELO") << n << n;
        QTest::newRow("soft hyphen") << QStringLiteral("NICOLÒ D’AN\u00ADGELO") << n << n;
        QTest::newRow("byte order mark, blanks around") << QStringLiteral(" NICOLÒ\uFEFF D’ANGELO ") << n << n;
        const QString cantu = QStringLiteral("CANTÙ LUCA");
        QTest::newRow("a name of the register, accent apart") << QStringLiteral("CANTU\u0300 LUCA") << cantu << cantu;
        // The letters' case as the upper case writes it, a firm's dots, every apostrophe mark.
        for (const char *nome : {"GROSSGASTEIGER", "WEISSENSTEINER"}) {
            const QString registro = QString::fromLatin1(nome);
            QTest::addRow("ß, %s", nome) << QString(registro).replace(QLatin1String("SS"), QStringLiteral("ß")) << registro << registro;
        }
        QTest::newRow("dotless ı") << QStringLiteral("PıNAR KAYA") << QStringLiteral("PINAR KAYA") << QStringLiteral("PINAR KAYA");
        QTest::newRow("a firm's dots, the register's spelling apart")
            << QStringLiteral("EDIL SRL") << QStringLiteral("EDIL S.R.L.") << QStringLiteral("EDIL SRL");
        QTest::newRow("a firm's dots, small letters")
            << QStringLiteral("Impresa s.n.c.") << QStringLiteral("IMPRESA SNC") << QStringLiteral("IMPRESA S.N.C.");
        QTest::newRow("typographic apostrophe") << QStringLiteral("NICOLO’") << QStringLiteral("NICOLÒ") << QStringLiteral("NICOLÒ");
        QTest::newRow("typographic apostrophe, two words")
            << QStringLiteral("CA’ ROSSA") << QStringLiteral("CÀ ROSSA") << QStringLiteral("CÀ ROSSA");
        QTest::newRow("a control character inside a word")
            << QStringLiteral("DE\u0001ROSA") << QStringLiteral("DEROSA") << QStringLiteral("DEROSA");
    }

    // Choices stored in another form of a name (the file written by another program), and the
    // same name as the register writes it: one candidate, shown by one spelling (the one most of
    // his voters chose, as the register writes it) in the ranking, the candidates' list, the
    // minutes' block and the winner; the stored choices stay as they are.
    void candidatoMemorizzatoInAltraForma()
    {
        QFETCH(QString, grafia);
        QFETCH(QString, registro);
        QFETCH(QString, mostrato);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ? WHERE ID IN (1, 3)"), {grafia});
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ? WHERE ID = 2"), {registro});
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA ROSSI' WHERE ID = 4"));
        apri();
        QVERIFY(spunta("SceltaNome")->isChecked());
        scheda(1);
        QCOMPARE(classifica(), (QStringList{QStringLiteral("Voti n. 3 - ") + mostrato, QStringLiteral("Voti n. 1 - DITTA ROSSI")}));
        QStringList candidati{QStringLiteral("DITTA ROSSI"), mostrato};
        candidati.sort();
        QCOMPARE(voci(figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"))), QStringList{VotazioneNominativa::nessunaScelta()} + candidati);

        clicca(QStringLiteral("Command12"));
        clicca(QStringLiteral("Command5"));
        const QStringList righe = TextFile::readLines(fileVerbale());
        const QString m(10, QLatin1Char(' '));
        const qsizetype blocco = righe.indexOf(m + mostrato);
        QVERIFY(blocco > 0);
        QVERIFY(righe.at(blocco + 1).startsWith(m + QStringLiteral(" n.     3 voti")));
        QCOMPARE(righe.count(m + mostrato), 1);
        QVERIFY(std::any_of(righe.begin(), righe.end(), [&](const QString &riga) {
            return riga.startsWith(m + QStringLiteral("Risulta vincitore : ") + mostrato + QLatin1Char('\r'))
                   || riga == m + QStringLiteral("Risulta vincitore : ") + mostrato;
        }));
        QCOMPARE(m_amb->voto(1).value(5).toString(), grafia);
        QCOMPARE(m_amb->voto(3).value(5).toString(), grafia);
        QCOMPARE(m_amb->voto(2).value(5).toString(), registro);
    }

    // The minutes of a vote by candidate: the ranking and the winner with its lone CR, no vote
    // lists; their restore gives back the presences only.
    void verbaleNominativo()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'IMPRESA ALFA' WHERE ID IN (1, 3)"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'BETA' WHERE ID IN (2, 4)"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 1"));
        apri();
        QVERIFY(spunta("SceltaNome")->isChecked());
        scheda(1);
        clicca(QStringLiteral("Command12"));
        QVERIFY(visibile("Frame2"));
        const QVariant approvano = campoPunto(21, "approvano");
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 3"));
        clicca(QStringLiteral("Command5"));
        const QByteArray file = FileProva::leggiByte(fileVerbale());
        QVERIFY(file.contains("Risulta vincitore : IMPRESA ALFA\r          per millesimi"));
        QVERIFY(!file.contains("(*2)"));
        QVERIFY(file.contains("(/1)"));
        QVERIFY(campoPunto(21, "Verbale").toString().contains(QStringLiteral("Risulta vincitore : IMPRESA ALFA\r\n          per millesimi")));
        // The yes/no result was not recounted onto the point.
        QCOMPARE(campoPunto(21, "approvano"), approvano);

        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0 WHERE IdCondominio = 7"));
        m_amb->risposteSistema.push_back(QMessageBox::Yes);
        premi(Qt::Key_F6);
        QCOMPARE(m_amb->riga(2).value(0).toInt(), 1);
        QCOMPARE(m_amb->riga(4).value(1).toInt(), 1);
        QCOMPARE(m_amb->voto(1).mid(0, 3), v({0, 0, 0}));
        QCOMPARE(m_amb->voto(1).value(5).toString(), QStringLiteral("IMPRESA ALFA"));
    }

    void nominativoSuVotoSiNo_data()
    {
        QTest::addColumn<bool>("conVerbale"); // point 21 holds minutes of a yes/no vote
        QTest::addColumn<QString>("aggiunta"); // typed at the end of the point's title before the Sì
        QTest::newRow("no minutes stored") << false << QString();
        QTest::newRow("minutes stored") << true << QString();
        QTest::newRow("no minutes stored, the title edited") << false << QStringLiteral(" 2026");
        QTest::newRow("minutes stored, the title edited") << true << QStringLiteral(" 2026");
    }

    // The window opened on a condominium whose units hold choices ticks "Votazione scelta
    // Nominativo" by itself; after the unanimous vote on a point, "Salva e Stampa Votazione"
    // would write the candidates' ranking in place of its result: the user is told first, on a
    // box whose default is No, and a Return on it writes nothing. Sì writes them.
    void nominativoSuVotoSiNo()
    {
        QFETCH(bool, conVerbale);
        QFETCH(QString, aggiunta);
        const QVariant verbale = conVerbale ? QVariant(verbaleDi(m_amb->db(), {{1, 4}, {2}, {3}})) : QVariant();
        const QByteArray file = FileProva::leggiByte(fileVerbale());
        QCOMPARE(file.isEmpty(), !conVerbale);
        apriPerCandidati();
        m_amb->risposte.push_back(1); // "si Approva"
        if (conVerbale)
            m_amb->risposteSistema.push_back(QMessageBox::Yes); // the vote's guard
        premi(Qt::Key_F2);
        const QVariantList punto = m_amb->punto(21);
        QCOMPARE(punto, v({1000.0, 0.0, 0.0, 1, 1}));
        m_amb->domandeSistema.clear();

        clicca(QStringLiteral("Command12"));
        QVERIFY(visibile("Frame2"));
        QString titolo;
        QString testo;
        bool noPredefinito = false;
        DomandaSistema::impostaRisponditore({});
        {
            FinestreInScadenza scadenza;
            allaProssimaFinestra<QMessageBox>([&](QMessageBox &box) {
                titolo = box.windowTitle();
                testo = box.text();
                noPredefinito = box.defaultButton() == box.button(QMessageBox::No);
                tastoDopoLaLettura(box, Qt::Key_Return);
            });
            clicca(QStringLiteral("Command5"));
            QVERIFY2(scadenza.chiuse().isEmpty(), qPrintable(scadenza.chiuse().join(QLatin1Char('\n'))));
        }
        m_amb->rispondeSistema();
        QCOMPARE(titolo, QStringLiteral("Verbale per nominativo"));
        QCOMPARE(testo, QStringLiteral("Il punto \"Approvazione bilancio\" è stato votato all'unanimità, con voto SI / NO.\r\n"
                                       "Risultato memorizzato del punto: approvano 1000 millesimi, non approvano 0 millesimi, "
                                       "astenuti 0 millesimi: approvato.\r\n"
                                       "Con \"Votazione scelta Nominativo\" spuntata, il verbale riporterebbe al suo posto\r\n"
                                       "la graduatoria dei candidati.\r\n"
                                       "Per il verbale del voto SI / NO togli la spunta a \"Votazione scelta Nominativo\".\r\n"
                                       "Vuoi scrivere il verbale per nominativo?"));
        QVERIFY(noPredefinito);
        QCOMPARE(campoPunto(21, "Verbale"), verbale);
        QCOMPARE(FileProva::leggiByte(fileVerbale()), file);
        QCOMPARE(m_amb->punto(21), punto);
        QCOMPARE(m_amb->launcher.requests.size(), 0);

        // Sì: the minutes by candidate, after the question on the stored ones; asked once, also
        // when the title typed before is stored by the command itself.
        if (!aggiunta.isEmpty()) {
            QPlainTextEdit *titoloPunto = multiriga("Text6");
            titoloPunto->setFocus();
            titoloPunto->moveCursor(QTextCursor::End);
            QTest::keyClicks(titoloPunto, aggiunta);
        }
        m_amb->risposteSistema = {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::No};
        if (!conVerbale)
            m_amb->risposteSistema.pop_front();
        clicca(QStringLiteral("Command5"));
        QStringList titoli{QStringLiteral("Verbale per nominativo"), QStringLiteral("Azzeramento votazione precedente")};
        if (conVerbale)
            titoli.insert(1, QStringLiteral("Verbale già memorizzato"));
        QCOMPARE(titoliSistema(), titoli);
        QVERIFY(campoPunto(21, "Verbale").toString().contains(QStringLiteral("Risulta vincitore : IMPRESA ALFA")));
        QCOMPARE(m_amb->punto(21), punto);
        QCOMPARE(campoPunto(21, "ordinegiorno"), QVariant(QStringLiteral("Approvazione bilancio") + aggiunta));
    }
};

QTEST_MAIN(TestFrmAstanzeVerbale)
#include "tst_frmastanzeverbale.moc"
