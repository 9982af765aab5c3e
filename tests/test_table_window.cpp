#include <QScreen>
#include <QComboBox>
#include <QAbstractButton>
// The window 表 on the desktop: opened by Ctrl+T and from a legend line,
// following the run, read by Qt's accessibility cell by cell with both
// headers, copied whole by Ctrl+C, closed by Escape and its ×, and outside
// the main window's Tab order.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QTableView>

#include "entry/TableWindow.h"
#include "program/Layout.h"
#include "tests/WindowFixture.h"

namespace zu {
namespace {

class TableWindowTest : public test::WindowTest {
protected:
    TableWindow& Table() { return form.table(); }
    void Activate(QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
    }
    void CtrlT() {
        Activate(form);
        QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
    }
    QString Heading(int column) {
        return Table().model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    QString Cell(int row, int column) { return Table().model().index(row, column).data().toString(); }
    // The middle of a legend line, in the surface's pixels.
    QPoint LegendLine(int line) {
        return {layout::kLegendRhs.x + layout::kLegendRhs.w / 2, layout::kLegendTops[static_cast<size_t>(line)] + 16};
    }
};

TEST_F(TableWindowTest, CtrlTOpensItAndItFollowsTheRun) {
    Register(GraphKind::SquareLaw, 2);
    EXPECT_FALSE(Table().isVisible());
    CtrlT();
    ASSERT_TRUE(Table().isVisible());
    EXPECT_EQ(Table().windowTitle(), "表");
    EXPECT_EQ(Table().model().rowCount(), 27);  // -13..13
    EXPECT_EQ(Table().model().columnCount(), 1);
    EXPECT_EQ(Heading(0), "y = 2x²");
    EXPECT_EQ(Table().model().headerData(16, Qt::Vertical, Qt::DisplayRole).toString(), "3");
    EXPECT_EQ(Cell(16, 0), "18");
    // Every column in sight when it opens.
    EXPECT_LE(Table().view().horizontalHeader()->length(), Table().view().viewport()->width());

    Register(GraphKind::InverseProportional, 6);
    EXPECT_EQ(Table().model().columnCount(), 2);
    EXPECT_EQ(Cell(13, 1), "定義されない");
    Click("Command9");  // 拡大: to 12
    EXPECT_EQ(Table().model().rowCount(), 25);
    Click("Command8");  // the oldest erased, at the same maximum
    EXPECT_EQ(Table().model().columnCount(), 1);
    EXPECT_EQ(Heading(0), "y = 6/x");
    EXPECT_EQ(Cell(0, 0), "-0.5");
}

TEST_F(TableWindowTest, ALegendLineWithAGraphOpensItMarked) {
    Register(GraphKind::Proportional, 1);
    Register(GraphKind::Proportional, 2);
    QTest::mouseClick(&form.pict(), Qt::LeftButton, {}, LegendLine(5));  // no graph there
    EXPECT_FALSE(Table().isVisible());
    QTest::mouseClick(&form.pict(), Qt::LeftButton, {}, LegendLine(1));
    ASSERT_TRUE(Table().isVisible());
    EXPECT_EQ(Table().model().Table().marked, 1);
    EXPECT_TRUE(Table().view().selectionModel()->isColumnSelected(1, {}));
    EXPECT_FALSE(Table().view().selectionModel()->isColumnSelected(0, {}));
    // On its exponent too, which stands in a label of its own.
    Table().close();
    Register(GraphKind::SquareLaw, 3);
    QLabel* exponent = Find<QLabel>("Label8(2)");
    ASSERT_EQ(exponent->text(), "2");
    QTest::mouseClick(exponent, Qt::LeftButton, {}, exponent->rect().center());
    ASSERT_TRUE(Table().isVisible()) << "a click on the exponent";
    EXPECT_EQ(Table().model().Table().marked, 2);
    // The click drew nothing: a sketch needs a move.
    EXPECT_EQ(Count(OpKind::DrawLine) + Count(OpKind::DrawCircle), 0u);
    // A right click on a legend line redraws, as anywhere on the plane.
    Table().close();
    QTest::mouseClick(&form.pict(), Qt::RightButton, {}, LegendLine(0));
    EXPECT_FALSE(Table().isVisible());
}

// A zoom brings wider values and a new model: the columns fit them, and the
// mark stays.
TEST_F(TableWindowTest, AZoomKeepsTheMarkAndWidensTheColumns) {
    Register(GraphKind::Proportional, 1);
    Register(GraphKind::FourthPowerLaw, 3);
    QTest::mouseClick(&form.pict(), Qt::LeftButton, {}, LegendLine(1));
    ASSERT_TRUE(Table().isVisible());
    P().PickMaximum("50");
    EXPECT_EQ(Cell(0, 1), "18750000");
    EXPECT_TRUE(Table().view().selectionModel()->isColumnSelected(1, {}));
    EXPECT_GT(Table().view().columnWidth(1), QFontMetrics(Table().view().font()).horizontalAdvance("18750000"));
}

TEST_F(TableWindowTest, ScreenReadersNameEachCellByItsHeaders) {
    Register(GraphKind::Linear, 2, -3);
    CtrlT();
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&Table().view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), "表");
    QAccessibleTableInterface* table = view->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 27);
    EXPECT_EQ(table->columnCount(), 1);
    QAccessibleInterface* cell = table->cellAt(15, 0);  // x = 2
    ASSERT_NE(cell, nullptr);
    // Its value with its x and its graph, a fraction as one number: Qt 6.4
    // gives no header cells over AT-SPI, and Orca says the name.
    EXPECT_EQ(cell->text(QAccessible::Name), "x が 2 のとき、y = 2 x − 3 は 1");
    QAccessibleTableCellInterface* c = cell->tableCellInterface();
    ASSERT_NE(c, nullptr);
    const auto rows = c->rowHeaderCells(), columns = c->columnHeaderCells();
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(columns.size(), 1);
    EXPECT_EQ(rows[0]->text(QAccessible::Name), "2");
    EXPECT_EQ(columns[0]->text(QAccessible::Name), "y = 2 x − 3");
    // The header cells are made for the asking and owned by nobody.
    for (QAccessibleInterface* h : rows + columns) QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(h));
}

