/*
 * Drives the name, agenda and condominium windows through their service commands and checks the
 * results: search and its continuation, the support e-mail, the notes file, printing and printer
 * set-up, and the editable table view. init gives each test a new AmbienteProva and points the
 * ModuloStampa singleton at a RecordingPrintSystem that holds three printers and a recorder of
 * print notices. cleanup resets that singleton before the environment goes away. Tests send key,
 * menu and panel steps through Passi::esegui. They then read the window's fields and status line,
 * the boxes captured in the environment, the launcher requests and the error log files.
 */
#include "FinestraNominativi.h"
#include "FinestraProva.h"

#include "support/AllaProssimaFinestra.h"
#include "support/AmbienteProva.h"
#include "support/Mostra.h"
#include "support/Passi.h"
#include "support/RecordingPrintSystem.h"

#include "condominiums/FrmCreaCond.h"
#include "recordform/EmailAssistenza.h"
#include "recordform/FoglioDati.h"
#include "recordform/ImpostaStampante.h"
#include "recordform/NoteFinestra.h"

#include "printing/AvvisiStampa.h"
#include "printing/ModuloStampa.h"
#include "printing/frmStampa.h"

#include "platform/database/Recordset.h"
#include "platform/files/TextFile.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Title of the box shown when a search or continuation finds nothing. Rows that expect a failed
// search list it in messaggi.
const QString Kappao = QStringLiteral("RICERCA ...K.O!!");
// Title of the notice shown by windows whose search is not their own name search; it precedes each
// search or continuation there.
const QString AvvisoRicerca = QStringLiteral("Contattare il programmatore della procedura");

// Inserts ten ANAGRAFICA rows with IDs 1 to 10 in list order, all in condominium 1 and Palazzina
// 'A'. The search rows rely on these positions: ROSSI at 1 and 4, DELL’ACQUA at 2, CAFFÈ at 9 and
// ZANZI last at 10.
void nominativi(AmbienteProva &a)
{
    // The names hold a typographic apostrophe, an accented È and the characters % and _. These let
    // the search rows show how a typed straight apostrophe, a trailing "e'" and the SQL wildcards
    // are matched.
    const QStringList nomi{QStringLiteral("ROSSI MARIO"),     QStringLiteral("DELL’ACQUA PIETRO"),
                           QStringLiteral("BIANCHI ANNA"),    QStringLiteral("ROSSI LUCA"),
                           QStringLiteral("SCONTO 5000 SRL"), QStringLiteral("SCONTO 50% SRL"),
                           QStringLiteral("AXB SNC"),         QStringLiteral("A_B SNC"),
                           QStringLiteral("CAFFÈ NERO"),      QStringLiteral("ZANZI ELIO")};
    for (int n = 0; n < nomi.size(); ++n)
        a.esegui(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo, Palazzina) VALUES (?, 1, ?, 'A')"),
                 {n + 1, nomi.at(n)});
}

// Builds a recorded printer; apribile false gives one whose opening fails, as "Guasta" in init.
RecordingPrintSystem::Printer stampante(const QString &nome, bool apribile = true)
{
    RecordingPrintSystem::Printer p;
    p.name = nome;
    p.opens = apribile;
    return p;
}

} // namespace

// Each slot gets a fresh environment and print system from init. The _data slots feed rows to the
// slot of the same name.
class TestServizi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ricerca_data();
    void ricerca();
    void ricercaMostraLaCasellaENonSpostaLaFinestra();
    void ricercaNelleFinestreSenzaNominativo();
    void ricercaImpossibileFinisceNelLog();
    void email_data();
    void email();
    void note_data();
    void note();
    void noteNonApribiliNelLog_data();
    void noteNonApribiliNelLog();
    void stampaApreIlDialogoSullaFinestra();
    void impostazioneStampante_data();
    void impostazioneStampante();
    void tabellaModificataCellaPerCella();
    void tabellaTestoTroppoLungoRifiutato();
    void tabellaNonApribile_data();
    void tabellaNonApribile();

private:
    // Recreated in init and dropped at the end of cleanup, so no database or captured message
    // passes from one test to the next.
    std::unique_ptr<AmbienteProva> m_ambiente;
    // Shared with ModuloStampa, so tests can read the calls and documents the singleton sent to it
    // and set its properties dialog.
    std::shared_ptr<RecordingPrintSystem> m_stampanti;
    // Shared with ModuloStampa so tests can check that printing raised no error notice.
    std::shared_ptr<AvvisiStampaRegistrati> m_avvisiStampa;
};

