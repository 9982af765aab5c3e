// A run in a link: opened, it is the run as typed (the same picture, pixel
// for pixel, legend, table and words) for every kind, fractions, the IME's
// digits, passes, colours after an erase and the maximum; a damaged, cut,
// changed, too long, newer or unusable link is refused whole with why, and
// nothing is drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program/Kinds.h"
#include "program/Share.h"
#include "program/Texts.h"
#include "tests/support/ProgramRun.h"

namespace zu {
namespace {

using Texts = std::vector<std::string>;

// The check a link ends with, worked out here on its own (32-bit FNV-1a, in hex).
std::string Signed(const std::string& body) {
    uint32_t h = 2166136261u;
    for (const unsigned char c : body) h = (h ^ c) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", h);
    return body + "&s=" + hex;
}

// A second program on a surface of its own, started as the window starts it.
struct Other {
    test::BlockGlyphs glyphs;
    RasterSurface s;
    test::FakePort port;
    Program p{s, port};
    explicit Other(double ratio) : s(layout::kPict.w, layout::kPict.h, ratio, glyphs) { p.Load(); }
};

// The legend as it shows: the lines with a graph, and the texts of the rest
// (an erased line keeps its old colours under no text, which nothing shows).
std::vector<LegendLine> Shown(const View& v) {
    std::vector<LegendLine> lines;
    for (const LegendLine& l : v.legend) {
        LegendLine shown = l;
        if (l.y.empty()) shown.color = shown.textColor = 0;
        lines.push_back(shown);
    }
    return lines;
}

class ShareTest : public test::SurfaceRun {
protected:
    void ExpectSameRun(Other& opened) {
        EXPECT_EQ(PixelsOf(opened.s), Pixels()) << "the same picture";
        const Module1 &a = p.State().m, &b = opened.p.State().m;
        EXPECT_EQ(b.graphCount, a.graphCount);
        for (int i = 0; i < a.graphCount; ++i) EXPECT_EQ(b.graphTable[static_cast<size_t>(i)], a.graphTable[static_cast<size_t>(i)]) << "row " << i;
        EXPECT_EQ(b.axisMax, a.axisMax);
        EXPECT_EQ(b.drawMode, a.drawMode);
        EXPECT_EQ(b.colorCursor, a.colorCursor);
        EXPECT_EQ(Shown(opened.p.Shows()), Shown(p.Shows()));
        EXPECT_EQ(opened.p.Shows().planeText, p.Shows().planeText);
        EXPECT_EQ(opened.p.Shows().linesChosen, p.Shows().linesChosen);
        EXPECT_EQ(opened.p.Shows().point, p.Shows().point);
        opened.p.ShowTable();
        p.ShowTable();
        EXPECT_EQ(opened.p.Table(), p.Table()) << "the same table";
        p.CloseTable();
    }
};

TEST_P(ShareTest, EveryKindTypedOpensAsTyped) {
    // Every kind once, from its descriptor, with fractions and the IME's digits.
    const Texts values{"1/3", "-２", "０．５", "－1/7"};
    for (const KindDescriptor& k : Kinds()) {
        Texts texts;
        for (size_t b = 0; b < k.dialog.boxes.size(); ++b) texts.push_back(values[(b + static_cast<size_t>(k.kind)) % values.size()]);
        Add(k.kind, texts);
    }
    p.ZoomIn();
    p.ZoomIn();
    const std::string link = LinkAt("https://school.example/zuhyoro/index.html#old", p.State().m);
    EXPECT_EQ(link.rfind("https://school.example/zuhyoro/index.html#zu=1&max=11&", 0), 0u) << link;
    EXPECT_NE(link.find(":1/3,"), std::string::npos) << "1/3 stays 1/3: " << link;
    Other opened(GetParam());
    ASSERT_TRUE(opened.p.OpenLink(link));
    EXPECT_TRUE(opened.port.warnings.empty());
    ExpectSameRun(opened);
    EXPECT_EQ(opened.p.Shows().said, "リンクのグラフを開きました。グラフ 7 本。");
}

TEST_P(ShareTest, PointsPassesColoursAfterAnEraseAndTheNextGraph) {
    p.ChoosePoints();
    Add(GraphKind::Proportional, {"2"});
    p.PlotPoints();
    p.PlotPoints();
    p.ChooseLines();
    Add(GraphKind::Linear, {"-1", "4"});
    p.ChoosePoints();
    Add(GraphKind::SquareLaw, {"0.5"});
    p.EraseOldest();  // the others keep their colours: no longer the cycle from its start
    p.PlotPoints();
    p.TypeMaximum("8");
    const std::string link = LinkAt("zuhyoro:", p.State().m);
    EXPECT_EQ(link.rfind("zuhyoro:#zu=1&max=8&draw=points&", 0), 0u) << link;
    Other opened(GetParam());
    ASSERT_TRUE(opened.p.OpenLink(link));
    ExpectSameRun(opened);
    // What comes next comes alike: the next colour, the next pass.
    for (Program* q : {&p, &opened.p}) {
        q->PlotPoints();
        test::FakePort& to = q == &p ? port : opened.port;
        Add(*q, to, GraphKind::CubeLaw, {"0.01"});
    }
    EXPECT_EQ(PixelsOf(opened.s), Pixels());
    EXPECT_EQ(Shown(opened.p.Shows()), Shown(p.Shows()));
}

INSTANTIATE_TEST_SUITE_P(Ratios, ShareTest, ::testing::Values(1.0, 2.0));

struct BadLink {
    const char* name;
    std::string link;
    std::string why;
};

class RefusedLinks : public test::SurfaceRun {};

TEST_P(RefusedLinks, AreRefusedWholeWithWhyAndNothingIsDrawn) {
    Add(GraphKind::Proportional, {"2"});
    const std::string good = LinkAt("https://school.example/", p.State().m);
    const std::string body = "zu=1&max=13&draw=lines&c=1&n=1";
    std::string tampered = good;
    tampered[tampered.find("g=0:2") + 4] = '3';  // y = 3x, the check unchanged
    const std::vector<BadLink> cases = {
        {"cut in a value", good.substr(0, good.find("g=0:") + 4), text::kLinkDamaged},
        {"cut before its check", good.substr(0, good.find("&s=")), text::kLinkDamaged},
        {"cut in its check", good.substr(0, good.size() - 3), text::kLinkDamaged},
        {"a graph missing", Signed(body), text::kLinkDamaged},
        {"tampered", tampered, text::kLinkDamaged},
        {"too long", "https://school.example/#" + Signed(body + "&g=0:2:lines:0:1") + std::string(kLongestLink, 'x'), text::kLinkTooLong},
        {"a newer version", "https://school.example/#" + Signed("zu=2&max=13&future=yes"), text::kLinkNewer},
        {"not a link of ours", "https://school.example/#top", text::kLinkNotOurs},
        {"no fragment at all", "https://school.example/", text::kLinkNotOurs},
        {"a maximum out of range", "#" + Signed("zu=1&max=60&draw=lines&c=1&n=1&g=0:2:lines:0:1"), text::kLinkMaximum},
        {"a kind that is none", "#" + Signed(body + "&g=7:2:lines:0:1"), text::kLinkDamaged},
        {"a box too many", "#" + Signed(body + "&g=0:2,3:lines:0:1"), text::kLinkDamaged},
        {"a colour out of the cycle", "#" + Signed(body + "&g=0:2:lines:0:10"), text::kLinkDamaged},
        {"passes on lines", "#" + Signed(body + "&g=0:2:lines:3:1"), text::kLinkDamaged},
        {"too many passes", "#" + Signed(body + "&g=0:2:points:1000:1"), text::kLinkDamaged},
        {"script in the fragment", "#" + Signed(body + "&g=0:<script>alert(1)</script>:lines:0:1"), text::kLinkDamaged},
        {"script percent-encoded", "#" + Signed(body + "&g=0:%3Cscript%3E:lines:0:1"), text::kLinkDamaged},
        {"a bad escape", "#zu=1%G0", text::kLinkDamaged},
        {"fields out of order", "#" + Signed("zu=1&draw=lines&max=13&c=1&n=1&g=0:2:lines:0:1"), text::kLinkDamaged},
        {"a value divided by 0", "#" + Signed(body + "&g=0:1/0:lines:0:1"), std::string("（中１Ａ）a") + text::kUnusableAfterLetter + text::kDividedByZero},
        {"a value too large", "#" + Signed(body + "&g=2:1,1" + std::string(40, '0') + ":lines:0:1"), text::kLinkDamaged},
        {"a value beyond the drawing", "#" + Signed(body + "&g=2:1,1" + std::string(39, '0') + ":lines:0:1"),
         std::string("（中２）b") + text::kUnusableAfterLetter + text::kTooLarge},
    };
    Other fresh(GetParam());
    const std::vector<uint32_t> empty = PixelsOf(fresh.s);
    for (const BadLink& c : cases) {
        test::FakePort& to = fresh.port;
        to.warnings.clear();
        EXPECT_FALSE(fresh.p.OpenLink(c.link)) << c.name;
        ASSERT_EQ(to.warnings.size(), 1u) << c.name;
        EXPECT_EQ(to.warnings[0].text, c.why) << c.name;
        EXPECT_EQ(to.warnings[0].title, "リンクを開けません") << c.name;
        EXPECT_EQ(fresh.p.State().m.graphCount, 0) << c.name;
        EXPECT_EQ(PixelsOf(fresh.s), empty) << c.name << ": nothing drawn";
    }
    // The good one still opens, percent-encoded as a mail program may write it.
    std::string encoded = good;
    for (size_t at; (at = encoded.find('&')) != std::string::npos;) encoded.replace(at, 1, "%26");
    EXPECT_TRUE(fresh.p.OpenLink(encoded));
    EXPECT_EQ(fresh.p.State().m.graphCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RefusedLinks, ::testing::Values(1.0));

TEST(ShareCode, AQrCodeForEveryLinkTheProgramMakes) {
    Module1 m;
    m.graphCount = kMaxGraphs;
    for (int i = 0; i < kMaxGraphs; ++i) {
        GraphRow& r = m.graphTable[static_cast<size_t>(i)];
        r.kind = GraphKind::GeneralCubic;
        r.typed = {"-123456789/987654321", "-1/3", "22/7", "-314159/100000"};
        r.mode = DrawMode::Points;
        r.passes = 12;
        r.colorIndex = 9;
    }
    const std::string link = LinkAt("https://a-long-school-address.example/mathematics/graphs/zuhyoro/index.html", m);
    ASSERT_LT(link.size(), kLongestLink);
    const QrCode code = QrCodeOf(link);
    EXPECT_GT(code.size, 21);
    EXPECT_EQ(code.dark.size(), static_cast<size_t>(code.size * code.size));
    // Its three finder squares' corners, dark as the standard puts them.
    EXPECT_TRUE(code.dark[0] && code.dark[static_cast<size_t>(code.size - 1)] &&
                code.dark[static_cast<size_t>((code.size - 1) * code.size)]);
    EXPECT_EQ(QrCodeOf(std::string(8000, 'a')).size, 0) << "too long for any code";
}

}  // namespace
}  // namespace zu