// A click, a Shift+click and Space pick rows; the rates of change stand
// under the table, and 交点 lists the crossings; the picked rows are shaded.
TEST_F(TableWindowTest, RowsPickedByMouseAndKeysGiveTheRatesAndTheCrossings) {
    P().DialogShown(GraphKind::Proportional);
    P().DialogOk(GraphKind::Proportional, {"2"});
    P().DialogShown(GraphKind::Linear);
    P().DialogOk(GraphKind::Linear, {"-1", "4"});
    CtrlT();
    ASSERT_TRUE(Table().isVisible());
    QTableView& v = Table().view();
    auto cellAt = [&](int row) { return v.visualRect(Table().model().index(row, 0)).center(); };
    const int one = 14, three = 16;  // x = 1 and x = 3 at 13
    v.scrollTo(Table().model().index(three, 0));
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, cellAt(one));
    EXPECT_EQ(P().Shows().picked, std::vector<int>{10});
    QTest::mouseClick(v.viewport(), Qt::LeftButton, Qt::ShiftModifier, cellAt(three));
    EXPECT_EQ(P().Shows().picked, (std::vector<int>{10, 30}));
    EXPECT_TRUE(Table().changes().isVisible());
    EXPECT_TRUE(Table().changes().text().contains("y = 2x：x が 1 から 3 まで増加するとき、y の増加量は 4、変化の割合は 2"))
        << Table().changes().text().toStdString();
    EXPECT_TRUE(Table().changes().accessibleName().contains("変化の割合は −1。"));
    EXPECT_EQ(Table().model().data(Table().model().index(one, 0), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xFF, 0xEE, 0xAA));
    EXPECT_FALSE(Table().model().data(Table().model().index(one + 1, 0), Qt::BackgroundRole).isValid());
    // Space on one row, then on another.
    v.setFocus();
    v.setCurrentIndex(Table().model().index(13, 0));
    QTest::keyClick(&v, Qt::Key_Space);
    EXPECT_EQ(P().Shows().picked, std::vector<int>{0});
    QTest::keyClick(&v, Qt::Key_Down);
    QTest::keyClick(&v, Qt::Key_Down);
    QTest::keyClick(&v, Qt::Key_Space);
    EXPECT_EQ(P().Shows().picked, (std::vector<int>{0, 20}));
    // 交点 shows where y = 2x and y = -x + 4 cross, and hides it again.
    EXPECT_FALSE(Table().crossings().isVisible());
    QTest::mouseClick(&Table().crossingsButton(), Qt::LeftButton);
    EXPECT_TRUE(Table().crossingsButton().isChecked());
    ASSERT_TRUE(Table().crossings().isVisible());
    EXPECT_TRUE(Table().crossings().text().contains("y = 2x と y = −x + 4：(4/3, 8/3)"))
        << Table().crossings().text().toStdString();
    EXPECT_TRUE(Table().crossings().accessibleName().contains("x = 3 分の 4、y = 3 分の 8"));
    QTest::mouseClick(&Table().crossingsButton(), Qt::LeftButton);
    EXPECT_FALSE(Table().crossings().isVisible());
    // Every line under the table is in sight, none cut off.
    EXPECT_LE(Table().changes().geometry().bottom(), Table().height());
}

