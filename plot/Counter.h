#pragma once
// The samples of one sweep: a 32-bit counter that starts at `start` and adds
// `step` (each sum rounded to a 32-bit float) for as long as it has not
// passed `end`. A dense point pass has millions of them, so they are held as
// stretches of equal increments: sample n is worked out, not counted to.

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zu {

struct Sweep {
    float start;
    float end;
    float step;
};

class Counter {
public:
    explicit Counter(const Sweep& sweep);

    // How many samples the sweep has. A step of 0 (or NaN) gives none; a
    // counter that no longer moves when the step is added ends there, after
    // that sample.
    size_t Count() const { return count_; }
    // Sample n < Count(), exactly the n-th rounded sum.
    float At(size_t n) const {
        const Stretch& st = stretches_[hint_];
        if (n - st.first < st.length) return static_cast<float>(st.base + static_cast<double>(n - st.first) * st.increment);
        return Far(n);
    }
    // The first sample index whose value is at or beyond `v` in the
    // direction of the step (Count() when there is none).
    size_t FirstFrom(double v) const {
        // Inside the stretch found last, the usual case: worked out at once.
        const Stretch& st = stretches_[hint_];
        if (st.length > 1) {
            const double k = std::ceil((v - st.base) / st.increment);
            if (k >= 1 && k <= static_cast<double>(st.length - 1)) {
                const auto i = static_cast<size_t>(k);
                if (Reached(st.base + static_cast<double>(i) * st.increment, v) &&
                    !Reached(st.base + static_cast<double>(i - 1) * st.increment, v))
                    return st.first + i;
            }
        }
        return Search(v);
    }
    // Values first..last, in the step's direction.
    struct Range {
        double first, last;
    };
    // The ranges of this counter's samples within which every sample of
    // `sparse`, a sweep in the same direction, is one of this counter's
    // samples too: in order, each from one sample of this counter to another.
    std::vector<Range> Covering(const Counter& sparse) const;

    bool Rising() const { return rising_; }

private:
    // Samples first .. first + length - 1 are base + (n - first) * increment;
    // within one stretch every sum rounds by the same amount.
    struct Stretch {
        size_t first;
        size_t length;
        double base;
        double increment;
    };
    float Far(size_t n) const;
    size_t StretchOf(size_t n) const;
    size_t Search(double v) const;
    bool Reached(double x, double v) const { return rising_ ? x >= v : x <= v; }

    std::vector<Stretch> stretches_;
    size_t count_ = 0;
    bool rising_ = true;
    mutable size_t hint_ = 0;  // the stretch found last: lookups mostly move on by little
};

}  // namespace zu
