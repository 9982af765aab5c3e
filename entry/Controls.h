#pragma once
// The main window's controls, laid out from the program's layout: its
// frames, buttons, drawing-style choices, the maximum's caption and box, the
// title, the ｙ, the notices' strip, and on the drawing surface the ｘ and
// the name label, in the layout's Tab order. Nothing is connected here: the
// window wires each control to its operation.

#include <utility>
#include <vector>

#include "program/Layout.h"
#include "state/State.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zu {

struct Controls {
    std::vector<std::pair<layout::Action, QPushButton*>> buttons;
    std::vector<std::pair<GraphKind, QPushButton*>> kinds;
    QPushButton* point = nullptr;  // 点を打つ
    QRadioButton* points = nullptr;  // 点で描く
    QRadioButton* lines = nullptr;   // 線で描く
    QComboBox* maximum = nullptr;
    QLabel* yLabel = nullptr;
    QLabel* notice = nullptr;
    QLabel* name = nullptr;  // on the surface, hidden until a name is written
};

// `window` is set up as the main window; `pict`, the drawing surface, is put
// in its place.
Controls LayOutWindow(QWidget& window, QWidget& pict);

}  // namespace zu
