#pragma once

// A text typed key by key into a widget, as a keyboard delivers it: a character of Latin-1 (an
// accented letter of the Italian keyboard among them) with its own key (Qt::Key_Ograve for ò),
// any other (the typographic apostrophe, typed with AltGr or the compose key) as a key the
// platform does not name, carrying the character as its text.

#include <QString>
#include <QTest>
#include <QWidget>

inline void digitaTesto(QWidget *dove, const QString &testo)
{
    for (const QChar c : testo) {
        if (c.unicode() < 0x80)
            QTest::keyClick(dove, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, dove, c.unicode() < 0x100 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
}
