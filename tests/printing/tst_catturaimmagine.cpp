/*
 * Tests for CatturaImmagine, which turns widgets and picture labels into 24-bit RGB888 images and
 * can make a grey copy of an image. The capture tests build widget trees with plain Qt children
 * and then read single pixels back at known places. The grey tests fill an image with one colour,
 * so that one pixel shows the rounding used for the mean of the three channels.
 */
#include "printing/CatturaImmagine.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>

class TestCatturaImmagine : public QObject
{
    Q_OBJECT

private slots:
    void grabbedWidgetIs24BitAtItsSize_data();
    void grabbedWidgetIs24BitAtItsSize();
    void childrenDrawnAtTheirPlaceHiddenOnesNot();
    void nothingToPaintGivesNoPicture();
    void pictureBoxGoesThroughItsPicture();
    void greyIsTheRoundedMean_data();
    void greyIsTheRoundedMean();
    void greyingLeavesTheOriginalAlone();
};

// Each row gives a widget size and the bytes per image row expected for it: three bytes a pixel,
// rounded up to a multiple of four. For example, 101 × 3 = 303 gives 304, 100 × 3 = 300 stays 300,
// and 1 × 3 = 3 gives 4.
void TestCatturaImmagine::grabbedWidgetIs24BitAtItsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rowBytes");
    QTest::newRow("101 wide: rows of 304 bytes") << QSize(101, 40) << 304;
    QTest::newRow("100 wide: rows of 300 bytes") << QSize(100, 7) << 300;
    QTest::newRow("1 x 1") << QSize(1, 1) << 4;
}

// The widget is never shown, so the capture must work on a hidden top-level widget too.
void TestCatturaImmagine::grabbedWidgetIs24BitAtItsSize()
{
    QFETCH(QSize, size);
    QFETCH(int, rowBytes);
    QWidget widget;
    widget.resize(size);
    const QImage picture = CatturaImmagine::catturaWidget(&widget);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.depth(), 24);
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    QCOMPARE(picture.bytesPerLine(), rowBytes);
}

// The frame sits at (10, 10) and its red child at (20, 30), with size 30 × 20, inside the frame.
// So the centre of the red child is at (10 + 20 + 15, 10 + 30 + 10) = (45, 50) in the window's
// picture.
void TestCatturaImmagine::childrenDrawnAtTheirPlaceHiddenOnesNot()
{
    QWidget window;
    window.resize(200, 150);
    // The style sheet and WA_StyledBackground make the window paint white. A blue pixel at the
    // hidden child's place could then only come from that child.
    window.setStyleSheet(QStringLiteral("QWidget#window { background: white; }"));
    window.setObjectName(QStringLiteral("window"));
    window.setAttribute(Qt::WA_StyledBackground);

    auto *frame = new QGroupBox(QStringLiteral("Frame"), &window);
    frame->setGeometry(10, 10, 120, 100);
    auto *red = new QWidget(frame);
    red->setAutoFillBackground(true);
    QPalette p = red->palette();
    p.setColor(QPalette::Window, Qt::red);
    red->setPalette(p);
    red->setGeometry(20, 30, 30, 20);
    auto *edit = new QLineEdit(frame);
    edit->setGeometry(20, 60, 80, 24);
    auto *combo = new QComboBox(&window);
    combo->addItem(QStringLiteral("uno"));
    combo->setGeometry(140, 10, 55, 24);

    auto *hidden = new QWidget(&window);
    hidden->setAutoFillBackground(true);
    QPalette b = hidden->palette();
    b.setColor(QPalette::Window, Qt::blue);
    hidden->setPalette(b);
    // The hidden child covers (150, 100) to (180, 130), so (165, 115) is its centre.
    hidden->setGeometry(150, 100, 30, 30);
    hidden->hide();

    const QImage picture = CatturaImmagine::catturaWidget(&window);
    QCOMPARE(picture.size(), QSize(200, 150));
    // The red child of the frame, at its place relative to the window's corner.
    QCOMPARE(picture.pixelColor(10 + 20 + 15, 10 + 30 + 10), QColor(Qt::red));
    // The hidden child is not in the picture.
    QVERIFY(picture.pixelColor(165, 115) != QColor(Qt::blue));
}

// A zero width is enough to give a null image, even with a non-zero height. A null pointer gives a
// null image as well.
void TestCatturaImmagine::nothingToPaintGivesNoPicture()
{
    QWidget widget;
    widget.resize(0, 10);
    QVERIFY(CatturaImmagine::catturaWidget(&widget).isNull());
    QVERIFY(CatturaImmagine::catturaWidget(nullptr).isNull());
}

// The label is made larger than its 30 × 20 pixmap. The picture must still come at the pixmap's
// own size, not the label's.
void TestCatturaImmagine::pictureBoxGoesThroughItsPicture()
{
    QPixmap pixmap(30, 20);
    pixmap.fill(Qt::green);
    QLabel box;
    box.setPixmap(pixmap);
    box.resize(200, 100);
    QVERIFY(CatturaImmagine::eCasellaImmagine(&box));
    const QImage picture = CatturaImmagine::immagineDellaCasella(&box);
    QCOMPARE(picture.size(), QSize(30, 20));
    QCOMPARE(picture.depth(), 24);
    QCOMPARE(picture.pixelColor(5, 5), QColor(Qt::green));

    QLabel text(QStringLiteral("testo"));
    QVERIFY(!CatturaImmagine::eCasellaImmagine(&text));
    QVERIFY(!CatturaImmagine::eCasellaImmagine(nullptr));
}

// Each row gives a colour and the grey expected from it, (r + g + b) / 3 rounded to the nearest
// whole number. Pure red gives 255 / 3 = 85.
void TestCatturaImmagine::greyIsTheRoundedMean_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("grey");
    QTest::newRow("61 / 3 = 20.33") << QColor(31, 20, 10) << 20;
    QTest::newRow("62 / 3 = 20.67") << QColor(32, 20, 10) << 21;
    QTest::newRow("white") << QColor(255, 255, 255) << 255;
    QTest::newRow("pure red") << QColor(255, 0, 0) << 85;
}

// The image is 101 pixels wide, so its rows are padded. The last pixel, (100, 2), checks that the
// padding does not shift the greyed rows.
void TestCatturaImmagine::greyIsTheRoundedMean()
{
    QFETCH(QColor, colour);
    QFETCH(int, grey);
    QImage image(101, 3, QImage::Format_RGB888);
    image.fill(colour);
    const QImage grigia = CatturaImmagine::immagineGrigia(image);
    QCOMPARE(grigia.format(), QImage::Format_RGB888);
    QCOMPARE(grigia.size(), image.size());
    QCOMPARE(grigia.pixelColor(100, 2), QColor(grey, grey, grey));
    QCOMPARE(grigia.pixelColor(0, 0), QColor(grey, grey, grey));
}

// For (200, 10, 10) the mean is 220 / 3 = 73.33, which rounds to 73. The source image must keep
// its colour.
void TestCatturaImmagine::greyingLeavesTheOriginalAlone()
{
    QImage image(4, 4, QImage::Format_RGB888);
    image.fill(QColor(200, 10, 10));
    const QImage grigia = CatturaImmagine::immagineGrigia(image);
    QCOMPARE(image.pixelColor(1, 1), QColor(200, 10, 10));
    QCOMPARE(grigia.pixelColor(1, 1), QColor(73, 73, 73));
}

QTEST_MAIN(TestCatturaImmagine)
#include "tst_catturaimmagine.moc"
