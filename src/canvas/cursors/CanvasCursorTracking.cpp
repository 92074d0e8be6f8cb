/*
 * Keeps extended cursors and the measuring tape under the pointer, shows nearby guides and drops
 * short lines at the tape point. Viewport events arrive through an event filter that turns them
 * into calls on the tracking object, while scroll bar changes go to resetTrackingRect. The cursor
 * mode, the tape's active flag and the guide watch share that one filter: whether tracker_ exists
 * is the sole record that tracking is on. Cursor moves go through updateCursor, which marks the
 * old and new places for repaint. Tape calls are forwarded to a CanvasTape or CanvasTapeView that
 * may be absent.
 */
#include "canvas/cursors/CanvasCursorTracking.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/cursors/CanvasTapeView.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GuideWatchRole.h"
#include "foundation/Angles.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVSnap.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/roles/GuideTestRole.h"
#include "platform/EventTracking.h"

#include <QAbstractScrollArea>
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

// Both references must outlive the filter. The tracking object owns it through tracker_, and
// destroying it also ends the scroll bar connections, which use it as their context.
class CanvasCursorTracker : public QObject {
public:
    CanvasCursorTracker(CanvasCursorTracking &tracking, CanvasCursorHost &host) : tracking_(tracking), host_(host) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Enter:
            tracking_.mouseEntered();
            break;
        case QEvent::Leave:
            tracking_.mouseExited();
            break;
        case QEvent::MouseMove: {
            const auto *move = static_cast<QMouseEvent *>(event);
            // The event's position is relative to the viewport, so the host must turn it into
            // document points before it can be compared with slots or graphics.
            const Point device{move->position().x(), move->position().y()};
            tracking_.mouseMoved(host_.documentPointFromViewport(device),
                                 modifierFlagsFromQtModifiers(int(move->modifiers())));
            break;
        }
        default:
            break;
        }
        // False lets the viewport go on handling the event; the filter only listens.
        return false;
    }

private:
    CanvasCursorTracking &tracking_;
    CanvasCursorHost &host_;
};

// Null for a null document or a document without a grid pair, so callers need to test only the
// result.
GuideWatchRole *guideWatchOf(const CLVDocument *document)
{
    return document && documentContextOf(document)->gridPair() ? documentContextOf(document)->gridPair()->guideWatch() : nullptr;
}

} // namespace

CanvasCursorTracking::CanvasCursorTracking(CanvasCursorHost &host, const CLVCursorSettings &settings)
    : host_(host), settings_(settings)
{
}

CanvasCursorTracking::~CanvasCursorTracking() = default;

// --- slots ----------------------------------------------------------------------------------------

void CanvasCursorTracking::updateCursor(int slot, bool show, Point point)
{
    // Checked before the conversion to an unsigned index, where -1 would become a huge number.
    if (slot < 0 || slot >= ExtendedCursorSlots::kSlotCount)
        return;
    const auto index = std::size_t(slot);
    const CLVCursorSettings &settings = settings_;
    const Rect bounds = host_.canvasRect();
    // Each cross needs two thin bands spanning the whole canvas rather than one large area. With
    // the point at (100, 200) and w = 0.5, they cover y from 199.5 to 200.5 and x from 99.5 to
    // 100.5.
    const auto invalidateBands = [&](Point at) {
        const double w = extendedCursorLineWidth(settings, slot, slots_.lineWidthUnit);
        host_.setMarksNeedDisplayInRect({bounds.minX(), at.y - w, bounds.width(), 2 * w});
        host_.setMarksNeedDisplayInRect({at.x - w, bounds.minY(), 2 * w, bounds.height()});
    };
    // The old place is marked first, while the slot still holds its old point and the old line
    // width unit. Changing either beforehand would mark bands that do not match what was drawn,
    // leaving traces of the cross.
    if (slots_.shown[index]) {
        invalidateBands(slots_.points[index]);
        // Hiding a shown slot 0 also takes down the tape's read-outs. Slots above 0 leave them
        // alone and take the common path below.
        if (slot == 0 && !show) {
            if (tape_)
                tape_->turnOffReadOuts();
            slots_.shown[index] = false;
            return;
        }
    }
    slots_.shown[index] = show;
    if (!show)
        return;
    // Dividing by the zoom keeps the line width constant on screen: at zoom 2 the unit is half as
    // many document points as at zoom 1. It has to be current before the new bands are marked.
    slots_.lineWidthUnit = ExtendedCursorSlots::kLineWidthUnitFraction * ExtendedCursorSlots::kScreenPointsPerUnit
                           / host_.zoomFactor();
    slots_.points[index] = point;
    invalidateBands(point);
    // With the mode off, a slot can still be recorded as shown, but that alone does not install
    // the filter.
    if (slots_.mode != kNoExtendedCursor)
        startTracking();
}

