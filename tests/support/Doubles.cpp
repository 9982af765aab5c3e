#include "tests/support/Doubles.h"

#include <cmath>

namespace zu::test {

TextMask BlockGlyphs::Render(std::string_view text, double deviceRatio) {
    const int pad = static_cast<int>(std::lround(2 * deviceRatio));
    const int cw = static_cast<int>(std::lround(5 * deviceRatio)), gap = static_cast<int>(std::lround(deviceRatio));
    const int ch = static_cast<int>(std::lround(9 * deviceRatio));
    TextMask m;
    const int n = static_cast<int>(text.size());
    m.width = 2 * pad + n * (cw + gap);
    m.height = 2 * pad + ch;
    m.alpha.assign(static_cast<size_t>(m.width) * static_cast<size_t>(m.height), 0);
    for (int i = 0; i < n; ++i)
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                m.alpha[static_cast<size_t>((pad + y) * m.width + pad + i * (cw + gap) + x)] = 255;
    m.originX = m.originY = pad;
    return m;
}

}  // namespace zu::test
