/*
 * Checks the print-geometry helpers and the numeric text-box helpers with Qt Test's data-driven
 * rows. Each test slot has a matching _data slot that declares columns and adds named rows. QTest
 * runs the slot once per row, and QFETCH pulls out that row's values. The geometry tests cover
 * half-to-even rounding, limits on sizes and margins, centring, fitting a rectangle to a picture's
 * shape or to the sheet, and mapping millimetre rectangles to device and preview pixels. The later
 * tests cover number formatting and parsing, per-key input filters and paper names, all under an
 * Italian default locale set once before any row runs.
 */
#include "printing/CaselleNumeriche.h"
#include "printing/GeometriaStampa.h"
#include "printing/Nome_Carta.h"

#include <QLocale>
#include <QTest>

using namespace GeometriaStampa;
using R = RettangoloMm;

// Registering RettangoloMm with the meta-type system lets it be a column type in addColumn and be
// read back with QFETCH; several rows also compare whole rectangles with QCOMPARE.
Q_DECLARE_METATYPE(RettangoloMm)

class TestGeometriaStampa : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void boxLimits_data();
    void boxLimits();
    void centring_data();
    void centring();
    void outOfSheet_data();
    void outOfSheet();
    void proportions_data();
    void proportions();
    void pictureKeepsItsShape_data();
    void pictureKeepsItsShape();
    void largestSize_data();
    void largestSize();
    void sizeFromScale_data();
    void sizeFromScale();
    void shrinkToSheet_data();
    void shrinkToSheet();
    void deviceAndPreviewRectangles_data();
    void deviceAndPreviewRectangles();
    void previewAndZoomSheet_data();
    void previewAndZoomSheet();
    void unmeasurableSheetDividesNothing();

    void scaleText_data();
    void scaleText();
    void leadingNumber_data();
    void leadingNumber();
    void integerKeyFilter_data();
    void integerKeyFilter();
    void numberKeyFilter_data();
    void numberKeyFilter();
    void paperNames_data();
    void paperNames();
};

void TestGeometriaStampa::initTestCase()
{
    // QTest runs initTestCase once before every other slot, so this default locale is in force for
    // every row, including the formatted scale text checked in scaleText.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void TestGeometriaStampa::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // The rows pin half-to-even rounding: 98.5 goes down to the even 98, 55.5 goes up to 56 and
    // -2.5 goes to -2, while 70.72, which is not a half, rounds normally to 71.
    QTest::newRow("98.5") << 98.5 << 98;
    QTest::newRow("55.5") << 55.5 << 56;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("70.72") << 70.72 << 71;
}

void TestGeometriaStampa::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(arrotonda(value), expected);
}

void TestGeometriaStampa::boxLimits_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("margin");
    // Each typed value is checked twice. Sizes are held between 1 and 2000 and margins between
    // -2000 and 2000, so 0 and 0.4 give size 1 but margin 0, 2500 gives 2000 for both, -2500 gives
    // size 1 and margin -2000, and 150.5 rounds to the even 150.
    QTest::newRow("0") << 0.0 << 1 << 0;
    QTest::newRow("0.4") << 0.4 << 1 << 0;
    QTest::newRow("2500") << 2500.0 << 2000 << 2000;
    QTest::newRow("-2500") << -2500.0 << 1 << -2000;
    QTest::newRow("150.5") << 150.5 << 150 << 150;
}

void TestGeometriaStampa::boxLimits()
{
    QFETCH(double, typed);
    QFETCH(int, size);
    QFETCH(int, margin);
    QCOMPARE(limitaDimensione(typed), size);
    QCOMPARE(limitaMargine(typed), margin);
}

void TestGeometriaStampa::centring_data()
{
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("printed");
    QTest::addColumn<int>("margin");
    // The margin is half the space left over, rounded half to even: (297 - 100) / 2 = 98.5 becomes
    // 98, (297 - 101) / 2 = 98 exactly, and a print larger than the sheet gives a negative margin,
    // (210 - 300) / 2 = -45.
    QTest::newRow("98.5 to 98") << 297 << 100 << 98;
    QTest::newRow("55") << 210 << 100 << 55;
    QTest::newRow("101 wide: 98") << 297 << 101 << 98;
    QTest::newRow("larger than the sheet") << 210 << 300 << -45;
}

void TestGeometriaStampa::centring()
{
    QFETCH(int, sheet);
    QFETCH(int, printed);
    QFETCH(int, margin);
    QCOMPARE(margineCentrato(sheet, printed), margin);
}

