#pragma once
// What the program shows besides the drawing surface: the front lays the
// controls out and shows these values in them.

#include <array>
#include <string>

#include "canvas/Surface.h"
#include "program/Model.h"
#include "program/Texts.h"

namespace zu {

// One legend line: "ｙ＝", the right-hand side and the exponent, in the
// graph's colour. Empty texts: no graph.
struct LegendLine {
    std::string y, rhs, exponent;
    Color color = 0;
    bool operator==(const LegendLine&) const = default;
};

struct PointButtonView {
    std::string caption = text::kPointButton;
    bool enabled = false;
    bool visible = false;
    bool operator==(const PointButtonView&) const = default;
};

struct View {
    std::string caption;       // the window's
    std::string comboText;
    int comboIndex = -1;       // the list entry picked at start-up, or -1
    bool linesChosen = true;   // 線で描く, else 点で描く
    PointButtonView point;
    std::array<LegendLine, kMaxGraphs> legend{};
    std::string name;          // the name label on the plane, "" until printed
};

}  // namespace zu
