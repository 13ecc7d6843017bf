// The voting window's controls and menus.

#include "FrmAstanze.h"

#include "VotazioneNominativa.h"

#include "rollcall/ColoriAppello.h"

#include "condominiums/PannelloDeleghe.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/NameComboBox.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/TextRoom.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WholeAreaCheckBox.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Twips::px;

// VbColor values are 0x00BBGGRR: the colours below are written #RRGGBB beside them.
constexpr quint32 Blu = 0x00C00000;       // #0000C0
constexpr quint32 BluScuro = 0x00800000;  // #000080
constexpr quint32 Giallo = 0x0000FFFF;    // #FFFF00
constexpr quint32 Rosso = 0x000000FF;     // #FF0000
constexpr quint32 Arancio = 0x000080FF;   // #FF8000
constexpr quint32 Ciano = 0x00FFFFC0;     // #C0FFFF
constexpr quint32 ArancioChiaro = 0x00C0E0FF; // #FFE0C0
constexpr quint32 GialloChiaro = 0x00C0FFFF;  // #FFFFC0
constexpr quint32 VerdeChiaro = 0x00C0FFC0;   // #C0FFC0
constexpr quint32 RossoChiaro = 0x008080FF;   // #FF8080
constexpr quint32 GrigioChiaro = 0x00E0E0E0;  // #E0E0E0

// The proxy holder's box, beside the chooser: a name and a surname.
const QString NomeDelegato = QStringLiteral("BIANCHI MARIO");

// Returns a copy of base with only the point size and weight changed, so family and style follow
// the window's font. For example, carattere(font(), 15) gives the window's face at 15 points in
// bold, and carattere(font(), font().pointSizeF()) gives the same size made bold.
QFont carattere(const QFont &base, qreal punti, bool grassetto = true)
{
    QFont f = base;
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

// Builds every multi-line text box of the window the same way. The object name is what the box is
// found by, and the vertical scroll bar stays visible even when the text fits, so the box's width
// does not change as lines are added.
QPlainTextEdit *testoMultiplo(QWidget *genitore, const QString &nome)
{
    auto *t = new QPlainTextEdit(genitore);
    t->setObjectName(nome);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
}

// The voting window's panel: the condominium window's geometry under this window's names.
PannelloDeleghe::Aspetto aspettoPannello()
{
    // Starts from the condominium window's panel and changes only its names. The title is cleared
    // because here Frame3's group box already carries the heading "Deleghe per Edificio". The
    // three label names fill nomiEtichette in the order the panel lists its labels.
    PannelloDeleghe::Aspetto a = PannelloDeleghe::aspettoCondominio();
    a.nome = QStringLiteral("Frame4");
    a.titolo.clear();
    a.nomePulsante = QStringLiteral("Command9");
    a.nomiEtichette = {QStringLiteral("LbLabel(17)"), QStringLiteral("LbLabel(18)"), QStringLiteral("LbLabel(23)")};
    return a;
}

} // namespace

// Lays out the data area as two side-by-side columns over the status rows. Stretch factors 3 and 2
// give the left side (owners) three fifths of the spare width: on 1000 spare pixels, about 600 go
// left and 400 go right, less spacing.
void FrmAstanze::costruisciControlli()
{
    QWidget *dati = areaDati();
    auto *colonna = new QVBoxLayout(dati);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto *aree = new QHBoxLayout;
    aree->addWidget(costruisciSinistra(dati), 3);
    aree->addWidget(costruisciDestra(dati), 2);
    colonna->addLayout(aree, 1);

    // m_label1 is dereferenced just below, so it is styled only after creaBarraStato(dati) has
    // run. The other-workstations notice and the second status bar are stacked under the two
    // columns.
    creaBarraStato(dati);
    m_label1->setAlignment(Qt::AlignCenter);
    Controls::paint(m_label1, QPalette::Window, 0x00FFFF80);
    Controls::paint(m_label1, QPalette::WindowText, 0x00FF0000);
    colonna->addWidget(m_avvisoAltrePostazioni);
    colonna->addWidget(m_statusBar2);
    // Frame2 is built last and parented to the window itself rather than to any layout, so it
    // floats over the other controls.
    costruisciFrame2();
}

