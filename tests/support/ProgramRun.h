#pragma once
// A program started as the window starts it, on a surface that keeps every
// call and a port that records what is asked of it, with the graphs added
// through their dialogs as a pupil adds them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program/Program.h"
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

}  // namespace zu::test
