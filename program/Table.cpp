#include "program/Table.h"

#include <algorithm>
#include <cmath>

#include "plane/Plane.h"
#include "plot/Plot.h"
#include "program/Legend.h"
#include "program/Texts.h"
#include "state/NumberText.h"

namespace zu {
namespace {

// The headings are text of the usual size: 4.5:1, where the legend's
// large bold text needs 3:1.
constexpr double kHeadingContrast = 4.5;

// The legend's exponent stands raised in its own label; in one line of text
// it is a superscript.
std::string Raised(const std::string& exponent) {
    if (exponent == "2") return "²";
    if (exponent == "3") return "³";
    if (exponent == "4") return "⁴";
    return exponent;
}

// A grid line's x as the pupil reads it: a scan by tenths reaches 0.3 as
// 0.30000000000000004, and the table means 0.3.
float GridX(double line) { return ToFloat(std::nearbyint(10 * line) / 10); }

CurveInput InputOf(const GraphRow& row, int16_t axisMax) {
    CurveInput in;
    in.kind = row.kind;
    in.a = row.a, in.b = row.b, in.c = row.c, in.d = row.d;
    in.axisMax = axisMax;
    return in;
}

}  // namespace

ValueTable TableOf(const Model& model, const View& view) {
    ValueTable t;
    const Module1& m = model.m;
    const int graphs = std::min<int>(m.graphCount, kMaxGraphs);
    std::vector<CurveInput> inputs;
    for (int i = 0; i < graphs; ++i) {
        const auto k = static_cast<size_t>(i);
        const LegendLine& line = view.legend[k];
        t.columns.push_back({line.y + line.rhs + Raised(line.exponent), line.color,
                             ReadableShade(line.color, kTableBackground, kHeadingContrast)});
        inputs.push_back(InputOf(m.graphTable[k], m.axisMax));
    }
    for (const double line : GridOf(m.axisMax).lines) {
        const float x = GridX(line);
        TableRow row{PlainNumberText(x), {}};
        for (const CurveInput& in : inputs) {
            const std::optional<float> y = ValueAt(in, x);
            row.y.push_back(y ? PlainNumberText(*y) : text::kUndefined);
        }
        t.rows.push_back(std::move(row));
    }
    t.marked = view.tableMark < graphs ? view.tableMark : -1;
    return t;
}

std::string TabSeparated(const ValueTable& table) {
    std::string out = text::kTableX;
    for (const TableColumn& c : table.columns) out.append("\t").append(c.heading);
    out += "\n";
    for (const TableRow& r : table.rows) {
        out += r.x;
        for (const std::string& y : r.y) out.append("\t").append(y);
        out += "\n";
    }
    return out;
}

}  // namespace zu
