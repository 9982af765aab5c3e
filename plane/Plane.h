#pragma once
// The empty coordinate plane and the full redraw of the picture.

#include "state/State.h"
#include "canvas/Surface.h"

namespace zu {

struct Plotter;

// x mod m as the grid tests use it: both rounded (halves to even), the
// remainder taking the sign of x.
long long GridMod(double x, double m);

// Clears the surface and draws axes, grid and tick labels for m.axisMax.
void DrawPlane(const Module1& m, Surface& surface);

// Draws the plane, then replays every graph oldest first in its own mode,
// colour and number of point passes. The caller writes the combo box first.
void RedrawAll(Plotter& p);

}  // namespace zu
