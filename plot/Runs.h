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

// What the sampler hands on: a dot, a line from the pen, a marker, or the
// pen moved without drawing (where a line would draw only what is there).
enum class MarkKind : uint8_t { Dot, Line, Circle, Pen };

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
    // Sixteen bytes, to pass in registers: a sample not drawn lands on the
    // spot Undrawn.
    struct Sample {
        float x, y;
        Spot spot;
        bool Drawn() const { return spot.where() != Spot::Where::Undrawn; }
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
        for (const Kept& k : kept_)
            if (k.n == n) return k.sample;
        const float c = counter_.At(n);
        float other = 0;
        const bool drawn = formula_(c, other);
        Sample s{overY_ ? other : c, overY_ ? c : other, Spot::Off(Spot::Where::Undrawn)};
        if (drawn) s.spot = spots_.Of(s.x, s.y);
        kept_[next_] = {n, s};
        next_ ^= 1;
        return s;
    }

    // A guess of the last sample on the spot of sample n: where the counter
    // leaves the spot's pixel column (or row), worked out from the counter,
    // and where the other coordinate leaves it, from its rate since sample
    // n0 (the first of the spot before), then from its rate up to the sample
    // so guessed (a secant step). `beyond` is a sample known to lie past the
    // spot's column (or row), or Count().
    struct Guess {
        size_t last, beyond;
    };
    Guess Expect(size_t n, const Sample& s, size_t n0, const Sample& s0) const {
        const size_t count = Count();
        Guess guess{n, count};
        if (s.spot.where() != Spot::Where::Pixel || n + 1 >= count) return guess;
        const PixelGrid& g = spots_.Grid();
        const double cs = overY_ ? g.sy : g.sx, co = overY_ ? g.oy : g.ox;
        const int cp = overY_ ? s.spot.py : s.spot.px;
        const double dir = (cs > 0) == counter_.Rising() ? 1 : -1;
        size_t last = count - 1;
        if (cs != 0) {
            const size_t b = counter_.FirstFrom((cp + 0.5 * dir - co) / cs);
            last = std::min(last, Before(b));
            // Its pixel on the counter's own axis tells, without the formula.
            if (b < count && PixelGrid::Snap(counter_.At(b) * cs + co) != cp) guess.beyond = b;
        }
        if (n0 < n) {
            auto other = [&](const Sample& t) { return overY_ ? g.X(t.x) : g.Y(t.y); };
            const double e = other(s);
            double rate = (e - other(s0)) / static_cast<double>(n - n0);
            const int ep = overY_ ? s.spot.px : s.spot.py;
            const double edge = ep + (rate > 0 ? 0.5 : -0.5);
            double steps = (edge - e) / rate;
            if (steps >= 1 && steps < static_cast<double>(last - n)) {
                // The other coordinate leaves first: the secant step.
                const Sample t = At(n + static_cast<size_t>(steps));
                if (t.Drawn()) {
                    rate = (other(t) - e) / std::floor(steps);
                    const double closer = (edge - e) / rate;
                    if (closer >= 0 && closer < static_cast<double>(count - n)) steps = closer;
                }
            }
            if (steps >= 0 && steps < static_cast<double>(count - n)) last = std::min(last, n + static_cast<size_t>(steps));
        }
        guess.last = std::max(last, n);
        return guess;
    }

    // The last sample m >= n such that samples n..m are proved to land as
    // sample n does, from a guess of m: a guess that is right costs one
    // probe and a look at the sample after it (kept for the caller), or no
    // look where that sample lies `beyond` the spot.
    size_t Alike(size_t n, const Sample& s, size_t expected, size_t beyond) const {
        const size_t count = Count();
        size_t good = n, bad = count;
        if (expected > n && expected < count) {
            if (Proved(s, expected)) {
                // Right when the sample after it lands elsewhere (and is kept).
                if (expected + 1 == beyond || !LandAlike(s, At(expected + 1))) return expected;
                good = expected;
            } else {
                // A guess a little long: back off from it, doubling.
                bad = expected;
                for (size_t step = 1; step < bad - n; step *= 2) {
                    if (Proved(s, bad - step)) {
                        good = bad - step;
                        break;
                    }
                    bad -= step;
                }
            }
        }
        if (bad == count) {  // gallop on until a probe fails
            for (size_t step = 1;; step *= 2) {
                const size_t m = std::min(good + step, std::min(count, beyond) - 1);
                if (m <= good) return good;
                if (!Proved(s, m)) {
                    bad = m;
                    break;
                }
                good = m;
            }
        }
        while (bad - good > 1) {
            const size_t mid = good + (bad - good) / 2;
            if (Proved(s, mid)) {
                good = mid;
            } else {
                bad = mid;
            }
        }
        return good;
    }

    static bool LandAlike(const Sample& a, const Sample& b) { return a.spot == b.spot; }

