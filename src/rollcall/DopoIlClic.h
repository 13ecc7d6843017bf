#pragma once

#include <QList>
#include <QTimer>

#include <functional>

class QWidget;

// The boxes a window puts off while a mouse button is pressed: a box opened under the pressed
// button would take the button's release from the control pressed, so that the click's own
// command would not run (or would, as the platform delivers the release). The click is the
// user's: the steps run, in the order given, once the button is released and the click's
// handlers have run, and no other box of the window is open.
class DopoIlClic
{
public:
    explicit DopoIlClic(QWidget *finestra);
    DopoIlClic(const DopoIlClic &) = delete;
    DopoIlClic &operator=(const DopoIlClic &) = delete;

    // passo run now when no button is pressed and nothing put off waits before it; else after
    // the click.
    void esegui(std::function<void()> passo);

private:
    void eseguiRinviati();
    bool libero() const;

    QWidget *m_finestra;
    QList<std::function<void()>> m_rinviati;
    QTimer m_controllo; // looks again from the event loop until the button is released
};
