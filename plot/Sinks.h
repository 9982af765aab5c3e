#pragma once
// Where the sampler's marks go: straight to a surface, to a surface in
// batches, or, for a surface that draws pixels, with the repeats left out.

#include <array>
#include <cstdlib>
#include <vector>

#include "canvas/Surface.h"

namespace zu {

// Each mark as its own surface call.
struct DirectSink {
    Surface& surface;
    float radius;
    void Add(const Mark& k) {
        switch (k.kind) {
        case MarkKind::Dot: surface.DrawDot(k.x, k.y); break;
        case MarkKind::Line: surface.LineTo(k.x, k.y); break;
        case MarkKind::Circle: surface.DrawCircle(k.x, k.y, radius); break;
        }
    }
};

// Marks in batches of a fixed size, in order: one surface call a batch.
class BatchSink {
public:
    BatchSink(Surface& surface, float radius) : surface_(surface), radius_(radius) {}
    void Add(const Mark& k) {
        marks_[count_++] = k;
        if (count_ == marks_.size()) Flush();
    }
    void Flush() {
        if (count_ == 0) return;
        surface_.DrawMarks(std::span<const Mark>(marks_.data(), count_), radius_);
        count_ = 0;
    }

private:
    Surface& surface_;
    float radius_;
    std::array<Mark, 1024> marks_{};
    size_t count_ = 0;
};

struct CollectSink {
    std::vector<Mark>& marks;
    void Add(const Mark& k) { marks.push_back(k); }
};

// Leaves out what a surface on `grid` would draw alike: a mark that falls
// on the pixel of the mark just before it and is of its kind. A marker or a
// dot there stamps the same pixels again; a line to the pen's own pixel draws
// nothing but moves the pen, so the last such line before the pen leaves the
// pixel is kept, for the next line to start exactly where it would. The very
// last mark is always kept, which leaves the pen where the whole sequence
// leaves it. This runs for every sample, so the test is on the kept mark's
// pixel cell, without snapping: a position is in pixel p when
// p <= position + 0.5 < p + 1.
template <typename Next>
class ReducingSink {
public:
    ReducingSink(const PixelGrid& grid, Next& next) : grid_(grid), next_(next) {}
    [[gnu::always_inline]] void Add(const Mark& k) {
        const double tx = grid_.X(k.x) + 0.5, ty = grid_.Y(k.y) + 0.5;
        if (k.kind == lastKind_ && tx >= cellX_ && tx < cellX1_ && ty >= cellY_ && ty < cellY1_) {
            heldX_ = k.x;
            heldY_ = k.y;
            return;
        }
        Keep(k);
    }
    void Finish() {
        if (Holding()) next_.Add({heldX_, heldY_, lastKind_});
        heldX_ = kNoneF;
    }

private:
    bool Holding() const { return heldX_ == heldX_; }  // not NaN
    void Keep(const Mark& k) {
        if (lastKind_ == MarkKind::Line && Holding()) next_.Add({heldX_, heldY_, MarkKind::Line});
        heldX_ = kNoneF;
        next_.Add(k);
        lastKind_ = k.kind;
        const double x = grid_.X(k.x), y = grid_.Y(k.y);
        if (k.kind == MarkKind::Line && Beyond(x, y)) return;
        const int px = PixelGrid::Pixel(x), py = PixelGrid::Pixel(y);
        // A far-off mark opens no cell: what follows it is kept.
        const bool cell = std::abs(px) < 1'000'000 && std::abs(py) < 1'000'000;
        cellX_ = cell ? px : kNone;
        cellY_ = cell ? py : kNone;
        cellX1_ = cellX_ + 1;
        cellY1_ = cellY_ + 1;
    }
    // The region beyond one edge that a line at (x, y) stands in, as its cell.
    bool Beyond(double x, double y) {
        constexpr double inf = __builtin_inf();
        const double far = grid_.lineReach + 1;
        if (grid_.width <= 0 || !(far > 0)) return false;
        auto cell = [&](double x0, double x1, double y0, double y1) {
            cellX_ = x0, cellX1_ = x1, cellY_ = y0, cellY1_ = y1;
            return true;
        };
        if (y < -far) return cell(-inf, inf, -inf, -far + 0.5);
        if (y > grid_.height + far) return cell(-inf, inf, grid_.height + far + 0.5, inf);
        if (x < -far) return cell(-inf, -far + 0.5, -inf, inf);
        if (x > grid_.width + far) return cell(grid_.width + far + 0.5, inf, -inf, inf);
        return false;
    }

    static constexpr double kNone = __builtin_nan("");  // compares false with everything
    static constexpr float kNoneF = __builtin_nanf("");
    PixelGrid grid_;
    Next& next_;
    MarkKind lastKind_ = MarkKind::Dot;
    double cellX_ = kNone, cellY_ = kNone, cellX1_ = kNone, cellY1_ = kNone;
    float heldX_ = kNoneF, heldY_ = 0;  // the last mark left out since the last one kept; NaN: none
};

}  // namespace zu