void TestGeometriaStampa::outOfSheet_data()
{
    QTest::addColumn<QSize>("sheet");
    QTest::addColumn<RettangoloMm>("rect");
    QTest::addColumn<bool>("out");
    // A rectangle is out when its far edge passes the sheet or a margin is negative. Here 200 +
    // 100 = 300 exceeds 297, 197 + 100 = 297 touches the edge and still fits, and 111 + 100 = 211
    // exceeds the height of 210.
    QTest::newRow("margin 200 + 100 > 297") << QSize(297, 210) << R{200, 0, 100, 100} << true;
    QTest::newRow("margin 197 fits exactly") << QSize(297, 210) << R{197, 0, 100, 100} << false;
    QTest::newRow("too high") << QSize(297, 210) << R{0, 111, 100, 100} << true;
    QTest::newRow("negative left margin") << QSize(297, 210) << R{-1, 0, 10, 10} << true;
    QTest::newRow("negative top margin") << QSize(297, 210) << R{0, -1, 10, 10} << true;
    QTest::newRow("whole sheet") << QSize(297, 210) << R{0, 0, 297, 210} << false;
}

void TestGeometriaStampa::outOfSheet()
{
    QFETCH(QSize, sheet);
    QFETCH(RettangoloMm, rect);
    QFETCH(bool, out);
    QCOMPARE(fuoriFoglio(sheet, rect), out);
}

void TestGeometriaStampa::proportions_data()
{
    QTest::addColumn<float>("ratio");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("heightForWidth");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("widthForHeight");
    // In these rows the ratio is width over height. So 100 / 1.414 = 70.72 rounds to 71 and 100 *
    // 1.414 = 141.4 rounds to 141; 1500 / 0.5 = 3000 is capped at 2000, and 100 / 1000 = 0.1 is
    // raised to 1.
    QTest::newRow("1.414, width 100") << 1.414f << 100 << 71 << 100 << 141;
    QTest::newRow("square") << 1.0f << 210 << 210 << 55 << 55;
    QTest::newRow("capped at 2000") << 0.5f << 1500 << 2000 << 1500 << 750;
    QTest::newRow("never below 1") << 1000.0f << 100 << 1 << 1 << 1000;
}

void TestGeometriaStampa::proportions()
{
    QFETCH(float, ratio);
    QFETCH(int, width);
    QFETCH(int, heightForWidth);
    QFETCH(int, height);
    QFETCH(int, widthForHeight);
    QCOMPARE(altezzaProporzionata(width, ratio), heightForWidth);
    QCOMPARE(larghezzaProporzionata(height, ratio), widthForHeight);
}

void TestGeometriaStampa::pictureKeepsItsShape_data()
{
    QTest::addColumn<RettangoloMm>("asked");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<RettangoloMm>("kept");
    // The asked rectangle is cut down on one side to the picture's shape and centred in the space
    // left. A 1739 x 1000 picture keeps width 297 and gets height 297 / 1.739 ≈ 170.8, so 171,
    // with top (210 - 171) / 2 = 19.5, rounded to the even 20. A square gets 210 x 210 with left
    // (297 - 210) / 2 = 43.5, rounded to 44.
    const R sheet{0, 0, 297, 210};
    QTest::newRow("window wider than the sheet: full width, centred top to bottom")
        << sheet << QSize(1739, 1000) << R{0, 20, 297, 171};
    QTest::newRow("square window: full height, left margin 43.5 to even")
        << sheet << QSize(400, 400) << R{44, 0, 210, 210};
    QTest::newRow("same shape as the sheet: the whole sheet") << sheet << QSize(297, 210) << sheet;
    // Centring happens inside the asked rectangle, not the sheet: a 2:1 picture in 100 x 100 at
    // top 20 becomes 100 x 50 with top 20 + 25 = 45. A 1 x 10000 strip would be 0.021 mm wide, so
    // it is held at 1 mm with left (297 - 1) / 2 = 148, and a 0 x 0 picture leaves the asked
    // rectangle unchanged.
    QTest::newRow("margins asked stay around it") << R{10, 20, 100, 100} << QSize(200, 100) << R{10, 45, 100, 50};
    QTest::newRow("a thin strip is never below 1 mm") << sheet << QSize(1, 10000) << R{148, 0, 1, 210};
    QTest::newRow("no picture: the rectangle asked") << sheet << QSize(0, 0) << sheet;
}

