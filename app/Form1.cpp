#include "app/Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <chrono>
#include <string>

#include "entry/Controls.h"
#include "entry/ParameterDialog.h"
#include "entry/ShareWindow.h"
#include "entry/TableWindow.h"
#include "program/Layout.h"
#include "toolkit/Accessible.h"
#include "toolkit/Pict.h"
#include "toolkit/Print.h"
#include "toolkit/Ui.h"

namespace zu {
namespace {

constexpr std::chrono::milliseconds kNoticeTime{2500};

QString Q(const std::string& s) { return QString::fromStdString(s); }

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
    // The first control of the Tab order, never 終了, which Return or Space would press.
    if (QWidget* first = findChild<QWidget*>(layout::kFirstFocus)) first->setFocus();
}

// The override cursor belongs to the application, so one still set would outlast the window.
Form1::~Form1() { Busy(false); }

TableWindow& Form1::table() {
    if (!table_) table_ = new TableWindow(*program_, this);
    return *table_;
}

void Form1::BuildControls() {
    const Controls c = LayOutWindow(*this, *pict_);
    command1_ = c.point, option1_ = c.points, option2_ = c.lines, combo1_ = c.maximum;
    label3_ = c.yLabel, label5_ = c.name, notice_ = c.notice;
    for (const auto& [action, b] : c.buttons)
        connect(b, &QPushButton::clicked, this, [this, a = action] { program_->Run(a); });
    for (const auto& [kind, b] : c.kinds)
        connect(b, &QPushButton::clicked, this, [this, k = kind] { program_->AddGraph(k); });
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(kNoticeTime);
    connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
    legend_ = std::make_unique<Legend>(pict_);
    announcer_ = new Announcer(this);
    const QRect p = pict_->geometry();
    const std::array<QRect, 4> bars{QRect(p.left() - 3, p.top() - 3, p.width() + 6, 2),
                                    QRect(p.left() - 3, p.bottom() + 2, p.width() + 6, 2),
                                    QRect(p.left() - 3, p.top() - 1, 2, p.height() + 2),
                                    QRect(p.right() + 2, p.top() - 1, 2, p.height() + 2)};
    for (size_t i = 0; i < bars.size(); ++i) {
        QWidget* bar = focusMark_[i] = new QWidget(this);
        bar->setObjectName("PictFocus");
        bar->setGeometry(bars[i]);
        bar->setAutoFillBackground(true);
        QPalette black = bar->palette();
        black.setColor(QPalette::Window, Qt::black);
        bar->setPalette(black);
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->hide();
    }
    connect(pict_, &Pict::FocusChanged, this, [this](bool in) {
        for (QWidget* bar : focusMark_) bar->setVisible(in);
        if (!in) program_->EndTrace();
    });
    // The plane's keys (the trace, H, Escape) by the names the program knows them by.
    connect(pict_, &Pict::KeyPressed, this, [this](const QString& key, bool shift, bool* taken) {
        *taken = program_->KeyOnPlane(key.toStdString(), shift);
    });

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
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this), &QShortcut::activated, this,
            [this] { program_->ShowTable(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this), &QShortcut::activated, this,
            [this] { program_->Share(pageAddress_); });
    connect(pict_, &Pict::Clicked, this, [this](QPoint at) {
        if (const int line = layout::LegendLineAt(at.x(), at.y()); line >= 0) program_->ClickLegend(line);
    });

}

ParameterDialog& Form1::Dialog(GraphKind kind) {
    const auto k = static_cast<size_t>(kind);
    // A dialog is made once per kind and reused; as a child of this window it is deleted by Qt.
    // The kind's value is the array index, so it must stay below kKindCount.
    if (!dialogs_[k]) dialogs_[k] = new ParameterDialog(DescriptorOf(kind), *program_, this);
    return *dialogs_[k];
}

// Writes the text without raising a typed change, keeping the caret where
// the pupil types (counted from the end of the text, which the rewrite
// leaves alone).
void Form1::SetComboText(const std::string& text) {
    QLineEdit* edit = combo1_->lineEdit();
    const QString now = Q(text);
    // setText moves the caret to the end, so an equal text is left untouched.
    if (edit->text() == now) return;
    // Example: in "1x2" with the caret after x, fromEnd is 3 - 2 = 1. If the text becomes "12",
    // the caret goes to 2 - 1 = 1, again just before the 2. A new text shorter than fromEnd puts
    // it at 0.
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
    // Its own pass runs to its end before anything else does: the button
    // keeps the keys for the next press, where a disabled one would pass
    // them on to 中１Ａ.
    if (v.point.enabled || focusWidget() != command1_) command1_->setEnabled(v.point.enabled);
    command1_->setVisible(v.point.visible);
    legend_->Show(v.legend);
    if (pict_->accessibleDescription() != Q(v.planeText)) {
        pict_->setAccessibleDescription(Q(v.planeText));
        // Told, so that a screen reader reads it again; not while the plane
        // has the focus, where Qt 6.4 sends Orca what it cannot read. The
        // announcement says what changed.
        if (!pict_->hasFocus()) {
            QAccessibleEvent changed(pict_, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
    if (v.saidCount != said_) {
        said_ = v.saidCount;
        if (v.saidSettling) announcer_->SayOnceSettled(Q(v.said));
        else announcer_->Say(Q(v.said));
    }
    // The table's window is made when it is first shown: a start does not wait for it.
    if (v.tableShown || table_) table().Show(v, v.tableShown ? program_->Table() : ValueTable{});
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
    // The answer runs before AskText returns, so the program is called back inside its own call.
    answer(ui_.AskText(prompt, title));
}

void Form1::OpenDialog(GraphKind kind) { Dialog(kind).ShowModal(); }

void Form1::CloseDialog(GraphKind kind) {
    // Reads the array directly, since Dialog() would create a dialog just to hide it.
    if (ParameterDialog* d = dialogs_[static_cast<size_t>(kind)]) d->hide();
}

void Form1::RefuseBox(GraphKind kind, int box, std::string_view why, std::string_view title) {
    ui_.ShowWarning(why, title);
    Dialog(kind).FocusBox(box);
}

void Form1::Beep() { ui_.Beep(); }

void Form1::Busy(bool on) {
    // Qt stacks override cursors. Without this test two Busy(true) calls would need two
    // Busy(false) calls to bring the normal cursor back.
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
    announcer_->Say(notice_->text());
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
    // Reported at once with a default Outcome; nothing is left waiting, so no guard is needed.
    done({});
}

void Form1::Play(const Sound& sound, std::function<void(const Outcome&)> done) { ui_.Play(sound, std::move(done)); }

void Form1::StopSound() { ui_.StopSound(); }

void Form1::ShowLink(const std::string& link, const QrCode& code) {
    if (!share_) share_ = new ShareWindow(this);
    share_->Show(link, code);
}

void Form1::OpenLink(const std::string& link) { program_->OpenLink(link); }

void Form1::Quit() { ui_.Quit(); }

// The window stays until the program ends, which may wait for a save or a
// print on its way.
void Form1::closeEvent(QCloseEvent* event) {
    // Qt would hide the window if the event stayed accepted.
    event->ignore();
    program_->Quit();
}

}  // namespace zu