// Builds the left column: the current owner's boxes, the owners grid, and a footer with the
// presence filter and the state picture.
QWidget *FrmAstanze::costruisciSinistra(QWidget *genitore)
{
    auto *sinistra = new QWidget(genitore);
    auto *colonna = new QVBoxLayout(sinistra);
    colonna->setContentsMargins(0, 0, 0, 0);

    // The current owner's boxes: the four short ones in a row, each as wide as its heading
    // and its longest value, and the name below them across the whole width, so that a long
    // name shows whole.
    auto *riga = new QGridLayout;
    auto *nome = new QHBoxLayout;
    const QFont grande = carattere(font(), 15);
    AspettoCondomino aspetto;
    aspetto.didascalie = grande;
    aspetto.coloreDidascalie = Blu;
    aspetto.caselle = grande;
    aspetto.coloreCaselle = BluScuro;
    aspetto.lunghezzaCampo = true;
    // ordine reorders the five boxes that creaCaselleCondomino makes. The loop below then reads
    // them by index: indices 0, 1, 2 and 4 go across the top row, and index 3 goes alone on the
    // name row.
    aspetto.ordine = {0, 1, 2, 4, 3};
    const auto caselle = creaCaselleCondomino(sinistra, aspetto);
    int colonnaRiga = 0;
    // Each box takes one grid column, with its heading in row 0 and its value in row 1.
    // colonnaRiga runs from 0 to 3 for the indices 0, 1, 2 and 4.
    for (int i : {0, 1, 2, 4}) {
        riga->addWidget(caselle[i].didascalia, 0, colonnaRiga);
        riga->addWidget(caselle[i].casella, 1, colonnaRiga++);
    }
    nome->addWidget(caselle[3].didascalia);
    nome->addWidget(caselle[3].casella, 1);
    // Column 4 holds nothing and takes all the spare width, so the four boxes keep their natural
    // widths instead of spreading out.
    riga->setColumnStretch(4, 1);
    colonna->addLayout(riga);
    colonna->addLayout(nome);

    colonna->addWidget(creaDidascaliaGriglia(sinistra));
    // The grid's column order is fixed, so the user cannot drag a header to a new place.
    creaGriglia(sinistra)->horizontalHeader()->setSectionsMovable(false);
    colonna->addWidget(m_griglia, 1);

    auto *piede = new QHBoxLayout;
    m_check5 = new QCheckBox(QStringLiteral("F I L T R A   solo presenti o Deleghe"), sinistra);
    m_check5->setObjectName(QStringLiteral("Check5"));
    Controls::paint(m_check5, QPalette::Window, Giallo);
    piede->addWidget(m_check5);
    piede->addStretch(1);
    // The stretches on both sides keep the state picture centred in the space the filter box
    // leaves.
    piede->addWidget(picStatBox());
    piede->addStretch(1);
    colonna->addLayout(piede);
    return sinistra;
}

