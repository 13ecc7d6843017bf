/*
 * Provides the common frame of a record window: the menu, the status bar panels, the navigation
 * bar and the data area, together with the binding of the registered boxes to one recordset. The
 * constructor builds the widgets and checks the table. carica() runs once and opens the recordset
 * through Form_Load, and the first showEvent runs the shared first display. Keys for any widget of
 * the window pass through an application-wide event filter: the key table (TabellaTasti) acts
 * first, and then the control the key was meant for receives it. Text is normalised on focus out
 * and before storing. Windows plug their own behaviour into the virtual hooks at the end of the
 * file. A per-run static, StatoEsecuzione, remembers which windows were checked and their last
 * search.
 */
#include "RecordForm.h"

#include "Beep.h"
#include "CasellaMultiriga.h"
#include "FileMenu.h"
#include "FoglioDati.h"
#include "FuocoScelto.h"
#include "GrigliaSegueRecord.h"

#include "startup/ChiaviNuove.h"
#include "startup/RigheMadri.h"
#include "startup/RegistroErrori.h"
#include "startup/ImmagineStirata.h"
#include "startup/MessaggioSfondo.h"
#include "startup/Sfondo.h"
#include "startup/ProcedureComuni.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/files/ProgramFolder.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/ScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QSet>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both image paths are resolved by ProgramFolder in caricaImmagini(); a missing file leaves the
// image empty.
const QString ImmagineLogo = QStringLiteral("Picture/EmailVerticalejpg.jpg");
const QString ImmagineSfondo = QStringLiteral("Picture/menu.jpg");

// The hourglass for the length of a step.
class CursoreAttesa
{
public:
    CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
    // Copies are deleted so that each override is restored exactly once; override cursors stack.
    CursoreAttesa(const CursoreAttesa &) = delete;
    CursoreAttesa &operator=(const CursoreAttesa &) = delete;
};

// What the windows with unaVoltaPerEsecuzione keep for the program run.
struct StatoEsecuzione
{
    QSet<QString> controllate;                // the table check and menu list file done
    QHash<QString, CriterioRicerca> criteri;  // the last search of each window
};

StatoEsecuzione &esecuzione()
{
    // Created on first use and kept for the program's run; nuovaEsecuzione() replaces it.
    static StatoEsecuzione stato;
    return stato;
}

} // namespace

void RecordForm::ricordaCriterio()
{
    // The constructor reads this back, so the next opening of the same window starts from this
    // search.
    if (m_impostazioni.unaVoltaPerEsecuzione)
        esecuzione().criteri.insert(nomeFinestra(), m_criterioRicerca);
}

void RecordForm::nuovaEsecuzione()
{
    // Clears both sets, so every window opened afterwards counts as the first of the run again:
    // the table warning and the menu file can repeat.
    esecuzione() = StatoEsecuzione{};
}

RecordForm::RecordForm(const Impostazioni &impostazioni, QWidget *parent)
    : QDialog(parent), m_impostazioni(impostazioni)
{
    setObjectName(impostazioni.nomeFinestra);
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(impostazioni.didascalia);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Controls::paint(this, QPalette::Window, 0x00FFFFFF);

    m_imgZelmi = new ImmagineStirata(this);
    m_imgZelmi->setObjectName(QStringLiteral("ImgZelmi"));
    // The background image stays behind every sibling; resizeEvent keeps it covering the whole
    // window.
    m_imgZelmi->lower();

    auto *principale = new QVBoxLayout(this);
    principale->setContentsMargins(0, 0, 0, 0);
    principale->setSpacing(4);

    m_barraMenu = new QMenuBar(this);
    m_barraMenu->setObjectName(QStringLiteral("MenuBar"));
    principale->setMenuBar(m_barraMenu);
    costruisciMenu();
    // The F9 key is shown on the item but, like the keys of nuovaVoce, takes effect only through
    // the key table (statoTasti().modifica).
    if (m_impostazioni.modificaPropria) {
        QAction *modifica = m_voci.value(QStringLiteral("mnuModifica"));
        modifica->setShortcut(QKeySequence(Qt::Key_F9));
        modifica->setShortcutContext(Qt::WidgetShortcut);
    }
    if (soloConsultazione())
        m_menuVisualizza->menuAction()->setVisible(false);
    if (m_impostazioni.unaVoltaPerEsecuzione) {
        StatoEsecuzione &stato = esecuzione();
        // The name is added at once, so a second opening of the same window in the run finds it
        // and gets false.
        m_primaVoltaNellEsecuzione = !stato.controllate.contains(nomeFinestra());
        stato.controllate.insert(nomeFinestra());
        // A window with no stored search gets a default-built criterion.
        m_criterioRicerca = stato.criteri.value(nomeFinestra());
    }

    m_barraStato = new PanelStatusBar(this);
    m_barraStato->setObjectName(QStringLiteral("StatusBar1"));
    m_barraStato->setSizeGripEnabled(false);
    const MappaPannelli &mappa = m_impostazioni.pannelli;
    // The map's panel numbers are used directly on the bar, so they match only while addPanel
    // numbers these panels 1, 2, … in order on an empty bar.
    for (const MappaPannelli::Pannello &p : mappa.pannelli) {
        const int n = m_barraStato->addPanel(p.testo, 0, p.suggerimento);
        m_barraStato->setPanelShown(n, p.mostrato);
        m_barraStato->setPanelEnabled(n, p.abilitato);
    }
    connect(m_barraStato, &PanelStatusBar::panelClicked, this, &RecordForm::StatusBar1_PanelClick);
    principale->addWidget(m_barraStato);
    if (soloConsultazione())
        m_barraStato->hide();

    auto *corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 8, 0);
    m_logoPosta = new ImmagineStirata(this);
    m_logoPosta->setObjectName(QStringLiteral("LogoEmail"));
    m_logoPosta->setFixedWidth(40);
    corpo->addWidget(m_logoPosta);
    auto *colonna = new QVBoxLayout;
    m_areaDati = new QWidget(this);
    m_areaDati->setObjectName(QStringLiteral("areaDati"));
    m_areaPannello = new QWidget(this);
    m_areaPannello->setObjectName(QStringLiteral("areaPannello"));
    colonna->addWidget(m_areaDati);
    colonna->addWidget(m_areaPannello, 1);
    corpo->addLayout(colonna, 1);
    principale->addLayout(corpo, 1);

    costruisciBarraNavigazione();
    auto *riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(m_picStatBox);
    riga->addStretch(1);
    principale->addLayout(riga);

    // Application-wide, so the filter sees events for every child widget; eventFilter keeps only
    // those whose window() is this one. The destructor removes it.
    qApp->installEventFilter(this);
    if (!m_impostazioni.senzaTabellaCampi)
        controllaTabella();
}

