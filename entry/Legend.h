#pragma once
// The legend: ten lines inside the drawing surface, line i describing graph
// row i in the graph's colour. Also the seven add-graph commands as data and
// the texts they write.

#include <QLabel>
#include <array>
#include <string>

#include "state/State.h"
#include "canvas/Surface.h"

namespace zu {

struct LegendLine {
    std::string y;         // Label7: "ｙ＝"
    std::string rhs;       // Label6: the right-hand side of the formula
    std::string exponent;  // Label8
};

enum class LegendForm { Leading, Inverse, LeadingAndConstant, NotShown };

struct AddCommand {
    const char* button;
    const char* caption;
    GraphKind kind;  // also the index of its dialog
    LegendForm form;
    const char* exponent;
};

// Command3, Command4, Command5, Command6, Command7, Command13, Command14.
const std::array<AddCommand, kKindCount>& AddCommands();

LegendLine LegendFor(const AddCommand& command, const GraphRow& row, const Form1Vars& f);

inline constexpr const char* kTenGraphsText =
    "これ以上グラフはかけません。\r「グラフ消去」ボタンをクリックしてください！";
inline constexpr const char* kTenGraphsTitle = "お願い";

class Legend {
public:
    explicit Legend(QWidget* pict);

    void Write(int line, const LegendLine& text, Color color);
    void SetColor(int line, Color color);
    // Erasing the oldest graph: lines 1..count-1 move up, line count-1 is emptied.
    void ShiftUp(int count);

    LegendLine Text(int line) const;
    QLabel& Label6(int line) const { return *label6_[static_cast<size_t>(line)]; }
    QLabel& Label7(int line) const { return *label7_[static_cast<size_t>(line)]; }
    QLabel& Label8(int line) const { return *label8_[static_cast<size_t>(line)]; }

private:
    static void FitRightHandSide(QLabel& l);

    std::array<QLabel*, kMaxGraphs> label6_{};
    std::array<QLabel*, kMaxGraphs> label7_{};
    std::array<QLabel*, kMaxGraphs> label8_{};
};

}  // namespace zu
