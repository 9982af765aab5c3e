#pragma once
// Drawing a sweep by its spots instead of its samples. Of the samples that
// land on one spot one after another, the first mark stands for all (and,
// for lines, the last, where the pen leaves the spot): the others draw the
// pixels the first drew. Which samples land alike is proved over whole
// stretches of the counter (Formulas.h), so the work is bounded by the
// spots the sweep passes through, not by its samples.

#include <cmath>
#include <cstddef>
#include <vector>

#include "plot/Spots.h"
#include "plot/Counter.h"
#include "plot/Formulas.h"

namespace zu {

enum class MarkKind : uint8_t { Dot, Line, Circle };

// Consecutive samples first..last that land alike: drawn, as marks of
// `kind` in `spot`, or not drawn at all. Over the whole range of the
// counter from `from` to `to` (not only at the samples) the formula is
// proved to land there.
struct Piece {
    size_t first, last;
    float from, to;
    bool drawn;
    MarkKind kind;
    Spot spot;
};

// What a sweep's drawing carries from sample to sample, and from sweep to
// sweep of one curve.
struct SegmentState {
    bool started = false;   // a segment is under way: samples are joined on
    bool restartAfterGap = false;
};

template <typename Formula>
class Finder {
public:
    struct Sample {
        float x, y;
        bool drawn;
        Spot spot;
    };

    Finder(const Counter& counter, const Formula& formula, bool overY, const SpotMap& spots)
        : counter_(counter), formula_(formula), overY_(overY), spots_(spots) {}

    size_t Count() const { return counter_.Count(); }
    float CounterAt(size_t n) const { return counter_.At(n); }
    // The first sample whose counter lies beyond v, in the step's direction.
    size_t FirstBeyond(float v) const {
        return counter_.FirstFrom(std::nextafter(v, counter_.Rising() ? HUGE_VALF : -HUGE_VALF));
    }

    Sample At(size_t n) const {
        const float c = counter_.At(n);
        float other = 0;
        Sample s{};
        s.drawn = formula_(c, other);
        s.x = overY_ ? other : c;
        s.y = overY_ ? c : other;
        if (s.drawn) s.spot = spots_.Of(s.x, s.y);
        return s;
    }

    // The last sample m >= n such that samples n..m are proved to land as
    // sample n does; `expected` is a guess of m (the length of the stretch
    // before, say). A guess that is right costs two probes.
    size_t Alike(size_t n, const Sample& s, size_t expected) const {
        const size_t count = Count();
        size_t good = n, bad = count;
        const float c0 = overY_ ? s.y : s.x;
        if (expected > n && expected < count) {
            if (Proved(c0, expected, s)) {
                good = expected;
            } else {
                bad = expected;
            }
        }
        if (bad == count) {  // gallop on until a probe fails
            for (size_t step = 1;; step *= 2) {
                const size_t m = std::min(good + step, count - 1);
                if (m <= good) return good;
                if (!Proved(c0, m, s)) {
                    bad = m;
                    break;
                }
                good = m;
            }
        }
        while (bad - good > 1) {
            const size_t mid = good + (bad - good) / 2;
            if (Proved(c0, mid, s)) {
                good = mid;
            } else {
                bad = mid;
            }
        }
        return good;
    }

private:
    bool Proved(float c0, size_t m, const Sample& s) const {
        const float c1 = counter_.At(m);
        const float lo = std::min(c0, c1), hi = std::max(c0, c1);
        const formula::Enclosure e = formula_.Enclose(lo, hi);
        if (!s.drawn) return e.noneDrawn;
        if (!e.allDrawn) return false;
        Spot spot;
        const bool one = overY_ ? spots_.One(e.lo, e.hi, lo, hi, spot) : spots_.One(lo, hi, e.lo, e.hi, spot);
        return one && spot == s.spot;
    }

