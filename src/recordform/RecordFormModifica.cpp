// The record-form frame's edit cycle: add, modify, duplicate, cancel, save, store,
// delete, refresh, and the menus and panels of each mode.

#include "RecordForm.h"

#include "Beep.h"
#include "DomandaSistema.h"

#include "startup/ChiaviNuove.h"
#include "startup/DomandaArchivioOccupato.h"
#include "startup/MessaggioSfondo.h"
#include "startup/ProcedureComuni.h"
#include "startup/RigheMadri.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/widgets/PanelStatusBar.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// The line break placed between the lines of the message texts below.
const QChar Cr(13);

// Today's date as the program keeps it in VariabiliComuni::DataOdierna, read as day/month/year;
// when that text is empty or is not a valid date, the system clock's date is used instead.
QDate oggi()
{
    const QDate data = QDate::fromString(VariabiliComuni::DataOdierna, QStringLiteral("dd/MM/yyyy"));
    return data.isValid() ? data : QDate::currentDate();
}

// True for an invalid or null value and for one whose text is only blanks; the duplicate skips
// such fields, so the copy does not receive them.
bool vuotoOppureBianco(const QVariant &valore)
{
    return !valore.isValid() || valore.isNull() || valore.toString().trimmed().isEmpty();
}

} // namespace

// The letter is stored before the signal, so a slot that reads Modo() sees the new mode; the
// signal is emitted even when the letter has not changed.
void RecordForm::impostaModo(const QString &modo)
{
    m_modo = modo;
    emit modoCambiato(modo);
}

// Every kind except Completa gets the plain form, whatever form was asked for; only Completa keeps
// the requested one.
TestiStato::Forma RecordForm::forma(TestiStato::Forma richiesta) const
{
    return statoSenzaSpazio() ? TestiStato::Forma::Semplice : richiesta;
}

void RecordForm::tornaInConsultazione()
{
    impostaModo(QStringLiteral("V"));
    AttivaMenuModifica(false);
}

// With no recordset the empty-state text is written; otherwise the text comes from the position
// and the count, for example absolutePosition 3 and recordCount 10 give the text for record 3 of
// 10.
void RecordForm::scriviStato(TestiStato::Forma richiesta)
{
    const TestiStato::Forma f = forma(richiesta);
    if (!m_rs) {
        m_lblStatus->setText(TestiStato::vuoto(f));
        return;
    }
    m_lblStatus->setText(TestiStato::perConteggio(m_rs->absolutePosition(), m_rs->recordCount(), f));
}

// A null or non-numeric ID also gives 0 through toInt, like the case with no current record.
int RecordForm::idCorrente() const
{
    if (!m_rs || !m_rs->hasCurrent())
        return 0;
    return m_rs->value(QStringLiteral("ID")).toInt();
}

// A pending new row counts as a record even while hasCurrent() is false, so a started add keeps
// the boxes writable; the browse-only kind always answers false.
bool RecordForm::senzaRecord() const
{
    if (soloConsultazione())
        return false;
    return !m_rs || (!m_rs->hasCurrent() && m_rs->editMode() != Recordset::EditMode::AddNew);
}

// An empty recordset is refused along with one standing on no row.
bool RecordForm::controllaRecordCorrente()
{
    if (!m_rs || m_rs->recordCount() == 0 || !m_rs->hasCurrent()) {
        Beep::suona();
        return false;
    }
    return true;
}

// ---- Menus and panels by mode ------------------------------------------------------

// The menus, panels and boxes of the edit mode (attiva) or of browsing (!attiva).
void RecordForm::AttivaMenuModifica(bool attiva)
{
    // The cancel and save items show only while editing, while the exit item and the window's
    // extra commands show only while browsing.
    m_voci.value(QStringLiteral("MnuAnnulla"))->setVisible(attiva);
    m_voci.value(QStringLiteral("MnuSalva"))->setVisible(attiva);
    m_menuVisualizza->menuAction()->setEnabled(!attiva);
    QAction *esci = m_voci.value(QStringLiteral("MnuEsci"));
    esci->setVisible(!attiva);
    esci->setEnabled(!attiva);
    for (QAction *extra : std::as_const(m_comandiExtra))
        extra->setVisible(!attiva);
    const MappaPannelli &pannelli = m_impostazioni.pannelli;
    // The panels of the new mode are shown first and the others hidden afterwards, so a panel
    // listed in both sets ends up hidden.
    for (int p : attiva ? pannelli.pannelliModifica : pannelli.pannelliConsultazione)
        m_barraStato->setPanelShown(p, true);
    for (int p : attiva ? pannelli.pannelliConsultazione : pannelli.pannelliModifica)
        m_barraStato->setPanelShown(p, false);
    // The navigation box is disabled while editing, so no move can leave the pending record.
    m_picStatBox->setEnabled(!attiva);
    // Only windows with modificaPropria have their boxes switched here; the others keep their
    // boxes as they are.
    if (m_impostazioni.modificaPropria)
        AttivaTxt(attiva);
}

