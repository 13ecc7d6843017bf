// What the window puts off runs, in order, as soon as what it waits for is over: the file held
// by the window, and for a notice the click in course or another box of the window; never lost
// when the window closes first.

#include "support/DatabaseFixture.h"

#include "rollcall/PassiRinviati.h"

#include <QDialog>
#include <QPushButton>
#include <QtTest>

#include <optional>

class TestPassiRinviati : public QObject
{
    Q_OBJECT

private slots:
    // Held by the window: put off, then run at the end of the last hold, in the order given,
    // before anything asked later; free: at once.
    void tenute()
    {
        QStringList eseguiti;
        PassiRinviati attesa({});
        attesa.quandoLibero([&] { eseguiti << QStringLiteral("libero"); });
        QCOMPARE(eseguiti, QStringList{QStringLiteral("libero")});
        {
            const PassiRinviati::Tenuta lettura(attesa);
            attesa.quandoLibero([&] { eseguiti << QStringLiteral("primo"); });
            {
                const PassiRinviati::Tenuta scrittura(attesa);
                attesa.quandoLibero([&] { eseguiti << QStringLiteral("secondo"); });
            }
            QVERIFY(attesa.tenuto());
            QCOMPARE(eseguiti.size(), 1);
        }
        QVERIFY(!attesa.tenuto());
        QCOMPARE(eseguiti, (QStringList{QStringLiteral("libero"), QStringLiteral("primo"), QStringLiteral("secondo")}));
    }

    // A step that holds the file itself puts off what it asks for: that runs after it, on a free file.
    void passoCheTiene()
    {
        QStringList eseguiti;
        PassiRinviati attesa({});
        {
            const PassiRinviati::Tenuta lettura(attesa);
            attesa.quandoLibero([&] {
                const PassiRinviati::Tenuta scrittura(attesa);
                attesa.quandoLibero([&] { eseguiti << QStringLiteral("avviso"); });
                eseguiti << QStringLiteral("scrittura");
            });
        }
        QCOMPARE(eseguiti, (QStringList{QStringLiteral("scrittura"), QStringLiteral("avviso")}));
    }

    // A transaction open on the connection holds the file too: the step runs from the event loop
    // once it is over, never within it.
    void transazione()
    {
        DatabaseFixture f;
        PassiRinviati attesa([&] { return f.db.get(); });
        QList<bool> aperta;
        QVERIFY(f.db->beginTransaction());
        attesa.quandoLibero([&] { aperta << f.db->inTransaction(); });
        QTest::qWait(50);
        QVERIFY(aperta.isEmpty());
        QVERIFY(f.db->commit());
        QTRY_COMPARE(aperta, QList<bool>{false});
    }

