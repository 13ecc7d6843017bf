#pragma once

#include "platform/AppError.h"
#include "startup/VersioneProgramma.h"
#include "rollcall/ContestoAppello.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CaptionedRecordsetModel;
class GrigliaSegueRecord;
class ImmagineStirata;
class PanelStatusBar;
class QAction;
class QTimer;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QTableView;
class QToolButton;
class Recordset;

// The main window: the hub of the program. The user picks a condominium in the chooser
// DataCombo1 or in the list MyGriglianew; the window shows its unit count, lists its
// assemblies newest first in TDBGrid1 and walks them with the navigation bar, keeping the
// current assembly in TxtFields(0), (1), (4) and in the shared ids. Its first showing
// puts the version and the start count in the caption and shows the version notice once
// per version. Closing it, Esc or "Uscita " end the program.
class Menu : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr const char *Titolo = "Condominio - Assemblee - Registro astanze e votazioni O.d.G.";
    static constexpr const char *AvvisoMenu = "Corvelta - Menu principale";
    static constexpr const char *NomeFinestra = "Menu";

    explicit Menu(const VersioneProgramma &version = VersioneProgramma::attuale(), QWidget *parent = nullptr);
    ~Menu() override;

    // The first-display steps have run (they run once per window life).
    bool primaVisualizzazioneFatta() const { return m_primaVisualizzazioneFatta; }

    Recordset *rsCondomini() const { return m_rsCondomini.get(); }
    Recordset *rsAssemblee() const { return m_rsAssemblee.get(); }

    // Whether the choice of condominium allows a menu item (by object name); the item
    // itself is enabled only when its command is also available.
    bool sceltaConsente(const QString &objectName) const;
    // Marks a menu item's command as available (the windows of later commands do this
    // when they are wired); an unavailable item stays disabled whatever the choice says.
    void impostaComandoPronto(QAction *action, bool ready);

    // What ending the program runs; ProgramExit::endNow() unless a test replaces it.
    void impostaFineProgramma(std::function<void()> end);
    // The beep of the navigation's wrap-around.
    void impostaSegnaleAcustico(std::function<void()> beep);
    // Opens the condominium window modally for "Condominio" and the missing-condominium
    // answer; without it those steps only reload.
    void impostaFinestraCondominio(std::function<void()> openModal);

    // The other windows the commands open, each modally. Setting one makes its menu items
    // available; without it they stay disabled and the command skips that step. Tests
    // put recording functions in their place.
    using FinestraImportazione = std::function<void(int idCondominio, const QString &condominio,
                                                    const QString &indirizzo, const QString &millesimiTotale)>;
    void impostaFinestraImportazione(FinestraImportazione openModal); // FrmImporta
    void impostaFinestraAnagrafica(std::function<void()> openModal);  // FrmAnagrafica
    void impostaFinestraAssemblee(std::function<void()> openModal);   // FrmAssemblea, also the grid's double click
    using FinestraConContesto = std::function<void(const ContestoAppello &)>;
    void impostaFinestraAppello(FinestraConContesto openModal);   // Adunata, with what it reads of this window
    void impostaFinestraVotazione(FinestraConContesto openModal); // FrmAstanze, a new instance at each opening

    // The chooser's text names a condominium: its id.
    std::optional<int> condominioScelto() const;
    // TxtFields(0) and TxtFields(1) are both filled.
    bool esisteAssembleaCorrente() const;

