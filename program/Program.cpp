#include "program/Program.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "annotate/Sketch.h"
#include "canvas/Mouse.h"
#include "canvas/Raster.h"
#include "plane/Plane.h"
#include "plot/Plot.h"
#include "program/Layout.h"
#include "program/Legend.h"
#include "program/Share.h"
#include "program/Sound.h"
#include "program/Spoken.h"
#include "program/Trace.h"
#include "program/Values.h"
#include "state/Exact.h"
#include "state/NumberText.h"

namespace zu {
namespace {

// A legend line in the graph's colour, its text in a shade that reads on the peach.
void Colour(LegendLine& line, Color c) {
    line.color = c;
    line.textColor = ReadableShade(c, kLegendBackground, layout::kLegendContrast);
}

int16_t NextColor(int16_t cursor) { return static_cast<int16_t>(cursor % 9 + 1); }

void HalveSteps(Form1Vars& f) {
    const float half = f.straightStep / 2;
    f.straightStep = half;
    f.curveStep = half;
}

void FirstSteps(const Module1& m, Form1Vars& f) {
    f.straightStep = ToFloat(m.axisMax / 5.0);
    f.curveStep = f.straightStep;
}

// The row's coefficients into the working coefficients: those its kind's
// dialog has a box for (a for every kind, b for y = ax + b, b to d for the
// cubic); the others keep what was typed last.
void LoadCoefficients(Module1& m, const GraphRow& row) {
    const std::array<float*, 4> working{&m.coefA, &m.coefB, &m.coefC, &m.coefD};
    const std::array<float, 4> stored{row.a, row.b, row.c, row.d};
    for (const DialogBox& box : DescriptorOf(row.kind).dialog.boxes) {
        const auto k = static_cast<size_t>(box.coefficient);
        *working[k] = stored[k];
    }
}

CurveInput InputFor(const Module1& m, const Form1Vars& f, const GraphRow& row) {
    return {row.kind, m.coefA, m.coefB, m.coefC, m.coefD, m.axisMax, m.drawMode, f.straightStep, f.curveStep};
}

}  // namespace

Program::Program(Surface& surface, Port& port) : surface_(surface), port_(port) {}

Program::Program(Surface& surface, Port& port, const Model& start) : surface_(surface), port_(port), model_(start) {
    view_.caption = text::kCaption;
    view_.comboText = NumberText(model_.m.axisMax);
    view_.linesChosen = model_.m.drawMode == DrawMode::Lines;
    view_.point.visible = !view_.linesChosen;
}

namespace {

// Hears nothing: the picture of a run drawn again is no operation of the pupil's.
class QuietPort : public Port {
public:
    void ViewChanged() override {}
    void ShowWarning(std::string_view, std::string_view) override {}
    void ShowInfo(std::string_view, std::string_view, std::function<void()>) override {}
    void Notify(std::string_view) override {}
    void AskText(std::string_view, std::string_view, std::function<void(const std::string&)>) override {}
    void OpenDialog(GraphKind) override {}
    void CloseDialog(GraphKind) override {}
    void RefuseBox(GraphKind, int, std::string_view, std::string_view) override {}
    void Beep() override {}
    void Busy(bool) override {}
    void FindPrinter(std::function<void(const PrinterSearch&)>) override {}
    void PrintPage(const std::string&, const std::string&, std::function<void(const Outcome&)>) override {}
    void SavePage(const std::string&, const std::string&, std::function<void(const Outcome&)>) override {}
    void CopyPicture(std::function<void(const Outcome&)>) override {}
    void SavePicture(const std::string&, std::function<void(const Outcome&)>) override {}
    void CopyText(const std::string&, std::function<void(const Outcome&)>) override {}
    void Play(const Sound&, std::function<void(const Outcome&)>) override {}
    void StopSound() override {}
    void ShowLink(const std::string&, const QrCode&) override {}
    void Quit() override {}
};

}  // namespace

Program::Program(Surface& surface, Port& port, const RunState& run)
    : surface_(surface), port_(port), model_(run.model), view_(run.view), typing_(run.typing), fill_(run.fill) {
    surface_.SetFillMode(fill_);
    {
        // The full redraw draws the picture; what it changes of the state
        // on the way (steps, the colour cursor) stays with the drawer.
        QuietPort quiet;
        Program drawer(surface_, quiet, run.model);
        drawer.view_ = run.view;
        drawer.fill_ = fill_;
        drawer.Redraw();
        marksFill_ = drawer.marksFill_;
    }
    ShowOver();
}

void Program::PlaneDrawn() {
    strayed_ = false;
    marksFill_.reset();
    fillsMixed_ = false;
}

void Program::MarksDrawn() {
    if (!marksFill_) marksFill_ = fill_;
    if (*marksFill_ != fill_) fillsMixed_ = true;
}

bool Program::Settled() const {
    if (strayed_ || fillsMixed_ || (marksFill_ && *marksFill_ != fill_) || printing_) return false;
    for (const auto& d : dialogs_)
        if (d && d->IsOpen()) return false;
    return true;
}

// The start values of a run, then the empty plane.
void Program::Load() {
    Module1& m = model_.m;
    Form1Vars& f = model_.f;
    view_.caption = text::kCaption;
    m.coefA = m.coefB = m.coefC = m.coefD = 1;
    m.drawMode = DrawMode::Lines;
    m.graphCount = 0;
    m.colorCursor = 0;
    f.lastSketchX = kNoStroke;
    f.signTextA = {"-", ""};
    f.signTextB = {"-", "+"};
    view_.comboIndex = text::kStartEntry;
    view_.comboText = text::kMaximumEntries[text::kStartEntry];
    m.axisMax = RoundToInteger(ParseNumber(view_.comboText));
    view_.point.enabled = false;
    view_.point.visible = false;
    f.colorTable = {3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
    DrawPlane(m.axisMax, surface_);
    PlaneDrawn();
    Changed();
}

Color Program::ColorOf(int colorIndex) const {
    return PaletteColor(model_.f.colorTable[static_cast<size_t>(std::clamp(colorIndex, 0, 9))]);
}

// ---- Adding a graph ----------------------------------------------------

CoefficientDialog& Program::Dialog(GraphKind kind) {
    auto& d = dialogs_[static_cast<size_t>(kind)];
    if (!d) d = std::make_unique<CoefficientDialog>(DescriptorOf(kind), model_.m);
    return *d;
}

void Program::AddGraph(GraphKind kind) {
    if (model_.m.graphCount == kMaxGraphs) {
        port_.ShowWarning(text::kTenGraphs, text::kTenGraphsTitle);
        return;
    }
    port_.OpenDialog(kind);
}

std::vector<std::string> Program::DialogShown(GraphKind kind) { return Dialog(kind).Prepare(); }

bool Program::DialogOk(GraphKind kind, const std::vector<std::string>& texts) {
    // What the drawing cannot hold as the box shows it is refused where it
    // was typed: the graph would be of some other number than the legend's.
    if (const auto refusal = Dialog(kind).Refused(texts)) {
        port_.RefuseBox(kind, refusal->box, refusal->why, DescriptorOf(kind).dialog.caption);
        return false;
    }
    if (!Dialog(kind).Accept(texts)) return false;
    port_.CloseDialog(kind);
    FinishAdd(kind);
    return true;
}

void Program::DialogCancel(GraphKind kind) {
    if (!Dialog(kind).Withdraw()) return;
    port_.CloseDialog(kind);
    FinishAdd(kind);
}

// Closed by the window frame or any other way than OK and Cancel: the row
// is withdrawn as Cancel withdraws it.
void Program::DialogClosed(GraphKind kind) {
    if (!Dialog(kind).Withdraw()) return;
    FinishAdd(kind);
}

DialogStep Program::DialogEnter(GraphKind kind, int box, const std::vector<std::string>& texts) {
    if (const std::optional<int> next = Dialog(kind).After(box)) return {false, *next};
    return {DialogOk(kind, texts), -1};
}

// What the add command does once its dialog has ended: the new graph drawn
// and its legend line written, or nothing after a cancel.
void Program::FinishAdd(GraphKind kind) {
    Module1& m = model_.m;
    if (m.dialogCancelled) {
        m.dialogCancelled = false;
        Changed();
        return;
    }
    const int i = m.graphCount - 1;
    if (m.drawMode == DrawMode::Lines) {
        DrawLines(i);
    } else {
        model_.f.pointPlotStarted = false;
        PointPass(i);
    }
    const GraphRow& row = m.graphTable[static_cast<size_t>(i)];
    LegendLine line = LegendFor(DescriptorOf(kind), row, model_.f);
    Colour(line, ColorOf(row.colorIndex));
    view_.legend[static_cast<size_t>(i)] = line;
    Say(std::string(text::kSaidAdded) + SpokenFormula(DescriptorOf(kind), row) + "。");
    Changed();
}

// ---- Drawing a graph -----------------------------------------------------

// Samples row `row` at the current steps, its coefficients copied into the
// working coefficients first.
void Program::Sample(int row) {
    Module1& m = model_.m;
    const GraphRow& r = m.graphTable[static_cast<size_t>(row)];
    LoadCoefficients(m, r);
    SampleCurve(InputFor(m, model_.f, r), surface_);
}

// Row `row` drawn once as lines: the next colour of the cycle, or while the
// plane is redrawn its own.
void Program::DrawLines(int row) {
    Module1& m = model_.m;
    Form1Vars& f = model_.f;
    f.straightStep = 1;
    f.curveStep = 0.1f;
    GraphRow& r = m.graphTable[static_cast<size_t>(row)];
    m.colorCursor = f.redrawing ? r.colorIndex : NextColor(m.colorCursor);
    surface_.SetPenColor(ColorOf(m.colorCursor));
    r.colorIndex = m.colorCursor;
    Sample(row);
}

// What the point button does for row `row`: a first or a further point pass,
// or, while the plane is redrawn, the replay of all its passes.
void Program::PointPass(int row) {
    Module1& m = model_.m;
    Form1Vars& f = model_.f;
    view_.point.caption = text::kWait;
    view_.point.enabled = false;
    Changed();
    GraphRow& r = m.graphTable[static_cast<size_t>(row)];
    if (f.pointPlotStarted) {
        MarksDrawn();
        Sample(row);
        r.passes += 1;
        HalveSteps(f);
        port_.Beep();
    } else {
        f.pointPlotStarted = true;
        FirstSteps(m, f);
        if (f.redrawing) {
            surface_.SetPenColor(ColorOf(r.colorIndex));
            if (r.passes > 0) {
                MarksDrawn();
                LoadCoefficients(m, r);
                SamplePasses(InputFor(m, f, r), r.passes, surface_);
            }
            for (int32_t k = r.passes; k > 0; --k) HalveSteps(f);
        } else {
            // A first pass again (点で描く chosen anew) draws its first points
            // over those already there: its history's, not its state's.
            if (r.passes > 0) strayed_ = true;
            m.colorCursor = NextColor(m.colorCursor);
            surface_.SetPenColor(ColorOf(m.colorCursor));
            r.colorIndex = m.colorCursor;
            MarksDrawn();
            Sample(row);
            r.passes += 1;
            HalveSteps(f);
            port_.Beep();
        }
    }
    view_.point.enabled = true;
    view_.point.caption = text::kPointButton;
}

void Program::PlotPoints() {
    const int16_t count = model_.m.graphCount;
    if (count < 1) return;  // no graph left to draw (after the last erase)
    // Points on a graph drawn as lines, or drawn as lines: its history's, not its state's.
    const GraphRow& newest = model_.m.graphTable[static_cast<size_t>(count - 1)];
    if (newest.mode != DrawMode::Points || model_.m.drawMode != DrawMode::Points) strayed_ = true;
    PointPass(count - 1);
    // A first pass can give the newest graph a new colour; its legend follows.
    LegendLine& line = view_.legend[static_cast<size_t>(count - 1)];
    const GraphRow& row = model_.m.graphTable[static_cast<size_t>(count - 1)];
    if (!line.y.empty()) Colour(line, ColorOf(row.colorIndex));
    Say(std::string(text::kSaidPass) + std::to_string(row.passes) + " 回目。");
    Changed();
}

void Program::ChoosePoints() {
    model_.m.drawMode = DrawMode::Points;
    model_.f.pointPlotStarted = false;
    fill_ = FillMode::Filled;
    surface_.SetFillMode(fill_);
    view_.linesChosen = false;
    view_.point.visible = true;
    Changed();
}

void Program::ChooseLines() {
    model_.m.drawMode = DrawMode::Lines;
    fill_ = FillMode::Hollow;
    surface_.SetFillMode(fill_);
    view_.linesChosen = true;
    view_.point.visible = false;
    view_.point.enabled = false;
    Changed();
}

// ---- The view and the full redraw ----------------------------------------

// The combo box shows the maximum, the plane is drawn again and every graph
// replayed oldest first, in its own mode, colour and number of passes.
void Program::Redraw() {
    Module1& m = model_.m;
    Form1Vars& f = model_.f;
    view_.comboText = NumberText(m.axisMax);
    DrawPlane(m.axisMax, surface_);
    PlaneDrawn();
    if (m.graphCount > 0) {
        const DrawMode mode = m.drawMode;
        f.redrawing = true;
        for (int k = 0; k < m.graphCount; ++k) {
            m.drawMode = m.graphTable[static_cast<size_t>(k)].mode;
            if (m.drawMode == DrawMode::Lines) {
                DrawLines(k);
            } else {
                f.pointPlotStarted = false;
                PointPass(k);
            }
        }
        m.drawMode = mode;
        f.redrawing = false;
    }
    Changed();
}

void Program::SetMaximum(int maximum) {
    model_.m.axisMax = static_cast<int16_t>(maximum);
    // A picked row that is no grid line at the new maximum drops the pick.
    const Grid grid = GridOf(model_.m.axisMax);
    for (const int x : view_.picked)
        if (std::none_of(grid.lines.begin(), grid.lines.end(), [x](double l) { return TenthsOf(l) == x; }))
            view_.picked.clear();
    Say(text::kSaidMaximum + std::to_string(maximum) + "。");
    Redraw();
}

void Program::ZoomIn() { SetMaximum(std::max(model_.m.axisMax - 1, 1)); }

void Program::ZoomOut() { SetMaximum(std::min<int>(model_.m.axisMax + 1, kLargestMaximum)); }

void Program::PickMaximum(const std::string& text) {
    const int16_t value = RoundToInteger(ParseNumber(text) + 1);
    model_.m.axisMax = std::min<int16_t>(value, kLargestMaximum + 1);
    ZoomIn();
}

// The box's text is written again with the maximum by the redraw, which
// tells the front once.
void Program::TypeMaximum(const std::string& text) {
    // "20" comes as 2, then 20: only the maximum the typing stops at is news.
    typing_ = true;
    PickMaximum(text);
    typing_ = false;
}

void Program::PressOnPlane(int button, float, float) {
    if (button != MouseButton::kRight) return;
    model_.m.axisMax = static_cast<int16_t>(model_.m.axisMax + 1);
    ZoomIn();
    // The same maximum again: what changed is the plane, drawn anew.
    Say(text::kSaidRedrawn);
    Changed();
}

void Program::MoveOverPlane(int buttons, float x, float y) {
    SketchMove(model_.f.lastSketchX, model_.f.lastSketchY, model_.m.axisMax, surface_, buttons, x, y);
    if (buttons == MouseButton::kLeft) strayed_ = true;
    ShowOver();
}

// Every row moves up one place, the row above the last graph (which holds
// none) filling the freed place; the legend lines follow; the same scale is
// drawn again.
void Program::EraseOldest() {
    Module1& m = model_.m;
    if (m.graphCount == 0) Say(text::kSaidNothingErased);
    if (m.graphCount > 0) {
        Say(std::string(text::kSaidErased) + "残り " + std::to_string(m.graphCount - 1) + " 本。");
        for (int i = 0; i < m.graphCount; ++i)
            m.graphTable[static_cast<size_t>(i)] = m.graphTable[static_cast<size_t>(i + 1)];
        for (int i = 0; i + 1 < m.graphCount; ++i)
            view_.legend[static_cast<size_t>(i)] = view_.legend[static_cast<size_t>(i + 1)];
        // The freed line keeps only its colours: every text of it goes.
        LegendLine& freed = view_.legend[static_cast<size_t>(m.graphCount - 1)];
        LegendLine emptied;
        emptied.color = freed.color;
        emptied.textColor = freed.textColor;
        freed = emptied;
        --m.graphCount;
        // The marked column follows its graph; the oldest's mark goes with it.
        if (view_.tableMark >= 0) --view_.tableMark;
        // So does the traced point, which ends with the oldest.
        if (view_.trace.on && --view_.trace.graph < 0) view_.trace = {};
    }
    Redraw();
}

// ---- Printing and the picture -------------------------------------------

void Program::Print() {
    if (printing_) {
        port_.Beep();
        return;
    }
    port_.AskText(text::kNamePrompt, text::kNameTitle, [this](const std::string& answer) {
        if (answer.empty()) return;
        view_.name = std::string(text::kNamePrefix) + answer;
        Changed();
        surface_.KeepImage();
        printing_ = true;
        port_.Busy(true);
        port_.FindPrinter([this, answer](const PrinterSearch& search) { PrintFound(search, answer); });
    });
}

void Program::PrintFound(const PrinterSearch& search, const std::string& name) {
    if (search.kind == PrinterSearch::Kind::Found) {
        // Shared, since the front may keep copies of the callback.
        auto told = std::make_shared<bool>(false);
        port_.PrintPage(search.printer, name, [this, told](const Outcome& o) {
            // A second word comes only when a print told as failed came out after all.
            if (*told) {
                if (o.kind == Outcome::Kind::Done) port_.ShowInfo(text::kPrintedLate, text::kNameTitle, [] {});
                return;
            }
            *told = true;
            Finish(o, text::kSaidPrinted, text::kPrintFailed, text::kPrintFailedTitle);
        });
        return;
    }
    // The pupil learns why a save dialog comes instead of the page.
    port_.Busy(false);
    std::string why = search.kind == PrinterSearch::Kind::None ? text::kNoPrinter : text::kNoAnswer;
    if (search.kind == PrinterSearch::Kind::Paused)
        why = std::string(text::kPausedBefore) + search.printer + text::kPausedAfter;
    port_.ShowInfo(why, text::kNameTitle, [this, name] {
        port_.SavePage(SuggestedName(name, "pdf"), name,
                       [this](const Outcome& o) { Finish(o, text::kSaidSaved, text::kSaveFailed, text::kSaveFailedTitle); });
    });
}

// A copy is confirmed only once the clipboard has taken it; a refusal is
// told with its reason.
std::function<void(const Outcome&)> Program::Copied(const char* notice) {
    return [this, notice](const Outcome& o) {
        if (o.kind == Outcome::Kind::Done) port_.Notify(notice);
        Tell(o, text::kCopyFailed, text::kCopyFailedTitle);
    };
}

void Program::CopyPicture() { port_.CopyPicture(Copied(text::kCopied)); }

void Program::SavePicture() {
    const std::string name = view_.name.empty() ? "" : view_.name.substr(std::string(text::kNamePrefix).size());
    port_.SavePicture(SuggestedName(name, "png"),
                      [this](const Outcome& o) { Told(o, text::kSaidSaved, text::kSaveFailed, text::kSaveFailedTitle); });
}

void Program::Run(layout::Action action) {
    using A = layout::Action;
    switch (action) {
    case A::Quit: Quit(); return;
    case A::Print: Print(); return;
    case A::EraseOldest: EraseOldest(); return;
    case A::ZoomIn: ZoomIn(); return;
    case A::ZoomOut: ZoomOut(); return;
    case A::PlotPoints: PlotPoints(); return;
    }
}

void Program::Finish(const Outcome& outcome, const char* done, const char* what, const char* title) {
    printing_ = false;
    port_.Busy(false);
    Told(outcome, done, what, title);
}

// Done is announced; a failure told in its box.
// An end nobody can tell is never told as done: with its reason in a box
// (a print let go and then silence), else said as what it was (a browser's
// print dialog closed).
void Program::Told(const Outcome& outcome, const char* done, const char* what, const char* title) {
    if (outcome.kind == Outcome::Kind::Unknown && !outcome.why.empty()) {
        port_.ShowInfo(outcome.why, text::kNameTitle, [] {});
        return;
    }
    if (outcome.kind == Outcome::Kind::Done || outcome.kind == Outcome::Kind::Unknown) {
        Say(outcome.kind == Outcome::Kind::Done ? done : text::kSaidPrintDialogClosed);
        Changed();
    }
    Tell(outcome, what, title);
}

void Program::Changed() {
    // The traced point reads what its graph and the plane now give there.
    TraceView& t = view_.trace;
    if (t.on && (t.graph < 0 || t.graph >= model_.m.graphCount)) t = {};
    if (t.on) {
        t.x = std::clamp(t.x, -100 * model_.m.axisMax, 100 * model_.m.axisMax);
        t.readout = ReadingAt(model_.m.graphTable[static_cast<size_t>(t.graph)], t.x, model_.m.axisMax).readout;
    }
    view_.planeText = PlaneText(model_, view_, spokenFormulas_);
    ShowOver();
    port_.ViewChanged();
}

void Program::Say(std::string words) {
    view_.said = std::move(words);
    view_.saidSettling = typing_;
    ++view_.saidCount;
}

// A failure told in a box titled for what failed, with its reason where it
// is known.
void Program::Tell(const Outcome& outcome, const char* what, const char* title) {
    if (outcome.kind != Outcome::Kind::Failed) return;
    std::string t = what;
    if (!outcome.why.empty()) t.append("\r").append(outcome.why);
    port_.ShowWarning(t, title);
}

// ---- The table of values ---------------------------------------------------

void Program::ShowTable() {
    view_.tableShown = true;
    view_.tableMark = -1;
    ++view_.tableAsked;
    Changed();
}

void Program::ClickLegend(int line) {
    if (line < 0 || line >= model_.m.graphCount) return;
    view_.tableShown = true;
    view_.tableMark = line;
    ++view_.tableAsked;
    Changed();
}

void Program::CloseTable() {
    if (!view_.tableShown) return;
    view_.tableShown = false;
    view_.tableMark = -1;
    view_.picked.clear();
    view_.crossingsShown = false;
    Changed();
}

void Program::CopyTable() { port_.CopyText(TabSeparated(Table()), Copied(text::kTableCopied)); }

const ValueTable& Program::Table() const {
    const Module1& m = model_.m;
    std::string key = std::to_string(m.axisMax) + "|" + std::to_string(view_.tableMark) + "|" +
                      (view_.crossingsShown ? "c" : "") + "|";
    for (const int x : view_.picked) key += std::to_string(x) + ",";
    const int graphs = std::clamp<int>(m.graphCount, 0, kMaxGraphs);
    for (int i = 0; i < graphs; ++i) {
        const GraphRow& r = m.graphTable[static_cast<size_t>(i)];
        key.append("|").append(std::to_string(static_cast<int>(r.kind))).append(" ");
        key.append(std::to_string(view_.legend[static_cast<size_t>(i)].color));
        for (const float f : {r.a, r.b, r.c, r.d}) key.append(" ").append(NumberText(f));
        for (const std::string& t : r.typed) key.append(" ").append(t);
    }
    if (!tableValid_ || key != tableKey_) {
        ValueTable fresh = TableOf(model_, view_, Crossings());
        if (!tableValid_ || !(fresh == table_)) ++tableVersion_;
        table_ = std::move(fresh);
        tableKey_ = std::move(key);
        tableValid_ = true;
    }
    return table_;
}

uint64_t Program::TableVersion() const {
    Table();
    return tableVersion_;
}

void Program::PickRow(int row, PickBy by) {
    const Grid grid = GridOf(model_.m.axisMax);
    if (!view_.tableShown || row < 0 || row >= static_cast<int>(grid.lines.size())) return;
    const int x = TenthsOf(grid.lines[static_cast<size_t>(row)]);
    std::vector<int>& p = view_.picked;
    const bool other = !p.empty() && p[0] != x;
    if (by == PickBy::ShiftClick && other) p = {p[0], x};
    else if (by == PickBy::Step && other && p.size() == 1) p.push_back(x);
    else p = {x};
    const ValueTable& t = Table();
    if (p.size() == 1) {
        Say(t.pickHelp);
    } else {
        std::string words;
        for (const Readout& r : t.changes) words += r.spoken;
        Say(words.empty() ? std::string(text::kSaidPickHelp) : words);
    }
    Changed();
}

void Program::ToggleCrossings() {
    if (!view_.tableShown) return;
    view_.crossingsShown = !view_.crossingsShown;
    if (view_.crossingsShown) {
        std::string words = text::kSaidCrossings;
        for (const Readout& r : Table().crossings) words += r.spoken;
        Say(words);
    } else {
        Say(text::kSaidCrossingsHidden);
    }
    Changed();
}

const std::vector<PairCrossings>& Program::Crossings() const {
    static const std::vector<PairCrossings> kNone;
    if (!view_.crossingsShown) return kNone;
    const Module1& m = model_.m;
    // The crossings within the largest maximum: a zoom only picks from them.
    std::vector<std::string> key;
    for (int i = 0; i < std::clamp<int>(m.graphCount, 0, kMaxGraphs); ++i) {
        const GraphRow& row = m.graphTable[static_cast<size_t>(i)];
        std::string k = std::to_string(static_cast<int>(row.kind));
        // Appended piece by piece: GCC 12 takes " " + text for an overlapping copy (-Wrestrict).
        for (int c = 0; c < 4; ++c) k.append(" ").append(KeptText(TypedCoefficient(row, c)));
        key.push_back(std::move(k));
    }
    if (!crossings_.valid || crossings_.key != key) {
        crossings_.crossings = AllCrossings(m);
        crossings_.key = std::move(key);
        crossings_.valid = true;
    }
    return crossings_.crossings;
}

std::vector<OverMark> Program::OverMarks() const {
    std::vector<OverMark> marks;
    const Module1& m = model_.m;
    const int graphs = std::clamp<int>(m.graphCount, 0, kMaxGraphs);
    TableMarks(marks);
    // The traced point over all else: its ring in the graph's colour, its
    // readout beside it (where it is off the plane or not defined, at the
    // plane's edge or on the x axis).
    const TraceView& t = view_.trace;
    if (t.on && t.graph >= 0 && t.graph < graphs) {
        // Only where it stands: the readout's words were written once, by Changed(),
        // and this runs at every move of the pointer over the plane.
        const GraphRow& row = m.graphTable[static_cast<size_t>(t.graph)];
        const std::optional<Rational> value = ExactValueAt(DescriptorOf(row.kind), row, Rational(t.x, 100));
        const float x = static_cast<float>(t.x / 100.0), max = m.axisMax;
        const double v = value ? value->convert_to<double>() : 0;
        const float y = static_cast<float>(std::clamp(v, -1.0 * max, 1.0 * max));
        if (value && abs(*value) <= m.axisMax) marks.push_back({OverMark::Shape::Ring, x, y, 0, 0, view_.legend[static_cast<size_t>(t.graph)].color, {}});
        marks.push_back({OverMark::Shape::Label, x, y, max, max, view_.legend[static_cast<size_t>(t.graph)].color, t.readout});
    }
    return marks;
}

void Program::TableMarks(std::vector<OverMark>& marks) const {
    const Module1& m = model_.m;
    const int graphs = std::clamp<int>(m.graphCount, 0, kMaxGraphs);
    if (!view_.tableShown || graphs == 0) return;
    const double max = m.axisMax;
    auto inside = [max](double x, double y) { return std::fabs(x) <= max && std::fabs(y) <= max; };
    if (view_.picked.size() == 2) {
        const int g = view_.tableMark >= 0 && view_.tableMark < graphs ? view_.tableMark : graphs - 1;
        const GraphRow& row = m.graphTable[static_cast<size_t>(g)];
        const KindDescriptor& kind = DescriptorOf(row.kind);
        const Rational p = Tenths(view_.picked[0]), q = Tenths(view_.picked[1]);
        const std::optional<Rational> yp = ExactValueAt(kind, row, p), yq = ExactValueAt(kind, row, q);
        const Color color = view_.legend[static_cast<size_t>(g)].color;
        if (yp && yq && ChangeBetween(kind, row, p, q)) {
            const double x0 = p.convert_to<double>(), y0 = yp->convert_to<double>();
            const double x1 = q.convert_to<double>(), y1 = yq->convert_to<double>();
            // The line through both points, as far as the grid reaches.
            const double dx = x1 - x0, dy = y1 - y0, far = 4 * max / std::max(std::fabs(dx), 1e-300);
            double ax = x0 - dx * far, ay = y0 - dy * far, bx = x0 + dx * far, by = y0 + dy * far;
            if (std::isfinite(ay) && std::isfinite(by) && ClipSegment(ax, ay, bx, by, -max, -max, max, max))
                marks.push_back({OverMark::Shape::DashedLine, static_cast<float>(ax), static_cast<float>(ay),
                                 static_cast<float>(bx), static_cast<float>(by), color, {}});
            for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}})
                if (inside(x, y)) marks.push_back({OverMark::Shape::Disc, static_cast<float>(x), static_cast<float>(y), 0, 0, color, {}});
        }
    }
    if (view_.crossingsShown)
        for (const PairCrossings& c : Crossings())
            for (const CrossingPoint& point : WithinPlane(c, m.axisMax).points)
                if (inside(point.px, point.py))
                    marks.push_back({OverMark::Shape::Ring, static_cast<float>(point.px), static_cast<float>(point.py), 0, 0, 0x000000, {}});
}