// Builds the right column: the second set of move buttons, the current owner's roll-call state,
// and the four tabs.
QWidget *FrmAstanze::costruisciDestra(QWidget *genitore)
{
    auto *destra = new QWidget(genitore);
    auto *colonna = new QVBoxLayout(destra);
    colonna->setContentsMargins(0, 0, 0, 0);

    // The upper moves.
    auto *mosse = new QHBoxLayout;
    // The four move buttons, in the order m_navigazione2 keeps them. Index 0 is first, 1 is
    // previous, 2 is next and 3 is last, and each icon comes from the current style.
    const struct { const char *nome; const char *suggerimento; QStyle::StandardPixmap icona; } pulsanti[] = {
        {"cmdFirst2", "vai al primo Record", QStyle::SP_MediaSkipBackward},
        {"cmdPrevious2", "Vai indietro", QStyle::SP_MediaSeekBackward},
        {"cmdNext2", "vai al Prossimo record", QStyle::SP_MediaSeekForward},
        {"cmdLast2", "vai all'ultimo record", QStyle::SP_MediaSkipForward}};
    // The stretches on both sides centre the four buttons.
    mosse->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        m_navigazione2[i] = Controls::iconButton(destra, QString::fromLatin1(pulsanti[i].nome), pulsanti[i].icona,
                                                 {.toolTip = QString::fromLatin1(pulsanti[i].suggerimento)});
        mosse->addWidget(m_navigazione2[i]);
    }
    mosse->addStretch(1);
    colonna->addLayout(mosse);

    // The roll-call state of the current owner.
    auto *stato = new QWidget(destra);
    auto *g = new QGridLayout(stato);
    g->setContentsMargins(0, 0, 0, 0);
    const QFont grande = carattere(font(), 15);
    // indice becomes the heading's object name, LbLabel(n). riga and col place each heading in the
    // state grid, so "Delegato" sits on row 2, over the holder's row that follows.
    const struct { int indice; const char *testo; int riga; int col; } titoli[] = {
        {6, "Presenza", 0, 0}, {14, "Delega", 0, 1}, {10, DidascaliaData, 0, 3}, {15, "Delegato", 2, 0}};
    for (const auto &t : titoli) {
        QLabel *l = Controls::label(stato, QStringLiteral("LbLabel(%1)").arg(t.indice), QString::fromLatin1(t.testo));
        l->setFont(grande);
        g->addWidget(l, t.riga, t.col);
    }
    // Each option's id in the group equals its index, 0 to 2.
    m_opzioni = new QButtonGroup(this);
    const char *testiOpzioni[3] = {"Presenza", "Delega", "nessuno"};
    for (int i = 0; i < 3; ++i) {
        m_option1[i] = new QRadioButton(QString::fromLatin1(testiOpzioni[i]), stato);
        m_option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        m_opzioni->addButton(m_option1[i], i);
        // Only Presenza and Delega are placed, in columns 0 and 1. The third option is in the
        // group but hidden, so checking it leaves neither shown option checked.
        if (i < 2)
            g->addWidget(m_option1[i], 1, i);
        else
            m_option1[i]->hide();
    }
    // The X in column 2 marks the owner absent. neverDefault keeps Enter in a box from pressing
    // it.
    m_command6 = Controls::button(stato, QStringLiteral("Command6"), QStringLiteral("X"),
                                  {.toolTip = QStringLiteral("Mette Assente il Condomino"), .neverDefault = true});
    Controls::paint(m_command6, QPalette::Button, Rosso);
    g->addWidget(m_command6, 1, 2);
    // These two check boxes are created but never shown. They keep the presence and proxy state
    // under the names CkFields(5) and Delega.
    m_ckPresenza = new QCheckBox(stato);
    m_ckPresenza->setObjectName(QStringLiteral("CkFields(5)"));
    m_ckPresenza->hide();
    m_delega = new QCheckBox(stato);
    m_delega->setObjectName(QStringLiteral("Delega"));
    m_delega->hide();
    QLineEdit *data = Controls::textBox(stato, QStringLiteral("TxtFields(9)"));
    data->setFont(grande);
    // The presence date is bound to the DATAPRESENZA field at index 9. It sits in column 3, under
    // the date heading.
    registraCampo(data, QStringLiteral("DATAPRESENZA"), 9);
    g->addWidget(data, 1, 3);

    QLineEdit *delegato = Controls::textBox(stato, QStringLiteral("TxtFields(6)"));
    delegato->setFont(grande);
    delegato->setAlignment(Qt::AlignCenter);
    registraCampo(delegato, QStringLiteral("Delegato"), 6);
    // Width is kept for a sample name and surname, so a usual holder's name is not clipped.
    TextRoom::reserve(delegato, {NomeDelegato});
    // The holder's row across the state's width: the name, the chooser, the counter.
    auto *contatore = new QHBoxLayout;
    contatore->addWidget(delegato, 3);
    creaSceltaDelegato(stato);
    Controls::paint(m_combo2, QPalette::Text, Blu);
    contatore->addWidget(m_combo2, 2);
    QLabel *label6 = Controls::label(stato, QStringLiteral("Label6"), QStringLiteral("N.°"));
    label6->setToolTip(QStringLiteral("Numero Deleghe"));
    m_text8 = Controls::textBox(stato, QStringLiteral("Text8"), QString(), {.readOnly = true});
    m_text8->setAlignment(Qt::AlignCenter);
    // The proxy counter is capped at 900 twips (converted by px), so it does not take the name's
    // room.
    m_text8->setMaximumWidth(px(900));
    contatore->addWidget(label6);
    contatore->addWidget(m_text8);
    g->addLayout(contatore, 3, 0, 1, 4);
    // Command7 is created and hidden at once, and no pointer to it is kept. It exists only as a
    // child named Command7.
    Controls::button(stato, QStringLiteral("Command7"), QStringLiteral("Filtra"), {.neverDefault = true})->hide();
    colonna->addWidget(stato);

    // The tabs are added in index order: 0 agenda, 1 vote, 2 search and filters, 3 proxies.
    m_ssTab1 = new QTabWidget(destra);
    m_ssTab1->setObjectName(QStringLiteral("SSTab1"));
    m_ssTab1->addTab(costruisciSchedaOrdine(), QStringLiteral("Ordine giorno"));
    m_ssTab1->addTab(costruisciSchedaVotazione(), QStringLiteral("Votazione"));
    m_ssTab1->addTab(costruisciSchedaRicerca(), QStringLiteral(" Ricerca e filtri"));
    m_ssTab1->addTab(costruisciSchedaDeleghe(), QStringLiteral("Deleghe"));
    colonna->addWidget(m_ssTab1, 1);
    return destra;
}

