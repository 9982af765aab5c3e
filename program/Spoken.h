#pragma once
// What a screen reader says of the graphs. The legend writes x as χ and
// raises the power in a label of its own, which a reader would say as
// "kai" and a bare digit; here a formula is written as it is read aloud in
// a lesson: a plain x, the power as "の 2 乗", a/x as "x 分の a".

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "program/Kinds.h"
#include "program/Model.h"
#include "program/View.h"

namespace zu {

// The row's formula with its coefficients: "y = 0.5 x の 2 乗". Terms whose
// coefficient is 0 are left out, as one would say the formula.
std::string SpokenFormula(const KindDescriptor& kind, const GraphRow& row);

// The legend line's right-hand side and exponent in words, as the legend
// shows them (zero terms too): {"0.5 x の", "2 乗"}, {"2 x + 0", ""}.
std::pair<std::string, std::string> SpokenLegend(const KindDescriptor& kind, const GraphRow& row);

// The kind's formula in letters: "y = a x + b".
std::string SpokenLetters(const KindDescriptor& kind);

// A dialog's description: the kind's name, its formula, its hints.
std::string DialogDescription(const KindDescriptor& kind);

// A coefficient box's name, by its coefficient in the formula: "y = a x + b の b".
std::string BoxName(const KindDescriptor& kind, int coefficient);

// The formulas' words kept, each worked out again only when its row's kind
// or coefficients change: exact arithmetic makes them, and every operation
// (each press of a pass, a redraw) asks for the plane's words again.
class SpokenFormulas {
public:
    const std::string& Of(const GraphRow& row, size_t at);

private:
    struct Kept {
        GraphKind kind;
        std::array<float, 4> values;
        std::array<std::string, 4> typed;
        std::string words;
    };
    std::array<std::optional<Kept>, kMaxGraphs + 1> kept_;
};

// The plane in words, after its name: the maximum, how the next graph is drawn, each graph
// with its colour, formula and passes, the name written on it.
std::string PlaneText(const Model& model, const View& view);
std::string PlaneText(const Model& model, const View& view, SpokenFormulas& formulas);

// A colour of the palette by its Japanese name; "" for another.
std::string ColourName(Color c);

}  // namespace zu
