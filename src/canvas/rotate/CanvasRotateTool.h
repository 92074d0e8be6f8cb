// The rotate tool on the canvas. The press places the pivot; dragging draws the rotator's arm
// until it crosses an outline; after the release every mouse move turns the arm, and a
// half-transparent picture of the graphics turns with it; the next click rotates them in one
// "Rotate" step. With Option held at that click, unrotated copies stay where the graphics were.
// A graphic that cannot take a rotation (an oval, a square) is first replaced by one that can.
#pragma once

#include "canvas/context/CanvasEvent.h"
#include "canvas/tracking/CanvasGestureServices.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace velloran {

class CanvasContext;
class CanvasSessionHost;
class CLVAffineTrans;
class CLVGraphic;
class CLVRotator;
class TrackingInProgressGuard;

// Begins the rotate tool's gesture on the press, as a drag session of the view's gestures.
void clvRotateWithEvent(CanvasContext &context, const CanvasEvent &mouseDown);

// The rotate tool's gesture, from the press that places the pivot to the click that rotates. The
// arm follows the drags (scrolling near the window's edges); after the release, with the arm
// across an outline, the viewport's mouse tracking is on and each move turns the arm; the next
// press, or the viewport hidden, ends the turn where it stands. The ending press is the session's:
// it starts no other gesture, and no other button's press reaches the canvas meanwhile. While it
// runs, work queued for the main thread from outside waits, as during a drag.
class CanvasRotateSession final : public CanvasToolSession {
public:
    CanvasRotateSession(CanvasContext &context, CanvasSessionHost &gestures, const CanvasEvent &mouseDown);
    ~CanvasRotateSession() override;
    CanvasRotateSession(const CanvasRotateSession &) = delete;
    CanvasRotateSession &operator=(const CanvasRotateSession &) = delete;

    void mouseDown(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    void mouseMoved(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override;
    void abandonSession() override;

    // Whether the arm crossed an outline and turns now, the button up.
    [[nodiscard]] bool turning() const { return turning_; }
    // The viewport went away from the screen: the turn ends where it stands.
    void viewportHidden();

private:
    void armStep(const CanvasEvent &event);
    void beginTurn();
    void turnStep(const CanvasEvent &event);
    void endTurnTracking();
    void rotate();
    void finish(bool tell);

    CanvasContext &context_;
    CanvasSessionHost &gestures_;
    // Expires with the canvas.
    std::weak_ptr<CanvasContext> canvas_;
    std::uint64_t flags_ = 0;
    std::shared_ptr<CLVRotator> rotator_;
    std::unique_ptr<TrackingInProgressGuard> tracking_;
    // Watches the viewport during the turn; deleted from the event loop, since the turn may end
    // inside its own filter.
    std::unique_ptr<QObject, void (*)(QObject *)> watcher_;
    QPointer<QWidget> viewport_;
    bool hadMouseTracking_ = false;
    bool turning_ = false;
    bool done_ = false;
    Point last_;
};

// Rotates the graphics with undo, after their rotation conversions; the result stays selected.
// A transform whose determinant is 0.00055 or less in magnitude changes nothing.
void rotateGraphics(CanvasContext &context, const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                    const CLVAffineTrans &transform);

// Replaces each graphic that cannot take a rotation by its conversion, on its own layer, and
// selects what is to rotate. The flip commands pass their flip code: a graphic that takes that
// flip itself is kept as it is.
void performRequiredRotationConversionsWithGraphics(CanvasContext &context,
                                                    const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                                    int flipSpec = 0);

} // namespace velloran
