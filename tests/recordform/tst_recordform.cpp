/*
 * Tests the record window FinestraProva over the OrdineGiorno agenda table; each test gets a fresh
 * AmbienteProva from init, which cleanup destroys. Most tests seed three rows with treRighe, show
 * the window with mostra, then drive it with Passi::esegui step strings: key names,
 * "scrivi:n:text" to type into box n, "menu:name" and "pannello:n". Replies to the message boxes
 * shown on the way are queued beforehand in the environment's risposte and used up in order.
 * Checks then read the table through conta or db().scalar, the window's mode ("V" browsing, "I"
 * inserting), its status label, menus and panels, and the beep and message records.
 */
#include "FinestraProva.h"

#include "support/AmbienteProva.h"
#include "support/Mostra.h"
#include "support/Passi.h"
#include "support/TextFits.h"

#include "platform/database/Recordset.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/PanelStatusBar.h"
#include "startup/ProcedureComuni.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// Today's date in ISO form, taken once at start-up; it is the DataInserimento expected for a
// record added and saved through the window.
const QString Oggi = QDate::currentDate().toString(Qt::ISODate);

// Adds one point to assembly 7 of condominium 1; the id is also the day of March 2024 stored as
// DataInserimento, so id 1 gets 2024-03-01, shown as "01/03/2024" in apertura.
void aggiungiPunto(AmbienteProva &a, int id, const QString &testo, const QVariant &approvano)
{
    // Placeholders bind in order: id, text, approvano, date; a null QVariant for approvano stores
    // NULL.
    a.esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno, approvano, "
                            "DataInserimento) VALUES (?, 1, 7, ?, ?, ?)"),
             {id, testo, approvano, QDate(2024, 3, id)});
}

// Points 1 to 3 of assembly 7 of condominium 1.
void treRighe(AmbienteProva &a)
{
    // The condominium and the assembly that the three points refer to.
    a.esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'UNO')"));
    a.esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (7, 1)"));
    aggiungiPunto(a, 1, QStringLiteral("PUNTO UNO"), 10.5);
    // Point 2 has no approvano, so "duplicate, blank field stays blank" can check that a NULL is
    // copied as NULL.
    aggiungiPunto(a, 2, QStringLiteral("PUNTO DUE"), QVariant());
    aggiungiPunto(a, 3, QStringLiteral("PUNTO TRE"), 30.0);
}

// Titles of the message boxes the environment recorded, in the order they were shown, so a test
// can compare a whole sequence with one QStringList.
QStringList titoli(const AmbienteProva &a)
{
    // The global qualifier reaches the support helper that takes the message list.
    return ::titoli(a.messaggi);
}

} // namespace

// Each slot builds its own FinestraProva as a local, so the window is destroyed before cleanup
// resets the environment it uses.
class TestRecordForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void apertura();
    void genereEAvviso_data();
    void genereEAvviso();
    void statoElaborazioneIntero();
    void cicloDiModifica_data();
    void cicloDiModifica();
    void tasti_data();
    void tasti();
    void tastoArrivaAncheAlCampo();
    void invioPassaAlCampoSuccessivo();
    void calcolatriceEChiusura_data();
    void calcolatriceEChiusura();
    void pannelliPerModo();
    void pannelliComeTasti();
    void dirittiRidotti();
    void testiConRecordsetVuoto();
    void primoScriveSulloSfondo();
    void normalizzazioneInUscita_data();
    void normalizzazioneInUscita();
    void normalizzazioneAlSalvataggio_data();
    void normalizzazioneAlSalvataggio();
    void chiavePresaDaUnAltraPostazione();
    void chiaveSolaLettura();
    void caselleSenzaRecord_data();
    void caselleSenzaRecord();
    void adattamentoFermaIlSalvataggio();
    void adattamentoNonRiuscitoChiudeDopoAverloDetto();
    void recordCancellatoDaUnAltraPostazione();
    void nuovoIdNonDisponibile();
    void controlloCaratteri();
    void refresh();
    void apertaInInserimentoUnaVolta();
    void tabellaNonConforme();
    void fileMenuScrittoSeManca();

private:
    // Recreated in init and reset in cleanup, so message records, beeps, queued replies and rows
    // never carry over from one test to the next.
    std::unique_ptr<AmbienteProva> m_ambiente;
};

void TestRecordForm::init()
{
    m_ambiente = std::make_unique<AmbienteProva>();
}

void TestRecordForm::cleanup()
{
    m_ambiente.reset();
}

// The status box shows the long operation's text whole the moment it is written, before
// any layout pass.
void TestRecordForm::statoElaborazioneIntero()
{
    treRighe(*m_ambiente);
    FinestraProva w;
    mostra(w);
    // The text is checked straight after setText, with no event processing, to show it fits
    // without waiting for a layout pass.
    w.lblStatus()->setText(TestoElaborazione);
    // An empty result is taken as the text fitting whole; anything else is printed as the failure
    // message.
    const QString tagliato = TextFits::label(w.lblStatus());
    QVERIFY2(tagliato.isEmpty(), qPrintable(tagliato));
}

void TestRecordForm::apertura()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    // The window opens in browsing mode.
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    // The doubled backslash in the literal is one backslash on screen. At opening the text has no
    // leading blank, unlike the " Record: n\m" written after a move.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("Record: 1\\3"));
    // Caption, ten blanks, then the suffix naming the source file; genereEAvviso shows how the
    // kind of window changes this.
    QCOMPARE(w.windowTitle(), QStringLiteral("Prova") + QString(10, QLatin1Char(' ')) + QStringLiteral(" - (FinestraProva.cpp)"));
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("PUNTO UNO"));
    // The number appears with a comma as decimal separator: 10.5 in the table reads "10,5".
    QCOMPARE(w.TxtFields(2)->text(), QStringLiteral("10,5"));
    QCOMPARE(w.TxtFields(3)->text(), QStringLiteral("01/03/2024"));
    // Length limits: text fields their size, dates 10.
    QCOMPARE(w.TxtFields(1)->maxLength(), 255);
    // The date box is limited to ten characters, the length of dd/MM/yyyy.
    QCOMPARE(w.TxtFields(3)->maxLength(), 10);
    // F5 is bound as the add item's shortcut.
    QCOMPARE(w.voceMenu(QStringLiteral("MnuAdd"))->shortcut(), QKeySequence(Qt::Key_F5));
    // While browsing, the store, cancel and save items are hidden and only the exit item is shown;
    // the hidden item is disabled as well.
    QVERIFY(!w.voceMenu(QStringLiteral("MnuUpdate"))->isVisible());
    QVERIFY(!w.voceMenu(QStringLiteral("MnuUpdate"))->isEnabled());
    QVERIFY(!w.voceMenu(QStringLiteral("MnuAnnulla"))->isVisible());
    QVERIFY(!w.voceMenu(QStringLiteral("MnuSalva"))->isVisible());
    QVERIFY(w.voceMenu(QStringLiteral("MnuEsci"))->isVisible());
    QVERIFY(!w.voceMenu(QStringLiteral("MnuNascosto"))->isEnabled());
    QCOMPARE(w.findChild<QWidget *>(QStringLiteral("cmdFirst"))->toolTip(), QStringLiteral("Va all'inizio del RecordSet"));
    QCOMPARE(w.findChild<QWidget *>(QStringLiteral("cmdLast"))->toolTip(), QStringLiteral("Va all'ultimo record del RecordSet"));
    // Opening on the first record writes the activity panel of the background window.
    QCOMPARE(a.sfondo().testoPannelloStato(Sfondo::PannelloAttivita), QStringLiteral("Procedura FinestraProva in esecuzione"));
    QVERIFY(a.messaggi.isEmpty());
}

