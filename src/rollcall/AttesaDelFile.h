#pragma once

#include <QList>
#include <QTimer>

#include <functional>

class Connection;

// The steps a window puts off while it holds the file: a typed value's store, a refusal or an
// error box. While the idle check reads the owners or a write of the window is open, another
// workstation would wait on whatever those steps do (a second write, a box nobody has answered
// yet), and a write begun inside another fails. The steps run, in the order given, as soon as
// the file is let go: at the end of the last hold, or from the event loop once a transaction
// open on the connection is over.
class AttesaDelFile
{
public:
    // The connection whose open transaction holds the file too; none: only the holds count.
    explicit AttesaDelFile(std::function<Connection *()> connessione);
    AttesaDelFile(const AttesaDelFile &) = delete;
    AttesaDelFile &operator=(const AttesaDelFile &) = delete;

    // While it lives the file counts as held: the idle check's reading, a write of the window.
    class Tenuta
    {
    public:
        explicit Tenuta(AttesaDelFile &attesa);
        ~Tenuta();
        Tenuta(const Tenuta &) = delete;
        Tenuta &operator=(const Tenuta &) = delete;

    private:
        AttesaDelFile &m_attesa;
    };

    bool tenuto() const;
    // passo run now when the file is free and nothing put off waits before it; else once it is.
    void quandoLibero(std::function<void()> passo);

private:
    void eseguiRinviati();

    std::function<Connection *()> m_connessione;
    int m_tenute = 0;
    QList<std::function<void()>> m_rinviati;
    QTimer m_ancora; // looks again from the event loop while a transaction holds the file
};
