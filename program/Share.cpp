/*
 * Turns a run into the text of a link and back, and a text into a grid of QR modules. Writing
 * joins fields with "&" in a fixed order and closes with a checksum over what precedes it. Reading
 * undoes the percent escapes, looks at the version, then the checksum, then each field at its
 * expected position, and gives up at the first thing wrong. Writer and reader rely on the same
 * field order, mode words and box counts, so a change to one needs the same change in the other.
 */
#include "program/Share.h"

#include <qrencode.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "program/Kinds.h"
#include "program/Texts.h"
#include "program/Values.h"
#include "state/Exact.h"

namespace zu {
namespace {

const char* ModeName(DrawMode m) { return m == DrawMode::Lines ? "lines" : "points"; }

// Exact match with the words ModeName writes; "Lines" or an empty string gives nothing.
std::optional<DrawMode> ModeOf(std::string_view s) {
    if (s == "lines") return DrawMode::Lines;
    if (s == "points") return DrawMode::Points;
    return std::nullopt;
}

// A coefficient as a pupil would type it again: a terminating decimal in
// full, else a fraction in lowest terms.
std::string TextOf(const Rational& v) { return WrittenExactly(v) ? Written(v, Minus::Hyphen) : KeptText(v); }

// The check over what stands before it, so that a link cut short or
// changed on the way is found, not read as some other run.
std::string CheckOf(std::string_view s) {
    uint32_t h = 2166136261u;  // FNV-1a
    // The cast makes each byte 0..255; where char is signed, a byte above 127 would otherwise be
    // sign-extended and give another sum.
    for (const char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // Eight hex digits and the closing zero. The padding matters because ReadLink compares the
    // sums as text: 0x1a2b is written 00001a2b.
    char out[9];
    std::snprintf(out, sizeof out, "%08x", h);
    return out;
}

// The whole of `s` must be a number within lo..hi: "12a", "+7" and "" give nothing. Three
// characters at most rule out overflow, and also mean that no limit above 999 can be reached.
std::optional<int> IntOf(std::string_view s, int lo, int hi) {
    int v = 0;
    if (s.empty() || s.size() > 3) return std::nullopt;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

// Empty parts are kept, so "a,,b" gives three and "" gives one; the result is never empty, which
// lets ReadLink take fields[0] unasked. The parts are views into `s` and last only as long as its
// text.
std::vector<std::string_view> Split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
        const size_t at = s.find(by, from);
        parts.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// %XX as a browser or a mail program may write the fragment's characters.
std::optional<std::string> PercentDecoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two characters must follow the percent sign: "%4" at the end is refused, "%41" becomes
        // "A".
        if (i + 2 >= s.size()) return std::nullopt;
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
        if (ec != std::errc() || end != s.data() + i + 3) return std::nullopt;
        out += static_cast<char>(v);
        i += 2;
    }
    return out;
}

// Only what a coefficient is written with: a link with anything else in it
// (a letter, a script) is no link this program made.
bool PlainValue(std::string_view s) {
    if (s.empty() || s.size() > 40) return false;
    // Judges characters, not their order: "1//2" passes here and is left to the dialogs.
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/'; });
}

}  // namespace

// One proportional graph with coefficient 2 gives
// "zu=1&max=13&draw=lines&c=2&n=1&g=0:2:lines:0:1", followed by "&s=" and the checksum.
std::string LinkFragment(const Module1& m) {
    // The same bounded count goes into "n" and drives the loop, so the table is not overrun and
    // the number of "g" fields matches what ReadLink demands.
    const int graphs = std::clamp<int>(m.graphCount, 0, kMaxGraphs);
    std::string s = "zu=" + std::to_string(kLinkVersion) + "&max=" + std::to_string(m.axisMax) +
                    "&draw=" + ModeName(m.drawMode) + "&c=" + std::to_string(m.colorCursor) + "&n=" + std::to_string(graphs);
    for (int i = 0; i < graphs; ++i) {
        const GraphRow& row = m.graphTable[static_cast<size_t>(i)];
        s += "&g=" + std::to_string(static_cast<int>(row.kind)) + ":";
        // Coefficients go out in the order of the dialog's boxes; ReadLink checks their number
        // against the same descriptor.
        const std::vector<DialogBox>& boxes = DescriptorOf(row.kind).dialog.boxes;
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (b > 0) s += ",";
            s += TextOf(TypedCoefficient(row, boxes[b].coefficient));
        }
        s += std::string(":") + ModeName(row.mode) + ":" + std::to_string(row.passes) + ":" + std::to_string(row.colorIndex);
    }
    return s + "&s=" + CheckOf(s);
}

std::string LinkAt(const std::string& address, const Module1& m) {
    const size_t hash = address.find('#');
    // A fragment already in the address is replaced, so sharing from a page opened by a link does
    // not chain two runs.
    return (hash == std::string::npos ? address : address.substr(0, hash)) + "#" + LinkFragment(m);
}

