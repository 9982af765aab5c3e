/*
 * Checks the main window from its first state to its keyboard use, and the pieces around start-up:
 * Japanese texts and fonts, the scale and the command line. StartUp builds a fresh Form1 on a
 * FakeUi for each test, then reads widgets by object name and pixels from the picture's image. The
 * WindowTest and DialogTest cases send clicks and keys, then look at the program's state, the
 * focus or grabbed images. The scale and command-line cases need no window: they run tables of
 * inputs through functions that return their outcome as a value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/Form1.h"
#include "tests/FakeUi.h"
#include "tests/WindowFixture.h"
#include "toolkit/Japanese.h"
#include "app/CommandLine.h"
#include "toolkit/Scale.h"
#include "toolkit/Pict.h"
#include "tests/support/RecordingSurface.h"

namespace zu {
namespace {

class StartUp : public ::testing::Test {
protected:
    // Declared before the form, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the form never outlives its ui.
    test::FakeUi ui;
    Form1 form{ui};

    // Looks through all descendants of the form, not just its direct children. A missing name
    // records a failure but null is still returned, so a caller that must not go on asserts on the
    // result, as Layout does.
    template <typename T = QWidget>
    T* Find(const char* name) {
        T* w = form.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The colour at window pixel (x, y) of the surface, at any device pixel ratio.
    QRgb Pixel(int x, int y) {
        const QImage& image = form.pict().Image();
        // The image is indexed in device pixels: at a ratio of 2, window pixel 261 is read at
        // column 522. The mask drops the alpha byte so that results compare with plain 0xRRGGBB
        // literals.
        const qreal dpr = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr)).rgb() & 0xFFFFFFU;
    }
};

TEST_F(StartUp, StateAfterLoad) {
    const Module1& m = form.program().State().m;
    EXPECT_EQ(m.graphCount, 0);
    EXPECT_EQ(m.axisMax, 13);
    EXPECT_EQ(m.drawMode, DrawMode::Lines);
    EXPECT_EQ(m.colorCursor, 0);
    EXPECT_EQ(m.coefA, 1);
    EXPECT_EQ(m.coefD, 1);
    EXPECT_EQ(form.program().State().f.lastSketchX, kNoStroke);
    for (const GraphRow& row : m.graphTable) EXPECT_EQ(row, GraphRow{});
}

TEST_F(StartUp, ControlsShowTheirStartValues) {
    EXPECT_EQ(form.windowTitle(), "ズヒョロ(x.Korabu)");
    EXPECT_EQ(Find<QComboBox>("Combo1")->currentText(), "13");
    EXPECT_EQ(Find<QComboBox>("Combo1")->count(), 11);
    EXPECT_TRUE(Find<QRadioButton>("Option2")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("Option1")->isChecked());
    auto* point = Find<QPushButton>("Command1");
    // isHidden reads the button's own flag. isVisible would also be false merely because a parent
    // is not on screen, and would prove nothing here.
    EXPECT_TRUE(point->isHidden());
    EXPECT_FALSE(point->isEnabled());
    EXPECT_EQ(point->text(), "点を打つ");
    EXPECT_TRUE(Find<QLabel>("Label5")->text().isEmpty());
    for (int i = 0; i < 10; ++i) {
        for (const char* array : {"Label6", "Label7", "Label8"}) {
            // Gives "Label6(0)" to "Label8(9)". The array has to stay a named local, since Find
            // receives a pointer into its buffer.
            const QByteArray name = QByteArray(array) + "(" + QByteArray::number(i) + ")";
            auto* l = Find<QLabel>(name.constData());
            EXPECT_TRUE(l->text().isEmpty());
            EXPECT_EQ(l->parentWidget(), &form.pict());
            EXPECT_EQ(l->palette().color(QPalette::Window), QColor(0xFF, 0xE0, 0xC0));
            // QLabel guesses the format by default, so text that looks like markup would be
            // rendered as rich text. Plain text shows each character as it is.
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
        }
    }
}

// Every control at its pixel place, relative to its parent.
TEST_F(StartUp, Layout) {
    struct Place {
        const char* name;
        const char* parent;
        QRect geometry;
        // Null where no caption is compared, such as the picture and the combo box; only the
        // parent and the geometry count there.
        const char* caption;
    };
    const Place places[] = {
        {"Frame3", "Form1", {664, 8, 121, 89}, "グラフの描き方"},
        {"Frame2", "Form1", {664, 104, 121, 273}, "グラフの選択"},
        {"Frame1", "Form1", {664, 384, 121, 145}, "グラフの大きさ"},
        {"Command12", "Form1", {728, 536, 56, 33}, "終了"},
        {"Command11", "Form1", {664, 536, 57, 33}, "印刷"},
        {"Pict", "Form1", {5, 35, 653, 533}, nullptr},
        {"Label3", "Form1", {272, 16, 17, 17}, "ｙ"},
        {"Label1", "Form1", {16, 0, 180, 31}, "ズヒョロ"},
        {"Command1", "Frame3", {96, 16, 25, 65}, "点を打つ"},
        {"Option2", "Frame3", {8, 24, 97, 25}, "線で描く"},
        {"Option1", "Frame3", {8, 48, 97, 25}, "点で描く"},
        {"Command3", "Frame2", {8, 24, 51, 41}, "中１Ａ"},
        {"Command4", "Frame2", {64, 24, 51, 41}, "中１Ｂ"},
        {"Command5", "Frame2", {16, 72, 89, 33}, "中２"},
        {"Command6", "Frame2", {16, 112, 89, 33}, "中３"},
        {"Command13", "Frame2", {40, 152, 43, 33}, "発展Ａ"},
        {"Command14", "Frame2", {16, 192, 43, 33}, "発展Ｂ"},
        {"Command7", "Frame2", {64, 192, 41, 33}, "発展Ｃ"},
        {"Command8", "Frame2", {8, 232, 105, 33}, "グラフ消去"},
        {"Command9", "Frame1", {16, 24, 91, 25}, "拡大"},
        {"Command10", "Frame1", {16, 56, 89, 25}, "縮小"},
        {"Label2", "Frame1", {16, 88, 57, 19}, "最大値"},
        {"Combo1", "Frame1", {24, 112, 81, 27}, nullptr},
        {"Label4", "Pict", {520, 248, 17, 25}, "ｘ"},
        {"Label7(0)", "Pict", {528, 24, 33, 33}, nullptr},
        {"Label6(4)", "Pict", {560, 184, 73, 33}, nullptr},
        {"Label8(5)", "Pict", {632, 312, 9, 33}, nullptr},
        {"Label6(9)", "Pict", {560, 472, 73, 33}, nullptr},
    };
    EXPECT_EQ(form.size(), QSize(792, 573));
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        QWidget* w = Find(p.name);
        // Stops the whole test, since the next line dereferences the widget; the trace names the
        // entry that was being checked.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), p.parent);
        EXPECT_EQ(w->geometry(), p.geometry);
        if (!p.caption) continue;
        // Find returned a plain QWidget, so the caption is fetched by what the widget turns out to
        // be. The three classes are unrelated and at most one cast succeeds. A widget of another
        // kind would leave the string empty and fail against its expected caption.
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) caption = g->title();
        EXPECT_EQ(caption, p.caption);
    }
}

TEST_F(StartUp, FontsAreTheJapaneseOnes) {
    EXPECT_EQ(Find("Label1")->font().family(), "ＭＳ Ｐゴシック");
    // font() gives the family that was asked for, while QFontInfo gives the one Qt really found.
    // The pair shows that the requested name stays on the widget and resolves to an IPA font,
    // which must be available for this test to pass.
    EXPECT_EQ(QFontInfo(Find("Label1")->font()).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(Find("Label6(0)")->font()).family(), "IPAGothic");
    EXPECT_DOUBLE_EQ(Find("Combo1")->font().pointSizeF(), 14.25);
    EXPECT_TRUE(Find("Frame1")->font().bold());
}

TEST_F(StartUp, PlaneIsDrawnForThirteen) {
    // At 13 the y axis (x = 0) stands 13/32.5 of the way across, the x axis
    // (y = 0) 13/26.13 of the way down.
    const int axisX = static_cast<int>(std::lround(653 * 13 / 32.5));
    // The two positions come to 261.2 and 265.17, so the axes are looked for at column 261 and row
    // 265.
    const int axisY = static_cast<int>(std::lround(533 * 13 / 26.13));
    EXPECT_EQ(Pixel(axisX, 100), 0x000000U);
    EXPECT_EQ(Pixel(100, axisY), 0x000000U);
    // The grid's right edge, x = 13, lies 26/32.5 of the way across, near column 522, so column
    // 600 is well past it.
    EXPECT_EQ(Pixel(600, 100), 0xFFFFFFU);  // right of the grid: legend strip
    // One unit is 653 / 32.5, about 20 pixels, so 10 pixels beside the axis falls midway between x
    // = 0 and x = 1.
    EXPECT_EQ(Pixel(axisX + 10, 100), 0xFFFFFFU);  // inside a grid cell
}

// On a HiDPI screen (QT_SCALE_FACTOR=2 in the test run that sets it) the
// image has a pixel per device pixel, while sizes stay in window pixels.
TEST_F(StartUp, SurfaceKeepsOnePixelPerDevicePixel) {
    const QImage& image = form.pict().Image();
    const qreal dpr = form.pict().devicePixelRatioF();
    EXPECT_EQ(image.devicePixelRatio(), dpr);
    EXPECT_EQ(image.size(), QSize(653, 533) * dpr);
    EXPECT_EQ(form.pict().size(), QSize(653, 533));
    // The x axis is 4 window pixels wide: 4 x dpr device pixels of black (at
    // x = -7.5, between two grid lines).
    const int axisY = static_cast<int>(std::lround(533 * 13 / 26.13 * dpr));
    int black = 0;
    // The 17 rows around the axis hold its full width, 4 pixels at a ratio of 1 and 8 at a ratio
    // of 2. The next grid line is about 20 window pixels away, so it cannot add to the count.
    for (int y = axisY - 8; y <= axisY + 8; ++y) black += (image.pixel(static_cast<int>(110 * dpr), y) & 0xFFFFFF) == 0;
    EXPECT_EQ(black, static_cast<int>(4 * dpr));
}

// The fake ui counts requests to quit and the process goes on, so the same form can be closed
// after the button was clicked. Both ways out must ask exactly once, hence 1 and then 2.
TEST_F(StartUp, ExitAndFrameCloseQuit) {
    Find<QPushButton>("Command12")->click();
    EXPECT_EQ(ui.quits, 1);
    form.close();
    EXPECT_EQ(ui.quits, 2);
}

}  // namespace
}  // namespace zu

namespace zu {
namespace {

// Qt's own boxes and dialogs speak Japanese, whatever the locale.
TEST(Japanese, QtsOwnDialogsSpeakIt) {
    QMessageBox box(QMessageBox::Warning, "お願い", "x", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "キャンセル");
    QInputDialog input;
    input.setLabelText("名前を入力してください。");
    // QInputDialog creates its child widgets lazily, so it is shown before its buttons are
    // collected.
    input.show();
    QStringList buttons;
    for (QPushButton* b : input.findChildren<QPushButton*>()) buttons << b->text();
    input.hide();
    EXPECT_TRUE(buttons.contains("キャンセル")) << buttons.join(",").toStdString();
    QFileDialog files(nullptr, "PDFとして保存");
    // A native dialog would be drawn by the platform, and its texts could not be read from child
    // widgets.
    files.setOption(QFileDialog::DontUseNativeDialog);
    // Save mode is what gives the accepting button the "保存" looked for below.
    files.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (QLabel* l : files.findChildren<QLabel*>()) labels << l->text();
    for (QPushButton* b : files.findChildren<QPushButton*>()) labels << b->text();
    const QString all = labels.join("|");
    // The English labels are searched for as well, because one translated button would not show
    // that the rest of the dialog is translated.
    EXPECT_FALSE(all.contains("Look in")) << all.toStdString();
    EXPECT_FALSE(all.contains("File name")) << all.toStdString();
    EXPECT_TRUE(all.contains("キャンセル")) << all.toStdString();
    EXPECT_TRUE(all.contains("保存")) << all.toStdString();
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
}

TEST(Japanese, TheFontsAreThere) { EXPECT_TRUE(HasJapaneseFont()); }

}  // namespace
}  // namespace zu

namespace zu {
namespace {

using test::DialogTest;
using test::WindowTest;

// Tab follows the layout from the top; the point button only where shown.
TEST_F(WindowTest, TabFollowsTheLayout) {
    form.activateWindow();
    // activateWindow only asks the window system, which may answer late or not at all. This call
    // makes the form active within Qt at once, so focus and keys reach it.
    QApplication::setActiveWindow(&form);
    auto walk = [&] {
        // The walk starts at the checked radio button, because Tab stops only at the checked one
        // of an exclusive group.
        Find(M().drawMode == DrawMode::Lines ? "Option2" : "Option1")->setFocus(Qt::TabFocusReason);
        QStringList seen;
        // The window has 15 stops while the point button is hidden, so 17 steps also show that the
        // focus wraps from the picture back to the start.
        for (int i = 0; i < 17; ++i) {
            QWidget* focused = form.focusWidget();
            if (!focused) break;
            seen << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        return seen;
    };
    EXPECT_EQ(walk(), (QStringList{"Option2", "Command3", "Command4", "Command5", "Command6", "Command13",
                                    "Command14", "Command7", "Command8", "Command9", "Command10", "Combo1",
                                    "Command11", "Command12", "Pict", "Option2", "Command3"}));
    Click("Option1");
    Register(GraphKind::Proportional, 1);
    Click("Command1");
    const QStringList points = walk();
    // With points chosen, the point button takes its place straight after the radio button. The
    // first three stops are enough to show it.
    EXPECT_EQ(points.mid(0, 3), (QStringList{"Option1", "Command1", "Command3"})) << points.join(" ").toStdString();
}

using test::Contrast;

// The pixels of `w` that its focus changes to a colour at least 3:1 against
// what they showed before: the focus mark. The focus comes by the mouse, as
// in a lesson; the mark must show all the same.
int MarkPixels(QWidget& w) {
    // Grabs the widget without and with focus and counts the pixels that differ clearly. Focus is
    // cleared first because the widget may already hold it, and then both images would show the
    // mark and the count would be 0.
    QApplication::setActiveWindow(w.window());
    w.clearFocus();
    const QImage without = w.grab().toImage();
    w.setFocus(Qt::MouseFocusReason);
    // Without this check, a widget that refused the focus would only show up as a low count, with
    // no hint of the cause.
    EXPECT_TRUE(w.hasFocus()) << w.objectName().toStdString();
    const QImage with = w.grab().toImage();
    int marked = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) marked += Contrast(with.pixel(x, y), without.pixel(x, y)) >= 3;
    return marked;
}

// Every control the focus can reach shows a clear mark: a ring around the
// caption of a button, around a box.
TEST_F(WindowTest, EveryFocusedControlShowsAClearMark) {
    Click("Option1");
    Register(GraphKind::Proportional, 1);  // the point button shown and enabled
    for (const char* name : {"Option1", "Option2", "Command1", "Command3", "Command7", "Command14", "Command8",
                             "Command9", "Command10", "Combo1", "Command11", "Command12"}) {
        QWidget* w = Find(name);
        // For scale, a frame one pixel thick around 20 by 10 pixels has 56 pixels and passes,
        // while a short underline or a few dots would not.
        EXPECT_GT(MarkPixels(*w), 40) << name;
    }
}

TEST_F(DialogTest, EveryFocusedControlOfADialogShowsAClearMark) {
    WithDialog("Command5", [&](QDialog& d) {
        for (const char* name : {"Text1", "Text2", "Command1", "Command2"}) {
            // Searched from the dialog, since the window has a Command1 of its own.
            QWidget* w = d.findChild<QWidget*>(name);
            EXPECT_GT(MarkPixels(*w), 40) << name;
        }
        d.close();
    });
}

TEST_F(WindowTest, ComboListShowsAllElevenEntries) {
    auto* combo = Find<QComboBox>("Combo1");
    EXPECT_EQ(combo->count(), 11);
    // A QComboBox shows 10 entries by default and would scroll for the eleventh.
    EXPECT_GE(combo->maxVisibleItems(), 11);
}

// Return on a focused button of the window clicks it.
TEST_F(WindowTest, ReturnClicksTheFocusedButton) {
    Find("Command10")->setFocus();
    // A QPushButton reacts to Space by itself, but outside a dialog Return does nothing unless it
    // is handled. The maximum starts at 13, so 14 and then 15 also show that each key clicks once,
    // not twice.
    QTest::keyClick(Find("Command10"), Qt::Key_Return);
    EXPECT_EQ(M().axisMax, 14);
    QTest::keyClick(Find("Command10"), Qt::Key_Space);
    EXPECT_EQ(M().axisMax, 15);
}

}  // namespace
}  // namespace zu

namespace zu {
namespace {

TEST(Scale, OnlyTheOfferedValues) {
    EXPECT_EQ(ParseScale("2"), 2.0);
    EXPECT_EQ(ParseScale("1.5"), 1.5);
    EXPECT_EQ(ParseScale("1.25"), 1.25);
    EXPECT_EQ(ParseScale("3"), 3.0);
    EXPECT_EQ(ParseScale("1"), 1.0);
    // Covers a value below the range, one above it, one between two offered steps, trailing text,
    // and words such as "nan" and "inf" that number parsers commonly accept.
    for (const char* bad : {"0.75", "3.25", "1.3", "", "two", "2x", "-2", "nan", "inf"})
        EXPECT_EQ(ParseScale(bad), std::nullopt) << bad;
}

// The largest offered scale at which the window and its frame fit the
// screen's available area.
TEST(Scale, FitsTheScreen) {
    // The frame counts as 16 pixels across and 40 down. On 1920 by 1080, a scale of 2 needs 573 *
    // 2 + 40 = 1186 rows and is too tall, while 1.75 needs 1042.75 and fits. With 1040 rows
    // available, 1.75 just fails and 1.5 is taken. The result is never more than was asked.
    const struct {
        double asked;
        int width, height;
        double fits;
    } cases[] = {
        {2, 2048, 1536, 2},    {2, 1280, 1024, 1.5},  {2, 1920, 1080, 1.75}, {2, 1920, 1040, 1.5},
        {1.25, 1024, 768, 1.25}, {3, 800, 600, 1},    {3, 640, 480, 1},      {1, 4000, 4000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << " on " << c.width << "x" << c.height);
        const double fits = FitScale(c.asked, 792, 573, c.width, c.height);
        EXPECT_EQ(fits, c.fits);
        // A scale of 1 is the floor and comes back even where it does not fit: 800 by 600 is too
        // small for 792 + 16 = 808 columns. The bounds therefore hold only above 1.
        if (fits > 1) {
            EXPECT_LE(792 * fits + 16, c.width);
            EXPECT_LE(573 * fits + 40, c.height);
        }
    }
}

TEST(CommandLineTest, TakesALinkAndWhereLinksPoint) {
    // The rows also fix how inputs combine: an option's value is not taken for a link,
    // --page-address wins over the environment, and a bad address is refused with the name of the
    // place it came from.
    const struct {
        std::vector<std::string> args;
        std::string environment;
        std::string link, address;
        const char* refused;  // "" when it starts
    } cases[] = {
        {{"zuhyoro:#zu=1&max=13"}, "", "zuhyoro:#zu=1&max=13", "", ""},
        {{"--scale", "2", "https://school.example/z/#zu=1"}, "", "https://school.example/z/#zu=1", "", ""},
        {{"--page-address", "https://school.example/z/"}, "", "", "https://school.example/z/", ""},
        {{"--page-address=file:///srv/z/index.html"}, "https://a.example/", "", "file:///srv/z/index.html", ""},
        {{}, "https://school.example/z/", "", "https://school.example/z/", ""},
        {{"--page-address"}, "", "", "", "--page-address のあとに"},
        {{"--page-address", "school"}, "", "", "", "--page-address の「school」は Web ページのアドレスではありません"},
        {{}, "javascript:alert(1)", "", "", "ZUHYORO_PAGE_ADDRESS の「javascript:alert(1)」"},
        {{"zuhyoro:#zu=1", "zuhyoro:#zu=1"}, "", "", "", "リンクは 1 つだけ開けます。"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"zuhyoro"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(args) + " " + c.environment);
        const CommandLine line = ReadCommandLine(args, "9.8.7", c.environment);
        // True when the expected message is not empty. A refused line is checked for its status
        // and message only, as the link and address matter just for a start.
        if (*c.refused) {
            EXPECT_EQ(line.then, CommandLine::Then::Exit);
            EXPECT_EQ(line.status, 2);
            // A substring search, because the error text holds more than the reason.
            EXPECT_NE(line.err.find(c.refused), std::string::npos) << line.err;
            continue;
        }
        EXPECT_EQ(line.then, CommandLine::Then::Start);
        EXPECT_EQ(line.link, c.link);
        EXPECT_EQ(line.pageAddress, c.address);
    }
}

TEST(CommandLineTest, TakesTheScaleHelpAndVersionOnly) {
    using Then = CommandLine::Then;
    // Which columns count depends on the outcome: scale is compared only for a start, status and
    // says only for an exit.
    const struct {
        std::vector<std::string> args;
        Then then;
        double scale;
        int status;
        const char* says;  // in what is printed
    } cases[] = {
        {{}, Then::Start, 1, 0, ""},
        {{"--scale", "2"}, Then::Start, 2, 0, ""},
        {{"--scale=1.5"}, Then::Start, 1.5, 0, ""},
        {{"--help"}, Then::Exit, 1, 0, "使い方: zuhyoro"},
        {{"-h"}, Then::Exit, 1, 0, "オプション:"},
        {{"--version"}, Then::Exit, 1, 0, "zuhyoro 9.8.7"},
        {{"-scale", "2"}, Then::Exit, 1, 2, "オプション「-scale」はありません。"},
        {{"--scale", "2", "--bogus"}, Then::Exit, 1, 2, "オプション「--bogus」はありません。"},
        {{"--scale"}, Then::Exit, 1, 2, "--scale のあとに倍率を書いてください"},
        {{"--scale", "7"}, Then::Exit, 1, 2, "--scale に「7」は使えません。"},
        {{"graph.png"}, Then::Exit, 1, 2, "「graph.png」は受け付けません。開けるのは「共有」で作ったリンクだけです。"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"zuhyoro"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        // Called without an environment value, so only the arguments decide.
        const CommandLine line = ReadCommandLine(args, "9.8.7");
        EXPECT_EQ(line.then, c.then);
        if (c.then == Then::Start) {
            EXPECT_EQ(line.scale, c.scale);
            // The flag tells an explicit scale from the default of 1. Deriving it from the number
            // works because no row passes "--scale 1"; such a row would need a column of its own.
            EXPECT_EQ(line.scaleAsked, c.scale != 1);
            continue;
        }
        EXPECT_EQ(line.status, c.status);
        // Help and version go to the output text with status 0, refusals to the error text with
        // status 2. The other text must stay empty, so that neither kind leaks into the wrong
        // stream.
        const std::string& printed = c.status == 0 ? line.out : line.err;
        EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
        EXPECT_TRUE((c.status == 0 ? line.err : line.out).empty());
        if (c.status != 0) {
            // rfind with position 0 can match only at the very start, which makes this a test for
            // the prefix.
            EXPECT_EQ(printed.rfind("zuhyoro: ", 0), 0U) << "the program names itself";
            EXPECT_NE(printed.find(Usage()), std::string::npos) << "and shows how it is used";
        }
    }
}

}  // namespace
}  // namespace zu
