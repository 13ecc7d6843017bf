// The voting window's vote driven through its widgets: ticks and their recount, the
// postponed point, the unanimous vote and the resets, the vote by candidate.

#include "VotoProva.h"

#include "support/FileOccupatoProva.h"

#include "platform/widgets/PanelStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>

using namespace VotoProva;

class TestFrmAstanzeVoto : public ProvaFinestraVoto
{
    Q_OBJECT

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    // Each tick stores the owner's vote, recounts and stores the point's sums and the
    // assembly's totals; the screen marks the largest sum, the point stores the stricter rule.
    void spunte()
    {
        FrmAstanze &w = apri();
        QVERIFY(!spunta("Check6")->isEnabled());
        scheda(1);
        clicca(QStringLiteral("check1"));
        QCOMPARE(m_amb->voto(1).mid(0, 3), v({1, 0, 0}));
        QCOMPARE(m_amb->punto(21).mid(0, 4), v({300.0, 0.0, 0.0, 1}));
        QCOMPARE(testo("Text1"), QStringLiteral("300"));
        QVERIFY(visibile("Label2"));
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("LbLabel(0)"))->toolTip(), QStringLiteral(" Approvano      n. 1 per Millesimi "));
        QVERIFY(spunta("Check6")->isEnabled());
        QCOMPARE(m_amb->totali(), v({3, 1, 1000.0}));

        // The next owners vote against and abstain, from the keyboard.
        vaiA(2);
        spunta("check2")->setFocus();
        premi(Qt::Key_Space);
        vaiA(3);
        spunta("check3")->setFocus();
        premi(Qt::Key_Space);
        // 300 for, 200 against, 250 abstaining: the largest is "for", yet not more than the others together.
        QCOMPARE(m_amb->punto(21).mid(0, 4), v({300.0, 200.0, 250.0, 0}));
        QVERIFY(visibile("Label2") && !visibile("Label3") && !visibile("Label4"));
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("LbLabel(12)"))->toolTip(), QStringLiteral(" ASTENUTI       n. 1 per Millesimi "));

        // The represented owner against: the opposing sum is largest; a change of vote clears the others.
        vaiA(4);
        clicca(QStringLiteral("check2"));
        vaiA(1);
        clicca(QStringLiteral("check2"));
        QVERIFY(!spunta("check1")->isChecked());
        QCOMPARE(m_amb->voto(1).mid(0, 3), v({0, 1, 0}));
        QCOMPARE(m_amb->punto(21).mid(0, 4), v({0.0, 750.0, 250.0, 0}));
        QVERIFY(!visibile("Label2") && visibile("Label3"));
        QCOMPARE(testo("Text1"), QStringLiteral("0"));

        // Unticking is a vote too: the owner's thousandths leave the sum at once; an absent owner cannot vote.
        clicca(QStringLiteral("check2"));
        QCOMPARE(m_amb->voto(1).mid(0, 3), v({0, 0, 0}));
        QCOMPARE(m_amb->punto(21).mid(0, 4), v({0.0, 450.0, 250.0, 0}));
        clicca(QStringLiteral("Command6"));
        QVERIFY(!spunta("check1")->isEnabled());
    }

    void votanteSenzaInterno_data()
    {
        QTest::addColumn<QVariant>("interno");
        QTest::newRow("flat emptied") << QVariant(QStringLiteral(""));
        QTest::newRow("flat missing") << QVariant();
    }

    // A present owner whose flat another write emptied still counts, so he is a row of the
    // list: shown with an empty flat, reached by the moves, his vote unticked by the user
    // leaves the point's sum. Nothing is told or logged.
    void votanteSenzaInterno()
    {
        QFETCH(QVariant, interno);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID IN (1, 2)"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Interno = ? WHERE ID = 2"), {interno});
        FrmAstanze &w = apri();
        QVERIFY(spuntatoInGriglia(2, "Approva"));
        QCOMPARE(inGriglia(2, "Interno", Qt::DisplayRole).toString(), QString());
        // Every unit of the condominium, as the counts take them.
        QCOMPARE(w.DatPrimaryRs()->recordCount(), 5);
        QVERIFY(figlio<PanelStatusBar>(w, QStringLiteral("StatusBar2"))->panelText(1).startsWith(QStringLiteral("Presenti 3 su 5")));

        scheda(1);
        vaiA(2);
        QCOMPARE(testo("TxtFields(2)"), QString());
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("ROSSI"));
        QVERIFY(spunta("check1")->isChecked() && spunta("check1")->isEnabled());
        clicca(QStringLiteral("check1"));
        QCOMPARE(m_amb->voto(2).mid(0, 3), v({0, 0, 0}));
        // Only BIANCHI's 300 approve.
        QCOMPARE(m_amb->punto(21).mid(0, 3), v({300.0, 0.0, 0.0}));
        QCOMPARE(testo("Text1"), QStringLiteral("300"));
        QVERIFY(!spuntatoInGriglia(2, "Approva"));
        QVERIFY(m_amb->messaggi.isEmpty());
        QVERIFY(!QFile::exists(m_amb->cartella() + QStringLiteral("/Errori/ErrFrmAstanze.txt")));
    }

    // An abstention takes the point's unanimity away; with the building filter the sums are the building's.
    void astensioneEPalazzina()
    {
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Unanimita = 1 WHERE Id = 21"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 4"));
        FrmAstanze &w = apri();
        QVERIFY(spunta("Check6")->isChecked());
        scheda(1);
        clicca(QStringLiteral("check3"));
        QVERIFY(!spunta("Check6")->isChecked());
        QCOMPARE(m_amb->punto(21).value(4).toInt(), 0);
        QCOMPARE(m_amb->punto(21).mid(0, 3), v({250.0, 0.0, 300.0}));

        QLineEdit *text5 = casella(w, "Text5");
        text5->setText(QStringLiteral("A"));
        scheda(2);
        clicca(QStringLiteral("Command2"));
        QVERIFY(w.filtroPalazzina());
        scheda(1);
        clicca(QStringLiteral("check1"));
        // Building A only: unit 4 of building B is not counted; the assembly's totals are the condominium's.
        QCOMPARE(m_amb->punto(21).mid(0, 3), v({300.0, 0.0, 0.0}));
        QCOMPARE(m_amb->totali(), v({3, 1, 1000.0}));
    }

    // Postponing a point closes its vote; another point shows its own state.
    void rinvio()
    {
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Rimandato = 1 WHERE Id = 22"));
        FrmAstanze &w = apri();
        clicca(QStringLiteral("Check7"));
        QVERIFY(!figlio<QGroupBox>(w, QStringLiteral("Frame1"))->isEnabled());
        for (const char *nascosto : {"cmdFirst2", "cmdNext2", "Command11", "Combo3"})
            QVERIFY2(!visibile(nascosto), nascosto);
        QVERIFY(visibile("Label12"));
        clicca(QStringLiteral("Check7"));
        QVERIFY(figlio<QGroupBox>(w, QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(visibile("Combo3") && visibile("Command11") && !visibile("Label12"));

        // The second point, postponed, chosen in the agenda grid.
        auto *griglia = figlio<QTableView>(w, QStringLiteral("MyGriglianew"));
        griglia->setFocus();
        premi(Qt::Key_Down);
        QCOMPARE(w.RsOrdineGiorno()->value(QStringLiteral("Id")).toInt(), 22);
        QVERIFY(spunta("Check7")->isChecked());
        QVERIFY(!figlio<QGroupBox>(w, QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(QApplication::focusWidget() == figlio<QWidget>(w, QStringLiteral("AzzeraVotazione")));
    }

    void unanimita_data()
    {
        QTest::addColumn<int>("pulsante");
        QTest::addColumn<QVariantList>("voto");
        QTest::addColumn<bool>("unanime");
        QTest::newRow("si Approva") << 1 << v({1, 0, 0, 1}) << true;
        QTest::newRow("NON Approva") << 2 << v({0, 1, 0, 1}) << true;
        QTest::newRow("si Astiene") << 3 << v({0, 0, 1, 1}) << true;
        QTest::newRow("Annulla") << 4 << v({0, 0, 0, 0}) << false;
        QTest::newRow("closed") << 0 << v({0, 0, 0, 0}) << false;
    }

    // F2: every present or represented unit of the condominium gets the vote, whatever the
    // building filter; the point is marked unanimous; the list returns to its first owner.
    void unanimita()
    {
        QFETCH(int, pulsante);
        QFETCH(QVariantList, voto);
        QFETCH(bool, unanime);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 3"));
        FrmAstanze &w = apri();
        casella(w, "Text5")->setText(QStringLiteral("A"));
        scheda(2);
        clicca(QStringLiteral("Command2"));
        scheda(0);
        vaiA(2);
        m_amb->risposte.push_back(pulsante);
        premi(Qt::Key_F2);
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(m_amb->messaggi.first().pulsanti, (QStringList{"si Approva", "NON Approva", "si Astiene", "Annulla"}));
        QVERIFY(m_amb->messaggi.first().testo.contains(QStringLiteral("3) All'uninimità si astiene")));
        for (int id : {1, 2, 4})
            QCOMPARE(m_amb->voto(id).mid(0, 4), voto);
        QCOMPARE(m_amb->voto(3).mid(0, 4), v({0, 0, 0, 0}));
        QCOMPARE(m_amb->punto(21).value(4).toBool(), unanime);
        QCOMPARE(spunta("Check6")->isChecked(), unanime);
        if (unanime) {
            // Building A's sums: units 1 and 2.
            const int colonna = voto.indexOf(1);
            QCOMPARE(m_amb->punto(21).value(colonna).toDouble(), 500.0);
            QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
            QCOMPARE(spunta(colonna == 0 ? "check1" : colonna == 1 ? "check2" : "check3")->isChecked(), true);
        }
    }

    void unanimitaConCandidati_data()
    {
        QTest::addColumn<int>("pulsante");
        QTest::addColumn<QVariantList>("punto"); // point 21 afterwards
        QTest::addColumn<QString>("text1");      // the approving sum shown
        QTest::newRow("si Approva") << 1 << v({1000.0, 0.0, 0.0, 1, 1}) << QStringLiteral("1000");
        QTest::newRow("NON Approva") << 2 << v({0.0, 1000.0, 0.0, 0, 1}) << QStringLiteral("0");
        QTest::newRow("si Astiene") << 3 << v({0.0, 0.0, 1000.0, 0, 1}) << QStringLiteral("0");
    }

    // The window opened on the vote by candidate (choices stored for the condominium), the
    // point holding an older result: the unanimous vote stores and shows the result of the
    // vote it gives, and the ranking of the candidates stays on screen.
    void unanimitaConCandidati()
    {
        QFETCH(int, pulsante);
        QFETCH(QVariantList, punto);
        QFETCH(QString, text1);
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET approvano = 210, NonApprovano = 180, Astenuti = 0, "
                                     "Approvato = 1 WHERE Id = 21"));
        apriPerCandidati();
        FrmAstanze &w = *m_finestra;
        m_amb->risposte.push_back(pulsante);
        premi(Qt::Key_F2);
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(m_amb->punto(21), punto);
        QCOMPARE(w.RsOrdineGiorno()->value(QStringLiteral("approvano")).toDouble(), punto.first().toDouble());
        QCOMPARE(testo("Text1"), text1);
        QVERIFY(spunta("SceltaNome")->isChecked());
        auto *list1 = figlio<QListWidget>(w, QStringLiteral("List1"));
        QCOMPARE(list1->count(), 1);
        QCOMPARE(list1->item(0)->text(), QStringLiteral("Voti n. 1 - IMPRESA ALFA"));
    }

    // "Resetta Votazione" clears the condominium's owners (absent ones too while the list shows only
    // those present) and their choices; F5 clears every unit's vote and marks, keeping the choices.
    void azzeramenti()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1, Unanimita = 1, Rimandato = 1, NomeScelto = 'ALFA'"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0 WHERE ID = 4"));
        FrmAstanze &w = apri();
        clicca(QStringLiteral("Check5"));
        QCOMPARE(w.DatPrimaryRs()->recordCount(), 3);

        // No: nothing changes.
        m_amb->risposteSistema.push_back(QMessageBox::No);
        clicca(QStringLiteral("AzzeraVotazione"));
        QCOMPARE(m_amb->voto(4), v({1, 0, 0, 1, 1, "ALFA"}));

        m_amb->risposteSistema.push_back(QMessageBox::Yes);
        clicca(QStringLiteral("AzzeraVotazione"));
        for (int id : {1, 4})
            QCOMPARE(m_amb->voto(id), v({0, 0, 0, 1, 1, ""}));
        QCOMPARE(m_amb->voto(9), v({1, 0, 0, 1, 1, "ALFA"}));
        QCOMPARE(titoliSistema().last(), QStringLiteral("OK!"));
        QCOMPARE(w.DatPrimaryRs()->recordCount(), 3); // filtered again

        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NonApprova = 1, NomeScelto = 'BETA' WHERE IdCondominio = 7"));
        vaiA(2);
        m_amb->risposteSistema.push_back(QMessageBox::Yes);
        premi(Qt::Key_F5);
        for (int id : {1, 2, 3, 4, 5})
            QCOMPARE(m_amb->voto(id), v({0, 0, 0, 0, 0, "BETA"}));
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("2"));
        QVERIFY(!spunta("check2")->isChecked());
    }

    void clicNellaCasella_data()
    {
        QTest::addColumn<QString>("casella");
        QTest::addColumn<QPointF>("dove"); // the point clicked, as fractions of the box's width and height
        QTest::addColumn<QVariantList>("voto");
        QTest::addColumn<QVariantList>("somme");
        QTest::newRow("SI, in the middle") << "check1" << QPointF(0.5, 0.5) << v({1, 0, 0}) << v({300.0, 0.0, 0.0});
        QTest::newRow("NO, in the middle") << "check2" << QPointF(0.5, 0.5) << v({0, 1, 0}) << v({0.0, 300.0, 0.0});
        QTest::newRow("NI, in the middle") << "check3" << QPointF(0.5, 0.5) << v({0, 0, 1}) << v({0.0, 0.0, 300.0});
        QTest::newRow("SI, top right corner") << "check1" << QPointF(0.97, 0.1) << v({1, 0, 0}) << v({300.0, 0.0, 0.0});
        QTest::newRow("NO, bottom right corner") << "check2" << QPointF(0.97, 0.9) << v({0, 1, 0}) << v({0.0, 300.0, 0.0});
        QTest::newRow("NI, right of its word, low") << "check3" << QPointF(0.8, 0.9) << v({0, 0, 1}) << v({0.0, 0.0, 300.0});
    }

    // A vote box is a coloured box much wider than its square and word: a click anywhere on it,
    // away from both, ticks and unticks it as a click on the square does, and stores the same:
    // the owner's vote, the point's sums, the result shown.
    void clicNellaCasella()
    {
        QFETCH(QString, casella);
        QFETCH(QPointF, dove);
        QFETCH(QVariantList, voto);
        QFETCH(QVariantList, somme);
        apri();
        scheda(1);
        QCheckBox *box = spunta(qPrintable(casella));
        QVERIFY(box->isEnabled() && !box->isChecked());
        const QPoint punto(int(box->width() * dove.x()), int(box->height() * dove.y()));
        QVERIFY(box->rect().contains(punto));
        // Away from the square and the word, where a plain check box does not answer.
        QStyleOptionButton opzione;
        opzione.initFrom(box);
        opzione.text = box->text();
        QVERIFY(!box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &opzione, box).contains(punto));

        QTest::mouseClick(box, Qt::LeftButton, {}, punto);
        QVERIFY(box->isChecked());
        QCOMPARE(m_amb->voto(1).mid(0, 3), voto);
        QCOMPARE(m_amb->punto(21).mid(0, 3), somme);
        QCOMPARE(testo(casella == QLatin1String("check1") ? "Text1" : casella == QLatin1String("check2") ? "Text2" : "Text3"),
                 QStringLiteral("300"));

        QTest::mouseClick(box, Qt::LeftButton, {}, punto);
        QVERIFY(!box->isChecked());
        QCOMPARE(m_amb->voto(1).mid(0, 3), v({0, 0, 0}));
        QCOMPARE(m_amb->punto(21).mid(0, 3), v({0.0, 0.0, 0.0}));
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QVERIFY(m_amb->messaggi.isEmpty());
    }

    void votoNonRegistrato_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::newRow("the owner's vote") << QStringLiteral("ANAGRAFICA");
        QTest::newRow("the point's result") << QStringLiteral("OrdineGiorno");
    }

    // A vote and its result are one write: either refused, neither is stored; the user is told
    // and the window shows the file again.
    void votoNonRegistrato()
    {
        QFETCH(QString, tabella);
        m_amb->esegui(QStringLiteral("CREATE TRIGGER blocca BEFORE UPDATE ON %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'scrittura rifiutata'); END").arg(tabella));
        FrmAstanze &w = apri();
        scheda(1);
        const int prima = m_amb->messaggi.size();
        clicca(QStringLiteral("check1"));
        QCOMPARE(m_amb->messaggi.size(), prima + 1);
        QCOMPARE(m_amb->messaggi.last().titolo, QStringLiteral("Voto non registrato"));
        QCOMPARE(m_amb->voto(1).mid(0, 3), v({0, 0, 0}));
        QVERIFY(!spunta("check1")->isChecked());
        QVERIFY(!w.DatPrimaryRs()->isEditing() && !w.RsOrdineGiorno()->isEditing());
        QCOMPARE(m_amb->punto(21).value(0).toDouble(), 0.0);
        QCOMPARE(testo("Text1"), QStringLiteral("0"));
        QVERIFY(!visibile("Label2"));
    }

    void comandoSulFileOccupato_data()
    {
        QTest::addColumn<bool>("unanime"); // the unanimous vote, si Approva (F2); else a tick of SI
        QTest::addColumn<bool>("riprova"); // the answer to the busy question: Riprova, else Annulla
        for (bool unanime : {false, true})
            for (bool riprova : {true, false})
                QTest::addRow("%s, %s", unanime ? "F2" : "a tick", riprova ? "Riprova" : "Annulla") << unanime << riprova;
    }

    // A vote given while another workstation holds the file past the wait: the busy question,
    // asked with no write open. Riprova stores the vote, and the background window's line about
    // the busy file goes; Annulla stores nothing, and the line goes once the file is free.
    void comandoSulFileOccupato()
    {
        QFETCH(bool, unanime);
        QFETCH(bool, riprova);
        apri();
        scheda(1);
        if (unanime)
            m_amb->risposte.push_back(1);
        const FileOccupatoProva::Visto visto = FileOccupatoProva::suFileOccupato(*m_amb, riprova, [&] {
            if (unanime)
                premi(Qt::Key_F2);
            else
                clicca(QStringLiteral("check1"));
        });
        QCOMPARE(visto.domande.size(), 1);
        QCOMPARE(visto.inScrittura, QList<bool>{false});
        QCOMPARE(m_amb->voto(1).mid(0, 3), riprova ? v({1, 0, 0}) : v({0, 0, 0}));
        QTRY_VERIFY2(!FileOccupatoProva::rigaDelloSfondo(*m_amb).contains(QStringLiteral("in uso")),
                     qPrintable(FileOccupatoProva::rigaDelloSfondo(*m_amb)));
    }

    void fileOccupatoNominaIlVoto_data()
    {
        QTest::addColumn<QString>("prima");    // the archive before the window opens
        QTest::addColumn<int>("unita");        // the owner on the form
        QTest::addColumn<QString>("comando");  // the vote box clicked, or "Command5" for the minutes
        QTest::addColumn<QString>("nominato"); // what the busy question says waits for the file
        QTest::addColumn<QVariantList>("voto"); // the owner's vote after Riprova
        QTest::newRow("SI") << QString() << 1 << "check1" << "Il voto SI per BIANCHI non è ancora registrato."
                            << v({1, 0, 0});
        QTest::newRow("NO") << QString() << 2 << "check2" << "Il voto NO per ROSSI non è ancora registrato."
                            << v({0, 1, 0});
        QTest::newRow("NI") << QString() << 3 << "check3"
                            << "Il voto NI (astenuto) per D'ANGELO non è ancora registrato." << v({0, 0, 1});
        QTest::newRow("a vote taken back") << QStringLiteral("UPDATE ANAGRAFICA SET NonApprova = 1 WHERE ID = 4") << 4
                                           << "check2" << "Il ritiro del voto NO di NERI non è ancora registrato."
                                           << v({0, 0, 0});
        QTest::newRow("a unit without a name") << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID = 5") << 5
                                               << "check1"
                                               << "Il voto SI per l'unità senza nominativo A/1/4 non è ancora registrato."
                                               << v({1, 0, 0});
        QTest::newRow("Salva e Stampa Votazione")
            << QString() << 1 << "Command5" << "Il verbale del punto \"Approvazione bilancio\" non è ancora registrato."
            << v({0, 0, 0});
    }

    // The busy question of a vote, or of the point's minutes, names what waits for the file, as
    // that of a typed value does; Riprova then stores it.
    void fileOccupatoNominaIlVoto()
    {
        QFETCH(QString, prima);
        QFETCH(int, unita);
        QFETCH(QString, comando);
        QFETCH(QString, nominato);
        QFETCH(QVariantList, voto);
        if (!prima.isEmpty())
            m_amb->esegui(prima);
        apri();
        scheda(1);
        vaiA(unita);
        if (comando == QLatin1String("Command5"))
            clicca(QStringLiteral("Command1"));
        const FileOccupatoProva::Visto visto =
            FileOccupatoProva::suFileOccupato(*m_amb, true, [&] { clicca(comando); });
        QCOMPARE(visto.domande.size(), 1);
        const QString &domanda = visto.domande.first();
        QVERIFY2(domanda.contains(QLatin1Char('\n') + nominato + QLatin1Char('\n')), qPrintable(domanda));
        QCOMPARE(m_amb->voto(unita).mid(0, 3), voto);
        if (comando == QLatin1String("Command5"))
            QVERIFY(!m_amb->db().scalar(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 21")).isNull());
    }

    // Choices stored at opening switch the vote to candidates; a name typed for an owner is
    // stored in upper case and ranked; "Cancella tutte le scelte" clears the listed owners.
    void nominativo()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'IMPRESA ALFA' WHERE ID IN (3, 4)"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'BETA' WHERE ID IN (5, 9)"));
        FrmAstanze &w = apri();
        QVERIFY(spunta("SceltaNome")->isChecked() && spunta("SceltaNome")->isEnabled());
        QVERIFY(visibile("Frame6"));
        scheda(1);
        auto *list1 = figlio<QListWidget>(w, QStringLiteral("List1"));
        auto righe = [list1] {
            QStringList r;
            for (int i = 0; i < list1->count(); ++i)
                r << list1->item(i)->text();
            return r;
        };
        QCOMPARE(righe(), (QStringList{"Voti n. 2 - IMPRESA ALFA", "Voti n. 1 - BETA"}));
        auto *combo4 = figlio<QComboBox>(w, QStringLiteral("Combo4"));
        QStringList voci;
        for (int i = 0; i < combo4->count(); ++i)
            voci << combo4->itemText(i);
        QCOMPARE(voci, (QStringList{" Nessuna Scelta", "BETA", "IMPRESA ALFA"}));

        // Owner 1 types "beta" and Enter; owner 2 types "Beta" and leaves the box by a move.
        combo4->setFocus();
        QTest::keyClicks(combo4, QStringLiteral("beta"));
        QTest::keyClick(combo4, Qt::Key_Return);
        QCOMPARE(m_amb->voto(1).value(5).toString(), QStringLiteral("BETA"));
        QCOMPARE(righe().first(), QStringLiteral("Voti n. 2 - BETA"));
        clicca(QStringLiteral("cmdNext2"));
        combo4->setFocus();
        combo4->clearEditText();
        QTest::keyClicks(combo4, QStringLiteral("Gamma"));
        clicca(QStringLiteral("cmdNext2"));
        QCOMPARE(m_amb->voto(2).value(5).toString(), QStringLiteral("GAMMA"));
        QCOMPARE(combo4->currentText(), QStringLiteral("IMPRESA ALFA"));
        QVERIFY(combo4->findText(QStringLiteral("GAMMA")) >= 0);

        // Unticking the switch keeps the choices.
        clicca(QStringLiteral("SceltaNome"));
        QVERIFY(!visibile("Frame6"));
        QCOMPARE(m_amb->voto(2).value(5).toString(), QStringLiteral("GAMMA"));
        clicca(QStringLiteral("SceltaNome"));

        m_amb->risposteSistema.push_back(QMessageBox::Yes);
        clicca(QStringLiteral("Command10"));
        for (int id : {1, 2, 3, 4, 5})
            QCOMPARE(m_amb->voto(id).value(5).toString(), QString());
        QCOMPARE(m_amb->voto(9).value(5).toString(), QStringLiteral("BETA")); // not in the list
        QCOMPARE(list1->count(), 0);
        QCOMPARE(combo4->count(), 0);
        QCOMPARE(titoliSistema(), (QStringList{"OK", "OK"}));
    }

    // An assembly without points: the point's commands refuse; a tick still counts.
    void senzaPunti()
    {
        m_amb->esegui(QStringLiteral("DELETE FROM OrdineGiorno"));
        apri();
        for (Qt::Key tasto : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F6, Qt::Key_F9, Qt::Key_F11})
            premi(tasto);
        QCOMPARE(m_amb->messaggi.size(), 0);
        QCOMPARE(titoliSistema(), (QStringList{"Votazione all'unanimità", "Verbale", "Ripristino votazioni", "Verbale",
                                               "Verbale"}));
        for (const auto &d : std::as_const(m_amb->domandeSistema))
            QVERIFY(d.testo.startsWith(QStringLiteral("Nessun punto all'ordine del giorno")));
        QVERIFY(!visibile("Frame2"));
        m_amb->esegui(QStringLiteral("UPDATE Assemblea SET Presenti = 0"));
        scheda(1);
        clicca(QStringLiteral("check1"));
        QCOMPARE(testo("Text1"), QStringLiteral("300"));
        QCOMPARE(m_amb->totali().value(0).toInt(), 3);
    }
};

QTEST_MAIN(TestFrmAstanzeVoto)
#include "tst_frmastanzevoto.moc"
