/*
 * Words formulas, legend lines, dialog texts and the whole plane in Japanese for a screen reader.
 * A formula is built from the inside out: the power of x, the term with its factor, then the terms
 * joined by their signs; the forms with letters and with numbers share the wording of a term.
 * Numeric factors are exact rationals, so a fraction can be said as one. The plane's text strings
 * together the maximum, the drawing mode and the graphs, and takes each formula from a cache that
 * a caller may keep between calls.
 */
#include "program/Spoken.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "program/Texts.h"
#include "program/Values.h"
#include "state/Exact.h"

namespace zu {
namespace {

constexpr const char* kMinus = "−";  // read "minus", where "-" may be read "hyphen"
constexpr std::array<char, 4> kLetters{'a', 'b', 'c', 'd'};

// The leading space lets a factor stand directly in front, as in "0.5" + " x". Termed cuts it off
// with substr(1) where x comes first, and has dealt with power 0 before that, so the string it
// cuts is not empty.
std::string Power(int power) {
    if (power == 1) return " x";
    if (power >= 2) return " x の " + std::to_string(power) + " 乗";
    return "";
}

// x to the power with its factor in front ("0.5", "a"); a factor 1 is not
// said, but over x it is: "x 分の 1", "x の 2 乗 分の a".
std::string Termed(const std::string& factor, int power) {
    if (power < 0) return Power(-power).substr(1) + " 分の " + factor;
    if (power == 0) return factor;
    const std::string x = Power(power);
    return factor == "1" ? x.substr(1) : factor + x;
}

// A typed coefficient times x to the power: a/x with a = p/q is "q x 分の p".
std::string TermedValue(const Rational& magnitude, int power) {
    const Integer& q = boost::multiprecision::denominator(magnitude);
    // Only a value spoken as a fraction gives its denominator to x: 2/3 over x becomes "3 x 分の 2".
    // Other values stay whole after 分の.
    if (power < 0 && q != 1 && WrittenExactly(magnitude) && Spoken(magnitude).find("分の") != std::string::npos)
        return q.str() + Power(-power) + " 分の " + boost::multiprecision::numerator(magnitude).str();
    return Termed(Spoken(magnitude), power);
}

// The right-hand side with the row's coefficients as typed; zero terms left out unless `all`.
std::string RightHandSide(const KindDescriptor& kind, const GraphRow& row, bool all) {
    std::string out;
    for (const zu::Term& t : kind.terms) {
        const Rational v = TypedCoefficient(row, t.coefficient);
        if (v == 0 && !all) continue;
        const bool negative = v < 0;
        // The sign serves as the joiner and the term gets the absolute value, so the coefficients
        // −2 and −3 read "−2 x − 3". A zero kept by `all` joins with "+".
        if (out.empty()) {
            out = negative ? kMinus : "";
        } else {
            out += negative ? std::string(" ") + kMinus + " " : " + ";
        }
        out += TermedValue(boost::multiprecision::abs(v), t.power);
    }
    return out.empty() ? "0" : out;
}

// The name before the formula in the dialog's title: "２乗に比例".
std::string KindName(const KindDescriptor& kind) {
    const std::string title = kind.dialog.labels.front().text;
    // Where the title has no ideographic space, find gives npos and the whole title is the name.
    return title.substr(0, title.find("\u3000"));
}

constexpr std::array<std::pair<Color, const char*>, 10> kColourNames{{
    {0x008080, "青緑"}, {0x800000, "えんじ"}, {0x800080, "紫"}, {0x808000, "オリーブ"}, {0x0000FF, "青"},
    {0x00FF00, "緑"}, {0x00FFFF, "水色"}, {0xFF0000, "赤"}, {0xFF00FF, "赤紫"}, {0xFFFF00, "黄"},
}};

}  // namespace

std::string SpokenFormula(const KindDescriptor& kind, const GraphRow& row) {
    return std::string(text::kSpokenY) + " " + RightHandSide(kind, row, false);
}

std::pair<std::string, std::string> SpokenLegend(const KindDescriptor& kind, const GraphRow& row) {
    if (kind.legend == LegendForm::NotShown) return {text::kNotShown, ""};
    std::string rhs = RightHandSide(kind, row, true);
    if (*kind.exponent == '\0') return {rhs, ""};
    const std::string power = " " + std::string(kind.exponent) + " 乗";
    // The exponent is returned on its own, so it comes off the end here: "0.5 x の 2 乗" leaves "0.5
    // x の". A formula with another ending keeps its full wording.
    if (rhs.size() > power.size() && rhs.ends_with(power)) rhs.resize(rhs.size() - power.size());
    return {rhs, std::string(kind.exponent) + " 乗"};
}

std::string SpokenLetters(const KindDescriptor& kind) {
    std::string out = std::string(text::kSpokenY) + " ";
    for (size_t i = 0; i < kind.terms.size(); ++i) {
        const zu::Term& t = kind.terms[i];
        if (i > 0) out += " + ";
        // The coefficient indexes kLetters unchecked, so a term's must be 0 to 3.
        out += Termed(std::string(1, kLetters[static_cast<size_t>(t.coefficient)]), t.power);
    }
    return out;
}

std::string DialogDescription(const KindDescriptor& kind) {
    std::string out = KindName(kind) + "、" + SpokenLetters(kind) + "。";
    const auto& labels = kind.dialog.labels;
    for (size_t i = kind.dialog.hintsFrom; i < labels.size(); ++i) out.append(labels[i].text).append("。");
    return out;
}

std::string BoxName(const KindDescriptor& kind, int coefficient) {
    return SpokenLetters(kind) + " の " + kLetters[static_cast<size_t>(std::clamp(coefficient, 0, 3))];
}

std::string ColourName(Color c) {
    for (const auto& [colour, name] : kColourNames)
        if (colour == c) return name;
    return "";
}

const std::string& SpokenFormulas::Of(const GraphRow& row, size_t at) {
    std::optional<Kept>& k = kept_.at(at);
    const std::array<float, 4> values{row.a, row.b, row.c, row.d};
    // `at` only picks the slot; the row's content decides whether the words still hold, so a slot
    // that now serves another graph is worked out again. The typed texts are compared too, since
    // different texts can round to the same float. The reference returned holds until the slot is
    // next rewritten.
    if (!k || k->kind != row.kind || k->values != values || k->typed != row.typed)
        k = Kept{row.kind, values, row.typed, SpokenFormula(DescriptorOf(row.kind), row)};
    return k->words;
}

std::string PlaneText(const Model& model, const View& view) {
    SpokenFormulas formulas;
    return PlaneText(model, view, formulas);
}

std::string PlaneText(const Model& model, const View& view, SpokenFormulas& formulas) {
    const Module1& m = model.m;
    const std::string max = std::to_string(m.axisMax);
    std::string out = "最大値 " + max + "、x も y も " + kMinus + max + " から " + max + " まで。";
    out += view.linesChosen ? "線で描く。" : "点で描く。";
    const int graphs = std::clamp<int>(m.graphCount, 0, kMaxGraphs);
    if (graphs == 0) out += "グラフはありません。";
    else out += "グラフ " + std::to_string(graphs) + " 本。";
    for (int i = 0; i < graphs; ++i) {
        const GraphRow& row = m.graphTable[static_cast<size_t>(i)];
        // Table row, legend entry and cache slot share the index i; only the spoken number starts
        // at 1.
        out += std::to_string(i + 1) + " 本目、" + ColourName(view.legend[static_cast<size_t>(i)].color) + "、" +
               formulas.Of(row, static_cast<size_t>(i)) + "、";
        out += row.mode == DrawMode::Lines ? "線。" : "点 " + std::to_string(row.passes) + " 回。";
    }
    if (!view.name.empty()) out += view.name + "。";
    if (graphs > 0) out += text::kTracePlaneHelp;
    return out;
}

}  // namespace zu