// What each kind of window changes (the caption's suffix, the "&Record" menu and the key
// panels, the record-position text), and the banner: shown with the window's text and
// hidden at closing; a window without a banner leaves the one on the background alone.
void TestRecordForm::genereEAvviso_data()
{
    // One row per kind of window, plus a Completa window with no banner text of its own.
    QTest::addColumn<RecordForm::Genere>("genere");
    QTest::addColumn<QString>("avviso");
    QTest::addColumn<QString>("suffisso");  // after the caption and ten blanks
    QTest::addColumn<bool>("menuRecord");   // "&Record" and the key panels shown
    QTest::addColumn<QString>("stato");     // after a move to the second record

    // The trailing blank is part of the banner text compared later.
    const QString banner = QStringLiteral("Gestione Prova ");
    // Only the full kind puts a blank before "Record:" after a move; compact and consultation
    // windows do not.
    QTest::newRow("completa") << RecordForm::Genere::Completa << banner << QStringLiteral(" - (FinestraProva.cpp)")
                              << true << QStringLiteral(" Record: 2\\3");
    QTest::newRow("compatta") << RecordForm::Genere::Compatta << banner << QStringLiteral("(FinestraProva.cpp)")
                              << true << QStringLiteral("Record: 2\\3");
    // An empty suffix means the title is the bare caption, without the ten blanks.
    QTest::newRow("consultazione") << RecordForm::Genere::Consultazione << banner << QString() << false
                                   << QStringLiteral("Record: 2\\3");
    QTest::newRow("senza avviso") << RecordForm::Genere::Completa << QString() << QStringLiteral(" - (FinestraProva.cpp)")
                                  << true << QStringLiteral(" Record: 2\\3");
}

void TestRecordForm::genereEAvviso()
{
    QFETCH(RecordForm::Genere, genere);
    QFETCH(QString, avviso);
    QFETCH(QString, suffisso);
    QFETCH(bool, menuRecord);
    QFETCH(QString, stato);

    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    const QString sotto = QStringLiteral("Elenco sottostante");
    // A banner already on the background, so the test can tell whether the window replaces it and
    // what is left after closing.
    ProcedureComuni::MostraAvviso(sotto);
    auto *banner = a.sfondo().findChild<QLabel *>(QStringLiteral("Avviso"));
    QVERIFY(banner);

    // Starts from the frame's usual settings and changes only kind and banner text.
    FinestraProva::Impostazioni impostazioni = FinestraProva::impostazioni();
    impostazioni.genere = genere;
    impostazioni.avviso = avviso;
    FinestraProva w(impostazioni);
    mostra(w);
    // With no suffix the title must be exactly "Prova".
    QCOMPARE(w.windowTitle(),
             suffisso.isEmpty() ? QStringLiteral("Prova") : QStringLiteral("Prova") + QString(10, QLatin1Char(' ')) + suffisso);
    QCOMPARE(w.voceMenu(QStringLiteral("MnuView"))->isVisible(), menuRecord);
    QCOMPARE(w.StatusBar1()->isHidden(), !menuRecord);
    // The window's own text replaces the banner; with none, the earlier text stays and is still
    // shown.
    QCOMPARE(banner->text(), avviso.isEmpty() ? sotto : avviso);
    QVERIFY(!banner->isHidden());

    // Moves to the second record so the position text for this kind of window can be compared.
    w.cmdNext_Click();
    QCOMPARE(w.lblStatus()->text(), stato);

    w.MnuClose_Click();
    // Closing hides the banner only when the window had put up its own; the text left is the same
    // either way.
    QCOMPARE(banner->isHidden(), !avviso.isEmpty());
    QCOMPARE(banner->text(), avviso.isEmpty() ? sotto : avviso);
}

