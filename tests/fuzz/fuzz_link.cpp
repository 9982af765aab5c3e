// Fuzz target: any text read as a link. It is refused with a reason, or it
// opens on the real surface (with a pixel grid, as every front's surface
// has) into a run whose own link, opened again, gives that link back.
#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = zu::ReadLink(text);
    if (const auto* refused = std::get_if<zu::LinkRefusal>(&read)) {
        Check(!refused->why.empty());
        return 0;
    }
    const zu::LinkRun& link = std::get<zu::LinkRun>(read);
    Check(link.graphs.size() <= static_cast<size_t>(zu::kMaxGraphs));
    Check(link.maximum >= 1 && link.maximum <= zu::kLargestMaximum);
    Run first;
    if (!first.program.OpenLink(text)) {
        Check(first.port.warnings.size() == 1 && first.program.State().m.graphCount == 0);
        return 0;
    }
    Check(first.program.State().m.graphCount == static_cast<int>(link.graphs.size()));
    const std::string again = zu::LinkAt("zuhyoro:", first.program.State().m);
    Check(again.size() <= zu::kLongestLink);
    Run second;
    Check(second.program.OpenLink(again));
    Check(zu::LinkAt("zuhyoro:", second.program.State().m) == again);
    return 0;
}
