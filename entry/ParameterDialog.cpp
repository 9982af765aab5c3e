#include "entry/ParameterDialog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "program/Layout.h"
#include "program/Spoken.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

QRect ToQRect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }
QPoint ToQPoint(const Point& p) { return {p.x, p.y}; }

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QPoint at) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(QRect(at, QSize(57, 25)));
    // Enter in a box must never reach a button through the default-button route;
    // on the focused button itself it clicks it.
    b->setAutoDefault(false);
    b->setDefault(false);
    ClickOnReturn(*b);
    return b;
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The whole text selected, so that typing replaces it, with the caret at its
// start: a long coefficient shows its sign and leading digits.
void SelectFromStart(QLineEdit& box) {
    const int n = static_cast<int>(box.text().size());
    box.setSelection(n, -n);
}

// A coefficient box that, reached by Tab, selects its text from the start too.
class CoefficientBox : public QLineEdit {
public:
    explicit CoefficientBox(QWidget* parent) : QLineEdit(parent) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) SelectFromStart(*this);
    }
};

// Where the inside stands from the main window's corner: over the plane's upper left.
constexpr QPoint kPlace{layout::kDialogPlace.x, layout::kDialogPlace.y};

}  // namespace

ParameterDialog::ParameterDialog(const KindDescriptor& kind, Program& program, QWidget* parent)
    // A fixed frame with a close button only: minimising a modal dialog
    // would hide the whole program with it.
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      kind_(kind),
      program_(program) {
    LayOut();
}

void ParameterDialog::LayOut() {
    const DialogDesign& design = kind_.dialog;
    setObjectName(design.name);
    setWindowTitle(QString::fromUtf8(design.caption));
    // The formula's pieces are labels placed apart; a screen reader hears it whole.
    setAccessibleDescription(QString::fromStdString(DialogDescription(kind_)));
    setFixedSize(design.inside.x, design.inside.y);
    setFont(MakeFont({9}));
    SetColors(*this, kDialogBackground);
    // A formula line (a label and the pieces that follow it) that the
    // installed font makes wider than designed moves left to clear the boxes;
    // where even that leaves it touching a box (a wide fallback font), its
    // type is made smaller, a quarter point at a time, until it clears.
    std::vector<QLabel*> line;
    std::vector<int> gaps;  // each piece's gap after the one before it
    auto reflow = [&] {
        for (size_t i = 1; i < line.size(); ++i)
            line[i]->move(line[i - 1]->geometry().right() + 1 + gaps[i], line[i]->y());
    };
    auto excessOf = [&] {
        int limit = design.inside.x;
        const QRect last = line.back()->geometry();
        for (const DialogBox& b : design.boxes)
            if (b.geometry.y <= last.bottom() && b.geometry.y + b.geometry.h > last.top() && b.geometry.x > last.left())
                limit = std::min(limit, b.geometry.x - 4);
        return last.right() + 1 - limit;
    };
    auto fitLine = [&] {
        if (line.empty()) return;
        const int shift = std::min(excessOf(), line.front()->x() - 2);
        if (shift > 0)
            for (QLabel* l : line) l->move(l->x() - shift, l->y());
        while (excessOf() > 0) {
            bool smaller = false;
            for (QLabel* l : line) {
                QFont f = l->font();
                if (f.pointSizeF() - 0.25 < layout::kLegendSmallestPoints) continue;
                f.setPointSizeF(f.pointSizeF() - 0.25);
                l->setFont(f);
                l->adjustSize();
                smaller = true;
            }
            if (!smaller) break;
            reflow();
        }
    };
    for (const DialogLabel& l : design.labels) {
        QLabel* label = MakeLabel(this, l.name, QString::fromUtf8(l.text), QRect(ToQPoint(l.at), QSize(1, 1)),
                                  l.points > 0 ? FontStyle{l.points} : FontStyle{9});
        SetColors(*label, kDialogBackground, l.color);
        label->adjustSize();
        if (l.gapAfterPrevious && !line.empty()) {
            label->move(line.back()->geometry().right() + 1 + *l.gapAfterPrevious, l.at.y);
        } else {
            fitLine();
            line.clear();
            gaps.clear();
        }
        line.push_back(label);
        gaps.push_back(l.gapAfterPrevious.value_or(0));
    }
    fitLine();
    if (design.fractionBar) {
        auto* bar = new QWidget(this);
        bar->setObjectName("Line1");
        bar->setGeometry(ToQRect(*design.fractionBar));
        SetColors(*bar, 0xFFFF00);
    }
    for (const DialogBox& b : design.boxes) {
        auto* box = new CoefficientBox(this);
        box->setObjectName(QString("Text%1").arg(b.coefficient + 1));
        box->setAccessibleName(QString::fromStdString(BoxName(kind_, b.coefficient)));
        box->setGeometry(ToQRect(b.geometry));
        box->setFont(MakeFont({14.25}));
        box->setText("1");
        // The narrow boxes keep no margin of their own inside the frame, so
        // that a text like -0.25 fits; one left shows its start, sign and all.
        box->setTextMargins(-1, 0, -1, 0);
        connect(box, &QLineEdit::editingFinished, box, [box] { box->setCursorPosition(0); });
        box->installEventFilter(this);
        boxes_.push_back(box);
    }
    QPushButton* ok = MakeButton(this, "Command1", "ＯＫ", ToQPoint(design.ok));
    QPushButton* cancel = MakeButton(this, "Command2", "Ｃａｎｃｅｌ", ToQPoint(design.cancel));
    connect(ok, &QPushButton::clicked, this, [this] { program_.DialogOk(kind_.kind, Texts()); });
    connect(cancel, &QPushButton::clicked, this, [this] { program_.DialogCancel(kind_.kind); });
    for (size_t i = 1; i < design.tabOrder.size(); ++i)
        setTabOrder(findChild<QWidget*>(design.tabOrder[i - 1]), findChild<QWidget*>(design.tabOrder[i]));
}

