#include "Adunata.h"

#include "ColoriAppello.h"
#include "ConteggioDeleghe.h"
#include "CorrezioneUnita.h"
#include "ElencoPresenti.h"
#include "ModelloGrigliaAppello.h"
#include "RicercaAnagrafica.h"
#include "TabellaPalazzine.h"

#include "condominiums/PannelloDeleghe.h"

#include "recordform/DomandaSistema.h"

#include "startup/ErrorLog.h"
#include "startup/MessaggioSfondo.h"
#include "startup/SharedVariables.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/SharedConnection.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/VbColor.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Ok = QStringLiteral("OK!");
const QString ModificaAnagrafica = QStringLiteral("Modifica Anagrafica");
const QString SalvaModifica = QStringLiteral("Salva Modifica ");
const QString SuggerimentoGriglia = QStringLiteral("Doppio click per posizionarsi sul record");

int px(int twips)
{
    return qRound(twips / 15.0);
}

// The roll call's panel: narrower columns, centred on the tab.
PannelloDeleghe::Aspetto aspettoPannello()
{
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
    a.coloreTesto = 0x00800000;
    return a;
}

RecordForm::Impostazioni impostazioni(const ContestoAppello &contesto)
{
    RecordForm::Impostazioni i;
    i.nomeFinestra = QString::fromLatin1(Adunata::NomeFinestra);
    i.tabella = QStringLiteral("ANAGRAFICA");
    const int idCondominio = contesto.idCondominio;
    i.apertura = [idCondominio](Connection &db, AppError *errore) {
        return RicercaAnagrafica::apriUnita(db, idCondominio, errore);
    };
    i.didascalia = contesto.didascaliaFinestra();
    i.statoSenzaSpazio = true;
    i.menuRecord = false;
    i.soloTastiStampaEsc = true;
    i.avvisoDelChiamante = true;
    i.controlliIniziali = false;
    i.didascaliaConSorgente = false;
    return i;
}

void colora(QWidget *w, QPalette::ColorRole ruolo, quint32 colore)
{
    QPalette p = w->palette();
    p.setColor(ruolo, VbColor::toColor(colore));
    w->setPalette(p);
}

QLabel *etichetta(QWidget *genitore, const QString &testo, const QString &nome = QString())
{
    auto *l = new QLabel(testo, genitore);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    colora(l, QPalette::WindowText, 0x00800000);
    return l;
}

} // namespace

Adunata::Adunata(const ContestoAppello &contesto, QWidget *parent)
    : RecordForm(impostazioni(contesto), parent), m_contesto(contesto)
{
    // The load's first step: the voting window reads it.
    Shared::FormCaricato = true;
    m_inCaricamento = true;
    setSizeGripEnabled(true);
    costruisciControlli();
    costruisciMenu();
    resize(px(13680), px(9435));
    carica();
    collegaDati();
}

Adunata::~Adunata()
{
    // The controls let go of the units before the recordset goes.
    m_griglia->setModel(nullptr);
    m_modello.reset();
    m_appello.reset();
}

void Adunata::apri(QWidget *parent, const ContestoAppello &contesto)
{
    Adunata finestra(contesto, parent);
    finestra.exec();
}

// ---- Building ----------------------------------------------------------------------

