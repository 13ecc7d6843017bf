/*
 * A modal dialog for the printer settings of one print: it picks the printer, shows the sheet's
 * size in millimetres with a scaled preview of where the picture lands, and edits the printed
 * size, margins, scale and number of copies. All values live in the module's shared state
 * (m_modulo.stato()). Typing or setText in a box fires textChanged, and the box's regola rule
 * clamps the number and stores it, then moves the arrows without their signals. The arrows, key
 * releases and checkboxes then call the segui methods or Preview, which redraw. The first show
 * runs attivazione, Stampa hands the state to UscitaPagina::Esegui_Stampa, and Chiudi restores the
 * copies and device settings saved at activation.
 */
#include "frmStampa.h"

#include "AvvisiStampa.h"
#include "CaselleNumeriche.h"
#include "GeometriaStampa.h"
#include "ModuloStampa.h"
#include "Nome_Carta.h"
#include "PrintSystem.h"
#include "SuperficieAnteprima.h"
#include "UscitaPagina.h"

#include "platform/files/ProgramFolder.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/WheelSafeComboBox.h"
#include "platform/widgets/ScreenFit.h"
#include "startup/ProcedureComuni.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using GeometriaStampa::arrotonda;

namespace {

// The longer side of the sheet preview, in twips.
constexpr int LatoAnteprimaTwips = 1905;
// The space around the enlarged preview, in twips.
constexpr int BordoIngrandimentoTwips = 120;

// The colour of the off-sheet warning on every other tick of the blink timer; on the other ticks
// it takes the dialog's button colour.
const QColor Rosso(255, 0, 0);

// A box of a number, beside its arrows.
QLineEdit *casellaNumerica(QWidget *parent, const QString &nome)
{
    // Each numeric box is 64 px wide with right-aligned text. Its keys are filtered by filtraTasto
    // through the dialog's event filter, which collega installs.
    QLineEdit *casella = Controls::textBox(parent, nome, QString(), {.alignment = Qt::AlignRight});
    casella->setFixedWidth(64);
    return casella;
}

// The up-down arrows beside a box: only the arrows of a spin box show; the box beside
// them holds the number.
QSpinBox *frecce(const QString &nome, int minimo, int massimo, QWidget *parent)
{
    auto *frecce = new QSpinBox(parent);
    frecce->setObjectName(nome);
    frecce->setRange(minimo, massimo);
    frecce->setSingleStep(1);
    // With no focus, the arrows take only clicks, so Tab and typing stay in the text box beside
    // them.
    frecce->setFocusPolicy(Qt::NoFocus);
    frecce->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    frecce->setFixedWidth(18);
    // Hiding the spin box's own editor leaves only its arrows visible, so the number shown is
    // always the one in the separate box.
    if (auto *testo = frecce->findChild<QLineEdit *>())
        testo->setVisible(false);
    return frecce;
}

void sincronizza(QSpinBox *frecce, int valore)
{
    // Blocking the signals keeps valueChanged silent. Otherwise the arrows' handler would write
    // the box again through scriviNumero and run the box's rule a second time from inside itself.
    const QSignalBlocker blocco(frecce);
    frecce->setValue(valore);
}

} // namespace