    void passi_data()
    {
        // What happens, in order, each entry written to the log as it begins:
        //   premi, rilascia  the left button pressed on, released over, the window's button (whose
        //                    click logs "clic"; a box opened over it meanwhile takes the click)
        //   tieni, lascia    the window begins, ends holding the file
        //   chiudi           the window closes
        //   scatola, via     a box of the window opens (modal, left open), closes
        //   attendi          the event loop runs 100 ms
        //   file:X, avviso:X a step put off for the file, for the file and the click: X logged as it runs
        //   avviso+:X        the same, its step opening a box of the window
        // The log after them and 100 ms more of the event loop.
        QTest::addColumn<QStringList>("eventi");
        QTest::addColumn<QStringList>("registro");
        const auto l = [](const char *testo) { return QString::fromLatin1(testo).split(QLatin1Char(' ')); };
        QTest::newRow("nothing in the way: at once, in order")
            << l("avviso:a file:b avviso:c") << l("avviso:a a file:b b avviso:c c");
        QTest::newRow("under a pressed button: after the click's own command")
            << l("premi avviso:a avviso:b attendi rilascia") << l("premi avviso:a avviso:b attendi rilascia clic a b");
        QTest::newRow("a step for the file only is not kept back by a notice waiting for the click")
            << l("premi avviso:a file:b rilascia") << l("premi avviso:a file:b b rilascia clic a");
        QTest::newRow("the click over while the file is held: at the end of the hold")
            << l("premi tieni avviso:a file:b rilascia attendi lascia")
            << l("premi tieni avviso:a file:b rilascia clic attendi lascia a b");
        QTest::newRow("the file let go under the pressed button: after the click")
            << l("tieni premi avviso:a file:b lascia attendi rilascia")
            << l("tieni premi avviso:a file:b lascia b attendi rilascia clic a");
        QTest::newRow("another box of the window open: once it is closed")
            << l("scatola avviso:a file:b attendi via") << l("scatola avviso:a file:b b attendi via a");
        QTest::newRow("a notice's box, pressed under again: the next after that click")
            << l("avviso+:a avviso:b attendi premi via attendi rilascia")
            << l("avviso+:a a avviso:b attendi premi via attendi rilascia clic b");
        QTest::newRow("the window closed under the pressed button: before it goes, once")
            << l("premi avviso:a avviso:b chiudi rilascia") << l("premi avviso:a avviso:b chiudi a b rilascia clic");
        QTest::newRow("the window closed while the file is held: once it is let go")
            << l("premi tieni avviso:a chiudi attendi lascia rilascia")
            << l("premi tieni avviso:a chiudi attendi lascia a rilascia clic");
        QTest::newRow("the window closed under the button, a box of it open: once that box is closed")
            << l("scatola premi avviso:a chiudi attendi via attendi rilascia")
            << l("scatola premi avviso:a chiudi attendi via attendi a rilascia");
        QTest::newRow("the window closed under the button: a notice's box keeps the next one waiting")
            << l("premi avviso+:a avviso:b chiudi via attendi rilascia")
            << l("premi avviso+:a avviso:b chiudi a via attendi b rilascia");
        QTest::newRow("after the window closed: at once")
            << l("chiudi premi avviso:a rilascia") << l("chiudi premi avviso:a a rilascia clic");
    }

    // A notice waits for the file and for the click: the button's release and the click's own
    // command, and any other box of the window to close. A step for the file alone waits for the
    // file only. Each runs once.
    void passi()
    {
        QFETCH(QStringList, eventi);
        QFETCH(QStringList, registro);
        QWidget finestra;
        auto *pulsante = new QPushButton(QStringLiteral("Approva"), &finestra);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QStringList log;
        QObject::connect(pulsante, &QPushButton::clicked, [&] { log << QStringLiteral("clic"); });
        PassiRinviati passi({}, &finestra);
        std::optional<PassiRinviati::Tenuta> tenuta;
        QDialog scatola(&finestra);
        scatola.setModal(true);
        for (const QString &evento : eventi) {
            log << evento;
            const QString nome = evento.section(QLatin1Char(':'), 1);
            if (evento == QLatin1String("premi"))
                QTest::mousePress(pulsante, Qt::LeftButton);
            else if (evento == QLatin1String("rilascia"))
                QTest::mouseRelease(pulsante, Qt::LeftButton);
            else if (evento == QLatin1String("tieni"))
                tenuta.emplace(passi);
            else if (evento == QLatin1String("lascia"))
                tenuta.reset();
            else if (evento == QLatin1String("chiudi"))
                passi.allaChiusura();
            else if (evento == QLatin1String("scatola"))
                scatola.show();
            else if (evento == QLatin1String("via"))
                scatola.hide();
            else if (evento == QLatin1String("attendi"))
                QTest::qWait(100);
            else if (evento.startsWith(QLatin1String("file:")))
                passi.quandoLibero([&log, nome] { log << nome; });
            else if (evento.startsWith(QLatin1String("avviso:")))
                passi.dopoIlClic([&log, nome] { log << nome; });
            else if (evento.startsWith(QLatin1String("avviso+:")))
                passi.dopoIlClic([&log, &scatola, nome] {
                    log << nome;
                    scatola.show();
                });
            else
                QFAIL(qPrintable(evento));
        }
        QTest::qWait(100);
        QCOMPARE(log.join(QLatin1Char(' ')), registro.join(QLatin1Char(' ')));
        QCOMPARE(passi.inAttesa(), 0);
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    }
};

QTEST_MAIN(TestPassiRinviati)
#include "tst_passirinviati.moc"
