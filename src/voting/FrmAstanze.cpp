#include "FrmAstanze.h"

#include "CaricamentoAstanze.h"

#include "recordform/GrigliaSegueRecord.h"

#include "rollcall/ModelloGrigliaAppello.h"
#include "rollcall/RicercaAnagrafica.h"

#include "condominiums/PannelloDeleghe.h"

#include "platform/database/CaptionedRecordsetModel.h"
#include "platform/database/Connection.h"
#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/widgets/NameComboBox.h"
#include "platform/widgets/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

FrmAstanze::FrmAstanze(const ContestoAppello &contesto, QWidget *parent)
    : FrmAstanze(contesto, std::make_shared<QString>(), parent)
{
}

FrmAstanze::Impostazioni FrmAstanze::impostazioni(const ContestoAppello &contesto,
                                                  const std::shared_ptr<QString> &palazzina)
{
    Impostazioni i = impostazioniAppello(NomeFinestra, contesto);
    const int idCondominio = contesto.idCondominio;
    // The whole condominium's roll call, or every unit of the building chosen.
    i.apertura = [idCondominio, palazzina](Connection &db, AppError *errore) {
        return palazzina->isEmpty() ? RicercaAnagrafica::apriUnita(db, idCondominio, errore)
                                    : RicercaAnagrafica::apriUnitaEdificio(db, idCondominio, *palazzina, errore);
    };
    return i;
}

FrmAstanze::FrmAstanze(const ContestoAppello &contesto, std::shared_ptr<QString> palazzina, QWidget *parent)
    : FinestraAppello(impostazioni(contesto, palazzina), contesto, parent), m_palazzina(std::move(palazzina))
{
    costruisciControlli();
    costruisciMenu();
    resize(Twips::px(20055), Twips::px(9435));
    carica();
    collegaUnita();
    riempiElenchiCondominio();
    caricaOrdineGiorno();

    collegaComandi(false);
    collegaVoto();
    connect(m_combo1, &QComboBox::editTextChanged, this, &FrmAstanze::Combo1_Change);
    // A click on the row already chosen (choosing it moved the list there) chooses it again
    // only when the list has moved on since.
    connect(m_griglia2, &QTableView::clicked, this, [this](const QModelIndex &indice) {
        Recordset *rs = DatPrimaryRs();
        if (!rs || !m_rsAppoggio || !rs->hasCurrent())
            return sceltaRicerca(indice.row());
        const QVariant scelta = m_rsAppoggio->valueAt(indice.row(), m_rsAppoggio->fieldIndex(QStringLiteral("ID")));
        if (rs->value(QStringLiteral("ID")) != scelta)
            sceltaRicerca(indice.row());
    });
    connect(m_command2, &QPushButton::clicked, this, &FrmAstanze::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &FrmAstanze::Command3_Click);
    void (RecordForm::*mosse[4])() = {&RecordForm::cmdFirst_Click, &RecordForm::cmdPrevious_Click,
                                      &RecordForm::cmdNext_Click, &RecordForm::cmdLast_Click};
    for (int i = 0; i < 4; ++i)
        connect(m_navigazione2[i], &QToolButton::clicked, this, mosse[i]);
}

FrmAstanze::~FrmAstanze()
{
    // The candidate box loses the focus as the window goes: that chooses nothing.
    disconnect(m_combo4, nullptr, this, nullptr);
    disconnect(m_combo4->lineEdit(), nullptr, this, nullptr);
    // The controls let go of the recordsets before they go.
    m_griglia2->setModel(nullptr);
    m_modelloRicerca.reset();
    m_grigliaOrdine->setModel(nullptr);
    m_modelloOrdine.reset();
    m_legameOrdine.reset();
    lasciaUnita();
}

