// The record-form frame's search, print and operator services: the search by name and
// its continuation, the print of the window, the printer set-up, the e-mail to the
// support, the error log, the notes file and the table in the report database.

#include "RecordForm.h"

#include "Beep.h"
#include "DomandaSistema.h"
#include "EmailAssistenza.h"
#include "FoglioDati.h"
#include "ImpostaStampante.h"
#include "NoteFinestra.h"

#include "printing/ModuloStampa.h"
#include "printing/StampaFCPB.h"

#include "startup/PosizioneArchivio.h"
#include "startup/MessaggioSfondo.h"
#include "startup/VersioneProgramma.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Recordset.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/files/ProgramFolder.h"
#include "platform/widgets/InputBox.h"

#include <QApplication>
#include <QFileInfo>

#include <exception>
#include <functional>

namespace {

// The frame's search field: campoRicerca returns it, and avvisoRicerca checks that the recordset
// has a field of this name.
const QString CampoRicercaFrame = QStringLiteral("Nominativo");
// The single button label of the message boxes in this file.
const QString Ok = QStringLiteral("OK!");

} // namespace

// MnuRicerca_Click builds its search criterion on the field returned here.
QString RecordForm::campoRicerca() const
{
    return CampoRicercaFrame;
}

// ---- Search ------------------------------------------------------------------------

void RecordForm::avvisoRicerca()
{
    // The windows whose table lacks the frame's search field tell the operator so first.
    if (m_rs && m_rs->fieldIndex(CampoRicercaFrame) >= 0)
        return;
    // Reached when there is no recordset or it lacks the search field; avvisoRicerca returns
    // nothing, so its caller goes on after the message either way.
    MessaggioSfondo::chiedi(QStringLiteral("Contattare il programmatore della procedura"),
                         QStringLiteral("Il programmatore deve contribuire all'attivazione della modalitè di Ricerca, "
                                        "disattivando i commenti del codice."),
                         {Ok}, 1, 27);
}

// Puts the recordset back on the record it stood on before a failed search; any posizione below 1
// falls back to the first record.
void RecordForm::tornaAllaPosizione(int posizione, const QString &procedura)
{
    AppError errore;
    bool ok = true;
    // With no rows there is no record to return to, so no move is tried.
    if (m_rs->recordCount() == 0)
        return;
    if (posizione >= 1)
        ok = m_rs->setAbsolutePosition(posizione, &errore);
    else
        ok = m_rs->moveFirst(&errore);
    // A failed move back is only logged, under the caller's procedure name.
    if (!ok)
        registraErrore(procedura, errore);
}

// Runs the stored criterion forward with a Like match. On no match it tells the operator and moves
// back to posizione, so a failed search leaves the operator where they were.
void RecordForm::cercaDallaPosizione(int posizione, const QString &procedura)
{
    AppError errore;
    // A skip of 0 tests the current record first, so a search started by moveFirst can match the
    // first row.
    m_rs->find(m_criterioRicerca.campo(), Recordset::Match::Like, m_criterioRicerca.modello(), 0,
               Recordset::Direction::Forward, &errore);
    if (errore) {
        // A search that cannot run leaves the recordset where it stands.
        QApplication::restoreOverrideCursor();
        registraErrore(procedura, errore);
        return;
    }
    // A match leaves the recordset on the found record; no match leaves it at EOF.
    if (!m_rs->isEOF())
        return;
    MessaggioSfondo::chiedi(QStringLiteral("RICERCA ...K.O!!"), QStringLiteral("ELEMENTO non trovato!!"), {Ok}, 1, 36);
    tornaAllaPosizione(posizione, procedura);
}

// Asks for the search text, keeps the criterion for MnuSuccessivo_Click and searches from the
// first record.
void RecordForm::MnuRicerca_Click()
{
    const QString procedura = QStringLiteral("mnuRicerca_Click ");
    avvisoRicerca();
    // Checked after avvisoRicerca, so a window with no recordset gets the notice and then the
    // beep.
    if (!m_rs) {
        Beep::suona();
        return;
    }
    // Taken before the prompt and before moveFirst, so a failed search can come back here.
    const int posizione = m_rs->absolutePosition();
    // A cancelled prompt gives an empty string, the same as an empty answer.
    const QString risposta =
        InputBox::ask(this, {.title = QStringLiteral("RICERCA"), .label = m_impostazioni.richiestaRicerca}).value_or(QString());
    m_criterioRicerca = CriterioRicerca::daRisposta(campoRicerca(), risposta);
    // Kept even when the criterion turns out empty.
    ricordaCriterio();
    // With no criterion nothing is searched, but the status line is still rewritten.
    if (!m_criterioRicerca.isEmpty()) {
        AppError errore;
        // A failed moveFirst is logged and the search still runs from wherever the recordset
        // stands.
        if (m_rs->recordCount() > 0 && !m_rs->moveFirst(&errore))
            registraErrore(procedura, errore);
        cercaDallaPosizione(posizione, procedura);
    }
    scriviStato(TestiStato::Forma::ConSpazio);
}

// Continues the last search from the record after the current one.
void RecordForm::MnuSuccessivo_Click()
{
    const QString procedura = QStringLiteral("mnuSuccessivo_Click ");
    avvisoRicerca();
    if (m_rs && !m_criterioRicerca.isEmpty()) {
        const int posizione = m_rs->absolutePosition();
        AppError errore;
        // Steps past the current record, the last match, because find with skip 0 would match it
        // again; at EOF there is nothing to step past.
        if (!m_rs->isEOF() && !m_rs->moveNext(&errore))
            registraErrore(procedura, errore);
        cercaDallaPosizione(posizione, procedura);
    }
    scriviStato(TestiStato::Forma::ConSpazio);
}

