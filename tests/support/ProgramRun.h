#pragma once
// A program started as the window starts it, on a surface that keeps every
// call and a port that records what is asked of it, with the graphs added
// through their dialogs as a pupil adds them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas/RasterSurface.h"
#include "program/Layout.h"
#include "program/Program.h"
#include "tests/support/Doubles.h"
#include "tests/support/FakePort.h"
#include "tests/support/RecordingSurface.h"

namespace zu::test {

class ProgramRun : public ::testing::Test {
protected:
    using Texts = std::vector<std::string>;

    RecordingSurface s;
    FakePort port;
    Program p{s, port};

    void SetUp() override { p.Load(); }
    const Module1& M() const { return p.State().m; }
    const View& V() const { return p.Shows(); }

    // Clicks the kind's button and, in its dialog, runs `inside`.
    void WithDialog(GraphKind kind, const std::function<void(const Texts& shown)>& inside) {
        port.onOpen = [&](GraphKind k) { inside(p.DialogShown(k)); };
        p.AddGraph(kind);
        port.onOpen = nullptr;
    }
    // The kind added with these texts in its boxes, by OK.
    void Add(GraphKind kind, const Texts& texts) {
        WithDialog(kind, [&](const Texts&) { p.DialogOk(kind, texts); });
    }
};

// A program on the real surface at the ratio the test is given, for what
// stands over the drawing: its pixels, and a graph added through its dialog.
class SurfaceRun : public ::testing::TestWithParam<double> {
protected:
    using Texts = std::vector<std::string>;

    BlockGlyphs glyphs;
    RasterSurface s{layout::kPict.w, layout::kPict.h, GetParam(), glyphs};
    FakePort port;
    Program p{s, port};

    void SetUp() override { p.Load(); }
    static void Add(Program& q, FakePort& to, GraphKind kind, const Texts& texts) {
        to.onOpen = [&](GraphKind k) {
            q.DialogShown(k);
            q.DialogOk(k, texts);
        };
        q.AddGraph(kind);
        to.onOpen = nullptr;
    }
    void Add(GraphKind kind, const Texts& texts) { Add(p, port, kind, texts); }
    static std::vector<uint32_t> PixelsOf(const RasterSurface& surface) {
        const PixelBuffer& b = surface.Pixels();
        return {b.bits, b.bits + b.stride * b.height};
    }
    std::vector<uint32_t> Pixels() const { return PixelsOf(s); }
    // The same run again from the start on a surface of its own: what the
    // plane shows without what this test puts over it.
    template <typename Run>
    std::vector<uint32_t> Without(Run run) {
        RasterSurface plain{layout::kPict.w, layout::kPict.h, GetParam(), glyphs};
        FakePort other;
        Program q{plain, other};
        q.Load();
        run(q, other);
        return PixelsOf(plain);
    }
};

}  // namespace zu::test
