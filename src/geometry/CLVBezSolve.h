// Cuts a segment at a parameter into its lead piece (0 to t) or its tail piece (t to 1).
// A segment keeps two of these and reuses them for every cut; the solver does not own the
// segment it cuts, so the two never keep each other alive.
#pragma once

#include "geometry/CLVBezSegment.h"

namespace velloran {

class CLVBezSolve {
public:
    CLVBezSolve() = default;
    explicit CLVBezSolve(const CLVBezSegment *parent) : parentBezSegmentRef_(parent) {}

    [[nodiscard]] const CLVBezSegment *parentBezSegmentRef() const { return parentBezSegmentRef_; }
    void setParentBezSegmentRef(const CLVBezSegment *parent) { parentBezSegmentRef_ = parent; }
    [[nodiscard]] const CLVBezSegmentPtr &solutionBezSegment() const { return solutionBezSegment_; }
    void setSolutionBezSegment(CLVBezSegmentPtr solution) { solutionBezSegment_ = std::move(solution); }

    // The solution's points; zero before the first cut.
    [[nodiscard]] Point start() const;
    [[nodiscard]] Point control1() const;
    [[nodiscard]] Point control2() const;
    [[nodiscard]] Point end() const;

    // Makes the lead piece (lead true) or the tail piece of the parent as a new segment and
    // keeps it as the solution. A line gives lines; a quadratic the quadratic through three of
    // its points; anything else the cubic through four (exactly the sub-curve of a cubic).
    // Without a parent nothing happens.
    void cutAtPercentAlong(double t, bool lead);

private:
    const CLVBezSegment *parentBezSegmentRef_ = nullptr;
    CLVBezSegmentPtr solutionBezSegment_;
};

} // namespace velloran
