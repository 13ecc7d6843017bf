#include "FinestraAppello.h"

#include "CancellatiAltrove.h"
#include "ColoriAppello.h"
#include "ConteggioDeleghe.h"
#include "ElencoPresenti.h"
#include "ModelloGrigliaAppello.h"
#include "RicercaAnagrafica.h"
#include "RiprovaSulFileOccupato.h"

#include "condominiums/PannelloDeleghe.h"

#include "recordform/DomandaSistema.h"
#include "recordform/GrigliaSegueRecord.h"

#include "startup/MessaggioSfondo.h"
#include "startup/RigheMadri.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/widgets/NameComboBox.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/InputBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTime>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// Runs its step at each click or key the user gives in a window, before any control or
// filter of the window sees it (filters run last installed first).
class AlComandoDellUtente : public QObject
{
public:
    AlComandoDellUtente(QWidget *finestra, std::function<void()> passo)
        : QObject(finestra), m_finestra(finestra), m_passo(std::move(passo))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == m_finestra)
                m_passo();
        }
        return false;
    }

private:
    QWidget *m_finestra;
    std::function<void()> m_passo;
};

} // namespace

FinestraAppello::FinestraAppello(const Impostazioni &impostazioni, const ContestoAppello &contesto, QWidget *parent)
    : RecordForm(impostazioni, parent), m_contesto(contesto), m_digitati([this] { return DatPrimaryRs(); }, this)
{
    // The load's first step: the voting window reads it.
    VariabiliComuni::FormCaricato = true;
    setSizeGripEnabled(true);
    // Before the owners are read: a commit made meanwhile shows at the first check.
    annotaVersione();
    m_digitati.seCancellati([this](const ModificheAltrui::NonRegistrato &esito) { return avvisoCancellati(esito); });
    auto *altrePostazioni = new QTimer(this);
    connect(altrePostazioni, &QTimer::timeout, this, &FinestraAppello::seguiAltrePostazioni);
    altrePostazioni->start(IntervalloAltrePostazioni);
    // What the idle check said stays until the user's next command, but for one given so soon
    // after it spoke that it was aimed before the line could be read.
    new AlComandoDellUtente(this, [this] {
        const qint64 trascorsi = QDeadlineTimer::current().deadline() - m_avvisoAltrePostazioniDalle;
        if (m_avvisoAltrePostazioni && trascorsi >= ModificheAltrui::Riguardo)
            m_avvisoAltrePostazioni->clear();
    });
}

RecordForm::Impostazioni FinestraAppello::impostazioniAppello(const char *nomeFinestra, const ContestoAppello &contesto)
{
    Impostazioni i;
    i.nomeFinestra = QString::fromLatin1(nomeFinestra);
    i.tabella = QStringLiteral("ANAGRAFICA");
    const int idCondominio = contesto.idCondominio;
    i.apertura = [idCondominio](Connection &db, AppError *errore) {
        return RicercaAnagrafica::apriUnita(db, idCondominio, errore);
    };
    i.didascalia = contesto.didascaliaFinestra();
    i.genere = RecordForm::Genere::Consultazione;
    return i;
}

FinestraAppello::~FinestraAppello()
{
    // The chooser and the holder box lose the focus as the window goes: that chooses nothing.
    if (m_combo2) {
        disconnect(m_combo2, nullptr, this, nullptr);
        disconnect(m_combo2->lineEdit(), nullptr, this, nullptr);
    }
    if (TxtFields(6))
        disconnect(TxtFields(6), nullptr, this, nullptr);
    // The controls let go of the units before the recordset goes.
    lasciaUnita();
}

// ---- Loading -----------------------------------------------------------------------

void FinestraAppello::collegaGriglia(Recordset *rs, bool conVoto)
{
    m_modello = std::make_unique<ModelloGrigliaAppello>(rs, conVoto);
    m_griglia->setModel(m_modello.get());
    for (int c : m_modello->hiddenColumns())
        m_griglia->setColumnHidden(c, true);
    disponiColonne(*rs);
    m_griglia->resizeColumnsToContents();
    // The selection stands on the column shown first, the row kept in view.
    GrigliaSegueRecord::Scelte scelte;
    scelte.colonna = GrigliaSegueRecord::PrimaMostrata;
    scelte.scorre = true;
    m_segueRecord = new GrigliaSegueRecord(m_griglia);
    m_segueRecord->collega(m_modello.get(), scelte);
    connect(m_segueRecord, &GrigliaSegueRecord::rigaScelta, this, &FinestraAppello::rigaGrigliaScelta);
    // Back on the owner that could not be stored, and told.
    segnalaRigheRifiutate(m_segueRecord, QStringLiteral("MyGriglia_RowColChange "));
    connect(rs, &Recordset::currentChanged, m_segueRecord, &GrigliaSegueRecord::sincronizza);
    connect(rs, &Recordset::viewReset, m_segueRecord, &GrigliaSegueRecord::sincronizza);
}

