#pragma once

#include <QComboBox>

// An editable list of names that the user types into or picks from, and whose own handling
// chooses nothing: opening its list (which stands on the name typed, when listed), moving in it
// and closing it with Esc leave the name as typed, and the mouse wheel turned over the box is left to the page under it (the box takes
// neither the focus nor another name). What the user does choose it tells apart:
// - picked(): a name taken from the open list (Return, or a click on it), the list closed and
//   the box showing it;
// - stepped(): an arrow key in the box, its list closed, put another listed name in it, as
//   typing would.
// Qt's own activated() also comes when the box is left, or its list opened, holding a listed
// name: that is no choice of the user's, and the box tells nothing of it.
class NameComboBox : public QComboBox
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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void activatedByQt(int index);

    bool m_opening = false;  // within showPopup()
    bool m_closing = false;  // from hidePopup() to the end of the event that closed the list
    bool m_stepping = false; // within an arrow key's handling
};
