// The extended cursors drawn over the canvas, the eight cursor slots that tools move, the mouse
// tracking that keeps slot 0 and the measuring tape's cursor under the pointer, the tape tool's
// states in the view and the lines dropped at the tape point.
//
// Mouse tracking is always on for the viewport; what the design calls the tracking rectangle is
// the filter below, installed the first time tracking starts, which turns the viewport's enter,
// leave and move events into mouseEntered, mouseExited and mouseMoved.

#include "canvas/CLVDocumentView.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "canvas/CanvasActionTool.h"
#include "canvas/drawing/CanvasPaintContext.h"
#include "canvas/CanvasTape.h"
#include "canvas/CanvasToolPalette.h"
#include "canvas/CLVDocumentController.h"
#include "foundation/Angles.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/EventTracking.h"
#include "platform/GraphicsContext.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The tape cursor waits this long after text editing ends before it follows the mouse again.
constexpr int kTapeCursorRestartMilliseconds = 300;
// A dropped line reaches this many half handle widths each way from the tape point.
constexpr double kDropLineHalfLengthHandles = 10;

class CanvasCursorTracker : public QObject {
public:
    explicit CanvasCursorTracker(CLVDocumentView *view) : QObject(view), view_(view) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Enter:
            view_->mouseEntered();
            break;
        case QEvent::Leave:
            view_->mouseExited();
            break;
        case QEvent::MouseMove: {
            const auto *move = static_cast<QMouseEvent *>(event);
            const Point device{move->position().x(), move->position().y()};
            view_->mouseMoved(view_->canvasGeometry().deviceToDocument(device),
                              modifierFlagsFromQtModifiers(int(move->modifiers())));
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    CLVDocumentView *view_;
};

void appendCursorSegment(BezierPath &path, Point from, Point to)
{
    path.moveTo(from);
    path.lineTo(to);
}

} // namespace

// --- drawing --------------------------------------------------------------------------------------

