#pragma once
// The point a pupil moves along a graph with the keys, and what it reads:
// from grid line to grid line (a tenth of a grid step with Shift), to the
// next graph above or below at the same x, to the plane's edges. Its values
// are exact, as the table's are.

#include <optional>
#include <string>

#include "program/Model.h"
#include "state/Exact.h"

namespace zu {

enum class TraceStep { Left, Right, FineLeft, FineRight, Up, Down, Home, End };

// What the point reads at x (in hundredths) on the row's graph.
struct TraceReading {
    std::optional<Rational> y;  // none where the formula is not defined
    bool inside = false;        // the point on the plane
    std::string readout;        // shown beside it: "x = 3、y = 4.5"
    std::string spoken;         // said: "x が 3 のとき、y は 4.5。"
};
TraceReading ReadingAt(const GraphRow& row, int x, int max);

// The x a step along the graph goes to from x, on the plane of maximum `max`;
// the same x for the steps that change the graph.
int SteppedX(int x, TraceStep step, int max);

// The graph next above (or below) graph `graph` at x among the first `count`
// rows: the nearest y beyond its own, in the order of y and then of the
// rows; -1 where none is. From a graph not defined at x, up goes to the
// lowest graph there, down to the highest.
int GraphBeside(const Module1& m, int graph, int x, bool up);

}  // namespace zu
