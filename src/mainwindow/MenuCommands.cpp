// The main window's commands: the menu items and the double click on the assembly grid
// open the other windows, after setting the shared variables and the controls those
// windows read, and the main window reloads what they may have changed once they close.

#include "Menu.h"

#include "GiornoAssemblea.h"
#include "condominiums/SceltaCondominio.h"
#include "startup/FrmAbout.h"
#include "startup/GestioneRete.h"
#include "DestinazioneImportazione.h"
#include "startup/MessaggioSistema.h"
#include "startup/ProcedureComuni.h"
#include "startup/VariabiliComuni.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/files/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

namespace {

const AppError kNoDatabase{ErrorNumber::DatabaseNotOpen, QStringLiteral("Il database non è aperto")};

void banner(const QString &text)
{
    ProcedureComuni::MostraAvviso(text);
}

void menuBanner()
{
    ProcedureComuni::MostraAvviso(QString::fromLatin1(Menu::BannerMenu));
}

} // namespace

// ---- the windows the commands open ----------------------------------------------------

void Menu::setCommandsReady(const QStringList &items, bool ready)
{
    for (const QString &item : items)
        if (QAction *action = findChild<QAction *>(item))
            setCommandReady(action, ready);
}

void Menu::setImportWindow(ImportWindow openModal)
{
    m_importWindow = std::move(openModal);
    setCommandsReady({QStringLiteral("MnuImporta")}, bool(m_importWindow));
}

void Menu::setOwnersWindow(std::function<void()> openModal)
{
    m_ownersWindow = std::move(openModal);
    setCommandsReady({QStringLiteral("MnuAnagrafe")}, bool(m_ownersWindow));
}

void Menu::setAssembliesWindow(std::function<void()> openModal)
{
    m_assembliesWindow = std::move(openModal);
    setCommandsReady({QStringLiteral("MnuNewODIGI"), QStringLiteral("mnuStampaconvocazione")}, bool(m_assembliesWindow));
}

void Menu::setRollCallWindow(RollCallWindow openModal)
{
    m_rollCallWindow = std::move(openModal);
    setCommandsReady({QStringLiteral("mnuAstanze")}, bool(m_rollCallWindow));
}

void Menu::setVotingWindow(RollCallWindow openModal)
{
    m_votingWindow = std::move(openModal);
    setCommandsReady({QStringLiteral("MnuNewAssemblea"), QStringLiteral("MnuAssembleaCorrente")}, bool(m_votingWindow));
}

ContestoAppello Menu::rollCallContext() const
{
    ContestoAppello contesto;
    contesto.testoScelta = chooserText();
    contesto.idAssembleaTesto = m_txtIdAssemblea->text();
    contesto.dataAssembleaTesto = m_txtData->text();
    contesto.idCondominio = VariabiliComuni::IdCondominioCorrente;
    contesto.idAssemblea = VariabiliComuni::IdAssembleaCorrente;
    return contesto;
}

// ---- what the commands read ---------------------------------------------------------------

std::optional<int> Menu::chosenCondominium() const
{
    return SceltaCondominio::leggiId(chooserText());
}

bool Menu::currentAssemblyExists() const
{
    return !m_txtIdAssemblea->text().trimmed().isEmpty() && !m_txtIdCondominio->text().trimmed().isEmpty();
}

void Menu::reportFailure(const QString &procedura, const AppError &error)
{
    logError(procedura, error);
    MessaggioSistema::show(this, QMessageBox::Critical, QStringLiteral("Operazione non eseguita"), error.description);
}

void Menu::rereadAssemblies()
{
    if (m_rsAssemblee)
        m_rsAssemblee->requery();
    m_tdbGrid1->viewport()->update();
}

void Menu::condominioMancante()
{
    MessaggioSistema::show(this, QMessageBox::Information, QStringLiteral("KO!"),
                           QStringLiteral("Bisogna inserire prima un Condominio con i suoi Condomini"),
                           QMessageBox::Ok, QMessageBox::Ok);
    if (m_condominioWindow)
        m_condominioWindow();
    reloadLists(QStringLiteral("Form_Load"));
}

void Menu::reloadLists(const QString &procedura)
{
    AppError error;
    if (!Form_Load(&error))
        logError(procedura, error);
    // The reload chose the first condominium: its assembly goes into the current fields.
    DataCombo1_Click();
}

bool Menu::currentAssemblyOfCondominium(const QString &procedura)
{
    Connection *connection = Database::shared();
    AppError error = kNoDatabase;
    const QString idAssemblea = m_txtIdAssemblea->text();
    const QString idCondominio = m_txtIdCondominio->text();
    const std::optional<bool> belongs =
        connection ? GiornoAssemblea::assembleaDelCondominio(*connection, idAssemblea.trimmed().toInt(),
                                                       idCondominio.trimmed().toInt(), &error)
                   : std::nullopt;
    if (belongs && *belongs)
        return true;
    if (belongs)
        error = {ErrorNumber::InvalidArgument, GiornoAssemblea::assembleaAltrove(idAssemblea, idCondominio)};
    reportFailure(procedura, error);
    return false;
}

