#include "entry/TableWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "program/Layout.h"
#include "program/Texts.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// At most this many pixels tall; more rows scroll.
constexpr int kTallest = 460;
// The width the lines under the table would have.
constexpr int kReadoutWidth = 380;
// A picked row stands out, its text still 4.5:1 and more.
const QColor kPicked(0xFF, 0xEE, 0xAA);

// Lines of text in their colours, escaped.
QString Lines(const std::vector<Readout>& lines) {
    QStringList out;
    for (const Readout& r : lines)
        out << QString("<span style=\"color:%1\">%2</span>").arg(ToQColor(r.color).name(), Q(r.text).toHtmlEscaped());
    return out.join("<br>");
}

QString Spoken(const std::vector<Readout>& lines) {
    QString out;
    for (const Readout& r : lines) out += Q(r.spoken);
    return out;
}

}  // namespace

// ---- The model ----------------------------------------------------------------

bool TableModel::Set(const ValueTable& table) {
    if (table == table_) return false;
    beginResetModel();
    table_ = table;
    endResetModel();
    return true;
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.columns.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const TableRow& row = table_.rows[static_cast<size_t>(index.row())];
    const auto column = static_cast<size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole: return Q(row.y[column]);
    // Both headers in the cell's name, a fraction said as one ("3 分の 4"):
    // Qt 6.4 gives a screen reader on Linux no header cells of a cell.
    case Qt::AccessibleTextRole:
        return Q("x が " + row.spokenX + " のとき、" + table_.columns[column].spokenHeading + " は " + row.spokenY[column]);
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole: return row.picked ? QVariant(QBrush(kPicked)) : QVariant();
    default: return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount()) return {};
        const TableRow& row = table_.rows[static_cast<size_t>(section)];
        if (role == Qt::DisplayRole) return Q(row.x);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole && row.picked) return QBrush(kPicked);
        return {};
    }
    if (section < 0 || section >= columnCount()) return {};
    const TableColumn& c = table_.columns[static_cast<size_t>(section)];
    switch (role) {
    case Qt::DisplayRole: return Q(c.heading);
    case Qt::AccessibleTextRole: return Q(c.spokenHeading);
    case Qt::ForegroundRole: return QBrush(ToQColor(c.textColor));
    case kGraphColorRole: return ToQColor(c.color);
    // The heading's colour was chosen to read on white.
    case Qt::BackgroundRole: return QBrush(ToQColor(kTableBackground));
    case Qt::FontRole: {
        QFont f = MakeFont({10.5, true});
        f.setUnderline(section == table_.marked);
        return f;
    }
    default: return {};
    }
}

// ---- The window -------------------------------------------------------------------

namespace {

// The column headings with a stroke of each graph's own colour under the
// formula: the headings' shades that read on white come close for twins
// (olive and yellow), the graphs' colours do not.
class StrokedHeader : public QHeaderView {
public:
    StrokedHeader() : QHeaderView(Qt::Horizontal) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override {
        QHeaderView::paintSection(painter, rect, section);
        const QVariant c = model() ? model()->headerData(section, orientation(), TableModel::kGraphColorRole) : QVariant();
        if (!c.isValid() || rect.width() < 12) return;
        painter->save();
        painter->setClipping(false);  // the style's heading leaves a clip of its own behind
        painter->fillRect(QRect(rect.left() + 4, rect.bottom() - 3, rect.width() - 8, 3), c.value<QColor>());
        painter->restore();
    }
};

}  // namespace

