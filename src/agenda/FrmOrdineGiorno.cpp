#include "FrmOrdineGiorno.h"

#include "PuntiOrdineGiorno.h"
#include "VisualizzaVerbale.h"

#include "assemblies/FrmAssemblea.h"

#include "platform/database/CaptionedRecordsetModel.h"

#include "recordform/CasellaMultiriga.h"
#include "recordform/GrigliaSegueRecord.h"
#include "recordform/DomandaSistema.h"

#include "startup/RigheMadri.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/widgets/VbColor.h"
#include "platform/widgets/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Twips::px;

RecordForm::Impostazioni impostazioni(const FrmOrdineGiorno::Apertura &apertura)
{
    RecordForm::Impostazioni i;
    i.nomeFinestra = QString::fromLatin1(FrmOrdineGiorno::NomeFinestra);
    i.tabella = QStringLiteral("OrdineGiorno");
    const PuntiOrdineGiorno::Elenco elenco = PuntiOrdineGiorno::elenco(apertura.idCondominio, apertura.idAssemblea);
    i.query = elenco.query;
    i.parametri = elenco.parametri;
    i.didascalia = QString::fromLatin1(FrmOrdineGiorno::NomeFinestra);
    MappaPannelli pannelli = MappaPannelli::predefinita();
    pannelli.pannelloCancella = 5; // the hidden "F10 Annulla" carries the delete right
    i.pannelli = pannelli;
    i.genere = RecordForm::Genere::Compatta;
    i.senzaFileMenu = true;
    i.annullaSulPrecedente = true;
    i.cancellaSoloAmministratore = true;
    return i;
}

QPalette colori(const QWidget *w, QPalette::ColorRole ruolo, quint32 vb)
{
    QPalette p = w->palette();
    p.setColor(ruolo, VbColor::toColor(vb));
    return p;
}

} // namespace

FrmOrdineGiorno::FrmOrdineGiorno(const Apertura &apertura, QWidget *parent)
    : RecordForm(impostazioni(apertura), parent), m_apertura(apertura)
{
    // The frame begins a new record at the first display when the shared flag is set, and
    // clears it: the opening's flag is the one that counts.
    VariabiliComuni::ApriInInserimento = apertura.inInserimento;
    nascondiVoce(QStringLiteral("mnuModifica"));
    costruisciControlli();
    resize(px(14895), px(7500));
    carica();
    collegaDati();
    if (Connection *db = Database::shared(); db && apertura.idAssemblea > 0)
        m_dataAssemblea = PuntiOrdineGiorno::dataAssemblea(*db, apertura.idAssemblea);
}

FrmOrdineGiorno::~FrmOrdineGiorno()
{
    // The grid lets go of its rows before the recordset goes.
    m_griglia->setModel(nullptr);
    m_modello.reset();
}

void FrmOrdineGiorno::apri(QWidget *parent, int idCondominio, int idAssemblea, int idPuntoOrdine, bool &apriInInserimento,
                           const QString &testoScelta)
{
    // Consumed: the flag (which may be the shared one itself) is cleared before the window opens.
    const bool inserimento = apriInInserimento;
    apriInInserimento = false;
    FrmOrdineGiorno finestra({idCondominio, idAssemblea, idPuntoOrdine, inserimento, testoScelta}, parent);
    finestra.exec();
}

void FrmOrdineGiorno::apriDallAssemblea(QWidget *parent)
{
    apri(parent, VariabiliComuni::IdCondominioCorrente, VariabiliComuni::IdAssembleaCorrente, VariabiliComuni::IdPuntoOrdineCorrente,
         VariabiliComuni::ApriInInserimento, FrmAssemblea::testoDataCombo1());
}

// ---- Building ----------------------------------------------------------------------

