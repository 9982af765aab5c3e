#include "toolkit/PrintSystem.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace zu {

// The few calls of libcups the program makes. The library is opened on the
// first errand: linked, it and the dozen libraries it needs would be loaded
// at every start of the program, for a print or two in a lesson.
struct PrintSystem::Cups {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsCreateJob) createJob = nullptr;
    decltype(&cupsStartDocument) startDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsFinishDocument) finishDocument = nullptr;
    decltype(&cupsCancelJob2) cancelJob = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsUser) user = nullptr;
    decltype(&ippNewRequest) newRequest = nullptr;
    decltype(&ippAddString) addString = nullptr;
    decltype(&cupsDoRequest) doRequest = nullptr;
    decltype(&ippDelete) deleteIpp = nullptr;

    bool Usable() const {
        return getNamedDest && freeDests && getOption && createJob && startDocument && writeRequestData &&
               finishDocument && cancelJob && lastError && user && newRequest && addString && doRequest && deleteIpp;
    }
};

struct PrintSystem::Held {
    mutable std::mutex mutex;
    std::map<int, std::string> jobs;  // job number: its printer
    void Add(int job, const std::string& printer) {
        const std::lock_guard lock(mutex);
        jobs[job] = printer;
    }
    void Remove(int job) {
        const std::lock_guard lock(mutex);
        jobs.erase(job);
    }
    std::map<int, std::string> All() const {
        const std::lock_guard lock(mutex);
        return jobs;
    }
};

namespace {

template <class F>
void Resolve(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
}

constexpr const char* kNoAnswer = "印刷システムから応答がありません。";
// Once the job has been let go, a silence after it cannot say whether it printed.
constexpr const char* kUnsure = "印刷されたか確かめられませんでした。プリンターを確かめてください。";
// How long the end waits for the held jobs' cancelling.
constexpr std::chrono::milliseconds kCancelPatience{3000};

// The print system's reasons come in the user's locale, English where it is
// unset: the program says them in Japanese, by their status.
std::string Reason(ipp_status_t status) {
    static constexpr struct {
        ipp_status_t status;
        const char* text;
    } kReasons[] = {
        {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, "プリンターが今は印刷を受け付けていません"},
        {IPP_STATUS_ERROR_NOT_FOUND, "プリンターが見つかりません"},
        {IPP_STATUS_ERROR_NOT_AUTHORIZED, "印刷する権限がありません"},
        {IPP_STATUS_ERROR_FORBIDDEN, "印刷する権限がありません"},
        {IPP_STATUS_ERROR_NOT_AUTHENTICATED, "印刷する権限がありません"},
        {IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED, "印刷する権限がありません"},
        {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "印刷システムにつながりません"},
        {IPP_STATUS_ERROR_DEVICE, "プリンターにつながりません"},
        {IPP_STATUS_ERROR_BUSY, "プリンターが混み合っています"},
        {IPP_STATUS_ERROR_TOO_MANY_JOBS, "プリンターが混み合っています"},
        {IPP_STATUS_ERROR_REQUEST_ENTITY, "ページが大きすぎます"},
        {IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, "プリンターがこのページの形式を扱えません"},
        {IPP_STATUS_ERROR_INTERNAL, "印刷システムの中でエラーが起きました"},
    };
    for (const auto& r : kReasons)
        if (r.status == status) return r.text;
    char code[80];
    std::snprintf(code, sizeof code, "印刷システムのエラー（番号 0x%04x）", static_cast<unsigned>(status));
    return code;
}

bool Succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_CONFLICTING; }

// A call that failed with a status of success: nothing refused it, the
// connection broke on the way (the print system gone or restarted).
Outcome Refused(const std::string& printer, ipp_status_t why) {
    if (Succeeded(why))
        return {Outcome::Kind::Failed, "プリンター " + printer + " に送る途中で、印刷システムとの接続が切れました。"};
    return {Outcome::Kind::Failed, "プリンター " + printer + " が印刷を受け付けませんでした。（" + Reason(why) + "）"};
}

// How far a job has come, for telling a silence after it.
enum Stage : int { kCreating, kHeld, kReleasing, kReleased };

// Lets a held job go: from here on it prints.
bool Release(const PrintSystem::Cups& cups, int job) {
    ipp_t* request = cups.newRequest(IPP_OP_RELEASE_JOB);
    char uri[64];
    std::snprintf(uri, sizeof uri, "ipp://localhost/jobs/%d", job);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.user());
    cups.deleteIpp(cups.doRequest(CUPS_HTTP_DEFAULT, request, "/jobs/"));
    return Succeeded(cups.lastError());
}

struct Sent {
    int job = 0;  // 0 when the system took no job
    ipp_status_t why = IPP_STATUS_OK;
};

// The whole page into a job that waits, held, until it is let go. No file
// is written for it: nothing of the pupil's is left on a shared machine.
Sent SendHeld(const PrintSystem::Cups& cups, const std::string& printer, const QByteArray& page,
              const std::string& title, PrintSystem::Held& held, std::atomic<int>& stage) {
    cups_option_t hold{const_cast<char*>("job-hold-until"), const_cast<char*>("indefinite")};
    const int job = cups.createJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 1, &hold);
    if (job == 0) return {0, cups.lastError()};
    held.Add(job, printer);
    stage = kHeld;
    const bool sent =
        cups.startDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE &&
        cups.writeRequestData(CUPS_HTTP_DEFAULT, page.constData(), static_cast<size_t>(page.size())) ==
            HTTP_STATUS_CONTINUE;
    const bool finished = Succeeded(cups.finishDocument(CUPS_HTTP_DEFAULT, printer.c_str()));
    if (sent && finished) return {job, IPP_STATUS_OK};
    ipp_status_t why = cups.lastError();
    // A connection that broke while the page went out, libcups tells as an
    // internal error of its own (the write or the answer's read failed), or
    // with no error at all: either is said as the broken connection it is,
    // never as the system's refusal.
    if (why == IPP_STATUS_ERROR_INTERNAL) why = IPP_STATUS_OK;
    // One that cannot be cancelled now (the connection gone) is cancelled at the end.
    if (Succeeded(cups.cancelJob(CUPS_HTTP_DEFAULT, printer.c_str(), job, 1))) held.Remove(job);
    return {0, why};
}

}  // namespace

