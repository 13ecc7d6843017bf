#pragma once

// Keys pressed while the program is busy (it waits for the file, it reads a slow share), as the
// window system hands them over once the program reads its input again: each goes to the window
// that has the focus then (the box on top, when one is up) and through it to that window's
// focused widget, not to the widget that had the focus when it was pressed.

#include "platform/widgets/TypeAhead.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace TastiInAnticipo {

// A key and the text it types ("\r" for Return, " " for the blank, "\x1b" for Esc).
using Tasto = QPair<Qt::Key, QString>;

inline Tasto invio() { return {Qt::Key_Return, QStringLiteral("\r")}; }
inline Tasto spazio() { return {Qt::Key_Space, QStringLiteral(" ")}; }
inline Tasto esc() { return {Qt::Key_Escape, QStringLiteral("\x1b")}; }
inline Tasto lettera(char c) { return {Qt::Key(QChar(c).toUpper().unicode()), QString(QLatin1Char(c))}; }

// The time a key comes with, in milliseconds, as the window system stamps it.
inline ulong adesso()
{
    using namespace std::chrono;
    return ulong(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A key pressed and released, as the window system hands it to the window: with modificatori
// held; ripetuto, a repeat of a key held down (each repeat comes as a press and a release).
inline void inviaAllaFinestra(QWindow *finestra, const Tasto &tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier,
                              bool ripetuto = false)
{
    if (!finestra)
        return;
    const ulong ora = adesso();
    QKeyEvent premuto(QEvent::KeyPress, tasto.first, modificatori, tasto.second, ripetuto);
    premuto.setTimestamp(ora);
    QCoreApplication::sendEvent(finestra, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto.first, modificatori, tasto.second, ripetuto);
    rilasciato.setTimestamp(ora);
    QCoreApplication::sendEvent(finestra, &rilasciato);
}

// A press or a release through Qt's window-system interface, as the platform hands it over: a
// press meets the shortcut map first (Alt with a button's underlined letter), then the window.
// Stamped with the time it comes; not flagged as a repeat unless ripetuto.
inline void dalSistema(QWindow *finestra, QEvent::Type tipo, const Tasto &tasto,
                       Qt::KeyboardModifiers modificatori = Qt::NoModifier, bool ripetuto = false)
{
    if (finestra)
        qt_handleKeyEvent(finestra, tipo, tasto.first, modificatori, tasto.second, ripetuto);
}

// A key pressed and released through the window-system interface (dalSistema).
inline void battiDalSistema(QWindow *finestra, const Tasto &tasto)
{
    dalSistema(finestra, QEvent::KeyPress, tasto);
    dalSistema(finestra, QEvent::KeyRelease, tasto);
}

// A text typed at once, a key a character, as the window system hands each to the window: it
// reaches the widget with the focus, whichever that is.
inline void scriviAllaFinestra(QWindow *finestra, const QString &testo)
{
    for (const QChar c : testo)
        battiDalSistema(finestra, c == QLatin1Char(' ') ? spazio() : Tasto{Qt::Key(c.toUpper().unicode()), QString(c)});
}

class Tastiera : public QObject
{
public:
    explicit Tastiera(const QList<Tasto> &tasti) : QObject(qApp), m_tasti(tasti) {}

    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        const Tasto tasto = m_tasti.takeFirst();
        QWidget *modale = QApplication::activeModalWidget();
        inviaAllaFinestra(modale ? modale->windowHandle() : QGuiApplication::focusWindow(), tasto);
        if (m_tasti.isEmpty())
            deleteLater();
        return true;
    }

private:
    QList<Tasto> m_tasti;
};

// The keys pressed now, while nothing reads them: they come when the program next reads its input.
inline void premi(const QList<Tasto> &tasti)
{
    auto *tastiera = new Tastiera(tasti);
    for (qsizetype i = 0; i < tasti.size(); ++i)
        QCoreApplication::postEvent(tastiera, new QEvent(QEvent::User));
}

// The keys pressed once the box that is up has been read: after its first moment, in which the
// keyboard answers nothing.
inline void premiDopoLaLettura(const QList<Tasto> &tasti)
{
    QTimer::singleShot(TypeAhead::ReadingTime + std::chrono::milliseconds(100), qApp, [tasti] { premi(tasti); });
}

} // namespace TastiInAnticipo
