// Fuzz target: any text read as a link, and the same text signed with the
// link's check, so that mutations reach past the check into the fields and
// the opening. Each is refused with a reason, or opens on the real surface
// (with a pixel grid, as every front's surface has) into a run whose own
// link, opened again, gives that link back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "canvas/RasterSurface.h"
#include "program/Layout.h"
#include "program/Program.h"
#include "program/Share.h"
#include "tests/support/Doubles.h"
#include "tests/support/FakePort.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

struct Run {
    zu::test::BlockGlyphs glyphs;
    zu::RasterSurface surface{zu::layout::kPict.w, zu::layout::kPict.h, 1.0, glyphs};
    zu::test::FakePort port;
    zu::Program program{surface, port};
    Run() { program.Load(); }
};

// The check a link ends with (32-bit FNV-1a of what stands before it, in hex).
std::string Signed(std::string_view body) {
    uint32_t h = 2166136261u;
    for (const char c : body) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", h);
    return std::string(body) + "&s=" + hex;
}

void OneLink(std::string_view text) {
    const auto read = zu::ReadLink(text);
    if (const auto* refused = std::get_if<zu::LinkRefusal>(&read)) {
        Check(!refused->why.empty());
        return;
    }
    const zu::LinkRun& link = std::get<zu::LinkRun>(read);
    Check(link.graphs.size() <= static_cast<size_t>(zu::kMaxGraphs));
    Check(link.maximum >= 1 && link.maximum <= zu::kLargestMaximum);
    Run first;
    if (!first.program.OpenLink(text)) {
        Check(first.port.warnings.size() == 1 && first.program.State().m.graphCount == 0);
        return;
    }
    Check(first.program.State().m.graphCount == static_cast<int>(link.graphs.size()));
    const std::string again = zu::LinkAt("zuhyoro:", first.program.State().m);
    Check(again.size() <= zu::kLongestLink);
    Run second;
    Check(second.program.OpenLink(again));
    Check(zu::LinkAt("zuhyoro:", second.program.State().m) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    OneLink(text);
    // The fragment's body, whatever it holds, with a check that fits it.
    const size_t hash = text.find('#');
    std::string_view body = hash == std::string_view::npos ? text : text.substr(hash + 1);
    if (const size_t check = body.rfind("&s="); check != std::string_view::npos) body = body.substr(0, check);
    OneLink(Signed(body));
    return 0;
}
