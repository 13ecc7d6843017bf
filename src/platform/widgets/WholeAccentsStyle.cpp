#include "WholeAccentsStyle.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyleOptionViewItem>

#include <cmath>

namespace {

// How far the accented capitals rise above the font's ascent, in whole pixels.
int accentsAboveAscent(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal rise = -metrics.tightBoundingRect(QStringLiteral("ÀÈÉÌÒÙ")).top() - metrics.ascent();
    return rise > 0 ? int(std::ceil(rise)) : 0;
}

} // namespace

void WholeAccentsStyle::install(QApplication &app)
{
    app.setStyle(new WholeAccentsStyle(QApplication::style()->name()));
}

QSize WholeAccentsStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                          const QWidget *widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    if (type != CT_ItemViewItem)
        return size;
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (!item || !item->features.testFlag(QStyleOptionViewItem::HasDisplay))
        return size;
    // The text is centred in the row: the room goes above and below it alike. Measured once
    // for each font, as rows are sized one by one.
    const QString font = item->font.key();
    auto room = m_accentRoom.constFind(font);
    if (room == m_accentRoom.constEnd())
        room = m_accentRoom.insert(font, 2 * accentsAboveAscent(item->font));
    size.rheight() += *room;
    return size;
}
