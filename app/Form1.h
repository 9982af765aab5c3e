#pragma once
// The main window: every control of the program, the start-up and the event
// handlers. Handlers read the controls, call the drawing and entry logic and
// write the controls back.

#include <QWidget>
#include <array>
#include <memory>

#include "canvas/TeeSurface.h"
#include "entry/Legend.h"
#include "plot/Plot.h"
#include "state/State.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zu {

class Pict;
class ParameterDialog;
class Ui;
struct Outcome;

class Form1 : public QWidget, private PassIndicator, private Beeper {
    Q_OBJECT
public:
    // With an observer, every drawing call of the window, from the start-up's
    // first plane on, passes through it before it reaches the surface.
    explicit Form1(Ui& ui, Surface* observer = nullptr, QWidget* parent = nullptr);
    ~Form1() override;

    Module1& module1() { return m_; }
    Form1Vars& vars() { return f_; }
    Pict& pict() { return *pict_; }
    Legend& legend() { return *legend_; }
    // The dialog of a kind, created on first use.
    ParameterDialog& Dialog(GraphKind kind);

    // Handlers, by control and event.
    void Command1Click();
    void Option1Click();
    void Option2Click();
    void AddGraphClick(GraphKind kind);
    void Command8Click();
    void Command9Click();
    void Command10Click();
    void Combo1Change();
    void Combo1Click();
    void PictMouseDown(int button, float x, float y);
    void PictMouseMove(int buttons, float x, float y);
    void Command11Click();
    void Command12Click();
    void CopyPictureKey();
    void SavePictureKey();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Tell(const Outcome& outcome, const char* what);
    void Load();
    void RedrawView();
    void SetComboText(const std::string& text);
    void PassStarted() override;
    void PassEnded() override;
    void Beep() override;

    Module1 m_;
    Form1Vars f_;
    Ui& ui_;
    Pict* pict_;
    std::optional<TeeSurface> tee_;
    Surface& surface_;  // the surface every handler draws on
    QPushButton* command1_ = nullptr;
    QPushButton* command12_ = nullptr;
    std::string name_;  // the pupil's name, as last printed
    QComboBox* combo1_ = nullptr;
    QLabel* label5_ = nullptr;
    std::unique_ptr<Legend> legend_;
    std::array<ParameterDialog*, kKindCount> dialogs_{};
    Plotter plotter_;
};

}  // namespace zu