void Adunata::costruisciControlli()
{
    QWidget *dati = areaDati();
    auto *colonna = new QVBoxLayout(dati);
    colonna->setContentsMargins(0, 0, 0, 0);
    QFont grassetto = font();
    grassetto.setBold(true);

    // The search by name.
    auto *ricerca = new QHBoxLayout;
    m_combo3 = new QComboBox(dati);
    m_combo3->setObjectName(QStringLiteral("Combo3"));
    m_combo3->setEditable(true);
    m_combo3->setInsertPolicy(QComboBox::NoInsert);
    QFont grande = grassetto;
    grande.setPointSize(15);
    m_combo3->setFont(grande);
    m_command11 = new QPushButton(QStringLiteral("Ricerca"), dati);
    m_command11->setObjectName(QStringLiteral("Command11"));
    m_command11->setAutoDefault(false);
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
    auto casella = [&](int indice, bool bloccata) {
        auto *c = new QLineEdit(frame1);
        c->setObjectName(QStringLiteral("TxtFields(%1)").arg(indice));
        c->setReadOnly(bloccata);
        return c;
    };
    const struct { int indice; const char *campo; const char *didascalia; } campi[] = {
        {0, "Palazzina", "Edificio"}, {1, "Scala", "scala"}, {2, "Interno", "interno"},
        {3, "Nominativo", "Nominativo"}, {4, "Millesimi", "Millesimi"}};
    for (int i = 0; i < 5; ++i) {
        QLineEdit *c = casella(campi[i].indice, true);
        c->setFont(casellaFont);
        const int riga = i < 3 ? 0 : 2;
        const int col = i < 3 ? i : (i == 3 ? 0 : 2);
        g->addWidget(etichetta(frame1, QString::fromLatin1(campi[i].didascalia)), riga, col, 1, i == 3 ? 2 : 1);
        g->addWidget(c, riga + 1, col, 1, i == 3 ? 2 : 1);
        registraCampo(c, QString::fromLatin1(campi[i].campo), campi[i].indice);
    }
    QLineEdit *id = casella(5, true);
    id->hide();
    registraCampo(id, QStringLiteral("ID"), 5);
    QLineEdit *delegato = casella(6, false);
    QLineEdit *data = casella(9, false);
    registraCampo(delegato, QStringLiteral("Delegato"), 6);
    registraCampo(data, QStringLiteral("DATAPRESENZA"), 9);
    g->addWidget(etichetta(frame1, QStringLiteral("Data Assemblea")), 0, 3);
    g->addWidget(data, 1, 3);

    m_ckPresenza = new QCheckBox(frame1);
    m_ckPresenza->setObjectName(QStringLiteral("CkFields(5)"));
    m_ckPresenza->hide();
    m_delega = new QCheckBox(QStringLiteral("RsNew!ID"), frame1);
    m_delega->setObjectName(QStringLiteral("Delega"));
    m_delega->hide();

    // The options on their pads.
    m_opzioni = new QButtonGroup(this);
    const char *testiOpzioni[3] = {"Presenza", "Delega", "nessuno"};
    auto *stato = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_option1[i] = new QRadioButton(QString::fromLatin1(testiOpzioni[i]));
        m_option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        m_option1[i]->setFont(grassetto);
        m_opzioni->addButton(m_option1[i], i);
        if (i < 2) {
            m_label2[i] = new QLabel(frame1);
            m_label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
            m_label2[i]->setAutoFillBackground(true);
            auto *pad = new QHBoxLayout(m_label2[i]);
            pad->addWidget(m_option1[i]);
            stato->addWidget(m_label2[i]);
        } else {
            m_option1[i]->setParent(frame1);
            m_option1[i]->hide();
        }
    }
    m_command6 = new QPushButton(QStringLiteral("X (No Presente)"), frame1);
    m_command6->setObjectName(QStringLiteral("Command6"));
    m_command6->setToolTip(QStringLiteral("Mette Assente il Condomino"));
    m_command6->setAutoDefault(false);
    m_command6->setAutoFillBackground(true);
    colora(m_command6, QPalette::Button, 0x000000FF);
    stato->addWidget(m_command6);
    g->addLayout(stato, 3, 3, 1, 1);

    m_combo2 = new QComboBox(frame1);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->setEditable(true);
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    QFont medio = grassetto;
    medio.setPointSizeF(13.5);
    m_combo2->setFont(medio);
    g->addWidget(etichetta(frame1, QStringLiteral("Delegato")), 4, 0);
    g->addWidget(delegato, 5, 0, 1, 2);
    g->addWidget(m_combo2, 5, 2);
    auto *contatore = new QHBoxLayout;
    auto *label6 = etichetta(frame1, QStringLiteral("N.°"), QStringLiteral("Label6"));
    label6->setToolTip(QStringLiteral("Numero Deleghe"));
    m_text8 = new QLineEdit(frame1);
    m_text8->setObjectName(QStringLiteral("Text8"));
    m_text8->setReadOnly(true);
    m_text8->setAlignment(Qt::AlignCenter);
    m_text8->setMaximumWidth(px(900));
    m_text8->setAutoFillBackground(true);
    m_text8->installEventFilter(this);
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
    m_frame2->setMinimumHeight(px(3075));
    m_frame2->installEventFilter(this);
    m_pannello = new PannelloDeleghe(aspettoPannello(), m_frame2);
    m_pannello->move(0, px(300));
    connect(m_pannello, &PannelloDeleghe::larghezzaCambiata, this, &Adunata::centraPannello);
    connect(m_pannello, &PannelloDeleghe::erroreCampo, this,
            [this](const AppError &errore) { registraErrore(QStringLiteral("VerificaNew "), errore); });
    connect(m_pannello, &PannelloDeleghe::disposto, this,
            [this](const DisposizioneDeleghe::Stato &stato, const DisposizioneDeleghe::Esito &esito) {
                if (m_appello)
                    m_appello->setTabellaPalazzine(TabellaPalazzine::daDisposizione(stato, esito));
            });
    connect(m_pannello->pulsante(), &QPushButton::clicked, this, &Adunata::Command9_Click);
    delegheColonna->addWidget(m_frame2);
    m_ssTab1->addTab(deleghe, QStringLiteral("Deleghe"));

    // The grid of the units.
    m_didascaliaGriglia = new QLabel(m_contesto.didascaliaGriglia(), dati);
    m_didascaliaGriglia->setObjectName(QStringLiteral("MyGrigliaCaption"));
    m_didascaliaGriglia->setAlignment(Qt::AlignCenter);
    m_didascaliaGriglia->setFont(grassetto);
    colonna->addWidget(m_didascaliaGriglia);
    m_griglia = new QTableView(dati);
    m_griglia->setObjectName(QStringLiteral("MyGriglia"));
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->viewport()->setMouseTracking(true);
    m_griglia->viewport()->installEventFilter(this);
    colonna->addWidget(m_griglia, 1);

    // The totals at the foot.
    auto *piede = new QHBoxLayout;
    m_check5 = new QCheckBox(QStringLiteral("F I L T R A   solo presenti o Deleghe"), dati);
    m_check5->setObjectName(QStringLiteral("Check5"));
    m_check5->setAutoFillBackground(true);
    colora(m_check5, QPalette::Window, 0x0000FFFF);
    piede->addWidget(m_check5);
    piede->addStretch(1);
    auto totale = [&](const QString &nome, const QString &didascalia, const QString &nomeEtichetta) {
        piede->addWidget(etichetta(dati, didascalia, nomeEtichetta));
        auto *t = new QLineEdit(dati);
        t->setObjectName(nome);
        t->setReadOnly(true);
        t->setFont(grassetto);
        t->setAlignment(Qt::AlignRight);
        t->setMaximumWidth(px(1500));
        QPalette p = t->palette();
        p.setColor(QPalette::Text, VbColor::toColor(0x00FF0000));
        p.setColor(QPalette::Base, VbColor::toColor(0x00FFC0C0));
        t->setPalette(p);
        piede->addWidget(t);
        return t;
    };
    m_text21 = totale(QStringLiteral("Text21"), QStringLiteral("Presenti"), QStringLiteral("Label23"));
    m_text22 = totale(QStringLiteral("Text22"), QStringLiteral("Deleghe"), QStringLiteral("Label24"));
    m_text23 = totale(QStringLiteral("Text23"), QStringLiteral("Millesimi"), QStringLiteral("Label25"));
    m_image1 = new QLabel(dati);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(24));
    m_image1->setToolTip(QStringLiteral("Maggioranza raggiunta"));
    m_image1->hide();
    m_image2 = new QLabel(dati);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setPixmap(style()->standardIcon(QStyle::SP_DialogCancelButton).pixmap(24));
    m_image2->setToolTip(QStringLiteral("Maggioranza non raggiunta"));
    m_image2->hide();
    piede->addWidget(m_image1);
    piede->addWidget(m_image2);
    colonna->addLayout(piede);

    m_label1 = new QLabel(dati);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->hide();
    m_statusBar2 = new PanelStatusBar(dati);
    m_statusBar2->setObjectName(QStringLiteral("StatusBar2"));
    m_statusBar2->setSizeGripEnabled(false);
    m_statusBar2->addPanel(QString(), 1);
    colonna->addWidget(m_statusBar2);

    if (QWidget *sfondo = findChild<QWidget *>(QStringLiteral("ImgZelmi"))) {
        sfondo->setMouseTracking(true);
        sfondo->installEventFilter(this);
    }
}

