#pragma once

#include <QFont>
#include <QPalette>
#include <QString>
#include <QStyle>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The labels, text boxes and buttons the windows build, made one way: the parent first, then
// the object name, then the text, then what sets the control apart. Whatever an option
// leaves unset stays as Qt makes it. Colours are VbColor values (&H00BBGGRR).
namespace Controls {

struct LabelOptions
{
    std::optional<quint32> colour; // of the text
    bool bold = false;             // the label's own font, in bold
    bool wordWrap = false;
    QWidget *buddy = nullptr;      // what the label's mnemonic gives the focus to
};
QLabel *label(QWidget *parent, const QString &name, const QString &text, const LabelOptions &options = {});

struct TextBoxOptions
{
    bool readOnly = false;
    bool enabled = true;
    Qt::Alignment alignment = {}; // none: the box's own
    std::optional<QFont> font;
    bool bold = false;            // the box's own font (or the one given), in bold
};
QLineEdit *textBox(QWidget *parent, const QString &name, const QString &text = QString(),
                   const TextBoxOptions &options = {});

struct ButtonOptions
{
    QString toolTip;
    bool neverDefault = false; // Enter in a dialog never presses it
};
QPushButton *button(QWidget *parent, const QString &name, const QString &text, const ButtonOptions &options = {});

// A button that shows one of the style's standard pictures instead of a text.
struct IconButtonOptions
{
    QString toolTip;
    bool takesFocus = true;
};
QToolButton *iconButton(QWidget *parent, const QString &name, QStyle::StandardPixmap icon,
                        const IconButtonOptions &options = {});

// A colour of the control's palette; a fill colour (Window, Button) is also painted as the
// control's background, whichever role the control fills with by itself (a check box or an
// option button given a Window colour shows it).
void paint(QWidget *control, QPalette::ColorRole role, quint32 colour);

} // namespace Controls
