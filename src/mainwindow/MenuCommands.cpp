// The main window's commands: the menu items and the double click on the assembly grid
// open the other windows, after setting the shared variables and the controls those
// windows read, and the main window reloads what they may have changed once they close.

#include "Menu.h"

#include "AssemblyDay.h"
#include "condominiums/CondominiumChoice.h"
#include "startup/ErrorLog.h"
#include "startup/FrmAbout.h"
#include "startup/GestioneRete.h"
#include "ImportTarget.h"
#include "startup/MessaggioSistema.h"
#include "startup/SharedProcedures.h"
#include "startup/SharedVariables.h"
#include "platform/database/Recordset.h"
#include "platform/database/SharedConnection.h"
#include "platform/files/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

namespace {

const AppError kDatabaseNonAperto{ErrorNumber::DatabaseNotOpen, QStringLiteral("Il database non è aperto")};

void avviso(const QString &text)
{
    SharedProcedures::MostraAvviso(text);
}

void avvisoMenu()
{
    SharedProcedures::MostraAvviso(QString::fromLatin1(Menu::AvvisoMenu));
}

} // namespace

// ---- the windows the commands open ----------------------------------------------------

void Menu::impostaComandiPronti(const QStringList &items, bool ready)
{
    for (const QString &item : items)
        if (QAction *action = findChild<QAction *>(item))
            impostaComandoPronto(action, ready);
}

void Menu::impostaFinestraImportazione(FinestraImportazione openModal)
{
    m_finestraImportazione = std::move(openModal);
    impostaComandiPronti({QStringLiteral("MnuImporta")}, bool(m_finestraImportazione));
}

void Menu::impostaFinestraAnagrafica(std::function<void()> openModal)
{
    m_finestraAnagrafica = std::move(openModal);
    impostaComandiPronti({QStringLiteral("MnuAnagrafe")}, bool(m_finestraAnagrafica));
}

void Menu::impostaFinestraAssemblee(std::function<void()> openModal)
{
    m_finestraAssemblee = std::move(openModal);
    impostaComandiPronti({QStringLiteral("MnuNewODIGI"), QStringLiteral("mnuStampaconvocazione")},
                         bool(m_finestraAssemblee));
}

void Menu::impostaFinestraAppello(FinestraConContesto openModal)
{
    m_finestraAppello = std::move(openModal);
    impostaComandiPronti({QStringLiteral("mnuAstanze")}, bool(m_finestraAppello));
}

void Menu::impostaFinestraVotazione(FinestraConContesto openModal)
{
    m_finestraVotazione = std::move(openModal);
    impostaComandiPronti({QStringLiteral("MnuNewAssemblea"), QStringLiteral("MnuAssembleaCorrente")},
                         bool(m_finestraVotazione));
}

ContestoAppello Menu::contestoAppello() const
{
    ContestoAppello contesto;
    contesto.testoScelta = testoScelta();
    contesto.idAssembleaTesto = m_txtIdAssemblea->text();
    contesto.dataAssembleaTesto = m_txtData->text();
    contesto.idCondominio = Shared::IdCondominioCorrente;
    contesto.idAssemblea = Shared::IdAssembleaCorrente;
    return contesto;
}

// ---- what the commands read ---------------------------------------------------------------

std::optional<int> Menu::condominioScelto() const
{
    return CondominiumChoice::parseId(testoScelta());
}

bool Menu::esisteAssembleaCorrente() const
{
    return !m_txtIdAssemblea->text().trimmed().isEmpty() && !m_txtIdCondominio->text().trimmed().isEmpty();
}

void Menu::segnalaErrore(const QString &procedura, const AppError &error)
{
    ErrorLog::ScriviLogErrore(QString::fromLatin1(NomeFinestra), procedura, error);
    MessaggioSistema::show(this, QMessageBox::Critical, QStringLiteral("Operazione non eseguita"), error.description);
}

void Menu::rileggiAssemblee()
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
    if (m_finestraCondominio)
        m_finestraCondominio();
    rileggiElenchi(QStringLiteral("Form_Load"));
}

void Menu::rileggiElenchi(const QString &procedura)
{
    AppError error;
    if (!Form_Load(&error))
        ErrorLog::ScriviLogErrore(QString::fromLatin1(NomeFinestra), procedura, error);
    // The reload chose the first condominium: its assembly goes into the current fields.
    DataCombo1_Click();
}

bool Menu::assembleaDelCondominio(const QString &procedura)
{
    Connection *connection = Database::shared();
    AppError error = kDatabaseNonAperto;
    const QString idAssemblea = m_txtIdAssemblea->text();
    const QString idCondominio = m_txtIdCondominio->text();
    const std::optional<bool> belongs =
        connection ? AssemblyDay::assemblyOfCondominium(*connection, idAssemblea.trimmed().toInt(),
                                                       idCondominio.trimmed().toInt(), &error)
                   : std::nullopt;
    if (belongs && *belongs)
        return true;
    if (belongs)
        error = {ErrorNumber::InvalidArgument, AssemblyDay::assemblyElsewhere(idAssemblea, idCondominio)};
    segnalaErrore(procedura, error);
    return false;
}

