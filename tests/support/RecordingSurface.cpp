/*
 * Turns each surface call into an Op and passes it to Add, which counts it and stores it while
 * there is room. Describe later writes a stored Op as one line of text. No pen or scale state is
 * kept, so a setter shows up only as its own entry among the others.
 */
#include "tests/support/RecordingSurface.h"

#include <cstdio>

namespace zu {

std::string Op::Describe() const {
    // Indexed by the OpKind value, so the names must stand in the order of the enum.
    static constexpr const char* kNames[] = {
        "SetScale", "Clear", "DrawLine", "LineTo", "DrawDot", "DrawCircle", "PrintText",
        "PenX", "PenY", "PenWidth", "PenStyle", "FillMode", "PenColor", "Refresh", "KeepImage",
    };
    char buf[160];
    // Nine significant digits tell any two floats apart. All four slots are printed, unused ones
    // as 0: SetPenX(2) gives "PenX(2, 0, 0, 0)".
    std::snprintf(buf, sizeof buf, "%s(%.9g, %.9g, %.9g, %.9g)", kNames[static_cast<int>(kind)],
                  static_cast<double>(v[0]), static_cast<double>(v[1]),
                  static_cast<double>(v[2]), static_cast<double>(v[3]));
    std::string out = buf;
    if (color) {
        std::snprintf(buf, sizeof buf, " #%06X", *color);
        out += buf;
    }
    // Appended outside the fixed buffer, so long text is not cut.
    if (!text.empty()) out += " \"" + text + "\"";
    return out;
}

void RecordingSurface::Add(Op op) {
    // Counted before the limit is tested, so a limit of 0 still counts every call.
    ++calls;
    if (ops.size() < limit) ops.push_back(std::move(op));
}

void RecordingSurface::SetScale(float l, float t, float r, float b) { Add({OpKind::SetScale, {l, t, r, b}}); }
void RecordingSurface::Clear() { Add({OpKind::Clear}); }
void RecordingSurface::DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> c) {
    Add({OpKind::DrawLine, {x1, y1, x2, y2}, c});
}
void RecordingSurface::LineTo(float x, float y) { Add({OpKind::LineTo, {x, y}}); }
void RecordingSurface::DrawDot(float x, float y) { Add({OpKind::DrawDot, {x, y}}); }
void RecordingSurface::DrawCircle(float x, float y, float r, std::optional<Color> c) {
    Add({OpKind::DrawCircle, {x, y, r}, c});
}
// The text is copied, as the view may not outlive the call.
void RecordingSurface::PrintText(std::string_view t) { Add({OpKind::PrintText, {}, {}, std::string(t)}); }
void RecordingSurface::SetPenX(float x) { Add({OpKind::SetPenX, {x}}); }
void RecordingSurface::SetPenY(float y) { Add({OpKind::SetPenY, {y}}); }
void RecordingSurface::SetPenWidth(int16_t w) { Add({OpKind::SetPenWidth, {static_cast<float>(w)}}); }
void RecordingSurface::SetPenStyle(PenStyle s) {
    Add({OpKind::SetPenStyle, {static_cast<float>(static_cast<int16_t>(s))}});
}
void RecordingSurface::SetFillMode(FillMode m) {
    Add({OpKind::SetFillMode, {static_cast<float>(static_cast<int16_t>(m))}});
}
void RecordingSurface::SetPenColor(Color c) { Add({OpKind::SetPenColor, {}, c}); }
void RecordingSurface::Refresh() { Add({OpKind::Refresh}); }
void RecordingSurface::KeepImage() { Add({OpKind::KeepImage}); }

}  // namespace zu