void Program::ShowOver() { surface_.Over(OverMarks()); }

// ---- Tracing a graph, and hearing it ------------------------------------------

// The graph the keys start on: the one marked in the table, else the newest.
int Program::MarkedGraph() const {
    const int graphs = std::clamp<int>(model_.m.graphCount, 0, kMaxGraphs);
    if (view_.tableMark >= 0 && view_.tableMark < graphs) return view_.tableMark;
    return graphs - 1;
}

void Program::Trace(TraceStep step) {
    const Module1& m = model_.m;
    TraceView& t = view_.trace;  // every operation's Changed() keeps it on a graph there is
    if (MarkedGraph() < 0) {
        t = {};
        Say(text::kSaidNoGraph);
        Changed();
        return;
    }
    const bool fresh = !t.on;
    if (fresh) {
        // The first key puts the point at x = 0 (or the edge Home or End names).
        t.on = true;
        t.graph = MarkedGraph();
        t.x = step == TraceStep::Home || step == TraceStep::End ? SteppedX(0, step, m.axisMax) : 0;
    } else if (step == TraceStep::Up || step == TraceStep::Down) {
        const int next = GraphBeside(m, t.graph, t.x, step == TraceStep::Up);
        if (next < 0) {
            Say(step == TraceStep::Up ? text::kSaidNoneAbove : text::kSaidNoneBelow);
            Changed();
            return;
        }
        t.graph = next;
    } else {
        t.x = SteppedX(t.x, step, m.axisMax);
    }
    const GraphRow& row = m.graphTable[static_cast<size_t>(t.graph)];
    const TraceReading r = ReadingAt(row, t.x, m.axisMax);
    // A graph come to anew is named first; the readout is Changed()'s to write.
    std::string words;
    if (fresh || step == TraceStep::Up || step == TraceStep::Down) words = SpokenFormula(DescriptorOf(row.kind), row) + "。";
    Say(words + r.spoken);
    // A point's sound that cannot be played is told once, beside the plane:
    // its value is what the step is for, and stays what is said.
    port_.Play(PointSound(t.x / 100.0, r.y ? std::optional<double>(r.y->convert_to<double>()) : std::nullopt, m.axisMax),
               [this](const Outcome& o) {
                   if (o.kind != Outcome::Kind::Failed || pointSoundFailed_) return;
                   pointSoundFailed_ = true;
                   port_.Notify(std::string(text::kSoundFailed) + o.why);
               });
    Changed();
}

