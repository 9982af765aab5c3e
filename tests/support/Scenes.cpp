/*
 * Replays a scripted scene on a Program. SceneOps finds the scene's line by its name, RunScene
 * cuts it at semicolons, and Run turns the words of each step into calls. Steps run in order, each
 * on the state the earlier ones left.
 */
#include "tests/support/Scenes.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace zu::test {
namespace {

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

// Needs at least one word; an unknown first word does nothing.
void Run(Program& p, const RasterSurface& surface, const std::vector<std::string>& w) {
    const std::string& o = w[0];
    if (o == "add") {
        const auto kind = static_cast<GraphKind>(std::stoi(w[1]));
        p.AddGraph(kind);
        p.DialogShown(kind);
        // The words after the kind code fill the boxes in order: "add 2 1.5 0" passes "1.5" and
        // "0".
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
    } else if (o == "press" || o == "move") {
        // At window pixels of the surface, as the page's pointer gives them.
        const ScaleMap& m = surface.Map();
        // The map is read anew at each step, since earlier steps may have changed the scale.
        const int b = std::stoi(w[1]);
        const auto x = static_cast<float>(m.ToUserX(std::stod(w[2])));
        const auto y = static_cast<float>(m.ToUserY(std::stod(w[3])));
        o == "press" ? p.PressOnPlane(b, x, y) : p.MoveOverPlane(b, x, y);
    }
}

}  // namespace

std::optional<std::string> SceneOps(const std::string& file, const std::string& name) {
    std::ifstream in(file);
    // The colon keeps "plot" from matching "plot2:", and the first match wins.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0) return line.substr(name.size() + 1);
    return std::nullopt;
}

void RunScene(Program& program, const RasterSurface& surface, const std::string& ops) {
    std::istringstream in(ops);
    for (std::string op; std::getline(in, op, ';');) {
        const std::vector<std::string> w = Words(op);
        // Skips blank steps, as Run reads the first word unchecked.
        if (!w.empty()) Run(program, surface, w);
    }
}

}  // namespace zu::test
