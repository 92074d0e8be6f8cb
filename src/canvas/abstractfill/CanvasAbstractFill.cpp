/*
 * Runs a one-click bucket fill on a canvas. Starting sets a view flag, hands the outlines of the
 * on-screen graphics to a job on a one-thread pool and then watches for tool changes; a click
 * fills from the finished map or waits under a single-shot timer. The flag marks the mode and
 * operation_ marks the map, and they can end at different moments, so the ways out share small
 * helpers that stop the poll, the observation and the job. A file-wide pointer names the fill that
 * holds the application's one slot.
 */
#include "canvas/abstractfill/CanvasAbstractFill.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/abstractfill/CLVBuildCellmapAbstractFill.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/path/CLVBezier.h"

#include <QElapsedTimer>
#include <QThreadPool>

namespace velloran {

namespace {

// The one fill pending in the application; main thread only.
CanvasAbstractFill *gPendingAbstractFill = nullptr;

// The timer starts on the first call, so a reading has meaning just as a difference: 1.5 and then
// 10.0 is a wait of 8.5 seconds.
double abstractFillSteadySeconds()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return static_cast<double>(timer.nsecsElapsed()) * 1e-9;
}

} // namespace

CanvasAbstractFill::CanvasAbstractFill(CanvasContext &context) : context_(context), clock_(abstractFillSteadySeconds)
{
    pollTimer_.setSingleShot(true);
    pollTimer_.setInterval(kAbstractFillPollMilliseconds);
    // The timer is also the connection's context object, so the captured pointer is not used once
    // the timer is destroyed along with its owner.
    QObject::connect(&pollTimer_, &QTimer::timeout, &pollTimer_, [this] { checkBackAbstractFill(); });
}

CanvasAbstractFill::~CanvasAbstractFill()
{
    stopWaiting();
    // The observer's callback holds a bare pointer to this object, so it has to be removed before
    // the object goes.
    stopObserving();
    releaseOperation(true);
}

CanvasAbstractFill *CanvasAbstractFill::pendingAbstractFill()
{
    return gPendingAbstractFill;
}

std::optional<Point> CanvasAbstractFill::waitingClickPoint() const
{
    // waitingStart_ alone tells whether a click waits; waitingPoint_ keeps its last value after
    // the wait ends and means nothing without it.
    return waitingStart_ ? std::optional<Point>(waitingPoint_) : std::nullopt;
}

void CanvasAbstractFill::waitForMap()
{
    if (queue_)
        queue_->waitForDone();
}

// --- starting -----------------------------------------------------------------------------------

void CanvasAbstractFill::abstractFill()
{
    start(false);
}

void CanvasAbstractFill::abstractFillFromUserTools()
{
    start(true);
}

void CanvasAbstractFill::start(bool fromUserTools)
{
    if (context_.docViewFlag(kAbstractFillActiveBit))
        return;
    if (host_) {
        host_->postHudMessage(clvLocalizedString(QStringLiteral("Abstract (Bucket) Fill")),
                              clvLocalizedString(QStringLiteral(
                                  "Click on the drawing inside the target abstract region. The current solid fill "
                                  "color is used, patterns or gradient may be applied after your concrete enclosing "
                                  "graphic is assembled.")));
    }
    if (context_.selection().editingGraphic())
        context_.selection().endEditing();
    if (!fromUserTools)
        context_.selection().clearSelection();
    if (host_)
        host_->chooseBucketTool(!fromUserTools);
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.postNotificationName(QString::fromLatin1(kSelectedToolDidChangeNotification), host_);
    // Set after the posting: a fill that timed out may still be observing, and the abort that the
    // posting triggers in it clears this flag.
    context_.setDocViewFlag(kAbstractFillActiveBit, true);
    launchViewCellAnalysis();
    // Observed only after the posting above, which must not end the mode it starts.
    toolChangeObservation_ = center.addObserver([this](const Notification &) { abortAbstractFill(); },
                                                QString::fromLatin1(kSelectedToolDidChangeNotification));
    if (host_ && !fromUserTools)
        host_->offerRepeat();
}

void CanvasAbstractFill::launchViewCellAnalysis()
{
    // One fill at a time: the one pending elsewhere ends before this one starts.
    if (gPendingAbstractFill && gPendingAbstractFill != this)
        gPendingAbstractFill->abortAbstractFill();
    stopWaiting();
    releaseOperation(true);

    std::vector<CLVGraphicBSegs> outlines;
    // The outlines are gathered here, before the job starts, so the worker is handed these objects
    // and not the canvas's list.
    for (const std::shared_ptr<CLVGraphic> &graphic : context_.onScreen().selectableGraphicsOnScreen()) {
        if (graphic)
            outlines.emplace_back(*graphic);
    }
    // Half of the half knob width, so a half knob of 4 gives cells of 2; without a controller the
    // size passed is 0.
    const double cellSize = context_.controller() ? context_.halfKnobWidth() / 2 : 0;
    operation_ = std::make_shared<CLVBuildCellmapAbstractFill>(std::move(outlines), cellSize, context_.visibleDocumentRect());
    queue_ = std::make_unique<QThreadPool>();
    queue_->setMaxThreadCount(1);
    // The job holds its own reference to the map and its own copy of the gate, so a gate set later
    // affects the next build and not this one.
    std::shared_ptr<CLVBuildCellmapAbstractFill> job = operation_;
    queue_->start([job, gate = buildGate_] {
        if (gate)
            gate(*job);
        job->main();
    });
    gPendingAbstractFill = this;
}

