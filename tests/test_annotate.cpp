/*
 * These tests drive the window with mouse moves, button clicks and keys, then check the pixels,
 * the name label and what the scripted `ui` was asked to do. Answers and print hooks must be set
 * before the click that uses them. Printed pages are judged from outside: the page is written as a
 * PDF, poppler's command-line tools turn it back into pixels, text or image lists, and those are
 * counted or searched. The tools must therefore be installed where the tests run.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/WindowFixture.h"
#include "toolkit/Print.h"

namespace zu {
namespace {

class AnnotateTest : public test::WindowTest {
protected:
    // The event goes straight to the drawing widget and is handled before this returns. The
    // changed button is NoButton, since a move presses nothing; the buttons held down are in
    // `buttons`, which is what makes a move a drag.
    void Move(QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(QEvent::MouseMove, at, form.pict().mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&form.pict(), &e);
    }
    QLabel* Name() { return Find<QLabel>("Label5"); }
};

TEST_F(AnnotateTest, AClickWithoutMovingDrawsNothing) {
    QTest::mouseClick(&form.pict(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_TRUE(log.ops.empty());
}

TEST_F(AnnotateTest, DraggingDrawsMagentaUnderTheLegendToo) {
    Move({300, 100}, Qt::LeftButton);
    Move({340, 100}, Qt::LeftButton);
    Move({340, 140}, Qt::LeftButton);
    // Both points lie halfway between two moves, where no event took place, so they are coloured
    // only if the moves are joined by lines.
    EXPECT_EQ(Pixel(320, 100), 0xFF00FFU);
    EXPECT_EQ(Pixel(340, 120), 0xFF00FFU);
    Move({360, 200}, Qt::NoButton);
    Move({400, 200}, Qt::LeftButton | Qt::RightButton);
    Move({440, 200}, Qt::LeftButton | Qt::RightButton);
    EXPECT_NE(Pixel(420, 200), 0xFF00FFU) << "two buttons draw nothing";
    // The three left-button moves account for all of this: the first gives the circle, the next
    // two a line each. The later moves must add nothing.
    EXPECT_EQ(Count(OpKind::DrawCircle), 1U);
    EXPECT_EQ(Count(OpKind::DrawLine), 2U);
}

TEST_F(AnnotateTest, EmptyOrCancelledNamePrintsNothing) {
    ui.answers = {""};
    Click("Command11");
    ASSERT_EQ(ui.asked.size(), 1U);
    EXPECT_EQ(ui.asked[0].text, "名前を入力してください。");
    EXPECT_EQ(ui.asked[0].title, "印刷");
    EXPECT_TRUE(ui.printed.empty());
    EXPECT_TRUE(Name()->text().isEmpty());
}

TEST_F(AnnotateTest, NamesAreShownExactlyAsTyped) {
    const QString longName(10000, QChar(u'あ'));
    // A name of blanks still counts as a name, unlike the empty answer. The markup must appear
    // letter by letter, which is why the text format is checked too: a QLabel left to detect the
    // format could show it as bold.
    for (const QString& answer : {QString("   "), QString("<b>太郎</b>"), QString("花子"), longName}) {
        ui.answers = {answer.toStdString()};
        Click("Command11");
        EXPECT_EQ(Name()->text(), "名前：" + answer);
        EXPECT_EQ(Name()->textFormat(), Qt::PlainText);
        EXPECT_TRUE(Name()->isVisible());
    }
    EXPECT_EQ(ui.printed.size(), 4U);
    EXPECT_EQ(ui.printed[0], &form);
    ui.answers = {""};
    Click("Command11");
    EXPECT_EQ(Name()->text(), "名前：" + longName) << "kept until a later print replaces it";
    Click("Command9");
    EXPECT_EQ(Name()->text(), "名前：" + longName) << "and through redraws";
}

// The printed page, written as a PDF and rendered back with poppler.
TEST_F(AnnotateTest, PrintedPageShowsThePlaneTheGraphsAndTheName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With this variable set, the folder with the PDF and its picture stays after the run, to be
    // looked at.
    if (qEnvironmentVariableIsSet("ZU_KEEP_PAGE")) dir.setAutoRemove(false);
    const QString pdf = dir.filePath("page.pdf");
    // The hook passes a fixed name to the page, whatever was typed, so the first name could reach
    // the PDF only through the window's own label.
    ui.onPrint = [&](QWidget& w) {
        const Outcome o = WriteFile(pdf, PageBytes(w, "佐藤"));
        EXPECT_EQ(o.kind, Outcome::Kind::Done);
        return o;
    };
    // A thick red graph, y = x, and a magenta stroke.
    Register(GraphKind::Proportional, 1);
    Move({100, 400}, Qt::LeftButton);
    Move({200, 400}, Qt::LeftButton);
    // Both prints write to the same path, so the file rendered below is the second one, and the
    // first name must be gone from it.
    ui.answers = {"山田"};
    Click("Command11");
    ui.answers = {"佐藤"};
    Click("Command11");
    // With -singlefile the output is named page.png, without a page number. The call gives the
    // exit code, or a negative value if the tool cannot start or crashes, so a tool that is not
    // there fails here.
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, dir.filePath("page")}), 0);
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    int red = 0, magenta = 0, green = 0, black = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Each comparison adds 0 or 1. The ranges leave room for blending at edges: the
            // graph's red of 128 lies within 101 to 159.
            red += c.red() > 100 && c.red() < 160 && c.green() < 50 && c.blue() < 50;  // #800000
            magenta += c.red() > 150 && c.green() < 120 && c.blue() > 150;
            green += c.red() < 60 && c.green() > 200 && c.blue() < 60;
            black += c.red() < 40 && c.green() < 40 && c.blue() < 40;
        }
    }
    EXPECT_GT(red, 50) << "the graph";
    EXPECT_GT(magenta, 20) << "the stroke";
    EXPECT_GT(green, 1000) << "the window's background";
    EXPECT_GT(black, 500) << "axes and grid";
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains("名前：佐藤")) << words.toStdString();
    EXPECT_FALSE(words.contains("山田"));
    EXPECT_TRUE(words.contains("グラフの選択"));
}

}  // namespace
}  // namespace zu

namespace zu {
namespace {

// A tool that cannot start gives an empty text, not an error, so callers must check for something
// they expect in the output. The wait ends after 60 seconds.
QString Output(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The drawing surface reaches the page at 300 dots per inch or more, losslessly:
// one solid colour across every grid line, a 1-pixel line 3 printed pixels or
// more wide with hard edges; and the file carries the caption and the name.
TEST_F(AnnotateTest, PrintedSurfaceIsSharpAndLossless) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("page.pdf");
    P().PickMaximum("50");  // grid lines one pixel wide
    const Outcome o = WriteFile(pdf, PageBytes(form, "佐藤"));
    ASSERT_EQ(o.kind, Outcome::Kind::Done);
    const QString images = Output("pdfimages", {"-list", pdf});
    // The first two lines are the table's heading and its rule. In the rows, column 3 is the
    // width, 8 the encoding and 12 the horizontal resolution.
    const QStringList rows = images.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty()) << images.toStdString();
    // Without this flag the loop would pass with nothing checked if no image were wide enough.
    bool surface = false;
    for (const QString& row : rows) {
        const QStringList c = row.simplified().split(' ');
        ASSERT_GE(c.size(), 14);
        if (c[3].toInt() < 1000) continue;  // small pictures of the widgets' style
        surface = true;
        EXPECT_NE(c[8], "jpeg") << row.toStdString();
        EXPECT_GE(c[12].toDouble(), 300) << row.toStdString();
    }
    EXPECT_TRUE(surface) << images.toStdString();
    EXPECT_TRUE(Output("pdfinfo", {pdf}).contains("ズヒョロ(x.Korabu) 名前：佐藤"));

    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, dir.filePath("page")}), 0);
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // Across the page's middle row: runs of dark pixels (grid lines) with no grey edges.
    const int y = page.height() / 2 + 40;
    // A run of dark pixels is counted when the first lighter pixel ends it. For greys 255, 90, 20,
    // 20, 20, 255 the result is one line, a widest run of 3 and one grey pixel, the 90.
    int widest = 0, run = 0, grey = 0, lines = 0;
    for (int x = page.width() / 6; x < page.width() / 2; ++x) {
        const int g = qGray(page.pixel(x, y));
        if (g < 60) {
            ++run;
        } else {
            if (run > 0) ++lines;
            // A run of 30 or more still counts as a line but not towards the width, so a broad
            // dark area cannot satisfy the check for thin lines.
            if (run > 0 && run < 30) widest = std::max(widest, run);
            run = 0;
            grey += g > 60 && g < 200;
        }
    }
    EXPECT_GT(lines, 5);
    EXPECT_GE(widest, 3) << "a 1-pixel line on paper";
    // Poppler's own resampling to 300 dpi may blend one pixel at a line's edge, no more.
    EXPECT_LE(grey, 2 * lines) << "no ringing or smoothing beside the lines";
}

// The page is taken on the window's thread and made into a PDF on an
// errand's: there it is the same page, the controls' style pictures too.
TEST_F(AnnotateTest, APageMadeOnAnErrandIsTheOneMadeOnTheWindowsThread) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Register(GraphKind::Proportional, 1);
    Move({100, 400}, Qt::LeftButton);
    Move({200, 400}, Qt::LeftButton);
    const PageRecord record = RecordPage(form, "佐藤");
    QByteArray here, there;
    // Both pages come from one record, so a difference can only arise in making the PDF. The first
    // is finished before the thread starts, and the join must come before `there` is read.
    here = PageBytes(record);
    std::thread errand([&] { there = PageBytes(record); });
    errand.join();
    ASSERT_FALSE(there.isEmpty());
    // Pictures are compared rather than PDF bytes, since a PDF can carry details such as its
    // creation time. Converting both to one format leaves only the pixels to differ.
    auto rendered = [&](const QByteArray& bytes, const QString& name) {
        const QString pdf = dir.filePath(name + ".pdf");
        EXPECT_EQ(WriteFile(pdf, bytes).kind, Outcome::Kind::Done);
        EXPECT_EQ(QProcess::execute("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, dir.filePath(name)}), 0);
        return QImage(dir.filePath(name + ".png")).convertToFormat(QImage::Format_RGB32);
    };
    const QImage a = rendered(here, "here"), b = rendered(there, "there");
    // Two null images compare equal, so without this a failed rendering of both would pass.
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a, b);
    // And it is the window as shown: its controls' captions are on it.
    QProcess text;
    text.start("pdftotext", {dir.filePath("there.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* caption : {"グラフの選択", "グラフの大きさ", "拡大", "終了"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(caption))) << caption;
}

TEST_F(AnnotateTest, AFailedPrintIsTold) {
    ui.answers = {"佐藤"};
    ui.onPrint = [](QWidget&) { return Outcome{Outcome::Kind::Failed, "プリンター X が印刷を受け付けませんでした。"}; };
    Click("Command11");
    ASSERT_EQ(ui.warnings.size(), 1U);
    EXPECT_EQ(ui.warnings[0].text, "印刷できませんでした。\rプリンター X が印刷を受け付けませんでした。");
    EXPECT_EQ(ui.warnings[0].title, "印刷エラー");
    EXPECT_EQ(ui.printedNames, std::vector<std::string>{"佐藤"});
    EXPECT_EQ(ui.printers, std::vector<std::string>{"教室のプリンター"});
    // A cancelled save is no failure.
    ui.answers = {"佐藤"};
    ui.onPrint = [](QWidget&) { return Outcome{Outcome::Kind::Cancelled, {}}; };
    Click("Command11");
    // The count is still the one from the failed print above.
    EXPECT_EQ(ui.warnings.size(), 1U);
    // A folder nobody may write to: the path in the reason.
    const Outcome o = WriteFile("/proc/nowhere/page.pdf", PageBytes(form, "佐藤"));
    EXPECT_EQ(o.kind, Outcome::Kind::Failed);
    EXPECT_NE(o.why.find("/proc/nowhere/page.pdf"), std::string::npos) << o.why;
}

TEST_F(AnnotateTest, WithoutAPrinterSaysSoBeforeTheSaveDialog) {
    ui.search = {PrinterSearch::Kind::None, {}};
    ui.answers = {"佐藤"};
    // The checks in this hook run at the moment the save dialog would be open, which is the only
    // time the order of message and dialog and the state of the cursor can be seen. It returns a
    // failure so that the save's own warning is tested as well.
    ui.onSavePage = [&](QWidget& w, const std::string& name) {
        EXPECT_EQ(ui.infos.size(), 1U) << "told first";
        EXPECT_EQ(&w, &form);
        EXPECT_EQ(name, "佐藤");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no busy cursor over the save dialog";
        return Outcome{Outcome::Kind::Failed, "X"};
    };
    Click("Command11");
    ASSERT_EQ(ui.infos.size(), 1U);
    EXPECT_EQ(ui.infos[0].text, "プリンターが見つかりません。\rページを PDF ファイルとして保存します。");
    EXPECT_EQ(ui.infos[0].title, "印刷");
    EXPECT_EQ(ui.savedPages, std::vector<std::string>{"グラフ_佐藤.pdf"});
    EXPECT_TRUE(ui.printed.empty());
    ASSERT_EQ(ui.warnings.size(), 1U);
    EXPECT_EQ(ui.warnings[0].title, "保存エラー");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(SaveFolders, NotTheProgramsOwn) {
    // When the tests run from the home folder, the current folder may rightly be the save folder,
    // so the comparison is made with "-" instead, which the result is not expected to equal.
    EXPECT_NE(SaveFolder(), QDir::currentPath() == QDir::homePath() ? QString("-") : QDir::currentPath());
    EXPECT_TRUE(QFileInfo(SaveFolder()).isDir());
}

// Ctrl+C and Ctrl+S: the surface with its legend and name, at twice its pixels.
TEST_F(AnnotateTest, PictureToClipboardAndFile) {
    Register(GraphKind::Proportional, 1);
    // Key shortcuts work in the active window, so the form is made active first. The focus is put
    // on a button to show that the drawing need not have it.
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    Find("Command9")->setFocus();
    QTest::keySequence(&form, QKeySequence::Copy);
    QTest::keySequence(&form, QKeySequence::Save);
    ASSERT_EQ(ui.copied.size(), 1U);
    ASSERT_EQ(ui.saved.size(), 1U);
    const QImage& picture = ui.copied[0];
    // The ｙ stands above the surface, from y = 16 of the window: a white strip of 19 pixels holds it.
    constexpr int kStrip = 35 - 16;
    EXPECT_EQ(picture.size(), QSize(653 * 2, (533 + kStrip) * 2));
    int ink = 0, stray = 0, green = 0;
    for (int y = 0; y < 2 * kStrip; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The mask drops the alpha byte, which would otherwise make every comparison with a
            // plain colour fail.
            const QRgb c = picture.pixel(x, y) & 0xFFFFFF;
            // The letter's box is 17 by 17 window pixels, doubled here: x from 534 to 567 and y
            // from 0 to 33 in the picture.
            const bool inLetter = x >= 2 * (272 - 5) && x < 2 * (272 - 5 + 17) && y < 2 * 17;
            ink += inLetter && qGray(c) < 100;
            stray += !inLetter && c != 0xFFFFFF;
            green += c == 0x00FF00;
        }
    }
    EXPECT_GT(ink, 40) << "the ｙ in black, where it stands over the plane";
    EXPECT_EQ(stray, 0) << "white around it";
    EXPECT_EQ(green, 0) << "not the window's green";
    // Each pixel of the surface is a 2 x 2 square of the picture, where no label stands.
    const QImage& surface = form.pict().Image();
    // This is the side of the square that one surface pixel fills in the picture: 2 at a device
    // ratio of 1, and 1 at a ratio of 2. The two comparisons below take opposite corners of that
    // square. At ratio 1, the point (20, 100) is compared at (40, 238) and (41, 239).
    const int k = 2 / static_cast<int>(surface.devicePixelRatio());
    int same = 0, checked = 0;
    for (int y = 100; y < 500; y += 7) {
        for (int x = 20; x < 500; x += 11) {
            const QRgb want = surface.pixel(x * static_cast<int>(surface.devicePixelRatio()),
                                            y * static_cast<int>(surface.devicePixelRatio()));
            ++checked;
            same += picture.pixel(2 * x, 2 * (y + kStrip)) == want &&
                    picture.pixel(2 * x + k - 1, 2 * (y + kStrip) + k - 1) == want;
        }
    }
    // Labels cover some of the sampled points, so not all can match. Of 58 rows by 44 columns,
    // 2552 points, more than 2296 must.
    EXPECT_GT(same, checked * 9 / 10);
    EXPECT_EQ(ui.saved[0], picture);
}

}  // namespace
}  // namespace zu