// The current assembly's ids and date into the shared variables, and its date into every
// unit of its condominium. False when the stamp failed or the assembly is not of that
// condominium (reported).
bool Menu::stampCurrentAssembly(const QString &procedura)
{
    if (!currentAssemblyOfCondominium(procedura))
        return false;
    VariabiliComuni::IdAssembleaCorrente = m_txtIdAssemblea->text().trimmed().toInt();
    VariabiliComuni::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
    VariabiliComuni::DataAssembleaCorrente = m_txtData->text();
    Connection *connection = Database::shared();
    AppError error = kNoDatabase;
    if (connection
        && GiornoAssemblea::segnaDataPresenza(*connection, VariabiliComuni::IdCondominioCorrente, VariabiliComuni::DataAssembleaCorrente, &error))
        return true;
    reportFailure(procedura, error);
    return false;
}

// ---- "Gestione" ---------------------------------------------------------------------------

void Menu::mnunewcondominio_Click()
{
    if (const std::optional<int> id = chosenCondominium())
        VariabiliComuni::IdCondominioCorrente = *id;
    banner(QStringLiteral("Gestione Condomini ed Importazione Nuove Unita immobiliari"));
    // The window starts on a new record when an earlier command left ApriInInserimento set.
    if (m_condominioWindow)
        m_condominioWindow();
    RicaricaElenchi();
}

void Menu::MnuAnagrafe_Click()
{
    if (m_txtIdCondominio->text().trimmed().isEmpty()) {
        condominioMancante();
        return;
    }
    banner(QStringLiteral("Gestione Unita immobiliari"));
    VariabiliComuni::ApriInInserimento = false;
    hide();
    VariabiliComuni::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
    if (m_ownersWindow)
        m_ownersWindow();
    show();
    RicaricaElenchi();
}