void TestGeometriaStampa::pictureKeepsItsShape()
{
    QFETCH(RettangoloMm, asked);
    QFETCH(QSize, picture);
    QFETCH(RettangoloMm, kept);
    QCOMPARE(rettangoloProporzionato(asked, proporzioneImmagine(picture)), kept);
}

void TestGeometriaStampa::largestSize_data()
{
    QTest::addColumn<QSize>("sheet");
    QTest::addColumn<RettangoloMm>("before");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<RettangoloMm>("after");
    // With keep set, the rectangle takes the full length of the sheet side that limits it and the
    // other side follows the ratio; without keep, it takes the whole sheet. In the third row a 210
    // x 297 sheet with ratio 1.5 gives 210 x 140, and top 200 is pulled back to 297 - 140 = 157 so
    // the bottom edge lands on the sheet.
    QTest::newRow("kept, sheet wider: full height, top 0")
        << QSize(297, 210) << R{0, 20, 100, 100} << 1.0f << true << false << R{0, 0, 210, 210};
    QTest::newRow("not kept: the whole sheet") << QSize(297, 210) << R{0, 0, 100, 100} << 1.0f << false << false
                                               << R{0, 0, 297, 210};
    QTest::newRow("kept, sheet narrower: full width, left 0, top pulled back")
        << QSize(210, 297) << R{30, 200, 150, 100} << 1.5f << true << false << R{0, 157, 210, 140};
    // A left margin of 150 with width 210 would reach 360, so it is pulled back to 297 - 210 = 87.
    // With centre set, the same rectangle keeps its margin of 150.
    QTest::newRow("left margin pulled back onto the sheet")
        << QSize(297, 210) << R{150, 0, 100, 100} << 1.0f << true << false << R{87, 0, 210, 210};
    QTest::newRow("centred: margins left to the centring")
        << QSize(297, 210) << R{150, 0, 100, 100} << 1.0f << true << true << R{150, 0, 210, 210};
}

void TestGeometriaStampa::largestSize()
{
    QFETCH(QSize, sheet);
    QFETCH(RettangoloMm, before);
    QFETCH(float, ratio);
    QFETCH(bool, keep);
    QFETCH(bool, centre);
    QFETCH(RettangoloMm, after);
    // Comparing field by field makes a failure report name the one field that differs.
    const RettangoloMm got = usaTuttoIlFoglio(sheet, before, ratio, keep, centre);
    QCOMPARE(got.x, after.x);
    QCOMPARE(got.y, after.y);
    QCOMPARE(got.larghezza, after.larghezza);
    QCOMPARE(got.altezza, after.altezza);
}

void TestGeometriaStampa::sizeFromScale_data()
{
    QTest::addColumn<float>("realWidth");
    QTest::addColumn<double>("scale");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<QSize>("size");
    // The width is the real width divided by the scale: 297 * 500000 / 500000 = 297, with height
    // 297 / (297 / 210) = 210, and 9000 / 45 = 200. A side over 2000 is capped and the other
    // follows the ratio, so 1e9 at ratio 2 gives 2000 x 1000, and at ratio 0.5 gives 1000 x 2000.
    QTest::newRow("the caller's scale gives the width back")
        << 297.0f * 500000.0f << 500000.0 << 297.0f / 210.0f << QSize(297, 210);
    QTest::newRow("1:45 of 9000 twips") << 9000.0f << 45.0 << 1.0f << QSize(200, 200);
    QTest::newRow("width capped at 2000") << 1.0e9f << 1.0 << 2.0f << QSize(2000, 1000);
    QTest::newRow("height capped, width follows") << 1.0e9f << 1.0 << 0.5f << QSize(1000, 2000);
}

void TestGeometriaStampa::sizeFromScale()
{
    QFETCH(float, realWidth);
    QFETCH(double, scale);
    QFETCH(float, ratio);
    QFETCH(QSize, size);
    const auto got = dimensioniDaScala(realWidth, scale, ratio);
    QVERIFY(got);
    QCOMPARE(*got, size);
    // A zero or negative scale gives an empty result instead of a size, for every row's width and
    // ratio.
    QVERIFY(!dimensioniDaScala(realWidth, 0.0, ratio));
    QVERIFY(!dimensioniDaScala(realWidth, -3.0, ratio));
}

