#pragma once
// The seven coefficient dialogs as data: what differs between them.

#include <QRect>
#include <array>
#include <optional>
#include <vector>

#include "state/State.h"
#include "canvas/Surface.h"

namespace zu {

struct DialogLabel {
    const char* name;
    const char* text;
    QPoint at;  // labels size themselves to their text
    double points;  // 0: the dialog's default font
    Color color;
    // Pieces of one formula line stand this far right of the label before
    // them, whatever width the installed font gives that label.
    std::optional<int> gapAfterPrevious = std::nullopt;
};

struct DialogBox {
    int coefficient;  // 0 a, 1 b, 2 c, 3 d; the box is named Text1..Text4 after it
    QRect geometry;
};

struct DialogDesign {
    const char* name;
    const char* caption;
    GraphKind kind;
    QSize inside;
    std::vector<DialogLabel> labels;
    std::vector<DialogBox> boxes;
    QPoint ok;
    QPoint cancel;
    std::vector<const char*> tabOrder;
    std::optional<QRect> fractionBar;
};

inline constexpr Color kDialogBackground = 0x8080FF;

// Form2, Form3, Form4, Form5, Form6, Form8, Form9, in the order of the kinds.
const std::array<DialogDesign, kKindCount>& DialogDesigns();

}  // namespace zu
