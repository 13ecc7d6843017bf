/*
 * Checks that TabellaTasti turns a key press with its modifiers, or a key panel's text, into the
 * expected action for a given Stato. Each test fills a default Stato, sets only the flags it
 * studies, and compares action names rather than enum values. tastoPerModo runs a table of keys in
 * both modes: browsing (consultazione true) and the other mode. Further tests cover the hidden
 * movement bar, the print-and-close-only state, saving with no record or with the save item shown,
 * and how a panel's text becomes its key.
 */
#include "recordform/TabellaTasti.h"

#include <QTest>

using TabellaTasti::Azione;

// Without this declaration, the modifier flags could not be a column in QTest's data table or be
// read back with QFETCH.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Comparing names instead of enum values lets the tables hold plain strings, and a failing
// QCOMPARE prints a readable action.
QString azione(Azione a)
{
    return TabellaTasti::nome(a);
}

} // namespace

class TestTabellaTasti : public QObject
{
    Q_OBJECT

private slots:
    void tastoPerModo_data();
    void tastoPerModo();
    void movimentiSoloConBarraVisibile();
    void soloStampaEChiusura();
    void salvaSenzaRecord();
    void salvaMostrato();
    void chiavePannello_data();
    void chiavePannello();
    void pannelloPerModo_data();
    void pannelloPerModo();
};

// Each key of the window in each mode: what it does, or a beep, or nothing.
void TestTabellaTasti::tastoPerModo_data()
{
    QTest::addColumn<int>("tasto");
    QTest::addColumn<Qt::KeyboardModifiers>("modificatori");
    QTest::addColumn<bool>("consultazione");
    QTest::addColumn<bool>("aggiungi");
    QTest::addColumn<bool>("cancella");
    QTest::addColumn<QString>("atteso");

    const Qt::KeyboardModifiers nessuno = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers tastierino = Qt::KeypadModifier;

    // One key combination with its expected action name in each mode: inV when consultazione is
    // true, inI when it is false.
    struct Riga
    {
        const char *nome;
        int tasto;
        Qt::KeyboardModifiers mod;
        const char *inV;
        const char *inI;
    };
    // The rows show the rules the mapping keeps. Shift alone and the keypad flag change nothing.
    // Ctrl+Shift+Up acts as plain Up, not as Ctrl+Up. Outside browsing, every movement key does
    // nothing, while most function keys beep. F10 and F12 work only outside browsing, and F11 and
    // Esc close in both modes.
    const Riga righe[] = {
        {"End", Qt::Key_End, nessuno, "Ultimo", "Nessuna"},
        {"Ctrl+End", Qt::Key_End, ctrl, "Ultimo", "Nessuna"},
        {"Home", Qt::Key_Home, nessuno, "Primo", "Nessuna"},
        {"Shift+Home", Qt::Key_Home, shift, "Primo", "Nessuna"},
        {"Up", Qt::Key_Up, nessuno, "Precedente", "Nessuna"},
        {"PageUp", Qt::Key_PageUp, nessuno, "Precedente", "Nessuna"},
        {"Ctrl+Up", Qt::Key_Up, ctrl, "Primo", "Nessuna"},
        {"Ctrl+PageUp", Qt::Key_PageUp, ctrl, "Primo", "Nessuna"},
        {"Ctrl+Shift+Up", Qt::Key_Up, ctrlShift, "Precedente", "Nessuna"},
        {"Down", Qt::Key_Down, nessuno, "Successivo", "Nessuna"},
        {"PageDown", Qt::Key_PageDown, nessuno, "Successivo", "Nessuna"},
        {"Ctrl+Down", Qt::Key_Down, ctrl, "Ultimo", "Nessuna"},
        {"Ctrl+PageDown", Qt::Key_PageDown, ctrl, "Ultimo", "Nessuna"},
        {"Ctrl+Down keypad", Qt::Key_Down, ctrl | tastierino, "Ultimo", "Nessuna"},
        {"Down keypad", Qt::Key_Down, tastierino, "Successivo", "Nessuna"},
        {"F2", Qt::Key_F2, nessuno, "Calcolatrice", "Calcolatrice"},
        {"F3", Qt::Key_F3, nessuno, "Cancella", "Beep"},
        {"F4", Qt::Key_F4, nessuno, "Ricerca", "Beep"},
        {"F5", Qt::Key_F5, nessuno, "Aggiungi", "Beep"},
        {"Shift+F5", Qt::Key_F5, shift, "Aggiungi", "Beep"},
        {"F7", Qt::Key_F7, nessuno, "RicercaSuccessiva", "Beep"},
        {"F8", Qt::Key_F8, nessuno, "Stampa", "Beep"},
        {"F10", Qt::Key_F10, nessuno, "Beep", "Annulla"},
        {"F11", Qt::Key_F11, nessuno, "Chiudi", "Chiudi"},
        {"F12", Qt::Key_F12, nessuno, "Beep", "Salva"},
        {"Esc", Qt::Key_Escape, nessuno, "Chiudi", "Chiudi"},
        {"F1", Qt::Key_F1, nessuno, "Nessuna", "Nessuna"},
        {"F6", Qt::Key_F6, nessuno, "Nessuna", "Nessuna"},
        {"F9", Qt::Key_F9, nessuno, "Nessuna", "Nessuna"},
        {"A", Qt::Key_A, nessuno, "Nessuna", "Nessuna"},
        {"Enter", Qt::Key_Return, nessuno, "Nessuna", "Nessuna"},
    };
    // Each row becomes two data rows: for example, "F3 V" expects Cancella and "F3 I" expects
    // Beep. Both rights are on, so only the mode decides.
    for (const Riga &r : righe) {
        QTest::addRow("%s V", r.nome) << r.tasto << r.mod << true << true << true << QString::fromLatin1(r.inV);
        QTest::addRow("%s I", r.nome) << r.tasto << r.mod << false << true << true << QString::fromLatin1(r.inI);
    }
    // The rights: F5 and F3 beep when their panel is disabled.
    QTest::newRow("F5 senza diritto") << int(Qt::Key_F5) << nessuno << true << false << true << QStringLiteral("Beep");
    QTest::newRow("F3 senza diritto") << int(Qt::Key_F3) << nessuno << true << true << false << QStringLiteral("Beep");
    QTest::newRow("F3 senza diritto F5 ok") << int(Qt::Key_F5) << nessuno << true << true << false << QStringLiteral("Aggiungi");
}