std::vector<std::string> ParameterDialog::Texts() const {
    std::vector<std::string> texts;
    for (const QLineEdit* box : boxes_) texts.push_back(box->text().toStdString());
    return texts;
}

void ParameterDialog::ShowModal() {
    // The same place every time, over the plane's upper left.
    if (QWidget* owner = parentWidget()) setGeometry(QRect(owner->mapToGlobal(kPlace), size()));
    exec();
}

// Some window managers offer to minimise a dialog whatever its frame asks
// for, and take the whole program with it: it comes straight back.
void ParameterDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    QTimer::singleShot(0, this, [this] {
        if (QWidget* owner = parentWidget(); owner && owner->isMinimized()) owner->showNormal();
        showNormal();
        raise();
        activateWindow();
    });
}

void ParameterDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    const std::vector<std::string> texts = program_.DialogShown(kind_.kind);
    for (size_t i = 0; i < boxes_.size() && i < texts.size(); ++i) {
        boxes_[i]->setText(QString::fromStdString(texts[i]));
        boxes_[i]->setCursorPosition(0);
    }
    boxes_.front()->setFocus();
    SelectFromStart(*boxes_.front());
}

void ParameterDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Closed by the frame or any other way but OK and Cancel: the row is withdrawn.
    if (!event->spontaneous()) program_.DialogClosed(kind_.kind);
}

void ParameterDialog::keyPressEvent(QKeyEvent* event) {
    // Esc anywhere in the dialog is Cancel, as a pupil on keys alone expects;
    // Enter on a button clicks it and walks only the coefficient boxes.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        program_.DialogCancel(kind_.kind);
        return;
    }
    if (IsEnter(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ParameterDialog::FocusBox(int box) {
    if (box < 0 || box >= static_cast<int>(boxes_.size()) || !isVisible()) return;
    QLineEdit* refused = boxes_[static_cast<size_t>(box)];
    refused->setFocus(Qt::OtherFocusReason);
    SelectFromStart(*refused);
}

bool ParameterDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const auto it = std::find(boxes_.begin(), boxes_.end(), watched);
    if (it == boxes_.end()) return false;
    if (key == Qt::Key_Escape) {
        program_.DialogCancel(kind_.kind);
        return true;
    }
    if (IsEnter(key)) {
        const DialogStep step = program_.DialogEnter(kind_.kind, static_cast<int>(it - boxes_.begin()), Texts());
        if (!step.accepted && step.focus >= 0 && step.focus < static_cast<int>(boxes_.size())) {
            QLineEdit* next = boxes_[static_cast<size_t>(step.focus)];
            next->setFocus(Qt::TabFocusReason);
            SelectFromStart(*next);  // typing replaces the default, as after Tab
        }
        return true;
    }
    return false;
}

}  // namespace zu