void FinestraAppello::apriAppello(Recordset &rs, bool padOpzioni)
{
    Connection *db = Database::shared();
    if (!db)
        return;
    AppelloPresenze::Impostazioni imp;
    imp.finestra = nomeFinestra();
    imp.idCondominio = m_contesto.idCondominio;
    imp.padOpzioni = padOpzioni;
    imp.attesa = &m_digitati.attesa();
    m_appello = std::make_unique<AppelloPresenze>(*db, rs, static_cast<PassiAppello &>(*this), imp);
    m_appello->impostaTabellaPalazzine(m_tabella);
    m_appello->impostaCaricamento(m_inCaricamento);
    connect(m_appello.get(), &AppelloPresenze::statoCambiato, this, &FinestraAppello::mostraStato);

    // A holder typed into the holder box is the owner's only through the holder's own step,
    // compared with the file, never with the row's next write: the box shows the row, and the
    // binder does not store it.
    if (legameCampi())
        legameCampi()->unbind(TxtFields(6));
    // Nor is it cut at the field's length as the bound boxes are: a name too long for the field
    // reaches that step whole and is refused with a box, as in the chooser.
    TxtFields(6)->setMaxLength(m_combo2->lineEdit()->maxLength());
    const int delegato = rs.fieldIndex(QStringLiteral("Delegato"));
    connect(&rs, &Recordset::currentChanged, this, [this] { mostraCasella(Casella::Delegato); });
    connect(&rs, &Recordset::valueChanged, this, [this, delegato](int colonna) {
        if (colonna == delegato)
            mostraCasella(Casella::Delegato);
    });
    // What the window itself stores of an owner the user is typing for, the user saw.
    connect(&rs, &Recordset::rowWritten, this, [this](const QVariant &chiave, const QStringList &campi) {
        if (idCorrente() != chiave.toLongLong())
            return;
        if (const std::optional<QVariantList> ora = m_digitati.statoMostrato())
            m_digitati.scritto(chiave.toLongLong(), campi, *ora);
    });
    mostraCasella(Casella::Delegato);
}

void FinestraAppello::lasciaUnita()
{
    if (m_griglia)
        m_griglia->setModel(nullptr);
    m_modello.reset();
    m_appello.reset();
}

void FinestraAppello::collegaComandi(bool aggiornaRicerca)
{
    connect(m_griglia, &QTableView::doubleClicked, this, [this] {
        if (m_appello)
            m_appello->DoppioClickGriglia();
    });
    connect(m_opzioni, &QButtonGroup::idClicked, this, [this](int indice) {
        if (!m_appello)
            mostraStato();
        else if (comandoSulCorrente(QStringLiteral("Option1_Click "))
                 && m_appello->selezionaOpzione(AppelloPresenze::Opzione(indice), AppelloPresenze::Origine::Utente))
            dopoComandoPresenza();
    });
    connect(m_command6, &QPushButton::clicked, this, [this] {
        if (m_appello && comandoSulCorrente(QStringLiteral("Command6_Click "))
            && m_appello->Command6_Click(AppelloPresenze::Origine::Utente))
            dopoComandoPresenza();
    });
    // The chooser: a name typed, or put there with the arrow keys, is taken by one step when
    // the chooser is left or with Enter; a name picked from its open list, at once. Its list
    // opened, moved in and closed with Esc chooses nothing: the typing goes on.
    connect(m_combo2->lineEdit(), &QLineEdit::textEdited, this, [this] { m_digitati.digitato(Casella::SceltaDelegato); });
    connect(m_combo2, &NameComboBox::stepped, this, [this] { m_digitati.digitato(Casella::SceltaDelegato); });
    connect(m_combo2, &NameComboBox::picked, this, [this] {
        m_digitati.digitato(Casella::SceltaDelegato);
        lasciaCasella(Casella::SceltaDelegato);
    });
    connect(m_combo2->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!m_combo2->listOpen())
            lasciaCasella(Casella::SceltaDelegato);
    });
    connect(TxtFields(6), &QLineEdit::textEdited, this, [this](const QString &testo) {
        m_digitati.digitato(Casella::Delegato);
        if (m_appello)
            m_appello->TxtFields_Change(testo);
    });
    connect(TxtFields(6), &QLineEdit::editingFinished, this, [this] { lasciaCasella(Casella::Delegato); });
    connect(m_combo3, &QComboBox::editTextChanged, this,
            [this, aggiornaRicerca](const QString &testo) { Combo3_Change(testo, aggiornaRicerca); });
    // A click on the current owner's own row chooses him too.
    connect(m_griglia, &QAbstractItemView::pressed, this, [this](const QModelIndex &cella) {
        if (m_modello && cella.row() == m_modello->currentRow())
            sceltoDallUtente();
    });
    connect(m_command11, &QPushButton::clicked, this, &FinestraAppello::Command11_Click);
    connect(m_check5, &QCheckBox::clicked, this, &FinestraAppello::Check5_Click);
}

void FinestraAppello::collegaPannello()
{
    connect(m_pannello, &PannelloDeleghe::larghezzaCambiata, this, [this] { centraPannello(); });
    connect(m_pannello, &PannelloDeleghe::erroreCampo, this,
            [this](const AppError &errore) { registraErrore(QStringLiteral("VerificaNew "), errore); });
    connect(m_pannello, &PannelloDeleghe::disposto, this,
            [this](const DisposizioneDeleghe::Stato &stato, const DisposizioneDeleghe::Esito &esito) {
                m_tabella = TabellaPalazzine::daDisposizione(stato, esito);
                if (m_appello)
                    m_appello->impostaTabellaPalazzine(m_tabella);
            });
    connect(m_pannello->pulsante(), &QPushButton::clicked, this, &FinestraAppello::Command9_Click);
}