void TestGeometriaStampa::shrinkToSheet_data()
{
    QTest::addColumn<RettangoloMm>("rect");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<RettangoloMm>("shrunk");
    // The rows scale the whole rectangle, margins included, by one factor until it fits. 400 x 300
    // ends at 280 x 210, which is 0.7 of each side. The rectangle 100, 10, 297, 100 reaches 397
    // across, so 297 / 397 ≈ 0.748 gives 75, 7, 222, 75. A negative margin, or a rectangle equal
    // to the sheet, is not too large and comes back unchanged.
    QTest::newRow("width then height") << R{0, 0, 400, 300} << true << R{0, 0, 280, 210};
    QTest::newRow("margins shrink too") << R{100, 10, 297, 100} << true << R{75, 7, 222, 75};
    QTest::newRow("negative margin fits") << R{-5, 0, 100, 100} << false << R{-5, 0, 100, 100};
    QTest::newRow("exactly the sheet") << R{0, 0, 297, 210} << false << R{0, 0, 297, 210};
}

void TestGeometriaStampa::shrinkToSheet()
{
    QFETCH(RettangoloMm, rect);
    QFETCH(bool, tooLarge);
    QFETCH(RettangoloMm, shrunk);
    // Every row is checked against this one 297 x 210 sheet, both for the too-large test and for
    // the shrink.
    const QSize sheet(297, 210);
    QCOMPARE(superaIlFoglio(rect, sheet), tooLarge);
    const RettangoloMm got = riduciAlFoglio(rect, sheet);
    QCOMPARE(got.x, shrunk.x);
    QCOMPARE(got.y, shrunk.y);
    QCOMPARE(got.larghezza, shrunk.larghezza);
    QCOMPARE(got.altezza, shrunk.altezza);
}

void TestGeometriaStampa::deviceAndPreviewRectangles_data()
{
    QTest::addColumn<RettangoloMm>("rect");
    QTest::addColumn<QSize>("sheet");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QRect>("expected");
    // Millimetres map to pixels on each axis by pixels over sheet size. For x, 10 * 4760 / 297 ≈
    // 160.3 gives 160; for y, 20 * 3368 / 210 ≈ 320.8 gives 321; the width ≈ 1602.7 gives 1603 and
    // the height ≈ 801.9 gives 802. On a 127 x 90 preview, 98 mm maps to 41.9, so 42, and 100 mm
    // maps to 43 on both axes.
    QTest::newRow("printer 4760 x 3368") << R{10, 20, 100, 50} << QSize(297, 210) << QSize(4760, 3368)
                                         << QRect(160, 321, 1603, 802);
    QTest::newRow("preview 127 x 90, centred square")
        << R{98, 55, 100, 100} << QSize(297, 210) << QSize(127, 90) << QRect(42, 24, 43, 43);
    QTest::newRow("negative margin") << R{-5, 0, 100, 100} << QSize(297, 210) << QSize(2970, 2100)
                                     << QRect(-50, 0, 1000, 1000);
}

void TestGeometriaStampa::deviceAndPreviewRectangles()
{
    QFETCH(RettangoloMm, rect);
    QFETCH(QSize, sheet);
    QFETCH(QSize, pixels);
    QFETCH(QRect, expected);
    // Both conversions must give the same rectangle for every row, so a rectangle on the printed
    // page and in the preview agree.
    QCOMPARE(inPixelDispositivo(rect, sheet, pixels), expected);
    QCOMPARE(rettangoloAnteprima(rect, sheet, pixels), expected);
}

void TestGeometriaStampa::previewAndZoomSheet_data()
{
    QTest::addColumn<QSize>("sheet");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("zoom");
    // The preview puts 127 on the longer sheet side, so 297 x 210 gives 127 x (127 * 210 / 297 ≈
    // 89.8), that is 90. The zoomed sheet fills the area along the side that limits it: 500 high
    // gives 500 * 297 / 210 ≈ 707.1, so 707; 400 wide gives 400 * 210 / 297 ≈ 282.8, so 283;
    // portrait gives 500 * 210 / 297 ≈ 353.5, so 354.
    QTest::newRow("landscape on a wide screen: as high as the area")
        << QSize(297, 210) << QSize(127, 90) << QSize(1000, 500) << QSize(707, 500);
    QTest::newRow("landscape on a narrow area: as wide as the area")
        << QSize(297, 210) << QSize(127, 90) << QSize(400, 500) << QSize(400, 283);
    QTest::newRow("portrait") << QSize(210, 297) << QSize(90, 127) << QSize(1000, 500) << QSize(354, 500);
    QTest::newRow("square") << QSize(200, 200) << QSize(127, 127) << QSize(300, 400) << QSize(300, 300);
}