// Builds the agenda tab: the point's text, the unanimity and postponement marks, the agenda grid,
// the live totals and the point's hidden ids.
QWidget *FrmAstanze::costruisciSchedaOrdine()
{
    auto *scheda = new QWidget;
    auto *g = new QGridLayout(scheda);
    m_text6 = testoMultiplo(scheda, QStringLiteral("Text6"));
    // The point's text fills rows 0 to 2 of the first four columns. The marks and the reset button
    // take columns 4 and 5 beside it.
    g->addWidget(m_text6, 0, 0, 3, 4);

    QLabel *label10 = Controls::label(scheda, QStringLiteral("Label10"), QStringLiteral("Unanimità "));
    Controls::paint(label10, QPalette::Window, Ciano);
    m_check6 = new QCheckBox(scheda);
    m_check6->setObjectName(QStringLiteral("Check6"));
    Controls::paint(m_check6, QPalette::Window, Ciano);
    // The unanimity box only shows state, because the user cannot tick it here.
    m_check6->setEnabled(false);
    QLabel *label11 = Controls::label(scheda, QStringLiteral("Label11"), QStringLiteral("Rimandato   "));
    Controls::paint(label11, QPalette::Window, ArancioChiaro);
    m_check7 = new QCheckBox(scheda);
    m_check7->setObjectName(QStringLiteral("Check7"));
    Controls::paint(m_check7, QPalette::Window, ArancioChiaro);
    g->addWidget(label10, 0, 4);
    g->addWidget(m_check6, 0, 5);
    g->addWidget(label11, 1, 4);
    g->addWidget(m_check7, 1, 5);
    m_azzeraVotazione = Controls::button(
        scheda, QStringLiteral("AzzeraVotazione"), QStringLiteral("Resetta Votazione"),
        {.toolTip = QStringLiteral("Ad ogni nuovo Punto O.d.g. azzerare la votazione"), .neverDefault = true});
    Controls::paint(m_azzeraVotazione, QPalette::Button, Arancio);
    g->addWidget(m_azzeraVotazione, 2, 4, 1, 2);

    // The agenda grid is read-only and spans all six columns under the text.
    m_grigliaOrdine = grigliaSolaLettura(scheda, QStringLiteral("MyGriglianew"));
    g->addWidget(m_grigliaOrdine, 3, 0, 1, 6);

    auto *totali = new QHBoxLayout;
    // The totals are the window's own size, only bold.
    const QFont grassetto = carattere(font(), font().pointSizeF());
    // Each total is a heading followed by a read-only, bold, centred box, capped at 1500 twips and
    // painted with the majority colour. It is returned so the caller can keep it in m_text21,
    // m_text22 or m_text23.
    auto totale = [&](const QString &nome, const QString &didascalia, const QString &nomeEtichetta) {
        totali->addWidget(Controls::label(scheda, nomeEtichetta, didascalia));
        QLineEdit *t = Controls::textBox(scheda, nome, QString(), {.readOnly = true});
        t->setFont(grassetto);
        t->setAlignment(Qt::AlignCenter);
        t->setMaximumWidth(px(1500));
        Controls::paint(t, QPalette::Base, ColoriAppello::MaggioranzaRaggiunta);
        Controls::paint(t, QPalette::Text, 0x00FF0000);
        totali->addWidget(t);
        return t;
    };
    m_text21 = totale(QStringLiteral("Text21"), QStringLiteral("Presenti"), QStringLiteral("Label23"));
    m_text22 = totale(QStringLiteral("Text22"), QStringLiteral("Deleghe"), QStringLiteral("Label24"));
    m_text23 = totale(QStringLiteral("Text23"), QStringLiteral("Millesimi"), QStringLiteral("Label25"));
    // The thousandths box keeps room for MillesimiLunghi, so the longest figure shows whole.
    TextRoom::reserve(m_text23, {MillesimiLunghi});
    // The two images follow the three totals on the same row, and the final stretch keeps them to
    // the left.
    creaImmagini(scheda, 32);
    totali->addWidget(m_image1);
    totali->addWidget(m_image2);
    totali->addStretch(1);
    g->addLayout(totali, 4, 0, 1, 6);

    // The point's ids, hidden.
    const struct { QLineEdit **casella; const char *nome; const char *etichetta; const char *testo; } ids[] = {
        {&m_text9, "Text9", "Label7", "id"}, {&m_text10, "Text10", "Label8", "cond"}, {&m_text11, "Text11", "Label9", "IdAss"}};
    // Each entry writes its new box through its member's address, so m_text9, m_text10 and
    // m_text11 are set. Both the label and the box are hidden, but they still hold the point's id,
    // its cond value and its IdAss value.
    for (const auto &i : ids) {
        Controls::label(scheda, QString::fromLatin1(i.etichetta), QString::fromLatin1(i.testo))->hide();
        *i.casella = Controls::textBox(scheda, QString::fromLatin1(i.nome), QString(), {.readOnly = true});
        (*i.casella)->hide();
    }
    return scheda;
}

