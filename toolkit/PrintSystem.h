#pragma once
// The print system, asked on errands of their own: a silent print server
// keeps each of its calls waiting for a minute, and the window must go on.
// An answer that has not come within kPatience is given up and told as
// silence. Once this object has gone, no answer comes at all.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "program/Port.h"
#include "toolkit/Errands.h"

namespace zu {

inline constexpr std::chrono::milliseconds kPatience{5000};

class PrintSystem {
public:
    PrintSystem();
    ~PrintSystem();
    PrintSystem(const PrintSystem&) = delete;
    PrintSystem& operator=(const PrintSystem&) = delete;

    // The default printer: Found with its name, None when the system has
    // none (or there is no print system), NoAnswer when it stayed silent.
    void FindDefault(std::function<void(const PrinterSearch&)> found);
    // Sends the PDF file at `path` to `printer` as a job titled `title`, and
    // removes the file afterwards. Failed, with the system's reason, when the
    // job was not accepted.
    void Submit(const std::string& printer, const std::string& path, const std::string& title,
                std::function<void(const Outcome&)> done);

private:
    struct Cups;
    const Cups& Library();

    std::unique_ptr<Cups> cups_;
    Errands errands_;
};

}  // namespace zu
