#pragma once

#include <chrono>

class QDialog;

// Keys typed ahead of a box. While the program is busy (it waits for another workstation's
// write, it reads a slow share), the keys the user presses queue up; once a box shows, they would
// answer it (a blank or Enter presses its default button, Esc closes it) before anyone has read
// it. Every box of the program is shown through exec() below: the keys pressed before it showed
// are dropped, so that its buttons answer only keys pressed while it is up.
namespace TypeAhead {

// How long a box answered by its buttons takes no key from the keyboard once it shows: a key
// typed on, or held through, its first moment was meant for what came before, since nobody has
// read the box yet. Its buttons take a click at once.
inline constexpr std::chrono::milliseconds ReadingTime{450};

enum class Box {
    // A question or a notice, answered by its buttons only: a click, Return or the blank on the
    // focused or default button, Esc, Alt with a button's underlined letter. A letter typed
    // without Alt presses nothing (the system box would press the button it underlines), and
    // the keyboard answers nothing for ReadingTime after it shows.
    Buttons,
    // A box that asks for text: it takes every key typed once it shows.
    Text,
};

// Delivers the input and the events queued so far with every key dropped (presses, releases, the
// shortcuts they would trigger, an input method's text); any other event goes where it was
// going. No timer runs meanwhile.
void discard();

// Shows the dialog modally, drops the keys typed before it showed, then runs it as
// QDialog::exec() does: its result. A dialog closed by what was queued before it (a test's
// answer, a click) is not shown again. While it runs, a key held down from before it showed
// repeats into nothing till it is let go (a key the dialog lost sight of, let go while another
// window had the keyboard, counts as let go), and a Buttons box keeps the keyboard as said
// above. Alt with a button's underlined letter clicks it at once, as the mouse does; once the
// dialog is answered, no further key reaches it.
int exec(QDialog &dialog, Box box);

} // namespace TypeAhead
