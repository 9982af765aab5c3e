#include "app/Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <chrono>

#include "entry/ParameterDialog.h"
#include "entry/TableWindow.h"
#include "program/Layout.h"
#include "toolkit/Pict.h"
#include "toolkit/Print.h"
#include "toolkit/Ui.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

constexpr Color kGreen = 0x00FF00;
constexpr Color kBlue = 0x0000FF;
constexpr Color kWhite = 0xFFFFFF;
constexpr QSize kPictSize{653, 533};
constexpr QRect kNoticePlace{300, 8, 356, 25};
constexpr std::chrono::milliseconds kNoticeTime{2500};

enum class Parent { Form, Frame1, Frame2, Frame3 };
constexpr size_t kParents = 4;
constexpr size_t Index(Parent p) { return static_cast<size_t>(p); }

struct FramePlace {
    Parent self;
    const char* name;
    const char* caption;
    QRect geometry;
};

constexpr std::array<FramePlace, 3> kFrames{{
    {Parent::Frame1, "Frame1", "グラフの大きさ", {664, 384, 121, 145}},
    {Parent::Frame2, "Frame2", "グラフの選択", {664, 104, 121, 273}},
    {Parent::Frame3, "Frame3", "グラフの描き方", {664, 8, 121, 89}},
}};

// The buttons other than the add-graph ones (those come with the kinds),
// each with the operation a click runs.
struct ButtonPlace {
    const char* name;
    const char* caption;
    Parent parent;
    QRect geometry;
    double points;
    void (Program::*click)();
};

constexpr std::array<ButtonPlace, 6> kButtons{{
    {"Command12", "終了", Parent::Form, {728, 536, 56, 33}, 9, &Program::Quit},
    {"Command11", "印刷", Parent::Form, {664, 536, 57, 33}, 9, &Program::Print},
    {"Command8", "グラフ消去", Parent::Frame2, {8, 232, 105, 33}, 9, &Program::EraseOldest},
    {"Command9", "拡大", Parent::Frame1, {16, 24, 91, 25}, 9, &Program::ZoomIn},
    {"Command10", "縮小", Parent::Frame1, {16, 56, 89, 25}, 9, &Program::ZoomOut},
    {"Command1", text::kPointButton, Parent::Frame3, {96, 16, 25, 65}, 10.5, &Program::PlotPoints},
}};

constexpr std::array<const char*, 16> kTabOrder{
    "Option2", "Option1", "Command1", "Command3", "Command4", "Command5", "Command6", "Command13",
    "Command14", "Command7", "Command8", "Command9", "Command10", "Combo1", "Command11", "Command12",
};

