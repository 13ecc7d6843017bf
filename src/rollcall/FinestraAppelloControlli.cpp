// The controls the roll-call and voting windows build alike.

#include "FinestraAppello.h"

#include "ColoriAppello.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/NameComboBox.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/TextRoom.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

namespace {

// The current owner's boxes by number: the field and the heading.
constexpr struct { const char *campo; const char *didascalia; } CampiCondomino[5] = {
    {"Palazzina", "Edificio"}, {"Scala", "scala"}, {"Interno", "interno"}, {"Nominativo", "Nominativo"}, {"Millesimi", "Millesimi"},
};

} // namespace

// Matching ignores case: "millesimi" gives "Millesimi", DATAPRESENZA gives the date heading, and
// any other field, the unit's ID among them, comes back as written.
QString FinestraAppello::didascaliaCampo(const QString &campo)
{
    // DATAPRESENZA is not one of the five owner fields, so it is checked on its own before the
    // table.
    if (campo.compare(QLatin1String("DATAPRESENZA"), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(DidascaliaData);
    for (const auto &c : CampiCondomino)
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.didascalia);
    return campo;
}

// Boxes are built in the order aspetto.ordine lists them, which sets the tab order, but each lands
// at caselle[indice]. With ordine {3,0,1,2,4}, Nominativo is first to tab to yet is still
// caselle[3]. An index left out of ordine leaves its slot with null pointers.
std::array<FinestraAppello::CasellaCondomino, 5> FinestraAppello::creaCaselleCondomino(QWidget *genitore,
                                                                                       const AspettoCondomino &aspetto)
{
    // By box number: the field's length, the longest value laid out for.
    const struct { int lunghezza; QStringList valoriLunghi; } misure[5] = {
        {4, {}}, {4, {}}, {10, {QStringLiteral("12BIS7")}}, {40, {NomeLungo}}, {0, {MillesimiLunghi}},
    };
    std::array<CasellaCondomino, 5> caselle;
    for (int indice : aspetto.ordine) {
        const auto &campo = CampiCondomino[indice];
        const auto &misura = misure[indice];
        // The heading's number is the box number plus one: box TxtFields(3) gets LbLabel(4).
        QLabel *l = Controls::label(genitore, QStringLiteral("LbLabel(%1)").arg(indice + 1),
                                    QString::fromLatin1(campo.didascalia), {.colour = aspetto.coloreDidascalie});
        l->setFont(aspetto.didascalie);
        QLineEdit *c = Controls::textBox(genitore, QStringLiteral("TxtFields(%1)").arg(indice), QString(),
                                         {.readOnly = true, .font = aspetto.caselle});
        // Without coloreCaselle the text colour is left to the palette.
        if (aspetto.coloreCaselle)
            Controls::paint(c, QPalette::Text, *aspetto.coloreCaselle);
        // The length is capped only on request and only for fields that have one. Millesimi's 0
        // leaves it uncapped even with lunghezzaCampo set.
        if (aspetto.lunghezzaCampo && misura.lunghezza > 0)
            c->setMaxLength(misura.lunghezza);
        // The width is reserved for the longest values listed. Palazzina and Scala list none, so
        // they get no reservation.
        TextRoom::reserve(c, misura.valoriLunghi);
        // The box is bound to its field under its box number, the same number its object name
        // carries.
        registraCampo(c, QString::fromLatin1(campo.campo), indice);
        caselle[indice] = {l, c};
    }
    // The ID box is always made, after the others and outside ordine, and kept hidden. It is bound
    // as number 5 whichever owner boxes were built.
    QLineEdit *id = Controls::textBox(genitore, QStringLiteral("TxtFields(5)"), QString(), {.readOnly = true});
    id->hide();
    registraCampo(id, QStringLiteral("ID"), 5);
    return caselle;
}

QLabel *FinestraAppello::creaDidascaliaGriglia(QWidget *genitore)
{
    auto *didascalia = new QLabel(m_contesto.didascaliaGriglia(), genitore);
    didascalia->setObjectName(QStringLiteral("MyGrigliaCaption"));
    didascalia->setAlignment(Qt::AlignCenter);
    // The caption starts from the window's font, so it keeps that family and size and is only made
    // bold.
    QFont grassetto = font();
    grassetto.setBold(true);
    didascalia->setFont(grassetto);
    return didascalia;
}

QTableView *FinestraAppello::grigliaSolaLettura(QWidget *genitore, const QString &nome)
{
    auto *griglia = new QTableView(genitore);
    griglia->setObjectName(nome);
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    // Whole rows, one at a time, and no edit trigger: choosing a row is the grid's only use.
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->horizontalHeader()->setStretchLastSection(true);
    return griglia;
}

QTableView *FinestraAppello::creaGriglia(QWidget *genitore)
{
    // The shared read-only setup is kept, and only the stretching of the last column is undone
    // below.
    m_griglia = grigliaSolaLettura(genitore, QStringLiteral("MyGriglia"));
    // Every column as wide as its caption and values: a stretched last column would keep
    // its first width where the columns go beyond the grid.
    m_griglia->horizontalHeader()->setStretchLastSection(false);
    return m_griglia;
}

NameComboBox *FinestraAppello::elencoNomi(QWidget *genitore, const QString &nome)
{
    auto *elenco = new NameComboBox(genitore);
    elenco->setObjectName(nome);
    // NoInsert keeps a typed name out of the list when Enter is pressed. The list then holds only
    // the names it is filled with.
    elenco->setInsertPolicy(QComboBox::NoInsert);
    // A name is taken as typed: Qt's completion would turn "ROSSI" into the first listed
    // name it begins ("ROSSI ZENO"), storing another person or finding a unit by half a
    // name. The list stays to pick from.
    elenco->setCompleter(nullptr);
    return elenco;
}

NameComboBox *FinestraAppello::creaSceltaDelegato(QWidget *genitore)
{
    m_combo2 = elencoNomi(genitore, QStringLiteral("Combo2"));
    QFont medio = font();
    // The holder chooser uses the window's font at 13.5 points, bold.
    medio.setPointSizeF(13.5);
    medio.setBold(true);
    m_combo2->setFont(medio);
    return m_combo2;
}

void FinestraAppello::creaImmagini(QWidget *genitore, int lato)
{
    m_image1 = new QLabel(genitore);
    m_image1->setObjectName(QStringLiteral("Image1"));
    // Both icons come from the current style, lato pixels on a side. Both start hidden and wait
    // for a count to show the majority light.
    m_image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(lato));
    m_image1->setToolTip(QStringLiteral("Maggioranza raggiunta"));
    m_image1->hide();
    m_image2 = new QLabel(genitore);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setPixmap(style()->standardIcon(QStyle::SP_DialogCancelButton).pixmap(lato));
    m_image2->setToolTip(QStringLiteral("Maggioranza non raggiunta"));
    m_image2->hide();
}