void FrmOrdineGiorno::costruisciControlli()
{
    QWidget *dati = areaDati();
    auto *colonna = new QVBoxLayout(dati);
    QFont grassetto = font();
    grassetto.setBold(true);

    m_intesta = new QLabel(PuntiOrdineGiorno::intestazione(m_apertura.testoScelta), dati);
    m_intesta->setObjectName(QStringLiteral("Intesta"));
    m_intesta->setAutoFillBackground(true);
    QPalette giallo = colori(m_intesta, QPalette::Window, 0x00C0FFFF);
    giallo.setColor(QPalette::WindowText, VbColor::toColor(0x000000FF));
    m_intesta->setPalette(giallo);
    m_intesta->setFont(grassetto);
    colonna->addWidget(m_intesta);

    auto *didascalia = new QLabel(QStringLiteral("ordine de giorno"), dati);
    didascalia->setObjectName(QStringLiteral("LbLabel(4)"));
    didascalia->setPalette(colori(didascalia, QPalette::WindowText, 0x00C00000));
    didascalia->setFont(grassetto);
    colonna->addWidget(didascalia);

    QFont carattereCaselle = grassetto;
    carattereCaselle.setPointSizeF(9.75);
    m_testo = new CasellaMultiriga(dati);
    m_testo->setObjectName(QStringLiteral("TxtFields(3)"));
    m_testo->setFont(carattereCaselle);
    m_testo->setPalette(colori(m_testo, QPalette::Text, 0x00800000));
    m_testo->setFixedHeight(px(1500));
    colonna->addWidget(m_testo);

    // The hidden boxes carry the point's keys; Frame1 its results and minutes, never shown.
    auto nascosta = [dati](const char *nome) {
        auto *c = new QLineEdit(dati);
        c->setObjectName(QString::fromLatin1(nome));
        c->hide();
        return c;
    };
    QLineEdit *id = nascosta("TxtFields(0)");
    QLineEdit *assemblea = nascosta("TxtFields(2)");
    QLineEdit *condominio = nascosta("TxtFields(8)");
    auto *frame1 = new QGroupBox(dati);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->hide();
    auto *risultati = new QVBoxLayout(frame1);
    QLineEdit *approvano = new QLineEdit(frame1);
    approvano->setObjectName(QStringLiteral("TxtFields(5)"));
    QLineEdit *nonApprovano = new QLineEdit(frame1);
    nonApprovano->setObjectName(QStringLiteral("TxtFields(6)"));
    QLineEdit *astenuti = new QLineEdit(frame1);
    astenuti->setObjectName(QStringLiteral("TxtFields(7)"));
    m_approvato = new QCheckBox(QStringLiteral("O.G. Approvato"), frame1);
    m_approvato->setObjectName(QStringLiteral("CkFields(8)"));
    m_verbale = new CasellaMultiriga(frame1);
    m_verbale->setObjectName(QStringLiteral("TxtFields(4)"));
    for (QWidget *w : {static_cast<QWidget *>(approvano), static_cast<QWidget *>(nonApprovano),
                       static_cast<QWidget *>(astenuti), static_cast<QWidget *>(m_approvato), static_cast<QWidget *>(m_verbale)})
        risultati->addWidget(w);
    colonna->addWidget(frame1);

    m_command1 = new QPushButton(QStringLiteral("Visualizza Verbale"), dati);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setFocusPolicy(Qt::TabFocus);
    connect(m_command1, &QPushButton::clicked, this, &FrmOrdineGiorno::Command1_Click);
    auto *riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(m_command1);
    colonna->addLayout(riga);

    auto *pannello = new QVBoxLayout(areaPannello());
    pannello->setContentsMargins(0, 0, 0, 0);
    auto *titolo = new QLabel(QStringLiteral("Punti all'ordine del giorno"), areaPannello());
    titolo->setObjectName(QStringLiteral("MyGriglianewCaption"));
    titolo->setFont(grassetto);
    pannello->addWidget(titolo);
    m_griglia = new QTableView(areaPannello());
    m_griglia->setObjectName(QStringLiteral("MyGriglianew"));
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    m_griglia->setWordWrap(true);
    pannello->addWidget(m_griglia, 1);
    m_segueRecord = new GrigliaSegueRecord(m_griglia);
    connect(m_segueRecord, &GrigliaSegueRecord::rigaScelta, this, &FrmOrdineGiorno::rigaScelta);
    segnalaRigheRifiutate(m_segueRecord, QStringLiteral("MyGriglianew_RowColChange "));

    registraCampo(id, QStringLiteral("id"), 0);
    registraCampo(assemblea, QStringLiteral("IdAssemblea"), 2);
    registraCampo(m_testo, QStringLiteral("ordinegiorno"), 3);
    registraCampo(m_verbale, QStringLiteral("Verbale"), 4);
    registraCampo(approvano, QStringLiteral("approvano"), 5);
    registraCampo(nonApprovano, QStringLiteral("NonApprovano"), 6);
    registraCampo(astenuti, QStringLiteral("Astenuti"), 7);
    registraCampo(condominio, QStringLiteral("idcondominio"), 8);
}

