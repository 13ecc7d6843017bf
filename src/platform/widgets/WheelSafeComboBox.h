#pragma once

#include <QComboBox>

// A combo box that a wheel turned over it changes only while the user is in it. Scrolling a page
// with the pointer resting on the box leaves it as it was: the box takes neither the focus nor
// another item, and the turn goes on to the page under it. With the focus in the box, the wheel
// steps through its items as in any combo box. Every combo box of the program is one of these.
class WheelSafeComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit WheelSafeComboBox(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
