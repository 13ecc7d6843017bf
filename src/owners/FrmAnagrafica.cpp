#include "FrmAnagrafica.h"

#include "ConvocazioneEmail.h"
#include "GrigliaUnita.h"
#include "ModelloGriglia.h"

#include "recordform/GrigliaSegueRecord.h"

#include "startup/MessaggioSfondo.h"
#include "startup/ProcedureComuni.h"
#include "startup/RigheMadri.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/VbColor.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/WheelSafeComboBox.h"
#include "platform/widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

namespace {

const QChar Cr(13);
const QString Ok = QStringLiteral("OK!");
// The banner on the background window, shown at the opening and again after a resize.
const QString Avviso = QStringLiteral("Anagrafica Unita Immobiliare / Proprietario ");

using Twips::px;

RecordForm::Impostazioni impostazioni()
{
    RecordForm::Impostazioni i;
    i.nomeFinestra = QString::fromLatin1(FrmAnagrafica::NomeFinestra);
    i.tabella = QStringLiteral("ANAGRAFICA");
    i.query = QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = ? ORDER BY Palazzina, Scala, Interno, Nominativo");
    i.parametri = {VariabiliComuni::IdCondominioCorrente};
    i.didascalia = QStringLiteral("Anagrafica dei Condomini");
    i.avviso = Avviso;
    MappaPannelli pannelli = MappaPannelli::predefinita();
    pannelli.pannelli[5].mostrato = true; // "Griglia", in every mode
    pannelli.pannelli[5].abilitato = true;
    pannelli.pannelloCancella = 5;        // the hidden "F10 Annulla" carries the delete right
    pannelli.pannelliConsultazione = {1, 2, 3, 4};
    pannelli.pannelliModifica = {};
    i.pannelli = pannelli;
    i.genere = RecordForm::Genere::Compatta;
    i.unaVoltaPerEsecuzione = true;
    i.modificaPropria = true;
    i.chiaveSolaLettura = true;
    i.cancellaSoloAmministratore = true;
    return i;
}

// Each field of ANAGRAFICA as the window's labels name it (the layout takes its captions from
// here); the fields without a label by a plain name. A cancel's message names by these the
// fields it left.
QString nomeDelCampo(const QString &campo)
{
    static const struct { const char *campo; const char *nome; } nomi[] = {
        {"ID", "ID"}, {"IdCondominio", "Condominio"}, {"Palazzina", "Palazzina"}, {"Scala", "scala"},
        {"Interno", "interno"}, {"Nominativo", "Nominativo"}, {"Millesimi", "Millesimi"}, {"Telefono", "Telefono"},
        {"Email", "Email"}, {"Recapito", "Recapito"}, {"ConvocaEmail", "Spedire Convocazioni in Email"},
        {"DataInserimento", "Data Inserimento"}, {"PREDEFINITO", "Predefinito"}, {"PRESENZA", "Presenza"},
        {"DELEGA", "Delega"}, {"Delegato", "Delegato"}, {"DATAPRESENZA", "Data presenza"}, {"Orario", "Orario"},
        {"Approva", "Approva"}, {"NonApprova", "Non approva"}, {"Astenuto", "Astenuto"}, {"Unanimita", "Unanimità"},
        {"Rimandato", "Rimandato"}, {"NomeScelto", "Nome scelto"}};
    for (const auto &n : nomi)
        if (campo.compare(QLatin1String(n.campo), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(n.nome);
    return campo;
}

// The window's captions are blue and have no name of their own.
QLabel *didascaliaBlu(QWidget *genitore, const QString &testo)
{
    return Controls::label(genitore, QString(), testo, {.colour = 0x00FF0000});
}

} // namespace

FrmAnagrafica::FrmAnagrafica(QWidget *parent) : RecordForm(impostazioni(), parent)
{
    // "Nuova &Ricerca" and "Calcolatrice" show no key; "Griglia" is shown.
    togliTasto(QStringLiteral("MnuRicerca"));
    togliTasto(QStringLiteral("MnuCalcola"));
    mostraVoce(QStringLiteral("mnuGriglia"));
    costruisciControlli();
    resize(px(9495), px(5415));
    carica();
    collegaDati();
}

FrmAnagrafica::~FrmAnagrafica()
{
    // The grid and the chooser let go of their rows before the recordsets go.
    m_griglia->setModel(nullptr);
    m_modello.reset();
    delete m_dataCombo1;
    m_dataCombo1 = nullptr;
    m_condominiRs.reset();
}

void FrmAnagrafica::apri(QWidget *parent)
{
    FrmAnagrafica finestra(parent);
    finestra.exec();
}

QTableView *FrmAnagrafica::MyGriglia() const
{
    return m_griglia;
}

bool FrmAnagrafica::grigliaModificabile() const
{
    return m_modello && m_modello->isEditable();
}

// ---- Building ----------------------------------------------------------------------

void FrmAnagrafica::costruisciControlli()
{
    QWidget *dati = areaDati();
    auto *griglia = new QGridLayout(dati);
    QFont carattere = font();
    carattere.setBold(true);
    QPalette testoBlu = palette();
    testoBlu.setColor(QPalette::Text, VbColor::toColor(0x00800000));

    QVector<QLineEdit *> caselle(15, nullptr);
    auto casella = [&](int indice, bool centrata) {
        QLineEdit *c =
            Controls::textBox(dati, QStringLiteral("TxtFields(%1)").arg(indice), QString(),
                              {.alignment = centrata ? Qt::AlignCenter : Qt::Alignment(), .font = carattere});
        c->setPalette(testoBlu);
        caselle[indice] = c;
        return c;
    };

    // Created in the order of the layout, which is the order Enter and Tab follow.
    griglia->addWidget(didascaliaBlu(dati, nomeDelCampo(QStringLiteral("ID"))), 0, 0);
    griglia->addWidget(casella(0, false), 0, 1);
    griglia->addWidget(didascaliaBlu(dati, nomeDelCampo(QStringLiteral("IdCondominio"))), 0, 2);
    m_dataCombo1 = new WheelSafeComboBox(dati);
    m_dataCombo1->setObjectName(QStringLiteral("DataCombo1"));
    m_dataCombo1->setFont(carattere);
    griglia->addWidget(m_dataCombo1, 0, 3, 1, 3);

    griglia->addWidget(didascaliaBlu(dati, nomeDelCampo(QStringLiteral("Palazzina"))), 1, 0);
    griglia->addWidget(casella(2, true), 1, 1);
    griglia->addWidget(didascaliaBlu(dati, nomeDelCampo(QStringLiteral("Scala"))), 1, 2);
    griglia->addWidget(casella(3, true), 1, 3);
    griglia->addWidget(didascaliaBlu(dati, nomeDelCampo(QStringLiteral("Interno"))), 1, 4);
    griglia->addWidget(casella(4, true), 1, 5);

    griglia->addWidget(didascaliaBlu(dati, nomeDelCampo(QStringLiteral("Millesimi"))), 2, 0);
    griglia->addWidget(casella(6, true), 2, 1);
    griglia->addWidget(didascaliaBlu(dati, nomeDelCampo(QStringLiteral("DataInserimento"))), 2, 2);
    griglia->addWidget(casella(14, false), 2, 3);

    const struct { int indice; const char *campo; } righe[] = {
        {5, "Nominativo"}, {1, "Telefono"}, {7, "Email"}};
    int riga = 3;
    for (const auto &r : righe) {
        griglia->addWidget(didascaliaBlu(dati, nomeDelCampo(QString::fromLatin1(r.campo))), riga, 0);
        griglia->addWidget(casella(r.indice, false), riga, 1, 1, 5);
        ++riga;
    }

    // The e-mail convocation switch and its caption stand in red.
    constexpr quint32 rosso = 0x000000FF;
    m_check1 = new QCheckBox(dati);
    m_check1->setObjectName(QStringLiteral("Check1"));
    Controls::paint(m_check1, QPalette::Window, rosso);
    // Some room around the bare box, so that the switch shows its red.
    m_check1->setMinimumSize(m_check1->sizeHint() + QSize(px(120), px(90)));
    QLabel *avvisoEmail = Controls::label(dati, QStringLiteral("Label14"),
                                          nomeDelCampo(QStringLiteral("ConvocaEmail")), {.colour = 0x0000FFFF});
    Controls::paint(avvisoEmail, QPalette::Window, rosso);
    griglia->addWidget(m_check1, riga, 0, Qt::AlignRight);
    griglia->addWidget(avvisoEmail, riga, 1, 1, 3);
    ++riga;
    griglia->addWidget(didascaliaBlu(dati, nomeDelCampo(QStringLiteral("Recapito"))), riga, 0);
    griglia->addWidget(casella(8, false), riga, 1, 1, 5);
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);
    griglia->setColumnStretch(5, 1);

    const struct { int indice; const char *campo; } campi[] = {
        {0, "ID"}, {1, "Telefono"}, {2, "Palazzina"}, {3, "scala"}, {4, "interno"},
        {5, "Nominativo"}, {6, "Millesimi"}, {7, "Email"}, {8, "Recapito"}, {14, "DataInserimento"}};
    for (const auto &c : campi)
        registraCampo(caselle[c.indice], QString::fromLatin1(c.campo), c.indice);
    registraControlloDati(m_dataCombo1);
    registraInterruttoreImmediato(m_check1);
    connect(m_check1, &QCheckBox::clicked, this, &FrmAnagrafica::Check1_Click);

    // The grid lies over the data boxes, hidden until asked for.
    m_griglia = new GrigliaUnita(this);
    m_griglia->setObjectName(QStringLiteral("MyGriglia"));
    m_griglia->hide();
    m_griglia->resize(px(13725), px(7155));
    m_griglia->impostaTastiDellaFinestra([this] { return Modo() == QLatin1String("V"); });
    m_segueRecord = new GrigliaSegueRecord(m_griglia);
    connect(m_segueRecord, &GrigliaSegueRecord::rigaScelta, this, &FrmAnagrafica::rigaGrigliaScelta);
    // Back on the unit that could not be stored, with what was typed on it, and told.
    segnalaRigheRifiutate(m_segueRecord, QStringLiteral("MyGriglia_RowColChange "));
    connect(m_griglia, &GrigliaUnita::doppioClick, this, &FrmAnagrafica::MyGriglia_DblClick);
    connect(voceMenu(QStringLiteral("mnuGriglia")), &QAction::triggered, this, &FrmAnagrafica::mnuGriglia_Click);
}

void FrmAnagrafica::collegaDati()
{
    Recordset *rs = DatPrimaryRs();
    if (!rs)
        return;
    AppError errore;
    if (Connection *db = Database::shared())
        m_condominiRs = Recordset::open(*db, QStringLiteral("SELECT * FROM Condomini ORDER BY Condominio"), {}, QString(), &errore);
    if (!m_condominiRs || !legameCampi()->bindList(m_dataCombo1, QStringLiteral("IdCondominio"), m_condominiRs.get(),
                                              QStringLiteral("Condominio"), QStringLiteral("ID"), &errore))
        registraErrore(QStringLiteral("Form_Load "), errore);
    if (!legameCampi()->bind(m_check1, QStringLiteral("ConvocaEmail"), &errore))
        registraErrore(QStringLiteral("Form_Load "), errore);

    m_modello = std::make_unique<ModelloGriglia>(rs, normalizzazioneCampi());
    m_griglia->setModel(m_modello.get());
    m_segueRecord->collega(m_modello.get());
    connect(rs, &Recordset::currentChanged, this, &FrmAnagrafica::unitaCorrenteCambiata);
    // A new unit stored while inserting (a row picked in the grid stores it): a cancel withdraws it.
    connect(rs, &Recordset::rowInserted, this, [this, rs](int riga) {
        if (Modo() == QLatin1String("I"))
            m_istantanea.aggiungiNuovo(rs->valueAt(riga, rs->fieldIndex(QStringLiteral("ID"))).toLongLong());
    });
    // The fields of a unit stored while editing, by a move or a save: a cancel gives back
    // these and nothing else.
    connect(rs, &Recordset::rowWritten, this, [this](const QVariant &chiave, const QStringList &campi) {
        Connection *db = Database::shared();
        AppError errore;
        if (Modo() != QLatin1String("V") && db && !m_istantanea.scritto(*db, chiave.toLongLong(), campi, &errore))
            registraErrore(QStringLiteral("MyGriglia_RowColChange "), errore);
    });
    unitaCorrenteCambiata();
}

void FrmAnagrafica::primaVisualizzazione()
{
    m_primaVisualizzazioneFatta = true;
}

void FrmAnagrafica::resizeEvent(QResizeEvent *event)
{
    RecordForm::resizeEvent(event);
    // A new size while browsing shows the first unit again, with the data boxes disabled;
    // a unit being inserted or modified stays as it is.
    if (!m_primaVisualizzazioneFatta || !isVisible() || !event->oldSize().isValid() || event->oldSize() == event->size()
        || Modo() != QLatin1String("V"))
        return;
    cmdFirst_Click();
    AttivaTxt(false);
    ProcedureComuni::MostraAvviso(Avviso);
}

// ---- The unit that is current ------------------------------------------------------

void FrmAnagrafica::unitaCorrenteCambiata()
{
    Recordset *rs = DatPrimaryRs();
    if (rs->editMode() == Recordset::EditMode::None && rs->hasCurrent()) {
        m_idCorrente = rs->value(QStringLiteral("ID")).toLongLong();
        // While editing, every unit that becomes current may be changed: its stored values
        // are kept for the cancel before anything is typed on it.
        AppError errore;
        Connection *db = Database::shared();
        if (Modo() != QLatin1String("V") && db && !m_istantanea.prendi(*db, m_idCorrente, &errore))
            registraErrore(QStringLiteral("MyGriglia_RowColChange "), errore);
    }
    m_segueRecord->sincronizza();
}

void FrmAnagrafica::vaiAllUnita(qlonglong id)
{
    Recordset *rs = DatPrimaryRs();
    if (rs->recordCount() == 0 || (rs->hasCurrent() && rs->value(QStringLiteral("ID")).toLongLong() == id))
        return;
    AppError errore;
    if (!rs->findOrFirst(QStringLiteral("ID"), id, Recordset::SearchFrom::FirstRow, &errore))
        registraErrore(QStringLiteral("mnuModifica_Click "), errore);
}

// ---- Edit cycle --------------------------------------------------------------------

bool FrmAnagrafica::valoriNuovoRecord(Recordset &rs)
{
    m_istantanea.svuota();
    m_idPrimaDellAggiunta = m_idCorrente;
    if (!RecordForm::valoriNuovoRecord(rs))
        return false;
    AppError errore;
    if (!rs.setValue(QStringLiteral("IdCondominio"), VariabiliComuni::IdCondominioCorrente, &errore)) {
        segnalaErrore(QStringLiteral("MnuAdd_Click "), QStringLiteral("Nuovo record"), errore);
        return false;
    }
    // What is typed next goes into the new unit's boxes: the grid lying over them goes, so that
    // the user sees them.
    m_griglia->hide();
    return true;
}

bool FrmAnagrafica::primaDellaModifica()
{
    m_istantanea.svuota();
    Connection *db = Database::shared();
    AppError errore = Database::nonAperto();
    const qlonglong id = idCorrente();
    if (!db || !m_istantanea.prendi(*db, id, &errore)) {
        segnalaErrore(QStringLiteral("mnuModifica_Click "), QStringLiteral("Modifica"), errore);
        return false;
    }
    m_idModificato = id;
    return true;
}

void FrmAnagrafica::annullamentoConfermato()
{
    Recordset *rs = DatPrimaryRs();
    Connection *db = Database::shared();
    if (!rs || !db) {
        tornaInConsultazione();
        return;
    }
    // The database first: a restore that fails leaves the edit as it stands.
    AppError errore;
    const std::optional<Istantanea::Esito> esito = m_istantanea.ripristina(*db, &errore);
    if (!esito) {
        errore.description = QStringLiteral("Impossibile ripristinare lo stato originale:") + Cr + errore.description;
        segnalaErrore(QStringLiteral("mnuModifica_Click "), QStringLiteral("Annullo Movimento"), errore);
        return;
    }
    const QStringList avviso = avvisoRipristino(*esito);
    const bool modifica = Modo() == QLatin1String("M");
    const bool rileggere = !m_istantanea.isEmpty();
    m_istantanea.svuota();
    rs->cancelUpdate();
    legameCampi()->refresh();
    if (rileggere && !rs->requery(&errore))
        registraErrore(QStringLiteral("mnuModifica_Click "), errore);
    vaiAllUnita(modifica ? m_idModificato : m_idPrimaDellAggiunta);
    m_modello->setEditable(false);
    tornaInConsultazione();
    scriviStato(TestiStato::Forma::Semplice);
    if (modifica) {
        MessaggioSfondo::chiedi(QStringLiteral("O.K.!!"), avviso.join(Cr), {Ok}, 1, 21);
        testoPannelloSfondo(avviso.join(QLatin1Char(' ')));
    }
}

QString FrmAnagrafica::avvisoRigaCancellata(const AppError &errore) const
{
    // The condominium by the name the chooser shows: the file may no longer have it.
    const QString nome = DatPrimaryRs()->value(QStringLiteral("Nominativo")).toString().trimmed();
    if (errore.number == ErrorNumber::RecordNotFound)
        return RigheMadri::cancellato(RigheMadri::lUnita(nome), RigheMadri::Genere::Femminile, RigheMadri::ModificheNonSalvate);
    const QString unita = nome.isEmpty() ? QStringLiteral("la nuova unità") : QStringLiteral("l'unità di ") + nome;
    return RigheMadri::avviso(errore, m_dataCombo1->currentText(), QString(), nonSalvato(unita + QStringLiteral(" non è stata salvata")));
}

QStringList FrmAnagrafica::avvisoRipristino(const Istantanea::Esito &esito) const
{
    QStringList frasi;
    QStringList lasciati;
    for (const QStringList &campi : esito.lasciati)
        for (const QString &campo : campi)
            if (!lasciati.contains(nomeDelCampo(campo)))
                lasciati << nomeDelCampo(campo);
    // "Record" is the unit "Modifica" was pressed on.
    if (!esito.sparite.contains(m_idModificato) || !lasciati.isEmpty()) {
        QString frase = QStringLiteral("Record ripristinato allo stato originale");
        if (!lasciati.isEmpty())
            frase += QStringLiteral(", salvo i campi cambiati nel frattempo da un'altra postazione: ")
                     + lasciati.join(QStringLiteral(", ")) + QLatin1Char('.');
        frasi << frase;
    }
    if (esito.sparite.isEmpty())
        return frasi;
    // The units gone, by the owner's name they were taken with.
    const int colonna = int(m_istantanea.campi().indexOf(QStringLiteral("Nominativo")));
    QStringList unita;
    for (qlonglong chiave : esito.sparite) {
        const QString nome = colonna < 0 ? QString() : m_istantanea.valori(chiave).value(colonna).toString().trimmed();
        unita << (nome.isEmpty() ? QStringLiteral("ID %1").arg(chiave) : QStringLiteral("di ") + nome);
    }
    if (unita.size() == 1)
        frasi << QStringLiteral("L'unità %1 è stata cancellata da un'altra postazione: non c'è nulla da ripristinare.")
                     .arg(unita.first());
    else
        frasi << QStringLiteral("Le unità %1 sono state cancellate da un'altra postazione: non c'è nulla da ripristinare.")
                     .arg(unita.join(QStringLiteral(", ")));
    return frasi;
}

void FrmAnagrafica::aggiornamento()
{
    m_istantanea.svuota();
    if (m_modello)
        m_modello->setEditable(false);
}

void FrmAnagrafica::Check1_Click()
{
    Recordset *rs = DatPrimaryRs();
    if (!rs || Modo() != QLatin1String("V"))
        return; // while editing the switch belongs to the record
    if (!rs->hasCurrent()) {
        legameCampi()->refresh(); // no unit: the click does nothing
        return;
    }
    AppError errore;
    if (!ConvocazioneEmail::salva(*rs, m_check1->isChecked(), &errore)) {
        legameCampi()->refresh();
        segnalaErrore(QStringLiteral("Check1_Click "), QStringLiteral("Convocazione in Email"), errore);
    }
}

// ---- Grid --------------------------------------------------------------------------

void FrmAnagrafica::posizionaGriglia(int larghezza)
{
    const int alto = StatusBar1()->geometry().bottom() + 1;
    m_griglia->setGeometry(0, alto, larghezza, qMax(0, picStatBox()->y() - alto));
}

void FrmAnagrafica::mnuGriglia_Click()
{
    if (!m_griglia->isHidden()) {
        m_griglia->hide();
        return;
    }
    posizionaGriglia(m_griglia->width());
    m_griglia->show();
    m_segueRecord->sincronizza();
}

void FrmAnagrafica::pannelloGriglia()
{
    m_griglia->raise();
    if (Modo() == QLatin1String("I"))
        return;
    if (!m_griglia->isHidden()) {
        m_griglia->hide();
        return;
    }
    posizionaGriglia(width() - px(150));
    m_griglia->show();
    if (m_modello)
        m_modello->setEditable(Modo() == QLatin1String("M"));
    m_segueRecord->sincronizza();
}

void FrmAnagrafica::pannelloProprio(const QString &chiave)
{
    if (chiave == QLatin1String("GRI"))
        pannelloGriglia();
}

void FrmAnagrafica::MyGriglia_DblClick()
{
    m_griglia->hide();
}

void FrmAnagrafica::rigaGrigliaScelta(int riga)
{
    // Choosing a row makes that unit the window's current one, storing the one left.
    if (m_modello)
        m_modello->setCurrentRow(riga);
}
