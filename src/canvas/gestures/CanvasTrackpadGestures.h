// CanvasTrackpadGestures: the trackpad gestures of one canvas. A pinch or a rotation begins a
// CLVGestureSequence when the user's trackpad settings allow one (the drawing's zoom at once when
// nothing is selected); once the sequence is recognised the gesture kinds may hand over a kind
// that acts on every further event, and the end registers the undo of what it changed. The canvas
// view owns one over its context and its event filter hands it Qt's native gestures.
#pragma once

#include "model/properties/CLVTrackpadSettings.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

class QEvent;
class QObject;

namespace velloran {

class CanvasContext;
class CanvasGestureKinds;
class CLVGestureSequence;

class CanvasTrackpadGestures {
public:
    explicit CanvasTrackpadGestures(CanvasContext &canvas);
    ~CanvasTrackpadGestures();
    CanvasTrackpadGestures(const CanvasTrackpadGestures &) = delete;
    CanvasTrackpadGestures &operator=(const CanvasTrackpadGestures &) = delete;

    // The trackpad gesture that runs, or none.
    [[nodiscard]] CLVGestureSequence *gestureSequence() const { return sequence_.get(); }
    // The user's trackpad settings, which the window hands over with its application services;
    // the factory ones (gestures off) without them.
    [[nodiscard]] const CLVTrackpadSettings &trackpadSettings() const { return settings_; }
    void setTrackpadSettings(const CLVTrackpadSettings &settings) { settings_ = settings; }
    // What makes the kinds of gesture; not owned. The canvas's own kinds until another is set;
    // without any, gestures are recorded but do nothing.
    void setGestureKinds(CanvasGestureKinds *kinds) { kinds_ = kinds; }

    // Locations in window coordinates; modifier flags as the canvas's events carry them.
    void beginGestureWithEvent(Point windowLocation);
    void magnifyWithEvent(double magnification, Point windowLocation, std::uint64_t modifierFlags);
    void rotateWithEvent(double rotationDegrees, Point windowLocation, std::uint64_t modifierFlags);
    // Ends the running gesture, registering the undo of what it changed.
    void endGestureWithEvent();
    // Drops the running gesture without ending it: the canvas lets its drawing go.
    void deactivate();

    // A native gesture on the canvas's event widget becomes one of the above; answers whether the
    // event was one.
    bool takeNativeGesture(QObject *watched, QEvent *event);

private:
    CanvasContext &canvas_;
    std::unique_ptr<CLVGestureSequence> sequence_;
    CLVTrackpadSettings settings_;
    CanvasGestureKinds *kinds_ = nullptr;
};

} // namespace velloran
