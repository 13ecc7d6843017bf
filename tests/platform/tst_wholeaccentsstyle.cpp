// A capital's accent whole in a row of every kind of list and grid the windows show: the row
// showing "SPANÒ GIUSEPPE" differs from the same row showing "SPANO GIUSEPPE" over as many lines
// of pixels as the two names written freely do, not in the one dot left of a clipped grave.

#include "platform/widgets/NameComboBox.h"
#include "platform/widgets/WholeAccentsStyle.h"

#include <QAbstractItemView>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString Spano = QStringLiteral("SPANO GIUSEPPE");
const QString SpanoAccentato = QStringLiteral("SPANÒ GIUSEPPE");

// The lines of pixels on which two images of one size differ.
int righeDiverse(const QImage &a, const QImage &b)
{
    int righe = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++righe;
                break;
            }
    return righe;
}

// The two names written in the font with room all round: the lines the accent takes.
int righeDellAccento(const QFont &font)
{
    const int alto = 4 * QFontMetrics(font).height();
    QImage immagini[2];
    const QString nomi[2] = {SpanoAccentato, Spano};
    for (int i = 0; i < 2; ++i) {
        immagini[i] = QImage(400, alto, QImage::Format_ARGB32);
        immagini[i].fill(Qt::white);
        QPainter p(&immagini[i]);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(4, alto / 2, nomi[i]);
    }
    return righeDiverse(immagini[0], immagini[1]);
}

// The first row of the view, as it shows it.
QImage primaRiga(QAbstractItemView *vista)
{
    const QImage immagine = vista->viewport()->grab().toImage();
    const QRect riga = vista->visualRect(vista->model()->index(0, 0));
    const qreal scala = immagine.devicePixelRatio();
    return immagine.copy(QRect(riga.topLeft() * scala, riga.size() * scala));
}

} // namespace

class TestWholeAccentsStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { WholeAccentsStyle::install(*qApp); }

    void accentoIntero_data()
    {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<qreal>("punti");
        QTest::addColumn<bool>("grassetto");
        for (const char *vista : {"list", "names box's list", "chooser's list", "grid"}) {
            QTest::addRow("%s, 9 points", vista) << QString::fromLatin1(vista) << 9.0 << false;
            QTest::addRow("%s, 9.75 points bold", vista) << QString::fromLatin1(vista) << 9.75 << true;
            QTest::addRow("%s, 12 points", vista) << QString::fromLatin1(vista) << 12.0 << false;
        }
    }

    // The ranking and the lists (a list widget), the candidate and search boxes' lists (a names
    // box), the main window's chooser's list (an editable box) and a grid.
    void accentoIntero()
    {
        QFETCH(QString, vista);
        QFETCH(qreal, punti);
        QFETCH(bool, grassetto);
        QFont font = QApplication::font();
        font.setPointSizeF(punti);
        font.setBold(grassetto);

        QWidget finestra;
        finestra.resize(400, 300);
        finestra.setFont(font);
        QAbstractItemView *mostrata = nullptr;
        std::function<void(const QString &)> scrivi; // the first row's name
        std::unique_ptr<QStandardItemModel> modello;
        QComboBox *box = nullptr;
        if (vista == QLatin1String("list")) {
            auto *elenco = new QListWidget(&finestra);
            elenco->addItems({SpanoAccentato, Spano});
            elenco->setGeometry(0, 0, 300, 200);
            mostrata = elenco;
            scrivi = [elenco](const QString &nome) { elenco->item(0)->setText(nome); };
        } else if (vista == QLatin1String("grid")) {
            modello = std::make_unique<QStandardItemModel>(2, 1);
            modello->setItem(0, 0, new QStandardItem(SpanoAccentato));
            modello->setItem(1, 0, new QStandardItem(Spano));
            auto *griglia = new QTableView(&finestra);
            griglia->setModel(modello.get());
            griglia->setGeometry(0, 0, 300, 200);
            griglia->resizeRowsToContents();
            mostrata = griglia;
            scrivi = [&modello](const QString &nome) { modello->item(0, 0)->setText(nome); };
        } else {
            box = vista == QLatin1String("names box's list") ? new NameComboBox(&finestra) : new WheelSafeComboBox(&finestra);
            box->setEditable(true);
            box->addItems({SpanoAccentato, Spano});
            box->setGeometry(0, 0, 300, box->sizeHint().height());
            mostrata = box->view();
            scrivi = [box](const QString &nome) { box->setItemText(0, nome); };
        }
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        if (box) {
            box->showPopup();
            QTRY_VERIFY(mostrata->isVisible());
        }

        const int attese = righeDellAccento(mostrata->font());
        QVERIFY(attese > 0);
        const QImage accentato = primaRiga(mostrata);
        scrivi(Spano);
        const QImage senzaAccento = primaRiga(mostrata);
        QCOMPARE(accentato.size(), senzaAccento.size());
        const int trovate = righeDiverse(accentato, senzaAccento);
        QVERIFY2(trovate >= attese, qPrintable(QStringLiteral("%1 lines of the accent shown, %2 written").arg(trovate).arg(attese)));
        if (box)
            box->hidePopup();
    }
};

QTEST_MAIN(TestWholeAccentsStyle)
#include "tst_wholeaccentsstyle.moc"
