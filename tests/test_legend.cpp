#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <set>

#include "entry/Legend.h"
#include "program/Legend.h"
#include "tests/WindowFixture.h"

namespace zu {
namespace {

// A right-hand side too wide for its label is written smaller until it fits,
// sign and leading digits in view; the short ones keep the designed size.
TEST(LegendLabels, LongTextsShrinkToFit) {
    QWidget pict;
    pict.resize(653, 533);
    Legend legend(&pict);
    GraphRow row{};
    const Form1Vars f;
    struct Case {
        float a;
        const char* rhs;
        bool shrinks;
    };
    std::array<LegendLine, kMaxGraphs> lines{};
    for (const Case& c : {Case{2, " 2χ", false}, {123456789.0f, " 123456790χ", true},
                          {FLT_MAX, " 3.4028235E+38χ", true}, {-FLT_MAX, "- 3.4028235E+38χ", true}}) {
        row.a = c.a;
        lines[0] = LegendFor(Kinds()[0], row, f);
        legend.Show(lines);
        QLabel& l = legend.Label6(0);
        EXPECT_EQ(l.text().toStdString(), c.rhs);
        EXPECT_EQ(l.font().pointSizeF() < 12, c.shrinks) << c.rhs;
        EXPECT_GE(l.font().pointSizeF(), 6);
        EXPECT_LE(QFontMetrics(l.font()).horizontalAdvance(l.text()), l.contentsRect().width()) << c.rhs;
        // No smaller than it need be: a quarter point larger would not fit.
        if (c.shrinks && l.font().pointSizeF() > 6) {
            QFont larger = l.font();
            larger.setPointSizeF(l.font().pointSizeF() + 0.25);
            EXPECT_GT(QFontMetrics(larger).horizontalAdvance(l.text()), l.contentsRect().width()) << c.rhs;
        }
    }
    // A long line that moves up is written small in its new place, and the
    // short one after it at the designed size.
    lines[1] = lines[0];
    row.a = 2;
    lines[0] = LegendFor(Kinds()[0], row, f);
    legend.Show(lines);
    lines[0] = lines[1];
    lines[1] = {};
    legend.Show(lines);
    EXPECT_LT(legend.Label6(0).font().pointSizeF(), 12);
    lines[0] = LegendFor(Kinds()[0], row, f);
    legend.Show(lines);
    EXPECT_EQ(legend.Label6(0).font().pointSizeF(), 12);
}

// The exponent of a shrunk right-hand side shrinks with it.
TEST(LegendLabels, ExponentsShrinkWithTheirText) {
    QWidget pict;
    pict.resize(653, 533);
    Legend legend(&pict);
    const Form1Vars f;
    std::array<LegendLine, kMaxGraphs> lines{};
    GraphRow row{};
    row.kind = GraphKind::SquareLaw;
    for (size_t i : {size_t{0}, size_t{1}}) {
        const double designed = i == 0 ? 9.75 : 8.25;
        row.a = 2;
        lines[i] = LegendFor(DescriptorOf(GraphKind::SquareLaw), row, f);
        legend.Show(lines);
        EXPECT_EQ(legend.Label8(static_cast<int>(i)).text(), "2");
        EXPECT_EQ(legend.Label8(static_cast<int>(i)).font().pointSizeF(), designed);
        row.a = -123456.78f;
        lines[i] = LegendFor(DescriptorOf(GraphKind::SquareLaw), row, f);
        legend.Show(lines);
        const double shrink = legend.Label6(static_cast<int>(i)).font().pointSizeF() / 12;
        ASSERT_LT(shrink, 1);
        EXPECT_NEAR(legend.Label8(static_cast<int>(i)).font().pointSizeF(), std::max(6.0, designed * shrink), 0.01);
    }
}

using test::Contrast;

class LegendColours : public test::WindowTest {};

// Every legend text of the ten graphs stands out 3:1 or more from its peach,
// measured on the pixels the labels show (the glyphs' solid cores; their
// smoothed edges blend into the peach); a graph's text keeps its hue: the
// graph's colour, or a darker shade of it.
TEST_F(LegendColours, EveryTextReadsOnItsPeach) {
    for (int i = 0; i < kMaxGraphs; ++i) Register(GraphKind::SquareLaw, static_cast<float>(i + 1) / 4);
    for (int i = 0; i < kMaxGraphs; ++i) {
        SCOPED_TRACE(i);
        const QRgb graph = form.program().Shows().legend[static_cast<size_t>(i)].color;
        for (QLabel* l : {&form.legend().Label6(i), &form.legend().Label7(i), &form.legend().Label8(i)}) {
            const std::string name = l->objectName().toStdString();
            const QImage shot = l->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb peach = shot.pixel(0, 0) & 0xFFFFFF;
            ASSERT_EQ(peach, 0xFFE0C0U);
            int ink = 0, clear = 0;
            QRgb core = peach;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QRgb p = shot.pixel(x, y) & 0xFFFFFF;
                    if (p == peach) continue;
                    ++ink;
                    clear += Contrast(p, peach) >= 3.0;
                    if (Contrast(p, peach) > Contrast(core, peach)) core = p;
                }
            ASSERT_GT(ink, 10) << name;
            EXPECT_GE(Contrast(core, peach), 3.0) << name;
            EXPECT_GE(clear * 4, ink) << name << ": too few pixels of the glyphs stand out";
            // Each glyph (each piece of ink, the thin exponents' too) has a
            // core that reads 3:1.
            std::vector<char> seen(static_cast<size_t>(shot.width() * shot.height()));
            for (int y0 = 0; y0 < shot.height(); ++y0) {
                for (int x0 = 0; x0 < shot.width(); ++x0) {
                    if (seen[static_cast<size_t>(y0 * shot.width() + x0)] || (shot.pixel(x0, y0) & 0xFFFFFF) == peach) continue;
                    double best = 0;
                    int pieces = 0;
                    std::vector<QPoint> todo{{x0, y0}};
                    seen[static_cast<size_t>(y0 * shot.width() + x0)] = 1;
                    while (!todo.empty()) {
                        const QPoint p = todo.back();
                        todo.pop_back();
                        ++pieces;
                        best = std::max(best, Contrast(shot.pixel(p) & 0xFFFFFF, peach));
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const int x = p.x() + dx, y = p.y() + dy;
                                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
                                const auto k = static_cast<size_t>(y * shot.width() + x);
                                if (seen[k] || (shot.pixel(x, y) & 0xFFFFFF) == peach) continue;
                                seen[k] = 1;
                                todo.push_back({x, y});
                            }
                    }
                    if (pieces >= 3) {
                        EXPECT_GE(best, 3.0) << name << ": the glyph at " << x0 << "," << y0;
                    }
                }
            }
            // The same hue: each channel the graph's, scaled by one factor of at most 1.
            const double k = std::max({qRed(core), qGreen(core), qBlue(core)}) /
                             static_cast<double>(std::max({qRed(graph), qGreen(graph), qBlue(graph)}));
            EXPECT_LE(k, 1.0) << name;
            EXPECT_NEAR(qRed(core), qRed(graph) * k, 2.0) << name;
            EXPECT_NEAR(qGreen(core), qGreen(graph) * k, 2.0) << name;
            EXPECT_NEAR(qBlue(core), qBlue(graph) * k, 2.0) << name;
        }
    }
}

