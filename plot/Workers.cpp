#include "plot/Workers.h"

#include <algorithm>
#include <chrono>

namespace zu {
namespace {

// Waking a sleeping thread is a system call that costs the waker, and on a
// virtual machine tens of microseconds: a thread out of work looks for more
// for this long before it sleeps, so that a redraw's sweeps start at once
// when the redraws come one after another (a held key, a zoom).
constexpr auto kLookForWork = std::chrono::milliseconds(2);
// How long a caller looks for the sweep it waits for before it sleeps.
constexpr auto kLookForResult = std::chrono::microseconds(500);

template <typename Done>
bool LookFor(std::chrono::steady_clock::duration span, Done&& done) {
    const auto until = std::chrono::steady_clock::now() + span;
    for (unsigned k = 1;; ++k) {
        if (done()) return true;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (k % 256 == 0 && std::chrono::steady_clock::now() > until) return done();
    }
}

}  // namespace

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
    // A thread asleep is woken by the one before it, not all by the caller.
    const bool wakeAnother = next_ < count_ && sleeping_ > 0;
    lock.unlock();
    if (wakeAnother) wake_.notify_one();
    task_(i);
    lock.lock();
    finished_[i].store(true, std::memory_order_release);
    ++finishedCount_;
    if (waiting_ > 0) done_.notify_all();
    return true;
}

void Workers::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        while (RunOne(lock)) {
        }
        if (stopping_) return;
        const unsigned long seen = posted_.load(std::memory_order_relaxed);
        lock.unlock();
        const bool posted = LookFor(kLookForWork, [&] {
            return posted_.load(std::memory_order_acquire) != seen || stopping_.load(std::memory_order_relaxed);
        });
        lock.lock();
        if (posted) continue;
        ++sleeping_;
        wake_.wait(lock, [&] { return stopping_ || next_ < count_; });
        --sleeping_;
    }
}

void Workers::Start(size_t count, std::function<void(size_t)> task) {
    Finish();
    // With one thread the tasks run in Wait and Finish, on the caller.
    if (size_ > 1 && count > 1)
        while (threads_.size() + 1 < size_) threads_.emplace_back([this] { Work(); });
    bool asleep = false;
    {
        std::lock_guard lock(mutex_);
        task_ = std::move(task);
        finished_ = std::make_unique<std::atomic<bool>[]>(count);
        count_ = count;
        next_ = finishedCount_ = 0;
        posted_.fetch_add(1, std::memory_order_release);
        asleep = sleeping_ > 0;
    }
    if (asleep) wake_.notify_one();
}

void Workers::Wait(size_t i) {
    std::unique_lock lock(mutex_);
    if (i >= count_) return;
    std::atomic<bool>& done = finished_[i];
    while (!done.load(std::memory_order_acquire)) {
        if (RunOne(lock)) continue;
        lock.unlock();
        const bool soon = LookFor(kLookForResult, [&] { return done.load(std::memory_order_acquire); });
        lock.lock();
        if (soon) break;
        ++waiting_;
        done_.wait(lock, [&] { return done.load(std::memory_order_acquire); });
        --waiting_;
    }
}

void Workers::Finish() {
    std::unique_lock lock(mutex_);
    while (finishedCount_ < count_) {
        if (RunOne(lock)) continue;
        ++waiting_;
        done_.wait(lock, [&] { return finishedCount_ == count_; });
        --waiting_;
    }
    task_ = nullptr;
    count_ = next_ = finishedCount_ = 0;
}

}  // namespace zu
