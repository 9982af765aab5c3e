#pragma once
// The whole state of one run: the program globals (Module1) and the main
// window's own variables (Form1Vars). Plain data, read and written by name.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zu {

// Kind codes as the dialogs write them into column `kind`.
enum class GraphKind : int16_t {
    Proportional = 0,
    InverseProportional = 1,
    Linear = 2,
    SquareLaw = 3,
    GeneralCubic = 4,
    CubeLaw = 5,
    FourthPowerLaw = 6,
};
inline constexpr int kKindCount = 7;

// How graphs are drawn; stored in `drawMode` and in a row's `mode` column.
// A replayed row may carry any whole number: only Lines draws lines.
enum class DrawMode : int16_t { Points = 0, Lines = 1 };

// The codes as the graph table's float cells hold them.
constexpr float Cell(GraphKind kind) { return static_cast<float>(static_cast<int16_t>(kind)); }
constexpr float Cell(DrawMode mode) { return static_cast<float>(static_cast<int16_t>(mode)); }

// The kind whose code the cell holds exactly; none for any other value.
constexpr std::optional<GraphKind> KindOf(float cell) {
    for (int16_t code = 0; code < kKindCount; ++code)
        if (cell == code) return static_cast<GraphKind>(code);
    return std::nullopt;
}

// Columns of a graph-table row.
namespace col {
inline constexpr int kind = 0;
inline constexpr int a = 1;
inline constexpr int b = 2;
inline constexpr int c = 3;
inline constexpr int d = 4;
inline constexpr int mode = 5;
inline constexpr int passes = 6;
inline constexpr int colorIndex = 7;
}  // namespace col

inline constexpr int kMaxGraphs = 10;
using GraphRow = std::array<float, 8>;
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
    int16_t dialogCancelled = 0;
    int16_t colorCursor = 0;
};

struct Form1Vars {
    float straightStep = 1;
    float curveStep = 0.1f;
    std::array<int16_t, 10> colorTable{3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
    int16_t redrawing = 0;
    int16_t pointPlotStarted = 0;
    float lastSketchX = -100;
    float lastSketchY = 0;
    std::array<std::string, 2> signTextA{"-", ""};
    std::array<std::string, 2> signTextB{"-", "+"};
};

inline constexpr float kNoSketch = -100.0f;

}  // namespace zu
