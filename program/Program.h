#pragma once
// The program below the widgets: the state of a run, every operation the
// window offers, named by what it does, the coefficient dialogs' behaviour
// and what the window shows. It draws on a Surface and reaches everything
// else through a Port; the window, the web page and the tests drive it.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Surface.h"
#include "program/Dialog.h"
#include "program/Kinds.h"
#include "program/Layout.h"
#include "program/Model.h"
#include "program/Port.h"
#include "program/Spoken.h"
#include "program/Table.h"
#include "program/Trace.h"
#include "program/View.h"

namespace zu {

// How a row of 表 is picked: a click starts over from it, a Shift+click
// takes it as the other end; Space or a tap takes it as the other end of
// one picked before, else starts over from it.
enum class PickBy { Click, ShiftClick, Step };

// What Enter in a coefficient box leads to.
struct DialogStep {
    bool accepted = false;  // OK: the dialog is closed
    int focus = -1;         // else the box the focus goes to
};

class Program {
public:
    // The run as it stands, apart from its surface and port: while the
    // program is Settled(), enough to draw the same picture again on
    // another surface (another scale, a printed page).
    struct RunState {
        Model model;
        View view;
        FillMode fill = FillMode::Hollow;
        bool typing = false;
    };

    Program(Surface& surface, Port& port);
    // From a state given whole (a scene, a lesson), without the start-up.
    Program(Surface& surface, Port& port, const Model& start);
    // The run `run` again on `surface`, its picture drawn from it alone;
    // nothing is said or asked on the way.
    Program(Surface& surface, Port& port, const RunState& run);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up: the start values and the empty plane.
    void Load();

    const Model& State() const { return model_; }
    const View& Shows() const { return view_; }

    // Whether the picture on the surface is the one its state alone draws,
    // as the full redraw draws it: adding graphs and point passes draw what
    // it draws, in the same order, unless since the plane was last drawn
    // anew a sketch was drawn, a graph drawn as lines got point passes, or
    // points were drawn in another fill than the one now chosen. Nor while
    // a coefficient dialog is open (its provisional row not yet drawn) or a
    // print is on its way.
    bool Settled() const;
    RunState Saved() const { return {model_, view_, fill_, typing_}; }

    // The add-graph buttons: the ten-graph warning, or the kind's dialog.
    void AddGraph(GraphKind kind);
    // The open coefficient dialog: shown (the boxes' texts to show), OK
    // with the boxes' texts, Cancel (also Esc), closed by its frame or any
    // other way, and Enter in box `box`.
    std::vector<std::string> DialogShown(GraphKind kind);
    // False when the dialog stays open: a box refused, or it was not open.
    bool DialogOk(GraphKind kind, const std::vector<std::string>& texts);
    void DialogCancel(GraphKind kind);
    void DialogClosed(GraphKind kind);
    DialogStep DialogEnter(GraphKind kind, int box, const std::vector<std::string>& texts);

