#include "toolkit/PrintSystem.h"

#include <cups/cups.h>

#include <QObject>
#include <QTimer>
#include <cstdio>
#include <mutex>
#include <thread>

namespace zu {

// Where the threads hand their answers over; closed when the owner goes.
struct PrintSystem::Line {
    std::mutex mutex;
    QObject* receiver = nullptr;
};

PrintSystem::PrintSystem() : receiver_(std::make_unique<QObject>()), line_(std::make_shared<Line>()) {
    line_->receiver = receiver_.get();
}

PrintSystem::~PrintSystem() {
    const std::lock_guard lock(line_->mutex);
    line_->receiver = nullptr;
}

template <class Answer>
void PrintSystem::Ask(std::function<Answer()> work, Answer silence, std::function<void(const Answer&)> then) {
    // The first of the answer and the end of patience is taken; both run
    // on the window's thread, so the flag needs no lock.
    auto taken = std::make_shared<bool>(false);
    auto deliver = [taken, then = std::move(then)](const Answer& a) {
        if (*taken) return;
        *taken = true;
        then(a);
    };
    QTimer::singleShot(kPatience, receiver_.get(), [deliver, silence] { deliver(silence); });
    // The libcups calls keep their state per thread, so each errand has one of its own.
    std::thread([line = line_, work = std::move(work), deliver]() mutable {
        Answer answer = work();
        const std::lock_guard lock(line->mutex);
        if (line->receiver)
            QMetaObject::invokeMethod(
                line->receiver, [deliver = std::move(deliver), answer = std::move(answer)] { deliver(answer); },
                Qt::QueuedConnection);
    }).detach();
}

void PrintSystem::FindDefault(std::function<void(const PrinterSearch&)> found) {
    Ask<PrinterSearch>(
        [] {
            cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
            if (!dest) return PrinterSearch{PrinterSearch::Kind::None, {}};
            PrinterSearch answer{PrinterSearch::Kind::Found, dest->name};
            cupsFreeDests(1, dest);
            return answer;
        },
        PrinterSearch{PrinterSearch::Kind::NoAnswer, {}}, std::move(found));
}

void PrintSystem::Submit(const std::string& printer, const std::string& path, const std::string& title,
                         std::function<void(const Outcome&)> done) {
    Ask<Outcome>(
        [printer, path, title] {
            const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.c_str(), path.c_str(), title.c_str(), 0, nullptr);
            Outcome o;
            if (job == 0) {
                const char* why = cupsLastErrorString();
                o = {Outcome::Kind::Failed, "プリンター " + printer + " が印刷を受け付けませんでした。" +
                                                (why && *why ? std::string("（") + why + "）" : std::string())};
            }
            std::remove(path.c_str());
            return o;
        },
        Outcome{Outcome::Kind::Failed, "印刷システムから応答がありません。"}, std::move(done));
}

}  // namespace zu
