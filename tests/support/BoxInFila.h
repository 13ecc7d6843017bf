#pragma once

// The boxes a command opens one after the other, each answered by the next of a list of
// answers once it has been read (after its first moment, in which the keyboard answers
// nothing): a click, or keys from the keyboard as the window system hands them over. A box
// beyond the list is closed with Esc and its title recorded; a box left open is closed after a
// time limit, so that a wrong answer fails the test instead of hanging it.

#include "TastiSulBox.h"

#include "platform/widgets/TypeAhead.h"

#include <QDialog>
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

class Risponditore : public TastiSulBox::GuardiaBox
{
public:
    explicit Risponditore(QList<Risposta> risposte, int limiteMs = 20000)
        : GuardiaBox(limiteMs), m_risposte(std::move(risposte))
    {
    }

    QStringList titoli;    // the boxes met, in order
    QStringList altri;     // the titles of the boxes beyond the list

protected:
    void nuovoBox(QDialog &box) override
    {
        if (m_risposte.isEmpty()) {
            altri << box.windowTitle();
            QTest::keyClick(&box, Qt::Key_Escape);
            return;
        }
        titoli << box.windowTitle();
        const Risposta risposta = m_risposte.takeFirst();
        QPointer<QDialog> questo(&box);
        QTimer::singleShot(TypeAhead::ReadingTime + std::chrono::milliseconds(100), this, [questo, risposta] {
            if (questo && questo->isVisible())
                risposta(*questo);
        });
    }

private:
    QList<Risposta> m_risposte;
};

} // namespace BoxInFila

Q_DECLARE_METATYPE(BoxInFila::Risposta)
