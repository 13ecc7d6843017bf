/*
 * Checks the conversions between colour values stored as 32-bit numbers and QColor. Plain values
 * carry red in the low byte, then green, then blue. Values with the top bit set name a system
 * colour by their low byte and must come out as the matching group and role of the application
 * palette. initTestCase must run first: it installs the palette whose colours systemColors reads
 * back as its expectations.
 */
#include "platform/widgets/VbColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

class TstVbColor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fixedColors_data();
    void fixedColors();
    void systemColors_data();
    void systemColors();
};

namespace {

// Each role its own colour, so that a wrong role cannot pass by chance.
QPalette distinctPalette()
{
    QPalette palette;
    const QList<QPalette::ColorRole> roles{
        QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
        QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText, QPalette::Dark, QPalette::Light,
        QPalette::Shadow, QPalette::Midlight, QPalette::ToolTipBase, QPalette::ToolTipText};
    // Shades run 10, 20, up to 140 over the 14 roles, so each role has its own red and green; the
    // blue channel, 128, 129 or 130, tells the three colour groups of one role apart.
    int shade = 10;
    for (QPalette::ColorRole role : roles) {
        palette.setColor(QPalette::Active, role, QColor(shade, 255 - shade, 128));
        palette.setColor(QPalette::Inactive, role, QColor(shade, 255 - shade, 129));
        palette.setColor(QPalette::Disabled, role, QColor(shade, 255 - shade, 130));
        shade += 10;
    }
    return palette;
}

} // namespace

void TstVbColor::initTestCase()
{
    // Set on the whole application, so the expectations in systemColors come from this palette; a
    // mapping that lands on the wrong role or group then differs in at least one channel.
    QGuiApplication::setPalette(distinctPalette());
}

void TstVbColor::fixedColors_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("color");

    QTest::newRow("&H00C0FFFF& light yellow") << quint32(0x00C0FFFF) << QColor(255, 255, 192);
    QTest::newRow("&H000000FF& red") << quint32(0x000000FF) << QColor(255, 0, 0);
    QTest::newRow("&H0000FF00& green") << quint32(0x0000FF00) << QColor(0, 255, 0);
    QTest::newRow("&H00FF0000& blue") << quint32(0x00FF0000) << QColor(0, 0, 255);
    // Byte order traced: 0x00123456 has 0x56 in its low byte, which becomes red, 0x34 becomes
    // green and 0x12 blue.
    QTest::newRow("&H00123456&") << quint32(0x00123456) << QColor(0x56, 0x34, 0x12);
    QTest::newRow("&H00000000& black") << quint32(0) << QColor(0, 0, 0);
    // The high byte 0x02 lacks the top bit, so this is no system colour and reads as 0x0080FF00:
    // green 0xFF, blue 0x80.
    QTest::newRow("high byte other than system ignored") << quint32(0x0280FF00) << QColor(0, 0xFF, 0x80);
}

void TstVbColor::fixedColors()
{
    QFETCH(quint32, value);
    QFETCH(QColor, color);
    QVERIFY(!VbColor::isSystemColor(value));
    QCOMPARE(VbColor::toColor(value), color);
    // A QColor has no high byte to give back, so the round trip keeps only the low three bytes:
    // 0x0280FF00 must come back as 0x0080FF00.
    QCOMPARE(VbColor::fromColor(color), value & 0x00FFFFFFu);
}

void TstVbColor::systemColors_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");

    QTest::newRow("5 window background") << quint32(0x80000005) << int(QPalette::Active) << int(QPalette::Base);
    QTest::newRow("8 window text") << quint32(0x80000008) << int(QPalette::Active) << int(QPalette::Text);
    QTest::newRow("13 highlight") << quint32(0x8000000D) << int(QPalette::Active) << int(QPalette::Highlight);
    QTest::newRow("14 highlight text") << quint32(0x8000000E) << int(QPalette::Active)
                                       << int(QPalette::HighlightedText);
    QTest::newRow("15 button face") << quint32(0x8000000F) << int(QPalette::Active) << int(QPalette::Button);
    QTest::newRow("18 button text") << quint32(0x80000012) << int(QPalette::Active) << int(QPalette::ButtonText);
    // Index 0x11, 17, maps to the disabled group's Text, the only row here that expects a group
    // other than Active.
    QTest::newRow("17 grey text is a text colour") << quint32(0x80000011) << int(QPalette::Disabled)
                                                   << int(QPalette::Text);
    QTest::newRow("24 tooltip background") << quint32(0x80000018) << int(QPalette::Active)
                                           << int(QPalette::ToolTipBase);
    // Indices with no palette role of their own, 1 and 12 here, are expected to give the window
    // colour.
    QTest::newRow("1 desktop falls back to window") << quint32(0x80000001) << int(QPalette::Active)
                                                    << int(QPalette::Window);
    QTest::newRow("12 workspace falls back to window") << quint32(0x8000000C) << int(QPalette::Active)
                                                       << int(QPalette::Window);
}

void TstVbColor::systemColors()
{
    QFETCH(quint32, value);
    QFETCH(int, group);
    QFETCH(int, role);
    QVERIFY(VbColor::isSystemColor(value));
    // Read from the live application palette rather than written out, so these rows follow
    // whatever palette initTestCase installed.
    const QColor expected =
        QGuiApplication::palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
    QCOMPARE(VbColor::toColor(value), expected);
}

QTEST_MAIN(TstVbColor)
#include "tst_vbcolor.moc"
