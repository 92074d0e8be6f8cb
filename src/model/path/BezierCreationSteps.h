// The click-by-click creation of a path as steps: the press starts the path, then each event the
// canvas passes on (presses with their click count, releases, moves, drags with the pen's
// pressure, keys, modifier changes) changes the graphic. For a Bezier path, press and drag draw a
// fitted segment, the release commits it, a click makes a straight one; a double click, Return,
// a click outside the view, leaving the scroll area or (after Tab or Enter) the next release ends
// it; Delete takes a segment back. The path kinds answer the graphic's creation hooks
// (firstPointBez, createWithPoint, addSegmentForTrail and the rest) to draw other paths with the
// same steps; the polyline's own steps (model/shapes/PathCreationSteps.h) add the numeric entry.
//
// No events are read here: whoever owns the steps (the canvas's click creation session, a test)
// feeds them one value at a time and asks the host for points, snapping and read-outs. Nothing
// registers undo or opens undo groups.
#pragma once

#include "model/path/BezierCreationHost.h"

#include <memory>

namespace velloran {

class CLVBezier;
class CLVMouseTrail;
class CLVNumericInput;
struct CLVGraphicClass;

// Whether graphics of the class are drawn through these steps: kinds of the Bezier path that
// have no creation of their own (the arc, the rotatable rectangle), not the polyline's kinds.
[[nodiscard]] bool bezierStepsCreationClass(const CLVGraphicClass &graphicClass);

class BezierCreationSteps {
public:
    BezierCreationSteps(CLVBezier &graphic, BezierCreationHost &host);
    virtual ~BezierCreationSteps();
    BezierCreationSteps(const BezierCreationSteps &) = delete;
    BezierCreationSteps &operator=(const BezierCreationSteps &) = delete;

    // The press that starts the creation: the first point, snapped.
    virtual void begin(const CreationEvent &press);
    // One event; true once the creation has ended with it (then call finish()).
    virtual bool step(const CreationEvent &event);
    // The numeric entry caret's tick; nothing where there is no entry.
    virtual void tick() {}
    // Ends the creation; whether the graphic is kept.
    [[nodiscard]] virtual bool finish();
    // The window went away: nothing more is asked of the host.
    virtual void abandon() { ended_ = true; }

    [[nodiscard]] bool isEnded() const { return ended_; }
    // The numeric entry that typing opened; none while none is open, and for plain Beziers.
    [[nodiscard]] virtual CLVNumericInput *numericInput() const { return nullptr; }

protected:
    bool ended_ = false;

private:
    CLVBezier &graphic_;
    BezierCreationHost &host_;
    std::unique_ptr<CLVMouseTrail> trail_;
    Point current_;
    bool keyMode_ = false;
    char16_t keyModeKey_ = 0;
    bool endOnRelease_ = false;
};

} // namespace velloran
