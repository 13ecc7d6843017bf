// The main window's commands: the menu items and the double click on the assembly grid
// open the other windows, after setting the shared variables and the controls those
// windows read, and the main window reloads what they may have changed once they close.

#include "Menu.h"

#include "GiornoAssemblea.h"
#include "condominiums/SceltaCondominio.h"
#include "startup/RegistroErrori.h"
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

void avviso(const QString &text)
{
    ProcedureComuni::MostraAvviso(text);
}

void avvisoMenu()
{
    ProcedureComuni::MostraAvviso(QString::fromLatin1(Menu::AvvisoMenu));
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
    contesto.idCondominio = VariabiliComuni::IdCondominioCorrente;
    contesto.idAssemblea = VariabiliComuni::IdAssembleaCorrente;
    return contesto;
}

// ---- what the commands read ---------------------------------------------------------------

std::optional<int> Menu::condominioScelto() const
{
    return SceltaCondominio::leggiId(testoScelta());
}

bool Menu::esisteAssembleaCorrente() const
{
    return !m_txtIdAssemblea->text().trimmed().isEmpty() && !m_txtIdCondominio->text().trimmed().isEmpty();
}

void Menu::segnalaErrore(const QString &procedura, const AppError &error)
{
    RegistroErrori::ScriviLogErrore(QString::fromLatin1(NomeFinestra), procedura, error);
    MessaggioSistema::mostra(this, QMessageBox::Critical, QStringLiteral("Operazione non eseguita"), error.description);
}

void Menu::rileggiAssemblee()
{
    if (m_rsAssemblee)
        m_rsAssemblee->requery();
    m_tdbGrid1->viewport()->update();
}

void Menu::condominioMancante()
{
    MessaggioSistema::mostra(this, QMessageBox::Information, QStringLiteral("KO!"),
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
        RegistroErrori::ScriviLogErrore(QString::fromLatin1(NomeFinestra), procedura, error);
    // The reload chose the first condominium: its assembly goes into the current fields.
    DataCombo1_Click();
}

bool Menu::assembleaDelCondominio(const QString &procedura)
{
    Connection *connection = Database::shared();
    AppError error = databaseNonAperto();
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
    VariabiliComuni::IdAssembleaCorrente = m_txtIdAssemblea->text().trimmed().toInt();
    VariabiliComuni::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
    VariabiliComuni::DataAssembleaCorrente = m_txtData->text();
    Connection *connection = Database::shared();
    AppError error = databaseNonAperto();
    if (connection
        && GiornoAssemblea::segnaDataPresenza(*connection, VariabiliComuni::IdCondominioCorrente, VariabiliComuni::DataAssembleaCorrente, &error))
        return true;
    segnalaErrore(procedura, error);
    return false;
}

// ---- "Gestione" ---------------------------------------------------------------------------

void Menu::mnunewcondominio_Click()
{
    if (const std::optional<int> id = condominioScelto())
        VariabiliComuni::IdCondominioCorrente = *id;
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
    VariabiliComuni::ApriInInserimento = false;
    hide();
    VariabiliComuni::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
    if (m_finestraAnagrafica)
        m_finestraAnagrafica();
    show();
    RicaricaElenchi();
}

void Menu::mnuImporta_Click()
{
    const std::optional<int> id = condominioScelto();
    std::optional<DestinazioneImportazione::Condominio> condominio;
    if (id) {
        Connection *connection = Database::shared();
        AppError error;
        if (connection)
            condominio = DestinazioneImportazione::leggi(*connection, *id, &error);
        else
            error = databaseNonAperto();
        if (error) {
            segnalaErrore(QStringLiteral("mnuImporta_Click"), error);
            return;
        }
    }
    if (!condominio) {
        MessaggioSistema::mostra(this, QMessageBox::Information, QString::fromUtf8(DestinazioneImportazione::TitoloMancanza),
                               QString::fromUtf8(DestinazioneImportazione::TestoMancanza), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }

    VariabiliComuni::IdCondominioCorrente = condominio->id;
    const QMessageBox::StandardButton answer =
        MessaggioSistema::mostra(this, QMessageBox::Information, QString::fromLatin1(DestinazioneImportazione::TitoloDomanda),
                               DestinazioneImportazione::domanda(*condominio), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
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
        VariabiliComuni::IdCondominioCorrente = *id;
        avviso(QStringLiteral("Inserimento o visualizzazione Convocazione Assemblea "));
        // The assemblies window opened from here never starts a new assembly by itself.
        VariabiliComuni::ApriInInserimento = false;
        if (m_finestraAssemblee)
            m_finestraAssemblee();
        VariabiliComuni::IdCondominioCorrente = 0;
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
        VariabiliComuni::IdCondominioCorrente = *id;
        VariabiliComuni::ApriInInserimento = true;
        VariabiliComuni::ApriConvocazione = true;
        avviso(QStringLiteral("Stampa Convocazioni "));
        if (m_finestraAssemblee)
            m_finestraAssemblee();
        VariabiliComuni::ApriConvocazione = false;
        VariabiliComuni::IdCondominioCorrente = 0;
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
    VariabiliComuni::IdCondominioCorrente = *id;
    VariabiliComuni::IdAssembleaCorrente = idAssemblea.toInt();
    VariabiliComuni::ApriInInserimento = true;
    m_finestraAssemblee();
    DataCombo1_Click();
    VariabiliComuni::IdCondominioCorrente = 0;
    VariabiliComuni::IdAssembleaCorrente = 0;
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
            VariabiliComuni::IdCondominioCorrente = 0;
            VariabiliComuni::IdAssembleaCorrente = 0;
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
    const QMessageBox::StandardButton answer = MessaggioSistema::mostra(
        this, QMessageBox::Information, QString::fromLatin1(GiornoAssemblea::TitoloNuovaAssemblea),
        GiornoAssemblea::nuovaAssembleaDomanda(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        if (!assembleaDelCondominio(QStringLiteral("MnuNewAssemblea_Click"))) {
            avvisoMenu();
            return;
        }
        avviso(QStringLiteral("Corvelta"));
        VariabiliComuni::IdCondominioCorrente = *id;
        // The date of the assembly whose id TxtFields(0) holds.
        VariabiliComuni::DataAssembleaCorrente = m_txtData->text();
        Connection *connection = Database::shared();
        AppError error = databaseNonAperto();
        if (connection && GiornoAssemblea::azzeraPerNuovaAssemblea(*connection, *id, VariabiliComuni::DataOdierna, &error)) {
            VariabiliComuni::IdAssembleaCorrente = m_txtIdAssemblea->text().trimmed().toInt();
            VariabiliComuni::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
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
    VariabiliComuni::IdAssembleaCorrente = m_txtIdAssemblea->text().trimmed().toInt();
    VariabiliComuni::IdCondominioCorrente = m_txtIdCondominio->text().trimmed().toInt();
    // The window is created afresh at each opening and discarded when it closes.
    if (m_finestraVotazione)
        m_finestraVotazione(contestoAppello());
    VariabiliComuni::LimiteDeleghe = 0;
    QApplication::restoreOverrideCursor();
    VariabiliComuni::FormCaricato = false;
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
    GestioneRete::mostraModale(folder, this);

    // The lists are read again after a confirmed choice; a replaced connection has had
    // them read again already (connectionReplaced).
    const bool reload = !VariabiliComuni::SceltaAnnullata && Database::shared() == before;
    VariabiliComuni::SceltaAnnullata = false;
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
