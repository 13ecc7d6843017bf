#pragma once

#include <QHash>
#include <QProxyStyle>
#include <QString>

class QApplication;

// The program's look over the platform's style, with one mend: a row of a list or of a grid is
// tall enough for the accents of its capitals (À, È, Ò, Ù...). The style sizes such a row to
// its font's height, which ends at the capitals' top, and the row clips what rises above it: the
// grave of an Ò was left as a dot, so "SPANÒ" read as "SPANO". The room the accents need is
// added above and below the text, which stays centred.
class WholeAccentsStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    // Makes it the application's style, over the style the application has.
    static void install(QApplication &app);

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;

private:
    // The height added to a row of text, by the key of its font.
    mutable QHash<QString, int> m_accentRoom;
};
