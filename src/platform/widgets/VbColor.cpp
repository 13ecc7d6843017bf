#include "VbColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace VbColor {

namespace {

constexpr quint32 SystemFlag = 0x80000000u;

struct PaletteEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Foreground indexes map to foreground roles: a text colour must never fall back to the
// window background, where it would not be seen.
PaletteEntry paletteEntry(int index)
{
    switch (index) {
    case 5:  return {QPalette::Active, QPalette::Base};            // window background
    case 7:  return {QPalette::Active, QPalette::WindowText};      // menu text
    case 8:  return {QPalette::Active, QPalette::Text};            // window text
    case 9:  return {QPalette::Active, QPalette::WindowText};      // caption text
    case 13: return {QPalette::Active, QPalette::Highlight};
    case 14: return {QPalette::Active, QPalette::HighlightedText};
    case 15: return {QPalette::Active, QPalette::Button};          // button face
    case 16: return {QPalette::Active, QPalette::Dark};            // button shadow
    case 17: return {QPalette::Disabled, QPalette::Text};          // grey text
    case 18: return {QPalette::Active, QPalette::ButtonText};
    case 19: return {QPalette::Inactive, QPalette::WindowText};    // inactive caption text
    case 20: return {QPalette::Active, QPalette::Light};           // button highlight
    case 21: return {QPalette::Active, QPalette::Shadow};          // 3D dark shadow
    case 22: return {QPalette::Active, QPalette::Midlight};        // 3D light
    case 23: return {QPalette::Active, QPalette::ToolTipText};
    case 24: return {QPalette::Active, QPalette::ToolTipBase};
    default: return {QPalette::Active, QPalette::Window};
    }
}

} // namespace

bool isSystemColor(quint32 value)
{
    return (value & 0xFF000000u) == SystemFlag;
}

QColor toColor(quint32 value)
{
    if (isSystemColor(value))
        return systemColor(int(value & 0xFFu));
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

QColor systemColor(int index)
{
    const PaletteEntry entry = paletteEntry(index);
    return QGuiApplication::palette().color(entry.group, entry.role);
}

quint32 fromColor(const QColor &color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace VbColor
