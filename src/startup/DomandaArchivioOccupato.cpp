/*
 * Asks the Riprova/Annulla question for a busy database and repeats a step while the user chooses
 * Riprova.
 */
#include "DomandaArchivioOccupato.h"

#include "MessaggioSistema.h"
#include "platform/database/Connection.h"

namespace DomandaArchivioOccupato {

bool chiediRiprova(QWidget *parent, const AppError &error)
{
    // The fixed text, then the error's description, then the Riprova hint, separated by CRLF.
    const QString text = QString::fromUtf8(Testo) + QStringLiteral("\r\n") + error.description
        + QStringLiteral("\r\nRiprova quando l'altra postazione ha finito, oppure Annulla.");
    return MessaggioSistema::mostra(parent, QMessageBox::Warning, QString::fromUtf8(Titolo), text,
                                  QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry)
        == QMessageBox::Retry;
}

bool riprovando(QWidget *parent, const std::function<bool(AppError *)> &step, AppError *error)
{
    for (;;) {
        AppError failure;
        const bool done = step(&failure);
        // error is refreshed on every run, so after a cancel it holds the lock failure the user
        // saw.
        setError(error, failure);
        if (done || !Connection::isBusy(failure) || !chiediRiprova(parent, failure))
            return done;
    }
}

} // namespace DomandaArchivioOccupato