TableWindow::TableWindow(Program& program, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      program_(program) {
    setObjectName("Table");
    setWindowTitle(QString::fromUtf8(text::kTableTitle));
    setFont(MakeFont({10.5}));
    view_ = new QTableView(this);
    view_->setObjectName("TableView");
    view_->setAccessibleName(QString::fromUtf8(text::kTableTitle));
    view_->setHorizontalHeader(new StrokedHeader);
    view_->setModel(&model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    view_->setTabKeyNavigation(false);
    view_->verticalHeader()->setFont(MakeFont({10.5, true}));
    // Rows as tall as their text needs, so that more of them are in sight.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(QFontMetrics(MakeFont({10.5, true})).height() + 6);
    view_->installEventFilter(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 4);
    box->addWidget(view_, 1);
    // Under the table: what picking rows does, the changes between them, 交点.
    auto label = [this, box](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setWordWrap(true);
        l->setTextFormat(Qt::RichText);
        l->setContentsMargins(6, 2, 6, 2);
        l->setFont(MakeFont({10.5}));
        box->addWidget(l);
        return l;
    };
    help_ = label("PickHelp");
    changes_ = label("Changes");
    // 交点, and beside it 音で聞く: the marked graph heard, for a pupil
    // without the plane's keys (on a touch screen).
    auto* buttons = new QWidget(this);
    auto* side = new QHBoxLayout(buttons);
    side->setContentsMargins(0, 0, 0, 0);
    crossingsButton_ = new QPushButton(QString::fromUtf8(text::kCrossingsButton), buttons);
    crossingsButton_->setObjectName("Crossings");
    crossingsButton_->setCheckable(true);
    crossingsButton_->setFocusPolicy(Qt::StrongFocus);
    connect(crossingsButton_, &QPushButton::clicked, this, [this] { program_.ToggleCrossings(); });
    auto* sound = new QPushButton(QString::fromUtf8(text::kSoundButton), buttons);
    sound->setObjectName("Sound");
    sound->setFocusPolicy(Qt::StrongFocus);
    connect(sound, &QPushButton::clicked, this, [this] { program_.PlayGraph(); });
    side->addWidget(crossingsButton_);
    side->addWidget(sound);
    box->addWidget(buttons, 0, Qt::AlignLeft);
    box->setSpacing(2);
    crossings_ = label("CrossingList");
    // A row picked by a click; Shift+click takes the other end.
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& at) {
        const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
        program_.PickRow(at.row(), shift ? PickBy::ShiftClick : PickBy::Click);
    });
    connect(view_->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
        program_.PickRow(row, shift ? PickBy::ShiftClick : PickBy::Click);
    });
    // The x column's heading stands in the corner above the x values.
    corner_ = new QLabel(QString::fromUtf8(text::kTableX), view_);
    corner_->setAlignment(Qt::AlignCenter);
    corner_->setFont(MakeFont({10.5, true}));
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QHeaderView* h : {view_->horizontalHeader(), view_->verticalHeader()})
        connect(h, &QHeaderView::geometriesChanged, this, &TableWindow::PlaceCorner);
}

// The view's headers still change as it goes, after this window has.
TableWindow::~TableWindow() {
    for (QHeaderView* h : {view_->horizontalHeader(), view_->verticalHeader()}) disconnect(h, nullptr, this, nullptr);
}

void TableWindow::Show(const View& view, const ValueTable& table) {
    if (!view.tableShown) {
        hide();
        return;
    }
    ensurePolished();
    const bool columnsChanged = table.columns.size() != model_.Table().columns.size();
    const bool markChanged = table.marked != model_.Table().marked;
    // New values (a zoom) may be wider, and a reset of the model drops the
    // selection; the view scrolls to a mark only when it is new.
    const QModelIndex current = view_->currentIndex();
    if (model_.Set(table)) {
        view_->resizeColumnsToContents();
        // The reset of the model drops the current cell: the keys go on from where they were.
        if (current.isValid() && current.row() < model_.rowCount() && current.column() < model_.columnCount())
            view_->selectionModel()->setCurrentIndex(model_.index(current.row(), current.column()),
                                                     QItemSelectionModel::NoUpdate);
        Mark(table.marked, markChanged || !isVisible());
    } else if (!isVisible()) {
        Mark(table.marked, true);
    }
    // As many lines under the table as before, or the window grows or shrinks for them.
    const std::array<size_t, 3> under{table.changes.size(), table.crossingsShown ? 1u : 0u, table.crossings.size()};
    const bool underChanged = under != under_;
    under_ = under;
    ShowReadouts(table);
    if (columnsChanged || underChanged || !isVisible()) FitSize();
    if (!isVisible() || view.tableAsked != asked_) {
        show();
        raise();
        activateWindow();
        view_->setFocus();
    }
    asked_ = view.tableAsked;
}

// The marked column selected (a screen reader says so), and brought into sight.
void TableWindow::Mark(int column, bool bringIntoSight) {
    if (column < 0 || model_.rowCount() == 0) {
        view_->clearSelection();
        return;
    }
    // Selected without moving the current cell, which would scroll the view.
    const QItemSelection cells(model_.index(0, column), model_.index(model_.rowCount() - 1, column));
    view_->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Columns);
    if (bringIntoSight) view_->scrollTo(model_.index(0, column));
}

