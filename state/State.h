#pragma once
// The kinds of graph, with the codes their rows keep, and the two ways of
// drawing them.

#include <cstdint>

namespace zu {

enum class GraphKind : int16_t {
    Proportional = 0,
    InverseProportional = 1,
    Linear = 2,
    SquareLaw = 3,
    GeneralCubic = 4,
    CubeLaw = 5,
    FourthPowerLaw = 6,
};
// The last of the kinds: a kind added after it moves it on.
inline constexpr GraphKind kLastKind = GraphKind::FourthPowerLaw;
inline constexpr int kKindCount = static_cast<int>(kLastKind) + 1;

// How graphs are drawn: `drawMode`, and a row's `mode`.
enum class DrawMode : int16_t { Points = 0, Lines = 1 };

}  // namespace zu