void TestGeometriaStampa::previewAndZoomSheet()
{
    QFETCH(QSize, sheet);
    QFETCH(QSize, preview);
    QFETCH(QSize, area);
    QFETCH(QSize, zoom);
    QCOMPARE(dimensioneAnteprima(sheet, 127), preview);
    QCOMPARE(dimensioneFoglioIngrandito(area.width(), area.height(), sheet), zoom);
}

void TestGeometriaStampa::unmeasurableSheetDividesNothing()
{
    // A sheet with a zero or negative side is not measurable. The conversions then return a null
    // rectangle instead of dividing by it, and the preview falls back to a 127 x 127 square.
    const R r{0, 0, 100, 100};
    QVERIFY(!foglioMisurabile(QSize(0, 0)));
    QVERIFY(!foglioMisurabile(QSize(-1, -1)));
    QVERIFY(inPixelDispositivo(r, QSize(0, 0), QSize(100, 100)).isNull());
    QVERIFY(rettangoloAnteprima(r, QSize(0, 0), QSize(100, 100)).isNull());
    QCOMPARE(dimensioneAnteprima(QSize(0, 0), 127), QSize(127, 127));
}

void TestGeometriaStampa::scaleText_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("text");
    // Under the Italian locale '.' groups thousands and ',' marks decimals, with at most two
    // decimals, so 100 / 3 prints as 33,33 and 1234567.891 prints as 1.234.567,89.
    QTest::newRow("500000 grouped") << 500000.0 << QStringLiteral("500.000");
    QTest::newRow("45") << 45.0 << QStringLiteral("45");
    QTest::newRow("two decimals at most") << 100.0 / 3.0 << QStringLiteral("33,33");
    QTest::newRow("one decimal") << 1.5 << QStringLiteral("1,5");
    QTest::newRow("millions") << 1234567.891 << QStringLiteral("1.234.567,89");
}

void TestGeometriaStampa::scaleText()
{
    QFETCH(double, scale);
    QFETCH(QString, text);
    QCOMPARE(CaselleNumeriche::testoScala(scale), text);
    // Reading the text back must land within 0.01 of the scale, which covers what rounding to two
    // decimals can lose.
    const auto back = CaselleNumeriche::leggiScala(text);
    QVERIFY(back);
    QVERIFY(qAbs(*back - scale) < 0.01);
}

void TestGeometriaStampa::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Only a number at the very start counts. Empty text, a lone minus or a leading letter give 0,
    // trailing letters are ignored, a leading space is skipped, and '.' is read as the decimal
    // point whatever the locale.
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("digits") << QStringLiteral("250") << 250.0;
    QTest::newRow("minus") << QStringLiteral("-2500") << -2500.0;
    QTest::newRow("minus alone") << QStringLiteral("-") << 0.0;
    QTest::newRow("trailing text") << QStringLiteral("12abc") << 12.0;
    QTest::newRow("decimals") << QStringLiteral(" 70.72") << 70.72;
    QTest::newRow("letters first") << QStringLiteral("x5") << 0.0;
}

void TestGeometriaStampa::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(CaselleNumeriche::numeroIniziale(text), value);
}

void TestGeometriaStampa::integerKeyFilter_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("withMinus");
    QTest::addColumn<bool>("passes");
    // A key passes when the returned optional holds a value. Digits and backspace (8) pass, while
    // letters and '.' never do. A minus needs the withMinus flag, the caret at 0 and no minus
    // already in the text, unless the whole text is selected and so is about to be replaced.
    QTest::newRow("digit") << QChar('7') << QString() << QString() << 0 << false << true;
    QTest::newRow("letter") << QChar('a') << QString() << QString() << 0 << true << false;
    QTest::newRow("point") << QChar('.') << QStringLiteral("1") << QString() << 1 << true << false;
    QTest::newRow("backspace") << QChar(8) << QStringLiteral("1") << QString() << 1 << false << true;
    QTest::newRow("minus where not allowed") << QChar('-') << QString() << QString() << 0 << false << false;
    QTest::newRow("minus at the start") << QChar('-') << QStringLiteral("5") << QString() << 0 << true << true;
    QTest::newRow("minus after the start") << QChar('-') << QStringLiteral("5") << QString() << 1 << true << false;
    QTest::newRow("second minus") << QChar('-') << QStringLiteral("-5") << QString() << 0 << true << false;
    QTest::newRow("minus over all selected") << QChar('-') << QStringLiteral("-5") << QStringLiteral("-5") << 0
                                             << true << true;
}