void CLVDocumentView::clvDrawCursor(CanvasPaintContext &paint)
{
    const std::int32_t mode = cursorSlots_.mode;
    if (mode < kFullScreenCursor || mode > kToRulerCursor || selection_.editingGraphic() || !isActiveWindow())
        return;
    if (mode != kFullScreenCursor && !(controller_ && controller_->isRulerOn()))
        return;
    const CLVCursorSettings &settings = appCursorSettings();
    const double sixteen = paint.viewUnitsForScreenPoints(ExtendedCursorSlots::kScreenPointsPerUnit);
    const double unit = ExtendedCursorSlots::kLineWidthUnitFraction * sixteen;
    cursorSlots_.lineWidthUnit = unit;
    const double h = controller_ ? controller_->graphicHalfHandleWidth() : 4;
    const double gap = ExtendedCursorSlots::kPointerGapFraction * sixteen;
    const bool pointerGap = settings.extendedCursorCursor >= 1 && settings.extendedCursorCursor <= 3;
    // The full-length lines are cut to the repaint, so that huge canvases stay in range.
    const Rect limit = rectIntersection(geometry_.canvasRect(), rectInset(paint.dirtyBounds(), -sixteen, -sixteen));
    const Rect visible = geometry_.visibleRect();
    GraphicsContext &context = paint.graphicsContext();

    for (int slot = 0; slot < ExtendedCursorSlots::kSlotCount && cursorSlots_.shown[std::size_t(slot)]; ++slot) {
        const Point p = cursorSlots_.points[std::size_t(slot)];
        const bool gapHere = slot == 0 && pointerGap;
        BezierPath path;
        if (mode == kFullScreenCursor) {
            if (gapHere) {
                appendCursorSegment(path, {limit.minX(), p.y}, {p.x - gap, p.y});
                appendCursorSegment(path, {p.x + gap, p.y}, {limit.maxX(), p.y});
                appendCursorSegment(path, {p.x, limit.minY()}, {p.x, p.y - gap});
                appendCursorSegment(path, {p.x, p.y + gap}, {p.x, limit.maxY()});
            } else {
                appendCursorSegment(path, {limit.minX(), p.y}, {limit.maxX(), p.y});
                appendCursorSegment(path, {p.x, limit.minY()}, {p.x, limit.maxY()});
            }
        } else if (mode == kToRulerCursor) {
            if (gapHere) {
                appendCursorSegment(path, {visible.minX(), p.y}, {p.x - gap, p.y});
                appendCursorSegment(path, {p.x + gap, p.y}, {p.x + gap + 2 * h, p.y});
                appendCursorSegment(path, {p.x, visible.minY()}, {p.x, p.y - gap});
                appendCursorSegment(path, {p.x, p.y + gap}, {p.x, p.y + gap + 2 * h});
            } else {
                appendCursorSegment(path, {visible.minX(), p.y}, {p.x + 2 * h, p.y});
                appendCursorSegment(path, {p.x, visible.minY()}, {p.x, p.y + 2 * h});
            }
        } else {
            appendCursorSegment(path, {visible.minX(), p.y}, {visible.minX() + 4 * h, p.y});
            appendCursorSegment(path, {p.x, visible.minY()}, {p.x, visible.minY() + 4 * h});
        }
        const double factor = slot == 0 ? settings.primaryWidth : settings.secondaryWidth;
        if (settings.drawContrast) {
            path.setLineWidth(factor * unit * 1.5);
            path.setLineDash({}, 0);
            context.setStrokeColor(settings.contrastColor);
            context.strokePath(path);
        }
        const bool dashed = slot == 0 ? settings.primaryDashed : settings.secondaryDashed;
        if (dashed && mode == kFullScreenCursor)
            path.setLineDash({1.8 * h, 1.5 * h}, 0);
        else if (dashed && mode == kToRulerCursor)
            path.setLineDash({2 * h, 2 * h}, 0);
        else
            path.setLineDash({}, 0);
        path.setLineWidth(factor * unit);
        context.setStrokeColor(slot == 0 ? settings.primaryExtendedCursorColor : settings.secondaryExtendedCursorColor);
        context.strokePath(path);
    }
    const bool rulerAllows = !settings.readOutsOnlyWithRuler || (controller_ && controller_->isRulerOn());
    if (settings.readOuts && rulerAllows && cursorSlots_.shown[0] && tape_)
        tape_->showReadOutsWithCursorPoint(cursorSlots_.points[0]);
}

// --- slots ----------------------------------------------------------------------------------------

void CLVDocumentView::updateCursor(int slot, bool show, Point point)
{
    if (slot < 0 || slot >= ExtendedCursorSlots::kSlotCount)
        return;
    const auto index = std::size_t(slot);
    const CLVCursorSettings &settings = appCursorSettings();
    const Rect bounds = geometry_.canvasRect();
    const auto invalidateBands = [&](Point at) {
        const double w = extendedCursorLineWidth(settings, slot, cursorSlots_.lineWidthUnit);
        setMarksNeedDisplayInRect({bounds.minX(), at.y - w, bounds.width(), 2 * w});
        setMarksNeedDisplayInRect({at.x - w, bounds.minY(), 2 * w, bounds.height()});
    };
    if (cursorSlots_.shown[index]) {
        invalidateBands(cursorSlots_.points[index]);
        if (slot == 0 && !show) {
            if (tape_)
                tape_->turnOffReadOuts();
            cursorSlots_.shown[index] = false;
            return;
        }
    }
    cursorSlots_.shown[index] = show;
    if (!show)
        return;
    cursorSlots_.lineWidthUnit = ExtendedCursorSlots::kLineWidthUnitFraction * ExtendedCursorSlots::kScreenPointsPerUnit
                                 / geometry_.zoomFactor();
    cursorSlots_.points[index] = point;
    invalidateBands(point);
    if (cursorSlots_.mode != kNoExtendedCursor)
        startTracking();
}

void CLVDocumentView::checkAndUpdateCursor(int slot, Point point)
{
    if (cursorSlots_.mode != kNoExtendedCursor)
        updateCursor(slot, true, point);
}

