/*
 * Paints a preview of the selected records and lets a press on a preview highlight its graphic.
 * One selected record gets a single large cell, two or more a centred grid beside and above the
 * gear button. Painting stores the cell rectangles in cells_, and actOnPoint() later tests clicks
 * against them, matching cell i with record i of the selection; hit testing therefore depends on
 * an earlier paint of the same selection. A press sets darkenHighlight_, which makes the next
 * paint shade everything but that cell, and the release clears it.
 */
#include "ui/layers/inspector/CLVGViewGInspector.h"

#include "foundation/CLVError.h"
#include "geometry/IconPaths.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "ui/layers/LayersDrawerColors.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/layers/inspector/CLVGRecord.h"
#include "ui/layers/inspector/InspectorPreviewGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kGearFrameRadius = 3.5;
constexpr double kCellBorderWidth = 3;
constexpr double kCellInnerInset = 5;
constexpr double kSpotlightBoundsInset = 6;
constexpr double kSpotlightCellGrowth = 3;
constexpr int kGearMarginX = 4;
constexpr int kGearMarginBottom = 3;
constexpr QSize kGearButtonSize(30, 22);

QColor velloLookColor(const char *name, const QColor &fallback)
{
    return layersNamedColor(QString::fromLatin1(name), fallback);
}

// The gear outline scaled into the box, centred.
QPainterPath gearOutlineIn(const QRectF &box)
{
    // Loaded once, at the first paint. A failed load is kept as an empty path, so the button is
    // then drawn without its gear and no further attempt is made.
    static const QPainterPath outline = [] {
        BezierPath path;
        CLVError error;
        return loadIconPath(QStringLiteral("CLVGearButton"), path, &error) ? path.toQPainterPath() : QPainterPath();
    }();
    const QRectF bounds = outline.boundingRect();
    // An outline without width or height would make the divisions below divide by zero.
    if (outline.isEmpty() || bounds.isEmpty())
        return {};
    // The smaller ratio keeps the whole outline inside with its proportions: 100 by 50 in a 16 by
    // 16 box gives min(0.16, 0.32), so it is drawn 16 by 8.
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform transform;
    // QTransform applies the last call first: the outline's centre moves to the origin, is scaled
    // there, and then goes to the box's centre. In another order the scaling would also shift the
    // gear.
    transform.translate(box.center().x(), box.center().y());
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(outline);
}

} // namespace

CLVGearPopupButton::CLVGearPopupButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("gearInspectorPopup"));
    setPopupMode(QToolButton::InstantPopup);
    setFixedSize(kGearButtonSize);
    setToolTip(QStringLiteral("Commands on the selected rows"));
}

void CLVGearPopupButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath framePath;
    framePath.addRoundedRect(frame, kGearFrameRadius, kGearFrameRadius);
    painter.fillPath(framePath, velloLookColor("CLV_VelloLook_Popup_Background", QColor(245, 245, 247)));
    painter.setPen(QPen(velloLookColor("CLV_VelloLook_Popup_Frame", QColor(140, 140, 145)), 0.5));
    painter.drawPath(framePath);
    // Square, with its side taken from the height: at 22 high this is 20 by 20, and the further
    // inset of 2 leaves 16 by 16 for the gear.
    const QRectF gearBox(3, 1, height() - 2, height() - 2);
    painter.fillPath(gearOutlineIn(gearBox.adjusted(2, 2, -2, -2)), palette().color(QPalette::ButtonText));
}

CLVGViewGInspector::CLVGViewGInspector(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gViewGInspector"));
    setMinimumSize(120, 120);
}

void CLVGViewGInspector::setHostGInspectorPanel(CLVGInspectorPanel *panel)
{
    host_ = panel;
}

void CLVGViewGInspector::positionGearPopup(QWidget &button)
{
    // In this view's coordinates, so the button should be its child. In a view 200 high, a button
    // of 22 lands at y = 200 - 22 - 3 = 175.
    button.move(kGearMarginX, height() - button.height() - kGearMarginBottom);
}

QRectF CLVGViewGInspector::gearFrame() const
{
    if (const auto *gear = findChild<CLVGearPopupButton *>())
        return QRectF(gear->geometry());
    // The same place positionGearPopup() would give a button of the standard size, so the grid has
    // the same layout when there is no button.
    return QRectF(kGearMarginX, height() - kGearButtonSize.height() - kGearMarginBottom, kGearButtonSize.width(),
                  kGearButtonSize.height());
}