void FinestraAppello::caricamentoFinito()
{
    m_inCaricamento = false;
    if (m_appello)
        m_appello->impostaCaricamento(false);
}

// ---- Moves and closing ---------------------------------------------------------------

void FinestraAppello::mostraPrimo()
{
    Recordset *rs = DatPrimaryRs();
    if (rs && rs->recordCount() > 0)
        cmdFirst_Click();
    else if (m_appello)
        m_appello->AggiornaStato();
}

void FinestraAppello::primaDelloSpostamento()
{
    lasciaCondomino(nomeSpostamento(ultimoSpostamento()));
}

bool FinestraAppello::rifiutatoSulCorrente(bool comando)
{
    const QStringList digitati = digitatiNelLegame();
    if (!comando && digitati.isEmpty())
        return false;
    const std::optional<QString> motivo = m_digitati.motivoRifiuto(std::nullopt, {.comando = comando, .digitati = digitati});
    if (!motivo)
        return false;
    // What was typed into his bound boxes goes with the command, or alone, not taken.
    scartaDigitatiNelLegame();
    // Within a write of his row (a count, a vote), the box waits for the write to be over.
    avvisaSuCondomino(idCorrente(), *motivo);
    return true;
}

QStringList FinestraAppello::digitatiNelLegame() const
{
    QStringList digitati;
    if (legameCampi())
        for (const FieldBinder::TypedEdit &e : legameCampi()->typedEdits())
            digitati << ModificheAltrui::digitato(QString(), didascaliaCampo(e.fieldName), e.text);
    return digitati;
}

void FinestraAppello::scartaDigitatiNelLegame()
{
    if (legameCampi())
        for (const FieldBinder::TypedEdit &e : legameCampi()->typedEdits())
            legameCampi()->revert(e.widget);
}

void FinestraAppello::prendiDigitato()
{
    for (Casella casella : {Casella::SceltaDelegato, Casella::Delegato, Casella::Candidato})
        if (m_digitati.inizio(casella))
            lasciaCasella(casella);
}

void FinestraAppello::dopoSpostamento(int)
{
    if (!m_appello)
        return;
    const Spostamento s = ultimoSpostamento();
    m_appello->dopoSpostamento(s == Spostamento::Primo || s == Spostamento::Successivo);
    sceltoDallUtente();
}

bool FinestraAppello::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text8 && event->type() == QEvent::MouseButtonDblClick) {
        if (m_appello)
            m_appello->Text8_DblClick();
        return true;
    }
    return RecordForm::eventFilter(watched, event);
}

void FinestraAppello::done(int risultato)
{
    // What was typed and not yet left is stored for its owner, as leaving it would, or its
    // refusal shown while the window still stands; then what is pending on him.
    lasciaCondomino(QStringLiteral("Form_Unload "));
    if (m_appello)
        m_appello->salvaInChiusura();
    salvaAllaChiusura();
    // The window that told the file busy looks once more whether it is free, as it goes.
    if (Connection *db = Database::shared())
        RiprovaSulFileOccupato::seLibero(*db);
    // A notice put off until a click on the window is over is shown now, while the window
    // stands: the click is on a window that goes.
    m_digitati.attesa().allaChiusura();
    RecordForm::done(risultato);
}

// ---- Other workstations ------------------------------------------------------------------

void FinestraAppello::annotaVersione()
{
    Connection *db = Database::shared();
    m_versioneLetta = db ? db->dataVersion() : std::nullopt;
}

void FinestraAppello::seguiAltrePostazioni()
{
    if (m_inCaricamento || !isVisible() || !DatPrimaryRs())
        return;
    // A question, a dialog or a menu of the window is open: its command is not over.
    QWidget *modale = QApplication::activeModalWidget();
    if ((modale && modale != this) || QApplication::activePopupWidget())
        return;
    Connection *db = Database::shared();
    if (!db)
        return;
    // What the reading puts off runs once it is over, waiting for the file as any command does.
    const PassiRinviati::Tenuta lettura(m_digitati.attesa());
    // The idle window waits for nobody: while another workstation holds the file (a long
    // write, a slow share) the check gives up at once, and the next one looks again.
    const Connection::WithoutWaiting senzaAttesa(*db);
    const std::optional<qint64> versione = db->dataVersion();
    if (!versione)
        return;
    // The file was read without waiting: a line telling it busy no longer holds.
    RiprovaSulFileOccupato::fileLibero();
    if (versione == m_versioneLetta)
        return;
    mostraAltrePostazioni(QStringLiteral("seguiAltrePostazioni "));
}

