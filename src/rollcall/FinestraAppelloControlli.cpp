// The controls the roll-call and voting windows build alike.

#include "FinestraAppello.h"

#include "platform/widgets/PanelStatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>

QLabel *FinestraAppello::creaDidascaliaGriglia(QWidget *genitore)
{
    auto *didascalia = new QLabel(m_contesto.didascaliaGriglia(), genitore);
    didascalia->setObjectName(QStringLiteral("MyGrigliaCaption"));
    didascalia->setAlignment(Qt::AlignCenter);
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
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->horizontalHeader()->setStretchLastSection(true);
    return griglia;
}

QTableView *FinestraAppello::creaGriglia(QWidget *genitore)
{
    m_griglia = grigliaSolaLettura(genitore, QStringLiteral("MyGriglia"));
    // Every column as wide as its caption and values: a stretched last column would keep
    // its first width where the columns go beyond the grid.
    m_griglia->horizontalHeader()->setStretchLastSection(false);
    return m_griglia;
}

QComboBox *FinestraAppello::elencoNomi(QWidget *genitore, const QString &nome)
{
    auto *elenco = new QComboBox(genitore);
    elenco->setObjectName(nome);
    elenco->setEditable(true);
    elenco->setInsertPolicy(QComboBox::NoInsert);
    // A name is taken as typed: Qt's completion would turn "ROSSI" into the first listed
    // name it begins ("ROSSI ZENO"), storing another person or finding a unit by half a
    // name. The list stays to pick from.
    elenco->setCompleter(nullptr);
    return elenco;
}

QComboBox *FinestraAppello::creaSceltaDelegato(QWidget *genitore)
{
    m_combo2 = elencoNomi(genitore, QStringLiteral("Combo2"));
    QFont medio = font();
    medio.setPointSizeF(13.5);
    medio.setBold(true);
    m_combo2->setFont(medio);
    return m_combo2;
}

void FinestraAppello::creaImmagini(QWidget *genitore, int lato)
{
    m_image1 = new QLabel(genitore);
    m_image1->setObjectName(QStringLiteral("Image1"));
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
    m_label1->hide();
    m_statusBar2 = new PanelStatusBar(genitore);
    m_statusBar2->setObjectName(QStringLiteral("StatusBar2"));
    m_statusBar2->setSizeGripEnabled(false);
    m_statusBar2->addPanel(QString(), 1);
}

void FinestraAppello::aggiungiAnagrafica()
{
    m_mnuAnagrafica = aggiungiComandoExtra(QStringLiteral("mnuAnagrafica"), QString::fromLatin1(TestoModificaAnagrafica));
    connect(m_mnuAnagrafica, &QAction::triggered, this, [this] { mnuAnagrafica_Click(); });
}
