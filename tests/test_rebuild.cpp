// A run drawn again from its state, as the page does when its scale changes
// or it prints: the same pixels as its whole history drawn at that scale,
// and the same run from then on, whatever the lesson did before.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/Mouse.h"
#include "canvas/RasterSurface.h"
#include "program/Kinds.h"
#include "program/Layout.h"
#include "program/Program.h"
#include "program/Texts.h"
#include "tests/support/Doubles.h"
#include "tests/support/FakePort.h"
#include "tests/support/Scenes.h"

namespace zu {
namespace {

// One program on its own surface at `ratio`.
struct Drawn {
    explicit Drawn(double r) : ratio(r), surface(layout::kPict.w, layout::kPict.h, r, glyphs) {
        program = std::make_unique<Program>(surface, port);
    }
    // The run of `from`, drawn from its state alone.
    Drawn(double r, const Program& from) : ratio(r), surface(layout::kPict.w, layout::kPict.h, r, glyphs) {
        program = std::make_unique<Program>(surface, port, from.Saved());
    }
    double ratio;
    test::BlockGlyphs glyphs;
    RasterSurface surface;
    test::FakePort port;
    std::unique_ptr<Program> program;
};

// Where two surfaces' pixels first differ, or "".
std::string Differs(const RasterSurface& a, const RasterSurface& b) {
    const PixelBuffer &x = a.Pixels(), &y = b.Pixels();
    if (x.width != y.width || x.height != y.height) return "sizes differ";
    for (int r = 0; r < x.height; ++r) {
        if (std::memcmp(x.bits + r * x.stride, y.bits + r * y.stride, static_cast<size_t>(x.width) * 4) == 0) continue;
        for (int c = 0; c < x.width; ++c)
            if (x.bits[r * x.stride + c] != y.bits[r * y.stride + c]) {
                std::ostringstream o;
                o << "pixel (" << c << ", " << r << "): " << std::hex << x.bits[r * x.stride + c] << " against "
                  << y.bits[r * y.stride + c];
                return o.str();
            }
    }
    return "";
}

// A lesson as a pupil might go through it: graphs of every kind, points
// and lines, zooms, erases, right-click redraws, sketches, the table with
// its picks and crossings. Each step is one operation, given to a program.
class Lesson {
public:
    explicit Lesson(unsigned seed) : random_(seed) {}

    std::function<void(Drawn&)> Next() {
        said_ = "table";
        const int what = Pick(0, 99);
        if (what < 14) {
            const auto kind = static_cast<GraphKind>(Pick(0, kKindCount - 1));
            std::ostringstream ops;
            ops << "add " << static_cast<int>(kind);
            for (size_t i = 0; i < DescriptorOf(kind).dialog.boxes.size(); ++i) ops << ' ' << Coefficient();
            return Scene(ops.str());
        }
        if (what < 30) return Scene("plot");
        if (what < 36) return Scene("points");
        if (what < 40) return Scene("lines");
        if (what < 45) return Scene("zoomin");
        if (what < 50) return Scene("zoomout");
        if (what < 53) return Scene("erase");
        if (what < 57) return Scene(std::string("pick ") + text::kMaximumEntries[Pick(0, 10)]);
        if (what < 60) return Scene("type " + std::to_string(Pick(1, 50)));
        if (what < 65) return Scene("press 2 " + Point());
        if (what < 80) {
            // A stroke: pressed, drawn through a few places, let go; now and
            // then held on through a right-click redraw.
            std::string ops = "press 1 " + Point();
            for (int k = Pick(1, 5); k > 0; --k) ops += "; move 1 " + Point();
            if (Pick(0, 4) == 0) ops += "; press 2 " + Point() + "; move 1 " + Point();
            if (Pick(0, 3) != 0) ops += "; move 0 " + Point();
            return Scene(ops);
        }
        if (what < 84) return [](Drawn& d) { d.program->ShowTable(); };
        if (what < 88) {
            const int line = Pick(0, kMaxGraphs - 1);
            return [line](Drawn& d) { d.program->ClickLegend(line); };
        }
        if (what < 95) {
            const int row = Pick(0, 60);
            const bool shift = Pick(0, 1) == 1;
            return [row, shift](Drawn& d) {
                const int rows = static_cast<int>(d.program->Table().rows.size());
                if (rows > 0) d.program->PickRow(row % rows, shift ? PickBy::ShiftClick : PickBy::Click);
            };
        }
        if (what < 98) return [](Drawn& d) { d.program->ToggleCrossings(); };
        return [](Drawn& d) { d.program->CloseTable(); };
    }