bool FinestraAppello::mostraAltrePostazioni(const QString &procedura)
{
    if (!DatPrimaryRs())
        return false;
    // Until the reading is over and its changes are marked, what it does to the boxes (one
    // disabled, another owner shown) stores nothing and shows no box: that waits for the file.
    const PassiRinviati::Tenuta lettura(m_digitati.attesa());
    const std::optional<StatoUnita::Stati> prima = StatoUnita::dellElenco(*DatPrimaryRs(), campiSeguiti());
    const std::optional<qlonglong> correntePrima = idCorrente();
    const std::optional<QVariantList> mostratoPrima = m_digitati.statoMostrato();
    const QString unitaPrima = m_digitati.unitaMostrata();
    const QList<DigitatoInCorso> digitati = digitatiInCorso();
    if (!mostraIlFile(procedura))
        return false;
    if (prima)
        notaModificheAltrui(*prima, correntePrima, mostratoPrima, unitaPrima);
    diDigitatiPersi(digitati);
    return true;
}

QList<FinestraAppello::DigitatoInCorso> FinestraAppello::digitatiInCorso() const
{
    QList<DigitatoInCorso> digitati;
    for (Casella casella : {Casella::SceltaDelegato, Casella::Delegato, Casella::Candidato}) {
        const std::optional<ValoriDigitati::Inizio> inizio = m_digitati.inizio(casella);
        if (!inizio || inizio->unita != idCorrente())
            continue;
        // What leaving the box would store: a text other than it showed; an empty chooser or
        // candidate box chooses nothing.
        const QString testo = testoCasella(casella);
        if (testo == inizio->testo || (casella != Casella::Delegato && testo.trimmed().isEmpty()))
            continue;
        digitati.append({inizio->unita,
                         ValoriDigitati::descrizione(casella, testo) + QStringLiteral(" per ") + m_digitati.condominoMostrato()});
    }
    return digitati;
}

void FinestraAppello::diDigitatiPersi(const QList<DigitatoInCorso> &primaDellaLettura)
{
    ModificheAltrui::NonRegistrato persi{.comando = false, .digitati = {}};
    for (const DigitatoInCorso &d : primaDellaLettura)
        if (d.unita != idCorrente())
            persi.digitati << d.descrizione;
    if (persi.digitati.isEmpty())
        return;
    avvisaSuCondomino(std::nullopt, ModificheAltrui::avvisoNonRegistrato(true, m_digitati.condominoMostrato(), QString(), persi));
}

void FinestraAppello::notaModificheAltrui(const StatoUnita::Stati &prima, std::optional<qlonglong> correntePrima,
                                          const std::optional<QVariantList> &mostratoPrima, const QString &unitaPrima)
{
    const std::optional<StatoUnita::Stati> dopo = StatoUnita::dellElenco(*DatPrimaryRs(), campiSeguiti());
    if (!dopo)
        return;
    QSet<qlonglong> cambiate = StatoUnita::diversi(prima, *dopo);
    // The owner current now (the one before deleted, moved out of the list's building, or
    // hidden by the present-only filter) is not the one the user was looking at, nor is a
    // holder typed for that one his.
    const std::optional<qlonglong> corrente = idCorrente();
    const bool altroCorrente = corrente != correntePrima;
    const ModificheAltrui::Corrente uscito =
        altroCorrente ? sortiDelCorrente(correntePrima) : ModificheAltrui::Corrente::Invariato;
    if (altroCorrente)
        svuotaSceltaDelegato();
    // The unit the user was looking at is gone: a command aimed at it says so, by name.
    if (altroCorrente)
        m_digitati.modifiche().cancellata(uscito == ModificheAltrui::Corrente::Eliminato ? unitaPrima : QString());
    const std::optional<qlonglong> diventatoCorrente = altroCorrente ? corrente : std::nullopt;
    if (cambiate.isEmpty() && !diventatoCorrente)
        return;
    const qint64 adesso = QDeadlineTimer::current().deadline();
    std::optional<QPair<qlonglong, QVariantList>> correnteMostrato;
    if (correntePrima && mostratoPrima)
        correnteMostrato = qMakePair(*correntePrima, *mostratoPrima);
    m_digitati.cambiatiAltrove(cambiate, adesso, diventatoCorrente, correnteMostrato);
    if (!m_avvisoAltrePostazioni)
        return;
    m_avvisoAltrePostazioni->setText(ModificheAltrui::avviso(uscito, QTime::currentTime()));
    m_avvisoAltrePostazioniDalle = adesso;
}

ModificheAltrui::Corrente FinestraAppello::sortiDelCorrente(std::optional<qlonglong> correntePrima) const
{
    if (!correntePrima)
        return ModificheAltrui::Corrente::Invariato;
    Connection *db = Database::shared();
    return db && StatoUnita::eliminata(*db, *correntePrima) ? ModificheAltrui::Corrente::Eliminato
                                                            : ModificheAltrui::Corrente::FuoriElenco;
}

void FinestraAppello::avvisaSuCondomino(std::optional<qlonglong> unita, const QString &testo)
{
    m_digitati.attesa().dopoIlClic([this, unita, testo] {
        if (unita)
            m_digitati.detto(*unita);
        avvisaCambiati(testo);
    });
}

void FinestraAppello::avvisaCambiati(const QString &testo)
{
    mostraStato();
    informa(QStringLiteral("Appello nominale"), testo);
}

