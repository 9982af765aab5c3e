#pragma once
// A surface that draws nothing and keeps every call in order with its
// arguments, so the drawing logic can be checked without a screen.

#include <array>
#include <string>
#include <vector>

#include "canvas/Surface.h"

namespace zu {

enum class OpKind {
    SetScale, Clear, DrawLine, LineTo, DrawDot, DrawCircle, PrintText,
    SetPenX, SetPenY, SetPenWidth, SetPenStyle, SetFillMode, SetPenColor,
    Refresh, KeepImage,
};

struct Op {
    OpKind kind;
    std::array<float, 4> v{};      // coordinates, or the value of a setter in v[0]
    std::optional<Color> color{};  // an explicit colour, or the pen colour set
    std::string text{};

    std::string Describe() const;
};

class RecordingSurface : public Surface {
public:
    using Surface::DrawCircle;
    using Surface::DrawLine;

    void SetScale(float left, float top, float right, float bottom) override;
    void Clear() override;
    void DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> color) override;
    void LineTo(float x, float y) override;
    void DrawDot(float x, float y) override;
    void DrawCircle(float x, float y, float radius, std::optional<Color> color) override;
    void PrintText(std::string_view text) override;
    void SetPenX(float x) override;
    void SetPenY(float y) override;
    void SetPenWidth(int16_t pixels) override;
    void SetPenStyle(PenStyle style) override;
    void SetFillMode(FillMode mode) override;
    void SetPenColor(Color color) override;
    void Refresh() override;
    void KeepImage() override;
    // The marks over the image are not drawing calls: only the last ones given are kept.
    void Over(const std::vector<OverMark>& marks) override { over = marks; }

    std::vector<Op> ops;
    std::vector<OverMark> over;
    // Stops recording (but keeps counting) past this many calls, so a
    // runaway sweep cannot exhaust memory in a test or a fuzzer.
    size_t limit = 50'000'000;
    size_t calls = 0;

private:
    void Add(Op op);
};

}  // namespace zu