// The whole table where it fits: every column, and as many rows as the
// screen leaves room for.
void TableWindow::FitSize() {
    const bool shown = isVisible();
    const int frame = 2 * view_->frameWidth();
    const int rows = view_->verticalHeader()->length() + view_->horizontalHeader()->sizeHint().height();
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int tableHeight = std::min(kTallest, rows + frame);
    const int scroll = rows + frame > tableHeight ? view_->verticalScrollBar()->sizeHint().width() : 0;
    int w = view_->verticalHeader()->sizeHint().width() + view_->horizontalHeader()->length() + frame + scroll;
    QWidget* owner = parentWidget();
    const QRect o = owner ? owner->frameGeometry() : QRect();
    const int right = room.right() - o.right() - 16, left = o.left() - room.left() - 16;
    // Wide enough for a line under the table to wrap only once or twice,
    // where the screen has that room beside the main window.
    if (std::max(right, left) >= kReadoutWidth) w = std::max(w, kReadoutWidth);
    w = std::clamp(w, 160, room.width() - 16);
    // What stands under the table comes on top, each line as tall as it wraps at that width.
    int under = layout()->contentsMargins().bottom();
    for (QWidget* part : {static_cast<QWidget*>(help_), static_cast<QWidget*>(changes_),
                          static_cast<QWidget*>(crossingsButton_), static_cast<QWidget*>(crossings_)}) {
        if (!part->isVisibleTo(this)) continue;
        under += layout()->spacing() + (part->hasHeightForWidth() ? part->heightForWidth(w) : part->sizeHint().height());
    }
    int h = std::min(tableHeight + under, room.height() - 40);
    // Where the screen has room first: beside the main window, right or
    // left; else below it; else beside it narrowed to the room, with a scroll
    // bar. Only where the screen has none of that, over the plane's left part,
    // clear of the legend, the buttons and the combo box. Once shown it stays
    // where the pupil put it (its title moves it).
    if (!owner || shown) {
        resize(w, h);
        return;
    }
    const QRect frameAround = frameGeometry().isValid() && frameGeometry().width() > width()
                                  ? frameGeometry() : QRect(0, 0, width() + 16, height() + 40);
    const int frameW = frameAround.width() - width(), frameH = frameAround.height() - height();
    const int rightRoom = room.right() - o.right() - 8 - frameW, leftRoom = o.left() - room.left() - 8 - frameW;
    const int belowRoom = room.bottom() - o.bottom() - 8 - frameH;
    constexpr int kEnough = 200;  // a few columns, a few rows
    QPoint at;
    if (w <= rightRoom) {
        at = {o.right() + 8, o.top()};
    } else if (w <= leftRoom) {
        at = {o.left() - 8 - w - frameW, o.top()};
    } else if (belowRoom >= std::min(h, kEnough)) {
        w = std::min(w, room.width() - 16 - frameW);
        h = std::min(h, belowRoom);
        at = {std::clamp(o.left(), room.left(), room.right() - w - frameW), o.bottom() + 8};
    } else if (std::max(rightRoom, leftRoom) >= kEnough) {
        w = std::max(rightRoom, leftRoom);
        at = rightRoom >= leftRoom ? QPoint(o.right() + 8, o.top()) : QPoint(o.left() - 8 - w - frameW, o.top());
    } else {
        at = owner->mapToGlobal(QPoint(layout::kPict.x + 4, layout::kPict.y + 4));
        w = std::min(w, layout::kLegendY.x - 12 - frameW);
        h = std::min(h, layout::kPict.h - 8 - frameH);
    }
    resize(w, h);
    move(std::max(room.left(), at.x()), std::max(room.top(), at.y()));
}

void TableWindow::ShowReadouts(const ValueTable& table) {
    help_->setText(Q(table.pickHelp).toHtmlEscaped());
    help_->setVisible(!table.pickHelp.empty());
    changes_->setText(Lines(table.changes));
    changes_->setAccessibleName(Spoken(table.changes));
    changes_->setVisible(!table.changes.empty());
    crossingsButton_->setChecked(table.crossingsShown);
    crossings_->setText(Lines(table.crossings));
    crossings_->setAccessibleName(Spoken(table.crossings));
    crossings_->setVisible(table.crossingsShown);
}

void TableWindow::PlaceCorner() {
    const int f = view_->frameWidth();
    corner_->setGeometry(f, f, view_->verticalHeader()->width(), view_->horizontalHeader()->height());
    corner_->raise();
}

void TableWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    program_.CloseTable();
}

void TableWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        program_.CloseTable();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Ctrl+C copies the whole table, not the view's current cell alone, nor
// the picture (the main window's shortcut reaches its tool windows).
bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            program_.CopyTable();
            return true;
        }
        // Space picks the current row: on one row, then on another.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            const QModelIndex at = view_->currentIndex();
            program_.PickRow(at.isValid() ? at.row() : 0, PickBy::Step);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zu