void FrmAstanze::apri(QWidget *parent, const ContestoAppello &contesto)
{
    FrmAstanze finestra(contesto, parent);
    // The load ran under the caller's hourglass; the window is worked with the normal
    // pointer, and the caller gets back the hourglass it will take away.
    const bool attesa = QApplication::overrideCursor() != nullptr;
    if (attesa)
        QApplication::restoreOverrideCursor();
    finestra.exec();
    if (attesa)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

// ---- Loading -----------------------------------------------------------------------

void FrmAstanze::collegaUnita()
{
    Recordset *rs = DatPrimaryRs();
    if (!rs)
        return;
    AppError errore;
    const struct { QWidget *w; const char *campo; } legami[] = {
        {m_ckPresenza, "PRESENZA"}, {m_delega, "DELEGA"},       {m_check[0], "Approva"},
        {m_check[1], "NonApprova"}, {m_check[2], "Astenuto"},
    };
    for (const auto &l : legami)
        if (!legameCampi()->bind(l.w, QString::fromLatin1(l.campo), &errore))
            registraErrore(QStringLiteral("Form_Load "), errore);

    collegaGriglia(rs, true);
    apriAppello(*rs, false);

    // Combo4 shows the current owner's choice.
    connect(rs, &Recordset::currentChanged, this, &FrmAstanze::mostraSceltaCorrente);
    connect(rs, &Recordset::valueChanged, this, [this, rs](int colonna) {
        if (colonna == rs->fieldIndex(QStringLiteral("NomeScelto")))
            mostraSceltaCorrente();
    });
}

void FrmAstanze::disponiColonne(Recordset &rs)
{
    // The holder after the vote's columns.
    QHeaderView *testata = m_griglia->horizontalHeader();
    const int delegato = rs.fieldIndex(QStringLiteral("Delegato"));
    const int astenuto = rs.fieldIndex(QStringLiteral("Astenuto"));
    if (delegato >= 0 && astenuto >= 0)
        testata->moveSection(testata->visualIndex(delegato), testata->visualIndex(astenuto));
}

void FrmAstanze::ricaricaUnita()
{
    // What is pending on the owner left is stored first.
    AppError errore;
    if (!salvaCondominoInCorso(&errore, QStringLiteral("Form_Load ")))
        registraErrore(QStringLiteral("Form_Load "), errore);
    m_inCaricamento = true;
    lasciaUnita();
    riapriRecordset();
    collegaUnita();
    caricamentoFinito();
}

void FrmAstanze::riempiElenchi(const QStringList &nomi)
{
    for (QComboBox *elenco : std::initializer_list<QComboBox *>{m_combo1, m_combo2, m_combo3})
        riempiElenco(elenco, nomi);
}

void FrmAstanze::riempiElenchiCondominio()
{
    Connection *db = Database::shared();
    if (!db) {
        registraErrore(QStringLiteral("Form_Load "), Database::nonAperto());
        riempiElenchi({});
        return;
    }
    AppError errore;
    const std::optional<QStringList> nomi = RicercaAnagrafica::nomiCondominio(*db, m_contesto.idCondominio, &errore);
    if (!nomi)
        registraErrore(QStringLiteral("Form_Load "), errore);
    riempiElenchi(nomi.value_or(QStringList()));
}

void FrmAstanze::caricaOrdineGiorno()
{
    Connection *db = Database::shared();
    AppError errore = Database::nonAperto();
    if (db)
        m_rsOrdineGiorno = CaricamentoAstanze::apriOrdineGiorno(*db, m_contesto.idCondominio, m_contesto.idAssemblea,
                                                                &errore);
    if (!m_rsOrdineGiorno) {
        registraErrore(QStringLiteral("Form_Load "), errore);
        mostraRinvio(false, false);
        rigaOrdineCambiata();
        return;
    }
    Recordset *rs = m_rsOrdineGiorno.get();
    m_legameOrdine = std::make_unique<FieldBinder>(rs);
    const struct { QWidget *w; const char *campo; } legami[] = {
        {m_text6, "ordinegiorno"}, {m_text7, "ordinegiorno"}, {m_text13, "Premessa"}, {m_text12, "Premessa"},
        {m_text9, "Id"},           {m_text10, "IdCondominio"}, {m_text11, "IdAssemblea"},
        {m_check6, "Unanimita"},   {m_check7, "Rimandato"},
    };
    for (const auto &l : legami) {
        errore = {};
        if (!m_legameOrdine->bind(l.w, QString::fromLatin1(l.campo), &errore))
            registraErrore(QStringLiteral("Form_Load "), errore);
    }
    m_modelloOrdine = std::make_unique<CaptionedRecordsetModel>(
        rs, CaptionedRecordsetModel::Captions{{QStringLiteral("Id"), QStringLiteral("Id")},
                                              {QStringLiteral("IdAssemblea"), QStringLiteral("IdAssemblea")},
                                              {QStringLiteral("OrdineGiorno"), QStringLiteral("Ordine del  Giorno")}});
    m_grigliaOrdine->setModel(m_modelloOrdine.get());
    for (int c : m_modelloOrdine->hiddenColumns())
        m_grigliaOrdine->setColumnHidden(c, true);
    // The selection stands on the column shown first; with no point, the grid is left alone.
    GrigliaSegueRecord::Scelte scelte;
    scelte.colonna = GrigliaSegueRecord::PrimaMostrata;
    scelte.senzaRecord = GrigliaSegueRecord::SenzaRecord::Lascia;
    m_segueOrdine = new GrigliaSegueRecord(m_grigliaOrdine);
    m_segueOrdine->collega(m_modelloOrdine.get(), scelte);
    connect(m_segueOrdine, &GrigliaSegueRecord::rigaScelta, this, [this](int riga) {
        if (m_modelloOrdine->currentRow() == riga || !m_modelloOrdine->setCurrentRow(riga))
            return;
        // A new point is voted on reset flags: the reset button is at hand.
        if (m_azzeraVotazione->isVisible())
            m_azzeraVotazione->setFocus();
    });
    // Back on the point that could not be stored, before the notice: the votes go to the
    // point shown.
    segnalaRigheRifiutate(m_segueOrdine, QStringLiteral("MyGriglianew_RowColChange "));
    connect(m_grigliaOrdine, &QTableView::doubleClicked, this, &FrmAstanze::MyGriglianew_DblClick);
    errore = {};
    if (rs->recordCount() > 0 && !rs->moveFirst(&errore))
        registraErrore(QStringLiteral("Form_Load "), errore);
    const bool rimandato = rs->hasCurrent() && rs->value(QStringLiteral("Rimandato")).toBool();
    mostraRinvio(rimandato, false);
    rigaOrdineCambiata();
    connect(rs, &Recordset::currentChanged, this, [this, rs] {
        // Another point: its postponement shown as a change of Check7 shows it.
        const bool rimandato = rs->hasCurrent() && rs->value(QStringLiteral("Rimandato")).toBool();
        const bool mostrato = !m_label12->isHidden(); // the notice stands while a postponement is shown
        mostraRinvio(rimandato, rimandato != mostrato);
        rigaOrdineCambiata();
    });
}

void FrmAstanze::mostraRinvio(bool rimandato, bool completo)
{
    m_frame1->setEnabled(!rimandato);
    m_label12->setVisible(rimandato);
    for (QToolButton *b : m_navigazione2)
        b->setVisible(!rimandato);
    if (completo) {
        m_command11->setVisible(!rimandato);
        m_combo3->setVisible(!rimandato);
    }
    if (m_segueOrdine)
        m_segueOrdine->sincronizza();
}

// ---- First display and moves --------------------------------------------------------

void FrmAstanze::primaVisualizzazione()
{
    const struct { const char *nome; const char *suggerimento; } suggerimenti[] = {
        {"cmdFirst", "Va all'inizio del RecordSet"}, {"cmdNext", "Va avanti di un Record"},
        {"cmdPrevious", "Va Indietro di un Record"}, {"cmdLast", "Va all'ultimo record del RecordSet"}};
    for (const auto &s : suggerimenti)
        if (auto *b = picStatBox()->findChild<QToolButton *>(QString::fromLatin1(s.nome)))
            b->setToolTip(QString::fromLatin1(s.suggerimento));
    mostraPrimo();
    scriviContatore();
    // The building of the first owner, ready for the filter.
    if (!TxtFields(0)->text().trimmed().isEmpty())
        m_text5->setText(TxtFields(0)->text());
    caricamentoFinito();
    ricontaVoto();
    VerificaNew();
    // Choices stored for the condominium: the vote goes on by candidate.
    if (VerificaVotazione()) {
        m_sceltaNome->setChecked(true);
        m_sceltaNome->setEnabled(true);
    }
    mostraSceltaCorrente();
    m_ssTab1->setCurrentIndex(0);
    ContaAstanze();
}

void FrmAstanze::dopoSpostamento(int id)
{
    if (!m_appello)
        return;
    FinestraAppello::dopoSpostamento(id);
    ricontaVoto();
}

// ---- The roll call's additions --------------------------------------------------------

void FrmAstanze::dopoComandoPresenza()
{
    ricontaVoto();
}

QStringList FrmAstanze::campiSeguiti() const
{
    return FinestraAppello::campiSeguiti() << QStringLiteral("NomeScelto");
}

void FrmAstanze::abilitaVoto(bool partecipa)
{
    // Only an owner present or represented votes.
    for (QCheckBox *c : m_check)
        c->setEnabled(partecipa);
}

void FrmAstanze::dopoRilettura(bool partecipa)
{
    abilitaVoto(partecipa);
}

void FrmAstanze::dopoOpzione(bool partecipa)
{
    if (!partecipa)
        return;
    m_sceltaNome->setEnabled(true);
    if (m_sceltaNome->isChecked())
        m_frame6->setEnabled(true);
}

void FrmAstanze::dopoAssenza(bool partecipa)
{
    m_frame6->setEnabled(partecipa && m_sceltaNome->isChecked());
}

void FrmAstanze::statoMostrato(bool haCorrente, bool partecipa)
{
    if (!haCorrente)
        return;
    abilitaVoto(partecipa);
    TxtFields(7)->setReadOnly(!partecipa);
    if (partecipa)
        m_sceltaNome->setEnabled(true);
    else
        m_frame6->setEnabled(false);
}

// ---- The vote's controls ----------------------------------------------------------------

void FrmAstanze::collegaVoto()
{
    // The vote boxes answer the user's tick, never a row shown.
    const ConteggioVoti::Voto voti[3] = {ConteggioVoti::Voto::Approva, ConteggioVoti::Voto::NonApprova,
                                         ConteggioVoti::Voto::Astenuto};
    for (int i = 0; i < 3; ++i)
        connect(m_check[i], &QCheckBox::clicked, this, [this, voto = voti[i]] { check_Click(voto); });
    m_check6->setEnabled(false);
    connect(m_check7, &QCheckBox::clicked, this, &FrmAstanze::Check7_Click);
    connect(m_command8, &QPushButton::clicked, this, &FrmAstanze::Command8_Click);
    connect(m_azzeraVotazione, &QPushButton::clicked, this, &FrmAstanze::AzzeraVotazione_Click);

    connect(m_sceltaNome, &QCheckBox::toggled, this, &FrmAstanze::SceltaNome_Click);
    // Typed, or put there with the arrow keys: taken when the box is left, or with Enter; picked
    // from its open list, at once. Its list opened, moved in and closed with Esc takes nothing.
    connect(m_combo4->lineEdit(), &QLineEdit::textEdited, this, [this] { m_digitati.digitato(Casella::Candidato); });
    connect(m_combo4, &NameComboBox::stepped, this, [this] { m_digitati.digitato(Casella::Candidato); });
    // The names chosen while its list was open join it once it has closed.
    connect(m_combo4, &NameComboBox::listClosed, this, &FrmAstanze::elencaCandidatiNuovi);
    connect(m_combo4, &NameComboBox::picked, this, [this] {
        m_digitati.digitato(Casella::Candidato);
        Combo4_LostFocus();
    });
    connect(m_combo4->lineEdit(), &QLineEdit::returnPressed, this, &FrmAstanze::Combo4_LostFocus);
    connect(m_command10, &QPushButton::clicked, this, &FrmAstanze::Command10_Click);
    connect(m_command12, &QPushButton::clicked, this, &FrmAstanze::Command1_Click);

    connect(m_command1, &QPushButton::clicked, this, &FrmAstanze::Command1_Click);
    connect(m_command4, &QPushButton::clicked, this, &FrmAstanze::Command4_Click);
    connect(m_command5, &QPushButton::clicked, this, &FrmAstanze::Command5_Click);
}

// ---- The building filter ---------------------------------------------------------------

void FrmAstanze::Command2_Click()
{
    if (m_check5->isChecked()) {
        m_check5->setChecked(false);
        Check5_Click(false);
    }
    const QString codice = m_text5->text();
    bool trovato = false;
    if (!codice.trimmed().isEmpty()) {
        *m_palazzina = codice;
        ricaricaUnita();
        trovato = DatPrimaryRs() && DatPrimaryRs()->recordCount() > 0;
        if (!trovato)
            informa(QStringLiteral("Ricerca Fabbricato non riuscita"),
                    QStringLiteral("Nessun Fabbricato corrisponde alla lettera '") + codice + QLatin1Char('\''));
    }
    if (!trovato) {
        m_palazzina->clear();
        ricaricaUnita();
    }
    cmdFirst_Click();
    MnuMillesimi_Click();
    riempiElenchi(DatPrimaryRs() ? CaricamentoAstanze::nomiElencati(*DatPrimaryRs()) : QStringList());
}

void FrmAstanze::Command3_Click()
{
    m_palazzina->clear();
    ricaricaUnita();
    riempiElenchiCondominio();
    cmdFirst_Click();
    ContaAstanze();
}

// ---- Attendance list, filter, searches and correction --------------------------------

void FrmAstanze::elencaPresenti(Connection &db)
{
    AppError errore;
    const std::optional<QStringList> nomi = RicercaAnagrafica::nomiPresenti(db, m_contesto.idCondominio, &errore);
    if (!nomi)
        registraErrore(QStringLiteral("Check5_Click "), errore);
    riempiElenchi(nomi.value_or(QStringList()));
}

void FrmAstanze::Combo1_Change(const QString &testo)
{
    Connection *db = Database::shared();
    // A text of no name is a blank one: the grid keeps what it shows.
    if (RicercaAnagrafica::senzaNome(testo) || !db)
        return;
    AppError errore;
    std::unique_ptr<Recordset> rs;
    {
        // Run on each key typed: the search never waits for another workstation's write.
        const Connection::WithoutWaiting senzaAttesa(*db);
        rs = CaricamentoAstanze::unitaDiNome(*db, m_contesto.idCondominio, testo, &errore);
    }
    if (!rs) {
        // While one holds the file the list stays as it was, until the next key.
        if (!Connection::isBusy(errore))
            registraErrore(QStringLiteral("Combo1_Change "), errore);
        return;
    }
    auto modello = std::make_unique<CaptionedRecordsetModel>(
        rs.get(), CaptionedRecordsetModel::Captions{{QStringLiteral("ID"), QStringLiteral("id")},
                                                    {QStringLiteral("Palazzina"), QStringLiteral("pal.")},
                                                    {QStringLiteral("Scala"), QStringLiteral("sc.")},
                                                    {QStringLiteral("Interno"), QStringLiteral("int.")},
                                                    {QStringLiteral("Millesimi"), QStringLiteral("mill.")},
                                                    {QStringLiteral("Nominativo"), QStringLiteral("Nominativo")}});
    m_griglia2->setModel(modello.get());
    m_modelloRicerca = std::move(modello);
    m_rsAppoggio = std::move(rs);
    m_griglia2->resizeColumnsToContents();
    connect(m_griglia2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &corrente) {
                if (corrente.isValid())
                    sceltaRicerca(corrente.row());
            });
}

