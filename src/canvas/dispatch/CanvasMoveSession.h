// The move of the selection as a drag session: begun on a press on the selection, it moves the
// selected graphics live with each drag, snapped and constrained (Shift), duplicated first when
// Option is held at the first drag, scrolled near the window's edges, handed to a system drag
// when it leaves the window, and recorded at the release as the undo step "Move". A press held
// without moving opens the context menu instead.
//
// The session computes nothing itself that the rules of MoveTrackingRules.h give (the Shift
// constraint, the autoscroll's schedule, when a move counts as cancelled); it applies them to
// the events as they come. Time is the events' timestamps, as the platform stamps them, so that
// a held press is recognised from the first event after it as well as from the hold timer.
#pragma once

#include "canvas/context/CanvasEvent.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "platform/Geometry.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace velloran {

class CanvasContext;
class CanvasGestures;
class CanvasGesturesHost;
class CLVGraphic;
class GridPairMoveRole;
class TrackingInProgressGuard;

class CanvasMoveSession final : public CanvasToolSession, public std::enable_shared_from_this<CanvasMoveSession> {
public:
    // Told at the end whether a move was made and registered; not told when the canvas goes away
    // first.
    using Finished = std::function<void(bool moved)>;

    CanvasMoveSession(CanvasContext &context, CanvasGestures &gestures, CanvasGesturesHost &gesturesHost,
                      const CanvasEvent &mouseDown, Finished finished);
    ~CanvasMoveSession() override;
    CanvasMoveSession(const CanvasMoveSession &) = delete;
    CanvasMoveSession &operator=(const CanvasMoveSession &) = delete;

    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    // Keys wait for the end of the move: none reaches the canvas's key handling meanwhile.
    bool keyDown(const CanvasEvent &event) override;
    void abandonSession() override;

    // What the session's timer does when it fires: before the first drag, the press was held (the
    // context menu); after it, a tick of the autoscroll near the window's edge.
    void periodicTick();
    // The timer's current interval in milliseconds (the first one after a start), 0 while it is
    // stopped.
    [[nodiscard]] int periodicIntervalMilliseconds() const;

private:
    enum class Kind { Dragged, Up, FlagsChanged, Periodic };
    struct Step {
        Kind kind;
        Point locationInWindow;
        std::uint64_t modifierFlags;
        std::uint64_t timestamp;
    };

    void takeFirst(const Step &step);
    void track(const Step &step);
    void advanceTimer();
    // Whether the steps tell the canvas the shift they give the lone graphic dragged live.
    [[nodiscard]] bool tellsTranslations() const;
    // After the press, before any drag: tells the canvas the lone graphic the drag would move.
    void prepareLikelyDrag();
    void tellDragStarting(const CLVGraphic &graphic);
    void startPeriodic(double delaySeconds, double periodSeconds);
    void stopPeriodic();
    void finishWithRelease(const Step &up);
    // A guide line's drag lands on the ruler's ticks in place of the drawing's snaps.
    void snapGuideToRulerTicks(Point *vector, std::uint64_t modifierFlags);
    // Undoes what the move set up, tells the caller, then releases the session.
    void finish(bool moved, bool tell, const std::function<void()> &beforeTelling = {});
    void clearDragImage();
    [[nodiscard]] Rect imageArea() const;

    CanvasContext &context_;
    CanvasGestures &gestures_;
    CanvasGesturesHost &gesturesHost_;
    // Expires with the canvas: the session then touches neither the canvas nor its gestures.
    std::weak_ptr<CanvasContext> alive_;
    CanvasEvent mouseDown_;
    Finished finished_;
    std::unique_ptr<TrackingInProgressGuard> tracking_;
    // Deleted from the event loop: the session may end inside the timer's own signal.
    std::unique_ptr<QTimer, void (*)(QTimer *)> timer_;
    double timerPeriodSeconds_ = 0;
    bool done_ = false;
    bool holdOffPushed_ = false;

    // Set up at the first drag.
    bool first_ = true;
    // Lives as long as the session, for what the event loop calls back later.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    // The graphic the canvas was told a drag would move (compared, never followed).
    const CLVGraphic *toldStarting_ = nullptr;
    Point downPoint_;
    Point scrollOriginAtDown_;
    GridPairMoveRole *grid_ = nullptr;
    double halfHandle_ = 0;
    int imageSetting_ = 0;
    bool anyGuides_ = false;
    std::vector<std::shared_ptr<CLVGraphic>> moving_;
    std::vector<std::shared_ptr<CLVGraphic>> lockedGraphics_;
    bool connectionLocked_ = false;
    Rect startSelected_;
    Rect startVisible_;
    Rect startHidden_;
    std::shared_ptr<CLVGraphic> host_;
    std::shared_ptr<CLVGraphic> key_;
    bool keyIsGuide_ = false;
    Point reference_;
    Point currentReference_;
    bool useSnapList_ = false;

    // Along the drag.
    AutoscrollTimer autoscroll_;
    int edgeCode_ = 0;
    bool started_ = false;
    // Steps were told to the canvas as moving a graphic whole.
    bool translationsTold_ = false;
    Point pointer_;
    Point lastWindowLocation_;
    std::uint64_t lastFlags_ = 0;
    std::uint64_t lastTimestamp_ = 0;
    Point dragImagePoint_;
};

} // namespace velloran
