#include "TextRoom.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace TextRoom {

namespace {

// The blank QLineEdit keeps on each side of its text, inside the text margins.
constexpr int BoxTextMargin = 2;

} // namespace

QStyleOptionFrame frameOption(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return option;
}

int lineEditWidth(const QLineEdit *box, const QString &text)
{
    const QFontMetrics metrics(box->font());
    const QMargins margins = box->textMargins();
    // The text's advance, the cursor's pixel and the glyphs' overhang on either end.
    const int textWidth = metrics.horizontalAdvance(text) + 1 + qMax(0, -metrics.minLeftBearing())
        + qMax(0, -metrics.minRightBearing());
    const QSize contents(textWidth + 2 * BoxTextMargin + margins.left() + margins.right(), metrics.height());

    const QStyleOptionFrame option = frameOption(box);
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box).width();
}

void reserve(QLineEdit *box, const QStringList &samples)
{
    int width = box->minimumWidth();
    for (const QString &sample : samples)
        width = qMax(width, lineEditWidth(box, sample));
    box->setMinimumWidth(width);
}

} // namespace TextRoom