    // 点を打つ: one more point pass of the newest graph.
    void PlotPoints();
    // 点で描く and 線で描く.
    void ChoosePoints();
    void ChooseLines();
    // グラフ消去.
    void EraseOldest();
    // 拡大, 縮小; the maximum typed into the box (its text rewritten) or
    // picked from its list.
    void ZoomIn();
    void ZoomOut();
    void TypeMaximum(const std::string& text);
    void PickMaximum(const std::string& text);
    // A press and a move over the plane, buttons as MouseButton bits,
    // positions in user coordinates: the right button redraws, the left
    // one sketches.
    void PressOnPlane(int button, float x, float y);
    void MoveOverPlane(int buttons, float x, float y);
    // 印刷: the name asked for, written on the plane, the window printed on
    // the default printer, or saved as a PDF without one. A press while a
    // print is on its way is refused with a beep.
    void Print();
    // The picture, to the clipboard and into a file.
    void CopyPicture();
    void SavePicture();
    // The window 表: opened (Ctrl+T), opened from a legend line with that
    // graph's column marked (a line without a graph does nothing), closed;
    // its text copied. Table() is what it shows.
    void ShowTable();
    void ClickLegend(int line);
    void CloseTable();
    void CopyTable();
    const ValueTable& Table() const;
    // A number that changes whenever what Table() gives does: a front that
    // keeps the table on the screen works it into its own form only then.
    uint64_t TableVersion() const;
    // A row of 表 picked: two rows give each graph's rate of change between
    // them, and the marked graph's points and the line through them on the plane.
    void PickRow(int row, PickBy by);
    // 交点 in 表: where each pair of graphs cross, listed and ringed on the plane.
    void ToggleCrossings();
    // The keys on the plane: a point moved along the marked graph (the one
    // marked in 表, else the newest), its value shown and said; ended by
    // Escape (which stops a sound too) or when the keys leave the plane.
    void Trace(TraceStep step);
    // A key pressed while the plane has the keys, by the name a browser
    // gives it ("ArrowLeft", "Home", "h", "Escape"): false where it is none
    // of the plane's, and goes on as it would.
    bool KeyOnPlane(std::string_view key, bool shift);
    void EndTrace();
    void EscapeOnPlane();
    // H, and 音で聞く in 表: the traced or marked graph played as sound.
    void PlayGraph();
    // 共有: the run as a link after `address` (the page's own, one a school
    // gave the desktop, or "zuhyoro:"), copied and shown with its QR code.
    void Share(const std::string& address);
    // A link given at the start: its run drawn as if it had been typed, the
    // same picture, legend, table and words; or, refused whole with why, nothing.
    bool OpenLink(std::string_view link);
    // 終了.
    void Quit();
    // A button of the window by what it does; the add-graph ones are AddGraph.
    void Run(layout::Action action);

private:
    CoefficientDialog& Dialog(GraphKind kind);
    void FinishAdd(GraphKind kind);
    void Redraw();
    // What Settled() keeps track of: the plane drawn anew, point passes drawn on it.
    void PlaneDrawn();
    void MarksDrawn();
    void DrawLines(int row);
    void PointPass(int row);
    void Sample(int row);
    Color ColorOf(int colorIndex) const;
    void PrintFound(const PrinterSearch& search, const std::string& name);
    // The end of a print, and how it went told.
    void Finish(const Outcome& outcome, const char* done, const char* what, const char* title);
    void Told(const Outcome& outcome, const char* done, const char* what, const char* title);
    void Tell(const Outcome& outcome, const char* what, const char* title);
    std::function<void(const Outcome&)> Copied(const char* notice);
    // The front told that the view changed, the plane's words brought up to date.
    void Changed();
    // What the operation did, for a screen reader to announce.
    void Say(std::string words);
    void SetMaximum(int maximum);
    // The crossings of the graphs as they now are, worked out once for them.
    const std::vector<PairCrossings>& Crossings() const;
    // What stands over the drawing: a pick's points and line, the crossings' rings.
    std::vector<OverMark> OverMarks() const;
    void TableMarks(std::vector<OverMark>& marks) const;
    int MarkedGraph() const;
    void SoundFailed(const Outcome& outcome);
    void ShowOver();

    Surface& surface_;
    Port& port_;
    Model model_;
    View view_;
    SpokenFormulas spokenFormulas_;
    bool printing_ = false;
    bool pointSoundFailed_ = false;  // told once: a trace's steps go on without their sound
    bool typing_ = false;  // a maximum being typed: what it says may be replaced at once
    FillMode fill_ = FillMode::Hollow;  // the surface's, as the point and line choices set it
    // Since the plane was last drawn anew: something drawn that the full
    // redraw would not draw (a sketch, a point pass of a graph drawn as
    // lines); the fill the point passes were drawn with, and whether it changed.
    bool strayed_ = false;
    std::optional<FillMode> marksFill_;
    bool fillsMixed_ = false;
    struct CrossingsCache {
        std::vector<std::string> key;
        std::vector<PairCrossings> crossings;
        bool valid = false;
    };
    mutable CrossingsCache crossings_;
    // The table as last worked out, and what it was worked out from: it is
    // worked out again only when that changes, however often it is shown.
    mutable std::string tableKey_;
    mutable ValueTable table_;
    mutable bool tableValid_ = false;
    mutable uint64_t tableVersion_ = 0;
    std::array<std::unique_ptr<CoefficientDialog>, kKindCount> dialogs_{};
};

}  // namespace zu
