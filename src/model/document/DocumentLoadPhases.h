// What the load phases of a document need besides the document itself: one-shot timers on the
// main thread (behind an interface, so that tests step them with a fake clock), the application
// and window services that a finished load tells, and the per-document state of a load.
//
// Load phases: 0 new, 1 reverting, 2 reading, 3 layer operations queued, 4 waiting for the
// visible layers, 7 remaining layers loading, 8 loaded with clean-up pending, 9 fully loaded.
#pragma once

#include "foundation/CLVError.h"
#include "model/hosts/DocumentLoadControl.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace velloran {

class CLVBoundsAnalysis;
class CLVDocDataPacket;
class CLVDocument;
class CLVLayer;
class DocOperationQueue;

inline constexpr int kDocLoadPhaseReverting = 1;
inline constexpr int kDocLoadPhaseReading = 2;
inline constexpr int kDocLoadPhaseLayersQueued = 3;
inline constexpr int kDocLoadPhaseWaitingForVisible = 4;
inline constexpr int kDocLoadPhaseCleanupPending = 8;

// Delays of the polling timers, in seconds.
inline constexpr double kLoadFirstPollDelay = 0.125;
inline constexpr double kLoadFirstPollDelayAfterReread = 0.075;
inline constexpr double kLoadVisiblePollInterval = 0.85;
inline constexpr double kLoadRemainingFirstDelay = 0.8;
inline constexpr double kLoadRemainingPollInterval = 4.0;
inline constexpr double kLoadCleanupDelay = 2.0;

// One-shot timers that fire on the main thread.
class LoadTimerSource {
public:
    using TimerId = std::uint64_t;
    virtual ~LoadTimerSource() = default;
    // Calls the action once, after the delay; the id cancels it until then.
    virtual TimerId scheduleOnce(double seconds, std::function<void()> action) = 0;
    // Cancelling a timer that fired or was cancelled does nothing.
    virtual void cancel(TimerId id) = 0;
};

// Timers of the Qt event loop of the main thread.
[[nodiscard]] LoadTimerSource &qtLoadTimerSource();

// What reading and loading ask of the application and of a document's window. The window
// program hands its own to its documents (DocumentServices::loads); without one there is no
// launch check, nothing is shown and no palette is told.
class DocumentLoadHost {
public:
    virtual ~DocumentLoadHost() = default;

    // The application's launch-time load check (the first seconds after launching finished).
    [[nodiscard]] virtual bool launchLoadCheckActive() const { return false; }
    [[nodiscard]] virtual bool shiftKeyHeld() const { return false; }
    // The files the application was asked to print at launch; none when it was asked for none.
    [[nodiscard]] virtual std::optional<QStringList> printCheckPaths() const { return std::nullopt; }
    [[nodiscard]] virtual std::uint64_t presentationOptions() const { return 0; }

    // The visible layers are in: the window controller finishes its set-up and the layers
    // drawer syncs (deferred).
    virtual void visibleLayersLoadComplete(CLVDocument &document) { (void)document; }
    // The DXF analysis panel of the document, made once, runs with the analysis.
    virtual void runDXFAnalysisPanel(CLVDocument &document, const std::shared_ptr<CLVBoundsAnalysis> &analysis)
    {
        (void)document;
        (void)analysis;
    }
    // A notice recorded beside the drawing (the multi-page PDF notice), in a modal alert.
    virtual void showLoadNotice(CLVDocument &document, const CLVError &notice)
    {
        (void)document;
        (void)notice;
    }
    // An imported SVG drawing has loaded: the application writes its font-map set and the
    // font-map palette syncs.
    virtual void svgImportLoaded(CLVDocument &document) { (void)document; }
    // The scale and grid palettes, the attributes bar and the details drawer sync.
    virtual void syncPanelsAfterLoad(CLVDocument &document) { (void)document; }
    // The graphic inspector, when shown, learns that the layers are in.
    virtual void layersLoaded(CLVDocument &document) { (void)document; }
};


// The background load of one document: its queue, primary data packet, skeleton layers and
// timers. Owned by the document; closing the document reaches it as its load control.
class DocumentLoadState final : public DocumentLoadControl {
public:
    explicit DocumentLoadState(CLVDocument &document);
    // Cancels the timers, then the operations, and waits for those that run.
    ~DocumentLoadState() override;

    [[nodiscard]] DocOperationQueue &queue();
    [[nodiscard]] LoadTimerSource &timers() const { return *timers_; }
    void setTimers(LoadTimerSource *timers);

    // Schedules a step of the document; it does not run once this state has gone. A kept timer
    // is the document's load timer (the one close() invalidates).
    void schedule(double seconds, void (CLVDocument::*step)(), bool keep);
    void forgetLoadTimer() { loadTimer_.reset(); }

    bool loadTimerRunning() const override { return loadTimer_.has_value(); }
    void invalidateLoadTimer() override;
    void cancelDataOperations() override;
    void releaseLoadObjects() override;

    // Fields are the document's; DocumentLoadState only keeps them together.
    std::unique_ptr<CLVDocDataPacket> primaryDataPacket;
    std::optional<std::vector<std::shared_ptr<CLVLayer>>> skeletonLayers;
    // Marks a document that loading changed (an import, a JSON drawing): it asks to be saved.
    bool changeDone = false;
    QString displayName;

private:
    CLVDocument &document_;
    LoadTimerSource *timers_;
    std::optional<LoadTimerSource::TimerId> loadTimer_;
    std::set<LoadTimerSource::TimerId> otherTimers_;
    // Shared with every scheduled step: a step whose state has gone finds it expired.
    std::shared_ptr<DocumentLoadState *> alive_;
    std::unique_ptr<DocOperationQueue> queue_;
};

} // namespace velloran
