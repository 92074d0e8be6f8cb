/*
 * Measures, places, draws and clicks through a row of cells that the control owns. contentSize()
 * and layoutWithFrame() walk the cells with the same margin and spacing, so a frame of the content
 * size fits the row exactly. Layout has to run before painting, clicks and tool tips, because
 * these read the frames it leaves in the cells and the outline in framePath_. Selection, enabling
 * and main state are passed on to the cells, and update() then schedules the repaint that shows
 * them.
 */
#include "ui/attributebar/CLVSegmentedControl.h"

#include "ui/WidgetTheme.h"
#include "ui/attributebar/AttributeBarColors.h"
#include "ui/attributebar/AttributeBarPaths.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Nothing is drawn when the control is this small, or when the dirty area misses the band this
// far inside the top and bottom edges.
constexpr double kSmallestDrawnSide = 4;
constexpr double kDrawnBandInset = 2;

} // namespace

CLVSegmentedControl::CLVSegmentedControl(const QRectF &frame, SegmentedCells cells, QWidget *parent)
    : QWidget(parent), cells_(std::move(cells))
{
    // toAlignedRect() rounds outwards to whole pixels: x 10.4 with width 50.2 ends at 60.6 and
    // becomes x 10, width 51.
    setGeometry(frame.toAlignedRect());
    // Brings the cells in line with windowIsMain_, which starts as true.
    for (const auto &cell : cells_)
        cell->setWindowIsMain(true);
}

CLVSegmentedControl::CLVSegmentedControl(const QRectF &frame, QWidget *parent)
    : QWidget(parent), hasCellList_(false)
{
    setGeometry(frame.toAlignedRect());
}

QSizeF CLVSegmentedControl::contentSize() const
{
    if (!hasCellList_)
        return {0, 0};
    if (cells_.empty())
        return {2 * kOuterMargin, 2};
    // Starts one spacing short because the loop adds a spacing after every cell, the last
    // included. Two cells 20 wide: 8 - 3 = 5, then 5 + 23 + 23 = 51, which is 4 + 20 + 3 + 20 + 4.
    double width = 2 * kOuterMargin - kCellSpacing;
    double height = 0;
    for (const auto &cell : cells_) {
        const QSizeF size = cell->contentSize();
        width += size.width() + kCellSpacing;
        height = std::max(height, size.height());
    }
    return {width, height + 2};
}

