// The roll-call window's boxes of the current owner as a user works them: the holder chooser
// Combo2 with its list opened (Return on no name included, keys typed while it is open, however
// the keyboard delivers them, its first arrow key), its arrow keys and the wheel turned over it, the holder box TxtFields(6) showing another
// workstation's holder while in use, a typing right after a refusal box, a holder typed while
// another workstation holds the file, a refused holder told when the window closes under a
// pressed button, the bound date box written by F7 and by the present-only filter, and every
// typed value a busy file refuses, named.

#include "support/FileOccupatoProva.h"
#include "support/ProvaFinestraAppello.h"
#include "support/TastiDellaPiattaforma.h"

#include "rollcall/Adunata.h"
#include "rollcall/ModificheAltrui.h"

#include <QComboBox>
#include <QTableView>

using namespace AppelloProva;

class TestCaselleCondomino : public ProvaFinestraAppello<Adunata, AmbienteAppello>
{
    Q_OBJECT

    // The window open on unit 1 (the first owner), represented by prima (absent when empty), the
    // unit without a name gone from the lists: the holder chooser.
    QComboBox *sceltaDelegato(const QString &prima)
    {
        m_amb->esegui(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 5"));
        if (!prima.isEmpty())
            m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = ? WHERE ID = 1"), {prima});
        apri();
        return figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
    }

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    void nomeDelegatoRegistrato_data() { righeRegistrate(); }

    // A holder typed or pasted is stored in its composed form, without invisible characters.
    void nomeDelegatoRegistrato()
    {
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(bool, incollato);
        QFETCH(QString, registrato);
        nomeRegistratoComeDelegato(casella, testo, incollato, registrato);
    }

    void delegatoSenzaNome_data() { righeSenzaNome(); }

    // A holder of no name's letters (an apostrophe alone, an invisible character) is the box
    // emptied: nothing chosen, no holder stored, none counted.
    void delegatoSenzaNome()
    {
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(bool, incollato);
        nessunNomeComeDelegato(casella, testo, incollato);
    }

    void elencoAperto_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<bool>("preso");     // Down and Return in the open list; else Esc, the text erased, Tab
        QTest::addColumn<QString>("atteso"); // the name taken; empty: any
        QTest::newRow("Esc, erased, Tab") << QStringLiteral("ROSSI") << false << QString();
        QTest::newRow("Down, Return") << QStringLiteral("ROSSI") << true << QString();
        // Standing on no name, Down goes where it goes in the closed chooser (not to the first row).
        QTest::newRow("a name begun, Down, Return") << QStringLiteral("mar") << true << QStringLiteral("MARINO ELENA");
    }

