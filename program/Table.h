#pragma once
// The table of values: a row for each grid line of the plane, a column for
// each graph drawn, headed by its formula as typed. Its values are exact,
// from the coefficients as typed. Two rows picked give each graph's rate of
// change between them; 交点 lists where each pair of graphs cross. Both
// fronts show it as it is worked out here, and copy it as the text this
// gives.

#include <string>
#include <vector>

#include "canvas/Surface.h"
#include "program/Crossings.h"
#include "program/Model.h"
#include "program/View.h"

namespace zu {

// The page the table's cells stand on.
inline constexpr Color kTableBackground = 0xFFFFFF;

struct TableColumn {
    std::string heading;        // the formula as typed: "y = 1/3 x²"
    std::string spokenHeading;  // "y = 3 分の 1 x の 2 乗"
    Color color = 0;            // the graph's
    Color textColor = 0;        // the heading's, a shade that reads 4.5:1 on the table's white
    bool operator==(const TableColumn&) const = default;
};

struct TableRow {
    std::string x;                    // the grid line's x
    std::vector<std::string> y;       // one a column: the value, or 定義されない
    std::string spokenX;              // the same said: "−0.5"
    std::vector<std::string> spokenY; // "3 分の 4"
    bool picked = false;              // one of the two rows the rate of change is read between
    bool operator==(const TableRow&) const = default;
};

// A line of text under the table, and the same said.
struct Readout {
    std::string text, spoken;
    Color color = 0;  // the text's; black for one about two graphs
    bool operator==(const Readout&) const = default;
};

struct ValueTable {
    std::vector<TableColumn> columns;
    std::vector<TableRow> rows;
    int marked = -1;  // the column picked by its legend line, or -1
    // What picking rows does, or what is picked so far.
    std::string pickHelp;
    // Once two rows are picked, each graph's change between them.
    std::vector<Readout> changes;
    // 交点, while shown: for each pair of graphs where they cross.
    bool crossingsShown = false;
    std::vector<Readout> crossings;
    bool operator==(const ValueTable&) const = default;
};

// The graphs of `model`, with what `view` picks and shows of them; the
// crossings are read only while 交点 is shown.
ValueTable TableOf(const Model& model, const View& view, const std::vector<PairCrossings>& crossings);

// A grid line's x in tenths: the rows are picked by it.
int TenthsOf(double line);

// Tab-separated, a header row first, a line each: for a spreadsheet. The
// rates of change and crossings shown follow, a line each.
std::string TabSeparated(const ValueTable& table);

}  // namespace zu