std::variant<LinkRun, LinkRefusal> ReadLink(std::string_view link) {
    // Measured before decoding, which bounds the work below.
    if (link.size() > kLongestLink) return LinkRefusal{text::kLinkTooLong};
    const size_t hash = link.find('#');
    // Without a "#" the whole text is taken as the fragment. Decoding comes before the checksum
    // because the sum was made over the unescaped text.
    const std::optional<std::string> fragment = PercentDecoded(hash == std::string_view::npos ? link : link.substr(hash + 1));
    if (!fragment) return LinkRefusal{text::kLinkDamaged};
    const std::string_view f = *fragment;
    if (f.rfind("zu=", 0) != 0) return LinkRefusal{text::kLinkNotOurs};
    const std::vector<std::string_view> fields = Split(f, '&');
    // The version first: a newer one may be written in a way this one cannot read.
    const std::string_view version = fields[0].substr(3);
    const std::optional<int> v = IntOf(version, 1, 999);
    if (!v) return LinkRefusal{text::kLinkDamaged};
    if (*v > kLinkVersion) return LinkRefusal{text::kLinkNewer};
    // The last "&s=" is sought, as the sum covers everything before it.
    const size_t check = f.rfind("&s=");
    if (check == std::string_view::npos || f.substr(check + 3) != CheckOf(f.substr(0, check)))
        return LinkRefusal{text::kLinkDamaged};
    LinkRun run;
    std::optional<int> count;
    const auto damaged = LinkRefusal{text::kLinkDamaged};
    // Starts after the version and stops before the checksum, both dealt with above.
    for (size_t i = 1; i + 1 < fields.size(); ++i) {
        const size_t eq = fields[i].find('=');
        if (eq == std::string_view::npos) return damaged;
        const std::string_view key = fields[i].substr(0, eq), value = fields[i].substr(eq + 1);
        // The number of graphs read so far, which is also the place of the next one.
        const size_t at = run.graphs.size();
        // Every field in its place: what stands out of order was put there by hand.
        if (key == "max" && i == 1) {
            const std::optional<int> max = IntOf(value, 1, kLargestMaximum);
            if (!max) return LinkRefusal{text::kLinkMaximum};
            run.maximum = *max;
        } else if (key == "draw" && i == 2) {
            const std::optional<DrawMode> mode = ModeOf(value);
            if (!mode) return damaged;
            run.draw = *mode;
        } else if (key == "c" && i == 3) {
            const std::optional<int> c = IntOf(value, 0, 9);
            if (!c) return damaged;
            run.colorCursor = *c;
        } else if (key == "n" && i == 4) {
            count = IntOf(value, 0, kMaxGraphs);
            if (!count) return damaged;
        } else if (key == "g" && count && static_cast<int>(at) < *count) {
            // Reached only once "n" is known and not yet used up. "0:2:lines:0:1" splits into kind
            // 0, coefficient 2, lines, no passes, colour 1.
            const std::vector<std::string_view> parts = Split(value, ':');
            if (parts.size() != 5) return damaged;
            // The range is checked before the cast, so DescriptorOf is asked only about a kind
            // within it.
            const std::optional<int> kind = IntOf(parts[0], 0, static_cast<int>(kLastKind));
            if (!kind) return damaged;
            LinkRun::Graph g;
            g.kind = static_cast<GraphKind>(*kind);
            for (const std::string_view t : Split(parts[1], ',')) {
                if (!PlainValue(t)) return damaged;
                // Copied into a string, since the view points into `fragment`, which ends with
                // this function.
                g.texts.emplace_back(t);
            }
            if (g.texts.size() != DescriptorOf(g.kind).dialog.boxes.size()) return damaged;
            const std::optional<DrawMode> mode = ModeOf(parts[2]);
            const std::optional<int> passes = IntOf(parts[3], 0, kMostPasses), color = IntOf(parts[4], 1, 9);
            if (!mode || !passes || !color) return damaged;
            // Lines have no passes; points have their first at least.
            if ((*mode == DrawMode::Lines) != (*passes == 0)) return damaged;
            g.mode = *mode;
            g.passes = *passes;
            g.color = *color;
            run.graphs.push_back(std::move(g));
        } else {
            return damaged;
        }
    }
    // Too many graphs were refused in the loop; this catches too few, and a link that ends before
    // "n".
    if (!count || static_cast<int>(run.graphs.size()) != *count) return damaged;
    return run;
}

QrCode QrCodeOf(const std::string& text) {
    QrCode code;
    // Version 0 lets the library choose the smallest code that fits, and the last argument keeps
    // upper and lower case apart.
    QRcode* q = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!q) return code;
    code.size = q->width;
    code.dark.resize(static_cast<size_t>(q->width) * static_cast<size_t>(q->width));
    // Only the lowest bit of the library's byte says dark or light; the others carry its own
    // marks.
    for (size_t i = 0; i < code.dark.size(); ++i) code.dark[i] = q->data[i] & 1;
    QRcode_free(q);
    return code;
}

}  // namespace zu
