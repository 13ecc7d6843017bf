#include "FinestraAppello.h"

#include <QScopedValueRollback>

void FinestraAppello::Combo3_Change(const QString &testo, bool aggiorna)
{
    if (!m_appello)
        return;
    // The search moves as a move does: the owner left first.
    lasciaCondomino(QStringLiteral("Combo3_Change "));
    {
        // Run on each key typed: neither the search nor the recount of the owner it shows waits
        // for another workstation's write (AppelloPresenze::Combo3_Change), and a file one holds
        // is told by no box.
        const QScopedValueRollback perTasto(m_perTasto, true);
        // The owner the user searched for is his choice.
        m_appello->Combo3_Change(testo, aggiorna);
    }
    sceltoDallUtente();
    // The counter follows the owner found, or none.
    scriviContatore();
}
