/*
 * Lets the user pick a *.db file through a drive combo box, a folder tree and a file list, then
 * records that location and moves the shared database connection to it. The constructor builds the
 * widgets and starts at the program folder. showEvent may then switch to the recorded location.
 * Command2_Click follows a fixed order: check the candidate file, write the settings, reread the
 * location, and only then replace the connection. The password prompt and the end-of-program
 * action are function-local statics, so tests can swap them before the window runs.
 */
#include "GestioneRete.h"

#include "PosizioneArchivio.h"
#include "RegistroErrori.h"
#include "ImmaginiProprie.h"
#include "MessaggioSfondo.h"
#include "MessaggioSistema.h"
#include "RileggiGestioneRete.h"
#include "ProcedureComuni.h"
#include "VariabiliComuni.h"
#include "cHtmlHelp.h"
#include "platform/app/ProgramExit.h"
#include "platform/database/Connection.h"
#include "platform/database/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/InputBox.h"
#include "platform/widgets/WheelSafeComboBox.h"
#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

namespace {

const QString kWindowName = QStringLiteral("GestioneRete");

GestioneRete::RichiestaPassword &richiestaPassword()
{
    // Built on the first call and kept for the life of the program; impostaRichiestaPassword
    // assigns through this same reference, so a replacement affects every later Conferma.
    static GestioneRete::RichiestaPassword prompt = []() -> std::optional<QString> {
        const QString title = QStringLiteral("Inserisci la password per accedere al database");
        return InputBox::ask(QApplication::activeWindow(), {.title = title, .label = title, .echo = QLineEdit::Password});
    };
    return prompt;
}

// Same pattern as the password prompt: the returned reference is what both callers of
// fineProgramma()() run and what impostaFineProgramma overwrites.
std::function<void()> &fineProgramma()
{
    static std::function<void()> end = [] { ProgramExit::endNow(); };
    return end;
}

} // namespace

