#pragma once
// Calls that can wait on the outside world (a print server, a slow disk),
// each run on a thread of its own so that the window goes on. Every answer
// comes back on the window's thread; one that has not come within a given
// patience is given up and a stand-in answer given instead. Once the
// Errands have gone, no answer comes at all.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace zu {

class Errands {
public:
    Errands() : receiver_(std::make_unique<QObject>()), line_(std::make_shared<Line>()) {
        line_->receiver = receiver_.get();
    }
    ~Errands() {
        const std::lock_guard lock(line_->mutex);
        line_->receiver = nullptr;
    }
    Errands(const Errands&) = delete;
    Errands& operator=(const Errands&) = delete;

    // `work` on its own thread, its answer to `then`; with `patience`,
    // `silence` goes to `then` instead when the answer is that late.
    template <class Answer>
    void Run(std::function<Answer()> work, std::function<void(const Answer&)> then,
             std::optional<std::chrono::milliseconds> patience = std::nullopt, Answer silence = {}) {
        // The first of the answer and the end of patience is taken; both run
        // on the window's thread, so the flag needs no lock.
        auto taken = std::make_shared<bool>(false);
        auto deliver = [taken, then = std::move(then)](const Answer& a) {
            if (*taken) return;
            *taken = true;
            then(a);
        };
        if (patience) QTimer::singleShot(*patience, receiver_.get(), [deliver, silence] { deliver(silence); });
        std::thread([line = line_, work = std::move(work), deliver]() mutable {
            Answer answer = work();
            const std::lock_guard lock(line->mutex);
            if (line->receiver)
                QMetaObject::invokeMethod(
                    line->receiver, [deliver = std::move(deliver), answer = std::move(answer)] { deliver(answer); },
                    Qt::QueuedConnection);
        }).detach();
    }

private:
    // Where the threads hand their answers over; closed when the owner goes.
    struct Line {
        std::mutex mutex;
        QObject* receiver = nullptr;
    };

    std::unique_ptr<QObject> receiver_;
    std::shared_ptr<Line> line_;
};

}  // namespace zu
