#pragma once
// Where things stand on the drawing surface, in its pixels (96 to the
// inch), for both fronts: the legend's ten lines of three labels.

#include <array>

#include "program/Kinds.h"
#include "program/Model.h"

namespace zu::layout {

// The lines' tops: five from the top, five from the middle.
inline constexpr std::array<int, kMaxGraphs> kLegendTops{24, 64, 104, 144, 184, 312, 352, 392, 432, 472};
// Each line's three labels, "ｙ＝", the right-hand side and the exponent,
// at the line's top.
inline constexpr Rect kLegendY{528, 0, 33, 33};
inline constexpr Rect kLegendRhs{560, 0, 73, 33};
inline constexpr Rect kLegendExponent{632, 0, 9, 33};

// The legend line that holds the pixel (x, y) of the surface, or -1.
inline int LegendLineAt(double x, double y) {
    if (x < kLegendY.x || x >= kLegendExponent.x + kLegendExponent.w) return -1;
    for (int i = 0; i < kMaxGraphs; ++i) {
        const int top = kLegendTops[static_cast<size_t>(i)];
        if (y >= top && y < top + kLegendY.h) return i;
    }
    return -1;
}

}  // namespace zu::layout