void TestGeometriaStampa::integerKeyFilter()
{
    QFETCH(QChar, key);
    QFETCH(QString, text);
    QFETCH(QString, selection);
    QFETCH(int, caret);
    QFETCH(bool, withMinus);
    QFETCH(bool, passes);
    // The braces build the text, selection and caret state that the filter judges the key against.
    const auto got = CaselleNumeriche::filtraInteri(key, {text, selection, caret}, withMinus);
    QCOMPARE(got.has_value(), passes);
}

void TestGeometriaStampa::numberKeyFilter_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("passed"); // empty: swallowed
    // With ',' as the separator, a second comma is swallowed unless the whole text is selected,
    // and '.' is refused. A lower-case e comes back as E, which is allowed once and not at the
    // start. A minus passes straight after E but not among digits, and a comma after E is refused.
    QTest::newRow("digit") << QChar('3') << QStringLiteral("1") << QString() << 1 << QStringLiteral("3");
    QTest::newRow("first comma") << QChar(',') << QStringLiteral("1") << QString() << 1 << QStringLiteral(",");
    QTest::newRow("second comma") << QChar(',') << QStringLiteral("1,5") << QString() << 3 << QString();
    QTest::newRow("comma over all selected") << QChar(',') << QStringLiteral("1,5") << QStringLiteral("1,5") << 0
                                             << QStringLiteral(",");
    QTest::newRow("point is not the separator") << QChar('.') << QStringLiteral("1") << QString() << 1 << QString();
    QTest::newRow("e taken in upper case") << QChar('e') << QStringLiteral("15") << QString() << 2
                                           << QStringLiteral("E");
    QTest::newRow("second E") << QChar('E') << QStringLiteral("1E5") << QString() << 3 << QString();
    QTest::newRow("E at the start") << QChar('E') << QString() << QString() << 0 << QString();
    QTest::newRow("minus after E") << QChar('-') << QStringLiteral("1E") << QString() << 2 << QStringLiteral("-");
    QTest::newRow("minus elsewhere") << QChar('-') << QStringLiteral("12") << QString() << 1 << QString();
    QTest::newRow("comma after the E") << QChar(',') << QStringLiteral("1E5") << QString() << 3 << QString();
    QTest::newRow("letter") << QChar('x') << QStringLiteral("1") << QString() << 1 << QString();
}

void TestGeometriaStampa::numberKeyFilter()
{
    QFETCH(QChar, key);
    QFETCH(QString, text);
    QFETCH(QString, selection);
    QFETCH(int, caret);
    QFETCH(QString, passed);
    const auto got = CaselleNumeriche::filtraNumeri(key, {text, selection, caret}, false, QLatin1Char(','));
    // An empty expected string stands for a swallowed key, so a returned character becomes a
    // one-character string before the comparison.
    QCOMPARE(got ? QString(*got) : QString(), passed);
}

void TestGeometriaStampa::paperNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // Codes map to paper names with gaps: 48 and 49 lie between named codes yet give Unknown, 256
    // gives User, and 0 and 500 give Unknown.
    QTest::newRow("1") << 1 << QStringLiteral("Letter");
    QTest::newRow("9") << 9 << QStringLiteral("A4");
    QTest::newRow("47") << 47 << QStringLiteral("Envelope Invite");
    QTest::newRow("48") << 48 << QStringLiteral("Unknown");
    QTest::newRow("49") << 49 << QStringLiteral("Unknown");
    QTest::newRow("50") << 50 << QStringLiteral("Letter Extra");
    QTest::newRow("68") << 68 << QStringLiteral("A3 Extra Transverse");
    QTest::newRow("256") << 256 << QStringLiteral("User");
    QTest::newRow("500") << 500 << QStringLiteral("Unknown");
    QTest::newRow("0") << 0 << QStringLiteral("Unknown");
}

void TestGeometriaStampa::paperNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(Nome_Carta(code), name);
}

// QTEST_GUILESS_MAIN builds a main around a QCoreApplication. The moc include supplies the
// meta-object code for the Q_OBJECT class declared in this source file.
QTEST_GUILESS_MAIN(TestGeometriaStampa)
#include "tst_geometriastampa.moc"
