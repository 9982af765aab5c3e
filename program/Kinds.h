#pragma once
// The seven kinds of graph, one descriptor each: the button that adds one,
// its coefficient dialog, its legend line and its formula's terms. How it
// is drawn is its law in plot/Laws.h; the README says how to add a kind.

#include <array>
#include <optional>
#include <vector>

#include "canvas/Surface.h"
#include "state/State.h"

namespace zu {

// Pixels on a screen of 96 dots per inch.
struct Rect {
    int x, y, w, h;
};
struct Point {
    int x, y;
};

struct DialogLabel {
    const char* name;
    const char* text;
    Point at;       // labels size themselves to their text
    double points;  // 0: the dialog's default font
    Color color;
    // Pieces of one formula line stand this far right of the label before
    // them, whatever width the installed font gives that label.
    std::optional<int> gapAfterPrevious = std::nullopt;
};

struct DialogBox {
    int coefficient;  // 0 a, 1 b, 2 c, 3 d; the box is named Text1..Text4 after it
    Rect geometry;
};

struct DialogDesign {
    const char* name;     // "Form2"
    const char* caption;  // "中１Ａ"
    Point inside;         // width, height of the inside
    std::vector<DialogLabel> labels;
    std::vector<DialogBox> boxes;
    Point ok;
    Point cancel;
    std::vector<const char*> tabOrder;
    std::optional<Rect> fractionBar;
    // The labels from this one on are hints ("ａの値を入力しなさい"); those
    // before it write the kind's name and formula.
    size_t hintsFrom = 1;
};

inline constexpr Color kDialogBackground = 0x8080FF;

enum class LegendForm { Leading, Inverse, LeadingAndConstant, NotShown };

// A term of the kind's formula: a coefficient (0 a, 1 b, 2 c, 3 d) times x
// to a power; power -1 is the coefficient over x.
struct Term {
    int coefficient;
    int power;
};

struct KindDescriptor {
    GraphKind kind;
    const char* button;   // "Command3"
    const char* caption;  // "中１Ａ"
    Rect place;           // in the frame of the graph buttons
    DialogDesign dialog;
    LegendForm legend;
    const char* exponent;  // "", "2", "3" or "4"
    std::vector<Term> terms;  // the formula, highest power first
};

// In the order of the kinds' codes.
const std::array<KindDescriptor, kKindCount>& Kinds();
const KindDescriptor& DescriptorOf(GraphKind kind);

}  // namespace zu
