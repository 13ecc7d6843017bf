/*
 * Holds the main window: a chooser and a grid of condominiums, a grid of assemblies with
 * navigation buttons, and the menus that open the other windows and run maintenance. Form_Load
 * reads both lists into new recordsets and models that replace the old ones. The chooser's text
 * gives the current condominium id, which DataCombo1_Change and DataCombo1_Click store in
 * VariabiliComuni together with unit counts and the current assembly. An item is enabled only
 * while it is both ready (m_pronti) and allowed by the choice (m_scelta). A replaced connection
 * empties and reloads every list.
 */
#include "Menu.h"

#include "condominiums/SceltaCondominio.h"
#include "ManutenzioneArchivio.h"
#include "startup/RegistroErrori.h"
#include "condominiums/FrmCreaCond.h"
#include "condominiums/FrmImporta.h"
#include "agenda/FrmOrdineGiorno.h"
#include "assemblies/FrmAssemblea.h"
#include "owners/FrmAnagrafica.h"
#include "recordform/GrigliaSegueRecord.h"
#include "rollcall/Adunata.h"
#include "voting/FrmAstanze.h"
#include "startup/IconeMessaggio.h"
#include "startup/ImmagineStirata.h"
#include "FileVociMenu.h"
#include "startup/MessaggioSfondo.h"
#include "startup/MessaggioSistema.h"
#include "startup/Sfondo.h"
#include "startup/ProcedureComuni.h"
#include "startup/VariabiliComuni.h"
#include "ContatoreAvvii.h"
#include "AvvisoVersione.h"
#include "platform/app/ProgramExit.h"
#include "platform/database/CaptionedRecordsetModel.h"
#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/TextRoom.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/WheelSafeComboBox.h"
#include "platform/app/ItalianLocale.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

// How often a unit count left unread while the file was held is tried again (ms).
constexpr int IntervalloRiletturaUnita = 300;

// This is the status box's background when no assembly is shown, and kBianco is used when one is.
// coloraStato picks between them.
const quint32 kColoreNessunaConvocazione = 0x00C0E0FF;
const quint32 kBianco = 0x00FFFFFF;
// Maps field names to header captions for the assemblies grid.
const CaptionedRecordsetModel::Captions kDidascalieAssemblee = {
    {QStringLiteral("id"), QStringLiteral("Id")},
    {QStringLiteral("DataAssemblea"), QStringLiteral("Data Assemblea")},
    {QStringLiteral("Luogo"), QStringLiteral("Luogo Assemblea")},
    {QStringLiteral("millesimi"), QStringLiteral("millesimi")},
    {QStringLiteral("orario"), QStringLiteral("orario")},
    {QStringLiteral("Presenti"), QStringLiteral("Presenti")},
    {QStringLiteral("deleghe"), QStringLiteral("deleghe")}};

// A date value gives the Italian short date, any other value its own text, and null an empty text.
QString testoData(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return ItalianLocale::shortDate(value.toDate());
    return value.isNull() ? QString() : value.toString();
}

// The value is shown as a whole number with no grouping, and null gives an empty text.
QString testoNumero(const QVariant &value)
{
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

// The boxes of the current assembly and the position among the assemblies: shown, never typed in.
const Controls::TextBoxOptions kCasellaBloccata{.readOnly = true, .alignment = Qt::AlignCenter, .bold = true};
// All four navigation buttons share this tooltip.
const Controls::IconButtonOptions kPulsanteSpostamento{
    .toolTip = QStringLiteral("Per elaborare nuova Assemblea o riprenderla, posizionarsi sulla data assemblea "
                              "con i tasti sul relativo record ")};

} // namespace