void CanvasCursorTracking::checkAndUpdateCursor(int slot, Point point)
{
    if (slots_.mode != kNoExtendedCursor)
        updateCursor(slot, true, point);
}

void CanvasCursorTracking::clearCursor(int slot)
{
    if (slots_.mode != kNoExtendedCursor)
        updateCursor(slot, false, {});
}

void CanvasCursorTracking::clearAllCursors()
{
    for (int slot = 0; slot < ExtendedCursorSlots::kSlotCount; ++slot)
        clearCursor(slot);
}

void CanvasCursorTracking::checkAndUpdateCursors(Point point, const Rect &rect)
{
    // The nearer edge each way; on a tie the right or bottom edge.
    const bool left = std::fabs(point.x - rect.minX()) < std::fabs(point.x - rect.maxX());
    // For a rectangle from (0, 0) to (10, 10) and the point (2, 9), the left and bottom edges are
    // nearer, so slot 0 goes to (0, 10) and slot 1 to (10, 0).
    const bool top = std::fabs(point.y - rect.minY()) < std::fabs(point.y - rect.maxY());
    checkAndUpdateCursor(0, {left ? rect.minX() : rect.maxX(), top ? rect.minY() : rect.maxY()});
    checkAndUpdateCursor(1, {left ? rect.maxX() : rect.minX(), top ? rect.maxY() : rect.minY()});
}

void CanvasCursorTracking::followPoint(Point point)
{
    // The tape follows whatever the cursor mode is; slot 0 moves only while a mode is on.
    if (showCursorTape())
        loadCursorTapePoint(point);
    checkAndUpdateCursor(0, point);
}

// --- tracking -------------------------------------------------------------------------------------