// ---- Add, modify, duplicate --------------------------------------------------------

bool RecordForm::valoriNuovoRecord(Recordset &rs)
{
    // NuovoId answering 0 means no key could be computed: the add is refused after the notice, and
    // the caller drops the started row.
    const int id = ProcedureComuni::NuovoId(Database::shared(), m_impostazioni.tabella);
    if (id == 0) {
        MessaggioSfondo::chiedi(QStringLiteral("Nuovo record"),
                             QStringLiteral("Impossibile calcolare il codice del nuovo record:") + Cr
                                 + QStringLiteral("il record non è stato aggiunto."),
                             {QStringLiteral("OK!")}, 1, 36);
        return false;
    }
    AppError errore;
    bool ok = rs.setValue(QStringLiteral("ID"), id, &errore);
    // DataInserimento is written only when the table has that field; a failure at either value is
    // logged under the add's name, since the add is the caller.
    if (ok && rs.fieldIndex(QStringLiteral("DataInserimento")) >= 0)
        ok = rs.setValue(QStringLiteral("DataInserimento"), oggi(), &errore);
    if (!ok)
        segnalaErrore(QStringLiteral("MnuAdd_Click "), QStringLiteral("Nuovo record"), errore);
    return ok;
}

void RecordForm::MnuAdd_Click()
{
    // With no recordset there is nothing to add to, so the add stops with a beep.
    if (!m_rs) {
        Beep::suona();
        return;
    }
    nascondiImmagineErrore();
    m_testoAvanzamento = QStringLiteral("Procedura ") + nomeFinestra() + QStringLiteral(" Inserimento Nuovo Record");
    testoPannelloSfondo(m_testoAvanzamento);
    // The count is read before addNew, so the new row's position is one past it: 7 records give
    // position 8 of 8.
    const int totale = m_rs->recordCount();
    // One progress mark is drawn for each registered data box.
    for (int i = 0; i < m_campi.size(); ++i)
        segnoAvanzamento();
    applicaLunghezze();

    AppError errore;
    // Starting the new row stores what was typed on the current one first.
    if (!m_rs->addNew(&errore)) {
        segnalaErrore(QStringLiteral("MnuAdd_Click "), QStringLiteral("Nuovo record"), errore);
        return;
    }
    // A refused value step drops the started row, and the mode and menus stay as they were.
    if (!valoriNuovoRecord(*m_rs)) {
        m_rs->cancelUpdate();
        return;
    }
    // Only the Completa kind with at least one stored record writes the position here; the other
    // kinds, and an empty recordset, keep their current text.
    if (totale > 0 && !statoSenzaSpazio())
        m_lblStatus->setText(TestiStato::posizione(totale + 1, totale + 1, TestiStato::Forma::ConSpazio));
    impostaModo(QStringLiteral("I"));
    // A cancel requested earlier does not carry over into the new add.
    m_annullaRichiesto = false;
    AttivaMenuModifica(true);
    // What the user types next is the new record's: the cursor waits in its first box.
    if (QWidget *casella = primaCasellaDaScrivere())
        casella->setFocus(Qt::OtherFocusReason);
}

// Walks the focus chain from the window until it comes back round to the window itself. A widget
// is skipped when it is not a registered data box, is hidden, is disabled or is not reached by
// Tab; the first one left that is a writable line box or text box is returned.
QWidget *RecordForm::primaCasellaDaScrivere() const
{
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        const auto campo = std::find_if(m_campi.cbegin(), m_campi.cend(), [w](const Campo &c) { return c.casella == w; });
        if (campo == m_campi.cend() || !w->isVisibleTo(this) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const auto *riga = qobject_cast<const QLineEdit *>(w);
        const auto *righe = qobject_cast<const QPlainTextEdit *>(w);
        if ((riga && !riga->isReadOnly()) || (righe && !righe->isReadOnly()))
            return w;
    }
    return nullptr;
}

