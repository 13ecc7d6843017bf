// The list of names a user types into or picks from: only a name taken from its open list is
// told as picked, an arrow key as a step; opening the list, moving in it, Esc, leaving the box
// and the mouse wheel choose nothing.

#include "platform/widgets/NameComboBox.h"

#include "support/Rotella.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestNameComboBox : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_pagina;
    NameComboBox *m_nomi = nullptr;
    QLineEdit *m_altra = nullptr;

private slots:
    void init()
    {
        m_pagina = std::make_unique<QWidget>();
        auto *colonna = new QVBoxLayout(m_pagina.get());
        m_nomi = new NameComboBox(m_pagina.get());
        m_nomi->addItems({QStringLiteral("BIANCHI"), QStringLiteral("NERI"), QStringLiteral("ROSSI")});
        m_nomi->setCurrentIndex(-1);
        m_altra = new QLineEdit(m_pagina.get());
        colonna->addWidget(m_nomi);
        colonna->addWidget(m_altra);
        m_pagina->show();
        QApplication::setActiveWindow(m_pagina.get());
        QVERIFY(QTest::qWaitForWindowActive(m_pagina.get()));
        m_nomi->setFocus();
    }
    void cleanup() { m_pagina.reset(); }

    void elenco_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QList<int>>("tasti"); // in the open list
        QTest::addColumn<int>("presi");        // picked() told
        QTest::addColumn<QString>("testo");    // the box's text afterwards; empty: the name the list stood on
        QTest::newRow("a listed name typed, Esc") << QStringLiteral("NERI") << QList<int>{Qt::Key_Escape} << 0 << QStringLiteral("NERI");
        QTest::newRow("a name typed, moved, Esc")
            << QStringLiteral("VERDI") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape} << 0 << QStringLiteral("VERDI");
        QTest::newRow("a listed name typed, moved, taken") << QStringLiteral("NERI") << QList<int>{Qt::Key_Down, Qt::Key_Return} << 1 << QString();
        QTest::newRow("nothing typed, taken") << QString() << QList<int>{Qt::Key_Return} << 1 << QString();
    }

    // The list opened with F4 over what was typed: while it opens and stays open the box says it
    // is open, and nothing is picked; a name is picked only with Return in the list, once.
    void elenco()
    {
        QFETCH(QString, digitato);
        QFETCH(QList<int>, tasti);
        QFETCH(int, presi);
        QFETCH(QString, testo);
        QSignalSpy scelti(m_nomi, &NameComboBox::picked);
        QSignalSpy passi(m_nomi, &NameComboBox::stepped);
        QList<bool> apertoAllaFine;
        QObject contesto;
        connect(m_nomi->lineEdit(), &QLineEdit::editingFinished, &contesto, [&] { apertoAllaFine << m_nomi->listOpen(); });
        QTest::keyClicks(m_nomi, digitato);
        QTest::keyClick(m_nomi, Qt::Key_F4);
        QAbstractItemView *vista = m_nomi->view();
        QTRY_VERIFY(vista->isVisible());
        QVERIFY(m_nomi->listOpen());
        // It stands on the name typed, when it lists it.
        if (m_nomi->findText(digitato) >= 0)
            QCOMPARE(vista->currentIndex().data().toString(), digitato);
        // Qt reports the text finished as the list takes the focus: the list is open by then.
        QVERIFY(!apertoAllaFine.contains(false));
        QCOMPARE(scelti.count(), 0);
        QString nellElenco; // the name the list stands on when a key closes it
        for (int tasto : tasti) {
            nellElenco = vista->currentIndex().data().toString();
            QTest::keyClick(vista, Qt::Key(tasto));
        }
        if (testo.isEmpty())
            testo = nellElenco;
        QVERIFY(!testo.isEmpty());
        QTRY_VERIFY(!vista->isVisible());
        QVERIFY(!m_nomi->listOpen());
        QCOMPARE(m_nomi->currentText(), testo);
        QCOMPARE(scelti.count(), presi);
        if (presi)
            QCOMPARE(m_nomi->itemText(scelti.first().first().toInt()), testo);
        QCOMPARE(passi.count(), 0);
        // Left afterwards holding a listed name: no pick.
        QTest::keyClick(m_nomi, Qt::Key_Tab);
        QCOMPARE(scelti.count(), presi);
    }

    // A click on a name of the open list picks it.
    void clicNellElenco()
    {
        QSignalSpy scelti(m_nomi, &NameComboBox::picked);
        QTest::keyClick(m_nomi, Qt::Key_F4);
        QAbstractItemView *vista = m_nomi->view();
        QTRY_VERIFY(vista->isVisible());
        const QRect riga = vista->visualRect(vista->model()->index(2, 0));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, riga.center());
        QTRY_VERIFY(!vista->isVisible());
        QCOMPARE(scelti.count(), 1);
        QCOMPARE(m_nomi->currentText(), QStringLiteral("ROSSI"));
    }

    // An arrow key in the closed box steps to another listed name, as typing would: no pick.
    void freccia()
    {
        QSignalSpy scelti(m_nomi, &NameComboBox::picked);
        QSignalSpy passi(m_nomi, &NameComboBox::stepped);
        QTest::keyClick(m_nomi, Qt::Key_Down);
        QCOMPARE(m_nomi->currentText(), QStringLiteral("BIANCHI"));
        QCOMPARE(passi.count(), 1);
        QTest::keyClick(m_nomi, Qt::Key_Tab);
        QCOMPARE(scelti.count(), 0);
        QCOMPARE(passi.count(), 1);
    }

    // The wheel turned over the box, or over its text, while the focus is elsewhere: the box
    // keeps its name (a plain combo box takes the next one) and the focus stays where it was.
    void rotellaSopra()
    {
        m_altra->setFocus();
        QTest::keyClicks(m_altra, QStringLiteral("x"));
        QSignalSpy attivati(m_nomi, &QComboBox::activated);
        for (QWidget *sotto : {static_cast<QWidget *>(m_nomi), static_cast<QWidget *>(m_nomi->lineEdit())})
            rotella(sotto);
        QCOMPARE(m_nomi->currentText(), QString());
        QCOMPARE(m_nomi->currentIndex(), -1);
        QCOMPARE(attivati.count(), 0);
        QVERIFY(m_altra->hasFocus());
    }
};

QTEST_MAIN(TestNameComboBox)
#include "tst_namecombobox.moc"
