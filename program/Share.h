#pragma once
// A run in a link, for a whole class: each graph's kind and coefficients as
// typed (1/3 stays 1/3), how it is drawn, its passes and colour, the
// maximum and the choice of lines or points, in the fragment after an
// address ("…#zu=1&max=13&draw=lines&c=2&g=0:2:lines:0:1"), which a
// browser never sends to a server. A link is read whole or refused whole,
// with why; and shown as a QR code.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "program/Model.h"

namespace zu {

// No link longer than this is made or read.
inline constexpr size_t kLongestLink = 4096;
inline constexpr int kLinkVersion = 1;
// More passes than a pupil presses for: a link asking more is damaged.
inline constexpr int kMostPasses = 999;

// What a link holds.
struct LinkRun {
    struct Graph {
        GraphKind kind = GraphKind::Proportional;
        std::vector<std::string> texts;  // its dialog's boxes, in their order
        DrawMode mode = DrawMode::Lines;
        int passes = 0;
        int color = 1;  // 1..9, as the colour cycle gave it
        bool operator==(const Graph&) const = default;
    };
    int maximum = 13;
    DrawMode draw = DrawMode::Lines;  // the choice for the next graph
    int colorCursor = 0;
    std::vector<Graph> graphs;
    bool operator==(const LinkRun&) const = default;
};

// The run of `m` as a link's fragment, without the "#".
std::string LinkFragment(const Module1& m);
// The whole link: `address` (a page's, or "zuhyoro:") with the fragment.
std::string LinkAt(const std::string& address, const Module1& m);

// What a link (a whole address, or its fragment alone) holds, or why it is
// refused. Only its form is judged here: whether the dialogs take each
// value is the program's to find when it opens it.
struct LinkRefusal {
    std::string why;
};
std::variant<LinkRun, LinkRefusal> ReadLink(std::string_view link);

// A QR code of `text`: `size` modules a side, row by row, 1 dark. Empty
// when the text is too long for a code.
struct QrCode {
    int size = 0;
    std::vector<uint8_t> dark;
    bool operator==(const QrCode&) const = default;
};
QrCode QrCodeOf(const std::string& text);

}  // namespace zu