RecordForm::~RecordForm()
{
    // The filter goes first, so no event arrives during teardown. The binder goes before the
    // recordset because it holds the recordset's raw pointer.
    qApp->removeEventFilter(this);
    m_foglioDati.reset();
    m_legameCampi.reset();
    m_rs.reset();
}

// ---- Building ----------------------------------------------------------------------

QAction *RecordForm::nuovaVoce(QMenu *menu, const QString &nome, const QString &didascalia, int tasto)
{
    auto *azione = new QAction(didascalia, menu);
    azione->setObjectName(nome);
    if (tasto) {
        // The key is shown on the item; pressing it goes through the key table only.
        azione->setShortcut(QKeySequence(tasto));
        azione->setShortcutContext(Qt::WidgetShortcut);
    }
    menu->addAction(azione);
    // Items are looked up by name through m_voci; a repeated name replaces the earlier entry.
    m_voci.insert(nome, azione);
    return azione;
}

QAction *RecordForm::nuovoSeparatore(QMenu *menu, const QString &nome)
{
    QAction *separatore = menu->addSeparator();
    separatore->setObjectName(nome);
    // Separators are registered too, so nascondiVoce and mostraVoce can reach them by name.
    m_voci.insert(nome, separatore);
    return separatore;
}

void RecordForm::costruisciMenu()
{
    auto nuovoMenu = [this](QWidget *genitore, const QString &nome, const QString &didascalia) {
        auto *menu = new QMenu(didascalia, genitore);
        menu->setObjectName(nome);
        // The submenu's action carries the menu's name, so showing, hiding or disabling that name
        // acts on the whole submenu.
        menu->menuAction()->setObjectName(nome);
        m_voci.insert(nome, menu->menuAction());
        return menu;
    };

    m_menuVisualizza = nuovoMenu(m_barraMenu, QStringLiteral("MnuView"), QStringLiteral("&Record"));
    m_barraMenu->addMenu(m_menuVisualizza);
    QMenu *v = m_menuVisualizza;
    connect(nuovaVoce(v, QStringLiteral("MnuAdd"), QStringLiteral("&Aggiungi"), Qt::Key_F5), &QAction::triggered,
            this, &RecordForm::MnuAdd_Click);
    connect(nuovaVoce(v, QStringLiteral("mnuModifica"), QStringLiteral("Modifica")), &QAction::triggered, this,
            &RecordForm::mnuModifica_Click);
    connect(nuovaVoce(v, QStringLiteral("mnuDuplica"), QStringLiteral("Duplica Record")), &QAction::triggered, this,
            &RecordForm::mnuDuplica_Click);
    // This separator starts hidden together with the Salva item below it.
    nuovoSeparatore(v, QStringLiteral("mnuAddBar1"))->setVisible(false);
    QAction *update = nuovaVoce(v, QStringLiteral("MnuUpdate"), QStringLiteral("&Salva"), Qt::Key_F12);
    // mostraVoce("MnuUpdate") makes it both visible and enabled.
    update->setVisible(false);
    update->setEnabled(false);
    connect(update, &QAction::triggered, this, &RecordForm::MnuUpdate_Click);
    nuovoSeparatore(v, QStringLiteral("mnuAddBar2"));
    connect(nuovaVoce(v, QStringLiteral("MnuDelete"), QStringLiteral("C&ancella"), Qt::Key_F3), &QAction::triggered,
            this, &RecordForm::MnuDelete_Click);

    QMenu *ricerca = nuovoMenu(v, QStringLiteral("MnuRicerc"), QStringLiteral("Ricerca"));
    v->addMenu(ricerca);
    connect(nuovaVoce(ricerca, QStringLiteral("MnuRicerca"), QStringLiteral("Nuova &Ricerca"), Qt::Key_F7),
            &QAction::triggered, this, &RecordForm::MnuRicerca_Click);
    connect(nuovaVoce(ricerca, QStringLiteral("MnuSuccessivo"), QStringLiteral("Cerca &Successivo")),
            &QAction::triggered, this, &RecordForm::MnuSuccessivo_Click);
    nuovoSeparatore(v, QStringLiteral("mnusep3"));
    connect(nuovaVoce(v, QStringLiteral("MnuStampa"), QStringLiteral("Stampa Pagina"), Qt::Key_F8),
            &QAction::triggered, this, &RecordForm::MnuStampa_Click);
    connect(nuovaVoce(v, QStringLiteral("mnuImposta"), QStringLiteral("Impostazione Stampante")), &QAction::triggered,
            this, &RecordForm::mnuImposta_Click);
    nuovoSeparatore(v, QStringLiteral("mnuAddBar3"));

    QMenu *utility = nuovoMenu(v, QStringLiteral("mnuUtility"), QStringLiteral("Utility"));
    v->addMenu(utility);
    connect(nuovaVoce(utility, QStringLiteral("MnuMostraTabella"), QStringLiteral("Mostra Tabella Access 2000")),
            &QAction::triggered, this, &RecordForm::MnuMostraTabella_Click);
    connect(nuovaVoce(utility, QStringLiteral("MnuRefresh"), QStringLiteral("Refresh Recordset")), &QAction::triggered,
            this, &RecordForm::MnuRefresh_Click);
    QAction *griglia = nuovaVoce(utility, QStringLiteral("mnuGriglia"), QStringLiteral("Griglia"));
    griglia->setVisible(false);
    griglia->setEnabled(false);
    connect(nuovaVoce(utility, QStringLiteral("MnuCalcola"), QStringLiteral("Calcolatrice"), Qt::Key_F2),
            &QAction::triggered, this, &RecordForm::MnuCalcola_Click);
    connect(nuovaVoce(utility, QStringLiteral("MnuContrChar"), QStringLiteral("Controllo Caratteri NON ammessi")),
            &QAction::triggered, this, &RecordForm::MnuContrChar_Click);
    nuovoSeparatore(utility, QStringLiteral("MnuSepp33"));
    // No slot is connected here for MnuConfiguraMenu or MnuHelp; they act only if a window
    // connects them through voceMenu.
    nuovaVoce(utility, QStringLiteral("MnuConfiguraMenu"), QStringLiteral("Configura Menu"));
    nuovoSeparatore(utility, QStringLiteral("MnuSepp3"));
    connect(nuovaVoce(utility, QStringLiteral("mnuLog"), QStringLiteral("Mostra Log Errore")), &QAction::triggered,
            this, &RecordForm::mnuLog_Click);
    connect(nuovaVoce(utility, QStringLiteral("MnuEmail"), QStringLiteral("Email - Comunicazione Anomalie Procedura")),
            &QAction::triggered, this, &RecordForm::MnuEmail_Click);
    nuovaVoce(utility, QStringLiteral("MnuHelp"), QStringLiteral("?"), Qt::Key_F1);
    nuovoSeparatore(v, QStringLiteral("mnuAddBar4"));
    connect(nuovaVoce(v, QStringLiteral("MnuClose"), QStringLiteral("&Chiudi"), Qt::Key_F11), &QAction::triggered,
            this, &RecordForm::MnuClose_Click);

    auto voceBarra = [this](const QString &nome, const QString &didascalia) {
        // These actions sit on the bar itself with no shortcut; "(F10)" and "(F12)" in their
        // captions are text only, and the keys come through the key table.
        QAction *azione = m_barraMenu->addAction(didascalia);
        azione->setObjectName(nome);
        m_voci.insert(nome, azione);
        return azione;
    };
    QAction *annulla = voceBarra(QStringLiteral("MnuAnnulla"), QStringLiteral("&Annulla  (F10)"));
    annulla->setVisible(false);
    connect(annulla, &QAction::triggered, this, &RecordForm::MnuAnnulla_Click);
    QAction *salva = voceBarra(QStringLiteral("MnuSalva"), QStringLiteral("&Salva   (F12)"));
    salva->setVisible(false);
    connect(salva, &QAction::triggered, this, &RecordForm::MnuSalva_Click);
    connect(voceBarra(QStringLiteral("MnuEsci"), QStringLiteral("&Esci  ")), &QAction::triggered, this,
            &RecordForm::MnuEsci_Click);

    QMenu *nascosto = nuovoMenu(m_barraMenu, QStringLiteral("MnuNascosto"), QStringLiteral("."));
    m_barraMenu->addMenu(nascosto);
    // The menu's own action is disabled, so its items cannot be opened from the bar, but they stay
    // in m_voci as MnuAnnulla2 and MnuSalva2.
    nascosto->menuAction()->setEnabled(false);
    connect(nuovaVoce(nascosto, QStringLiteral("MnuAnnulla2"), QStringLiteral("&Annulla  (F10)")), &QAction::triggered,
            this, &RecordForm::MnuAnnulla_Click);
    connect(nuovaVoce(nascosto, QStringLiteral("MnuSalva2"), QStringLiteral("&Salva   (F12)")), &QAction::triggered,
            this, &RecordForm::MnuSalva_Click);
}

