/*
 * Joins the program to a web page through embind: the script builds a Page, calls its operations
 * and reads pixels, view and table back as JavaScript values. Requests from the program go the
 * other way, through PagePort to the page object given at construction. A request that ends later
 * stores its callback under a number, and the page hands that number back through answered or
 * ended to run it. Settle saves a run while nothing is pending, and the six-argument constructor
 * goes on from such a save. The layout, kinds and strings tables are module functions that need no
 * Page.
 */
#include "browser/Page.h"

#include <emscripten/bind.h>

#include <algorithm>

#include "program/Kinds.h"
#include "program/Layout.h"
#include "program/Spoken.h"

using emscripten::val;

namespace zu::web {
namespace {

// Appends with the array's own push, so order and duplicates are kept and an empty vector gives an
// empty array.
val Texts(const std::vector<std::string>& texts) {
    val a = val::array();
    for (const std::string& t : texts) a.call<void>("push", t);
    return a;
}

// The length is read once, before the loop, and each element is converted as a string, so the page
// has to pass an array of strings, not of numbers.
std::vector<std::string> FromArray(const val& a) {
    std::vector<std::string> out;
    const int n = a["length"].as<int>();
    for (int i = 0; i < n; ++i) out.push_back(a[i].as<std::string>());
    return out;
}

// The number is taken without a range check. The page must hand back a value it got from
// KindsTable or from a dialog call, which are cast from the same enum.
GraphKind Kind(int k) { return static_cast<GraphKind>(k); }

// Owns a copy of the characters, as embind converts std::string to a JavaScript string while a
// view is only a pointer and a length.
std::string S(std::string_view v) { return std::string(v); }

}  // namespace

// The page draws the text and returns an object with the size, the origin and one alpha byte per
// pixel. The reply is copied into the mask, so nothing in the result refers to JavaScript memory.
TextMask BrowserGlyphs::Render(std::string_view text, double deviceRatio) {
    const val r = source_.call<val>("render", S(text), deviceRatio);
    TextMask m;
    m.width = r["width"].as<int>();
    m.height = r["height"].as<int>();
    m.originX = r["originX"].as<int>();
    m.originY = r["originY"].as<int>();
    m.alpha = emscripten::convertJSArrayToNumberVector<uint8_t>(r["alpha"]);
    // Holds the mask to exactly width times height bytes, whatever length the page sent. For a 3
    // by 2 mask, 5 values gain a zero at the end and 8 values lose the last two.
    m.alpha.resize(static_cast<size_t>(m.width) * static_cast<size_t>(m.height));
    return m;
}

double BrowserGlyphs::LineHeight() { return source_.call<double>("lineHeight"); }

// ---- The port ----------------------------------------------------------------

int PagePort::Await(std::function<void(const std::string&)> answer) {
    // Both kinds of callback draw from the one counter, so a number stands in at most one of the
    // two maps. With next_ at 5, the callback is stored under 5, 5 is returned and the next
    // request of either kind gets 6.
    answers_[next_] = std::move(answer);
    return next_++;
}

// Same numbering as Await, but the page must finish this one through Ended: Answered looks in the
// other map and would ignore the number.
int PagePort::AwaitOutcome(std::function<void(const Outcome&)> done) {
    outcomes_[next_] = std::move(done);
    return next_++;
}

// An unknown number is ignored, which also covers a second answer to the same request. The
// callback is moved out and its entry erased before it runs, so it can register new requests, or
// cause another answer, without touching an entry still in use.
void PagePort::Answered(int id, const std::string& text) {
    const auto it = answers_.find(id);
    if (it == answers_.end()) return;
    const auto answer = std::move(it->second);
    answers_.erase(it);
    answer(text);
}

// Works as Answered does, for the other map. The outcome arrives as a plain number and is cast to
// Outcome::Kind, so the page's numbers must follow that enum's order.
void PagePort::Ended(int id, int outcome, const std::string& why) {
    const auto it = outcomes_.find(id);
    if (it == outcomes_.end()) return;
    const auto done = std::move(it->second);
    outcomes_.erase(it);
    done({static_cast<Outcome::Kind>(outcome), why});
}

void PagePort::ViewChanged() { page_.call<void>("viewChanged"); }

// Passes 0 where ShowInfo passes a request number: no callback is stored, so closing this box has
// nothing to report.
void PagePort::ShowWarning(std::string_view text, std::string_view title) {
    page_.call<void>("showBox", std::string("warning"), S(text), S(title), 0);
}

// Closing the box is reported through Answered like a typed text. The wrapper drops the text,
// since closed takes no argument.
void PagePort::ShowInfo(std::string_view text, std::string_view title, std::function<void()> closed) {
    const int id = Await([closed = std::move(closed)](const std::string&) { closed(); });
    page_.call<void>("showBox", std::string("info"), S(text), S(title), id);
}

void PagePort::Notify(std::string_view text) { page_.call<void>("notify", S(text)); }

// Await runs while the arguments are evaluated, so the callback is already stored when the page is
// called and an answer given during the call still finds it. The requests that use AwaitOutcome
// depend on the same order.
void PagePort::AskText(std::string_view prompt, std::string_view title,
                       std::function<void(const std::string&)> answer) {
    page_.call<void>("askText", S(prompt), S(title), Await(std::move(answer)));
}

// The kind crosses as its enum number, the same one KindsTable gives under "kind", so the page can
// find the dialog by it.
void PagePort::OpenDialog(GraphKind kind) { page_.call<void>("openDialog", static_cast<int>(kind)); }
void PagePort::CloseDialog(GraphKind kind) { page_.call<void>("closeDialog", static_cast<int>(kind)); }
void PagePort::RefuseBox(GraphKind kind, int box, std::string_view why, std::string_view title) {
    page_.call<void>("refuseBox", static_cast<int>(kind), box, S(why), S(title));
}
void PagePort::Beep() { page_.call<void>("beep"); }
void PagePort::Busy(bool on) { page_.call<void>("busy", on); }

// The browser's print dialog stands for the printer: it lists the printers
// and "Save as PDF" itself.
void PagePort::FindPrinter(std::function<void(const PrinterSearch&)> found) {
    // Calls back before returning and takes no number, so the search leaves nothing pending.
    found({PrinterSearch::Kind::Found, "browser"});
}

// The first argument is left unnamed because it is not used: the page prints what it shows itself
// and needs only the name and the number to report back with.
void PagePort::PrintPage(const std::string&, const std::string& name, std::function<void(const Outcome&)> done) {
    page_.call<void>("printPage", name, AwaitOutcome(std::move(done)));
}

// Never asked for, as the browser's dialog stands for every printer; its
// "Save as PDF" is the page's save too.
void PagePort::SavePage(const std::string&, const std::string& name, std::function<void(const Outcome&)> done) {
    // The empty text loses nothing, as PrintPage ignores that argument.
    PrintPage({}, name, std::move(done));
}

void PagePort::CopyPicture(std::function<void(const Outcome&)> done) {
    page_.call<void>("copyPicture", AwaitOutcome(std::move(done)));
}

void PagePort::SavePicture(const std::string& suggestedName, std::function<void(const Outcome&)> done) {
    page_.call<void>("savePicture", suggestedName, AwaitOutcome(std::move(done)));
}

void PagePort::CopyText(const std::string& text, std::function<void(const Outcome&)> done) {
    page_.call<void>("copyText", text, AwaitOutcome(std::move(done)));
}

// The page plays it at once, or says why it cannot (a browser without
// Web Audio): nothing is awaited, so a sound never keeps the run unsettled.
void PagePort::Play(const Sound& sound, std::function<void(const Outcome&)> done) {
    // The view points straight into WebAssembly memory and copies nothing. It holds only while the
    // samples live and the memory does not grow, so the page must copy what it wants to play after
    // this call returns.
    const val why = page_.call<val>("play", val(emscripten::typed_memory_view(sound.samples.size(), sound.samples.data())),
                                    sound.rate);
    // A non-empty string is the reason for a failure. Undefined or an empty string means the sound
    // started, and then done is not called at all, so a caller can't wait on it for success.
    if (why.isString() && !why.as<std::string>().empty()) done({Outcome::Kind::Failed, why.as<std::string>()});
}

void PagePort::StopSound() { page_.call<void>("stopSound"); }

// The code's cells go over as a view into WebAssembly memory, as in Play, and the page has to read
// or copy them during the call.
void PagePort::ShowLink(const std::string& link, const QrCode& code) {
    page_.call<void>("showLink", link, code.size,
                     val(emscripten::typed_memory_view(code.dark.size(), code.dark.data())));
}

void PagePort::Quit() { page_.call<void>("quit"); }

// ---- The page ----------------------------------------------------------------

Page::Page(int width, int height, double ratio, val glyphs, val page)
    : glyphs_(std::move(glyphs)), surface_(width, height, ratio, glyphs_), port_(std::move(page)) {
    // Made in the body, after the members it is given: the surface draws text with glyphs_, and
    // the program works on the surface and the port. In the class, glyphs_ must be declared before
    // surface_, as members are built in declaration order.
    program_ = std::make_unique<Program>(surface_, port_);
}

// Continues from the last successful Settle of the other Page, not from its present state, with a
// new size, glyph source and page object. If that Page was never settled, this one starts afresh
// as the first constructor does.
Page::Page(int width, int height, double ratio, val glyphs, val page, const Page& from)
    : glyphs_(std::move(glyphs)), surface_(width, height, ratio, glyphs_), port_(std::move(page)),
      settled_(from.settled_) {
    if (!settled_) {
        program_ = std::make_unique<Program>(surface_, port_);
        return;
    }
    // Numbering goes on where the saved port stopped, and is set before the program exists so that
    // its requests already use it. With a saved next number of 12, a late answer to request 7
    // can't match a new request.
    port_.StartAt(settled_->nextId);
    program_ = std::make_unique<Program>(surface_, port_, settled_->run);
}

// Both sides must be at rest, since a waiting callback can't be part of the saved run. On false,
// an earlier save is left in place, so a later Page would continue from that older one. The number
// is saved with the run because the two are restored together.
bool Page::Settle() {
    if (!program_->Settled() || !port_.Idle()) return false;
    settled_ = Settled{program_->Saved(), port_.NextId()};
    return true;
}

// Gives a corner and a size, while Rgba takes two corners. A change of x 10, y 20, w 30, h 40 is
// fetched with Rgba(10, 20, 40, 60).
val Page::TakeChanged() {
    const PixelRect r = surface_.TakeChanged();
    val o = val::object();
    o.set("x", r.x);
    o.set("y", r.y);
    o.set("w", r.w);
    o.set("h", r.h);
    return o;
}

// Copies a rectangle of the surface into rgba_ in the byte order of canvas image data. The right
// and bottom edges are exclusive, and the result stays a view of rgba_, not a copy.
val Page::Rgba(int x0, int y0, int x1, int y1) {
    const PixelBuffer& b = surface_.Pixels();
    // The first corner is clamped before it serves as the lower bound of the second, so the size
    // can't be negative. On a width of 100, -5 to 130 becomes 0 to 100, and 50 to 20 becomes 50 to
    // 50, which is empty.
    x0 = std::clamp(x0, 0, b.width), x1 = std::clamp(x1, x0, b.width);
    y0 = std::clamp(y0, 0, b.height), y1 = std::clamp(y1, y0, b.height);
    rgba_.resize(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0));
    uint32_t* out = rgba_.data();
    for (int y = y0; y < y1; ++y) {
        // The stride counts pixels, not bytes, as it is added to a pointer to 32-bit words. It is
        // used in place of the width because rows may be longer than what they show.
        const uint32_t* row = b.bits + static_cast<std::ptrdiff_t>(y) * b.stride;
        // 0xFFRRGGBB to the bytes R, G, B, A of a little-endian word.
        for (int x = x0; x < x1; ++x) {
            // Red and blue change places, green stays and alpha is forced to opaque. 0xFF112233
            // becomes 0xFF332211, which lies in memory as 11 22 33 FF.
            const uint32_t p = row[x];
            *out++ = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        }
    }
    // The view is good until the next Rgba call, which resizes and overwrites rgba_, or until
    // WebAssembly memory grows. The page should use or copy it at once. The length is in bytes,
    // hence the factor of 4.
    return val(emscripten::typed_memory_view(rgba_.size() * 4, reinterpret_cast<const uint8_t*>(rgba_.data())));
}

