/*
 * Shows, in a modal dialog, the units of the condominium in VariabiliComuni::IdCondominioCorrente,
 * read from ANAGRAFICA into a read-only grid. The Colonne table drives the query's fields, the
 * captions and each column's alignment. A double click flips a unit's ConvocaEmail and writes it
 * at once; the menu item opens FrmAnagrafica and then carica reads the list again. disponi lays
 * out the caption and grid on each resize, show, state or title change, and done hides the notice.
 */
#include "ElencoCondomini.h"

#include "platform/database/CaptionedRecordsetModel.h"

#include "owners/FrmAnagrafica.h"

#include "startup/RegistroErrori.h"
#include "startup/MessaggioSistema.h"
#include "startup/ProcedureComuni.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/ScreenFit.h"
#include "owners/ConvocazioneEmail.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTableView>

namespace {

const QString NomeFinestra = QStringLiteral("ElencoCondomini");
const QString Avviso =
    QStringLiteral("Elenco Unita Immobiliari e Proprietari (Selezionare Check Spedizione Convocazione per Email)");

using Twips::px;

// The grid's columns: field, caption and alignment.
struct Colonna
{
    const char *campo;
    const char *didascalia;
    Qt::Alignment allineamento;
};

// Order matters: entry i is column i of both the query and the model, which ModelloElenco relies
// on for alignment.
const Colonna Colonne[] = {
    {"ID", "Id", Qt::AlignRight},
    {"IdCondominio", "Condominio", Qt::AlignHCenter},
    {"Palazzina", "Edificio", Qt::AlignHCenter},
    {"Scala", "Scala", Qt::AlignHCenter},
    {"Interno", "Interno", Qt::AlignHCenter},
    {"Nominativo", "Condomino", Qt::AlignLeft},
    {"Millesimi", "Millesimi", Qt::AlignRight},
    {"Telefono", "Telefono", Qt::AlignHCenter},
    {"ConvocaEmail", "Convocazione in Email", Qt::AlignHCenter},
    {"Email", "Email", Qt::AlignHCenter},
};

// The units' model with each column's alignment.
class ModelloElenco : public CaptionedRecordsetModel
{
public:
    ModelloElenco(Recordset *rs, const Captions &didascalie) : CaptionedRecordsetModel(rs, didascalie) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Columns past the table keep the base model's alignment; each listed column is also
        // centred vertically, so Millesimi becomes right-aligned and vertically centred.
        if (role == Qt::TextAlignmentRole && index.isValid() && index.column() < int(std::size(Colonne)))
            return QVariant::fromValue(Colonne[index.column()].allineamento | Qt::AlignVCenter);
        return CaptionedRecordsetModel::data(index, role);
    }
};

QString query()
{
    QStringList campi;
    for (const Colonna &c : Colonne)
        campi << QString::fromLatin1(c.campo);
    // The single placeholder takes IdCondominioCorrente in carica; rows are sorted by building,
    // staircase and interior, then by ID, so units at the same location keep a fixed order.
    return QStringLiteral("SELECT %1 FROM ANAGRAFICA WHERE IdCondominio = ? ORDER BY Palazzina, Scala, Interno, ID")
        .arg(campi.join(QStringLiteral(", ")));
}

} // namespace

ElencoCondomini::ElencoCondomini(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(NomeFinestra);
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(QStringLiteral("Elenco Condomini"));

    m_barraMenu = new QMenuBar(this);
    m_barraMenu->setObjectName(QStringLiteral("MenuBar"));
    m_mnuAnagrafica = m_barraMenu->addAction(QStringLiteral("Anagrafica Proprietari"));
    m_mnuAnagrafica->setObjectName(QStringLiteral("mnuAnagrafica"));
    connect(m_mnuAnagrafica, &QAction::triggered, this, &ElencoCondomini::mnuAnagrafica_Click);

    m_didascalia = new QLabel(this);
    m_didascalia->setObjectName(QStringLiteral("MyGrigliaCaption"));
    m_didascalia->setAlignment(Qt::AlignCenter);
    m_didascalia->setFrameShape(QFrame::Panel);
    m_didascalia->setAutoFillBackground(true);

    m_griglia = new QTableView(this);
    m_griglia->setObjectName(QStringLiteral("MyGriglia"));
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    connect(m_griglia, &QTableView::doubleClicked, this, [this](const QModelIndex &indice) {
        if (indice.isValid())
            cambiaConvocazione(indice.row());
    });

    resize(px(13365), px(8055));
    carica();
}

// The view is detached before the model is destroyed, and the model before the recordset it reads,
// so neither is left pointing at freed data.
ElencoCondomini::~ElencoCondomini()
{
    m_griglia->setModel(nullptr);
    m_modello.reset();
    m_rs.reset();
}

void ElencoCondomini::apri(QWidget *parent, const QString &nomeCondominio)
{
    // The dialog is built on the stack and run with exec, so it is modal and destroyed on return;
    // the title change triggers disponi, which copies the title into the caption.
    ElencoCondomini finestra(parent);
    finestra.setWindowTitle(finestra.windowTitle() + QStringLiteral(" * Condominio ") + nomeCondominio);
    finestra.exec();
}

