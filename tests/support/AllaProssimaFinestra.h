#pragma once

// For the window tests: answering a modal dialog that a command opens while it runs.

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>

// Runs act on the next modal dialog of type T as soon as it is up; act must close it.
// Returns at once: the dialog is met while the command that opens it runs.
template <typename T>
void allaProssimaFinestra(std::function<void(T &)> act)
{
    auto *attesa = new QTimer(qApp);
    attesa->setInterval(5);
    QObject::connect(attesa, &QTimer::timeout, attesa, [attesa, act] {
        T *dialogo = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isVisible())
            return;
        attesa->stop();
        attesa->deleteLater();
        act(*dialogo);
    });
    attesa->start();
}
