// CLVGestureSequence: a trackpad gesture on the canvas while it runs. A pinch or a rotation
// starts as a plain sequence that records its events until it can tell what the fingers mean
// (zooming the drawing, scaling or rotating the selection, or changing one selected graphic);
// a kind derived from this class then takes the sequence over and acts on every further event.
// The canvas's trackpad gestures (CanvasTrackpadGestures.h) own the running sequence; a kind keeps the recorded events, so recognition
// counts towards what it does.
#pragma once

#include "model/properties/CLVTrackpadSettings.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace velloran {

class CanvasContext;

// One recorded event: its magnification (0 for a rotation) and its rotation in degrees (0 for a
// magnification). The time is kept but nothing sets or reads it.
struct CLVGesture {
    double timeGesture = 0;
    double magnificationGesture = 0;
    double rotationGesture = 0;

    [[nodiscard]] QString description() const;
};

class CLVGestureSequence {
public:
    // The limits of sumZoom and lastZoom.
    static constexpr double kSmallestZoom = -0.6;
    static constexpr double kLargestZoom = 0.9;

    // A new sequence on the canvas at the fingers' cursor point (document coordinates), with a copy
    // of the settings.
    CLVGestureSequence(CanvasContext *canvas, Point cursorPoint, const CLVTrackpadSettings &settings);
    virtual ~CLVGestureSequence() = default;
    CLVGestureSequence &operator=(const CLVGestureSequence &) = delete;

    // Whether a kind has taken the sequence over; a plain sequence is still being recognised.
    [[nodiscard]] virtual bool isRecognized() const { return false; }
    // Records the event; kinds record first and then act.
    virtual void magnifyWithEvent(double magnification);
    virtual void rotateWithEvent(double rotationDegrees);
    // Registers the undo of what the kind changed, then deactivates; a plain sequence changed
    // nothing and only deactivates.
    virtual void endGesture() { deactivate(); }
    // Drops the events and the canvas.
    virtual void deactivate();

    // Record the event when the settings allow that gesture, and answer whether the events so
    // far make a pinch (respectively a rotation). anySelected: whether the canvas has a selection.
    bool isMagnifySequenceWithEvent(double magnification, bool anySelected);
    bool isRotateSequenceWithEvent(double rotationDegrees, bool anySelected);

    // The canvas the gesture runs on; none once deactivated.
    [[nodiscard]] CanvasContext *canvas() const { return canvas_; }
    [[nodiscard]] const std::vector<CLVGesture> &gestures() const { return gestures_; }
    [[nodiscard]] Point cursorPoint() const { return cursorPoint_; }
    void setCursorPoint(Point point) { cursorPoint_ = point; }
    // The modifier flags of the event being handled; the canvas sets them before it passes the
    // event on, so a kind can step angles while Shift is held.
    [[nodiscard]] std::uint64_t eventModifierFlags() const { return eventModifierFlags_; }
    void setEventModifierFlags(std::uint64_t flags) { eventModifierFlags_ = flags; }
    [[nodiscard]] const CLVTrackpadSettings &trackpadSettings() const { return trackpadSettings_; }

    // Twice the rotations (degrees), summed or of the last event; 0 without events.
    [[nodiscard]] double sumRotation() const;
    [[nodiscard]] double lastRotation() const;
    // The magnifications summed, or the last one, held between kSmallestZoom and kLargestZoom.
    [[nodiscard]] double sumZoom() const;
    [[nodiscard]] double lastZoom() const;

protected:
    // A kind taking over a recognised sequence: same canvas and cursor point, a copy of the events
    // and of the settings.
    CLVGestureSequence(const CLVGestureSequence &sequence) = default;

private:
    CanvasContext *canvas_ = nullptr;
    std::vector<CLVGesture> gestures_;
    Point cursorPoint_;
    CLVTrackpadSettings trackpadSettings_;
    std::uint64_t eventModifierFlags_ = 0;
};

} // namespace velloran