void FinestraAppello::rifiutaSulFile(const QString &procedura, bool suCondomino, const std::optional<QVariantList> &mostrato,
                                     const ModificheAltrui::NonRegistrato &esito)
{
    const std::optional<qlonglong> prima = idCorrente();
    Recordset *rs = DatPrimaryRs();
    const auto seguiti = [this, rs] { return rs ? StatoUnita::delCorrente(*rs, campiSeguiti()) : std::nullopt; };
    const std::optional<QVariantList> seguitoPrima = seguiti();
    const std::optional<QVariantList> presenzaPrima = mostrato ? mostrato : m_digitati.statoMostrato();
    const QList<UnitaElencata> elencatePrima = suCondomino ? QList<UnitaElencata>() : unitaElencate();
    mostraAltrePostazioni(procedura);
    const std::optional<qlonglong> corrente = idCorrente();
    // The box tells what the line tells: the user's next click counts, and his next typing is
    // aimed at the owner as told.
    if (corrente != prima) {
        if (const std::optional<QString> cancellati = avvisoCancellati(esito))
            return avvisaSuCondomino(corrente, *cancellati);
        avvisaSuCondomino(corrente, ModificheAltrui::avvisoNonRegistrato(true, m_digitati.condominoMostrato(), QString(), esito));
        return;
    }
    // A command on many: the units deleted meanwhile are named.
    if (!suCondomino)
        if (const std::optional<QString> cancellate = avvisoUnitaCancellate(elencatePrima, esito))
            return avvisaSuCondomino(corrente, *cancellate);
    // The owner is named when it is he whom the other workstation changed.
    const QString cambiato =
        presenzaPrima ? ValoriDigitati::cambiato(*presenzaPrima, m_digitati.statoMostrato()) : QString();
    const bool luiCambiato = !cambiato.isEmpty() || seguitoPrima != seguiti();
    avvisaSuCondomino(corrente, suCondomino && luiCambiato
                                    ? ModificheAltrui::avvisoNonRegistrato(false, m_digitati.condominoMostrato(), cambiato, esito)
                                    : ModificheAltrui::avvisoNonRegistrato(false, QString(), QString(), esito));
}

std::optional<QString> FinestraAppello::avvisoCancellati(const ModificheAltrui::NonRegistrato &esito)
{
    const std::optional<qlonglong> corrente = idCorrente();
    Connection *db = Database::shared();
    if (!corrente && db) {
        AppError errore;
        if (const std::optional<CancellatiAltrove::Cancellati> cancellati = CancellatiAltrove::leggi(*db, m_contesto, &errore))
            return ModificheAltrui::avvisoCancellato(cancellati->chi, cancellati->genere, comandoNonSalvato(), esito);
        if (errore)
            registraErrore(QStringLiteral("avvisoCancellati "), errore);
    }
    const QString &unita = m_digitati.modifiche().cancellata();
    if (unita.isEmpty() || (corrente && !m_digitati.modifiche().postaDallaFinestra(*corrente)))
        return std::nullopt;
    return ModificheAltrui::avvisoCancellato(unita, RigheMadri::Genere::Femminile, comandoNonSalvato(), esito,
                                             corrente ? m_digitati.condominoMostrato() : QString());
}

QList<FinestraAppello::UnitaElencata> FinestraAppello::unitaElencate() const
{
    QList<UnitaElencata> elencate;
    const Recordset *rs = DatPrimaryRs();
    if (!rs)
        return elencate;
    const int id = rs->fieldIndex(QStringLiteral("ID"));
    const int nome = rs->fieldIndex(QStringLiteral("Nominativo"));
    const int posto[3] = {rs->fieldIndex(QStringLiteral("Palazzina")), rs->fieldIndex(QStringLiteral("Scala")),
                          rs->fieldIndex(QStringLiteral("Interno"))};
    if (id < 0 || nome < 0)
        return elencate;
    for (int riga = 0; riga < rs->recordCount(); ++riga) {
        QStringList parti;
        for (int colonna : posto)
            parti << (colonna >= 0 ? rs->valueAt(riga, colonna).toString().trimmed() : QString());
        elencate.append({rs->valueAt(riga, id).toLongLong(), rs->valueAt(riga, nome).toString(), parti.join(QLatin1Char('/'))});
    }
    return elencate;
}

std::optional<QString> FinestraAppello::avvisoUnitaCancellate(const QList<UnitaElencata> &prima,
                                                              const ModificheAltrui::NonRegistrato &esito)
{
    Connection *db = Database::shared();
    if (!db || prima.isEmpty())
        return std::nullopt;
    QSet<qlonglong> ora;
    for (const UnitaElencata &u : unitaElencate())
        ora.insert(u.id);
    QVector<QPair<QString, QString>> cancellate;
    for (const UnitaElencata &u : prima)
        if (!ora.contains(u.id) && StatoUnita::eliminata(*db, u.id))
            cancellate.append({u.nominativo, u.posto});
    if (cancellate.isEmpty())
        return std::nullopt;
    return ModificheAltrui::avvisoCancellato(RigheMadri::leUnita(cancellate),
                                             cancellate.size() == 1 ? RigheMadri::Genere::Femminile
                                                                    : RigheMadri::Genere::FemminilePlurale,
                                             comandoNonSalvato(), esito);
}

