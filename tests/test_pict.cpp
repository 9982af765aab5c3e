// Pixels of the real drawing surface, at the device pixel ratio the test runs
// at (1, or 2 in the high-density run): lines, dots, markers, text, clipping.
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>
#include <cmath>

#include "toolkit/Pict.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr Color kRed = 0xFF0000;

class PictPixels : public ::testing::Test {
protected:
    QWidget owner;
    Pict pict{&owner, QSize(653, 533)};
    RasterSurface& s = pict.surface();
    int dpr = 1;

    void SetUp() override {
        // User units are window pixels, y downward, so positions read directly.
        s.SetScale(0, 0, 653, 533);
        s.Clear();
        s.SetPenColor(kRed);
        dpr = static_cast<int>(std::lround(pict.Image().devicePixelRatio()));
    }
    // The colour of device pixel (x, y).
    QRgb At(int x, int y) const { return pict.Image().pixel(x, y) & 0xFFFFFFU; }
    // Device rows of column x that hold `color`.
    int RowsWith(int x, QRgb color) const {
        int n = 0;
        for (int y = 0; y < pict.Image().height(); ++y) n += At(x, y) == color;
        return n;
    }
    int Painted() const {
        int n = 0;
        for (int y = 0; y < pict.Image().height(); ++y)
            for (int x = 0; x < pict.Image().width(); ++x) n += At(x, y) != kWhite;
        return n;
    }
};

TEST_F(PictPixels, LinesAreTheirPenWidthAcross) {
    for (int16_t width : {int16_t{1}, int16_t{2}, int16_t{4}}) {
        SCOPED_TRACE(width);
        s.Clear();
        s.SetPenWidth(width);
        s.DrawLine(100, 200, 400, 200);  // horizontal
        s.DrawLine(500, 50, 500, 150);   // vertical
        EXPECT_EQ(RowsWith(200 * dpr, 0xFF0000), width * dpr);
        int columns = 0;
        for (int x = 0; x < pict.Image().width(); ++x) columns += At(x, 100 * dpr) == 0xFF0000;
        EXPECT_EQ(columns, width * dpr);
        // Solid along its length, ending where it was asked to.
        for (int x = 100 * dpr; x <= 400 * dpr; ++x) ASSERT_EQ(RowsWith(x, 0xFF0000), width * dpr) << x;
        EXPECT_EQ(RowsWith(90 * dpr, 0xFF0000), 0);
        EXPECT_EQ(RowsWith(410 * dpr, 0xFF0000), 0);
    }
}

TEST_F(PictPixels, ADottedLineShowsOneWidthInThree) {
    s.SetPenWidth(1);
    s.SetPenStyle(PenStyle::Dotted);
    s.DrawLine(100, 50, 400, 350);  // diagonal: one step per device pixel along x
    // A pen-wide dash is centred on its pixel: it starts half a width early.
    const int start = 100 * dpr - dpr / 2;
    std::string pattern;
    for (int i = 0; i < 12 * dpr; ++i) pattern += At(start + i, start - 50 * dpr + i) == 0xFF0000 ? '#' : '.';
    const std::string on(static_cast<size_t>(dpr), '#'), off(static_cast<size_t>(2 * dpr), '.');
    std::string expected;
    for (int k = 0; k < 4; ++k) expected += on + off;
    EXPECT_EQ(pattern, expected);
    // Solid again once the style is back.
    s.SetPenStyle(PenStyle::Solid);
    s.Clear();
    s.DrawLine(100, 50, 400, 350);
    for (int i = 0; i < 12 * dpr; ++i) EXPECT_EQ(At(start + i, start - 50 * dpr + i), 0xFF0000U) << i;
}

TEST_F(PictPixels, DotsAreSquaresOfThePenWidth) {
    s.SetPenWidth(4);
    s.DrawDot(200, 200);
    EXPECT_EQ(Painted(), 16 * dpr * dpr);
    EXPECT_EQ(At(200 * dpr, 200 * dpr), 0xFF0000U);
}

