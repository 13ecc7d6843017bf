// The voting window's three boxes that store what is typed for the current owner when left:
// the holder chooser Combo2, the holder box TxtFields(6) and the candidate box Combo4, entered
// and left every way a user does, alone or while another workstation changes that owner; their
// lists opened (Return on no name included, keys typed while they are open however the keyboard
// delivers them, their first arrow key), their arrow keys
// and the wheel turned over them; a candidate typed while another workstation holds the file; a
// refusal told when the window closes under a pressed button; the bound date box written by F7
// and by the present-only filter; and every typed value a busy file refuses, named.

#include "VotoProva.h"

#include "support/AllaProssimaFinestra.h"
#include "support/FileOccupatoProva.h"
#include "support/Passi.h"
#include "support/RecordingPrintSystem.h"
#include "support/TastiDellaPiattaforma.h"

#include "voting/VotazioneNominativa.h"

#include "rollcall/ModificheAltrui.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>

using namespace VotoProva;

class TestCaselleCondomino : public ProvaFinestraVoto
{
    Q_OBJECT

    // A name of the chooser's list picked as a user does after typing a letter: the list opened
    // with F4, the name reached with Down and taken with Enter.
    void scegliDallElenco(QComboBox *combo, const QString &nome)
    {
        QAbstractItemView *elenco = apriElenco(combo);
        for (int riga = 0; riga < combo->count() && elenco->currentIndex().data().toString() != nome; ++riga)
            QTest::keyClick(elenco, Qt::Key_Down);
        QCOMPARE(elenco->currentIndex().data().toString(), nome);
        QTest::keyClick(elenco, Qt::Key_Return);
        QTRY_VERIFY(!elenco->isVisible());
    }

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    void digitatoELasciato_data()
    {
        QTest::addColumn<QString>("casella");  // Combo2 or TxtFields(6) on unit 4, Combo4 on unit 2
        QTest::addColumn<bool>("dallElenco");  // a name of Combo2's list picked after a letter; else typed whole
        QTest::addColumn<QString>("come");     // "Tab", "Enter", a click on "TxtFields(9)", the next owner ("cmdNext"),
                                               // "Esc" (the window closed), "F7" (a command that writes his row)
        QTest::addColumn<bool>("cambiato");    // another workstation changed the field of that owner while he typed
        const struct { const char *casella; bool dallElenco; const char *riga; } entrate[] = {
            {"Combo2", false, "Combo2 typed"},
            {"Combo2", true, "Combo2 picked from the list"},
            {"TxtFields(6)", false, "TxtFields(6) typed"},
            {"Combo4", false, "Combo4 typed"},
        };
        for (const auto &e : entrate)
            for (const char *come : {"Tab", "Enter", "TxtFields(9)", "cmdNext", "Esc", "F7"})
                for (bool cambiato : {false, true})
                    QTest::addRow("%s, %s, %s", e.riga, come, cambiato ? "changed elsewhere" : "nothing changed")
                        << QString::fromLatin1(e.casella) << e.dallElenco << QString::fromLatin1(come) << cambiato;
    }

