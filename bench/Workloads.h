#pragma once
// The workloads the page's speed is measured on, beside the native: a setup
// (not timed) and the timed operations, in the scenes' language. The page's
// benchmark reads them from `zu_scene_time --list`.

#include <string>
#include <vector>

namespace zu::bench {

struct Workload {
    std::string name, setup, timed;
    int runs;
};

inline std::string Repeat(const std::string& op, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += op + ";";
    return s;
}

inline std::vector<Workload> Workloads() {
    const std::string tenPointGraphs = "type 50; points;" + [] {
        std::string s;
        for (int g = 1; g <= 10; ++g) s += "add 3 0.0" + std::to_string(g) + ";" + Repeat("plot", 19);
        return s;
    }();
    // Cubics near their turning points, where proving samples alike is hardest.
    const std::string tenCubics = "type 7; points;" + [] {
        const char* cubics[] = {"0.722 -0.001 -9 ", "1/3 1 -2 "};
        std::string s;
        for (int k = 0; k < 10; ++k)
            s += "add 4 " + std::string(cubics[k % 2]) + std::to_string(k % 2 ? 1 + k / 2 : k / 2 - 5) + ";" +
                 Repeat("plot", 24);
        return s;
    }();
    return {
        {"redraw_ten_cubics_25_passes_at_7", tenCubics, "press 2 10 10", 7},
        {"pass_23_of_a_cubic_at_7", "type 7; points; add 4 1/3 1 -2 1;" + Repeat("plot", 21), "plot", 15},
        // The slowest press the native sweep finds (at ratio 3 there).
        {"pass_22_of_the_sweeps_slowest_cubic_at_29", "type 29; points; add 4 -2.15 -0.6 1000 0.2;" + Repeat("plot", 20),
         "plot", 15},
        {"redraw_seven_line_graphs", "add 0 2; add 1 3; add 2 0.5 -4; add 3 -0.25; add 4 0.1 -0.5 -1 2; add 5 0.05; add 6 0.01",
         "press 2 10 10", 41},
        {"redraw_ten_point_graphs_20_passes_at_50", tenPointGraphs, "press 2 10 10", 31},
        {"pass_19_of_0.02x2_at_50", "type 50; points; add 3 0.02;" + Repeat("plot", 17), "plot", 31},
        {"pass_19_of_a_cubic_at_13", "points; add 4 0.1 -0.5 -1 2;" + Repeat("plot", 17), "plot", 31},
        {"plane_at_50", "", "type 50", 31},
    };
}

}  // namespace zu::bench
