#include "plot/Workers.h"

#include <algorithm>

namespace zu {

Workers::Workers(unsigned threads) : size_(std::max(1U, threads)) {}

Workers::~Workers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

// Takes tasks of the current run until none is left.
void Workers::Help() {
    std::unique_lock lock(mutex_);
    while (task_ && next_ < count_) {
        const size_t i = count_ - 1 - next_++;
        const auto* task = task_;
        lock.unlock();
        (*task)(i);
        lock.lock();
        if (++finished_ == count_) done_.notify_all();
    }
}

void Workers::Work() {
    unsigned long seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        Help();
    }
}

void Workers::Run(size_t count, const std::function<void(size_t)>& task) {
    if (count == 0) return;
    if (count == 1 || size_ == 1) {
        for (size_t i = count; i-- > 0;) task(i);
        return;
    }
    while (threads_.size() + 1 < size_) threads_.emplace_back([this] { Work(); });
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = finished_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    Help();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ == count_; });
    task_ = nullptr;
}

}  // namespace zu
