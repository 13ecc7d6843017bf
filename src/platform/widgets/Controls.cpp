/*
 * Builds labels, line edits, push buttons and tool buttons from a parent, an object name and
 * option structs, applying only the options that differ from their defaults; paint recolours one
 * palette role from a VbColor value and also serves the label's text colour.
 */
#include "Controls.h"

#include "VbColor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace Controls {

namespace {

// Starts from the control's current font, so family and size stay and only the weight changes.
void makeBold(QWidget *control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

} // namespace

QLabel *label(QWidget *parent, const QString &name, const QString &text, const LabelOptions &options)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Goes through paint with the text role, which changes the palette only and turns on no
    // background fill.
    if (options.colour)
        paint(label, QPalette::WindowText, *options.colour);
    if (options.bold)
        makeBold(label);
    if (options.wordWrap)
        label->setWordWrap(true);
    if (options.buddy)
        label->setBuddy(options.buddy);
    return label;
}

QLineEdit *textBox(QWidget *parent, const QString &name, const QString &text, const TextBoxOptions &options)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    if (options.readOnly)
        box->setReadOnly(true);
    if (!options.enabled)
        box->setEnabled(false);
    if (options.alignment)
        box->setAlignment(options.alignment);
    // Set before bold, so bold applies on top of the font given rather than the box's original
    // one.
    if (options.font)
        box->setFont(*options.font);
    if (options.bold)
        makeBold(box);
    return box;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const ButtonOptions &options)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (!options.toolTip.isEmpty())
        button->setToolTip(options.toolTip);
    if (options.neverDefault)
        button->setAutoDefault(false);
    return button;
}

QToolButton *iconButton(QWidget *parent, const QString &name, QStyle::StandardPixmap icon,
                        const IconButtonOptions &options)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(button->style()->standardIcon(icon));
    if (!options.toolTip.isEmpty())
        button->setToolTip(options.toolTip);
    if (!options.takesFocus)
        button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Copies the palette, changes one role and sets it back, so the control's other colours are kept.
void paint(QWidget *control, QPalette::ColorRole role, quint32 colour)
{
    QPalette palette = control->palette();
    palette.setColor(role, VbColor::toColor(colour));
    control->setPalette(palette);
    if (role == QPalette::Window || role == QPalette::Button) {
        // The control fills itself with the colour given: a check box or an option button
        // fills with its Button colour unless told otherwise.
        control->setBackgroundRole(role);
        control->setAutoFillBackground(true);
    }
}

} // namespace Controls