void FrmOrdineGiorno::collegaDati()
{
    Recordset *rs = DatPrimaryRs();
    if (!rs)
        return;
    AppError errore;
    if (!legameCampi()->bind(m_approvato, QStringLiteral("Approvato"), &errore))
        registraErrore(QStringLiteral("Form_Load "), errore);
    // The grid's one column shown, the text, captioned "Ordinegiorno" (so is every hidden one).
    CaptionedRecordsetModel::Captions didascalie;
    for (int c = 0; c < rs->fieldCount(); ++c)
        didascalie.append({rs->field(c).name, QStringLiteral("Ordinegiorno")});
    m_modello = std::make_unique<CaptionedRecordsetModel>(rs, didascalie);
    m_griglia->setModel(m_modello.get());
    const int colonnaTesto = rs->fieldIndex(QStringLiteral("ordinegiorno"));
    for (int c = 0; c < m_modello->columnCount(); ++c)
        m_griglia->setColumnHidden(c, c != colonnaTesto);
    m_segueRecord->collega(m_modello.get(), qMax(0, colonnaTesto));
    connect(rs, &Recordset::currentChanged, m_segueRecord, &GrigliaSegueRecord::sincronizza);
    m_segueRecord->sincronizza();
}

// ---- Grid --------------------------------------------------------------------------

void FrmOrdineGiorno::rigaScelta(int riga)
{
    // While a point is being added the list stays where it is (the grid goes back by itself).
    if (!m_modello || riga == m_modello->currentRow() || Modo() != QLatin1String("V"))
        return;
    // Choosing a row makes that point current, storing the one left; a point that cannot be
    // stored stays, and the grid tells it (rigaRifiutata).
    if (m_modello->setCurrentRow(riga))
        scriviStato(TestiStato::Forma::Semplice);
}

// ---- Opening -----------------------------------------------------------------------

void FrmOrdineGiorno::primaVisualizzazione()
{
    // The frame has shown the first point and, when asked, begun a new one (the counter
    // then keeps the first point's position).
    if (Modo() != QLatin1String("V"))
        return;
    if (m_apertura.idPuntoOrdine > 0)
        vaiAlPunto(m_apertura.idPuntoOrdine);
    scriviStato(TestiStato::Forma::Semplice);
}

void FrmOrdineGiorno::vaiAlPunto(int idPunto)
{
    Recordset *rs = DatPrimaryRs();
    if (!rs || rs->recordCount() == 0)
        return;
    AppError errore;
    // From the current point forward; a point not listed leaves the first point current.
    if (!rs->findOrFirst(QStringLiteral("Id"), idPunto, Recordset::SearchFrom::CurrentRow, &errore))
        registraErrore(QStringLiteral("Form_Resize"), errore);
}

bool FrmOrdineGiorno::valoriNuovoRecord(Recordset &rs)
{
    if (!RecordForm::valoriNuovoRecord(rs))
        return false;
    AppError errore;
    if (!rs.setValue(QStringLiteral("IdAssemblea"), m_apertura.idAssemblea, &errore)
        || !rs.setValue(QStringLiteral("idcondominio"), m_apertura.idCondominio, &errore)) {
        segnalaErrore(QStringLiteral("MnuAdd_Click "), QStringLiteral("Nuovo record"), errore);
        return false;
    }
    return true;
}

