// Bad and extreme input through the real handlers: every road must end, keep
// the state whole and draw only finite marks.
#include <cfloat>

#include "state/NumberText.h"
#include "tests/WindowFixture.h"

namespace zu {
namespace {

class Robustness : public test::DialogTest {
protected:
    // The invariants that hold whenever no handler runs.
    void ExpectSound() {
        const Module1& m = M();
        EXPECT_GE(m.graphCount, 0);
        EXPECT_LE(m.graphCount, 10);
        EXPECT_FALSE(m.dialogCancelled);
        EXPECT_GE(m.axisMax, 1);
        EXPECT_LE(m.axisMax, 50);
        EXPECT_FALSE(F().redrawing);
        EXPECT_EQ(m.graphTable[10], GraphRow{});
        for (int i = 0; i < 10; ++i) EXPECT_EQ(form.legend().Text(i).y.empty(), i >= m.graphCount) << i;
        for (const Op& op : log.ops)
            for (float v : op.v) EXPECT_FALSE(std::isnan(v)) << op.Describe();
    }
    void Accept(const char* button, const std::vector<QString>& boxes) {
        WithDialog(button, [&](QDialog& d) {
            for (size_t i = 0; i < boxes.size(); ++i)
                if (QLineEdit* box = Box(d, static_cast<int>(i) + 1)) box->setText(boxes[i]);
            d.findChild<QPushButton*>("Command1")->click();
        });
    }
};

// A coefficient far beyond the float range is refused where it is typed; the
// largest float itself is drawn without a mark out of place and written into
// the legend in full.
TEST_F(Robustness, HugeCoefficient) {
    WithDialog("Command3", [&](QDialog& d) {
        Box(d, 1)->setText(QString(400, '7'));
        d.findChild<QPushButton*>("Command1")->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(ui.warnings.size(), 1U);
        EXPECT_NE(ui.warnings[0].text.find("大きすぎます。"), std::string::npos);
        Box(d, 1)->setText("3.4028235E+38");
        d.findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_EQ(M().graphTable[0].a, FLT_MAX);
    EXPECT_EQ(form.legend().Text(0).rhs, " 3.4028235E+38χ");
    ExpectSound();
}

TEST_F(Robustness, ZeroForEveryKindInBothModes) {
    for (const char* mode : {"Option2", "Option1"}) {
        Click(mode);
        for (const KindDescriptor& k : Kinds()) {
            SCOPED_TRACE(k.button);
            Accept(k.button, {"0", "0", "0", "0"});
            ExpectSound();
            Click("Command8");
        }
    }
    Accept("Command5", {"500", "1"});
    Accept("Command5", {"-500", "-1"});
    EXPECT_EQ(form.legend().Text(1).rhs, "- 500χ- 1");
    ExpectSound();
}

// Far past the presses a lesson makes, at 1 and at 50: thirty presses leave
// the steps below the spacing of floats at the plane's edge, so the sweep's
// counter stalls; every press still ends and counts.
TEST_F(Robustness, PressesPastTheStalledStep) {
    for (const char* max : {"1", "50"}) {
        Click("Command8");
        P().PickMaximum(max);
        Click("Option1");
        Accept("Command3", {"1"});
        for (int i = 0; i < 29; ++i) Click("Command1");
        EXPECT_EQ(F().straightStep, static_cast<float>(std::atof(max) / 5.0 / std::ldexp(1.0, 30)));
        log.ops.clear();
        Click("Command1");
        EXPECT_EQ(M().graphTable[0].passes, 31);
        EXPECT_LE(Count(OpKind::DrawCircle), 1U) << "the counter no longer moves";
        EXPECT_TRUE(PointButton()->isEnabled());
        ExpectSound();
    }
}

TEST_F(Robustness, CommandsWithNothingToDo) {
    Click("Command8");  // erase with no graph
    Click("Option1");
    P().PlotPoints();  // the point button's operation with no graph
    EXPECT_EQ(M().graphCount, 0);
    for (int i = 0; i < 10; ++i) Accept("Command3", {QString::number(i)});
    Click("Command4");  // the eleventh
    EXPECT_EQ(ui.warnings.size(), 1U);
    ExpectSound();
    for (int i = 0; i < 12; ++i) Click("Command8");
    EXPECT_EQ(M().graphCount, 0);
    P().PlotPoints();
    ExpectSound();
}

// Enter, Esc and Tab on every control of every dialog, then the frame.
TEST_F(Robustness, KeysOnEveryControlOfEveryDialog) {
    for (const KindDescriptor& k : Kinds()) {
        const DialogDesign& design = k.dialog;
        const char* button = k.button;
        for (const char* control : design.tabOrder) {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
                SCOPED_TRACE(std::string(design.name) + " " + control + " " + std::to_string(key));
                const int before = M().graphCount;
                WithDialog(button, [&](QDialog& d) {
                    d.findChild<QWidget*>(control)->setFocus();
                    Key(d, key);
                    if (d.isVisible()) d.close();
                });
                EXPECT_LE(M().graphCount, before + 1);
                ExpectSound();
                if (M().graphCount == 10) Click("Command8");
            }
        }
    }
}

}  // namespace
}  // namespace zu
