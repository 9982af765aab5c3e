/*
 * Works out the table of values with its readouts, both as shown and as spoken, and turns a
 * finished table into text for copying. Each graph is made exact once and then evaluated at each
 * grid line, so that columns, cells and changes all follow the graphs' order. Grid lines are
 * identified by whole tenths, which is also how the view records picked rows. The lines on change
 * and crossings borrow their names from the columns, so the columns have to be filled first.
 */
#include "program/Table.h"

#include <algorithm>
#include <cmath>

#include "plane/Plane.h"
#include "program/Kinds.h"
#include "program/Legend.h"
#include "program/Spoken.h"
#include "program/Texts.h"
#include "program/Values.h"
#include "state/Exact.h"

namespace zu {
namespace {

// The headings are text of the usual size: 4.5:1, where the legend's
// large bold text needs 3:1.
constexpr double kHeadingContrast = 4.5;
constexpr Color kBlack = 0x000000;

std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}

// "x が 1 から 3 まで増加するとき、…" for one graph.
Readout ChangeOf(const TableColumn& column, const ExactGraph& graph, int fromTenths, int toTenths) {
    // Tenths 10 and 30 stand for x = 1 and x = 3; for y = x² the growth of y is then 9 − 1 = 8 and
    // the rate 8 / 2 = 4.
    const Rational p = Tenths(fromTenths), q = Tenths(toTenths);
    const std::string range = "x が " + Written(p, Minus::Sign) + " から " + Written(q, Minus::Sign) + " まで増加するとき、";
    const std::string spokenRange = "x が " + Spoken(p) + " から " + Spoken(q) + " まで増加するとき、";
    Readout r{column.heading + "：" + range, column.spokenHeading + "、" + spokenRange, column.textColor};
    if (const std::optional<Change> c = ChangeBetween(graph, p, q)) {
        r.text += "y の増加量は " + Written(c->dy, Minus::Sign) + "、変化の割合は " + Written(c->rate, Minus::Sign);
        r.spoken += "y の増加量は " + Spoken(c->dy) + "、変化の割合は " + Spoken(c->rate) + "。";
    } else {
        r.text += text::kChangeUndefined;
        r.spoken += std::string(text::kChangeUndefined) + "。";
    }
    return r;
}

// "(4/3, 8/3)", or "約 (1.324718, 2.324718)" where neither is exact.
std::string PointText(const CrossingPoint& p) {
    const std::string about = "約 ";
    // One 約 covers the point only when both coordinates carry it; with a single approximate
    // coordinate the mark stays inside the brackets, so the exact one is not called approximate.
    if (p.x.rfind(about, 0) == 0 && p.y.rfind(about, 0) == 0)
        return about + "(" + p.x.substr(about.size()) + ", " + p.y.substr(about.size()) + ")";
    return "(" + p.x + ", " + p.y + ")";
}

Readout CrossingReadout(const PairCrossings& c, const std::vector<TableColumn>& columns) {
    const TableColumn& a = columns[static_cast<size_t>(c.first)];
    const TableColumn& b = columns[static_cast<size_t>(c.second)];
    Readout r{a.heading + " と " + b.heading + "：", a.spokenHeading + " と " + b.spokenHeading, kBlack};
    // Tested before the empty list, so that graphs lying on each other are not reported as failing
    // to cross when no points are listed for them.
    if (c.same) {
        r.text += text::kSame;
        r.spoken += " は" + std::string(text::kSame) + "。";
    } else if (c.points.empty()) {
        r.text += text::kNoCrossing;
        r.spoken += " は" + std::string(text::kNoCrossing) + "。";
    } else {
        std::vector<std::string> shown, said;
        for (const CrossingPoint& p : c.points) {
            shown.push_back(PointText(p));
            said.push_back("x = " + p.spokenX + "、y = " + p.spokenY);
        }
        r.text += Joined(shown, "、");
        r.spoken += " の交点は、" + Joined(said, " と、") + "。";
    }
    return r;
}

}  // namespace