std::optional<bool> FinestraAppello::correnteComeNelFile(const QStringList &campi, AppError *errore)
{
    Connection *db = Database::shared();
    const std::optional<qlonglong> corrente = idCorrente();
    if (!db || !corrente)
        return true;
    const std::optional<qint64> versione = db->dataVersion(errore);
    if (!versione)
        return std::nullopt;
    // Nothing committed elsewhere since the owners were read: the window shows the file.
    if (versione == m_versioneLetta)
        return true;
    return StatoUnita::unitaComeNelFile(*DatPrimaryRs(), *db, *corrente, campi, errore);
}

std::optional<bool> FinestraAppello::correnteComeMostrato(AppError *errore)
{
    if (const std::optional<ValoriDigitati::InCorso> &digitato = m_digitati.inCorso())
        return m_digitati.comeNelFile(digitato->casella, digitato->inizio, errore);
    return correnteComeNelFile(ValoriDigitati::confrontati(ValoriDigitati::Casella::SceltaDelegato), errore);
}

void FinestraAppello::correnteCambiato()
{
    // A typed value's store names the value not stored; a click's, the command.
    const std::optional<ValoriDigitati::InCorso> &digitato = m_digitati.inCorso();
    if (!digitato)
        return rifiutaSulFile(QStringLiteral("Option1_Click "));
    rifiutaSulFile(QStringLiteral("Option1_Click "), true, digitato->inizio.mostrato,
                   {.comando = false, .digitati = {ValoriDigitati::descrizione(digitato->casella, digitato->testo)}});
}

QStringList FinestraAppello::campiSeguiti() const
{
    return StatoUnita::campiAppello() + QStringList{QStringLiteral("Millesimi"), QStringLiteral("Palazzina")};
}

bool FinestraAppello::mostraIlFile(const QString &procedura)
{
    Recordset *rs = DatPrimaryRs();
    Connection *db = Database::shared();
    if (!rs || !db)
        return false;
    const bool lettoPrima = m_versioneLetta.has_value();
    // The version, the rows, the holder's count and the totals are of one state of the file:
    // a commit elsewhere waits for the reading, or the reading for it, never between them.
    const Connection::Reading lettura(*db);
    annotaVersione();
    AppError errore;
    const bool caricamento = std::exchange(m_inCaricamento, true);
    if (m_appello)
        m_appello->impostaCaricamento(true);
    const bool letto = rs->refreshAll(&errore);
    m_inCaricamento = caricamento;
    if (m_appello)
        m_appello->impostaCaricamento(caricamento);
    if (!letto) {
        // Read again at the next check; a failure that lasts is logged once. A file held by
        // another workstation is no failure.
        m_versioneLetta.reset();
        if (lettoPrima && !Connection::isBusy(errore))
            registraErrore(procedura, errore);
        return false;
    }
    scriviContatore();
    if (m_appello)
        m_appello->mostraMemorizzato();
    mostraConteggioDelFile(*db);
    return true;
}

void FinestraAppello::mostraConteggioDelFile(Connection &db)
{
    AppError errore;
    const std::optional<ConteggioAstanze::Riconto> riconto =
        ConteggioAstanze::riconta(db, m_contesto.idCondominio, palazzinaFiltrata(), &errore);
    if (riconto)
        mostraConteggio(*riconto);
    else
        registraErrore(QStringLiteral("ContaAstanze "), errore);
}

// ---- Proxy limits ----------------------------------------------------------------------

void FinestraAppello::VerificaNew()
{
    // Each layout refills the table of limits (the panel's disposto).
    AppError errore;
    if (!m_pannello->carica(m_contesto.idCondominio, true, &errore))
        registraErrore(QStringLiteral("VerificaNew "), errore);
}

void FinestraAppello::Command9_Click()
{
    AppError errore;
    if (!m_pannello->salva(&errore)) {
        if (cancellazioneAltrui(errore)) {
            // The row or its condominium is gone: named by the condominium as the window shows
            // it, and the panel shows what the file holds now.
            registraErrore(QStringLiteral("Command9_Click "), errore);
            VerificaNew();
            MessaggioSfondo::chiedi(QStringLiteral("Salvataggio non riuscito"),
                                    RigheMadri::limitiNonSalvati(errore, m_contesto.nomeCondominio()),
                                    {QStringLiteral("OK!")}, 1, 36);
            return;
        }
        // The typed values stay in the boxes, to be corrected and saved again.
        segnalaErrore(QStringLiteral("Command9_Click "), QStringLiteral("Salva modifiche"), errore);
        return;
    }
    VerificaNew();
}

// ---- The owner's state -------------------------------------------------------------

void FinestraAppello::mostraStato()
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
    m_combo2->setEnabled(s.sceltaAbilitata);
    TxtFields(6)->setEnabled(s.delegatoAbilitato);
    // The holder stored, unless one is being typed for the owner (a refusal shows the stored one).
    mostraCasella(Casella::Delegato);
    m_text8->setText(s.contatore.testo);
    m_text8->setToolTip(s.contatore.suggerimento);
    Controls::paint(m_text8, QPalette::Base,
                    s.contatore.avviso ? ColoriAppello::ContatoreAvvisoSfondo : ColoriAppello::ContatoreSfondo);
    Controls::paint(m_text8, QPalette::Text,
                    s.contatore.avviso ? ColoriAppello::ContatoreAvvisoTesto : ColoriAppello::ContatoreTesto);
}

