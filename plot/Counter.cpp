#include "plot/Counter.h"

#include <algorithm>
#include <cmath>

namespace zu {
namespace {

// Largest i in [0, cap] for which `holds` is true, given that it is true up
// to some i and false after; -1 when it holds for none. `guess` is near.
template <typename Holds>
int64_t LastHolding(double guess, int64_t cap, Holds&& holds) {
    int64_t i = std::isfinite(guess) ? static_cast<int64_t>(std::clamp(guess, -1.0, static_cast<double>(cap))) : cap;
    while (i < cap && holds(i + 1)) ++i;
    while (i >= 0 && !holds(i)) --i;
    return i;
}

// How many samples after c (not 0) follow on by the increment d = next - c:
// every sum before the last stays in c's binade (one sign, one spacing),
// and every sample up to the last passes the end test.
int64_t FollowingOn(float c, float next, float s, float end, bool rising) {
    const double d = static_cast<double>(next) - c;
    int exponent = 0;
    std::frexp(std::fabs(c), &exponent);
    const double lo = std::ldexp(1.0, exponent - 1), hi = std::ldexp(1.0, exponent);
    const double sign = c < 0 ? -1 : 1;
    const double mag = std::fabs(c), dm = sign * d, sm = sign * s;  // along the sign
    auto inBinade = [&](int64_t i) {
        const double v = mag + static_cast<double>(i) * dm + sm;
        return v >= lo && v < hi;
    };
    const double room = dm > 0 ? (hi - mag - sm) / dm : (lo - mag - sm) / dm;
    const int64_t cap = 1LL << 40;
    const int64_t lastSum = LastHolding(room, cap, inBinade);
    auto inSweep = [&](int64_t j) {
        const double v = c + static_cast<double>(j) * d;
        return rising ? v <= end : v >= end;
    };
    const int64_t lastSample = LastHolding((end - static_cast<double>(c)) / d, cap, inSweep);
    int64_t further = std::min(lastSum + 1, lastSample);
    if (further >= 2 && static_cast<double>(next + s) - next != d) further = 1;  // a tie
    return std::max<int64_t>(further, 0);
}

}  // namespace

// How the counter moves: where a value c and the exact sum c + step both
// lie in one binade of the floats (one sign, one spacing u), the sum rounds
// to a multiple of u by an amount that does not depend on c, so the counter
// moves by one fixed increment. The one exception is a step that ends
// exactly halfway between two multiples of u: ties go to the even one, and
// the first increment can differ from the rest; the second step is checked.
// Between binades, and across zero, the counter is stepped one sum at a time.
// All arithmetic below is exact in double: values and sums are multiples of
// u below 2^24 u, and a step that moves the counter is at least u / 2.
Counter::Counter(const Sweep& sweep) {
    const float s = sweep.step;
    if (s == 0 || std::isnan(s)) return;
    rising_ = s > 0;
    const float end = sweep.end;
    auto passes = [&](double c) { return rising_ ? c <= end : c >= end; };
    size_t n = 0;
    float c = sweep.start;
    while (passes(c)) {
        float next = c + s;
        if (next == c) {  // the counter no longer moves: this sample is the last
            stretches_.push_back({n, 1, c, 0});
            ++n;
            break;
        }
        const double d = static_cast<double>(next) - c;
        const int64_t further = c == 0 ? 0 : FollowingOn(c, next, s, end, rising_);
        stretches_.push_back({n, static_cast<size_t>(further) + 1, c, d});
        n += static_cast<size_t>(further) + 1;
        if (further > 0) {
            const auto last = static_cast<float>(c + static_cast<double>(further) * d);
            next = last + s;
            if (next == last) break;
        }
        c = next;
    }
    count_ = n;
    if (stretches_.empty()) stretches_.push_back({0, 0, 0, 0});  // for the lookups
}

size_t Counter::StretchOf(size_t n) const {
    const auto it = std::upper_bound(stretches_.begin(), stretches_.end(), n,
                                     [](size_t v, const Stretch& st) { return v < st.first; });
    return static_cast<size_t>(it - stretches_.begin()) - 1;
}

// Sample n beyond the stretch found last.
float Counter::Far(size_t n) const {
    hint_ = StretchOf(n);
    const Stretch& st = stretches_[hint_];
    return static_cast<float>(st.base + static_cast<double>(n - st.first) * st.increment);
}

// Within one stretch of this counter (base B, increment D) the samples are
// B + kD, and between two of them there is no other; so a sample of another
// counter there is one of them exactly when its distance from B is a whole
// number of D. Where a stretch of the other moves by a multiple of D, its
// first sample there tells for all its samples there. The distances are
// exact: the values lie within one binade, or differ by whole samples.
std::vector<Counter::Range> Counter::Covering(const Counter& sparse) const {
    std::vector<Range> out;
    if (count_ == 0 || sparse.count_ == 0 || sparse.rising_ != rising_) return out;
    auto last = [](const Stretch& st) { return st.base + static_cast<double>(st.length - 1) * st.increment; };
    auto beyond = [&](double x) { return std::nextafter(static_cast<float>(x), rising_ ? HUGE_VALF : -HUGE_VALF); };
    auto valueOf = [&](size_t n) { return static_cast<double>(sparse.At(n)); };
    for (size_t i = 0; i < stretches_.size(); ++i) {
        const Stretch& c = stretches_[i];
        const double first = c.base, end = last(c);
        const size_t from = sparse.FirstFrom(first), to = sparse.FirstFrom(beyond(end));  // sparse's samples here
        bool holds = true;
        for (size_t n = from; n < to && holds;) {
            const double v = valueOf(n);
            const Stretch& s = sparse.stretches_[sparse.StretchOf(n)];
            const size_t upTo = std::min(to, s.first + s.length);  // those of them in its stretch
            holds = c.length == 1 ? v == first
                                  : std::fmod(v - first, c.increment) == 0 &&
                                        (upTo - n == 1 || std::fmod(s.increment, c.increment) == 0);
            n = upTo;
        }
        if (!holds) continue;
        // Joined to the range before when no sample of sparse falls between.
        const bool next = i > 0 && !out.empty() && out.back().last == last(stretches_[i - 1]);
        if (next && !(sparse.FirstFrom(beyond(out.back().last)) < from)) {
            out.back().last = end;
        } else {
            out.push_back({first, end});
        }
    }
    return out;
}

size_t Counter::Search(double v) const {
    auto reached = [&](double x) { return Reached(x, v); };
    auto last = [](const Stretch& st) { return st.base + static_cast<double>(st.length - 1) * st.increment; };
    if (count_ == 0) return 0;
    // Searches mostly move on from the last: from the stretch found then.
    size_t i = hint_;
    if (i > 0 && reached(last(stretches_[i - 1]))) {
        size_t lo = 0, hi = i;  // the first stretch whose last sample reaches v
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (reached(last(stretches_[mid]))) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        i = lo;
    }
    while (i < stretches_.size() && !reached(last(stretches_[i]))) ++i;
    if (i == stretches_.size()) return count_;
    hint_ = i;
    const Stretch& st = stretches_[i];
    if (reached(st.base)) return st.first;
    // Within the stretch: the first k with base + k * increment reaching v.
    int64_t k = static_cast<int64_t>(std::ceil((v - st.base) / st.increment));
    k = std::clamp<int64_t>(k, 1, static_cast<int64_t>(st.length) - 1);
    while (k > 1 && reached(st.base + static_cast<double>(k - 1) * st.increment)) --k;
    while (!reached(st.base + static_cast<double>(k) * st.increment)) ++k;
    return st.first + static_cast<size_t>(k);
}

}  // namespace zu