// costruisci must run before collega, because collega connects to and filters the widgets that
// costruisci creates.
frmStampa::frmStampa(ModuloStampa &modulo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_modulo(modulo)
{
    setObjectName(QStringLiteral("frmStampa"));
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(QStringLiteral("  Impostazioni Default Stampante"));
    setModal(true);
    costruisci();
    collega();
}

// Undoes what collega installed on the boxes and stops the blink timer. It also hides the notice
// that resizeEvent shows.
frmStampa::~frmStampa()
{
    for (QLineEdit *casella : {m_txtPrW, m_txtPrH, m_txtPrX, m_txtPrY, m_txtNCopies, m_txtScala})
        casella->removeEventFilter(this);
    m_timer1->stop();
    ProcedureComuni::NascondiAvviso();
}

int frmStampa::pixelDaTwips(int twips) const
{
    // Twips are 1440 per inch, so the value is scaled by the logical DPI, falling back to 96 when
    // that DPI is not positive. Example: 1905 twips at 96 dpi gives 1905 × 96 / 1440 = 127 px.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return arrotonda(double(twips) * dpi / 1440.0);
}

QString frmStampa::fileAnteprima()
{
    // The bitmap that salvaAnteprima writes, kept in the program's root folder.
    return QDir(ProgramFolder::root()).filePath(QStringLiteral("PicPrev.bmp"));
}

void frmStampa::costruisci()
{
    // Printer.
    m_zFrame1 = new QGroupBox(QStringLiteral("Stampante"), this);
    m_zFrame1->setObjectName(QStringLiteral("zFrame1"));
    m_cboPrinterNames = new WheelSafeComboBox(m_zFrame1);
    m_cboPrinterNames->setObjectName(QStringLiteral("cboPrinterNames"));
    m_cboPrinterNames->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cboPrinterNames->setMinimumContentsLength(20);
    // As the combo box's buddy, the label's Alt+N shortcut moves focus to the printer list.
    m_zLabel1 =
        Controls::label(m_zFrame1, QStringLiteral("zLabel1"), QStringLiteral("&Nome:"), {.buddy = m_cboPrinterNames});
    m_cmdProprieta = Controls::button(m_zFrame1, QStringLiteral("cmdProprieta"), QStringLiteral("&Proprieta'"),
                                      {.neverDefault = true});
    m_lblNessunaStampante = Controls::label(m_zFrame1, QStringLiteral("lblNessunaStampante"),
                                            QStringLiteral("Nessuna stampante installata."), {.wordWrap = true});
    // Stays hidden until attivazione knows whether any printer is listed.
    m_lblNessunaStampante->setVisible(false);
    auto *grigliaStampante = new QGridLayout(m_zFrame1);
    grigliaStampante->addWidget(m_zLabel1, 0, 0);
    grigliaStampante->addWidget(m_cboPrinterNames, 0, 1);
    grigliaStampante->addWidget(m_cmdProprieta, 0, 2);
    grigliaStampante->addWidget(m_lblNessunaStampante, 1, 0, 1, 3);
    grigliaStampante->setColumnStretch(1, 1);

    // Sheet and preview.
    m_fraFoglio = new QGroupBox(QStringLiteral("Foglio"), this);
    m_fraFoglio->setObjectName(QStringLiteral("fraFoglio"));
    m_lblFgW = Controls::label(m_fraFoglio, QStringLiteral("lblFgW"), QString());
    m_lblFgH = Controls::label(m_fraFoglio, QStringLiteral("lblFgH"), QString());
    m_lblFuoriFoglio =
        Controls::label(m_fraFoglio, QStringLiteral("lblFuoriFoglio"), QStringLiteral("Stampa fuori foglio"));
    // Filling the background lets the Window colour that coloraAvviso sets show behind the text.
    m_lblFuoriFoglio->setAutoFillBackground(true);
    m_lblFuoriFoglio->setAlignment(Qt::AlignCenter);
    m_lblFuoriFoglio->setVisible(false);
    // Gives the warning its starting colour from m_avvisoRosso before the first blink.
    coloraAvviso();
    auto *misure = new QGridLayout;
    misure->addWidget(Controls::label(m_fraFoglio, QStringLiteral("zLabel3"), QStringLiteral("Larghezza:")), 0, 0);
    misure->addWidget(m_lblFgW, 0, 1, Qt::AlignRight);
    misure->addWidget(Controls::label(m_fraFoglio, QStringLiteral("zLabel5"), QStringLiteral("[mm]")), 0, 2);
    misure->addWidget(Controls::label(m_fraFoglio, QStringLiteral("zLabel4"), QStringLiteral("Altezza:")), 1, 0);
    misure->addWidget(m_lblFgH, 1, 1, Qt::AlignRight);
    misure->addWidget(Controls::label(m_fraFoglio, QStringLiteral("zLabel6"), QStringLiteral("[mm]")), 1, 2);
    misure->addWidget(m_lblFuoriFoglio, 3, 0, 1, 3);
    // The stretching rows 2 and 4 keep the warning between the measurements and the bottom of the
    // group, away from both.
    misure->setRowStretch(2, 1);
    misure->setRowStretch(4, 1);

    // At 96 dpi the preview's longer side is 127 px. The extra 10 px of the area leave room for
    // the sheet frame, which Disegna_Foglio makes 8 px larger than the preview.
    const int lato = pixelDaTwips(LatoAnteprimaTwips);
    m_areaFoglio = new QWidget(m_fraFoglio);
    m_areaFoglio->setObjectName(QStringLiteral("areaFoglio"));
    m_areaFoglio->setFixedSize(lato + 10, lato + 10);
    // The white sheet, the dotted border and the preview surface are stacked in this area.
    // Disegna_Foglio sizes all three and raises them in order.
    m_shpFoglio = new QFrame(m_areaFoglio);
    m_shpFoglio->setObjectName(QStringLiteral("shpFoglio"));
    m_shpFoglio->setFrameShape(QFrame::Box);
    m_shpFoglio->setAutoFillBackground(true);
    QPalette foglio = m_shpFoglio->palette();
    foglio.setColor(QPalette::Window, Qt::white);
    m_shpFoglio->setPalette(foglio);
    m_shpBordo = new QFrame(m_areaFoglio);
    m_shpBordo->setObjectName(QStringLiteral("shpBordo"));
    m_shpBordo->setStyleSheet(QStringLiteral("#shpBordo { border: 1px dotted black; background: transparent; }"));
    // The small preview receives the dialog's window colour, while the enlarged one below receives
    // white.
    m_picPreview = new SuperficieAnteprima(palette().color(QPalette::Window), m_areaFoglio);
    m_picPreview->setObjectName(QStringLiteral("picPreview"));
    m_picPreview->setToolTip(QStringLiteral("Anteprima di stampa "));
    m_picPreview->setCursor(Qt::PointingHandCursor);
    // As a child of the preview, this label can be centred over the picture by stampa while
    // printing runs.
    m_lblStampaInCorso =
        Controls::label(m_picPreview, QStringLiteral("lblStampaInCorso"), QStringLiteral("Stampa in corso..."));
    Controls::paint(m_lblStampaInCorso, QPalette::Window, 0x0000FFFF); // yellow
    m_lblStampaInCorso->adjustSize();
    m_lblStampaInCorso->setVisible(false);

    auto *rigaFoglio = new QHBoxLayout(m_fraFoglio);
    rigaFoglio->addLayout(misure);
    rigaFoglio->addStretch();
    rigaFoglio->addWidget(m_areaFoglio);

    // Every 500 ms lampeggia toggles the warning's colour. Preview starts the timer only while the
    // rectangle is off the sheet and stops it otherwise.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(500);

    // Printed size.
    auto *zFrame3 = new QGroupBox(QStringLiteral("Dimensioni Stampa [mm]"), this);
    zFrame3->setObjectName(QStringLiteral("zFrame3"));
    m_txtPrW = casellaNumerica(zFrame3, QStringLiteral("txtPrW"));
    // The arrows step widths and heights between 2 and 2000. Numbers typed in the box are limited
    // by regolaLarghezza and regolaAltezza instead.
    m_updPrW = frecce(QStringLiteral("updPrW"), 2, 2000, zFrame3);
    m_txtPrH = casellaNumerica(zFrame3, QStringLiteral("txtPrH"));
    m_updPrH = frecce(QStringLiteral("updPrH"), 2, 2000, zFrame3);
    m_cmdMax = Controls::button(zFrame3, QStringLiteral("cmdMax"), QStringLiteral("M a &x"),
                                {.toolTip = QStringLiteral("Usa tutto il foglio "), .neverDefault = true});
    m_chkProporzioni = new QCheckBox(QStringLiteral("&Mantieni proporzioni"), zFrame3);
    m_chkProporzioni->setObjectName(QStringLiteral("chkProporzioni"));
    m_chkProporzioni->setChecked(true);
    auto *grigliaDimensioni = new QGridLayout(zFrame3);
    grigliaDimensioni->addWidget(
        Controls::label(zFrame3, QStringLiteral("zLabel8"), QStringLiteral("Largh&ezza:"), {.buddy = m_txtPrW}), 0, 0);
    grigliaDimensioni->addWidget(m_txtPrW, 0, 1);
    grigliaDimensioni->addWidget(m_updPrW, 0, 2);
    grigliaDimensioni->addWidget(
        Controls::label(zFrame3, QStringLiteral("zLabel2"), QStringLiteral("Alte&zza:"), {.buddy = m_txtPrH}), 1, 0);
    grigliaDimensioni->addWidget(m_txtPrH, 1, 1);
    grigliaDimensioni->addWidget(m_updPrH, 1, 2);
    grigliaDimensioni->addWidget(m_cmdMax, 2, 0, 1, 3);
    grigliaDimensioni->addWidget(m_chkProporzioni, 3, 0, 1, 3);

    // Margins.
    auto *zFrame2 = new QGroupBox(QStringLiteral("Margini Stampa [mm]"), this);
    zFrame2->setObjectName(QStringLiteral("zFrame2"));
    m_txtPrX = casellaNumerica(zFrame2, QStringLiteral("txtPrX"));
    // Margin arrows reach negative values, so the print can start left of or above the sheet's
    // edge.
    m_updPrX = frecce(QStringLiteral("updPrX"), -2000, 2000, zFrame2);
    m_txtPrY = casellaNumerica(zFrame2, QStringLiteral("txtPrY"));
    m_updPrY = frecce(QStringLiteral("updPrY"), -2000, 2000, zFrame2);
    m_cmdOrigine = Controls::button(zFrame2, QStringLiteral("cmdOrigine"), QStringLiteral("&0 / 0"),
                                    {.toolTip = QStringLiteral("Imposta i margini a 0 "), .neverDefault = true});
    m_chkCentro = new QCheckBox(QStringLiteral("Stampa &al centro"), zFrame2);
    m_chkCentro->setObjectName(QStringLiteral("chkCentro"));
    auto *grigliaMargini = new QGridLayout(zFrame2);
    grigliaMargini->addWidget(
        Controls::label(zFrame2, QStringLiteral("zLabel7"), QStringLiteral("S&inistro:"), {.buddy = m_txtPrX}), 0, 0);
    grigliaMargini->addWidget(m_txtPrX, 0, 1);
    grigliaMargini->addWidget(m_updPrX, 0, 2);
    grigliaMargini->addWidget(
        Controls::label(zFrame2, QStringLiteral("zLabel9"), QStringLiteral("S&uperiore:"), {.buddy = m_txtPrY}), 1, 0);
    grigliaMargini->addWidget(m_txtPrY, 1, 1);
    grigliaMargini->addWidget(m_updPrY, 1, 2);
    grigliaMargini->addWidget(m_cmdOrigine, 2, 0, 1, 3);
    grigliaMargini->addWidget(m_chkCentro, 3, 0, 1, 3);

    // Scale and copies.
    m_txtScala = Controls::textBox(this, QStringLiteral("txtScala"), QString(), {.alignment = Qt::AlignRight});
    m_txtScala->setToolTip(QStringLiteral("OK o Invio per confermare "));
    m_lblLblScala =
        Controls::label(this, QStringLiteral("lblLblScala"), QStringLiteral("Sca&la:"), {.buddy = m_txtScala});
    // Room for its other caption, "Scala X:".
    m_lblLblScala->setMinimumWidth(m_lblLblScala->fontMetrics().horizontalAdvance(QStringLiteral("Scala X:")));
    m_lblPScala = Controls::label(this, QStringLiteral("lblPScala"), QStringLiteral("1 :  "));
    m_cmdScalaOK = Controls::iconButton(this, QStringLiteral("cmdScalaOK"), QStyle::SP_DialogApplyButton);
    m_txtNCopies = casellaNumerica(this, QStringLiteral("txtNCopies"));
    // The arrows stop at 1 to 100, but the box can hold other numbers; regolaCopie stores the
    // box's number and only clamps what the arrows show.
    m_updNCopies = frecce(QStringLiteral("updNCopies"), 1, 100, this);
    m_lblLblNCopie =
        Controls::label(this, QStringLiteral("lblLblNCopie"), QStringLiteral("N. &di copie:"), {.buddy = m_txtNCopies});
    auto *rigaScala = new QHBoxLayout;
    rigaScala->addWidget(m_lblLblScala);
    rigaScala->addWidget(m_lblPScala);
    rigaScala->addWidget(m_txtScala, 1);
    rigaScala->addWidget(m_cmdScalaOK);
    rigaScala->addSpacing(12);
    rigaScala->addWidget(m_lblLblNCopie);
    rigaScala->addWidget(m_txtNCopies);
    rigaScala->addWidget(m_updNCopies);

    m_cmdStampa =
        Controls::button(this, QStringLiteral("cmdStampa"), QStringLiteral("&Stampa"), {.neverDefault = true});
    QFont grassetto = m_cmdStampa->font();
    grassetto.setBold(true);
    m_cmdStampa->setFont(grassetto);
    m_cmdChiudi =
        Controls::button(this, QStringLiteral("cmdChiudi"), QStringLiteral("&Chiudi"), {.neverDefault = true});
    auto *rigaPulsanti = new QHBoxLayout;
    rigaPulsanti->addStretch();
    rigaPulsanti->addWidget(m_cmdStampa);
    rigaPulsanti->addWidget(m_cmdChiudi);

    auto *griglia = new QGridLayout(this);
    griglia->addWidget(m_zFrame1, 0, 0, 1, 2);
    griglia->addWidget(m_fraFoglio, 1, 0, 1, 2);
    griglia->addWidget(zFrame3, 2, 0);
    griglia->addWidget(zFrame2, 2, 1);
    griglia->addLayout(rigaScala, 3, 0, 1, 2);
    griglia->addLayout(rigaPulsanti, 4, 0, 1, 2);

    // The enlarged preview, over the whole window while it is open.
    m_picZoom = new QWidget(this);
    m_picZoom->setObjectName(QStringLiteral("picZoom"));
    m_picZoom->setToolTip(QStringLiteral("Chiudi "));
    m_picZoom->setAutoFillBackground(true);
    m_shpFoglioZoom = new QFrame(m_picZoom);
    m_shpFoglioZoom->setObjectName(QStringLiteral("shpFoglioZoom"));
    m_shpFoglioZoom->setAutoFillBackground(true);
    m_shpFoglioZoom->setPalette(foglio);
    m_picPreviewZoom = new SuperficieAnteprima(Qt::white, m_picZoom);
    m_picPreviewZoom->setObjectName(QStringLiteral("picPreviewZoom"));
    m_picPreviewZoom->setToolTip(QStringLiteral("Chiudi "));
    m_picZoom->setVisible(false);

    // The dialog is fixed to its layout's size. apriIngrandimento lifts that limit and
    // chiudiIngrandimento restores it.
    setFixedSize(sizeHint());
}

void frmStampa::collega()
{
    // activated is emitted only on a user's choice, not on setCurrentIndex, which is why
    // attivazione and proprietaStampante call cambioStampante themselves.
    connect(m_cboPrinterNames, &QComboBox::activated, this, [this] { cambioStampante(); });
    connect(m_cmdProprieta, &QPushButton::clicked, this, [this] { proprietaStampante(); });
    connect(m_cmdStampa, &QPushButton::clicked, this, [this] { stampa(); });
    connect(m_cmdChiudi, &QPushButton::clicked, this, [this] { chiudi(); });

    // textChanged is emitted both for typing and for setText, so every way a box changes runs its
    // regola rule and stores the number in the state.
    connect(m_txtPrW, &QLineEdit::textChanged, this, [this] { regolaLarghezza(); });
    connect(m_txtPrH, &QLineEdit::textChanged, this, [this] { regolaAltezza(); });
    // The lambda passes a reference to the state's left margin, so regolaMargine writes straight
    // into it.
    connect(m_txtPrX, &QLineEdit::textChanged, this,
            [this] { regolaMargine(m_txtPrX, m_modulo.stato().rettangolo.x); });
    connect(m_txtPrY, &QLineEdit::textChanged, this,
            [this] { regolaMargine(m_txtPrY, m_modulo.stato().rettangolo.y); });
    connect(m_txtNCopies, &QLineEdit::textChanged, this, [this] { regolaCopie(); });

    // The arrows first write their box, which stores the value through its rule. They then run the
    // follow-up, which keeps proportions and redraws, the same as a key release in that box.
    connect(m_updPrW, &QSpinBox::valueChanged, this, [this](int v) {
        scriviNumero(m_txtPrW, v);
        seguiLarghezza();
    });
    connect(m_updPrH, &QSpinBox::valueChanged, this, [this](int v) {
        scriviNumero(m_txtPrH, v);
        seguiAltezza();
    });
    connect(m_updPrX, &QSpinBox::valueChanged, this, [this](int v) {
        scriviNumero(m_txtPrX, v);
        Preview();
    });
    connect(m_updPrY, &QSpinBox::valueChanged, this, [this](int v) {
        scriviNumero(m_txtPrY, v);
        Preview();
    });
    // Copies affect no drawing, so their arrows only write the box.
    connect(m_updNCopies, &QSpinBox::valueChanged, this, [this](int v) { scriviNumero(m_txtNCopies, v); });

    // clicked, unlike toggled, is not emitted by setChecked, so only the user's clicks run these
    // handlers.
    connect(m_chkProporzioni, &QCheckBox::clicked, this, [this] { proporzioni(); });
    connect(m_chkCentro, &QCheckBox::clicked, this, [this] { centro(); });
    connect(m_cmdMax, &QPushButton::clicked, this, [this] { usaTuttoIlFoglio(); });
    connect(m_cmdOrigine, &QPushButton::clicked, this, [this] { margineZero(); });
    connect(m_cmdScalaOK, &QToolButton::clicked, this, [this] { applicaScala(); });

    connect(m_timer1, &QTimer::timeout, this, [this] { lampeggia(); });
    connect(m_picPreview, &SuperficieAnteprima::cliccata, this, [this] { apriIngrandimento(); });
    connect(m_picPreviewZoom, &SuperficieAnteprima::cliccata, this, [this] { chiudiIngrandimento(); });

    // The filter handles key presses, key releases and the scale box's loss of focus; see
    // eventFilter.
    for (QLineEdit *casella : {m_txtPrW, m_txtPrH, m_txtPrX, m_txtPrY, m_txtNCopies, m_txtScala})
        casella->installEventFilter(this);
    // A double-click on the printer name's label saves the current preview as a bitmap.
    m_zLabel1->installEventFilter(this);
    m_picZoom->installEventFilter(this);
}

// Each write runs that box's rule, so the state follows in the order x, y, width, height.
// Proportions are not applied here, since only the segui methods apply them.
void frmStampa::impostaRettangolo(int x, int y, int larghezza, int altezza)
{
    scriviNumero(m_txtPrX, x);
    scriviNumero(m_txtPrY, y);
    scriviNumero(m_txtPrW, larghezza);
    scriviNumero(m_txtPrH, altezza);
}

void frmStampa::impostaRettangolo(const GeometriaStampa::RettangoloMm &r)
{
    impostaRettangolo(r.x, r.y, r.larghezza, r.altezza);
}

void frmStampa::scriviNumero(QLineEdit *casella, int valore)
{
    // setText with unchanged text emits no textChanged, so that case calls the rule directly
    // below. Either way the state ends up holding the box's number, even when it held another
    // value before. The scale box has no rule here.
    const QString testo = QString::number(valore);
    if (casella->text() != testo) {
        casella->setText(testo);
        return;
    }
    // The same text: the box's rule still runs, as for any text written into it.
    if (casella == m_txtPrW)
        regolaLarghezza();
    else if (casella == m_txtPrH)
        regolaAltezza();
    else if (casella == m_txtPrX)
        regolaMargine(m_txtPrX, m_modulo.stato().rettangolo.x);
    else if (casella == m_txtPrY)
        regolaMargine(m_txtPrY, m_modulo.stato().rettangolo.y);
    else if (casella == m_txtNCopies)
        regolaCopie();
}

// ---- Activation, printer and properties -------------------------------------------

void frmStampa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, so the flag limits loading printers and saving the settings to
    // the first one.
    if (!m_attivato) {
        m_attivato = true;
        attivazione();
    }
}