// The current assembly's ids and date into the shared variables, and its date into every
// unit of its condominium. False when the stamp failed or the assembly is not of that
// condominium (reported).
bool Menu::timbraAssembleaCorrente(const QString &procedura)
{
    if (!assembleaDelCondominio(procedura))
        return false;
    Shared::IdAssembleaCorrente = m_txtIdAssemblea->text().trimmed().toInt();
    Shared::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
    Shared::DataAssembleaCorrente = m_txtData->text();
    Connection *connection = Database::shared();
    AppError error = kDatabaseNonAperto;
    if (connection
        && AssemblyDay::stampPresenceDate(*connection, Shared::IdCondominioCorrente, Shared::DataAssembleaCorrente, &error))
        return true;
    segnalaErrore(procedura, error);
    return false;
}

// ---- "Gestione" ---------------------------------------------------------------------------

void Menu::mnunewcondominio_Click()
{
    if (const std::optional<int> id = condominioScelto())
        Shared::IdCondominioCorrente = *id;
    avviso(QStringLiteral("Gestione Condomini ed Importazione Nuove Unita immobiliari"));
    // The window starts on a new record when an earlier command left ApriInInserimento set.
    if (m_finestraCondominio)
        m_finestraCondominio();
    RicaricaElenchi();
}

void Menu::MnuAnagrafe_Click()
{
    if (m_txtIdCondominio->text().trimmed().isEmpty()) {
        condominioMancante();
        return;
    }
    avviso(QStringLiteral("Gestione Unita immobiliari"));
    Shared::ApriInInserimento = false;
    hide();
    Shared::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
    if (m_finestraAnagrafica)
        m_finestraAnagrafica();
    show();
    RicaricaElenchi();
}