private:
    static size_t Before(size_t i) { return i == 0 ? 0 : i - 1; }
    // Whether every sample from sample s to sample m lands as s does.
    bool Proved(const Sample& s, size_t m) const {
        const float c0 = overY_ ? s.y : s.x, c1 = counter_.At(m);
        const float lo = std::min(c0, c1), hi = std::max(c0, c1);
        const formula::Enclosure e = formula_.EncloseFrom(c0, overY_ ? s.x : s.y, c1);
        if (!s.Drawn()) return e.noneDrawn;
        if (!e.allDrawn) return false;
        Spot spot;
        const bool one = overY_ ? spots_.One(e.lo, e.hi, lo, hi, spot) : spots_.One(lo, hi, e.lo, e.hi, spot);
        return one && spot == s.spot;
    }

    const Counter& counter_;
    const Formula& formula_;
    bool overY_;
    const SpotMap& spots_;
    // The two samples looked at last: a spot's end, and the sample after it
    // that ended it, are looked at again next (the drawing keeps none).
    struct Kept {
        size_t n = static_cast<size_t>(-1);
        Sample sample{};
    };
    mutable Kept kept_[2];
    mutable int next_ = 0;
};

// Draws samples from..Count()-1 of a sweep by its spots, as the in-order
// drawing of every sample would leave the picture and the pen: a dot where
// a segment starts, then lines (`lines`) or markers. `pieces`, when given,
// gets the stretches found.
template <typename Formula, typename Draw>
void DrawBySpots(const Finder<Formula>& finder, bool lines, SegmentState& seg, Draw&& draw, size_t from = 0,
                 std::vector<Piece>* pieces = nullptr) {
    using Sample = typename Finder<Formula>::Sample;
    constexpr size_t kNone = static_cast<size_t>(-1);
    const size_t count = finder.Count();
    const MarkKind joined = lines ? MarkKind::Line : MarkKind::Circle;
    size_t lastDrawn = kNone, lastEmitted = kNone;
    size_t drawnLength = 1, gapLength = 1;  // the stretches before: guesses for the next
    size_t spotStart = count;              // the first sample of the spot before, and it
    Sample spotSample{};
    auto record = [&](size_t first, size_t last, bool drawn, MarkKind kind, const Spot& spot) {
        if (pieces) pieces->push_back({first, last, finder.CounterAt(first), finder.CounterAt(last), drawn, kind, spot});
    };
    // Where the guess says a stretch is short, the next sample is looked at
    // instead of proving anything (the finder keeps it for the next round):
    // sparse sweeps cost one evaluation a sample. The guesses grow with the
    // stretch, so a long one goes on with proofs after a few samples.
    constexpr size_t kDirect = 4;
    auto extend = [&](size_t n, const Sample& s, size_t expected, size_t beyond, bool drawn, MarkKind kind) {
        record(n, n, drawn, kind, s.spot);
        if (n + 1 >= count || expected < n + kDirect) return n;
        const size_t m = finder.Alike(n, s, expected, beyond);
        if (pieces && m > n) pieces->back().last = m, pieces->back().to = finder.CounterAt(m);
        return m;
    };
    // The run of samples alike to `s` from sample n, first to `last`, each
    // further one looked at in turn.
    auto runFrom = [&](size_t n, const Sample& s, size_t last, size_t beyond, bool drawn) {
        size_t m = extend(n, s, last, beyond, drawn, joined);
        while (m + 1 < count) {
            const Sample t = finder.At(m + 1);
            if (!Finder<Formula>::LandAlike(t, s)) break;
            m = extend(m + 1, t, 2 * m + 2 - n, beyond, drawn, joined);
        }
        return m;
    };
    // Samples not drawn: passed over, the segment ended where the kind says so.
    auto gap = [&](size_t n, const Sample& s) {
        const size_t m = runFrom(n, s, n + gapLength - 1, count, false);
        gapLength = m - n + 1;
        if (seg.restartAfterGap) seg.started = false;
        return m + 1;
    };
    // The dot that starts a segment.
    auto start = [&](size_t n, const Sample& s) {
        draw(MarkKind::Dot, s.x, s.y);
        record(n, n, true, MarkKind::Dot, s.spot);
        seg.started = true;
        lastDrawn = lastEmitted = n;
        return n + 1;
    };
    // One spot: the stretches proved, and the samples after them that
    // still land there (a proof can fall short of a spot's end).
    // After a short spot the next is likely short too: looked at
    // directly, without a guess.
    auto onSpot = [&](size_t n, const Sample& s) {
        typename Finder<Formula>::Guess guess{n + drawnLength - 1, count};
        if (s.spot.where() == Spot::Where::Pixel && drawnLength > kDirect)
            guess = finder.Expect(n, s, spotStart < n ? spotStart : n, spotSample);
        spotStart = n;
        spotSample = s;
        const size_t m = runFrom(n, s, guess.last, guess.beyond, true);
        drawnLength = m - n + 1;
        draw(joined, s.x, s.y);
        lastEmitted = n;
        if (lines && m > n) {
            // The next line starts exactly where the last sample here leaves the pen.
            const Sample u = finder.At(m);
            draw(MarkKind::Pen, u.x, u.y);
            lastEmitted = m;
        }
        lastDrawn = m;
        return m + 1;
    };
    for (size_t n = from; n < count;) {
        const Sample s = finder.At(n);
        n = !s.Drawn() ? gap(n, s) : !seg.started ? start(n, s) : onSpot(n, s);
    }
    // The pen ends where the last sample drawn leaves it, as in order: a
    // line to it, or a marker there, would draw what its spot shows already.
    if (lastDrawn != kNone && lastDrawn != lastEmitted) {
        const Sample u = finder.At(lastDrawn);
        draw(lines ? MarkKind::Pen : MarkKind::Circle, u.x, u.y);
    }
}