// Menus and controls must exist before Form_Initialize and Form_Load run, because those write into
// them. A Form_Load failure is only logged, and the window is still built with empty lists.
Menu::Menu(const VersioneProgramma &version, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , m_versione(version)
    , m_fineProgramma([] { ProgramExit::endNow(); })
    , m_segnaleAcustico([] { QApplication::beep(); })
{
    setObjectName(QString::fromLatin1(NomeFinestra));
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(QString::fromLatin1(Titolo));
    costruisciMenu();
    costruisciControlli();
    // The timer is only started by contoInSospeso and stops itself in rileggiUnita.
    m_rileggiUnita = new QTimer(this);
    m_rileggiUnita->setInterval(IntervalloRiletturaUnita);
    connect(m_rileggiUnita, &QTimer::timeout, this, &Menu::rileggiUnita);
    // The condominium window leaves its unit count in Label5 when it is closed by a command.
    m_finestraCondominio = [this] {
        if (const std::optional<QString> unitCount = FrmCreaCond::apri(this))
            m_label5->setText(*unitCount);
    };
    impostaFinestraImportazione(
        [this](int id, const QString &condominio, const QString &indirizzo, const QString &millesimi) {
            FrmImporta::apri(this, id, condominio, indirizzo, millesimi);
        });
    impostaFinestraAnagrafica([this] { FrmAnagrafica::apri(this); });
    impostaFinestraAppello([this](const ContestoAppello &contesto) { Adunata::apri(this, contesto); });
    impostaFinestraVotazione([this](const ContestoAppello &contesto) { FrmAstanze::apri(this, contesto); });
    impostaFinestraAssemblee([this] { FrmAssemblea::apri(this); });
    // The assembly window is told through a static setter how to open the agenda from an assembly.
    FrmAssemblea::impostaApriOrdineDelGiorno(&FrmOrdineGiorno::apriDallAssemblea);
    // Every key of the window is seen here before the control that has the focus.
    qApp->installEventFilter(this);
    // Nothing read from a connection stays here once it is replaced.
    connect(Database::watch(), &Database::SharedConnectionWatch::replaced, this, &Menu::connectionReplaced);

    Form_Initialize();
    AppError error;
    if (!Form_Load(&error))
        RegistroErrori::ScriviLogErrore(QString::fromLatin1(NomeFinestra), QStringLiteral("Form_Load"), error);
}

Menu::~Menu()
{
    // No event reaches eventFilter while the children it looks at are deleted.
    qApp->removeEventFilter(this);
    m_areaCentrale->removeEventFilter(this);
    // The pointers that eventFilter tests are cleared first, so an event arriving during the
    // deletes skips the picture and the chooser.
    m_dataCombo1 = nullptr;
    m_imgZelmi = nullptr;
    // The views go before the models they show, the models before their recordsets.
    delete m_areaCentrale;
    m_areaCentrale = nullptr;
    // The recordsets are unique_ptr members, so they are destroyed after this body, and thus after
    // the models that read them.
    delete m_modelloCondomini;
    delete m_modelloGrigliaCondomini;
    delete m_modelloAssemblee;
}

// Each menu and item gets an object name, which FileVociMenu writes out and which sceltaConsente
// and findChild look up. Menus, "Uscita" and "?" are always ready.
void Menu::costruisciMenu()
{
    QMenuBar *bar = menuBar();
    // The name is set on both the menu and its action, so that a search among actions finds the
    // menu by name too.
    auto nuovoMenu = [&](const QString &name, const QString &title) {
        QMenu *menu = bar->addMenu(title);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        m_pronti.insert(menu->menuAction());
        return menu;
    };
    // Items whose windows exist are marked ready; the others stay disabled.
    auto nuovaVoce = [&](QMenu *menu, const QString &name, const QString &caption, bool ready) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        if (ready)
            m_pronti.insert(action);
        return action;
    };
    // Separators never enter m_pronti, so the enabling loop below leaves them disabled.
    auto nuovoSeparatore = [](QMenu *menu, const QString &name) { menu->addSeparator()->setObjectName(name); };

    QMenu *gestione = nuovoMenu(QStringLiteral("MnuGestione"), QStringLiteral("Gestione"));
    QAction *condominio = nuovaVoce(gestione, QStringLiteral("mnunewcondominio"), QStringLiteral("Condominio"), true);
    nuovaVoce(gestione, QStringLiteral("MnuAnagrafe"), QStringLiteral("Anagrafe  Proprietari"), false);
    nuovaVoce(gestione, QStringLiteral("MnuImporta"), QStringLiteral("Importazione nuovi Condòmini"), false);

    QMenu *convocazione = nuovoMenu(QStringLiteral("mnsep"), QStringLiteral("Convocazione "));
    nuovaVoce(convocazione, QStringLiteral("MnuNewODIGI"), QStringLiteral("Nuova Convocazione (o. di g.)"), false);
    m_mnuStampaconvocazione =
        nuovaVoce(convocazione, QStringLiteral("mnuStampaconvocazione"), QStringLiteral("Stampa Convocazione"), false);
    // This item stays in the menu, hidden and never ready, so it is neither visible nor usable.
    nuovaVoce(convocazione, QStringLiteral("MnuOrdinedelgiorno"), QStringLiteral("Ordine del giorno Assemblea"), false)
        ->setVisible(false);

    QMenu *assemblea = nuovoMenu(QStringLiteral("MnuAssemblea"), QStringLiteral("Assemblea"));
    m_mnuAssemblea = assemblea->menuAction();
    nuovaVoce(assemblea, QStringLiteral("mnuAstanze"), QStringLiteral(" Astanze e deleghe Assemblea"), false);
    nuovoSeparatore(assemblea, QStringLiteral("mnup"));
    nuovaVoce(assemblea, QStringLiteral("MnuNewAssemblea"), QStringLiteral("Nuova Assemblea"), false);
    nuovaVoce(assemblea, QStringLiteral("MnuAssembleaCorrente"), QStringLiteral("Assemblea Odierna"), false);

    QMenu *utility = nuovoMenu(QStringLiteral("mnuUtility"), QStringLiteral("Utility"));
    m_compattaArchivio =
        nuovaVoce(utility, QStringLiteral("CompactDatabase"), QStringLiteral("Compatta database"), true);
    nuovoSeparatore(utility, QStringLiteral("MMNG"));
    m_mnuInizializza =
        nuovaVoce(utility, QStringLiteral("mnuInizializza"), QStringLiteral("Inizializza Database"), true);
    QAction *database = nuovaVoce(utility, QStringLiteral("MnuDatabase"), QStringLiteral("Gestione Database"), true);

    QAction *uscita = bar->addAction(QStringLiteral("Uscita "));
    uscita->setObjectName(QStringLiteral("mnuesciRete"));
    m_pronti.insert(uscita);
    QAction *about = bar->addAction(QStringLiteral("?"));
    about->setObjectName(QStringLiteral("MnuAbout"));
    m_pronti.insert(about);

    // The maintenance switch of the first display decides about these two.
    m_scelta.insert(m_compattaArchivio, false);
    m_scelta.insert(m_mnuInizializza, false);

    // findChildren searches recursively, so the items inside the menus are included too. Each one
    // is enabled only if ready, and not refused by m_scelta.
    const QList<QAction *> every = findChildren<QAction *>();
    for (QAction *action : every)
        applicaAbilitazione(action);

    connect(condominio, &QAction::triggered, this, &Menu::mnunewcondominio_Click);
    connect(m_compattaArchivio, &QAction::triggered, this, &Menu::CompactDatabase_Click);
    connect(m_mnuInizializza, &QAction::triggered, this, &Menu::mnuInizializza_Click);
    connect(database, &QAction::triggered, this, &Menu::MnuDatabase_Click);
    connect(uscita, &QAction::triggered, this, &Menu::mnuesciRete_Click);
    connect(about, &QAction::triggered, this, &Menu::MnuAbout_Click);
    // Looked up by the object names given above, so each name here must match its item's name
    // exactly, case included.
    const QList<std::pair<const char *, void (Menu::*)()>> commands = {
        {"MnuAnagrafe", &Menu::MnuAnagrafe_Click},
        {"MnuImporta", &Menu::mnuImporta_Click},
        {"MnuNewODIGI", &Menu::MnuNewODIGI_Click},
        {"mnuStampaconvocazione", &Menu::mnuStampaconvocazione_Click},
        {"mnuAstanze", &Menu::mnuAstanze_Click},
        {"MnuNewAssemblea", &Menu::MnuNewAssemblea_Click},
        {"MnuAssembleaCorrente", &Menu::MnuAssembleaCorrente_Click},
    };
    for (const auto &[name, command] : commands)
        connect(findChild<QAction *>(QString::fromLatin1(name)), &QAction::triggered, this, command);
}

