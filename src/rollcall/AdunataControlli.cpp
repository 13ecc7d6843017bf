// The roll-call window's controls and menus.

#include "Adunata.h"

#include "condominiums/PannelloDeleghe.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/NameComboBox.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/Twips.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Twips::px;

// The roll call's panel: narrower columns, centred on the tab.
PannelloDeleghe::Aspetto aspettoPannello()
{
    // The panel's placing: ten column left edges, 450 apart and 420 for the last two, with box
    // sizes and row tops in the same units.
    PannelloDeleghe::Aspetto a;
    a.nome = QStringLiteral("Frame4");
    a.nomePulsante = QStringLiteral("Command9");
    a.nomiEtichette = {QStringLiteral("LbLabel(17)"), QStringLiteral("LbLabel(18)"), QStringLiteral("LbLabel(23)")};
    a.sinistraColonne = {1230, 1680, 2130, 2580, 3030, 3480, 3930, 4380, 4800, 5220};
    a.larghezzaCasella = 360;
    a.larghezzaPrimoNome = 390;
    a.altezzaCasella = 360;
    a.altoRiga[0] = 420;
    a.altoRiga[1] = 930;
    a.altoRiga[2] = 1470;
    a.altoPulsante = 2040;
    a.altezzaPulsante = 300;
    a.altezzaFrame = 2685;
    a.larghezzaPiena = 5835;
    // The same value as BluScuro below.
    a.coloreTesto = 0x00800000;
    return a;
}

// The window's headings are dark blue.
constexpr quint32 BluScuro = 0x00800000;

// Every heading of the window comes from here, so all share BluScuro.
QLabel *didascaliaBlu(QWidget *genitore, const QString &nome, const QString &testo)
{
    return Controls::label(genitore, nome, testo, {.colour = BluScuro});
}

} // namespace

// ---- Building ----------------------------------------------------------------------

