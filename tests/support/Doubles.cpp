/*
 * Lays text out as a mask of opaque blocks, one cell per byte, with every size first rounded to
 * whole device pixels.
 */
#include "tests/support/Doubles.h"

#include <algorithm>
#include <cmath>

namespace zu::test {

TextMask BlockGlyphs::Render(std::string_view text, double deviceRatio) {
    const int pad = static_cast<int>(std::lround(2 * deviceRatio));
    const int cw = static_cast<int>(std::lround(5 * deviceRatio)), gap = static_cast<int>(std::lround(deviceRatio));
    const int ch = static_cast<int>(std::lround(9 * deviceRatio));
    TextMask m;
    const int n = static_cast<int>(text.size());
    // At ratio 1.5 the pad is 3, a cell 8 and the gap 2, so two characters give a width of 26;
    // empty text leaves just the padding.
    m.width = 2 * pad + n * (cw + gap);
    m.height = 2 * pad + ch;
    m.alpha.assign(static_cast<size_t>(m.width) * static_cast<size_t>(m.height), 0);
    // A minus is a bar across the middle, as in a font; the rest are blocks.
    const int bar = std::max(1, static_cast<int>(std::lround(deviceRatio)));
    for (int i = 0; i < n; ++i) {
        const bool minus = text[static_cast<size_t>(i)] == '-';
        // At ratio 1 the bar fills row 4 of 9.
        const int top = minus ? (ch - bar) / 2 : 0, bottom = minus ? top + bar : ch;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < cw; ++x)
                m.alpha[static_cast<size_t>((pad + y) * m.width + pad + i * (cw + gap) + x)] = 255;
    }
    m.originX = m.originY = pad;
    return m;
}

}  // namespace zu::test