// The edit cycle, step by step through keys, menus and boxes: what the table holds after
// it, the mode, the status label and the background message boxes shown on the way.
void TestRecordForm::cicloDiModifica_data()
{
    // Steps, then the replies used by the message boxes in order (1 is the first button, 2 the
    // second).
    QTest::addColumn<QStringList>("passi");
    // Each reply in the list must be used: the test checks the queue is empty afterwards.
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<int>("righe");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QStringList>("messaggi");
    // Compared with the window's aggiornamenti counter: 1 for saves with F12, the save panel or
    // the save menu, 0 for the Record menu's store item, for moves and for duplicates.
    QTest::addColumn<int>("aggiornamenti");

    const QString uno = QStringLiteral("SELECT ordinegiorno FROM OrdineGiorno WHERE Id = 1");
    // Joins text, approvano, date and assembly with '|' and writes '-' for NULL, so one string
    // checks the whole new record 4.
    const QString nuovo = QStringLiteral("SELECT ordinegiorno || '|' || ifnull(approvano, '-') || '|' || DataInserimento "
                                         "|| '|' || ifnull(IdAssemblea, '-') FROM OrdineGiorno WHERE Id = 4");
    // Row count, for cases where only whether a row was stored matters.
    const QString conta = QStringLiteral("SELECT count(*) FROM OrdineGiorno");
    const QStringList annullo{QStringLiteral("Annullo Movimento")};
    const QStringList cancellazione{QStringLiteral("Cancellazione Record ...")};
    const QStringList salvataggio{QStringLiteral("Salvataggio non riuscito")};

    // Reply 1 confirms the cancel: back to browsing on record 1, nothing stored. Reply 2 in the
    // next row keeps the window inserting on 4\4.
    QTest::newRow("add, cancel OK") << QStringList{"F5", "scrivi:1:nuovo", "F10"} << QList<int>{1} << 3 << "V"
                                    << " Record: 1\\3" << conta << "3" << annullo << 0;
    QTest::newRow("add, cancel ANNULLA") << QStringList{"F5", "F10"} << QList<int>{2} << 3 << "I" << " Record: 4\\4"
                                         << conta << "3" << annullo << 0;
    // Typed text is stored in capitals and "12,5" as 12.5; the date is today's and the assembly is
    // left NULL.
    QTest::newRow("add, save") << QStringList{"F5", "scrivi:1:nuovo punto", "scrivi:2:12,5", "F12"} << QList<int>{} << 4
                               << "V" << " Record: 4\\4" << nuovo << "NUOVO PUNTO|12.5|" + Oggi + "|-" << QStringList{}
                               << 1;
    QTest::newRow("add with the panel, save with the panel")
        << QStringList{"pannello:1", "scrivi:1:punto", "pannello:7"} << QList<int>{} << 4 << "V" << " Record: 4\\4"
        << conta << "4" << QStringList{} << 1;
    QTest::newRow("modify, save") << QStringList{"menu:mnuModifica", "scrivi:1:cambiato", "menu:MnuSalva"} << QList<int>{}
                                  << 3 << "V" << " Record: 1\\3" << uno << "cambiato" << QStringList{} << 1;
    QTest::newRow("modify, store from the Record menu")
        << QStringList{"menu:mnuModifica", "scrivi:1:cambiato", "menu:MnuUpdate"} << QList<int>{} << 3 << "V"
        << " Record: 1\\3" << uno << "cambiato" << QStringList{} << 0;
    QTest::newRow("modify, cancel") << QStringList{"menu:mnuModifica", "scrivi:1:cambiato", "menu:MnuAnnulla"}
                                    << QList<int>{1} << 3 << "V" << " Record: 1\\3" << uno << "PUNTO UNO" << annullo << 0;
    // A duplicate copies text, value, date and assembly 7 of the record shown, under the next key,
    // 4.
    QTest::newRow("duplicate") << QStringList{"menu:mnuDuplica"} << QList<int>{} << 4 << "V" << " Record: 4\\4" << nuovo
                               << "PUNTO UNO|10.5|2024-03-01|7" << QStringList{} << 0;
    QTest::newRow("duplicate, blank field stays blank")
        << QStringList{"Down", "menu:mnuDuplica"} << QList<int>{} << 4 << "V" << " Record: 4\\4" << nuovo
        << "PUNTO DUE|-|2024-03-02|7" << QStringList{} << 0;
    // After a delete the label has no leading blank; reply 1 is CANCELLA, reply 2 ANNULLA.
    QTest::newRow("delete, CANCELLA") << QStringList{"F3"} << QList<int>{1} << 2 << "V" << "Record: 1\\2"
                                      << "SELECT count(*) FROM OrdineGiorno WHERE Id = 1" << "0" << cancellazione << 0;
    QTest::newRow("delete, ANNULLA") << QStringList{"F3"} << QList<int>{2} << 3 << "V" << "Record: 1\\3"
                                     << "SELECT count(*) FROM OrdineGiorno WHERE Id = 1" << "1" << cancellazione << 0;
    // Deleting the last record shows the first again.
    QTest::newRow("delete the last, back to the first")
        << QStringList{"End", "F3"} << QList<int>{1} << 2 << "V" << "Record: 1\\2"
        << "SELECT count(*) FROM OrdineGiorno WHERE Id = 3" << "0" << cancellazione << 0;
    // Deleting record 2 of 3 shows the one after it, which is now the second of two.
    QTest::newRow("delete from the middle shows the next")
        << QStringList{"Down", "F3"} << QList<int>{1} << 2 << "V" << "Record: 2\\2"
        << "SELECT count(*) FROM OrdineGiorno WHERE Id = 2" << "0" << cancellazione << 0;
    // Letters in the number box make the save fail: the window stays inserting on the new record
    // and nothing is stored.
    QTest::newRow("save refused keeps the new record") << QStringList{"F5", "scrivi:2:abc", "F12"} << QList<int>{} << 3
                                                       << "I" << " Record: 4\\4" << conta << "3" << salvataggio << 0;
    // The same new record, corrected in place, is then saved with the second F12; the failed save
    // is not counted in aggiornamenti.
    QTest::newRow("save refused, corrected, saved")
        << QStringList{"F5", "scrivi:2:abc", "F12", "scrivi:2:5", "F12"} << QList<int>{} << 4 << "V" << " Record: 4\\4"
        << conta << "4" << salvataggio << 1;
    // Text typed while browsing is stored when the window moves away from the record.
    QTest::newRow("typed while browsing is stored by the move")
        << QStringList{"scrivi:1:a mano", "Down"} << QList<int>{} << 3 << "V" << " Record: 2\\3" << uno << "a mano"
        << QStringList{} << 0;
}

void TestRecordForm::cicloDiModifica()
{
    QFETCH(QStringList, passi);
    QFETCH(QList<int>, risposte);
    QFETCH(int, righe);
    QFETCH(QString, modo);
    QFETCH(QString, stato);
    QFETCH(QString, sql);
    QFETCH(QString, valore);
    QFETCH(QStringList, messaggi);
    QFETCH(int, aggiornamenti);

    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    // Replies must be queued before the steps run, since each box takes its reply as it opens.
    a.risposte.assign(risposte.begin(), risposte.end());
    Passi::esegui(w, passi);

    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno")), righe);
    QCOMPARE(w.Modo(), modo);
    QCOMPARE(w.lblStatus()->text(), stato);
    QCOMPARE(a.db().scalar(sql).toString(), valore);
    // The titles of every box shown, in order; an empty list means no box was shown.
    QCOMPARE(titoli(a), messaggi);
    QCOMPARE(w.aggiornamenti, aggiornamenti);
    QVERIFY(a.risposte.empty());
    // Each mode with its menus and panels.
    const bool modifica = modo != QLatin1String("V");
    // Every mode other than "V" disables the Record menu, shows cancel, hides panel 1, shows panel
    // 7 and disables picStatBox.
    QCOMPARE(w.voceMenu(QStringLiteral("MnuView"))->isEnabled(), !modifica);
    QCOMPARE(w.voceMenu(QStringLiteral("MnuAnnulla"))->isVisible(), modifica);
    QCOMPARE(w.StatusBar1()->isPanelShown(1), !modifica);
    QCOMPARE(w.StatusBar1()->isPanelShown(7), modifica);
    QCOMPARE(w.picStatBox()->isEnabled(), !modifica);
}

