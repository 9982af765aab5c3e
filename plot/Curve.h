#pragma once
// One graph as the sampler sees it: its kind and coefficients, the scale,
// the drawing mode and the steps; and the parts it is drawn in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "plot/Counter.h"
#include "state/State.h"

namespace zu {

struct CurveInput {
    std::optional<GraphKind> kind;  // none: a row of no known kind draws nothing
    float a = 0, b = 0, c = 0, d = 0;
    int16_t axisMax = 13;
    DrawMode mode = DrawMode::Lines;
    float straightStep = 1;
    float curveStep = 0.1f;
};

// A seed dot at (seedX, a / seedX), or a sweep whose counter is x (the
// formula gives y) or, on the steep parts of y = a/x, y (then x = a / y).
struct CurvePart {
    enum class Type : uint8_t { Seed, OverX, OverY };
    Type type = Type::Seed;
    float seedX = 0;
    Sweep sweep{};
};

struct CurveParts {
    std::array<CurvePart, 6> part{};
    size_t count = 0;
    // The first sample drawn starts the segment with a dot (for y = a/x the
    // seeds are the dots and every sample is joined on).
    bool dotFirst = true;
    // A sample that is not drawn ends the segment (the general cubic).
    bool restartAfterGap = false;
};

CurveParts PartsOf(const CurveInput& in);

// The markers' radius, in x units.
float MarkerRadius(int16_t axisMax);

}  // namespace zu