void TestServizi::init()
{
    m_ambiente = std::make_unique<AmbienteProva>();
    // The second argument makes "Laser" the default printer; impostazioneStampante expects the
    // printer dialog to open on it. "Guasta" cannot be opened.
    m_stampanti = std::make_shared<RecordingPrintSystem>(
        QList<RecordingPrintSystem::Printer>{stampante(QStringLiteral("Laser")), stampante(QStringLiteral("Ufficio")),
                                             stampante(QStringLiteral("Guasta"), false)},
        QStringLiteral("Laser"));
    m_avvisiStampa = std::make_shared<AvvisiStampaRegistrati>();
    ModuloStampa::istanza().impostaSistema(m_stampanti);
    ModuloStampa::istanza().impostaAvvisi(m_avvisiStampa);
    // Clears any printer, document or rectangle a previous test left in the singleton.
    ModuloStampa::istanza().stato() = ModuloStampa::Stato{};
}

void TestServizi::cleanup()
{
    ModuloStampa::istanza().stato() = ModuloStampa::Stato{};
    ModuloStampa::istanza().impostaAvvisi({});
    // An empty recording system replaces this test's, so the singleton no longer points at the
    // printers and dialog hook set here.
    ModuloStampa::istanza().impostaSistema(std::make_shared<RecordingPrintSystem>());
    // The environment goes last, after the singleton no longer refers to this test's objects.
    m_ambiente.reset();
}

// ---- Search ------------------------------------------------------------------------

void TestServizi::ricerca_data()
{
    // Each step is a key, "F4=text" answering the search box with text, "F4!" cancelling it, "F4="
    // answering empty, or a "menu:" or "pannello:" command.
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QStringList>("messaggi");
    // Description of the search criterion the window keeps after the steps; empty when none was
    // set.
    QTest::addColumn<QString>("criterio");

    const QStringList nessuno;
    const QStringList ko{Kappao};
    // Starting on record 10 the search still finds ID 1, so a new search starts from the first
    // record, not from the current one.
    QTest::newRow("lower case found from the first")
        << QStringList{"End", "F4=rossi"} << 1 << " Record: 1\\10" << nessuno << "Nominativo like 'ROSSI%'";
    QTest::newRow("continuation finds the next")
        << QStringList{"F4=rossi", "F7"} << 4 << " Record: 4\\10" << nessuno << "Nominativo like 'ROSSI%'";
    // After ID 4 no ROSSI is left, so the second F7 shows the failure box and stays on 4.
    QTest::newRow("continuation past the last found stays")
        << QStringList{"F4=rossi", "F7", "F7"} << 4 << " Record: 4\\10" << ko << "Nominativo like 'ROSSI%'";
    QTest::newRow("continuation from the last record")
        << QStringList{"F4=zanzi", "F7"} << 10 << " Record: 10\\10" << ko << "Nominativo like 'ZANZI%'";
    // Down twice moves to record 3; a search with no match returns there.
    QTest::newRow("not found: back to the start record")
        << QStringList{"Down", "Down", "F4=zeta"} << 3 << " Record: 3\\10" << ko << "Nominativo like 'ZETA%'";
    // A typed straight apostrophe matches the stored typographic one; the criterion shows the
    // converted text.
    QTest::newRow("apostrophe after a consonant")
        << QStringList{"F4=dell'acqua"} << 2 << " Record: 2\\10" << nessuno << "Nominativo like 'DELL’ACQUA%'";
    // "caffe'" becomes "CAFFÈ", so a vowel followed by an apostrophe is read as an accented vowel.
    QTest::newRow("apostrophe after a vowel")
        << QStringList{"F4=caffe' n"} << 9 << " Record: 9\\10" << nessuno << "Nominativo like 'CAFFÈ N%'";
    // The criterion shows the typed % doubled, and the search stops at SCONTO 50% SRL (ID 6)
    // instead of SCONTO 5000 SRL (ID 5).
    QTest::newRow("typed percent is itself")
        << QStringList{"F4=sconto 50%"} << 6 << " Record: 6\\10" << nessuno << "Nominativo like 'SCONTO 50%%'";
    // A_B SNC (ID 8) is found, not AXB SNC (ID 7), so the underscore is not a single-character
    // wildcard.
    QTest::newRow("typed underscore is itself")
        << QStringList{"F4=a_b"} << 8 << " Record: 8\\10" << nessuno << "Nominativo like 'A_B%'";
    QTest::newRow("typed question mark is itself")
        << QStringList{"Down", "F4=a?b"} << 2 << " Record: 2\\10" << ko << "Nominativo like 'A?B%'";
    // SCONTO starts with S, yet "s*" finds nothing, so * is compared as itself.
    QTest::newRow("typed star is itself")
        << QStringList{"F4=s*"} << 1 << " Record: 1\\10" << ko << "Nominativo like 'S*%'";
    QTest::newRow("cancelled: nothing moves")
        << QStringList{"Down", "Down", "F4!"} << 3 << " Record: 3\\10" << nessuno << "";
    // Down to 2, "rossi" finds 1, and the empty answer clears the criterion. F7 then has nothing
    // to continue, so it stays on 1 with no box.
    QTest::newRow("empty answer, then a continuation")
        << QStringList{"Down", "F4=rossi", "F4=", "F7"} << 1 << " Record: 1\\10" << nessuno << "";
    QTest::newRow("status panels act as the keys")
        << QStringList{"pannello:2"} << 1 << " Record: 1\\10" << nessuno << "";
    // A continuation from the menu with no search made neither moves nor shows a box.
    QTest::newRow("menu items")
        << QStringList{"menu:MnuSuccessivo"} << 1 << " Record: 1\\10" << nessuno << "";
}

