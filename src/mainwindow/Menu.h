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
    static constexpr const char *BannerMenu = "Corvelta - Menu principale";
    static constexpr const char *NomeFinestra = "Menu";

    explicit Menu(const VersioneProgramma &version = VersioneProgramma::attuale(), QWidget *parent = nullptr);
    ~Menu() override;

    // The first-display steps have run (they run once per window life).
    bool firstDisplayDone() const { return m_firstDisplayDone; }

    Recordset *rsCondomini() const { return m_rsCondomini.get(); }
    Recordset *rsAssemblee() const { return m_rsAssemblee.get(); }

    // Whether the choice of condominium allows a menu item (by object name); the item
    // itself is enabled only when its command is also available.
    bool choiceAllows(const QString &objectName) const;
    // Marks a menu item's command as available (the windows of later commands do this
    // when they are wired); an unavailable item stays disabled whatever the choice says.
    void setCommandReady(QAction *action, bool ready);

    // What ending the program runs; ProgramExit::endNow() unless a test replaces it.
    void setProgramEnd(std::function<void()> end);
    // The beep of the navigation's wrap-around.
    void setBeep(std::function<void()> beep);
    // Opens the condominium window modally for "Condominio" and the missing-condominium
    // answer; without it those steps only reload.
    void setCondominioWindow(std::function<void()> openModal);

    // The other windows the commands open, each modally. Setting one makes its menu items
    // available; without it they stay disabled and the command skips that step. Tests
    // put recording functions in their place.
    using ImportWindow = std::function<void(int idCondominio, const QString &condominio, const QString &indirizzo,
                                            const QString &millesimiTotale)>;
    void setImportWindow(ImportWindow openModal);               // FrmImporta
    void setOwnersWindow(std::function<void()> openModal);      // FrmAnagrafica
    void setAssembliesWindow(std::function<void()> openModal);  // FrmAssemblea, also the grid's double click
    using RollCallWindow = std::function<void(const ContestoAppello &)>;
    void setRollCallWindow(RollCallWindow openModal);            // Adunata, with what it reads of this window
    void setVotingWindow(RollCallWindow openModal);              // FrmAstanze, a new instance at each opening

    // The chooser's text names a condominium: its id.
    std::optional<int> chosenCondominium() const;
    // TxtFields(0) and TxtFields(1) are both filled.
    bool currentAssemblyExists() const;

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
    void costruisciMenu();
    void costruisciControlli();
    void Form_Initialize();
    void Form_Resize();
    void logError(const QString &procedura, const AppError &error);
    // A failed step of a command: logged and shown; the window stays usable.
    void reportFailure(const QString &procedura, const AppError &error);
    // setCommandReady() for the menu items of these object names.
    void setCommandsReady(const QStringList &items, bool ready);
    // Form_Load (a failure logged under procedura), then the choice of the condominium
    // the reload selected, whose assembly goes into the current fields.
    void reloadLists(const QString &procedura);
    // TxtFields(0) names an assembly of the condominium TxtFields(1); otherwise the failure
    // is shown and false (the commands then stamp and open nothing).
    bool currentAssemblyOfCondominium(const QString &procedura);
    bool stampCurrentAssembly(const QString &procedura);
    void rereadAssemblies();
    void endProgram();

    QString chooserText() const;
    // What the roll-call and voting windows read of this window, with the current ids.
    ContestoAppello rollCallContext() const;
    void setChooserText(const QString &text);
    void noCondominium();
    void showAssemblyFields(bool fromCurrentRow);
    void showCurrentAssembly();
    void stepAssembly(bool forward);
    std::optional<int> readChosenId(QString *idText);
    void showLight(bool light);
    void setStatusColour(bool assemblyShown);
    void allowByChoice(QAction *action, bool allowed);
    void applyEnabled(QAction *action);
    // Empties the lists and the current-assembly fields, letting go of every recordset.
    void dropLists();
    // The shared connection was replaced or closed: the lists are dropped and read
    // again from the new one; a failed reading leaves them empty and says so.
    void connectionReplaced();

    VersioneProgramma m_version;
    bool m_firstDisplayDone = false;
    bool m_firstDisplayQueued = false;
    std::function<void()> m_programEnd;
    std::function<void()> m_beep;
    std::function<void()> m_condominioWindow;
    ImportWindow m_importWindow;
    std::function<void()> m_ownersWindow;
    std::function<void()> m_assembliesWindow;
    RollCallWindow m_rollCallWindow;
    RollCallWindow m_votingWindow;

    std::unique_ptr<Recordset> m_rsCondomini;
    std::unique_ptr<Recordset> m_rsAssemblee;
    CaptionedRecordsetModel *m_condominiModel = nullptr;
    CaptionedRecordsetModel *m_condominiGridModel = nullptr;
    CaptionedRecordsetModel *m_assembleeModel = nullptr;

    QSet<QAction *> m_ready;
    QHash<QAction *, bool> m_choice;

    QAction *m_mnuAssemblea = nullptr;
    QAction *m_mnuStampaconvocazione = nullptr;
    QAction *m_compactDatabase = nullptr;
    QAction *m_mnuInizializza = nullptr;

    ImmagineStirata *m_imgZelmi = nullptr;
    QComboBox *m_dataCombo1 = nullptr;
    QTableView *m_myGriglianew = nullptr;
    QTableView *m_tdbGrid1 = nullptr;
    GrigliaSegueRecord *m_followAssemblies = nullptr; // the grid's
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
    PanelStatusBar *m_sb = nullptr;
    PanelStatusBar *m_statusBar1 = nullptr;
    QWidget *m_central = nullptr;
};
