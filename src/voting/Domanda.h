#pragma once

#include <QString>
#include <QStringList>

// A question or a notice of the voting window: its title and its text (lines joined by
// CR LF). A box of the background window also takes the captions of its buttons, in order;
// a system box shows its own standard buttons and takes none.
struct Domanda
{
    QString titolo;
    QString testo;
    QStringList pulsanti;
};
