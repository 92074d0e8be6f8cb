/*
 * Shows the use-brush list as a column of row widgets and turns clicks, drags and drops into calls
 * on a host. syncUseBrushTableView builds the rows from table_, last entry first, so rows_ runs
 * from the bottom of the column up while the table reads downward. Selection and in-use state live
 * in the rows and are carried to matching new rows at a rebuild. Points given to the hit tests
 * have y growing upward, unlike Qt's. Reorders and outside drops reach the host after a short
 * delay.
 */
#include "ui/palettes/brushes/CLVUseBrushTableView.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "ui/palettes/brushes/CLVUseBrushView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace velloran {

namespace {

// Handing a reorder or a drop to the palette waits this long, so the drag ends first.
constexpr int kUseBrushDeferMs = 300;
constexpr double kUseBrushListMargin = 10;
// Row height as a share of the width: at width 200 a row is 50 high, and may grow to 300 where
// there is room.
constexpr double kUseBrushRowShare = 0.25;
constexpr double kUseBrushRowMostShare = 1.5;

} // namespace

CLVUseBrushTableView::CLVUseBrushTableView(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
}

// Flips Qt's y-down geometry: in a table 200 high, a row 50 high at y 10 gets origin y 140.
Rect CLVUseBrushTableView::rowFrame(const CLVUseBrushView *row) const
{
    const QRect g = row->geometry();
    return Rect(g.x(), height() - g.y() - g.height(), g.width(), g.height());
}

void CLVUseBrushTableView::syncUseBrushTableView()
{
    const std::vector<CLVUseBrushView *> old = rows_;
    rows_.clear();
    const double n = double(table_.size());
    const double w = width();
    double h = kUseBrushRowShare * w;
    // A negative viewport height counts as unset. Three rows at width 200 need 3 × 50 + 20 = 170;
    // with 470 of room each grows to (470 − 20) / 3 = 150, while a single row stops at 300.
    const double room = viewportHeight_ >= 0 ? viewportHeight_ : (parentWidget() ? parentWidget()->height() : height());
    if (n > 0 && room > n * h + 2 * kUseBrushListMargin)
        h = std::min((room - 2 * kUseBrushListMargin) / n, kUseBrushRowMostShare * w);
    const double total = 2 * kUseBrushListMargin + n * h;
    // Resized before the rows are placed, because their positions are counted from height().
    resize(int(w), int(std::ceil(total)));
    double y = kUseBrushListMargin;
    for (auto entry = table_.rbegin(); entry != table_.rend(); ++entry) {
        auto *row = new CLVUseBrushView(this, *entry);
        // State follows the brush, not the position, so a reordered row keeps its selection. The
        // first old row that matches supplies it.
        for (const CLVUseBrushView *before : old) {
            if (before->brushForBrushView()->targetMatches(**entry, true, true)) {
                row->setSelectedUseBrush(before->selectedUseBrush());
                row->setInUseUseBrush(before->inUseUseBrush());
                row->setDimmedNotInUseUseBrush(before->dimmedNotInUseUseBrush());
                break;
            }
        }
        // y up: the row's top edge lies at height − (y + h).
        row->setGeometry(0, int(std::lround(height() - y - h)), int(w), int(std::lround(h)));
        row->show();
        rows_.push_back(row);
        y += h;
    }
    // deleteLater keeps the old rows alive until control is back in the event loop, so a handler
    // of theirs still on the stack can finish.
    for (CLVUseBrushView *before : old)
        before->deleteLater();
    update();
}

void CLVUseBrushTableView::selectBrushes(const BrushList &brushes)
{
    std::optional<QRect> united;
    for (CLVUseBrushView *row : rows_) {
        bool selected = false;
        for (const std::shared_ptr<const CLVBrush> &brush : brushes)
            selected = selected || brush->targetMatches(*row->brushForBrushView(), true, false);
        row->setSelectedUseBrush(selected);
        row->update();
        if (selected)
            united = united ? united->united(row->geometry()) : row->geometry();
    }
    if (!united || united->height() <= 0)
        return;
    // The bar moves only when the selected rows are not wholly in view, and then centres them: a
    // middle at 350 in a viewport 200 high sets it to 250.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            const int top = scroll->verticalScrollBar()->value();
            const int visible = scroll->viewport()->height();
            if (united->top() < top || united->bottom() > top + visible)
                scroll->verticalScrollBar()->setValue(united->center().y() - visible / 2);
            break;
        }
    }
}

void CLVUseBrushTableView::setAndRefreshEnableApplyButton(bool enable)
{
    if (enable != enableApply_) {
        for (CLVUseBrushView *row : rows_)
            row->invalidateUseButtons();
    }
    enableApply_ = enable;
}

