/*
 * Asks for one line of text through a QInputDialog run by TypeAhead, giving the text on OK and
 * nothing otherwise.
 */
#include "InputBox.h"

#include "TypeAhead.h"

#include <QInputDialog>

namespace InputBox {

std::optional<QString> ask(QWidget *parent, const Question &question)
{
    QInputDialog box(parent);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(question.title);
    box.setLabelText(question.label);
    box.setTextEchoMode(question.echo);
    box.setTextValue(question.text);
    if (question.maxLength > 0) {
        // When the dialog holds no line edit, the length limit is skipped.
        if (auto *line = box.findChild<QLineEdit *>())
            line->setMaxLength(question.maxLength);
    }
    if (TypeAhead::exec(box, TypeAhead::Box::Text) != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

} // namespace InputBox
