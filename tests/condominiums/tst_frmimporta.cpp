/*
 * Exercises the spreadsheet import window for condominium units, driving it through its buttons,
 * keys and static entry points in a fresh test environment for each test. init creates a database
 * holding condominium 3, installs a message-box responder that records every box and answers from
 * a queue, and installs a file chooser that records the folder it was opened on; cleanup removes
 * both hooks and the environment. mostra fills the window as a caller would, fileProva writes a
 * workbook under the environment's folder, and importazione takes its expected closing box from a
 * data table. Results are checked through the recorded boxes, the window's widgets, the Direct.txt
 * memory and a count of ANAGRAFICA rows.
 */
#include "CartellaProva.h"

#include "support/AmbienteProva.h"
#include "support/TextFits.h"

#include "condominiums/FrmImporta.h"

#include "startup/MessaggioSistema.h"

#include "platform/app/ItalianLocale.h"
#include "support/TastiSulBox.h"

#include "platform/files/TextFile.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using CartellaProva::Riga;

// Converts the four text cells from UTF-8 and passes millesimi through unchanged, so each call
// yields one filled sheet row.
Riga riga(const char *palazzina, const char *scala, const char *interno, const char *nome, const QVariant &millesimi)
{
    return {QString::fromUtf8(palazzina), QString::fromUtf8(scala), QString::fromUtf8(interno), QString::fromUtf8(nome),
            millesimi};
}

// One box as the responder received it, copied so a test can check it after the box has gone.
struct BoxVisto
{
    QMessageBox::Icon icona;
    QString titolo;
    QString testo;
    QMessageBox::StandardButtons pulsanti;
    QMessageBox::StandardButton predefinito;
};

} // namespace

class TestFrmImporta : public QObject
{
    Q_OBJECT

private slots:
    // The program's own translation of Qt's texts, as it runs: the question's buttons are "&Sì"
    // and "&No", each with its underlined letter.
    void initTestCase() { ItalianLocale::install(*qApp); }
    void init();
    void cleanup();

