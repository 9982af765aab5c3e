/*
 * Each request from the program is appended to a public log, and a request that takes a callback
 * gets its answer from fields the test has set. A test therefore fills in the outcomes and answers
 * first, then acts on the program, then reads the logs. The callbacks run before the request
 * returns, except that a held printer search waits for the test, so nothing here needs an event
 * loop.
 */
#pragma once
// A port that records what the program asked of the outside and answers
// from a script: the name box from `answers`, a dialog opened by running
// `onOpen` inside OpenDialog, as a modal dialog's own events run.

#include <deque>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "program/Port.h"

namespace zu::test {

// Each sound played, answered with `soundOutcome`; each stop counted.
struct SoundLog {
    std::vector<Sound> sounds;
    Outcome soundOutcome;
    int soundStops = 0;
    // The sound is logged before `done` runs, so a callback that asks for another sound adds its
    // entry after this one.
    void Played(const Sound& sound, const std::function<void(const Outcome&)>& done) {
        sounds.push_back(sound);
        done(soundOutcome);
    }
};

class FakePort : public Port, public SoundLog {
public:
    struct Box {
        std::string text, title;
    };

    void ViewChanged() override { ++viewChanges; }
    void ShowWarning(std::string_view text, std::string_view title) override {
        warnings.push_back({std::string(text), std::string(title)});
    }
    // `then` runs at once, as if the box were dismissed immediately, and finds its own message
    // already in `infos`.
    void ShowInfo(std::string_view text, std::string_view title, std::function<void()> then) override {
        infos.push_back({std::string(text), std::string(title)});
        then();
    }
    void Notify(std::string_view text) override { notices.emplace_back(text); }
    // Answers are used from the front, one per question, and an empty text is given once they run
    // out: with one answer "A", the first question gets "A" and the second gets "". The answer is
    // removed before the callback runs, so a question asked from inside it gets the next one.
    void AskText(std::string_view prompt, std::string_view title,
                 std::function<void(const std::string&)> answer) override {
        asked.push_back({std::string(prompt), std::string(title)});
        std::string a;
        if (!answers.empty()) {
            a = answers.front();
            answers.pop_front();
        }
        answer(a);
    }
    void OpenDialog(GraphKind kind) override {
        opened.push_back(kind);
        if (onOpen) onOpen(kind);
    }
    void CloseDialog(GraphKind kind) override { closed.push_back(kind); }
    void RefuseBox(GraphKind kind, int box, std::string_view why, std::string_view title) override {
        refused.push_back({kind, box, std::string(why), std::string(title)});
    }
    struct Refused {
        GraphKind kind;
        int box;
        std::string why, title;
    };
    std::vector<Refused> refused;
    void Beep() override { ++beeps; }
    void Busy(bool on) override { busy.push_back(on); }
    // The search answers at once from `search`, or, with `holdSearch`, when
    // the test calls `pendingSearch`.
    void FindPrinter(std::function<void(const PrinterSearch&)> found) override {
        ++searches;
        if (holdSearch) {
            // The lambda reads `search` when it is called, not when the search was asked for, so a
            // test may change the result in between. A second held search replaces the first.
            pendingSearch = [this, found] { found(search); };
        } else {
            found(search);
        }
    }
    void PrintPage(const std::string& printer, const std::string& name,
                   std::function<void(const Outcome&)> done) override {
        printers.push_back(printer);
        printed.push_back(name);
        done(printOutcome);
        // This calls the same callback a second time for one page, after the first outcome has
        // been dealt with.
        if (latePrint) done(*latePrint);
    }
    void SavePage(const std::string& suggestedName, const std::string& name,
                  std::function<void(const Outcome&)> done) override {
        savedPages.push_back(suggestedName);
        savedPageNames.push_back(name);
        done(pageOutcome);
    }
    void CopyPicture(std::function<void(const Outcome&)> done) override {
        ++copies;
        done(copyOutcome);
    }
    void SavePicture(const std::string& suggestedName, std::function<void(const Outcome&)> done) override {
        saved.push_back(suggestedName);
        done(saveOutcome);
    }
    // This shares `copyOutcome` with CopyPicture, so one setting decides how both kinds of copy
    // end.
    void CopyText(const std::string& text, std::function<void(const Outcome&)> done) override {
        texts.push_back(text);
        done(copyOutcome);
    }
    void Play(const Sound& sound, std::function<void(const Outcome&)> done) override { Played(sound, done); }
    void StopSound() override { ++soundStops; }
    struct Shown {
        std::string link;
        QrCode code;
    };
    std::vector<Shown> links;
    void ShowLink(const std::string& link, const QrCode& code) override { links.push_back({link, code}); }
    void Quit() override { ++quits; }

    int viewChanges = 0, beeps = 0, copies = 0, quits = 0, searches = 0;
    std::vector<Box> warnings, asked, infos;
    std::vector<std::string> notices;
    PrinterSearch search{PrinterSearch::Kind::Found, "教室のプリンター"};
    bool holdSearch = false;
    std::function<void()> pendingSearch;
    std::vector<std::string> printers, savedPages, savedPageNames;
    Outcome pageOutcome;
    std::deque<std::string> answers;
    std::vector<GraphKind> opened, closed;
    std::function<void(GraphKind)> onOpen;
    std::vector<bool> busy;
    std::vector<std::string> printed, saved, texts;
    Outcome printOutcome, saveOutcome, copyOutcome;
    // A second word on a print, as a print system that answers too late gives it.
    std::optional<Outcome> latePrint;
};

}  // namespace zu::test
