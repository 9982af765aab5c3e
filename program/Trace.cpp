/*
 * Moves a tracing point over the plane and words what it finds there. The position is a whole
 * number of hundredths, so repeated steps gather no rounding error and values are worked out
 * exactly. SteppedX handles movement along x, GraphBeside the change to another graph at the same
 * x, and ReadingAt gives the value and its texts.
 */
#include "program/Trace.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "plane/Plane.h"
#include "program/Kinds.h"
#include "program/Table.h"
#include "program/Texts.h"
#include "program/Values.h"

namespace zu {
namespace {

Rational Hundredths(int x) { return Rational(x, 100); }

// The grid lines in hundredths, from the left.
std::vector<int> LinesOf(int max) {
    std::vector<int> lines;
    for (const double l : GridOf(static_cast<int16_t>(max)).lines) lines.push_back(TenthsOf(l) * 10);
    return lines;
}

}  // namespace

TraceReading ReadingAt(const GraphRow& row, int x, int max) {
    TraceReading r;
    const Rational rx = Hundredths(x);
    const std::string wx = Written(rx, Minus::Sign), sx = Spoken(rx);
    r.y = ExactValueAt(DescriptorOf(row.kind), row, rx);
    if (!r.y) {
        r.readout = "x = " + wx + text::kTraceUndefined;
        r.spoken = "x が " + sx + " のとき、" + text::kUndefined + "。";
        return r;
    }
    // The comparison is exact and takes in the border: y = max is still inside.
    r.inside = abs(*r.y) <= max;
    r.readout = "x = " + wx + "、y = " + Written(*r.y, Minus::Sign) + (r.inside ? "" : text::kTraceOutside);
    r.spoken = "x が " + sx + " のとき、y は " + Spoken(*r.y) + (r.inside ? "" : text::kTraceSpokenOutside) + "。";
    return r;
}

int SteppedX(int x, TraceStep step, int max) {
    const int edge = 100 * max;
    // Ten times the step is also a tenth of it in hundredths: a step of 0.5 gives 5, a move of
    // 0.05.
    const int fine = TenthsOf(GridOf(static_cast<int16_t>(max)).step);  // a tenth of the step, in hundredths
    switch (step) {
    case TraceStep::Home: return -edge;
    case TraceStep::End: return edge;
    case TraceStep::FineLeft: return std::max(-edge, x - fine);
    case TraceStep::FineRight: return std::min(edge, x + fine);
    case TraceStep::Left: {
        const std::vector<int> lines = LinesOf(max);
        // The first line not left of x, so the one before it is strictly left: with lines at 0 and
        // 100, x = 30 goes to 0. Right mirrors this with upper_bound.
        const auto it = std::lower_bound(lines.begin(), lines.end(), x);
        return it == lines.begin() ? -edge : *(it - 1);
    }
    case TraceStep::Right: {
        const std::vector<int> lines = LinesOf(max);
        const auto it = std::upper_bound(lines.begin(), lines.end(), x);
        return it == lines.end() ? edge : *it;
    }
    case TraceStep::Up:
    case TraceStep::Down: break;
    }
    return std::clamp(x, -edge, edge);
}

int GraphBeside(const Module1& m, int graph, int x, bool up) {
    const Rational rx = Hundredths(x);
    struct At {
        Rational y;
        int row;
    };
    std::vector<At> defined;
    std::optional<At> own;
    for (int i = 0; i < std::clamp<int>(m.graphCount, 0, kMaxGraphs); ++i) {
        const GraphRow& row = m.graphTable[static_cast<size_t>(i)];
        if (const std::optional<Rational> y = ExactValueAt(DescriptorOf(row.kind), row, rx)) {
            defined.push_back({*y, i});
            if (i == graph) own = defined.back();
        }
    }
    // Graphs meeting at one y are ordered by row, so repeated moves visit each of them instead of
    // sticking: rows 0 and 2 at y = 1 and row 1 at y = 3 go 0, 2, 1.
    const auto below = [](const At& a, const At& b) { return a.y < b.y || (a.y == b.y && a.row < b.row); };
    std::sort(defined.begin(), defined.end(), below);
    // With no value of its own at x, the graph has no neighbours; up then enters at the lowest
    // graph, down at the highest.
    if (!own) {
        if (defined.empty()) return -1;
        return up ? defined.front().row : defined.back().row;
    }
    const auto it = std::find_if(defined.begin(), defined.end(), [&](const At& a) { return a.row == graph; });
    if (up) return it + 1 == defined.end() ? -1 : (it + 1)->row;
    return it == defined.begin() ? -1 : (it - 1)->row;
}

}  // namespace zu
