#include "FrmCreaCond.h"

#include "CancellazioneCondominio.h"
#include "FrmImporta.h"

#include "owners/ElencoCondomini.h"

#include "recordform/Beep.h"
#include "recordform/DomandaSistema.h"

#include "startup/MessaggioSfondo.h"
#include "startup/RigheMadri.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/widgets/Controls.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString CrLf = QStringLiteral("\r\n");

RecordForm::Impostazioni impostazioni()
{
    RecordForm::Impostazioni i;
    i.nomeFinestra = QStringLiteral("FrmCreaCond");
    i.tabella = QStringLiteral("Condomini");
    i.query = QStringLiteral("SELECT * FROM Condomini");
    i.didascalia = QStringLiteral("Condominio  - Edificio");
    i.avviso = QStringLiteral("Gestione Condomini ");
    i.pannelli = MappaPannelli::predefinita();
    // Units, proxies row and assemblies refer to the condominium by its ID.
    i.chiaveSolaLettura = true;
    return i;
}

} // namespace

FrmCreaCond::FrmCreaCond(QWidget *parent, const QString &nomeNuovoCondominio)
    : RecordForm(impostazioni(), parent), m_nomeNuovo(nomeNuovoCondominio)
{
    costruisciControlli();
    connect(aggiungiComandoExtra(QStringLiteral("mnuImporta"), QStringLiteral("Importa Condomini")), &QAction::triggered,
            this, &FrmCreaCond::mnuImporta_Click);
    connect(aggiungiComandoExtra(QStringLiteral("mnuVisual"), QStringLiteral("Visualizza Condomini")),
            &QAction::triggered, this, &FrmCreaCond::mnuVisual_Click);
    resize(806, 463);
    carica();
    // Whatever makes another row current (a move, a search, a refresh, a save, a deletion),
    // the panel follows the condominium on screen.
    if (Recordset *rs = DatPrimaryRs()) {
        m_panelloSegueLaRiga = connect(rs, &Recordset::currentChanged, this, [this] {
            if (idSulloSchermo() != idPannello())
                VerificaNew(idSulloSchermo());
        });
        // Rows read again ("Refresh Recordset"): the proxies row is read again too.
        m_panelloSegueLaRilettura = connect(rs, &Recordset::viewReset, this, [this] { VerificaNew(idSulloSchermo()); });
    }
}

void FrmCreaCond::costruisciControlli()
{
    QWidget *dati = areaDati();
    auto *griglia = new QGridLayout(dati);

    // Field captions and boxes, in the order of the control array.
    const struct { int etichetta; const char *didascalia; const char *campo; bool centrato; } campi[] = {
        {1, "ID", "ID", false},
        {2, "Intestazione Condominio", "Condominio", false},
        {3, "Indirizzo", "Indirizzo", false},
        {4, "MillesimiTotale", "MillesimiTotale", true},
        {5, "Data creazione ", "DataInserimento", true},
        {0, "Codice Fiscale", "CodiceFiscale", true},
        {7, "Comune", "Comune", false},
    };
    int riga = 0;
    for (const auto &c : campi) {
        griglia->addWidget(
            Controls::label(dati, QStringLiteral("LbLabel(%1)").arg(c.etichetta), QString::fromUtf8(c.didascalia)),
            riga, 0);
        QLineEdit *casella = Controls::textBox(dati, QStringLiteral("TxtFields(%1)").arg(riga), QString(),
                                               {.alignment = c.centrato ? Qt::AlignCenter : Qt::Alignment()});
        casella->setMaxLength(255);
        griglia->addWidget(casella, riga, 1);
        registraCampo(casella, QString::fromLatin1(c.campo));
        ++riga;
    }

    m_label2 = Controls::label(dati, QStringLiteral("Label2"), QStringLiteral("Condomini inseriti n: "));
    m_label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Controls::paint(m_label2, QPalette::Window, 0x000000FF);
    Controls::paint(m_label2, QPalette::WindowText, 0x00FFFF80);
    griglia->addWidget(m_label2, 0, 2);
    QLabel *suggerimento = Controls::label(
        dati, QStringLiteral("Label1"),
        QStringLiteral("Per inserire una lista di nuovi condomini posizionarsi sul record del condominio creato e "
                       "cliccare su \"IMPORTA CONDOMINI"),
        {.wordWrap = true});
    suggerimento->setAlignment(Qt::AlignCenter);
    suggerimento->setFrameShape(QFrame::Box);
    Controls::paint(suggerimento, QPalette::Window, 0x00C0FFFF);
    Controls::paint(suggerimento, QPalette::WindowText, 0x00000000);
    griglia->addWidget(suggerimento, 1, 2, 3, 1);
    griglia->addWidget(Controls::label(dati, QStringLiteral("LbLabel(8)"),
                                       QStringLiteral("Calcolo deleghe : 1/5° dei Condomini totali")),
                       riga, 0, 1, 3);
    griglia->setColumnStretch(1, 2);
    griglia->setColumnStretch(2, 1);

    costruisciPannello();
}

