#pragma once

// The list of a combo box opened as the user opens it (come): with F4 or Alt+Down in the box,
// or with a click on its arrow ("freccia"). Its view, shown.

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTestEventList>

inline QAbstractItemView *apriElenco(QComboBox *combo, const QString &come = QStringLiteral("F4"))
{
    if (come == QLatin1String("Alt+Down")) {
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    } else if (come == QLatin1String("freccia")) {
        QStyleOptionComboBox opzione;
        opzione.initFrom(combo);
        opzione.editable = combo->isEditable();
        opzione.subControls = QStyle::SC_All;
        const QRect freccia = combo->style()->subControlRect(QStyle::CC_ComboBox, &opzione, QStyle::SC_ComboBoxArrow, combo);
        QTest::mouseClick(combo, Qt::LeftButton, {}, freccia.center());
    } else {
        QTest::keyClick(combo, Qt::Key_F4);
    }
    QAbstractItemView *elenco = combo->view();
    if (!QTest::qWaitFor([elenco] { return elenco->isVisible(); }))
        qWarning("the list did not open");
    return elenco;
}

// Keys for an open list, as a row of a table of cases gives them: those before the letters, the
// letters, those after.
inline QTestEventList tastiNellElenco(const QString &lettere, const QList<Qt::Key> &prima = {},
                                      const QList<Qt::Key> &dopo = {})
{
    QTestEventList tasti;
    for (Qt::Key tasto : prima)
        tasti.addKeyClick(tasto);
    tasti.addKeyClicks(lettere);
    for (Qt::Key tasto : dopo)
        tasti.addKeyClick(tasto);
    return tasti;
}
