// Checks pixels of a screenshot. Reads lines "x y RRGGBB [radius] [label]" on
// standard input; a line passes when some pixel within `radius` of (x, y) has
// exactly that colour. Prints every failing line and exits 1 if any failed.
#include <QImage>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pixelcheck IMAGE < checks\n");
        return 2;
    }
    const QImage image(argv[1]);
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    int failed = 0;
    int checked = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        int x = 0, y = 0, radius = 0;
        std::string hex;
        in >> x >> y >> hex;
        if (!(in >> radius)) radius = 0;
        const QRgb want = static_cast<QRgb>(std::stoul(hex, nullptr, 16));
        bool found = false;
        for (int dy = -radius; dy <= radius && !found; ++dy)
            for (int dx = -radius; dx <= radius && !found; ++dx)
                found = image.valid(x + dx, y + dy) && (image.pixel(x + dx, y + dy) & 0xFFFFFF) == want;
        ++checked;
        if (!found) {
            ++failed;
            const QRgb got = image.valid(x, y) ? image.pixel(x, y) & 0xFFFFFF : 0;
            std::printf("FAIL %s (found #%06X at %d,%d)\n", line.c_str(), got, x, y);
        }
    }
    std::printf("%d pixel checks, %d failed\n", checked, failed);
    return failed == 0 && checked > 0 ? 0 : 1;
}