void TestServizi::ricerca()
{
    QFETCH(QStringList, passi);
    QFETCH(int, id);
    QFETCH(QString, stato);
    QFETCH(QStringList, messaggi);
    QFETCH(QString, criterio);
    AmbienteProva &a = *m_ambiente;
    nominativi(a);
    FinestraNominativi w;
    mostra(w);
    // The panel step carries no answer, so the answer to the search box is queued before it.
    if (passi == QStringList{"pannello:2"})
        Passi::rispondiRicerca(QString(), true);
    Passi::esegui(w, passi);
    QCOMPARE(w.TxtFields(0)->text(), QString::number(id));
    QCOMPARE(w.DatPrimaryRs()->value(QStringLiteral("ID")).toInt(), id);
    QCOMPARE(w.lblStatus()->text(), stato);
    QCOMPARE(titoli(a.messaggi), messaggi);
    QCOMPARE(w.criterioRicerca().descrizione(), criterio);
    QCOMPARE(a.beep, 0);
    // Any box shown must be the not-found box: this text, one "OK!" button and icon 36.
    for (const MessaggioVisto &m : std::as_const(a.messaggi)) {
        QCOMPARE(m.testo, QStringLiteral("ELEMENTO non trovato!!"));
        QCOMPARE(m.pulsanti, QStringList{QStringLiteral("OK!")});
        QCOMPARE(m.icona, 36);
    }
}

void TestServizi::ricercaMostraLaCasellaENonSpostaLaFinestra()
{
    AmbienteProva &a = *m_ambiente;
    nominativi(a);
    FinestraNominativi w;
    mostra(w);
    // The window counts its after-move runs; the count is read before the search to compare after.
    const int spostamenti = w.spostamenti;
    QList<Passi::InputVisto> visti;
    Passi::esegui(w, {"F4=bianchi"}, &visti);
    QCOMPARE(visti.size(), 1);
    QCOMPARE(visti.first().titolo, QStringLiteral("RICERCA"));
    QCOMPARE(visti.first().richiesta, QStringLiteral("Inserisci IL NOMINATIVO da ricercare"));
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("BIANCHI ANNA"));
    // The search is not a move of the window: its after-move step does not run.
    QCOMPARE(w.spostamenti, spostamenti);
    // While inserting the search keys only beep; no box comes up.
    a.risposte = {1};
    Passi::esegui(w, {"F5", "F4", "F7"});
    // One beep for F4 and one for F7, both pressed while inserting after F5.
    QCOMPARE(a.beep, 2);
    QCOMPARE(visti.size(), 1);
}

void TestServizi::ricercaNelleFinestreSenzaNominativo()
{
    AmbienteProva &a = *m_ambiente;
    const char *nomi[] = {"ALFA", "BETA", "GAMMA", "DELTA"};
    for (int id = 1; id <= 4; ++id)
        a.esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, ?)"), {id, QString::fromLatin1(nomi[id - 1])});
    FrmCreaCond w;
    mostra(w);
    // Drops boxes raised while the window opened, so only the search's boxes are counted.
    a.messaggi.clear();
    // The condominium window searches its names, telling first that its search is its own.
    Passi::esegui(w, {"F4=gam", "F7"});
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("GAMMA"));
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 3\\4"));
    // F4 shows the notice and finds GAMMA, record 3. F7 shows the notice again and then the
    // failure box, since DELTA, the only record after GAMMA, does not match.
    QCOMPARE(titoli(a.messaggi), (QStringList{AvvisoRicerca, AvvisoRicerca, Kappao}));
    const MessaggioVisto &avviso = a.messaggi.first();
    QCOMPARE(avviso.testo, QStringLiteral("Il programmatore deve contribuire all'attivazione della modalitè di Ricerca, "
                                          "disattivando i commenti del codice."));
    QCOMPARE(avviso.pulsanti, QStringList{QStringLiteral("OK!")});
    QCOMPARE(avviso.icona, 27);
    // With no search made the continuation still tells, and only writes the status line.
    FrmCreaCond altra;
    mostra(altra);
    a.messaggi.clear();
    // Down moves to record 2, and F7 then only shows the notice, leaving the status at 2 of 4.
    Passi::esegui(altra, {"Down", "F7"});
    QCOMPARE(titoli(a.messaggi), QStringList{AvvisoRicerca});
    QCOMPARE(altra.lblStatus()->text(), QStringLiteral(" Record: 2\\4"));
}