GestioneRete::GestioneRete(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(kWindowName);
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(QStringLiteral("Collegamento al database di sistema"));
    setModal(true);
    Controls::paint(this, QPalette::Window, 0x00FFFFFF);

    // The program folder is where every relative setting lives.
    QDir::setCurrent(ProgramFolder::root());
    PosizioneArchivio::assicuraCartellaImpostazioni();
    // Read once per window; showEvent uses these paths, and later changes to the file are not
    // picked up by this instance.
    m_percorsi = SceltaArchivio::leggiPercorsi();

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(ImmaginiProprie::sfondoAstratto(QSize(48, 320)));
    image->setScaledContents(true);

    m_dischi = new WheelSafeComboBox(this);
    m_dischi->setObjectName(QStringLiteral("Drive2"));
    m_modelloAlbero = new QFileSystemModel(this);
    // The tree lists directories only, plus drive roots, and leaves out the "." and ".." entries;
    // files appear only in the list on the right.
    m_modelloAlbero->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path makes the model cover every drive, so any folder later passed to
    // impostaCartella can be found by index().
    m_modelloAlbero->setRootPath(QString());
    m_albero = new QTreeView(this);
    m_albero->setObjectName(QStringLiteral("Dir2"));
    m_albero->setModel(m_modelloAlbero);
    // Only column 0, the name, stays visible; the size, type and date columns are hidden.
    for (int column = 1; column < m_modelloAlbero->columnCount(); ++column)
        m_albero->hideColumn(column);
    m_albero->setHeaderHidden(true);
    m_elencoFile = new QListWidget(this);
    m_elencoFile->setObjectName(QStringLiteral("File2"));
    m_elencoFile->setSelectionMode(QAbstractItemView::SingleSelection);
    m_elencoFile->setToolTip(QStringLiteral("*.db"));

    m_testo = new QPlainTextEdit(istruzioni(), this);
    m_testo->setObjectName(QStringLiteral("Text1"));
    m_testo->setReadOnly(true);
    m_testo->setFrameShape(QFrame::NoFrame);
    QFont carattere;
    carattere.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    carattere.setPointSizeF(9.75);
    carattere.setBold(true);
    m_testo->setFont(carattere);

    m_esci = Controls::button(this, QStringLiteral("Command1"), QStringLiteral("Esci"), {.neverDefault = true});
    m_conferma =
        Controls::button(this, QStringLiteral("Command2"), QStringLiteral("Conferma"), {.neverDefault = true});

    auto *grid = new QGridLayout;
    grid->addWidget(m_dischi, 0, 0);
    grid->addWidget(m_albero, 1, 0);
    grid->addWidget(m_elencoFile, 0, 1, 2, 1);
    grid->addWidget(m_testo, 0, 2, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_esci);
    buttons->addWidget(m_conferma);
    buttons->addStretch();
    auto *right = new QVBoxLayout;
    right->addLayout(grid, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(image);
    layout->addLayout(right, 1);
    setFixedSize(860, 420);

    riempiDischi();
    // activated fires only on a user choice, not on setCurrentIndex, so impostaDisco never moves
    // the folder. Picking a drive jumps the tree and the file list to that drive's root.
    connect(m_dischi, &QComboBox::activated, this, [this](int index) { impostaCartella(m_dischi->itemData(index).toString()); });
    // currentChanged also fires when impostaCartella moves the tree itself. The m_seguendoAlbero
    // guard then keeps the model's path from overwriting the cleaned m_cartella and stops a second
    // list refresh.
    connect(m_albero->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (m_seguendoAlbero || !current.isValid())
            return;
        m_cartella = m_modelloAlbero->filePath(current);
        aggiornaFile();
    });
    connect(m_esci, &QPushButton::clicked, this, &GestioneRete::Command1_Click);
    connect(m_conferma, &QPushButton::clicked, this, &GestioneRete::Command2_Click);

    // Until a caller or the recorded location says otherwise, the program folder.
    impostaDisco(ProgramFolder::root());
    // Called after the connections are made, so the file list is already filled for the program
    // folder when the window first shows.
    impostaCartella(ProgramFolder::root());

    AppError error;
    // A failure here is only logged; the window is built either way.
    if (!RegistroErrori::RegistraFileModificato(RegistroErrori::percorsoSorgente(kWindowName), &error))
        RegistroErrori::ScriviLogErrore(kWindowName, QStringLiteral("Form_Load "), error);
}

GestioneRete::~GestioneRete() = default;

QString GestioneRete::istruzioni()
{
    // The first item is followed by a line of seven spaces and then the second item, giving the
    // layout shown in Text1.
    return QStringLiteral("1) Seleziona in questa sezione il database di Azienda  (es. Magazzino.mdb)  \n")
           + QString(7, QLatin1Char(' ')) + QLatin1Char('\n')
           + QStringLiteral("2) Nella sezione precedente seleziona la directory dove si trova il file NetServer\n"
                            "\n"
                            "Il tasto CONFERMA provvederà alla registrazione dei percorsi dei files di sistema. "
                            "Tale operazione quindi, \n"
                            "sarà necessaria  per la gestione di database residenti su server remoti");
}

bool GestioneRete::mostraModale(const QString &presetFolder, QWidget *parent)
{
    // The constructor has already set the program folder. The preset replaces it, but exec() then
    // runs showEvent, where a recorded network location replaces both.
    GestioneRete window(parent);
    if (!presetFolder.isEmpty()) {
        window.impostaDisco(presetFolder);
        window.impostaCartella(presetFolder);
    }
    window.exec();
    // The user's choice is reported through SceltaAnnullata, not through this value or exec()'s
    // result.
    return true;
}

