#include "entry/ParameterDialog.h"

#include <QKeyEvent>
#include <algorithm>
#include <QPushButton>
#include <QTimer>

#include "state/NumberText.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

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

constexpr QPoint kPlace{94, 102};

}  // namespace

ParameterDialog::ParameterDialog(const DialogDesign& design, Module1& m, QWidget* parent)
    // A fixed frame with a close button only: minimising a modal dialog
    // would hide the whole program with it.
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      design_(design),
      m_(m) {
    setObjectName(design.name);
    setWindowTitle(QString::fromUtf8(design.caption));
    setFixedSize(design.inside);
    setFont(MakeFont({9}));
    SetColors(*this, kDialogBackground);
    // A formula line (a label and the pieces that follow it) that the
    // installed font makes wider than designed moves left to clear the boxes.
    std::vector<QLabel*> line;
    auto fitLine = [&] {
        if (line.size() < 2) return;
        int limit = design.inside.width();
        for (const DialogBox& b : design.boxes)
            if (b.geometry.top() < line.back()->geometry().bottom()) limit = std::min(limit, b.geometry.left() - 4);
        const int excess = std::min(line.back()->geometry().right() + 1 - limit, line.front()->x() - 2);
        if (excess > 0)
            for (QLabel* l : line) l->move(l->x() - excess, l->y());
    };
    for (const DialogLabel& l : design.labels) {
        QLabel* label = MakeLabel(this, l.name, QString::fromUtf8(l.text), QRect(l.at, QSize(1, 1)),
                                  l.points > 0 ? FontStyle{l.points} : FontStyle{9});
        SetColors(*label, kDialogBackground, l.color);
        label->adjustSize();
        if (l.gapAfterPrevious && !line.empty()) {
            label->move(line.back()->geometry().right() + 1 + *l.gapAfterPrevious, l.at.y());
        } else {
            fitLine();
            line.clear();
        }
        line.push_back(label);
    }
    fitLine();
    if (design.fractionBar) {
        auto* bar = new QWidget(this);
        bar->setObjectName("Line1");
        bar->setGeometry(*design.fractionBar);
        SetColors(*bar, 0xFFFF00);
    }
    for (const DialogBox& b : design.boxes) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("Text%1").arg(b.coefficient + 1));
        box->setGeometry(b.geometry);
        box->setFont(MakeFont({14.25}));
        box->setText("1");
        // The narrow boxes keep no margin of their own inside the frame, so
        // that a text like -0.25 fits; one left shows its start, sign and all.
        box->setTextMargins(-1, 0, -1, 0);
        connect(box, &QLineEdit::editingFinished, box, [box] { box->setCursorPosition(0); });
        box->installEventFilter(this);
        boxes_.push_back(box);
    }
    QPushButton* ok = MakeButton(this, "Command1", "ＯＫ", design.ok);
    QPushButton* cancel = MakeButton(this, "Command2", "Ｃａｎｃｅｌ", design.cancel);
    connect(ok, &QPushButton::clicked, this, &ParameterDialog::Ok);
    connect(cancel, &QPushButton::clicked, this, &ParameterDialog::Cancel);
    for (size_t i = 1; i < design.tabOrder.size(); ++i) {
        setTabOrder(findChild<QWidget*>(design.tabOrder[i - 1]), findChild<QWidget*>(design.tabOrder[i]));
    }
}

void ParameterDialog::ShowModal() {
    // The same place every time, over the plane's upper left: the inside
    // stands where the design puts it from the main window's corner.
    if (QWidget* owner = parentWidget()) setGeometry(QRect(owner->mapToGlobal(kPlace), size()));
    exec();
}

float& ParameterDialog::Coefficient(int index) {
    switch (index) {
    case 0: return m_.coefA;
    case 1: return m_.coefB;
    case 2: return m_.coefC;
    default: return m_.coefD;
    }
}

void ParameterDialog::WriteRow() {
    GraphRow& row = m_.graphTable[static_cast<size_t>(m_.graphCount)];
    row[col::kind] = Cell(design_.kind);
    for (const DialogBox& b : design_.boxes) row[static_cast<size_t>(col::a + b.coefficient)] = Coefficient(b.coefficient);
    row[col::mode] = Cell(m_.drawMode);
}

void ParameterDialog::Prepare() {
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(QString::fromStdString(PlainNumberText(Coefficient(design_.boxes[i].coefficient))));
    boxes_.front()->setFocus();
    boxes_.front()->selectAll();
    m_.dialogCancelled = 1;
    // The add command opens no dialog with ten graphs; refuse to write past the table anyway.
    if (m_.graphCount >= kMaxGraphs) return;
    WriteRow();
    ++m_.graphCount;
    open_ = true;
}

void ParameterDialog::Ok() {
    if (!open_) return;
    for (size_t i = 0; i < boxes_.size(); ++i)
        Coefficient(design_.boxes[i].coefficient) = ToFloat(ParseNumber(boxes_[i]->text().toStdString()));
    open_ = false;
    hide();
    --m_.graphCount;
    WriteRow();
    m_.dialogCancelled = 0;
    ++m_.graphCount;
}

void ParameterDialog::Cancel() {
    const bool wasOpen = open_;
    open_ = false;
    hide();
    if (!wasOpen) return;
    m_.dialogCancelled = 1;
    --m_.graphCount;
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
    if (!event->spontaneous()) Prepare();
}

void ParameterDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Closed by the frame or any other way but OK and Cancel: withdraw the row.
    if (!event->spontaneous() && open_) Cancel();
}

void ParameterDialog::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc act only in the coefficient boxes.
    if (IsEnter(event->key()) || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ParameterDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const auto it = std::find(boxes_.begin(), boxes_.end(), watched);
    if (it == boxes_.end()) return false;
    if (key == Qt::Key_Escape) {
        Cancel();
        return true;
    }
    if (IsEnter(key)) {
        if (it + 1 == boxes_.end()) {
            Ok();
        } else {
            (*(it + 1))->setFocus(Qt::TabFocusReason);
            (*(it + 1))->selectAll();  // typing replaces the default, as after Tab
        }
        return true;
    }
    return false;
}

}  // namespace zu