// Keys in each mode: what they do to the window, and whether they beep.
void TestRecordForm::tasti_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<int>("beep");
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("modo");

    // Down and PgDown each move one record; End and Ctrl+Down go to the last.
    QTest::newRow("V Down") << QStringList{"Down"} << 0 << " Record: 2\\3" << "V";
    QTest::newRow("V PgDown") << QStringList{"PgDown"} << 0 << " Record: 2\\3" << "V";
    QTest::newRow("V End") << QStringList{"End"} << 0 << " Record: 3\\3" << "V";
    QTest::newRow("V Ctrl+Down") << QStringList{"Ctrl+Down"} << 0 << " Record: 3\\3" << "V";
    QTest::newRow("V Ctrl+PgUp") << QStringList{"End", "Ctrl+PgUp"} << 0 << " Record: 1\\3" << "V";
    QTest::newRow("V Ctrl+Shift+Up is Up") << QStringList{"End", "Ctrl+Shift+Up"} << 0 << " Record: 2\\3" << "V";
    QTest::newRow("V Home") << QStringList{"End", "Home"} << 0 << " Record: 1\\3" << "V";
    // Up on the first record wraps to the last and beeps once; Down on the last wraps to the
    // first.
    QTest::newRow("V Up on the first wraps") << QStringList{"Up"} << 1 << " Record: 3\\3" << "V";
    QTest::newRow("V Down on the last wraps") << QStringList{"End", "Down"} << 1 << " Record: 1\\3" << "V";
    // F10 and F12 have nothing to cancel or save while browsing: a beep, and the label keeps its
    // opening text with no leading blank.
    QTest::newRow("V F10 beeps") << QStringList{"F10"} << 1 << "Record: 1\\3" << "V";
    QTest::newRow("V F12 beeps") << QStringList{"F12"} << 1 << "Record: 1\\3" << "V";
    QTest::newRow("V F6 nothing") << QStringList{"F6"} << 0 << "Record: 1\\3" << "V";
    // While inserting, moving keys are ignored silently, while F3, F4, F5, F7 and F8 beep.
    QTest::newRow("I Down nothing") << QStringList{"F5", "Down"} << 0 << " Record: 4\\4" << "I";
    QTest::newRow("I Home nothing") << QStringList{"F5", "Home"} << 0 << " Record: 4\\4" << "I";
    QTest::newRow("I Ctrl+Up nothing") << QStringList{"F5", "Ctrl+Up"} << 0 << " Record: 4\\4" << "I";
    QTest::newRow("I F3 beeps") << QStringList{"F5", "F3"} << 1 << " Record: 4\\4" << "I";
    QTest::newRow("I F4 beeps") << QStringList{"F5", "F4"} << 1 << " Record: 4\\4" << "I";
    QTest::newRow("I F5 beeps") << QStringList{"F5", "F5"} << 1 << " Record: 4\\4" << "I";
    QTest::newRow("I F7 beeps") << QStringList{"F5", "F7"} << 1 << " Record: 4\\4" << "I";
    QTest::newRow("I F8 beeps") << QStringList{"F5", "F8"} << 1 << " Record: 4\\4" << "I";
}

void TestRecordForm::tasti()
{
    QFETCH(QStringList, passi);
    QFETCH(int, beep);
    QFETCH(QString, stato);
    QFETCH(QString, modo);
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    Passi::esegui(w, passi);
    // Beeps are counted by the environment, so 0 also proves that a key did nothing audible.
    QCOMPARE(a.beep, beep);
    QCOMPARE(w.lblStatus()->text(), stato);
    QCOMPARE(w.Modo(), modo);
    QVERIFY(a.messaggi.isEmpty());
    QVERIFY(w.isVisible());
}

void TestRecordForm::tastoArrivaAncheAlCampo()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    // A key pressed in a box reaches both the window and the box.
    QLineEdit *casella = w.TxtFields(1);
    casella->setFocus();
    QTest::keyClick(casella, Qt::Key_End);
    // The window moved to the last record, and the box then took End for itself.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 3\\3"));
    QCOMPARE(casella->text(), QStringLiteral("PUNTO TRE"));
    // The cursor at the end of the text shows the box also handled End.
    QCOMPARE(casella->cursorPosition(), int(casella->text().size()));
    // One move recorded, to position 3.
    QCOMPARE(w.spostamenti, QList<int>{3});
}

void TestRecordForm::invioPassaAlCampoSuccessivo()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    w.TxtFields(1)->setFocus();
    // Return moves the focus on instead of closing the window or changing the text.
    QTest::keyClick(w.TxtFields(1), Qt::Key_Return);
    // Retried, as the focus may change only once events are processed.
    QTRY_COMPARE(QApplication::focusWidget(), w.TxtFields(2));
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("PUNTO UNO"));
    QVERIFY(w.isVisible());
}

void TestRecordForm::calcolatriceEChiusura_data()
{
    // Whether the window is still shown, calculator requests made through the launcher, and rows
    // in the table.
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<bool>("aperta");
    QTest::addColumn<int>("calcolatrici");
    QTest::addColumn<int>("righe");
    // F2 asks for one calculator while browsing or inserting, and the window stays open.
    QTest::newRow("F2 browsing") << QStringList{"F2"} << true << 1 << 3;
    QTest::newRow("F2 inserting") << QStringList{"F5", "F2"} << true << 1 << 3;
    QTest::newRow("F11 browsing") << QStringList{"F11"} << false << 0 << 3;
    // F11 and Esc close the window even while inserting, and what was typed is not stored.
    QTest::newRow("F11 inserting, nothing stored") << QStringList{"F5", "scrivi:1:x", "F11"} << false << 0 << 3;
    QTest::newRow("Esc inserting, nothing stored") << QStringList{"F5", "scrivi:1:x", "Esc"} << false << 0 << 3;
    QTest::newRow("Chiudi") << QStringList{"menu:MnuClose"} << false << 0 << 3;
    QTest::newRow("Esci") << QStringList{"menu:MnuEsci"} << false << 0 << 3;
    // Panel 6, "Griglia", neither closes the window nor asks for a calculator.
    QTest::newRow("panel click is no Esc") << QStringList{"pannello:6"} << true << 0 << 3;
}

void TestRecordForm::calcolatriceEChiusura()
{
    QFETCH(QStringList, passi);
    QFETCH(bool, aperta);
    QFETCH(int, calcolatrici);
    QFETCH(int, righe);
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    Passi::esegui(w, passi);
    // chiusure counts closes: exactly one for each case that closes the window, none otherwise.
    QCOMPARE(w.isVisible(), aperta);
    QCOMPARE(w.chiusure, aperta ? 0 : 1);
    QCOMPARE(int(a.launcher.requests.size()), calcolatrici);
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno")), righe);
}

