#pragma once

// Whether a widget shows its whole text at the size it has: the text measured with the
// widget's font metrics against the room the widget's style gives it. Each check answers
// an empty string when the text is whole, otherwise what is cut (for the failure message).

#include <QString>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace TextFits {

// A line box scrolls its text as soon as the text, with the glyphs' overhang and the
// cursor, is wider than the box's contents less its side margins.
QString lineEdit(const QLineEdit *box);
QString label(const QLabel *l);
// Buttons: the text area the style lays out beside the indicator, or inside the bevel
// (one button margin split on the two sides, within the frame).
QString button(const QAbstractButton *b);
QString comboBox(const QComboBox *c);
QString groupBox(const QGroupBox *g);
// Whichever of the above the widget is.
QString cut(const QWidget *w);

// Every shown column of the grid as wide as its caption, which the header draws in bold
// on a highlighted section, between the header's margins.
QString headers(const QTableView *grid);
// Every shown column of the grid on view without scrolling.
QString columnsOutOfView(const QTableView *grid);

} // namespace TextFits