val Page::View() const {
    // The namespace is needed because inside Page the bare name View means this method.
    const zu::View& v = program_->Shows();
    val o = val::object();
    o.set("caption", v.caption);
    o.set("comboText", v.comboText);
    o.set("comboIndex", v.comboIndex);
    o.set("linesChosen", v.linesChosen);
    val point = val::object();
    point.set("caption", v.point.caption);
    point.set("enabled", v.point.enabled);
    point.set("visible", v.point.visible);
    o.set("point", point);
    val legend = val::array();
    for (const LegendLine& l : v.legend) {
        val line = val::object();
        line.set("y", l.y);
        line.set("rhs", l.rhs);
        line.set("exponent", l.exponent);
        line.set("color", static_cast<int>(l.color));
        line.set("textColor", static_cast<int>(l.textColor));
        legend.call<void>("push", line);
    }
    o.set("legend", legend);
    o.set("name", v.name);
    o.set("tableShown", v.tableShown);
    o.set("tableAsked", v.tableAsked);
    o.set("planeText", v.planeText);
    // An empty string tells the page that no trace is on, so no separate flag is sent.
    o.set("trace", v.trace.on ? v.trace.readout : std::string());
    o.set("said", v.said);
    o.set("saidCount", v.saidCount);
    o.set("saidSettling", v.saidSettling);
    return o;
}