    void finestra();
    void istruzioni();
    void nessunFile();
    void domandaRifiutata();
    void sceltaFile();
    void sceltaAnnullata();
    // Supplies the rows, run count, closing title, icon, text and unit count that importazione
    // checks.
    void importazione_data();
    void importazione();
    void condominioCancellato();
    void apriRestituisceLeAggiunte();
    void rifiutoDallaTastiera();

private:
    void mostra(FrmImporta &w);
    QString fileProva(const QList<Riga> &righe);
    // Counts only rows for condominium 3, the one init inserts and mostra puts in the window's
    // tag.
    int unitaImportate() { return m_ambiente->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = 3")); }

    // Rebuilt in every init and dropped in cleanup, so each test starts with a fresh database and
    // folder.
    std::unique_ptr<AmbienteProva> m_ambiente;
    // Every box shown through MessaggioSistema during the test, in the order shown.
    QList<BoxVisto> m_box;
    // Answers handed out in order; once the queue is empty every further box is answered Ok.
    std::deque<QMessageBox::StandardButton> m_risposte;
    // One entry per chooser call: the folder the chooser was asked to open on.
    QStringList m_cartelleDialogo;
    // Returned by the chooser when the title and filter match; an empty value acts as a cancelled
    // choice. init does not clear it, so sceltaAnnullata clears it itself.
    QString m_sceltaDialogo;
};

void TestFrmImporta::init()
{
    m_ambiente = std::make_unique<AmbienteProva>();
    m_ambiente->esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (3, 'CONDOMINIO ALFA')"));
    m_box.clear();
    m_risposte.clear();
    m_cartelleDialogo.clear();
    // For example, with m_risposte = {Yes} the import's question gets Yes and its closing message
    // gets Ok, and both end up in m_box.
    MessaggioSistema::impostaRisponditore([this](const MessaggioSistema::Richiesta &r) {
        m_box.append({r.icona, r.titolo, r.testo, r.pulsanti, r.pulsantePredefinito});
        if (m_risposte.empty())
            return QMessageBox::Ok;
        const QMessageBox::StandardButton b = m_risposte.front();
        m_risposte.pop_front();
        return b;
    });
    // Returns an empty path, as a cancel, unless the window asks with the expected title and an
    // xlsx filter, so a changed title shows up as the chosen file not reaching Text2.
    FrmImporta::impostaSceltaFile([this](QWidget *, const QString &cartella, const QString &titolo, const QString &filtro) {
        m_cartelleDialogo << cartella;
        if (titolo != QStringLiteral("Apri un File di Excel con la formattazione a 5 colonne") || !filtro.contains("*.xlsx"))
            return QString();
        return m_sceltaDialogo;
    });
    // Used as the chooser's starting folder whenever Direct.txt gives none.
    VariabiliComuni::CartellaDatabase = m_ambiente->cartella() + QStringLiteral("/DataBase");
}

void TestFrmImporta::cleanup()
{
    // Both hooks capture this, so they are removed before the environment is dropped and before
    // the next test installs its own.
    MessaggioSistema::impostaRisponditore({});
    FrmImporta::impostaSceltaFile({});
    m_ambiente.reset();
}

// Fills the window as a caller would: tag 3 matches the condominium inserted in init.
void TestFrmImporta::mostra(FrmImporta &w)
{
    w.impostaTag(QStringLiteral("3"));
    w.Text1()->setText(QStringLiteral("CONDOMINIO ALFA"));
    w.Text3()->setText(QStringLiteral("VIA ROMA 1"));
    w.Text4()->setText(QStringLiteral("1000"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

QString TestFrmImporta::fileProva(const QList<Riga> &righe)
{
    const QString percorso = m_ambiente->cartella() + QStringLiteral("/Excel/condomini.xlsx");
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile::remove(percorso);
    // A helper that returns a value cannot use QVERIFY, so a failed write stops the whole run.
    if (!CartellaProva::scrivi(percorso, righe))
        qFatal("workbook not written");
    return percorso;
}

void TestFrmImporta::finestra()
{
    FrmImporta w;
    // The trailing blank is part of the expected title.
    QCOMPARE(w.windowTitle(), QStringLiteral("Importa Condomini "));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    // 1000 is the window's own value before mostra overwrites it.
    QCOMPARE(w.Text4()->text(), QStringLiteral("1000"));
    mostra(w);
    QVERIFY(w.Frame1()->isVisible());
    QVERIFY(!w.Frame2()->isVisible());
    QVERIFY(!w.ProgressBar1()->isVisible());
    QVERIFY(!w.Text1()->isEnabled());
    QVERIFY(!w.Text3()->isEnabled());
    QVERIFY(!w.Text4()->isEnabled());
    QVERIFY(w.Text2()->isEnabled());
    const struct { const char *nome; const char *testo; } testi[] = {
        {"LbLabel(2)", "Importa condòmini e li inserirà nel seguente condominio"},
        {"LbLabel(1)", "Indirizzo"},
        {"LbLabel(4)", "Millesimi"},
        {"LbLabel(3)", "Importazione file Excel contenente i dati dei condomini"},
    };
    for (const auto &t : testi)
        QCOMPARE(w.findChild<QLabel *>(QString::fromLatin1(t.nome))->text(), QString::fromUtf8(t.testo));
    QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("Command4"))->text(), QStringLiteral("Seleziona "));
    QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("Command5"))->text(), QStringLiteral("Importazione nuovi Condomini"));

    // The notice lives on the environment's background: it is shown while the window is open and
    // hidden again once Escape closes it.
    QLabel *avviso = m_ambiente->sfondo().findChild<QLabel *>(QStringLiteral("Avviso"));
    QCOMPARE(avviso->text(), QStringLiteral("Importazione nuove Unita immobiliari/Proprietari da file Excel"));
    QVERIFY(!avviso->isHidden());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(avviso->isHidden());
}