void FrmAstanze::sceltaRicerca(int riga)
{
    Recordset *rs = DatPrimaryRs();
    if (!rs || !m_rsAppoggio || !m_appello || !m_modello || riga < 0 || riga >= m_rsAppoggio->recordCount())
        return;
    const int id = m_rsAppoggio->valueAt(riga, m_rsAppoggio->fieldIndex(QStringLiteral("ID"))).toInt();
    const int trovata = CaricamentoAstanze::rigaDellUnita(*rs, id);
    // A unit the list does not show keeps the current owner.
    if (trovata < 0)
        return;
    // A move: the owner left first.
    lasciaCondomino(QStringLiteral("MyGriglia2_RowColChange "));
    if (!m_modello->setCurrentRow(trovata))
        return;
    sceltoDallUtente();
    scriviContatore();
    m_appello->dopoSpostamento(true);
    // The unit's state stored again, as the user's choice of it.
    if (rs->value(QStringLiteral("PRESENZA")).toBool())
        m_appello->Option1_Click(AppelloPresenze::Opzione::Presenza);
    else if (rs->value(QStringLiteral("DELEGA")).toBool())
        m_appello->Option1_Click(AppelloPresenze::Opzione::Delega);
    else
        m_appello->Command6_Click();
}

void FrmAstanze::mnuAnagrafica_Click()
{
    // No current owner: nothing to correct.
    Recordset *rs = DatPrimaryRs();
    if (!rs || !rs->hasCurrent())
        return;
    // New thousandths change the vote.
    if (apriAnagrafica() || salvaAnagrafica(*rs))
        ricontaVoto();
}

