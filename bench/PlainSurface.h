/*
 * Maps plane coordinates to pixels through map_ and writes colours straight into a fixed array.
 * Lines and dots are built from square stamps, circles from offset lists cached for the last
 * radius, and every drawn pixel passes through Put, which clips it. Pen position, width, colour
 * and fill mode persist between calls, so LineTo starts where the previous call left the pen.
 * Clear resets the pixels but none of that state.
 */
#pragma once
// The reference for the benchmarks: the same drawing written as plain loops
// that set pixels in a buffer (2-pixel lines stamped along a Bresenham walk,
// discs from a table of offsets). No text, no dashes: the near limit of
// this work on one core, for the ratios the benchmarks print.

#include <cmath>
#include <cstdint>
#include <vector>

#include "canvas/ScaleMap.h"
#include "canvas/Surface.h"

namespace zu::bench {

class PlainSurface : public Surface {
public:
    using Surface::DrawCircle;
    using Surface::DrawLine;
    static constexpr int kW = 653;
    static constexpr int kH = 533;

    PlainSurface() : pixels_(kW * kH, 0xFFFFFF) {
        map_.width = kW;
        map_.height = kH;
    }
    void SetScale(float l, float t, float r, float b) override { map_ = {l, t, r, b, kW, kH}; }
    void Clear() override { std::fill(pixels_.begin(), pixels_.end(), 0xFFFFFFU); }
    void DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> c) override {
        Line(X(x1), Y(y1), X(x2), Y(y2), c.value_or(color_));
        penX_ = x2;
        penY_ = y2;
    }
    void LineTo(float x, float y) override {
        Line(X(penX_), Y(penY_), X(x), Y(y), color_);
        penX_ = x;
        penY_ = y;
    }
    void DrawDot(float x, float y) override {
        Stamp(X(x), Y(y), color_);
        penX_ = x;
        penY_ = y;
    }
    void DrawCircle(float x, float y, float r, std::optional<Color> c) override {
        const int cx = X(x);
        const int cy = Y(y);
        // Only the horizontal scale is used, so a marker stays round when the two axes are scaled
        // differently.
        const int rp = static_cast<int>(std::lround(r * map_.XScale()));
        if (rp != discRadius_) MakeDisc(rp);
        const Color outline = c.value_or(color_);
        for (const auto& [dx, dy] : ring_) Put(cx + dx, cy + dy, outline);
        // The inside is filled with 0, black, whatever the pen colour.
        if (fill_ == FillMode::Filled)
            for (const auto& [dx, dy] : inside_) Put(cx + dx, cy + dy, 0);
        penX_ = x;
        penY_ = y;
    }
    void PrintText(std::string_view) override {}
    void SetPenX(float x) override { penX_ = x; }
    void SetPenY(float y) override { penY_ = y; }
    void SetPenWidth(int16_t w) override { width_ = w; }
    void SetPenStyle(PenStyle) override {}
    void SetFillMode(FillMode m) override { fill_ = m; }
    void SetPenColor(Color c) override { color_ = c; }
    void Refresh() override {}
    void KeepImage() override {}

    // The sum depends on pixel order and wraps modulo 2^32: pixels 1, 2 give 1 * 31 + 2 = 33,
    // while 2, 1 give 63.
    uint32_t Checksum() const {
        uint32_t h = 0;
        for (uint32_t p : pixels_) h = h * 31 + p;
        return h;
    }

private:
    int X(float x) const { return static_cast<int>(std::lround(map_.ToPixelX(x))); }
    int Y(float y) const { return static_cast<int>(std::lround(map_.ToPixelY(y))); }
    void Put(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < kW && y < kH) pixels_[static_cast<size_t>(y * kW + x)] = c;
    }
    void Stamp(int x, int y, Color c) {
        // Width 2 covers x - 1 and x; width 3 covers x - 1 to x + 1.
        for (int dy = 0; dy < width_; ++dy)
            for (int dx = 0; dx < width_; ++dx) Put(x - width_ / 2 + dx, y - width_ / 2 + dy, c);
    }
    void Line(int x0, int y0, int x1, int y1, Color c) {
        // Far outside the surface nothing is walked.
        if (std::max(std::abs(x0), std::abs(x1)) > 4 * kW || std::max(std::abs(y0), std::abs(y1)) > 4 * kH) return;
        const int dx = std::abs(x1 - x0);
        const int dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        // err weighs the x step against the y step. From (0,0) to (3,1), dx = 3, dy = -1 and err =
        // 2, and the walk stamps (0,0), (1,0), (2,1), (3,1). A line of no length is stamped once.
        int err = dx + dy;
        for (;;) {
            Stamp(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    // The disc stamped for markers, made once per radius.
    void MakeDisc(int rp) {
        discRadius_ = rp;
        ring_.clear();
        inside_.clear();
        // The loops reach one pixel beyond rp because the ring does. For rp = 3, offsets with d2
        // from 4 to 16 form the ring and those below 4 the inside; for rp = 1 all belong to the
        // ring.
        for (int dy = -rp - 1; dy <= rp + 1; ++dy) {
            for (int dx = -rp - 1; dx <= rp + 1; ++dx) {
                const int d2 = dx * dx + dy * dy;
                if (d2 > (rp + 1) * (rp + 1)) continue;
                (d2 >= (rp - 1) * (rp - 1) ? ring_ : inside_).emplace_back(dx, dy);
            }
        }
    }

    std::vector<uint32_t> pixels_;
    std::vector<std::pair<int, int>> ring_;
    std::vector<std::pair<int, int>> inside_;
    // No rounded radius of zero or more equals -1, so the first circle builds its lists.
    int discRadius_ = -1;
    ScaleMap map_;
    float penX_ = 0;
    float penY_ = 0;
    int width_ = 1;
    Color color_ = 0;
    FillMode fill_ = FillMode::Hollow;
};

}  // namespace zu::bench
