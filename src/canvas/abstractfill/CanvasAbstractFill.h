// The abstract (bucket) fill on one canvas: the command puts the view into a one-click mode and
// builds the cell map of the visible graphics on a worker thread; the click is traced into the
// outline of the region around it, which becomes a new filled path behind the other graphics of
// the active layer, named "Abstract Fill" for undo.
//
// A click that comes before the map is ready waits: it is kept with its point and its time, and
// a one-second poll fills from that point once the map is there, or beeps and ends the mode once
// the click has waited more than 8 seconds. The poll runs only while a click waits: the fill, an
// abort, a new start and a new click all stop it and drop the waiting click.
//
// One fill is pending in the whole application: starting one cancels the one pending in any
// other canvas, waits for its job and ends its mode first. Each fill owns its map and its thread
// pool, so nothing is shared between two fills, and the main thread reads a map only after its
// job has finished.
#pragma once

#include "platform/Geometry.h"
#include "platform/NotificationCenter.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;
class QString;

namespace velloran {

class CLVBuildCellmapAbstractFill;
class CanvasContext;
struct CanvasEvent;

// The selection tools palette's paint bucket: a click with it chosen starts the fill there.
inline constexpr int kPaintBucketSelectionTool = 8;
inline constexpr int kAbstractFillPollMilliseconds = 1000;
// A click that has waited longer than this for its map gives up with a beep.
inline constexpr double kAbstractFillWaitLimitSeconds = 8.0;

// What the fill asks of the tool palettes and the application, implemented above the canvas.
// Every default does nothing, as when a palette has not been made.
class AbstractFillHost {
public:
    virtual ~AbstractFillHost() = default;
    // The application's heads-up message, and its closing.
    virtual void postHudMessage(const QString &title, const QString &text)
    {
        (void)title;
        (void)text;
    }
    virtual void closeHudMessage() {}
    // The selection tools palette chooses the paint bucket and is synchronised; the main tool
    // palette clears its tool selections first when asked.
    virtual void chooseBucketTool(bool clearMainTools) { (void)clearMainTools; }
    // The main tool palette clears its selections and returns to the arrow; the selection tools
    // palette is synchronised.
    virtual void returnToArrowTool() {}
    // The command started from the menu is offered as the Edit menu's Repeat (a start from a
    // user tool is not).
    virtual void offerRepeat() {}
};

class CanvasAbstractFill {
public:
    // Seconds on a steady clock; tests install their own.
    using Clock = std::function<double()>;

    explicit CanvasAbstractFill(CanvasContext &context);
    // Cancels a pending fill and waits for its job.
    ~CanvasAbstractFill();
    CanvasAbstractFill(const CanvasAbstractFill &) = delete;
    CanvasAbstractFill &operator=(const CanvasAbstractFill &) = delete;

    void setHost(AbstractFillHost *host) { host_ = host; }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Runs on the job's thread before each map is built (tests hold a build back with it).
    using BuildGate = std::function<void(const CLVBuildCellmapAbstractFill &job)>;
    void setBuildGate(BuildGate gate) { buildGate_ = std::move(gate); }

    // The command (menu, toolbar, quick key): nothing while this view's fill is pending.
    void abstractFill();
    // The same from a user tool: the selection and the main palette's tools stay.
    void abstractFillFromUserTools();
    // The click while the view's fill flag is set.
    void abstractFillWithEvent(const CanvasEvent &event);
    // The one-second poll of a waiting click.
    void checkBackAbstractFill();
    // Another tool was chosen: the fill ends without a graphic.
    void abortAbstractFill();
    // Whether the command can be repeated: the view shows at least one selectable graphic.
    [[nodiscard]] bool abstractFillMenuActionEnabled();

    // A job is building or holds this view's map.
    [[nodiscard]] bool isPending() const { return operation_ != nullptr; }
    // A click waits for the map; its document point.
    [[nodiscard]] std::optional<Point> waitingClickPoint() const;
    [[nodiscard]] bool pollActive() const { return pollTimer_.isActive(); }
    // The fill pending in the application, if any.
    [[nodiscard]] static CanvasAbstractFill *pendingAbstractFill();
    // Blocks until the job has finished (tests and benchmarks); nothing when none runs.
    void waitForMap();

private:
    void start(bool fromUserTools);
    void launchViewCellAnalysis();
    void fillFromPoint(Point point);
    void endAbstractFill();
    void stopWaiting();
    void releaseOperation(bool cancel);
    void stopObserving();

    CanvasContext &context_;
    AbstractFillHost *host_ = nullptr;
    Clock clock_;
    BuildGate buildGate_;
    std::unique_ptr<QThreadPool> queue_;
    std::shared_ptr<CLVBuildCellmapAbstractFill> operation_;
    std::optional<double> waitingStart_;
    Point waitingPoint_;
    QTimer pollTimer_;
    std::optional<ObserverToken> toolChangeObservation_;
};

} // namespace velloran
