#pragma once
// Calls that can wait on the outside world (a print server, a slow disk),
// run on a pool of Qt's own so that the window goes on. Every answer comes
// back on the window's thread. One that has not come within a given
// patience is given up: a stand-in answer is given instead, the call is told
// through its ticket that nobody waits for it any more, and its real answer,
// should it still come, goes to `late`.
//
// A call is pending until its answer (or its stand-in) has been handled.
// WhenIdle runs once none is pending, so that the program ends only after
// every call has been answered or its silence told. Once the Errands have
// gone, no answer comes at all.

#include <QObject>
#include <algorithm>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace zu {

class Errands {
public:
    // What a running call can ask of its errand.
    class Ticket {
    public:
        // False once the call has been given up: what it would still do
        // (a print, say) would come unasked, and is better undone.
        bool Wanted() const { return !givenUp_->load(); }

    private:
        friend class Errands;
        std::shared_ptr<std::atomic<bool>> givenUp_ = std::make_shared<std::atomic<bool>>(false);
    };

    template <class Answer>
    struct Patience {
        std::chrono::milliseconds wait;
        Answer silence;                              // what `then` is given when the wait is over
        std::function<void(const Answer&)> late;     // the real answer, when it comes after that
        // Where set, what `then` is given instead, judged when the wait is
        // over (how far the call had come by then).
        std::function<Answer()> judge = nullptr;
    };

    Errands() : receiver_(std::make_unique<QObject>()), line_(std::make_shared<Line>()), pool_(new QThreadPool) {
        line_->receiver = receiver_.get();
        // A thread a call at once, and none kept once its call is done.
        pool_->setMaxThreadCount(kMostAtOnce);
        pool_->setExpiryTimeout(0);
        const std::lock_guard lock(Live().mutex);
        Live().pools.push_back(pool_);
    }
    ~Errands() {
        {
            const std::lock_guard lock(Live().mutex);
            std::erase(Live().pools, pool_);
        }
        {
            const std::lock_guard lock(line_->mutex);
            line_->receiver = nullptr;
        }
        // The calls still answered for have finished by now; a call given up
        // on a server that stays silent is left to the end of the process
        // rather than holding the program's end up.
        if (pool_->waitForDone(kLeaveAfter))
            delete pool_;
        else
            Left().push_back(pool_);
    }
    Errands(const Errands&) = delete;
    Errands& operator=(const Errands&) = delete;

    // `work` on a thread of the pool, its answer to `then` on the window's thread.
    template <class Answer>
    void Run(std::function<Answer(const Ticket&)> work, std::function<void(const Answer&)> then,
             std::optional<Patience<Answer>> patience = std::nullopt) {
        ++pending_;
        Ticket ticket;
        // The first of the answer and the end of patience is taken; both run
        // on the window's thread, so the flag needs no lock.
        auto taken = std::make_shared<bool>(false);
        auto late = patience ? patience->late : nullptr;
        auto deliver = [this, taken, ticket, then = std::move(then), late](const Answer& a, bool real) {
            if (*taken) {
                if (real && late) late(a);
                return;
            }
            *taken = true;
            if (!real) ticket.givenUp_->store(true);
            then(a);
            Settled();
        };
        if (patience)
            QTimer::singleShot(patience->wait, receiver_.get(),
                               [deliver, silence = patience->silence, judge = patience->judge] {
                                   deliver(judge ? judge() : silence, false);
                               });
        pool_->start([line = line_, work = std::move(work), ticket, deliver]() mutable {
            Answer answer = work(ticket);
            const std::lock_guard lock(line->mutex);
            if (line->receiver)
                QMetaObject::invokeMethod(
                    line->receiver, [deliver = std::move(deliver), answer = std::move(answer)] { deliver(answer, true); },
                    Qt::QueuedConnection);
        });
    }

    // Calls whose answer has not been handled yet.
    int Pending() const { return pending_; }

    // Waits, at most `bound` for each, until every call still running in any
    // Errands has done its work: where the program ends without its window's
    // loop (the display gone), a file on its way to the disk is written
    // whole first. False when one is still running after that.
    static bool FinishAll(std::chrono::milliseconds bound) {
        const std::lock_guard lock(Live().mutex);
        bool done = true;
        for (QThreadPool* p : Live().pools) done = p->waitForDone(static_cast<int>(bound.count())) && done;
        return done;
    }
    // Whether a call is running in any Errands now.
    static bool AnyRunning() {
        const std::lock_guard lock(Live().mutex);
        for (QThreadPool* p : Live().pools)
            if (p->activeThreadCount() > 0) return true;
        return false;
    }

    // `then` now if nothing is pending, else once nothing is.
    void WhenIdle(std::function<void()> then) {
        idle_.push_back(std::move(then));
        if (pending_ == 0) RunIdle();
    }

private:
    static constexpr int kMostAtOnce = 8;
    static constexpr int kLeaveAfter = 2000;  // ms

    // The pools of the Errands there are.
    struct Pools {
        std::mutex mutex;
        std::vector<QThreadPool*> pools;
    };
    static Pools& Live() {
        static Pools live;
        return live;
    }

    // Pools whose threads were still waiting when their owner went.
    static std::vector<QThreadPool*>& Left() {
        static std::vector<QThreadPool*> left;
        return left;
    }

    void Settled() {
        if (--pending_ == 0) RunIdle();
    }
    void RunIdle() {
        auto idle = std::exchange(idle_, {});
        for (auto& f : idle) f();
    }

    // Where the threads hand their answers over; closed when the owner goes.
    struct Line {
        std::mutex mutex;
        QObject* receiver = nullptr;
    };

    std::unique_ptr<QObject> receiver_;
    std::shared_ptr<Line> line_;
    QThreadPool* pool_;  // deleted with the Errands unless a thread is still waiting then
    int pending_ = 0;
    std::vector<std::function<void()>> idle_;
};

}  // namespace zu