void ElencoCondomini::carica()
{
    // Uses the same teardown order as the destructor, so a reload rebuilds the view's model and
    // the recordset from scratch.
    m_griglia->setModel(nullptr);
    m_modello.reset();
    m_rs.reset();

    AppError errore;
    if (Connection *db = Database::shared())
        m_rs = Recordset::open(*db, query(), {VariabiliComuni::IdCondominioCorrente}, QStringLiteral("ANAGRAFICA"), &errore);
    else
        errore = Database::nonAperto();
    // With no connection or a failed open, the error is only logged and the grid stays empty, with
    // no model.
    if (!m_rs) {
        RegistroErrori::ScriviLogErrore(NomeFinestra, QStringLiteral("Form_Load"), errore);
        return;
    }
    CaptionedRecordsetModel::Captions didascalie;
    for (const Colonna &c : Colonne)
        didascalie.append({QString::fromLatin1(c.campo), QString::fromLatin1(c.didascalia)});
    m_modello = std::make_unique<ModelloElenco>(m_rs.get(), didascalie);
    m_modello->setEditable(false);
    m_griglia->setModel(m_modello.get());
    if (m_modello->rowCount() > 0)
        m_griglia->selectRow(0);
    allargaPerLeColonne();
}

void ElencoCondomini::allargaPerLeColonne()
{
    // Every column as wide as its caption and values, and the window wide enough to show
    // them all, as far as the screen allows.
    m_griglia->resizeColumnsToContents();
    const QHeaderView *testata = m_griglia->horizontalHeader();
    const QAbstractItemView *vista = m_griglia;
    int colonne = 0;
    for (int c = 0; c < testata->count(); ++c)
        if (!testata->isSectionHidden(c))
            colonne += qMax(testata->sectionSizeHint(c), vista->sizeHintForColumn(c));
    const int cornice = 2 * m_griglia->frameWidth() + m_griglia->verticalHeader()->sizeHint().width()
        + m_griglia->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Example: columns totalling 900 with a frame of 40 give 940 plus the px(100) margin; on a
    // screen with 1200 available and 16 pixels of window frame across both sides, the width is
    // capped at 1184.
    int larghezza = colonne + cornice + px(100);
    if (const QScreen *schermo = screen())
        larghezza = qMin(larghezza, schermo->availableGeometry().width() - (frameGeometry().width() - width()));
    if (larghezza > width())
        resize(larghezza, height());
}

bool ElencoCondomini::cambiaConvocazione(int riga)
{
    // An out-of-range row such as -1, or a list that failed to load, returns false without any
    // message.
    if (!m_rs || !m_modello || riga < 0 || riga >= m_modello->rowCount())
        return false;
    AppError errore;
    if (m_modello->setCurrentRow(riga)) {
        // The negated current value is saved, so a checked unit becomes unchecked and an unchecked
        // one becomes checked.
        if (ConvocazioneEmail::salva(*m_rs, !m_rs->value(QStringLiteral("ConvocaEmail")).toBool(), &errore))
            return true;
    } else {
        errore = m_rs->lastError();
    }
    // Both failure paths end here: the error is logged under the grid's event name and shown to
    // the user with its description.
    RegistroErrori::ScriviLogErrore(NomeFinestra, QStringLiteral("MyGriglia_DblClick"), errore);
    MessaggioSistema::mostra(this, QMessageBox::Critical, QStringLiteral("Convocazione in Email"),
                           QStringLiteral("La modifica non è stata salvata.") + QStringLiteral("\r\n")
                               + errore.description,
                           QMessageBox::Ok);
    return false;
}

void ElencoCondomini::apriAnagrafica()
{
    FrmAnagrafica::apri(this);
}

void ElencoCondomini::mnuAnagrafica_Click()
{
    // The current unit's condominium becomes the shared id the registry window reads; with no
    // current row, the id stays as it was.
    if (m_rs && m_rs->hasCurrent())
        VariabiliComuni::IdCondominioCorrente = m_rs->value(QStringLiteral("IdCondominio")).toInt();
    apriAnagrafica();
    // The list is read again so that changes made in the registry window show up.
    carica();
}

// ---- Layout and banner -------------------------------------------------------------

QRect ElencoCondomini::rettangoloGriglia() const
{
    return m_didascalia->geometry().united(m_griglia->geometry());
}

void ElencoCondomini::disponi()
{
    if (!m_griglia)
        return; // the caption set while the window is being built
    // The client area starts below the menu bar; the grid keeps its place there unless
    // the window is maximised.
    const int alto = m_barraMenu->height() + (isMaximized() ? 0 : px(150));
    const int larghezza = width() - px(100);
    const int altezza = height() - px(900);
    const int altezzaDidascalia = m_didascalia->sizeHint().height();
    m_didascalia->setGeometry(0, alto, larghezza, altezzaDidascalia);
    // qMax keeps the grid's height at zero instead of negative when the window is shorter than the
    // px(900) allowance plus the caption.
    m_griglia->setGeometry(0, alto + altezzaDidascalia, larghezza, qMax(0, altezza - altezzaDidascalia));
    m_didascalia->setText(windowTitle());
}

void ElencoCondomini::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_barraMenu->resize(width(), m_barraMenu->sizeHint().height());
    disponi();
    // The notice is shown again on resize only once the window is visible, so the resize in the
    // constructor shows nothing.
    if (isVisible())
        ProcedureComuni::MostraAvviso(Avviso);
}

void ElencoCondomini::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_barraMenu->resize(width(), m_barraMenu->sizeHint().height());
    disponi();
    ProcedureComuni::MostraAvviso(Avviso);
}

void ElencoCondomini::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A maximise or restore moves the grid's top edge, and a title change updates the caption
    // text.
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::WindowTitleChange)
        disponi();
}

void ElencoCondomini::done(int risultato)
{
    // Accept, reject and close all end in done, so the notice is hidden however the dialog is
    // closed.
    ProcedureComuni::NascondiAvviso();
    QDialog::done(risultato);
}