bool Program::KeyOnPlane(std::string_view key, bool shift) {
    using S = TraceStep;
    if (key == "ArrowLeft") Trace(shift ? S::FineLeft : S::Left);
    else if (key == "ArrowRight") Trace(shift ? S::FineRight : S::Right);
    else if (key == "ArrowUp") Trace(S::Up);
    else if (key == "ArrowDown") Trace(S::Down);
    else if (key == "Home") Trace(S::Home);
    else if (key == "End") Trace(S::End);
    else if (key == "h" || key == "H") PlayGraph();
    else if (key == "Escape") EscapeOnPlane();
    else return false;
    return true;
}

void Program::EndTrace() {
    if (!view_.trace.on) return;
    view_.trace = {};
    Say(text::kSaidTraceEnded);
    Changed();
}

void Program::EscapeOnPlane() {
    port_.StopSound();
    EndTrace();
}

void Program::PlayGraph() {
    const int g = view_.trace.on ? view_.trace.graph : MarkedGraph();
    if (g < 0) {
        port_.Beep();
        Say(text::kSaidNoGraph);
        Changed();
        return;
    }
    const GraphRow& row = model_.m.graphTable[static_cast<size_t>(g)];
    Say(std::string(text::kSaidSound) + SpokenFormula(DescriptorOf(row.kind), row) + "。");
    Changed();
    port_.Play(GraphSound(row, model_.m.axisMax), [this](const Outcome& o) { SoundFailed(o); });
}

