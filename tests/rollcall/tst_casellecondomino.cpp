// The roll-call window's boxes of the current owner as a user works them: the holder chooser
// Combo2 with its list opened and the wheel turned over it, the holder box TxtFields(6) showing
// another workstation's holder while in use, a typing right after a refusal box, and the bound
// date box written by F7 and by the present-only filter.

#include "support/AppelloProva.h"

#include "rollcall/Adunata.h"
#include "rollcall/ModificheAltrui.h"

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
        auto *combo = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        QVERIFY(combo->findText(QStringLiteral("ROSSI")) >= 0);
        const QString nome = elencoApertoSu(combo, 1, QStringLiteral("ROSSI"), preso);
        if (preso && !QTest::currentTestFailed())
            QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, nome}));
    }

    // The wheel turned over the chooser of an absent owner (and over its text) by a user
    // scrolling past it: the chooser stays empty, and neither then nor when the owner is left is
    // anything written.
    void rotellaSopra()
    {
        // The list begins with a name (not the unit without one): a wheel turn reaches it.
        m_amb->esegui(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 5"));
        apri();
        rotellaSu(figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2")), QStringLiteral("cmdNext"));
    }

    void delegatoMostratoNellaCasellaInUso_data() { righeValoreAltrui(); }

    // The operator is in the holder box of an absent owner when another workstation's holder for
    // him appears there: what he then types replaces it. Typed three seconds later it is stored
    // as typed; typed at once, it was aimed at the empty box: refused, the other's holder stays,
    // and the box names both.
    void delegatoMostratoNellaCasellaInUso()
    {
        QFETCH(int, attesa);
        apri();
        valoreAltruiNellaCasellaInUso({.riga = casella(*m_finestra, "TxtFields(6)"),
                                       .unita = 1,
                                       .campo = "Delegato",
                                       .cambio = QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 1"),
                                       .altro = QStringLiteral("ROSSI"),
                                       .detto = QStringLiteral("ora ha delegato ROSSI"),
                                       .casella = ValoriDigitati::Casella::Delegato,
                                       .digitato = QStringLiteral("NERI"),
                                       .titolo = QStringLiteral("Appello nominale")},
                                      attesa);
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

    void dataConF7_data() { righeDataConF7(); }

    // A date typed on the owner the window put on the form, and F7: not stored, and told; on him
    // once chosen, stored (dataConF7Su).
    void dataConF7()
    {
        QFETCH(bool, scelto);
        apri();
        clicca(QStringLiteral("cmdNext"));
        dataConF7Su(scelto, QStringLiteral("Appello nominale"));
    }

    void dataConFiltro_data() { righeDataConFiltro(); }

    // A date typed on the owner the window put on the form, and the present-only filter turned
    // on or off: not stored, and told; on him once chosen, stored (dataConFiltroSu).
    void dataConFiltro()
    {
        QFETCH(bool, acceso);
        QFETCH(bool, scelto);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID IN (1, 2, 3)"));
        apri();
        if (!acceso)
            clicca(QStringLiteral("Check5"));
        clicca(QStringLiteral("cmdNext"));
        dataConFiltroSu(acceso, scelto, QStringLiteral("Appello nominale"));
    }
};

QTEST_MAIN(TestCaselleCondomino)
#include "tst_casellecondomino.moc"