TEST_F(PictPixels, FilledAndHollowMarkers) {
    s.SetPenWidth(2);
    for (FillMode fill : {FillMode::Filled, FillMode::Hollow}) {
        SCOPED_TRACE(static_cast<int>(fill));
        s.Clear();
        s.SetFillMode(fill);
        s.DrawCircle(200, 200, 10);
        const int c = 200 * dpr, r = 10 * dpr;
        // The outline crosses the axes at the radius, in the pen colour.
        for (auto [x, y] : {std::pair{c + r, c}, {c - r, c}, {c, c + r}, {c, c - r}})
            EXPECT_EQ(At(x, y), 0xFF0000U) << x << "," << y;
        // Inside: black when filled, untouched when hollow; outside untouched.
        EXPECT_EQ(At(c, c), fill == FillMode::Filled ? kBlack : kWhite);
        EXPECT_EQ(At(c + r / 2, c - r / 2), fill == FillMode::Filled ? kBlack : kWhite);
        EXPECT_EQ(At(c + r + 3 * dpr, c), kWhite);
        EXPECT_EQ(At(c + r, c + r), kWhite);
    }
}

// The text is stamped hard-edged, pixel for pixel as Qt's own painter draws it
// without antialiasing, its top-left corner at the pen position.
TEST_F(PictPixels, TextAsQtDrawsIt) {
    QFont font = MakeFont({9});
    pict.setFont(font);
    s.SetPenColor(0x000000);
    s.SetPenX(100);
    s.SetPenY(100);
    s.PrintText("-10");

    font.setStyleStrategy(QFont::NoAntialias);
    QImage reference(pict.Image().size(), QImage::Format_RGB32);
    reference.setDevicePixelRatio(dpr);
    reference.fill(Qt::white);
    QPainter p(&reference);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(100, 100 + QFontMetricsF(font).ascent()), "-10");
    p.end();
    int ink = 0, differ = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const bool want = (reference.pixel(x, y) & 0xFFFFFFU) != kWhite;
            ink += want;
            differ += want != (At(x, y) != kWhite);
        }
    }
    EXPECT_GT(ink, 10 * dpr * dpr);
    EXPECT_EQ(differ, 0);
    // The minus is there, left of the digits.
    bool minus = false;
    for (int x = 100 * dpr; x < 104 * dpr; ++x)
        for (int y = 100 * dpr; y < 115 * dpr; ++y) minus = minus || At(x, y) == kBlack;
    EXPECT_TRUE(minus);
}

TEST_F(PictPixels, MarksAreClippedAtTheEdges) {
    const int w = pict.Image().width(), h = pict.Image().height();
    s.SetPenWidth(2);
    // A line from far outside across the surface, and one wholly outside it.
    s.DrawLine(-1e6f, 100, 1e6f, 100);
    s.DrawLine(-5000, -5000, -10, -10);
    EXPECT_EQ(RowsWith(0, 0xFF0000), 2 * dpr);
    EXPECT_EQ(RowsWith(w - 1, 0xFF0000), 2 * dpr);
    EXPECT_EQ(Painted(), 2 * dpr * w);
    // Marks on the corners keep only their part on the surface.
    s.Clear();
    s.SetFillMode(FillMode::Filled);
    s.DrawCircle(0, 0, 10);
    s.DrawCircle(653, 533, 10);
    s.DrawDot(653, 0);
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(At(w - 1, h - 1), kBlack);
    EXPECT_EQ(At(w - 1, 0), 0xFF0000U);
    // Nothing at all for marks at coordinates no screen reaches.
    s.Clear();
    s.DrawCircle(1e30f, 1e30f, 1e30f);
    s.DrawDot(std::nanf(""), 0);
    s.LineTo(INFINITY, 5);
    EXPECT_EQ(Painted(), 0);
}

}  // namespace
}  // namespace zu
