#pragma once

class QDialog;

// Keys typed ahead of a box. While the program is busy (it waits for another workstation's
// write, it reads a slow share), the keys the user presses queue up; once a box shows, they would
// answer it (a blank or Enter presses its default button, Esc closes it) before anyone has read
// it. Every box of the program is shown through exec() below: the keys pressed before it showed
// are dropped, so that its buttons answer only keys pressed while it is up.
namespace TypeAhead {

// Delivers the input and the events queued so far with every key dropped (presses, releases, the
// shortcuts they would trigger, an input method's text); any other event goes where it was
// going. No timer runs meanwhile.
void discard();

// Shows the dialog modally, drops the keys typed before it showed, then runs it as
// QDialog::exec() does: its result. A dialog closed by what was queued before it (a test's
// answer, a click) is not shown again.
int exec(QDialog &dialog);

} // namespace TypeAhead