// Draws what an earlier point pass adds to a picture that a later pass,
// whose stretches are `later`, is drawn over afterwards: a mark of the
// earlier pass that the later one draws again, of the same kind on the same
// spot, draws nothing that stays (the later mark covers the same pixels),
// nor does a marker beyond an edge. So only the earlier pass's samples that
// fall between two of the later pass's stretches, its dots, and its samples
// past the later pass's last one are drawn, in their order. Within the
// ranges `covered`, where every sample of the earlier pass is a sample of
// the later one, none falls between, and runs of markers there are passed
// over at once: `markersUntil` gives, for each stretch, the first one from
// it on that is not markers.
template <typename Formula, typename Draw>
void DrawUncovered(const Finder<Formula>& finder, const std::vector<Piece>& later,
                   const std::vector<size_t>& markersUntil, const std::vector<Counter::Range>& covered, bool rising,
                   SegmentState& seg, Draw&& draw) {
    const size_t count = finder.Count();
    auto before = [rising](float a, float b) { return rising ? a < b : a > b; };
    auto beyond = [rising](float a, float b) { return rising ? a > b : a < b; };
    auto one = [&](size_t j) {
        const auto s = finder.At(j);
        if (!s.Drawn()) {
            if (seg.restartAfterGap) seg.started = false;
            return;
        }
        draw(seg.started ? MarkKind::Circle : MarkKind::Dot, s.x, s.y);
        seg.started = true;
    };
    // The samples from j on that fall before the stretch p: drawn, each. The
    // first sample not before it, or count.
    auto between = [&](size_t j, const Piece& p) {
        for (; j < count && before(finder.CounterAt(j), p.from); ++j) one(j);
        return j;
    };
    // The samples from j on within the stretch p: what the later pass does
    // not draw again there. The first sample beyond it.
    auto within = [&](size_t j, const Piece& p) {
        const float at = finder.CounterAt(j);
        const size_t end = finder.FirstBeyond(p.to);
        if (!p.drawn) {
            if (seg.restartAfterGap) seg.started = false;
            return end;
        }
        if (!seg.started) {
            // The later pass's own dot at this very place draws it again.
            if (!(p.kind == MarkKind::Dot && at == p.from)) one(j);
            seg.started = true;
            ++j;
        }
        // Markers of the later pass cover these; a dot there does not.
        if (j < end && p.kind == MarkKind::Dot) one(j);
        return end;
    };
    // The last stretch of the run of markers from stretch i that lies, with
    // i, in one covered range (i - 1 when i does not).
    size_t r = 0;
    auto coveredUntil = [&](size_t i) {
        const Piece& p = later[i];
        while (r < covered.size() && before(static_cast<float>(covered[r].last), p.from)) ++r;
        if (r == covered.size() || before(p.from, static_cast<float>(covered[r].first))) return i - 1;
        const auto last = static_cast<float>(covered[r].last);
        const auto end = std::partition_point(later.begin() + static_cast<std::ptrdiff_t>(i),
                                              later.begin() + static_cast<std::ptrdiff_t>(markersUntil[i]),
                                              [&](const Piece& q) { return !beyond(q.to, last); });
        return static_cast<size_t>(end - later.begin()) - 1;
    };
    size_t j = 0;
    for (size_t i = 0; i < later.size() && j < count; ++i) {
        j = between(j, later[i]);
        if (j >= count) return;
        if (seg.started && markersUntil[i] > i) {
            if (const size_t k = coveredUntil(i); k + 1 > i) {
                i = k;  // their samples are the later pass's own, drawn again
                j = finder.FirstBeyond(later[i].to);
                continue;
            }
        }
        const float at = finder.CounterAt(j);
        if (!beyond(at, later[i].to)) {
            j = within(j, later[i]);
            continue;
        }
        // No sample of this pass falls in or between the stretches before the
        // one that holds sample j or follows it: on to that one at once.
        const auto next = std::partition_point(later.begin() + static_cast<std::ptrdiff_t>(i) + 1, later.end(),
                                               [&](const Piece& q) { return beyond(at, q.to); });
        i = static_cast<size_t>(next - later.begin()) - 1;
    }
    if (j < count) DrawBySpots(finder, false, seg, draw, j);
}

// For each stretch, the first stretch from it on that is not markers drawn
// (a dot, or samples not drawn): what DrawUncovered may pass over.
inline std::vector<size_t> MarkersUntil(const std::vector<Piece>& pieces) {
    std::vector<size_t> until(pieces.size());
    size_t next = pieces.size();
    for (size_t i = pieces.size(); i-- > 0;) {
        if (!(pieces[i].drawn && pieces[i].kind == MarkKind::Circle)) next = i;
        until[i] = next;
    }
    return until;
}

}  // namespace zu