void CanvasCursorTracking::startTracking()
{
    // Several features ask for tracking independently. A second filter would deliver each event
    // twice, so later requests do nothing.
    if (tracker_)
        return;
    tracker_ = std::make_unique<CanvasCursorTracker>(*this, host_);
    QAbstractScrollArea &area = host_.trackedArea();
    area.viewport()->installEventFilter(tracker_.get());
    // A scroll moves the drawing under the cursors: they follow it.
    for (QScrollBar *bar : {area.horizontalScrollBar(), area.verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, tracker_.get(), [this] { resetTrackingRect(); });
}

// Qt drops a destroyed object from the viewport's filters and disconnects its slots, so the reset
// is all the teardown needed. Slot 0 is then hidden because no leave event will reach it any more.
// Callers must first check that no other feature they share tracking with still needs it.
void CanvasCursorTracking::stopTracking()
{
    tracker_.reset();
    updateCursor(0, false, {});
}

void CanvasCursorTracking::resetTrackingRect()
{
    if (slots_.mode == kNoExtendedCursor)
        return;
    const std::optional<Point> mouse = host_.mouseLocation();
    if (!slots_.shown[0] || !mouse)
        return;
    // Taken once before the loop, since slot 0 moves first and would reduce a recomputed offset to
    // zero. With slot 0 at (100, 100), slot 1 at (150, 130) and the mouse at (100, 140), the
    // offset is (0, 40) and slot 1 lands on (150, 170).
    const Point offset = *mouse - slots_.points[0];
    for (int slot = 0; slot < ExtendedCursorSlots::kSlotCount; ++slot) {
        if (slots_.shown[std::size_t(slot)])
            checkAndUpdateCursor(slot, slots_.points[std::size_t(slot)] + offset);
    }
}

void CanvasCursorTracking::loadCursorMode()
{
    const CLVDocument *document = host_.cursorDocument();
    const std::int32_t mode = document ? viewSettingsOf(document)->cursorMode() : kNoExtendedCursor;
    // A mode outside the known range, or a missing document, counts as no extended cursor.
    slots_.mode = mode >= kFullScreenCursor && mode <= kToRulerCursor ? mode : kNoExtendedCursor;
    if (slots_.mode == kNoExtendedCursor) {
        // A tape that is showing still needs mouse moves, so tracking survives the mode being
        // turned off.
        if (!showCursorTape())
            stopTracking();
        return;
    }
    startTracking();
    const std::optional<Point> mouse = host_.mouseLocation();
    // Shows the cross at once instead of waiting for the next move, but only if the pointer is
    // over the visible part of the canvas.
    if (mouse && rectContainsPoint(host_.visibleRect(), *mouse))
        updateCursor(0, true, *mouse);
}

void CanvasCursorTracking::mouseEntered()
{
    const bool tapeActive = host_.tapeCursorActive();
    if (!tapeActive && !guidesWatched() && slots_.mode == kNoExtendedCursor)
        return;
    // Entering shows the tape again after mouseExited hid it; the active flag stays set in
    // between, so leaving the viewport does not end the tape tool.
    if (tapeActive && tape_) {
        tape_->setShowCursorTape(true);
        host_.trackedArea().setFocus(Qt::MouseFocusReason);
    }
}

void CanvasCursorTracking::mouseExited()
{
    if (host_.tapeCursorActive() && tape_)
        tape_->setShowCursorTape(false);
    if (guidesWatched()) {
        for (auto which : {CanvasCursorHost::WatchSnap::HorizontalGuide, CanvasCursorHost::WatchSnap::VerticalGuide}) {
            // Passing false keeps a leave event from creating a snap merely to switch it off.
            if (CLVSnap *guide = host_.watchSnap(which, false))
                guide->snapSnap(false);
        }
    }
    // Called directly rather than through clearCursor, which does nothing while the mode is off; a
    // slot 0 left shown from an earlier mode is hidden here too.
    updateCursor(0, false, {});
}

void CanvasCursorTracking::mouseMoved(Point viewPoint, std::uint64_t modifierFlags)
{
    // Done before the canvas test, so the cross also follows the pointer outside the canvas, while
    // the tape and guides do not.
    checkAndUpdateCursor(0, viewPoint);
    if (!rectContainsPoint(host_.canvasRect(), viewPoint))
        return;
    // Over the tape view the point snaps to the selected graphics; without it the read-out
    // shows the free point.
    if (host_.tapeCursorActive() && tapeView_ && tapeView_->tapeViewOnScreen())
        tapeView_->setMousePoint(viewPoint, modifierFlags);
    else if (host_.tapeCursorActive() && tape_)
        tape_->loadCursorTapePoint(viewPoint);
    if (guidesWatched())
        watchGuidesWithMousePoint(viewPoint);
}

// --- guide watching -------------------------------------------------------------------------------

bool CanvasCursorTracking::guidesWatched() const
{
    // The horizontal guide answers for both, because startSnapWatch gives the two guides the same
    // value. A watching vertex snap does not count here.
    const CLVSnap *guide = host_.watchSnap(CanvasCursorHost::WatchSnap::HorizontalGuide, false);
    return guide && guide->watchingSnap();
}

void CanvasCursorTracking::startSnapWatch()
{
    CLVDocument *document = host_.cursorDocument();
    const GuideWatchRole *grid = guideWatchOf(document);
    // The order of the tests matters: a non-null grid proves that the document and its grid pair
    // exist, which the last test dereferences. No watch starts while the pair is snapping the
    // guides layer.
    if (!grid || !(grid->snappingGuidelines() || grid->snappingEnds()) || documentContextOf(document)->gridPair()->snappingGuidesLayer())
        return;
    startTracking();
    for (auto which : {CanvasCursorHost::WatchSnap::HorizontalGuide, CanvasCursorHost::WatchSnap::VerticalGuide}) {
        if (CLVSnap *guide = host_.watchSnap(which, true))
            guide->setWatchingSnap(grid->snapGuidelines());
    }
    if (CLVSnap *vertex = host_.watchSnap(CanvasCursorHost::WatchSnap::Vertex, true))
        vertex->setWatchingSnap(grid->snapEnds());
}

void CanvasCursorTracking::stopSnapWatch()
{
    if (!tracker_)
        return;
    // The filter stays if the tape or a cursor mode still uses it; only the watch flags are
    // cleared below.
    if (!host_.tapeCursorActive() && slots_.mode == kNoExtendedCursor)
        stopTracking();
    const CanvasCursorHost::WatchSnap watchers[] = {CanvasCursorHost::WatchSnap::Vertex,
                                                    CanvasCursorHost::WatchSnap::HorizontalGuide,
                                                    CanvasCursorHost::WatchSnap::VerticalGuide};
    bool anyWatching = false;
    for (auto which : watchers) {
        const CLVSnap *snap = host_.watchSnap(which, false);
        anyWatching = anyWatching || (snap && snap->watchingSnap());
    }
    if (!anyWatching)
        return;
    for (auto which : watchers) {
        if (CLVSnap *snap = host_.watchSnap(which, false))
            snap->setWatchingSnap(false);
    }
}

// Finds guides for the pointer in three passes: reset both snaps, let graphics near the pointer
// offer theirs, then show what was found. Both snaps must already exist, as this method does not
// make them.
void CanvasCursorTracking::watchGuidesWithMousePoint(Point point)
{
    const GuideWatchRole *grid = guideWatchOf(host_.cursorDocument());
    CLVSnap *horizontal = host_.watchSnap(CanvasCursorHost::WatchSnap::HorizontalGuide, false);
    CLVSnap *vertical = host_.watchSnap(CanvasCursorHost::WatchSnap::VerticalGuide, false);
    if (!grid || !horizontal || !vertical)
        return;
    const double radius = grid->snapRadius();
    const Rect limit = host_.visibleRect();
    for (CLVSnap *guide : {horizontal, vertical}) {
        // Switches off the guide shown for the previous point; if nothing is found this time, both
        // stay off.
        guide->snapSnap(false);
        guide->prepareForSnapCheckWithTestPoint(point, radius, nullptr, point, limit);
    }
    // A graphic is asked only when the pointer lies strictly within its reach on that axis.
    for (const std::shared_ptr<CLVGraphic> &graphic : host_.onScreenVisibleGraphics()) {
        // The negative inset grows the bounds by the snap radius. Bounds from x = 100 to 200 with
        // radius 5 reach from 95 to 205, and a pointer at exactly 95 is left out.
        const Rect reach = rectInset(snappingBoundsOf(*graphic), -radius, -radius);
        if (point.x > reach.minX() && point.x < reach.maxX())
            hGuideTestOf(*graphic, *horizontal);
        if (point.y > reach.minY() && point.y < reach.maxY())
            vGuideTestOf(*graphic, *vertical);
    }
    if (!horizontal->snapFound() && !vertical->snapFound())
        return;
    // The horizontal snap supplies x and the vertical one y; an axis without a find keeps the
    // pointer's own value. For the pointer (100, 50) and a horizontal find at x = 98, the result
    // is (98, 50).
    const Point snapped{horizontal->snapFound() ? horizontal->snapPoint()->x : point.x,
                        vertical->snapFound() ? vertical->snapPoint()->y : point.y};
    for (CLVSnap *guide : {horizontal, vertical}) {
        if (!guide->snapFound())
            continue;
        // Both guides get the same combined point, so when two are found they refer to one place.
        // It is set before the guide is switched on.
        guide->setSnapReference(snapped);
        guide->snapSnap(true);
    }
}

// --- the tape tool --------------------------------------------------------------------------------

bool CanvasCursorTracking::showCursorTape() const
{
    return tape_ && tape_->showCursorTape();
}

void CanvasCursorTracking::loadCursorTapePoint(Point point)
{
    if (tape_)
        tape_->loadCursorTapePoint(point);
}

void CanvasCursorTracking::loadCursorTapePoint(Point point, std::int64_t state, const TapeMarkInfo &markInfo)
{
    if (tape_)
        tape_->loadCursorTapePoint(point, state, markInfo);
}

// Makes the tape active without showing it; that happens in mouseEntered or resumeTapeTool.
void CanvasCursorTracking::onTapeTool()
{
    startTracking();
    host_.setTapeCursorActive(true);
}

void CanvasCursorTracking::offTapeTool()
{
    if (!tracker_)
        return;
    // Must read the active flag before it is cleared below; otherwise the test would fail and the
    // filter would stay installed. A cursor mode that is on keeps tracking alive.
    if (host_.tapeCursorActive() && slots_.mode == kNoExtendedCursor)
        stopTracking();
    if (tape_)
        tape_->setShowCursorTape(false);
    host_.setTapeCursorActive(false);
    host_.setTapeToolPaused(false);
}

void CanvasCursorTracking::pauseTapeTool()
{
    // Cleared first so that pausing an inactive tape leaves nothing for resumeTapeTool to bring
    // back.
    host_.setTapeToolPaused(false);
    if (host_.tapeCursorActive()) {
        offTapeTool();
        // Has to follow offTapeTool, which clears the paused flag itself.
        host_.setTapeToolPaused(true);
    }
}

void CanvasCursorTracking::resumeTapeTool()
{
    if (host_.tapeToolPaused()) {
        onTapeTool();
        if (tape_)
            tape_->setShowCursorTape(true);
        host_.resetToolChoice(true);
        // The tape shows at once but takes up the mouse position only after the delay. Binding the
        // timer to timerContext_ cancels the call if the tracking object is destroyed first. The
        // tape may be replaced, removed or hidden meanwhile, so the callback tests it again.
        QTimer::singleShot(kTapeCursorRestartMilliseconds, &timerContext_, [this] {
            const std::optional<Point> mouse = host_.mouseLocation();
            if (tape_ && tape_->showCursorTape() && mouse)
                tape_->loadCursorTapePoint(*mouse);
        });
    }
    host_.setTapeToolPaused(false);
}

void CanvasCursorTracking::resetToolSelection()
{
    host_.resetToolChoice(host_.tapeCursorActive());
}

// --- drop lines -----------------------------------------------------------------------------------

bool CanvasCursorTracking::dropLineAtTape(double angleOffset)
{
    // Only a point on an outline has a direction to drop along.
    if (!tape_ || tape_->tapeCursorState() != kTapeCursorStateOnPath)
        return false;
    (void)dropLineAtPoint(tape_->cursorTapePoint(), normalizeAngle(tape_->cursorTapeAngle() + angleOffset));
    return true;
}

bool CanvasCursorTracking::checkDropTangent()
{
    return dropLineAtTape(0);
}

bool CanvasCursorTracking::checkDropNormal()
{
    // A quarter turn from the outline's direction: an outline running at angle 0 gets a line at pi
    // / 2.
    return dropLineAtTape(std::numbers::pi / 2);
}

// Builds a line centred on the point and adds it to the document. Without a document or a line
// maker, or with a non-finite point or angle, it answers false and adds nothing.
bool CanvasCursorTracking::dropLineAtPoint(Point point, double angle)
{
    CLVDocument *document = host_.cursorDocument();
    if (!document || !dropLineMaker_ || !isFinitePoint(point) || !std::isfinite(angle))
        return false;
    const double reach = kDropLineHalfLengthHandles * host_.halfHandleWidth();
    // With a half handle width of 3 the reach is 30, so at angle 0 a drop at x = 100 runs from 70
    // to 130. Measuring in handle widths ties the length to the knob size.
    const Point along{reach * std::cos(angle), reach * std::sin(angle)};
    const std::shared_ptr<CLVGraphic> line = dropLineMaker_(point - along, point + along);
    if (!line)
        return false;
    if (const std::shared_ptr<const CLVGraphicStyle> style = line->graphicStyle()) {
        // The style is shared and const, so a changed copy replaces it on this line alone, at half
        // the width.
        CLVMutableGraphicStyle thinner(*style);
        thinner.setLineWidth(style->lineWidth() / 2);
        line->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(thinner));
    }
    // Locks the direction and centre found at the tape point and leaves the length free.
    CLVMutableLock lock;
    lock.setAngleLock(true);
    lock.setCenterLock(true);
    lock.setLengthLock(false);
    line->setCLVLock(std::make_shared<const CLVLock>(lock));
    // Added last, so the document receives the line with its style and lock already set.
    editContextOf(document)->addGraphic(line);
    return true;
}

} // namespace velloran
