#include "entry/TableWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "program/Texts.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// At most this many pixels tall; more rows scroll.
constexpr int kTallest = 460;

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
    switch (role) {
    case Qt::DisplayRole: return Q(row.y[static_cast<size_t>(index.column())]);
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount()) return {};
        if (role == Qt::DisplayRole) return Q(table_.rows[static_cast<size_t>(section)].x);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (section < 0 || section >= columnCount()) return {};
    const TableColumn& c = table_.columns[static_cast<size_t>(section)];
    switch (role) {
    case Qt::DisplayRole: return Q(c.heading);
    case Qt::ForegroundRole: return QBrush(ToQColor(c.textColor));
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

TableWindow::TableWindow(Program& program, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      program_(program) {
    setObjectName("Table");
    setWindowTitle(QString::fromUtf8(text::kTableTitle));
    setFont(MakeFont({10.5}));
    view_ = new QTableView(this);
    view_->setObjectName("TableView");
    view_->setAccessibleName(QString::fromUtf8(text::kTableTitle));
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
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(view_);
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
    if (model_.Set(table)) {
        view_->resizeColumnsToContents();
        Mark(table.marked, markChanged || !isVisible());
    } else if (!isVisible()) {
        Mark(table.marked, true);
    }
    if (columnsChanged || !isVisible()) FitSize();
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
    const int h = std::min(kTallest, rows + frame);
    const int scroll = rows + frame > h ? view_->verticalScrollBar()->sizeHint().width() : 0;
    const int w = view_->verticalHeader()->sizeHint().width() + view_->horizontalHeader()->length() + frame + scroll;
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::clamp(w, 160, room.width() - 16), h);
    // Beside the main window, right or left, where the screen has room; else
    // at the screen's right edge. Once shown it stays where the pupil put it.
    if (QWidget* owner = parentWidget(); owner && !shown) {
        const QRect o = owner->frameGeometry();
        int x = room.right() - width() - 8;
        if (o.right() + 8 + width() <= room.right()) {
            x = o.right() + 8;
        } else if (o.left() - 8 - width() >= room.left()) {
            x = o.left() - 8 - width();
        }
        move(std::max(room.left(), x), std::max(room.top(), o.top()));
    }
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
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zu