void Adunata::costruisciControlli()
{
    QWidget *dati = areaDati();
    // All the content is one margin-free column on the frame's data area: search, tabs, grid,
    // totals, status bars.
    auto *colonna = new QVBoxLayout(dati);
    colonna->setContentsMargins(0, 0, 0, 0);
    // grassetto starts from the window's font so only the weight changes; the larger fonts below
    // start from it.
    QFont grassetto = font();
    grassetto.setBold(true);

    // The search by name.
    auto *ricerca = new QHBoxLayout;
    m_combo3 = elencoNomi(dati, QStringLiteral("Combo3"));
    QFont grande = grassetto;
    grande.setPointSize(15);
    m_combo3->setFont(grande);
    m_command11 =
        Controls::button(dati, QStringLiteral("Command11"), QStringLiteral("Ricerca"), {.neverDefault = true});
    // Stretch 1 gives the search list all spare width; the button keeps its own.
    ricerca->addWidget(m_combo3, 1);
    ricerca->addWidget(m_command11);
    colonna->addLayout(ricerca);

    m_ssTab1 = new QTabWidget(dati);
    m_ssTab1->setObjectName(QStringLiteral("SSTab1"));
    colonna->addWidget(m_ssTab1);

    // Tab "Presenza": the owner's boxes, his state and the moves.
    auto *presenza = new QWidget;
    auto *frame1 = new QGroupBox(presenza);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *g = new QGridLayout(frame1);
    QFont casellaFont = grassetto;
    casellaFont.setPointSize(15);
    // The owner's boxes: the building, the stair and the unit in a row, the name and the
    // thousandths below them.
    AspettoCondomino aspetto;
    aspetto.didascalie = font();
    aspetto.coloreDidascalie = BluScuro;
    aspetto.caselle = casellaFont;
    const auto caselle = creaCaselleCondomino(frame1, aspetto);
    // Row, column and column span for each of the five caselle, each box one row under its label:
    // building, stair and unit across columns 0 to 2, the name over columns 0 and 1 and the
    // thousandths in column 2 two rows lower.
    const struct { int riga, colonna, larghezza; } posti[5] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {2, 0, 2}, {2, 2, 1}};
    for (int i = 0; i < 5; ++i) {
        g->addWidget(caselle[i].didascalia, posti[i].riga, posti[i].colonna, 1, posti[i].larghezza);
        g->addWidget(caselle[i].casella, posti[i].riga + 1, posti[i].colonna, 1, posti[i].larghezza);
    }
    QLineEdit *delegato = Controls::textBox(frame1, QStringLiteral("TxtFields(6)"));
    QLineEdit *data = Controls::textBox(frame1, QStringLiteral("TxtFields(9)"));
    // The indexes 6 and 9 match the boxes' TxtFields(n) object names.
    registraCampo(delegato, QStringLiteral("Delegato"), 6);
    registraCampo(data, QStringLiteral("DATAPRESENZA"), 9);
    g->addWidget(didascaliaBlu(frame1, QString(), QString::fromLatin1(DidascaliaData)), 0, 3);
    g->addWidget(data, 1, 3);

    // These check boxes are bound to PRESENZA and DELEGA in collegaDati but stay hidden; the state
    // is shown by the options.
    m_ckPresenza = new QCheckBox(frame1);
    m_ckPresenza->setObjectName(QStringLiteral("CkFields(5)"));
    m_ckPresenza->hide();
    m_delega = new QCheckBox(QStringLiteral("RsNew!ID"), frame1);
    m_delega->setObjectName(QStringLiteral("Delega"));
    m_delega->hide();

    // The options on their pads.
    m_opzioni = new QButtonGroup(this);
    // The buttons get ids 0, 1 and 2 in this order in m_opzioni.
    const char *testiOpzioni[3] = {"Presenza", "Delega", "nessuno"};
    auto *stato = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_option1[i] = new QRadioButton(QString::fromLatin1(testiOpzioni[i]));
        m_option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        m_option1[i]->setFont(grassetto);
        m_opzioni->addButton(m_option1[i], i);
        // Only Presenza and Delega stand on a pad, m_label2[0] and [1], painted in mostraStato;
        // nessuno is hidden in the frame, so the user cannot click it.
        if (i < 2) {
            m_label2[i] = new QFrame(frame1);
            m_label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
            // Auto-fill lets the Window colour painted in mostraStato show behind the option.
            m_label2[i]->setAutoFillBackground(true);
            auto *pad = new QHBoxLayout(m_label2[i]);
            pad->addWidget(m_option1[i]);
            stato->addWidget(m_label2[i]);
        } else {
            m_option1[i]->setParent(frame1);
            m_option1[i]->hide();
        }
    }
    m_command6 = Controls::button(frame1, QStringLiteral("Command6"), QStringLiteral("X (No Presente)"),
                                  {.toolTip = QStringLiteral("Mette Assente il Condomino"), .neverDefault = true});
    Controls::paint(m_command6, QPalette::Button, 0x000000FF);
    stato->addWidget(m_command6);
    stato->addStretch(1);
    // The options and the X button take row 6 across all four columns, below the holder's rows 4
    // and 5.
    g->addLayout(stato, 6, 0, 1, 4);

    creaSceltaDelegato(frame1);
    // The holder's rows: label at 4, the typed box over columns 0 and 1 at 5, the list in column 2
    // and the counter in column 3.
    g->addWidget(didascaliaBlu(frame1, QString(), QStringLiteral("Delegato")), 4, 0);
    g->addWidget(delegato, 5, 0, 1, 2);
    g->addWidget(m_combo2, 5, 2);
    auto *contatore = new QHBoxLayout;
    auto *label6 = didascaliaBlu(frame1, QStringLiteral("Label6"), QStringLiteral("N.°"));
    label6->setToolTip(QStringLiteral("Numero Deleghe"));
    m_text8 = Controls::textBox(frame1, QStringLiteral("Text8"), QString(), {.readOnly = true});
    m_text8->setAlignment(Qt::AlignCenter);
    m_text8->setMaximumWidth(px(900));
    // Auto-fill lets a painted background show on the read-only counter.
    m_text8->setAutoFillBackground(true);
    contatore->addWidget(label6);
    contatore->addWidget(m_text8);
    contatore->addStretch(1);
    g->addLayout(contatore, 5, 3);

    auto *presenzaColonna = new QVBoxLayout(presenza);
    presenzaColonna->addWidget(frame1);
    // The frame's moves and counter stand on this tab.
    auto *mosse = new QHBoxLayout;
    mosse->addStretch(1);
    mosse->addWidget(picStatBox());
    mosse->addStretch(1);
    presenzaColonna->addLayout(mosse);
    m_ssTab1->addTab(presenza, QStringLiteral("Presenza"));

    // Tab "Deleghe": the proxies per building.
    auto *deleghe = new QWidget;
    auto *delegheColonna = new QVBoxLayout(deleghe);
    m_frame2 = new QGroupBox(
        QStringLiteral("** Numero di deleghe per ogni Palazzina (1/5 del totale condomini di ogni palazzina)  **"), deleghe);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    // Leaves room for the panel moved down 300 with its altezzaFrame of 2685: 2985 in all.
    m_frame2->setMinimumHeight(px(3075));
    m_pannello = new PannelloDeleghe(aspettoPannello(), m_frame2);
    // Only y is fixed here; x is set by centraPannello whenever the frame is resized.
    m_pannello->move(0, px(300));
    collegaPannello();
    delegheColonna->addWidget(m_frame2);
    m_ssTab1->addTab(deleghe, QStringLiteral("Deleghe"));

    // The grid of the units.
    colonna->addWidget(creaDidascaliaGriglia(dati));
    // Tracking on the viewport lets eventFilter see moves with no button held and show the
    // double-click hint.
    creaGriglia(dati)->viewport()->setMouseTracking(true);
    colonna->addWidget(m_griglia, 1);

    // The totals at the foot.
    auto *piede = new QHBoxLayout;
    // The filter of Check5 narrows the grid to owners present or represented.
    m_check5 = new QCheckBox(QStringLiteral("F I L T R A   solo presenti o Deleghe"), dati);
    m_check5->setObjectName(QStringLiteral("Check5"));
    Controls::paint(m_check5, QPalette::Window, 0x0000FFFF);
    piede->addWidget(m_check5);
    piede->addStretch(1);
    // Each total is a caption followed by a read-only, bold, right-aligned box at most 1500 wide,
    // all three in the same colours; each box is returned to be kept in its member.
    auto totale = [&](const QString &nome, const QString &didascalia, const QString &nomeEtichetta) {
        piede->addWidget(didascaliaBlu(dati, nomeEtichetta, didascalia));
        QLineEdit *t = Controls::textBox(dati, nome, QString(), {.readOnly = true});
        t->setFont(grassetto);
        t->setAlignment(Qt::AlignRight);
        t->setMaximumWidth(px(1500));
        Controls::paint(t, QPalette::Text, 0x00FF0000);
        Controls::paint(t, QPalette::Base, 0x00FFC0C0);
        piede->addWidget(t);
        return t;
    };
    m_text21 = totale(QStringLiteral("Text21"), QStringLiteral("Presenti"), QStringLiteral("Label23"));
    m_text22 = totale(QStringLiteral("Text22"), QStringLiteral("Deleghe"), QStringLiteral("Label24"));
    m_text23 = totale(QStringLiteral("Text23"), QStringLiteral("Millesimi"), QStringLiteral("Label25"));
    // The two images go at the right end of the totals row.
    creaImmagini(dati, 24);
    piede->addWidget(m_image1);
    piede->addWidget(m_image2);
    colonna->addLayout(piede);

    // The warning about other workstations and the status bar close the column, under the totals.
    creaBarraStato(dati);
    colonna->addWidget(m_avvisoAltrePostazioni);
    colonna->addWidget(m_statusBar2);

    // The frame's application-wide filter passes the picture's mouse moves to eventFilter.
    if (QWidget *sfondo = findChild<QWidget *>(QStringLiteral("ImgZelmi")))
        sfondo->setMouseTracking(true);
}

