#pragma once

#include "WheelSafeComboBox.h"

// An editable list of names that the user types into or picks from, and whose own handling
// chooses nothing: opening its list, moving in it and closing it with Esc leave the name as
// typed, and the mouse wheel turned over the box is left to the page under it (the box takes
// neither the focus nor another name). The list opens standing on the name typed, letter case
// aside, and on no name when it holds none: Return then only closes it, the text staying as
// typed. The keys that edit a text (characters, Backspace, Delete, the cursor keys of a line)
// go on the text while the list is open, as if it were closed, and so does every character the
// closed box takes however the keyboard gives it (AltGr, a dead key, the compose key, an input
// method's commit, outside the basic plane, a format character); the list then stands on the
// name typed, or on none: it moves only by its arrow keys, the pointer and the wheel, the first
// arrow key from no row going where it goes in the closed box, and Return picks only a name so
// reached or the one it stands on. It opens wide enough to show every name whole, within the
// screen. What the user does choose it tells apart:
// - picked(): a name taken from the open list (Return, or a click on it), the list closed and
//   the box showing it;
// - stepped(): an arrow key in the box, its list closed, put a listed name in it, as typing
//   would (the first name beginning with the text typed, else the next in alphabetical order,
//   or the one after the listed name shown).
// Opening the list is no leaving of the box: its text is told finished (editingFinished) when
// the box is left, also after the list was opened and closed without a pick.
// Qt's own activated() also comes when the box is left holding a listed name: that is no
// choice of the user's, and the box tells nothing of it.
class NameComboBox : public WheelSafeComboBox
{
    Q_OBJECT

public:
    explicit NameComboBox(QWidget *parent = nullptr);

    // From the moment the list begins to open until it is closed.
    bool listOpen() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    void picked(int index);
    void stepped(int index);
    // The open list closed, however (a pick, Esc, a click elsewhere), once the event that
    // closed it is over: a name picked from it already told.
    void listClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void activatedByQt(int index);
    QStringList names() const;
    // The list as wide as its longest name, within the screen.
    void widenList();
    // An arrow key in the closed box, from the text typed.
    void stepFromTyped(bool forward);
    // The open list made current on the name typed, letter case aside; on no row when it holds none.
    void standOnTyped();
    // The open list made current where an arrow key in the closed box would step to.
    void standOnStep(bool forward);
    // An input method's query or commit to the open list's view, taken by the text; false for
    // any other event.
    bool inputMethodInList(QEvent *event);

    bool m_opening = false; // within showPopup()
    bool m_closing = false; // from hidePopup() to the end of the event that closed the list
};
