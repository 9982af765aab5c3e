#pragma once
// The empty coordinate plane.

#include <cstdint>

#include "canvas/Surface.h"

namespace zu {

// x mod m as the grid tests use it: both rounded (halves to even), the
// remainder taking the sign of x.
long long GridMod(double x, double m);

// Clears the surface and draws axes, grid and tick labels for the maximum
// `axisMax`, 1..50.
void DrawPlane(int16_t axisMax, Surface& surface);

}  // namespace zu