void GestioneRete::riempiDischi()
{
    QStringList roots;
    // Volumes that are not valid or not ready are skipped, so an empty drive slot does not appear.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << volume.rootPath();
    // Two mounts can share a root path; each root stays once. The item data is the root itself,
    // which is what impostaDisco looks up with findData.
    roots.removeDuplicates();
    roots.sort();
    for (const QString &root : roots)
        m_dischi->addItem(root, root);
}

void GestioneRete::impostaDisco(const QString &path)
{
    // For example, a path under "C:/Dati" gives the root "C:/". If that root is missing from the
    // list (it was not ready when the list was filled), it is appended and selected.
    const QString root = QStorageInfo(path).rootPath();
    int index = m_dischi->findData(root);
    if (index < 0 && !root.isEmpty()) {
        m_dischi->addItem(root, root);
        index = m_dischi->count() - 1;
    }
    // When the root is empty, index stays -1 and the combo box is left with no current item.
    m_dischi->setCurrentIndex(index);
}

QString GestioneRete::disco() const
{
    return m_dischi->currentData().toString();
}

void GestioneRete::impostaCartella(const QString &folder)
{
    // A relative or untidy path such as "Dati/../Archivi/" becomes the absolute, clean path below
    // the current folder, so the file list and cartella() get a stable form.
    m_cartella = QDir::cleanPath(QDir(folder).absolutePath());
    // The tree follows without sending the choice back.
    m_seguendoAlbero = true;
    const QModelIndex index = m_modelloAlbero->index(m_cartella);
    // A folder the model does not know leaves the tree where it was, but m_cartella still changes
    // and the list below is rebuilt for it.
    if (index.isValid()) {
        m_albero->setCurrentIndex(index);
        m_albero->scrollTo(index);
    }
    m_seguendoAlbero = false;
    aggiornaFile();
}

QString GestioneRete::cartella() const
{
    return m_cartella;
}

