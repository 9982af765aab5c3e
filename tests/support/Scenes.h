#pragma once
// The scenes of tests/browser/scenes.txt: operations of the program by
// name, as the page's test and the benchmarks give them to both the desktop
// floors and the page.

#include <optional>
#include <string>

#include "canvas/RasterSurface.h"
#include "program/Program.h"

namespace zu::test {

// A glyph source that gives no text: the scenes are compared without it.
class NoGlyphs : public GlyphSource {
public:
    TextMask Render(std::string_view, double) override { return {}; }
    double LineHeight() override { return 12; }
};

// The operations of the scene `name` in the file, or none.
std::optional<std::string> SceneOps(const std::string& file, const std::string& name);

// Runs operations ("add 0 2; points; plot; press 1 100 100; ...") on a
// program that draws on `surface`.
void RunScene(Program& program, const RasterSurface& surface, const std::string& ops);

}  // namespace zu::test
