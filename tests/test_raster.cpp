// The rasteriser against expectations worked out by hand from what a line and a marker are,
// not from another drawing by the same code: a line is the pixels near its
// ideal segment, all the way to where it leaves the buffer, wherever its
// ends lie; a marker is symmetric about the pixel corner it stands on and
// has the outline's radius and width.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "canvas/Raster.h"
#include "canvas/RasterSurface.h"

namespace zu {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFU, kInk = 0xFF800000U;

struct Canvas {
    int w, h;
    std::vector<uint32_t> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height), kWhite) {}
    PixelBuffer Buffer() { return {px.data(), w, h, w}; }
    bool Set(int x, int y) const { return px[static_cast<size_t>(y * w + x)] != kWhite; }
};

// Distance from pixel (px, py) (whose centre the rounding puts at px, py) to the segment.
double Distance(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

struct Segment {
    const char* what;
    double x0, y0, x1, y1;
};

// Lines that leave the 61 x 41 buffer at each edge and corner, or lie
// wholly outside it, steep and flat, in both directions.
const Segment kSegments[] = {
    {"inside", 5.2, 6.7, 50.4, 33.1},
    {"out at the right", 10, 20, 300, 35},
    {"out at the left", 50, 12, -250, 30},
    {"out at the bottom", 20, 5, 32, 400},
    {"out at the top", 40, 35, 28, -300},
    {"through both sides", -100, 3, 200, 38},
    {"through top and bottom", 12, -90, 47, 150},
    {"corner to corner, beyond", -30, -20, 90, 60},
    {"the other diagonal, beyond", 95, -23, -35, 65},
    {"far off, crossing", -5000, -3000, 5000, 3100},
    {"near the bottom-right corner", 55, 45, 70, 30},
    {"wholly outside", -50, -10, -5, -40},
};

// Every pixel drawn lies near the ideal segment (within the pen's reach and
// the roundings); every column (or row, for steep lines) the ideal
// segment crosses inside the buffer has a pixel of it there.
TEST(RasterLines, ThePixelsOfTheIdealSegmentUpToTheEdges) {
    for (int width = 1; width <= 3; ++width) {
        for (const Segment& s : kSegments) {
            SCOPED_TRACE(std::string(s.what) + ", width " + std::to_string(width));
            Canvas c(61, 41);
            Raster r(c.Buffer());
            r.Line(s.x0, s.y0, s.x1, s.y1, width, kInk, false);
            // The pen's farthest pixel from the walk, the walk's own half pixel
            // and the rounding of the clipped ends.
            const double pen = std::hypot(width / 2, width / 2), near = pen + 0.5 + std::sqrt(0.5);
            int stray = 0, drawn = 0;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    if (c.Set(x, y)) {
                        ++drawn;
                        stray += Distance(x, y, s.x0, s.y0, s.x1, s.y1) > near;
                    }
            EXPECT_EQ(stray, 0) << "pixels away from the line, of " << drawn;
            const bool steep = std::fabs(s.y1 - s.y0) > std::fabs(s.x1 - s.x0);
            const int along = steep ? c.h : c.w, across = steep ? c.w : c.h;
            int gaps = 0;
            for (int a = 0; a < along; ++a) {
                const double t = steep ? (a - s.y0) / (s.y1 - s.y0) : (a - s.x0) / (s.x1 - s.x0);
                if (t < 0 || t > 1) continue;
                const double b = steep ? s.x0 + t * (s.x1 - s.x0) : s.y0 + t * (s.y1 - s.y0);
                if (b < 1 || b > across - 2) continue;  // its pixel may lie just outside
                bool found = false;
                for (int k = 0; k < across && !found; ++k)
                    found = std::fabs(k - b) <= near && (steep ? c.Set(k, a) : c.Set(a, k));
                gaps += !found;
            }
            EXPECT_EQ(gaps, 0) << "columns the line crosses without a pixel";
        }
    }
}

// A dotted line shows one pen width in every three, along the line.
TEST(RasterLines, DottedShowsOneInThree) {
    for (int width = 1; width <= 3; ++width) {
        Canvas c(61, 41);
        Raster r(c.Buffer());
        r.Line(2, 20, 58, 20, width, kInk, true);  // horizontal: a walk of 57 pixels
        int on = 0;
        for (int x = 0; x < c.w; ++x) on += c.Set(x, 20);
        const int dashes = (57 + 3 * width - 1) / (3 * width);
        EXPECT_LE(on, dashes * width) << width;
        EXPECT_GE(on, (dashes - 1) * width) << width;
    }
}

// A circle marker around a pixel corner: the same mirrored across the
// corner either way and on its diagonal, its outline at its radius, as wide
// as the pen, and filled inside when asked.
TEST(RasterMarkers, SymmetricAboutTheirCornerAtTheirRadius) {
    for (double radius : {0.5, 1.0, 1.5, 2.0, 3.0, 4.5, 6.0, 10.0}) {
        for (int width = 1; width <= 3; ++width) {
            for (bool filled : {false, true}) {
                SCOPED_TRACE("radius " + std::to_string(radius) + ", width " + std::to_string(width) +
                             (filled ? ", filled" : ", hollow"));
                Canvas c(64, 64);
                Raster r(c.Buffer());
                const int cx = 32, cy = 32;  // the corner between pixels 31 and 32
                r.Circle(cx, cy, radius, width, kInk, filled);
                int asymmetric = 0, set = 0, off = 0;
                for (int y = 0; y < c.h; ++y) {
                    for (int x = 0; x < c.w; ++x) {
                        const bool on = c.Set(x, y);
                        const int mx = 2 * cx - 1 - x, my = 2 * cy - 1 - y;  // mirrored about the corner
                        asymmetric += on != c.Set(mx, y) || on != c.Set(x, my) ||
                                      on != c.Set(cx + (y - cy), cy + (x - cx));
                        if (!on) continue;
                        ++set;
                        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);  // centre to corner
                        const bool outline = c.px[static_cast<size_t>(y * c.w + x)] == kInk;
                        if (outline ? std::fabs(d - radius) > width / 2.0 : !(filled && d < radius)) ++off;
                    }
                }
                EXPECT_EQ(asymmetric, 0);
                EXPECT_EQ(off, 0) << "pixels off the outline, or inside when hollow";
                // Every pixel whose centre lies on the ring is drawn: the ring is unbroken.
                int missing = 0;
                for (int y = 0; y < c.h; ++y)
                    for (int x = 0; x < c.w; ++x) {
                        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                        missing += std::fabs(d - radius) <= width / 2.0 - 1e-9 && !c.Set(x, y);
                    }
                EXPECT_EQ(missing, 0);
                EXPECT_GT(set, 0);
            }
        }
    }
}

