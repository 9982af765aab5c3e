#pragma once
// A Ui that records what the program asked of the system and answers the
// input box from a script.

#include <deque>
#include <string>
#include <vector>

#include "toolkit/Ui.h"
#include <functional>

namespace zu::test {

class FakeUi : public Ui {
public:
    void Beep() override { ++beeps; }
    void ShowWarning(std::string_view text, std::string_view title) override {
        warnings.push_back({std::string(text), std::string(title)});
    }
    std::string AskText(std::string_view prompt, std::string_view title) override {
        asked.push_back({std::string(prompt), std::string(title)});
        if (answers.empty()) return "";
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    // The real mechanism: the cursor, and eating queued input, which tests may post.
    void BeginLongWork() override {
        ++longWork;
        real_.BeginLongWork();
    }
    bool EndLongWork(const QWidget* exit) override {
        ++discards;
        return real_.EndLongWork(exit);
    }
    void PrintWindow(QWidget& window) override {
        printed.push_back(&window);
        if (onPrint) onPrint(window);
    }
    void Quit() override { ++quits; }

    struct Box {
        std::string text;
        std::string title;
    };
    int beeps = 0;
    int longWork = 0;
    int discards = 0;
    int quits = 0;
    std::vector<Box> warnings;
    std::vector<Box> asked;
    std::deque<std::string> answers;
    std::vector<QWidget*> printed;
    std::function<void(QWidget&)> onPrint;

private:
    QtUi real_;
};

}  // namespace zu::test
