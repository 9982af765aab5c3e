// The native figures the page's are printed beside: the same workloads on
// the same floors, timed the same way (the median of runs, each on a scene
// set up afresh), text left out on both sides.
//
// usage: zu_scene_time          one line "name milliseconds" a workload
//        zu_scene_time --list   the workloads, tab-separated

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Workloads.h"
#include "tests/support/FakePort.h"
#include "tests/support/Scenes.h"

namespace {

double Once(const zu::bench::Workload& w) {
    zu::test::NoGlyphs glyphs;
    zu::RasterSurface surface(653, 533, 1, glyphs);
    zu::test::FakePort port;
    zu::Program program(surface, port);
    program.Load();
    zu::test::RunScene(program, surface, w.setup);
    const auto start = std::chrono::steady_clock::now();
    zu::test::RunScene(program, surface, w.timed);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--list") {
        for (const zu::bench::Workload& w : zu::bench::Workloads())
            std::printf("%s\t%s\t%s\t%d\n", w.name.c_str(), w.setup.c_str(), w.timed.c_str(), w.runs);
        return 0;
    }
    for (const zu::bench::Workload& w : zu::bench::Workloads()) {
        std::vector<double> times;
        for (int i = 0; i < w.runs; ++i) times.push_back(Once(w));
        std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
        std::printf("%s %.4f\n", w.name.c_str(), times[times.size() / 2]);
    }
}