void FinestraAppello::creaBarraStato(QWidget *genitore)
{
    m_label1 = new QLabel(genitore);
    m_label1->setObjectName(QStringLiteral("Label1"));
    // Label1 is made hidden.
    m_label1->hide();
    m_statusBar2 = new PanelStatusBar(genitore);
    m_statusBar2->setObjectName(QStringLiteral("StatusBar2"));
    m_statusBar2->setSizeGripEnabled(false);
    m_statusBar2->addPanel(QString(), 1);
    m_avvisoAltrePostazioni = new QLabel(genitore);
    m_avvisoAltrePostazioni->setObjectName(QStringLiteral("LblAltrePostazioni"));
    QFont grassetto = m_avvisoAltrePostazioni->font();
    grassetto.setBold(true);
    m_avvisoAltrePostazioni->setFont(grassetto);
    Controls::paint(m_avvisoAltrePostazioni, QPalette::WindowText, ColoriAppello::AvvisoAltrePostazioni);
    // The line keeps its height when empty, so that nothing under the user's pointer moves
    // when it speaks, and never widens the window.
    m_avvisoAltrePostazioni->setFixedHeight(m_avvisoAltrePostazioni->fontMetrics().height() + 2);
    m_avvisoAltrePostazioni->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void FinestraAppello::aggiungiAnagrafica()
{
    // The command is made with the correction caption. Triggering it calls the virtual
    // mnuAnagrafica_Click, so each window's own override acts on it.
    m_mnuAnagrafica = aggiungiComandoExtra(QStringLiteral("mnuAnagrafica"), QString::fromLatin1(TestoModificaAnagrafica));
    connect(m_mnuAnagrafica, &QAction::triggered, this, [this] { mnuAnagrafica_Click(); });
}