void CLVDocumentView::clearCursor(int slot)
{
    if (cursorSlots_.mode != kNoExtendedCursor)
        updateCursor(slot, false, {});
}

void CLVDocumentView::clearAllCursors()
{
    for (int slot = 0; slot < ExtendedCursorSlots::kSlotCount; ++slot)
        clearCursor(slot);
}

void CLVDocumentView::checkAndUpdateCursors(Point point, const Rect &rect)
{
    // The nearer edge each way; on a tie the right or bottom edge.
    const bool left = std::fabs(point.x - rect.minX()) < std::fabs(point.x - rect.maxX());
    const bool top = std::fabs(point.y - rect.minY()) < std::fabs(point.y - rect.maxY());
    checkAndUpdateCursor(0, {left ? rect.minX() : rect.maxX(), top ? rect.minY() : rect.maxY()});
    checkAndUpdateCursor(1, {left ? rect.maxX() : rect.minX(), top ? rect.maxY() : rect.minY()});
}

// --- tracking -------------------------------------------------------------------------------------

void CLVDocumentView::startTracking()
{
    if (cursorTracker_)
        return;
    cursorTracker_ = new CanvasCursorTracker(this);
    viewport()->installEventFilter(cursorTracker_);
    // A scroll moves the drawing under the cursors: they follow it.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, cursorTracker_, [this] { resetTrackingRect(); });
}

void CLVDocumentView::stopTracking()
{
    delete cursorTracker_;
    cursorTracker_ = nullptr;
    updateCursor(0, false, {});
}

void CLVDocumentView::resetTrackingRect()
{
    if (cursorSlots_.mode == kNoExtendedCursor)
        return;
    const std::optional<Point> mouse = mouseLocationOutsideOfEventStream();
    if (!cursorSlots_.shown[0] || !mouse)
        return;
    const Point offset = *mouse - cursorSlots_.points[0];
    for (int slot = 0; slot < ExtendedCursorSlots::kSlotCount; ++slot) {
        if (cursorSlots_.shown[std::size_t(slot)])
            checkAndUpdateCursor(slot, cursorSlots_.points[std::size_t(slot)] + offset);
    }
}

void CLVDocumentView::loadCursorMode()
{
    const std::int32_t mode = document_ ? document_->cursorMode() : kNoExtendedCursor;
    cursorSlots_.mode = mode >= kFullScreenCursor && mode <= kToRulerCursor ? mode : kNoExtendedCursor;
    if (cursorSlots_.mode == kNoExtendedCursor) {
        if (!showCursorTape())
            stopTracking();
        return;
    }
    startTracking();
    const std::optional<Point> mouse = mouseLocationOutsideOfEventStream();
    if (mouse && rectContainsPoint(geometry_.visibleRect(), *mouse))
        updateCursor(0, true, *mouse);
}

void CLVDocumentView::mouseEntered()
{
    if (!tapeCursorActive() && !guidesWatched() && cursorSlots_.mode == kNoExtendedCursor)
        return;
    if (tapeCursorActive() && tape_) {
        tape_->setShowCursorTape(true);
        setFocus(Qt::MouseFocusReason);
    }
}

void CLVDocumentView::mouseExited()
{
    if (tapeCursorActive() && tape_)
        tape_->setShowCursorTape(false);
    if (guidesWatched()) {
        for (SnapObjectKind kind : {SnapObjectKind::HorizontalGuide, SnapObjectKind::VerticalGuide}) {
            if (CLVSnap *guide = existingSnapObject(kind))
                guide->snapSnap(false);
        }
    }
    updateCursor(0, false, {});
}

void CLVDocumentView::mouseMoved(Point viewPoint, std::uint64_t)
{
    checkAndUpdateCursor(0, viewPoint);
    if (!rectContainsPoint(geometry_.canvasRect(), viewPoint))
        return;
    if (tapeCursorActive() && tape_)
        tape_->loadCursorTapePoint(viewPoint);
    if (guidesWatched())
        watchGuidesWithMousePoint(viewPoint);
}