// Creates every control as a child of the central area and lays them out. The window then gets a
// fixed 1040×640 size.
void Menu::costruisciControlli()
{
    m_areaCentrale = new QWidget(this);
    m_areaCentrale->setObjectName(QStringLiteral("MenuArea"));
    setCentralWidget(m_areaCentrale);

    m_imgZelmi = new ImmagineStirata(m_areaCentrale);
    m_imgZelmi->setObjectName(QStringLiteral("ImgZelmi"));
    m_areaCentrale->installEventFilter(this); // keeps the picture over the whole area

    QLabel *etichettaCondominio =
        Controls::label(m_areaCentrale, QStringLiteral("Label1"), QStringLiteral("Condominio"));
    m_dataCombo1 = new WheelSafeComboBox(m_areaCentrale);
    m_dataCombo1->setObjectName(QStringLiteral("DataCombo1"));
    // Typed text is never added as an item; it is only read to find the condominium id.
    m_dataCombo1->setEditable(true);
    m_dataCombo1->setInsertPolicy(QComboBox::NoInsert);
    m_dataCombo1->setMinimumWidth(420);

    m_label5 = Controls::label(m_areaCentrale, QStringLiteral("Label5"), QString(), {.colour = 0x00C00000});
    QFont grande = m_label5->font();
    grande.setPointSize(15);
    grande.setBold(true);
    m_label5->setFont(grande);

    m_tdbGrid1 = new QTableView(m_areaCentrale);
    m_tdbGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    m_tdbGrid1->setToolTip(QStringLiteral("Doppio Click per elaborare i punti all'ordine del giorno relativo alla data "
                                          "assemblea"));
    m_tdbGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tdbGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tdbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_tdbGrid1, &QTableView::doubleClicked, this, [this] { TDBGrid1_DblClick(); });
    // The grid follows the assemblies' current row; a row clicked becomes the current one.
    m_segueAssemblee = new GrigliaSegueRecord(m_tdbGrid1);
    // The current row is set only when it differs, since setCurrentRow emits currentRowChanged,
    // which resynchronises the grid again.
    connect(m_segueAssemblee, &GrigliaSegueRecord::rigaScelta, this, [this](int row) {
        if (m_modelloAssemblee && m_modelloAssemblee->currentRow() != row)
            m_modelloAssemblee->setCurrentRow(row);
    });

    m_myGriglianew = new QTableView(m_areaCentrale);
    m_myGriglianew->setObjectName(QStringLiteral("MyGriglianew"));
    m_myGriglianew->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_myGriglianew->setSelectionMode(QAbstractItemView::SingleSelection);
    m_myGriglianew->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_myGriglianew->horizontalHeader()->setStretchLastSection(true);
    m_myGriglianew->setFixedWidth(300);
    connect(m_myGriglianew, &QTableView::clicked, this, [this] { MyGriglianew_Click(); });

    m_txtData = Controls::textBox(m_areaCentrale, QStringLiteral("TxtFields(4)"), QString(), kCasellaBloccata);
    // The date box is kept wide enough for a full dd/MM/yyyy date.
    TextRoom::reserve(m_txtData, {QStringLiteral("00/00/0000")});
    m_txtIdAssemblea = Controls::textBox(m_areaCentrale, QStringLiteral("TxtFields(0)"), QString(), kCasellaBloccata);
    m_txtIdCondominio = Controls::textBox(m_areaCentrale, QStringLiteral("TxtFields(1)"), QString(), kCasellaBloccata);

    auto *picStatBox = new QFrame(m_areaCentrale);
    picStatBox->setObjectName(QStringLiteral("picStatBox"));
    picStatBox->setFrameShape(QFrame::Panel);
    m_cmdFirst = Controls::iconButton(picStatBox, QStringLiteral("cmdFirst"), QStyle::SP_MediaSkipBackward,
                                      kPulsanteSpostamento);
    m_cmdPrevious = Controls::iconButton(picStatBox, QStringLiteral("cmdPrevious"), QStyle::SP_MediaSeekBackward,
                                         kPulsanteSpostamento);
    m_lblStatus = Controls::textBox(picStatBox, QStringLiteral("lblStatus"), QString(), kCasellaBloccata);
    // The status box is kept wide enough for the longest of its three possible texts, the position
    // text reserved for 999 of 999.
    TextRoom::reserve(m_lblStatus, {QString::fromUtf8(SceltaCondominio::InserireCondomini),
                                    QString::fromUtf8(SceltaCondominio::NessunaConvocazione),
                                    SceltaCondominio::testoPosizione(999, 999)});
    m_cmdNext =
        Controls::iconButton(picStatBox, QStringLiteral("cmdNext"), QStyle::SP_MediaSeekForward, kPulsanteSpostamento);
    m_cmdLast =
        Controls::iconButton(picStatBox, QStringLiteral("cmdLast"), QStyle::SP_MediaSkipForward, kPulsanteSpostamento);
    auto *navigation = new QHBoxLayout(picStatBox);
    navigation->setContentsMargins(2, 2, 2, 2);
    navigation->addWidget(m_cmdFirst);
    navigation->addWidget(m_cmdPrevious);
    navigation->addWidget(m_lblStatus, 1);
    navigation->addWidget(m_cmdNext);
    navigation->addWidget(m_cmdLast);
    connect(m_cmdFirst, &QToolButton::clicked, this, &Menu::cmdFirst_Click);
    connect(m_cmdPrevious, &QToolButton::clicked, this, &Menu::cmdPrevious_Click);
    connect(m_cmdNext, &QToolButton::clicked, this, &Menu::cmdNext_Click);
    connect(m_cmdLast, &QToolButton::clicked, this, &Menu::cmdLast_Click);

    m_image1 = new QLabel(m_areaCentrale);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setPixmap(IconeMessaggio::immagine(7, 32)); // traffic light
    m_image1->setFixedSize(32, 32);
    m_image1->hide();
    m_image2 = new QLabel(m_areaCentrale);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setPixmap(IconeMessaggio::immagine(32, 32)); // stop sign
    m_image2->setFixedSize(32, 32);
    m_image2->hide();

    m_barraStato = new PanelStatusBar(m_areaCentrale);
    m_barraStato->setObjectName(QStringLiteral("sb"));
    m_barraStato->addPanel(QString(), 1);
    m_barraStato->addPanel(QString());
    m_statusBar1 = new PanelStatusBar(m_areaCentrale);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar1->addPanel(QString::fromUtf8(SceltaCondominio::StatoIniziale), 1);

    auto *top = new QHBoxLayout;
    top->addWidget(etichettaCondominio);
    top->addWidget(m_dataCombo1, 1);
    top->addWidget(m_label5);

    auto *fields = new QGridLayout;
    const QStringList captions = {QStringLiteral("Data Assemblea"), QStringLiteral("Id Assemblea"),
                                  QStringLiteral("Id Condominio")};
    const QList<QLineEdit *> boxes = {m_txtData, m_txtIdAssemblea, m_txtIdCondominio};
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(Controls::label(m_areaCentrale, QStringLiteral("Label2(%1)").arg(i), captions.at(i)), 0, i);
        fields->addWidget(boxes.at(i), 1, i);
    }
    auto *pictures = new QGridLayout;
    // Both pictures share one grid cell; mostraSemaforo shows exactly one of them, so they swap in
    // place.
    pictures->addWidget(m_image1, 0, 0);
    pictures->addWidget(m_image2, 0, 0);
    auto *underGrid = new QHBoxLayout;
    underGrid->addLayout(fields, 1);
    underGrid->addWidget(picStatBox, 1);
    underGrid->addLayout(pictures);

    auto *left = new QVBoxLayout;
    left->addWidget(m_tdbGrid1, 1);
    left->addLayout(underGrid);
    auto *middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addWidget(m_myGriglianew);

    auto *layout = new QVBoxLayout(m_areaCentrale);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(m_barraStato);
    layout->addWidget(m_statusBar1);

    // Both chooser signals run through allaDigitazione. Typing therefore never waits on a held
    // database, and busy errors met while typing are not logged.
    connect(m_dataCombo1, &QComboBox::editTextChanged, this, [this] { allaDigitazione(&Menu::DataCombo1_Change); });
    connect(m_dataCombo1, &QComboBox::activated, this, [this] { allaDigitazione(&Menu::DataCombo1_Click); });

    setFixedSize(1040, 640);
}

