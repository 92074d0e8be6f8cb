#include "geometry/CLVBezSolve.h"

namespace velloran {

Point CLVBezSolve::start() const { return solutionBezSegment_ ? solutionBezSegment_->start() : kZeroPoint; }
Point CLVBezSolve::control1() const { return solutionBezSegment_ ? solutionBezSegment_->control1() : kZeroPoint; }
Point CLVBezSolve::control2() const { return solutionBezSegment_ ? solutionBezSegment_->control2() : kZeroPoint; }
Point CLVBezSolve::end() const { return solutionBezSegment_ ? solutionBezSegment_->end() : kZeroPoint; }

void CLVBezSolve::cutAtPercentAlong(double t, bool lead)
{
    const CLVBezSegment *parent = parentBezSegmentRef_;
    if (!parent)
        return;
    const auto at = [parent](double u) { return parent->evalAtPercentAlong(u); };
    if (parent->lineSeg()) {
        auto piece = std::make_shared<CLVBezSegment>();
        piece->setStart(lead ? parent->start() : at(t));
        piece->setEnd(lead ? at(t) : parent->end());
        piece->setLineSeg(true);
        piece->setSegValid(true);
        solutionBezSegment_ = std::move(piece);
    } else if (parent->quadSeg()) {
        // A quadratic's piece is the quadratic through its ends and its parameter midpoint.
        const double t0 = lead ? 0.0 : t;
        const double t1 = lead ? t : 1.0;
        solutionBezSegment_ = CLVBezSegment::bezSegmentForStart(at(t0), at((t0 + t1) * 0.5), at(t1));
    } else {
        // Interpolating four points of a cubic at equal parameter steps gives back exactly
        // that cubic's sub-curve; a parent without kind yields a straight cubic.
        const double t0 = lead ? 0.0 : t;
        const double t1 = lead ? t : 1.0;
        const double step = (t1 - t0) / 3.0;
        solutionBezSegment_ = CLVBezSegment::bezSegmentForStart(at(t0), at(t0 + step), at(t0 + 2.0 * step), at(t1));
    }
}

} // namespace velloran
