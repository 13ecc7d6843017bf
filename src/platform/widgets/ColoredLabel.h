#pragma once

#include "VbColor.h"

#include <QLabel>

// A label whose text has the colour given as &H00BBGGRR.
inline QLabel *coloredLabel(QWidget *parent, const QString &text, quint32 vbColor)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, VbColor::toColor(vbColor));
    label->setPalette(palette);
    return label;
}
