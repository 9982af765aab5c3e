/*
 * Stands in for the system services behind Ui, so tests can drive dialogs, printing and saving
 * with nothing real happening. A test sets the scripted answers, outcomes and hooks before it
 * acts, then reads the records afterwards. The printer search, printing and both saves run their
 * callback before they return, so their results are there without an event loop. Nothing clears
 * the records, so they build up for as long as the object lives.
 */
#pragma once
// A Ui that records what the program asked of the system and answers the
// input box from a script.

#include <deque>
#include <string>
#include <vector>

#include "tests/support/FakePort.h"
#include "toolkit/Ui.h"
#include <QImage>
#include <functional>

namespace zu::test {

class FakeUi : public Ui, public SoundLog {
public:
    void Beep() override { ++beeps; }
    void ShowWarning(std::string_view text, std::string_view title) override {
        // Copied into strings because a view may not outlive the call.
        warnings.push_back({std::string(text), std::string(title)});
    }
    void ShowInfo(std::string_view text, std::string_view title) override {
        infos.push_back({std::string(text), std::string(title)});
    }
    std::string AskText(std::string_view prompt, std::string_view title) override {
        asked.push_back({std::string(prompt), std::string(title)});
        // With the script used up, the box answers with empty text; the question is logged all the
        // same.
        if (answers.empty()) return "";
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    void FindPrinter(std::function<void(const PrinterSearch&)> found) override { found(search); }
    void PrintPage(QWidget& window, const std::string& printer, const std::string& name,
                   std::function<void(const Outcome&)> done) override {
        // Only the address is kept, so look inside the window from onPrint, while it surely
        // exists. The three lists grow together: index 1 in each is the second job.
        printed.push_back(&window);
        printedNames.push_back(name);
        printers.push_back(printer);
        done(onPrint ? onPrint(window) : Outcome{});
    }
    void SavePage(QWidget& window, const std::string& suggestedName, const std::string& name,
                  std::function<void(const Outcome&)> done) override {
        savedPages.push_back(suggestedName);
        // Without a hook the save counts as cancelled, unlike PrintPage, which reports a default
        // Outcome.
        done(onSavePage ? onSavePage(window, name) : Outcome{Outcome::Kind::Cancelled, {}});
    }
    void CopyPicture(const QImage& picture) override { copied.push_back(picture); }
    void SavePicture(const QImage& picture, const std::string& name,
                     std::function<void(const Outcome&)> done) override {
        saved.push_back(picture);
        savedNames.push_back(name);
        done(saveOutcome);
    }
    void CopyText(const std::string& text) override { texts.push_back(text); }
    void Play(const Sound& sound, std::function<void(const Outcome&)> done) override { Played(sound, done); }
    void StopSound() override { ++soundStops; }
    void Quit() override { ++quits; }

    struct Box {
        std::string text;
        std::string title;
    };
    int beeps = 0;
    int quits = 0;
    std::vector<Box> warnings, infos;
    PrinterSearch search{PrinterSearch::Kind::Found, "教室のプリンター"};
    std::vector<std::string> printers, savedPages;
    std::function<Outcome(QWidget&, const std::string&)> onSavePage;
    std::vector<Box> asked;
    std::deque<std::string> answers;
    std::vector<QWidget*> printed;
    std::vector<std::string> printedNames;
    std::function<Outcome(QWidget&)> onPrint;
    std::vector<QImage> copied, saved;
    std::vector<std::string> savedNames, texts;
    // Given to every SavePicture call until a test changes it.
    Outcome saveOutcome;
};

}  // namespace zu::test