QSize CLVSegmentedControl::sizeHint() const
{
    const QSizeF size = contentSize();
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void CLVSegmentedControl::layoutWithFrame(const QRectF &frame)
{
    setGeometry(frame.toAlignedRect());
    // Cleared before the early return, so a control without cells keeps no outline from an earlier
    // layout.
    framePath_ = QPainterPath();
    if (cells_.empty())
        return;
    // Cells and outline follow the exact frame, not the widget's rounded geometry, which can be a
    // little larger.
    const double height = frame.height();
    double x = kOuterMargin;
    for (const auto &cell : cells_) {
        const QSizeF size = cell->contentSize();
        cell->layoutWithFrame(QRectF(x, height / 2 - size.height() / 2, size.width(), size.height()));
        x += size.width() + kCellSpacing;
    }
    framePath_ = roundedRectanglePath(QRectF(0, 0, frame.width(), height), kFrameCornerRadius);
    for (std::size_t i = 1; i < cells_.size(); ++i) {
        // The divider runs down the middle of the gap: cells at 4 to 24 and 27 to 47 put it at
        // 25.5.
        const double dividerX = (cells_[i - 1]->frame().right() + cells_[i]->frame().left()) / 2;
        framePath_.moveTo(dividerX, 0);
        framePath_.lineTo(dividerX, height);
    }
}

CLVSegmentedCell *CLVSegmentedControl::cellAt(Index segment) const
{
    // The sign is tested before the cast; a negative index would otherwise turn into a huge
    // unsigned one.
    return segment >= 0 && segment < Index(cells_.size()) ? cells_[std::size_t(segment)].get() : nullptr;
}

void CLVSegmentedControl::setTargetForSegment(SegmentAction action, Index segment)
{
    if (CLVSegmentedCell *cell = cellAt(segment))
        cell->setTarget(std::move(action));
}

void CLVSegmentedControl::setSelectedForSegment(bool flag, Index segment)
{
    if (CLVSegmentedCell *cell = cellAt(segment))
        cell->setSelected(flag);
    update();
}

bool CLVSegmentedControl::isSelectedForSegment(Index segment) const
{
    const CLVSegmentedCell *cell = cellAt(segment);
    return cell && cell->selected();
}

void CLVSegmentedControl::setEnabledForSegment(bool flag, Index segment)
{
    if (!cellAt(segment))
        return;
    // Runs to the end of the row, so (flag, 0) sets the whole control. To give segments different
    // states, call it in ascending order: each call overwrites everything to its right.
    for (std::size_t i = std::size_t(segment); i < cells_.size(); ++i)
        cells_[i]->setEnabled(flag);
    // The cells draw their state, so a change shows at once.
    update();
}

bool CLVSegmentedControl::isEnabledForSegment(Index segment) const
{
    const CLVSegmentedCell *cell = cellAt(segment);
    return cell && cell->enabled();
}

void CLVSegmentedControl::setWindowIsMain(bool flag)
{
    windowIsMain_ = flag;
    for (const auto &cell : cells_)
        cell->setWindowIsMain(flag);
    update();
}

void CLVSegmentedControl::cleanAndDeactivate()
{
    windowIsMain_ = false;
    for (const auto &cell : cells_)
        cell->cleanAndDeactivate();
    // Out of the view without a redraw of it: the view goes away or rebuilds next.
    setUpdatesEnabled(false);
    hide();
    // From here on no parent deletes the control; whoever holds the pointer has to.
    setParent(nullptr);
    setUpdatesEnabled(true);
}

CLVSegmentedCell *CLVSegmentedControl::cellAtX(double x) const
{
    for (const auto &cell : cells_) {
        const QRectF &frame = cell->frame();
        if (frame.x() <= x && x <= frame.x() + frame.width())
            return cell.get();
    }
    return nullptr;
}

bool CLVSegmentedControl::drawsGroupFrame() const
{
    // Two or more cells are framed in any case, a single cell decides for itself, and an empty row
    // has no frame.
    return cells_.size() >= 2 || (cells_.size() == 1 && cells_.front()->wantsGroupFrame());
}

bool CLVSegmentedControl::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    for (const auto &cell : cells_) {
        if (!cell->frame().contains(help->pos()))
            continue;
        const QString tip = cell->description();
        if (tip.isEmpty())
            break;
        QToolTip::showText(help->globalPos(), tip, this, cell->frame().toAlignedRect());
        return true;
    }
    QToolTip::hideText();
    // Ignoring the event lets Qt offer the tool tip request to the parent widget.
    event->ignore();
    return true;
}

void CLVSegmentedControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPointF point = event->position();
    CLVSegmentedCell *cell = cellAtX(point.x());
    // A segment the view has disabled stands for a command that cannot act now.
    if (!cell || !cell->enabled())
        return;
    // The action may rebuild the bar; the control redraws only while it is still there.
    const QPointer<CLVSegmentedControl> alive(this);
    cell->performActionInFrame(point);
    if (alive)
        update();
}

void CLVSegmentedControl::paintEvent(QPaintEvent *event)
{
    const QRectF bounds = rect();
    const QRectF dirty = event->rect();
    if (cells_.empty() || bounds.width() <= kSmallestDrawnSide || bounds.height() <= kSmallestDrawnSide)
        return;
    // With a height of 20, a dirty strip from 0 to 2 is skipped, and so is one that starts at 18.
    if (!(dirty.y() < bounds.height() - kDrawnBandInset && dirty.y() + dirty.height() > kDrawnBandInset))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (drawsGroupFrame()) {
        // The face is filled first so that the outline and dividers, which share the path, lie on
        // top of it.
        painter.fillPath(framePath_, attributeButtonFaceColor(widgetTheme(this), windowIsMain_));
        painter.strokePath(framePath_, QPen(attributeButtonOutlineColor(widgetTheme(this), windowIsMain_), kFrameLineWidth, Qt::SolidLine,
                                            Qt::RoundCap, Qt::RoundJoin));
    }
    for (const auto &cell : cells_) {
        const QRectF &frame = cell->frame();
        if (frame.right() > dirty.x() && frame.x() < dirty.x() + dirty.width())
            cell->drawCell(painter, palette(), widgetTheme(this));
    }
}

} // namespace velloran