void RecordForm::mnuModifica_Click()
{
    // Without a positioned record the critical box stops the edit, and a window's
    // primaDellaModifica() returning false keeps it browsing; only after both checks are the
    // cancel flag cleared and the mode changed.
    if (m_impostazioni.modificaPropria) {
        if (!m_rs || m_rs->recordCount() == 0 || !m_rs->hasCurrent()) {
            DomandaSistema::chiedi(this, QMessageBox::Critical, QStringLiteral("Recordset non posizionato"),
                                   QStringLiteral("Modifica non effettuabile in quanto\r\nil database non e posizionato in"
                                                  "\r\nalcun record"),
                                   QMessageBox::Ok);
            return;
        }
        if (!primaDellaModifica())
            return;
        m_annullaRichiesto = false;
        impostaModo(QStringLiteral("M"));
        AttivaMenuModifica(true);
        return;
    }
    // Without modificaPropria the mode letter is not changed; the store, save and cancel items are
    // only shown and enabled.
    for (const char *nome : {"MnuUpdate", "MnuSalva", "MnuAnnulla"}) {
        QAction *voce = m_voci.value(QString::fromLatin1(nome));
        voce->setVisible(true);
        voce->setEnabled(true);
    }
}

void RecordForm::mnuDuplica_Click()
{
    if (!controllaRecordCorrente())
        return;
    AppError errore;
    // The binding is committed before any value is read; a failed commit stops the duplicate
    // before anything is copied.
    if (!m_legameCampi->commit(&errore)) {
        segnalaErrore(QStringLiteral("mnuDuplica_Click "), QStringLiteral("Duplica Record"), errore);
        return;
    }
    QVector<QPair<int, QVariant>> valori;
    // The values are collected by field index before addNew leaves the row; read-only fields,
    // blank values and ID (in any letter case) are left out.
    for (int c = 0; c < m_rs->fieldCount(); ++c) {
        const RecordsetField &f = m_rs->field(c);
        const QVariant v = m_rs->value(c);
        if (!f.writable || vuotoOppureBianco(v) || f.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        valori.append({c, v});
    }
    // The key is computed before a row is started, so a key of 0 stops the duplicate with nothing
    // added.
    const int id = ProcedureComuni::NuovoId(Database::shared(), m_impostazioni.tabella);
    if (id == 0) {
        MessaggioSfondo::chiedi(QStringLiteral("Duplica Record"),
                             QStringLiteral("Impossibile calcolare il codice del nuovo record:") + Cr
                                 + QStringLiteral("il record non è stato duplicato."),
                             {QStringLiteral("OK!")}, 1, 36);
        return;
    }
    // The chain stops at the first step that fails, leaving that step's error in errore.
    bool ok = m_rs->addNew(&errore) && m_rs->setValue(QStringLiteral("ID"), id, &errore);
    for (const auto &v : std::as_const(valori))
        ok = ok && m_rs->setValue(v.first, v.second, &errore);
    ok = ok && scriviRecordCorrente(&errore);
    if (!ok) {
        // A row deleted elsewhere is handled entirely by rigaCancellataAltrove, which itself drops
        // the pending row and reloads the records; any other error drops the started row here and
        // is reported.
        if (rigaCancellataAltrove(QStringLiteral("mnuDuplica_Click "), errore))
            return;
        m_rs->cancelUpdate();
        segnalaErrore(QStringLiteral("mnuDuplica_Click "), QStringLiteral("Duplica Record"), errore);
        return;
    }
    scriviStato(TestiStato::Forma::ConSpazio);
    nascondiImmagineErrore();
}

// ---- Cancel, save, store -----------------------------------------------------------

void RecordForm::MnuAnnulla_Click()
{
    const int risposta = MessaggioSfondo::chiedi(
        QStringLiteral("Annullo Movimento"),
        QStringLiteral("Confermi l'annullameto delle modifiche apportate ") + Cr + QStringLiteral("al record corrente?"),
        {QStringLiteral("OK"), QStringLiteral("ANNULLA")}, 2, 5);
    // Only the second button ("ANNULLA") keeps the edit; any other answer confirms the cancel.
    if (risposta == MessaggioSfondo::RispostaSecondo)
        return;
    annullamentoConfermato();
}

void RecordForm::annullamentoConfermato()
{
    if (m_rs) {
        // A new row is dropped unstored; an existing one takes back its stored values.
        m_rs->cancelUpdate();
        // The binding is refreshed after the cancel, so the boxes show the row the recordset now
        // stands on.
        m_legameCampi->refresh();
    }
    m_annullaRichiesto = true;
    impostaModo(QStringLiteral("V"));
    AttivaMenuModifica(false);
    scriviStato(TestiStato::Forma::ConSpazio);
    // Dropping a new row has put the recordset back on the record current before the add.
    if (m_rs && m_rs->recordCount() > 0 && !m_impostazioni.annullaSulPrecedente)
        cmdFirst_Click();
}

bool RecordForm::scriviRecordCorrente(AppError *errore)
{
    // Another workstation may have stored a record under the key this new one was given, or
    // rows naming it: the recordset stores the new record under the next free key, shown in
    // its box.
    return m_rs->update(errore);
}

void RecordForm::MnuUpdate_Click()
{
    // The flag is cleared first, so MnuSalva_Click sees false on every early return.
    m_salvataggioOK = false;
    if (senzaRecord()) {
        MessaggioSfondo::chiedi(QStringLiteral("Salvataggio"),
                             QStringLiteral("Nessun record da salvare: premere F5 per inserirne uno."),
                             {QStringLiteral("OK!")}, 1, 18);
        return;
    }
    // The texts are normalised before the store, so that what gets written follows each box's
    // rule.
    normalizzaCampiDaScrivere();
    AppError errore;
    // Another workstation's lock: the user may wait for it and store again.
    if (m_rs && !DomandaArchivioOccupato::riprovando(this, [this](AppError *e) { return scriviRecordCorrente(e); }, &errore)) {
        // Nothing was written: the record stays pending and the window stays in its mode,
        // unless it is a new one whose condominium or assembly is gone.
        if (!rigaCancellataAltrove(QStringLiteral("MnuUpdate_Click "), errore))
            segnalaErrore(QStringLiteral("MnuUpdate_Click "), QStringLiteral("Salvataggio non riuscito"), errore);
        return;
    }
    // Only a successful store reaches here: the status is rewritten, the flag set and the window
    // returns to browsing.
    scriviStato(TestiStato::Forma::ConSpazio);
    m_salvataggioOK = true;
    impostaModo(QStringLiteral("V"));
    AttivaMenuModifica(false);
}

// The window's aggiornamento() runs only when MnuUpdate_Click stored the record.
void RecordForm::MnuSalva_Click()
{
    MnuUpdate_Click();
    if (!m_salvataggioOK)
        return;
    AttivaMenuModifica(false);
    scriviStato(TestiStato::Forma::ConSpazio);
    aggiornamento();
}

bool RecordForm::cancellazioneAltrui(const AppError &errore)
{
    // The three error numbers that mean a row was removed by another workstation: the edited
    // record itself, or the condominium or assembly a new record belongs to.
    return errore.number == ErrorNumber::RecordNotFound || errore.number == ErrorNumber::CondominiumDeleted
           || errore.number == ErrorNumber::AssemblyDeleted;
}

bool RecordForm::rigaCancellataAltrove(const QString &procedura, const AppError &errore)
{
    if (!cancellazioneAltrui(errore))
        return false;
    return rigaCancellataAltrove(procedura, errore, avvisoRigaCancellata(errore));
}

bool RecordForm::rigaCancellataAltrove(const QString &procedura, const AppError &errore, const QString &avviso)
{
    if (!cancellazioneAltrui(errore))
        return false;
    // Order matters here: the error is logged, the pending record is dropped and what remains is
    // shown, and only then does the box appear over the refreshed window.
    registraErrore(procedura, errore);
    mostraRigheRimaste(procedura);
    MessaggioSfondo::chiedi(QStringLiteral("Salvataggio non riuscito"), avviso, {QStringLiteral("OK!")}, 1, 36);
    return true;
}

// The error is returned unchanged when it is not a row-gone error, or when the window's words
// equal its description. Otherwise the description becomes the window's words and the old
// description moves into the detail, joined by " - " when a detail already existed: description
// "A" with detail "B" gives detail "A - B".
AppError RecordForm::detto(const AppError &errore) const
{
    if (!cancellazioneAltrui(errore))
        return errore;
    const QString avviso = avvisoRigaCancellata(errore);
    if (avviso == errore.description)
        return errore;
    const QString tecnico = errore.detail.isEmpty() ? errore.description : errore.description + QStringLiteral(" - ") + errore.detail;
    return {errore.number, avviso, tecnico};
}

void RecordForm::mostraRigheRimaste(const QString &procedura)
{
    // A failed re-read is only logged; the binding refresh, the return to browsing and the move to
    // the first record still take place.
    if (m_rs) {
        // Nothing of the pending record was stored: it goes, and what the file still holds is shown.
        m_rs->cancelUpdate();
        AppError lettura;
        if (!m_rs->requery(&lettura))
            registraErrore(procedura, lettura);
        m_legameCampi->refresh();
    }
    tornaInConsultazione();
    cmdFirst_Click();
}

QString RecordForm::avvisoRigaCancellata(const AppError &errore) const
{
    // A missing record gets the masculine "Il record" notice with the changes-not-saved phrase; a
    // missing condominium or assembly goes through RigheMadri::avviso, with the phrase chosen by
    // nonSalvato().
    if (errore.number == ErrorNumber::RecordNotFound)
        return RigheMadri::cancellato(QStringLiteral("Il record"), RigheMadri::Genere::Maschile, RigheMadri::ModificheNonSalvate);
    return RigheMadri::avviso(errore, QString(), QString(), nonSalvato(QStringLiteral("il nuovo record non è stato salvato")));
}

QString RecordForm::nonSalvato(const QString &nuovo) const
{
    // The new-record phrase is chosen only while a new row is pending (edit mode AddNew); with no
    // recordset, the edit phrase is used.
    return m_rs && m_rs->editMode() == Recordset::EditMode::AddNew ? nuovo : RigheMadri::ModificheNonSalvate;
}

// ---- Delete ------------------------------------------------------------------------

bool RecordForm::ConfermaCancellazione(const QString &testo)
{
    // A text that is empty or only blanks gets the frame's own question; the answer is true only
    // for the first button, "CANCELLA".
    const QString domanda = testo.trimmed().isEmpty()
                                ? QStringLiteral("Questo Record potrebbe essere ") + Cr
                                      + QStringLiteral("relazionato ad altri movimenti.") + Cr
                                      + QStringLiteral("Sei sicuro di voler cancellare?")
                                : testo;
    return MessaggioSfondo::chiedi(QStringLiteral("Cancellazione Record ..."), domanda,
                                {QStringLiteral("CANCELLA"), QStringLiteral("ANNULLA")}, 2, 23)
           == MessaggioSfondo::RispostaPrimo;
}

bool RecordForm::cancellazioneConfermata()
{
    if (!controllaRecordCorrente())
        return false;
    // The level check comes after the record check: with the setting on, level 5 is refused and
    // level 6 goes on to the confirmation.
    if (m_impostazioni.cancellaSoloAmministratore && VariabiliComuni::LivelloUtente < 6) {
        MessaggioSfondo::chiedi(QStringLiteral("Operazione NON consentita"),
                             QStringLiteral("Il contenuto del Record è gestito dalla Procedura") + Cr
                                 + QStringLiteral("Non è possibile apportare alcuna Modifica / Cancellazione") + Cr
                                 + QStringLiteral("se non con abilitazione dell'Amministratore di Sistema"),
                             {QStringLiteral("OK!")}, 1, 36);
        return false;
    }
    return ConfermaCancellazione(QString());
}

void RecordForm::MnuDelete_Click()
{
    if (!cancellazioneConfermata())
        return;
    AppError errore;
    if (!cancellaCorrente(&errore)) {
        segnalaErrore(QStringLiteral("MnuDelete_Click "), QStringLiteral("Cancellazione non riuscita"), errore);
        return;
    }
    spostamentoDopoCancellazione();
}

bool RecordForm::cancellaCorrente(AppError *errore)
{
    Connection *db = Database::shared();
    // With no shared connection, or no key columns listed for the table, the row is deleted
    // directly; otherwise the remembered keys and the delete are written in one transaction.
    if (!db || ChiaviNuove::colonne(m_impostazioni.tabella).isEmpty())
        return m_rs->deleteCurrent(errore);
    // The keys named stay given once the row is gone, in the deletion's own write.
    Transaction transazione(*db, errore);
    if (!transazione.isActive())
        return false;
    if (!ChiaviNuove::ricordaDate(*db, m_impostazioni.tabella, errore) || !m_rs->deleteCurrent(errore))
        return false;
    if (!transazione.commit(errore)) {
        // The row left the recordset but stays in the database: show it again.
        m_rs->requery();
        return false;
    }
    return true;
}

void RecordForm::spostamentoDopoCancellazione()
{
    if (!m_rs)
        return;
    // The recordset already stands on the row that followed the deleted one.
    if (m_rs->recordCount() > 0)
        sposta(Spostamento::Successivo, true);
    else
        cmdLast_Click();
    scriviStato(TestiStato::Forma::Semplice);
}

// ---- Refresh -----------------------------------------------------------------------

void RecordForm::MnuRefresh_Click()
{
    // With no recordset the refresh does nothing, not even writing the status.
    if (!m_rs)
        return;
    AppError errore;
    if (!m_rs->requery(&errore))
        segnalaErrore(QStringLiteral("MnuRefresh_Click "), QStringLiteral("Refresh Recordset"), errore);
    // The status is rewritten even after a failed re-read.
    scriviStato(TestiStato::Forma::ConSpazio);
}