ValueTable TableOf(const Model& model, const View& view, const std::vector<PairCrossings>& crossings) {
    ValueTable t;
    const Module1& m = model.m;
    const int graphs = std::clamp<int>(m.graphCount, 0, kMaxGraphs);
    std::vector<ExactGraph> exact;
    for (int i = 0; i < graphs; ++i) {
        const auto k = static_cast<size_t>(i);
        const GraphRow& row = m.graphTable[k];
        exact.push_back(ExactGraphOf(row));
        const KindDescriptor& kind = DescriptorOf(row.kind);
        const Color color = view.legend[k].color;
        t.columns.push_back({WrittenFormula(kind, row), SpokenFormula(kind, row), color,
                             ReadableShade(color, kTableBackground, kHeadingContrast)});
    }
    for (const double line : GridOf(m.axisMax).lines) {
        // The same integer gives the exact x and the key for the picked rows, so neither depends
        // on comparing floating-point values.
        const int tenths = TenthsOf(line);
        const Rational x = Tenths(tenths);
        const ValueTexts xt = TextsOf(x);
        TableRow row{xt.written, {}, xt.spoken, {}, false};
        row.picked = std::find(view.picked.begin(), view.picked.end(), tenths) != view.picked.end();
        for (const ExactGraph& g : exact) {
            const std::optional<Rational> y = ExactValueAt(g, x);
            // An undefined value still fills its cell: y[i] has to stay under columns[i], and a
            // skipped entry would shift the graphs after it to the left.
            ValueTexts yt = y ? TextsOf(*y) : ValueTexts{text::kUndefined, text::kUndefined, text::kUndefined, true};
            row.y.push_back(std::move(yt.written));
            row.spokenY.push_back(std::move(yt.spoken));
        }
        t.rows.push_back(std::move(row));
    }
    // A mark left on a graph that is no longer drawn becomes -1, so it cannot point past the last
    // column.
    t.marked = view.tableMark < graphs ? view.tableMark : -1;
    if (view.picked.size() == 2) {
        // Ordered here because rows may be picked in either order; the sentence speaks of x
        // increasing, so the smaller x must come first.
        const int p = std::min(view.picked[0], view.picked[1]), q = std::max(view.picked[0], view.picked[1]);
        for (size_t i = 0; i < exact.size(); ++i) t.changes.push_back(ChangeOf(t.columns[i], exact[i], p, q));
    }
    if (view.picked.size() == 1) {
        t.pickHelp = std::string(text::kPickedBefore) + Written(Tenths(view.picked[0]), Minus::Sign) + text::kPickedAfter;
    } else if (view.picked.empty()) {
        t.pickHelp = text::kPickHelp;
    }
    t.crossingsShown = view.crossingsShown;
    if (view.crossingsShown) {
        // Pairs naming a graph beyond those drawn are dropped, since CrossingReadout indexes the
        // columns without a check. Those kept are narrowed to the plane of the current maximum
        // before they are worded.
        for (const PairCrossings& c : crossings)
            if (c.first < graphs && c.second < graphs)
                t.crossings.push_back(CrossingReadout(WithinPlane(c, m.axisMax), t.columns));
        if (graphs < 2) t.crossings.push_back({text::kCrossingsNeedTwo, text::kCrossingsNeedTwo, kBlack});
    }
    return t;
}

// Rounds instead of truncating, so a line computed as 2.9999999 gives 30, where a plain cast would
// give 29 and miss the picked row.
int TenthsOf(double line) { return static_cast<int>(std::lround(10 * line)); }

std::string TabSeparated(const ValueTable& table) {
    std::string out = text::kTableX;
    for (const TableColumn& c : table.columns) out.append("\t").append(c.heading);
    out += "\n";
    for (const TableRow& r : table.rows) {
        out += r.x;
        for (const std::string& y : r.y) out.append("\t").append(y);
        out += "\n";
    }
    // Both lists hold only what the table shows: changes is empty unless two rows are picked,
    // crossings unless they are switched on.
    for (const Readout& r : table.changes) out.append(r.text).append("\n");
    for (const Readout& r : table.crossings) out.append(r.text).append("\n");
    return out;
}

}  // namespace zu