void Adunata::costruisciMenu()
{
    auto *stampe = new QMenu(QStringLiteral("Stampe"), barraMenu());
    stampe->setObjectName(QStringLiteral("MnuStampe"));
    stampe->menuAction()->setObjectName(QStringLiteral("MnuStampe"));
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
    barraMenu()->insertMenu(voceMenu(QStringLiteral("MnuEsci")), stampe);
    m_mnuAnagrafica = aggiungiComandoExtra(QStringLiteral("mnuAnagrafica"), ModificaAnagrafica);
    connect(m_mnuAnagrafica, &QAction::triggered, this, &Adunata::mnuAnagrafica_Click);
}

void Adunata::collegaDati()
{
    AppError errore;
    Recordset *rs = DatPrimaryRs();
    Connection *db = Database::shared();
    if (rs) {
        if (!binder()->bind(m_ckPresenza, QStringLiteral("PRESENZA"), &errore)
            || !binder()->bind(m_delega, QStringLiteral("DELEGA"), &errore))
            registraErrore(QStringLiteral("Form_Load "), errore);
        m_modello = std::make_unique<ModelloGrigliaAppello>(rs);
        m_griglia->setModel(m_modello.get());
        for (int c : m_modello->colonneNascoste())
            m_griglia->setColumnHidden(c, true);
        connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &corrente) {
                    if (!m_sincronizzando && corrente.isValid())
                        rigaGrigliaScelta(corrente.row());
                });
        connect(m_griglia, &QTableView::doubleClicked, this, [this] {
            if (m_appello)
                m_appello->DoppioClickGriglia();
        });
        connect(rs, &Recordset::currentChanged, this, &Adunata::sincronizzaGriglia);
        connect(rs, &Recordset::viewReset, this, &Adunata::sincronizzaGriglia);
        if (db) {
            AppelloPresenze::Impostazioni imp;
            imp.finestra = nomeFinestra();
            imp.idCondominio = m_contesto.idCondominio;
            m_appello = std::make_unique<AppelloPresenze>(*db, *rs, static_cast<PassiAppello &>(*this), imp);
            m_appello->setCaricamento(true);
            connect(m_appello.get(), &AppelloPresenze::statoCambiato, this, &Adunata::mostraStato);
        }
    }

    // The name lists: every owner of the condominium once.
    errore = {};
    riempiElenchi(db ? RicercaAnagrafica::nomiCondominio(*db, m_contesto.idCondominio, &errore) : std::nullopt,
                  db ? errore : AppError{ErrorNumber::DatabaseNotOpen, QStringLiteral("Nessun database aperto.")});

    connect(m_opzioni, &QButtonGroup::idClicked, this, [this](int indice) {
        if (m_appello)
            m_appello->selezionaOpzione(AppelloPresenze::Opzione(indice));
        else
            mostraStato();
    });
    connect(m_command6, &QPushButton::clicked, this, [this] {
        if (m_appello)
            m_appello->Command6_Click();
    });
    connect(m_combo2, &QComboBox::activated, this, [this](int indice) { scegliDelegato(m_combo2->itemText(indice)); });
    connect(m_combo2->lineEdit(), &QLineEdit::returnPressed, this, [this] { scegliDelegato(m_combo2->currentText()); });
    connect(TxtFields(6), &QLineEdit::textEdited, this, [this](const QString &testo) {
        if (m_appello)
            m_appello->TxtFields_Change(testo);
    });
    connect(m_combo3, &QComboBox::editTextChanged, this, [this](const QString &testo) {
        if (m_appello)
            m_appello->Combo3_Change(testo);
    });
    connect(m_command11, &QPushButton::clicked, this, &Adunata::Command11_Click);
    connect(m_check5, &QCheckBox::clicked, this, &Adunata::Check5_Click);
}