void frmStampa::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Shown on each resize, including those made by the enlarged preview; the destructor hides it.
    ProcedureComuni::MostraAvviso(QStringLiteral("Stampa"));
}

void frmStampa::attivazione()
{
    // The dialog stays where it opened, centred on the screen's available area as every window.
    ModuloStampa::Stato &s = m_modulo.stato();
    // The printer's settings at opening are copied, so chiudi can put them back when the dialog is
    // cancelled.
    s.devModeSalvato = s.devModeCorrente;
    s.modoColore = s.devModeCorrente.colore;
    // A requested orientation overrides the printer's own only when it is one of these two values;
    // any other value keeps what the printer has.
    if (s.orientamentoRichiesto == ImpostazioniStampante::Verticale
        || s.orientamentoRichiesto == ImpostazioniStampante::Orizzontale)
        s.devModeCorrente.orientamento = s.orientamentoRichiesto;

    const QStringList stampanti = m_modulo.sistema().printerNames();
    // The text depends on whether the list is empty, while the label also shows when the system
    // reports no installed printers but still lists names to print to.
    m_lblNessunaStampante->setText(stampanti.isEmpty()
        ? QStringLiteral("Nessuna stampante installata: non si può stampare.")
        : QStringLiteral("Nessuna stampante installata: si può stampare su un file PDF."));
    m_lblNessunaStampante->setVisible(!m_modulo.sistema().hasInstalledPrinters() || stampanti.isEmpty());
    m_cboPrinterNames->addItems(stampanti);
    // With no names to choose from, printing and properties are disabled, and the sheet shows as 0
    // × 0.
    if (stampanti.isEmpty()) {
        s.stampanteScelta.clear();
        m_cmdStampa->setEnabled(false);
        m_cmdProprieta->setEnabled(false);
        s.foglio = QSize(0, 0);
        Disegna_Foglio();
    } else {
        // Reselects the printer named in the state, or the first entry when it is not listed. The
        // change is then run explicitly because setCurrentIndex does not emit activated.
        const int indice = stampanti.indexOf(s.nomeStampante);
        m_cboPrinterNames->setCurrentIndex(indice >= 0 ? indice : 0);
        cambioStampante();
    }

    // copieIniziali keeps the number as it came, even 0, for chiudi. The box shows 1 in that case,
    // and its rule then stores 1 into s.copie.
    s.copieIniziali = s.copie;
    scriviNumero(m_txtNCopies, s.copie != 0 ? s.copie : 1);

    // Focus goes to Stampa, since it is not set as a default button.
    m_cmdStampa->setFocus();
}