void TestTabellaTasti::tastoPerModo()
{
    QFETCH(int, tasto);
    QFETCH(Qt::KeyboardModifiers, modificatori);
    QFETCH(bool, consultazione);
    QFETCH(bool, aggiungi);
    QFETCH(bool, cancella);
    QFETCH(QString, atteso);

    // The other fields keep their defaults. The movement rows expect a move only if the default
    // shows the bar and leaves the restricting flags off.
    TabellaTasti::Stato stato;
    stato.consultazione = consultazione;
    stato.aggiungiAbilitato = aggiungi;
    stato.cancellaAbilitato = cancella;
    QCOMPARE(azione(TabellaTasti::perTasto(tasto, modificatori, stato)), atteso);
}

void TestTabellaTasti::movimentiSoloConBarraVisibile()
{
    // The default Stato must already be browsing with the add right, since F5 still gives Aggiungi
    // below.
    TabellaTasti::Stato stato;
    stato.barraVisibile = false;
    // With the bar hidden, movement keys give Nessuna, not Beep.
    for (int tasto : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
        QCOMPARE(azione(TabellaTasti::perTasto(tasto, Qt::NoModifier, stato)), QStringLiteral("Nessuna"));
    // The function keys do not depend on the bar.
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_F5, Qt::NoModifier, stato)), QStringLiteral("Aggiungi"));
}

void TestTabellaTasti::soloStampaEChiusura()
{
    TabellaTasti::Stato stato;
    stato.soloStampaEChiusura = true;
    // In this state Shift+F8 still prints, so the modifier is ignored. Esc closes, but F11, which
    // closes elsewhere, gives Nessuna.
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_F8, Qt::ShiftModifier, stato)), QStringLiteral("Stampa"));
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_Escape, Qt::NoModifier, stato)), QStringLiteral("Chiudi"));
    for (int tasto : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F7, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11,
                      Qt::Key_F12, Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_PageDown})
        QCOMPARE(azione(TabellaTasti::perTasto(tasto, Qt::NoModifier, stato)), QStringLiteral("Nessuna"));
}

// With no record to save, F12 and its panel go to the save (which says how to add one)
// instead of beeping; the other keys are as with a record.
void TestTabellaTasti::salvaSenzaRecord()
{
    TabellaTasti::Stato stato;
    stato.senzaRecord = true;
    // The default state is browsing, where the table gives Beep for F12. Here senzaRecord turns
    // F12 into Salva, while F10 still beeps as in browsing.
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_F12, Qt::NoModifier, stato)), QStringLiteral("Salva"));
    QCOMPARE(azione(TabellaTasti::perPannello(QStringLiteral("F12 Salva"), stato)), QStringLiteral("Salva"));
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_F10, Qt::NoModifier, stato)), QStringLiteral("Beep"));
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_F5, Qt::NoModifier, stato)), QStringLiteral("Aggiungi"));
    // soloStampaEChiusura takes precedence over senzaRecord, so F12 gives Nessuna.
    stato.soloStampaEChiusura = true;
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_F12, Qt::NoModifier, stato)), QStringLiteral("Nessuna"));
}