void Adunata::riempiElenchi(const std::optional<QStringList> &nomi, const AppError &errore)
{
    // Filling the lists chooses nothing.
    const QSignalBlocker blocca2(m_combo2);
    const QSignalBlocker blocca3(m_combo3);
    m_combo2->clear();
    m_combo3->clear();
    if (!nomi) {
        registraErrore(QStringLiteral("Form_Load "), errore);
        return;
    }
    m_combo2->addItems(*nomi);
    m_combo3->addItems(*nomi);
    m_combo2->setCurrentIndex(-1);
    m_combo3->setCurrentIndex(-1);
    m_combo2->clearEditText();
    m_combo3->clearEditText();
}

// ---- First display -----------------------------------------------------------------

void Adunata::primaVisualizzazione()
{
    Recordset *rs = DatPrimaryRs();
    if (rs && rs->recordCount() > 0)
        cmdFirst_Click();
    else if (m_appello)
        m_appello->AggiornaStato();
    VerificaNew();
    m_inCaricamento = false;
    if (m_appello)
        m_appello->setCaricamento(false);
    ContaAstanze();
    m_ssTab1->setCurrentIndex(0);
}

void Adunata::dopoSpostamento(int)
{
    if (!m_appello)
        return;
    const Spostamento s = ultimoSpostamento();
    m_appello->dopoSpostamento(s == Spostamento::Primo || s == Spostamento::Successivo);
}