// ---- enabling ------------------------------------------------------------------------

void Menu::applicaAbilitazione(QAction *action)
{
    // An action missing from m_scelta counts as allowed, so a choice can only take an action away
    // and never enables one that is not ready.
    action->setEnabled(m_pronti.contains(action) && m_scelta.value(action, true));
}

void Menu::consentiPerScelta(QAction *action, bool allowed)
{
    // The latest choice replaces the earlier one for that action and takes effect at once.
    m_scelta.insert(action, allowed);
    applicaAbilitazione(action);
}

// Looks an action up by object name; the first match decides. A name not found is allowed.
bool Menu::sceltaConsente(const QString &objectName) const
{
    for (auto it = m_scelta.cbegin(); it != m_scelta.cend(); ++it)
        if (it.key()->objectName() == objectName)
            return it.value();
    return true;
}

// Adds or removes the action's readiness and reapplies its enabling at once.
void Menu::impostaComandoPronto(QAction *action, bool ready)
{
    if (ready)
        m_pronti.insert(action);
    else
        m_pronti.remove(action);
    applicaAbilitazione(action);
}

void Menu::impostaFineProgramma(std::function<void()> end)
{
    m_fineProgramma = std::move(end);
}

void Menu::impostaSegnaleAcustico(std::function<void()> beep)
{
    m_segnaleAcustico = std::move(beep);
}

void Menu::impostaFinestraCondominio(std::function<void()> openModal)
{
    m_finestraCondominio = std::move(openModal);
}

AppError Menu::databaseNonAperto()
{
    return {ErrorNumber::DatabaseNotOpen, QStringLiteral("Il database non è aperto")};
}

void Menu::terminaProgramma()
{
    // The program's one way out closes the database before the process ends.
    Database::closeShared();
    // If no ending action is set, only the database is closed and the program goes on.
    if (m_fineProgramma)
        m_fineProgramma();
}

// ---- first display ---------------------------------------------------------------------

void Menu::Form_Initialize()
{
    // The background window is shown before the menu file is written or any list is read.
    Sfondo *sfondo = Sfondo::istanza();
    sfondo->show();
    AppError error;
    // Only a missing .mnu file is written. A failure is logged and nothing else stops.
    if (!FileVociMenu::scriviSeManca(QString::fromLatin1(NomeFinestra), menuBar(), &error))
        RegistroErrori::ScriviLogErrore(QString::fromLatin1(NomeFinestra), QStringLiteral("Form_Initialize"), error);
}

// Reads the picture, the background setting and both lists afresh. If either recordset fails to
// open, the old recordsets and models stay in use; any new recordset opened so far is released by
// its unique_ptr.
bool Menu::Form_Load(AppError *error)
{
    // 1. The background picture, when the user has one.
    const QString picture = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Picture) + QStringLiteral("/Menu.jpg"));
    // An unreadable or missing picture leaves the current picture in place.
    if (QFileInfo(picture).isFile()) {
        const QPixmap pixmap(picture);
        if (!pixmap.isNull())
            m_imgZelmi->setPixmap(pixmap);
    }

    // 2. The background window's visibility; an empty file changes nothing.
    const QString sfondoVisible = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QStringLiteral("/SfondoVisible.ini"));
    if (QFileInfo(sfondoVisible).isFile()) {
        const QStringList lines = TextFile::readLines(sfondoVisible);
        // A first line starting with F hides the background and any other first line shows it. For
        // example, "False" hides it and "True" shows it.
        if (!lines.isEmpty())
            Sfondo::istanza()->setVisible(!lines.first().startsWith(QLatin1Char('F')));
    }

    // 3, 4. Both lists afresh.
    Connection *connection = Database::shared();
    if (!connection) {
        setError(error, databaseNonAperto());
        return false;
    }
    std::unique_ptr<Recordset> condomini =
        Recordset::open(*connection, SceltaCondominio::sqlElencoCondomini(), {}, QString(), error);
    if (!condomini)
        return false;
    std::unique_ptr<Recordset> assemblee =
        Recordset::open(*connection, SceltaCondominio::sqlElencoAssemblee(), {}, QString(), error);
    if (!assemblee)
        return false;

    // Three models share two recordsets, since the chooser and the condominium grid both read the
    // condominium recordset. The new models are built before the old ones are deleted, so no view
    // is ever left on a deleted model.
    auto *condominiModel = new CaptionedRecordsetModel(condomini.get(), {}, this);
    auto *condominiGridModel = new CaptionedRecordsetModel(condomini.get(), {{QStringLiteral("Testo"), QStringLiteral("Condominio")}}, this);
    auto *assembleeModel = new CaptionedRecordsetModel(assemblee.get(), kDidascalieAssemblee, this);

    // The chooser's text is taken before the model swap, because step 6 depends on whether it was
    // empty.
    const QString previousText = testoScelta();
    {
        // Setting the model can change the edit text; blocking the signals keeps DataCombo1_Change
        // from running in the middle of the load.
        const QSignalBlocker blocker(m_dataCombo1);
        m_dataCombo1->setModel(condominiModel);
        m_dataCombo1->setModelColumn(0);
    }
    // setModel does not delete the view's previous selection model, so it is deleted here once the
    // view has the new one.
    QItemSelectionModel *oldSelection = m_myGriglianew->selectionModel();
    m_myGriglianew->setModel(condominiGridModel);
    delete oldSelection;
    for (int column : condominiGridModel->hiddenColumns())
        m_myGriglianew->hideColumn(column);

    oldSelection = m_tdbGrid1->selectionModel();
    m_tdbGrid1->setModel(assembleeModel);
    delete oldSelection;
    for (int column : assembleeModel->hiddenColumns())
        m_tdbGrid1->hideColumn(column);
    m_tdbGrid1->resizeColumnsToContents();
    m_segueAssemblee->collega(assembleeModel, GrigliaSegueRecord::PrimaMostrata);
    connect(assembleeModel, &RecordsetModel::currentRowChanged, m_segueAssemblee, &GrigliaSegueRecord::sincronizza);

    // The old models go first, and only then are the old recordsets released by the move
    // assignments, so no model outlives its recordset.
    delete m_modelloCondomini;
    delete m_modelloGrigliaCondomini;
    delete m_modelloAssemblee;
    m_modelloCondomini = condominiModel;
    m_modelloGrigliaCondomini = condominiGridModel;
    m_modelloAssemblee = assembleeModel;
    m_rsCondomini = std::move(condomini);
    m_rsAssemblee = std::move(assemblee);

    // 5. The newest assembly of any condominium.
    if (m_rsAssemblee->recordCount() == 0) {
        m_txtIdAssemblea->clear();
        m_txtIdCondominio->clear();
        m_txtData->clear();
        mostraSemaforo(false);
    } else {
        m_rsAssemblee->moveFirst();
        m_txtIdAssemblea->setText(testoNumero(m_rsAssemblee->value(QStringLiteral("id"))));
        m_txtIdCondominio->setText(testoNumero(m_rsAssemblee->value(QStringLiteral("IdCondominio"))));
        const QString data = testoData(m_rsAssemblee->value(QStringLiteral("DataAssemblea")));
        // An empty date leaves the box with whatever text it held.
        if (!data.isEmpty())
            m_txtData->setText(data);
        mostraSemaforo(true);
    }
    m_segueAssemblee->sincronizza();

    // 6. The first condominium in name order, which runs the unit count.
    if (m_rsCondomini->recordCount() > 0) {
        // The text is set with signals blocked, so DataCombo1_Change is called explicitly to read
        // the id and the unit count.
        impostaTestoScelta(m_rsCondomini->valueAt(0, 0).toString());
        DataCombo1_Change();
    } else {
        impostaTestoScelta(QString());
        // With no condominium, the change step runs only if the chooser held text before, which
        // resets Label5; an already empty chooser is left as it was.
        if (!previousText.isEmpty())
            DataCombo1_Change();
    }

    // 7.
    m_barraStato->setPanelText(1, QStringLiteral("database ") + VariabiliComuni::PercorsoDatabase);
    return true;
}

