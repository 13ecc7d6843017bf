/*
 * Grid of units whose rows are selected whole, one at a time, and whose cells are edited on a
 * click on the selected cell or on a keystroke; a double click only emits doppioClick.
 */
#include "GrigliaUnita.h"

#include <QKeyEvent>

GrigliaUnita::GrigliaUnita(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
}

void GrigliaUnita::mouseDoubleClickEvent(QMouseEvent *event)
{
    // QTableView's own handler is not called, so a double click never opens a cell editor.
    event->accept();
    emit doppioClick();
}

void GrigliaUnita::keyPressEvent(QKeyEvent *event)
{
    // When the window's callback is set and answers true, the moving keys below are swallowed and
    // the current row stays put; all other keys go to QTableView.
    if (m_tastiDellaFinestra && m_tastiDellaFinestra()) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->accept();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}