const PrintSystem::Cups& PrintSystem::Library() {
    if (!cups_) {
        cups_ = std::make_unique<Cups>();
        // Kept open for the rest of the run: the errands' threads may still use it.
        if (void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL)) {
            Resolve(library, "cupsGetNamedDest", cups_->getNamedDest);
            Resolve(library, "cupsFreeDests", cups_->freeDests);
            Resolve(library, "cupsGetOption", cups_->getOption);
            Resolve(library, "cupsCreateJob", cups_->createJob);
            Resolve(library, "cupsStartDocument", cups_->startDocument);
            Resolve(library, "cupsWriteRequestData", cups_->writeRequestData);
            Resolve(library, "cupsFinishDocument", cups_->finishDocument);
            Resolve(library, "cupsCancelJob2", cups_->cancelJob);
            Resolve(library, "cupsLastError", cups_->lastError);
            Resolve(library, "cupsUser", cups_->user);
            Resolve(library, "ippNewRequest", cups_->newRequest);
            Resolve(library, "ippAddString", cups_->addString);
            Resolve(library, "cupsDoRequest", cups_->doRequest);
            Resolve(library, "ippDelete", cups_->deleteIpp);
        }
    }
    return *cups_;
}

PrintSystem::PrintSystem(Errands& errands) : held_(std::make_shared<Held>()), errands_(errands) {}
PrintSystem::~PrintSystem() = default;

void PrintSystem::FindDefault(std::function<void(const PrinterSearch&)> found) {
    const Cups cups = Library();
    errands_.Run<PrinterSearch>(
        [cups](const Errands::Ticket&) {
            // Without libcups there is no print system, so no printer either.
            cups_dest_t* dest = cups.Usable() ? cups.getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr) : nullptr;
            if (!dest) return PrinterSearch{PrinterSearch::Kind::None, {}};
            // A stopped queue would hold the job without a word until somebody starts it again.
            const char* state = cups.getOption("printer-state", dest->num_options, dest->options);
            const bool paused = state && std::strcmp(state, "5") == 0;
            PrinterSearch answer{paused ? PrinterSearch::Kind::Paused : PrinterSearch::Kind::Found, dest->name};
            cups.freeDests(1, dest);
            return answer;
        },
        std::move(found),
        Errands::Patience<PrinterSearch>{kPatience, PrinterSearch{PrinterSearch::Kind::NoAnswer, {}}, nullptr});
}

void PrintSystem::Submit(const std::string& printer, const QByteArray& page, const std::string& title,
                         std::function<void(const Outcome&)> done) {
    const Cups cups = Library();
    auto late = [done](const Outcome& o) {
        if (o.kind == Outcome::Kind::Done) done(o);
    };
    auto stage = std::make_shared<std::atomic<int>>(kCreating);
    auto judge = [stage] {
        return *stage >= kReleasing ? Outcome{Outcome::Kind::Unknown, kUnsure} : Outcome{Outcome::Kind::Failed, kNoAnswer};
    };
    errands_.Run<Outcome>(
        [cups, printer, page, title, held = held_, stage](const Errands::Ticket& ticket) {
            if (!cups.Usable()) return Outcome{Outcome::Kind::Failed, "印刷システム（CUPS）が見つかりません。"};
            const Sent sent = SendHeld(cups, printer, page, title, *held, *stage);
            if (sent.job == 0) return Refused(printer, sent.why);
            const int job = sent.job;
            // Nobody waits for the print any more: it would come out unasked.
            if (!ticket.Wanted()) {
                if (Succeeded(cups.cancelJob(CUPS_HTTP_DEFAULT, printer.c_str(), job, 1))) held->Remove(job);
                return Outcome{Outcome::Kind::Cancelled, {}};
            }
            *stage = kReleasing;
            if (!Release(cups, job)) {
                const Outcome refused = Refused(printer, cups.lastError());
                if (Succeeded(cups.cancelJob(CUPS_HTTP_DEFAULT, printer.c_str(), job, 1))) held->Remove(job);
                return refused;
            }
            *stage = kReleased;
            held->Remove(job);
            return Outcome{};
        },
        std::move(done),
        Errands::Patience<Outcome>{kPatience, Outcome{Outcome::Kind::Failed, kNoAnswer}, late, judge});
}

bool PrintSystem::AnyHeld() const { return !held_->All().empty(); }

void PrintSystem::CancelHeld(std::function<void(const std::vector<int>&)> done) {
    const Cups cups = Library();
    const std::map<int, std::string> jobs = held_->All();
    std::vector<int> all;
    for (const auto& [job, printer] : jobs) all.push_back(job);
    errands_.Run<std::vector<int>>(
        [cups, jobs, held = held_](const Errands::Ticket&) {
            std::vector<int> left;
            for (const auto& [job, printer] : jobs) {
                if (cups.Usable() && Succeeded(cups.cancelJob(CUPS_HTTP_DEFAULT, printer.c_str(), job, 1)))
                    held->Remove(job);
                else
                    left.push_back(job);
            }
            return left;
        },
        std::move(done), Errands::Patience<std::vector<int>>{kCancelPatience, all, nullptr});
}

}  // namespace zu