// Browsing with the menu bar's save item shown by "Modifica": F12 and its panel do what the
// item does; the other keys are those of browsing.
void TestTabellaTasti::salvaMostrato()
{
    TabellaTasti::Stato stato;
    // salvaMostrato changes only F12 and its panel. Movement and F5 keep their browsing actions,
    // and the print-and-close-only state again silences F12.
    stato.salvaMostrato = true;
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_F12, Qt::NoModifier, stato)), QStringLiteral("Salva"));
    QCOMPARE(azione(TabellaTasti::perPannello(QStringLiteral("F12 Salva"), stato)), QStringLiteral("Salva"));
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_F10, Qt::NoModifier, stato)), QStringLiteral("Beep"));
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_F5, Qt::NoModifier, stato)), QStringLiteral("Aggiungi"));
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_Down, Qt::NoModifier, stato)), QStringLiteral("Successivo"));
    stato.soloStampaEChiusura = true;
    QCOMPARE(azione(TabellaTasti::perTasto(Qt::Key_F12, Qt::NoModifier, stato)), QStringLiteral("Nessuna"));
}

// The expected keys fit a rule: take the text's first three characters, trim blanks and upper-case
// them. For example, " f3x" becomes " f3", which gives "F3", and "Griglia" gives "GRI". Text of
// two characters is kept whole, and empty text gives an empty key.
void TestTabellaTasti::chiavePannello_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("chiave");
    QTest::newRow("F5 New") << QStringLiteral("F5 New") << QStringLiteral("F5");
    QTest::newRow("F10 Annulla") << QStringLiteral("F10 Annulla") << QStringLiteral("F10");
    QTest::newRow("Griglia") << QStringLiteral("Griglia") << QStringLiteral("GRI");
    QTest::newRow("blank first") << QStringLiteral(" f3x") << QStringLiteral("F3");
    QTest::newRow("short") << QStringLiteral("F2") << QStringLiteral("F2");
    QTest::newRow("empty") << QString() << QString();
}

void TestTabellaTasti::chiavePannello()
{
    QFETCH(QString, testo);
    QFETCH(QString, chiave);
    QCOMPARE(TabellaTasti::chiavePannello(testo), chiave);
}

// Only panels for the function keys of the key table map to actions. "F7 Ric.Successiva" is
// matched by its "F7" key, not its wording. F1, End and Esc panels give Nessuna even where the key
// itself acts.
void TestTabellaTasti::pannelloPerModo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("consultazione");
    QTest::addColumn<bool>("aggiungi");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("F5 New V") << QStringLiteral("F5 New") << true << true << QStringLiteral("Aggiungi");
    QTest::newRow("F5 New V senza diritto") << QStringLiteral("F5 New") << true << false << QStringLiteral("Beep");
    QTest::newRow("F5 New I") << QStringLiteral("F5 New") << false << true << QStringLiteral("Beep");
    QTest::newRow("F4 Ricerca V") << QStringLiteral("F4 Ricerca") << true << true << QStringLiteral("Ricerca");
    QTest::newRow("F7 V") << QStringLiteral("F7 Ric.Successiva") << true << true << QStringLiteral("RicercaSuccessiva");
    QTest::newRow("F3 Cancella I") << QStringLiteral("F3 Cancella") << false << true << QStringLiteral("Beep");
    QTest::newRow("F10 Annulla V") << QStringLiteral("F10 Annulla") << true << true << QStringLiteral("Beep");
    QTest::newRow("F10 Annulla I") << QStringLiteral("F10 Annulla") << false << true << QStringLiteral("Annulla");
    QTest::newRow("F12 Salva I") << QStringLiteral("F12 Salva") << false << true << QStringLiteral("Salva");
    QTest::newRow("F12 Salva V") << QStringLiteral("F12 Salva") << true << true << QStringLiteral("Beep");
    QTest::newRow("F11") << QStringLiteral("F11 Esci") << false << true << QStringLiteral("Chiudi");
    QTest::newRow("F2") << QStringLiteral("F2 Calcolatrice") << false << true << QStringLiteral("Calcolatrice");
    QTest::newRow("Griglia") << QStringLiteral("Griglia") << true << true << QStringLiteral("Nessuna");
    QTest::newRow("F1 is no panel key") << QStringLiteral("F1 Help") << true << true << QStringLiteral("Nessuna");
    QTest::newRow("no movement keys") << QStringLiteral("End") << true << true << QStringLiteral("Nessuna");
    QTest::newRow("no Esc") << QStringLiteral("Esc") << true << true << QStringLiteral("Nessuna");
}

void TestTabellaTasti::pannelloPerModo()
{
    QFETCH(QString, testo);
    QFETCH(bool, consultazione);
    QFETCH(bool, aggiungi);
    QFETCH(QString, atteso);
    // cancellaAbilitato stays at its default, so "F3 Cancella I" beeps because of the mode, not
    // because of the right.
    TabellaTasti::Stato stato;
    stato.consultazione = consultazione;
    stato.aggiungiAbilitato = aggiungi;
    QCOMPARE(azione(TabellaTasti::perPannello(testo, stato)), atteso);
}

// Only plain functions are called and no widget is built, so the test runs on a core application
// without a GUI.
QTEST_GUILESS_MAIN(TestTabellaTasti)
#include "tst_tabellatasti.moc"
