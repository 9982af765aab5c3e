#include "app/Form1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>

#include "annotate/Sketch.h"
#include "canvas/Mouse.h"
#include "entry/Erase.h"
#include "entry/ParameterDialog.h"
#include "plane/Plane.h"
#include "state/NumberText.h"
#include "toolkit/Pict.h"
#include "toolkit/Print.h"
#include "toolkit/Ui.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

constexpr Color kGreen = 0x00FF00;
constexpr Color kBlue = 0x0000FF;
constexpr Color kWhite = 0xFFFFFF;
constexpr const char* kPointCaption = "点を打つ";
constexpr const char* kWaitCaption = "待って";

enum class Parent { Form, Frame1, Frame2, Frame3 };
constexpr size_t kParents = 4;
constexpr size_t Index(Parent p) { return static_cast<size_t>(p); }

struct FramePlace {
    Parent self;
    const char* name;
    const char* caption;
    QRect geometry;
};

using Handler = void (Form1::*)();

struct ButtonPlace {
    const char* name;
    const char* caption;
    Parent parent;
    QRect geometry;
    double points;
    Handler click;                 // or, for the add-graph buttons:
    std::optional<GraphKind> adds;
};

constexpr std::array<FramePlace, 3> kFrames{{
    {Parent::Frame1, "Frame1", "グラフの大きさ", {664, 384, 121, 145}},
    {Parent::Frame2, "Frame2", "グラフの選択", {664, 104, 121, 273}},
    {Parent::Frame3, "Frame3", "グラフの描き方", {664, 8, 121, 89}},
}};

constexpr std::array<ButtonPlace, 13> kButtons{{
    {"Command12", "終了", Parent::Form, {728, 536, 56, 33}, 9, &Form1::Command12Click, {}},
    {"Command11", "印刷", Parent::Form, {664, 536, 57, 33}, 9, &Form1::Command11Click, {}},
    {"Command3", "中１Ａ", Parent::Frame2, {8, 24, 51, 41}, 9, nullptr, GraphKind::Proportional},
    {"Command4", "中１Ｂ", Parent::Frame2, {64, 24, 51, 41}, 9, nullptr, GraphKind::InverseProportional},
    {"Command5", "中２", Parent::Frame2, {16, 72, 89, 33}, 9, nullptr, GraphKind::Linear},
    {"Command6", "中３", Parent::Frame2, {16, 112, 89, 33}, 9, nullptr, GraphKind::SquareLaw},
    {"Command13", "発展Ａ", Parent::Frame2, {40, 152, 43, 33}, 9, nullptr, GraphKind::CubeLaw},
    {"Command14", "発展Ｂ", Parent::Frame2, {16, 192, 43, 33}, 9, nullptr, GraphKind::FourthPowerLaw},
    {"Command7", "発展Ｃ", Parent::Frame2, {64, 192, 41, 33}, 9, nullptr, GraphKind::GeneralCubic},
    {"Command8", "グラフ消去", Parent::Frame2, {8, 232, 105, 33}, 9, &Form1::Command8Click, {}},
    {"Command9", "拡大", Parent::Frame1, {16, 24, 91, 25}, 9, &Form1::Command9Click, {}},
    {"Command10", "縮小", Parent::Frame1, {16, 56, 89, 25}, 9, &Form1::Command10Click, {}},
    {"Command1", kPointCaption, Parent::Frame3, {96, 16, 25, 65}, 10.5, &Form1::Command1Click, {}},
}};

constexpr std::array<const char*, 16> kTabOrder{
    "Option2", "Option1", "Command1", "Command3", "Command4", "Command5", "Command6", "Command13",
    "Command14", "Command7", "Command8", "Command9", "Command10", "Combo1", "Command11", "Command12",
};
constexpr Color kFocusMark = 0x000080;

constexpr std::array<const char*, 11> kComboEntries{"1", "3", "5", "8", "10", "13", "15", "20", "30", "40", "50"};

QString Q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