// Under each line, on the plane's white, a stroke in its graph's own pen
// tells the lines apart where two texts' shades come close (olive's and
// yellow's, teal's and cyan's): drawn on the window in the colour the graph
// is drawn in, clear of the line's labels.
TEST_F(LegendColours, EachLineHasAStrokeOfItsGraphsOwnColour) {
    // Each graph's pen: the last colour the surface was given as it was drawn.
    std::vector<Color> pens;
    for (int i = 0; i < kMaxGraphs; ++i) {
        log.ops.clear();
        Register(GraphKind::Proportional, static_cast<float>(i + 1) / 4);
        Color pen = 0;
        for (const Op& op : log.ops)
            if (op.kind == OpKind::SetPenColor && *op.color != 0) pen = *op.color;
        pens.push_back(pen);
    }
    const QImage window = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = window.devicePixelRatio();
    for (int i = 0; i < kMaxGraphs; ++i) {
        SCOPED_TRACE(i);
        const QWidget& stroke = form.legend().Stroke(i);
        ASSERT_TRUE(stroke.isVisible());
        const QRect r(stroke.mapTo(&form, QPoint(0, 0)), stroke.size());
        EXPECT_GE(r.width(), 24);
        EXPECT_GE(r.height(), 2) << "as wide as the graph's pen";
        for (QLabel* l : {&form.legend().Label6(i), &form.legend().Label7(i), &form.legend().Label8(i)})
            EXPECT_FALSE(QRect(l->mapTo(&form, QPoint(0, 0)), l->size()).intersects(r)) << l->objectName().toStdString();
        // Sampled at the centres of its window pixels, on whatever screen.
        const auto at = [&](int x, int y) {
            return window.pixel(static_cast<int>((x + 0.5) * dpr), static_cast<int>((y + 0.5) * dpr)) & 0xFFFFFFU;
        };
        int right = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) right += at(x, y) == pens[static_cast<size_t>(i)];
        EXPECT_EQ(right, r.width() * r.height()) << "the stroke on the window in the graph's colour";
        // On the plane's white, as the graph is drawn.
        EXPECT_EQ(at(r.center().x(), r.top() - 2), 0xFFFFFFU);
        EXPECT_EQ(at(r.center().x(), r.bottom() + 2), 0xFFFFFFU);
    }
    // The first and the tenth share a colour by the colour rule; all others differ.
    std::set<Color> distinct(pens.begin(), pens.end() - 1);
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kMaxGraphs - 1));
}

// The title, in the window's red on its green, reads 3:1 too.
TEST_F(LegendColours, TheTitleReadsOnItsGreen) {
    auto* title = form.findChild<QLabel*>("Label1");
    ASSERT_TRUE(title);
    const QImage shot = title->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The red of its glyphs' solid cores: the commonest reddish pixel (the
    // frame's black and the smoothed edges aside).
    std::map<QRgb, int> reds;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y) & 0xFFFFFF;
            if (qRed(p) >= 128 && qGreen(p) <= qRed(p) / 4) ++reds[p];
        }
    ASSERT_FALSE(reds.empty());
    const auto core = std::max_element(reds.begin(), reds.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_GT(core->second, 50);
    EXPECT_GE(Contrast(core->first, 0x00FF00), 3.0) << std::hex << core->first;
}

}  // namespace
}  // namespace zu
