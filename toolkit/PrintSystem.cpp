#include "toolkit/PrintSystem.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cstdio>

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

PrintSystem::PrintSystem() = default;
PrintSystem::~PrintSystem() = default;

void PrintSystem::FindDefault(std::function<void(const PrinterSearch&)> found) {
    const Cups cups = Library();
    errands_.Run<PrinterSearch>(
        [cups] {
            // Without libcups there is no print system, so no printer either.
            cups_dest_t* dest = cups.Usable() ? cups.getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr) : nullptr;
            if (!dest) return PrinterSearch{PrinterSearch::Kind::None, {}};
            PrinterSearch answer{PrinterSearch::Kind::Found, dest->name};
            cups.freeDests(1, dest);
            return answer;
        },
        std::move(found), kPatience, PrinterSearch{PrinterSearch::Kind::NoAnswer, {}});
}

void PrintSystem::Submit(const std::string& printer, const std::string& path, const std::string& title,
                         std::function<void(const Outcome&)> done) {
    const Cups cups = Library();
    errands_.Run<Outcome>(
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
        std::move(done), kPatience, Outcome{Outcome::Kind::Failed, "印刷システムから応答がありません。"});
}

}  // namespace zu