void RecordForm::costruisciBarraNavigazione()
{
    m_picStatBox = new QWidget(this);
    m_picStatBox->setObjectName(QStringLiteral("picStatBox"));
    auto *riga = new QHBoxLayout(m_picStatBox);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(0);
    auto pulsante = [this, riga](const QString &nome, QStyle::StandardPixmap immagine, const QString &suggerimento) {
        // The buttons take no focus, so a click leaves the focus in the data box the user was
        // typing in.
        QToolButton *b =
            Controls::iconButton(m_picStatBox, nome, immagine, {.toolTip = suggerimento, .takesFocus = false});
        riga->addWidget(b);
        return b;
    };
    m_cmdFirst = pulsante(QStringLiteral("cmdFirst"), QStyle::SP_MediaSkipBackward, QStringLiteral("Va all'inizio del RecordSet"));
    m_cmdPrevious = pulsante(QStringLiteral("cmdPrevious"), QStyle::SP_MediaSeekBackward, QStringLiteral("Va Indietro di un Record"));
    m_lblStatus = Controls::label(m_picStatBox, QStringLiteral("lblStatus"), QString());
    m_lblStatus->setAlignment(Qt::AlignCenter);
    Controls::paint(m_lblStatus, QPalette::Window, 0x00FFFFFF);
    // Wide enough for the longest text it shows, the one of a long operation.
    m_lblStatus->setMinimumWidth(qMax(220, m_lblStatus->fontMetrics().horizontalAdvance(TestoElaborazione) + 8));
    riga->addWidget(m_lblStatus);
    m_cmdNext = pulsante(QStringLiteral("cmdNext"), QStyle::SP_MediaSeekForward, QStringLiteral("Va avanti di un Record"));
    m_cmdLast = pulsante(QStringLiteral("cmdLast"), QStyle::SP_MediaSkipForward, QStringLiteral("Va all'ultimo record del RecordSet"));
    connect(m_cmdFirst, &QToolButton::clicked, this, &RecordForm::cmdFirst_Click);
    connect(m_cmdPrevious, &QToolButton::clicked, this, &RecordForm::cmdPrevious_Click);
    connect(m_cmdNext, &QToolButton::clicked, this, &RecordForm::cmdNext_Click);
    connect(m_cmdLast, &QToolButton::clicked, this, &RecordForm::cmdLast_Click);
}