QString Q(const char* s) { return QString::fromUtf8(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* MakeButton(QWidget* owner, const char* name, const char* caption, QRect geometry, double points) {
    QPushButton* b =
        geometry.width() < 30 ? new WrapButton(Q(caption), owner) : new QPushButton(Q(caption), owner);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(MakeFont({points}));
    b->setAutoDefault(false);
    ClickOnReturn(*b);
    b->setPalette(QPalette());  // buttons keep the system's colours
    return b;
}

// A fixed window: its frame asks for no maximise button, which could do nothing.
constexpr Qt::WindowFlags kWindowFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

}  // namespace

Form1::Form1(Ui& ui, Surface* observer, QWidget* parent)
    : QWidget(parent, kWindowFrame), ui_(ui), pict_(new Pict(this, kPictSize)) {
    if (observer) tee_.emplace(*observer, pict_->surface());
    program_ = std::make_unique<Program>(tee_ ? static_cast<Surface&>(*tee_) : pict_->surface(),
                                         static_cast<Port&>(*this));
    BuildControls();
    program_->Load();
    combo1_->setCurrentIndex(program_->Shows().comboIndex);
}

Form1::~Form1() { Busy(false); }

void Form1::BuildControls() {
    setObjectName("Form1");
    setFixedSize(kClientArea);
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
        QPushButton* b = MakeButton(parents[Index(design.parent)], design.name, design.caption, design.geometry,
                                    design.points);
        connect(b, &QPushButton::clicked, this, [this, click = design.click] { ((*program_).*click)(); });
        if (design.click == &Program::PlotPoints) command1_ = b;
        if (design.click == &Program::Print) b->setToolTip(Q(text::kPrintTip).replace(QChar('\r'), QChar('\n')));
    }
    for (const KindDescriptor& kind : Kinds()) {
        const Rect& r = kind.place;
        QPushButton* b = MakeButton(parents[Index(Parent::Frame2)], kind.button, kind.caption, {r.x, r.y, r.w, r.h}, 9);
        connect(b, &QPushButton::clicked, this, [this, k = kind.kind] { program_->AddGraph(k); });
    }

    option2_ = new QRadioButton(Q("線で描く"), parents[Index(Parent::Frame3)]);
    option2_->setObjectName("Option2");
    option2_->setGeometry(8, 24, 97, 25);
    option1_ = new QRadioButton(Q("点で描く"), parents[Index(Parent::Frame3)]);
    option1_->setObjectName("Option1");
    option1_->setGeometry(8, 48, 97, 25);
    for (QRadioButton* o : {option1_, option2_}) {
        o->setFont(MakeFont({12}));
        o->setBackgroundRole(QPalette::Window);  // buttons fill with the Button role otherwise
        SetColors(*o, kGreen, 0x000000);
    }
    option2_->setChecked(true);
    command1_->raise();  // the point button stands over the option captions

    SetColors(*MakeLabel(parents[Index(Parent::Frame1)], "Label2", Q("最大値"), {16, 88, 57, 19}, {14.25}), kGreen,
              0x000000);
    combo1_ = new QComboBox(parents[Index(Parent::Frame1)]);
    combo1_->setObjectName("Combo1");
    combo1_->setGeometry(24, 112, 81, 27);
    combo1_->setFont(MakeFont({14.25}));
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : text::kMaximumEntries) combo1_->addItem(Q(entry));
    combo1_->setMaxVisibleItems(combo1_->count());  // "50" without scrolling
    combo1_->setPalette(QPalette());

    label3_ = MakeLabel(this, "Label3", Q("ｙ"), {272, 16, 17, 17}, {12, true, true});
    SetColors(*label3_, kGreen, 0x000000);
    // Brief notices stand in the strip above the plane, clear of the title
    // and of the ｙ, and go by themselves.
    notice_ = MakeLabel(this, "Notice", QString(), kNoticePlace, {9, true});
    SetColors(*notice_, kGreen, 0x000000);
    notice_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    notice_->hide();
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(kNoticeTime);
    connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
    QLabel* title = MakeLabel(this, "Label1", Q("ズヒョロ"), {16, 0, 180, 31}, {20.25, true});
    // A plain black border, whatever the text colour; the text centred in height so the
    // glyphs of the installed font fit inside the designed height.
    title->setStyleSheet("QLabel { border: 1px solid black; }");
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A red a shade darker than pure, to stand out 3:1 from the green as a title must.
    SetColors(*title, kGreen, 0xE00000);

    pict_->move(5, 35);
    pict_->setAccessibleName(Q(text::kPlaneName));
    pict_->setFont(MakeFont({9}));
    SetColors(*pict_, kWhite, 0x000000);
    QLabel* x = MakeLabel(pict_, "Label4", Q("ｘ"), {520, 248, 17, 25}, {14.25, true, true});
    SetColors(*x, kWhite, 0x000000);
    label5_ = MakeLabel(pict_, "Label5", QString(), {8, 8, 0, 0}, {12, true});
    SetColors(*label5_, kWhite, 0x000000);
    label5_->hide();  // an empty name label would only hide the plane under it
    for (QLabel* l : {x, label5_}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    legend_ = std::make_unique<Legend>(pict_);

    // The other event bindings, each to one operation.
    connect(option1_, &QRadioButton::toggled, this, [this](bool on) { if (on) program_->ChoosePoints(); });
    connect(option2_, &QRadioButton::toggled, this, [this](bool on) { if (on) program_->ChooseLines(); });
    // Only the pupil's edits are typed maxima: text written from code never is.
    connect(combo1_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { program_->TypeMaximum(t.toStdString()); });
    connect(combo1_, &QComboBox::activated, this,
            [this] { program_->PickMaximum(combo1_->currentText().toStdString()); });
    connect(pict_, &Pict::MouseDown, this, [this](int b, float ux, float uy) { program_->PressOnPlane(b, ux, uy); });
    connect(pict_, &Pict::MouseMove, this, [this](int b, float ux, float uy) { program_->MoveOverPlane(b, ux, uy); });
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, [this] { program_->CopyPicture(); });
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] { program_->SavePicture(); });
    table_ = new TableWindow(*program_, this);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this), &QShortcut::activated, this,
            [this] { program_->ShowTable(); });
    connect(pict_, &Pict::Clicked, this, [this](QPoint at) {
        if (const int line = layout::LegendLineAt(at.x(), at.y()); line >= 0) program_->ClickLegend(line);
    });

    // Tab follows the layout from the top: drawing style, point button, the
    // graphs, erase, zoom, the maximum, print, exit.
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        QWidget* w = findChild<QWidget*>(name);
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
}

