#pragma once
// Where the sampler's marks go: straight to a surface, to a surface in
// batches, or, for a surface that draws pixels, with the repeats left out.

#include <array>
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

// Leaves out a dot or a marker that falls on the pixel of the mark just
// before it and is of its kind: the surface would stamp the same pixels
// again. Lines always pass, and so does the very last mark, which leaves the
// pen where the whole sequence leaves it.
template <typename Next>
class ReducingSink {
public:
    ReducingSink(const PixelGrid& grid, Next& next) : grid_(grid), next_(next) {}
    void Add(const Mark& k) {
        const uint64_t key = grid_.Key(k.x, k.y);
        if (k.kind != MarkKind::Line && any_ && k.kind == last_.kind && key == lastKey_) {
            pending_ = true;
            skipped_ = k;
            return;
        }
        next_.Add(k);
        any_ = true;
        pending_ = false;
        last_ = k;
        lastKey_ = key;
    }
    void Finish() {
        if (pending_) next_.Add(skipped_);
        pending_ = false;
    }

private:
    PixelGrid grid_;
    Next& next_;
    bool any_ = false;
    bool pending_ = false;
    Mark last_{};
    Mark skipped_{};
    uint64_t lastKey_ = 0;
};

}  // namespace zu