    // A value typed or picked in one of the owner's boxes is stored for that owner however the
    // box is left, and nothing else is ever written to his field on the way; no box tells. When
    // another workstation changed that same field of his while the user typed (shown by the idle
    // check after the first key, three seconds before the box is left or the name picked),
    // nothing is stored: the other's value stays, and one box says what the file holds of him,
    // once whatever write the leaving began is over.
    void digitatoELasciato()
    {
        QFETCH(QString, casella);
        QFETCH(bool, dallElenco);
        QFETCH(QString, come);
        QFETCH(bool, cambiato);
        const bool candidato = casella == QLatin1String("Combo4");
        const int unita = candidato ? 2 : 4;
        // Unit 4's building with a limit of proxies: his holder's choice asks none.
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2 WHERE IdCondominio = ?"), {Condominio});
        if (candidato)
            apriPerCandidati();
        else
            apri();
        vaiA(unita);
        annotaScritti();
        const QString valore = candidato    ? QStringLiteral("GEOM. BRUNO")
                               : dallElenco ? QStringLiteral("ROSSI")
                                            : QStringLiteral("VERDI");
        const QString altro = candidato ? QStringLiteral("DITTA BIANCHI") : QStringLiteral("NERI");
        QWidget *box = figlio<QWidget>(*m_finestra, casella);
        QVERIFY(box->isEnabled());
        box->setFocus();
        // What the box shows (the holder box, the stored holder) is typed over.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, valore.left(1));
        if (cambiato)
            cambioMostrato(candidato ? QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA BIANCHI' WHERE ID = 2")
                                     : QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'NERI' WHERE ID = 4"));
        QVERIFY(box->hasFocus());
        if (dallElenco)
            scegliDallElenco(qobject_cast<QComboBox *>(box), valore);
        else
            QTest::keyClicks(box, valore.mid(1));
        if (come == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else
            lascia(box, come);

        // A refusal within the leaving's write is told once that write is over.
        QTRY_COMPARE_WITH_TIMEOUT(titoliSistema().count(QStringLiteral("Votazione")), cambiato ? 1 : 0, 1000);
        const QString atteso = QStringLiteral("%1 %2").arg(unita).arg(cambiato ? altro : valore);
        QTRY_COMPARE_WITH_TIMEOUT(scritti(), atteso, 1000);
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
        QCOMPARE(titoliSistema().count(QStringLiteral("Votazione")), cambiato ? 1 : 0);
        // F7's own count comes after the typed value's refusal.
        if (cambiato)
            QCOMPARE(m_amb->domandeSistema.at(titoliSistema().indexOf(QStringLiteral("Votazione"))).testo,
                     digitatoNonRegistrato(candidato ? QStringLiteral("ROSSI") : QStringLiteral("NERI"),
                                           candidato ? QStringLiteral("ora ha scelto DITTA BIANCHI") : QStringLiteral("ora ha delegato NERI"),
                                           casellaDi(casella), valore));
    }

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

    // As in the roll call: a holder of no name's letters is the box emptied.
    void delegatoSenzaNome()
    {
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(bool, incollato);
        nessunNomeComeDelegato(casella, testo, incollato);
    }

    void candidatoSenzaNome_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("incollato");
        QTest::newRow("emptied") << QString() << false;
        QTest::newRow("typographic apostrophe") << QStringLiteral("’") << false;
        QTest::newRow("keyboard apostrophe") << QStringLiteral("'") << false;
        QTest::newRow("backtick and blank") << QStringLiteral("` ") << false;
        QTest::newRow("zero-width space") << QStringLiteral("\u200B") << true;
        QTest::newRow("lone combining mark") << QStringLiteral("\u0300") << true;
        QTest::newRow("quotes and dashes") << QStringLiteral("«-»") << false;
    }

    // A candidate of no name's letters typed over owner 2's choice is the box emptied: his choice
    // stays, shown again; the candidates' list and the ranking are as they were. No box.
    void candidatoSenzaNome()
    {
        QFETCH(QString, testo);
        QFETCH(bool, incollato);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA BIANCHI' WHERE ID = 2"));
        apriPerCandidati();
        vaiA(2);
        auto *combo4 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"));
        auto *list1 = figlio<QListWidget>(*m_finestra, QStringLiteral("List1"));
        const auto righe = [list1] {
            QStringList r;
            for (int i = 0; i < list1->count(); ++i)
                r << list1->item(i)->text();
            return r;
        };
        const QStringList classifica = righe();
        const int candidati = combo4->count();
        inserisci(combo4, testo, incollato);
        QTest::keyClick(combo4, Qt::Key_Tab);
        QTest::qWait(50);
        QCOMPARE(m_amb->voto(2).value(5).toString(), QStringLiteral("DITTA BIANCHI"));
        QCOMPARE(combo4->currentText(), QStringLiteral("DITTA BIANCHI"));
        QCOMPARE(combo4->count(), candidati);
        QCOMPARE(righe(), classifica);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QVERIFY(m_amb->messaggi.isEmpty());
    }

    void candidatoRegistrato_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("incollato");
        QTest::addColumn<QString>("registrato");
        QTest::addColumn<QString>("elencato"); // as the candidate list shows him
        QTest::newRow("accent combining, pasted")
            << QStringLiteral("cantu\u0300 luca") << true << QStringLiteral("CANTÙ LUCA") << QStringLiteral("CANTÙ LUCA");
        QTest::newRow("invisible characters, pasted") << QStringLiteral("\u200BCANTU\u200D\u0300 LU\u00ADCA\uFEFF") << true
                                                      << QStringLiteral("CANTÙ LUCA") << QStringLiteral("CANTÙ LUCA");
        QTest::newRow("quoted name") << QStringLiteral("impresa 'edile'") << false << QStringLiteral("IMPRESA 'EDILE'")
                                     << QStringLiteral("IMPRESA ’EDILE’");
    }

    // A candidate typed or pasted for owner 2 is stored in capitals, in its composed form,
    // without invisible characters, and listed as the register writes a name.
    void candidatoRegistrato()
    {
        QFETCH(QString, testo);
        QFETCH(bool, incollato);
        QFETCH(QString, registrato);
        QFETCH(QString, elencato);
        apriPerCandidati();
        vaiA(2);
        auto *combo4 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"));
        inserisci(combo4, testo, incollato);
        QTest::keyClick(combo4, Qt::Key_Tab);
        QTRY_COMPARE(m_amb->voto(2).value(5).toString(), registrato);
        QCOMPARE(combo4->findText(elencato, Qt::MatchExactly) >= 0, true);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QVERIFY(m_amb->messaggi.isEmpty());
    }

    void elencoAperto_data()
    {
        QTest::addColumn<QString>("casella"); // Combo2 on unit 4, Combo4 on unit 2
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<bool>("preso");      // Down and Return in the open list; else Esc, the text erased, Tab
        QTest::addColumn<QString>("atteso");  // the name taken; empty: any
        const QString combo2 = QStringLiteral("Combo2"), combo4 = QStringLiteral("Combo4");
        QTest::newRow("Combo2, a listed holder, Esc, erased, Tab") << combo2 << QStringLiteral("ROSSI") << false << QString();
        QTest::newRow("Combo4, a candidate typed, Esc, erased, Tab") << combo4 << QStringLiteral("STUDIO BETA") << false << QString();
        QTest::newRow("Combo2, a listed holder, Down, Return") << combo2 << QStringLiteral("ROSSI") << true << QString();
        // Standing on no name, Down goes where it goes in the closed box (Qt would go to the first
        // row: BIANCHI, " Nessuna Scelta").
        QTest::newRow("Combo2, a name begun, Down, Return") << combo2 << QStringLiteral("MAR") << true << QStringLiteral("MARINO ELENA");
        QTest::newRow("Combo4, a name begun, Down, Return") << combo4 << QStringLiteral("DITTA") << true << QStringLiteral("DITTA ROSSI");
        QTest::newRow("Combo4, no name begins so, Down, Return: the next")
            << combo4 << QStringLiteral("geo") << true << QStringLiteral("IMPRESA ALFA");
    }

