#pragma once
// The state of one run, typed: the program globals (Module1) and the main
// window's own variables (Form1Vars), each with its own width. Only the
// program layer writes it.

#include <array>
#include <cstdint>
#include <string>

#include "annotate/Sketch.h"
#include "state/State.h"

namespace zu {

inline constexpr int kMaxGraphs = 10;
inline constexpr int16_t kLargestMaximum = 50;

// One row of the graph table. A row past the graphs in use is all zero (a
// y = ax in points, never drawn): the erase pulls the last such row in.
// The coefficients are drawn in single precision; what a pupil reads is
// worked out from them as typed, kept exactly beside them.
struct GraphRow {
    GraphKind kind = GraphKind::Proportional;
    float a = 0, b = 0, c = 0, d = 0;
    DrawMode mode = DrawMode::Points;
    int32_t passes = 0;      // point passes drawn so far
    int16_t colorIndex = 0;  // into colorTable, 1..9 once drawn
    // a to d as typed, exactly ("1/3", "-91/10"; state/Exact.h's KeptText);
    // "" where nothing was typed, and the float stands for itself as the
    // legend writes it.
    std::array<std::string, 4> typed{};

    bool operator==(const GraphRow&) const = default;
};

// Row 10 never holds a graph; the erase pulls it (all zero) into row 9.
using GraphTable = std::array<GraphRow, kMaxGraphs + 1>;

struct Module1 {
    float coefA = 1;
    float coefB = 1;
    float coefC = 1;
    float coefD = 1;
    int16_t axisMax = 13;
    DrawMode drawMode = DrawMode::Lines;
    int16_t graphCount = 0;
    GraphTable graphTable{};
    bool dialogCancelled = false;
    int16_t colorCursor = 0;

    bool operator==(const Module1&) const = default;
};

struct Form1Vars {
    float straightStep = 1;
    float curveStep = 0.1f;
    std::array<int16_t, 10> colorTable{3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
    bool redrawing = false;
    bool pointPlotStarted = false;
    float lastSketchX = kNoStroke;
    float lastSketchY = 0;
    std::array<std::string, 2> signTextA{"-", ""};
    std::array<std::string, 2> signTextB{"-", "+"};

    bool operator==(const Form1Vars&) const = default;
};

struct Model {
    Module1 m;
    Form1Vars f;

    bool operator==(const Model&) const = default;
};

}  // namespace zu
