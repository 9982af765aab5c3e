// Draws a scene of scenes.txt with the desktop's floors on the raster
// surface, text left out, and writes the surface's pixels (0xFFRRGGBB,
// little-endian words, row by row) to standard output: the reference the
// page's surface is held against.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/RasterSurface.h"
#include "program/Program.h"
#include "tests/support/FakePort.h"

namespace {

class NoGlyphs : public zu::GlyphSource {
public:
    zu::TextMask Render(std::string_view, double) override { return {}; }
    double LineHeight() override { return 12; }
};

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

void Run(zu::Program& p, const std::string& op) {
    const std::vector<std::string> w = Words(op);
    if (w.empty()) return;
    const std::string& o = w[0];
    if (o == "add") {
        const auto kind = static_cast<zu::GraphKind>(std::stoi(w[1]));
        p.AddGraph(kind);
        p.DialogShown(kind);
        p.DialogOk(kind, std::vector<std::string>(w.begin() + 2, w.end()));
    } else if (o == "points") {
        p.ChoosePoints();
    } else if (o == "lines") {
        p.ChooseLines();
    } else if (o == "plot") {
        p.PlotPoints();
    } else if (o == "zoomin") {
        p.ZoomIn();
    } else if (o == "zoomout") {
        p.ZoomOut();
    } else if (o == "erase") {
        p.EraseOldest();
    } else if (o == "type") {
        p.TypeMaximum(w[1]);
    } else if (o == "pick") {
        p.PickMaximum(w[1]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: scene_pixels SCENES NAME RATIO\n";
        return 2;
    }
    std::ifstream file(argv[1]);
    const std::string name = argv[2];
    for (std::string line; std::getline(file, line);) {
        if (line.rfind(name + ":", 0) != 0) continue;
        NoGlyphs glyphs;
        zu::RasterSurface surface(653, 533, std::stod(argv[3]), glyphs);
        zu::test::FakePort port;
        zu::Program program(surface, port);
        program.Load();
        std::istringstream ops(line.substr(name.size() + 1));
        for (std::string op; std::getline(ops, op, ';');) {
            const std::vector<std::string> w = Words(op);
            if (!w.empty() && (w[0] == "press" || w[0] == "move")) {
                const zu::ScaleMap& m = surface.Map();
                const int b = std::stoi(w[1]);
                const auto x = static_cast<float>(m.ToUserX(std::stod(w[2])));
                const auto y = static_cast<float>(m.ToUserY(std::stod(w[3])));
                w[0] == "press" ? program.PressOnPlane(b, x, y) : program.MoveOverPlane(b, x, y);
                continue;
            }
            Run(program, op);
        }
        const zu::PixelBuffer& b = surface.Pixels();
        for (int y = 0; y < b.height; ++y)
            std::fwrite(b.bits + static_cast<size_t>(y) * static_cast<size_t>(b.stride), 4, static_cast<size_t>(b.width),
                        stdout);
        return 0;
    }
    std::cerr << "no scene " << name << "\n";
    return 1;
}
