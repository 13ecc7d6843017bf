#include "NameComboBox.h"

#include "ListedNames.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

NameComboBox::NameComboBox(QWidget *parent) : WheelSafeComboBox(parent)
{
    setEditable(true);
    connect(this, &QComboBox::activated, this, &NameComboBox::activatedByQt);
    // Where the platform leaves the focus on the text while the list is open, an input method
    // commits to the text itself: the list follows it there too.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (view() && view()->isVisible())
            standOnTyped();
    });
}

bool NameComboBox::listOpen() const
{
    return m_opening || (view() && view()->isVisible());
}

QStringList NameComboBox::names() const
{
    QStringList names;
    names.reserve(count());
    for (int row = 0; row < count(); ++row)
        names << itemText(row);
    return names;
}

void NameComboBox::showPopup()
{
    widenList();
    const QScopedValueRollback opening(m_opening, true);
    QComboBox::showPopup();
    QAbstractItemView *list = view();
    if (!list || !list->isVisible())
        return;
    // Ahead of Qt's own handling of the list's keys (installing again puts it first).
    list->installEventFilter(this);
    // The list's view has the focus while it is open: it answers the input method as the text
    // does (see eventFilter), so that a dead key, the compose key and an input method compose
    // into the text as they do with the list closed. The platform asks when the focus moves,
    // before this filter was in place: it is asked again.
    list->setAttribute(Qt::WA_InputMethodEnabled);
    if (list->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
    // The list stands on the name typed, never on Qt's current item, which nobody chose: a
    // row the box keeps from its filling, or the first row the list's focus would go to.
    standOnTyped();
}

void NameComboBox::standOnTyped()
{
    QAbstractItemView *list = view();
    // Set through the view, its current row counts as given, and the focus leaves it alone.
    const int typed = ListedNames::rowOf(names(), currentText(), currentIndex());
    list->setCurrentIndex(typed >= 0 ? model()->index(typed, modelColumn(), rootModelIndex()) : QModelIndex());
    if (typed < 0)
        list->selectionModel()->clearSelection();
}

void NameComboBox::standOnStep(bool forward)
{
    const int row = ListedNames::step(names(), currentText(), currentIndex(), forward);
    if (row >= 0)
        view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
}

void NameComboBox::hidePopup()
{
    // A name taken from the list is activated right after the list closes, within the same
    // key or click; Esc or a click elsewhere activates nothing.
    m_closing = true;
    QComboBox::hidePopup();
    QTimer::singleShot(0, this, [this] { m_closing = false; });
}

void NameComboBox::widenList()
{
    QAbstractItemView *list = view();
    if (!list)
        return;
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = std::max(widest, list->sizeHintForIndex(model()->index(row, modelColumn(), rootModelIndex())).width());
    int width = widest + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    if (const QScreen *shown = screen()) {
        // The list's own frame around the view, within the screen too.
        int frame = 0;
        if (const auto *around = qobject_cast<const QFrame *>(list->parentWidget())) {
            frame = 2 * around->frameWidth();
            if (const QLayout *layout = around->layout())
                frame += layout->contentsMargins().left() + layout->contentsMargins().right();
        }
        width = std::min(width, shown->availableGeometry().width() - frame);
    }
    list->setMinimumWidth(width);
}

namespace {

// A character the line edit takes from a key, by its rule: any text but a control character,
// a format character (a zero-width joiner) too, a pair of surrogates (outside the basic plane)
// too, and with any modifier (AltGr comes with the group-switch one on X11, as Ctrl+Alt on other
// systems) but Ctrl and Ctrl+Shift, which are commands.
bool typesCharacter(const QKeyEvent &key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    if (first.category() == QChar::Other_Format)
        return true;
    if (key.modifiers() == Qt::ControlModifier || key.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse
        || (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// A key that edits a line of text: a character, the erasing keys, the cursor keys of a line and
// the clipboard's. In the open list Qt would take a character as a search among its rows, and
// Home or End as a move to its first or last row.
bool editsText(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        // With Ctrl: by words.
        return !(modifiers & ~Qt::ControlModifier);
    default:
        break;
    }
    for (QKeySequence::StandardKey edit : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Undo,
                                           QKeySequence::Redo, QKeySequence::SelectAll})
        if (key.matches(edit))
            return true;
    return typesCharacter(key);
}

// An arrow key that moves in the open list, with any modifier, as every arrow key with any
// modifier steps in the closed box; Alt+Down closes the list, as it opens it.
bool stepsInList(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Down:
        return !(key.modifiers() & Qt::AltModifier);
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// The rectangles an input method places its window by, from the text's place to the view's.
void moveRectangles(QInputMethodQueryEvent &query, QPoint offset)
{
    for (Qt::InputMethodQuery rectangle : {Qt::ImCursorRectangle, Qt::ImAnchorRectangle, Qt::ImInputItemClipRectangle})
        if ((query.queries() & rectangle) && query.value(rectangle).isValid())
            query.setValue(rectangle, query.value(rectangle).toRectF().translated(offset));
}

} // namespace

bool NameComboBox::inputMethodInList(QEvent *event)
{
    if (event->type() == QEvent::InputMethodQuery) {
        auto *query = static_cast<QInputMethodQueryEvent *>(event);
        QCoreApplication::sendEvent(lineEdit(), query);
        moveRectangles(*query, view()->mapFromGlobal(lineEdit()->mapToGlobal(QPoint())));
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        // A commit goes on the text as if the list were closed (Qt would search the list's rows
        // for it); the list then stands on the name typed, or on none.
        QCoreApplication::sendEvent(lineEdit(), event);
        standOnTyped();
        return true;
    }
    return false;
}

bool NameComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, &NameComboBox::listClosed);
    if (watched == view() && lineEdit() && inputMethodInList(event))
        return true;
    if (watched == view() && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        // The keys that edit a text go on the text typed, as if the list were closed; the list
        // then stands on the name typed, or on none. It moves only by its arrow keys, the pointer
        // and the wheel.
        if (editsText(*keyEvent)) {
            if (event->type() == QEvent::KeyPress) {
                // As the closed box does with the keys it does not take itself.
                lineEdit()->event(keyEvent);
                standOnTyped();
            }
            event->accept();
            return true;
        }
        const int key = keyEvent->key();
        // Standing on no name, after typing, the first arrow key goes where it goes in the closed
        // box, from the text typed (Qt would go to the list's first or last row); Return then
        // picks that name.
        if (stepsInList(*keyEvent) && !view()->currentIndex().isValid()) {
            if (event->type() == QEvent::KeyPress)
                standOnStep(key == Qt::Key_Down || key == Qt::Key_PageDown);
            event->accept();
            return true;
        }
        // Standing on no name, Return picks none (Qt would keep the list open): it closes the
        // list, and the text stays as typed, to be taken when the box is left.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !view()->currentIndex().isValid()) {
            if (event->type() == QEvent::KeyPress) {
                hidePopup();
                m_closing = false;
            }
            event->accept();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void NameComboBox::focusOutEvent(QFocusEvent *event)
{
    // The text keeps the focus it had while its own list is open: told finished there, it would
    // not be told again when the box is then left, and the typing would go untaken.
    if (listOpen()) {
        update();
        return;
    }
    // A name taken from the list is activated before the box can be left: Qt activating the
    // name left in the box is no pick.
    m_closing = false;
    QComboBox::focusOutEvent(event);
}

void NameComboBox::activatedByQt(int index)
{
    if (m_closing) {
        m_closing = false;
        emit picked(index);
    }
}

void NameComboBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // Alt+Down opens the list.
    if (!arrow || listOpen() || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // Every other arrow, with or without a modifier, steps from the text typed: Qt would step
    // from its own current item, whatever was typed, and with Alt tell nothing of it. A box
    // locked against typing takes no step either.
    event->accept();
    if (!lineEdit()->isReadOnly())
        stepFromTyped(key == Qt::Key_Down || key == Qt::Key_PageDown);
}

void NameComboBox::stepFromTyped(bool forward)
{
    const QString typed = currentText();
    const int row = ListedNames::step(names(), typed, currentIndex(), forward);
    if (row < 0 || (row == currentIndex() && itemText(row) == typed))
        return;
    setCurrentIndex(row);
    // Qt's current item may already be that row, with another text typed over it.
    if (currentText() != itemText(row))
        setEditText(itemText(row));
    emit stepped(row);
}

// Even with the focus in it: a name changes only by what is typed or picked.
void NameComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