void TestRecordForm::pannelliPerModo()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    PanelStatusBar *barra = w.StatusBar1();
    // Seven panels, numbered from 1, with the texts below in order.
    QCOMPARE(barra->panelCount(), 7);
    const QStringList testi{"F5 New", "F4 Ricerca", "F7 Ric.Successiva", "F3 Cancella", "F10 Annulla", "Griglia", "F12 Salva"};
    for (int p = 1; p <= 7; ++p)
        QCOMPARE(barra->panelText(p), testi.at(p - 1));
    QCOMPARE(barra->panelToolTip(1), QStringLiteral("Aggiunge un Nuovo Record "));

    auto mostrati = [barra] {
        QList<int> m;
        for (int p = 1; p <= barra->panelCount(); ++p)
            if (barra->isPanelShown(p))
                m << p;
        return m;
    };
    // Browsing shows panels 1 to 4, and panel 6 is disabled.
    QCOMPARE(mostrati(), (QList<int>{1, 2, 3, 4}));
    QVERIFY(!barra->isPanelEnabled(6));

    Passi::esegui(w, {"F5"});
    // Inserting shows only cancel and save; the Record menu and exit are unavailable and
    // picStatBox is disabled.
    QCOMPARE(mostrati(), (QList<int>{5, 7}));
    QVERIFY(!w.voceMenu(QStringLiteral("MnuView"))->isEnabled());
    QVERIFY(!w.voceMenu(QStringLiteral("MnuEsci"))->isVisible());
    QVERIFY(!w.voceMenu(QStringLiteral("MnuEsci"))->isEnabled());
    QVERIFY(w.voceMenu(QStringLiteral("MnuAnnulla"))->isVisible());
    QVERIFY(w.voceMenu(QStringLiteral("MnuSalva"))->isVisible());
    QVERIFY(!w.picStatBox()->isEnabled());

    // Reply 1 confirms the cancel started from panel 5, which brings back the browsing panels.
    a.risposte = {1};
    Passi::esegui(w, {"pannello:5"});
    QCOMPARE(titoli(a), QStringList{QStringLiteral("Annullo Movimento")});
    QCOMPARE(mostrati(), (QList<int>{1, 2, 3, 4}));
    QVERIFY(w.voceMenu(QStringLiteral("MnuView"))->isEnabled());
    QVERIFY(w.picStatBox()->isEnabled());

    // "Modifica" shows the save and cancel items and changes nothing else.
    Passi::esegui(w, {"menu:mnuModifica"});
    // "Modifica" leaves the window in browsing mode with the same panels.
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    QCOMPARE(mostrati(), (QList<int>{1, 2, 3, 4}));
    for (const char *nome : {"MnuUpdate", "MnuSalva", "MnuAnnulla"}) {
        QVERIFY(w.voceMenu(QString::fromLatin1(nome))->isVisible());
        QVERIFY(w.voceMenu(QString::fromLatin1(nome))->isEnabled());
    }
    // After a save the Record menu's "&Salva" stays.
    Passi::esegui(w, {"menu:MnuSalva"});
    // After the save the "&Salva" item is hidden again while the Record menu's store item stays
    // shown.
    QVERIFY(!w.voceMenu(QStringLiteral("MnuSalva"))->isVisible());
    QVERIFY(w.voceMenu(QStringLiteral("MnuUpdate"))->isVisible());
}

void TestRecordForm::pannelliComeTasti()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    // "Griglia" names no key: nothing, not even a beep.
    w.StatusBar1_PanelClick(6);
    QCOMPARE(a.beep, 0);
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    // A panel that the mode hides still acts as its key when clicked: F12 while browsing beeps.
    w.StatusBar1_PanelClick(7);
    QCOMPARE(a.beep, 1);
    // F3 through its panel asks, as the key does.
    a.risposte = {2};
    // Reply 2 is ANNULLA, so nothing is deleted; only the question is checked.
    Passi::esegui(w, {"pannello:4"});
    QCOMPARE(titoli(a), QStringList{QStringLiteral("Cancellazione Record ...")});
    const MessaggioVisto &m = a.messaggi.first();
    QCOMPARE(m.testo, QStringLiteral("Questo Record potrebbe essere \nrelazionato ad altri movimenti.\nSei sicuro di voler cancellare?"));
    QCOMPARE(m.pulsanti, (QStringList{"CANCELLA", "ANNULLA"}));
    // The default button is the second, ANNULLA, so accepting the box without choosing deletes
    // nothing.
    QCOMPARE(m.predefinito, 2);
}

void TestRecordForm::dirittiRidotti()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    // The level is global and is read when each window is built.
    VariabiliComuni::LivelloUtente = 3; // may add, may not delete
    FinestraProva w;
    mostra(w);
    QVERIFY(w.voceMenu(QStringLiteral("MnuAdd"))->isEnabled());
    QVERIFY(!w.voceMenu(QStringLiteral("MnuDelete"))->isEnabled());
    QVERIFY(!w.StatusBar1()->isPanelEnabled(4));
    // F3 beeps and asks nothing when deleting is not allowed.
    Passi::esegui(w, {"F3"});
    QCOMPARE(a.beep, 1);
    QVERIFY(a.messaggi.isEmpty());
    a.risposte = {1};
    Passi::esegui(w, {"F5", "F10"});
    // Cancelling the new record shows panel 4 again, still disabled by the user level.
    QVERIFY(w.StatusBar1()->isPanelShown(4));
    QVERIFY(!w.StatusBar1()->isPanelEnabled(4));

    // At level 2 adding and duplicating are disabled as well; this is checked without showing the
    // window.
    VariabiliComuni::LivelloUtente = 2;
    FinestraProva senzaDiritti;
    QVERIFY(!senzaDiritti.voceMenu(QStringLiteral("MnuAdd"))->isEnabled());
    QVERIFY(!senzaDiritti.voceMenu(QStringLiteral("mnuDuplica"))->isEnabled());
    QVERIFY(!senzaDiritti.StatusBar1()->isPanelEnabled(1));
}

void TestRecordForm::testiConRecordsetVuoto()
{
    AmbienteProva &a = *m_ambiente;
    // No rows are seeded: the window opens on an empty recordset.
    FinestraProva w;
    mostra(w);
    // The label differs by the way it was reached: "RecordSet Vuoto!!" at opening, " RecordSet
    // Vuoto" after End, " RecordSet Vuoto!!" after Down.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("RecordSet Vuoto!!"));
    Passi::esegui(w, {"End"});
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" RecordSet Vuoto"));
    Passi::esegui(w, {"Down"});
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" RecordSet Vuoto!!"));
    // Each move on an empty recordset records position 0.
    QCOMPARE(w.spostamenti, (QList<int>{0, 0}));
    QCOMPARE(a.beep, 0);
    // Deleting and duplicating with no record beep once each and open no box.
    Passi::esegui(w, {"F3", "menu:mnuDuplica"});
    QCOMPARE(a.beep, 2);
    QVERIFY(a.messaggi.isEmpty());
    // Adding on an empty recordset leaves the label; cancelling writes the empty form.
    Passi::esegui(w, {"F5"});
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" RecordSet Vuoto!!"));
    // The new record's key box shows 1, the first key in an empty table.
    QCOMPARE(w.TxtFields(0)->text(), QStringLiteral("1"));
    a.risposte = {1};
    Passi::esegui(w, {"F10"});
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" RecordSet Vuoto!!"));
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    QCOMPARE(w.spostamenti, (QList<int>{0, 0}));
    // The only record deleted: the plain empty form.
    Passi::esegui(w, {"F5", "scrivi:1:solo", "F12"});
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 1\\1"));
    a.risposte = {1};
    Passi::esegui(w, {"F3"});
    // After the only record is deleted the label returns to its opening text, with no leading
    // blank.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("RecordSet Vuoto!!"));
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno")), 0);
}

