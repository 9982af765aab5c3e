#pragma once
// The legend on the screen: ten lines of three labels inside the drawing
// surface and a stroke of the graph's colour under them, line i showing
// what the program says of graph row i.

#include <QLabel>
#include <array>

#include "program/View.h"

namespace zu {

class Legend {
public:
    explicit Legend(QWidget* pict);

    void Show(const std::array<LegendLine, kMaxGraphs>& lines);

    LegendLine Text(int line) const;
    QLabel& Label6(int line) const { return *label6_[static_cast<size_t>(line)]; }
    QLabel& Label7(int line) const { return *label7_[static_cast<size_t>(line)]; }
    QLabel& Label8(int line) const { return *label8_[static_cast<size_t>(line)]; }
    QWidget& Stroke(int line) const { return *stroke_[static_cast<size_t>(line)]; }

private:
    static void FitRightHandSide(QLabel& l);

    std::array<QLabel*, kMaxGraphs> label6_{};
    std::array<QLabel*, kMaxGraphs> label7_{};
    std::array<QLabel*, kMaxGraphs> label8_{};
    std::array<QWidget*, kMaxGraphs> stroke_{};
    std::array<LegendLine, kMaxGraphs> shown_{};
};

}  // namespace zu
