#include "FrmAssemblea.h"

#include "ArchivioAssemblee.h"
#include "ModelloOrdineDelGiorno.h"

#include "condominiums/SceltaCondominio.h"
#include "recordform/Beep.h"

#include "startup/MessaggioSfondo.h"
#include "startup/RigheMadri.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/app/ItalianLocale.h"
#include "platform/widgets/TextRoom.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/WheelSafeComboBox.h"
#include "platform/widgets/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

FrmAssemblea::ApriOrdineDelGiorno &apriOrdine()
{
    static FrmAssemblea::ApriOrdineDelGiorno apri;
    return apri;
}

QPointer<FrmAssemblea> &finestraAperta()
{
    static QPointer<FrmAssemblea> aperta;
    return aperta;
}

using Twips::px;

RecordForm::Impostazioni impostazioni()
{
    RecordForm::Impostazioni i;
    i.nomeFinestra = QString::fromLatin1(FrmAssemblea::NomeFinestra);
    i.tabella = QStringLiteral("Assemblea");
    i.query = QStringLiteral("SELECT * FROM Assemblea WHERE IdCondominio = ?");
    i.parametri = {VariabiliComuni::IdCondominioCorrente};
    i.didascalia = QStringLiteral("FrmAssedmblea");
    MappaPannelli pannelli = MappaPannelli::predefinita();
    pannelli.pannelli.removeAt(5); // no "Griglia": "F12 Salva" is panel 6
    pannelli.pannelli[5].mostrato = true;
    pannelli.pannelloAggiungi = 1;
    pannelli.pannelloCancella = 5; // the hidden "F10 Annulla" carries the delete right
    pannelli.pannelliConsultazione = {1, 2, 3, 4};
    pannelli.pannelliModifica = {};
    i.pannelli = pannelli;
    i.genere = RecordForm::Genere::Compatta;
    i.chiaveSolaLettura = true;
    i.primaVisualizzazionePropria = true;
    i.senzaTabellaCampi = true;
    i.richiestaRicerca = QStringLiteral("Inserisci LA DATA ASSEMBLEA da ricercare");
    i.cancellaSoloAmministratore = true;
    return i;
}

// The window's captions are dark blue and have no name of their own.
QLabel *didascaliaBlu(QWidget *genitore, const QString &testo)
{
    return Controls::label(genitore, QString(), testo, {.colour = 0x00800000});
}

} // namespace

QString FrmAssemblea::oggi()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

FrmAssemblea::FrmAssemblea(QWidget *parent) : RecordForm(impostazioni(), parent), m_idCondominio(VariabiliComuni::IdCondominioCorrente)
{
    costruisciControlli();
    costruisciPannello();
    picStatBox()->hide();
    // The boxes stay editable while browsing: there is no modify mode.
    nascondiVoce(QStringLiteral("mnuModifica"));
    // "Nuova &Ricerca" shows no key (F4 and F7 are the key table's).
    togliTasto(QStringLiteral("MnuRicerca"));
    resize(px(13050), px(7800));
    carica();
    collegaDati();
    finestraAperta() = this;
}

FrmAssemblea::~FrmAssemblea()
{
    // The grid and the chooser let go of their rows before the recordsets go.
    m_griglia->setModel(nullptr);
    m_modello.reset();
    m_relRs.reset();
    delete m_dataCombo1;
    m_dataCombo1 = nullptr;
    m_condominiRs.reset();
}

void FrmAssemblea::apri(QWidget *parent)
{
    FrmAssemblea finestra(parent);
    finestra.exec();
}

void FrmAssemblea::impostaApriOrdineDelGiorno(ApriOrdineDelGiorno apri)
{
    apriOrdine() = std::move(apri);
    if (FrmAssemblea *aperta = finestraAperta())
        aperta->aggiornaApriOrdineDelGiorno();
}

QString FrmAssemblea::testoDataCombo1()
{
    FrmAssemblea *aperta = finestraAperta();
    return aperta && aperta->m_dataCombo1 ? aperta->m_dataCombo1->currentText() : QString();
}

// ---- Building ----------------------------------------------------------------------