int RecordForm::registraCampo(QLineEdit *casella, const QString &nomeCampo, int indice)
{
    // Matches "ID" in any letter case. The box is made read-only before it is registered, so
    // bloccaCasella never unlocks it.
    if (m_impostazioni.chiaveSolaLettura && nomeCampo.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        casella->setReadOnly(true);
    return registraCasella(casella, nomeCampo, indice);
}

int RecordForm::registraCampo(CasellaMultiriga *casella, const QString &nomeCampo, int indice)
{
    return registraCasella(casella, nomeCampo, indice);
}

int RecordForm::registraCasella(QWidget *casella, const QString &nomeCampo, int indice)
{
    if (indice < 0)
        indice = m_campi.isEmpty() ? 0 : m_campi.last().indice + 1;
    m_campi.append({casella, nomeCampo, indice});
    if (auto *riga = qobject_cast<QLineEdit *>(casella))
        connect(riga, &QLineEdit::inputRejected, this, [this, riga] {
            // A key typed into a full box is refused without a word, as it always was, and a
            // box that is not full cut nothing. What is left is a paste, a drop or an input
            // method's text cut at the box's length.
            const auto *tasto = static_cast<const QKeyEvent *>(m_tastoInCorso);
            // m_tastoInCorso is set only while eventFilter dispatches a key, so a rejection
            // outside that is a paste, a drop or input-method text.
            const bool digitato = tasto && !tasto->matches(QKeySequence::Paste);
            if (!digitato && riga->text().size() >= riga->maxLength())
                avvisaTestoTagliato(riga->maxLength());
        });
    else if (auto *multiriga = qobject_cast<CasellaMultiriga *>(casella))
        connect(multiriga, &CasellaMultiriga::testoTagliato, this,
                [this, multiriga] { avvisaTestoTagliato(multiriga->maxLength()); });
    return indice;
}

void RecordForm::avvisaTestoTagliato(int lunghezza)
{
    // In the status label, until the next record position replaces it: the box keeps the
    // focus and the user sees what was kept.
    m_lblStatus->setText(QStringLiteral("Testo incollato tagliato a %1 caratteri").arg(lunghezza));
}

void RecordForm::registraControlloDati(QWidget *controllo)
{
    m_controlliDati.append(controllo);
}

void RecordForm::registraInterruttoreImmediato(QAbstractButton *interruttore)
{
    new FuocoScelto(interruttore);
}

void RecordForm::AttivaTxt(bool attiva)
{
    // A disabled box takes no focus: a click on it would leave the focus, and the keys
    // typed next, where they were (a switch that stores at once). While the boxes are
    // grey a click on them, or between them, takes the focus to the data area, which
    // does nothing with a key.
    m_areaDati->setFocusPolicy(attiva ? Qt::NoFocus : Qt::ClickFocus);
    for (const Campo &campo : std::as_const(m_campi))
        campo.casella->setEnabled(attiva);
    for (const QPointer<QWidget> &controllo : std::as_const(m_controlliDati))
        if (controllo)
            controllo->setEnabled(attiva);
}

namespace {

// Locks or unlocks a box for senzaRecord(); bloccata remembers that the frame locked it.
// Only what the frame locked is unlocked: a box the window made read-only stays so.
void bloccaCasella(QWidget *casella, bool blocca, bool *bloccata)
{
    auto *riga = qobject_cast<QLineEdit *>(casella);
    auto *multiriga = qobject_cast<CasellaMultiriga *>(casella);
    // Read before any change, so a box the window made read-only is recognised as such.
    const bool solaLettura = riga ? riga->isReadOnly() : multiriga && multiriga->isReadOnly();
    // When locking a box that is already read-only, bloccata stays false, so a later unlock leaves
    // the box read-only.
    if (blocca == *bloccata || (blocca && solaLettura))
        return;
    *bloccata = blocca;
    if (riga)
        riga->setReadOnly(blocca);
    else if (multiriga)
        multiriga->setReadOnly(blocca);
}

} // namespace

void RecordForm::caselleSenzaRecord()
{
    // Run again on every change of current row and of edit mode, through the connections made in
    // apriRecordset.
    const bool blocca = senzaRecord();
    for (Campo &campo : m_campi)
        bloccaCasella(campo.casella, blocca, &campo.bloccataSenzaRecord);
    for (CasellaSenzaRecord &c : m_caselleSenzaRecord)
        if (c.casella)
            bloccaCasella(c.casella, blocca, &c.bloccata);
}

void RecordForm::bloccaSenzaRecord(QLineEdit *casella)
{
    m_caselleSenzaRecord.append({casella, false});
    CasellaSenzaRecord &c = m_caselleSenzaRecord.last();
    // The new box is locked or unlocked at once to match the current state.
    bloccaCasella(casella, senzaRecord(), &c.bloccata);
}

QAction *RecordForm::aggiungiComandoExtra(const QString &nome, const QString &didascalia)
{
    auto *azione = new QAction(didascalia, m_barraMenu);
    azione->setObjectName(nome);
    // Extra commands sit just left of Esci; if there is no Esci, the null anchor makes
    // insertAction append at the end.
    m_barraMenu->insertAction(m_voci.value(QStringLiteral("MnuEsci")), azione);
    m_voci.insert(nome, azione);
    m_comandiExtra.append(azione);
    return azione;
}

QLineEdit *RecordForm::TxtFields(int indice) const
{
    return qobject_cast<QLineEdit *>(casellaDati(indice));
}

QWidget *RecordForm::casellaDati(int indice) const
{
    // The first registered box with that index, or nullptr.
    for (const Campo &campo : m_campi)
        if (campo.indice == indice)
            return campo.casella;
    return nullptr;
}

QString RecordForm::testoCasella(const QWidget *casella)
{
    if (auto *riga = qobject_cast<const QLineEdit *>(casella))
        return riga->text();
    if (auto *multiriga = qobject_cast<const CasellaMultiriga *>(casella))
        return multiriga->text();
    return QString();
}

bool RecordForm::casellaCambiata(const QWidget *casella)
{
    if (auto *riga = qobject_cast<const QLineEdit *>(casella))
        return riga->isModified();
    auto *multiriga = qobject_cast<const CasellaMultiriga *>(casella);
    return multiriga && multiriga->document()->isModified();
}

void RecordForm::lunghezzaCasella(QWidget *casella, int lunghezza)
{
    if (auto *riga = qobject_cast<QLineEdit *>(casella))
        riga->setMaxLength(lunghezza);
    else if (auto *multiriga = qobject_cast<CasellaMultiriga *>(casella))
        multiriga->setMaxLength(lunghezza);
}

QAction *RecordForm::voceMenu(const QString &nome) const
{
    // Returns nullptr for an unknown name. nascondiVoce, mostraVoce and togliTasto use the result
    // directly, so they need a registered name.
    return m_voci.value(nome, nullptr);
}

void RecordForm::nascondiVoce(const QString &nome)
{
    m_voci.value(nome)->setVisible(false);
}

void RecordForm::mostraVoce(const QString &nome)
{
    QAction *voce = m_voci.value(nome);
    voce->setVisible(true);
    voce->setEnabled(true);
}

void RecordForm::togliTasto(const QString &nome)
{
    m_voci.value(nome)->setShortcut(QKeySequence());
}

// ---- Creation: the table check -----------------------------------------------------

void RecordForm::controllaTabella()
{
    m_annullaRichiesto = false;
    CursoreAttesa attesa;
    m_testoAvanzamento = QStringLiteral("Lettura Tabelle in corso ");
    // The background window's activity panel shows the text, and segnoAvanzamento adds one dot per
    // step.
    testoPannelloSfondo(m_testoAvanzamento);
    Connection *connessione = Database::shared();
    segnoAvanzamento();
    // With no shared connection the panel is cleared and the window still opens.
    if (!connessione) {
        testoPannelloSfondo(QString());
        return;
    }
    segnoAvanzamento();
    // A table that cannot be read ends the check quietly; the window opens all the same.
    const bool letta = DescrizioneCampi::leggi(*connessione, m_impostazioni.tabella, &m_descrizione);
    segnoAvanzamento();
    testoPannelloSfondo(QString());
    // The warning appears only once per run for a window, only for a table that was read and does
    // not conform, and never in a browse-only window.
    if (letta && !m_descrizione.conforme() && m_primaVoltaNellEsecuzione && !soloConsultazione()) {
        testoPannelloSfondo(QStringLiteral("Mancanza di campi necessari al buon funzionamento delle procedure!!!!"));
        MessaggioSfondo::chiedi(QString::fromLatin1(DescrizioneCampi::TitoloAvviso),
                             DescrizioneCampi::testoAvviso(m_impostazioni.tabella, m_descrizione), {QStringLiteral("OK")},
                             1, 32);
    }
}

// ---- Load and first display --------------------------------------------------------

void RecordForm::carica()
{
    if (m_caricata)
        return;
    // The flag is set before the work, so a call made during loading returns at once.
    m_caricata = true;
    AppError errore;
    // The menu file is written only on the window's first opening in the run; a failure is logged
    // and loading goes on.
    if (m_primaVoltaNellEsecuzione && !soloConsultazione() && !m_impostazioni.senzaFileMenu
        && !FileMenu::scriviSeManca(nomeFinestra(), m_barraMenu, &errore))
        registraErrore(QStringLiteral("Form_Initialize "), errore);
    Form_Load();
}

void RecordForm::Form_Load()
{
    CursoreAttesa attesa;
    RegistroErrori::RegistraFileModificato(RegistroErrori::percorsoSorgente(nomeFinestra()));
    m_testoAvanzamento = QStringLiteral("Apertura Form");
    segnoAvanzamento();
    segnoAvanzamento();
    segnoAvanzamento();
    nascondiImmagineErrore();
    // The window always starts in browse mode ("V") before the rights and the recordset are
    // applied.
    impostaModo(QStringLiteral("V"));
    segnoAvanzamento();
    segnoAvanzamento();

    const MappaPannelli &mappa = m_impostazioni.pannelli;
    const bool inserire = ProcedureComuni::PuoInserire();
    // Duplicating counts as inserting, so both items follow PuoInserire. The panel is touched only
    // when the map names one (nonzero).
    m_voci.value(QStringLiteral("MnuAdd"))->setEnabled(inserire);
    m_voci.value(QStringLiteral("mnuDuplica"))->setEnabled(inserire);
    if (mappa.pannelloAggiungi > 0)
        m_barraStato->setPanelEnabled(mappa.pannelloAggiungi, inserire);
    segnoAvanzamento();
    const bool cancellare = ProcedureComuni::PuoCancellare();
    m_voci.value(QStringLiteral("MnuDelete"))->setEnabled(cancellare);
    if (mappa.pannelloCancella > 0)
        m_barraStato->setPanelEnabled(mappa.pannelloCancella, cancellare);

    segnoAvanzamento();
    // A recordset that fails to open is logged inside apriRecordset; loading carries on with the
    // boxes left unbound.
    apriRecordset(QStringLiteral("Form_Load "));
    segnoAvanzamento();
    SettaLenTxt();
    testoPannelloSfondo(QStringLiteral("Procedura ") + nomeFinestra() + QStringLiteral(" in esecuzione"));
    // A browse-only window keeps its caption as given.
    if (soloConsultazione())
        return;
    const QString apertura = m_impostazioni.genere == Genere::Compatta
                                 ? QStringLiteral("(")
                                 : QStringLiteral(" - (");
    // For example, a caption "Condomini" in a Compatta window becomes "Condomini", ten blanks,
    // "(", the window name and ".cpp)"; other kinds use " - (" instead of "(".
    setWindowTitle(windowTitle() + QString(10, QLatin1Char(' ')) + apertura + nomeFinestra() + QStringLiteral(".cpp)"));
}

bool RecordForm::apriRecordset(const QString &procedura)
{
    // The boxes let go of the recordset before it goes.
    m_legameCampi.reset();
    m_rs.reset();
    AppError errore;
    Connection *connessione = Database::shared();
    if (!connessione) {
        registraErrore(procedura, Database::nonAperto());
    } else {
        // A window's own opening function, when given, replaces the query, its parameters and the
        // table.
        m_rs = m_impostazioni.apertura
                   ? m_impostazioni.apertura(*connessione, &errore)
                   : Recordset::open(*connessione, m_impostazioni.query, m_impostazioni.parametri, m_impostazioni.tabella, &errore);
        if (!m_rs)
            registraErrore(procedura, errore);
    }
    if (!m_rs) {
        // Without a recordset the boxes are still locked or unlocked through caselleSenzaRecord,
        // as senzaRecord() reports.
        caselleSenzaRecord();
        return false;
    }
    if (!ChiaviNuove::colonne(m_impostazioni.tabella).isEmpty()) {
        // A new record is stored under a key never given before in the file.
        m_rs->setNewRowKey([tabella = m_impostazioni.tabella](Connection &c, const QVariant &proposta, AppError *e) {
            // If ChiaviNuove::libera finds no key, nullopt is returned with *e as that call filled
            // it.
            const std::optional<int> chiave = ChiaviNuove::libera(c, tabella, proposta, e);
            return chiave ? std::optional<QVariant>(*chiave) : std::nullopt;
        });
    }
    if (!RigheMadri::madri(m_impostazioni.tabella).isEmpty()) {
        // Nor stored, new or edited, under a condominium or an assembly another workstation has
        // deleted meanwhile.
        m_rs->setRowCheck(RigheMadri::controlloScrittura(m_impostazioni.tabella));
    }
    m_legameCampi = std::make_unique<FieldBinder>(m_rs.get());
    for (Campo &campo : m_campi) {
        segnoAvanzamento();
        // A box whose field cannot be bound is logged and left unbound; the other boxes are still
        // bound.
        if (!m_legameCampi->bind(campo.casella, campo.nomeCampo, &errore)) {
            registraErrore(procedura, errore);
            continue;
        }
        // The field's name as the database spells it, for the field description.
        campo.nomeCampo = m_rs->field(m_rs->fieldIndex(campo.nomeCampo)).name;
    }
    applicaLunghezze();
    // The previous recordset has been destroyed, so its connections are gone; only the new one is
    // connected.
    connect(m_rs.get(), &Recordset::currentChanged, this, &RecordForm::caselleSenzaRecord);
    connect(m_rs.get(), &Recordset::editModeChanged, this, &RecordForm::caselleSenzaRecord);
    caselleSenzaRecord();
    return true;
}

bool RecordForm::riapriRecordset()
{
    m_testoAvanzamento = QStringLiteral("Apertura Form");
    const bool aperto = apriRecordset(QStringLiteral("Form_Load "));
    scriviStato(TestiStato::Forma::Semplice);
    testoPannelloSfondo(QStringLiteral("Procedura ") + nomeFinestra() + QStringLiteral(" in esecuzione"));
    return aperto;
}

void RecordForm::applicaLunghezze()
{
    if (!m_rs)
        return;
    for (const Campo &campo : std::as_const(m_campi)) {
        const int indice = m_rs->fieldIndex(campo.nomeCampo);
        if (indice < 0)
            continue;
        const RecordsetField &f = m_rs->field(indice);
        // Only text and memo fields with a size above 0 and below Schema::MemoDefinedSize get that
        // size as the box's length; date fields get 10, and other types keep the length the box
        // already has.
        if ((f.type == FieldType::Text || f.type == FieldType::Memo) && f.definedSize > 0
            && f.definedSize < Schema::MemoDefinedSize)
            lunghezzaCasella(campo.casella, f.definedSize);
        else if (f.type == FieldType::Date)
            lunghezzaCasella(campo.casella, 10);
    }
}

void RecordForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_primaVisualizzazioneFatta)
        return;
    // The flag limits the shared first display to the first show only.
    m_primaVisualizzazioneFatta = true;
    primaVisualizzazioneCondivisa();
}