    const Counter& counter_;
    const Formula& formula_;
    bool overY_;
    const SpotMap& spots_;
};

// Draws samples from..Count()-1 of a sweep by its spots, as the in-order
// drawing of every sample would leave the picture and the pen: a dot where
// a segment starts, then lines (`lines`) or markers. `pieces`, when given,
// gets the stretches found.
template <typename Formula, typename Emit>
void DrawBySpots(const Finder<Formula>& finder, bool lines, SegmentState& seg, Emit&& emit, size_t from = 0,
                 std::vector<Piece>* pieces = nullptr) {
    constexpr size_t kNone = static_cast<size_t>(-1);
    const size_t count = finder.Count();
    const MarkKind joined = lines ? MarkKind::Line : MarkKind::Circle;
    size_t lastDrawn = kNone, lastEmitted = kNone;
    size_t drawnLength = 1, gapLength = 1;  // the stretches before: guesses for the next
    auto record = [&](size_t first, size_t last, bool drawn, MarkKind kind, const Spot& spot) {
        if (pieces) pieces->push_back({first, last, finder.CounterAt(first), finder.CounterAt(last), drawn, kind, spot});
    };
    for (size_t n = from; n < count;) {
        const auto s = finder.At(n);
        if (!s.drawn) {
            const size_t m = finder.Alike(n, s, n + gapLength - 1);
            record(n, m, false, joined, s.spot);
            gapLength = m - n + 1;
            if (seg.restartAfterGap) seg.started = false;
            n = m + 1;
            continue;
        }
        if (!seg.started) {
            emit(MarkKind::Dot, s.x, s.y);
            record(n, n, true, MarkKind::Dot, s.spot);
            seg.started = true;
            lastDrawn = lastEmitted = n;
            ++n;
            continue;
        }
        // One spot: the stretches proved, and the samples after them that
        // still land there (a proof can fall short of a spot's end).
        size_t m = finder.Alike(n, s, n + drawnLength - 1);
        record(n, m, true, joined, s.spot);
        while (m + 1 < count) {
            const auto t = finder.At(m + 1);
            if (!t.drawn || !(t.spot == s.spot)) break;
            const size_t e = finder.Alike(m + 1, t, m + 1);
            record(m + 1, e, true, joined, s.spot);
            m = e;
        }
        drawnLength = m - n + 1;
        emit(joined, s.x, s.y);
        lastEmitted = n;
        if (lines && m > n) {
            const auto u = finder.At(m);
            emit(MarkKind::Line, u.x, u.y);
            lastEmitted = m;
        }
        lastDrawn = m;
        n = m + 1;
    }
    // A marker's pen ends where the last one drawn stands, as in order.
    if (lastDrawn != kNone && lastDrawn != lastEmitted) {
        const auto u = finder.At(lastDrawn);
        emit(joined, u.x, u.y);
    }
}

// Draws what an earlier point pass adds to a picture that a later pass,
// whose stretches are `later`, is drawn over afterwards: a mark of the
// earlier pass that the later one draws again, of the same kind on the same
// spot, draws nothing that stays (the later mark covers the same pixels),
// nor does a marker beyond an edge. So only the earlier pass's samples that
// fall between two of the later pass's stretches, its dots, and its samples
// past the later pass's last one are drawn, in their order.
template <typename Formula, typename Emit>
void DrawUncovered(const Finder<Formula>& finder, const std::vector<Piece>& later, bool rising, SegmentState& seg,
                   Emit&& emit) {
    const size_t count = finder.Count();
    auto before = [rising](float a, float b) { return rising ? a < b : a > b; };
    auto beyond = [rising](float a, float b) { return rising ? a > b : a < b; };
    auto one = [&](size_t j) {
        const auto s = finder.At(j);
        if (!s.drawn) {
            if (seg.restartAfterGap) seg.started = false;
            return;
        }
        emit(seg.started ? MarkKind::Circle : MarkKind::Dot, s.x, s.y);
        seg.started = true;
    };
    size_t j = 0;
    for (const Piece& p : later) {
        if (j >= count) return;
        float at = finder.CounterAt(j);
        while (before(at, p.from)) {  // between the stretch before and this one
            one(j);
            if (++j >= count) return;
            at = finder.CounterAt(j);
        }
        if (beyond(at, p.to)) continue;
        const size_t end = finder.FirstBeyond(p.to);
        if (!p.drawn) {
            if (seg.restartAfterGap) seg.started = false;
        } else {
            if (!seg.started) {
                // The later pass's own dot at this very place draws it again.
                if (!(p.kind == MarkKind::Dot && at == p.from)) one(j);
                seg.started = true;
                ++j;
            }
            // Markers of the later pass cover these; a dot there does not.
            if (j < end && p.kind == MarkKind::Dot) one(j);
        }
        j = end;
    }
    if (j < count) DrawBySpots(finder, false, seg, emit, j);
}

}  // namespace zu