// ---- Proxy limits ---------------------------------------------------------------------

void FrmAstanze::VerificaNew()
{
    FinestraAppello::VerificaNew();
    centraPannello();
}

void FrmAstanze::centraPannello()
{
    m_pannello->move(qMax(0, (m_frame3->width() - m_pannello->width()) / 2), m_pannello->y());
}

// ---- Events and closing ---------------------------------------------------------------

bool FrmAstanze::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == m_frame3)
            centraPannello();
        else if (watched == m_frame1)
            posizionaFrame6();
        break;
    case QEvent::MouseButtonPress:
        // A click on the panel's own background closes it.
        if (watched == m_frame2)
            Command4_Click();
        break;
    case QEvent::FocusOut:
        // The box's own list opening, or a menu's, is no leaving of the box.
        if (watched == m_combo4 && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason
            && !m_combo4->listOpen())
            Combo4_LostFocus();
        else if (watched == m_text13) {
            AppError errore;
            if (!memorizzaPunto(&errore))
                registraErrore(QStringLiteral("Text13_LostFocus "), errore);
        }
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // F6 restores from the minutes and F11 stores the edited minutes, whatever the state of
        // their menu items: each decides on the point as the file holds it when pressed. One
        // press, one run.
        auto *tasto = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if ((tasto->key() != Qt::Key_F6 && tasto->key() != Qt::Key_F11) || !widget || widget->window() != this)
            break;
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            if (tasto->key() == Qt::Key_F6)
                mnuRipristina_Click();
            else
                mnuSalvaVerbaleModificato_Click();
        }
        return true;
    }
    default:
        break;
    }
    return FinestraAppello::eventFilter(watched, event);
}

void FrmAstanze::salvaAllaChiusura()
{
    // What is pending on the current point is stored, as leaving the row would.
    salvaPunto(QStringLiteral("Form_Unload "));
}