void RecordForm::primaVisualizzazioneCondivisa()
{
    caricaImmagini();
    // A window with its own first display gets the images and nothing else from the shared steps.
    if (m_impostazioni.primaVisualizzazionePropria) {
        primaVisualizzazione();
        return;
    }
    {
        // The block restores the cursor as soon as the status has been written.
        CursoreAttesa attesa;
        scriviStato(TestiStato::Forma::Semplice);
    }
    // A window reduced to browsing never starts on a new record, and leaves the request to
    // the next window that may.
    if (VariabiliComuni::ApriInInserimento && !soloConsultazione()) {
        // The flag is cleared before adding, so the request opens exactly one window on a new
        // record.
        VariabiliComuni::ApriInInserimento = false;
        MnuAdd_Click();
    }
    if (m_impostazioni.modificaPropria)
        AttivaTxt(m_modo != QLatin1String("V"));
    primaVisualizzazione();
    if (!senzaAvviso())
        ProcedureComuni::MostraAvviso(m_impostazioni.avviso);
}

void RecordForm::caricaImmagini()
{
    const QString logo = ProgramFolder::resolve(ImmagineLogo);
    // A missing file leaves the image as it was.
    if (!logo.isEmpty() && QFileInfo(logo).isFile())
        m_logoPosta->setPixmap(QPixmap(logo));
    const QString fondo = ProgramFolder::resolve(ImmagineSfondo);
    if (!fondo.isEmpty() && QFileInfo(fondo).isFile())
        m_imgZelmi->setPixmap(QPixmap(fondo));
}

void RecordForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_imgZelmi->setGeometry(rect());
    m_imgZelmi->lower();
}

// ---- Keys, panels and the data boxes' own events -----------------------------------

TabellaTasti::Stato RecordForm::statoTasti() const
{
    const MappaPannelli &mappa = m_impostazioni.pannelli;
    TabellaTasti::Stato s;
    s.consultazione = m_modo == QLatin1String("V");
    s.barraVisibile = !m_picStatBox->isHidden();
    // With an add panel in the map, the panel's enabled state decides; otherwise the insert right
    // decides directly. The same holds for deleting.
    s.aggiungiAbilitato = mappa.pannelloAggiungi > 0 ? m_barraStato->isPanelEnabled(mappa.pannelloAggiungi)
                                                     : ProcedureComuni::PuoInserire();
    s.cancellaAbilitato = mappa.pannelloCancella > 0 ? m_barraStato->isPanelEnabled(mappa.pannelloCancella)
                                                     : ProcedureComuni::PuoCancellare();
    s.modifica = m_impostazioni.modificaPropria && m_menuVisualizza->menuAction()->isEnabled();
    s.soloStampaEChiusura = soloConsultazione();
    s.senzaRecord = senzaRecord();
    const QAction *salva = m_voci.value(QStringLiteral("MnuSalva"));
    s.salvaMostrato = salva && salva->isVisible() && salva->isEnabled();
    return s;
}