// Square dots, centred as the pen is: widths 1 to 3 cover their pixels and no others.
TEST(RasterDots, PenWideSquares) {
    const struct {
        int width, from, to;  // the pixels the dot at 10 covers, on each axis
    } cases[] = {{1, 10, 10}, {2, 9, 10}, {3, 9, 11}};
    for (const auto& k : cases) {
        Canvas c(21, 21);
        Raster r(c.Buffer());
        r.Dot(10, 10, k.width, kInk);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                EXPECT_EQ(c.Set(x, y), x >= k.from && x <= k.to && y >= k.from && y <= k.to)
                    << "width " << k.width << " at " << x << "," << y;
    }
}

struct NoText : GlyphSource {
    TextMask Render(std::string_view, double) override { return {}; }
    double LineHeight() override { return 12; }
};

// A pen of w window pixels is w times the ratio device pixels wide, rounded
// (at least one), across a line and in a dot: worked out by hand per ratio.
TEST(RasterSurfacePens, WidthsScaleWithTheRatio) {
    const struct {
        double ratio;
        int device[3];  // for pens 1, 2 and 3
    } cases[] = {{1, {1, 2, 3}}, {1.5, {2, 3, 5}}, {2, {2, 4, 6}}, {3, {3, 6, 9}}};
    NoText text;
    for (const auto& k : cases) {
        for (int16_t pen = 1; pen <= 3; ++pen) {
            const int want = k.device[pen - 1];
            RasterSurface s(40, 40, k.ratio, text);
            s.SetScale(0, 0, 40, 40);
            s.Clear();
            s.SetPenColor(0x800000);
            s.SetPenWidth(pen);
            s.DrawLine(5, 10, 35, 10, std::nullopt);  // across
            s.DrawLine(30, 15, 30, 38, std::nullopt);  // down
            s.DrawDot(12, 28);
            const PixelBuffer& b = s.Pixels();
            const uint32_t paper = b.bits[0];
            auto ink = [&](int x, int y) { return b.bits[static_cast<std::ptrdiff_t>(y) * b.stride + x] != paper; };
            // Runs of ink through the middle of each mark, and where they stand.
            auto run = [&](int fixed, bool alongY, int from, int to, int& first) {
                int n = 0;
                first = -1;
                for (int v = from; v < to; ++v)
                    if (alongY ? ink(fixed, v) : ink(v, fixed)) n += 1, first = first < 0 ? v : first;
                return n;
            };
            const auto at = [&](double window) { return static_cast<int>(std::lround(window * k.ratio)); };
            int first = 0;
            const std::string what = "pen " + std::to_string(pen) + " at " + std::to_string(k.ratio);
            EXPECT_EQ(run(at(20), true, 0, at(14), first), want) << what << ", across";
            EXPECT_NEAR(first + want / 2.0, at(10), 1.0) << what << ", across: centred";
            EXPECT_EQ(run(at(25), false, at(22), b.width, first), want) << what << ", down";
            EXPECT_NEAR(first + want / 2.0, at(30), 1.0) << what << ", down: centred";
            EXPECT_EQ(run(at(12), true, at(20), b.height, first), want) << what << ", dot's height";
            EXPECT_EQ(run(at(28), false, 0, at(20), first), want) << what << ", dot's width";
        }
    }
}

}  // namespace
}  // namespace zu