void Program::SoundFailed(const Outcome& outcome) {
    if (outcome.kind != Outcome::Kind::Failed) return;
    pointSoundFailed_ = true;  // said once: the trace's steps need not say it again
    std::string words = text::kSoundFailed;
    if (!outcome.why.empty()) words += outcome.why;
    port_.Notify(words);
    Say(words);
    Changed();
}

// ---- Sharing the run ------------------------------------------------------------

void Program::Share(const std::string& address) {
    const std::string link = LinkAt(address, model_.m);
    port_.CopyText(link, Copied(text::kLinkCopied));
    port_.ShowLink(link, QrCodeOf(link));
    Say(text::kSaidShared);
    Changed();
}

bool Program::OpenLink(std::string_view link) {
    const auto read = ReadLink(link);
    if (const auto* refused = std::get_if<LinkRefusal>(&read)) {
        port_.ShowWarning(refused->why, text::kLinkTitle);
        return false;
    }
    const LinkRun& run = std::get<LinkRun>(read);
    // Every value as its dialog would take it, before anything is drawn.
    for (const LinkRun::Graph& g : run.graphs) {
        Module1 scratch;
        CoefficientDialog dialog(DescriptorOf(g.kind), scratch);
        dialog.Prepare();
        if (const auto refusal = dialog.Refused(g.texts)) {
            port_.ShowWarning(std::string("（") + DescriptorOf(g.kind).caption + "）" + refusal->why, text::kLinkTitle);
            return false;
        }
    }
    // Typed as a pupil types it, each graph in its mode and colour, with its
    // passes, at the link's maximum; nothing is said or asked on the way.
    QuietPort quiet;
    Program typed(surface_, quiet);
    typed.Load();
    typed.PickMaximum(std::to_string(run.maximum));
    for (const LinkRun::Graph& g : run.graphs) {
        if (g.mode == DrawMode::Points) typed.ChoosePoints();
        else typed.ChooseLines();
        typed.model_.m.colorCursor = static_cast<int16_t>(g.color - 1);  // the cycle gives it this colour next
        typed.AddGraph(g.kind);
        typed.DialogShown(g.kind);
        typed.DialogOk(g.kind, g.texts);
        for (int pass = 1; pass < g.passes; ++pass) typed.PlotPoints();
    }
    if (run.draw == DrawMode::Points) typed.ChoosePoints();
    else typed.ChooseLines();
    typed.model_.m.colorCursor = static_cast<int16_t>(run.colorCursor);
    model_ = typed.model_;
    view_ = typed.view_;
    fill_ = typed.fill_;
    surface_.SetFillMode(fill_);
    // The picture from the state alone, as any redraw gives it.
    Redraw();
    Say(text::kSaidOpenedBefore + std::to_string(model_.m.graphCount) + " 本。");
    Changed();
    return true;
}

void Program::Quit() { port_.Quit(); }

}  // namespace zu