// --- the click and the poll -----------------------------------------------------------------------

void CanvasAbstractFill::abstractFillWithEvent(const CanvasEvent &event)
{
    const Point point = context_.documentPointFromWindow(event.locationInWindow);
    stopWaiting();
    if (!operation_) {
        // No map will come (its job was given up): the click ends the mode.
        endAbstractFill();
        return;
    }
    // operation_ and queue_ are created and released together, so a map implies a pool. The map
    // may report itself finished while the worker is still returning, hence the wait before it is
    // read.
    if (operation_->isFinished()) {
        queue_->waitForDone();
        fillFromPoint(point);
        return;
    }
    waitingStart_ = clock_();
    waitingPoint_ = point;
    pollTimer_.start();
}

void CanvasAbstractFill::checkBackAbstractFill()
{
    if (!waitingStart_)
        return;
    // Readiness is tested before the time limit, so a map found ready at a late poll still fills,
    // even past 8 seconds.
    if (operation_ && operation_->isFinished()) {
        const Point point = waitingPoint_;
        stopWaiting();
        queue_->waitForDone();
        fillFromPoint(point);
        return;
    }
    // The comparison is strict: a wait of exactly 8.0 seconds polls once more, one of 8.5 gives
    // up.
    if (clock_() - *waitingStart_ > kAbstractFillWaitLimitSeconds) {
        stopWaiting();
        canvasBeep();
        context_.setDocViewFlag(kAbstractFillActiveBit, false);
        releaseOperation(true);
        // The message and the observation stay until the next tool change ends them.
        return;
    }
    // The timer is single-shot, so each poll that settles nothing has to arm the next one.
    pollTimer_.start();
}

// Unlike a normal end, this does not ask the host for the arrow tool, so the tool just chosen
// stays chosen.
void CanvasAbstractFill::abortAbstractFill()
{
    stopObserving();
    stopWaiting();
    releaseOperation(true);
    context_.setDocViewFlag(kAbstractFillActiveBit, false);
    if (host_)
        host_->closeHudMessage();
}

bool CanvasAbstractFill::abstractFillMenuActionEnabled()
{
    return !context_.onScreen().selectableGraphicsOnScreen().empty();
}

// --- the fill -----------------------------------------------------------------------------------

void CanvasAbstractFill::fillFromPoint(Point point)
{
    std::optional<BezierPath> path = operation_ ? operation_->abstractPathWithHitPoint(point) : std::nullopt;
    CLVDocument *document = context_.document();
    // Two elements, such as a move and a line, enclose no area, so at least three are required. If
    // a condition fails no graphic is made, but the mode still ends below.
    if (path && path->elementCount() > 2 && document && editContextOf(document)->activeLayer()) {
        auto graphic = std::make_shared<CLVBezier>();
        graphic->setBezPath(std::move(*path));
        graphic->loadNullProperties();
        // A copy of the user's default style is altered, so the default keeps its own fill and
        // line settings.
        auto style = std::make_shared<CLVMutableGraphicStyle>(*userDefaultGraphicStyle());
        style->setDrawsFill(true);
        style->setDrawsLine(false);
        graphic->setGraphicStyle(std::move(style));
        graphic->invalidateBounds();
        documentContextOf(document)->insertGraphic(graphic, 0);
        context_.selection().deselectAll();
        context_.selection().selectGraphic(graphic);
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Abstract Fill")));
    }
    endAbstractFill();
}

void CanvasAbstractFill::endAbstractFill()
{
    context_.setDocViewFlag(kAbstractFillActiveBit, false);
    stopWaiting();
    // The palettes' own notification of the tool change must not come back as an abort.
    stopObserving();
    // Nothing needs cancelling: the calls that lead here come with a finished map or with none.
    releaseOperation(false);
    if (host_) {
        host_->returnToArrowTool();
        host_->closeHudMessage();
    }
    context_.commandServices().queueUpdateOnScreenGraphics();
}

void CanvasAbstractFill::stopWaiting()
{
    pollTimer_.stop();
    waitingStart_.reset();
}

void CanvasAbstractFill::releaseOperation(bool cancel)
{
    // Cancelling comes before the wait so that the job can stop early; the wait then blocks the
    // calling thread until the worker is done.
    if (operation_ && cancel)
        operation_->cancel();
    if (queue_)
        queue_->waitForDone();
    queue_.reset();
    operation_.reset();
    // Cleared just by the fill that holds the slot, so releasing one fill cannot erase another's
    // claim.
    if (gPendingAbstractFill == this)
        gPendingAbstractFill = nullptr;
}

void CanvasAbstractFill::stopObserving()
{
    if (toolChangeObservation_)
        NotificationCenter::defaultCenter().removeObserver(*toolChangeObservation_);
    toolChangeObservation_.reset();
}

} // namespace velloran