// A double reaches the script as an ordinary number, and holds whole numbers exactly up to 2 to
// the 53rd.
double Page::TableVersion() const { return static_cast<double>(program_->TableVersion()); }

// Builds fresh objects from one table held by value, so the columns, rows and readouts of one
// result belong to the same state. A later change does not reach an object the page already has,
// which must call again.
val Page::Table() const {
    const ValueTable t = program_->Table();
    val o = val::object();
    val columns = val::array();
    for (const TableColumn& c : t.columns) {
        val column = val::object();
        column.set("heading", c.heading);
        column.set("spokenHeading", c.spokenHeading);
        column.set("color", static_cast<int>(c.color));
        column.set("textColor", static_cast<int>(c.textColor));
        columns.call<void>("push", column);
    }
    val rows = val::array();
    for (const TableRow& r : t.rows) {
        val row = val::object();
        row.set("x", r.x);
        row.set("y", Texts(r.y));
        row.set("spokenX", r.spokenX);
        row.set("spokenY", Texts(r.spokenY));
        row.set("picked", r.picked);
        rows.call<void>("push", row);
    }
    // Changes and crossings have the same shape, so one conversion serves both.
    auto readouts = [](const std::vector<Readout>& list) {
        val a = val::array();
        for (const Readout& r : list) {
            val line = val::object();
            line.set("text", r.text);
            line.set("spoken", r.spoken);
            line.set("color", static_cast<int>(r.color));
            a.call<void>("push", line);
        }
        return a;
    };
    o.set("columns", columns);
    o.set("rows", rows);
    o.set("marked", t.marked);
    o.set("pickHelp", t.pickHelp);
    o.set("changes", readouts(t.changes));
    o.set("crossingsShown", t.crossingsShown);
    o.set("crossings", readouts(t.crossings));
    o.set("xHeading", std::string(text::kTableX));
    return o;
}