void GestioneRete::aggiornaFile()
{
    m_elencoFile->clear();
    // A folder that cannot be read (a volume gone) simply lists nothing.
    const QDir folder(m_cartella);
    // Only plain files matching *.db are listed, sorted by name without regard to letter case.
    m_elencoFile->addItems(folder.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QStringList GestioneRete::elencoFile() const
{
    QStringList names;
    for (int row = 0; row < m_elencoFile->count(); ++row)
        names << m_elencoFile->item(row)->text();
    return names;
}

bool GestioneRete::selezionaFile(const QString &name)
{
    // Nothing is selected when no row matches; the earlier selection, if any, is kept.
    for (int row = 0; row < m_elencoFile->count(); ++row) {
        if (m_elencoFile->item(row)->text() == name) {
            m_elencoFile->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

QString GestioneRete::fileSelezionato() const
{
    const QList<QListWidgetItem *> selected = m_elencoFile->selectedItems();
    // The list allows single selection only, so at most one item can come back; with none, the
    // result is an empty string.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void GestioneRete::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Undoes one level of an override cursor, so the user does not see a busy cursor over the
    // modal window.
    QApplication::restoreOverrideCursor();
    // Set on every show, so any close other than a completed confirmation reports a cancelled
    // choice.
    VariabiliComuni::SceltaAnnullata = true;

    // A recorded network folder brings back the recorded database.
    if (m_percorsi.cartellaRete.isEmpty() || !QFileInfo(m_percorsi.cartellaRete).isDir())
        return;
    // Both the network folder and the database folder must exist. Otherwise the window stays on
    // the program folder or on the preset.
    if (!QFileInfo(m_percorsi.cartellaDatabase).isDir())
        return;
    impostaDisco(m_percorsi.cartellaDatabase);
    impostaCartella(m_percorsi.cartellaDatabase);
    // The recorded file is only pre-selected when it still exists at the combined path; the folder
    // is shown either way.
    if (QFileInfo(SceltaArchivio::percorsoScelto(m_percorsi.cartellaDatabase, m_percorsi.fileDatabase)).isFile())
        selezionaFile(m_percorsi.fileDatabase);
    // This notice stays up while the window is open; done() hides it.
    ProcedureComuni::MostraAvviso(QStringLiteral("Gestione Database operativo"));
}

void GestioneRete::Command1_Click()
{
    VariabiliComuni::SceltaAnnullata = true;
    reject();
}

void GestioneRete::Command2_Click()
{
    // The DSN/Diretta question is asked only when marker files exist. With none, the flow goes
    // straight to the direct path below.
    if (SceltaArchivio::esistonoMarcatori()) {
        const int answer = MessaggioSfondo::chiedi(QStringLiteral("Attenzione !!"),
                                                QStringLiteral("La procedura deve attivare il collegamento DSN \r"
                                                               "oppure la connessione Diretta al Database\r"
                                                               "appena selezionato?"),
                                                {QStringLiteral("DSN"), QStringLiteral("Diretta"), QStringLiteral("Annulla")},
                                                0, 21);
        // DSN removes the recorded location file and accepts without opening or switching any
        // connection; the same error object collects both steps, and only the deletion's failure
        // is logged.
        if (answer == MessaggioSfondo::RispostaPrimo) {
            AppError error;
            PosizioneArchivio::assicuraCartellaImpostazioni(&error);
            if (!SceltaArchivio::cancellaFilePosizione(&error))
                RegistroErrori::ScriviLogErrore(kWindowName, QStringLiteral("Command2_Click "), error);
            VariabiliComuni::SceltaAnnullata = false;
            accept();
            return;
        }
        // "Diretta" (the second answer) matches neither branch and continues to the candidate
        // check below.
        if (answer == MessaggioSfondo::RispostaTerzo) {
            MessaggioSistema::mostra(this, QMessageBox::Information, QStringLiteral("Procedura terminata!"),
                                   QStringLiteral("L'operatore non ha effettuato scelta \rbye bye"));
            // The return matters when a test replaces the end action with one that does not exit.
            fineProgramma()();
            return;
        }
    }

    // The chosen file must open as a database of this program before anything is written
    // or switched: the connection in use is given up only for one that works.
    AppError error;
    const QString nome = fileSelezionato();
    const QString percorso = nome.isEmpty() ? QString() : SceltaArchivio::percorsoScelto(m_cartella, nome);
    std::unique_ptr<Connection> candidate;
    if (!nome.isEmpty()) {
        // The candidate may run the password prompt; a cancelled prompt or a wrong password ends
        // up as a null pointer with the reason in error.description.
        candidate = SceltaArchivio::apriCandidato(percorso, richiestaPassword(), &error);
        if (!candidate) {
            MessaggioSfondo::chiedi(QStringLiteral("Database non valido"),
                                 QStringLiteral("Il file selezionato non è un database della procedura, "
                                                "oppure la password non è corretta:\r")
                                     + percorso + QLatin1Char('\r') + error.description
                                     + QStringLiteral("\rIl database in uso resta collegato. Seleziona un altro file."),
                                 {QStringLiteral("OK!")}, 0, 2);
            return;
        }
    }

    // Each step starts from an empty error, so a logged description belongs only to the step that
    // failed.
    error = AppError{};
    if (!SceltaArchivio::scriviNetServer(&error))
        RegistroErrori::ScriviLogErrore(kWindowName, QStringLiteral("Command2_Click "), error);
    VariabiliComuni::NetProc = false;
    error = AppError{};
    // These writes happen before the empty-selection check below, so a Conferma with no file still
    // writes NetServer and removes the markers.
    if (!SceltaArchivio::cancellaMarcatori(&error))
        RegistroErrori::ScriviLogErrore(kWindowName, QStringLiteral("Command2_Click "), error);

    if (nome.isEmpty()) {
        m_elencoFile->setFocus();
        MessaggioSfondo::chiedi(QStringLiteral("Nessuna selezione ...."),
                             QStringLiteral("Non è stato selezionato nessun Database Aziendale, Riprova..."),
                             {QStringLiteral("OK!")}, 0, 2);
        return;
    }

    error = AppError{};
    // If the location cannot be written, the function returns before the reread and before
    // setShared, so the old connection and the globals stay as they were.
    if (!SceltaArchivio::scriviPosizione(percorso, nome, &error)) {
        RegistroErrori::ScriviLogErrore(kWindowName, QStringLiteral("Command2_Click "), error);
        MessaggioSfondo::chiedi(QStringLiteral("Percorsi non registrati"),
                             QStringLiteral("Non è stato possibile registrare il percorso del database:\r")
                                 + error.description + QStringLiteral("\rIl database in uso resta collegato."),
                             {QStringLiteral("OK!")}, 0, 2);
        return;
    }

    // The reread gets two callbacks: one reopens this window as a nested modal with no preset, the
    // other shows an information message with this window as parent.
    const RileggiGestioneRete::Esito reread = RileggiGestioneRete::esegui(
        {[this] { mostraModale(QString(), this); },
         [this](const QString &title, const QString &text) {
             MessaggioSistema::mostra(this, QMessageBox::Information, title, text);
         }});
    if (reread == RileggiGestioneRete::Esito::FineProgramma) {
        fineProgramma()();
        return;
    }

    // The windows read their lists again as the connection is replaced: the location
    // they show is the new one by then.
    VariabiliComuni::PercorsoDatabase = percorso;
    VariabiliComuni::NomeDatabase = nome;
    VariabiliComuni::CartellaDatabase = PosizioneArchivio::ricavaCartella(percorso, nome);
    // The candidate opened earlier becomes the shared connection; from here the local pointer is
    // empty.
    Database::setShared(std::move(candidate));

    MessaggioSfondo::chiedi(QStringLiteral("O.K.!!"),
                         QStringLiteral("I percorsi dei DataBase di Sistema e di Rete sono stati modificati\r"
                                        "con il percorso originale :")
                             + ProgramFolder::root(),
                         {QStringLiteral("OK!")}, 0, 29);
    VariabiliComuni::SceltaAnnullata = false;
    accept();
}

void GestioneRete::apriHelp()
{
    // No document, or a path that is not a file, means F1 does nothing.
    const QString file = Help::percorsoDocumento(QString::fromLatin1(Help::FileGestioneRete));
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    VariabiliComuni::PercorsoHelp = file;
    // Replaces the shared help object with one tied to this window and file before the topic
    // ArgomentoHelp (1360) is opened.
    Help::impostaOggettoHelp(std::make_unique<cHtmlHelp>(this, file));
    Help::OggettoHelp()->HelpContext(ArgomentoHelp, QStringLiteral("popupMen"));
}

void GestioneRete::keyPressEvent(QKeyEvent *event)
{
    // F1 is consumed here; every other key, Esc included, goes to QDialog.
    if (event->key() == Qt::Key_F1) {
        apriHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event); // Esc: reject, SceltaAnnullata stays yes
}

void GestioneRete::mouseDoubleClickEvent(QMouseEvent *event)
{
    AppError error;
    // A double click on the window background writes a Brogliaccio entry for this window; a
    // failure is logged and the event still reaches QDialog.
    if (!RegistroErrori::Brogliaccio(kWindowName, &error))
        RegistroErrori::ScriviLogErrore(kWindowName, QStringLiteral("Form_DblClick "), error);
    QDialog::mouseDoubleClickEvent(event);
}

void GestioneRete::done(int result)
{
    // accept, reject and Esc all pass through done, so the notice from showEvent is hidden on
    // every close.
    ProcedureComuni::NascondiAvviso();
    QDialog::done(result);
}

void GestioneRete::impostaRichiestaPassword(RichiestaPassword prompt)
{
    richiestaPassword() = std::move(prompt);
}

void GestioneRete::impostaFineProgramma(std::function<void()> end)
{
    fineProgramma() = std::move(end);
}
