#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class Connection;

// The steps a window puts off, in one queue: a typed value's store, a refusal, an error box, a
// notice.
// - Every step waits while the window holds the file: while the idle check reads the owners or
//   a write of the window is open, another workstation would wait on whatever the step does (a
//   second write, a box nobody has answered yet), and a write begun inside another fails. At
//   the end of the last hold, or from the event loop once a transaction open on the connection
//   is over.
// - A notice (dopoIlClic) waits too while a mouse button is pressed or another box of the
//   window is open: a box opened under the pressed button would take the button's release from
//   the control pressed, and the click is the user's; so it runs once the button is released
//   and the click's handlers have run. A notice opens a box: under it the user may press again,
//   and what is left waits for that click too.
// The steps run in the order given; a step waiting for the file only is not kept back by a
// notice waiting for a click. When the window closes (allaChiusura) nothing of it is left to
// click: the notices waiting for the click run then, once the file is let go, over the window
// that is still there, never lost with it.
class PassiRinviati
{
public:
    // The connection whose open transaction holds the file too (none: only the holds count);
    // the window whose click and boxes the notices wait for (none: only the button counts).
    explicit PassiRinviati(std::function<Connection *()> connessione, QWidget *finestra = nullptr);
    PassiRinviati(const PassiRinviati &) = delete;
    PassiRinviati &operator=(const PassiRinviati &) = delete;

    // While it lives the file counts as held: the idle check's reading, a write of the window.
    class Tenuta
    {
    public:
        explicit Tenuta(PassiRinviati &passi);
        ~Tenuta();
        Tenuta(const Tenuta &) = delete;
        Tenuta &operator=(const Tenuta &) = delete;

    private:
        PassiRinviati &m_passi;
    };

    bool tenuto() const;
    // passo run now when the file is free and no step put off waits for the file before it;
    // else once it is.
    void quandoLibero(std::function<void()> passo);
    // passo run now when the file is free, the click is over and nothing put off waits before
    // it; else once they are.
    void dopoIlClic(std::function<void()> passo);
    // The window closes: from now on a notice no longer waits for a pressed button, only for the
    // file and for a box of the window still open. What is free to run runs now, before the
    // window goes.
    void allaChiusura();
    // Steps put off and not yet run.
    int inAttesa() const { return int(m_rinviati.size()); }

private:
    struct Passo
    {
        std::function<void()> esegui;
        bool dopoIlClic = false;
    };

    void accoda(std::function<void()> passo, bool dopoIlClic);
    void eseguiRinviati();
    // No box of the window open and, until the window closes, no button pressed.
    bool clicFinito() const;

    std::function<Connection *()> m_connessione;
    QPointer<QWidget> m_finestra;
    bool m_chiusa = false;
    int m_tenute = 0;
    QList<Passo> m_rinviati;
    // Looks again from the event loop: while a transaction holds the file, or until the click
    // is over. The mouse state changes as the release is processed, and the click's handlers run
    // within that processing: what runs from the event loop once no button is pressed follows
    // the click.
    QTimer m_ancora;
};
