// The record-form frame's moves, and the fitting of the data boxes to their fields
// that runs when a move could not store the record it was leaving.

#include "RecordForm.h"

#include "AdattaCampi.h"
#include "Beep.h"

#include "startup/MessaggioSfondo.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

// Indexes the table by Spostamento's integer value, so the names must stay in the same order as
// that enum's members.
QString RecordForm::nomeSpostamento(Spostamento spostamento)
{
    static const char *nomi[] = {"cmdFirst_Click ", "cmdPrevious_Click ", "cmdNext_Click ", "cmdLast_Click "};
    return QString::fromLatin1(nomi[int(spostamento)]);
}

// Each of the four buttons goes through sposta, leaving giaAvanzato at its default.
void RecordForm::cmdFirst_Click()
{
    sposta(Spostamento::Primo);
}

void RecordForm::cmdPrevious_Click()
{
    sposta(Spostamento::Precedente);
}

void RecordForm::cmdNext_Click()
{
    sposta(Spostamento::Successivo);
}

void RecordForm::cmdLast_Click()
{
    sposta(Spostamento::Ultimo);
}

// Stores the record being left, moves, wraps round at either end with a beep, then updates the
// status line and the hooks. With giaAvanzato the caller has already advanced the cursor, so
// Successivo only checks for the wrap.
void RecordForm::sposta(Spostamento spostamento, bool giaAvanzato)
{
    nascondiImmagineErrore();
    testoPannelloSfondo(QString());
    // Recorded before the recordset check, so the move is remembered even when there is no
    // recordset.
    m_ultimoSpostamento = spostamento;
    if (!m_rs)
        return;
    primaDelloSpostamento();

    // Leaving a record stores what was typed on it; a failed store stops the move.
    normalizzaCampiDaScrivere();
    AppError errore;
    bool ok = true;
    // Counted before the move; with zero rows, First and Last are skipped and the wrap-round is
    // never tried.
    const int totale = m_rs->recordCount();
    switch (spostamento) {
    case Spostamento::Primo:
        if (totale > 0)
            ok = m_rs->moveFirst(&errore);
        break;
    case Spostamento::Ultimo:
        if (totale > 0)
            ok = m_rs->moveLast(&errore);
        break;
    case Spostamento::Successivo:
        if (!giaAvanzato && !m_rs->isEOF())
            ok = m_rs->moveNext(&errore);
        // Wrap-round: on the last of five records, Successivo reaches EOF, beeps and lands on
        // record one.
        if (ok && totale > 0 && m_rs->isEOF()) {
            Beep::suona();
            ok = m_rs->moveFirst(&errore);
        }
        break;
    case Spostamento::Precedente:
        if (!m_rs->isBOF())
            ok = m_rs->movePrevious(&errore);
        // The same wrap-round backwards: before the first record, Precedente beeps and lands on
        // the last one.
        if (ok && totale > 0 && m_rs->isBOF()) {
            Beep::suona();
            ok = m_rs->moveLast(&errore);
        }
        break;
    }
    if (!ok) {
        // When rigaCancellataAltrove returns true the failure counts as dealt with and nothing is
        // logged.
        if (rigaCancellataAltrove(nomeSpostamento(spostamento), errore))
            return;
        registraErrore(nomeSpostamento(spostamento), errore);
        // After logging, the boxes are fitted to their fields and the store is tried again; the
        // result is not used here.
        AggiustaCasini();
        return;
    }

    // Counted again after the move, for the status text and the id passed to dopoSpostamento.
    if (m_rs->recordCount() < 1) {
        if (statoSenzaSpazio())
            m_lblStatus->setText(TestiStato::vuoto(TestiStato::Forma::Semplice));
        else
            m_lblStatus->setText(spostamento == Spostamento::Ultimo ? TestiStato::vuotoUltimo()
                                                                    : TestiStato::vuoto(TestiStato::Forma::ConSpazio));
        dopoSpostamento(0);
    } else {
        scriviStato(TestiStato::Forma::ConSpazio);
        // With no rows dopoSpostamento gets 0; otherwise it gets the current record's id.
        dopoSpostamento(idCorrente());
    }
    // Only a move to the first record writes the running-procedure text on the background panel.
    if (spostamento == Spostamento::Primo) {
        nascondiImmagineErrore();
        testoPannelloSfondo(QStringLiteral("Procedura ") + nomeFinestra() + QStringLiteral(" in esecuzione"));
    }
}

// ---- Field fitting -----------------------------------------------------------------

void RecordForm::SettaLenTxt()
{
    // Limits each box bound to a T field with a positive size to that many characters.
    for (const Campo &campo : std::as_const(m_campi)) {
        const VoceCampo *voce = m_descrizione.voce(campo.nomeCampo);
        if (voce && voce->lettera() == QLatin1Char('T') && voce->dimensione > 0)
            lunghezzaCasella(campo.casella, voce->dimensione);
    }
}

