#include "entry/Controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <string>

#include "program/Kinds.h"
#include "program/Texts.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

constexpr Color kGreen = 0x00FF00;
constexpr Color kBlue = 0x0000FF;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
// A red a shade darker than pure, to stand out 3:1 from the green as a title must.
constexpr Color kTitleRed = 0xE00000;

QRect ToQRect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }
QString Q(const char* s) { return QString::fromUtf8(s); }

// The object name given here is also the key by which LayOutWindow finds a button for the Tab
// order, so it must match the layout's spelling. `at` is measured from the owner's corner, not the
// window's.
QPushButton* MakeButton(QWidget* owner, const char* name, const char* caption, const Rect& at, double points,
                        bool wraps = false) {
    QPushButton* b = wraps ? new WrapButton(Q(caption), owner) : new QPushButton(Q(caption), owner);
    b->setObjectName(name);
    b->setGeometry(ToQRect(at));
    b->setFont(MakeFont({points}));
    b->setAutoDefault(false);
    ClickOnReturn(*b);
    b->setPalette(QPalette());  // buttons keep the system's colours
    return b;
}

using Frames = std::map<std::string, QWidget*>;

// Maps each frame's name to its widget. The window is an entry too, so a control can stand
// directly on it. Lookups use at(), which throws on a name that is not in the map.
Frames MakeFrames(QWidget& window) {
    Frames frames{{"", &window}};
    for (const layout::FramePlace& design : layout::kFrames) {
        auto* frame = new FrameBox(Q(design.caption), &window);
        frame->setObjectName(design.name);
        frame->setGeometry(ToQRect(design.at));
        frame->setFont(MakeFont({12, true}));
        SetColors(*frame, kGreen, kBlue);
        frames[design.name] = frame;
    }
    return frames;
}

void MakeButtons(const Frames& frames, Controls& c) {
    for (const layout::ButtonPlace& design : layout::kButtons) {
        QPushButton* b =
            MakeButton(frames.at(design.frame), design.name, design.caption, design.at, design.points, design.wraps);
        c.buttons.emplace_back(design.action, b);
        if (design.action == layout::Action::PlotPoints) c.point = b;
        if (design.action == layout::Action::Print) {
            QString tip = Q(text::kPrintTip) + "\r" + Q(text::kShareTip);
            b->setToolTip(tip.replace(QChar('\r'), QChar('\n')));
        }
    }
    for (const KindDescriptor& kind : Kinds())
        c.kinds.emplace_back(kind.kind, MakeButton(frames.at(layout::kKindsFrame), kind.button, kind.caption, kind.place, 9));
}

void MakeOptions(const Frames& frames, Controls& c) {
    for (const layout::OptionPlace& design : layout::kOptions) {
        // Radio buttons with the same parent exclude each other in Qt, so both must stay in one
        // frame for a choice of one to clear the other.
        auto* o = new QRadioButton(Q(design.caption), frames.at("Frame3"));
        o->setObjectName(design.name);
        o->setGeometry(ToQRect(design.at));
        o->setFont(MakeFont({layout::kOptionPoints}));
        o->setBackgroundRole(QPalette::Window);  // buttons fill with the Button role otherwise
        SetColors(*o, kGreen, kBlack);
        (design.lines ? c.lines : c.points) = o;
    }
    c.lines->setChecked(true);
    c.point->raise();  // the point button stands over the option captions
}

QComboBox* MakeMaximum(QWidget* frame) {
    QLabel* caption = MakeLabel(frame, "Label2", Q("最大値"), ToQRect(layout::kMaximumLabel), {layout::kMaximumPoints});
    SetColors(*caption, kGreen, kBlack);
    auto* combo = new QComboBox(frame);
    // Its caption names it: on Linux Qt gives a combo box its text as its
    // name, and a screen reader takes the label it is labelled by.
    caption->setBuddy(combo);
    combo->setObjectName("Combo1");
    combo->setGeometry(ToQRect(layout::kCombo));
    combo->setFont(MakeFont({layout::kMaximumPoints}));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : text::kMaximumEntries) combo->addItem(Q(entry));
    combo->setMaxVisibleItems(combo->count());  // "50" without scrolling
    combo->setPalette(QPalette());
    combo->lineEdit()->setAccessibleName(Q("最大値"));
    return combo;
}

// The ｙ, notice and title are children of the window, the ｘ and name label children of `pict`;
// each rectangle is measured from its own parent.
void MakeCaptions(QWidget& window, QWidget& pict, Controls& c) {
    c.yLabel = MakeLabel(&window, "Label3", Q("ｙ"), ToQRect(layout::kYLabel), {12, true, true});
    SetColors(*c.yLabel, kGreen, kBlack);
    // Brief notices stand in the strip above the plane, clear of the title
    // and of the ｙ, and go by themselves.
    c.notice = MakeLabel(&window, "Notice", QString(), ToQRect(layout::kNotice), {9, true});
    SetColors(*c.notice, kGreen, kBlack);
    c.notice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c.notice->hide();
    QLabel* title = MakeLabel(&window, "Label1", Q("ズヒョロ"), ToQRect(layout::kTitle), {20.25, true});
    // A plain black border, whatever the text colour; the text centred in height so the
    // glyphs of the installed font fit inside the designed height.
    title->setStyleSheet("QLabel { border: 1px solid black; }");
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetColors(*title, kGreen, kTitleRed);
    QLabel* x = MakeLabel(&pict, "Label4", Q("ｘ"), ToQRect(layout::kXLabel), {14.25, true, true});
    SetColors(*x, kWhite, kBlack);
    c.name = MakeLabel(&pict, "Label5", QString(), {layout::kNameLabel.x, layout::kNameLabel.y, 0, 0}, {12, true});
    SetColors(*c.name, kWhite, kBlack);
    c.name->hide();  // an empty name label would only hide the plane under it
    // Mouse events over these two labels go to the drawing surface beneath, so they leave no dead
    // spots on the plane.
    for (QLabel* l : {x, c.name}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace

Controls LayOutWindow(QWidget& window, QWidget& pict) {
    window.setObjectName("Form1");
    // Positions are absolute pixels, with no layout manager to move anything, so the size is
    // fixed.
    window.setFixedSize(layout::kWindow.x, layout::kWindow.y);
    window.setFont(MakeFont({9, true}));
    SetColors(window, kGreen);
    Controls c;
    const Frames frames = MakeFrames(window);
    MakeButtons(frames, c);
    MakeOptions(frames, c);
    c.maximum = MakeMaximum(frames.at("Frame1"));
    // Only the position is set here; the surface's parent and size are left as the caller made
    // them.
    pict.move(layout::kPict.x, layout::kPict.y);
    pict.setAccessibleName(Q(text::kPlaneName));
    pict.setFont(MakeFont({9}));
    SetColors(pict, kWhite, kBlack);
    MakeCaptions(window, pict, c);
    QWidget* previous = nullptr;
    // Links neighbours pairwise: for names A, B, C it sets A to B, then B to C, and the first name
    // is only remembered. Every name in the table must be the object name of a widget under the
    // window.
    for (const char* name : layout::kTabOrder) {
        QWidget* w = window.findChild<QWidget*>(name);
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    return c;
}

}  // namespace zu