// --- the tape tool --------------------------------------------------------------------------------

bool CLVDocumentView::showCursorTape() const
{
    return tape_ && tape_->showCursorTape();
}

void CLVDocumentView::loadCursorTapePoint(Point point)
{
    if (tape_)
        tape_->loadCursorTapePoint(point);
}

void CLVDocumentView::onTapeTool()
{
    startTracking();
    setTapeCursorActive(true);
}

void CLVDocumentView::offTapeTool()
{
    if (!cursorTracker_)
        return;
    if (tapeCursorActive() && cursorSlots_.mode == kNoExtendedCursor)
        stopTracking();
    if (tape_)
        tape_->setShowCursorTape(false);
    setTapeCursorActive(false);
    setDocViewFlag(kTapeToolPausedBit, false);
}

void CLVDocumentView::pauseTapeTool()
{
    setDocViewFlag(kTapeToolPausedBit, false);
    if (tapeCursorActive()) {
        offTapeTool();
        setDocViewFlag(kTapeToolPausedBit, true);
    }
}

void CLVDocumentView::resumeTapeTool()
{
    if (docViewFlag(kTapeToolPausedBit)) {
        onTapeTool();
        if (tape_)
            tape_->setShowCursorTape(true);
        if (auto *tools = controller_ ? dynamic_cast<CanvasActionToolRole *>(controller_->toolPalette()) : nullptr)
            tools->resetToolSelectionWithTool(kTapeActionTool);
        QTimer::singleShot(kTapeCursorRestartMilliseconds, this, [this] {
            const std::optional<Point> mouse = mouseLocationOutsideOfEventStream();
            if (tape_ && tape_->showCursorTape() && mouse)
                tape_->loadCursorTapePoint(*mouse);
        });
    }
    setDocViewFlag(kTapeToolPausedBit, false);
}

void CLVDocumentView::resetToolSelection()
{
    if (auto *tools = controller_ ? dynamic_cast<CanvasActionToolRole *>(controller_->toolPalette()) : nullptr)
        tools->resetToolSelectionWithTool(tapeCursorActive() ? kTapeActionTool : kArrowActionTool);
}

// --- drop lines -----------------------------------------------------------------------------------

bool CLVDocumentView::dropLineAtTape(double angleOffset)
{
    // Only a point on an outline has a direction to drop along.
    if (!tape_ || tape_->tapeCursorState() != kTapeCursorStateOnPath)
        return false;
    (void)dropLineAtPoint(tape_->cursorTapePoint(), normalizeAngle(tape_->cursorTapeAngle() + angleOffset));
    return true;
}

bool CLVDocumentView::checkDropTangent()
{
    return dropLineAtTape(0);
}

bool CLVDocumentView::checkDropNormal()
{
    return dropLineAtTape(std::numbers::pi / 2);
}

bool CLVDocumentView::dropLineAtPoint(Point point, double angle)
{
    if (!document_ || !dropLineMaker_ || !isFinitePoint(point) || !std::isfinite(angle))
        return false;
    const double reach = kDropLineHalfLengthHandles * (controller_ ? controller_->graphicHalfHandleWidth() : 4);
    const Point along{reach * std::cos(angle), reach * std::sin(angle)};
    const std::shared_ptr<CLVGraphic> line = dropLineMaker_(point - along, point + along);
    if (!line)
        return false;
    if (const std::shared_ptr<const CLVGraphicStyle> style = line->graphicStyle()) {
        CLVMutableGraphicStyle thinner(*style);
        thinner.setLineWidth(style->lineWidth() / 2);
        line->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(thinner));
    }
    CLVMutableLock lock;
    lock.setAngleLock(true);
    lock.setCenterLock(true);
    lock.setLengthLock(false);
    line->setCLVLock(std::make_shared<const CLVLock>(lock));
    document_->addGraphic(line);
    return true;
}

} // namespace velloran