namespace zu {
namespace {

// A mark over the drawing stands at user coordinates: given again after
// the plane was drawn at another scale (a zoom with the crossings shown),
// it stands where the new scale puts it, and nothing is left where it was.
TEST(RasterSurfaceOver, MarksGivenAgainAtAnotherScaleMoveWithIt) {
    NoText text;
    RasterSurface s(100, 100, 1, text);
    const std::vector<OverMark> marks{{OverMark::Shape::Disc, 5, 5, 0, 0, 0xFF0000, {}}};
    auto at = [&](int x, int y) { return s.Pixels().bits[y * s.Pixels().stride + x] & 0xFFFFFFU; };
    s.SetScale(-10, 10, 10, -10);  // (5, 5) at pixel (75, 25)
    s.Clear();
    s.Over(marks);
    ASSERT_EQ(at(75, 25), 0xFF0000U);
    s.SetScale(-20, 20, 20, -20);  // (5, 5) at pixel (62.5, 37.5)
    s.Clear();
    s.Over(marks);
    EXPECT_EQ(at(62, 37), 0xFF0000U);
    EXPECT_EQ(at(75, 25), 0xFFFFFFU);
}

}  // namespace
}  // namespace zu

namespace zu {
namespace {

// A marker inside the buffer is set run by run along its rows; one that
// reaches past the edge, pixel by pixel. Both set the same pixels: the
// marker one pixel from the left edge shows every column but the cut one
// of the same marker further in.
TEST(RasterMarkers, RunsSetWhatPixelByPixelSets) {
    for (double radius : {0.5, 2.0, 3.5, 7.0, 12.0, 25.0}) {
        for (int width = 1; width <= 9; width += 2) {
            for (bool filled : {false, true}) {
                SCOPED_TRACE("radius " + std::to_string(radius) + ", width " + std::to_string(width) +
                             (filled ? ", filled" : ", hollow"));
                Canvas inside(128, 128), cut(128, 128);
                Raster a(inside.Buffer()), b(cut.Buffer());
                a.Circle(64, 64, radius, width, kInk, filled);
                const int e = a.Stamp(radius, width, filled).extent;
                b.Circle(e - 1, 64, radius, width, kInk, filled);  // its leftmost column off the buffer
                int differ = 0;
                for (int y = 0; y < 128; ++y)
                    for (int dx = -e + 1; dx <= e; ++dx)
                        differ += inside.px[static_cast<size_t>(y * 128 + 64 + dx)] !=
                                  cut.px[static_cast<size_t>(y * 128 + e - 1 + dx)];
                EXPECT_EQ(differ, 0);
            }
        }
    }
}

}  // namespace
}  // namespace zu