void RecordForm::eseguiAzione(TabellaTasti::Azione azione)
{
    using TabellaTasti::Azione;
    switch (azione) {
    case Azione::Nessuna: break;
    case Azione::Beep: Beep::suona(); break;
    case Azione::Primo: cmdFirst_Click(); break;
    case Azione::Ultimo: cmdLast_Click(); break;
    case Azione::Precedente: cmdPrevious_Click(); break;
    case Azione::Successivo: cmdNext_Click(); break;
    // A calculator that cannot be started only drops the key.
    case Azione::Calcolatrice: DesktopLauncher::instance().openCalculator(); break;
    case Azione::Cancella: MnuDelete_Click(); break;
    case Azione::Ricerca: MnuRicerca_Click(); break;
    case Azione::Aggiungi: MnuAdd_Click(); break;
    case Azione::RicercaSuccessiva: MnuSuccessivo_Click(); break;
    case Azione::Stampa: MnuStampa_Click(); break;
    case Azione::Annulla: MnuAnnulla_Click(); break;
    case Azione::Chiudi: MnuClose_Click(); break;
    case Azione::Salva: MnuSalva_Click(); break;
    case Azione::Modifica: mnuModifica_Click(); break;
    }
}

bool RecordForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The key re-sent to its control below passes through this filter again; matching
        // m_tastoInCorso lets it through to normal delivery.
        if (event == m_tastoInCorso)
            break;
        auto *widget = qobject_cast<QWidget *>(watched);
        // Keys of other windows, including dialogs opened from this one, are left alone.
        if (!widget || widget->window() != this)
            break;
        // The window sees the key first, then the control it was meant for gets it too.
        auto *tasto = static_cast<QKeyEvent *>(event);
        // Guarded pointers, because the action may close or destroy the window or the control.
        QPointer<RecordForm> finestra(this);
        QPointer<QWidget> destinatario(widget);
        m_tastoInCorso = event;
        const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
        bool daCampo = false;
        for (const Campo &c : std::as_const(m_campi))
            daCampo = daCampo || c.casella == widget;
        // Enter in a data box posts a Tab (Tasto), which moves the focus after this key is done.
        if (invio && daCampo)
            Tasto(13);
        const TabellaTasti::Azione azione = TabellaTasti::perTasto(tasto->key(), tasto->modifiers(), statoTasti());
        eseguiAzione(azione);
        // The window is gone, so no member may be touched and the key is swallowed.
        if (!finestra)
            return true;
        // The control does not get the key when it is gone or when the key closed the window.
        if (destinatario && azione != TabellaTasti::Azione::Chiudi)
            QCoreApplication::sendEvent(destinatario, event);
        // Cleared so that a rejection outside key dispatch is not taken for a typed key.
        m_tastoInCorso = nullptr;
        event->accept();
        // Returning true stops the original delivery; the control has already had the event
        // through sendEvent.
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == m_imgZelmi && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            ImgZelmi_DblClick();
            return true;
        }
        break;
    case QEvent::FocusOut:
        // A data box that loses the focus has its text normalised; the event then goes on as
        // usual.
        for (const Campo &c : std::as_const(m_campi))
            if (c.casella == watched)
                normalizzaCampo(c.casella);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void RecordForm::keyPressEvent(QKeyEvent *event)
{
    // Esc is the key table's; Enter in a data box moves on (Tasto) and presses no button.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting these keys keeps QDialog from rejecting on Esc or pressing a default button on
        // Enter.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void RecordForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    QDialog::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Form_DblClick();
}

void RecordForm::StatusBar1_PanelClick(int pannello)
{
    const QString testo = m_barraStato->panelText(pannello);
    const TabellaTasti::Azione azione = TabellaTasti::perPannello(testo, statoTasti());
    // A panel with no table action goes to the window's own hook, under the key derived from its
    // text.
    if (azione == TabellaTasti::Azione::Nessuna)
        pannelloProprio(TabellaTasti::chiavePannello(testo));
    else
        eseguiAzione(azione);
}

