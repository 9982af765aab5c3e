#include "plot/Workers.h"

#include <algorithm>

namespace zu {

Workers::Workers(unsigned threads) : size_(std::max(1U, threads)) {}

Workers::~Workers() {
    Finish();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

// Runs the next task not yet taken, if there is one; `lock` is held around it.
bool Workers::RunOne(std::unique_lock<std::mutex>& lock) {
    if (next_ >= count_) return false;
    const size_t i = next_++;
    lock.unlock();
    task_(i);
    lock.lock();
    finished_[i] = 1;
    ++finishedCount_;
    done_.notify_all();
    return true;
}

void Workers::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || next_ < count_; });
        if (stopping_) return;
        RunOne(lock);
    }
}

void Workers::Start(size_t count, std::function<void(size_t)> task) {
    Finish();
    // With one thread the tasks run in Wait and Finish, on the caller.
    if (size_ > 1 && count > 1)
        while (threads_.size() + 1 < size_) threads_.emplace_back([this] { Work(); });
    {
        std::lock_guard lock(mutex_);
        task_ = std::move(task);
        finished_.assign(count, 0);
        count_ = count;
        next_ = finishedCount_ = 0;
    }
    // As many threads as there are tasks beyond the caller's own: waking
    // the others would only cost the caller the system calls.
    for (size_t k = 1; k < std::min<size_t>(count, threads_.size() + 1); ++k) wake_.notify_one();
}

void Workers::Wait(size_t i) {
    std::unique_lock lock(mutex_);
    while (i < count_ && !finished_[i])
        if (!RunOne(lock)) done_.wait(lock);
}

void Workers::Finish() {
    std::unique_lock lock(mutex_);
    while (finishedCount_ < count_)
        if (!RunOne(lock)) done_.wait(lock);
    task_ = nullptr;
    count_ = next_ = finishedCount_ = 0;
}

}  // namespace zu
