#pragma once

#include <QPageSize>

// The module's copy of the printer settings it hands to the printer and takes back:
// orientation, paper, copies and colour. A field left at 0 (or an invalid paper) is
// "not set": the printer fills it with its own current setting when the record is
// handed over; a field that is set is offered to the printer, which keeps it when it can.
struct ImpostazioniStampante
{
    static constexpr int Verticale = 1;   // portrait
    static constexpr int Orizzontale = 2; // landscape
    static constexpr int Monocromatico = 1;
    static constexpr int Colore = 2;

    int orientamento = 0; // 1 portrait, 2 landscape
    QPageSize carta;      // paper
    int copie = 0;        // copies the printer makes of each document
    int colore = 0;       // 1 monochrome, 2 colour

    // The Windows paper code of the paper (9 for A4, 256 for a size of the user's own),
    // 0 when no paper is set. The sheet caption names the paper by this code.
    int codiceCarta() const;

    bool operator==(const ImpostazioniStampante &other) const;
};