// Builds the vote tab: the point's text and premise, the owner search, the postponement notice,
// the yes/no/abstain boxes, and the panel for the vote by candidate.
QWidget *FrmAstanze::costruisciSchedaVotazione()
{
    auto *scheda = new QWidget;
    auto *colonna = new QVBoxLayout(scheda);

    m_ssTab2 = new QTabWidget(scheda);
    m_ssTab2->setObjectName(QStringLiteral("SSTab2"));
    m_text7 = testoMultiplo(scheda, QStringLiteral("Text7"));
    // The agenda text on this tab is read-only, while the premise box beside it stays editable.
    m_text7->setReadOnly(true);
    m_text13 = testoMultiplo(scheda, QStringLiteral("Text13"));
    auto *unanimita = new QWidget;
    auto *u = new QVBoxLayout(unanimita);
    m_command8 = Controls::button(unanimita, QStringLiteral("Command8"), QStringLiteral("Votazione All'unanimità"),
                                  {.neverDefault = true});
    Controls::paint(m_command8, QPalette::Button, Giallo);
    u->addWidget(m_command8);
    u->addStretch(1);
    m_ssTab2->addTab(m_text7, QStringLiteral("Ordine del Giorno"));
    m_ssTab2->addTab(m_text13, QStringLiteral("Premessa"));
    m_ssTab2->addTab(unanimita, QStringLiteral("&Votazione Unanimità"));
    colonna->addWidget(m_ssTab2, 1);

    auto *ricerca = new QHBoxLayout;
    // The search combo starts hidden, so only the Ricerca button shows at first.
    m_command11 =
        Controls::button(scheda, QStringLiteral("Command11"), QStringLiteral("Ricerca"), {.neverDefault = true});
    m_combo3 = elencoNomi(scheda, QStringLiteral("Combo3"));
    m_combo3->setFont(carattere(font(), 9.75));
    m_combo3->hide();
    ricerca->addWidget(m_command11);
    ricerca->addWidget(m_combo3, 1);
    colonna->addLayout(ricerca);

    // The postponement notice starts hidden.
    m_label12 =
        Controls::label(scheda, QStringLiteral("Label12"),
                        QStringLiteral("* Impossibile procedere a votazione - il punto O.d.G. è stato rimandato *"));
    m_label12->setFrameShape(QFrame::Box);
    m_label12->setFont(carattere(font(), 9.75));
    Controls::paint(m_label12, QPalette::Window, GialloChiaro);
    m_label12->hide();
    colonna->addWidget(m_label12);

    // The vote: laid out, wired with the vote.
    m_frame1 = new QGroupBox(QStringLiteral("Votazione "), scheda);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setToolTip(QStringLiteral(
        "i check di VOTAZIONE sono abilitati solamente se la PRESENZA o DELEGA sono attivi     "));
    auto *g = new QGridLayout(m_frame1);
    // One background per column: 0 is yes, 1 is no and 2 is abstain. The same colour is used for
    // the heading, the vote box and the pad under it.
    const quint32 colori[3] = {VerdeChiaro, RossoChiaro, GrigioChiaro};
    // One row per vote column. etichetta, risultato and esito become the names LbLabel(n),
    // LbLabel(n) and Label(n), so column 0 gets LbLabel(7), LbLabel(0) and Label2. sfondo and
    // testo colour the sum box Text1 to Text3.
    const struct { int etichetta; const char *titolo; const char *voto; int risultato; const char *testoRisultato; int esito; const char *testoEsito; quint32 sfondo; quint32 testo; } voti[] = {
        {7, "Approva    ", " SI", 0, "Approva", 2, "   <== OK          ", 0x0000C000, Giallo},
        {8, "Non Approva", " NO", 11, "Non Approva", 3, "   <== KO          ", Rosso, Giallo},
        {9, "Astenuto", "NI", 12, "Astenuto", 4, "   <== KO          ", 0x00C0C0C0, Blu}};
    const quint32 esiti[3] = {0x0000FF00, Rosso, 0x00C0C0C0};
    for (int i = 0; i < 3; ++i) {
        QLabel *titolo = Controls::label(m_frame1, QStringLiteral("LbLabel(%1)").arg(voti[i].etichetta),
                                         QString::fromLatin1(voti[i].titolo));
        titolo->setFrameShape(QFrame::Box);
        Controls::paint(titolo, QPalette::Window, colori[i]);
        g->addWidget(titolo, 0, i);
        // Its whole coloured box takes the click, not only the square and the word.
        m_check[i] = new WholeAreaCheckBox(QString::fromLatin1(voti[i].voto), m_frame1);
        m_check[i]->setObjectName(QStringLiteral("check%1").arg(i + 1));
        m_check[i]->setFont(carattere(font(), 15));
        Controls::paint(m_check[i], QPalette::Window, colori[i]);
        Controls::paint(m_check[i], QPalette::WindowText, Blu);
        // The vote boxes start disabled.
        m_check[i]->setEnabled(false);
        g->addWidget(m_check[i], 1, i);
        // The pad (Label14 to Label16) carries the column colour behind the sum caption. The
        // caption uses a fixed-width font, so the counts it shows line up.
        QLabel *pad = Controls::label(m_frame1, QStringLiteral("Label%1").arg(14 + i), QString());
        Controls::paint(pad, QPalette::Window, colori[i]);
        m_didascaliaSomma[i] = Controls::label(pad, QStringLiteral("LbLabel(%1)").arg(voti[i].risultato),
                                               QString::fromLatin1(voti[i].testoRisultato));
        m_didascaliaSomma[i]->setFont(QFont(QStringLiteral("Lucida Console"), 9, QFont::Bold));
        auto *padLayout = new QVBoxLayout(pad);
        padLayout->setContentsMargins(2, 0, 2, 0);
        padLayout->addWidget(m_didascaliaSomma[i]);
        g->addWidget(pad, 2, i);
        m_risultato[i] =
            Controls::textBox(m_frame1, QStringLiteral("Text%1").arg(i + 1), QString(), {.readOnly = true});
        m_risultato[i]->setAlignment(Qt::AlignRight);
        Controls::paint(m_risultato[i], QPalette::Base, voti[i].sfondo);
        Controls::paint(m_risultato[i], QPalette::Text, voti[i].testo);
        g->addWidget(m_risultato[i], 3, i);
        m_esito[i] = Controls::label(m_frame1, QStringLiteral("Label%1").arg(voti[i].esito),
                                     QString::fromLatin1(voti[i].testoEsito));
        Controls::paint(m_esito[i], QPalette::Window, esiti[i]);
        // The result appearing does not move the boxes under the user's pointer.
        QSizePolicy politica = m_esito[i]->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        m_esito[i]->setSizePolicy(politica);
        m_esito[i]->hide();
        g->addWidget(m_esito[i], 4, i);
    }
    // The doubled && shows a single & on the button. The button spans the three vote columns on
    // row 5.
    m_command1 = Controls::button(m_frame1, QStringLiteral("Command1"), QStringLiteral("Salva && Stampa verbale"),
                                  {.toolTip = QStringLiteral("Salva e Stampa Verbale"), .neverDefault = true});
    Controls::paint(m_command1, QPalette::Button, Giallo);
    g->addWidget(m_command1, 5, 0, 1, 3);
    colonna->addWidget(m_frame1);

    // The vote by candidate, over the vote boxes when shown.
    m_frame6 = new QGroupBox(m_frame1);
    m_frame6->setObjectName(QStringLiteral("Frame6"));
    auto *f6 = new QGridLayout(m_frame6);
    f6->addWidget(Controls::label(m_frame6, QStringLiteral("Label19"), QStringLiteral("Specifica Votazione")), 0, 0);
    m_combo4 = elencoNomi(m_frame6, QStringLiteral("Combo4"));
    // The candidate box starts with the no-choice item as its only entry, and its text cannot be
    // edited.
    m_combo4->addItem(VotazioneNominativa::nessunaScelta());
    m_combo4->lineEdit()->setReadOnly(true);
    f6->addWidget(m_combo4, 0, 1);
    // The stored choice is kept in a hidden box bound to NomeScelto at index 7.
    QLineEdit *scelto = Controls::textBox(m_frame6, QStringLiteral("TxtFields(7)"), QString(), {.readOnly = true});
    scelto->hide();
    registraCampo(scelto, QStringLiteral("NomeScelto"), 7);
    f6->addWidget(Controls::label(m_frame6, QStringLiteral("Label20"), QStringLiteral("Risultato Votazione")), 1, 0);
    m_list1 = new QListWidget(m_frame6);
    m_list1->setObjectName(QStringLiteral("List1"));
    f6->addWidget(m_list1, 2, 0, 1, 2);
    m_command12 = Controls::button(m_frame6, QStringLiteral("Command12"), QStringLiteral("Salva && Stampa verbale"),
                                   {.toolTip = QStringLiteral("Salva e Stampa Verbale"), .neverDefault = true});
    Controls::paint(m_command12, QPalette::Button, Giallo);
    f6->addWidget(m_command12, 3, 0, 1, 2);
    // Opaque: it covers the yes/no boxes while shown.
    m_frame6->setAutoFillBackground(true);
    // The panel starts disabled and hidden.
    m_frame6->setEnabled(false);
    m_frame6->hide();

    auto *nominativo = new QHBoxLayout;
    m_sceltaNome = new QCheckBox(QStringLiteral("Votazione scelta Nominativo "), scheda);
    m_sceltaNome->setObjectName(QStringLiteral("SceltaNome"));
    m_sceltaNome->setToolTip(QStringLiteral("Votazione su 2 o piu preventivi ditte differenti"));
    // The vote by candidate cannot be switched on until the box is enabled.
    m_sceltaNome->setEnabled(false);
    m_command10 = Controls::button(
        scheda, QStringLiteral("Command10"), QStringLiteral("Cancella tutte le scelte"),
        {.toolTip = QStringLiteral("Resetta tutte le votazioni effettuate per un ordine del giorno con piu "
                                   "elementi da votare"),
         .neverDefault = true});
    nominativo->addWidget(m_sceltaNome);
    nominativo->addWidget(m_command10);
    colonna->addLayout(nominativo);
    return scheda;
}