void TestFrmImporta::istruzioni()
{
    FrmImporta w;
    mostra(w);
    auto *command1 = w.findChild<QToolButton *>(QStringLiteral("Command1"));
    QCOMPARE(command1->toolTip(), QStringLiteral("Istruzioni struttura file Excel"));
    QTest::mouseClick(command1, Qt::LeftButton);
    QVERIFY(w.Frame2()->isVisible());
    QCOMPARE(w.Frame2()->title(), QStringLiteral("Istruzioni scrittura file Excell con i dati del condominio"));
    // The frame lies inside the window, and so does everything it holds: the sample
    // sheet shows all its columns and the OK button can be reached.
    const QRect finestra = w.rect();
    // The failure message prints the frame's position and size against the window's size.
    QVERIFY2(finestra.contains(w.Frame2()->geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(w.Frame2()->x()).arg(w.Frame2()->y())
                            .arg(w.Frame2()->width()).arg(w.Frame2()->height()).arg(finestra.width()).arg(finestra.height())));
    for (const char *nome : {"Label2", "Image1", "Label3", "Image2", "Command6"}) {
        auto *parte = w.Frame2()->findChild<QWidget *>(QString::fromLatin1(nome));
        QVERIFY2(parte && parte->isVisible(), nome);
        QVERIFY2(w.Frame2()->rect().contains(parte->geometry()), nome);
        QVERIFY2(parte->width() >= parte->minimumSizeHint().width(), nome);
        // heightForWidth gives -1 for a widget without height-for-width, so this check passes for
        // those and only binds wrapped labels.
        QVERIFY2(parte->height() >= parte->heightForWidth(parte->width()), nome);
    }
    // The heading above the condominium stays whole in view, beside the frame, not under it,
    // and the window, enlarged for the frame if need be, stays on the screen.
    auto *intestazione = w.findChild<QLabel *>(QStringLiteral("LbLabel(2)"));
    QVERIFY(intestazione->isVisible());
    // mapTo puts the heading in the window's coordinates before it is compared with the frame.
    const QRect posto(intestazione->mapTo(&w, QPoint(0, 0)), intestazione->size());
    QVERIFY(finestra.contains(posto));
    QVERIFY2(!posto.intersects(w.Frame2()->geometry()),
             qPrintable(QStringLiteral("heading %1,%2 %3x%4, frame at %5,%6").arg(posto.x()).arg(posto.y())
                            .arg(posto.width()).arg(posto.height()).arg(w.Frame2()->x()).arg(w.Frame2()->y())));
    // A non-empty result is used as the failure message.
    const QString tagliato = TextFits::label(intestazione);
    QVERIFY2(tagliato.isEmpty(), qPrintable(tagliato));
    // frameGeometry includes the window system's frame, so the title bar must also fit on the
    // screen.
    QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
    auto *esempio = w.Frame2()->findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(esempio->width() >= esempio->sizeHint().width());
    QVERIFY(w.Frame2()->findChild<QLabel *>(QStringLiteral("Label3"))->text().startsWith(
        QStringLiteral(" Tutto il testo da scrivere deve essere scritto dentro al Foglio1.")));
    QTest::mouseClick(w.Frame2()->findChild<QPushButton *>(QStringLiteral("Command6")), Qt::LeftButton);
    QVERIFY(!w.Frame2()->isVisible());
}