void frmStampa::cambioStampante()
{
    ModuloStampa::Stato &s = m_modulo.stato();
    // The choice is stored before opening. If opening fails, the previous sheet size and preview
    // stay as they were.
    s.stampanteScelta = m_cboPrinterNames->currentText();
    if (!m_modulo.OpenDocPrinter(s.stampanteScelta, this))
        return;
    int larghezza = 0, altezza = 0, orientamento = 0;
    // The sheet's size is stored even when measuring fails, and in that case the user is told that
    // this printer cannot be used.
    const bool misurato = m_modulo.Legge_Foglio(s.stampanteScelta, larghezza, altezza, orientamento);
    s.foglio = QSize(larghezza, altezza);
    if (!misurato)
        m_modulo.avvisi().errore(this, QStringLiteral(" Errore in frmStampaFCPB/Legge_Foglio"),
                                 QStringLiteral("Non posso misurare il foglio della stampante selezionata.\n\n"
                                                "Non si può stampare su questa stampante."));
    s.modoColore = s.devModeCorrente.colore;
    Disegna_Foglio();
}

void frmStampa::proprietaStampante()
{
    ModuloStampa::Stato &s = m_modulo.stato();
    // An empty copies box asks the printer for one copy.
    const int copieCasella = std::max(1, arrotonda(CaselleNumeriche::numeroIniziale(m_txtNCopies->text())));
    s.devModeCorrente.copie = copieCasella;
    if (PrinterDevice *stampante = m_modulo.stampanteAperta()) {
        // The dialog edits a copy, and the state takes it only when the dialog reports acceptance,
        // so a cancel leaves the settings unchanged.
        ImpostazioniStampante impostazioni = s.devModeCorrente;
        if (stampante->showProperties(this, impostazioni))
            s.devModeCorrente = impostazioni;
        // The platform's dialog lets the user pick another printer: the list follows.
        const int indice = m_cboPrinterNames->findText(stampante->name());
        // The list follows only when the new name is in it. cambioStampante then reopens that
        // printer and measures its sheet.
        if (stampante->name() != s.stampanteScelta && indice >= 0) {
            m_cboPrinterNames->setCurrentIndex(indice);
            cambioStampante();
        }
    }
    int larghezza = 0, altezza = 0, orientamento = 0;
    // The sheet is read again because paper size or orientation may have changed in the printer's
    // dialog. Any failure here is not reported.
    m_modulo.Legge_Foglio(s.stampanteScelta, larghezza, altezza, orientamento);
    s.foglio = QSize(larghezza, altezza);
    // A number of copies chosen in the printer's dialog goes back into the box, and through
    // regolaCopie into the state, before the line below resets the printer to one copy.
    if (arrotonda(CaselleNumeriche::numeroIniziale(m_txtNCopies->text())) != s.devModeCorrente.copie)
        scriviNumero(m_txtNCopies, s.devModeCorrente.copie);
    s.modoColore = s.devModeCorrente.colore;
    // The printer makes one copy of each document; the module repeats the document.
    s.devModeCorrente.copie = 1;
    Disegna_Foglio();
}

