#pragma once
// The window 表 on the screen: the program's table of values in a table
// view, its x values as row headers and the formulas as column headers, so
// that a screen reader names every cell by both; under it the rate of
// change between two rows picked (a click and a Shift+click, or Space on
// each), and 交点, where each pair of graphs cross. It goes with the main
// window but takes no place in its Tab order; Escape or its × closes it.

#include <QAbstractTableModel>
#include <array>
#include <QWidget>

#include "program/Program.h"
#include "program/Table.h"

class QLabel;
class QPushButton;
class QTableView;

namespace zu {

class TableModel : public QAbstractTableModel {
public:
    // The graph's own colour, for a column's heading.
    static constexpr int kGraphColorRole = Qt::UserRole + 1;
    // False when the table is the one shown already.
    bool Set(const ValueTable& table);
    const ValueTable& Table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ValueTable table_;
};

class TableWindow : public QWidget {
    Q_OBJECT
public:
    TableWindow(Program& program, QWidget* owner);
    ~TableWindow() override;

    // What the program shows: the table, brought forward when it was asked
    // for again; or nothing.
    void Show(const View& view, const ValueTable& table);
    QTableView& view() { return *view_; }
    const TableModel& model() const { return model_; }
    QPushButton& crossingsButton() { return *crossingsButton_; }
    QLabel& changes() { return *changes_; }
    QLabel& crossings() { return *crossings_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Mark(int column, bool bringIntoSight);
    void FitSize();
    void PlaceCorner();
    void ShowReadouts(const ValueTable& table);

    Program& program_;
    TableModel model_;
    QTableView* view_;
    QLabel* corner_;
    QLabel* help_;
    QLabel* changes_;
    QPushButton* crossingsButton_;
    QLabel* crossings_;
    unsigned asked_ = 0;
    std::array<size_t, 3> under_{};  // the lines under the table, as last laid out
};

}  // namespace zu
