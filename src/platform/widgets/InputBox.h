#pragma once

#include <QLineEdit>
#include <QString>

#include <optional>

class QWidget;

// The system input box (QInputDialog): one line of text asked for, shown as every box of the
// program is, through TypeAhead (keys typed before it showed do not go in; every key typed
// once it is up does).
namespace InputBox {

struct Question
{
    QString title;
    QString label;
    QString text; // proposed, selected when the box shows
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    int maxLength = 0; // 0: the line edit's own limit
};

// The text given with OK; nothing when the box is cancelled.
std::optional<QString> ask(QWidget *parent, const Question &question);

} // namespace InputBox
