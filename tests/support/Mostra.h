#pragma once

// A window shown in a test as the user gets it: on screen and active.

#include <QTest>
#include <QWidget>

inline void mostra(QWidget &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The same for a helper that hands the window back, where a check cannot end the test:
// a wait that runs out is only reported.
inline void mostraSenzaVerifiche(QWidget &w)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        qWarning("window not exposed");
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("window not active");
}
