/*
 * Checks whether a widget's text fits the room its style gives it: each measure returns an empty
 * string when it fits, else a line naming the widget, the text, the pixels it needs and the pixels
 * it has. cut picks the measure by the widget's class; each measure builds the style option Qt
 * would paint with, asks the style for the text's rectangle and compares its width with the font's
 * advance of the text. headers and columnsOutOfView do the same for a table's horizontal header,
 * listing the captions or columns that do not fit.
 */
#include "TextFits.h"

#include "platform/widgets/TextRoom.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>

namespace TextFits {

namespace {

QString describe(const QWidget *w, const QString &text, int needed, int room)
{
    // The widget's object name identifies it in the message, so widgets under test need one.
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(w->objectName(), text).arg(needed).arg(room);
}

// Trailing blanks show nothing: they may fall outside.
QString visible(QString text)
{
    // Only the end is trimmed; leading blanks still take room.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

QString lineEdit(const QLineEdit *box)
{
    const QString text = box->displayText();
    if (text.isEmpty())
        return {};
    const QStyleOptionFrame option = TextRoom::frameOption(box);
    const QRect contents =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).marginsRemoved(box->textMargins());
    // A further 2 px on each side is kept out of the style's contents rectangle.
    const int room = contents.width() - 2 * 2;
    const QFontMetrics metrics(box->font());
    // The negative bearings add the room glyphs overhang past their advance, e.g. advance 100,
    // minimum left bearing -1, minimum right 0: needed 102.
    const int needed = metrics.horizontalAdvance(text) + 1 + qMax(0, -metrics.minLeftBearing())
        + qMax(0, -metrics.minRightBearing());
    return needed <= room ? QString() : describe(box, text, needed, room);
}

QString label(const QLabel *l)
{
    const QString text = visible(l->text());
    // A wrapping label breaks its text instead of cutting it, so it is never reported.
    if (text.isEmpty() || l->wordWrap())
        return {};
    int needed = 0;
    // For several lines only the widest must fit.
    for (const QString &line : text.split(QLatin1Char('\n')))
        needed = qMax(needed, l->fontMetrics().horizontalAdvance(visible(line)));
    int room = l->contentsRect().width() - 2 * l->margin();
    if (l->indent() > 0)
        room -= l->indent();
    else if (l->indent() < 0 && l->frameWidth() > 0)
        room -= l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    return needed <= room ? QString() : describe(l, text, needed, room);
}

QString button(const QAbstractButton *b)
{
    QString text = visible(b->text());
    // The ampersand marks the underlined shortcut letter and is not drawn, so it is left out of
    // the measure; the option keeps it as the style expects.
    text.remove(QLatin1Char('&'));
    if (text.isEmpty())
        return {};
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    int room = 0;
    // Check and radio buttons get their text area from the style; a push button gets its width
    // less the button margin and both frame sides.
    if (qobject_cast<const QCheckBox *>(b))
        room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, b).width();
    else if (qobject_cast<const QRadioButton *>(b))
        room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, b).width();
    else
        room = b->width() - b->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, b)
            - 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, b);
    const int needed = b->fontMetrics().horizontalAdvance(text);
    return needed <= room ? QString() : describe(b, text, needed, room);
}

QString comboBox(const QComboBox *c)
{
    // An editable combo shows its text in its own line edit, measured as such.
    if (c->isEditable())
        return lineEdit(c->lineEdit());
    const QString text = c->currentText();
    if (text.isEmpty())
        return {};
    QStyleOptionComboBox option;
    option.initFrom(c);
    option.editable = false;
    const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width();
    const int needed = c->fontMetrics().horizontalAdvance(text);
    return needed <= room ? QString() : describe(c, text, needed, room);
}

QString groupBox(const QGroupBox *g)
{
    const QString text = visible(g->title());
    if (text.isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    // Capped at the box's width because the label rectangle the style gives can reach past it.
    const int room = qMin(g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g).width(),
                          g->width());
    const int needed = g->fontMetrics().horizontalAdvance(text);
    return needed <= room ? QString() : describe(g, text, needed, room);
}

QString cut(const QWidget *w)
{
    if (!w)
        return QStringLiteral("no such widget");
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return lineEdit(e);
    if (auto *l = qobject_cast<const QLabel *>(w))
        return label(l);
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return button(b);
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return comboBox(c);
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return groupBox(g);
    // A class with no measure gives a non-empty answer, so a test reads it as a failure.
    return QStringLiteral("%1: no text to measure").arg(w->objectName());
}

QString headers(const QTableView *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    // Captions are measured bold, with the header's margin on both sides added to each.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QStringList cut;
    for (int column = 0; column < header->count(); ++column) {
        // Hidden columns are never shown, so their captions cannot be cut.
        if (header->isSectionHidden(column))
            continue;
        const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
        const int needed = metrics.horizontalAdvance(caption) + margins;
        if (needed > header->sectionSize(column))
            cut << QStringLiteral("\"%1\": needs %2 px, has %3").arg(caption).arg(needed).arg(header->sectionSize(column));
    }
    return cut.join(QStringLiteral("; "));
}

QString columnsOutOfView(const QTableView *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    QStringList out;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
        // A column counts as out of view when it starts left of the viewport or ends past its
        // right edge, even in part.
        if (header->sectionViewportPosition(column) < 0 || right > grid->viewport()->width())
            out << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    return out.join(QStringLiteral(", "));
}

} // namespace TextFits
