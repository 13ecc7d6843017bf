#pragma once

#include <QtGlobal>

// The windows' sizes and positions are given in twips: 15 to a pixel on a 96-dpi screen.
namespace Twips {

inline int px(int twips)
{
    return qRound(twips / 15.0);
}

} // namespace Twips