// ---- Printing and closing ----------------------------------------------------------

void frmStampa::stampa()
{
    ModuloStampa::Stato &s = m_modulo.stato();
    // The chosen printer becomes the one remembered for the next opening of the dialog.
    s.nomeStampante = s.stampanteScelta;

    m_lblStampaInCorso->adjustSize();
    m_lblStampaInCorso->move((m_picPreview->width() - m_lblStampaInCorso->width()) / 2,
                             (m_picPreview->height() - m_lblStampaInCorso->height()) / 2);
    m_lblStampaInCorso->setVisible(true);
    m_lblStampaInCorso->raise();
    // repaint draws at once rather than waiting for the event loop, so the label is visible while
    // printing keeps the loop busy.
    m_lblStampaInCorso->repaint();

    PrinterDevice *stampante = m_modulo.stampanteAperta();
    // An open printer is passed only when it is the one chosen. Otherwise the request carries
    // nullptr, the case where no printer is open.
    if (stampante && (s.nomeStampante.isEmpty() || stampante->name() != s.nomeStampante))
        stampante = nullptr;
    UscitaPagina::Richiesta richiesta;
    richiesta.stampante = stampante;
    richiesta.impostazioni = s.devModeCorrente;
    // The device prints one copy of each document, and the number of copies goes in
    // richiesta.copie for UscitaPagina to repeat.
    richiesta.impostazioni.copie = 1;
    richiesta.rettangolo = s.rettangolo;
    richiesta.nomeDocumento = s.nomeDoc;
    richiesta.immagine = s.immagine;
    richiesta.copie = s.copie;
    // On success the dialog closes as accepted. After a refusal or a failure it stays open and
    // only the label is hidden.
    if (UscitaPagina::Esegui_Stampa(richiesta, m_modulo.avvisi(), this)) {
        accept();
        return;
    }
    m_lblStampaInCorso->setVisible(false);
}

