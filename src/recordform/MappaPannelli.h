#pragma once

#include <QString>
#include <QVector>

// The panels of a record window's status bar and what each one is to the frame: which
// panel carries the add right and which the delete right, which panels belong to browsing
// and which to editing. Each window gives its own map; the frame only reads it.
struct MappaPannelli
{
    struct Pannello
    {
        QString testo;
        QString suggerimento;
        bool mostrato = true;  // when the window opens
        bool abilitato = true; // when the window opens, before the rights
    };

    QVector<Pannello> pannelli;      // numbered from 1 in this order
    int pannelloAggiungi = 0;        // enabled exactly when adding is allowed (0: none)
    int pannelloCancella = 0;        // enabled exactly when deleting is allowed (0: none)
    QVector<int> pannelliConsultazione; // shown while browsing, hidden while editing
    QVector<int> pannelliModifica;      // shown while editing, hidden while browsing

    // The seven panels of the condominium window, which most record windows share:
    // "F5 New", "F4 Ricerca", "F7 Ric.Successiva", "F3 Cancella", "F10 Annulla",
    // "Griglia" (hidden and disabled), "F12 Salva".
    static MappaPannelli predefinita();
};