// One flag stops a second queued call while the first is pending, the other stops any call once it
// has run: the steps run on the first show only.
void Menu::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_primaVisualizzazioneFatta || m_primaVisualizzazioneInCoda)
        return;
    m_primaVisualizzazioneInCoda = true;
    // The first-display steps run once the window is on screen (the notice box is modal).
    QTimer::singleShot(0, this, &Menu::Form_Resize);
}

// Runs the first-display steps once. Each step's failure is logged on its own and does not stop
// the later steps.
void Menu::Form_Resize()
{
    m_primaVisualizzazioneFatta = true;
    AppError error;
    // Each step is guarded on its own: a failed one gives the default pointer back, is logged,
    // and the next step runs.
    const auto passoFallito = [](const AppError &errore) {
        QApplication::restoreOverrideCursor();
        RegistroErrori::ScriviLogErrore(QString::fromLatin1(NomeFinestra), QStringLiteral("Form_Resize"), errore);
    };

    // 1.
    setWindowTitle(windowTitle() + QStringLiteral(" Versione ") + m_versione.conPunti());

    // 2.
    if (ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Versioni)).isEmpty())
        passoFallito(AppError{ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile creare la cartella Versioni")});

    // 3.
    if (SuperficieSfondo *surface = SuperficieSfondo::inUso())
        surface->scriviPannelloStato(4, QStringLiteral("Verifica Menu Versione Procedura"));

    // 4. The notice, once per version.
    if (AvvisoVersione::daMostrare(m_versione)) {
        // The error is reset before each step, so an earlier step's failure is not reported again.
        error = AppError{};
        // The record is written before the box is shown. If writing fails, the notice is still
        // shown now and will be due again at the next start.
        if (!AvvisoVersione::registra(m_versione, &error))
            passoFallito(error);
        MessaggioSfondo::chiedi(AvvisoVersione::titolo(m_versione), AvvisoVersione::testo(m_versione), {QStringLiteral("OK")},
                             1, 21);
    }

    // 5, 6. The start counter.
    error = AppError{};
    // An unreadable counter file gives 0, so the title then reads "N. 0".
    const int count = ContatoreAvvii::contaAvvio(&error);
    if (error)
        passoFallito(error);
    // After a count of 5 the title ends with " - N. 5 Compilazione", following the version text
    // added in step 1.
    setWindowTitle(windowTitle() + QStringLiteral(" - N. ") + QString::number(count) + QStringLiteral(" Compilazione"));

    // 7.
    m_barraStato->setPanelText(1, QStringLiteral("database ") + VariabiliComuni::PercorsoDatabase);

    // 8.
    DataCombo1_Click();

    // 9, 10.
    m_txtData->setFocus();
    // Any wait cursor set during startup is removed before the window is used.
    QApplication::restoreOverrideCursor();

    // 11. The maintenance switch.
    const bool maintenance = ManutenzioneArchivio::comandiAbilitati();
    // Both maintenance items are allowed only where comandiAbilitati finds its file. They are
    // refused during construction until this step runs.
    consentiPerScelta(m_compattaArchivio, maintenance);
    consentiPerScelta(m_mnuInizializza, maintenance);

    // 12.
    ProcedureComuni::MostraAvviso(QString::fromLatin1(AvvisoMenu));
}

// ---- the choice of condominium and assembly -------------------------------------------

QString Menu::testoScelta() const
{
    // Reads the chooser's edit text, which may be typed text that is not one of its items.
    return m_dataCombo1->currentText();
}

void Menu::impostaTestoScelta(const QString &text)
{
    // Setting the text programmatically runs no choice step. Callers run DataCombo1_Change or
    // DataCombo1_Click themselves when they need one.
    const QSignalBlocker blocker(m_dataCombo1);
    m_dataCombo1->setEditText(text);
}

void Menu::mostraSemaforo(bool light)
{
    // Exactly one of the two pictures is visible after each call.
    m_image1->setVisible(light);
    m_image2->setVisible(!light);
}

void Menu::coloraStato(bool assemblyShown)
{
    Controls::paint(m_lblStatus, QPalette::Base, assemblyShown ? kBianco : kColoreNessunaConvocazione);
}

// Clears the current condominium and unit count in VariabiliComuni and refuses the assembly and
// print commands until a condominium is chosen again.
void Menu::nessunCondominio()
{
    // A text that is not one of the chooser's (no "|" and whole number before it) names no condominium.
    m_label5->setText(QString::fromUtf8(SceltaCondominio::NessunaUnita));
    VariabiliComuni::IdCondominioCorrente = 0;
    VariabiliComuni::NumeroUnita = 0;
    m_txtIdCondominio->clear();
    consentiPerScelta(m_mnuAssemblea, false);
    consentiPerScelta(m_mnuStampaconvocazione, false);
}

// The chosen condominium's id, made current; nullopt (with the labels set) when the
// chooser is empty or its text names no condominium.
std::optional<int> Menu::leggiIdScelto(QString *idText)
{
    // A blank text only resets Label5 and leaves the globals and commands as they were, unlike a
    // text that names no condominium.
    const QString text = testoScelta();
    if (text.trimmed().isEmpty()) {
        m_label5->setText(QString::fromUtf8(SceltaCondominio::NessunaUnita));
        return std::nullopt;
    }
    const std::optional<int> id = SceltaCondominio::leggiId(text, idText);
    if (!id) {
        nessunCondominio();
        return std::nullopt;
    }
    // The id text and the number are both kept as the current condominium for the other windows.
    VariabiliComuni::TestoLavoro = *idText;
    VariabiliComuni::IdCondominioCorrente = *id;
    return id;
}

// Reads the typed condominium's id and shows its unit count in Label5. It also allows the assembly
// and print commands only for a condominium with units.
void Menu::DataCombo1_Change()
{
    QString idText;
    const std::optional<int> id = leggiIdScelto(&idText);
    if (!id)
        return;
    m_txtIdCondominio->setText(idText);

    Connection *connection = Database::shared();
    AppError error;
    // Without a connection the count is absent, and the error logged is databaseNonAperto.
    const std::optional<int> units = connection ? SceltaCondominio::contaUnita(*connection, *id, &error) : std::nullopt;
    // Not read while the chooser is typed on a held file: the last count read for the
    // condominium stands, and the count is read again once the file is free.
    m_contoUnitaDaLeggere = !units;
    if (!units) {
        // Only while typing on a busy database does Label5 keep the last count read for this id;
        // the timer then retries.
        if (contoInSospeso(*id, error))
            mostraContoNonLetto(*id);
        registraErroreScelta("DataCombo1_Change", connection ? error : databaseNonAperto());
        return;
    }
    mostraContoLetto(*id, *units);
}

// The count is cached per id for mostraContoNonLetto. With zero units, the assembly and print
// commands are refused.
void Menu::mostraContoLetto(int id, int units)
{
    m_unitaLette.insert(id, units);
    mostraContoUnita(units);
    consentiPerScelta(m_mnuAssemblea, units > 0);
    consentiPerScelta(m_mnuStampaconvocazione, units > 0);
}

// Makes the typed condominium current: filters the assemblies down to it, shows its first
// assembly, then reads its unit count for the status bar.
void Menu::DataCombo1_Click()
{
    // The id is read first, whether or not the database holds any assembly.
    QString idText;
    const std::optional<int> id = leggiIdScelto(&idText);
    if (!id)
        return;

    bool noAssemblyNotice = false;
    if (m_rsAssemblee) {
        // The filter is cleared before counting, so zero here means the database holds no assembly
        // at all.
        m_rsAssemblee->clearFilter();
        if (m_rsAssemblee->recordCount() == 0) {
            mostraSemaforo(false);
            m_lblStatus->setText(QString::fromUtf8(SceltaCondominio::InserireCondomini));
        } else {
            // After a requery, only rows whose IdCondominio equals the id stay; a null
            // IdCondominio never matches.
            m_rsAssemblee->requery();
            const int wanted = *id;
            m_rsAssemblee->setFilter([wanted](const Recordset::FilterRow &row) {
                const QVariant value = row.value(QStringLiteral("IdCondominio"));
                return !value.isNull() && value.toLongLong() == wanted;
            });
            if (m_rsAssemblee->recordCount() == 0) {
                m_txtIdCondominio->setText(idText);
                m_txtIdAssemblea->clear();
                m_txtData->clear();
                mostraSemaforo(false);
                consentiPerScelta(m_mnuAssemblea, false);
                consentiPerScelta(m_mnuStampaconvocazione, false);
                m_statusBar1->setPanelText(1, QString::fromUtf8(SceltaCondominio::NessunaAssemblea));
                // The flag is handed on to mostraUnitaScelta, which builds the no-units panel text
                // with it.
                noAssemblyNotice = true;
            } else {
                m_rsAssemblee->moveFirst();
                m_txtIdCondominio->setText(idText);
                m_txtData->setText(testoData(m_rsAssemblee->value(QStringLiteral("DataAssemblea"))));
                m_txtIdAssemblea->setText(testoNumero(m_rsAssemblee->value(QStringLiteral("id"))));
                consentiPerScelta(m_mnuAssemblea, true);
                consentiPerScelta(m_mnuStampaconvocazione, true);
                mostraSemaforo(true);
            }
            // In both branches this moves to the first filtered assembly and shows it. With none,
            // it writes NessunaConvocazione and clears the assembly id.
            cmdFirst_Click();
        }
    }

    // The units of the condominium.
    Connection *connection = Database::shared();
    AppError error;
    const std::optional<int> units = connection ? SceltaCondominio::contaUnita(*connection, *id, &error) : std::nullopt;
    // These two flags tell rileggiUnita which displays are still waiting for this count.
    m_unitaSceltaDaLeggere = !units;
    m_avvisoNessunaAssemblea = noAssemblyNotice;
    if (!units) {
        contoInSospeso(*id, error);
        registraErroreScelta("DataCombo1_Click", connection ? error : databaseNonAperto());
        return;
    }
    m_unitaLette.insert(*id, *units);
    // Label5 is updated here only when DataCombo1_Change left its count unread, and that flag is
    // cleared at the same time.
    if (std::exchange(m_contoUnitaDaLeggere, false))
        mostraContoUnita(*units);
    mostraUnitaScelta(*units, noAssemblyNotice);
}

// With units, the panel shows their count and the assembly menu and the light are on; with none,
// both are off.
void Menu::mostraUnitaScelta(int units, bool noAssemblyNotice)
{
    if (units > 0) {
        m_statusBar1->setPanelText(1, SceltaCondominio::pannelloUnita(units));
        consentiPerScelta(m_mnuAssemblea, true);
        mostraSemaforo(true);
    } else {
        // The current panel text is passed in, so the no-units text can build on the no-assembly
        // notice written just before.
        m_statusBar1->setPanelText(1, SceltaCondominio::pannelloSenzaUnita(m_statusBar1->panelText(1), noAssemblyNotice));
        consentiPerScelta(m_mnuAssemblea, false);
        mostraSemaforo(false);
    }
}

// A count is held over only while typing and only on a busy error. The id is remembered, and start
// restarts the timer if it is already running.
bool Menu::contoInSospeso(int id, const AppError &error)
{
    if (!m_digitazione || !Connection::isBusy(error))
        return false;
    m_idDaRileggere = id;
    m_rileggiUnita->start();
    return true;
}

void Menu::mostraContoNonLetto(int id)
{
    // A count read earlier for this id is shown; a count for another id never is.
    const auto letto = m_unitaLette.constFind(id);
    if (letto != m_unitaLette.constEnd())
        mostraContoUnita(*letto);
    else
        m_label5->clear(); // never read: no count rather than another's, or none
}

// Retries the held-over count at each timer beat. It stops when nothing is pending, when there is
// no connection, or when the chooser now names another id or none.
void Menu::rileggiUnita()
{
    Connection *connection = Database::shared();
    const std::optional<int> id = SceltaCondominio::leggiId(testoScelta());
    // Another text typed since runs its own readings.
    if ((!m_contoUnitaDaLeggere && !m_unitaSceltaDaLeggere) || !connection || id != m_idDaRileggere) {
        m_rileggiUnita->stop();
        return;
    }
    AppError error;
    std::optional<int> units;
    {
        // Not waiting applies only to this single read and ends with the block.
        const Connection::WithoutWaiting senzaAttesa(*connection);
        units = SceltaCondominio::contaUnita(*connection, *id, &error);
    }
    if (!units && Connection::isBusy(error))
        return; // still held: tried again at the next beat
    m_rileggiUnita->stop();
    if (!units) {
        // On any failure other than busy, both pending displays are dropped and the error is
        // logged under DataCombo1_Change.
        m_contoUnitaDaLeggere = m_unitaSceltaDaLeggere = false;
        registraErroreScelta("DataCombo1_Change", error);
        return;
    }
    m_unitaLette.insert(*id, *units);
    // As the typing would have left them: the unit count, then the choice's units step.
    if (std::exchange(m_contoUnitaDaLeggere, false))
        mostraContoLetto(*id, *units);
    if (std::exchange(m_unitaSceltaDaLeggere, false))
        mostraUnitaScelta(*units, m_avvisoNessunaAssemblea);
}

// The text of column 0 of the clicked row goes into the chooser, then both choice steps run as
// after typing and choosing. They run outside allaDigitazione, so they wait on a held file and log
// busy errors.
void Menu::MyGriglianew_Click()
{
    const QModelIndex current = m_myGriglianew->currentIndex();
    if (!current.isValid())
        return;
    const QString text = current.sibling(current.row(), 0).data().toString();
    if (text.trimmed().isEmpty())
        return;
    impostaTestoScelta(text);
    DataCombo1_Change();
    DataCombo1_Click();
}

// Shows the current assembly and makes its ids current in VariabiliComuni. With no record current,
// it moves to the first.
void Menu::mostraAssembleaCorrente()
{
    Recordset *rs = m_rsAssemblee.get();
    if (!rs || rs->recordCount() == 0) {
        coloraStato(false);
        m_lblStatus->setText(QString::fromUtf8(SceltaCondominio::NessunaConvocazione));
        m_txtIdAssemblea->clear();
        return;
    }
    if (!rs->hasCurrent())
        rs->moveFirst();
    coloraStato(true);
    // The position counts among the rows left by the filter, which are only the chosen
    // condominium's assemblies.
    m_lblStatus->setText(SceltaCondominio::testoPosizione(rs->absolutePosition(), rs->recordCount()));
    VariabiliComuni::IdAssembleaCorrente = rs->value(QStringLiteral("id")).toInt();
    VariabiliComuni::IdCondominioCorrente = rs->value(QStringLiteral("IdCondominio")).toInt();
    m_txtIdAssemblea->setText(testoNumero(rs->value(QStringLiteral("id"))));
    m_txtIdCondominio->setText(testoNumero(rs->value(QStringLiteral("IdCondominio"))));
    m_txtData->setText(testoData(rs->value(QStringLiteral("DataAssemblea"))));
}

void Menu::cmdFirst_Click()
{
    if (m_rsAssemblee && m_rsAssemblee->recordCount() > 0)
        m_rsAssemblee->moveFirst();
    mostraAssembleaCorrente();
}

void Menu::cmdLast_Click()
{
    if (m_rsAssemblee && m_rsAssemblee->recordCount() > 0)
        m_rsAssemblee->moveLast();
    mostraAssembleaCorrente();
}

void Menu::cmdNext_Click()
{
    spostaAssemblea(true);
}

void Menu::cmdPrevious_Click()
{
    spostaAssemblea(false);
}

// One assembly on; past either end it beeps and wraps round to the other end.
void Menu::spostaAssemblea(bool forward)
{
    Recordset *rs = m_rsAssemblee.get();
    if (!rs)
        return;
    // A recordset already past the end does not move again; the wrap below then brings it back.
    if (forward ? !rs->isEOF() : !rs->isBOF())
        forward ? rs->moveNext() : rs->movePrevious();
    // Forward from the last of three assemblies, moveNext reaches EOF, so it beeps and goes back
    // to the first. An empty list never beeps.
    if ((forward ? rs->isEOF() : rs->isBOF()) && rs->recordCount() > 0) {
        m_segnaleAcustico();
        forward ? rs->moveFirst() : rs->moveLast();
    }
    mostraAssembleaCorrente();
}

// Form_Load already picks the first condominium. Then the assemblies are read again, the grid
// repainted, and both choice steps run for whatever the chooser now holds.
void Menu::RicaricaElenchi()
{
    // Each step stands on its own: a failing one is skipped without a word. The list of
    // condominiums is given up when the new one replaces it.
    AppError ignored;
    Form_Load(&ignored);
    if (m_rsAssemblee)
        m_rsAssemblee->requery();
    m_tdbGrid1->viewport()->update();
    DataCombo1_Click();
    DataCombo1_Change();
    ProcedureComuni::MostraAvviso(QString::fromLatin1(AvvisoMenu));
}

// Runs the choice step through allaDigitazione, the same way as the chooser's own signals.
void Menu::DataCombo1_KeyUp()
{
    allaDigitazione(&Menu::DataCombo1_Click);
}

// The previous typing flag is restored, so a nested call keeps the outer value. The not-waiting
// guard lives until this function returns.
void Menu::allaDigitazione(void (Menu::*passo)())
{
    std::optional<Connection::WithoutWaiting> senzaAttesa;
    if (Connection *connection = Database::shared())
        senzaAttesa.emplace(*connection);
    const bool prima = std::exchange(m_digitazione, true);
    (this->*passo)();
    m_digitazione = prima;
}

// Label5 and VariabiliComuni::NumeroUnita always change together.
void Menu::mostraContoUnita(int units)
{
    m_label5->setText(SceltaCondominio::etichettaUnita(units));
    VariabiliComuni::NumeroUnita = units;
}

// Busy errors met while typing are not logged, because the timer retries those reads.
void Menu::registraErroreScelta(const char *procedura, const AppError &error)
{
    if (m_digitazione && Connection::isBusy(error))
        return;
    RegistroErrori::ScriviLogErrore(QString::fromLatin1(NomeFinestra), QString::fromLatin1(procedura), error);
}

// Besides the lists, it clears the chooser, the current ids, the boxes, the light and the status
// box.
void Menu::svuotaElenchi()
{
    // The views show no model once theirs is deleted; the recordsets go after their models.
    delete m_modelloCondomini;
    delete m_modelloGrigliaCondomini;
    delete m_modelloAssemblee;
    m_modelloCondomini = nullptr;
    m_modelloGrigliaCondomini = nullptr;
    m_modelloAssemblee = nullptr;
    m_rsCondomini.reset();
    m_rsAssemblee.reset();
    impostaTestoScelta(QString());
    nessunCondominio();
    m_txtIdAssemblea->clear();
    m_txtData->clear();
    VariabiliComuni::IdAssembleaCorrente = 0;
    mostraSemaforo(false);
    coloraStato(false);
    m_lblStatus->setText(QString::fromUtf8(SceltaCondominio::NessunaConvocazione));
}

// Reloads only when a new connection exists. After a failed reload the lists stay empty, and the
// status bar and a message say so.
void Menu::connectionReplaced()
{
    svuotaElenchi();
    if (!Database::shared())
        return;
    AppError error;
    if (Form_Load(&error)) {
        // The reload chose the first condominium: its assembly goes into the current fields.
        DataCombo1_Click();
        return;
    }
    RegistroErrori::ScriviLogErrore(QString::fromLatin1(NomeFinestra), QStringLiteral("connectionReplaced"), error);
    m_statusBar1->setPanelText(1, QStringLiteral("Elenchi vuoti: il database non è stato letto"));
    MessaggioSistema::mostra(this, QMessageBox::Critical, QStringLiteral("Elenchi non caricati"),
                           QStringLiteral("Gli elenchi dei condomini e delle assemblee non sono stati letti dal database:\r\n")
                               + error.description);
}

// ---- maintenance (emptying and compaction) ------------------------------------------------

void Menu::mnuInizializza_Click()
{
    // No is the default button, so pressing Enter cancels the emptying.
    const QMessageBox::StandardButton answer = MessaggioSistema::mostra(
        this, QMessageBox::Critical, QStringLiteral("CANCELLAZIONE RECORD DATABASE"),
        QStringLiteral("Questa procedura Cancella tutti i record di ANAGRAFICHE, CONDOMINI, ORDINI DEL GIORNO, "
                       "VOTAZIONI\r\nVuoi Continuare?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    Connection *connection = Database::shared();
    // The error starts as databaseNonAperto, so a missing connection reports that; svuotaTabelle
    // writes its own error when it fails.
    AppError error = databaseNonAperto();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool emptied = connection && ManutenzioneArchivio::svuotaTabelle(*connection, &error);
    QApplication::restoreOverrideCursor();
    if (!emptied) {
        // All five tables or none: a failed delete leaves every row where it was.
        RegistroErrori::ScriviLogErrore(QString::fromLatin1(NomeFinestra), QStringLiteral("mnuInizializza_Click"), error);
        MessaggioSistema::mostra(this, QMessageBox::Critical, QStringLiteral("CANCELLAZIONE NON ESEGUITA"),
                               QStringLiteral("Nessun record è stato cancellato.\r\n") + error.description);
        return;
    }
    MessaggioSistema::mostra(this, QMessageBox::Information, QStringLiteral("OK."),
                           QStringLiteral(" DATABASE AZZERATO CON SUCCESSO "));
    // Compaction follows the emptying and then reloads the lists and shows its own message.
    CompactDatabase_Click();
}

void Menu::CompactDatabase_Click()
{
    Connection *connection = Database::shared();
    // On failure only a message is shown; nothing is logged and the lists are not reloaded.
    AppError error = databaseNonAperto();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool compacted = connection && ManutenzioneArchivio::compatta(*connection, &error);
    QApplication::restoreOverrideCursor();
    if (!compacted) {
        // The connection stays open and the database keeps working.
        MessaggioSistema::mostra(this, QMessageBox::Critical, QStringLiteral("KO COMPRESSIONE NON ESEGUITA"),
                               QString::number(error.number) + QStringLiteral("  ") + error.description
                                   + QStringLiteral("\r\n *****  CHIUDI IL DATABASE E CONTINUA L'OPERAZIONE ****"));
        return;
    }
    AppError loadError;
    // After compaction the lists are read again. The chooser is then emptied, and the change step
    // with a blank text only resets Label5.
    if (!Form_Load(&loadError))
        RegistroErrori::ScriviLogErrore(QString::fromLatin1(NomeFinestra), QStringLiteral("CompactDatabase_Click"),
                                  loadError);
    impostaTestoScelta(QString());
    DataCombo1_Change();
    MessaggioSistema::mostra(this, QMessageBox::Information, QStringLiteral("OK"),
                           QStringLiteral("Database compattato con successo, tutti gli indici sono stati azzerati"));
}

// ---- window events ----------------------------------------------------------------------

void Menu::closeEvent(QCloseEvent *event)
{
    // The close is always accepted and always ends the program through terminaProgramma.
    event->accept();
    QApplication::restoreOverrideCursor();
    terminaProgramma();
}

bool Menu::eventFilter(QObject *watched, QEvent *event)
{
    // Escape pressed in any widget of this window ends the program, and the key goes no further.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        terminaProgramma();
        return true;
    }
    // The combo box has the focus and hands its keys to its line edit directly, so the
    // release is seen on the combo box; the choice runs once the combo box has handled it.
    if (m_dataCombo1 && watched == m_dataCombo1 && event->type() == QEvent::KeyRelease)
        QTimer::singleShot(0, this, &Menu::DataCombo1_KeyUp);
    // The picture follows the area's size and is lowered behind every other control.
    if (m_imgZelmi && watched == m_areaCentrale && event->type() == QEvent::Resize) {
        m_imgZelmi->setGeometry(m_areaCentrale->rect());
        m_imgZelmi->lower();
    }
    return QMainWindow::eventFilter(watched, event);
}