void TestServizi::ricercaImpossibileFinisceNelLog()
{
    AmbienteProva &a = *m_ambiente;
    for (int id = 1; id <= 3; ++id)
        a.esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (?, 1, 1, 'P')"), {id});
    FinestraProva w;
    mostra(w);
    // No error yet: the log command says so.
    Passi::esegui(w, {"menu:mnuLog"});
    QCOMPARE(titoli(a.messaggi), QStringList{QStringLiteral("Procedura ancora Esente da Errori")});
    QCOMPARE(a.messaggi.first().testo, QStringLiteral("Non ci sono Errori-Procedura da segnalare!!"));
    QCOMPARE(a.messaggi.first().icona, 18);
    // With no error logged, the log command opens nothing.
    QVERIFY(a.launcher.requests.isEmpty());

    // The agenda table has no name to search: the search tells, then fails on the first
    // record with the failure in the window's log.
    a.messaggi.clear();
    Passi::esegui(w, {"End", "F4=x"});
    QCOMPARE(titoli(a.messaggi), QStringList{AvvisoRicerca});
    // The search starts on the first record and fails there, so the window is left on record 1 of
    // 3 instead of 3.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 1\\3"));
    const QString log = a.cartella() + QStringLiteral("/Errori/ErrFinestraProva.txt");
    const QStringList righe = TextFile::readLines(log);
    QVERIFY(righe.contains(QStringLiteral("Procedura : mnuRicerca_Click ")));
    // The fifth line of the log holds the error number, an asterisk and the text of the failure.
    QCOMPARE(righe.at(4), QString::number(ErrorNumber::UnknownField) + QStringLiteral(" * Il campo Nominativo non è nel recordset."));

    // Now the log command opens the log.
    Passi::esegui(w, {"menu:mnuLog"});
    QCOMPARE(a.launcher.requests.size(), 1);
    QCOMPARE(a.launcher.requests.first().kind, QStringLiteral("text"));
    QCOMPARE(a.launcher.requests.first().target, log);
}

// ---- E-mail ------------------------------------------------------------------------

void TestServizi::email_data()
{
    QTest::addColumn<QString>("impostazione"); // "nessuna", "file" or "cartella"
    QTest::addColumn<QString>("riga");
    QTest::addColumn<QString>("url"); // empty: nothing opened, the user told

    // Subject of every mail URL, percent-encoded, naming the window that sent it.
    const QString oggetto = QStringLiteral("?subject=Progetto%20Corvelta%20-%20Procedura%20FinestraNominativi");
    QTest::newRow("no setting: no recipient") << "nessuna" << "" << "mailto:" + oggetto;
    QTest::newRow("one address") << "file" << "assistenza@esempio.it" << "mailto:assistenza@esempio.it" + oggetto;
    QTest::newRow("empty address: no recipient") << "file" << "" << "mailto:" + oggetto;
    // The line is used as the recipient list with its space encoded as %20.
    QTest::newRow("two addresses") << "file" << "a@esempio.it; b@esempio.it" << "mailto:a@esempio.it;%20b@esempio.it" + oggetto;
    QTest::newRow("an address cannot add headers")
        << "file" << "a@esempio.it?bcc=spia@altro.it&subject=x" << "mailto:a@esempio.it%3Fbcc=spia@altro.it&subject=x" + oggetto;
    // A folder stands where Assistenza.ini is read, so the setting cannot be read and no mail is
    // opened.
    QTest::newRow("setting that cannot be read") << "cartella" << "" << "";
}

