// Draws a scene of scenes.txt with the desktop's floors on the raster
// surface, text left out, and writes the surface's pixels (0xFFRRGGBB,
// little-endian words, row by row) to standard output: the reference the
// page's surface is held against.

#include <cstdio>
#include <iostream>
#include <string>

#include "tests/support/FakePort.h"
#include "tests/support/Scenes.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: scene_pixels SCENES NAME RATIO\n";
        return 2;
    }
    const std::optional<std::string> ops = zu::test::SceneOps(argv[1], argv[2]);
    if (!ops) {
        std::cerr << "no scene " << argv[2] << "\n";
        return 1;
    }
    zu::test::NoGlyphs glyphs;
    zu::RasterSurface surface(653, 533, std::stod(argv[3]), glyphs);
    zu::test::FakePort port;
    zu::Program program(surface, port);
    program.Load();
    zu::test::RunScene(program, surface, *ops);
    const zu::PixelBuffer& b = surface.Pixels();
    for (int y = 0; y < b.height; ++y)
        std::fwrite(b.bits + static_cast<size_t>(y) * static_cast<size_t>(b.stride), 4, static_cast<size_t>(b.width),
                    stdout);
    return 0;
}