// ---- Print and printer set-up -----------------------------------------------------

void RecordForm::MnuStampa_Click()
{
    // A step that fails is told and logged; the next one runs all the same.
    const auto passo = [this](const std::function<void()> &azione) {
        try {
            azione();
        } catch (const std::exception &eccezione) {
            MessaggioSfondo::chiedi(QStringLiteral("Stampante non pronta"), QStringLiteral("Impossibile stampare il form."),
                                 {Ok}, 1, 8);
            // The cursor is restored so a failed step does not leave the wait cursor on.
            QApplication::restoreOverrideCursor();
            // Only std::exception is caught; its text, read in the local 8-bit encoding, goes to
            // the log as an InvalidArgument error.
            registraErrore(QStringLiteral("MnuStampa_Click "),
                           AppError{ErrorNumber::InvalidArgument, QString::fromLocal8Bit(eccezione.what())});
        }
    };
    // Declared outside the steps, so the second step reads whatever the first one leaves in them.
    int larghezza = 0;
    int altezza = 0;
    passo([&] { FoglioStampa(larghezza, altezza, ImpostazioniStampante::Orizzontale); });
    passo([&] {
        // Prints the window from its top-left corner over the width and height the first step set.
        StampaFCPB(this, 0, 0, larghezza, altezza, 0, QStringLiteral("Prova stampa: Form tutta pagina"), 500000.0f, false);
    });
}

// Success also returns quietly; only the Fallita outcome shows the notice.
void RecordForm::mnuImposta_Click()
{
    // Annulla ends the command without a word.
    if (ImpostaStampante::esegui(ModuloStampa::istanza(), this) != ImpostaStampante::Esito::Fallita)
        return;
    DomandaSistema::chiedi(this, QMessageBox::Information, QStringLiteral("Avverti Programmatore"),
                           QStringLiteral("Il programmatore deve inserire controllo COmmondialog"), QMessageBox::Ok);
}

// ---- Operator services -------------------------------------------------------------

void RecordForm::MnuEmail_Click()
{
    AppError errore;
    // With no address the optional is empty and errore carries what testoSenzaIndirizzo turns into
    // the message.
    const std::optional<QString> indirizzo = EmailAssistenza::IndirizzoAssistenza(&errore);
    if (!indirizzo) {
        MessaggioSfondo::chiedi(QStringLiteral("Email - Comunicazione Anomalie Procedura"),
                             EmailAssistenza::testoSenzaIndirizzo(errore), {Ok}, 1, 18);
        return;
    }
    // The mail program opens on its own; nothing waits for it.
    DesktopLauncher::instance().openMail(*indirizzo,
                                         EmailAssistenza::oggetto(VersioneProgramma::attuale().nomeProgramma, nomeFinestra()));
}

void RecordForm::mnuLog_Click()
{
    // The log is Err plus the window name, made safe as a file name, plus .txt in the error
    // folder; for a window named Clienti that safeFileName keeps as it is, this gives
    // ErrClienti.txt.
    const QString log = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Errori) + QStringLiteral("/Err")
                                               + ProgramFolder::safeFileName(nomeFinestra()) + QStringLiteral(".txt"));
    // An empty path and a missing file both mean nothing has been logged for this window yet.
    if (!log.isEmpty() && QFileInfo(log).isFile()) {
        DesktopLauncher::instance().openTextFile(log);
        return;
    }
    MessaggioSfondo::chiedi(QStringLiteral("Procedura ancora Esente da Errori"),
                         QStringLiteral("Non ci sono Errori-Procedura da segnalare!!"), {Ok}, 1, 18);
}

// Shared by both double-click handlers; a failed open is logged under the handler's name, never
// shown.
void RecordForm::note(const QString &procedura)
{
    AppError errore;
    if (!NoteFinestra::apri(nomeFinestra(), &errore))
        registraErrore(procedura, errore);
}

void RecordForm::Form_DblClick()
{
    note(QStringLiteral("Form_DblClick "));
}

void RecordForm::ImgZelmi_DblClick()
{
    note(QStringLiteral("ImgZelmi_DblClick "));
}

void RecordForm::MnuMostraTabella_Click()
{
    AppError errore;
    // Opens the configured table of the report database with the stored password, as a child of
    // this window.
    std::unique_ptr<FoglioDati> foglio = FoglioDati::apri(VariabiliComuni::PercorsoReport, PosizioneArchivio::passwordImpostata(),
                                                          m_impostazioni.tabella, &errore, this);
    // On failure only errore's description reaches the operator.
    if (!foglio) {
        DomandaSistema::chiedi(this, QMessageBox::Critical, QStringLiteral("Errore"), errore.description, QMessageBox::Ok);
        return;
    }
    // The next table view replaces the one open.
    m_foglioDati = std::move(foglio);
    // Raised and activated as well, so a view opened again comes in front of the form.
    m_foglioDati->show();
    m_foglioDati->raise();
    m_foglioDati->activateWindow();
}

// The pointer is null until the first successful MnuMostraTabella_Click, and one taken earlier
// stops referring to a live view once a later open replaces it.
FoglioDati *RecordForm::foglioDati() const
{
    return m_foglioDati.get();
}