// The position goes from surface to user coordinates through the surface's current map. The
// conversion runs in double and the result is narrowed to float last.
void Page::Press(int button, double x, double y) {
    const ScaleMap& m = surface_.Map();
    program_->PressOnPlane(button, static_cast<float>(m.ToUserX(x)), static_cast<float>(m.ToUserY(y)));
}

void Page::Move(int buttons, double x, double y) {
    const ScaleMap& m = surface_.Map();
    program_->MoveOverPlane(buttons, static_cast<float>(m.ToUserX(x)), static_cast<float>(m.ToUserY(y)));
}

// ---- What the page script sees -------------------------------------------------

namespace {

// A rectangle as the page's [x, y, w, h].
val Place(const Rect& r) {
    // The order of the list is the contract: the page reads the four numbers by position.
    val a = val::array();
    for (int n : {r.x, r.y, r.w, r.h}) a.call<void>("push", n);
    return a;
}

// The kinds' table, for the page to lay out its buttons and dialogs.
val KindsTable() {
    // Reshapes the descriptors into nested plain objects, one per kind in table order. The box
    // names and the dialog description are worked out here from the descriptor.
    val kinds = val::array();
    for (const KindDescriptor& k : Kinds()) {
        val o = val::object();
        o.set("kind", static_cast<int>(k.kind));
        o.set("button", std::string(k.button));
        o.set("caption", std::string(k.caption));
        o.set("place", Place(k.place));
        const DialogDesign& d = k.dialog;
        val dialog = val::object();
        dialog.set("name", std::string(d.name));
        dialog.set("width", d.inside.x);
        dialog.set("height", d.inside.y);
        val labels = val::array();
        for (const DialogLabel& l : d.labels) {
            val label = val::object();
            label.set("name", std::string(l.name));
            label.set("text", std::string(l.text));
            label.set("x", l.at.x);
            label.set("y", l.at.y);
            label.set("points", l.points);
            label.set("color", static_cast<int>(l.color));
            // The gap is optional in the design, and -1 tells the page there is none. A gap of 0
            // is a real one and must stay distinct from it.
            label.set("gap", l.gapAfterPrevious ? *l.gapAfterPrevious : -1);
            labels.call<void>("push", label);
        }
        dialog.set("labels", labels);
        dialog.set("description", DialogDescription(k));
        val boxes = val::array();
        for (const DialogBox& b : d.boxes) {
            val box = val::object();
            box.set("coefficient", b.coefficient);
            box.set("name", BoxName(k, b.coefficient));
            box.set("x", b.geometry.x);
            box.set("y", b.geometry.y);
            box.set("w", b.geometry.w);
            box.set("h", b.geometry.h);
            boxes.call<void>("push", box);
        }
        dialog.set("boxes", boxes);
        dialog.set("okX", d.ok.x);
        dialog.set("okY", d.ok.y);
        dialog.set("cancelX", d.cancel.x);
        dialog.set("cancelY", d.cancel.y);
        val tab = val::array();
        for (const char* t : d.tabOrder) tab.call<void>("push", std::string(t));
        dialog.set("tabOrder", tab);
        // Set only for a dialog that has a bar. For the others the key is missing and reads as
        // undefined in the script.
        if (d.fractionBar) dialog.set("fractionBar", Place(*d.fractionBar));
        o.set("dialog", dialog);
        kinds.call<void>("push", o);
    }
    return kinds;
}

// Where the legend's lines stand on the surface, and which holds a pixel.
val LegendLayout() {
    val o = val::object();
    val tops = val::array();
    for (int top : layout::kLegendTops) tops.call<void>("push", top);
    o.set("tops", tops);
    // The pairs share one type, a name and a rectangle, which lets a plain list be looped over.
    // Each name becomes the key the page reads.
    for (const auto& [name, r] : {std::pair{"y", layout::kLegendY}, std::pair{"rhs", layout::kLegendRhs},
                                  std::pair{"exponent", layout::kLegendExponent}, std::pair{"stroke", layout::kLegendStroke}}) {
        o.set(name, Place(r));
    }
    o.set("yPoints", layout::kLegendYPoints);
    o.set("rhsPoints", layout::kLegendRhsPoints);
    val exponents = val::array();
    // One size for each line a full legend can hold, indexed by line from 0 to kMaxGraphs - 1.
    for (int i = 0; i < kMaxGraphs; ++i) exponents.call<void>("push", layout::LegendExponentPoints(i));
    o.set("exponentPoints", exponents);
    o.set("shrinkStep", layout::kLegendShrinkStep);
    o.set("smallestPoints", layout::kLegendSmallestPoints);
    return o;
}

double LegendExponentFor(int line, double rhsPoints) { return layout::LegendExponentFor(line, rhsPoints); }

int LegendLineAt(double x, double y) { return layout::LegendLineAt(x, y); }

// The window's frames, buttons, captions, Tab order and the dialogs' place,
// as the desktop's window lays them out.
val WindowLayout() {
    val o = val::object();
    o.set("width", layout::kWindow.x);
    o.set("height", layout::kWindow.y);
    o.set("pict", Place(layout::kPict));
    o.set("dialogX", layout::kDialogPlace.x);
    o.set("dialogY", layout::kDialogPlace.y);
    val frames = val::array();
    for (const layout::FramePlace& f : layout::kFrames) {
        val frame = val::object();
        frame.set("name", std::string(f.name));
        frame.set("caption", std::string(f.caption));
        frame.set("at", Place(f.at));
        frames.call<void>("push", frame);
    }
    o.set("frames", frames);
    // Frames are referred to by name, here and in each button's "frame", so a renamed frame has to
    // be renamed in those places too.
    o.set("kindsFrame", std::string(layout::kKindsFrame));
    val buttons = val::array();
    for (const layout::ButtonPlace& b : layout::kButtons) {
        val button = val::object();
        button.set("name", std::string(b.name));
        button.set("caption", std::string(b.caption));
        button.set("frame", std::string(b.frame));
        button.set("at", Place(b.at));
        button.set("points", b.points);
        // The number the page sends back to Run, which looks it up in this same table of buttons.
        button.set("action", static_cast<int>(b.action));
        button.set("wraps", b.wraps);
        buttons.call<void>("push", button);
    }
    o.set("buttons", buttons);
    val options = val::array();
    for (const layout::OptionPlace& op : layout::kOptions) {
        val option = val::object();
        option.set("name", std::string(op.name));
        option.set("caption", std::string(op.caption));
        option.set("at", Place(op.at));
        option.set("lines", op.lines);
        options.call<void>("push", option);
    }
    o.set("options", options);
    o.set("optionPoints", layout::kOptionPoints);
    o.set("maximumLabel", Place(layout::kMaximumLabel));
    o.set("combo", Place(layout::kCombo));
    o.set("maximumPoints", layout::kMaximumPoints);
    o.set("title", Place(layout::kTitle));
    o.set("yLabel", Place(layout::kYLabel));
    o.set("notice", Place(layout::kNotice));
    o.set("xLabel", Place(layout::kXLabel));
    o.set("nameX", layout::kNameLabel.x);
    o.set("nameY", layout::kNameLabel.y);
    val tab = val::array();
    for (const char* name : layout::kTabOrder) tab.call<void>("push", std::string(name));
    o.set("tabOrder", tab);
    o.set("firstFocus", std::string(layout::kFirstFocus));
    o.set("pictureScale", layout::kPictureScale);
    o.set("pictureStrip", layout::kPictureStrip);
    return o;
}

val MaximumEntries() {
    val a = val::array();
    for (const char* e : text::kMaximumEntries) a.call<void>("push", std::string(e));
    return a;
}

// The keys are plain strings that the script looks up at run time. Renaming one here still
// compiles, and the page then reads undefined.
val Strings() {
    val o = val::object();
    o.set("caption", std::string(text::kCaption));
    o.set("printTip", std::string(text::kPrintTip));
    o.set("tableTitle", std::string(text::kTableTitle));
    o.set("crossingsButton", std::string(text::kCrossingsButton));
    o.set("planeName", std::string(text::kPlaneName));
    o.set("soundButton", std::string(text::kSoundButton));
    o.set("traceHelp", std::string(text::kTraceHelp));
    o.set("shareButton", std::string(text::kShareButton));
    o.set("shareTitle", std::string(text::kShareTitle));
    o.set("shareHelp", std::string(text::kShareHelp));
    o.set("linkNoCode", std::string(text::kLinkNoCode));
    return o;
}

// The page calls the program's operations by intent, as the window does.
void AddGraph(Page& p, int kind) { p.program().AddGraph(Kind(kind)); }
val DialogShown(Page& p, int kind) { return Texts(p.program().DialogShown(Kind(kind))); }
void DialogOk(Page& p, int kind, val texts) { p.program().DialogOk(Kind(kind), FromArray(texts)); }
void DialogCancel(Page& p, int kind) { p.program().DialogCancel(Kind(kind)); }
void DialogClosed(Page& p, int kind) { p.program().DialogClosed(Kind(kind)); }
// The step has no binding of its own, so its two fields are copied into a plain object.
val DialogEnter(Page& p, int kind, int box, val texts) {
    const DialogStep step = p.program().DialogEnter(Kind(kind), box, FromArray(texts));
    val o = val::object();
    o.set("accepted", step.accepted);
    o.set("focus", step.focus);
    return o;
}
void PlotPoints(Page& p) { p.program().PlotPoints(); }
void ChoosePoints(Page& p) { p.program().ChoosePoints(); }
void ChooseLines(Page& p) { p.program().ChooseLines(); }
void EraseOldest(Page& p) { p.program().EraseOldest(); }
void ZoomIn(Page& p) { p.program().ZoomIn(); }
void ZoomOut(Page& p) { p.program().ZoomOut(); }
void TypeMaximum(Page& p, const std::string& t) { p.program().TypeMaximum(t); }
void PickMaximum(Page& p, const std::string& t) { p.program().PickMaximum(t); }
void CopyPicture(Page& p) { p.program().CopyPicture(); }
void SavePicture(Page& p) { p.program().SavePicture(); }
void ShowTable(Page& p) { p.program().ShowTable(); }
void ClickLegend(Page& p, int line) { p.program().ClickLegend(line); }
void CloseTable(Page& p) { p.program().CloseTable(); }
void CopyTable(Page& p) { p.program().CopyTable(); }
// 0 a click, 1 a Shift+click, 2 Space or a tap.
void PickRow(Page& p, int row, int by) {
    // Any number other than 1 or 2 counts as a click, so 7 acts like 0.
    p.program().PickRow(row, by == 1 ? PickBy::ShiftClick : by == 2 ? PickBy::Step : PickBy::Click);
}
void ToggleCrossings(Page& p) { p.program().ToggleCrossings(); }
bool KeyOnPlane(Page& p, const std::string& key, bool shift) { return p.program().KeyOnPlane(key, shift); }
void EndTrace(Page& p) { p.program().EndTrace(); }
void PlayGraph(Page& p) { p.program().PlayGraph(); }
void Share(Page& p, const std::string& address) { p.program().Share(address); }
bool OpenLink(Page& p, const std::string& link) { return p.program().OpenLink(link); }
// Only what one of the window's buttons does.
void Run(Page& p, int action) {
    // Compares numbers instead of casting the page's number to the enum, so one that belongs to no
    // button does nothing. Returning at the first match runs the action once even if two buttons
    // share it.
    for (const layout::ButtonPlace& b : layout::kButtons)
        if (static_cast<int>(b.action) == action) return p.program().Run(b.action);
}
// Neither constructor of Page calls this, so the page makes the call itself once it has built one.
void Load(Page& p) { p.program().Load(); }
// Hands a text back to the callback that AskText or ShowInfo stored. Requests that end in an
// outcome come back through Ended instead.
void Answered(Page& p, int id, const std::string& text) { p.port().Answered(id, text); }
void Ended(Page& p, int id, int outcome, const std::string& why) { p.port().Ended(id, outcome, why); }
void ForgetText(Page& p) { p.surface().ForgetText(); }

}  // namespace

