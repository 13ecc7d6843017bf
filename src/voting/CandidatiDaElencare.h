#pragma once

#include <QStringList>

// The names that join the candidate box's list besides those typed in it: a name the ranking
// shows that it did not show the time before (chosen here, or on another workstation) waits
// there until the list may take it, and is handed over once. A name the ranking keeps showing
// is not new: one that "Cancella tutte le scelte" took from the list comes back only once it
// has been chosen anew. A name the ranking now shows in another spelling (its voters' choices
// changed) is new in that spelling, so that the list can show it as the ranking does; of one
// key (NameKey), as the ranking groups names, only the latest spelling waits.
class CandidatiDaElencare
{
public:
    // The names of the ranking just read.
    void classifica(const QStringList &nomi);
    // The names waiting, in the order they came, handed over and no longer waiting.
    QStringList prendi();
    // The list emptied: nothing waits for it.
    void dimentica() { m_inAttesa.clear(); }

private:
    QStringList m_classificati; // the last ranking's names
    QStringList m_inAttesa;
};
