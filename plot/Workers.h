#pragma once
// Threads for sampling sweeps side by side inside one handler, and the
// sweeps a full redraw samples ahead of drawing them. The handler still runs
// to completion before the next event: it waits for its sweeps.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "canvas/Surface.h"
#include "state/State.h"

namespace zu {

// What one sweep is sampled from: equal inputs give equal marks.
struct SweepInput {
    int16_t axisMax = 0;
    DrawMode drawMode = DrawMode::Lines;
    std::array<float, 5> cells{};  // kind, a, b, c, d of the row
    float straightStep = 0;
    float curveStep = 0;

    bool operator==(const SweepInput&) const = default;
};

class Workers {
public:
    // Threads start with the first Run; at most `threads` work at once.
    explicit Workers(unsigned threads = std::thread::hardware_concurrency());
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Runs task(i) for every i < count, the calling thread helping, the
    // highest i first (later passes are the longer ones); returns when all are done.
    void Run(size_t count, const std::function<void(size_t)>& task);

    // Sweeps sampled ahead, in the order they are to be drawn.
    struct Ahead {
        SweepInput input;
        std::vector<Mark> marks;
    };
    std::deque<Ahead> ahead;
    // Mark lists kept for the next redraw, so that it does not allocate them again.
    std::vector<std::vector<Mark>> spare;

private:
    void Work();
    void Help();

    unsigned size_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(size_t)>* task_ = nullptr;
    size_t count_ = 0, next_ = 0, finished_ = 0;
    unsigned long generation_ = 0;
    bool stopping_ = false;
};

}  // namespace zu