void Adunata::costruisciMenu()
{
    auto *stampe = new QMenu(QStringLiteral("Stampe"), barraMenu());
    stampe->setObjectName(QStringLiteral("MnuStampe"));
    stampe->menuAction()->setObjectName(QStringLiteral("MnuStampe"));
    // Each action is also added to the window with a window context, so F7 and F12 work whenever
    // the window is active, not only while the menu is open.
    auto voce = [&](const QString &nome, const QString &didascalia, int tasto) {
        auto *azione = new QAction(didascalia, this);
        azione->setObjectName(nome);
        azione->setShortcut(QKeySequence(tasto));
        azione->setShortcutContext(Qt::WindowShortcut);
        addAction(azione);
        stampe->addAction(azione);
        return azione;
    };
    connect(voce(QStringLiteral("MnuMillesimi"), QStringLiteral("Calcola Millesimi"), Qt::Key_F7), &QAction::triggered,
            this, &Adunata::MnuMillesimi_Click);
    connect(voce(QStringLiteral("Munstampaastanze"), QStringLiteral("Stampa Astanze assemblea"), Qt::Key_F12),
            &QAction::triggered, this, &Adunata::Munstampaastanze_Click);
    stampe->addSeparator();
    // The frame's printer set-up and page print, on this window's menu.
    stampe->addAction(voceMenu(QStringLiteral("mnuImposta")));
    stampe->addAction(voceMenu(QStringLiteral("MnuStampa")));
    // Inserted before the MnuEsci action, so Stampe stands ahead of exit in the bar.
    barraMenu()->insertMenu(voceMenu(QStringLiteral("MnuEsci")), stampe);
    // Runs once Stampe is in the bar, after the print commands.
    aggiungiAnagrafica();
}

