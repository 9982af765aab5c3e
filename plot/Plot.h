#pragma once
// Sampling graph-table rows across the plane, and the drawing passes.

#include <cstdint>

#include "canvas/Surface.h"
#include "plot/Curve.h"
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
};

// The colour a drawn row has (from its colorIndex).
Color GraphColor(const Form1Vars& f, const GraphRow& row);

// Row m.graphCount as the sampler reads it: its kind and the working
// coefficients, with the current scale, mode and steps.
CurveInput InputOf(const Module1& m, const Form1Vars& f);

// Copies the coefficients of row m.graphCount into the working
// coefficients: a for every row, b for y = ax + b, b to d for the cubic.
void LoadCoefficients(Module1& m);

// Draws one sampling of a curve: every sample in order, or, on a surface
// that tells its pixel grid, the same picture from the cells the samples
// land in.
void SampleCurve(const CurveInput& in, Surface& s);
// Draws `passes` point passes in a row, the first at the steps of `first`,
// each further one at half the step before, as drawing them in turn would.
void SamplePasses(const CurveInput& first, int32_t passes, Surface& s);

// Samples row m.graphCount at the current steps, its coefficients copied
// into the working coefficients first.
void SampleCurve(Module1& m, const Form1Vars& f, Surface& s);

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