// Fits each bound box to its field. Truncated text is written back; a date or value that cannot
// fit stops at once, with focus on that box and false returned, before anything is stored.
// Otherwise the record is stored, and true comes back only if that succeeds or there is no
// recordset.
bool RecordForm::AggiustaCasini()
{
    for (const Campo &campo : std::as_const(m_campi)) {
        const VoceCampo *voce = m_descrizione.voce(campo.nomeCampo);
        // Boxes whose field is not in the description are left as they are.
        if (!voce)
            continue;
        const AdattaCampi::Risultato r = AdattaCampi::adatta(testoCasella(campo.casella), *voce);
        switch (r.esito) {
        case AdattaCampi::Esito::Invariato:
            break;
        case AdattaCampi::Esito::Tagliato:
            lunghezzaCasella(campo.casella, voce->dimensione);
            impostaTesto(campo.casella, r.testo);
            break;
        case AdattaCampi::Esito::DataEccessiva:
        case AdattaCampi::Esito::ValoreNonAmmesso:
            // Focus goes to the first offending box in m_campi order.
            campo.casella->setFocus();
            MessaggioSfondo::chiedi(QString::fromLatin1(AdattaCampi::TitoloAvviso),
                                 QString::fromLatin1(AdattaCampi::TestoAvviso), {QStringLiteral("OK!")}, 1,
                                 r.esito == AdattaCampi::Esito::DataEccessiva ? AdattaCampi::IconaData
                                                                              : AdattaCampi::IconaNumero);
            return false;
        }
    }
    AppError errore;
    // With no recordset nothing is stored and the result is true.
    if (m_rs && !m_rs->update(&errore)) {
        registraErrore(QStringLiteral("AggiustaCasini "), errore);
        // The record cannot be stored as it stands: say so, then close without storing.
        MessaggioSfondo::chiedi(QStringLiteral("Errore"),
                             QStringLiteral("Impossibile salvare il record corrente:") + QChar(13) + errore.description
                                 + QChar(13) + QStringLiteral("Le modifiche non salvate vanno perse e la finestra viene chiusa."),
                             {QStringLiteral("OK!")}, 1, 36);
        chiudi(false);
        return false;
    }
    return true;
}

// ---- Apostrophe check --------------------------------------------------------------

void RecordForm::MnuContrChar_Click()
{
    // Replaces every apostrophe in the writable text and memo fields of every row with a space.
    if (!m_rs)
        return;
    // Restored on success only; on failure segnalaErrore takes over.
    const QString salvato = m_lblStatus->text();
    m_lblStatus->setText(TestoElaborazione);
    m_lblStatus->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    AppError errore;
    bool ok = true;
    // One transaction: a failure leaves every row as it was.
    Connection *connessione = Database::shared();
    std::unique_ptr<Transaction> transazione;
    if (m_rs->recordCount() > 0 || !m_rs->isEOF()) {
        if (connessione) {
            // A transaction is opened only when a shared connection exists; without one each row's
            // update stands on its own.
            transazione = std::make_unique<Transaction>(*connessione, &errore);
            ok = transazione->isActive();
        }
        ok = ok && m_rs->moveFirst(&errore);
        while (ok && !m_rs->isEOF()) {
            for (int c = 0; ok && c < m_rs->fieldCount(); ++c) {
                const RecordsetField &f = m_rs->field(c);
                if (!f.writable || (f.type != FieldType::Text && f.type != FieldType::Memo))
                    continue;
                const QVariant v = m_rs->value(c);
                // Null, invalid and apostrophe-free values are skipped, so untouched rows get no
                // new value.
                if (!v.isValid() || v.isNull() || !v.toString().contains(QLatin1Char('\'')))
                    continue;
                // For example, L'Aquila is stored as L Aquila.
                ok = m_rs->setValue(c, QString(v.toString()).replace(QLatin1Char('\''), QLatin1Char(' ')), &errore);
            }
            // Each row is stored before the next; any failure ends the loop with the recordset on
            // that row.
            ok = ok && m_rs->update(&errore) && m_rs->moveNext(&errore);
        }
        // Leaves the recordset on the first record.
        ok = ok && m_rs->moveFirst(&errore);
        ok = ok && (!transazione || transazione->commit(&errore));
    }
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // Drops the edits pending on the row where the failure happened.
        m_rs->cancelUpdate();
        if (transazione) {
            // Rolled back: the rows in memory are read again as the database holds them.
            transazione.reset();
            m_rs->requery();
        }
        segnalaErrore(QStringLiteral("MnuContrChar_Click "), QStringLiteral("Controllo Caratteri NON ammessi"), errore);
        return;
    }
    m_lblStatus->setText(salvato);
    m_lblStatus->repaint();
}
