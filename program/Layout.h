#pragma once
// Where things stand, in the window's pixels (96 to the inch), for both
// fronts: the window's frames, buttons and captions, its Tab order, the
// dialogs' place, and on the drawing surface the legend's ten lines of
// three labels. The add-graph buttons come with the kinds (Kinds.h).

#include <algorithm>
#include <array>

#include "program/Kinds.h"
#include "program/Model.h"
#include "program/Texts.h"

namespace zu::layout {

// The window's inside, and the drawing surface in it.
inline constexpr Point kWindow{792, 573};
inline constexpr Rect kPict{5, 35, 653, 533};
// A coefficient dialog's inside, from the window's corner.
inline constexpr Point kDialogPlace{94, 102};

struct FramePlace {
    const char* name;
    const char* caption;
    Rect at;
};
inline constexpr std::array<FramePlace, 3> kFrames{{
    {"Frame1", "グラフの大きさ", {664, 384, 121, 145}},
    {"Frame2", "グラフの選択", {664, 104, 121, 273}},
    {"Frame3", "グラフの描き方", {664, 8, 121, 89}},
}};
// The add-graph buttons' frame.
inline constexpr const char* kKindsFrame = "Frame2";

// What a button other than the add-graph ones does.
enum class Action { Quit, Print, EraseOldest, ZoomIn, ZoomOut, PlotPoints };

struct ButtonPlace {
    const char* name;
    const char* caption;
    const char* frame;  // "" for the window itself
    Rect at;
    double points;
    Action action;
    bool wraps;  // too narrow for its caption on one line
};
inline constexpr std::array<ButtonPlace, 6> kButtons{{
    {"Command12", "終了", "", {728, 536, 56, 33}, 9, Action::Quit, false},
    {"Command11", "印刷", "", {664, 536, 57, 33}, 9, Action::Print, false},
    {"Command8", "グラフ消去", "Frame2", {8, 232, 105, 33}, 9, Action::EraseOldest, false},
    {"Command9", "拡大", "Frame1", {16, 24, 91, 25}, 9, Action::ZoomIn, false},
    {"Command10", "縮小", "Frame1", {16, 56, 89, 25}, 9, Action::ZoomOut, false},
    {"Command1", text::kPointButton, "Frame3", {96, 16, 25, 65}, 10.5, Action::PlotPoints, true},
}};

// The drawing style's two choices, in the frame Frame3.
struct OptionPlace {
    const char* name;
    const char* caption;
    Rect at;
    bool lines;  // 線で描く, else 点で描く
};
inline constexpr std::array<OptionPlace, 2> kOptions{{
    {"Option2", "線で描く", {8, 24, 97, 25}, true},
    {"Option1", "点で描く", {8, 48, 97, 25}, false},
}};
inline constexpr double kOptionPoints = 12;

// The maximum: its caption and its combo box, in the frame Frame1.
inline constexpr Rect kMaximumLabel{16, 88, 57, 19};
inline constexpr Rect kCombo{24, 112, 81, 27};
inline constexpr double kMaximumPoints = 14.25;

// The title, the ｙ over the plane, and the strip where notices go by.
inline constexpr Rect kTitle{16, 0, 180, 31};
inline constexpr Rect kYLabel{272, 16, 17, 17};
inline constexpr Rect kNotice{300, 8, 356, 25};

// On the drawing surface: the ｘ by the x axis, and where the name goes.
inline constexpr Rect kXLabel{520, 248, 17, 25};
inline constexpr Point kNameLabel{8, 8};

// Tab follows the layout from the top: the plane, drawing style, point
// button, the graphs, erase, zoom, the maximum, print, exit. The focus
// starts on the drawing style, the first control.
inline constexpr std::array<const char*, 17> kTabOrder{
    "Pict", "Option2", "Option1", "Command1", "Command3", "Command4", "Command5", "Command6", "Command13",
    "Command14", "Command7", "Command8", "Command9", "Command10", "Combo1", "Command11", "Command12",
};
inline constexpr const char* kFirstFocus = "Option2";

// The lines' tops: five from the top, five from the middle.
inline constexpr std::array<int, kMaxGraphs> kLegendTops{24, 64, 104, 144, 184, 312, 352, 392, 432, 472};
// Each line's three labels, "ｙ＝", the right-hand side and the exponent,
// at the line's top.
inline constexpr Rect kLegendY{528, 0, 33, 33};
inline constexpr Rect kLegendRhs{560, 0, 73, 33};
inline constexpr Rect kLegendExponent{632, 0, 9, 33};
// Under each line, on the plane's white just below its labels: a stroke of
// the graph's pen in the graph's own colour. The texts' shades that read on
// the peach come close for twins (olive and yellow, teal and cyan); the
// strokes are as far apart as the graphs themselves.
inline constexpr Rect kLegendStroke{532, 35, 104, 2};
// The legend's texts stand out this much from the peach, so that the thin
// strokes of the exponents, smoothed, still read 3:1 at their cores.
inline constexpr double kLegendContrast = 4.5;

// Their type: ｙ＝, the right-hand side, the exponent (larger on the first line).
inline constexpr double kLegendYPoints = 14.25;
inline constexpr double kLegendRhsPoints = 12;
inline constexpr double LegendExponentPoints(int line) { return line == 0 ? 9.75 : 8.25; }
// A right-hand side too wide for its label is written smaller, a step at a
// time, down to the smallest size; below that it is written from the left,
// its end cut off. Its exponent shrinks with it, to no less than the
// smallest size.
inline constexpr double kLegendShrinkStep = 0.25;
inline constexpr double kLegendSmallestPoints = 6;
inline double LegendExponentFor(int line, double rhsPoints) {
    const double e = LegendExponentPoints(line);
    return std::max(kLegendSmallestPoints, e * rhsPoints / kLegendRhsPoints);
}

// The picture of the surface, copied or saved: the surface with the strip
// above it that holds the ｙ, at twice the window's pixels.
inline constexpr int kPictureScale = 2;
inline constexpr int kPictureStrip = kPict.y - kYLabel.y;

// The legend line that holds the pixel (x, y) of the surface, or -1.
inline int LegendLineAt(double x, double y) {
    if (x < kLegendY.x || x >= kLegendExponent.x + kLegendExponent.w) return -1;
    for (int i = 0; i < kMaxGraphs; ++i) {
        const int top = kLegendTops[static_cast<size_t>(i)];
        if (y >= top && y < top + kLegendY.h) return i;
    }
    return -1;
}

}  // namespace zu::layout
