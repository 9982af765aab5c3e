#pragma once
// The program in the web page: its drawing surface on a pixel buffer the
// page shows in a <canvas>, and its port to the page's own controls and
// boxes. Every operation comes from the page by intent; the answers that
// the page gives later (a typed name, a box closed) come back by number.

#include <emscripten/val.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/RasterSurface.h"
#include "program/Port.h"
#include "program/Program.h"

namespace zu::web {

// Text from the browser's own fonts: `source.render(text, ratio)` gives
// {width, height, originX, originY, alpha}; `source.lineHeight()`.
class BrowserGlyphs : public GlyphSource {
public:
    explicit BrowserGlyphs(emscripten::val source) : source_(std::move(source)) {}
    TextMask Render(std::string_view text, double deviceRatio) override;
    double LineHeight() override;

private:
    emscripten::val source_;
};

// The page's side of the port: an object with a method for each request.
class PagePort : public Port {
public:
    explicit PagePort(emscripten::val page) : page_(std::move(page)) {}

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

    // The page's answers.
    void Answered(int id, const std::string& text);
    void Ended(int id, int outcome, const std::string& why);

    // No answer of the page's awaited; the number the next request gets,
    // so that a run drawn again numbers its requests as the first did.
    bool Idle() const { return answers_.empty() && outcomes_.empty(); }
    int NextId() const { return next_; }
    void StartAt(int next) { next_ = next; }

private:
    int Await(std::function<void(const std::string&)> answer);
    int AwaitOutcome(std::function<void(const Outcome&)> done);

    emscripten::val page_;
    int next_ = 1;
    std::map<int, std::function<void(const std::string&)>> answers_;
    std::map<int, std::function<void(const Outcome&)>> outcomes_;
};

// What the page holds: the surface, the port and the program.
class Page {
public:
    // `width` x `height` window pixels at `ratio` device pixels each.
    Page(int width, int height, double ratio, emscripten::val glyphs, emscripten::val page);
    // The run of `from` as it stood when it last settled, drawn again at
    // `ratio` from its state alone (the empty program before its first);
    // the page gives it the calls since.
    Page(int width, int height, double ratio, emscripten::val glyphs, emscripten::val page, const Page& from);

    // Whether the picture is now the one the program's state alone draws,
    // with nothing awaited of the page: then that state is kept, the run
    // to draw again from, and the calls before it are needed no more.
    bool Settle();

    Program& program() { return *program_; }
    PagePort& port() { return port_; }
    RasterSurface& surface() { return surface_; }

    // The size of the surface in device pixels.
    int DeviceWidth() const { return surface_.Pixels().width; }
    int DeviceHeight() const { return surface_.Pixels().height; }
    // The window pixels changed since the last call: {x, y, w, h}.
    emscripten::val TakeChanged();
    // Device pixels x0..x1 by y0..y1 as RGBA bytes, the order a canvas's
    // ImageData takes; valid until the next call into the program.
    emscripten::val Rgba(int x0, int y0, int x1, int y1);
    // What the page shows besides the surface.
    emscripten::val View() const;
    // The table of values as the program works it out.
    emscripten::val Table() const;
    double TableVersion() const;

    // A press and a move at window pixels of the surface.
    void Press(int button, double x, double y);
    void Move(int buttons, double x, double y);

private:
    BrowserGlyphs glyphs_;
    RasterSurface surface_;
    PagePort port_;
    std::unique_ptr<Program> program_;
    std::vector<uint32_t> rgba_;
    struct Settled {
        Program::RunState run;
        int nextId = 1;
    };
    std::optional<Settled> settled_;
};

}  // namespace zu::web
