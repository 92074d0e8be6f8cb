#include "model/ruler/RulerDragRules.h"

#include <cmath>

namespace velloran {

namespace {

// How far a drag moved along the ruler's axis and across it.
struct RulerDragDistances {
    double along;
    double across;
};

RulerDragDistances rulerDragDistances(RulerAxis axis, Point start, Point current)
{
    const double dx = std::abs(current.x - start.x);
    const double dy = std::abs(current.y - start.y);
    return axis == RulerAxis::Horizontal ? RulerDragDistances{dx, dy} : RulerDragDistances{dy, dx};
}

// A press in the half of the ruler that borders the canvas.
bool rulerPressNextToCanvas(RulerAxis axis, double thickness, Point start)
{
    return axis == RulerAxis::Horizontal ? start.y < thickness / 2 : start.x > thickness / 2;
}

// How far the current point has gone past the ruler's canvas edge towards the canvas
// (negative while it is still on the ruler).
double rulerDepthIntoCanvas(RulerAxis axis, double thickness, Point current)
{
    return axis == RulerAxis::Horizontal ? -current.y : current.x - thickness;
}

} // namespace

bool rulerScaleDrag(RulerAxis axis, double thickness, Point start, Point current)
{
    const RulerDragDistances d = rulerDragDistances(axis, start, current);
    if (rulerPressNextToCanvas(axis, thickness, start))
        return rulerDepthIntoCanvas(axis, thickness, current) < 4 && d.along > 12 && d.across < 12;
    return d.along > 6 && d.across < 12;
}

bool rulerGuideDrag(RulerAxis axis, double thickness, Point start, Point current)
{
    const RulerDragDistances d = rulerDragDistances(axis, start, current);
    if (rulerPressNextToCanvas(axis, thickness, start))
        return rulerDepthIntoCanvas(axis, thickness, current) > 2 || (d.across > 6 && d.along < 12);
    return d.across > 12 && d.along < 12;
}

} // namespace velloran
