#pragma once
// The samples of one sweep: a 32-bit counter that starts at `start` and adds
// `step` (each sum rounded to a 32-bit float) for as long as it has not
// passed `end`. A dense point pass has millions of them, so they are held as
// stretches of equal increments: sample n is worked out, not counted to.

#include <cstddef>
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
    float At(size_t n) const;
    // The first sample index whose value is at or beyond `v` in the
    // direction of the step (Count() when there is none).
    size_t FirstFrom(double v) const;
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
    const Stretch& Find(size_t n) const;

    std::vector<Stretch> stretches_;
    size_t count_ = 0;
    bool rising_ = true;
    mutable size_t hint_ = 0;  // the stretch found last: lookups mostly move on by little
};

}  // namespace zu