void FrmAssemblea::costruisciControlli()
{
    QWidget *dati = areaDati();
    auto *griglia = new QGridLayout(dati);
    QFont grassetto = font();
    grassetto.setBold(true);

    QVector<QLineEdit *> caselle(13, nullptr);
    auto casella = [&](int indice) {
        caselle[indice] =
            Controls::textBox(dati, QStringLiteral("TxtFields(%1)").arg(indice), QString(), {.font = grassetto});
        return caselle[indice];
    };

    m_label1 = Controls::label(dati, QStringLiteral("Label1"), QStringLiteral("Assemblea Condominiale"));
    m_label1->setAlignment(Qt::AlignCenter);
    Controls::paint(m_label1, QPalette::Window, 0x0080FFFF);
    m_label1->setFont(grassetto);
    griglia->addWidget(m_label1, 0, 0, 1, 4);

    // Created in the order of the layout, which is the order Enter and Tab follow.
    griglia->addWidget(didascaliaBlu(dati, QStringLiteral("Condominio")), 1, 1);
    griglia->addWidget(didascaliaBlu(dati, QStringLiteral("Data Spedizione")), 1, 2);
    griglia->addWidget(didascaliaBlu(dati, QStringLiteral("Protocollo")), 1, 3);
    griglia->addWidget(casella(0), 2, 0);
    m_dataCombo1 = new WheelSafeComboBox(dati);
    m_dataCombo1->setObjectName(QStringLiteral("DataCombo1"));
    m_dataCombo1->setFont(grassetto);
    griglia->addWidget(m_dataCombo1, 2, 1);
    griglia->addWidget(casella(9), 2, 2);
    griglia->addWidget(casella(10), 2, 3);

    griglia->addWidget(didascaliaBlu(dati, QStringLiteral("Luogo")), 3, 0, 1, 2);
    griglia->addWidget(didascaliaBlu(dati, QStringLiteral("Data Assemblea")), 3, 2);
    griglia->addWidget(didascaliaBlu(dati, QStringLiteral("orario")), 3, 3);
    griglia->addWidget(casella(3), 4, 0, 1, 2);
    griglia->addWidget(casella(2), 4, 2);
    auto *orarioEConvocati = new QHBoxLayout;
    orarioEConvocati->addWidget(casella(4));
    orarioEConvocati->addWidget(didascaliaBlu(dati, QStringLiteral("Convocati n.")));
    orarioEConvocati->addWidget(casella(12));
    griglia->addLayout(orarioEConvocati, 4, 3);

    m_command1 = Controls::button(dati, QStringLiteral("Command1"),
                                  QStringLiteral("Inserimento nuovo punto all'Ordine del giorno"));
    griglia->addWidget(m_command1, 5, 0, 1, 4);

    m_griglia = new QTableView(dati);
    m_griglia->setObjectName(QStringLiteral("MyGriglianew"));
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->horizontalHeader()->setStretchLastSection(false);
    griglia->addWidget(m_griglia, 6, 0, 1, 4);
    griglia->setRowStretch(6, 1);

    m_myCampoMemo = Controls::button(dati, QStringLiteral("MyCampoMemo"), QStringLiteral("Prepara Convocazioni"));
    griglia->addWidget(m_myCampoMemo, 7, 1, 1, 2);
    griglia->setColumnStretch(1, 3);
    griglia->setColumnStretch(2, 1);
    griglia->setColumnStretch(3, 1);

    // Hidden and never shown: the condominium's id, the attendance totals and "valida".
    for (int indice : {1, 5, 6, 7, 8})
        casella(indice)->hide();
    m_ckValida = new QCheckBox(QStringLiteral("Assemblea valida"), dati);
    m_ckValida->setObjectName(QStringLiteral("CkFields(8)"));
    m_ckValida->hide();

    const struct { int indice; const char *campo; } campi[] = {
        {0, "id"}, {1, "IdCondominio"}, {2, "DataAssemblea"}, {3, "Luogo"}, {4, "orario"}, {5, "Presenti"},
        {6, "deleghe"}, {7, "millesimi"}, {8, "millesimi"}, {9, "DataSpedizione"}, {10, "Protocollo"}, {12, "NSpedito"}};
    for (const auto &c : campi)
        registraCampo(caselle[c.indice], QString::fromLatin1(c.campo), c.indice);
    caselle[12]->setMaxLength(20);
    // The dates, the time and the number of letters sent are short, but whole.
    for (int data : {2, 9})
        TextRoom::reserve(caselle[data], {QStringLiteral("00/00/0000")});
    TextRoom::reserve(caselle[4], {QStringLiteral("00:00")});
    TextRoom::reserve(caselle[12], {QStringLiteral("9999")});

    connect(m_command1, &QPushButton::clicked, this, &FrmAssemblea::Command1_Click);
    connect(m_myCampoMemo, &QPushButton::clicked, this, &FrmAssemblea::MyCampoMemo_Click);
    connect(m_dataCombo1, &QComboBox::activated, this, &FrmAssemblea::DataCombo1_Click);
    // The condominium is chosen for a new assembly only: an assembly stored under another
    // condominium would leave its agenda points behind, out of every window's sight.
    m_dataCombo1->setEnabled(false);
    connect(this, &RecordForm::modoCambiato, m_dataCombo1,
            [this](const QString &modo) { m_dataCombo1->setEnabled(modo != QLatin1String("V")); });
    aggiornaApriOrdineDelGiorno();
}

