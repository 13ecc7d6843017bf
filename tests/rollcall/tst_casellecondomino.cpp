// The roll-call window's boxes of the current owner as a user works them: the holder chooser
// Combo2 with its list opened and the wheel turned over it, the holder box TxtFields(6) showing
// another workstation's holder while in use, a typing right after a refusal box, and the bound
// date box written by F7.

#include "support/AppelloProva.h"
#include "support/Rotella.h"

#include "rollcall/Adunata.h"
#include "rollcall/ModificheAltrui.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTableView>

using namespace AppelloProva;

class TestCaselleCondomino : public ProvaFinestraAppello<Adunata, AmbienteAppello>
{
    Q_OBJECT

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    void elencoAperto_data()
    {
        QTest::addColumn<bool>("preso"); // Down and Return in the open list; else Esc, the text erased, Tab
        QTest::newRow("Esc, erased, Tab") << false;
        QTest::newRow("Down, Return") << true;
    }

    // A listed holder typed into the chooser of an absent owner, then its list opened with F4:
    // nothing is stored while the list is open. Closed with Esc, the typing goes on as it was;
    // erased back and left, nothing is stored and no box opens. A name taken from the list with
    // Down and Return is stored once, and the owner is represented by it.
    void elencoAperto()
    {
        QFETCH(bool, preso);
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        annotaScritti();
        const QVector<QVariantList> prima = anagrafica();
        const QVariantList totali = m_amb->totali();
        auto *combo = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("ROSSI"));
        QVERIFY(combo->findText(QStringLiteral("ROSSI")) >= 0);
        QAbstractItemView *elenco = apriElenco(combo);
        QVERIFY(elenco->isVisible());
        QCOMPARE(anagrafica(), prima);
        QCOMPARE(m_amb->totali(), totali);
        if (preso) {
            QTest::keyClick(elenco, Qt::Key_Down);
            const QString nome = elenco->currentIndex().data().toString();
            QVERIFY(!nome.trimmed().isEmpty());
            QTest::keyClick(elenco, Qt::Key_Return);
            QTRY_COMPARE(scritti(), QStringLiteral("1 ") + nome);
            QTest::keyClick(combo, Qt::Key_Tab);
            QCOMPARE(scritti(), QStringLiteral("1 ") + nome);
            QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, nome}));
        } else {
            QTest::keyClick(elenco, Qt::Key_Escape);
            QTRY_VERIFY(!elenco->isVisible());
            QCOMPARE(combo->currentText(), QStringLiteral("ROSSI"));
            digitaSopra(combo, QString());
            QTest::keyClick(combo, Qt::Key_Tab);
            QCOMPARE(anagrafica(), prima);
            QCOMPARE(m_amb->totali(), totali);
        }
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(titoli(m_amb->messaggi).join(QLatin1Char(','))));
    }

    // The wheel turned over the chooser of an absent owner (and over its text) by a user
    // scrolling past it: the chooser stays empty, and neither then nor when the owner is left is
    // anything written.
    void rotellaSopra()
    {
        // The list begins with a name (not the unit without one): a wheel turn reaches it.
        m_amb->esegui(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 5"));
        apri();
        auto *combo = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        QVERIFY(combo->isEnabled());
        const QVector<QVariantList> prima = anagrafica();
        for (QWidget *sotto : {static_cast<QWidget *>(combo), static_cast<QWidget *>(combo->lineEdit())}) {
            rotella(sotto);
            rotella(sotto);
        }
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(anagrafica(), prima);
        clicca(QStringLiteral("cmdNext"));
        QCOMPARE(anagrafica(), prima);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
    }

    void delegatoMostratoNellaCasellaInUso_data()
    {
        QTest::addColumn<int>("attesa"); // milliseconds from the other's holder shown to the first key
        QTest::newRow("typed 3 s after") << 3000;
        QTest::newRow("typed 200 ms after") << 200;
    }

    // The operator is in the holder box of an absent owner when another workstation's holder for
    // him appears there: what he then types replaces it. Typed three seconds later it is stored
    // as typed; typed at once, it was aimed at the empty box: refused, the other's holder stays,
    // and the box names both.
    void delegatoMostratoNellaCasellaInUso()
    {
        QFETCH(int, attesa);
        apri();
        QLineEdit *box = casella(*m_finestra, "TxtFields(6)");
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->hasFocus());
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 1")));
        m_finestra->seguiAltrePostazioni();
        QCOMPARE(box->text(), QStringLiteral("ROSSI"));
        QVERIFY(box->hasFocus());
        QTest::qWait(attesa);
        QTest::keyClicks(box, QStringLiteral("NERI"));
        QTest::keyClick(box, Qt::Key_Tab);
        const bool registrato = attesa > ModificheAltrui::Riguardo;
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, registrato ? QStringLiteral("NERI") : QStringLiteral("ROSSI")}));
        QCOMPARE(box->text(), m_amb->riga(1).value(2).toString());
        if (registrato) {
            QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
            return;
        }
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Appello nominale")});
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 digitatoNonRegistrato(QStringLiteral("BIANCHI"), QStringLiteral("ora ha delegato ROSSI"),
                                       ValoriDigitati::Casella::Delegato, QStringLiteral("NERI")));
    }

    void digitatoDopoLAvviso_data()
    {
        QTest::addColumn<QString>("casella"); // the chooser Combo2, or the holder box TxtFields(6)
        QTest::newRow("chooser") << QStringLiteral("Combo2");
        QTest::newRow("holder box") << QStringLiteral("TxtFields(6)");
    }

    // Another workstation gives the current owner a holder; 200 ms after the window shows it the
    // user clicks "Presenza" and a box tells him the change. What he types right after its OK,
    // left two seconds later, is aimed at the owner as told: stored, with no second box.
    void digitatoDopoLAvviso()
    {
        QFETCH(QString, casella);
        apri();
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 1")));
        m_finestra->seguiAltrePostazioni();
        QTest::qWait(200);
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Appello nominale")});
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, QStringLiteral("ROSSI")}));
        QWidget *box = figlio<QWidget>(*m_finestra, casella);
        QVERIFY(box->isEnabled());
        box->setFocus();
        digitaSopra(box, QStringLiteral("NERI"));
        QTest::qWait(ModificheAltrui::Riguardo);
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, QStringLiteral("NERI")}));
        QCOMPARE(titoliSistema().size(), 1);
    }

    void dataConF7_data()
    {
        QTest::addColumn<bool>("scelto"); // the user chose the owner the window put on the form
        QTest::newRow("on the owner the window put on the form") << false;
        QTest::newRow("on him, chosen with a click on his row") << true;
    }

    // Another workstation deletes the current owner and the window puts another on the form;
    // three seconds later a date typed over his "Data Assemblea" box and F7: the date is not
    // stored on him, a box names him and the date, and the box shows his stored date again; F7
    // counts all the same. Once the user chose him, the same keys store the date.
    void dataConF7()
    {
        QFETCH(bool, scelto);
        apri();
        clicca(QStringLiteral("cmdNext"));
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("2"));
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2")));
        m_finestra->seguiAltrePostazioni();
        const int corrente = testo("TxtFields(5)").toInt();
        QVERIFY(corrente != 2 && corrente > 0);
        QTest::qWait(ModificheAltrui::Riguardo + 1000);
        if (scelto)
            clicRiga(figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia"))->currentIndex().row());
        const QVariant dataPrima = campo(corrente, "DATAPRESENZA");
        QLineEdit *data = casella(*m_finestra, "TxtFields(9)");
        QTest::mouseClick(data, Qt::LeftButton);
        digitaSopra(data, QStringLiteral("16/12/2026"));
        QTest::keyClick(data, Qt::Key_F7);
        QTRY_VERIFY(!titoliSistema().isEmpty());
        if (scelto) {
            QCOMPARE(campo(corrente, "DATAPRESENZA").toString(), QStringLiteral("16/12/2026"));
            QVERIFY(!titoliSistema().contains(QStringLiteral("Appello nominale")));
            return;
        }
        QCOMPARE(campo(corrente, "DATAPRESENZA"), dataPrima);
        QCOMPARE(data->text(), dataPrima.toString());
        QCOMPARE(titoliSistema().count(QStringLiteral("Appello nominale")), 1);
        QCOMPARE(m_amb->domandeSistema.first().testo,
                 ModificheAltrui::avvisoNonScelto(testo("TxtFields(3)"),
                                                  {.comando = false,
                                                   .digitati = {QStringLiteral("il valore «16/12/2026» digitato in «Data Assemblea»")}}));
        // F7's own count follows.
        QCOMPARE(titoliSistema().size(), 2);
    }
};

QTEST_MAIN(TestCaselleCondomino)
#include "tst_casellecondomino.moc"
