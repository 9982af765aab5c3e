// Draws a scene of scenes.txt with the desktop's floors on the raster
// surface, text left out, and writes the surface's pixels (0xFFRRGGBB,
// little-endian words, row by row) to standard output: the reference the
// page's surface is held against. With --link it writes the scene's link
// instead; with --open, the pixels of a link opened.

#include <cstdio>
#include <iostream>
#include <string>

#include "program/Share.h"
#include "tests/support/FakePort.h"
#include "tests/support/Scenes.h"

namespace {

void WritePixels(const zu::RasterSurface& surface) {
    const zu::PixelBuffer& b = surface.Pixels();
    for (int y = 0; y < b.height; ++y)
        std::fwrite(b.bits + static_cast<size_t>(y) * static_cast<size_t>(b.stride), 4, static_cast<size_t>(b.width),
                    stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc != 4) {
        std::cerr << "usage: scene_pixels SCENES NAME RATIO | --link SCENES NAME | --open LINK RATIO\n";
        return 2;
    }
    zu::test::NoGlyphs glyphs;
    zu::test::FakePort port;
    if (mode == "--open") {
        zu::RasterSurface surface(653, 533, std::stod(argv[3]), glyphs);
        zu::Program program(surface, port);
        program.Load();
        if (!program.OpenLink(argv[2])) {
            std::cerr << "refused: " << port.warnings.at(0).text << "\n";
            return 1;
        }
        WritePixels(surface);
        return 0;
    }
    if (mode == "--link") {
        const std::optional<std::string> ops = zu::test::SceneOps(argv[2], argv[3]);
        if (!ops) return 1;
        zu::RasterSurface surface(653, 533, 1, glyphs);
        zu::Program program(surface, port);
        program.Load();
        zu::test::RunScene(program, surface, *ops);
        std::cout << zu::LinkAt("zuhyoro:", program.State().m);
        return 0;
    }
    const std::optional<std::string> ops = zu::test::SceneOps(argv[1], argv[2]);
    if (!ops) {
        std::cerr << "no scene " << argv[2] << "\n";
        return 1;
    }
    zu::RasterSurface surface(653, 533, std::stod(argv[3]), glyphs);
    zu::Program program(surface, port);
    program.Load();
    zu::test::RunScene(program, surface, *ops);
    WritePixels(surface);
    return 0;
}
