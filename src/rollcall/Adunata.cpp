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
#include "platform/widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>

namespace {

const QString Ok = QStringLiteral("OK!");
const QString ModificaAnagrafica = QString::fromLatin1(Adunata::TestoModificaAnagrafica);
const QString SalvaModifica = QStringLiteral("Salva Modifica ");
const QString SuggerimentoGriglia = QStringLiteral("Doppio click per posizionarsi sul record");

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
    i.senzaAvviso = true;
    i.controlliIniziali = false;
    i.didascaliaConSorgente = false;
    return i;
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
    resize(Twips::px(13680), Twips::px(9435));
    carica();
    collegaDati();
}

void Adunata::colora(QWidget *w, QPalette::ColorRole ruolo, quint32 colore)
{
    QPalette p = w->palette();
    p.setColor(ruolo, VbColor::toColor(colore));
    w->setPalette(p);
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
        m_griglia->resizeColumnsToContents();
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
        const AppError errore = DatPrimaryRs()->lastError();
        // Back on the owner that could not be stored, once the view has done with the click.
        QMetaObject::invokeMethod(this, [this] { sincronizzaGriglia(); }, Qt::QueuedConnection);
        segnalaErrore(QStringLiteral("MyGriglia_RowColChange "), QStringLiteral("Salvataggio non riuscito"), errore);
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