void frmStampa::chiudi()
{
    ModuloStampa::Stato &s = m_modulo.stato();
    // Only the copies and device settings saved by attivazione are restored; the rectangle keeps
    // the user's edits in the state.
    s.copie = s.copieIniziali;
    s.devModeCorrente = s.devModeSalvato;
    reject();
}

// ---- Sheet and preview ---------------------------------------------------------------

void frmStampa::Disegna_Foglio()
{
    const ModuloStampa::Stato &s = m_modulo.stato();
    m_lblFgW->setText(QString::number(s.foglio.width()));
    m_lblFgH->setText(QString::number(s.foglio.height()));

    // The preview keeps the sheet's shape with its longer side at the preview side length.
    // Example: a 127 × 90 px preview gets a 135 × 98 white frame at (0,0), a 129 × 92 dotted
    // border at (3,3) and the picture at (4,4).
    const QSize anteprima = GeometriaStampa::dimensioneAnteprima(s.foglio, pixelDaTwips(LatoAnteprimaTwips));
    m_shpFoglio->setGeometry(0, 0, anteprima.width() + 8, anteprima.height() + 8);
    m_shpBordo->setGeometry(3, 3, anteprima.width() + 2, anteprima.height() + 2);
    m_picPreview->setGeometry(4, 4, anteprima.width(), anteprima.height());
    // The border is raised above the sheet and the preview above the border, so the dotted line
    // stays just outside the picture.
    m_shpBordo->raise();
    m_picPreview->raise();

    Preview();

    // Orientations other than the two named ones add nothing to the title.
    QString titolo = QStringLiteral(" Foglio: ") + Nome_Carta(s.devModeCorrente.codiceCarta());
    if (s.devModeCorrente.orientamento == ImpostazioniStampante::Verticale)
        titolo += QStringLiteral(",  Portrait");
    else if (s.devModeCorrente.orientamento == ImpostazioniStampante::Orizzontale)
        titolo += QStringLiteral(",  Landscape");
    m_fraFoglio->setTitle(titolo);
}

void frmStampa::Preview()
{
    ModuloStampa::Stato &s = m_modulo.stato();
    // Also reached with the 0 × 0 sheet from attivazione: the warning and blinking stop and the
    // preview is cleared.
    if (!GeometriaStampa::foglioMisurabile(s.foglio)) {
        // Nothing can be placed on a sheet that could not be measured.
        m_lblFuoriFoglio->setVisible(false);
        m_timer1->stop();
        m_picPreview->pulisci();
        return;
    }
    if (m_chkCentro->isChecked()) {
        // Centred margins are written into the boxes first, so their rules update the state before
        // the off-sheet check below uses it.
        scriviNumero(m_txtPrX, GeometriaStampa::margineCentrato(s.foglio.width(), s.rettangolo.larghezza));
        scriviNumero(m_txtPrY, GeometriaStampa::margineCentrato(s.foglio.height(), s.rettangolo.altezza));
    }
    const bool fuori = GeometriaStampa::fuoriFoglio(s.foglio, s.rettangolo);
    m_lblFuoriFoglio->setVisible(fuori);
    // Starting a running QTimer restarts it, so it is started only when idle to keep the blink
    // steady across repeated redraws.
    if (fuori && !m_timer1->isActive())
        m_timer1->start();
    else if (!fuori)
        m_timer1->stop();

    // Maps the rectangle in millimetres on the sheet to pixels in the preview. The picture is
    // drawn there in monochrome when the colour mode says so.
    const QRect rettangolo = GeometriaStampa::rettangoloAnteprima(s.rettangolo, s.foglio, m_picPreview->size());
    if (!m_picPreview->disegna(s.immagine, rettangolo, s.modoColore == ImpostazioniStampante::Monocromatico))
        m_modulo.avvisi().errore(this, QStringLiteral(" Errore in Preview"), QStringLiteral("Errore di Copia"));
}

void frmStampa::lampeggia()
{
    // Each timer tick switches the warning between red and the button colour.
    m_avvisoRosso = !m_avvisoRosso;
    coloraAvviso();
}

void frmStampa::coloraAvviso()
{
    QPalette colori = m_lblFuoriFoglio->palette();
    colori.setColor(QPalette::Window, m_avvisoRosso ? Rosso : palette().color(QPalette::Button));
    m_lblFuoriFoglio->setPalette(colori);
}

// ---- Box rules ----------------------------------------------------------------------

void frmStampa::regolaLarghezza()
{
    ModuloStampa::Stato &s = m_modulo.stato();
    // The box's text is read as a number by CaselleNumeriche::numeroIniziale. A number outside the
    // limits is never stored.
    const double numero = CaselleNumeriche::numeroIniziale(m_txtPrW->text());
    if (numero < GeometriaStampa::DimensioneMinima || numero > GeometriaStampa::DimensioneMassima) {
        // The corrected text runs this rule once more.
        m_txtPrW->setText(QString::number(GeometriaStampa::limitaDimensione(numero)));
        return;
    }
    // The scale box is rewritten from the real width and the new printed width, so it tracks the
    // width only; regolaAltezza does not touch it.
    s.rettangolo.larghezza = arrotonda(numero);
    sincronizza(m_updPrW, s.rettangolo.larghezza);
    m_txtScala->setText(CaselleNumeriche::testoScala(GeometriaStampa::scala(s.larghezzaReale, s.rettangolo.larghezza)));
}

