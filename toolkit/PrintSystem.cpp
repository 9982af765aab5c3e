#include "toolkit/PrintSystem.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <QObject>
#include <QTimer>
#include <cstdio>
#include <mutex>
#include <thread>

namespace zu {

// The few calls of libcups the program makes. The library is opened on the
// first errand: linked, it and the dozen libraries it needs would be loaded
// at every start of the program, for a print or two in a lesson.
struct PrintSystem::Cups {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsPrintFile2) printFile2 = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;

    bool Usable() const { return getNamedDest && freeDests && printFile2 && lastErrorString; }
};

namespace {

template <class F>
void Resolve(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

const PrintSystem::Cups& PrintSystem::Library() {
    if (!cups_) {
        cups_ = std::make_unique<Cups>();
        // Kept open for the rest of the run: the errands' threads may still use it.
        if (void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL)) {
            Resolve(library, "cupsGetNamedDest", cups_->getNamedDest);
            Resolve(library, "cupsFreeDests", cups_->freeDests);
            Resolve(library, "cupsPrintFile2", cups_->printFile2);
            Resolve(library, "cupsLastErrorString", cups_->lastErrorString);
        }
    }
    return *cups_;
}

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
    const Cups cups = Library();
    Ask<PrinterSearch>(
        [cups] {
            // Without libcups there is no print system, so no printer either.
            cups_dest_t* dest = cups.Usable() ? cups.getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr) : nullptr;
            if (!dest) return PrinterSearch{PrinterSearch::Kind::None, {}};
            PrinterSearch answer{PrinterSearch::Kind::Found, dest->name};
            cups.freeDests(1, dest);
            return answer;
        },
        PrinterSearch{PrinterSearch::Kind::NoAnswer, {}}, std::move(found));
}

void PrintSystem::Submit(const std::string& printer, const std::string& path, const std::string& title,
                         std::function<void(const Outcome&)> done) {
    const Cups cups = Library();
    Ask<Outcome>(
        [cups, printer, path, title] {
            if (!cups.Usable()) {
                std::remove(path.c_str());
                return Outcome{Outcome::Kind::Failed, "印刷システム（CUPS）が見つかりません。"};
            }
            const int job = cups.printFile2(CUPS_HTTP_DEFAULT, printer.c_str(), path.c_str(), title.c_str(), 0, nullptr);
            Outcome o;
            if (job == 0) {
                const char* why = cups.lastErrorString();
                o = {Outcome::Kind::Failed, "プリンター " + printer + " が印刷を受け付けませんでした。" +
                                                (why && *why ? std::string("（") + why + "）" : std::string())};
            }
            std::remove(path.c_str());
            return o;
        },
        Outcome{Outcome::Kind::Failed, "印刷システムから応答がありません。"}, std::move(done));
}

}  // namespace zu