ParameterDialog& Form1::Dialog(GraphKind kind) {
    const auto k = static_cast<size_t>(kind);
    if (!dialogs_[k]) dialogs_[k] = new ParameterDialog(DescriptorOf(kind), *program_, this);
    return *dialogs_[k];
}

// Writes the text without raising a typed change, keeping the caret where
// the pupil types (counted from the end of the text, which the rewrite
// leaves alone).
void Form1::SetComboText(const std::string& text) {
    QLineEdit* edit = combo1_->lineEdit();
    const QString now = Q(text);
    if (edit->text() == now) return;
    const int fromEnd = static_cast<int>(edit->text().size()) - edit->cursorPosition();
    edit->setText(now);
    edit->setCursorPosition(std::max(0, static_cast<int>(now.size()) - fromEnd));
}

// ---- The port --------------------------------------------------------------

void Form1::ViewChanged() {
    const View& v = program_->Shows();
    setWindowTitle(Q(v.caption));
    SetComboText(v.comboText);
    {
        const QSignalBlocker b1(option1_), b2(option2_);
        (v.linesChosen ? option2_ : option1_)->setChecked(true);
    }
    command1_->setText(Q(v.point.caption));
    command1_->setEnabled(v.point.enabled);
    command1_->setVisible(v.point.visible);
    legend_->Show(v.legend);
    if (pict_->accessibleDescription() != Q(v.planeText)) {
        pict_->setAccessibleDescription(Q(v.planeText));
        // Told, so that a screen reader on the surface reads it again.
        QAccessibleEvent changed(pict_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    table_->Show(v, v.tableShown ? program_->Table() : ValueTable{});
    if (v.name.empty()) {
        label5_->hide();
    } else if (label5_->text() != Q(v.name) || label5_->isHidden()) {
        label5_->setText(Q(v.name));
        label5_->adjustSize();
        label5_->show();
    }
}

void Form1::ShowWarning(std::string_view text, std::string_view title) { ui_.ShowWarning(text, title); }

void Form1::AskText(std::string_view prompt, std::string_view title, std::function<void(const std::string&)> answer) {
    answer(ui_.AskText(prompt, title));
}

void Form1::OpenDialog(GraphKind kind) { Dialog(kind).ShowModal(); }

void Form1::CloseDialog(GraphKind kind) {
    if (ParameterDialog* d = dialogs_[static_cast<size_t>(kind)]) d->hide();
}

void Form1::Beep() { ui_.Beep(); }

void Form1::Busy(bool on) {
    if (on == busy_) return;
    busy_ = on;
    // The window goes on answering: the arrow with the busy mark, not the wait cursor.
    if (on) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void Form1::ShowInfo(std::string_view text, std::string_view title, std::function<void()> closed) {
    ui_.ShowInfo(text, title);
    closed();
}

void Form1::Notify(std::string_view text) {
    notice_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    notice_->show();
    noticeTimer_->start();
}

// Answers from the print system and the disk can come after the window has gone.
void Form1::FindPrinter(std::function<void(const PrinterSearch&)> found) { ui_.FindPrinter(Guarded(std::move(found))); }

void Form1::PrintPage(const std::string& printer, const std::string& name, std::function<void(const Outcome&)> done) {
    ui_.PrintPage(*this, printer, name, Guarded(std::move(done)));
}

void Form1::SavePage(const std::string& suggestedName, const std::string& name,
                     std::function<void(const Outcome&)> done) {
    ui_.SavePage(*this, suggestedName, name, Guarded(std::move(done)));
}

// The desktop's clipboard takes a picture without a word of refusal.
void Form1::CopyPicture(std::function<void(const Outcome&)> done) {
    ui_.CopyPicture(Picture(*pict_, *label3_));
    done({});
}

void Form1::SavePicture(const std::string& suggestedName, std::function<void(const Outcome&)> done) {
    ui_.SavePicture(Picture(*pict_, *label3_), suggestedName, Guarded(std::move(done)));
}

void Form1::CopyText(const std::string& text, std::function<void(const Outcome&)> done) {
    ui_.CopyText(text);
    done({});
}

void Form1::Quit() { ui_.Quit(); }

// The window stays until the program ends, which may wait for a save or a
// print on its way.
void Form1::closeEvent(QCloseEvent* event) {
    event->ignore();
    program_->Quit();
}

}  // namespace zu
