#pragma once
// The print system, asked on errands: a silent print server keeps each of
// its calls waiting for a minute, and the window must go on. An answer that
// has not come within kPatience is given up and told as silence. A job is
// sent held and let go only while its answer is still awaited, so that a
// print told as failed never comes out unasked; one that went through all
// the same is told. Once the errands have gone, no answer comes at all.

#include <QByteArray>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "program/Port.h"
#include "toolkit/Errands.h"

namespace zu {

inline constexpr std::chrono::milliseconds kPatience{5000};

class PrintSystem {
public:
    explicit PrintSystem(Errands& errands);
    ~PrintSystem();
    PrintSystem(const PrintSystem&) = delete;
    PrintSystem& operator=(const PrintSystem&) = delete;

    // The default printer: Found with its name, Paused when it is stopped,
    // None when the system has none (or there is no print system), NoAnswer
    // when it stayed silent.
    void FindDefault(std::function<void(const PrinterSearch&)> found);
    // Sends the PDF `page` to `printer` as a job titled `title`. Failed, with
    // the reason in Japanese, when the job was not accepted; given up when
    // the system stays silent, and then cancelled, unless it printed after
    // all: `done` then hears a second time, with Done.
    void Submit(const std::string& printer, const QByteArray& page, const std::string& title,
                std::function<void(const Outcome&)> done);
    // Cancels every job of the program's still held (sent, not let go, not
    // cancelled: the print system was silent then), giving up after a few
    // seconds; `done` hears the jobs it could not cancel, by number.
    void CancelHeld(std::function<void(const std::vector<int>&)> done);
    // Whether any job of the program's is held.
    bool AnyHeld() const;

    struct Cups;
    // The jobs held: the errands' threads add and remove them, even after
    // the print system's owner has gone.
    struct Held;

private:
    const Cups& Library();

    std::unique_ptr<Cups> cups_;
    std::shared_ptr<Held> held_;
    Errands& errands_;
};

}  // namespace zu
