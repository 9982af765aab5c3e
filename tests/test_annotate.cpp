#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/WindowFixture.h"
#include "toolkit/Print.h"

namespace zu {
namespace {

class AnnotateTest : public test::WindowTest {
protected:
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
    EXPECT_EQ(Pixel(320, 100), 0xFF00FFU);
    EXPECT_EQ(Pixel(340, 120), 0xFF00FFU);
    Move({360, 200}, Qt::NoButton);
    Move({400, 200}, Qt::LeftButton | Qt::RightButton);
    Move({440, 200}, Qt::LeftButton | Qt::RightButton);
    EXPECT_NE(Pixel(420, 200), 0xFF00FFU) << "two buttons draw nothing";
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
    if (qEnvironmentVariableIsSet("ZU_KEEP_PAGE")) dir.setAutoRemove(false);
    const QString pdf = dir.filePath("page.pdf");
    ui.onPrint = [&](QWidget& w) { EXPECT_TRUE(PrintWindowToPdf(w, pdf)); };
    // A thick red graph, y = x, and a magenta stroke.
    Register(GraphKind::Proportional, 1);
    M().graphTable[0][col::colorIndex] = 1;  // as its first drawing left it
    form.Command9Click();
    Move({100, 400}, Qt::LeftButton);
    Move({200, 400}, Qt::LeftButton);
    ui.answers = {"山田"};
    Click("Command11");
    ui.answers = {"佐藤"};
    Click("Command11");
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, dir.filePath("page")}), 0);
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    int red = 0, magenta = 0, green = 0, black = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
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