void TestRecordForm::primoScriveSulloSfondo()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    Passi::esegui(w, {"Down"});
    // Leaving the first record clears the background's activity panel; coming back writes it
    // again.
    QCOMPARE(a.sfondo().testoPannelloStato(Sfondo::PannelloAttivita), QString());
    Passi::esegui(w, {"Home"});
    QCOMPARE(a.sfondo().testoPannelloStato(Sfondo::PannelloAttivita), QStringLiteral("Procedura FinestraProva in esecuzione"));
    // Moves recorded: to 2, then back to 1.
    QCOMPARE(w.spostamenti, (QList<int>{2, 1}));
}

void TestRecordForm::normalizzazioneInUscita_data()
{
    QTest::addColumn<QStringList>("prima");
    QTest::addColumn<QString>("atteso");
    // Leaving the box with Tab while inserting writes capitals, turns the apostrophe after DELL
    // into a typographic one and the final "e'" into "È".
    QTest::newRow("inserting") << QStringList{"F5"} << QStringLiteral("DELL\u2019ACQUA E PERCHÈ");
    // While browsing, even after "Modifica", the text stays as typed.
    QTest::newRow("browsing") << QStringList{} << QStringLiteral("dell'acqua e perche'");
    QTest::newRow("after Modifica, still browsing") << QStringList{"menu:mnuModifica"} << QStringLiteral("dell'acqua e perche'");
}

void TestRecordForm::normalizzazioneInUscita()
{
    QFETCH(QStringList, prima);
    QFETCH(QString, atteso);
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    Passi::esegui(w, prima);
    Passi::esegui(w, {"scrivi:1:dell'acqua e perche'", "Tab"});
    QCOMPARE(w.TxtFields(1)->text(), atteso);
}

// Every store in an edit mode normalises the box that still has the focus, as leaving it
// would: the same keystrokes store the same text, Tab pressed or not.
void TestRecordForm::normalizzazioneAlSalvataggio_data()
{
    QTest::addColumn<QStringList>("prima");
    QTest::addColumn<QString>("salva");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("atteso");

    // The form expected from every save route while inserting.
    const QString normalizzato = QStringLiteral("CONDOMINIO L\u2019AQUILA E PERCHÈ");
    QTest::newRow("F12") << QStringList{"F5"} << "F12" << 4 << normalizzato;
    QTest::newRow("the F12 Salva panel") << QStringList{"F5"} << "pannello:7" << 4 << normalizzato;
    QTest::newRow("&Salva   (F12)") << QStringList{"F5"} << "menu:MnuSalva" << 4 << normalizzato;
    // The hidden save item still saves and normalises when triggered.
    QTest::newRow("the hidden &Salva   (F12)") << QStringList{"F5"} << "menu:MnuSalva2" << 4 << normalizzato;
    // Record 1 is changed in browsing mode, so its text is stored as typed.
    QTest::newRow("after Modifica, still browsing: as typed")
        << QStringList{"menu:mnuModifica"} << "menu:MnuSalva" << 1 << QStringLiteral("condominio l'aquila e perche'");
}

void TestRecordForm::normalizzazioneAlSalvataggio()
{
    QFETCH(QStringList, prima);
    QFETCH(QString, salva);
    QFETCH(int, id);
    QFETCH(QString, atteso);
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    Passi::esegui(w, prima);
    Passi::esegui(w, {"scrivi:1:condominio l'aquila e perche'"});
    // The box still has the focus when the save runs, so nothing has been normalised by leaving
    // it.
    QCOMPARE(QApplication::focusWidget(), w.TxtFields(1));
    Passi::esegui(w, {salva});
    // Every save route ends in browsing mode.
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    // Compared byte for byte: the table's own comparison ignores letter case.
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT ordinegiorno FROM OrdineGiorno WHERE Id = ?"), {id}).toString(), atteso);
}

// Two workstations press F5 on the same table and get the same new key; the second to save
// takes the next free key, shows it and stores its record under it.
void TestRecordForm::chiavePresaDaUnAltraPostazione()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    AppError errore;
    // A second connection to the same database file acts as another workstation.
    std::unique_ptr<Connection> altra = Connection::open(a.percorsoDatabase(), TestPassword, &errore);
    QVERIFY2(altra, qPrintable(errore.description));
    FinestraProva w;
    mostra(w);
    Passi::esegui(w, {"F5", "scrivi:1:mio punto"});
    // F5 takes the next free key, 4, at the moment the record is started.
    QCOMPARE(w.TxtFields(0)->text(), QStringLiteral("4"));
    // The other workstation stores its own row under key 4 before this one saves.
    QVERIFY(altra->exec(QStringLiteral("INSERT INTO OrdineGiorno (Id, ordinegiorno) VALUES (4, 'ALTRA POSTAZIONE')"), {},
                        &errore));
    // Saving takes key 5 without any message box.
    Passi::esegui(w, {"F12"});
    QCOMPARE(titoli(a), QStringList());
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    QCOMPARE(w.TxtFields(0)->text(), QStringLiteral("5"));
    QCOMPARE(w.aggiornamenti, 1);
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT ordinegiorno FROM OrdineGiorno WHERE Id = 4")).toString(),
             QStringLiteral("ALTRA POSTAZIONE"));
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT ordinegiorno FROM OrdineGiorno WHERE Id = 5")).toString(),
             QStringLiteral("MIO PUNTO"));
    // Four records: the window's three plus its new one; the row stored through the other
    // connection is not counted.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 4\\4"));
}

// The frame's setting: the box bound to the key cannot be typed in, in any mode; windows
// without it keep an editable key box.
void TestRecordForm::chiaveSolaLettura()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    {
        // Built and destroyed in its own block, before the read-only window is made.
        FinestraProva libera;
        QVERIFY(!libera.TxtFields(0)->isReadOnly());
    }
    FinestraProva::Impostazioni impostazioni = FinestraProva::impostazioni();
    impostazioni.chiaveSolaLettura = true;
    FinestraProva w(impostazioni);
    mostra(w);
    QVERIFY(w.TxtFields(0)->isReadOnly());
    QVERIFY(!w.TxtFields(1)->isReadOnly());
    // Types 9 in the key box while browsing, moves, then adds a record and types 9 there too
    // before saving.
    Passi::esegui(w, {"scrivi:0:9", "Down", "F5", "scrivi:0:9", "F12"});
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE Id = 9")), 0);
    // Records 1 and 4 exist: the browsed record kept key 1 and the new one got the generated 4.
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE Id IN (1, 4)")), 2);
}

