#include "NameComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWheelEvent>

NameComboBox::NameComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // Not WheelFocus: a wheel turned over the box while scrolling the page does not take the
    // focus from the box being typed in.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, &NameComboBox::activatedByQt);
}

bool NameComboBox::listOpen() const
{
    return m_opening || (view() && view()->isVisible());
}

void NameComboBox::showPopup()
{
    // Opening the list takes the focus from the box's text, which Qt reports as the text
    // finished (and, when it is a listed name, as that name activated).
    const QScopedValueRollback opening(m_opening, true);
    QComboBox::showPopup();
    // The list stands on the name typed, when it lists it, so that the arrows move from there.
    const int typed = findText(currentText());
    if (typed >= 0 && view())
        view()->setCurrentIndex(model()->index(typed, modelColumn(), rootModelIndex()));
}

void NameComboBox::hidePopup()
{
    // A name taken from the list is activated right after the list closes, within the same
    // key or click; Esc or a click elsewhere activates nothing.
    m_closing = true;
    QComboBox::hidePopup();
    QTimer::singleShot(0, this, [this] { m_closing = false; });
}

void NameComboBox::activatedByQt(int index)
{
    if (m_closing) {
        m_closing = false;
        emit picked(index);
    } else if (m_stepping) {
        emit stepped(index);
    }
}

void NameComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down
                         || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    const QScopedValueRollback stepping(m_stepping, arrow && !(event->modifiers() & Qt::AltModifier) && !listOpen());
    QComboBox::keyPressEvent(event);
}

void NameComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
