#pragma once
// Sampling a graph-table row across the plane and the drawing passes.

#include <cstdint>
#include <vector>

#include "canvas/Surface.h"
#include "plot/Workers.h"
#include "state/State.h"

namespace zu {

// The point button's side of a pass: busy while it draws, ready after.
class PassIndicator {
public:
    virtual ~PassIndicator() = default;
    virtual void PassStarted() = 0;
    virtual void PassEnded() = 0;
};

// The system beep that ends a counted point pass.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep() = 0;
};

// What a drawing pass works on.
struct Plotter {
    Module1& m;
    Form1Vars& f;
    Surface& surface;
    Beeper& beeper;
    PassIndicator& button;
    // Threads for the sweeps of a full redraw; without them it samples in turn.
    Workers* workers = nullptr;
};

// The colour a drawn row has (from its colorIndex).
Color GraphColor(const Form1Vars& f, const GraphRow& row);

// One sample: a dot that starts a segment, a line on from the pen, or a marker.
void PlotSample(const Module1& m, Surface& s, float x, float y, int16_t& segmentStarted);

// Samples row m.graphCount at the current steps; copies its coefficients
// into the working coefficients first.
void SampleCurve(Module1& m, const Form1Vars& f, Surface& s);

// The sampling's own parts: the coefficients of row m.graphCount into the
// working coefficients; the markers' radius; and the marks of one sweep with
// the repeats a surface on `grid` would draw alike left out, for working
// out passes apart (`loaded` has its coefficients loaded).
void LoadCoefficients(Module1& m);
float MarkerRadius(const Module1& m);
// The marks replace what `marks` held.
void SampleReduced(const Module1& loaded, const Form1Vars& f, const PixelGrid& grid, std::vector<Mark>& marks);

// Starts sampling, side by side on the workers, every sweep that replaying
// rows 0 .. graphCount - 1 will draw on a surface with `grid`, and returns
// at once; the replay draws each sweep as soon as it is sampled, and samples
// afresh whatever does not match. The full redraw calls it before the plane.
void SampleAhead(Plotter& p, const PixelGrid& grid);
// Waits for the sweeps still being sampled and drops what was not drawn.
void DropAhead(Plotter& p);

// Draws the newest graph (row graphCount - 1) once as lines.
void DrawGraphLines(Plotter& p);

// What the point button does: a first or a further point pass of the newest
// graph, or the replay of its passes during a full redraw. Does nothing
// without a graph.
void DrawPointPass(Plotter& p);

// The option buttons' part on the state and the surface.
void SelectPoints(Module1& m, Form1Vars& f, Surface& s);
void SelectLines(Module1& m, Surface& s);

}  // namespace zu