void frmStampa::regolaAltezza()
{
    ModuloStampa::Stato &s = m_modulo.stato();
    const double numero = CaselleNumeriche::numeroIniziale(m_txtPrH->text());
    if (numero < GeometriaStampa::DimensioneMinima || numero > GeometriaStampa::DimensioneMassima) {
        // As with the width, the limited text fires textChanged again and the second pass stores
        // it.
        m_txtPrH->setText(QString::number(GeometriaStampa::limitaDimensione(numero)));
        return;
    }
    s.rettangolo.altezza = arrotonda(numero);
    sincronizza(m_updPrH, s.rettangolo.altezza);
}

void frmStampa::regolaMargine(QLineEdit *casella, int &margine)
{
    const double numero = CaselleNumeriche::numeroIniziale(casella->text());
    if (numero < GeometriaStampa::MargineMinimo || numero > GeometriaStampa::MargineMassimo) {
        // The corrected text fires textChanged, and the second pass writes the margin.
        casella->setText(QString::number(GeometriaStampa::limitaMargine(numero)));
        return;
    }
    margine = arrotonda(numero);
    sincronizza(casella == m_txtPrX ? m_updPrX : m_updPrY, margine);
}

void frmStampa::regolaCopie()
{
    ModuloStampa::Stato &s = m_modulo.stato();
    // Copies take the box's number rounded, with no limit. Example: "250" stores 250 while the
    // arrows show 100.
    s.copie = arrotonda(CaselleNumeriche::numeroIniziale(m_txtNCopies->text()));
    sincronizza(m_updNCopies, std::clamp(s.copie, 1, 100));
}

void frmStampa::seguiLarghezza()
{
    const ModuloStampa::Stato &s = m_modulo.stato();
    // Writing the height box runs only regolaAltezza, not seguiAltezza, so the width set here is
    // not recomputed from the height in a loop.
    if (m_chkProporzioni->isChecked())
        scriviNumero(m_txtPrH, GeometriaStampa::altezzaProporzionata(s.rettangolo.larghezza, s.proporzione));
    // Redraws only once both sides exceed 1 mm.
    if (s.rettangolo.larghezza > 1 && s.rettangolo.altezza > 1)
        Preview();
}

void frmStampa::seguiAltezza()
{
    const ModuloStampa::Stato &s = m_modulo.stato();
    // The mirror of seguiLarghezza: the height sets the width through the picture's proportion.
    if (m_chkProporzioni->isChecked())
        scriviNumero(m_txtPrW, GeometriaStampa::larghezzaProporzionata(s.rettangolo.altezza, s.proporzione));
    if (s.rettangolo.larghezza > 1 && s.rettangolo.altezza > 1)
        Preview();
}

void frmStampa::proporzioni()
{
    const ModuloStampa::Stato &s = m_modulo.stato();
    // Ticked, the picture takes its own shape inside the rectangle asked, centred; cleared,
    // it fills that rectangle.
    if (m_chkProporzioni->isChecked()) {
        impostaRettangolo(GeometriaStampa::rettangoloProporzionato(s.rettangoloChiesto, s.proporzione));
        // The caption and the scale box follow the mode, since with free proportions a scale given
        // for one axis would not set the other.
        m_lblLblScala->setText(QStringLiteral("Scala:"));
        m_txtScala->setEnabled(true);
    } else {
        impostaRettangolo(s.rettangoloChiesto);
        m_lblLblScala->setText(QStringLiteral("Scala X:"));
        m_txtScala->setEnabled(false);
    }
    if (s.rettangolo.larghezza > 1 && s.rettangolo.altezza > 1)
        Preview();
}

void frmStampa::centro()
{
    const bool libero = !m_chkCentro->isChecked();
    // While printing is centred, the margin boxes, arrows and 0/0 button are disabled, because
    // Preview rewrites the margins itself.
    for (QWidget *w : std::initializer_list<QWidget *>{m_txtPrX, m_txtPrY, m_updPrX, m_updPrY, m_cmdOrigine})
        w->setEnabled(libero);
    // Unticking keeps the margins last centred; only ticking needs a redraw to centre them.
    if (!libero)
        Preview();
}

void frmStampa::usaTuttoIlFoglio()
{
    const ModuloStampa::Stato &s = m_modulo.stato();
    // Works out the largest rectangle on the sheet from the current one and the two checkboxes.
    // The four boxes are then written width first, so each rule stores its side.
    const GeometriaStampa::RettangoloMm r = GeometriaStampa::usaTuttoIlFoglio(
        s.foglio, s.rettangolo, s.proporzione, m_chkProporzioni->isChecked(), m_chkCentro->isChecked());
    scriviNumero(m_txtPrW, r.larghezza);
    scriviNumero(m_txtPrH, r.altezza);
    scriviNumero(m_txtPrX, r.x);
    scriviNumero(m_txtPrY, r.y);
    // If centring is ticked, this Preview replaces the margins just written with centred ones.
    Preview();
}

void frmStampa::margineZero()
{
    scriviNumero(m_txtPrX, 0);
    scriviNumero(m_txtPrY, 0);
    Preview();
}

void frmStampa::applicaScala()
{
    const ModuloStampa::Stato &s = m_modulo.stato();
    // An empty box, an unreadable number, or a scale that yields no size leaves the rectangle as
    // it is.
    if (m_txtScala->text().isEmpty())
        return;
    const std::optional<double> n = CaselleNumeriche::leggiScala(m_txtScala->text());
    if (!n)
        return;
    const std::optional<QSize> dimensioni = GeometriaStampa::dimensioniDaScala(s.larghezzaReale, *n, s.proporzione);
    if (!dimensioni)
        return;
    // Writing the width runs regolaLarghezza, which rewrites the scale box from the new width. The
    // text typed is then replaced by the scale worked out from it.
    scriviNumero(m_txtPrW, dimensioni->width());
    scriviNumero(m_txtPrH, dimensioni->height());
    if (s.rettangolo.larghezza > 1 && s.rettangolo.altezza > 1)
        Preview();
}

