#pragma once
// The main window: lays out every control, hands each event to one
// operation of the program, and shows what the program says. It is the
// program's port to the desktop: boxes, dialogs, printing and pictures go
// through the Ui it is given.

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "canvas/TeeSurface.h"
#include "entry/Legend.h"
#include "program/Layout.h"
#include "program/Port.h"
#include "program/Program.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace zu {

class Announcer;
class Pict;
class ParameterDialog;
class ShareWindow;
class TableWindow;
class Ui;

class Form1 : public QWidget, private Port {
    Q_OBJECT
public:
    // With an observer, every drawing call of the window, from the start-up's
    // first plane on, passes through it before it reaches the surface.
    explicit Form1(Ui& ui, Surface* observer = nullptr, QWidget* parent = nullptr);
    // The inside of the window, without its frame.
    static constexpr QSize kClientArea{layout::kWindow.x, layout::kWindow.y};
    ~Form1() override;

    const Program& program() const { return *program_; }
    Program& program() { return *program_; }
    Pict& pict() { return *pict_; }
    Legend& legend() { return *legend_; }
    TableWindow& table();
    ShareWindow* share() { return share_; }
    // Where 共有's links point: a page's address a school gave, else "zuhyoro:".
    void SetPageAddress(const std::string& address) { pageAddress_ = address; }
    // A link the program was started with, opened once the window is up.
    void OpenLink(const std::string& link);
    // The dialog of a kind, created on first use.
    ParameterDialog& Dialog(GraphKind kind);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void SetComboText(const std::string& text);

    // The port.
    void ViewChanged() override;
    void ShowWarning(std::string_view text, std::string_view title) override;
    void ShowInfo(std::string_view text, std::string_view title, std::function<void()> closed) override;
    void Notify(std::string_view text) override;
    void AskText(std::string_view prompt, std::string_view title,
                 std::function<void(const std::string&)> answer) override;
    void OpenDialog(GraphKind kind) override;
    void CloseDialog(GraphKind kind) override;
    void RefuseBox(GraphKind kind, int box, std::string_view why, std::string_view title) override;
    void Beep() override;
    void Busy(bool on) override;
    void FindPrinter(std::function<void(const PrinterSearch&)> found) override;
    void PrintPage(const std::string& printer, const std::string& name,
                   std::function<void(const Outcome&)> done) override;
    void SavePage(const std::string& suggestedName, const std::string& name,
                  std::function<void(const Outcome&)> done) override;
    void CopyPicture(std::function<void(const Outcome&)> done) override;
    void SavePicture(const std::string& suggestedName, std::function<void(const Outcome&)> done) override;
    void CopyText(const std::string& text, std::function<void(const Outcome&)> done) override;
    void Play(const Sound& sound, std::function<void(const Outcome&)> done) override;
    void StopSound() override;
    void ShowLink(const std::string& link, const QrCode& code) override;
    void Quit() override;
    // An answer that may come after the window has gone reaches it only while it is there.
    template <class Answer>
    std::function<void(const Answer&)> Guarded(std::function<void(const Answer&)> done) {
        return [self = QPointer<Form1>(this), done = std::move(done)](const Answer& a) {
            if (self) done(a);
        };
    }

    Ui& ui_;
    Pict* pict_;
    std::optional<TeeSurface> tee_;
    std::unique_ptr<Program> program_;
    QPushButton* command1_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* notice_ = nullptr;
    QTimer* noticeTimer_ = nullptr;
    bool busy_ = false;
    std::unique_ptr<Legend> legend_;
    TableWindow* table_ = nullptr;
    ShareWindow* share_ = nullptr;  // made at the first 共有
    std::string pageAddress_ = "zuhyoro:";
    std::array<ParameterDialog*, kKindCount> dialogs_{};
    Announcer* announcer_ = nullptr;
    unsigned said_ = 0;  // the words said last, by their count
    // The plane's focus mark: four bars just outside it, never on its pixels.
    std::array<QWidget*, 4> focusMark_{};
};

}  // namespace zu
