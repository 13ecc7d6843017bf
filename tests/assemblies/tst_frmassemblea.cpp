/*
 * Drives the assemblies window FrmAssemblea as a user would: keys through Passi, mouse clicks,
 * menu actions and the input boxes it opens. Each test gets a fresh AmbienteProva, which records
 * message boxes, system questions, beeps and launcher requests, and takes its queued answers
 * (risposte, risposteSistema). init also resets the VariabiliComuni globals and the hook that
 * opens the agenda window. apri sets the globals the window reads when it is built, so a test must
 * set any extra global or queued answer before calling it. Another workstation is simulated by a
 * second connection (altraPostazione) that writes between two steps of the window.
 * RisponditoreInput answers QInputDialog prompts by polling for the active modal dialog.
 */
#include "ConvocazioniProva.h"

#include "support/AmbienteProva.h"
#include "support/MentreChiede.h"
#include "support/Mostra.h"
#include "support/Passi.h"
#include "support/TastiInAnticipo.h"
#include "support/TextFits.h"

#include "agenda/FrmOrdineGiorno.h"
#include "agenda/PuntiOrdineGiorno.h"
#include "assemblies/FrmAssemblea.h"
#include "assemblies/ModelloOrdineDelGiorno.h"
#include "assemblies/TestoConvocazione.h"

#include "condominiums/FrmCreaCond.h"

#include "platform/database/Recordset.h"
#include "platform/files/TextFile.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <functional>

// The archive of ConvocazioniProva (condominium 3 with assemblies 7 and 8, condominium 4)
// plus condominium 5 without assemblies and assembly 9 of condominium 4 with point 14.

namespace {

using ConvocazioniProva::cartellaConvocazioni;
using ConvocazioniProva::fileScritti;

// The chooser's text for condominium 3: its padded id, a bar, then the name.
const QString Aurora = QStringLiteral("3    | CONDOMINIO AURORA");

void archivio(AmbienteProva &a)
{
    // Assembly 9 brings Assemblea to three rows, which several tests count, and OrdineGiorno to
    // five points.
    ConvocazioniProva::riempiArchivio(a.db());
    a.esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (5, 'CONDOMINIO CIELO')"));
    a.esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea, Luogo) VALUES (9, 4, '2024-09-01', 'ROMA')"));
    ConvocazioniProva::aggiungiPunto(a.db(), 14, 4, 9, QStringLiteral("PULIZIE"));
}

// Answers the input boxes as they come, in order, by typing the text (or with Annulla);
// remembers each prompt and each box's length limit. Boxes beyond the answers are cancelled.
class RisponditoreInput : public QObject
{
public:
    // One answer: the text to type, and whether the box is then cancelled instead of confirmed.
    struct Risposta
    {
        QString testo;
        bool annulla = false;
    };

    // Polls every 5 ms; the timer still fires while an input box runs its own modal event loop, so
    // the object must live across the call that opens the boxes.
    explicit RisponditoreInput(QList<Risposta> risposte) : m_risposte(std::move(risposte))
    {
        connect(&m_timer, &QTimer::timeout, this, &RisponditoreInput::controlla);
        m_timer.start(5);
    }

    // The prompts in the order the boxes appeared.
    QStringList richieste;
    QStringList proposte; // the text each box offered
    // Each box's line-edit maxLength, which shows how much of a typed answer the box keeps.
    QList<int> lunghezze;

private:
    void controlla()
    {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        // The QPointer keeps a box still closing from being answered twice; it turns null once
        // that box is destroyed, so a later box is never mistaken for it.
        if (!box || !box->isVisible() || box == m_ultimo)
            return;
        m_ultimo = box;
        // The prompt, offered text and length limit are recorded before the answer, so a box that
        // is cancelled is recorded too.
        richieste << box->labelText();
        proposte << box->textValue();
        auto *casella = box->findChild<QLineEdit *>();
        lunghezze << casella->maxLength();
        // Boxes beyond the prepared answers are cancelled.
        if (m_risposte.isEmpty()) {
            box->reject();
            return;
        }
        const Risposta r = m_risposte.takeFirst();
        // Selecting all first makes the typed text replace what the box offered.
        casella->selectAll();
        QTest::keyClicks(casella, r.testo);
        if (r.annulla)
            box->reject();
        else
            QTest::keyClick(casella, Qt::Key_Return);
    }

    QList<Risposta> m_risposte;
    QTimer m_timer;
    QPointer<QInputDialog> m_ultimo;
};

// The Id column of the grid's model in row order; a grid with no model gives an empty list.
QList<int> idPunti(FrmAssemblea &w)
{
    QList<int> id;
    QAbstractItemModel *m = w.MyGriglianew()->model();
    for (int r = 0; m && r < m->rowCount(); ++r)
        id << m->index(r, ModelloOrdineDelGiorno::Id).data().toInt();
    return id;
}

int idCorrente(FrmAssemblea &w)
{
    // The key box; an empty box reads as 0.
    return w.TxtFields(0)->text().toInt();
}

QString stato(FrmAssemblea &w)
{
    // The status label, which shows the position over the count (Record: 2\2 for the second of
    // two) or RecordSet Vuoto!! when there is no row.
    return w.lblStatus()->text();
}

} // namespace

class TestFrmAssemblea : public QObject
{
    Q_OBJECT

    std::unique_ptr<AmbienteProva> m_a;

    // The window reads these globals when it is built, so they are set before make_unique; each
    // call sets all four, so no value carries over from an earlier apri.
    std::unique_ptr<FrmAssemblea> apri(int condominio, int assemblea = 0, bool inserimento = false, bool convocazione = false)
    {
        VariabiliComuni::IdCondominioCorrente = condominio;
        VariabiliComuni::IdAssembleaCorrente = assemblea;
        VariabiliComuni::ApriInInserimento = inserimento;
        VariabiliComuni::ApriConvocazione = convocazione;
        auto w = std::make_unique<FrmAssemblea>();
        mostraSenzaVerifiche(*w);
        return w;
    }

