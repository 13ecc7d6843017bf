#pragma once

// A window's controls found by their names, and what they show.

#include <QColor>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace AppelloProva {

template <typename T> T *figlio(QObject &w, const QString &nome)
{
    T *trovato = w.findChild<T *>(nome);
    if (!trovato)
        qFatal("no control %s", qPrintable(nome));
    return trovato;
}

inline QLineEdit *casella(QWidget &w, const char *nome)
{
    return figlio<QLineEdit>(w, QString::fromLatin1(nome));
}

// A control's background: its data area's, or another role's.
inline QColor sfondo(QWidget *w, QPalette::ColorRole ruolo = QPalette::Base)
{
    return w->palette().color(ruolo);
}

} // namespace AppelloProva
