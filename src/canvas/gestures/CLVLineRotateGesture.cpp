/*
 * Turns a line by computing both end points afresh from its starting angle, its length and a fixed
 * point chosen once at take-over. The base class drives this: it collects the twist, asks for the
 * turned values and sets them on the line. The starting measurements stay unchanged during the
 * gesture, so the length does not drift.
 */
#include "canvas/gestures/CLVLineRotateGesture.h"

#include "attributes/CLVLock.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphic.h"

#include <cmath>

namespace velloran {

namespace {

// The strict comparisons settle ties: start against centre goes to the centre, centre against end
// to the end. On a line from (0, 0) to (10, 0) a cursor at (2, 0) picks the start, (2.5, 0) the
// centre and (7.5, 0) the end.
CLVLineRotateGesture::Spin lineSpinNearest(Point cursor, Point start, Point centre, Point end)
{
    const double toStart = distanceBetweenPoints(cursor, start);
    const double toCentre = distanceBetweenPoints(cursor, centre);
    const double toEnd = distanceBetweenPoints(cursor, end);
    if (toCentre > toStart)
        return toEnd > toStart ? CLVLineRotateGesture::Spin::OnStart : CLVLineRotateGesture::Spin::OnEnd;
    return toEnd > toCentre ? CLVLineRotateGesture::Spin::OnCenter : CLVLineRotateGesture::Spin::OnEnd;
}

} // namespace

std::unique_ptr<CLVGestureSequence> CLVLineRotateGesture::takeOver(const CLVGestureSequence &sequence)
{
    const CanvasContext *canvas = sequence.canvas();
    if (!canvas || canvas->selection().selectedGraphics().size() != 1)
        return nullptr;
    const std::shared_ptr<CLVGraphic> &graphic = canvas->selection().selectedGraphics().front();
    if (!graphic || !graphicHasGestureParameter(GestureParameter::LineOrient, *graphic))
        return nullptr;
    return std::unique_ptr<CLVGestureSequence>(new CLVLineRotateGesture(sequence, graphic));
}

CLVLineRotateGesture::CLVLineRotateGesture(const CLVGestureSequence &sequence, std::shared_ptr<CLVGraphic> graphic)
    : CLVGraphicParameterGesture(sequence, GestureParameter::LineOrient, graphic)
{
    const GestureValues &start = startValues();
    // The four values are the start point's x and y, then the end point's; turnedValues has to
    // return them in the same order.
    lineStartStartPt_ = {start[0], start[1]};
    lineEndStartPt_ = {start[2], start[3]};
    lineCenterStartPt_ = {(start[0] + start[2]) / 2, (start[1] + start[3]) / 2};
    startAngle_ = angleBetweenPoints(lineStartStartPt_, lineEndStartPt_);
    lineLength_ = distanceBetweenPoints(lineStartStartPt_, lineEndStartPt_);
    const std::shared_ptr<const CLVLock> &lock = graphic->clvLock();
    spin_ = lock && lock->centerLock()
                ? Spin::OnCenter
                : lineSpinNearest(cursorPoint(), lineStartStartPt_, lineCenterStartPt_, lineEndStartPt_);
}

GestureValues CLVLineRotateGesture::turnedValues(double delta, bool stepped) const
{
    double angle = normalizeAngle(startAngle_ - delta);
    if (stepped)
        angle = roundAngleToStep(angle, kAngleStepDegrees);
    // For a line from (0, 0) to (10, 0) a quarter turn gives 270 degrees and the unit (0, -1):
    // about the centre it then runs from (5, 5) to (5, -5), about the start from (0, 0) to (0,
    // -10).
    const Point unit{std::cos(angle), std::sin(angle)};
    Point start = lineStartStartPt_;
    Point end = lineEndStartPt_;
    switch (spin_) {
    case Spin::OnCenter:
        start = lineCenterStartPt_ - unit * (lineLength_ / 2);
        end = lineCenterStartPt_ + unit * (lineLength_ / 2);
        break;
    case Spin::OnStart:
        end = start + unit * lineLength_;
        break;
    case Spin::OnEnd:
        start = end - unit * lineLength_;
        break;
    }
    return {start.x, start.y, end.x, end.y};
}

} // namespace velloran