Rect CLVGViewGInspector::computeTargetRect() const
{
    return previewTargetRect(Rect(0, 0, width(), height()));
}

void CLVGViewGInspector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Q_EMIT frameChanged();
}

void CLVGViewGInspector::paintEvent(QPaintEvent *event)
{
    if (!host_)
        return;
    CLVGInspectorPanel &panel = *host_;
    // Drawing asks records for values; changes the model reports meanwhile wait.
    panel.holdOffClearSelection(true);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, velloLookColor("CLV_VelloLook_Background", QColor(250, 250, 250)));
    painter.setPen(QPen(velloLookColor("CLV_VelloLook_Border", QColor(180, 180, 185)), 1));
    painter.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    const std::vector<CLVGRecord *> records = panel.selectedRecordsInRowOrder();
    // With nothing selected no cell is drawn, and the count must not stay at the previous paint's
    // value.
    drawnCells_ = 0;
    if (records.size() == 1) {
        if (CLVGRecord *focus = panel.focusGRecord())
            drawFocusGRecord(painter, *focus, dirty);
    } else if (records.size() >= 2) {
        drawFocusGRecords(painter, records, dirty);
    }
    panel.holdOffClearSelection(false);
}

void CLVGViewGInspector::drawGRecord(QPainter &painter, CLVGRecord &record, const Rect &cell, const QRect &dirty)
{
    const QRectF cellRect = toQRectF(cell);
    painter.setPen(QPen(velloLookColor("gViewBoxViewBorderColorG", QColor(120, 120, 128)), kCellBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cellRect);
    // The border's pen is 3 wide and centred on the edge, so it reaches 1.5 inwards; an inset of 5
    // keeps the drawing 3.5 clear of it. A cell of side 10 or less has no inside left and gets the
    // border alone.
    const QRectF inner = cellRect.adjusted(kCellInnerInset, kCellInnerInset, -kCellInnerInset, -kCellInnerInset);
    if (inner.isEmpty() || !inner.intersects(QRectF(dirty)))
        return;
    painter.save();
    // Clips the record's drawing to its cell, so a graphic that paints beyond the rectangle cannot
    // spill over its neighbours.
    painter.setClipRect(inner);
    {
        // The inner block ends the scope and then the context before the painter's state is
        // restored.
        GraphicsContext context(painter);
        const GraphicsContextScope scope(context);
        record.drawGRecordInRect(fromQRectF(inner));
    }
    painter.restore();
}

void CLVGViewGInspector::drawFocusGRecord(QPainter &painter, CLVGRecord &record, const QRect &dirty)
{
    const Rect target = computeTargetRect();
    const QRectF targetRect = toQRectF(target);
    // An area too small for a preview is filled with the error colour.
    if (target.size.width > kPreviewMinimumCellSide && target.size.height > kPreviewMinimumCellSide) {
        if (targetRect.intersects(QRectF(dirty)))
            drawGRecord(painter, record, target, dirty);
        if (darkenHighlight_ != kPreviewNoPressedCell)
            drawDarkenHighlight(painter);
    } else if (targetRect.intersects(QRectF(dirty))) {
        painter.fillRect(targetRect, velloLookColor("CLV_VelloLook_Error", QColor(220, 60, 60)));
    }
    // Stored even when the dirty area missed the cell, since clicks are tested against it.
    cells_[0] = target;
    drawnCells_ = 1;
}

void CLVGViewGInspector::drawFocusGRecords(QPainter &painter, const std::vector<CLVGRecord *> &records,
                                            const QRect &dirty)
{
    const Index n = std::min<Index>(Index(records.size()), kPreviewMaximumCells);
    // Keeps the capacity strictly above n, as actOnPoint() turns away a selection that reaches it.
    // With a capacity of 4 and 5 records it becomes max(8, 10) = 10. The old rectangles are
    // dropped, which is harmless as the loop below writes the first n again.
    if (n >= capacity_) {
        capacity_ = std::max(2 * capacity_, n + 5);
        cells_.assign(std::size_t(capacity_), Rect());
    }
    const QRectF gear = gearFrame();
    // For a view 300 by 200 with the gear ending at x = 34 and starting at y = 175, 240 is
    // available across and 171 in height.
    const double available = width() - (gear.x() + gear.width()) - 4 - 22;
    const double height = gear.y() - 4;
    const PreviewGrid grid = choosePreviewGrid(n, available, height);
    // Centres the grid in that space: with those numbers, 3 columns of side 60 start at 34 + 8 +
    // 120 - 90 = 72.
    const double x0 = gear.x() + gear.width() + 8 + available / 2 - double(grid.columns) * grid.side / 2;
    const double y0 = 8 + height / 2 - double(grid.rows) * grid.side / 2;
    for (Index i = 0; i < n; ++i) {
        // Cells fill row by row: with 3 columns, record 4 goes to column 1 of row 1, counting from
        // 0.
        const Rect cell(x0 + double(i % grid.columns) * grid.side, y0 + double(i / grid.columns) * grid.side, grid.side,
                        grid.side);
        if (toQRectF(cell).intersects(QRectF(dirty)))
            drawGRecord(painter, *records[std::size_t(i)], cell, dirty);
        // Outside the test for the dirty area, so a partial repaint still leaves a rectangle for
        // each of the n cells.
        cells_[std::size_t(i)] = cell;
    }
    drawnCells_ = n;
    // Last, so that the shade lies over the finished cells.
    if (darkenHighlight_ != kPreviewNoPressedCell)
        drawDarkenHighlight(painter);
}

void CLVGViewGInspector::drawDarkenHighlight(QPainter &painter)
{
    // Keeps the index inside cells_ if the pressed cell's number no longer fits.
    if (darkenHighlight_ >= capacity_)
        return;
    QPainterPath path;
    // With the odd-even rule the area covered by both rectangles stays unfilled, so the shade
    // leaves a hole around the pressed cell.
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(QRectF(rect()).adjusted(kSpotlightBoundsInset, kSpotlightBoundsInset, -kSpotlightBoundsInset,
                                         -kSpotlightBoundsInset));
    path.addRect(toQRectF(cells_[std::size_t(darkenHighlight_)])
                     .adjusted(-kSpotlightCellGrowth, -kSpotlightCellGrowth, kSpotlightCellGrowth, kSpotlightCellGrowth));
    painter.fillPath(path, velloLookColor("CLV_VelloLook_Highlight_Darken", QColor(0, 0, 0, 90)));
}

Index CLVGViewGInspector::actOnPoint(QPointF point, CLVGRecord **record) const
{
    if (record)
        *record = nullptr;
    if (!host_)
        return kPreviewNoPressedCell;
    const std::vector<CLVGRecord *> records = host_->selectedRecordsInRowOrder();
    const Index k = Index(records.size());
    if (k == 0 || k >= capacity_)
        return kPreviewNoPressedCell;
    for (Index i = 0; i < k; ++i) {
        // contains() includes the edges, so a point on the line between two cells goes to the
        // earlier record.
        if (!toQRectF(cells_[std::size_t(i)]).contains(point))
            continue;
        CLVGRecord *candidate = records[std::size_t(i)];
        // A hit on a drawing or layer ends the search: only graphics can be highlighted.
        if (!candidate || candidate->gRecordTarget().kind() != CLVGPropertyTarget::Kind::Graphic)
            return kPreviewNoPressedCell;
        if (record)
            *record = candidate;
        return i;
    }
    return kPreviewNoPressedCell;
}

void CLVGViewGInspector::mousePressEvent(QMouseEvent *event)
{
    CLVGRecord *record = nullptr;
    const Index cell = event->button() == Qt::LeftButton ? actOnPoint(event->position(), &record) : kPreviewNoPressedCell;
    if (cell == kPreviewNoPressedCell || !record || !host_) {
        // The base class leaves the event unaccepted, so a press outside the graphic cells can
        // pass on to the parent widget.
        QWidget::mousePressEvent(event);
        return;
    }
    darkenHighlight_ = cell;
    host_->requestGInspectHighlightWithGraphic(record->gRecordTarget().graphicObject(), record);
    update();
    event->accept();
}

void CLVGViewGInspector::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button while the left one is held keeps the highlight.
    if (darkenHighlight_ == kPreviewNoPressedCell || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    darkenHighlight_ = kPreviewNoPressedCell;
    update();
    // The shade is removed even without a host; only the panel's own highlight needs one.
    if (host_)
        host_->clearGInspectHighlight();
}

} // namespace velloran
