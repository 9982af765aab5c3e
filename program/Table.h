#pragma once
// The table of values: a row for each grid line of the plane, a column for
// each graph drawn, headed by its legend line. Both fronts show it as it is
// worked out here, and copy it as the text this gives.

#include <string>
#include <vector>

#include "canvas/Surface.h"
#include "program/Model.h"
#include "program/View.h"

namespace zu {

// The page the table's cells stand on.
inline constexpr Color kTableBackground = 0xFFFFFF;

struct TableColumn {
    std::string heading;  // the legend line, its exponent raised: "ｙ＝2χ²"
    Color color = 0;      // the graph's
    Color textColor = 0;  // the heading's, a shade that reads 4.5:1 on the table's white
    bool operator==(const TableColumn&) const = default;
};

struct TableRow {
    std::string x;               // the grid line's x
    std::vector<std::string> y;  // one a column: the value, or 定義されない
    bool operator==(const TableRow&) const = default;
};

struct ValueTable {
    std::vector<TableColumn> columns;
    std::vector<TableRow> rows;
    int marked = -1;  // the column picked by its legend line, or -1
    bool operator==(const ValueTable&) const = default;
};

// The graphs of `model` with the legend lines `view` shows for them. y is
// the value the drawing computes, also beyond the plane.
ValueTable TableOf(const Model& model, const View& view);

// Tab-separated, a header row first, a line each: for a spreadsheet.
std::string TabSeparated(const ValueTable& table);

}  // namespace zu