void Adunata::VerificaNew()
{
    // Each layout refills the table of limits (the panel's disposto).
    AppError errore;
    if (!m_pannello->carica(m_contesto.idCondominio, true, &errore))
        registraErrore(QStringLiteral("VerificaNew "), errore);
}

void Adunata::Command9_Click()
{
    AppError errore;
    if (!m_pannello->salva(&errore)) {
        // The typed values stay in the boxes, to be corrected and saved again.
        segnalaErrore(QStringLiteral("Command9_Click "), QStringLiteral("Salva modifiche"), errore);
        return;
    }
    VerificaNew();
}

void Adunata::centraPannello()
{
    m_pannello->move((m_frame2->width() - m_pannello->width()) / 2, m_pannello->y());
}

// ---- The owner's state -------------------------------------------------------------

void Adunata::mostraStato()
{
    if (!m_appello)
        return;
    const AppelloPresenze::Stato &s = m_appello->stato();
    {
        // The program shows the state: no click is run.
        const QSignalBlocker blocca(m_opzioni);
        m_opzioni->setExclusive(false);
        for (QRadioButton *b : m_option1)
            b->setChecked(false);
        if (s.opzione)
            m_option1[int(*s.opzione)]->setChecked(true);
        m_opzioni->setExclusive(true);
    }
    colora(m_label2[0], QPalette::Window,
           s.pad == AppelloPresenze::Pad::Presenza ? ColoriAppello::PadAttivo : ColoriAppello::PadSpento);
    colora(m_label2[1], QPalette::Window,
           s.pad == AppelloPresenze::Pad::Delega ? ColoriAppello::PadAttivo : ColoriAppello::PadSpento);
    m_combo2->setEnabled(s.sceltaAbilitata);
    TxtFields(6)->setEnabled(s.delegatoAbilitato);
    m_text8->setText(s.contatore.testo);
    m_text8->setToolTip(s.contatore.suggerimento);
    QPalette p = m_text8->palette();
    p.setColor(QPalette::Base, VbColor::toColor(s.contatore.avviso ? ColoriAppello::ContatoreAvvisoSfondo
                                                                  : ColoriAppello::ContatoreSfondo));
    p.setColor(QPalette::Text, VbColor::toColor(s.contatore.avviso ? ColoriAppello::ContatoreAvvisoTesto
                                                                  : ColoriAppello::ContatoreTesto));
    m_text8->setPalette(p);
}

