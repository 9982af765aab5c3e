#pragma once
// Threads for sampling sweeps side by side inside one handler, and the
// sweeps a full redraw samples ahead of drawing them. The handler still runs
// to completion before the next event: it waits for its sweeps.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "canvas/DeviceMarks.h"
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
    // Threads start with the first tasks; at most `threads` work at once,
    // the calling thread included.
    explicit Workers(unsigned threads = std::thread::hardware_concurrency());
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Starts task(i) for every i < count, lowest i first, and returns at
    // once; the tasks of an earlier Start must be finished.
    void Start(size_t count, std::function<void(size_t)> task);
    // Until task i of the last Start is done; the calling thread takes
    // tasks meanwhile rather than sit idle.
    void Wait(size_t i);
    // Until every task of the last Start is done.
    void Finish();
    void Run(size_t count, std::function<void(size_t)> task) {
        Start(count, std::move(task));
        Finish();
    }

    // Sweeps sampled ahead, in the order they are to be drawn: the marks of
    // `task` are for a surface on `grid`, once Wait(task) has returned.
    struct Ahead {
        SweepInput input;
        PixelGrid grid;
        size_t task = 0;
        std::vector<Mark> marks;
        PreparedMarks prepared;  // the marks as device pixels, where they can be
    };
    std::deque<Ahead> ahead;
    // Mark lists kept for the next redraw, so that it does not allocate them again.
    std::vector<std::vector<Mark>> spare;

private:
    bool RunOne(std::unique_lock<std::mutex>& lock);
    void Work();

    unsigned size_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void(size_t)> task_;  // set only while no task runs
    std::unique_ptr<std::atomic<bool>[]> finished_;  // each task's
    size_t count_ = 0, next_ = 0, finishedCount_ = 0;
    unsigned sleeping_ = 0, waiting_ = 0;  // threads asleep for tasks, callers asleep for results
    std::atomic<unsigned long> posted_{0};  // counts the Starts
    std::atomic<bool> stopping_{false};
};

}  // namespace zu
