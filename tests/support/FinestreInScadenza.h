#pragma once

// For the window tests: a box is answered as a user answers it, and a box nobody answers fails
// the test instead of hanging it.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <chrono>

#include "platform/widgets/TypeAhead.h"

// How long a box is up before a test types its answer: a box takes no key from the keyboard in
// the moment after it shows, so a key typed at once would answer nothing.
inline constexpr std::chrono::milliseconds PausaDiLettura = TypeAhead::ReadingTime * 2;

// The key typed on the box once it has been up for PausaDiLettura; nothing when it has closed.
inline void tastoDopoLaLettura(QWidget &box, Qt::Key tasto)
{
    QPointer<QWidget> finestra(&box);
    QTimer::singleShot(PausaDiLettura, qApp, [finestra, tasto] {
        if (finestra && finestra->isVisible())
            QTest::keyClick(finestra.data(), tasto);
    });
}

// While it lives, a modal dialog still up after the time limit is closed as Esc closes it
// (rejected) and its title and text are kept: a box the test did not expect, or did not answer,
// ends instead of waiting for ever, and the test checks chiuse() is empty.
class FinestreInScadenza : public QObject
{
public:
    explicit FinestreInScadenza(std::chrono::milliseconds limite = std::chrono::seconds(8)) : m_limite(limite)
    {
        m_controllo.setInterval(20);
        QObject::connect(&m_controllo, &QTimer::timeout, this, [this] { controlla(); });
        m_controllo.start();
    }

    // "title: text" of each dialog closed for want of an answer.
    const QStringList &chiuse() const { return m_chiuse; }

private:
    void controlla()
    {
        QWidget *modale = QApplication::activeModalWidget();
        if (modale != m_visto.data()) {
            m_visto = modale;
            m_da.start();
            return;
        }
        if (!modale || !modale->isVisible() || m_da.elapsed() < m_limite.count())
            return;
        const auto *box = qobject_cast<QMessageBox *>(modale);
        m_chiuse << modale->windowTitle() + QStringLiteral(": ") + (box ? box->text() : QString());
        m_visto = nullptr;
        if (auto *dialogo = qobject_cast<QDialog *>(modale))
            dialogo->reject();
        else
            modale->close();
    }

    std::chrono::milliseconds m_limite;
    QTimer m_controllo;
    QPointer<QWidget> m_visto;
    QElapsedTimer m_da;
    QStringList m_chiuse;
};