void Adunata::scegliDelegato(const QString &testo)
{
    if (testo.trimmed().isEmpty() || !m_appello)
        return;
    m_appello->sceltaDelegato(testo);
    // The chooser is emptied for the next choice.
    const QSignalBlocker blocca(m_combo2);
    m_combo2->setCurrentIndex(-1);
    m_combo2->clearEditText();
}

std::optional<QString> Adunata::chiediMassimo(int proposta)
{
    bool ok = false;
    const QString risposta =
        QInputDialog::getText(this, QString::fromLatin1(ConteggioDeleghe::TitoloMassimo),
                              ConteggioDeleghe::domandaMassimo(), QLineEdit::Normal, QString::number(proposta), &ok);
    if (!ok)
        return std::nullopt;
    return risposta;
}

void Adunata::erroreRiportato(const QString &procedura, const AppError &errore)
{
    Q_UNUSED(procedura);
    // Already in the window's error log.
    MessaggioSfondo::ask(QStringLiteral("Errore"), errore.description, {Ok}, 1, 36);
}

// ---- The grid ----------------------------------------------------------------------

void Adunata::sincronizzaGriglia()
{
    if (!m_modello)
        return;
    const QScopedValueRollback<bool> sincronizzando(m_sincronizzando, true);
    const int riga = m_modello->currentRow();
    if (riga < 0) {
        m_griglia->selectionModel()->clearCurrentIndex();
        m_griglia->clearSelection();
        return;
    }
    int colonna = m_griglia->horizontalHeader()->logicalIndexAt(0);
    if (colonna < 0)
        colonna = 0;
    const QModelIndex indice = m_modello->index(riga, colonna);
    m_griglia->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_griglia->scrollTo(indice);
}

void Adunata::rigaGrigliaScelta(int riga)
{
    // The user's row: the row left is stored, the chosen one shown.
    if (!m_modello->setCurrentRow(riga)) {
        sincronizzaGriglia();
        return;
    }
    scriviContatore();
    if (m_appello)
        m_appello->SelezioneRigaGriglia();
}

void Adunata::scriviContatore()
{
    scriviStato(TestiStato::Forma::Semplice);
}

// ---- Totals ------------------------------------------------------------------------

void Adunata::ContaAstanze()
{
    if (m_inCaricamento)
        return;
    Connection *db = Database::shared();
    if (!db)
        return;
    Recordset *rs = DatPrimaryRs();
    AppError errore;
    // The current owner's pending changes first, so that the counts see them.
    if (rs && rs->hasCurrent() && binder() && !binder()->save(&errore)) {
        registraErrore(QStringLiteral("ContaAstanze "), errore);
        errore = {};
    }
    m_griglia->viewport()->update();
    std::optional<ConteggioAstanze::Riconto> riconto = ConteggioAstanze::ContaAstanze(
        *db, m_contesto.idCondominio, m_contesto.idAssemblea, QString(), &errore);
    if (riconto)
        mostraConteggio(*riconto);
    if (errore)
        segnalaErrore(QStringLiteral("ContaAstanze "), QStringLiteral("Conteggio presenti"), errore);
}

void Adunata::mostraConteggio(const ConteggioAstanze::Riconto &riconto)
{
    using namespace ConteggioAstanze;
    m_riconto = riconto;
    const int elencati = DatPrimaryRs() ? DatPrimaryRs()->recordCount() : 0;
    m_label1->setText(rigaRiepilogo(riconto.ambito, elencati));
    m_statusBar2->setPanelText(1, m_label1->text());
    m_text21->setText(testoNumero(riconto.condominio.numeroPresenti));
    m_text22->setText(testoNumero(riconto.condominio.numeroDeleganti));
    m_text23->setText(testoNumero(riconto.condominio.millesimiPresenti));
    const bool raggiunta = riconto.maggioranzaRaggiunta();
    colora(m_text23, QPalette::Base,
           raggiunta ? ColoriAppello::MaggioranzaRaggiunta : ColoriAppello::MaggioranzaMancante);
    m_image1->setVisible(raggiunta);
    m_image2->setVisible(!raggiunta);
    m_text23->setToolTip(suggerimentoMaggioranza(riconto.maggioranza));
}