void TestServizi::email()
{
    QFETCH(QString, impostazione);
    QFETCH(QString, riga);
    QFETCH(QString, url);
    AmbienteProva &a = *m_ambiente;
    if (impostazione == QLatin1String("file")) {
        ProgramFolder::ensureFolder(QStringLiteral("INI"));
        QVERIFY(TextFile::writeLines(a.cartella() + QStringLiteral("/INI/Assistenza.ini"), {riga}));
    } else if (impostazione == QLatin1String("cartella")) {
        // The non-empty result is checked, so the folder exists at the path of the setting file.
        QVERIFY(!ProgramFolder::ensureFolder(QStringLiteral("INI/Assistenza.ini")).isEmpty());
    }
    FinestraNominativi w;
    mostra(w);
    Passi::esegui(w, {"menu:MnuEmail"});
    // When nothing is opened, one box names the setting file the user has to provide.
    if (url.isEmpty()) {
        QVERIFY(a.launcher.requests.isEmpty());
        QCOMPARE(titoli(a.messaggi), QStringList{QStringLiteral("Email - Comunicazione Anomalie Procedura")});
        QVERIFY(a.messaggi.first().testo.contains(QStringLiteral("INI/Assistenza.ini")));
        return;
    }
    QVERIFY(a.messaggi.isEmpty());
    QCOMPARE(a.launcher.requests.size(), 1);
    QCOMPARE(a.launcher.requests.first().kind, QStringLiteral("mail"));
    QCOMPARE(a.launcher.requests.first().target, url);
}

// ---- Notes file --------------------------------------------------------------------

void TestServizi::note_data()
{
    QTest::addColumn<QString>("dove");
    QTest::newRow("the window's background") << "areaDati";
    QTest::newRow("the picture") << "ImgZelmi";
}