void RecordForm::Tasto(int keyAscii)
{
    // Only 13 (Enter) does anything.
    if (keyAscii != 13)
        return;
    QWidget *attiva = QApplication::activeWindow();
    // The Tab goes to the focused widget of the active window, otherwise to this window's focused
    // widget, otherwise to the window itself.
    QWidget *bersaglio = attiva && attiva->focusWidget() ? attiva->focusWidget() : (focusWidget() ? focusWidget() : this);
    // Posted rather than sent, so the Tab is handled after the current key.
    QCoreApplication::postEvent(bersaglio, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

NormalizzazioneTesto::Regola RecordForm::regolaCasella(const QWidget *casella) const
{
    // Several lines for a CasellaMultiriga; upper case in every mode other than browse ("V").
    return {qobject_cast<const CasellaMultiriga *>(casella) != nullptr, m_modo != QLatin1String("V")};
}

NormalizzazioneTesto::Regola RecordForm::regolaCampo(const QString &nomeCampo) const
{
    // The boxes name their fields as the windows spell them ("scala" for Scala).
    for (const Campo &c : std::as_const(m_campi))
        if (c.nomeCampo.compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return regolaCasella(c.casella);
    // A field with no box uses the memo type for the several-lines rule; an unknown field, or no
    // recordset, gives single-line.
    const int colonna = m_rs ? m_rs->fieldIndex(nomeCampo) : -1;
    const bool memo = colonna >= 0 && m_rs->field(colonna).type == FieldType::Memo;
    return {memo, m_modo != QLatin1String("V")};
}

NormalizzazioneTesto::PerCampo RecordForm::normalizzazioneCampi() const
{
    // The function captures this, so it must not be used after the window is gone.
    return [this](const QString &nomeCampo, const QString &testo) {
        return NormalizzazioneTesto::applica(testo, regolaCampo(nomeCampo));
    };
}

void RecordForm::normalizzaCampo(QWidget *casella)
{
    auto *riga = qobject_cast<QLineEdit *>(casella);
    auto *multiriga = qobject_cast<CasellaMultiriga *>(casella);
    // Read-only boxes are never rewritten.
    if ((riga && riga->isReadOnly()) || (multiriga && multiriga->isReadOnly()))
        return;
    // While browsing the text stays as typed, but for the control characters; a text the
    // user did not touch is left alone, so that showing a record never changes it.
    if (m_modo == QLatin1String("V") && !casellaCambiata(casella))
        return;
    impostaTesto(casella, NormalizzazioneTesto::applica(testoCasella(casella), regolaCasella(casella)));
}

void RecordForm::normalizzaCampiDaScrivere()
{
    // A store or a move does not take the focus from the box: its text is normalised as on
    // leaving it. A box whose text changed while another had the focus (a drop from another
    // program) is normalised too; a box nobody touched keeps its text.
    QWidget *fuoco = focusWidget();
    for (const Campo &c : std::as_const(m_campi))
        if (c.casella == fuoco || casellaCambiata(c.casella))
            normalizzaCampo(c.casella);
}

void RecordForm::impostaTesto(QLineEdit *casella, const QString &testo)
{
    // Unchanged text emits nothing, so the binding never sees an edit that did not happen.
    if (casella->text() == testo)
        return;
    casella->setText(testo);
    // As if typed: the binding stores it with the record.
    emit casella->textEdited(testo);
}

void RecordForm::impostaTesto(QWidget *casella, const QString &testo)
{
    if (auto *riga = qobject_cast<QLineEdit *>(casella)) {
        impostaTesto(riga, testo);
        return;
    }
    auto *multiriga = qobject_cast<CasellaMultiriga *>(casella);
    if (!multiriga || multiriga->text() == testo)
        return;
    // The box's change signal marks it typed for the binding.
    multiriga->setText(testo);
}

void RecordForm::MnuCalcola_Click()
{
    // The message is shown only when the calculator could not be started.
    if (!DesktopLauncher::instance().openCalculator())
        MessaggioSfondo::chiedi(QStringLiteral("Calcolatrice"), QStringLiteral("Impossibile avviare la calcolatrice."),
                             {QStringLiteral("OK!")}, 1, 18);
}

// ---- Closing -----------------------------------------------------------------------

void RecordForm::chiudi(bool passiPrimaDellaChiusura)
{
    if (passiPrimaDellaChiusura)
        primaDellaChiusura();
    accept();
}

void RecordForm::done(int risultato)
{
    // accept and reject both end here, so every way of closing hides the notice unless the window
    // has none.
    if (!senzaAvviso())
        ProcedureComuni::NascondiAvviso();
    QDialog::done(risultato);
}

void RecordForm::MnuClose_Click()
{
    chiudi(true);
}

void RecordForm::MnuEsci_Click()
{
    if (m_modo != QLatin1String("V")) {
        MnuSalva_Click();
        // A record that could not be stored keeps the window open: the user was told why.
        if (!m_salvataggioOK)
            return;
    }
    chiudi(true);
}

// ---- Background window and error log -----------------------------------------------

void RecordForm::segnoAvanzamento()
{
    // For example, "Apertura Form" becomes "Apertura Form..." after three calls.
    m_testoAvanzamento += QLatin1Char('.');
    testoPannelloSfondo(m_testoAvanzamento);
}

void RecordForm::testoPannelloSfondo(const QString &testo)
{
    // With no background surface in use, nothing is written.
    if (SuperficieSfondo *sfondo = SuperficieSfondo::inUso())
        sfondo->scriviPannelloStato(Sfondo::PannelloAttivita, testo);
}

void RecordForm::nascondiImmagineErrore()
{
    if (SuperficieSfondo *sfondo = SuperficieSfondo::inUso()) {
        sfondo->nascondiImmagineErrore();
        // The tooltip is set only when the surface is a Sfondo window.
        if (auto *finestra = dynamic_cast<Sfondo *>(sfondo))
            finestra->impostaSuggerimentoImmagineErrore(QStringLiteral("Procedura ") + nomeFinestra());
    }
}

void RecordForm::registraErrore(const QString &procedura, const AppError &errore)
{
    RegistroErrori::ScriviLogErrore(nomeFinestra(), procedura, errore);
}

void RecordForm::segnalaErrore(const QString &procedura, const QString &titolo, const AppError &errore)
{
    registraErrore(procedura, errore);
    // The error is logged first, then the user is shown its description.
    MessaggioSfondo::chiedi(titolo, errore.description, {QStringLiteral("OK!")}, 1, 36);
}

void RecordForm::segnalaRigheRifiutate(GrigliaSegueRecord *griglia, const QString &procedura)
{
    connect(griglia, &GrigliaSegueRecord::rigaRifiutata, this, [this, procedura](const AppError &errore) {
        // rigaCancellataAltrove handles its own case; every other refused row gets the message.
        if (!rigaCancellataAltrove(procedura, errore))
            segnalaErrore(procedura, QStringLiteral("Salvataggio non riuscito"), errore);
    });
}

// ---- Hooks with the frame's own behaviour -----------------------------------------

void RecordForm::dopoSpostamento(int) {}
// By default, editing is always allowed.
bool RecordForm::primaDellaModifica() { return true; }
void RecordForm::pannelloProprio(const QString &) {}
void RecordForm::aggiornamento() {}
void RecordForm::primaDellaChiusura() {}
void RecordForm::primaVisualizzazione() {}

