#pragma once

#include <QString>
#include <Qt>

// What a key, or a status-bar panel acting as a key, does in a record window.
// Pure decisions: the window carries them out.
namespace TabellaTasti {

enum class Azione {
    Nessuna,           // not a key of the window: nothing, no beep
    Beep,              // a key of the window that may not act now
    Primo,
    Ultimo,
    Precedente,
    Successivo,
    Calcolatrice,      // F2
    Cancella,          // F3
    Ricerca,           // F4
    Aggiungi,          // F5
    RicercaSuccessiva, // F7
    Stampa,            // F8
    Annulla,           // F10
    Chiudi,            // F11 and Esc
    Salva,             // F12
    Modifica,          // F9, in the windows with their own modify command
};

// What the window's state allows.
struct Stato
{
    bool consultazione = true;      // Modo is "V"
    bool barraVisibile = true;      // the navigation bar is not hidden
    bool aggiungiAbilitato = true;  // the add panel ("F5 New") is enabled
    bool cancellaAbilitato = true;  // the delete panel ("F3 Cancella") is enabled
    bool modifica = false;          // the window's own "Modifica" is reachable ("&Record" enabled)
    bool soloStampaEChiusura = false; // a browsing-only window: F8 and Esc, nothing else
    // Browsing with no current record and no new one started: F12 goes to the save, which
    // tells the user how to add a record, instead of beeping.
    bool senzaRecord = false;
    // Browsing, with the menu bar's "&Salva   (F12)" shown and enabled (a window whose
    // "Modifica" only shows the save items): F12 does what that item does.
    bool salvaMostrato = false;
};

// The window's key-down handling. Only Shift, Ctrl and Alt count as modifiers.
Azione perTasto(int tasto, Qt::KeyboardModifiers modificatori, const Stato &stato);

// The key a panel stands for: the first three characters of its text, trimmed and
// upper-cased ("F5 New" gives "F5", "Griglia" gives "GRI").
QString chiavePannello(const QString &testoPannello);

// A click on a panel: as the key it names; panels carry no movement keys and no Esc.
Azione perPannello(const QString &testoPannello, const Stato &stato);

QString nome(Azione azione);

} // namespace TabellaTasti