TEST_F(TableWindowTest, CtrlCCopiesTheWholeTableAndEscapeClosesIt) {
    Register(GraphKind::Proportional, 3);
    CtrlT();
    Activate(Table());
    QTest::keySequence(&Table().view(), QKeySequence::Copy);
    ASSERT_EQ(ui.texts.size(), 1u) << ui.copied.size() << " " << (QApplication::activeWindow() == &Table());
    EXPECT_TRUE(ui.texts[0].starts_with("ｘ\ty = 3x\n-13\t-39\n")) << ui.texts[0];
    EXPECT_TRUE(ui.copied.empty()) << "no picture copied";
    EXPECT_EQ(Find<QLabel>("Notice")->text(), "表をコピーしました。");
    QTest::keyClick(&Table().view(), Qt::Key_Escape);
    EXPECT_FALSE(Table().isVisible());
    EXPECT_FALSE(P().Shows().tableShown);
    // The main window's Ctrl+C still copies the picture.
    Activate(form);
    QTest::keySequence(&form, QKeySequence::Copy);
    EXPECT_EQ(ui.copied.size(), 1u);
    EXPECT_EQ(ui.texts.size(), 1u);
    // Its × closes it too, and the program knows.
    CtrlT();
    ASSERT_TRUE(Table().isVisible());
    Table().close();
    EXPECT_FALSE(P().Shows().tableShown);
}

TEST_F(TableWindowTest, TakesNoPlaceInTheWindowsTabOrder) {
    CtrlT();
    Activate(form);
    Find("Option2")->setFocus();
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        EXPECT_NE(f->window(), &Table()) << "Tab reached the table";
        EXPECT_EQ(f->window(), &form);
    }
}

// Each column's heading shows its graph's own colour as a stroke under the
// formula, so that olive's and yellow's headings (shades close on white) are
// told apart.
TEST_F(TableWindowTest, EachHeadingHasAStrokeOfItsGraphsColour) {
    std::vector<Color> pens;
    for (int i = 0; i < 10; ++i) {
        log.ops.clear();
        Register(GraphKind::Proportional, static_cast<float>(i + 1));
        Color pen = 0;
        for (const Op& op : log.ops)
            if (op.kind == OpKind::SetPenColor && *op.color != 0) pen = *op.color;
        pens.push_back(pen);
    }
    CtrlT();
    ASSERT_TRUE(Table().isVisible());
    QHeaderView* header = Table().view().horizontalHeader();
    const QImage shot = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shot.devicePixelRatio();
    for (int column = 0; column < 10; ++column) {
        SCOPED_TRACE(column);
        const int x0 = header->sectionViewportPosition(column), w = header->sectionSize(column);
        if (x0 + w > header->width()) break;  // scrolled out of sight
        // The bottom rows of the section: somewhere a run in the graph's colour
        // at least half the heading wide.
        int longest = 0;
        for (int y = static_cast<int>(shot.height() - 8 * dpr); y < shot.height(); ++y) {
            int run = 0;
            for (int x = static_cast<int>(x0 * dpr); x < static_cast<int>((x0 + w) * dpr); ++x) {
                run = (shot.pixel(x, y) & 0xFFFFFFU) == pens[static_cast<size_t>(column)] ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        EXPECT_GE(longest, static_cast<int>(w * dpr / 2)) << "no stroke of " << std::hex << pens[static_cast<size_t>(column)];
    }
}

// On a screen with no room beside or below the window (the test's screen is
// the window's size), the table lies over the plane's left part: never over
// a button, the combo box or the legend.
TEST_F(TableWindowTest, WithoutRoomItCoversNoControl) {
    for (int i = 0; i < 8; ++i) Register(GraphKind::Proportional, static_cast<float>(i + 1));
    CtrlT();
    ASSERT_TRUE(Table().isVisible());
    const QRect table = Table().frameGeometry();
    const QRect screen = Table().screen()->availableGeometry();
    if (screen.contains(form.frameGeometry())) {
        EXPECT_TRUE(screen.contains(table)) << "on the screen";
    }
    int checked = 0;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             w->objectName().startsWith("Label6(") || w->objectName().startsWith("Label7(");
        if (!control || !w->isVisible() || w->window() != &form) continue;
        ++checked;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        EXPECT_FALSE(table.intersects(r)) << w->objectName().toStdString() << " is under the table";
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace zu