    // A box's own list opened with F4 over what was typed stores nothing while it is open; closed
    // with Esc, the typing goes on as it was, and erased back and left it stores nothing and opens
    // no box. A name taken from the list with Down and Return is stored once: from a listed name
    // the next one, from another text the name the arrow key takes in the closed box.
    void elencoAperto()
    {
        QFETCH(QString, casella);
        QFETCH(QString, digitato);
        QFETCH(bool, preso);
        QFETCH(QString, atteso);
        const int unita = casella == QLatin1String("Combo4") ? 2 : 4;
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2 WHERE IdCondominio = ?"), {Condominio});
        // A holder no listed name is: any name taken changes it.
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'VERDI' WHERE ID = 4"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'MARINO ELENA', NomeScelto = 'DITTA ROSSI' WHERE ID = 3"));
        apriPerCandidati();
        vaiA(unita);
        const QString nome = elencoApertoSu(figlio<QComboBox>(*m_finestra, casella), unita, digitato, preso);
        if (preso && !atteso.isEmpty() && !QTest::currentTestFailed())
            QCOMPARE(nome, atteso);
    }

    void invioSullElenco_data()
    {
        QTest::addColumn<QString>("casella");  // Combo2 on unit 4 (holder VERDI), Combo4 on unit 2
        QTest::addColumn<QString>("prima");    // unit 2's candidate before; empty: none
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("come");     // how the list is opened
        QTest::addColumn<QString>("atteso");   // the holder or the candidate after
        QTest::addColumn<int>("chiusura");     // the key that closes the list
        const int invio = Qt::Key_Return;
        const QString combo2 = QStringLiteral("Combo2"), combo4 = QStringLiteral("Combo4"), f4 = QStringLiteral("F4");
        const QString delegato = QStringLiteral("ROSSI MARIO"), candidato = QStringLiteral("DITTA NUOVA");
        for (const char *come : {"F4", "Alt+Down", "freccia"}) {
            QTest::addRow("Combo2, a holder not listed over a stored one, %s", come)
                << combo2 << QString() << delegato << QString::fromLatin1(come) << delegato << invio;
            QTest::addRow("Combo4, a candidate not listed, %s", come)
                << combo4 << QString() << candidato << QString::fromLatin1(come) << candidato << invio;
        }
        QTest::newRow("Combo4, a candidate not listed over a stored one")
            << combo4 << QStringLiteral("STUDIO BETA") << candidato << f4 << candidato << invio;
        QTest::newRow("Combo2, a listed holder in other case")
            << combo2 << QString() << QStringLiteral("rossi") << f4 << QStringLiteral("ROSSI") << invio;
        QTest::newRow("Combo4, a listed candidate in other case")
            << combo4 << QString() << QStringLiteral("impresa alfa") << f4 << QStringLiteral("IMPRESA ALFA") << invio;
        // Closed with Esc, the typing goes on: the box left, it is taken.
        QTest::newRow("Combo2, a holder not listed, Esc") << combo2 << QString() << delegato << f4 << delegato << int(Qt::Key_Escape);
    }

    // A name typed into a box of the owner, its list opened and Return pressed at once (or Esc),
    // then Tab: the name typed is stored, never the list's first row (BIANCHI; " Nessuna
    // Scelta"); a listed name typed in other case is the one the list stands on, and taken.
    void invioSullElenco()
    {
        QFETCH(QString, casella);
        QFETCH(QString, prima);
        QFETCH(QString, digitato);
        QFETCH(QString, come);
        QFETCH(QString, atteso);
        QFETCH(int, chiusura);
        invioSullElencoAperto(casellaAperta(casella, prima), unitaDi(casella), campoDi(casella), digitato, come, atteso,
                              Qt::Key(chiusura));
    }

    void digitatoConElencoAperto_data()
    {
        QTest::addColumn<QString>("casella");      // Combo2 on unit 4 (holder VERDI), Combo4 on unit 2
        QTest::addColumn<QString>("prima");        // unit 2's candidate before; empty: none
        QTest::addColumn<QString>("digitato");     // before the list is opened with F4
        QTest::addColumn<QTestEventList>("tasti"); // typed with the list open
        QTest::addColumn<QString>("mostrato");
        QTest::addColumn<QString>("atteso");       // the holder or the candidate after Return and Tab
        const QString combo2 = QStringLiteral("Combo2"), combo4 = QStringLiteral("Combo4");
        const QString studio = QStringLiteral("STUDIO BETA"), impresa = QStringLiteral("IMPRESA ALFA");
        // The list's own search would stand on " Nessuna Scelta" for the blank, and take it.
        QTest::newRow("Combo4, a candidate not listed, typed on")
            << combo4 << QString() << "STUDIO" << tastiNellElenco(" BETA") << studio << studio;
        QTest::newRow("Combo4, a candidate not listed, typed on over a stored one")
            << combo4 << QStringLiteral("DITTA ROSSI") << "STUDIO" << tastiNellElenco(" BETA") << studio << studio;
        QTest::newRow("Combo4, a listed candidate, completed")
            << combo4 << QString() << "IMPRESA" << tastiNellElenco(" ALFA") << impresa << impresa;
        QTest::newRow("Combo4, Backspace")
            << combo4 << QString() << "STUDIO BETAX" << tastiNellElenco({}, {Qt::Key_Backspace}) << studio << studio;
        QTest::newRow("Combo2, a listed holder, typed on over a stored one")
            << combo2 << QString() << "ROSSI" << tastiNellElenco(" MARIO") << "ROSSI MARIO" << "ROSSI MARIO";
        // Characters as the platform delivers them: AltGr's letter would go to the list's own
        // search, the commit leave the list on IMPRESA ALFA, the dead key give an O without its
        // accent (composed as on X11, where the open list's window has the focus).
        using namespace TastiDellaPiattaforma;
        QTest::newRow("Combo4, AltGr") << combo4 << QString() << "STUDIO BET" << conAltGr(Qt::Key_A, "A") << studio << studio;
        QTest::newRow("Combo4, an input method's commit after a listed candidate")
            << combo4 << QString() << impresa << commit(" 2") << "IMPRESA ALFA 2" << "IMPRESA ALFA 2";
        QTest::newRow("Combo4, a dead key and a letter")
            << combo4 << QString() << "NICOL" << tastoMorto(Qt::Key_Dead_Grave, Qt::Key_O, "O", "Ò", Al::Widget) << "NICOLÒ" << "NICOLÒ";
        QTest::newRow("Combo2, a dead key and a letter over a stored holder")
            << combo2 << QString() << "NICOL" << tastoMorto(Qt::Key_Dead_Grave, Qt::Key_O, "O", "Ò", Al::Widget) << "NICOLÒ" << "NICOLÒ";
        QTest::newRow("Combo2, AltGr") << combo2 << QString() << "VERDI" << conAltGr(Qt::Key_N, "N") << "VERDIN" << "VERDIN";
    }

    // A name typed into a box of the owner, its list opened with F4 and more keys typed as the
    // user goes on typing: they go on the name, never to the list's own search, and Return with
    // Tab stores the whole name typed (a listed one as the list holds it), also over a stored
    // holder or candidate.
    void digitatoConElencoAperto()
    {
        QFETCH(QString, casella);
        QFETCH(QString, prima);
        QFETCH(QString, digitato);
        QFETCH(QTestEventList, tasti);
        QFETCH(QString, mostrato);
        QFETCH(QString, atteso);
        digitaConElencoAperto(casellaAperta(casella, prima), unitaDi(casella), campoDi(casella), digitato, tasti, mostrato,
                              atteso);
    }

    void frecciaNelCombo_data()
    {
        QTest::addColumn<QString>("casella"); // Combo2 on unit 4 (holder VERDI), Combo4 on unit 2
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<QString>("atteso");  // shown, and stored after Tab
        QTest::addColumn<int>("volte");       // the key pressed so many times
        const QString combo2 = QStringLiteral("Combo2"), combo4 = QStringLiteral("Combo4");
        const int alt = int(Qt::AltModifier);
        QTest::newRow("Combo2, nothing typed, Alt+PgDown") << combo2 << QString() << int(Qt::Key_PageDown) << alt << QStringLiteral("BIANCHI") << 1;
        QTest::newRow("Combo2, a beginning, Down") << combo2 << QStringLiteral("RO") << int(Qt::Key_Down) << 0 << QStringLiteral("ROSSI") << 1;
        QTest::newRow("Combo4, nothing typed, Alt+PgDown")
            << combo4 << QString() << int(Qt::Key_PageDown) << alt << QStringLiteral(" Nessuna Scelta") << 1;
        QTest::newRow("Combo4, a beginning, Down") << combo4 << QStringLiteral("ST") << int(Qt::Key_Down) << 0 << QStringLiteral("STUDIO BETA") << 1;
        QTest::newRow("Combo4, nothing typed, Down twice")
            << combo4 << QString() << int(Qt::Key_Down) << 0 << QStringLiteral("IMPRESA ALFA") << 2;
    }

    // An arrow key in a closed box of the owner moves from what was typed, and stores nothing,
    // however often pressed; what it shows is what Tab then stores for him. The candidates listed: " Nessuna Scelta", IMPRESA ALFA and
    // STUDIO BETA.
    void frecciaNelCombo()
    {
        QFETCH(QString, casella);
        QFETCH(QString, digitato);
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(QString, atteso);
        QFETCH(int, volte);
        const bool candidato = casella == QLatin1String("Combo4");
        const int unita = candidato ? 2 : 4;
        listeDiNomi();
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'STUDIO BETA' WHERE ID = 3"));
        apriPerCandidati();
        vaiA(unita);
        frecciaSullElenco(figlio<QComboBox>(*m_finestra, casella), unita, candidato ? "NomeScelto" : "Delegato", digitato,
                          Qt::Key(tasto), Qt::KeyboardModifiers(modificatori), atteso, volte);
    }

    void rotellaSopra_data()
    {
        QTest::addColumn<QString>("casella");
        QTest::addColumn<int>("unita");
        QTest::newRow("the chooser of a represented owner") << QStringLiteral("Combo2") << 4;
        QTest::newRow("the candidate box of an owner without a choice") << QStringLiteral("Combo4") << 2;
    }

    // The wheel turned over a box (and over its text) by a user scrolling past it: the box keeps
    // what it showed, and neither then nor when the owner is left is anything written.
    void rotellaSopra()
    {
        QFETCH(QString, casella);
        QFETCH(int, unita);
        // A wheel turn would reach the lists' first name.
        listeDiNomi();
        apriPerCandidati();
        vaiA(unita);
        rotellaSu(figlio<QComboBox>(*m_finestra, casella), QStringLiteral("cmdNext2"));
    }

    void sceltaMostrataNellaCasellaInUso_data() { righeValoreAltrui(); }

    // The operator is in the candidate box of an owner without a choice when another workstation's
    // choice for him appears there: what he then types replaces it. Typed three seconds later it is
    // stored as typed; typed at once, it was aimed at the empty box: refused, the other's choice
    // stays, and the box names both.
    void sceltaMostrataNellaCasellaInUso()
    {
        QFETCH(int, attesa);
        apriPerCandidati();
        vaiA(2);
        valoreAltruiNellaCasellaInUso({.riga = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"))->lineEdit(),
                                       .unita = 2,
                                       .campo = "NomeScelto",
                                       .cambio = QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA BIANCHI' WHERE ID = 2"),
                                       .altro = QStringLiteral("DITTA BIANCHI"),
                                       .detto = QStringLiteral("ora ha scelto DITTA BIANCHI"),
                                       .casella = ValoriDigitati::Casella::Candidato,
                                       .digitato = QStringLiteral("STUDIO BETA"),
                                       .titolo = QStringLiteral("Votazione")},
                                      attesa);
    }

    void sceltaSulFileOccupato_data() { righeRisposta(); }

    // A candidate typed for an owner who chose DITTA ROSSI and left while another workstation
    // holds the file past the wait: asked whether to try again, the user stores it once the file
    // is free, or drops it: the file keeps DITTA ROSSI, the box shows it, and one box says why the
    // candidate typed was not stored (digitatoSulFileOccupato).
    void sceltaSulFileOccupato()
    {
        QFETCH(bool, riprova);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA ROSSI' WHERE ID = 2"));
        apriPerCandidati();
        vaiA(2);
        digitatoSulFileOccupato({.casella = QStringLiteral("Combo4"),
                                 .unita = 2,
                                 .campo = "NomeScelto",
                                 .digitato = QStringLiteral("STUDIO BETA"),
                                 .mostrato = QStringLiteral("DITTA ROSSI"),
                                 .titolo = QStringLiteral("Scelta non registrata"),
                                 .avviso = QStringLiteral("Il database è in uso da un'altra postazione. "
                                                          "Il candidato digitato «STUDIO BETA» non è stato registrato.")},
                                riprova);
    }

    void delegatoSulFileOccupato_data()
    {
        QTest::addColumn<QString>("casella"); // the chooser Combo2, or the holder box TxtFields(6)
        QTest::addColumn<bool>("riprova");    // the answer to the question: Riprova, else Annulla
        for (const char *casella : {"Combo2", "TxtFields(6)"})
            for (bool riprova : {true, false})
                QTest::addRow("%s, %s", casella, riprova ? "Riprova" : "Annulla") << QString::fromLatin1(casella) << riprova;
    }

    // As in the roll call: a holder typed for an owner represented by VERDI and left while another
    // workstation holds the file past the wait, stored with Riprova or dropped with Annulla; N.°
    // counts the holder stored, or VERDI, never the one typed and dropped.
    void delegatoSulFileOccupato()
    {
        QFETCH(QString, casella);
        QFETCH(bool, riprova);
        // Unit 4's building with a limit of proxies: his holder's choice asks none.
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2 WHERE IdCondominio = ?"), {Condominio});
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 4"));
        apri();
        vaiA(4);
        digitatoSulFileOccupato({.casella = casella,
                                 .unita = 4,
                                 .campo = "Delegato",
                                 .digitato = QStringLiteral("CONDOMINO B"),
                                 .mostrato = casella == QLatin1String("Combo2") ? QString() : QStringLiteral("VERDI"),
                                 .titolo = QStringLiteral("Delegato non registrato"),
                                 .avviso = QStringLiteral("Il database è in uso da un'altra postazione. "
                                                          "Il delegato digitato «CONDOMINO B» non è stato registrato."),
                                 .contatore = QStringLiteral("1")},
                                riprova);
    }

    void delegatoDigitatoSulFileBloccato_data() { righeRisposta(); }

    // As in the roll call: a holder typed key by key for an owner represented by VERDI while
    // another workstation holds the file with readers kept out: no key waits nor opens a box, N.°
    // stays empty, and the name meets the busy question whole when the box is left.
    void delegatoDigitatoSulFileBloccato()
    {
        QFETCH(bool, riprova);
        // Unit 4's building with a limit of proxies: his holder's choice asks none.
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2 WHERE IdCondominio = ?"), {Condominio});
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 4"));
        apri();
        vaiA(4);
        ProvaFinestraVoto::delegatoDigitatoSulFileBloccato(4, QStringLiteral("1"), QStringLiteral("1"), riprova);
    }

    void ricercaSulFileBloccato_data()
    {
        colonneRicercaSulFileBloccato();
        QTest::newRow("Combo3") << QStringLiteral("Combo3") << QStringList{"scheda:1", "clic:Command11"};
        QTest::newRow("the search tab's Combo1") << QStringLiteral("Combo1") << QStringList{"scheda:2"};
    }

    // As in the roll call, the search lists typed into while another workstation holds the file.
    void ricercaSulFileBloccato()
    {
        apri();
        ProvaFinestraVoto::ricercaSulFileBloccato();
    }

    void delegatoRifiutatoAccantoAlVoto_data()
    {
        QTest::addColumn<int>("attesa"); // milliseconds from the other's holder shown to the click
        QTest::newRow("clicked 3 s after the change") << 3000;
        QTest::newRow("clicked 200 ms after the change") << 200;
    }

    // A holder typed into the chooser of an owner whom another workstation gives another holder
    // meanwhile, then a vote box clicked: the click is the user's, and the holder's box comes
    // after it. Three seconds after the change its vote is stored, and then one box names the
    // holder refused, never saying that nothing was stored. 200 ms after it, the click was aimed
    // at what was shown before: after the holder's box, its own says that nothing was stored.
    void delegatoRifiutatoAccantoAlVoto()
    {
        QFETCH(int, attesa);
        // Unit 4's building with a limit of proxies: his holder's choice asks none.
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2 WHERE IdCondominio = ?"), {Condominio});
        apri();
        scheda(1);
        vaiA(4);
        auto *combo2 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        combo2->setFocus();
        QTest::keyClicks(combo2, QStringLiteral("VERDI"));
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'NERI' WHERE ID = 4")));
        m_finestra->seguiAltrePostazioni();
        QTest::qWait(attesa);
        QVERIFY(combo2->hasFocus());
        QList<int> approvaAgliAvvisi;
        mentreAvvisa([&] { approvaAgliAvvisi << campo(4, "Approva").toInt(); });
        clicca(QStringLiteral("check1"));
        const bool votato = attesa > ModificheAltrui::Riguardo;
        const QString delegato = digitatoNonRegistrato(QStringLiteral("NERI"), QStringLiteral("ora ha delegato NERI"),
                                                       ValoriDigitati::Casella::SceltaDelegato, QStringLiteral("VERDI"));
        QTRY_COMPARE(titoliSistema().size(), votato ? 1 : 2);
        QTest::qWait(100);
        QCOMPARE(titoliSistema().size(), votato ? 1 : 2);
        QCOMPARE(m_amb->domandeSistema.first().testo, delegato);
        QVERIFY2(!delegato.contains(QStringLiteral("Nulla")), qPrintable(delegato));
        if (votato)
            QCOMPARE(approvaAgliAvvisi, QList<int>{1});
        else
            QCOMPARE(m_amb->domandeSistema.last().testo,
                     ModificheAltrui::avvisoNonRegistrato(false, QStringLiteral("NERI"), QStringLiteral("ora ha delegato NERI")));
        QCOMPARE(campo(4, "Delegato").toString(), QStringLiteral("NERI"));
        QCOMPARE(campo(4, "Approva").toInt(), votato ? 1 : 0);
        QCOMPARE(spunta("check1")->isChecked(), votato);
    }

    void valoreComeRegistrato_data()
    {
        QTest::addColumn<QString>("casella");   // Combo2 or TxtFields(6) on unit 4, Combo4 on unit 2
        QTest::addColumn<QString>("prima");     // the file before the window opens
        QTest::addColumn<QString>("digitato");  // typed over what the box shows, then Tab; " Nessuna Scelta": picked from the list
        QTest::addColumn<QString>("registrato"); // the owner's field afterwards
        QTest::addColumn<QString>("conto");     // the holder's counter, or the one ranking line of the candidate
        QTest::addColumn<QString>("avviso");    // the box that refuses the value; empty for none
        const QString lungo = QString(300, QLatin1Char('V'));
        const QString troppo =
            QStringLiteral("Il testo del campo Delegato è lungo 300 caratteri: il campo ne accetta al massimo 255.");
        const QString verdi3 = QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 1, Delegato = '%1' WHERE ID = 3");
        const QString scelta1 = QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = '%1' WHERE ID = 1");
        for (const char *casella : {"TxtFields(6)", "Combo2"}) {
            QTest::addRow("%s, a holder of 300 characters", casella)
                << QString::fromLatin1(casella) << QString() << lungo << QStringLiteral("BIANCHI") << QStringLiteral("1")
                << troppo;
            for (const char *digitato : {" VERDI", "VERDI "})
                QTest::addRow("%s, \"%s\" beside VERDI", casella, digitato)
                    << QString::fromLatin1(casella) << verdi3.arg(QStringLiteral("VERDI")) << QString::fromLatin1(digitato)
                    << QStringLiteral("VERDI") << QStringLiteral("2") << QString();
            QTest::addRow("%s, VERDI beside \"VERDI \" of an older version", casella)
                << QString::fromLatin1(casella) << verdi3.arg(QStringLiteral("VERDI ")) << QStringLiteral("VERDI")
                << QStringLiteral("VERDI") << QStringLiteral("2") << QString();
        }
        for (const char *digitato : {" DITTA ROSSI", "ditta rossi "})
            QTest::addRow("Combo4, \"%s\" beside DITTA ROSSI", digitato)
                << QStringLiteral("Combo4") << scelta1.arg(QStringLiteral("DITTA ROSSI")) << QString::fromLatin1(digitato)
                << QStringLiteral("DITTA ROSSI") << QStringLiteral("Voti n. 2 - DITTA ROSSI") << QString();
        QTest::newRow("Combo4, DITTA ROSSI beside \" DITTA ROSSI\" of an older version")
            << QStringLiteral("Combo4") << scelta1.arg(QStringLiteral(" DITTA ROSSI")) << QStringLiteral("DITTA ROSSI")
            << QStringLiteral("DITTA ROSSI") << QStringLiteral("Voti n. 2 - DITTA ROSSI") << QString();
        QTest::newRow("Combo4, \" Nessuna Scelta\" picked beside NESSUNA SCELTA typed")
            << QStringLiteral("Combo4") << scelta1.arg(QStringLiteral("NESSUNA SCELTA")) << VotazioneNominativa::nessunaScelta()
            << QStringLiteral("NESSUNA SCELTA") << QStringLiteral("Voti n. 2 - NESSUNA SCELTA") << QString();
    }

    // What a box stores is what the user meant: a holder longer than the field is refused by the
    // holder box in the chooser's words, nothing stored, N.° counting the stored holder; a name typed with a blank before or
    // after it is the name without it, stored, listed and counted with the same name typed (or
    // stored by an older version with the blank) for another owner.
    void valoreComeRegistrato()
    {
        QFETCH(QString, casella);
        QFETCH(QString, prima);
        QFETCH(QString, digitato);
        QFETCH(QString, registrato);
        QFETCH(QString, conto);
        QFETCH(QString, avviso);
        const bool candidato = casella == QLatin1String("Combo4");
        const int unita = candidato ? 2 : 4;
        // Unit 4's building with a limit of proxies: his holder's choice asks none.
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2 WHERE IdCondominio = ?"), {Condominio});
        if (!prima.isEmpty())
            m_amb->esegui(prima);
        if (candidato)
            apriPerCandidati();
        else
            apri();
        vaiA(unita);
        QWidget *box = figlio<QWidget>(*m_finestra, casella);
        QVERIFY(box->isEnabled());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (digitato == VotazioneNominativa::nessunaScelta()) {
            QAbstractItemView *elenco = apriElenco(qobject_cast<QComboBox *>(box));
            // Standing on no name, the first Down reaches the first.
            QTest::keyClick(elenco, Qt::Key_Down);
            QCOMPARE(elenco->currentIndex().data().toString(), digitato);
            QTest::keyClick(elenco, Qt::Key_Return);
            QTRY_VERIFY(!elenco->isVisible());
        } else {
            QTest::keyClicks(box, digitato);
            QTest::keyClick(box, Qt::Key_Tab);
        }

        QTRY_COMPARE(campo(unita, candidato ? "NomeScelto" : "Delegato").toString(), registrato);
        if (avviso.isEmpty()) {
            QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
        } else {
            QCOMPARE(titoli(m_amb->messaggi), QStringList{QStringLiteral("Delegato non registrato")});
            QCOMPARE(m_amb->messaggi.last().testo, avviso);
        }
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        if (!candidato) {
            QCOMPARE(testo("TxtFields(6)"), registrato);
            if (!conto.isEmpty())
                QCOMPARE(testo("Text8"), conto);
            return;
        }
        auto *list1 = figlio<QListWidget>(*m_finestra, QStringLiteral("List1"));
        QStringList righe;
        for (const QListWidgetItem *r : list1->findItems(registrato, Qt::MatchContains))
            righe << r->text();
        QCOMPARE(righe, QStringList{conto});
        auto *combo4 = qobject_cast<QComboBox *>(box);
        int voci = 0;
        for (int i = 0; i < combo4->count(); ++i)
            voci += combo4->itemText(i).trimmed().compare(registrato, Qt::CaseInsensitive) == 0;
        QCOMPARE(voci, 1);
    }

    void nomeDellaStampante_data()
    {
        QTest::addColumn<QString>("comando"); // "mnuImposta" (the printer set-up) or "F8" (the print dialog)
        QTest::addColumn<QString>("elenco");  // the dialog's list of printers
        QTest::newRow("Impostazione Stampante") << QStringLiteral("mnuImposta") << QStringLiteral("cboStampanti");
        QTest::newRow("the print dialog") << QStringLiteral("F8") << QStringLiteral("cboPrinterNames");
    }

    // The printer dialogs the voting window opens head their list of printers "Nome:", whose
    // mnemonic (Alt+N) takes the user to the list.
    void nomeDellaStampante()
    {
        QFETCH(QString, comando);
        QFETCH(QString, elenco);
        RecordingPrintSystem::Printer laser;
        laser.name = QStringLiteral("Laser");
        ModuloStampa::istanza().impostaSistema(
            std::make_shared<RecordingPrintSystem>(QList<RecordingPrintSystem::Printer>{laser}, QStringLiteral("Laser")));
        apri();
        bool visto = false;
        allaProssimaFinestra<QDialog>([&](QDialog &dialogo) {
            [&] {
                auto *stampanti = figlio<QComboBox>(dialogo, elenco);
                QLabel *nome = nullptr;
                for (QLabel *l : dialogo.findChildren<QLabel *>())
                    if (l->text().contains(QStringLiteral("Nome")))
                        nome = l;
                QVERIFY(nome);
                QCOMPARE(nome->text(), QStringLiteral("&Nome:"));
                QCOMPARE(nome->buddy(), stampanti);
                // The key once the dialog is the active window and has given its first focus, as a
                // user sees it: on a loaded machine the activation may come after the key otherwise.
                QVERIFY(QTest::qWaitForWindowActive(&dialogo));
                QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &dialogo);
                QTest::keyClick(&dialogo, Qt::Key_N, Qt::AltModifier);
                QTRY_COMPARE(QApplication::focusWidget(), stampanti);
                visto = true;
            }();
            dialogo.reject();
        });
        if (comando == QLatin1String("F8"))
            premi(Qt::Key_F8);
        else
            Passi::esegui(*m_finestra, {QStringLiteral("menu:") + comando});
        QVERIFY(visto);
    }

    void chiusaSottoIlClic_data()
    {
        QTest::addColumn<QString>("casella"); // the holder chooser Combo2 of unit 4, the candidate box Combo4 of unit 2
        QTest::addColumn<QString>("premuto"); // the vote box check1, the agenda text Text7
        QTest::addColumn<bool>("conEsc");     // the window closed with Esc; else as its close button does
        for (bool conEsc : {true, false}) {
            const char *come = conEsc ? "Esc" : "the close button";
            QTest::addRow("a holder typed, a vote box pressed, %s", come) << QStringLiteral("Combo2") << QStringLiteral("check1") << conEsc;
            QTest::addRow("a candidate typed, the agenda text pressed, %s", come)
                << QStringLiteral("Combo4") << QStringLiteral("Text7") << conEsc;
        }
    }

    // A holder or a candidate typed for an owner whom another workstation changes meanwhile; a
    // control pressed and, the button still down, the window closed: the box naming the typed
    // value is shown once, before the window goes, and the file keeps the other's value
    // (chiusaSottoIlClic).
    void chiusaSottoIlClic()
    {
        QFETCH(QString, casella);
        QFETCH(QString, premuto);
        QFETCH(bool, conEsc);
        const bool candidato = casella == QLatin1String("Combo4");
        // Unit 4's building with a limit of proxies: his holder's choice asks none.
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2 WHERE IdCondominio = ?"), {Condominio});
        if (candidato) {
            apriPerCandidati();
        } else {
            apri();
            scheda(1);
        }
        const int unita = candidato ? 2 : 4;
        vaiA(unita);
        ProvaFinestraVoto::chiusaSottoIlClic(
            {.casella = casella,
             .digitato = candidato ? QStringLiteral("GEOM. BRUNO") : QStringLiteral("VERDI"),
             .unita = unita,
             .campo = candidato ? "NomeScelto" : "Delegato",
             .cambio = candidato ? QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA BIANCHI' WHERE ID = 2")
                                 : QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'NERI' WHERE ID = 4"),
             .altro = candidato ? QStringLiteral("DITTA BIANCHI") : QStringLiteral("NERI"),
             .detto = candidato ? QStringLiteral("ora ha scelto DITTA BIANCHI") : QStringLiteral("ora ha delegato NERI"),
             .premuto = premuto,
             .titolo = QStringLiteral("Votazione")},
            conEsc);
    }

    void dataConF7_data() { righeDataConF7(); }

    // A date typed on the owner the window put on the form, and F7: not stored, and told; on him
    // once chosen, stored (dataConF7Su).
    void dataConF7()
    {
        QFETCH(bool, scelto);
        apri();
        vaiA(2);
        dataConF7Su(scelto, QStringLiteral("Votazione"));
    }

    void dataConFiltro_data() { righeDataConFiltro(); }

    // A date typed on the owner the window put on the form, and the present-only filter turned
    // on or off: not stored, and told; on him once chosen, stored (dataConFiltroSu).
    void dataConFiltro()
    {
        QFETCH(bool, acceso);
        QFETCH(bool, scelto);
        apri();
        if (!acceso)
            clicca(QStringLiteral("Check5"));
        vaiA(2);
        dataConFiltroSu(acceso, scelto, QStringLiteral("Votazione"));
    }

    void nominatoSulFileOccupato_data()
    {
        colonneSulFileOccupato();
        rigaSulFileOccupato("Combo4, Tab", QStringLiteral("Combo4"), QStringLiteral("NomeScelto"), QStringLiteral("STUDIO BETA"),
                            {"tasto:Tab"});
        righeDataSulFileOccupato({{"the date, the window closed", {"chiusura"}},
                                  {"the date, another row of the grid", {"riga:MyGriglia"}},
                                  {"the date, next", {"clic:cmdNext2"}},
                                  {"the date, a name typed into the search", {"scheda:1", "clic:Command11", "digita:Combo3:NERI"}},
                                  {"the date, the present-only filter", {"clic:Check5"}},
                                  {"the date, F7", {"tasto:F7"}}});
        rigaDataPrimaDelComando("the date, Presenza", {"clic:Option1(0)"});
        rigaDataPrimaDelComando("the date, a vote ticked", {"scheda:1", "clic:check1"});
        rigaDataPrimaDelComando("the date, the unanimous vote (F2)", {"tasto:F2"}, QStringLiteral("Votazione all'unanimità"));
        // The search tab's list filled first: it reads the file.
        rigaSulFileOccupato("the date, an owner found on the search tab", QStringLiteral("TxtFields(9)"),
                            QStringLiteral("DATAPRESENZA"), QStringLiteral("01/01/2030"), {"riga:MyGriglia2"}, true,
                            {"scheda:2", "digita:Combo1:NERI"});
    }

    // On unit 2, who chose DITTA ROSSI (lasciatoSulFileOccupato); a candidate not stored does not
    // join the list of "Specifica Votazione".
    void nominatoSulFileOccupato()
    {
        QFETCH(QString, valore);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA ROSSI' WHERE ID = 2"));
        apriPerCandidati();
        vaiA(2);
        auto *candidati = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"));
        lasciatoSulFileOccupato(2);
        QFETCH(bool, riprova);
        if (!riprova && !QTest::currentTestFailed())
            QCOMPARE(candidati->findText(valore), -1);
    }

    // A candidate too long for the field is refused with a box, and does not join the list of
    // "Specifica Votazione".
    void candidatoLungoNonElencato()
    {
        apriPerCandidati();
        vaiA(2);
        auto *candidati = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo4"));
        const QString lungo = QString(300, QLatin1Char('V'));
        const QVariant scelta = campo(2, "NomeScelto");
        candidati->setFocus();
        digitaSopra(candidati, lungo);
        QTest::keyClick(candidati, Qt::Key_Tab);
        QTRY_COMPARE(titoli(m_amb->messaggi), QStringList{QStringLiteral("Scelta non registrata")});
        QCOMPARE(campo(2, "NomeScelto"), scelta);
        QCOMPARE(candidati->findText(lungo), -1);
    }

private:
    // The lists begin with a name (not the unit without one); unit 4's building has a limit of
    // proxies (a holder's choice would ask none), and he a holder no listed name is.
    // The owner of a list box of the tests of its list: unit 4 (holder VERDI) for Combo2, unit 2
    // for Combo4; the field it stores.
    static int unitaDi(const QString &casella) { return casella == QLatin1String("Combo4") ? 2 : 4; }
    static const char *campoDi(const QString &casella) { return casella == QLatin1String("Combo4") ? "NomeScelto" : "Delegato"; }
    // The window open on that owner, unit 2's candidate prima (none when empty): the box.
    QComboBox *casellaAperta(const QString &casella, const QString &prima)
    {
        listeDiNomi();
        if (!prima.isEmpty())
            m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ? WHERE ID = 2"), {prima});
        apriPerCandidati();
        vaiA(unitaDi(casella));
        return figlio<QComboBox>(*m_finestra, casella);
    }
    void listeDiNomi()
    {
        m_amb->esegui(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 5"));
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2 WHERE IdCondominio = ?"), {Condominio});
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'VERDI' WHERE ID = 4"));
    }
};

QTEST_MAIN(TestCaselleCondomino)
#include "tst_casellecondomino.moc"
