#pragma once
// The empty coordinate plane.

#include <cstdint>
#include <vector>

#include "canvas/Surface.h"

namespace zu {

// x mod m as the grid tests use it: both rounded (halves to even), the
// remainder taking the sign of x.
long long GridMod(double x, double m);

// The grid lines of the plane at a maximum, from -axisMax up, each both a
// vertical line at x and a horizontal one at y, at the values its scan
// reaches (a fractional scan carries the roundings of its additions); and
// the step between them (5, 1, 0.5 or 0.1).
struct Grid {
    double step = 1;
    std::vector<double> lines;
};
Grid GridOf(int16_t axisMax);

// Clears the surface and draws axes, grid and tick labels for the maximum
// `axisMax`, 1..50.
void DrawPlane(int16_t axisMax, Surface& surface);

}  // namespace zu
