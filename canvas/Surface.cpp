/*
 * Looks up a fixed colour by number; only the index's low four bits count, so 17 gives entry 1.
 */
#include "canvas/Surface.h"

#include <array>

namespace zu {

Color PaletteColor(int index) {
    static constexpr std::array<Color, 16> kPalette{
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    return kPalette[static_cast<size_t>(index) & 15U];
}

}  // namespace zu