public slots:
    // Opens both lists afresh, fills the current-assembly fields from the newest assembly
    // and sets the chooser to the first condominium in name order.
    bool Form_Load(AppError *error = nullptr);
    void RicaricaElenchi();

    void DataCombo1_Change(); // the unit count
    void DataCombo1_Click();  // the choice
    void DataCombo1_KeyUp();  // a key released in the chooser: the choice
    void MyGriglianew_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();

    void mnunewcondominio_Click();
    void MnuAnagrafe_Click();
    void mnuImporta_Click();
    void MnuNewODIGI_Click();
    void mnuStampaconvocazione_Click();
    void TDBGrid1_DblClick();
    void mnuAstanze_Click();
    void MnuAssembleaCorrente_Click();
    void MnuNewAssemblea_Click();
    void AvviaAssemblea();
    // "Bisogna inserire prima un Condominio con i suoi Condomini", the condominium
    // window, then Form_Load.
    void condominioMancante();
    void mnuInizializza_Click();
    void CompactDatabase_Click();
    void MnuDatabase_Click();
    void MnuAbout_Click();
    void mnuesciRete_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's own wording when no database is open (it reaches the window's error log).
    static AppError databaseNonAperto();
    void costruisciMenu();
    void costruisciControlli();
    void Form_Initialize();
    void Form_Resize();
    // A failed step of a command: logged and shown; the window stays usable.
    void segnalaErrore(const QString &procedura, const AppError &error);
    // impostaComandoPronto() for the menu items of these object names.
    void impostaComandiPronti(const QStringList &items, bool ready);
    // Form_Load (a failure logged under procedura), then the choice of the condominium
    // the reload selected, whose assembly goes into the current fields.
    void rileggiElenchi(const QString &procedura);
    // TxtFields(0) names an assembly of the condominium TxtFields(1); otherwise the failure
    // is shown and false (the commands then stamp and open nothing).
    bool assembleaDelCondominio(const QString &procedura);
    bool timbraAssembleaCorrente(const QString &procedura);
    void rileggiAssemblee();
    void terminaProgramma();

    QString testoScelta() const;
    // What the roll-call and voting windows read of this window, with the current ids.
    ContestoAppello contestoAppello() const;
    void impostaTestoScelta(const QString &text);
    void nessunCondominio();
    void mostraAssembleaCorrente();
    void spostaAssemblea(bool forward);
    std::optional<int> leggiIdScelto(QString *idText);
    // Runs what a key typed in the chooser runs: no reading waits for another workstation's
    // write; one that meets the file held leaves what it would show as last read, with no line in
    // the log, until the next key or choice.
    void allaDigitazione(void (Menu::*passo)());
    // The unit count of the condominium chosen, as Label5 shows it.
    void mostraContoUnita(int units);
    // The units step of the choice: panel 1, "Assemblea" and the pictures.
    void mostraUnitaScelta(int units, bool noAssemblyNotice);
    // A unit count read for the chosen condominium: kept, shown, and the menus it allows.
    void mostraContoLetto(int id, int units);
    // A count that met the file held while the chooser was typed: it is read again, without
    // waiting, until it is read (rileggiUnita); false for any other failure.
    bool contoInSospeso(int id, const AppError &error);
    // Label5 while the count of id cannot be read: the last one read for it, else nothing.
    void mostraContoNonLetto(int id);
    void rileggiUnita();
    // A reading's failure, for the log: none when the chooser is being typed and the file is held.
    void registraErroreScelta(const char *procedura, const AppError &error);
    void mostraSemaforo(bool light);
    void coloraStato(bool assemblyShown);
    void consentiPerScelta(QAction *action, bool allowed);
    void applicaAbilitazione(QAction *action);
    // Empties the lists and the current-assembly fields, letting go of every recordset.
    void svuotaElenchi();
    // The shared connection was replaced or closed: the lists are dropped and read
    // again from the new one; a failed reading leaves them empty and says so.
    void connectionReplaced();

    VersioneProgramma m_versione;
    bool m_primaVisualizzazioneFatta = false;
    bool m_primaVisualizzazioneInCoda = false;
    // The chooser's text is being typed: its readings do not wait for another workstation's write
    // (allaDigitazione).
    bool m_digitazione = false;
    // The unit count of the condominium typed could not be read (the file was held): the next
    // choice, or its reading again once the file is free, shows it.
    bool m_contoUnitaDaLeggere = false;
    // The same for the units step of the choice, with what the choice had shown before it.
    bool m_unitaSceltaDaLeggere = false;
    bool m_avvisoNessunaAssemblea = false;
    // The condominium whose count is read again, the timer that does it and the counts read.
    std::optional<int> m_idDaRileggere;
    QTimer *m_rileggiUnita = nullptr;
    QHash<int, int> m_unitaLette;
    std::function<void()> m_fineProgramma;
    std::function<void()> m_segnaleAcustico;
    std::function<void()> m_finestraCondominio;
    FinestraImportazione m_finestraImportazione;
    std::function<void()> m_finestraAnagrafica;
    std::function<void()> m_finestraAssemblee;
    FinestraConContesto m_finestraAppello;
    FinestraConContesto m_finestraVotazione;

    std::unique_ptr<Recordset> m_rsCondomini;
    std::unique_ptr<Recordset> m_rsAssemblee;
    CaptionedRecordsetModel *m_modelloCondomini = nullptr;
    CaptionedRecordsetModel *m_modelloGrigliaCondomini = nullptr;
    CaptionedRecordsetModel *m_modelloAssemblee = nullptr;

    QSet<QAction *> m_pronti;
    QHash<QAction *, bool> m_scelta;

    QAction *m_mnuAssemblea = nullptr;
    QAction *m_mnuStampaconvocazione = nullptr;
    QAction *m_compattaArchivio = nullptr;
    QAction *m_mnuInizializza = nullptr;

    ImmagineStirata *m_imgZelmi = nullptr;
    QComboBox *m_dataCombo1 = nullptr;
    QTableView *m_myGriglianew = nullptr;
    QTableView *m_tdbGrid1 = nullptr;
    GrigliaSegueRecord *m_segueAssemblee = nullptr; // the grid's
    QLineEdit *m_txtData = nullptr;        // TxtFields(4)
    QLineEdit *m_txtIdAssemblea = nullptr; // TxtFields(0)
    QLineEdit *m_txtIdCondominio = nullptr; // TxtFields(1)
    QLineEdit *m_lblStatus = nullptr;
    QToolButton *m_cmdFirst = nullptr;
    QToolButton *m_cmdPrevious = nullptr;
    QToolButton *m_cmdNext = nullptr;
    QToolButton *m_cmdLast = nullptr;
    QLabel *m_label5 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_image2 = nullptr;
    PanelStatusBar *m_barraStato = nullptr;
    PanelStatusBar *m_statusBar1 = nullptr;
    QWidget *m_areaCentrale = nullptr;
};