std::size_t CLVUseBrushTableView::countUseBrushesSelected() const
{
    return std::size_t(std::count_if(rows_.begin(), rows_.end(), [](const CLVUseBrushView *row) { return row->selectedUseBrush(); }));
}

// Appends without clearing, so callers start with an empty list. The bottom row comes first: with
// A, B, C listed and A and C selected, it adds C, then A.
void CLVUseBrushTableView::loadSelectedBrushes(BrushList &brushes) const
{
    for (const CLVUseBrushView *row : rows_) {
        if (row->selectedUseBrush())
            brushes.push_back(row->brushForBrushView());
    }
}

// Without Shift the clicked row becomes the sole selection, whatever Command says; Shift with
// Command toggles that row alone. A row no longer in rows_ is ignored.
void CLVUseBrushTableView::selectView(CLVUseBrushView *row, std::uint64_t modifiers)
{
    const bool shift = modifiers & kUseBrushShiftFlag;
    const bool command = modifiers & kUseBrushCommandFlag;
    const auto at = std::find(rows_.begin(), rows_.end(), row);
    if (at == rows_.end())
        return;
    const std::size_t k = std::size_t(at - rows_.begin());
    if (!shift) {
        for (CLVUseBrushView *each : rows_)
            each->setSelectedUseBrush(each == row);
    } else if (command) {
        row->setSelectedUseBrush(!row->selectedUseBrush());
    } else if (row->selectedUseBrush()) {
        // The unbroken run of selected rows directly above it.
        for (std::size_t i = k + 1; i < rows_.size() && rows_[i]->selectedUseBrush(); ++i)
            rows_[i]->setSelectedUseBrush(false);
    } else {
        // Fills from the lowest selected row beneath: with row 1 selected, a click on row 3
        // selects 1 to 3. With none beneath, it fills upward to the next selected row, or else to
        // the top.
        std::optional<std::size_t> lowest;
        for (std::size_t i = 0; i < k; ++i) {
            if (rows_[i]->selectedUseBrush()) {
                lowest = i;
                break;
            }
        }
        if (lowest) {
            for (std::size_t i = *lowest; i <= k; ++i)
                rows_[i]->setSelectedUseBrush(true);
        } else {
            for (std::size_t i = k; i < rows_.size() && (i == k || !rows_[i]->selectedUseBrush()); ++i)
                rows_[i]->setSelectedUseBrush(true);
        }
    }
    if (host_)
        host_->syncPanel();
    for (CLVUseBrushView *each : rows_)
        each->update();
}

void CLVUseBrushTableView::useUseBrush(CLVUseBrushView *row)
{
    // Read before the loop overwrites the flag. Using the row already in use ends the use: the
    // in-use and dimmed marks go and the host gets null.
    const bool ending = row->inUseUseBrush();
    for (CLVUseBrushView *each : rows_) {
        each->setSelectedUseBrush(false);
        each->setInUseUseBrush(!ending && each == row);
        each->setDimmedNotInUseUseBrush(!ending && each != row);
        each->update();
    }
    if (host_) {
        host_->useUseBrush(ending ? nullptr : row->brushForBrushView());
        host_->syncPanel();
    }
}

void CLVUseBrushTableView::applyUseBrush(CLVUseBrushView *row)
{
    if (host_)
        host_->applyBrush(row->brushForBrushView());
}

// Edges count as inside, so a point on the line two rows share goes to the lower one, which comes
// first in rows_. Off the rows the result is null and upperHalf is true.
CLVUseBrushView *CLVUseBrushTableView::rowAt(Point point, bool *upperHalf) const
{
    for (CLVUseBrushView *row : rows_) {
        const Rect frame = rowFrame(row);
        if (point.x >= frame.origin.x && point.x <= frame.origin.x + frame.size.width && point.y >= frame.origin.y
            && point.y <= frame.origin.y + frame.size.height) {
            if (upperHalf)
                *upperHalf = point.y >= frame.origin.y + frame.size.height / 2;
            return row;
        }
    }
    if (upperHalf)
        *upperHalf = true;
    return nullptr;
}