FrmCreaCond::~FrmCreaCond()
{
    // The frame's recordset outlives this part of the window: it no longer reloads the panel.
    disconnect(m_panelloSegueLaRiga);
    disconnect(m_panelloSegueLaRilettura);
}

std::optional<QString> FrmCreaCond::apri(QWidget *parent, const QString &nomeNuovoCondominio)
{
    FrmCreaCond finestra(parent, nomeNuovoCondominio);
    finestra.exec();
    return finestra.testoPerMenu();
}

// ---- First display and the steps the frame asks for -------------------------------

void FrmCreaCond::primaVisualizzazione()
{
    Recordset *rs = DatPrimaryRs();
    if (!rs) {
        VerificaNew(0);
        return;
    }
    const bool nuovo = rs->editMode() == Recordset::EditMode::AddNew;
    if (nuovo && !m_nomeNuovo.isEmpty())
        impostaTesto(TxtFields(1), m_nomeNuovo);

    if (rs->recordCount() > 0 && VariabiliComuni::IdCondominioCorrente != 0) {
        // A new record already carries that id: the window stays on it.
        if (!nuovo) {
            // A condominium that is not there: the first one rather than no record at all.
            AppError errore;
            if (!rs->findOrFirst(QStringLiteral("ID"), VariabiliComuni::IdCondominioCorrente, Recordset::SearchFrom::CurrentRow,
                                 &errore))
                registraErrore(QStringLiteral("Form_Resize"), errore);
            scriviStato(TestiStato::Forma::Semplice);
        }
    }
    VerificaNew(idSulloSchermo());
}

int FrmCreaCond::idSulloSchermo() const
{
    // A new record is not stored yet: no row of another table can be its own.
    Recordset *rs = DatPrimaryRs();
    if (!rs || !rs->hasCurrent() || rs->editMode() == Recordset::EditMode::AddNew)
        return 0;
    return rs->value(QStringLiteral("ID")).toInt();
}

bool FrmCreaCond::valoriNuovoRecord(Recordset &rs)
{
    if (!RecordForm::valoriNuovoRecord(rs))
        return false;
    VariabiliComuni::IdCondominioCorrente = rs.value(QStringLiteral("ID")).toInt();
    m_idAggiunto = VariabiliComuni::IdCondominioCorrente;
    AppError errore;
    if (!rs.setValue(QStringLiteral("MillesimiTotale"), 1000, &errore)) {
        segnalaErrore(QStringLiteral("MnuAdd_Click "), QStringLiteral("Nuovo record"), errore);
        return false;
    }
    VerificaNew(idSulloSchermo());
    return true;
}

QString FrmCreaCond::avvisoRigaCancellata(const AppError &) const
{
    // Only a stored condominium can be gone: a new one belongs to no other row.
    return RigheMadri::cancellato(RigheMadri::ilCondominio(TxtFields(1)->text()), RigheMadri::Genere::Maschile,
                                  RigheMadri::ModificheNonSalvate);
}

void FrmCreaCond::dopoSpostamento(int id)
{
    VerificaNew(id);
}

void FrmCreaCond::aggiornamento()
{
    // The new condominium may have been stored under another key than the add gave it
    // (another workstation took that one meanwhile).
    if (m_idAggiunto != 0 && !AnnullaRichiesto() && VariabiliComuni::IdCondominioCorrente == m_idAggiunto)
        VariabiliComuni::IdCondominioCorrente = idSulloSchermo();
    m_idAggiunto = 0;
    VerificaNew(idSulloSchermo());
}

void FrmCreaCond::primaDellaChiusura()
{
    m_testoPerMenu = m_label2->text();
}

// ---- Cascade deletion --------------------------------------------------------------