Form1::Form1(Ui& ui, Surface* observer, QWidget* parent)
    : QWidget(parent),
      ui_(ui),
      pict_(new Pict(this, QSize(653, 533))),
      tee_(observer ? std::optional<TeeSurface>(std::in_place, *observer, pict_->surface()) : std::nullopt),
      surface_(tee_ ? static_cast<Surface&>(*tee_) : pict_->surface()),
      plotter_{m_, f_, surface_, *this, *this} {
    BuildControls();
    Load();
}

Form1::~Form1() = default;

void Form1::BuildControls() {
    setObjectName("Form1");
    setFixedSize(792, 573);
    setFont(MakeFont({9, true}));
    SetColors(*this, kGreen);

    std::array<QWidget*, kParents> parents{this, nullptr, nullptr, nullptr};
    for (const FramePlace& design : kFrames) {
        auto* frame = new FrameBox(Q(design.caption), this);
        frame->setObjectName(design.name);
        frame->setGeometry(design.geometry);
        frame->setFont(MakeFont({12, true}));
        SetColors(*frame, kGreen, kBlue);
        parents[Index(design.self)] = frame;
    }
    for (const ButtonPlace& design : kButtons) {
        QWidget* owner = parents[Index(design.parent)];
        QPushButton* b = design.geometry.width() < 30 ? new WrapButton(Q(design.caption), owner)
                                                     : new QPushButton(Q(design.caption), owner);
        b->setObjectName(design.name);
        b->setGeometry(design.geometry);
        b->setFont(MakeFont({design.points}));
        b->setAutoDefault(false);
        ClickOnReturn(*b);
        b->setPalette(QPalette());  // buttons keep the system's colours
        if (design.adds) {
            connect(b, &QPushButton::clicked, this, [this, kind = *design.adds] { AddGraphClick(kind); });
        } else {
            connect(b, &QPushButton::clicked, this, design.click);
        }
        if (design.click == &Form1::Command1Click) command1_ = b;
        if (design.click == &Form1::Command12Click) command12_ = b;
    }

    auto* option2 = new QRadioButton(Q("線で描く"), parents[Index(Parent::Frame3)]);
    option2->setObjectName("Option2");
    option2->setGeometry(8, 24, 97, 25);
    auto* option1 = new QRadioButton(Q("点で描く"), parents[Index(Parent::Frame3)]);
    option1->setObjectName("Option1");
    option1->setGeometry(8, 48, 97, 25);
    for (QRadioButton* o : {option1, option2}) {
        o->setFont(MakeFont({12}));
        o->setBackgroundRole(QPalette::Window);  // buttons fill with the Button role otherwise
        SetColors(*o, kGreen, 0x000000);
        // The focus mark is drawn in the highlight colour: dark, to show on the green.
        QPalette pal = o->palette();
        pal.setColor(QPalette::Highlight, ToQColor(kFocusMark));
        o->setPalette(pal);
    }
    option2->setChecked(true);
    command1_->raise();  // the point button stands over the option captions

    SetColors(*MakeLabel(parents[Index(Parent::Frame1)], "Label2", Q("最大値"), {16, 88, 57, 19}, {14.25}), kGreen, 0x000000);
    combo1_ = new QComboBox(parents[Index(Parent::Frame1)]);
    combo1_->setObjectName("Combo1");
    combo1_->setGeometry(24, 112, 81, 27);
    combo1_->setFont(MakeFont({14.25}));
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : kComboEntries) combo1_->addItem(Q(entry));
    combo1_->setMaxVisibleItems(static_cast<int>(kComboEntries.size()));  // "50" without scrolling
    combo1_->setPalette(QPalette());

    SetColors(*MakeLabel(this, "Label3", Q("ｙ"), {272, 16, 17, 17}, {12, true, true}), kGreen, 0x000000);
    QLabel* title = MakeLabel(this, "Label1", Q("ズヒョロ"), {16, 0, 180, 31}, {20.25, true});
    // A plain black border, whatever the text colour; the text centred in height so the
    // glyphs of the installed font fit inside the designed height.
    title->setStyleSheet("QLabel { border: 1px solid black; }");
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetColors(*title, kGreen, 0xFF0000);

    pict_->move(5, 35);
    pict_->setFont(MakeFont({9}));
    SetColors(*pict_, kWhite, 0x000000);
    QLabel* x = MakeLabel(pict_, "Label4", Q("ｘ"), {520, 248, 17, 25}, {14.25, true, true});
    SetColors(*x, kWhite, 0x000000);
    label5_ = MakeLabel(pict_, "Label5", QString(), {8, 8, 0, 0}, {12, true});
    SetColors(*label5_, kWhite, 0x000000);
    label5_->hide();  // an empty name label would only hide the plane under it
    for (QLabel* l : {x, label5_}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    legend_ = std::make_unique<Legend>(pict_);

    // The other event bindings (the buttons are bound where they are built).
    connect(option1, &QRadioButton::toggled, this, [this](bool on) { if (on) Option1Click(); });
    connect(option2, &QRadioButton::toggled, this, [this](bool on) { if (on) Option2Click(); });
    // Only the pupil's edits are Changes: text written from code never is.
    connect(combo1_->lineEdit(), &QLineEdit::textEdited, this, &Form1::Combo1Change);
    connect(combo1_, &QComboBox::activated, this, &Form1::Combo1Click);
    connect(pict_, &Pict::MouseDown, this, &Form1::PictMouseDown);
    connect(pict_, &Pict::MouseMove, this, &Form1::PictMouseMove);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, &Form1::CopyPictureKey);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &Form1::SavePictureKey);

    // Tab follows the layout from the top: drawing style, point button, the
    // graphs, erase, zoom, the maximum, print, exit.
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        QWidget* w = findChild<QWidget*>(name);
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
}