// Builds the search tab: the owner search combo, its result grid, and the building filter with its
// select and clear buttons.
QWidget *FrmAstanze::costruisciSchedaRicerca()
{
    auto *scheda = new QWidget;
    auto *colonna = new QVBoxLayout(scheda);
    colonna->addWidget(Controls::label(scheda, QStringLiteral("LbLabel(13)"), QStringLiteral("Ricerca condomino")));
    m_combo1 = elencoNomi(scheda, QStringLiteral("Combo1"));
    m_combo1->setFont(carattere(font(), 13.5));
    Controls::paint(m_combo1, QPalette::Text, BluScuro);
    colonna->addWidget(m_combo1);
    m_griglia2 = grigliaSolaLettura(scheda, QStringLiteral("MyGriglia2"));
    colonna->addWidget(m_griglia2, 1);

    auto *linea = new QFrame(scheda);
    linea->setObjectName(QStringLiteral("Line1"));
    linea->setFrameShape(QFrame::HLine);
    colonna->addWidget(linea);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(Controls::label(scheda, QStringLiteral("Label5"), QStringLiteral("Filtra Palazzina")));
    m_text5 = Controls::textBox(scheda, QStringLiteral("Text5"));
    // As long as a building code.
    m_text5->setMaxLength(4);
    m_text5->setAlignment(Qt::AlignCenter);
    m_text5->setMaximumWidth(px(900));
    filtro->addWidget(m_text5);
    // Seleziona applies the building typed in Text5, and the second button clears it.
    m_command2 =
        Controls::button(scheda, QStringLiteral("Command2"), QStringLiteral("Seleziona"), {.neverDefault = true});
    m_command3 = Controls::button(scheda, QStringLiteral("Command3"), QStringLiteral("Cancella Filtro Palazzina"),
                                  {.neverDefault = true});
    filtro->addWidget(m_command2);
    filtro->addWidget(m_command3);
    filtro->addStretch(1);
    colonna->addLayout(filtro);
    return scheda;
}