void Menu::mnuImporta_Click()
{
    const std::optional<int> id = chosenCondominium();
    std::optional<DestinazioneImportazione::Condominio> condominio;
    if (id) {
        Connection *connection = Database::shared();
        AppError error;
        if (connection)
            condominio = DestinazioneImportazione::leggi(*connection, *id, &error);
        else
            error = kNoDatabase;
        if (error) {
            reportFailure(QStringLiteral("mnuImporta_Click"), error);
            return;
        }
    }
    if (!condominio) {
        MessaggioSistema::show(this, QMessageBox::Information, QString::fromUtf8(DestinazioneImportazione::TitoloMancanza),
                               QString::fromUtf8(DestinazioneImportazione::TestoMancanza), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }

    VariabiliComuni::IdCondominioCorrente = condominio->id;
    const QMessageBox::StandardButton answer =
        MessaggioSistema::show(this, QMessageBox::Information, QString::fromLatin1(DestinazioneImportazione::TitoloDomanda),
                               DestinazioneImportazione::domanda(*condominio), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;

    banner(QStringLiteral("Importazione Nuove Unita immobiliari"));
    if (m_importWindow)
        m_importWindow(condominio->id, condominio->condominio, condominio->indirizzo, condominio->millesimiTotale);
    // Nothing is reloaded: the unit count stays as it was until the chooser changes.
    menuBanner();
}

// ---- "Convocazione " ------------------------------------------------------------------------

void Menu::MnuNewODIGI_Click()
{
    if (const std::optional<int> id = chosenCondominium()) {
        VariabiliComuni::IdCondominioCorrente = *id;
        banner(QStringLiteral("Inserimento o visualizzazione Convocazione Assemblea "));
        // The assemblies window opened from here never starts a new assembly by itself.
        VariabiliComuni::ApriInInserimento = false;
        if (m_assembliesWindow)
            m_assembliesWindow();
        VariabiliComuni::IdCondominioCorrente = 0;
        DataCombo1_Click();
    } else {
        condominioMancante();
    }
    rereadAssemblies();
    DataCombo1_Click();
    menuBanner();
}

void Menu::mnuStampaconvocazione_Click()
{
    if (const std::optional<int> id = chosenCondominium()) {
        VariabiliComuni::IdCondominioCorrente = *id;
        VariabiliComuni::ApriInInserimento = true;
        VariabiliComuni::ApriConvocazione = true;
        banner(QStringLiteral("Stampa Convocazioni "));
        if (m_assembliesWindow)
            m_assembliesWindow();
        VariabiliComuni::ApriConvocazione = false;
        VariabiliComuni::IdCondominioCorrente = 0;
        DataCombo1_Click();
    } else {
        condominioMancante();
    }
    rereadAssemblies();
    menuBanner();
}

void Menu::TDBGrid1_DblClick()
{
    // The grid opens the assemblies window only once that window is available.
    if (!m_assembliesWindow || !m_rsAssemblee || !m_rsAssemblee->hasCurrent())
        return;
    const QVariant idAssemblea = m_rsAssemblee->value(QStringLiteral("id"));
    const std::optional<int> id = chosenCondominium();
    if (idAssemblea.isNull() || idAssemblea.toString().trimmed().isEmpty() || !id)
        return;
    VariabiliComuni::IdCondominioCorrente = *id;
    VariabiliComuni::IdAssembleaCorrente = idAssemblea.toInt();
    VariabiliComuni::ApriInInserimento = true;
    m_assembliesWindow();
    DataCombo1_Click();
    VariabiliComuni::IdCondominioCorrente = 0;
    VariabiliComuni::IdAssembleaCorrente = 0;
}

// ---- "Assemblea" ----------------------------------------------------------------------------

void Menu::mnuAstanze_Click()
{
    // Without a current assembly the roll call opens with the ids as they were, unstamped.
    if (currentAssemblyExists() && !stampCurrentAssembly(QStringLiteral("mnuAstanze_Click")))
        return;
    banner(QStringLiteral("Gestione Condomini Presenti in Assemblea"));
    if (m_rollCallWindow)
        m_rollCallWindow(rollCallContext());
    // The totals the roll call stored show in the list of assemblies.
    rereadAssemblies();
}

void Menu::MnuAssembleaCorrente_Click()
{
    if (currentAssemblyExists()) {
        // The presences, proxies and votes already recorded stay as they are.
        if (stampCurrentAssembly(QStringLiteral("MnuAssembleaCorrente_Click"))) {
            banner(QStringLiteral("Corvelta"));
            AvviaAssemblea();
            VariabiliComuni::IdCondominioCorrente = 0;
            VariabiliComuni::IdAssembleaCorrente = 0;
        }
    } else {
        condominioMancante();
    }
    menuBanner();
}

void Menu::MnuNewAssemblea_Click()
{
    const std::optional<int> id = chosenCondominium();
    const bool someCondominium = m_rsCondomini && m_rsCondomini->recordCount() > 0;
    if (!someCondominium || !id || !currentAssemblyExists()) {
        condominioMancante();
        menuBanner();
        return;
    }
    const QMessageBox::StandardButton answer = MessaggioSistema::show(
        this, QMessageBox::Information, QString::fromLatin1(GiornoAssemblea::TitoloNuovaAssemblea),
        GiornoAssemblea::nuovaAssembleaDomanda(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        if (!currentAssemblyOfCondominium(QStringLiteral("MnuNewAssemblea_Click"))) {
            menuBanner();
            return;
        }
        banner(QStringLiteral("Corvelta"));
        VariabiliComuni::IdCondominioCorrente = *id;
        // The date of the assembly whose id TxtFields(0) holds.
        VariabiliComuni::DataAssembleaCorrente = m_txtData->text();
        Connection *connection = Database::shared();
        AppError error = kNoDatabase;
        if (connection && GiornoAssemblea::azzeraPerNuovaAssemblea(*connection, *id, VariabiliComuni::DataOdierna, &error)) {
            VariabiliComuni::IdAssembleaCorrente = m_txtIdAssemblea->text().trimmed().toInt();
            VariabiliComuni::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
            AvviaAssemblea();
        } else {
            // The voting window is not opened on presences that were not cleared.
            reportFailure(QStringLiteral("MnuNewAssemblea_Click"), error);
        }
    }
    menuBanner();
}

void Menu::AvviaAssemblea()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    VariabiliComuni::IdAssembleaCorrente = m_txtIdAssemblea->text().trimmed().toInt();
    VariabiliComuni::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
    // The window is created afresh at each opening and discarded when it closes.
    if (m_votingWindow)
        m_votingWindow(rollCallContext());
    VariabiliComuni::LimiteDeleghe = 0;
    QApplication::restoreOverrideCursor();
    VariabiliComuni::FormCaricato = false;
}

// ---- "Utility", "Uscita ", "?" --------------------------------------------------------------

void Menu::MnuDatabase_Click()
{
    banner(QStringLiteral("Gestione Database operativo"));
    const Connection *before = Database::shared();
    // Drive2 and Dir2 show the program folder's DataBase folder (the program folder when
    // it is missing); the window finds the volume from the folder.
    QString folder = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::DataBase));
    if (!QFileInfo(folder).isDir())
        folder = ProgramFolder::root();
    GestioneRete::showModal(folder, this);

    // The lists are read again after a confirmed choice; a replaced connection has had
    // them read again already (connectionReplaced).
    const bool reload = !VariabiliComuni::SceltaAnnullata && Database::shared() == before;
    VariabiliComuni::SceltaAnnullata = false;
    if (reload)
        reloadLists(QStringLiteral("MnuDatabase_Click"));
    menuBanner();
}

void Menu::MnuAbout_Click()
{
    // A new window at each opening, gone when it closes.
    FrmAbout about(m_version, this);
    about.exec();
}

void Menu::mnuesciRete_Click()
{
    endProgram();
}
