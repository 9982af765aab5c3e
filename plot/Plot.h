#pragma once
// Sampling a graph across the plane: one sampling at the current steps, and
// the passes of a point graph in a row.

#include <cstdint>
#include <optional>

#include "canvas/Surface.h"
#include "plot/Curve.h"

namespace zu {

// Draws one sampling of a curve: every sample in order, or, on a surface
// that tells its pixel grid, the same picture from the spots the samples
// land on.
void SampleCurve(const CurveInput& in, Surface& s);
// Draws `passes` point passes in a row, the first at the steps of `first`,
// each further one at half the step before, as drawing them in turn would.
void SamplePasses(const CurveInput& first, int32_t passes, Surface& s);

// y at x as the drawing computes it (its formula, its roundings), on the
// plane or beyond it; none where y is not defined (y = a/x at 0).
std::optional<float> ValueAt(const CurveInput& in, float x);

}  // namespace zu