void FrmCreaCond::MnuDelete_Click()
{
    if (!controllaRecordCorrente())
        return;
    Recordset *rs = DatPrimaryRs();
    const int colonnaId = rs->fieldIndex(QStringLiteral("ID"));
    if (rs->isFieldChanged(colonnaId)) {
        // The id typed over the stored one is not saved: the stored key cannot be read back.
        Beep::suona();
        return;
    }
    // The condominium as stored, never what stands in the editable boxes.
    const int id = rs->value(colonnaId).toInt();
    const QString nome = rs->value(QStringLiteral("Condominio")).toString();

    const QMessageBox::StandardButton prima = DomandaSistema::chiedi(
        this, QMessageBox::Critical, QStringLiteral("Cancellazione vari Record"),
        QStringLiteral("Vuoi cancellare il presente CONDOMINIO? Verranno cancellati \n"
                       " una serie di dati \n"
                       "e relativi Condòmini  e assemblee legati al condominio.\n"
                       "Sei sicuro?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (prima != QMessageBox::Yes)
        return;

    Connection *connessione = Database::shared();
    AppError errore;
    // What steps 1 and 2 delete stays deleted whatever follows: a refused last step says so.
    CancellazioneCondominio::Righe cancellate;
    if (ConfermaCancellazione(QStringLiteral("1) Vuoi cancellare il presente CONDOMINIO? Verranno cancellati ") + CrLf
                              + QStringLiteral("anche tutti i verbali di Assemblea legati al presente condominio") + CrLf
                              + QStringLiteral("e relativi Condòmini legati al condominio.") + CrLf
                              + QStringLiteral("Sei sicuro?"))) {
        if (!connessione || !CancellazioneCondominio::cancellaUnitaEDeleghe(*connessione, id, &errore, &cancellate)) {
            segnalaErrore(QStringLiteral("MnuDelete_Click "), QStringLiteral("Cancellazione non riuscita"), errore);
            return;
        }
    }
    if (ConfermaCancellazione(QStringLiteral("2) - Cancellazione Assemblea e verbali ordine del giorno") + CrLf
                              + QStringLiteral("Sei sicuro?"))) {
        if (!connessione || !CancellazioneCondominio::cancellaAssemblee(*connessione, id, &errore, &cancellate)) {
            segnalaErrore(QStringLiteral("MnuDelete_Click "), QStringLiteral("Cancellazione non riuscita"), errore);
            return;
        }
    }
    // The groups kept above stay in their tables, whatever the answer: the question says so.
    // What names the condominium is noted as the question is asked: the condominium goes only
    // if nothing was added to it meanwhile.
    const std::optional<RigheCheNominano::Nota> nota =
        connessione ? RigheCheNominano::leggi(*connessione, QStringLiteral("Condomini"), id, &errore) : std::nullopt;
    if (!nota) {
        segnalaErrore(QStringLiteral("MnuDelete_Click "), QStringLiteral("Cancellazione non riuscita"),
                      connessione ? errore : Database::nonAperto());
        return;
    }
    const QString restano = CancellazioneCondominio::testoRimanenti(*nota);
    if (ConfermaCancellazione(QStringLiteral("3) - Cancellazione Condominio ") + CrLf + nome + CrLf
                              + (restano.isEmpty() ? QString() : restano + CrLf) + QStringLiteral("Sei sicuro?"))) {
        const std::optional<QVector<RigheCheNominano::Aggiunta>> aggiunte =
            CancellazioneCondominio::cancellaCondominio(*connessione, *rs, *nota, &errore);
        if (!aggiunte) {
            segnalaErrore(QStringLiteral("MnuDelete_Click "), QStringLiteral("Cancellazione non riuscita"), errore);
            return;
        }
        if (aggiunte->isEmpty())
            spostamentoDopoCancellazione();
        else
            MessaggioSfondo::chiedi(QStringLiteral("Cancellazione non riuscita"),
                                    CancellazioneCondominio::avvisoAggiunte(*aggiunte, nome, cancellate), {QStringLiteral("OK!")}, 1, 36);
    }
    VerificaNew(idSulloSchermo());
}

// ---- Import and list of units ------------------------------------------------------

void FrmCreaCond::mnuImporta_Click()
{
    Recordset *rs = DatPrimaryRs();
    if (!rs || rs->recordCount() == 0) {
        DomandaSistema::chiedi(this, QMessageBox::Information, QStringLiteral("K.O. Mancanza di un Condominio"),
                               QStringLiteral("Devi inserire prima un CONDOMINIO e poi inserire i Condòmini."),
                               QMessageBox::Ok);
        return;
    }
    if (!rs->hasCurrent())
        return;
    const int id = rs->value(QStringLiteral("ID")).toInt();
    VariabiliComuni::IdCondominioCorrente = id;
    apriImportazione(id, TxtFields(1)->text(), TxtFields(2)->text(), TxtFields(3)->text());
    // Deleted by another workstation: the import's window said so when it met it gone, and
    // this one shows what is left.
    AppError assente;
    Connection *db = Database::shared();
    if (db && !RigheMadri::condominioPresente(*db, id, &assente) && assente.number == ErrorNumber::CondominiumDeleted) {
        registraErrore(QStringLiteral("mnuImporta_Click "), assente);
        mostraRigheRimaste(QStringLiteral("mnuImporta_Click "));
        return;
    }
    if (!InserisciVerifica())
        return;
    VerificaNew(idSulloSchermo());
}

void FrmCreaCond::mnuVisual_Click()
{
    const QString testoId = TxtFields(0)->text().trimmed();
    if (testoId.isEmpty())
        return;
    bool ok = false;
    const int id = testoId.toInt(&ok);
    if (!ok) {
        Beep::suona();
        return;
    }
    VariabiliComuni::IdCondominioCorrente = id;
    apriElencoUnita(id, TxtFields(1)->text());
}

void FrmCreaCond::apriImportazione(int idCondominio, const QString &condominio, const QString &indirizzo,
                                   const QString &millesimiTotale)
{
    FrmImporta::apri(this, idCondominio, condominio, indirizzo, millesimiTotale);
}

void FrmCreaCond::apriElencoUnita(int, const QString &nomeCondominio)
{
    ElencoCondomini::apri(this, nomeCondominio);
}