void FinestraAppello::riempiElenco(QComboBox *elenco, const QStringList &nomi)
{
    const QSignalBlocker blocca(elenco);
    // The longest name never widens the window: the list takes the width its place gives.
    elenco->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    elenco->setMinimumContentsLength(8);
    elenco->clear();
    elenco->addItems(nomi);
    elenco->setCurrentIndex(-1);
    elenco->clearEditText();
}

// ---- The typed boxes ----------------------------------------------------------------------

void FinestraAppello::lasciaCasella(Casella casella)
{
    m_digitati.attesa().quandoLibero([this, casella] { prendiCasella(casella); });
}

void FinestraAppello::prendiCasella(Casella casella)
{
    const QString testo = ValoriDigitati::testoLasciato(testoCasella(casella));
    const ValoriDigitati::Presa presa = m_digitati.lasciata(casella, testo);
    switch (presa.esito) {
    case ValoriDigitati::Presa::Esito::Nulla:
        mostraCasella(casella);
        break;
    case ValoriDigitati::Presa::Esito::Rifiutata:
        // The box shows the owner's stored value while the user reads why.
        mostraCasella(casella);
        avvisaSuCondomino(presa.inizio.unita, presa.motivo);
        break;
    case ValoriDigitati::Presa::Esito::DaRegistrare:
        registraDigitato(casella, testo, presa.inizio);
        break;
    }
}

QString FinestraAppello::testoCasella(Casella casella) const
{
    return casella == Casella::SceltaDelegato ? m_combo2->currentText() : TxtFields(6)->text();
}

void FinestraAppello::mostraCasella(Casella casella)
{
    if (casella == Casella::SceltaDelegato)
        svuotaSceltaDelegato();
    else
        mostraDelegatoCorrente();
}

void FinestraAppello::registraDigitato(Casella casella, const QString &testo, const ValoriDigitati::Inizio &inizio)
{
    // The chooser is emptied for the next choice, and first: a question the choice asks takes the
    // focus from it.
    if (casella == Casella::SceltaDelegato)
        svuotaSceltaDelegato();
    const std::optional<AppError> lungo = m_digitati.troppoLungo(casella, testo);
    if (!m_appello || lungo) {
        mostraDelegatoCorrente();
        // N.° counted the name as it was typed: it shows the stored holder's again.
        if (m_appello)
            m_appello->mostraContatoreMemorizzato();
        if (lungo)
            segnalaErrore(QStringLiteral("Combo2_Change "), ValoriDigitati::titoloNonRegistrato(casella), *lungo);
        return;
    }
    // Compared, inside the holder's write, with the owner as he was when the typing began. The
    // holder box keeps the name as typed (an empty one too); the chooser's loses its apostrophes.
    m_digitati.registra(casella, inizio, testo);
    const bool scelto = m_appello->sceltaDelegato(testo, casella == Casella::Delegato);
    m_digitati.registrato();
    mostraDelegatoCorrente();
    if (scelto)
        dopoComandoPresenza();
}

void FinestraAppello::mostraDelegatoCorrente()
{
    QLineEdit *casella = TxtFields(6);
    if (!casella)
        return;
    const std::optional<qlonglong> corrente = idCorrente();
    if (corrente && m_digitati.per(Casella::Delegato, *corrente))
        return;
    m_digitati.lascia(Casella::Delegato);
    const QString delegato = corrente ? DatPrimaryRs()->value(QStringLiteral("Delegato")).toString() : QString();
    if (casella->text() != delegato) {
        casella->setText(delegato);
        // In the box being used, the name put there is typed over, never added to.
        if (casella->hasFocus())
            casella->selectAll();
        else
            casella->setCursorPosition(0);
    }
}

void FinestraAppello::svuotaSceltaDelegato()
{
    m_digitati.lascia(Casella::SceltaDelegato);
    if (!m_combo2)
        return;
    const QSignalBlocker blocca(m_combo2);
    m_combo2->setCurrentIndex(-1);
    m_combo2->clearEditText();
}

std::optional<QString> FinestraAppello::chiediMassimo(int proposta)
{
    // Asked right after the holder's store, which may have waited for the file: no key typed
    // before it showed answers it.
    return InputBox::ask(this, {.title = QString::fromLatin1(ConteggioDeleghe::TitoloMassimo),
                                .label = ConteggioDeleghe::domandaMassimo(),
                                .text = QString::number(proposta)});
}

void FinestraAppello::erroreRiportato(const QString &procedura, const AppError &errore)
{
    Q_UNUSED(procedura);
    // Already in the window's error log.
    mostraErrore(QStringLiteral("Errore"), errore);
}

void FinestraAppello::mostraErrore(const QString &titolo, const AppError &errore)
{
    const auto mostra = [titolo, errore] {
        MessaggioSfondo::chiedi(titolo, errore.description, {QStringLiteral("OK!")}, 1, 36);
    };
    // Not while the file is held (the idle check's reading, a command's write): other
    // workstations would wait on the box.
    m_digitati.attesa().quandoLibero(mostra);
}