QString FrmOrdineGiorno::avvisoRigaCancellata(const AppError &errore) const
{
    // The point by the first line of its text; the assembly and its condominium as the window
    // was opened on them, since the file may no longer have them.
    const QString ilPunto = RigheMadri::ilPunto(DatPrimaryRs()->value(QStringLiteral("ordinegiorno")).toString());
    if (errore.number == ErrorNumber::RecordNotFound)
        return RigheMadri::cancellato(ilPunto, RigheMadri::Genere::Maschile, RigheMadri::ModificheNonSalvate);
    // "il punto «…» non è stato salvato": the same point, lower case, as what was not stored.
    const QString nuovo = ilPunto == QLatin1String("Il punto")
                              ? QStringLiteral("il nuovo punto non è stato salvato")
                              : QLatin1Char('i') + ilPunto.mid(1) + QStringLiteral(" non è stato salvato");
    return RigheMadri::avviso(errore, PuntiOrdineGiorno::intestazione(m_apertura.testoScelta), m_dataAssemblea,
                              nonSalvato(nuovo));
}

QString FrmOrdineGiorno::campoRicerca() const
{
    return QStringLiteral("ordinegiorno");
}

// ---- Minutes -----------------------------------------------------------------------

void FrmOrdineGiorno::Command1_Click()
{
    Recordset *rs = DatPrimaryRs();
    const QString verbale = rs && (rs->hasCurrent() || rs->isEditing()) ? rs->value(QStringLiteral("Verbale")).toString()
                                                                      : QString();
    AppError errore;
    switch (VisualizzaVerbale::mostra(verbale, &errore)) {
    case VisualizzaVerbale::Esito::Aperto:
        break;
    case VisualizzaVerbale::Esito::Inesistente:
        DomandaSistema::chiedi(this, QMessageBox::Information, QStringLiteral("KO"), QStringLiteral("Verbale inesistente"),
                               QMessageBox::Ok);
        break;
    case VisualizzaVerbale::Esito::NonScritto:
    case VisualizzaVerbale::Esito::NonAperto:
        registraErrore(QStringLiteral("Command1_Click "), errore);
        DomandaSistema::chiedi(this, QMessageBox::Warning, QStringLiteral("Visualizza Verbale"), errore.description,
                               QMessageBox::Ok);
        break;
    }
}

// ---- Closing -----------------------------------------------------------------------

void FrmOrdineGiorno::done(int risultato)
{
    if (!m_chiusa) {
        m_chiusa = true;
        passiDiChiusura();
    }
    RecordForm::done(risultato);
}

void FrmOrdineGiorno::passiDiChiusura()
{
    Recordset *rs = DatPrimaryRs();
    AppError errore;
    if (rs && Modo() != QLatin1String("V")) {
        // A new point is kept only by "&Esci  ", which has saved it before closing.
        rs->cancelUpdate();
        legameCampi()->refresh();
    } else if (rs && (legameCampi()->isModified() || rs->isEditing())) {
        // What was typed on a point while browsing is stored, as leaving the point stores it.
        if (!legameCampi()->commit(&errore) || !rs->update(&errore)) {
            // Told by the point as it stands before it goes: the file may no longer have it.
            const AppError avviso = detto(errore);
            rs->cancelUpdate();
            legameCampi()->refresh();
            segnalaErrore(QStringLiteral("Form_UnLoad "), QStringLiteral("Salvataggio non riuscito"), avviso);
        }
    }
    Connection *connessione = Database::shared();
    if (connessione && PuntiOrdineGiorno::rimozioneAllaChiusura(rs)
        && !PuntiOrdineGiorno::rimuoviPuntiVuoti(*connessione, &errore))
        registraErrore(QStringLiteral("Form_UnLoad "), errore);
}
