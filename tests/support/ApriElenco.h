#pragma once

// The list of a combo box opened as the user opens it (come): with F4 or Alt+Down in the box,
// or with a click on its arrow ("freccia"). Its view, shown.

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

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