void CLVUseBrushTableView::dropBrush(const std::shared_ptr<const CLVBrush> &brush, Point point)
{
    BrushList copy = table_;
    std::int64_t old = -1;
    for (std::size_t i = 0; i < copy.size(); ++i) {
        if (copy[i]->targetMatches(*brush)) {
            old = std::int64_t(i);
            break;
        }
    }
    bool upper = true;
    const CLVUseBrushView *target = rowAt(point, &upper);
    if (!target)
        return;
    std::shared_ptr<const CLVBrush> moving = brush;
    if (old >= 0) {
        moving = copy[std::size_t(old)];
        copy.erase(copy.begin() + old);
    }
    // Looked up after the removal, so t is a position in the shortened list. A brush dropped on
    // its own row no longer finds that entry, and the table stays unchanged.
    std::int64_t t = -1;
    for (std::size_t i = 0; i < copy.size(); ++i) {
        if (copy[i]->targetMatches(*target->brushForBrushView())) {
            t = std::int64_t(i);
            break;
        }
    }
    if (t < 0)
        return;
    // The upper half means before the target and the lower half after it, except where that would
    // put the brush back in its old place. In A, B, C, dragging A to B's upper half gives old 0
    // and t 0, so it goes in at 1: B, A, C. Dragging C to B's lower half gives old 2 and t 1, so
    // it goes in at 1: A, C, B.
    std::int64_t at = 0;
    if (old < 0)
        at = upper ? t : t + 1;
    else if (upper)
        at = t == old ? old + 1 : t;
    else
        at = t + 1 == old ? t : t + 1;
    at = std::clamp<std::int64_t>(at, 0, std::int64_t(copy.size()));
    copy.insert(copy.begin() + at, moving);
    table_ = copy;
    // table_ is read when the timer fires, so two quick reorders both hand over the latest order.
    QTimer::singleShot(kUseBrushDeferMs, this, [this] {
        if (host_)
            host_->replaceUseBrushTable(table_);
    });
}

// Gives a gap in the table: the upper half of entry 1 is 1, its lower half 2. With no row at the
// point it is −1.
std::int64_t CLVUseBrushTableView::dropIndexAt(Point point) const
{
    bool upper = true;
    const CLVUseBrushView *target = rowAt(point, &upper);
    if (!target)
        return -1;
    std::int64_t last = -1;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        if (table_[i]->targetMatches(*target->brushForBrushView(), true, true))
            last = std::int64_t(i);
    }
    if (last < 0)
        return -1;
    return upper ? last : last + 1;
}

void CLVUseBrushTableView::dropBrushes(const BrushList &brushes, Point point)
{
    // Worked out now, as the rows may change during the delay. The brushes are copied into the
    // timer call because the caller's list will be gone by then.
    const std::int64_t index = dropIndexAt(point);
    QTimer::singleShot(kUseBrushDeferMs, this, [this, brushes, index] {
        if (host_)
            host_->insertUseBrushes(brushes, index);
    });
}

void CLVUseBrushTableView::runDrag(QDrag &drag)
{
    if (host_)
        host_->runUseBrushDrag(drag);
    else
        drag.exec(Qt::CopyAction);
}

BrushList CLVUseBrushTableView::droppedBrushes(const QMimeData &data, const QObject *source, Point point) const
{
    BrushList brushes;
    // Outside brushes are taken on the free space around the rows, not on a row, and a drag begun
    // by one of these rows is refused.
    if (rowAt(point, nullptr) || (source && std::find(rows_.begin(), rows_.end(), source) != rows_.end()))
        return brushes;
    if (hasPasteboardData(data, kBrushPasteboardType)) {
        for (const std::shared_ptr<const CLVBrush> &brush : brushesFromPropertyListData(pasteboardData(data, kBrushPasteboardType))) {
            if (brush->brushIsOn())
                brushes.push_back(brush);
        }
    } else if (hasPasteboardData(data, kCopyPasteboardType)) {
        brushes = brushesOfGraphicsCopy(plistFromData(pasteboardData(data, kCopyPasteboardType)));
    }
    return brushes;
}

void CLVUseBrushTableView::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends move events only after the enter event is accepted, so both go through the same
    // test.
    dragMoveEvent(event);
}

void CLVUseBrushTableView::dragMoveEvent(QDragMoveEvent *event)
{
    const Point point{event->position().x(), height() - event->position().y()};
    if (droppedBrushes(*event->mimeData(), event->source(), point).empty() || !(event->possibleActions() & Qt::CopyAction))
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// True means the drop was accepted; the host gets the brushes later and may still find duplicates
// among them.
bool CLVUseBrushTableView::performDrop(const QMimeData &data, const QObject *source, Qt::DropActions offered, Point point)
{
    const BrushList brushes = droppedBrushes(data, source, point);
    if (brushes.empty() || !(offered & Qt::CopyAction))
        return false;
    dropBrushes(brushes, point);
    return true;
}

void CLVUseBrushTableView::dropEvent(QDropEvent *event)
{
    const Point point{event->position().x(), height() - event->position().y()};
    if (!performDrop(*event->mimeData(), event->source(), event->possibleActions(), point))
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace velloran
