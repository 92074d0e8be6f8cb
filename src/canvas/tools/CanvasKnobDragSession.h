// The drag of a knob of a selected graphic, as a session fed by the viewport's events from the
// press to the release. One of two strategies runs it: the individual drag reshapes the graphic
// at every move (resizeByMovingKnob, or the special knob's own step); the cache-image drag
// stretches a picture of a graphic that is costly to rebuild (a group) and applies the stretch
// at the release. A drag that changes anything is one undo step "Resize"; a click records
// nothing; holding the button still for the press-and-hold delay opens the context menu instead.
//
// While it runs, T makes the snapping look for tangents and N or P for normals until the key's
// release; changes of the modifiers end a knob's tracking line and take the snap marks away; a
// move near or past the canvas's edge scrolls it.
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/context/CanvasEvent.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

namespace velloran {

class CanvasContext;
class CanvasDragHost;
class CanvasSpecialKnobs;
class CLVGradientFill;
class CLVGraphic;
class GridPairTangentRole;
class TrackingInProgressGuard;

class CanvasKnobDragSession final : public CanvasToolSession {
public:
    enum class Strategy { Individual, CacheImage };
    // The individual drag for special knobs and for graphics that reshape cheaply.
    [[nodiscard]] static Strategy strategyFor(Index knob, const CLVGraphic &graphic);

    // Called once, when the drag has ended and its step (if any) is recorded: whether anything
    // changed.
    using Finished = std::function<void(bool changed)>;

    // The specials are not owned (none: special knobs do not move).
    CanvasKnobDragSession(CanvasContext &context, std::shared_ptr<CanvasDragHost> host, Index knob,
                          std::shared_ptr<CLVGraphic> graphic, const CanvasEvent &mouseDown,
                          CanvasSpecialKnobs *specials, Finished finished);
    ~CanvasKnobDragSession() override;

    // Prepares the drag (the undo group, the replacement an Option drag asks for, the press and
    // hold timer); false when there is no drawing to drag in, and nothing was begun.
    bool begin();

    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override;
    void keyUp(const CanvasEvent &event) override;
    // Ends as a release where the pointer last was: what is done stays as the step; the
    // finished callback is not called.
    void abandonSession() override;

    [[nodiscard]] Strategy strategy() const { return strategy_; }
    // The graphic dragged: the replacement once an Option drag has replaced the original.
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &graphic() const { return graphic_; }

private:
    // Whether the first event came: false while the press may still turn into a hold.
    bool takeFirstEvent(const CanvasEvent &event);
    void pressAndHold();
    void individualStep(const CanvasEvent &event);
    void cacheImageStep(const CanvasEvent &event);
    void individualFlagsChanged(const CanvasEvent &event);
    bool recordIndividualStep();
    bool recordCacheImageStep();
    // Records the step and closes the drag; tells the gestures and the caller when asked to.
    void finish(bool notify);

    CanvasContext &context_;
    std::shared_ptr<CanvasDragHost> host_;
    Index knob_;
    Index startKnob_ = 0;
    std::shared_ptr<CLVGraphic> graphic_;
    CanvasEvent mouseDown_;
    CanvasSpecialKnobs *specials_;
    Finished finished_;
    Strategy strategy_;

    Point down_;
    Point last_;
    std::uint64_t flags_ = 0;
    bool gradientHeld_ = false;
    std::shared_ptr<CLVGraphic> undoCopy_;
    std::shared_ptr<const CLVGradientFill> fillBeforeDrag_;
    GridPairTangentRole *tangents_ = nullptr;
    std::unique_ptr<TrackingInProgressGuard> tracking_;
    std::unique_ptr<QTimer> holdTimer_;
    bool begun_ = false;
    bool firstEventSeen_ = false;
    bool menuShown_ = false;
    bool changed_ = false;
    bool done_ = false;
    // The press made a path's vertex the tickled one.
    bool tickled_ = false;
};

} // namespace velloran