// ---- Enlarged preview and the saved preview ---------------------------------------------

void frmStampa::apriIngrandimento()
{
    const ModuloStampa::Stato &s = m_modulo.stato();
    // The normal geometry is saved only on the first open, so a second open while enlarged does
    // not save the enlarged size.
    if (!m_ingrandito) {
        m_geometriaNormale = geometry();
        m_ingrandito = true;
    }
    // The fixed size from costruisci would block the resize, so both limits are lifted before
    // filling the screen's available area.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (QScreen *schermo = screen())
        setGeometry(schermo->availableGeometry());

    // At 96 dpi the border is 120 × 96 / 1440 = 8 px. The layer is inset 8 px from the window, the
    // sheet fits in the layer less 8 px per side, and the preview sits 8 px inside the sheet,
    // never under 1 px.
    const int bordo = pixelDaTwips(BordoIngrandimentoTwips);
    m_picZoom->setGeometry(bordo, bordo, width() - 2 * bordo, height() - 2 * bordo);
    m_picZoom->setVisible(true);
    m_picZoom->raise();

    const int disponibileW = m_picZoom->width() - 2 * bordo;
    const int disponibileH = m_picZoom->height() - 2 * bordo;
    const QSize foglio = GeometriaStampa::dimensioneFoglioIngrandito(disponibileW, disponibileH, s.foglio);
    m_shpFoglioZoom->setGeometry((m_picZoom->width() - foglio.width()) / 2,
                                 (m_picZoom->height() - foglio.height()) / 2, foglio.width(), foglio.height());
    m_picPreviewZoom->setGeometry(m_shpFoglioZoom->x() + bordo, m_shpFoglioZoom->y() + bordo,
                                  std::max(1, foglio.width() - 2 * bordo), std::max(1, foglio.height() - 2 * bordo));

    // The picture is drawn again at the enlarged size rather than scaled from the small preview.
    const QRect rettangolo = GeometriaStampa::rettangoloAnteprima(s.rettangolo, s.foglio, m_picPreviewZoom->size());
    if (!m_picPreviewZoom->disegna(s.immagine, rettangolo, s.modoColore == ImpostazioniStampante::Monocromatico))
        m_modulo.avvisi().errore(this, QStringLiteral(" Errore in Zoom"), QStringLiteral("Errore di Copia"));
}

void frmStampa::chiudiIngrandimento()
{
    m_picZoom->setVisible(false);
    if (m_ingrandito) {
        m_ingrandito = false;
        // The saved size becomes fixed again, as costruisci left it, before the window returns to
        // its saved place.
        setFixedSize(m_geometriaNormale.size());
        setGeometry(m_geometriaNormale);
    }
}

void frmStampa::salvaAnteprima()
{
    // The saved bitmap holds whatever the small preview holds at the moment.
    m_picPreview->immagine().save(fileAnteprima(), "BMP");
}

// ---- Keys and mouse ---------------------------------------------------------------------

bool frmStampa::filtraTasto(QLineEdit *casella, QKeyEvent *event)
{
    // Return or Enter applies the scale in the scale box. The key is eaten in every box, so it
    // does not reach the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (casella == m_txtScala)
            applicaScala();
        return true;
    }
    if (event->key() == Qt::Key_Backspace)
        return false;
    const QString testo = event->text();
    // Keys without text (arrows, Home) and control characters or DEL pass to the box unfiltered,
    // so editing and shortcuts keep working.
    if (testo.isEmpty() || testo.at(0).unicode() < 0x20 || testo.at(0).unicode() == 0x7f)
        return false;

    CaselleNumeriche::StatoCasella stato;
    stato.testo = casella->text();
    stato.selezione = casella->selectedText();
    // With a selection, the filter sees the cursor at the selection's start, where the typed
    // character would replace it.
    stato.cursore = casella->hasSelectedText() ? casella->selectionStart() : casella->cursorPosition();
    const QChar tasto = testo.at(0);
    std::optional<QChar> passa;
    if (casella == m_txtScala) {
        // The scale takes a decimal number with the locale's decimal point, or a comma when the
        // locale gives none. The other boxes take integers, with the last argument true only for
        // the two margin boxes.
        const QString decimale = locale().decimalPoint();
        passa = CaselleNumeriche::filtraNumeri(tasto, stato, false,
                                               decimale.isEmpty() ? QLatin1Char(',') : decimale.at(0));
    } else {
        passa = CaselleNumeriche::filtraInteri(tasto, stato, casella == m_txtPrX || casella == m_txtPrY);
    }
    // No character means the key is eaten. A different character is inserted in its place and the
    // original is eaten, and the same character passes to the box as typed.
    if (!passa)
        return true;
    if (*passa != tasto) {
        casella->insert(QString(*passa));
        return true;
    }
    return false;
}

bool frmStampa::eventFilter(QObject *watched, QEvent *event)
{
    auto *casella = qobject_cast<QLineEdit *>(watched);
    if (casella) {
        if (event->type() == QEvent::KeyPress)
            return filtraTasto(casella, static_cast<QKeyEvent *>(event));
        // Typed digits store through textChanged, while proportions and redraws wait for the key's
        // release. Auto-repeat releases are skipped, so holding a key does not redraw on each
        // repeat.
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            if (casella == m_txtPrW)
                seguiLarghezza();
            else if (casella == m_txtPrH)
                seguiAltezza();
            else if (casella == m_txtPrX || casella == m_txtPrY)
                Preview();
        }
        if (event->type() == QEvent::FocusOut && casella == m_txtScala) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
            // The scale is applied when focus moves elsewhere in the dialog, but not when the
            // whole window loses activation or a popup opens.
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                applicaScala();
        }
        // Other events go on to the box, including the ones handled above.
        return false;
    }
    if (watched == m_zLabel1 && event->type() == QEvent::MouseButtonDblClick) {
        salvaAnteprima();
        return true;
    }
    // Releasing the mouse on the enlarged layer's background closes it, just as a click on its
    // preview does.
    if (watched == m_picZoom && event->type() == QEvent::MouseButtonRelease) {
        chiudiIngrandimento();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
