#include "FinestraAppello.h"

void FinestraAppello::Combo3_Change(const QString &testo, bool aggiorna)
{
    if (!m_appello)
        return;
    // The search moves as a move does: the owner left first.
    lasciaCondomino(QStringLiteral("Combo3_Change "));
    // The owner the user searched for is his choice.
    m_appello->Combo3_Change(testo, aggiorna);
    sceltoDallUtente();
    // The counter follows the owner found, or none.
    scriviContatore();
}