// Builds the proxies tab, which shows the proxy panel inside the Frame3 group box.
QWidget *FrmAstanze::costruisciSchedaDeleghe()
{
    auto *scheda = new QWidget;
    auto *colonna = new QVBoxLayout(scheda);
    m_frame3 = new QGroupBox(QStringLiteral("Deleghe per Edificio"), scheda);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    m_pannello = new PannelloDeleghe(aspettoPannello(), m_frame3);
    // The panel is placed by hand, 300 twips down so it clears the group box's title. It is not in
    // a layout, so the frame's minimum height must be its height plus 450 twips, or the frame
    // would shrink and clip it.
    m_pannello->move(0, px(300));
    m_frame3->setMinimumHeight(m_pannello->height() + px(450));
    // Runs only once m_pannello exists.
    collegaPannello();
    colonna->addWidget(m_frame3);
    colonna->addStretch(1);
    return scheda;
}

// The minutes panel is parented to the window but kept out of every layout, so its fixed size is
// set here in twips.
void FrmAstanze::costruisciFrame2()
{
    // The minutes panel, shown over the window by the vote.
    m_frame2 = new QGroupBox(QStringLiteral("*  Votazione Punto Ordine del giorno   *   "), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setToolTip(QStringLiteral("Inserire prima  il testo all'ordine del giorno"));
    Controls::paint(m_frame2, QPalette::Window, ArancioChiaro);
    m_frame2->resize(px(9975), px(6165));
    auto *g = new QGridLayout(m_frame2);
    m_command4 = Controls::button(m_frame2, QStringLiteral("Command4"), QStringLiteral("X"), {.neverDefault = true});
    Controls::paint(m_command4, QPalette::Button, Rosso);
    g->addWidget(m_command4, 0, 3, Qt::AlignRight);
    m_text4 = testoMultiplo(m_frame2, QStringLiteral("Text4"));
    // The two texts start as real content rather than placeholders. A print with nothing typed
    // therefore uses them as written.
    m_text4->setPlainText(QStringLiteral("(Inserisci testo ordine del giorno) ....\n"));
    Controls::paint(m_text4, QPalette::Base, GialloChiaro);
    g->addWidget(m_text4, 1, 0, 1, 4);
    g->addWidget(Controls::label(m_frame2, QStringLiteral("Label13"), QStringLiteral("Premessa")), 2, 0);
    m_text12 = testoMultiplo(m_frame2, QStringLiteral("Text12"));
    m_text12->setPlainText(QStringLiteral("Premessa"));
    Controls::paint(m_text12, QPalette::Base, GialloChiaro);
    g->addWidget(m_text12, 3, 0, 1, 4);
    g->addWidget(Controls::label(m_frame2, QStringLiteral("Label17"), QStringLiteral("Margine sx")), 4, 0);
    m_text14 = Controls::textBox(m_frame2, QStringLiteral("Text14"));
    // The left margin and line length start at 10 and 80. They are typed as text, so the boxes do
    // not restrict them to numbers.
    m_text14->setText(QStringLiteral("10"));
    m_text14->setAlignment(Qt::AlignCenter);
    g->addWidget(m_text14, 4, 1);
    g->addWidget(Controls::label(m_frame2, QStringLiteral("Label18"), QStringLiteral("Lunghezza riga")), 4, 2);
    m_text15 = Controls::textBox(m_frame2, QStringLiteral("Text15"));
    m_text15->setText(QStringLiteral("80"));
    m_text15->setAlignment(Qt::AlignCenter);
    g->addWidget(m_text15, 4, 3);
    m_check4 = new QCheckBox(QStringLiteral("Specifica Condomini"), m_frame2);
    m_check4->setObjectName(QStringLiteral("Check4"));
    m_check4->setToolTip(QStringLiteral("Elenca nella stampa i condomini e relativi millesimi"));
    // By default, the owners and their thousandths are listed in the print.
    m_check4->setChecked(true);
    g->addWidget(m_check4, 5, 0, 1, 2);
    m_command5 = Controls::button(m_frame2, QStringLiteral("Command5"), QStringLiteral("Salva e Stampa Votazione"),
                                  {.neverDefault = true});
    g->addWidget(m_command5, 5, 2, 1, 2);
    // The panel starts hidden.
    m_frame2->hide();
}

// Builds the "Votazioni e Verbali" menu, including the frame's print items, and places it before
// the exit menu.
void FrmAstanze::costruisciMenu()
{
    auto *menu = new QMenu(QStringLiteral("&Votazioni e Verbali"), barraMenu());
    menu->setObjectName(QStringLiteral("MnuVotazioni"));
    menu->menuAction()->setObjectName(QStringLiteral("MnuVotazioni"));
    // For a non-zero tasto, the shortcut is set and the action is added to the window, so the key
    // works anywhere in this window even when the menu is closed. For tasto 0, no shortcut is set
    // and the action is not added.
    auto voce = [&](const QString &nome, const QString &didascalia, int tasto, auto comando) {
        auto *azione = new QAction(didascalia, this);
        azione->setObjectName(nome);
        if (tasto) {
            azione->setShortcut(QKeySequence(tasto));
            azione->setShortcutContext(Qt::WindowShortcut);
            addAction(azione);
        }
        // comando is a member pointer deduced through auto, so any FrmAstanze slot taking no
        // arguments fits.
        connect(azione, &QAction::triggered, this, comando);
        menu->addAction(azione);
        return azione;
    };
    // Each separator gets a name, so it can be found by object name like the items are.
    auto separatore = [&](const QString &nome) { menu->addSeparator()->setObjectName(nome); };
    voce(QStringLiteral("mnuVotazioneUnanimita"), QStringLiteral("Votazione Unanimità"), Qt::Key_F2,
         &FrmAstanze::mnuVotazioneUnanimita_Click);
    voce(QStringLiteral("mnuvotastampa"), QStringLiteral("Salva  Punto O.d.G  e STAMPA"), Qt::Key_F3,
         &FrmAstanze::mnuvotastampa_Click);
    separatore(QStringLiteral("MnuAddVotazioni"));
    voce(QStringLiteral("mnuAnnullavotazione"), QStringLiteral("Resetta Votazione di questo  O.d.G."), Qt::Key_F5,
         &FrmAstanze::mnuAnnullavotazione_Click);
    // F6 and F11 reach their commands through the window's keys, whatever the items' state.
    m_mnuRipristina = voce(QStringLiteral("mnuRipristina"), QStringLiteral("Ripristina Stato votazione presente O.d.G."), 0,
                           &FrmAstanze::mnuRipristina_Click);
    // This is set after voce, so the menu shows F6 even though voce neither registered the
    // shortcut nor added the action to the window.
    m_mnuRipristina->setShortcut(QKeySequence(Qt::Key_F6));
    separatore(QStringLiteral("mnuAddBar4"));
    voce(QStringLiteral("MnuMillesimi"), QStringLiteral("Calcola Millesimi"), Qt::Key_F7, &FrmAstanze::MnuMillesimi_Click);
    separatore(QStringLiteral("mm"));
    voce(QStringLiteral("mnuVisualizza"), QStringLiteral("Visualizza Verbale Ordine del giorno"), Qt::Key_F9,
         &FrmAstanze::mnuVisualizza_Click);
    m_mnuSalvaVerbaleModificato = voce(QStringLiteral("mnuSalvaVerbaleModificato"),
                                       QStringLiteral("Salva Modifiche apportate al verbale"), 0,
                                       &FrmAstanze::mnuSalvaVerbaleModificato_Click);
    m_mnuSalvaVerbaleModificato->setShortcut(QKeySequence(Qt::Key_F11));
    separatore(QStringLiteral("mnuAddBar3"));
    // The frame's printer set-up and page print (F8 through the frame's keys).
    menu->addAction(voceMenu(QStringLiteral("mnuImposta")));
    menu->addAction(voceMenu(QStringLiteral("MnuStampa")));
    voce(QStringLiteral("Munstampaastanze"), QStringLiteral("Stampa Astanze assemblea"), Qt::Key_F12,
         &FrmAstanze::Munstampaastanze_Click);
    // The new menu is inserted before the exit menu, so exit stays last on the bar.
    barraMenu()->insertMenu(voceMenu(QStringLiteral("MnuEsci")), menu);
    // Runs after the new menu has been inserted on the bar.
    aggiungiAnagrafica();
}