EMSCRIPTEN_BINDINGS(zuhyoro) {
    using emscripten::function;
    // Embind tells the two constructors apart by their number of arguments, 5 or 6, not by type.
    // The free functions become methods because their first parameter is a Page. The script owns
    // the Page it builds and frees it with delete().
    emscripten::class_<Page>("Page")
        .constructor<int, int, double, val, val>()
        .constructor<int, int, double, val, val, const Page&>()
        .function("settle", &Page::Settle)
        .function("deviceWidth", &Page::DeviceWidth)
        .function("deviceHeight", &Page::DeviceHeight)
        .function("takeChanged", &Page::TakeChanged)
        .function("rgba", &Page::Rgba)
        .function("view", &Page::View)
        .function("table", &Page::Table)
        .function("tableVersion", &Page::TableVersion)
        .function("press", &Page::Press)
        .function("move", &Page::Move)
        .function("load", &Load)
        .function("addGraph", &AddGraph)
        .function("dialogShown", &DialogShown)
        .function("dialogOk", &DialogOk)
        .function("dialogCancel", &DialogCancel)
        .function("dialogClosed", &DialogClosed)
        .function("dialogEnter", &DialogEnter)
        .function("plotPoints", &PlotPoints)
        .function("choosePoints", &ChoosePoints)
        .function("chooseLines", &ChooseLines)
        .function("eraseOldest", &EraseOldest)
        .function("zoomIn", &ZoomIn)
        .function("zoomOut", &ZoomOut)
        .function("typeMaximum", &TypeMaximum)
        .function("pickMaximum", &PickMaximum)
        .function("copyPicture", &CopyPicture)
        .function("savePicture", &SavePicture)
        .function("showTable", &ShowTable)
        .function("clickLegend", &ClickLegend)
        .function("closeTable", &CloseTable)
        .function("copyTable", &CopyTable)
        .function("pickRow", &PickRow)
        .function("toggleCrossings", &ToggleCrossings)
        .function("keyOnPlane", &KeyOnPlane)
        .function("endTrace", &EndTrace)
        .function("playGraph", &PlayGraph)
        .function("share", &Share)
        .function("openLink", &OpenLink)
        .function("run", &Run)
        .function("answered", &Answered)
        .function("ended", &Ended)
        .function("forgetText", &ForgetText);
    // These read only constant tables and sizes, so the page can lay itself out before it builds a
    // Page.
    function("kinds", &KindsTable);
    function("maximumEntries", &MaximumEntries);
    function("legendLayout", &LegendLayout);
    function("legendLineAt", &LegendLineAt);
    function("windowLayout", &WindowLayout);
    function("legendExponentFor", &LegendExponentFor);
    function("strings", &Strings);
}

}  // namespace zu::web