void TestFrmImporta::nessunFile()
{
    FrmImporta w;
    mostra(w);
    // Blanks only count as no file: one Critical box, and the window stays open.
    w.Text2()->setText(QStringLiteral("   "));
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
    QCOMPARE(m_box.size(), 1);
    QCOMPARE(m_box.at(0).icona, QMessageBox::Critical);
    QCOMPARE(m_box.at(0).titolo, QStringLiteral("KO - File excell Mancante"));
    QCOMPARE(m_box.at(0).testo, QStringLiteral("Devi inserire il file Excell "));
    QCOMPARE(m_box.at(0).pulsanti, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(w.isVisible());
}

void TestFrmImporta::domandaRifiutata()
{
    FrmImporta w;
    mostra(w);
    w.Text2()->setText(fileProva({riga("A", "1", "1", "UNO", 10.0)}));
    m_risposte = {QMessageBox::No};
    // Called directly rather than through a click; the No answer ends the import after the
    // question, so only one box is recorded.
    w.Command5_Click();
    QCOMPARE(m_box.size(), 1);
    QCOMPARE(m_box.at(0).titolo, QStringLiteral("OK!"));
    QCOMPARE(m_box.at(0).testo, QStringLiteral("La presente operazione inserirà nuovi condòmini\nnel condominio "
                                               "CONDOMINIO ALFA - Vuoi continuare?"));
    QCOMPARE(m_box.at(0).icona, QMessageBox::Information);
    QCOMPARE(m_box.at(0).pulsanti, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(m_box.at(0).predefinito, QMessageBox::Yes);
    QVERIFY(w.isVisible());
    QCOMPARE(unitaImportate(), 0);
}

void TestFrmImporta::sceltaFile()
{
    // An empty workbook is enough here: the choice is never imported.
    const QString primo = fileProva({});
    FrmImporta w;
    mostra(w);
    // With no Direct.txt the first choice opens on CartellaDatabase.
    QVERIFY(!QFile::exists(FrmImporta::percorsoDirect()));
    m_sceltaDialogo = primo;
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    QCOMPARE(m_cartelleDialogo, QStringList{VariabiliComuni::CartellaDatabase});
    QCOMPARE(w.Text2()->text(), primo);
    const QString cartella = QFileInfo(primo).absolutePath();
    // Direct.txt keeps the chosen file's folder, not the file itself.
    QCOMPARE(TextFile::readLines(FrmImporta::percorsoDirect()), QStringList{cartella});

    // The next choice starts where the last one was made; an empty Direct.txt counts as none.
    w.Command4_Click();
    QCOMPARE(m_cartelleDialogo.last(), cartella);
    // An empty Direct.txt sends the next choice back to CartellaDatabase.
    QVERIFY(TextFile::writeLines(FrmImporta::percorsoDirect(), {}));
    w.Command4_Click();
    QCOMPARE(m_cartelleDialogo.last(), VariabiliComuni::CartellaDatabase);
}

void TestFrmImporta::sceltaAnnullata()
{
    // Seeded beforehand, so the chooser must open on this folder.
    QVERIFY(TextFile::writeLines(FrmImporta::percorsoDirect(), {QStringLiteral("/una/cartella")}));
    FrmImporta w;
    mostra(w);
    w.Text2()->setText(QStringLiteral("/scritto/a/mano.xlsx"));
    m_sceltaDialogo.clear();
    w.Command4_Click();
    // A cancelled choice leaves both the typed path and Direct.txt as they were.
    QCOMPARE(m_cartelleDialogo, QStringList{QStringLiteral("/una/cartella")});
    QCOMPARE(w.Text2()->text(), QStringLiteral("/scritto/a/mano.xlsx"));
    QCOMPARE(TextFile::readLines(FrmImporta::percorsoDirect()), QStringList{QStringLiteral("/una/cartella")});
}

// The import's closing messages; the window closes itself after each.
void TestFrmImporta::importazione_data()
{
    QTest::addColumn<QList<Riga>>("righe");
    QTest::addColumn<int>("volte");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QMessageBox::Icon>("icona");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("unita");
    const QList<Riga> tre{riga("A", "1", "1", "UNO", 10.0), riga("A", "1", "2", "DUE", 20.0),
                          riga("B", "", "1", "TRE", 30.0)};
    // Three rows under the sheet's first row give three units on one run.
    QTest::newRow("added") << tre << 1 << "OK" << QMessageBox::Information
                           << "Procedura eseguita con successo\n3 Inseriti" << 3;
    // Two runs on the same rows: the second finds every unit already present and the count stays
    // 3.
    QTest::newRow("all there already") << tre << 2 << "Nessun record inserito " << QMessageBox::Information
                                       << QString::fromUtf8("Nessun nuovo record è stato aggiunto in quanto \n"
                                                            "le U.I. sono gia presenti del database ")
                                       << 3;
    // The blank Riga sits on sheet row 4, after the units on rows 2 and 3; those two are inserted
    // and the two filled rows below it are reported as unread.
    QTest::newRow("an empty row before filled rows")
        << QList<Riga>{tre.at(0), tre.at(1), Riga{}, tre.at(2), riga("B", "", "2", "QUATTRO", 5.0)} << 1 << "OK"
        << QMessageBox::Information
        << QString::fromUtf8("Procedura eseguita con successo\n2 Inseriti\nImportazione fermata alla riga 4 del "
                             "foglio, vuota:\nle 2 righe compilate sotto di essa non sono state lette.")
        << 2;
    // A blank row 2 stops the import before any row is read, so the one filled row below is not
    // inserted.
    QTest::newRow("an empty row 2 before filled rows")
        << QList<Riga>{Riga{}, tre.at(0)} << 1 << "Nessun record inserito " << QMessageBox::Information
        << QString::fromUtf8("Nessun nuovo record è stato aggiunto in quanto \nle U.I. sono gia presenti del database \n"
                             "Importazione fermata alla riga 2 del foglio, vuota:\nla riga compilata sotto di essa non "
                             "è stata letta.")
        << 0;
    // The row with the long building name, on sheet row 4, interrupts the import; the two units
    // before it stay inserted.
    QTest::newRow("building too long")
        << QList<Riga>{tre.at(0), tre.at(1), riga("ABCDE", "1", "1", "QUATTRO", 5.0), tre.at(2)} << 1 << "KO"
        << QMessageBox::Critical
        << QString::fromUtf8("\nImportazione interrotta alla riga 4 del foglio.\nUnità inserite prima dell'interruzione: 2")
        << 2;
    // An empty row list is the signal for importazione to overwrite the file with bytes that are
    // not a workbook.
    QTest::newRow("damaged file") << QList<Riga>{} << 1 << "KO" << QMessageBox::Critical
                                  << QString::fromUtf8("\nNessuna unità è stata inserita.") << 0;
    // A negative count is the signal to write a workbook whose only sheet is named Dati.
    QTest::newRow("no sheet Foglio1") << tre << -1 << "KO" << QMessageBox::Critical
                                      << QString::fromUtf8("non contiene il foglio \"Foglio1\".\n"
                                                           "Nessuna unità è stata inserita.")
                                      << 0;
}

void TestFrmImporta::importazione()
{
    QFETCH(QList<Riga>, righe);
    QFETCH(int, volte);
    QFETCH(QString, titolo);
    QFETCH(QMessageBox::Icon, icona);
    QFETCH(QString, testo);
    QFETCH(int, unita);

    QString file = fileProva(righe);
    // Writes a second workbook at file + ".xlsx" with sheet Dati and imports that one, for a
    // single run.
    if (volte < 0) {
        volte = 1;
        QVERIFY(CartellaProva::scrivi(file + QStringLiteral(".xlsx"), righe, QStringLiteral("Dati")));
        file += QStringLiteral(".xlsx");
    }
    if (righe.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("PK\x03\x04 non proprio una cartella di lavoro");
    }
    // Each run gets a new window and a cleared m_box, so after the loop m_box holds only the last
    // run's two boxes.
    for (int n = 0; n < volte; ++n) {
        m_box.clear();
        FrmImporta w;
        mostra(w);
        // Typing the path instead of choosing it, so Direct.txt must stay absent at the end.
        QTest::keyClicks(w.Text2(), file); // typed by hand
        m_risposte = {QMessageBox::Yes};
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        // The question and the closing message; the window then closes itself accepted and reset,
        // with an empty title and a hidden, zeroed progress bar.
        QCOMPARE(m_box.size(), 2);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.windowTitle(), QString());
        QVERIFY(!w.ProgressBar1()->isVisible());
        QCOMPARE(w.ProgressBar1()->value(), 0);
    }
    QCOMPARE(m_box.last().titolo, titolo);
    QCOMPARE(m_box.last().icona, icona);
    // A KO text has text of its own before the expected tail, so only the ending is compared and
    // something must precede it.
    if (titolo == QLatin1String("KO"))
        QVERIFY2(m_box.last().testo.endsWith(testo) && m_box.last().testo.size() > testo.size(),
                 qPrintable(m_box.last().testo));
    else
        QCOMPARE(m_box.last().testo, testo);
    QCOMPARE(unitaImportate(), unita);
    QVERIFY(!QFile::exists(FrmImporta::percorsoDirect())); // a typed path is not remembered
}

// Another workstation deletes the condominium while the window is open: nothing is imported,
// and the closing box says why.
void TestFrmImporta::condominioCancellato()
{
    const QString file = fileProva({riga("A", "1", "1", "UNO", 10.0)});
    FrmImporta w;
    mostra(w);
    QTest::keyClicks(w.Text2(), file);
    // A second connection deletes condominium 3 after the window has been filled in and before the
    // import starts.
    QVERIFY(altraPostazione(*m_ambiente)->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 3")));
    m_risposte = {QMessageBox::Yes};
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
    QCOMPARE(m_box.size(), 2);
    QCOMPARE(m_box.last().titolo, QStringLiteral("KO"));
    QCOMPARE(m_box.last().icona, QMessageBox::Critical);
    QCOMPARE(m_box.last().testo, QStringLiteral("Il condominio «CONDOMINIO ALFA» è stato cancellato da un'altra postazione: "
                                                "nessuna unità è stata inserita."));
    // All ANAGRAFICA rows are counted, not only those of condominium 3.
    QCOMPARE(m_ambiente->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")), 0);
    QCOMPARE(w.aggiunte(), 0);
}

void TestFrmImporta::apriRestituisceLeAggiunte()
{
    const QString file = fileProva({riga("A", "1", "1", "UNO", 10.0), riga("A", "1", "2", "DUE", 20.0)});
    // Yes for the question, Ok for the closing message.
    m_risposte = {QMessageBox::Yes, QMessageBox::Ok};
    bool vista = false;
    // apri blocks in the modal window, so the checks run from a zero-delay timer once that window
    // is the active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<FrmImporta *>(QApplication::activeModalWidget());
        QVERIFY(w);
        vista = true;
        QCOMPARE(w->Tag(), QStringLiteral("3"));
        QCOMPARE(w->Text1()->text(), QStringLiteral("ALFA"));
        QCOMPARE(w->Text3()->text(), QStringLiteral("VIA ROMA"));
        QCOMPARE(w->Text4()->text(), QStringLiteral("999"));
        w->Text2()->setText(file);
        w->Command5_Click();
    });
    // apri fills the window from its arguments, tag "3" from the id, and returns the count of
    // units added, here 2.
    QCOMPARE(FrmImporta::apri(nullptr, 3, QStringLiteral("ALFA"), QStringLiteral("VIA ROMA"), QStringLiteral("999")), 2);
    QVERIFY(vista);
    QCOMPARE(unitaImportate(), 2);
}

// The question answered No by Alt+N, with a blank and a Return typed on at once, as a hand runs
// on: keys through the window system, the window behind getting the keyboard back once the box
// has gone. Neither key reaches "Importa" (focused, and the window's default) to ask again:
// nothing is imported.
void TestFrmImporta::rifiutoDallaTastiera()
{
    using namespace TastiSulBox;
    using namespace TastiInAnticipo;
    // Removing the responder brings back the real box, so the keys must answer it.
    MessaggioSistema::impostaRisponditore({}); // the real box, answered by the keys
    FrmImporta w;
    mostra(w);
    w.Text2()->setText(fileProva({riga("A", "1", "1", "UNO", 10.0), riga("A", "1", "2", "DUE", 20.0)}));
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *importa = w.findChild<QPushButton *>(QStringLiteral("Command5"));
    importa->setFocus();
    int domande = 0;
    connect(importa, &QPushButton::clicked, this, [&] { ++domande; });
    const int letto = dopoIlPrimoMomento();
    // Alt+N at the first moment, then a blank and a Return later; clicking No is the observer's
    // fallback, which risposto tells apart.
    Osservatore osservatore({altCon(letto, 'n'), allaTastiera(letto + 50, spazio()), allaTastiera(letto + 150, invio())},
                            clicSu(QStringLiteral("No")));
    // A blank on the focused Importa button raises the question.
    battiDalSistema(w.windowHandle(), spazio()); // the question comes up
    osservatore.attendiIGesti();
    QCOMPARE(osservatore.titolo, QStringLiteral("OK!"));
    QVERIFY(osservatore.risposto); // by Alt+N, not by the test's own click
    // No box other than the question came up.
    QCOMPARE(osservatore.altri, QStringList());
    // Importa was clicked only once: neither the blank nor the Return reached it after the box
    // closed.
    QCOMPARE(domande, 1);
    QCOMPARE(unitaImportate(), 0);
    QVERIFY(w.isVisible());
}

QTEST_MAIN(TestFrmImporta)
#include "tst_frmimporta.moc"
