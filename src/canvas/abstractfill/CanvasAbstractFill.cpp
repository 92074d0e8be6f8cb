#include "canvas/abstractfill/CanvasAbstractFill.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/abstractfill/CLVBuildCellmapAbstractFill.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/path/CLVBezier.h"

#include <QElapsedTimer>
#include <QThreadPool>

namespace velloran {

namespace {

// The one fill pending in the application; main thread only.
CanvasAbstractFill *gPendingAbstractFill = nullptr;

double abstractFillSteadySeconds()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return static_cast<double>(timer.nsecsElapsed()) * 1e-9;
}

} // namespace

CanvasAbstractFill::CanvasAbstractFill(CLVDocumentView &view) : view_(view), clock_(abstractFillSteadySeconds)
{
    pollTimer_.setSingleShot(true);
    pollTimer_.setInterval(kAbstractFillPollMilliseconds);
    QObject::connect(&pollTimer_, &QTimer::timeout, &pollTimer_, [this] { checkBackAbstractFill(); });
}

CanvasAbstractFill::~CanvasAbstractFill()
{
    stopWaiting();
    stopObserving();
    releaseOperation(true);
}

CanvasAbstractFill *CanvasAbstractFill::pendingAbstractFill()
{
    return gPendingAbstractFill;
}

std::optional<Point> CanvasAbstractFill::waitingClickPoint() const
{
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
    if (view_.abstractFillActive())
        return;
    if (host_) {
        host_->postHudMessage(clvLocalizedString(QStringLiteral("Abstract (Bucket) Fill")),
                              clvLocalizedString(QStringLiteral(
                                  "Click on the drawing inside the target abstract region. The current solid fill "
                                  "color is used, patterns or gradient may be applied after your concrete enclosing "
                                  "graphic is assembled.")));
    }
    if (view_.selection().editingGraphic())
        view_.selection().endEditing();
    if (!fromUserTools)
        view_.selection().clearSelection();
    if (host_)
        host_->chooseBucketTool(!fromUserTools);
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.postNotificationName(QString::fromLatin1(kSelectedToolDidChangeNotification), host_);
    view_.setAbstractFillActive(true);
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
    for (const std::shared_ptr<CLVGraphic> &graphic : view_.onScreen().selectableGraphicsOnScreen()) {
        if (graphic)
            outlines.emplace_back(*graphic);
    }
    const CLVDocumentController *controller = view_.graphicController();
    const double cellSize = controller ? controller->graphicHalfHandleWidth() / 2 : 0;
    operation_ = std::make_shared<CLVBuildCellmapAbstractFill>(std::move(outlines), cellSize, view_.documentVisibleRect());
    queue_ = std::make_unique<QThreadPool>();
    queue_->setMaxThreadCount(1);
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
    const Point point = view_.convertPointFromWindow(event.locationInWindow);
    stopWaiting();
    if (!operation_) {
        // No map will come (its job was given up): the click ends the mode.
        endAbstractFill();
        return;
    }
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
    if (operation_ && operation_->isFinished()) {
        const Point point = waitingPoint_;
        stopWaiting();
        queue_->waitForDone();
        fillFromPoint(point);
        return;
    }
    if (clock_() - *waitingStart_ > kAbstractFillWaitLimitSeconds) {
        stopWaiting();
        canvasBeep();
        view_.setAbstractFillActive(false);
        releaseOperation(true);
        // The message and the observation stay until the next tool change ends them.
        return;
    }
    pollTimer_.start();
}

void CanvasAbstractFill::abortAbstractFill()
{
    stopObserving();
    stopWaiting();
    releaseOperation(true);
    view_.setAbstractFillActive(false);
    if (host_)
        host_->closeHudMessage();
}

bool CanvasAbstractFill::abstractFillMenuActionEnabled()
{
    return !view_.onScreen().selectableGraphicsOnScreen().empty();
}

// --- the fill -----------------------------------------------------------------------------------

void CanvasAbstractFill::fillFromPoint(Point point)
{
    std::optional<BezierPath> path = operation_ ? operation_->abstractPathWithHitPoint(point) : std::nullopt;
    CLVDocument *document = view_.graphicDocument();
    if (path && path->elementCount() > 2 && document && document->activeLayer()) {
        auto graphic = std::make_shared<CLVBezier>();
        graphic->setBezPath(std::move(*path));
        graphic->loadNullProperties();
        auto style = std::make_shared<CLVMutableGraphicStyle>(*userDefaultGraphicStyle());
        style->setDrawsFill(true);
        style->setDrawsLine(false);
        graphic->setGraphicStyle(std::move(style));
        graphic->invalidateBounds();
        document->insertGraphic(graphic, 0);
        view_.selection().deselectAll();
        view_.selection().selectGraphic(graphic);
        document->undoManager().setActionName(clvLocalizedString(QStringLiteral("Abstract Fill")));
    }
    endAbstractFill();
}

void CanvasAbstractFill::endAbstractFill()
{
    view_.setAbstractFillActive(false);
    stopWaiting();
    // The palettes' own notification of the tool change must not come back as an abort.
    stopObserving();
    releaseOperation(false);
    if (host_) {
        host_->returnToArrowTool();
        host_->closeHudMessage();
    }
    view_.queueUpdateOnScreenGraphics();
}

void CanvasAbstractFill::stopWaiting()
{
    pollTimer_.stop();
    waitingStart_.reset();
}

void CanvasAbstractFill::releaseOperation(bool cancel)
{
    if (operation_ && cancel)
        operation_->cancel();
    if (queue_)
        queue_->waitForDone();
    queue_.reset();
    operation_.reset();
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