void FrmAssemblea::costruisciPannello()
{
    // Over the whole window below the menu bar, hidden until "Prepara Convocazioni".
    m_frame1 = new QGroupBox(QStringLiteral("Convocazione"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setAutoFillBackground(true);
    m_frame1->hide();
    auto *griglia = new QGridLayout(m_frame1);

    m_lettera = new QPlainTextEdit(m_frame1);
    m_lettera->setObjectName(QStringLiteral("TxtFields(11)"));
    QFont fisso(QStringLiteral("DejaVu Sans Mono"));
    fisso.setStyleHint(QFont::Monospace);
    m_lettera->setFont(fisso);
    m_lettera->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lettera->setTabChangesFocus(true); // a tab character would break the letters' columns
    griglia->addWidget(m_lettera, 0, 0, 1, 8);
    griglia->setRowStretch(0, 1);

    const LayoutConvocazione::Testi iniziali = LayoutConvocazione::testiIniziali();
    for (int i = 0; i < LayoutConvocazione::NumeroCaselle; ++i) {
        QLineEdit *box = Controls::textBox(m_frame1, QStringLiteral("Text1(%1)").arg(i), iniziali.at(i));
        box->setMaximumWidth(px(900));
        m_text1[i] = box;
        griglia->addWidget(didascaliaBlu(m_frame1, LayoutConvocazione::etichetta(i)), 1, 2 * i);
        griglia->addWidget(box, 1, 2 * i + 1);
    }

    QPushButton *salva = Controls::button(m_frame1, QStringLiteral("Command2"), QStringLiteral("Salva modifiche"));
    QPushButton *stampa =
        Controls::button(m_frame1, QStringLiteral("StampaConvocazioni"), QStringLiteral("Stampa Convocazioni "));
    QPushButton *anteprima = Controls::button(m_frame1, QStringLiteral("Command3"),
                                              QStringLiteral("Anteprima di stampa Convocazione e @MailList"));
    QPushButton *chiudi = Controls::button(m_frame1, QStringLiteral("Command4"), QStringLiteral("X"));
    griglia->addWidget(salva, 2, 0, 1, 2);
    griglia->addWidget(stampa, 2, 2, 1, 2);
    griglia->addWidget(anteprima, 2, 4, 1, 3);
    griglia->addWidget(chiudi, 2, 7);
    connect(salva, &QPushButton::clicked, this, &FrmAssemblea::Command2_Click);
    connect(stampa, &QPushButton::clicked, this, &FrmAssemblea::StampaConvocazioni_Click);
    connect(anteprima, &QPushButton::clicked, this, &FrmAssemblea::Command3_Click);
    connect(chiudi, &QPushButton::clicked, this, &FrmAssemblea::Command4_Click);
}

void FrmAssemblea::collegaDati()
{
    Recordset *rs = DatPrimaryRs();
    if (!rs)
        return;
    AppError errore;
    if (Connection *db = Database::shared())
        m_condominiRs = Recordset::open(*db, SceltaCondominio::sqlElencoCondomini(), {}, QString(), &errore);
    if (!m_condominiRs || !legameCampi()->bindList(m_dataCombo1, QStringLiteral("IdCondominio"), m_condominiRs.get(),
                                              QStringLiteral("Testo"), QStringLiteral("Id"), &errore))
        registraErrore(QStringLiteral("Form_Load "), errore);
    if (!legameCampi()->bind(m_lettera, QStringLiteral("Lettera"), &errore))
        registraErrore(QStringLiteral("Form_Load "), errore);
    if (!legameCampi()->bind(m_ckValida, QStringLiteral("valida"), &errore))
        registraErrore(QStringLiteral("Form_Load "), errore);
    // Every change of the current assembly shows its agenda points.
    connect(rs, &Recordset::currentChanged, this, &FrmAssemblea::SettaRelazione);
}

void FrmAssemblea::resizeEvent(QResizeEvent *event)
{
    RecordForm::resizeEvent(event);
    const int alto = barraMenu()->geometry().bottom() + 1;
    m_frame1->setGeometry(0, alto, width(), qMax(0, height() - alto));
}

// ---- First display -----------------------------------------------------------------

void FrmAssemblea::primaVisualizzazione()
{
    Recordset *rs = DatPrimaryRs();
    if (rs && rs->recordCount() > 0)
        cmdFirst_Click();
    else
        scriviStato(TestiStato::Forma::Semplice);

    // The assembly the main window names; one that is not here leaves the first one.
    if (rs && VariabiliComuni::IdAssembleaCorrente > 0 && rs->recordCount() > 0) {
        AppError errore;
        if (!rs->findOrFirst(QStringLiteral("id"), VariabiliComuni::IdAssembleaCorrente, Recordset::SearchFrom::CurrentRow, &errore))
            registraErrore(QStringLiteral("Form_Resize"), errore);
        dopoSpostamento(idCorrente());
        scriviStato(TestiStato::Forma::Semplice);
    }
    SettaRelazione(); // the first row was current before anything listened to the recordset

    AppError errore;
    impostaTestiLayout(LayoutConvocazione::leggi(testiLayout(), &errore));
    if (errore)
        registraErrore(QStringLiteral("Form_Resize"), errore);

    m_label1->setText(QStringLiteral("Assemblea Condominio con ") + QString::number(VariabiliComuni::NumeroUnita)
                      + QStringLiteral(" Condòmini"));

    if (rs && rs->recordCount() == 0 && VariabiliComuni::ApriInInserimento)
        MnuAdd_Click();
    if (VariabiliComuni::ApriConvocazione)
        MyCampoMemo_Click();
}

// ---- The assembly on screen --------------------------------------------------------

void FrmAssemblea::dopoSpostamento(int)
{
    Recordset *rs = DatPrimaryRs();
    if (rs && rs->hasCurrent())
        VariabiliComuni::IdCondominioCorrente = rs->value(QStringLiteral("IdCondominio")).toInt();
}

bool FrmAssemblea::assembleaSalvata() const
{
    Recordset *rs = DatPrimaryRs();
    return rs && rs->hasCurrent() && rs->editMode() != Recordset::EditMode::AddNew;
}

void FrmAssemblea::SettaRelazione()
{
    Recordset *rs = DatPrimaryRs();
    std::unique_ptr<Recordset> punti;
    Connection *db = Database::shared();
    if (rs && db && (rs->hasCurrent() || rs->editMode() == Recordset::EditMode::AddNew)) {
        const QVariant idCondominio = rs->value(QStringLiteral("IdCondominio"));
        const QVariant id = rs->value(QStringLiteral("id"));
        if (!idCondominio.isNull() && idCondominio.isValid())
            VariabiliComuni::IdCondominioCorrente = idCondominio.toInt();
        // A failed read leaves the list empty.
        if (id.isValid() && !id.isNull())
            punti = ArchivioAssemblee::apriOrdineDelGiorno(*db, idCondominio.toInt(), id.toInt());
    }
    auto modello = punti ? std::make_unique<ModelloOrdineDelGiorno>(punti.get()) : nullptr;
    // The view makes a selection model for every model it is given and keeps the old one.
    QItemSelectionModel *selezione = m_griglia->selectionModel();
    m_griglia->setModel(modello.get());
    delete selezione;
    m_modello = std::move(modello);
    m_relRs = std::move(punti);
    if (m_modello) {
        m_griglia->setColumnHidden(ModelloOrdineDelGiorno::IdCondominio, true);
        m_griglia->horizontalHeader()->setSectionResizeMode(ModelloOrdineDelGiorno::Testo, QHeaderView::Stretch);
    }
}

void FrmAssemblea::DataCombo1_Click()
{
    if (Modo() == QLatin1String("V"))
        return;
    // While a new assembly is entered, the condominium picked is the one it goes to.
    if (const std::optional<int> id = SceltaCondominio::leggiId(m_dataCombo1->currentText())) {
        VariabiliComuni::IdCondominioCorrente = *id;
        AppError errore;
        if (!legameCampi()->commit(&errore))
            registraErrore(QStringLiteral("DataCombo1_Click "), errore);
    }
}

bool FrmAssemblea::valoriNuovoRecord(Recordset &rs)
{
    if (!RecordForm::valoriNuovoRecord(rs))
        return false;
    AppError errore;
    if (!rs.setValue(QStringLiteral("IdCondominio"), m_idCondominio, &errore)) {
        segnalaErrore(QStringLiteral("MnuAdd_Click "), QStringLiteral("Nuovo record"), errore);
        return false;
    }
    VariabiliComuni::IdCondominioCorrente = m_idCondominio;
    SettaRelazione();
    return true;
}

QString FrmAssemblea::avvisoRigaCancellata(const AppError &errore) const
{
    // The condominium by the name the chooser shows ("7    | NAME"): the file may no longer have it.
    const QString condominio = SceltaCondominio::nome(m_dataCombo1->currentText());
    const QString data = TxtFields(2)->text().trimmed();
    if (errore.number == ErrorNumber::RecordNotFound)
        return RigheMadri::avviso({ErrorNumber::AssemblyDeleted}, condominio, data, RigheMadri::ModificheNonSalvate);
    const QString assemblea = data.isEmpty() ? QStringLiteral("la nuova assemblea") : QStringLiteral("l'assemblea del ") + data;
    return RigheMadri::avviso(errore, condominio, QString(), nonSalvato(assemblea + QStringLiteral(" non è stata salvata")));
}

void FrmAssemblea::MnuDelete_Click()
{
    if (!controllaRecordCorrente())
        return;
    // The points of the assembly are noted as the question is asked: it goes only if none was
    // added meanwhile. Its date as stored, for the box.
    Recordset *rs = DatPrimaryRs();
    Connection *db = Database::shared();
    AppError errore = Database::nonAperto();
    const std::optional<RigheCheNominano::Nota> nota =
        db ? RigheCheNominano::leggi(*db, QStringLiteral("Assemblea"), rs->value(QStringLiteral("id")).toLongLong(), &errore)
           : std::nullopt;
    const QDate data = rs->value(QStringLiteral("DataAssemblea")).toDate();
    if (!cancellazioneConfermata())
        return;
    const std::optional<QVector<RigheCheNominano::Aggiunta>> aggiunte =
        nota ? ArchivioAssemblee::cancellaAssembleaCorrente(*db, *rs, *nota, &errore) : std::nullopt;
    if (!aggiunte) {
        // Nothing was deleted: the user is told, and the window closes as after any failed delete.
        segnalaErrore(QStringLiteral("MnuDelete_Click "), QStringLiteral("Cancellazione non riuscita"), errore);
        MnuClose_Click();
        return;
    }
    if (!aggiunte->isEmpty()) {
        // The assembly stays, its list showing what was added; the user may delete it again.
        SettaRelazione();
        MessaggioSfondo::chiedi(QStringLiteral("Cancellazione non riuscita"),
                                ArchivioAssemblee::avvisoAggiunte(*aggiunte, data.isValid() ? ItalianLocale::shortDate(data) : QString()),
                                {QStringLiteral("OK!")}, 1, 36);
        return;
    }
    spostamentoDopoCancellazione();
}

void FrmAssemblea::TxtFields_DblClick(int indice)
{
    QLineEdit *casella = TxtFields(indice);
    // A box locked for want of an assembly takes no date either.
    if (!casella || casella->isReadOnly() || !casella->text().trimmed().isEmpty())
        return;
    if (indice == 2) {
        impostaTesto(casella, oggi());
        impostaTesto(TxtFields(4), QStringLiteral("18"));
    } else if (indice == 9) {
        impostaTesto(casella, oggi());
    }
}

QString FrmAssemblea::campoRicerca() const
{
    return QStringLiteral("DataAssemblea");
}

// The frame watches every event of the program's widgets: the double clicks and the focus
// losses of this window's own controls are taken from there.
bool FrmAssemblea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_griglia->viewport()) {
            MyGriglianew_DblClick();
            return true;
        }
        for (int indice : {2, 9})
            if (watched == TxtFields(indice))
                TxtFields_DblClick(indice);
    }
    // Leaving a layout box for another control writes the file; switching to another
    // window or opening a menu is no leaving (a message about the box would come back at once).
    const auto motivo = event->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(event)->reason() : Qt::OtherFocusReason;
    if (event->type() == QEvent::FocusOut && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
        for (int i = 0; i < LayoutConvocazione::NumeroCaselle; ++i)
            if (watched == m_text1.at(i))
                Text1_LostFocus(i);
    }
    return RecordForm::eventFilter(watched, event);
}

