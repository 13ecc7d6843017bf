#pragma once

#include <QColor>
#include <QtGlobal>

// Colours as the old program wrote them: &H00BBGGRR& for a fixed colour (red in the low
// byte), &H800000nn& for a system colour with index nn, which becomes the matching colour
// of the application's palette.
namespace VbColor {

bool isSystemColor(quint32 value);

// The colour of a value: fixed (only the low three bytes count) or a system colour.
QColor toColor(quint32 value);

// The palette colour of a system colour index (Window for an index without a match).
QColor systemColor(int index);

// A colour as a fixed value 0x00BBGGRR.
quint32 fromColor(const QColor &color);

} // namespace VbColor
