/*
 * Treats any point inside the widget's rectangle as a hit on the box.
 */
#include "WholeAreaCheckBox.h"

WholeAreaCheckBox::WholeAreaCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
}

bool WholeAreaCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
