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
#include <map>
#include <string>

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
constexpr std::chrono::milliseconds kNoticeTime{2500};

QRect ToQRect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

QString Q(const char* s) { return QString::fromUtf8(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* MakeButton(QWidget* owner, const char* name, const char* caption, QRect geometry, double points,
                        bool wraps = false) {
    QPushButton* b = wraps ? new WrapButton(Q(caption), owner) : new QPushButton(Q(caption), owner);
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
    : QWidget(parent, kWindowFrame), ui_(ui), pict_(new Pict(this, {layout::kPict.w, layout::kPict.h})) {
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

    std::map<std::string, QWidget*> parents{{"", this}};
    for (const layout::FramePlace& design : layout::kFrames) {
        auto* frame = new FrameBox(Q(design.caption), this);
        frame->setObjectName(design.name);
        frame->setGeometry(ToQRect(design.at));
        frame->setFont(MakeFont({12, true}));
        SetColors(*frame, kGreen, kBlue);
        parents[design.name] = frame;
    }
    for (const layout::ButtonPlace& design : layout::kButtons) {
        QPushButton* b = MakeButton(parents.at(design.frame), design.name, design.caption, ToQRect(design.at),
                                    design.points, design.wraps);
        connect(b, &QPushButton::clicked, this, [this, action = design.action] { program_->Run(action); });
        if (design.action == layout::Action::PlotPoints) command1_ = b;
        if (design.action == layout::Action::Print) b->setToolTip(Q(text::kPrintTip).replace(QChar('\r'), QChar('\n')));
    }
    for (const KindDescriptor& kind : Kinds()) {
        QPushButton* b = MakeButton(parents.at(layout::kKindsFrame), kind.button, kind.caption, ToQRect(kind.place), 9);
        connect(b, &QPushButton::clicked, this, [this, k = kind.kind] { program_->AddGraph(k); });
    }

    for (const layout::OptionPlace& design : layout::kOptions) {
        auto* o = new QRadioButton(Q(design.caption), parents.at("Frame3"));
        o->setObjectName(design.name);
        o->setGeometry(ToQRect(design.at));
        o->setFont(MakeFont({layout::kOptionPoints}));
        o->setBackgroundRole(QPalette::Window);  // buttons fill with the Button role otherwise
        SetColors(*o, kGreen, 0x000000);
        (design.lines ? option2_ : option1_) = o;
    }
    option2_->setChecked(true);
    command1_->raise();  // the point button stands over the option captions

    SetColors(*MakeLabel(parents.at("Frame1"), "Label2", Q("最大値"), ToQRect(layout::kMaximumLabel),
                         {layout::kMaximumPoints}),
              kGreen, 0x000000);
    combo1_ = new QComboBox(parents.at("Frame1"));
    combo1_->setObjectName("Combo1");
    combo1_->setGeometry(ToQRect(layout::kCombo));
    combo1_->setFont(MakeFont({layout::kMaximumPoints}));
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : text::kMaximumEntries) combo1_->addItem(Q(entry));
    combo1_->setMaxVisibleItems(combo1_->count());  // "50" without scrolling
    combo1_->setPalette(QPalette());

    label3_ = MakeLabel(this, "Label3", Q("ｙ"), ToQRect(layout::kYLabel), {12, true, true});
    SetColors(*label3_, kGreen, 0x000000);
    // Brief notices stand in the strip above the plane, clear of the title
    // and of the ｙ, and go by themselves.
    notice_ = MakeLabel(this, "Notice", QString(), ToQRect(layout::kNotice), {9, true});
    SetColors(*notice_, kGreen, 0x000000);
    notice_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    notice_->hide();
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(kNoticeTime);
    connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
    QLabel* title = MakeLabel(this, "Label1", Q("ズヒョロ"), ToQRect(layout::kTitle), {20.25, true});
    // A plain black border, whatever the text colour; the text centred in height so the
    // glyphs of the installed font fit inside the designed height.
    title->setStyleSheet("QLabel { border: 1px solid black; }");
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A red a shade darker than pure, to stand out 3:1 from the green as a title must.
    SetColors(*title, kGreen, 0xE00000);

    pict_->move(layout::kPict.x, layout::kPict.y);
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

    QWidget* previous = nullptr;
    for (const char* name : layout::kTabOrder) {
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