void Menu::mnuImporta_Click()
{
    const std::optional<int> id = condominioScelto();
    std::optional<ImportTarget::Condominio> condominio;
    if (id) {
        Connection *connection = Database::shared();
        AppError error;
        if (connection)
            condominio = ImportTarget::read(*connection, *id, &error);
        else
            error = kDatabaseNonAperto;
        if (error) {
            segnalaErrore(QStringLiteral("mnuImporta_Click"), error);
            return;
        }
    }
    if (!condominio) {
        MessaggioSistema::show(this, QMessageBox::Information, QString::fromUtf8(ImportTarget::TitoloMancanza),
                               QString::fromUtf8(ImportTarget::TestoMancanza), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }

    Shared::IdCondominioCorrente = condominio->id;
    const QMessageBox::StandardButton answer =
        MessaggioSistema::show(this, QMessageBox::Information, QString::fromLatin1(ImportTarget::TitoloDomanda),
                               ImportTarget::domanda(*condominio), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;

    avviso(QStringLiteral("Importazione Nuove Unita immobiliari"));
    if (m_finestraImportazione)
        m_finestraImportazione(condominio->id, condominio->condominio, condominio->indirizzo,
                               condominio->millesimiTotale);
    // Nothing is reloaded: the unit count stays as it was until the chooser changes.
    avvisoMenu();
}

// ---- "Convocazione " ------------------------------------------------------------------------

void Menu::MnuNewODIGI_Click()
{
    if (const std::optional<int> id = condominioScelto()) {
        Shared::IdCondominioCorrente = *id;
        avviso(QStringLiteral("Inserimento o visualizzazione Convocazione Assemblea "));
        // The assemblies window opened from here never starts a new assembly by itself.
        Shared::ApriInInserimento = false;
        if (m_finestraAssemblee)
            m_finestraAssemblee();
        Shared::IdCondominioCorrente = 0;
        DataCombo1_Click();
    } else {
        condominioMancante();
    }
    rileggiAssemblee();
    DataCombo1_Click();
    avvisoMenu();
}

void Menu::mnuStampaconvocazione_Click()
{
    if (const std::optional<int> id = condominioScelto()) {
        Shared::IdCondominioCorrente = *id;
        Shared::ApriInInserimento = true;
        Shared::ApriConvocazione = true;
        avviso(QStringLiteral("Stampa Convocazioni "));
        if (m_finestraAssemblee)
            m_finestraAssemblee();
        Shared::ApriConvocazione = false;
        Shared::IdCondominioCorrente = 0;
        DataCombo1_Click();
    } else {
        condominioMancante();
    }
    rileggiAssemblee();
    avvisoMenu();
}

void Menu::TDBGrid1_DblClick()
{
    // The grid opens the assemblies window only once that window is available.
    if (!m_finestraAssemblee || !m_rsAssemblee || !m_rsAssemblee->hasCurrent())
        return;
    const QVariant idAssemblea = m_rsAssemblee->value(QStringLiteral("id"));
    const std::optional<int> id = condominioScelto();
    if (idAssemblea.isNull() || idAssemblea.toString().trimmed().isEmpty() || !id)
        return;
    Shared::IdCondominioCorrente = *id;
    Shared::IdAssembleaCorrente = idAssemblea.toInt();
    Shared::ApriInInserimento = true;
    m_finestraAssemblee();
    DataCombo1_Click();
    Shared::IdCondominioCorrente = 0;
    Shared::IdAssembleaCorrente = 0;
}

// ---- "Assemblea" ----------------------------------------------------------------------------

void Menu::mnuAstanze_Click()
{
    // Without a current assembly the roll call opens with the ids as they were, unstamped.
    if (esisteAssembleaCorrente() && !timbraAssembleaCorrente(QStringLiteral("mnuAstanze_Click")))
        return;
    avviso(QStringLiteral("Gestione Condomini Presenti in Assemblea"));
    if (m_finestraAppello)
        m_finestraAppello(contestoAppello());
    // The totals the roll call stored show in the list of assemblies.
    rileggiAssemblee();
}

void Menu::MnuAssembleaCorrente_Click()
{
    if (esisteAssembleaCorrente()) {
        // The presences, proxies and votes already recorded stay as they are.
        if (timbraAssembleaCorrente(QStringLiteral("MnuAssembleaCorrente_Click"))) {
            avviso(QStringLiteral("Corvelta"));
            AvviaAssemblea();
            Shared::IdCondominioCorrente = 0;
            Shared::IdAssembleaCorrente = 0;
        }
    } else {
        condominioMancante();
    }
    avvisoMenu();
}

void Menu::MnuNewAssemblea_Click()
{
    const std::optional<int> id = condominioScelto();
    const bool someCondominium = m_rsCondomini && m_rsCondomini->recordCount() > 0;
    if (!someCondominium || !id || !esisteAssembleaCorrente()) {
        condominioMancante();
        avvisoMenu();
        return;
    }
    const QMessageBox::StandardButton answer = MessaggioSistema::show(
        this, QMessageBox::Information, QString::fromLatin1(AssemblyDay::TitoloNuovaAssemblea),
        AssemblyDay::nuovaAssembleaDomanda(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        if (!assembleaDelCondominio(QStringLiteral("MnuNewAssemblea_Click"))) {
            avvisoMenu();
            return;
        }
        avviso(QStringLiteral("Corvelta"));
        Shared::IdCondominioCorrente = *id;
        // The date of the assembly whose id TxtFields(0) holds.
        Shared::DataAssembleaCorrente = m_txtData->text();
        Connection *connection = Database::shared();
        AppError error = kDatabaseNonAperto;
        if (connection && AssemblyDay::clearForNewAssembly(*connection, *id, Shared::DataOdierna, &error)) {
            Shared::IdAssembleaCorrente = m_txtIdAssemblea->text().trimmed().toInt();
            Shared::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
            AvviaAssemblea();
        } else {
            // The voting window is not opened on presences that were not cleared.
            segnalaErrore(QStringLiteral("MnuNewAssemblea_Click"), error);
        }
    }
    avvisoMenu();
}

void Menu::AvviaAssemblea()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Shared::IdAssembleaCorrente = m_txtIdAssemblea->text().trimmed().toInt();
    Shared::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
    // The window is created afresh at each opening and discarded when it closes.
    if (m_finestraVotazione)
        m_finestraVotazione(contestoAppello());
    Shared::LimiteDeleghe = 0;
    QApplication::restoreOverrideCursor();
    Shared::FormCaricato = false;
}

// ---- "Utility", "Uscita ", "?" --------------------------------------------------------------

void Menu::MnuDatabase_Click()
{
    avviso(QStringLiteral("Gestione Database operativo"));
    const Connection *before = Database::shared();
    // Drive2 and Dir2 show the program folder's DataBase folder (the program folder when
    // it is missing); the window finds the volume from the folder.
    QString folder = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::DataBase));
    if (!QFileInfo(folder).isDir())
        folder = ProgramFolder::root();
    GestioneRete::showModal(folder, this);

    // The lists are read again after a confirmed choice; a replaced connection has had
    // them read again already (connectionReplaced).
    const bool reload = !Shared::SceltaAnnullata && Database::shared() == before;
    Shared::SceltaAnnullata = false;
    if (reload)
        rileggiElenchi(QStringLiteral("MnuDatabase_Click"));
    avvisoMenu();
}

void Menu::MnuAbout_Click()
{
    // A new window at each opening, gone when it closes.
    FrmAbout about(m_versione, this);
    about.exec();
}

void Menu::mnuesciRete_Click()
{
    terminaProgramma();
}