// With no current record and no new one started the data boxes take no typing and F12
// says how to add a record; a new record, or a record shown, makes them writable again.
// The key box of chiaveSolaLettura stays read-only throughout.
void TestRecordForm::caselleSenzaRecord_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<bool>("bloccate");
    QTest::addColumn<int>("righe");
    QTest::addColumn<QStringList>("messaggi");

    const QStringList annullo{QStringLiteral("Annullo Movimento")};
    // Columns: steps, queued replies, whether the data boxes are read-only at the end, rows
    // stored, and titles of the boxes shown.
    QTest::newRow("empty at opening") << QStringList{} << QList<int>{} << true << 0 << QStringList{};
    QTest::newRow("F12 tells how to add") << QStringList{"scrivi:1:perso", "F12"} << QList<int>{} << true << 0
                                          << QStringList{QStringLiteral("Salvataggio")};
    QTest::newRow("the panel F12 too") << QStringList{"pannello:7"} << QList<int>{} << true << 0
                                       << QStringList{QStringLiteral("Salvataggio")};
    QTest::newRow("F5 unlocks") << QStringList{"F5"} << QList<int>{} << false << 0 << QStringList{};
    // Reply 1 confirms the cancel, and with no record the boxes lock again; reply 2 keeps the new
    // record and its writable boxes.
    QTest::newRow("add cancelled locks again") << QStringList{"F5", "F10"} << QList<int>{1} << true << 0 << annullo;
    QTest::newRow("add refused by ANNULLA stays open") << QStringList{"F5", "F10"} << QList<int>{2} << false << 0 << annullo;
    QTest::newRow("record stored stays open") << QStringList{"F5", "scrivi:1:uno", "F12"} << QList<int>{} << false << 1
                                              << QStringList{};
    // Reply 1 confirms the delete of the only record, which locks the boxes again.
    QTest::newRow("deleting the only record locks")
        << QStringList{"F5", "scrivi:1:uno", "F12", "F3"} << QList<int>{1} << true << 0
        << QStringList{QStringLiteral("Cancellazione Record ...")};
}

void TestRecordForm::caselleSenzaRecord()
{
    QFETCH(QStringList, passi);
    QFETCH(QList<int>, risposte);
    QFETCH(bool, bloccate);
    QFETCH(int, righe);
    QFETCH(QStringList, messaggi);

    AmbienteProva &a = *m_ambiente;
    // Key box read-only throughout, so the check covers the data boxes alone.
    FinestraProva::Impostazioni impostazioni = FinestraProva::impostazioni();
    impostazioni.chiaveSolaLettura = true;
    FinestraProva w(impostazioni);
    mostra(w);
    a.risposte.assign(risposte.begin(), risposte.end());
    Passi::esegui(w, passi);

    QCOMPARE(titoli(a), messaggi);
    // Only when the save explanation was shown: its exact text, one "OK!" button and no beep.
    if (!messaggi.isEmpty() && messaggi.first() == QLatin1String("Salvataggio")) {
        QCOMPARE(a.messaggi.first().testo, QStringLiteral("Nessun record da salvare: premere F5 per inserirne uno."));
        QCOMPARE(a.messaggi.first().pulsanti, QStringList{QStringLiteral("OK!")});
        QCOMPARE(a.beep, 0);
    }
    QVERIFY(w.TxtFields(0)->isReadOnly());
    // Boxes 1 to 3 are the data boxes; all three follow the same rule.
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(w.TxtFields(n)->isReadOnly(), bloccate);
    // What is typed now stays in the box only when there is a record for it.
    Passi::esegui(w, {"scrivi:1:nuovo"});
    QCOMPARE(w.TxtFields(1)->text(), bloccate ? QString() : QStringLiteral("nuovo"));
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno")), righe);
}

void TestRecordForm::adattamentoFermaIlSalvataggio()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    // Letters in a number field while browsing: the move cannot store them.
    Passi::esegui(w, {"scrivi:2:abc", "Down"});
    // The failed store is reported as excessive data.
    QCOMPARE(titoli(a), QStringList{QStringLiteral("Dati eccessivi")});
    QCOMPARE(a.messaggi.first().icona, 36);
    QCOMPARE(a.messaggi.first().testo, QStringLiteral("Controllare il valore immesso, in quanto eccede, sui valori "
                                                      "massimi consentiti, per questo tipo di campo"));
    // The move did not happen: still record 1, with no leading blank on the label.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("Record: 1\\3"));
    // The stored value is unchanged.
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT approvano FROM OrdineGiorno WHERE Id = 1")).toDouble(), 10.5);
    // The focus goes back to the box holding the value that could not be stored.
    QCOMPARE(QApplication::focusWidget(), w.TxtFields(2));
    QVERIFY(w.isVisible());
    // The failure is also written to the window's error file under Errori.
    QVERIFY(QFile::exists(a.cartella() + QStringLiteral("/Errori/ErrFinestraProva.txt")));
    // Corrected, the next move stores it.
    Passi::esegui(w, {"scrivi:2:7", "Down"});
    // Once the value is corrected, the same Down stores 7 and moves on.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 2\\3"));
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT approvano FROM OrdineGiorno WHERE Id = 1")).toDouble(), 7.0);
}

void TestRecordForm::adattamentoNonRiuscitoChiudeDopoAverloDetto()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    // The table refuses every change of the record the window shows.
    a.esegui(QStringLiteral("CREATE TRIGGER blocco BEFORE UPDATE ON OrdineGiorno BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    // Any change of the record shown fails on the trigger when the window moves away.
    Passi::esegui(w, {"scrivi:1:cambiato", "Down"});
    // One "Errore" box, saying the window is being closed.
    QCOMPARE(titoli(a), QStringList{QStringLiteral("Errore")});
    QVERIFY(a.messaggi.first().testo.contains(QStringLiteral("finestra viene chiusa")));
    QVERIFY(!w.isVisible());
    // The window is hidden, yet chiusure stays 0: this close is not one of those counted for F11,
    // Esc and the close items.
    QCOMPARE(w.chiusure, 0);
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE ordinegiorno = 'CAMBIATO' OR ordinegiorno = 'cambiato'")), 0);
}

// The record vanishes from the table while the window shows a change on it: the move stores
// nothing, the box says the record is gone (the frame's words, no table or key), and the
// window browses the records left.
void TestRecordForm::recordCancellatoDaUnAltraPostazione()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    // The row is deleted through another connection while the window still shows it.
    QVERIFY(altraPostazione(a)->exec(QStringLiteral("DELETE FROM OrdineGiorno WHERE Id = 1")));
    Passi::esegui(w, {"scrivi:1:cambiato", "Down"});
    // One box, with the frame's wording and no table name or key.
    QCOMPARE(titoli(a), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(a.messaggi.first().testo,
             QStringLiteral("Il record è stato cancellato da un'altra postazione: le modifiche non sono state salvate."));
    QVERIFY(w.isVisible());
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    // The window drops the vanished row, browses the two left and has no edit pending.
    QCOMPARE(w.DatPrimaryRs()->recordCount(), 2);
    QCOMPARE(w.DatPrimaryRs()->editMode(), Recordset::EditMode::None);
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno")), 2);
}

void TestRecordForm::nuovoIdNonDisponibile()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    // Key 2147483647 is the largest 32-bit signed integer, so no key is left above it for a new
    // record.
    aggiungiPunto(a, 2147483647, QStringLiteral("ULTIMO POSSIBILE"), 1.0);
    FinestraProva w;
    mostra(w);
    Passi::esegui(w, {"F5"});
    // F5 reports it cannot make a new record and stays browsing on record 1 of 4, with the add
    // panel shown and no edit started.
    QCOMPARE(titoli(a), QStringList{QStringLiteral("Nuovo record")});
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("Record: 1\\4"));
    QVERIFY(w.StatusBar1()->isPanelShown(1));
    QCOMPARE(w.DatPrimaryRs()->editMode(), Recordset::EditMode::None);
    Passi::esegui(w, {"menu:mnuDuplica"});
    // Duplicating needs a new key too, so the table still has four rows.
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno")), 4);
}

