#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "canvas/RasterSurface.h"
#include "canvas/TeeSurface.h"
#include "plane/Plane.h"
#include "state/NumberText.h"
#include "tests/support/Doubles.h"
#include "tests/support/RecordingSurface.h"

namespace zu {
namespace {

// What a DrawPlane call drew, read back from its surface calls.
struct GridLine {
    // The x of the vertical line and the y of the horizontal line in one pair.
    float v;
    int width;
    bool dotted;
};
struct Label {
    // Where the pen stood when the text was printed, in plane units.
    float x;
    float y;
    std::string text;
};
struct PlaneDrawing {
    // Ends with the second axis line; pen changes between that and the first grid line are left
    // out.
    std::vector<Op> prologue;  // everything up to the first grid line
    std::vector<GridLine> grid;
    std::vector<Label> labels;
    // Width and colour start at values other than the 2 and black the tests expect, so a DrawPlane
    // that set neither would show up.
    int endWidth = 0;
    PenStyle endStyle = PenStyle::Solid;
    Color endColor = 0xFFFFFF;
};

// Replays the calls in order and remembers width, style and position as they change, because a
// line or a text is drawn with whatever was set last. The first two lines are taken as the axes;
// from the third on, lines are read in pairs.
PlaneDrawing Draw(int16_t axisMax) {
    RecordingSurface s;
    DrawPlane(axisMax, s);
    PlaneDrawing d;
    int width = 0;
    PenStyle style = PenStyle::Solid;
    float penX = 0;
    float penY = 0;
    int lines = 0;
    // Held as a float so that -max can stand in the braced float arrays below: negating an int16_t
    // gives an int, which braces refuse as narrowing.
    const float max = axisMax;
    for (size_t i = 0; i < s.ops.size(); ++i) {
        const Op& op = s.ops[i];
        // Tested before the switch counts the line, so the second axis line itself still goes in.
        if (lines < 2) d.prologue.push_back(op);
        switch (op.kind) {
        case OpKind::SetPenWidth: width = static_cast<int>(op.v[0]); break;
        case OpKind::SetPenStyle: style = static_cast<PenStyle>(static_cast<int16_t>(op.v[0])); break;
        case OpKind::SetPenColor: d.endColor = *op.color; break;
        case OpKind::SetPenX: penX = op.v[0]; break;
        case OpKind::SetPenY: penY = op.v[0]; break;
        case OpKind::PrintText: d.labels.push_back({penX, penY, op.text}); break;
        case OpKind::DrawLine:
            EXPECT_FALSE(op.color) << "the plane names no colour";
            // Taking the partner with ++i keeps the loop from reading it as the start of another
            // pair; at() throws if a vertical line comes last without one.
            if (++lines > 2) {
                // Grid lines come in pairs: vertical at v, then horizontal at v.
                const Op& next = s.ops.at(++i);
                EXPECT_EQ(op.v, (std::array<float, 4>{op.v[0], -max, op.v[0], max}));
                EXPECT_EQ(next.v, (std::array<float, 4>{-max, op.v[0], max, op.v[0]}));
                d.grid.push_back({op.v[0], width, style == PenStyle::Dotted});
            }
            break;
        default: break;
        }
    }
    d.endWidth = width;
    d.endStyle = style;
    return d;
}

TEST(DrawPlane, ScaleClearAndAxes) {
    const PlaneDrawing d = Draw(13);
    // Stops the test here if calls are missing, since the indexing below would run past the end.
    ASSERT_GE(d.prologue.size(), 6U);
    EXPECT_EQ(d.prologue[0].kind, OpKind::SetPenColor);
    EXPECT_EQ(d.prologue[0].color, 0x000000U);
    EXPECT_EQ(d.prologue[1].kind, OpKind::SetScale);
    // One corner is (-13, 13), the other (1.5 * 13, -1.01 * 13) = (19.5, -13.13). The last product
    // is taken in double and rounded to float once, which the exact comparison relies on.
    EXPECT_EQ(d.prologue[1].v, (std::array<float, 4>{-13, 13, 19.5f, static_cast<float>(-1.01 * 13)}));
    EXPECT_EQ(d.prologue[2].kind, OpKind::Clear);
    EXPECT_EQ(d.prologue[3].kind, OpKind::SetPenWidth);
    EXPECT_EQ(d.prologue[3].v[0], 4);
    EXPECT_EQ(d.prologue[4].v, (std::array<float, 4>{0, -13, 0, 13}));
    EXPECT_EQ(d.prologue[5].v, (std::array<float, 4>{-13, 0, 13, 0}));
}

TEST(DrawPlane, LeavesABlackSolidPenTwoWide) {
    // The range takes in the tenth, half, whole and coarse grids, so each of them has to leave the
    // pen in the same state.
    for (int16_t max = 1; max <= 50; ++max) {
        const PlaneDrawing d = Draw(max);
        EXPECT_EQ(d.endWidth, 2) << max;
        EXPECT_EQ(d.endStyle, PenStyle::Solid) << max;
        EXPECT_EQ(d.endColor, 0x000000U) << max;
    }
}

// The grid and labels for the whole-number ranges, from the table of ranges.
TEST(DrawPlane, WholeNumberRanges) {
    // 15 and 16 stand on either side of the change from a line at each whole number to a line at
    // each multiple of 5.
    for (int16_t max : {int16_t{6}, int16_t{13}, int16_t{15}, int16_t{16}, int16_t{20}, int16_t{49}, int16_t{50}}) {
        SCOPED_TRACE(max);
        const PlaneDrawing d = Draw(max);
        const bool coarse = max > 15;
        std::vector<GridLine> grid;
        for (int v = -max; v <= max; ++v) {
            if (coarse && v % 5 != 0) continue;
            // At 13 this gives 27 lines, with -10, -5, 0, 5 and 10 two wide. At 16 it gives seven,
            // -15 to 15 in fives, all one wide.
            grid.push_back({static_cast<float>(v), !coarse && v % 5 == 0 ? 2 : 1, false});
        }
        ASSERT_EQ(d.grid.size(), grid.size());
        for (size_t i = 0; i < grid.size(); ++i) {
            EXPECT_EQ(d.grid[i].v, grid[i].v);
            EXPECT_EQ(d.grid[i].width, grid[i].width) << grid[i].v;
            EXPECT_FALSE(d.grid[i].dotted);
        }
        std::vector<int> ticks;
        // Zero has its own label and the two ends get none. At 15 the ticks are -10, -5, 5 and 10;
        // at 50 they are the tens from -40 to 40.
        for (int v = -max + 1; v <= max - 1; ++v)
            if (v != 0 && v % (coarse ? 10 : 5) == 0) ticks.push_back(v);
        // The "0" comes first, then two labels per tick, x axis before y axis, which is what the 1
        // + 2 * i and 2 + 2 * i below count on.
        ASSERT_EQ(d.labels.size(), 1 + 2 * ticks.size());
        EXPECT_EQ(d.labels[0].text, "0");
        EXPECT_EQ(d.labels[0].x, static_cast<float>(-max * 0.04));
        EXPECT_EQ(d.labels[0].y, 0);
        for (size_t i = 0; i < ticks.size(); ++i) {
            const int v = ticks[i];
            // The length includes the leading space of a positive number, so 10 and -10 both count
            // three characters and are shifted alike.
            const auto n = static_cast<double>(NumberText(static_cast<int16_t>(v)).size());
            const Label& onX = d.labels[1 + 2 * i];
            const Label& onY = d.labels[2 + 2 * i];
            EXPECT_EQ(onX.text, NumberText(static_cast<double>(v)));
            // Never left of the plane's edge (-30 at 31 would start past it).
            EXPECT_EQ(onX.x, static_cast<float>(std::max(v - n * (max * 0.023), -max * 0.995)));
            EXPECT_EQ(onX.y, 0);
            EXPECT_EQ(onY.text, onX.text);
            EXPECT_EQ(onY.x, static_cast<float>(n * (-max * 0.04)));
            // Raised clear of its grid line (at 0.03 the minus lay on it);
            // where that passes the plane's top, hung just below its line.
            const double raised = v + max * 0.06;
            // At 13 the label 10 stands at 10 + 0.78 = 10.78. At 31 the label 30 would rise to
            // 31.86, past the top, and so belongs at 30 - 0.31 = 29.69.
            EXPECT_EQ(onY.y, static_cast<float>(raised <= max ? raised : v - max * 0.01));
        }
    }
}

TEST(DrawPlane, Maximum50ShiftsTwoDigitLabels) {
    const PlaneDrawing d = Draw(50);
    ASSERT_EQ(d.grid.size(), 21U);
    // The first match is the label on the x axis, and the one after it is its twin on the y axis.
    // With three characters the shifts are 3 * 50 * 0.023 = 3.45 and 3 * -2 = -6.
    const auto it = std::find_if(d.labels.begin(), d.labels.end(), [](const Label& l) { return l.text == " 10"; });
    ASSERT_NE(it, d.labels.end());
    EXPECT_FLOAT_EQ(it->x, 10 - 3.45f);
    EXPECT_FLOAT_EQ((it + 1)->x, -6);
    const auto neg = std::find_if(d.labels.begin(), d.labels.end(), [](const Label& l) { return l.text == "-10"; });
    ASSERT_NE(neg, d.labels.end());
    EXPECT_FLOAT_EQ(neg->x, -10 - 3.45f);
}

TEST(DrawPlane, HalfStepRanges) {
    for (int16_t max : {int16_t{2}, int16_t{3}, int16_t{5}}) {
        SCOPED_TRACE(max);
        const PlaneDrawing d = Draw(max);
        // Two lines per unit over 2 * max units, plus one: nine at 2, from -2 to 2.
        ASSERT_EQ(d.grid.size(), static_cast<size_t>(4 * max + 1));
        for (size_t i = 0; i < d.grid.size(); ++i) {
            // Halves are exact in binary, so the values can be compared without a tolerance.
            const double v = -max + 0.5 * static_cast<double>(i);
            EXPECT_EQ(d.grid[i].v, static_cast<float>(v));
            EXPECT_EQ(d.grid[i].dotted, v != std::floor(v)) << v;
            // Two wide at 0, and at 5 also at both ends; fmod gives -0 for -5, which still equals
            // 0.
            EXPECT_EQ(d.grid[i].width, std::fmod(v, 5) == 0 ? 2 : 1) << v;
        }
        std::vector<std::string> texts;
        // Odd indices are the x axis's labels; index 0 is the "0".
        for (size_t i = 1; i < d.labels.size(); i += 2) texts.push_back(d.labels[i].text);
        std::vector<std::string> expected;
        for (int v = -max + 1; v < max; ++v)
            if (v != 0) expected.push_back(NumberText(static_cast<double>(v)));
        EXPECT_EQ(texts, expected);
    }
}

TEST(DrawPlane, Maximum1CarriesTheRoundingOfItsSteps) {
    const PlaneDrawing d = Draw(1);
    // Steps of 0.1 from -1 to 1. The steps are summed in double, so the error grows along the way
    // and the values after -1 miss the whole numbers by a hair.
    ASSERT_EQ(d.grid.size(), 21U);
    EXPECT_EQ(d.grid.front().v, -1.0f);
    EXPECT_FALSE(d.grid.front().dotted);
    EXPECT_EQ(d.grid.front().width, 1);
    // The value standing for 0 is -1.3877787807814457e-16: dotted, and 2 wide.
    EXPECT_EQ(d.grid[10].v, static_cast<float>(-1.3877787807814457e-16));
    EXPECT_TRUE(d.grid[10].dotted);
    EXPECT_EQ(d.grid[10].width, 2);
    EXPECT_EQ(d.grid.back().v, static_cast<float>(0.9999999999999998));
    EXPECT_TRUE(d.grid.back().dotted);
    for (size_t i = 1; i < 21; ++i) EXPECT_TRUE(d.grid[i].dotted) << i;
    for (size_t i = 0; i < 21; ++i) EXPECT_EQ(d.grid[i].width, i == 10 ? 2 : 1) << i;
    // The "0", then an x and a y label for each of -0.5 and 0.5.
    ASSERT_EQ(d.labels.size(), 5U);
    EXPECT_EQ(d.labels[1].text, "-0.5");
    EXPECT_EQ(d.labels[3].text, " 0.5");
    // Placed from the length of the scan value's text, here four characters.
    EXPECT_FLOAT_EQ(d.labels[2].x, static_cast<float>(4 * -0.04));
}

TEST(GridMod, RoundsBothSidesHalvesToEven) {
    // Rounding comes before the remainder, and the remainder keeps the sign of the left side. The
    // last two cases together fix the rule for halves: rounding up would make 2.5 into 3 and leave
    // 1, rounding down would do the same to 3.5.
    EXPECT_EQ(GridMod(-7.000000000000001, 1), 0);
    EXPECT_EQ(GridMod(25, 50), 25);
    EXPECT_EQ(GridMod(-25, 50), -25);
    EXPECT_EQ(GridMod(2.5, 2), 0);  // 2.5 rounds to 2
    EXPECT_EQ(GridMod(3.5, 2), 0);  // 3.5 rounds to 4
}

// The plane drawn on the real surface, glyphs as solid blocks, with the
// calls that drew it.
struct PlaneOnSurface {
    test::BlockGlyphs glyphs;
    RasterSurface target;
    RecordingSurface log;
    PlaneOnSurface(int16_t max, double ratio) : target(653, 533, ratio, glyphs) {
        TeeSurface s(log, target);
        DrawPlane(max, s);
    }
};

// On the real surface every label stands wholly inside the plane, in a white
// box one window pixel beyond its glyphs: no line runs through it, between its
// minus and its digits, or up to it. Glyphs here are solid blocks, so where
// each label's pixels are is known exactly.
TEST(DrawPlane, EveryLabelInAWhiteBoxInsideThePlane) {
    for (double ratio : {1.0, 1.5, 2.0}) {
        for (int16_t max = 1; max <= 50; ++max) {
            SCOPED_TRACE("maximum " + std::to_string(max) + ", ratio " + std::to_string(ratio));
            PlaneOnSurface drawn(max, ratio);
            test::BlockGlyphs& glyphs = drawn.glyphs;
            const RecordingSurface& log = drawn.log;
            const PixelBuffer& b = drawn.target.Pixels();
            const PixelGrid grid = *drawn.target.Grid();
            const int reach = std::max(3, static_cast<int>(std::lround(3 * ratio)));  // three window pixels
            std::vector<char> ink(static_cast<size_t>(b.width * b.height)), box(ink.size());
            float penX = 0, penY = 0, pen = 1;
            int labels = 0;
            struct Rows {
                int from, to;
            };
            std::vector<Rows> across, glyphRows;  // the horizontal lines' device rows; each label's glyph rows
            for (const Op& op : log.ops) {
                if (op.kind == OpKind::SetPenX) penX = op.v[0];
                if (op.kind == OpKind::SetPenY) penY = op.v[0];
                if (op.kind == OpKind::SetPenWidth) pen = op.v[0];
                if (op.kind == OpKind::DrawLine && op.v[1] == op.v[3]) {
                    const int row = PixelGrid::Snap(grid.Y(op.v[1]));
                    const int w = std::max(1, static_cast<int>(std::lround(pen * ratio)));
                    across.push_back({row - w / 2, row + (w - 1) / 2});  // as the pen covers them
                }
                if (op.kind != OpKind::PrintText) continue;
                ++labels;
                const TextMask m = glyphs.Render(op.text, ratio);
                const int ox = PixelGrid::Snap(grid.X(penX)) - m.originX;
                const int oy = PixelGrid::Snap(grid.Y(penY)) - m.originY;
                int x0 = b.width, y0 = b.height, x1 = -1, y1 = -1;
                for (int y = 0; y < m.height; ++y) {
                    for (int x = 0; x < m.width; ++x) {
                        if (m.alpha[static_cast<size_t>(y * m.width + x)] < 128) continue;
                        const int px = ox + x, py = oy + y;
                        ASSERT_TRUE(px >= 0 && py >= 0 && px < b.width && py < b.height)
                            << "label " << op.text << " leaves the plane at " << px << "," << py;
                        ink[static_cast<size_t>(py * b.width + px)] = 1;
                        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
                    }
                }
                for (int y = std::max(0, y0 - reach); y <= std::min(b.height - 1, y1 + reach); ++y)
                    for (int x = std::max(0, x0 - reach); x <= std::min(b.width - 1, x1 + reach); ++x)
                        box[static_cast<size_t>(y * b.width + x)] = 1;
                // The y axis's labels, inside their top and bottom rows; the x axis's hang from it.
                if (penY != 0) glyphRows.push_back({y0 + 1, y1 - 1});
            }
            ASSERT_GT(labels, 0);
            // No line runs into a y axis's label from its sides between its
            // top and bottom: beside "30" it reads as the minus of "-30".
            for (const Rows& label : glyphRows)
                for (const Rows& line : across)
                    EXPECT_TRUE(line.to < label.from || line.from > label.to)
                        << "a line across rows " << line.from << ".." << line.to << " meets a label's rows "
                        << label.from << ".." << label.to;
            int wrong = 0;
            for (int y = 0; y < b.height; ++y) {
                for (int x = 0; x < b.width; ++x) {
                    const size_t i = static_cast<size_t>(y * b.width + x);
                    if (!box[i]) continue;
                    const uint32_t want = ink[i] ? 0x000000U : 0xFFFFFFU;
                    if ((b.bits[y * b.stride + x] & 0xFFFFFFU) != want && wrong++ < 3)
                        ADD_FAILURE() << (ink[i] ? "no ink" : "a line") << " at " << x << "," << y;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Every grid line of one kind is as wide as the others at every ratio, the
// printed page's 4 too: the outermost ones, on the plane's edge, are not cut
// in half by it. Widths are measured in the image, away from the axes and
// from the lines across.
TEST(DrawPlane, EveryGridLineOfAKindIsAsWideAsTheOthers) {
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0}) {
        for (int16_t max : {int16_t{1}, int16_t{5}, int16_t{10}, int16_t{23}, int16_t{50}}) {
            SCOPED_TRACE("maximum " + std::to_string(max) + ", ratio " + std::to_string(ratio));
            PlaneOnSurface drawn(max, ratio);
            const RecordingSurface& log = drawn.log;
            const PixelBuffer& b = drawn.target.Pixels();
            const PixelGrid grid = *drawn.target.Grid();
            const auto inked = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < b.width && y < b.height &&
                       (b.bits[static_cast<size_t>(y) * static_cast<size_t>(b.stride) + static_cast<size_t>(x)] & 0xFFFFFFU) != 0xFFFFFFU;
            };
            struct Line { bool vertical; int at; float pen; bool dotted; };
            std::vector<Line> lines;
            float pen = 1;
            bool dotted = false;
            for (const Op& op : log.ops) {
                if (op.kind == OpKind::SetPenWidth) pen = op.v[0];
                if (op.kind == OpKind::SetPenStyle) dotted = op.v[0] != 0;
                if (op.kind != OpKind::DrawLine || (op.v[0] == 0 && op.v[2] == 0) || (op.v[1] == 0 && op.v[3] == 0)) continue;
                // The grid: lines across the whole plane (not the axes' arrows or ticks).
                const double dx = std::abs(grid.X(op.v[2]) - grid.X(op.v[0])), dy = std::abs(grid.Y(op.v[3]) - grid.Y(op.v[1]));
                if (op.v[0] == op.v[2] && dy >= 0.9 * b.height) lines.push_back({true, PixelGrid::Snap(grid.X(op.v[0])), pen, dotted});
                if (op.v[1] == op.v[3] && dx >= 0.9 * b.width) lines.push_back({false, PixelGrid::Snap(grid.Y(op.v[1])), pen, dotted});
            }
            // Along a line, away from every line across it: its most common run
            // of ink (labels beside it and a dotted line's gaps are the rarer).
            const auto width = [&](const Line& l) {
                std::map<int, int> runs;
                const int length = l.vertical ? b.height : b.width, across = l.vertical ? b.width : b.height;
                for (int along = 0; along < length; ++along) {
                    bool clear = true;
                    for (const Line& o : lines)
                        if (o.vertical != l.vertical && std::abs(o.at - along) <= 2 * ratio + 2) clear = false;
                    if (!clear) continue;
                    const auto ink = [&](int a) { return l.vertical ? inked(a, along) : inked(along, a); };
                    int from = l.at, to = l.at;
                    const int reach = static_cast<int>(2 * ratio) + 2;
                    while (from > l.at - reach && from > 0 && ink(from - 1)) --from;
                    while (to < l.at + reach && to < across - 1 && ink(to + 1)) ++to;
                    if (ink(l.at) || ink(from)) ++runs[to - from + 1];
                }
                int common = 0, count = 0;
                for (const auto& [w, n] : runs)
                    if (n > count) common = w, count = n;
                return common;
            };
            // A wide line on the edge shows half of itself at ratio 1, as drawn
            // there; at every ratio it shows that much, scaled.
            std::map<std::pair<float, bool>, std::vector<std::pair<int, int>>> kinds;  // widths and where
            for (const Line& l : lines) {
                if (l.at == 0 && l.pen == 2)
                    EXPECT_EQ(width(l), std::lround(ratio)) << "the wide line on the edge";
                else
                    kinds[{l.pen, l.dotted}].push_back({width(l), l.at});
            }
            ASSERT_FALSE(kinds.empty());
            for (const auto& [kind, seen] : kinds) {
                for (const auto& [w, at] : seen)
                    EXPECT_EQ(w, seen.front().first) << "the line at device pixel " << at << " of pen " << kind.first
                                                      << (kind.second ? " dotted" : "") << " is " << w << " wide, not "
                                                      << seen.front().first;
            }
        }
    }
}

}  // namespace
}  // namespace zu