    // Returns the query's single value as an int, so it reads ids as well as counts.
    int conta(const QString &sql, const QVariantList &valori = {}) { return m_a->conta(sql, valori); }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteProva>();
        archivio(*m_a);
        // Three units, which the heading shows as "con 3 Condòmini".
        VariabiliComuni::NumeroUnita = 3;
        VariabiliComuni::IdPuntoOrdineCorrente = 0;
        // With no agenda hook, Command1 stays disabled and a double click on the grid does
        // nothing.
        FrmAssemblea::impostaApriOrdineDelGiorno({});
    }

    void cleanup()
    {
        FrmAssemblea::impostaApriOrdineDelGiorno({});
        VariabiliComuni::ApriConvocazione = false;
        m_a.reset();
    }

    // ---- Opening -------------------------------------------------------------------

    void primaVisualizzazione_data()
    {
        QTest::addColumn<int>("condominio");
        QTest::addColumn<int>("assemblea");    // IdAssembleaCorrente
        QTest::addColumn<bool>("inserimento"); // ApriInInserimento
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("corrente");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<QList<int>>("punti");

        // Assembly 0 means none asked for: the window shows the first of condominium 3's two
        // assemblies.
        QTest::newRow("nuova convocazione: la prima") << 3 << 0 << false << "V" << 7 << "Record: 1\\2" << QList<int>{10, 11, 12};
        QTest::newRow("assemblea del menu") << 3 << 8 << false << "V" << 8 << "Record: 2\\2" << QList<int>{13};
        // With assemblies to show, the insert flag starts no new assembly.
        QTest::newRow("doppio click: con assemblee nessuna nuova") << 3 << 8 << true << "V" << 8 << "Record: 2\\2" << QList<int>{13};
        // Assembly 9 belongs to condominium 4, so condominium 3's window falls back to its first
        // assembly, as it does for an assembly with no row.
        QTest::newRow("assemblea di un altro condominio") << 3 << 9 << false << "V" << 7 << "Record: 1\\2" << QList<int>{10, 11, 12};
        QTest::newRow("assemblea inesistente") << 3 << 99 << false << "V" << 7 << "Record: 1\\2" << QList<int>{10, 11, 12};
        // Condominium 5 has no assembly: without the flag the window browses an empty set, with it
        // the window starts a new assembly.
        QTest::newRow("vuoto senza inserimento") << 5 << 0 << false << "V" << 0 << "RecordSet Vuoto!!" << QList<int>{};
        QTest::newRow("vuoto con inserimento") << 5 << 0 << true << "I" << 0 << "RecordSet Vuoto!!" << QList<int>{};
    }

    void primaVisualizzazione()
    {
        QFETCH(int, condominio);
        QFETCH(int, assemblea);
        QFETCH(bool, inserimento);
        QFETCH(QString, modo);
        QFETCH(int, corrente);
        QFETCH(QString, stato);
        QFETCH(QList<int>, punti);

        auto w = apri(condominio, assemblea, inserimento);
        QCOMPARE(w->Modo(), modo);
        QCOMPARE(::stato(*w), stato);
        QCOMPARE(idPunti(*w), punti);
        QCOMPARE(VariabiliComuni::ApriInInserimento, inserimento); // never cleared here
        QCOMPARE(w->windowTitle(), QStringLiteral("FrmAssedmblea          (FrmAssemblea.cpp)"));
        QCOMPARE(w->Label1()->text(), QStringLiteral("Assemblea Condominio con 3 Condòmini"));
        QVERIFY(w->picStatBox()->isHidden());
        QVERIFY(w->Frame1()->isHidden());
        QVERIFY(w->TxtFields(0)->isReadOnly());
        QVERIFY(!w->Command1()->isEnabled()); // no agenda window yet
        QVERIFY(!w->voceMenu(QStringLiteral("mnuModifica"))->isVisible()); // no modify mode
        if (modo == QLatin1String("I")) {
            // The new assembly belongs to the condominium the window was opened on.
            QCOMPARE(w->TxtFields(1)->text(), QString::number(condominio));
            QCOMPARE(w->DataCombo1()->currentText(), QStringLiteral("5    | CONDOMINIO CIELO"));
            QVERIFY(!w->TxtFields(0)->text().isEmpty());
        } else {
            QCOMPARE(idCorrente(*w), corrente);
        }
        // These hold only when an assembly is shown; in the empty rows corrente is 0.
        if (corrente) {
            QCOMPARE(VariabiliComuni::IdCondominioCorrente, condominio);
            QCOMPARE(w->DataCombo1()->currentText(), Aurora);
            // The grid's approval column is headed SI, and the condominium key column is hidden.
            QCOMPARE(w->MyGriglianew()->model()->headerData(ModelloOrdineDelGiorno::Approvano, Qt::Horizontal).toString(),
                     QStringLiteral("SI"));
            QVERIFY(w->MyGriglianew()->isColumnHidden(ModelloOrdineDelGiorno::IdCondominio));
            // Built for its checks: the tester checks the model when constructed and reports
            // failures through QtTest.
            QAbstractItemModelTester tester(w->MyGriglianew()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        }
        QVERIFY(m_a->messaggi.isEmpty());
    }

    // Every box and button shows its whole text, the grid its captions: the time "21:00",
    // 30 letters sent.
    void testiInteri()
    {
        // Long values in the boxes, so the fit check has something to measure.
        m_a->esegui(QStringLiteral("UPDATE Assemblea SET orario = '21:00', NSpedito = 30, Protocollo = '2024/117', "
                                   "DataSpedizione = '2024-10-01', Luogo = 'SALA CONDOMINIALE VIA ROMA 12' WHERE id = 7"));
        auto w = apri(3, 7);
        QCOMPARE(w->TxtFields(4)->text(), QStringLiteral("21:00"));
        for (const char *nome : {"Label1", "TxtFields(0)", "DataCombo1", "TxtFields(9)", "TxtFields(10)", "TxtFields(3)",
                                 "TxtFields(2)", "TxtFields(4)", "TxtFields(12)", "Command1", "MyCampoMemo"}) {
            // TextFits::cut returns the part of a widget's text that does not fit; empty means the
            // text is shown whole.
            const QString tagliato = TextFits::cut(w->findChild<QWidget *>(QString::fromLatin1(nome)));
            QVERIFY2(tagliato.isEmpty(), qPrintable(tagliato));
        }
        const QString tagliate = TextFits::headers(w->MyGriglianew());
        QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate));
    }

    void panelliETasti()
    {
        auto w = apri(3);
        PanelStatusBar *barra = w->StatusBar1();
        // Panels are numbered from 1, and there are six.
        QCOMPARE(barra->panelCount(), 6);
        QCOMPARE(barra->panelText(6), QStringLiteral("F12 Salva"));
        // While browsing, every panel but the fifth is shown.
        const QList<bool> mostratiConsultazione{true, true, true, true, false, true};
        for (int p = 1; p <= 6; ++p)
            QCOMPARE(barra->isPanelShown(p), mostratiConsultazione.at(p - 1));

        // Navigation keys do nothing: the navigation bar is never shown.
        Passi::esegui(*w, {QStringLiteral("Down"), QStringLiteral("End"), QStringLiteral("Ctrl+Down")});
        QCOMPARE(idCorrente(*w), 7);
        // F10 and F12 beep while browsing, and so does the panel "F12 Salva".
        Passi::esegui(*w, {QStringLiteral("F10"), QStringLiteral("F12"), QStringLiteral("pannello:6")});
        QCOMPARE(m_a->beep, 3);
        QCOMPARE(w->Modo(), QStringLiteral("V"));

        Passi::esegui(*w, {QStringLiteral("F5")});
        QCOMPARE(w->Modo(), QStringLiteral("I"));
        // While inserting, only panel 6 (F12 Salva) stays shown.
        for (int p = 1; p <= 6; ++p)
            QCOMPARE(barra->isPanelShown(p), p == 6);
        QVERIFY(!w->voceMenu(QStringLiteral("MnuView"))->isEnabled());
        // F4, F7 and F3 beep while inserting.
        Passi::esegui(*w, {QStringLiteral("F4"), QStringLiteral("F7"), QStringLiteral("F3")});
        // Three more beeps, so six in all.
        QCOMPARE(m_a->beep, 6);
        // 1 answers the cancel question with its first button, OK, so F10 ends the insert.
        m_a->risposte = {1};
        Passi::esegui(*w, {QStringLiteral("F10")});
        QCOMPARE(w->Modo(), QStringLiteral("V"));
        QVERIFY(w->voceMenu(QStringLiteral("MnuView"))->isEnabled());
    }

    // Without the rights F5 and F3 beep, and their menu items are disabled.
    void senzaDiritti()
    {
        // Level 2 lacks the rights for adding and deleting.
        VariabiliComuni::LivelloUtente = 2;
        auto w = apri(3);
        QVERIFY(!w->StatusBar1()->isPanelEnabled(1));
        QVERIFY(!w->StatusBar1()->isPanelEnabled(5));
        QVERIFY(!w->voceMenu(QStringLiteral("MnuAdd"))->isEnabled());
        QVERIFY(!w->voceMenu(QStringLiteral("MnuDelete"))->isEnabled());
        // The disabled panel "F5 New" takes no click; "F3 Cancella" acts as F3.
        Passi::esegui(*w, {QStringLiteral("F5"), QStringLiteral("F3"), QStringLiteral("pannello:1"), QStringLiteral("pannello:4")});
        // F5, F3 and panel 4 beep, three in all; panel 1 is disabled and takes no click, so it
        // adds no beep.
        QCOMPARE(m_a->beep, 3);
        QCOMPARE(w->Modo(), QStringLiteral("V"));
        QVERIFY(m_a->messaggi.isEmpty());
        // Nothing was deleted: all three assemblies remain.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea")), 3);
    }

    // The frame's utilities address this window's table and files.
    void servizi()
    {
        // Both of condominium 3's assemblies hold a letter with an apostrophe.
        m_a->esegui(QStringLiteral("UPDATE Assemblea SET Lettera = ? WHERE id IN (7, 8)"), {QStringLiteral("L'ASSEMBLEA\r\n")});
        auto w = apri(3);
        w->voceMenu(QStringLiteral("mnuLog"))->trigger();
        QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Procedura ancora Esente da Errori")});

        w->ImgZelmi_DblClick();
        // The window's help text file is opened through the launcher, not shown inline.
        QCOMPARE(m_a->launcher.requests.size(), 1);
        QVERIFY(m_a->launcher.requests.first().target.endsWith(QStringLiteral("/FrmAssemblea.txt")));

        // Every assembly of the condominium loses its apostrophes, not only the one on screen.
        w->voceMenu(QStringLiteral("MnuContrChar"))->trigger();
        // The apostrophe becomes a space in both letters, and the position stays on the first
        // record.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE Lettera = ?"), {QStringLiteral("L ASSEMBLEA\r\n")}), 2);
        QCOMPARE(stato(*w), QStringLiteral("Record: 1\\2"));
        QCOMPARE(w->voceMenu(QStringLiteral("MnuCalcola"))->shortcut(), QKeySequence(Qt::Key_F2));
        QVERIFY(w->voceMenu(QStringLiteral("MnuRicerca"))->shortcut().isEmpty());
    }

    // ---- Insert, save, cancel -------------------------------------------------------

    void nuovaAssembleaSalvata()
    {
        auto w = apri(3, 8);
        Passi::esegui(*w, {QStringLiteral("F5")});
        const int id = w->TxtFields(0)->text().toInt();
        // Assemblies 7, 8 and 9 are in the table, so the new key is 10 although condominium 3 has
        // only 7 and 8.
        QCOMPARE(id, 10); // NuovoId over the whole table
        QCOMPARE(w->TxtFields(1)->text(), QStringLiteral("3"));
        QCOMPARE(w->DataCombo1()->currentText(), Aurora);
        QVERIFY(idPunti(*w).isEmpty());
        // scrivi:N:text types into TxtFields(N); the Tab leaves the time box so its text is taken
        // before F12.
        Passi::esegui(*w, {QStringLiteral("scrivi:2:20/10/2024"), QStringLiteral("scrivi:3:sala d'attesa"),
                           QStringLiteral("scrivi:4:17"), QStringLiteral("Tab"), QStringLiteral("F12")});
        QCOMPARE(w->Modo(), QStringLiteral("V"));
        // The date typed day-first is stored in ISO form.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = ? AND IdCondominio = 3 AND "
                                      "DataAssemblea = '2024-10-20' AND orario = '17'"),
                       {id}),
                 1);
        // Leaving a box while inserting writes it upper-case with its apostrophe replaced.
        QCOMPARE(m_a->db().scalar(QStringLiteral("SELECT Luogo FROM Assemblea WHERE id = ?"), {id}).toString(),
                 QStringLiteral("SALA D’ATTESA"));
        // The stored assembly becomes the third of condominium 3's three.
        QCOMPARE(stato(*w), QStringLiteral("Record: 3\\3"));
    }

    void nuovaAssembleaDiCondominioCancellato_data()
    {
        QTest::addColumn<bool>("convocazione"); // stored by "Prepara Convocazioni", else by F12
        QTest::addColumn<bool>("gia");          // the condominium deleted before the click
        QTest::newRow("F12") << false << false;
        QTest::newRow("Prepara Convocazioni") << true << false;
        QTest::newRow("Prepara Convocazioni, condominio già cancellato") << true << true;
    }

    // Another workstation deletes the condominium with its assemblies while a new one is
    // typed (for the convocation, while the sending date is asked): nothing is stored, the box
    // says why, and the window browses what is left.
    void nuovaAssembleaDiCondominioCancellato()
    {
        QFETCH(bool, convocazione);
        QFETCH(bool, gia);
        auto w = apri(3);
        Passi::esegui(*w, {QStringLiteral("F5"), QStringLiteral("scrivi:2:20/10/2024"), QStringLiteral("scrivi:3:STUDIO")});
        auto altra = altraPostazione(*m_a);
        // Deletes in dependency order: points, assemblies, owners, then the condominium.
        const auto cancella = [&] {
            for (const char *sql : {"DELETE FROM OrdineGiorno WHERE idcondominio = 3", "DELETE FROM Assemblea WHERE IdCondominio = 3",
                                    "DELETE FROM ANAGRAFICA WHERE IdCondominio = 3", "DELETE FROM Condomini WHERE ID = 3"})
                QVERIFY(altra->exec(QString::fromLatin1(sql)));
        };
        // Deleted before the click: saving fails before any question, so no sending-date question
        // is asked.
        if (gia) {
            cancella();
            QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
            QVERIFY(m_a->domandeSistema.isEmpty());
        } else if (convocazione) {
            // The deletion runs inside the answer to the sending-date question, between that
            // question and the write.
            DomandaSistema::impostaRisponditore([&](const QString &titolo, const QString &) {
                m_a->domandeSistema.append({titolo, QString(), {}, 0, 0});
                cancella();
                return QMessageBox::Yes;
            });
            QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
            m_a->rispondeSistema();
            QCOMPARE(titoli(m_a->domandeSistema), QStringList{QStringLiteral("Data spedizione mancante")});
        } else {
            cancella();
            Passi::esegui(*w, {QStringLiteral("F12")});
        }
        // Only assembly 9, of condominium 4, is left.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea")), 1); // assembly 9 of another condominium
        QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
        QCOMPARE(m_a->messaggi.first().testo,
                 QStringLiteral("Il condominio «CONDOMINIO AURORA» è stato cancellato da un'altra postazione: "
                                "l'assemblea del 20/10/2024 non è stata salvata."));
        QCOMPARE(w->Modo(), QStringLiteral("V"));
        // The window ends with an empty recordset that is no longer in an edit mode, and the date
        // box is emptied.
        QCOMPARE(w->DatPrimaryRs()->recordCount(), 0);
        QCOMPARE(w->DatPrimaryRs()->editMode(), Recordset::EditMode::None);
        QVERIFY(w->Frame1()->isHidden());
        QVERIFY(w->voceMenu(QStringLiteral("MnuView"))->isVisible());
        QVERIFY(idPunti(*w).isEmpty());
        QCOMPARE(w->TxtFields(2)->text(), QString());
    }

    void modificaDiAssembleaCancellata_data()
    {
        QTest::addColumn<QString>("salva");
        QTest::newRow("spostamento della barra") << QStringLiteral("successivo");
        QTest::newRow("Prepara Convocazioni") << QStringLiteral("prepara");
    }

    // Another workstation deletes the assembly shown, with its points, while a change is typed
    // on it: nothing is stored, the box names the assembly by its date, and the window browses
    // the assemblies left.
    void modificaDiAssembleaCancellata()
    {
        QFETCH(QString, salva);
        auto w = apri(3);
        QCOMPARE(idCorrente(*w), 7);
        // A change typed while browsing assembly 7, not yet written.
        Passi::esegui(*w, {QStringLiteral("scrivi:3:sala grande")});
        auto altra = altraPostazione(*m_a);
        QVERIFY(altra->exec(QStringLiteral("DELETE FROM OrdineGiorno WHERE IdAssemblea = 7")));
        QVERIFY(altra->exec(QStringLiteral("DELETE FROM Assemblea WHERE id = 7")));
        // Clicking MyCampoMemo prepares the convocation, which writes the row first; cmdNext_Click
        // writes it on leaving the row.
        if (salva == QLatin1String("prepara"))
            QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
        else
            w->cmdNext_Click();

        // The change is stored in neither case, upper or lower.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE Luogo = 'sala grande' OR Luogo = 'SALA GRANDE'")), 0);
        // 8 and 9 remain; the window's recordset holds only condominium 3's 8, shown with its
        // place and point.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea")), 2);
        QVERIFY(m_a->domandeSistema.isEmpty());
        QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
        QCOMPARE(m_a->messaggi.first().testo,
                 QStringLiteral("L'assemblea del 15/03/2024 del condominio «CONDOMINIO AURORA» è stata cancellata da un'altra "
                                "postazione: le modifiche non sono state salvate."));
        QVERIFY(w->isVisible());
        QCOMPARE(w->Modo(), QStringLiteral("V"));
        QCOMPARE(w->DatPrimaryRs()->editMode(), Recordset::EditMode::None);
        QCOMPARE(w->DatPrimaryRs()->recordCount(), 1);
        QCOMPARE(idCorrente(*w), 8);
        QCOMPARE(w->TxtFields(3)->text(), QStringLiteral("STUDIO"));
        QCOMPARE(idPunti(*w), QList<int>{13});
        QVERIFY(w->Frame1()->isHidden());
    }

    void nuovaAssembleaInAltroCondominio()
    {
        auto w = apri(3);
        Passi::esegui(*w, {QStringLiteral("F5")});
        w->DataCombo1()->setFocus();
        // Down picks the next entry, condominium 4, and the shared current condominium follows the
        // pick while inserting.
        QTest::keyClick(w->DataCombo1(), Qt::Key_Down); // CONDOMINIO BORA
        QCOMPARE(w->DataCombo1()->currentText(), QStringLiteral("4    | CONDOMINIO BORA"));
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 4);
        Passi::esegui(*w, {QStringLiteral("scrivi:2:01/12/2024"), QStringLiteral("F12")});
        // The new assembly, key 10, is stored under condominium 4.
        QCOMPARE(conta(QStringLiteral("SELECT IdCondominio FROM Assemblea WHERE id = 10")), 4);

        // Browsing again, the chooser takes no pick and changes nothing shared.
        VariabiliComuni::IdCondominioCorrente = 3;
        // While browsing, the chooser is disabled: a key changes neither the text nor the global.
        QVERIFY(!w->DataCombo1()->isEnabled());
        QTest::keyClick(w->DataCombo1(), Qt::Key_Up);
        QCOMPARE(w->DataCombo1()->currentText(), QStringLiteral("4    | CONDOMINIO BORA"));
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 3);
    }

    // The user scrolls with the pointer resting on the chooser, the focus in the date: the new
    // assembly stays under the condominium shown, which the heading names too.
    void rotellaSulCondominio()
    {
        auto w = apri(3);
        // rotella: scrolls the wheel over the chooser while the focus stays in the date box.
        Passi::esegui(*w, {QStringLiteral("F5"), QStringLiteral("scrivi:2:01/12/2024"), QStringLiteral("rotella:DataCombo1")});
        QCOMPARE(w->DataCombo1()->currentText(), Aurora);
        QVERIFY(w->TxtFields(2)->hasFocus());
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 3);
        Passi::esegui(*w, {QStringLiteral("F12")});
        // The assembly is stored under condominium 3, the one shown.
        QCOMPARE(conta(QStringLiteral("SELECT IdCondominio FROM Assemblea WHERE id = 10")), 3);
    }

    void annullamento_data()
    {
        QTest::addColumn<int>("condominio");
        QTest::addColumn<int>("risposta"); // 1 "OK", 2 "ANNULLA"
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<QList<int>>("punti");
        // OK on condominium 3 brings the window back to its first assembly and its points.
        QTest::newRow("OK") << 3 << 1 << "V" << "Record: 1\\2" << QList<int>{10, 11, 12};
        // Assembly 8 is not condominium 5's, so that window opened empty, and OK leaves it empty.
        QTest::newRow("OK senza assemblee") << 5 << 1 << "V" << "RecordSet Vuoto!!" << QList<int>{};
        // ANNULLA stays in the insert: the typed place is kept, and the list of points stays
        // empty.
        QTest::newRow("ANNULLA") << 3 << 2 << "I" << "Record: 2\\2" << QList<int>{};
    }

    void annullamento()
    {
        QFETCH(int, condominio);
        QFETCH(int, risposta);
        QFETCH(QString, modo);
        QFETCH(QString, stato);
        QFETCH(QList<int>, punti);
        auto w = apri(condominio, 8);
        Passi::esegui(*w, {QStringLiteral("F5"), QStringLiteral("scrivi:3:STUDIO")});
        m_a->risposte = {risposta};
        Passi::esegui(*w, {QStringLiteral("F10")});
        QCOMPARE(m_a->messaggi.last().titolo, QStringLiteral("Annullo Movimento"));
        QCOMPARE(w->Modo(), modo);
        QCOMPARE(idPunti(*w), punti);
        // Whichever answer, no key 10 was stored.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 10")), 0);
        if (modo == QLatin1String("V"))
            QCOMPARE(::stato(*w), stato);
        else
            QCOMPARE(w->TxtFields(3)->text(), QStringLiteral("STUDIO"));
    }

    void escMentreSiAggiunge()
    {
        auto w = apri(3);
        // Esc closes the window even during an insert.
        Passi::esegui(*w, {QStringLiteral("F5"), QStringLiteral("scrivi:2:20/10/2024"), QStringLiteral("Esc")});
        QVERIFY(!w->isVisible());
        // Destroying the window stores nothing either: still three assemblies.
        w.reset();
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea")), 3);
    }

    // A change typed while browsing is written with the row when the row is left.
    void modificaInConsultazione()
    {
        auto w = apri(3);
        Passi::esegui(*w, {QStringLiteral("scrivi:3:sala grande"), QStringLiteral("Tab")});
        // While browsing, the text is kept as typed, unlike an insert, which upper-cases it.
        QCOMPARE(w->TxtFields(3)->text(), QStringLiteral("sala grande")); // no upper case while browsing
        w->cmdNext_Click();
        QCOMPARE(m_a->db().scalar(QStringLiteral("SELECT Luogo FROM Assemblea WHERE id = 7")).toString(),
                 QStringLiteral("sala grande"));
        // The list follows the move to 8.
        QCOMPARE(idPunti(*w), QList<int>{13});
    }

    // ---- Delete --------------------------------------------------------------------

    void cancellazione_data()
    {
        QTest::addColumn<int>("assemblea");
        QTest::addColumn<int>("livello");
        QTest::addColumn<int>("risposta");       // 1 "CANCELLA", 2 "ANNULLA"
        QTest::addColumn<QList<int>>("restano"); // the assemblies left
        QTest::addColumn<int>("corrente");
        QTest::addColumn<QList<int>>("punti");   // the list afterwards
        QTest::addColumn<int>("puntiRimasti");   // agenda points left in the table
        // Of the five points, deleting 7 takes its three: 5 - 3 = 2 left, and the window moves to
        // the next assembly.
        QTest::newRow("la prima: si va alla seguente") << 7 << 6 << 1 << QList<int>{8, 9} << 8 << QList<int>{13} << 2;
        // Deleting 8, the last row, takes one point (5 - 1 = 4) and moves back to 7.
        QTest::newRow("l'ultima: si va all'ultima") << 8 << 6 << 1 << QList<int>{7, 9} << 7 << QList<int>{10, 11, 12} << 4;
        QTest::newRow("ANNULLA") << 7 << 6 << 2 << QList<int>{7, 8, 9} << 7 << QList<int>{10, 11, 12} << 5;
        // Level 5 is refused, so nothing is deleted; level 6 is the one allowed.
        QTest::newRow("livello 5") << 7 << 5 << 1 << QList<int>{7, 8, 9} << 7 << QList<int>{10, 11, 12} << 5;
    }

    void cancellazione()
    {
        QFETCH(int, assemblea);
        QFETCH(int, livello);
        QFETCH(int, risposta);
        QFETCH(QList<int>, restano);
        QFETCH(int, corrente);
        QFETCH(QList<int>, punti);
        QFETCH(int, puntiRimasti);
        VariabiliComuni::LivelloUtente = livello;
        auto w = apri(3, assemblea);
        m_a->risposte = {risposta};
        Passi::esegui(*w, {QStringLiteral("F3")});
        // One message either way: the refusal, or the confirmation question.
        QCOMPARE(m_a->messaggi.size(), 1);
        QCOMPARE(m_a->messaggi.first().titolo,
                 livello < 6 ? QStringLiteral("Operazione NON consentita") : QStringLiteral("Cancellazione Record ..."));
        QList<int> rimaste;
        for (const QVariantList &r : m_a->db().query(QStringLiteral("SELECT id FROM Assemblea ORDER BY id"), {}).rows)
            rimaste << r.at(0).toInt();
        QCOMPARE(rimaste, restano);
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno")), puntiRimasti);
        QCOMPARE(idCorrente(*w), corrente);
        QCOMPARE(idPunti(*w), punti);
    }

    // Another workstation stores a point of the assembly while its deletion is asked: the
    // assembly and its points stay, the box says what was added and the list shows it; deleted
    // again, it goes with every point.
    void puntoAggiuntoDuranteLaDomanda()
    {
        auto w = apri(3, 7);
        const std::unique_ptr<Connection> altra = altraPostazione(*m_a);
        // mentreChiede runs the callback while the question is up, so point 20 is stored between
        // the question and the deletion.
        mentreChiede(*m_a, QStringLiteral("Questo Record"),
                     [&] { ConvocazioniProva::aggiungiPunto(*altra, 20, 3, 7, QStringLiteral("RIPARTIZIONE SPESE")); });
        m_a->risposte = {1};
        Passi::esegui(*w, {QStringLiteral("F3")});
        // The confirmation, then the failure.
        QCOMPARE(titoli(m_a->messaggi), (QStringList{QStringLiteral("Cancellazione Record ..."), QStringLiteral("Cancellazione non riuscita")}));
        QCOMPARE(m_a->messaggi.last().testo,
                 QStringLiteral("Nel frattempo un'altra postazione ha aggiunto 1 punto all'ordine del giorno all'assemblea del "
                                "15/03/2024: l'assemblea non è stata cancellata."));
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 7")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 7")), 4);
        QVERIFY(w->isVisible());
        QCOMPARE(idCorrente(*w), 7);
        // The list is read again and shows the added point 20.
        QCOMPARE(idPunti(*w), (QList<int>{10, 11, 12, 20}));

        // Asked again, the deletion now covers point 20, so it succeeds and leaves no orphan
        // point.
        m_a->risposte = {1};
        Passi::esegui(*w, {QStringLiteral("F3")});
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 7")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea NOT IN (SELECT id FROM Assemblea)")), 0);
        QCOMPARE(idCorrente(*w), 8);
    }

    void cancellazioneDellUnica()
    {
        // Condominium 4 has only assembly 9, so deleting it leaves the window empty.
        auto w = apri(4);
        m_a->risposte = {1};
        Passi::esegui(*w, {QStringLiteral("F3")});
        QCOMPARE(stato(*w), QStringLiteral("RecordSet Vuoto!!"));
        QVERIFY(idPunti(*w).isEmpty());
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 9")), 0);
        // A new assembly takes a new key, not the deleted one, and finds no points left behind.
        m_a->esegui(QStringLiteral("DELETE FROM Assemblea WHERE id > 8"));
        Passi::esegui(*w, {QStringLiteral("F5")});
        // Key 10 although the highest remaining key is 8: neither 9, deleted, nor a
        // maximum-plus-one is used.
        QCOMPARE(w->TxtFields(0)->text(), QStringLiteral("10"));
        QVERIFY(idPunti(*w).isEmpty());
    }

    // The agenda window of another workstation stores a point of assembly 9 just after this one
    // deleted it: the point stays, and the next new assembly is not its assembly.
    void nuovaDopoPuntiRimasti()
    {
        auto w = apri(4, 9);
        m_a->risposte = {1};
        Passi::esegui(*w, {QStringLiteral("F3")});
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 9")), 0);
        const std::unique_ptr<Connection> altra = altraPostazione(*m_a);
        // Point 15 now names the deleted assembly 9.
        ConvocazioniProva::aggiungiPunto(*altra, 15, 4, 9, QStringLiteral("RIPARTIZIONE SPESE"));

        Passi::esegui(*w, {QStringLiteral("F5")});
        // The new key is 10, not 9, so the left-over point is not taken into the new assembly.
        QCOMPARE(w->TxtFields(0)->text(), QStringLiteral("10"));
        QVERIFY(idPunti(*w).isEmpty());
        Passi::esegui(*w, {QStringLiteral("scrivi:2:01/12/2024"), QStringLiteral("F12")});
        QCOMPARE(w->Modo(), QStringLiteral("V"));
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 10 AND IdCondominio = 4")), 1);
        QVERIFY(idPunti(*w).isEmpty());
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 10")), 0);
        // The point left behind is as it was stored.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE Id = 15 AND IdAssemblea = 9 AND idcondominio = 4 "
                                      "AND ordinegiorno = 'RIPARTIZIONE SPESE'")),
                 1);
    }

    // ---- The list after each kind of move -------------------------------------------

    void listaDopoOgniSpostamento()
    {
        auto w = apri(3);
        // The search compares the date as shown, as a prefix.
        RisponditoreInput input({{QStringLiteral("10/06")}});
        Passi::esegui(*w, {QStringLiteral("F4")});
        QCOMPARE(input.richieste, QStringList{QStringLiteral("Inserisci LA DATA ASSEMBLEA da ricercare")});
        QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Contattare il programmatore della procedura")});
        QCOMPARE(idCorrente(*w), 8);
        QCOMPARE(idPunti(*w), QList<int>{13});
        QCOMPARE(stato(*w), QStringLiteral("Record: 2\\2"));

        // Find-next finds nothing more: back on 8.
        Passi::esegui(*w, {QStringLiteral("F7")});
        QCOMPARE(titoli(m_a->messaggi).last(), QStringLiteral("RICERCA ...K.O!!"));
        QCOMPARE(idCorrente(*w), 8);
        QCOMPARE(idPunti(*w), QList<int>{13});

        // Refresh: the first assembly and its points.
        w->voceMenu(QStringLiteral("MnuRefresh"))->trigger();
        QCOMPARE(idCorrente(*w), 7);
        QCOMPARE(idPunti(*w), (QList<int>{10, 11, 12}));

        // Duplicate: the copy, without points.
        w->voceMenu(QStringLiteral("mnuDuplica"))->trigger();
        QCOMPARE(idCorrente(*w), 10);
        QVERIFY(idPunti(*w).isEmpty());
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 10 AND IdCondominio = 3 AND Luogo = "
                                      "'SALA CONDOMINIALE' AND DataInserimento = '2024-02-20'")),
                 1);
    }

    // ---- The agenda window ----------------------------------------------------------

    void ordineDelGiorno()
    {
        struct Visto
        {
            int assemblea, condominio, punto;
            bool inserimento;
            QString intestazione;
        };
        QList<Visto> visti;
        // The hook stands in for the agenda window: it records the globals and the chooser text it
        // was opened with, then adds a point with key 20 plus the call count (21, then 22) as a
        // window that stored one would, so the list's reload can be seen.
        FrmAssemblea::impostaApriOrdineDelGiorno([&](QWidget *) {
            visti.append({VariabiliComuni::IdAssembleaCorrente, VariabiliComuni::IdCondominioCorrente, VariabiliComuni::IdPuntoOrdineCorrente,
                          VariabiliComuni::ApriInInserimento, FrmAssemblea::testoDataCombo1()});
            ConvocazioniProva::aggiungiPunto(m_a->db(), 20 + int(visti.size()), 3, VariabiliComuni::IdAssembleaCorrente,
                                             QStringLiteral("NUOVO"));
        });
        // Opened with the insert flag, which the agenda button leaves to the agenda window.
        auto w = apri(3, 0, true);
        // With a hook set, the agenda button is enabled.
        QVERIFY(w->Command1()->isEnabled());

        QTest::mouseClick(w->Command1(), Qt::LeftButton);
        QCOMPARE(visti.size(), 1);
        QCOMPARE(visti.at(0).assemblea, 7);
        QCOMPARE(visti.at(0).condominio, 3);
        // From the button, no point is current.
        QCOMPARE(visti.at(0).punto, 0);
        QVERIFY(visti.at(0).inserimento); // the button leaves the flag to the agenda window
        QCOMPARE(visti.at(0).intestazione, Aurora);
        QCOMPARE(idPunti(*w), (QList<int>{10, 11, 12, 21}));

        // A double click on the row of point 11.
        QTableView *griglia = w->MyGriglianew();
        // Row 1 of the Testo column is point 11; a click selects the row before the double click.
        const QRect riga = griglia->visualRect(griglia->model()->index(1, ModelloOrdineDelGiorno::Testo));
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, riga.center());
        QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, riga.center());
        QCOMPARE(visti.size(), 2);
        QCOMPARE(visti.at(1).punto, 11);
        QCOMPARE(visti.at(1).assemblea, 7);
        QVERIFY(!visti.at(1).inserimento);
        // When the agenda window returns, the point and the insert flag are cleared.
        QCOMPARE(VariabiliComuni::IdPuntoOrdineCorrente, 0);
        QVERIFY(!VariabiliComuni::ApriInInserimento);
        QCOMPARE(idPunti(*w), (QList<int>{10, 11, 12, 21, 22}));

        // No current assembly, or a new one not yet stored: a beep and no agenda window.
        Passi::esegui(*w, {QStringLiteral("F5")});
        QTest::mouseClick(w->Command1(), Qt::LeftButton);
        QCOMPARE(m_a->beep, 1);
        QCOMPARE(visti.size(), 2);
        // The chooser text is held while the window lives and is empty once it is destroyed.
        QCOMPARE(FrmAssemblea::testoDataCombo1(), Aurora);
        w.reset();
        QVERIFY(FrmAssemblea::testoDataCombo1().isEmpty());
    }

    // The empty windows: the assemblies window's new agenda point says that an assembly must
    // be added first; the condominium window's proxies panel takes no typing until F5.
    void finestreVuote()
    {
        bool ordineAperto = false;
        FrmAssemblea::impostaApriOrdineDelGiorno([&](QWidget *) { ordineAperto = true; });
        {
            auto w = apri(5);
            QCOMPARE(stato(*w), QStringLiteral("RecordSet Vuoto!!"));
            // With no assembly, the agenda button gives a message instead of a beep, and the hook
            // is not called.
            QTest::mouseClick(w->Command1(), Qt::LeftButton);
            QVERIFY(!ordineAperto);
            QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Ordine del giorno")});
            QCOMPARE(m_a->messaggi.first().testo,
                     QStringLiteral("Nessuna assemblea a cui aggiungere il punto: premere F5 per inserirne una."));
            QCOMPARE(m_a->messaggi.first().pulsanti, QStringList{QStringLiteral("OK!")});
            QCOMPARE(m_a->beep, 0);
        }

        // Without condominiums, the condominium window opens on an empty set.
        m_a->esegui(QStringLiteral("DELETE FROM Condomini"));
        m_a->messaggi.clear();
        FrmCreaCond c;
        mostraSenzaVerifiche(c);
        QCOMPARE(c.lblStatus()->text(), QStringLiteral("RecordSet Vuoto!!"));
        QList<QLineEdit *> mostrate;
        // Only the visible boxes of the proxies panel (1 to 30) are tried.
        for (int indice = 1; indice <= 30; ++indice)
            if (c.TxtFields2(indice)->isVisible())
                mostrate << c.TxtFields2(indice);
        QVERIFY(!mostrate.isEmpty());
        for (QLineEdit *casella : std::as_const(mostrate)) {
            casella->setFocus();
            // Typing into any of them while the set is empty leaves it empty.
            QTest::keyClicks(casella, QStringLiteral("7"));
            QVERIFY2(casella->text().isEmpty(), qPrintable(casella->objectName()));
        }
        // A new condominium started: the panel takes typing again.
        Passi::esegui(c, {QStringLiteral("F5")});
        QCOMPARE(c.Modo(), QStringLiteral("I"));
        QVERIFY(!mostrate.first()->isReadOnly());
        QVERIFY(m_a->messaggi.isEmpty());
    }

    // The real agenda window, opened both ways: on the assembly's points with the chooser's
    // text as heading, and on the point double-clicked.
    void ordineDelGiornoFinestraVera()
    {
        // The real agenda window, opened through its own entry point.
        FrmAssemblea::impostaApriOrdineDelGiorno(&FrmOrdineGiorno::apriDallAssemblea);
        struct Vista
        {
            QString intestazione;
            int punto = 0;
            int punti = 0;
        };
        QList<Vista> viste;
        // A zero timer fires inside the modal window's own event loop, records its heading,
        // current point and count, then closes it; since it fires once, it is armed again before
        // each opening.
        const auto osserva = [&] {
            QTimer::singleShot(0, this, [&] {
                auto *agenda = qobject_cast<FrmOrdineGiorno *>(QApplication::activeModalWidget());
                if (!agenda)
                    return;
                Recordset *rs = agenda->DatPrimaryRs();
                viste.append({agenda->Intesta()->text(), rs->value(QStringLiteral("Id")).toInt(), rs->recordCount()});
                agenda->reject();
            });
        };
        auto w = apri(3, 7);
        osserva();
        QTest::mouseClick(w->Command1(), Qt::LeftButton);
        QCOMPARE(viste.size(), 1);
        // The heading is built from the chooser's text.
        QCOMPARE(viste.at(0).intestazione, PuntiOrdineGiorno::intestazione(Aurora));
        QCOMPARE(viste.at(0).punto, 10);
        // From the button, the window opens on the first point, 10, of three.
        QCOMPARE(viste.at(0).punti, 3);

        QTableView *griglia = w->MyGriglianew();
        const QRect riga = griglia->visualRect(griglia->model()->index(1, ModelloOrdineDelGiorno::Testo));
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, riga.center());
        osserva();
        QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, riga.center());
        QCOMPARE(viste.size(), 2);
        QCOMPARE(viste.at(1).punto, 11);
        // The point double-clicked (11) is current while the window is open and cleared once it
        // closes.
        QCOMPARE(VariabiliComuni::IdPuntoOrdineCorrente, 0);
    }

    void ordineDelGiornoSenzaApertura()
    {
        auto w = apri(3);
        // No hook: the button stays disabled and the double click does nothing, with no beep and
        // no point set.
        QVERIFY(!w->Command1()->isEnabled());
        QTableView *griglia = w->MyGriglianew();
        const QRect riga = griglia->visualRect(griglia->model()->index(0, ModelloOrdineDelGiorno::Testo));
        QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, riga.center());
        QCOMPARE(m_a->beep, 0);
        QCOMPARE(VariabiliComuni::IdPuntoOrdineCorrente, 0);
    }

    // ---- The date boxes' double click -----------------------------------------------

    void doppioClickDate_data()
    {
        QTest::addColumn<int>("casella");
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("dopo");
        QTest::addColumn<QString>("orario");
        // The date as the boxes show it, day first.
        const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // A double click on an empty or blank assembly date fills in today's date and sets the
        // time to 18; assembly 8's own time shows as 21.
        QTest::newRow("data assemblea vuota") << 2 << "" << oggi << "18";
        QTest::newRow("data assemblea di soli spazi") << 2 << "   " << oggi << "18";
        // A full date is left as it is, and so is the time.
        QTest::newRow("data assemblea piena") << 2 << "15/03/2024" << "15/03/2024" << "21";
        // The sending date box fills in today's date too, but leaves the time alone.
        QTest::newRow("data spedizione vuota") << 9 << "" << oggi << "21";
        // The time box itself gets nothing from a double click.
        QTest::newRow("orario") << 4 << "" << "" << "";
    }

    void doppioClickDate()
    {
        QFETCH(int, casella);
        QFETCH(QString, prima);
        QFETCH(QString, dopo);
        QFETCH(QString, orario);
        auto w = apri(3, 8);
        if (casella == 4)
            w->TxtFields(4)->clear();
        else
            Passi::esegui(*w, {QStringLiteral("scrivi:%1:%2").arg(casella).arg(prima)});
        // An empty start is made sure by select-all and Delete, whatever scrivi left in the box.
        if (prima.isEmpty() && casella != 4) {
            w->TxtFields(casella)->setFocus();
            w->TxtFields(casella)->selectAll();
            QTest::keyClick(w->TxtFields(casella), Qt::Key_Delete);
        }
        QTest::mouseDClick(w->TxtFields(casella), Qt::LeftButton);
        QCOMPARE(w->TxtFields(casella)->text().trimmed(), dopo);
        QCOMPARE(w->TxtFields(4)->text(), orario);
    }

    // ---- "Prepara Convocazioni" -----------------------------------------------------

    void preparaConvocazioni()
    {
        auto w = apri(3);
        // A click on MyCampoMemo prepares the convocation: it shows the letter frame and hides
        // MnuView.
        QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
        QVERIFY(m_a->domandeSistema.isEmpty()); // no text yet, a sending date
        QVERIFY(!w->Frame1()->isHidden());
        QVERIFY(!w->voceMenu(QStringLiteral("MnuView"))->isVisible());
        // The expected letter for condominium 3 and assembly 7 from the shown date, time and
        // place, at the default line length of 80.
        const QString atteso = *TestoConvocazione::componi(
            m_a->db(), 3, 7, {QStringLiteral("15/03/2024"), QStringLiteral("18"), QStringLiteral("SALA CONDOMINIALE")}, 80);
        QCOMPARE(w->DatPrimaryRs()->value(QStringLiteral("Lettera")).toString(), atteso);
        // The editor shows LF line ends; the stored text has CR LF.
        QCOMPARE(w->Lettera()->toPlainText(), QString(atteso).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Composed, not saved.
        QVERIFY(m_a->db().scalar(QStringLiteral("SELECT Lettera FROM Assemblea WHERE id = 7")).isNull());

        // An edit, then "Salva modifiche": stored with CR LF line ends.
        w->Lettera()->setFocus();
        w->Lettera()->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->Lettera(), QStringLiteral("FIRMA"));
        // Command2 saves the edited letter.
        w->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QCOMPARE(m_a->db().scalar(QStringLiteral("SELECT Lettera FROM Assemblea WHERE id = 7")).toString(),
                 atteso + QStringLiteral("FIRMA"));

        // A text that cannot be stored: told, and it stays pending in the box.
        w->TxtFields(9)->setText(QStringLiteral("99/99/2024"));
        // setText does not emit textEdited, so the signal is emitted by hand for the window to
        // take the invalid sending date.
        emit w->TxtFields(9)->textEdited(w->TxtFields(9)->text());
        w->Lettera()->setFocus();
        w->Lettera()->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->Lettera(), QStringLiteral(" BIS"));
        w->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        // The save fails with one message; the edit stays in the editor and the database keeps the
        // previous text.
        QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
        QVERIFY(w->Lettera()->toPlainText().endsWith(QStringLiteral("FIRMA BIS")));
        QVERIFY(!m_a->db().scalar(QStringLiteral("SELECT Lettera FROM Assemblea WHERE id = 7")).toString().endsWith(QStringLiteral("BIS")));
        w->TxtFields(9)->setText(QStringLiteral("01/03/2024"));
        emit w->TxtFields(9)->textEdited(w->TxtFields(9)->text());
        // With a valid date the same pending text is stored.
        w->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QCOMPARE(m_a->db().scalar(QStringLiteral("SELECT Lettera FROM Assemblea WHERE id = 7")).toString(),
                 atteso + QStringLiteral("FIRMA BIS"));

        // A stored text: the rewrite question; No shows the text unchanged.
        w->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
        QVERIFY(w->Frame1()->isHidden());
        QVERIFY(w->voceMenu(QStringLiteral("MnuView"))->isVisible());
        // No to the rewrite question reopens the frame on the stored text instead of composing it
        // again.
        m_a->risposteSistema = {QMessageBox::No};
        QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
        QCOMPARE(m_a->domandeSistema.last().titolo, QStringLiteral("Convocazione già presente"));
        QVERIFY(!w->Frame1()->isHidden());
        QVERIFY(w->Lettera()->toPlainText().endsWith(QStringLiteral("FIRMA BIS")));
    }

    // While browsing, a pick in the chooser cannot move the assembly away from its agenda
    // points: after the pick and a move, every point belongs to its assembly's condominium.
    void sceltaCondominioInConsultazione_data()
    {
        QTest::addColumn<bool>("tendina"); // the popup list, or keys on the closed chooser
        QTest::newRow("tasti") << false;
        QTest::newRow("tendina") << true;
    }

    void sceltaCondominioInConsultazione()
    {
        QFETCH(bool, tendina);
        auto w = apri(3);
        QComboBox *scelta = w->DataCombo1();
        if (tendina) {
            QTest::mouseClick(scelta, Qt::LeftButton);
            // The chooser is disabled while browsing, so the popup may not open; the keys are sent
            // only if it did.
            if (scelta->view()->isVisible()) {
                QTest::keyClick(scelta->view(), Qt::Key_Down);
                QTest::keyClick(scelta->view(), Qt::Key_Return);
            }
        } else {
            scelta->setFocus();
            QTest::keyClick(scelta, Qt::Key_Down);
        }
        QCOMPARE(scelta->currentText(), Aurora);
        // Moving away and back writes the row; the join then shows that no point disagrees with
        // its assembly's condominium.
        w->cmdNext_Click();
        w->cmdFirst_Click();
        QCOMPARE(conta(QStringLiteral("SELECT IdCondominio FROM Assemblea WHERE id = 7")), 3);
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno p JOIN Assemblea a ON a.id = p.IdAssemblea "
                                      "WHERE p.idcondominio <> a.IdCondominio")),
                 0);
        QCOMPARE(idPunti(*w), (QList<int>{10, 11, 12}));
        QCOMPARE(FrmAssemblea::testoDataCombo1(), Aurora);
    }

    void preparaRifiutata_data()
    {
        QTest::addColumn<int>("condominio");
        QTest::addColumn<QString>("data");        // typed into TxtFields(2) first, unless null
        QTest::addColumn<QString>("lunghezza");   // Text1(3)
        QTest::addColumn<QString>("fuoco");
        // Each row trips one check: condominium 5 has no assembly to prepare.
        QTest::newRow("nessuna assemblea") << 5 << QString() << "80" << "";
        QTest::newRow("data vuota") << 3 << "" << "80" << "TxtFields(2)";
        // A day the month does not have counts as invalid.
        QTest::newRow("data non valida") << 3 << "31/02/2024" << "80" << "TxtFields(2)";
        QTest::newRow("lunghezza negativa") << 3 << QString() << "-5" << "Text1(3)";
        // The chooser takes no pick while browsing: the focus is not put there.
        QTest::newRow("condominio senza riga") << 6 << QString() << "80" << "";
    }

    void preparaRifiutata()
    {
        QFETCH(int, condominio);
        QFETCH(QString, data);
        QFETCH(QString, lunghezza);
        QFETCH(QString, fuoco);
        // The assembly that gives condominium 6 something to browse.
        m_a->esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea) VALUES (30, 6, '2024-01-10')"));
        auto w = apri(condominio);
        // A null date leaves the shown date untouched; an empty one clears the box.
        if (!data.isNull()) {
            w->TxtFields(2)->setFocus();
            w->TxtFields(2)->selectAll();
            QTest::keyClick(w->TxtFields(2), Qt::Key_Delete);
            QTest::keyClicks(w->TxtFields(2), data);
        }
        w->Text1(3)->setText(lunghezza);
        QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
        // The refusal comes as one question titled Prepara Convocazioni, and the frame stays
        // closed.
        QCOMPARE(m_a->domandeSistema.size(), 1);
        QCOMPARE(m_a->domandeSistema.first().titolo, QStringLiteral("Prepara Convocazioni"));
        QVERIFY(w->Frame1()->isHidden());
        QVERIFY(w->voceMenu(QStringLiteral("MnuView"))->isVisible());
        if (!fuoco.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), fuoco);
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE Lettera IS NOT NULL")), 0);
        // A refused preparation writes no letter and does not store the edited date of 7.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 7 AND DataAssemblea = '2024-03-15'")), 1);
    }

    // "Stampa Convocazione" on a new assembly: the sending date asked, the assembly stored,
    // the window browsing it.
    void preparaSuNuovaAssemblea_data()
    {
        QTest::addColumn<int>("risposta");
        QTest::newRow("Sì") << int(QMessageBox::Yes);
        QTest::newRow("No") << int(QMessageBox::No);
    }

    void preparaSuNuovaAssemblea()
    {
        QFETCH(int, risposta);
        auto w = apri(3);
        Passi::esegui(*w, {QStringLiteral("F5"), QStringLiteral("scrivi:2:20/10/2024"), QStringLiteral("scrivi:3:STUDIO"),
                           QStringLiteral("scrivi:4:18")});
        // The answer to the missing sending-date question.
        m_a->risposteSistema = {QMessageBox::StandardButton(risposta)};
        QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
        QCOMPARE(m_a->domandeSistema.first().titolo, QStringLiteral("Data spedizione mancante"));
        const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // No keeps the insert, puts the focus on the sending date box and stores nothing.
        if (risposta == QMessageBox::No) {
            QVERIFY(w->Frame1()->isHidden());
            QCOMPARE(QApplication::focusWidget(), w->TxtFields(9));
            QCOMPARE(w->Modo(), QStringLiteral("I"));
            QVERIFY(w->voceMenu(QStringLiteral("MnuView"))->isVisible());
            QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 10")), 0);
            return;
        }
        QCOMPARE(w->Modo(), QStringLiteral("V"));
        QVERIFY(!w->Frame1()->isHidden());
        QCOMPARE(w->TxtFields(9)->text(), oggi);
        // Yes fills in today's date, stores the assembly with it, and composes the letter.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 10 AND DataSpedizione = ?"),
                       {QDate::currentDate().toString(Qt::ISODate)}),
                 1);
        QVERIFY(w->Lettera()->toPlainText().contains(QStringLiteral("ORDINE DEL GIORNO:")));
    }

    // "Stampa Convocazione": the current assembly's text composed at once.
    void apertaDaStampaConvocazione()
    {
        // The question is asked while the window is built, so the answer is queued before apri.
        m_a->risposteSistema = {QMessageBox::Yes};
        auto w = apri(3, 8, true, true);
        QCOMPARE(idCorrente(*w), 8);
        QCOMPARE(m_a->domandeSistema.first().titolo, QStringLiteral("Data spedizione mancante"));
        QVERIFY(!w->Frame1()->isHidden());
        QVERIFY(w->Lettera()->toPlainText().contains(QStringLiteral(" - LAVORI ASCENSORE")));
        // The answer stored a sending date on assembly 8.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 8 AND DataSpedizione IS NOT NULL")), 1);
    }

    // A move that cannot store the assembly it leaves: logged, told, and the window closes.
    void spostamentoFallito()
    {
        auto w = apri(3);
        // An impossible date makes the row unwritable when it is left.
        Passi::esegui(*w, {QStringLiteral("scrivi:2:99/99/2024")});
        w->cmdNext_Click();
        QVERIFY(!w->isVisible());
        QCOMPARE(m_a->messaggi.size(), 1);
        const QString log = QString::fromLatin1(ConvocazioniProva::leggiByte(ProgramFolder::root() + QStringLiteral("/Errori/ErrFrmAssemblea.txt")));
        // The failure is written to the window's error log under both routines named, and the
        // stored date of 7 is unchanged.
        QVERIFY2(log.contains(QStringLiteral("cmdNext_Click ")) && log.contains(QStringLiteral("AggiustaCasini ")), qPrintable(log));
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 7 AND DataAssemblea = '2024-03-15'")), 1);
    }

    // ---- The layout file ------------------------------------------------------------

    void layoutLetto_data()
    {
        QTest::addColumn<QStringList>("righe"); // the file's lines; empty: no file
        QTest::addColumn<QStringList>("caselle");
        QTest::addColumn<bool>("registrato");   // an entry in the window's error log
        // With no file the four boxes hold 10, 5, 55 and 80.
        QTest::newRow("nessun file") << QStringList() << QStringList{"10", "5", "55", "80"} << false;
        QTest::newRow("quattro righe") << QStringList{"12", "3", "60", "75"} << QStringList{"12", "3", "60", "75"} << false;
        // A short file gives its two values, the rest keep their defaults, and the shortfall is
        // logged under Form_Resize.
        QTest::newRow("file corto") << QStringList{"12", "3"} << QStringList{"12", "3", "55", "80"} << true;
    }

    void layoutLetto()
    {
        QFETCH(QStringList, righe);
        QFETCH(QStringList, caselle);
        QFETCH(bool, registrato);
        // The layout file lives in the INI folder under the program root.
        if (!righe.isEmpty()) {
            QVERIFY(!ProgramFolder::ensureFolder(QStringLiteral("INI")).isEmpty());
            QVERIFY(TextFile::writeLines(ProgramFolder::root() + QStringLiteral("/INI/Convoca.txt"), righe));
        }
        auto w = apri(3);
        QCOMPARE((QStringList{w->Text1(0)->text(), w->Text1(1)->text(), w->Text1(2)->text(), w->Text1(3)->text()}), caselle);
        const QByteArray log = ConvocazioniProva::leggiByte(ProgramFolder::root() + QStringLiteral("/Errori/ErrFrmAssemblea.txt"));
        QCOMPARE(log.contains("Form_Resize"), registrato);
        QVERIFY(m_a->messaggi.isEmpty());
    }

    // "Stampa Convocazione" on a condominium without assemblies: a new one is started, and
    // the text waits for its date.
    void stampaConvocazioneSenzaAssemblee()
    {
        // Condominium 5, with the insert and convocation flags: a new assembly is started and the
        // letter waits for its date.
        auto w = apri(5, 0, true, true);
        QCOMPARE(w->Modo(), QStringLiteral("I"));
        QCOMPARE(m_a->domandeSistema.size(), 1);
        QCOMPARE(m_a->domandeSistema.first().titolo, QStringLiteral("Prepara Convocazioni"));
        QCOMPARE(QApplication::focusWidget(), w->TxtFields(2));
        QVERIFY(w->Frame1()->isHidden());
        QVERIFY(w->voceMenu(QStringLiteral("MnuView"))->isVisible());
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE IdCondominio = 5")), 0);
    }

    void layoutScritto_data()
    {
        QTest::addColumn<QString>("testo"); // typed into Text1(2)
        QTest::addColumn<bool>("scritto");
        QTest::addColumn<bool>("messaggio");
        QTest::newRow("valore ammesso") << "60" << true << false;
        QTest::newRow("oltre mille") << "2000" << false << true;
        QTest::newRow("negativo") << "-1" << false << true;
    }

    void layoutScritto()
    {
        QFETCH(QString, testo);
        QFETCH(bool, scritto);
        QFETCH(bool, messaggio);
        auto w = apri(3);
        const QString file = ProgramFolder::root() + QStringLiteral("/INI/Convoca.txt");
        // The fresh environment has no layout file yet.
        QVERIFY(!QFile::exists(file));
        w->Text1(2)->setFocus();
        w->Text1(2)->selectAll();
        QTest::keyClicks(w->Text1(2), testo);
        // Leaving the box writes all four values, CR LF terminated; out-of-range values are
        // refused with one question and no file.
        QTest::keyClick(w->Text1(2), Qt::Key_Tab);
        QCOMPARE(QFile::exists(file), scritto);
        if (scritto)
            QCOMPARE(ConvocazioniProva::leggiByte(file), QByteArray("10\r\n5\r\n60\r\n80\r\n"));
        QCOMPARE(m_a->domandeSistema.size(), messaggio ? 1 : 0);
    }

    // ---- The letters ----------------------------------------------------------------

    void lettereComeIlFileAtteso()
    {
        auto w = apri(3);
        QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
        // StampaConvocazioni writes one file per owner and the mail list; the title counts the
        // three letters.
        w->findChild<QPushButton *>(QStringLiteral("StampaConvocazioni"))->click();
        QCOMPARE(w->windowTitle(), QStringLiteral("FrmAssemblea - Elaborati n. 3"));
        const QStringList attesi{QStringLiteral("01032024ALFASNC.Txt"), QStringLiteral("01032024DAMICOLUCA.Txt"),
                                 QStringLiteral("01032024ROSSIMARIO.Txt"), QStringLiteral("MailListid3-01032024.txt")};
        QCOMPARE(fileScritti(), attesi);
        const bool uguali = ConvocazioniProva::scrittiComeAttesi(attesi);
        QVERIFY(uguali);
        // The number of letters sent is stored and shown in box 12.
        QCOMPARE(conta(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")), 3);
        QCOMPARE(w->TxtFields(12)->text(), QStringLiteral("3"));
        QCOMPARE(m_a->launcher.requests.size(), 2);
        // The launcher is asked twice, the second time to open the folder.
        QCOMPARE(m_a->launcher.requests.at(1).kind, QStringLiteral("folder"));
        QVERIFY(m_a->domandeSistema.isEmpty());
    }

    // The preview after questions: protocol typed (at most 10 characters), top lines and
    // margin asked because their boxes hold 0.
    void anteprimaConDomande()
    {
        m_a->esegui(QStringLiteral("UPDATE Assemblea SET NSpedito = 30 WHERE id = 7")); // the letters sent
        auto w = apri(3);
        QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
        // An empty protocol, 0 top lines and a margin that is not a number each make the window
        // ask.
        w->TxtFields(10)->clear();
        w->Text1(1)->setText(QStringLiteral("0"));
        w->Text1(0)->setText(QStringLiteral("abc"));
        m_a->risposteSistema = {QMessageBox::Yes};
        // Answers in order: the protocol, the top lines, the margin.
        RisponditoreInput input({{QStringLiteral("PROT-2024-000123")}, {QStringLiteral("2")}, {QStringLiteral("4")}});
        w->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        QCOMPARE(input.richieste, (QStringList{QStringLiteral("Inserisci il Numero di Protocollo"),
                                               QStringLiteral("quante righe vuote inserisco in testa al prospetto"),
                                               QStringLiteral("quanti spazi vuoti di MARGINE inserisco inizio righa")}));
        // The boxes offer the default values, 5 lines and 10 spaces, while the protocol box starts
        // empty.
        QCOMPARE(input.proposte, (QStringList{QString(), QStringLiteral("5"), QStringLiteral("10")}));
        QCOMPARE(input.lunghezze.first(), 10);
        // The box keeps only 10 characters, so the typed protocol is cut to its first ten.
        QCOMPARE(w->TxtFields(10)->text(), QStringLiteral("PROT-2024-"));
        QCOMPARE(m_a->domandeSistema.first().titolo, QStringLiteral("Protocollo spedizione mancante"));
        // Command3, the preview, writes one letter and the mail list.
        QCOMPARE(fileScritti(), (QStringList{QStringLiteral("01032024ROSSIMARIO.Txt"), QStringLiteral("MailListid3-01032024.txt")}));
        const QStringList righe = TextFile::readLines(cartellaConvocazioni() + QStringLiteral("/01032024ROSSIMARIO.Txt"));
        // Answers 2 and 4: two empty lines on top, then the protocol line after a margin of four
        // spaces.
        QCOMPARE(righe.mid(0, 3), (QStringList{QString(), QString(), QStringLiteral("    Protocollo : PROT-2024- -  Data  : 01/03/2024")}));
        // A preview sends nothing: the count of the letters sent stays.
        QCOMPARE(conta(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")), 30);
        QCOMPARE(w->TxtFields(12)->text(), QStringLiteral("30"));
        QCOMPARE(m_a->db().scalar(QStringLiteral("SELECT Protocollo FROM Assemblea WHERE id = 7")).toString(),
                 QStringLiteral("PROT-2024-"));
        QCOMPARE(m_a->launcher.requests.first().kind, QStringLiteral("text"));
        QCOMPARE(w->windowTitle(), QStringLiteral("FrmAssemblea - Elaborati n. 1"));
    }

    // Owners convoked by e-mail without an address are named when the run ends; the files
    // are written as always.
    void convocatiEmailSenzaIndirizzo()
    {
        // An address of blanks counts as none.
        m_a->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Email = '  ' WHERE ID = 3"));
        // A new owner convoked by e-mail, whose address is then set to NULL.
        ConvocazioniProva::aggiungiUnita(m_a->db(), 5, 3, QStringLiteral("C"), QVariant(), QVariant(),
                                         QStringLiteral("NERI PAOLO"), QVariant(), QString(), true);
        m_a->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Email = NULL WHERE ID = 5"));
        auto w = apri(3);
        QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
        w->findChild<QPushButton *>(QStringLiteral("StampaConvocazioni"))->click();
        QCOMPARE(fileScritti().size(), 5);
        QCOMPARE(m_a->domandeSistema.size(), 1);
        QCOMPARE(m_a->domandeSistema.last().titolo, QStringLiteral("Convocazione via e-mail senza indirizzo"));
        const QString testo = m_a->domandeSistema.last().testo;
        // The closing question counts two such owners and names each with their unit; the owner
        // with an address is not among them.
        QVERIFY2(testo.contains(QStringLiteral(": 2\r\n - ALFA S.N.C. (Pal. A Scala 2 Interno 7)\r\n - NERI PAOLO (Pal. C)\r\n")),
                 qPrintable(testo));
        QVERIFY(!testo.contains(QStringLiteral("ROSSI")));
        const QStringList lista = TextFile::readLines(cartellaConvocazioni() + QStringLiteral("/MailListid3-01032024.txt"));
        // In the mail list, each owner has a line ending in a semicolon: the address, or only
        // blanks.
        QCOMPARE(lista.mid(11, 3), (QStringList{QStringLiteral("          rossi@example.it;"), QStringLiteral("            ;"),
                                                QStringLiteral("          ;")}));
    }

    void lettereRifiutate_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("righe annullate") << "righe";
        QTest::newRow("righe non numeriche") << "righeabc";
        QTest::newRow("data spedizione non valida") << "data";
        QTest::newRow("data spedizione rifiutata") << "dataNo";
    }

    void lettereRifiutate()
    {
        QFETCH(QString, caso);
        auto w = apri(3);
        QTest::mouseClick(w->MyCampoMemo(), Qt::LeftButton);
        const QByteArray prima = m_a->db().scalar(QStringLiteral("SELECT DataSpedizione FROM Assemblea WHERE id = 7")).toByteArray();
        std::unique_ptr<RisponditoreInput> input;
        if (caso.startsWith(QLatin1String("righe"))) {
            // The sending date and protocol questions answered first: their answers stay out of the boxes.
            w->TxtFields(9)->clear();
            w->TxtFields(10)->clear();
            m_a->risposteSistema = {QMessageBox::Yes, QMessageBox::No};
            w->Text1(1)->setText(QStringLiteral("0"));
            // The top-lines box is cancelled, or answered with text that is not a number.
            input = std::make_unique<RisponditoreInput>(QList<RisponditoreInput::Risposta>{
                {caso == QLatin1String("righe") ? QString() : QStringLiteral("abc"), caso == QLatin1String("righe")}});
        } else if (caso == QLatin1String("data")) {
            w->TxtFields(9)->setFocus();
            w->TxtFields(9)->selectAll();
            QTest::keyClicks(w->TxtFields(9), QStringLiteral("99/99/2024"));
        } else {
            w->TxtFields(9)->setFocus();
            w->TxtFields(9)->selectAll();
            QTest::keyClick(w->TxtFields(9), Qt::Key_Delete);
            m_a->risposteSistema = {QMessageBox::No};
        }
        w->findChild<QPushButton *>(QStringLiteral("StampaConvocazioni"))->click();
        QVERIFY(fileScritti().isEmpty());
        QVERIFY(m_a->launcher.requests.isEmpty());
        QCOMPARE(m_a->db().scalar(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")).isNull(), true);
        QCOMPARE(m_a->db().scalar(QStringLiteral("SELECT DataSpedizione FROM Assemblea WHERE id = 7")).toByteArray(), prima);
        // The count of questions: the two before the box, one more for a non-numeric answer, one
        // for the other cases.
        QCOMPARE(m_a->domandeSistema.size(), caso == QLatin1String("righe") ? 2 : caso == QLatin1String("righeabc") ? 3 : 1);
        if (caso.startsWith(QLatin1String("righe"))) {
            // A refused run puts none of the answers into the boxes.
            QVERIFY(w->TxtFields(9)->text().isEmpty());
            QVERIFY(w->TxtFields(10)->text().isEmpty());
        }
        if (caso == QLatin1String("dataNo"))
            QCOMPARE(QApplication::focusWidget(), w->TxtFields(9));
    }

    void testoDopoF5_data()
    {
        QTest::addColumn<bool>("inserimento"); // opened for a new assembly, else F5 on the place
        QTest::newRow("F5 on the place") << false;
        QTest::newRow("opened for a new assembly") << true;
    }

    // F5, then a date typed at once from the keyboard: it lands in the new assembly's first box
    // that takes typing (the key is read-only, the condominium the window's).
    void testoDopoF5()
    {
        QFETCH(bool, inserimento);
        auto w = apri(1, 0, inserimento);
        QWindow *finestra = w->windowHandle();
        if (!inserimento) {
            w->TxtFields(3)->setFocus();
            // F5 is sent through the system queue while the focus is in the place box.
            TastiInAnticipo::battiDalSistema(finestra, {Qt::Key_F5, QString()});
        }
        QCOMPARE(w->Modo(), QStringLiteral("I"));
        TastiInAnticipo::scriviAllaFinestra(finestra, QStringLiteral("01/02/2027"));
        // The date typed at once goes to box 9, and the place box stays empty.
        QCOMPARE(w->TxtFields(9)->text(), QStringLiteral("01/02/2027"));
        QCOMPARE(w->TxtFields(3)->text(), QString());
    }
};

// A full application, because the window and its dialogs need widgets.
QTEST_MAIN(TestFrmAssemblea)
#include "tst_frmassemblea.moc"
