#pragma once

#include <QStringList>
#include <QStyleOptionFrame>

class QLineEdit;

// Room for texts: line boxes wide enough for the values they show.
namespace TextRoom {

// The style option a line box is drawn with (its frame, sunken, no other feature).
QStyleOptionFrame frameOption(const QLineEdit *box);

// The width at which the line box shows text whole, in its own font and style.
int lineEditWidth(const QLineEdit *box, const QString &text);

// The box never narrower than lineEditWidth() of each sample (the longest value it holds).
void reserve(QLineEdit *box, const QStringList &samples);

} // namespace TextRoom