void TestServizi::note()
{
    QFETCH(QString, dove);
    AmbienteProva &a = *m_ambiente;
    FinestraNominativi w;
    mostra(w);
    auto *bersaglio = w.findChild<QWidget *>(dove);
    QVERIFY(bersaglio);
    const QString file = a.cartella() + QStringLiteral("/TESTI/FinestraNominativi.txt");
    // The notes file must not exist yet, so the first double click is what creates it.
    QVERIFY(!QFile::exists(file));

    // The double click is near the bottom-right corner; the second one, near the top-left, shows
    // the whole area answers.
    QTest::mouseDClick(bersaglio, Qt::LeftButton, {}, QPoint(bersaglio->width() - 3, bersaglio->height() - 3));
    QCOMPARE(a.launcher.requests.size(), 1);
    QCOMPARE(a.launcher.requests.first().kind, QStringLiteral("text"));
    QCOMPARE(a.launcher.requests.first().target, file);
    const QStringList righe = TextFile::readLines(file);
    QCOMPARE(righe, NoteFinestra::intestazione(QStringLiteral("FinestraNominativi")));
    // The header written for a new file is eight lines.
    QCOMPARE(righe.size(), 8);
    QCOMPARE(righe.at(1), QStringLiteral("..................* Procedura FinestraNominativi.txt *   - ")
                              + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(righe.at(6), QStringLiteral(".................. Il Programmatore apporrè sucessivamente un visto e data sulle "));

    // What the operator wrote stays: the next double click only opens the file.
    QVERIFY(TextFile::appendLines(file, {QStringLiteral("IL TASTO F8 NON STAMPA")}));
    QTest::mouseDClick(bersaglio, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(a.launcher.requests.size(), 2);
    QCOMPARE(TextFile::readLines(file).last(), QStringLiteral("IL TASTO F8 NON STAMPA"));
}

void TestServizi::noteNonApribiliNelLog_data()
{
    QTest::addColumn<QString>("dove");
    QTest::addColumn<QString>("procedura");
    QTest::newRow("background") << "areaDati" << "Form_DblClick ";
    QTest::newRow("picture") << "ImgZelmi" << "ImgZelmi_DblClick ";
}

void TestServizi::noteNonApribiliNelLog()
{
    QFETCH(QString, dove);
    QFETCH(QString, procedura);
    AmbienteProva &a = *m_ambiente;
    // Every launch fails, so the double click reaches its error path.
    a.launcher.succeed = false;
    FinestraNominativi w;
    mostra(w);
    QTest::mouseDClick(w.findChild<QWidget *>(dove), Qt::LeftButton, {}, QPoint(2, 2));
    // Tried twice, then logged under the handler that was reached.
    QCOMPARE(a.launcher.requests.size(), 2);
    const QStringList righe = TextFile::readLines(a.cartella() + QStringLiteral("/Errori/ErrFinestraNominativi.txt"));
    // The fourth log line names the handler, with a trailing space.
    QCOMPARE(righe.value(3), QStringLiteral("Procedura : ") + procedura);
}

// ---- Print and printer set-up -----------------------------------------------------

void TestServizi::stampaApreIlDialogoSullaFinestra()
{
    AmbienteProva &a = *m_ambiente;
    nominativi(a);
    FinestraNominativi w;
    mostra(w);
    bool mostrato = false;
    QSize immagine;
    int x = 0, y = 0, larghezza = 0, altezza = 0;
    // The handler runs on the next print dialog. It reads the placement fields and the picture
    // size, then rejects the dialog, so nothing is printed.
    allaProssimaFinestra<frmStampa>([&](frmStampa &dialogo) {
        mostrato = true;
        immagine = ModuloStampa::istanza().stato().immagine.size();
        auto numero = [&](const char *casella) {
            return dialogo.findChild<QLineEdit *>(QString::fromLatin1(casella))->text().toInt();
        };
        x = numero("txtPrX");
        y = numero("txtPrY");
        larghezza = numero("txtPrW");
        altezza = numero("txtPrH");
        dialogo.reject();
    });
    Passi::esegui(w, {"F8"});
    QVERIFY(mostrato);
    const ModuloStampa::Stato &stato = ModuloStampa::istanza().stato();
    // The whole landscape A4 sheet of the default printer is asked; the window keeps its own
    // shape on it, as wide or as high as the sheet and centred.
    QCOMPARE(stato.rettangoloChiesto, (GeometriaStampa::RettangoloMm{0, 0, 297, 210}));
    QVERIFY(larghezza == 297 || altezza == 210);
    // The 0.02 tolerance allows for the fields holding whole millimetres.
    QVERIFY(qAbs(double(larghezza) / altezza - double(w.width()) / w.height()) < 0.02);
    QVERIFY(qAbs(2 * x + larghezza - 297) <= 1);
    QVERIFY(qAbs(2 * y + altezza - 210) <= 1);
    QCOMPARE(stato.nomeStampante, QStringLiteral("Laser"));
    QCOMPARE(stato.nomeDoc, QStringLiteral("Prova stampa: Form tutta pagina"));
    QCOMPARE(stato.devModeCorrente.orientamento, ImpostazioniStampante::Orizzontale);
    // The window itself is the object being printed, and its picture has the window's size.
    QCOMPARE(stato.oggettoStampa.data(), &w);
    QCOMPARE(immagine, w.size());
    QVERIFY(m_avvisiStampa->errori.isEmpty());
    QVERIFY(m_stampanti->documents.isEmpty());
    QVERIFY(a.messaggi.isEmpty());
    QCOMPARE(a.beep, 0);
}

void TestServizi::impostazioneStampante_data()
{
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<bool>("proprieta");
    QTest::addColumn<bool>("conferma");
    QTest::addColumn<QString>("inUso");  // the printer in use afterwards
    QTest::addColumn<bool>("avviso");    // "Avverti Programmatore" shown

    // Properties are pressed but the dialog is cancelled: no printer is set in use, no paper
    // changes and no notice appears.
    QTest::newRow("cancelled: nothing changes, nothing said") << "Ufficio" << true << false << "" << false;
    QTest::newRow("another printer") << "Ufficio" << false << true << "Ufficio" << false;
    QTest::newRow("another printer with its paper") << "Ufficio" << true << true << "Ufficio" << false;
    // Choosing the printer that cannot be opened leaves none in use and raises the notice for the
    // programmer.
    QTest::newRow("a printer that cannot be opened") << "Guasta" << false << true << "" << true;
}

void TestServizi::impostazioneStampante()
{
    QFETCH(QString, scelta);
    QFETCH(bool, proprieta);
    QFETCH(bool, conferma);
    QFETCH(QString, inUso);
    QFETCH(bool, avviso);
    AmbienteProva &a = *m_ambiente;
    // The properties dialog is replaced by one that picks A3 and accepts, so a change of paper can
    // be seen.
    m_stampanti->propertiesDialog = [](ImpostazioniStampante &r) {
        r.carta = QPageSize(QPageSize::A3);
        return true;
    };
    FinestraNominativi w;
    mostra(w);
    QString iniziale;
    allaProssimaFinestra<ImpostaStampante>([&](ImpostaStampante &dialogo) {
        iniziale = dialogo.cboStampanti()->currentText();
        dialogo.cboStampanti()->setCurrentText(scelta);
        if (proprieta)
            QTest::mouseClick(dialogo.cmdProprieta(), Qt::LeftButton);
        const char *pulsante = conferma ? "cmdOK" : "cmdAnnulla";
        QTest::mouseClick(dialogo.findChild<QPushButton *>(QString::fromLatin1(pulsante)), Qt::LeftButton);
    });
    Passi::esegui(w, {"menu:mnuImposta"});
    QCOMPARE(iniziale, QStringLiteral("Laser"));
    const ModuloStampa::Stato &stato = ModuloStampa::istanza().stato();
    QCOMPARE(stato.nomeStampante, inUso);
    // A3 reaches the current settings only when properties were pressed and the dialog was
    // confirmed.
    QCOMPARE(stato.devModeCorrente.carta.id() == QPageSize::A3, conferma && proprieta);
    QCOMPARE(a.domandeSistema.size(), avviso ? 1 : 0);
    if (avviso) {
        QCOMPARE(a.domandeSistema.first().titolo, QStringLiteral("Avverti Programmatore"));
        QCOMPARE(a.domandeSistema.first().testo, QStringLiteral("Il programmatore deve inserire controllo COmmondialog"));
    }
    QVERIFY(a.messaggi.isEmpty());
    // With no printer in use there is no print to check.
    if (inUso.isEmpty())
        return;
    // The next print starts on the printer chosen.
    allaProssimaFinestra<frmStampa>([](frmStampa &dialogo) { dialogo.reject(); });
    Passi::esegui(w, {"F8"});
    QCOMPARE(ModuloStampa::istanza().stato().nomeStampante, inUso);
    // The last open call of the print system names the printer chosen, so printing used it.
    QCOMPARE(m_stampanti->calls.filter(QStringLiteral("open")).last(), QStringLiteral("open ") + inUso);
}

// ---- Table view --------------------------------------------------------------------

namespace {

// The report database is the operating one, opened on its own with the password setting.
void databaseDeiReport(AmbienteProva &a)
{
    // The report path is the fixture's own database file, and the password file holds the
    // fixture's password.
    VariabiliComuni::PercorsoReport = a.db().path();
    ProgramFolder::ensureFolder(QStringLiteral("INI"));
    QVERIFY(TextFile::writeLines(a.cartella() + QStringLiteral("/INI/PasswordDatabase.ini"), {TestPassword}));
}

// Types a text into a cell of the grid, as the user does, and confirms it with Enter.
void scriviNellaCella(QTableView *griglia, int riga, const QString &campo, const QString &testo)
{
    const auto *modello = griglia->model();
    // The column is found by header text; if two headers matched, the last would be used.
    int colonna = -1;
    for (int c = 0; c < modello->columnCount(); ++c)
        if (modello->headerData(c, Qt::Horizontal).toString() == campo)
            colonna = c;
    QVERIFY(colonna >= 0);
    const QModelIndex indice = modello->index(riga, colonna);
    griglia->setCurrentIndex(indice);
    griglia->edit(indice);
    // The editor opened by edit() lives in the viewport, so it is looked up there.
    auto *editor = griglia->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // Selecting all first makes the typed text replace the cell's value instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, testo);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes its editor once the key has been handled.
    QPointer<QLineEdit> chiuso(editor);
    // A guarded pointer turns null when the editor is deleted, so this waits until the commit has
    // run.
    QTRY_VERIFY(!chiuso);
}

} // namespace

void TestServizi::tabellaModificataCellaPerCella()
{
    AmbienteProva &a = *m_ambiente;
    nominativi(a);
    databaseDeiReport(a);
    FinestraNominativi w;
    mostra(w);
    Passi::esegui(w, {"menu:MnuMostraTabella"});
    QVERIFY(a.domandeSistema.isEmpty());
    FoglioDati *foglio = w.foglioDati();
    QVERIFY(foglio);
    QVERIFY(QTest::qWaitForWindowExposed(foglio));
    QCOMPARE(foglio->griglia()->model()->rowCount(), 10);
    // Column 5 must be editable; otherwise the cell edits below could not open an editor.
    QVERIFY(foglio->griglia()->model()->flags(foglio->griglia()->model()->index(0, 5)) & Qt::ItemIsEditable);
    // The grid's model keeps the item-model rules through every edit that follows.
    auto tester = std::make_unique<QAbstractItemModelTester>(foglio->modello(),
                                                             QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Each edit is in the table as soon as the cell is left.
    scriviNellaCella(foglio->griglia(), 2, QStringLiteral("Nominativo"), QStringLiteral("VERDI O'NEIL"));
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 3")).toString(),
             QStringLiteral("VERDI O'NEIL"));
    // The comma decimal "12,5" is stored as the number 12.5.
    scriviNellaCella(foglio->griglia(), 0, QStringLiteral("Millesimi"), QStringLiteral("12,5"));
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Millesimi FROM ANAGRAFICA WHERE ID = 1")).toDouble(), 12.5);
    // Editing another row leaves the earlier edit in place.
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 3")).toString(),
             QStringLiteral("VERDI O'NEIL"));
    QVERIFY(!foglio->recordset()->isEditing());
    QVERIFY(a.domandeSistema.isEmpty());

    // The tester is dropped before the second view, since the model it watches goes away with the
    // first sheet.
    tester.reset();

    // A second table view replaces the first.
    QPointer<FoglioDati> primo(foglio);
    Passi::esegui(w, {"menu:MnuMostraTabella"});
    // The guarded pointer is null, so opening the table again deleted the first sheet.
    QVERIFY(!primo);
    QVERIFY(w.foglioDati());
}

void TestServizi::tabellaTestoTroppoLungoRifiutato()
{
    AmbienteProva &a = *m_ambiente;
    nominativi(a);
    databaseDeiReport(a);
    FinestraNominativi w;
    mostra(w);
    Passi::esegui(w, {"menu:MnuMostraTabella"});
    FoglioDati *foglio = w.foglioDati();
    QVERIFY(foglio);
    QVERIFY(QTest::qWaitForWindowExposed(foglio));
    // A refused edit shows the stored values again within the item-model rules.
    QAbstractItemModelTester tester(foglio->modello(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Palazzina holds 4 characters.
    scriviNellaCella(foglio->griglia(), 0, QStringLiteral("Palazzina"), QStringLiteral("ABCDE"));
    // The box is awaited because it comes after the editor has closed.
    QTRY_COMPARE(a.domandeSistema.size(), 1);
    QVERIFY(a.domandeSistema.first().testo.startsWith(QStringLiteral("Modifica non salvata:")));
    QVERIFY(a.domandeSistema.first().testo.contains(QStringLiteral("Palazzina")));
    // The refused text leaves the stored value unchanged, and the cell shows it again.
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Palazzina FROM ANAGRAFICA WHERE ID = 1")).toString(), QStringLiteral("A"));
    QVERIFY(!foglio->recordset()->isEditing());
    const QModelIndex cella = foglio->griglia()->currentIndex();
    QCOMPARE(cella.data().toString(), QStringLiteral("A"));
    // A text that fits is written.
    scriviNellaCella(foglio->griglia(), 0, QStringLiteral("Palazzina"), QStringLiteral("ABCD"));
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Palazzina FROM ANAGRAFICA WHERE ID = 1")).toString(), QStringLiteral("ABCD"));
    // A number that is not one is refused too.
    scriviNellaCella(foglio->griglia(), 0, QStringLiteral("Millesimi"), QStringLiteral("dieci"));
    QTRY_COMPARE(a.domandeSistema.size(), 2);
    // A refused number leaves Millesimi null, its value before the edit.
    QVERIFY(a.db().scalar(QStringLiteral("SELECT Millesimi FROM ANAGRAFICA WHERE ID = 1")).isNull());
}

void TestServizi::tabellaNonApribile_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("nelTesto");
    QTest::newRow("no report database set") << "vuoto" << "Report.ini";
    QTest::newRow("missing file") << "mancante" << "Mancante.db";
    QTest::newRow("not a database") << "testo" << "Testo.db";
    // With an empty nelTesto the text check always passes; only the other checks apply.
    QTest::newRow("another password") << "password" << "";
}

void TestServizi::tabellaNonApribile()
{
    QFETCH(QString, caso);
    QFETCH(QString, nelTesto);
    AmbienteProva &a = *m_ambiente;
    if (caso == QLatin1String("vuoto")) {
        VariabiliComuni::PercorsoReport.clear();
    } else if (caso == QLatin1String("mancante")) {
        VariabiliComuni::PercorsoReport = a.cartella() + QStringLiteral("/Mancante.db");
    } else if (caso == QLatin1String("testo")) {
        VariabiliComuni::PercorsoReport = a.cartella() + QStringLiteral("/Testo.db");
        QVERIFY(TextFile::writeLines(VariabiliComuni::PercorsoReport, {QStringLiteral("non sono un database")}));
    } else {
        // The default password is not the fixture's.
        VariabiliComuni::PercorsoReport = a.db().path();
    }
    FinestraNominativi w;
    mostra(w);
    Passi::esegui(w, {"menu:MnuMostraTabella"});
    QCOMPARE(a.domandeSistema.size(), 1);
    QCOMPARE(a.domandeSistema.first().titolo, QStringLiteral("Errore"));
    QVERIFY2(a.domandeSistema.first().testo.contains(nelTesto), qPrintable(a.domandeSistema.first().testo));
    // The error text must never show the fixture's password.
    QVERIFY(!a.domandeSistema.first().testo.contains(TestPassword));
    QVERIFY(!a.domandeSistema.first().testo.contains(QStringLiteral("Qx7tRm2kVz9a")));
    // No sheet is kept after a failed opening, and the error comes only as a system box.
    QVERIFY(!w.foglioDati());
    QVERIFY(a.messaggi.isEmpty());
}

QTEST_MAIN(TestServizi)
#include "tst_servizi.moc"
