#pragma once
// What the program shows besides the drawing surface: the front lays the
// controls out and shows these values in them.

#include <array>
#include <string>
#include <vector>

#include "canvas/Surface.h"
#include "program/Model.h"
#include "program/Texts.h"

namespace zu {

// The peach the legend lines stand on.
inline constexpr Color kLegendBackground = 0xFFE0C0;

// One legend line: "ｙ＝", the right-hand side and the exponent. Its text
// is in the graph's colour, or, where that would not stand out 3:1 from
// the peach (cyan, green, yellow, magenta), in a darker shade of it, so
// that the graph is still known by its colour. Empty texts: no graph.
// The spoken pieces say the right-hand side and the exponent in words, so
// that the three labels read in turn say the formula ("0.5 x の", "2 乗").
struct LegendLine {
    std::string y, rhs, exponent;
    Color color = 0;      // the graph's
    Color textColor = 0;  // the text's
    std::string spokenRhs, spokenExponent;
    bool operator==(const LegendLine&) const = default;
};

struct PointButtonView {
    std::string caption = text::kPointButton;
    bool enabled = false;
    bool visible = false;
    bool operator==(const PointButtonView&) const = default;
};

// The point traced along a graph by the keys, while the plane has them.
struct TraceView {
    bool on = false;
    int graph = -1;        // its row
    int x = 0;             // in hundredths: grid lines and tenths of a grid step
    std::string readout;   // beside the point: "x = 3、y = 4.5"
    bool operator==(const TraceView&) const = default;
};

struct View {
    std::string caption;       // the window's
    std::string comboText;
    int comboIndex = -1;       // the list entry picked at start-up, or -1
    bool linesChosen = true;   // 線で描く, else 点で描く
    PointButtonView point;
    std::array<LegendLine, kMaxGraphs> legend{};
    std::string name;          // the name label on the plane, "" until printed
    bool tableShown = false;   // the window 表
    int tableMark = -1;        // its column picked by a legend line, or -1
    std::vector<int> picked;   // its rows picked, by their x in tenths: none, one, or the two ends of a change
    bool crossingsShown = false;  // 交点 in it
    unsigned tableAsked = 0;   // how often it was asked for: each time it comes forward
    TraceView trace;
    std::string planeText;     // the plane in words, for a screen reader
    std::string said;          // what the last operation did, to be announced
    unsigned saidCount = 0;    // how often: the same words said again are news too
    bool saidSettling = false; // words the next ones may replace at once (a maximum being typed):
                               // said once none have come for a moment

    bool operator==(const View&) const = default;
};

}  // namespace zu