    // The last step in words, for a failure's message.
    const std::string& Said() const { return said_; }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

private:
    std::function<void(Drawn&)> Scene(std::string ops) {
        said_ = ops;
        return [ops = std::move(ops)](Drawn& d) { test::RunScene(*d.program, d.surface, ops); };
    }
    std::string Coefficient() {
        static const char* kTexts[] = {"1", "2", "-3", "0.5", "-1/3", "1000", "0.001", "-0.25", "7/2", "0", "-12"};
        return kTexts[Pick(0, 10)];
    }
    std::string Point() { return std::to_string(Pick(0, layout::kPict.w - 1)) + " " + std::to_string(Pick(0, layout::kPict.h - 1)); }

    std::mt19937 random_;
    std::string said_;
};

// The run drawn again at another scale wherever it is settled, against the
// whole history run at each scale from the start: after every step the same
// pixels, the same state and the same view.
TEST(RebuiltRun, IsTheHistorysRunAtEveryScale) {
    const std::vector<double> ratios{1, 1.5, 2};
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Lesson lesson(seed);
        std::vector<std::unique_ptr<Drawn>> plain;
        for (double r : ratios) plain.push_back(std::make_unique<Drawn>(r));
        auto rebuilt = std::make_unique<Drawn>(1.0);
        for (auto& d : plain) d->program->Load();
        rebuilt->program->Load();
        int rebuilds = 0;
        std::string steps;
        for (int step = 0; step < 150; ++step) {
            const auto op = lesson.Next();
            steps += std::to_string(step) + ": " + lesson.Said() + "\n";
            for (auto& d : plain) op(*d);
            op(*rebuilt);
            if (rebuilt->program->Settled() && lesson.Pick(0, 2) == 0) {
                const double r = ratios[static_cast<size_t>(lesson.Pick(0, 2))];
                rebuilt = std::make_unique<Drawn>(r, *rebuilt->program);
                steps += "   drawn again at " + std::to_string(r) + "\n";
                ++rebuilds;
            }
            const size_t at = static_cast<size_t>(std::find(ratios.begin(), ratios.end(), rebuilt->ratio) - ratios.begin());
            const Drawn& reference = *plain[at];
            ASSERT_EQ(Differs(rebuilt->surface, reference.surface), "") << "at ratio " << rebuilt->ratio << " after\n" << steps;
            ASSERT_TRUE(rebuilt->program->State() == reference.program->State()) << steps;
            ASSERT_TRUE(rebuilt->program->Shows() == reference.program->Shows()) << steps;
        }
        EXPECT_GT(rebuilds, 10) << "the lesson was seldom settled";
    }
}

// What only its history holds is not settled: a sketch on the plane until
// the plane is drawn anew, an open dialog with its provisional row.
TEST(RebuiltRun, OnlyWhatTheStateDrawsIsSettled) {
    Drawn d(1);
    d.program->Load();
    EXPECT_TRUE(d.program->Settled());
    test::RunScene(*d.program, d.surface, "points; add 1 2 -1; plot");
    EXPECT_TRUE(d.program->Settled());
    test::RunScene(*d.program, d.surface, "press 1 100 100; move 1 120 130");
    EXPECT_FALSE(d.program->Settled());
    test::RunScene(*d.program, d.surface, "move 0 120 130; plot");
    EXPECT_FALSE(d.program->Settled()) << "the sketch is still on the plane";
    test::RunScene(*d.program, d.surface, "zoomin");
    EXPECT_TRUE(d.program->Settled());
    d.program->AddGraph(GraphKind::Linear);
    d.program->DialogShown(GraphKind::Linear);
    EXPECT_FALSE(d.program->Settled());
    d.program->DialogCancel(GraphKind::Linear);
    EXPECT_TRUE(d.program->Settled());
}

}  // namespace
}  // namespace zu