void FinestraAppello::Check5_Click(bool spuntato)
{
    Connection *db = Database::shared();
    if (!m_appello || !db)
        return;
    // The owner left goes first, as any move asks it: what was typed for him is stored only on
    // an owner the user chose, else dropped and told. The filter itself writes nothing of his.
    AppError errore;
    const QString procedura = QStringLiteral("Check5_Click ");
    if (!salvaCondominoInCorso(&errore, procedura))
        registraErrore(procedura, errore);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (spuntato)
        elencaPresenti(*db);
    m_appello->Check5_Click(spuntato);
    // The owner the filter leaves current is the user's choice.
    sceltoDallUtente();
    scriviContatore();
    QApplication::restoreOverrideCursor();
}

void FinestraAppello::Command11_Click()
{
    m_combo3->setVisible(m_combo3->isHidden());
}

// ---- The grid ----------------------------------------------------------------------

void FinestraAppello::rigaGrigliaScelta(int riga)
{
    // The user's row: the row left is stored, the chosen one shown.
    lasciaCondomino(QStringLiteral("MyGriglia_RowColChange "));
    if (!m_modello->setCurrentRow(riga))
        return;
    sceltoDallUtente();
    scriviContatore();
    if (m_appello)
        m_appello->SelezioneRigaGriglia();
}

void FinestraAppello::scriviContatore()
{
    scriviStato(TestiStato::Forma::Semplice);
}

int FinestraAppello::elencati() const
{
    return DatPrimaryRs() ? DatPrimaryRs()->recordCount() : 0;
}

void FinestraAppello::informa(const QString &titolo, const QString &testo)
{
    DomandaSistema::chiedi(this, QMessageBox::Information, titolo, testo, QMessageBox::Ok);
}

// ---- Totals ------------------------------------------------------------------------

void FinestraAppello::ContaAstanze()
{
    if (m_inCaricamento)
        return;
    Connection *db = Database::shared();
    if (!db)
        return;
    AppError errore;
    // The current owner's pending changes first, so that the counts see them.
    if (!salvaCondominoInCorso(&errore, QStringLiteral("ContaAstanze "))) {
        registraErrore(QStringLiteral("ContaAstanze "), errore);
        errore = {};
    }
    // The building's counts for the status line; the condominium's for the totals stored.
    std::optional<ConteggioAstanze::Riconto> riconto = ConteggioAstanze::ContaAstanze(
        *db, m_contesto.idCondominio, m_contesto.idAssemblea, palazzinaFiltrata(), &errore);
    if (riconto)
        mostraConteggio(*riconto);
    // A recount run by a key typed leaves a file another workstation holds to the next one.
    if (!errore || (m_perTasto && Connection::isBusy(errore)))
        return;
    // Within a presence command's write, the box waits for the write to be over.
    registraErrore(QStringLiteral("ContaAstanze "), errore);
    mostraErrore(QStringLiteral("Conteggio presenti"), errore);
}

bool FinestraAppello::salvaCondominoInCorso(AppError *errore, const QString &procedura)
{
    // A value typed for him goes first, by its own step (after the write in course, if any);
    // what was typed into his bound boxes is stored only on an owner the user chose.
    lasciaCondomino(procedura);
    Recordset *rs = DatPrimaryRs();
    return !rs || !rs->hasCurrent() || !legameCampi() || legameCampi()->save(errore);
}

void FinestraAppello::mostraConteggio(const ConteggioAstanze::Riconto &riconto)
{
    using namespace ConteggioAstanze;
    m_griglia->viewport()->update();
    m_riconto = riconto;
    m_label1->setText(rigaRiepilogo(riconto.ambito, elencati()));
    m_statusBar2->setPanelText(1, m_label1->text());
    m_text21->setText(testoNumero(riconto.condominio.numeroPresenti));
    m_text22->setText(testoNumero(riconto.condominio.numeroDeleganti));
    m_text23->setText(testoNumero(riconto.condominio.millesimiPresenti));
    const bool raggiunta = riconto.maggioranzaRaggiunta();
    Controls::paint(m_text23, QPalette::Base,
                    raggiunta ? ColoriAppello::MaggioranzaRaggiunta : ColoriAppello::MaggioranzaMancante);
    m_image1->setVisible(raggiunta);
    m_image2->setVisible(!raggiunta);
    m_text23->setToolTip(suggerimentoMaggioranza(riconto.maggioranza));
}

void FinestraAppello::MnuMillesimi_Click()
{
    ContaAstanze();
    if (!m_riconto)
        return;
    informa(QString::fromLatin1(ConteggioAstanze::TitoloConteggio),
            ConteggioAstanze::testoConteggioMillesimi(m_riconto->ambito, elencati()));
}

void FinestraAppello::Munstampaastanze_Click()
{
    Connection *db = Database::shared();
    AppError errore = Database::nonAperto();
    if (db) {
        errore = {};
        ElencoPresenti::scriviEApri(*db, m_contesto.idCondominio, palazzinaFiltrata(), m_contesto.nomeCondominio(),
                                    m_contesto.idAssembleaTesto, m_contesto.dataAssembleaTesto, &errore);
    }
    if (errore)
        segnalaErrore(QStringLiteral("Munstampaastanze_Click "), QStringLiteral("Stampa Astanze assemblea"), errore);
}