void Adunata::MnuMillesimi_Click()
{
    ContaAstanze();
    if (!m_riconto)
        return;
    const int elencati = DatPrimaryRs() ? DatPrimaryRs()->recordCount() : 0;
    DomandaSistema::chiedi(this, QMessageBox::Information, QString::fromLatin1(ConteggioAstanze::TitoloConteggio),
                           ConteggioAstanze::testoConteggioMillesimi(m_riconto->ambito, elencati), QMessageBox::Ok);
}

// ---- Attendance list, filter, search and correction ---------------------------------

void Adunata::Munstampaastanze_Click()
{
    Connection *db = Database::shared();
    AppError errore{ErrorNumber::DatabaseNotOpen, QStringLiteral("Nessun database aperto.")};
    if (db) {
        errore = {};
        ElencoPresenti::scriviEApri(*db, m_contesto.idCondominio, QString(), m_contesto.nomeCondominio(),
                                    m_contesto.idAssembleaTesto, m_contesto.dataAssembleaTesto, &errore);
    }
    if (errore)
        segnalaErrore(QStringLiteral("Munstampaastanze_Click "), QStringLiteral("Stampa Astanze assemblea"), errore);
}

void Adunata::Check5_Click(bool spuntato)
{
    Connection *db = Database::shared();
    if (!m_appello || !db)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (spuntato) {
        AppError errore;
        riempiElenchi(RicercaAnagrafica::nomiPresenti(*db, m_contesto.idCondominio, &errore), errore);
    }
    m_appello->Check5_Click(spuntato);
    scriviContatore();
    QApplication::restoreOverrideCursor();
}

void Adunata::Command11_Click()
{
    m_combo3->setVisible(m_combo3->isHidden());
}

void Adunata::mnuAnagrafica_Click()
{
    if (m_mnuAnagrafica->text() == ModificaAnagrafica) {
        m_mnuAnagrafica->setText(SalvaModifica);
        for (int i = 0; i <= 4; ++i)
            TxtFields(i)->setReadOnly(false);
        return;
    }
    Recordset *rs = DatPrimaryRs();
    if (!rs)
        return;
    QStringList testi;
    for (int i = 0; i <= 4; ++i)
        testi << TxtFields(i)->text();
    AppError errore;
    if (!CorrezioneUnita::salva(*rs, testi, &errore)) {
        // The boxes stay open with what was typed, to be corrected.
        segnalaErrore(QStringLiteral("mnuAnagrafica_Click "), ModificaAnagrafica, errore);
        return;
    }
    m_mnuAnagrafica->setText(ModificaAnagrafica);
    for (int i = 0; i <= 4; ++i)
        TxtFields(i)->setReadOnly(true);
    // New thousandths change the totals.
    ContaAstanze();
}

// ---- Events ------------------------------------------------------------------------

bool Adunata::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame2) {
        if (event->type() == QEvent::Resize)
            centraPannello();
        // A click on the frame itself (not on its boxes) puts the panel away until the
        // window is opened again; the limits still count.
        if (event->type() == QEvent::MouseButtonPress)
            m_frame2->hide();
    }
    if (watched == m_text8 && event->type() == QEvent::MouseButtonDblClick) {
        if (m_appello)
            m_appello->Text8_DblClick();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        if (m_griglia && watched == m_griglia->viewport())
            m_statusBar2->setPanelText(1, SuggerimentoGriglia);
        else if (watched->objectName() == QLatin1String("ImgZelmi"))
            m_statusBar2->setPanelText(1, m_label1->text());
    }
    return RecordForm::eventFilter(watched, event);
}

void Adunata::done(int risultato)
{
    // What is pending on the current owner is stored, as leaving the row would.
    if (m_appello)
        m_appello->salvaInChiusura();
    RecordForm::done(risultato);
}