void Form1::Load() {
    setWindowTitle(Q("ズヒョロ(x.Korabu)"));
    m_.coefA = m_.coefB = m_.coefC = m_.coefD = 1;
    m_.drawMode = DrawMode::Lines;
    m_.graphCount = 0;
    m_.colorCursor = 0;
    f_.lastSketchX = kNoSketch;
    f_.signTextA = {"-", ""};
    f_.signTextB = {"-", "+"};
    combo1_->setCurrentIndex(5);
    m_.axisMax = RoundToInteger(ParseNumber(combo1_->currentText().toStdString()));
    command1_->setEnabled(false);
    command1_->hide();
    f_.colorTable = {3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
    DrawPlane(m_, surface_);
}

ParameterDialog& Form1::Dialog(GraphKind kind) {
    const auto k = static_cast<size_t>(kind);
    if (!dialogs_[k]) dialogs_[k] = new ParameterDialog(DialogDesigns()[k], m_, this);
    return *dialogs_[k];
}

void Form1::PassStarted() {
    command1_->setText(Q(kWaitCaption));
    command1_->setEnabled(false);
}

void Form1::PassEnded() {
    command1_->setEnabled(true);
    command1_->setText(Q(kPointCaption));
}

void Form1::Beep() { ui_.Beep(); }

// Command1 点を打つ: one more point pass of the newest graph, at half the step.
void Form1::Command1Click() {
    DrawPointPass(plotter_);
    // A first pass can give the newest graph a new colour; its legend follows.
    if (m_.graphCount >= 1 && !legend_->Label7(m_.graphCount - 1).text().isEmpty()) {
        const GraphRow& row = m_.graphTable[static_cast<size_t>(m_.graphCount - 1)];
        legend_->SetColor(m_.graphCount - 1, GraphColor(f_, row));
    }
}

// Option1 点で描く: graphs from now on as filled markers; shows the point button.
void Form1::Option1Click() {
    SelectPoints(m_, f_, surface_);
    command1_->show();
}

// Option2 線で描く: graphs from now on as lines; hides the point button.
void Form1::Option2Click() {
    SelectLines(m_, surface_);
    command1_->hide();
    command1_->setEnabled(false);
}

// Command3 中１Ａ … Command14 発展Ｂ: the kind's dialog, then the new graph and its legend line.
void Form1::AddGraphClick(GraphKind kind) {
    if (m_.graphCount == kMaxGraphs) {
        ui_.ShowWarning(kTenGraphsText, kTenGraphsTitle);
        return;
    }
    Dialog(kind).ShowModal();
    if (m_.dialogCancelled == 1) {
        m_.dialogCancelled = 0;
        return;
    }
    if (m_.drawMode == DrawMode::Lines) {
        DrawGraphLines(plotter_);
    } else {
        f_.pointPlotStarted = 0;
        DrawPointPass(plotter_);
    }
    const int i = m_.graphCount - 1;
    const GraphRow& row = m_.graphTable[static_cast<size_t>(i)];
    legend_->Write(i, LegendFor(AddCommands()[static_cast<size_t>(kind)], row, f_), GraphColor(f_, row));
}

// Command8 グラフ消去: drops the oldest graph and redraws at the same scale.
void Form1::Command8Click() {
    const int count = m_.graphCount;
    if (RemoveOldestRow(m_)) legend_->ShiftUp(count);
    m_.axisMax = static_cast<int16_t>(m_.axisMax + 1);
    Command9Click();
}

void Form1::RedrawView() {
    SetComboText(NumberText(m_.axisMax));
    RedrawAll(plotter_);
}

// Command9 拡大: one less, not below 1.
void Form1::Command9Click() {
    m_.axisMax = static_cast<int16_t>(std::max(m_.axisMax - 1, 1));
    RedrawView();
}

// Command10 縮小: one more, not above 50.
void Form1::Command10Click() {
    m_.axisMax = static_cast<int16_t>(std::min(m_.axisMax + 1, 50));
    RedrawView();
}

// Combo1, an entry picked from the list: that maximum.
void Form1::Combo1Click() {
    const int16_t value = RoundToInteger(ParseNumber(combo1_->currentText().toStdString()) + 1);
    m_.axisMax = std::min<int16_t>(value, 51);
    Command9Click();
}

// Combo1, the pupil's edit of the text: that maximum at once, the text rewritten.
void Form1::Combo1Change() {
    Combo1Click();
    SetComboText(NumberText(m_.axisMax));
}

// Writes the text without raising a Change, keeping the caret where the pupil
// types (counted from the end of the text, which the rewrite leaves alone).
void Form1::SetComboText(const std::string& text) {
    QLineEdit* edit = combo1_->lineEdit();
    const QString now = QString::fromStdString(text);
    if (edit->text() == now) return;
    const int fromEnd = static_cast<int>(edit->text().size()) - edit->cursorPosition();
    edit->setText(now);
    edit->setCursorPosition(std::max(0, static_cast<int>(now.size()) - fromEnd));
}

// Pict, a right click: the same scale drawn again.
void Form1::PictMouseDown(int button, float, float) {
    if (button != MouseButton::kRight) return;
    m_.axisMax = static_cast<int16_t>(m_.axisMax + 1);
    Command9Click();
}

// Pict, a move with the left button held: a free-hand stroke.
void Form1::PictMouseMove(int buttons, float x, float y) { SketchMove(f_, m_.axisMax, surface_, buttons, x, y); }

// Command11 印刷: asks for the name, writes it on the plane and prints the window.
void Form1::Command11Click() {
    const std::string answer = ui_.AskText("名前を入力してください。", "印刷");
    if (answer.empty()) return;
    label5_->setText(Q("名前：") + QString::fromStdString(answer));
    label5_->adjustSize();
    label5_->show();
    surface_.KeepImage();
    Tell(ui_.PrintWindow(*this, answer), "印刷できませんでした。");
    name_ = answer;
}

// A failure told in a box, with its reason where it is known.
void Form1::Tell(const Outcome& outcome, const char* what) {
    if (outcome.kind != Outcome::Kind::Failed) return;
    std::string text = what;
    if (!outcome.why.isEmpty()) text.append("\r").append(outcome.why.toStdString());
    ui_.ShowWarning(text, "お願い");
}

// Ctrl+C: the drawing surface, legend and name, as a picture to the clipboard.
void Form1::CopyPictureKey() { ui_.CopyPicture(Picture(*pict_)); }

// Ctrl+S: the same picture into a PNG file.
void Form1::SavePictureKey() { Tell(ui_.SavePicture(Picture(*pict_), name_), "保存できませんでした。"); }

// Command12 終了: ends the program at once.
void Form1::Command12Click() { ui_.Quit(); }

void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    ui_.Quit();
}

}  // namespace zu
