#include <algorithm>
#include <array>
#include <tuple>
#include <cmath>
#include <optional>
#include <vector>

#include "plot/Plot.h"
#include "plot/Runs.h"
#include "state/NumberText.h"

namespace zu {
namespace {

using formula::OverX;
using formula::Quotient;

// The sweep in order: the counter adds its step, rounded, until
// it passes the end. A step of 0 draws nothing, and a sweep whose counter
// no longer moves when the step is added ends there.
template <typename Sample>
void Run(const Sweep& w, Sample&& sample) {
    if (w.step == 0 || std::isnan(w.step)) return;
    const bool up = w.step > 0;
    for (float c = w.start; up ? c <= w.end : c >= w.end;) {
        sample(c);
        const float next = c + w.step;
        if (next == c) return;
        c = next;
    }
}

struct ToSurface {
    Surface& s;
    float radius;
    void operator()(MarkKind kind, float x, float y) const {
        switch (kind) {
        case MarkKind::Dot: s.DrawDot(x, y); break;
        case MarkKind::Line: s.LineTo(x, y); break;
        case MarkKind::Circle: s.DrawCircle(x, y, radius); break;
        case MarkKind::Pen:
            s.SetPenX(x);
            s.SetPenY(y);
            break;
        }
    }
};

struct Recorded {
    MarkKind kind;
    float x, y;
};

// Calls fn(formula, overY) with the formula of the part.
template <typename Fn>
void WithFormula(const CurveInput& in, const CurvePart& part, Fn&& fn) {
    if (part.type == CurvePart::Type::OverY || SweepOf(*in.kind) == SweepRule::Inverse) {
        fn(Quotient(in), part.type == CurvePart::Type::OverY);
        return;
    }
    WithKind(*in.kind, [&](auto kind) {
        constexpr GraphKind k = decltype(kind)::value;
        if constexpr (Law<k>::proof != Proof::Quotient) fn(OverX<k>(in), false);
    });
}

}  // namespace

std::optional<float> ValueAt(const CurveInput& in, float x) {
    std::optional<float> y;
    if (!in.kind) return y;
    WithFormula(in, CurvePart{CurvePart::Type::OverX, 0, {}}, [&](const auto& f, bool) {
        float v = 0;
        // Beyond the plane the formula says "not drawn", with its value.
        if (f(x, v) || std::fabs(v) >= formula::kFarOff) y = v;
    });
    return y;
}

namespace {

// A seed dot of y = a/x, when it has a quotient.
template <typename Draw>
void Seed(const CurveInput& in, float x, Draw&& draw) {
    if (float y = 0; Quotient(in)(x, y)) draw(MarkKind::Dot, x, y);
}

SegmentState StartOf(const CurveParts& parts) { return {!parts.dotFirst, parts.restartAfterGap}; }

// Each part of the curve in order: a seed is drawn as it is, a sweep is
// handed to `swept` with its index, its formula and whether it runs over y.
template <typename Draw, typename Swept>
void EachPart(const CurveInput& in, const CurveParts& parts, Draw&& draw, Swept&& swept) {
    for (size_t i = 0; i < parts.count; ++i) {
        const CurvePart& part = parts.part[i];
        if (part.type == CurvePart::Type::Seed) {
            Seed(in, part.seedX, draw);
            continue;
        }
        WithFormula(in, part, [&](const auto& formula, bool overY) { swept(i, part, formula, overY); });
    }
}

// One sweep's every sample, one mark each.
template <typename Formula, typename Draw>
void SweepInOrder(const Sweep& sweep, const Formula& formula, bool overY, MarkKind joined, SegmentState& seg,
                  Draw&& draw) {
    Run(sweep, [&](float c) {
        float other = 0;
        if (!formula(c, other)) {
            if (seg.restartAfterGap) seg.started = false;
            return;
        }
        draw(seg.started ? joined : MarkKind::Dot, overY ? other : c, overY ? c : other);
        seg.started = true;
    });
}

MarkKind Joined(const CurveInput& in) { return in.mode == DrawMode::Lines ? MarkKind::Line : MarkKind::Circle; }

// Every sample, one surface call each.
void SampleInOrder(const CurveInput& in, Surface& s) {
    const CurveParts parts = PartsOf(in);
    const ToSurface draw{s, MarkerRadius(in.axisMax)};
    SegmentState seg = StartOf(parts);
    EachPart(in, parts, draw, [&](size_t, const CurvePart& part, const auto& formula, bool overY) {
        SweepInOrder(part.sweep, formula, overY, Joined(in), seg, draw);
    });
}

// Samples hardly closer than the pixels they cross (a first press, a line
// graph at a small maximum): proving runs of them alike costs more than
// looking at each, so they are drawn one by one, as the in-order drawing
// draws them. The pixels the counter crosses bound the spots from below, so
// the work stays bounded by the pixels. The limit was found by ./benchmark;
// at a line graph's 19 samples a pixel (its powers at 50) the spots cost
// half as much as the samples.
bool Sparse(const Counter& counter, const PixelGrid& g, bool overY) {
    constexpr double kMost = 2;
    const size_t n = counter.Count();
    if (n < 2) return true;
    const double across = std::fabs(static_cast<double>(counter.At(n - 1)) - counter.At(0)) * std::fabs(overY ? g.sy : g.sx);
    return static_cast<double>(n) <= kMost * (across + 1);
}

// How far past its own pixel a mark of this surface draws: a line to the
// clipping margin, a marker by its radius and the pen.
double Reach(const PixelGrid& g, float radius) {
    const double w = g.penWidth;
    const double r = std::min(std::fabs(radius * g.sx), 4096.0);
    return std::max(w + 2, std::ceil(r + w / 2) + 1) + 1;
}

// The curve drawn by its spots; with `pieces`, the stretches of each part
// are kept, and with `record` the marks are kept instead of drawn.
template <typename Draw>
void SampleBySpots(const CurveInput& in, const SpotMap& spots, Draw&& draw,
                   std::vector<std::vector<Piece>>* pieces = nullptr) {
    const CurveParts parts = PartsOf(in);
    SegmentState seg = StartOf(parts);
    if (pieces) pieces->assign(parts.count, {});
    EachPart(in, parts, draw, [&](size_t i, const CurvePart& part, const auto& formula, bool overY) {
        const Counter counter(part.sweep);
        if (!pieces && Sparse(counter, spots.Grid(), overY)) {
            SweepInOrder(part.sweep, formula, overY, Joined(in), seg, draw);
            return;
        }
        const Finder finder(counter, formula, overY, spots);
        DrawBySpots(finder, in.mode == DrawMode::Lines, seg, draw, 0, pieces ? &(*pieces)[i] : nullptr);
    });
}

size_t SampleCount(const CurveInput& in) {
    const CurveParts parts = PartsOf(in);
    size_t n = 0;
    for (size_t i = 0; i < parts.count; ++i)
        if (parts.part[i].type != CurvePart::Type::Seed) n += Counter(parts.part[i].sweep).Count();
    return n;
}

CurveInput Halved(CurveInput in) {
    const float half = in.straightStep / 2;
    in.straightStep = half;
    in.curveStep = half;
    return in;
}

}  // namespace

void SampleCurve(const CurveInput& in, Surface& s) {
    const std::optional<PixelGrid> grid = s.Grid();
    if (!grid) {
        SampleInOrder(in, s);
        return;
    }
    const float radius = MarkerRadius(in.axisMax);
    const SpotMap spots(*grid, Reach(*grid, radius));
    SampleBySpots(in, spots, ToSurface{s, radius});
}

namespace {

// The pass with the most samples (the latest of equals): the one drawn whole.
size_t CoverPass(const std::vector<CurveInput>& pass) {
    size_t cover = 0, most = 0;
    for (size_t k = 0; k < pass.size(); ++k) {
        const size_t n = SampleCount(pass[k]);
        if (n >= most) {
            most = n;
            cover = k;
        }
    }
    return cover;
}

// The cover pass, drawn by its spots: its stretches, part by part.
struct Cover {
    CurveInput in;
    CurveParts parts;
    std::vector<std::vector<Piece>> pieces;
    std::array<std::vector<size_t>, std::tuple_size_v<decltype(CurveParts::part)>> until;
    std::vector<Counter> counters;  // each part's, worked out once for all the passes under it
};

// What pass `in`, before the cover pass, adds under it.
void DrawUnderCover(const CurveInput& in, const Cover& cover, const SpotMap& spots, const ToSurface& draw) {
    const CurveParts parts = PartsOf(in);
    SegmentState seg = StartOf(parts);
    for (size_t i = 0; i < parts.count; ++i) {
        const CurvePart& part = parts.part[i];
        if (part.type == CurvePart::Type::Seed) continue;  // the cover pass has the same seed dot
        WithFormula(in, part, [&](const auto& formula, bool overY) {
            const Counter counter(part.sweep);
            const Counter& coverCounter = cover.counters[i];
            const Finder finder(counter, formula, overY, spots);
            DrawUncovered(finder, cover.pieces[i], cover.until[i], coverCounter.Covering(counter), counter.Rising(), seg,
                          draw);
        });
    }
}

}  // namespace

// The passes of one point graph in a row, all in one colour and pen. A mark
// of one pass that a later pass draws again (same kind, same cell) leaves
// nothing of its own in the picture, so the passes before the one with the
// most samples are drawn only where that one does not cover them (which,
// where the positions of the samples nest, is nowhere but their dots).
void SamplePasses(const CurveInput& first, int32_t passes, Surface& s) {
    if (passes < 1) return;
    std::vector<CurveInput> pass{first};
    for (int32_t k = 1; k < passes; ++k) pass.push_back(Halved(pass.back()));
    const std::optional<PixelGrid> grid = s.Grid();
    if (!grid || first.mode == DrawMode::Lines) {
        for (const CurveInput& in : pass) SampleCurve(in, s);
        return;
    }
    const float radius = MarkerRadius(first.axisMax);
    const SpotMap spots(*grid, Reach(*grid, radius));
    const ToSurface draw{s, radius};
    const size_t k0 = CoverPass(pass);
    Cover cover{pass[k0], PartsOf(pass[k0]), {}, {}, {}};
    std::vector<Recorded> coverMarks;
    SampleBySpots(cover.in, spots, [&](MarkKind k, float x, float y) { coverMarks.push_back({k, x, y}); }, &cover.pieces);
    for (size_t i = 0; i < cover.parts.count; ++i) {
        cover.until[i] = MarkersUntil(cover.pieces[i]);
        cover.counters.emplace_back(cover.parts.part[i].sweep);
    }
    for (size_t k = 0; k < k0; ++k) DrawUnderCover(pass[k], cover, spots, draw);
    for (const Recorded& r : coverMarks) draw(r.kind, r.x, r.y);
    for (size_t k = k0 + 1; k < pass.size(); ++k) SampleBySpots(pass[k], spots, draw);
}

}  // namespace zu