// ---- The agenda window -------------------------------------------------------------

void FrmAssemblea::aggiornaApriOrdineDelGiorno()
{
    m_command1->setEnabled(bool(apriOrdine()));
}

void FrmAssemblea::apriOrdineDelGiorno()
{
    // A copy: the opener may be replaced while its window is open.
    const ApriOrdineDelGiorno apri = apriOrdine();
    apri(this);
    SettaRelazione();
}

void FrmAssemblea::Command1_Click()
{
    if (!apriOrdine())
        return;
    if (senzaRecord()) {
        // No assembly at all: say how to get one, as the save does.
        MessaggioSfondo::chiedi(QStringLiteral("Ordine del giorno"),
                                QStringLiteral("Nessuna assemblea a cui aggiungere il punto: premere F5 per inserirne una."),
                                {QStringLiteral("OK!")}, 1, 18);
        return;
    }
    if (!assembleaSalvata()) {
        Beep::suona();
        return;
    }
    Recordset *rs = DatPrimaryRs();
    VariabiliComuni::IdAssembleaCorrente = rs->value(QStringLiteral("id")).toInt();
    VariabiliComuni::IdCondominioCorrente = rs->value(QStringLiteral("IdCondominio")).toInt();
    apriOrdineDelGiorno();
}

void FrmAssemblea::MyGriglianew_DblClick()
{
    if (!apriOrdine())
        return;
    const QModelIndex corrente = m_griglia->currentIndex();
    if (!m_relRs || !corrente.isValid() || !assembleaSalvata()) {
        Beep::suona();
        return;
    }
    const int riga = corrente.row();
    VariabiliComuni::IdAssembleaCorrente = m_relRs->valueAt(riga, ModelloOrdineDelGiorno::IdAssemblea).toInt();
    VariabiliComuni::IdCondominioCorrente = DatPrimaryRs()->value(QStringLiteral("IdCondominio")).toInt();
    VariabiliComuni::IdPuntoOrdineCorrente = m_relRs->valueAt(riga, ModelloOrdineDelGiorno::Id).toInt();
    VariabiliComuni::ApriInInserimento = false;
    apriOrdineDelGiorno();
    VariabiliComuni::IdPuntoOrdineCorrente = 0;
}