    // A holder typed into the chooser of an absent owner, then its list opened with F4:
    // nothing is stored while the list is open. Closed with Esc, the typing goes on as it was;
    // erased back and left, nothing is stored and no box opens. A name taken from the list with
    // Down and Return is stored once, and the owner is represented by it: from a listed name the
    // next one, from a name begun the first name beginning with it.
    void elencoAperto()
    {
        QFETCH(QString, digitato);
        QFETCH(bool, preso);
        QFETCH(QString, atteso);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'MARINO ELENA' WHERE ID = 4"));
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        auto *combo = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        QVERIFY(combo->findText(QStringLiteral("ROSSI")) >= 0);
        const QString nome = elencoApertoSu(combo, 1, digitato, preso);
        if (preso && !QTest::currentTestFailed()) {
            if (!atteso.isEmpty())
                QCOMPARE(nome, atteso);
            QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, nome}));
        }
    }

    void invioSullElenco_data()
    {
        QTest::addColumn<QString>("prima");    // his holder before; empty: none
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("come");     // how the list is opened
        QTest::addColumn<QString>("atteso");   // his holder after
        QTest::addColumn<int>("chiusura");     // the key that closes the list
        const QString nuovo = QStringLiteral("ROSSI MARIO"), f4 = QStringLiteral("F4");
        const int invio = Qt::Key_Return;
        for (const char *come : {"F4", "Alt+Down", "freccia"})
            QTest::addRow("a holder not listed, %s", come) << QString() << nuovo << QString::fromLatin1(come) << nuovo << invio;
        QTest::newRow("a holder not listed over a stored one") << QStringLiteral("NERI") << nuovo << f4 << nuovo << invio;
        QTest::newRow("a listed holder in other case") << QString() << QStringLiteral("neri") << f4 << QStringLiteral("NERI") << invio;
        // Closed with Esc, the typing goes on: the box left, it is taken.
        QTest::newRow("a holder not listed, Esc") << QString() << nuovo << f4 << nuovo << int(Qt::Key_Escape);
    }

    // A holder typed into the chooser of an owner, its list opened and Return pressed at once, as
    // a user checking that the name is not listed does (or Esc), then Tab: the name typed is his
    // holder (never the list's first name, BIANCHI); a listed name typed in other case is the one
    // the list stands on, and taken.
    void invioSullElenco()
    {
        QFETCH(QString, prima);
        QFETCH(QString, digitato);
        QFETCH(QString, come);
        QFETCH(QString, atteso);
        QFETCH(int, chiusura);
        QComboBox *combo2 = sceltaDelegato(prima);
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        invioSullElencoAperto(combo2, 1, "Delegato", digitato, come, atteso, Qt::Key(chiusura));
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, atteso}));
    }

    void digitatoConElencoAperto_data()
    {
        QTest::addColumn<QString>("prima");        // his holder before; empty: none
        QTest::addColumn<QString>("digitato");     // before the list is opened with F4
        QTest::addColumn<QTestEventList>("tasti"); // typed with the list open
        QTest::addColumn<QString>("mostrato");
        QTest::addColumn<QString>("atteso");       // his holder after Return and Tab
        const QString neri = QStringLiteral("NERI"), rossi = QStringLiteral("ROSSI");
        // The list's own search would stand on D'ANGELO and take it.
        QTest::newRow("a holder not listed, typed on") << QString() << "VERDI" << tastiNellElenco(" D") << "VERDI D" << "VERDI D";
        QTest::newRow("a holder not listed, typed on over a stored one")
            << neri << "VERDI" << tastiNellElenco(" D") << "VERDI D" << "VERDI D";
        QTest::newRow("a listed holder, typed on") << QString() << rossi << tastiNellElenco(" MARIO") << "ROSSI MARIO" << "ROSSI MARIO";
        QTest::newRow("a listed holder, completed") << QString() << "NE" << tastiNellElenco("ri") << "NEri" << neri;
        QTest::newRow("Backspace") << QString() << "ROSSIX" << tastiNellElenco({}, {Qt::Key_Backspace}) << rossi << rossi;
        QTest::newRow("Left, a letter") << QString() << "ROSI" << tastiNellElenco("S", {Qt::Key_Left}) << rossi << rossi;
        // Characters as the platform delivers them: AltGr's letter would go to the list's own
        // search, the commit leave the list on NERI, the dead key give an O without its accent
        // (composed as on X11, where the open list's window has the focus).
        using namespace TastiDellaPiattaforma;
        QTest::newRow("AltGr") << QString() << "VERDI" << conAltGr(Qt::Key_N, "N") << "VERDIN" << "VERDIN";
        QTest::newRow("an input method's commit") << QString() << neri << commit("È") << "NERIÈ" << "NERIÈ";
        QTest::newRow("a dead key and a letter over a stored holder")
            << neri << "NICOL" << tastoMorto(Qt::Key_Dead_Grave, Qt::Key_O, "O", "Ò", Al::Widget) << "NICOLÒ" << "NICOLÒ";
        QTest::newRow("the compose key")
            << QString() << "NICOL" << tastoCompose({Qt::Key_QuoteLeft, "`"}, {Qt::Key_O, "O"}, "Ò", Al::Widget) << "NICOLÒ" << "NICOLÒ";
    }

    // A holder typed into the chooser of an owner, its list opened with F4 and more keys typed as
    // the user goes on typing: they go on the name, never to the list's own search, and Return
    // with Tab stores the whole name typed (a listed one as the list holds it), also over his
    // stored holder.
    void digitatoConElencoAperto()
    {
        QFETCH(QString, prima);
        QFETCH(QString, digitato);
        QFETCH(QTestEventList, tasti);
        QFETCH(QString, mostrato);
        QFETCH(QString, atteso);
        QComboBox *combo2 = sceltaDelegato(prima);
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        digitaConElencoAperto(combo2, 1, "Delegato", digitato, tasti, mostrato, atteso);
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, atteso}));
    }

    void frecciaNelCombo_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<QString>("atteso"); // shown, and his holder after Tab
        QTest::addColumn<int>("volte");      // the key pressed so many times
        QTest::newRow("nothing typed, Alt+PgDown") << QString() << int(Qt::Key_PageDown) << int(Qt::AltModifier) << QStringLiteral("BIANCHI") << 1;
        QTest::newRow("a beginning, Down") << QStringLiteral("NE") << int(Qt::Key_Down) << 0 << QStringLiteral("NERI") << 1;
        QTest::newRow("a beginning, Down twice") << QStringLiteral("NE") << int(Qt::Key_Down) << 0 << QStringLiteral("ROSSI") << 2;
        QTest::newRow("a beginning in other case, PgUp") << QStringLiteral("ro") << int(Qt::Key_PageUp) << 0 << QStringLiteral("ROSSI") << 1;
    }

    // An arrow key in the closed chooser of an absent owner moves from what was typed, and stores
    // nothing, however often pressed; what it shows is what Tab then stores as his holder.
    void frecciaNelCombo()
    {
        QFETCH(QString, digitato);
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(QString, atteso);
        QFETCH(int, volte);
        m_amb->esegui(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 5"));
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        frecciaSullElenco(figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2")), 1, "Delegato", digitato, Qt::Key(tasto),
                          Qt::KeyboardModifiers(modificatori), atteso, volte);
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, atteso}));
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

    void delegatoComeRegistrato_data()
    {
        QTest::addColumn<QString>("casella");    // typed into on owner 1, absent, then Tab
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("registrato"); // his holder afterwards
        QTest::addColumn<bool>("rifiutato");     // a box says the name is longer than the field
        for (const char *casella : {"TxtFields(6)", "Combo2"}) {
            QTest::addRow("%s, 300 characters", casella)
                << QString::fromLatin1(casella) << QString(300, QLatin1Char('V')) << QString() << true;
            QTest::addRow("%s, blanks around the name", casella)
                << QString::fromLatin1(casella) << QStringLiteral(" VERDI ") << QStringLiteral("VERDI") << false;
        }
    }

    // In the roll call too, a holder longer than the field is refused by the holder box in the
    // chooser's words, nothing stored, and N.° shows the file's count (none for an owner without
    // holder), never that of the name typed; a name typed with blanks around it is stored without
    // them.
    void delegatoComeRegistrato()
    {
        QFETCH(QString, casella);
        QFETCH(QString, digitato);
        QFETCH(QString, registrato);
        QFETCH(bool, rifiutato);
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        QWidget *box = figlio<QWidget>(*m_finestra, casella);
        box->setFocus();
        QTest::keyClicks(box, digitato);
        QTest::keyClick(box, Qt::Key_Tab);
        if (rifiutato) {
            QTRY_COMPARE(titoli(m_amb->messaggi), QStringList{QStringLiteral("Delegato non registrato")});
            QCOMPARE(m_amb->messaggi.last().testo,
                     QStringLiteral("Il testo del campo Delegato è lungo 300 caratteri: il campo ne accetta al massimo 255."));
            QCOMPARE(m_amb->riga(1), (QVariantList{0, 0, QVariant()}));
            QCOMPARE(testo("Text8"), QString());
            return;
        }
        QTRY_COMPARE(campo(1, "Delegato").toString(), registrato);
        QCOMPARE(testo("TxtFields(6)"), registrato);
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
    }

    void digitatoSulFileOccupato_data()
    {
        QTest::addColumn<QString>("casella"); // the chooser Combo2, or the holder box TxtFields(6)
        QTest::addColumn<bool>("riprova");    // the answer to the question: Riprova, else Annulla
        for (const char *casella : {"Combo2", "TxtFields(6)"})
            for (bool riprova : {true, false})
                QTest::addRow("%s, %s", casella, riprova ? "Riprova" : "Annulla") << QString::fromLatin1(casella) << riprova;
    }

    // A holder typed for an owner represented by VERDI and left while another workstation holds
    // the file past the wait: asked whether to try again, the user stores it once the file is
    // free, or drops it: the file keeps VERDI, the holder box shows him, the chooser is empty, and
    // one box says why the holder typed was not stored (digitatoSulFileOccupato). N.° counts the
    // holder stored, or VERDI, never the one typed and dropped.
    void digitatoSulFileOccupato()
    {
        QFETCH(QString, casella);
        QFETCH(bool, riprova);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 1"));
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        const bool scelta = casella == QLatin1String("Combo2");
        ProvaFinestraAppello::digitatoSulFileOccupato(
            {.casella = casella,
             .unita = 1,
             .campo = "Delegato",
             .digitato = QStringLiteral("CONDOMINO B"),
             .mostrato = scelta ? QString() : QStringLiteral("VERDI"),
             .titolo = QStringLiteral("Delegato non registrato"),
             .avviso = QStringLiteral("Il database è in uso da un'altra postazione. "
                                      "Il delegato digitato «CONDOMINO B» non è stato registrato."),
             .contatore = QStringLiteral("1")},
            riprova);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, riprova ? QStringLiteral("CONDOMINO B") : QStringLiteral("VERDI")}));
        QCOMPARE(testo("TxtFields(6)"), riprova ? QStringLiteral("CONDOMINO B") : QStringLiteral("VERDI"));
    }

    void delegatoDigitatoSulFileBloccato_data() { righeRisposta(); }

    // A holder typed key by key for an owner represented by VERDI while another workstation holds
    // the file with readers kept out: no key waits nor opens a box, N.° stays empty, and the name
    // meets the busy question whole when the box is left (delegatoDigitatoSulFileBloccato).
    void delegatoDigitatoSulFileBloccato()
    {
        QFETCH(bool, riprova);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 1"));
        apri();
        // Shown by a move, his holder is counted.
        clicca(QStringLiteral("cmdNext"));
        clicca(QStringLiteral("cmdPrevious"));
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        ProvaFinestraAppello::delegatoDigitatoSulFileBloccato(1, QStringLiteral("1"), QStringLiteral("1"), riprova);
    }

    void ricercaSulFileBloccato_data()
    {
        colonneRicercaSulFileBloccato();
        QTest::newRow("Combo3") << QStringLiteral("Combo3") << QStringList();
    }

    // The search list typed into while another workstation holds the file (ricercaSulFileBloccato).
    void ricercaSulFileBloccato()
    {
        apri();
        ProvaFinestraAppello::ricercaSulFileBloccato();
    }

    void tastiDuranteLAttesa_data()
    {
        using namespace TastiInAnticipo;
        QTest::addColumn<QList<Tasto>>("prima"); // pressed while the window waits for the file
        QTest::addColumn<Tasto>("risposta");     // pressed once the question is read
        QTest::addColumn<bool>("riprova");       // what that answers
        // Each key pressed during the wait would answer otherwise.
        QTest::newRow("Return, then Esc") << QList<Tasto>{invio()} << esc() << false;
        QTest::newRow("the blank, then Esc") << QList<Tasto>{spazio()} << esc() << false;
        QTest::newRow("Esc, then Return") << QList<Tasto>{esc()} << invio() << true;
        QTest::newRow("a name and Return, then Esc") << QList<Tasto>{lettera('r'), lettera('o'), invio()} << esc() << false;
    }

    // Keys pressed while the window waits for a file another workstation holds answer nothing of
    // the busy question shown after the wait (tastiDuranteLAttesa).
    void tastiDuranteLAttesa()
    {
        QFETCH(QList<TastiInAnticipo::Tasto>, prima);
        QFETCH(TastiInAnticipo::Tasto, risposta);
        QFETCH(bool, riprova);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 1"));
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        ProvaFinestraAppello::tastiDuranteLAttesa(1, prima, risposta, riprova);
    }

    void chiusaSottoIlClic_data()
    {
        QTest::addColumn<bool>("conEsc"); // the window closed with Esc; else as its close button does
        QTest::newRow("Esc") << true;
        QTest::newRow("the close button") << false;
    }

    // A holder typed into the chooser of a represented owner whom another workstation gives
    // another holder meanwhile; the "Delegato" box pressed and, the button still down, the window
    // closed: the box naming the typed holder is shown once, before the window goes, and the file
    // keeps the other's holder (chiusaSottoIlClic).
    void chiusaSottoIlClic()
    {
        QFETCH(bool, conEsc);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 1"));
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        ProvaFinestraAppello::chiusaSottoIlClic(
            {.casella = QStringLiteral("Combo2"),
             .digitato = QStringLiteral("NERI"),
             .unita = 1,
             .campo = "Delegato",
             .cambio = QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'ROSSI' WHERE ID = 1"),
             .altro = QStringLiteral("ROSSI"),
             .detto = QStringLiteral("ora ha delegato ROSSI"),
             .premuto = QStringLiteral("TxtFields(6)"),
             .titolo = QStringLiteral("Appello nominale")},
            conEsc);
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
    void nominatoSulFileOccupato_data()
    {
        colonneSulFileOccupato();
        const QString delegato = QStringLiteral("CONDOMINO B");
        rigaSulFileOccupato("Combo2, Tab", QStringLiteral("Combo2"), QStringLiteral("Delegato"), delegato, {"tasto:Tab"});
        rigaSulFileOccupato("TxtFields(6), Tab", QStringLiteral("TxtFields(6)"), QStringLiteral("Delegato"), delegato,
                            {"tasto:Tab"});
        rigaSulFileOccupato("the correction, Salva Modifica", QStringLiteral("TxtFields(3)"), QStringLiteral("Nominativo"),
                            QStringLiteral(" BIS"), {"menu:mnuAnagrafica"}, false, {"menu:mnuAnagrafica"}, true);
        righeDataSulFileOccupato({{"the date, the window closed", {"chiusura"}},
                                  {"the date, another row of the grid", {"riga:MyGriglia"}},
                                  {"the date, next", {"clic:cmdNext"}},
                                  {"the date, a name typed into the search", {"digita:Combo3:NERI"}},
                                  {"the date, the present-only filter", {"clic:Check5"}},
                                  {"the date, F7", {"tasto:F7"}}});
        rigaDataPrimaDelComando("the date, Presenza", {"clic:Option1(0)"});
        rigaDataPrimaDelComando("the date, X", {"clic:Command6"});
    }

    // On unit 1, represented by VERDI (lasciatoSulFileOccupato).
    void nominatoSulFileOccupato()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 1"));
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        lasciatoSulFileOccupato(1);
    }
};

QTEST_MAIN(TestCaselleCondomino)
#include "tst_casellecondomino.moc"