void TestRecordForm::controlloCaratteri()
{
    AmbienteProva &a = *m_ambiente;
    a.esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'UNO')"));
    a.esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (7, 1)"));
    aggiungiPunto(a, 1, QStringLiteral("L'ASSEMBLEA"), 1.0);
    // A typographic apostrophe, which the check below leaves alone.
    aggiungiPunto(a, 2, QStringLiteral("DELL\u2019ACQUA"), 2.0);
    FinestraProva w;
    mostra(w);
    Passi::esegui(w, {"Down"});
    // The character check rewrites stored text, turning a plain apostrophe into a blank:
    // "L'ASSEMBLEA" becomes "L ASSEMBLEA".
    w.voceMenu(QStringLiteral("MnuContrChar"))->trigger();
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT ordinegiorno FROM OrdineGiorno WHERE Id = 1")).toString(),
             QStringLiteral("L ASSEMBLEA"));
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT ordinegiorno FROM OrdineGiorno WHERE Id = 2")).toString(),
             QStringLiteral("DELL\u2019ACQUA"));
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 2\\2"));
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("L ASSEMBLEA"));
}

void TestRecordForm::refresh()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    FinestraProva w;
    mostra(w);
    // A row added to the table after the window opened.
    aggiungiPunto(a, 4, QStringLiteral("ARRIVATO DOPO"), 4.0);
    Passi::esegui(w, {"End", "menu:MnuRefresh"});
    // The refresh reloads the recordset, which now counts 4, and returns to the first record.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 1\\4"));
}

void TestRecordForm::apertaInInserimentoUnaVolta()
{
    AmbienteProva &a = *m_ambiente;
    treRighe(a);
    // A global request to open the window already inserting a new record.
    VariabiliComuni::ApriInInserimento = true;
    FinestraProva w;
    mostra(w);
    // The window resets the flag when it uses it, so it is taken once.
    QVERIFY(!VariabiliComuni::ApriInInserimento);
    QCOMPARE(w.Modo(), QStringLiteral("I"));
    // The new record is started at opening with the next key and today's date.
    QCOMPARE(w.TxtFields(0)->text(), QStringLiteral("4"));
    QCOMPARE(w.TxtFields(3)->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Resizing, hiding and showing again start no second record.
    w.resize(w.width() + 40, w.height() + 20);
    w.hide();
    // Set again before showing once more: the record already started is kept, so the status still
    // reads 4\4.
    VariabiliComuni::ApriInInserimento = true;
    mostra(w);
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 4\\4"));
    Passi::esegui(w, {"F12"});
    // F12 stores exactly one new record.
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno")), 4);
    // Not reset again: the flag was used only at the first opening.
    QVERIFY(VariabiliComuni::ApriInInserimento);
    // The window's banner text is on the background.
    QCOMPARE(a.sfondo().findChild<QLabel *>(QStringLiteral("Avviso"))->text(), QStringLiteral("Gestione Prova "));
}

void TestRecordForm::tabellaNonConforme()
{
    AmbienteProva &a = *m_ambiente;
    // The table is replaced by one that lacks a column the window expects.
    a.esegui(QStringLiteral("DROP TABLE OrdineGiorno"));
    a.esegui(QStringLiteral("CREATE TABLE OrdineGiorno (Id INTEGER PRIMARY KEY, idcondominio INTEGER, IdAssemblea INTEGER, "
                            "ordinegiorno TEXT, approvano REAL, DataInserimento TEXT)"));
    treRighe(a);
    // The check runs when the window is built, before it is shown.
    FinestraProva w;
    QCOMPARE(titoli(a), QStringList{QStringLiteral("Tabella non conforme!!")});
    const MessaggioVisto &m = a.messaggi.first();
    QCOMPARE(m.pulsanti, QStringList{QStringLiteral("OK")});
    // One "OK" button; icon code 32 as recorded by the environment.
    QCOMPARE(m.icona, 32);
    QVERIFY(m.testo.startsWith(QStringLiteral("La tabella  OrdineGiorno non contiene\n")));
    // The text lists each column missing with its type; the double blanks are part of the expected
    // wording.
    QVERIFY(m.testo.contains(QStringLiteral("Manca campo  PREDEFINITO - tipo BOOLEAN")));
    // Columns that are present, such as ID, are not listed.
    QVERIFY(!m.testo.contains(QStringLiteral("Manca campo ID")));
    // The window opens as usual.
    mostra(w);
    // Shown, it reads the three seeded rows.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("Record: 1\\3"));
}

void TestRecordForm::fileMenuScrittoSeManca()
{
    AmbienteProva &a = *m_ambiente;
    // The window's menu captions file, under the INI folder.
    const QString file = a.cartella() + QStringLiteral("/INI/FinestraProva.mnu");
    {
        // Building the window is enough to write the file when it is missing.
        FinestraProva w;
    }
    const QStringList righe = TextFile::readLines(file);
    // 35 lines of the form name=caption, from MnuView first to MnuSalva2 last; captions keep their
    // trailing blanks.
    QCOMPARE(righe.size(), 35);
    QCOMPARE(righe.first(), QStringLiteral("MnuView=&Record"));
    QVERIFY(righe.contains(QStringLiteral("MnuEsci=&Esci  ")));
    QCOMPARE(righe.last(), QStringLiteral("MnuSalva2=&Salva   (F12)"));
    // Present, even emptied, it is left alone.
    QVERIFY(TextFile::writeLines(file, {}));
    {
        // A file that exists, even empty, is not rewritten, so its size stays 0.
        FinestraProva w;
    }
    QCOMPARE(QFileInfo(file).size(), 0);
}

QTEST_MAIN(TestRecordForm)
#include "tst_recordform.moc"
