#pragma once

// The boxes a command opens one after the other, each answered by the next of a list of
// answers once it has been read (after its first moment, in which the keyboard answers
// nothing): a click, or keys from the keyboard as the window system hands them over. A box
// beyond the list is closed with Esc and its title recorded; a box left open is closed after a
// time limit, so that a wrong answer fails the test instead of hanging it.

#include "TastiSulBox.h"

#include "platform/widgets/TypeAhead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace BoxInFila {

using Risposta = std::function<void(QDialog &)>;

// The box's button of this text (its underline mark left out) clicked.
inline Risposta clic(const QString &testo)
{
    return TastiSulBox::clicSu(testo);
}

// Keys from the keyboard through the window system (TastiSulBox's gestures that send keys).
inline Risposta tasti(const TastiSulBox::Gesto &gesto)
{
    return [gesto](QDialog &box) { gesto.dalSistema(box.windowHandle()); };
}

// Alt with a letter, as the keyboard gives it: each key reaches the window that has the keyboard
// (the window behind once the box has closed).
inline Risposta altCon(char lettera)
{
    return tasti(TastiSulBox::altCon(0, lettera));
}

class Risponditore : public QObject
{
public:
    explicit Risponditore(QList<Risposta> risposte, int limiteMs = 20000) : m_risposte(std::move(risposte))
    {
        m_guarda.setInterval(5);
        QObject::connect(&m_guarda, &QTimer::timeout, this, [this] { guarda(); });
        m_guarda.start();
        m_limite.setSingleShot(true);
        QObject::connect(&m_limite, &QTimer::timeout, this, [this] { scaduto = true; });
        m_limite.start(limiteMs);
    }

    QStringList titoli;    // the boxes met, in order
    QStringList altri;     // the titles of the boxes beyond the list
    bool scaduto = false;  // a box was left open past the limit

private:
    void guarda()
    {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (scaduto) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        if (box == m_ultimo)
            return;
        m_ultimo = box;
        if (m_risposte.isEmpty()) {
            altri << box->windowTitle();
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        titoli << box->windowTitle();
        const Risposta risposta = m_risposte.takeFirst();
        QPointer<QDialog> questo(box);
        QTimer::singleShot(TypeAhead::ReadingTime + std::chrono::milliseconds(100), this, [questo, risposta] {
            if (questo && questo->isVisible())
                risposta(*questo);
        });
    }

    QList<Risposta> m_risposte;
    QTimer m_guarda;
    QTimer m_limite;
    QPointer<QDialog> m_ultimo;
};

} // namespace BoxInFila

Q_DECLARE_METATYPE(BoxInFila::Risposta)
