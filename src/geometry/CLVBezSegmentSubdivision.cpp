// Cutting a segment: halving, cutting at one parameter with the segment's solvers, dividing
// into equal pieces or at recorded split fractions, and tight bounds by halving.
#include "geometry/CLVBezSegment.h"

#include "geometry/CLVBezSegment_p.h"
#include "geometry/CLVBezSolve.h"
#include "geometry/GeometryTolerances.h"

#include <algorithm>
#include <cmath>

namespace velloran {

CLVBezSegmentList CLVBezSegment::halvedBezSegments(const CLVBezSegment &segment)
{
    SegmentCurve left, right;
    halveSegmentCurve(segment.curve(), left, right);
    return {segmentFromCurve(left), segmentFromCurve(right)};
}

CLVBezSegmentList CLVBezSegment::split() const { return halvedBezSegments(*this); }

void CLVBezSegment::splitToLeft(CLVBezSegment &left, CLVBezSegment &right) const
{
    SegmentCurve halves[2];
    halveSegmentCurve(curve(), halves[0], halves[1]);
    CLVBezSegment *targets[2] = {&left, &right};
    for (int i = 0; i < 2; ++i) {
        CLVBezSegment &target = *targets[i];
        const SegmentCurve &half = halves[i];
        target.start_ = half.start;
        target.control1_ = half.control1;
        target.control2_ = half.control2;
        target.end_ = half.end;
        target.setKindBit(half.kind == SegmentKind::Cubic       ? kSegCubic
                              : half.kind == SegmentKind::Quadratic ? kSegQuad
                                                                    : kSegLine,
                          true);
        target.setSegValid(true);
        target.setCloseSeg(false);
    }
}

const CLVBezSegmentList &CLVBezSegment::getHalvesSegments()
{
    if (halvesSegment_.empty())
        halvesSegment_ = divideAtFraction(0.5);
    return halvesSegment_;
}

CLVBezSegmentList CLVBezSegment::divideAtFraction(double t)
{
    if (!headSolve_) {
        headSolve_ = std::make_unique<CLVBezSolve>(this);
        tailSolve_ = std::make_unique<CLVBezSolve>(this);
    }
    for (CLVBezSolve *solve : {headSolve_.get(), tailSolve_.get()}) {
        solve->setParentBezSegmentRef(this);
        solve->setSolutionBezSegment(nullptr);
    }
    headSolve_->cutAtPercentAlong(t, true);
    tailSolve_->cutAtPercentAlong(t, false);
    const CLVBezSegmentPtr &lead = headSolve_->solutionBezSegment();
    const CLVBezSegmentPtr &tail = tailSolve_->solutionBezSegment();
    // The pieces keep the receiver's kind even when it is nearly straight: a curve's parameter
    // does not run along its chord at an even pace, and later cuts of a piece (splitting at
    // several fractions) reckon in the curve's parameter. Marked as lines, the pieces would be
    // cut at the chord's parameter instead, points away from where they should.
    const std::uint32_t kind = quadSeg() ? kSegQuad : cubicSeg() ? kSegCubic : kSegLine;
    for (CLVBezSegment *piece : {lead.get(), tail.get()}) {
        piece->setKindBit(kind, true);
        piece->setSegValid(true);
    }
    lead->setMoveSeg(moveSeg());
    tail->setMoveSeg(false);
    return {lead, tail};
}

CLVBezSegmentList CLVBezSegment::splitIntoSegments(Index count)
{
    CLVBezSegmentList pieces;
    if (count <= 1) {
        pieces.push_back(selfOrCopy());
        return pieces;
    }
    count = std::min<Index>(count, kSplitIntoMaxPieces);
    const double n = static_cast<double>(count);
    CLVBezSegment *current = this;
    CLVBezSegmentPtr currentHold;
    for (Index k = 1; k < count; ++k) {
        // Each cut takes 1/n of the whole from what is left of it.
        CLVBezSegmentList cut = current->divideAtFraction((1.0 / n) / (1.0 - static_cast<double>(k - 1) / n));
        if (cut.size() < 2)
            return pieces;
        pieces.push_back(cut[0]);
        currentHold = cut[1];
        current = currentHold.get();
        if (1.0 - static_cast<double>(k) / n <= kSplitIntoMinRemaining)
            break;
    }
    pieces.push_back(currentHold);
    return pieces;
}

void CLVBezSegment::addSplit(double t) { splitFractionsAlong_.push_back(t); }

int CLVBezSegment::compareSplitFractions(double a, double b)
{
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    return 0;
}

CLVBezSegmentList CLVBezSegment::splitAtFractions()
{
    // A fraction that is not a number cannot be ordered or cut at.
    std::erase_if(splitFractionsAlong_, [](double t) { return std::isnan(t); });
    CLVBezSegmentList pieces;
    if (splitFractionsAlong_.empty()) {
        pieces.push_back(selfOrCopy());
        return pieces;
    }
    std::sort(splitFractionsAlong_.begin(), splitFractionsAlong_.end(),
              [](double a, double b) { return compareSplitFractions(a, b) < 0; });
    // Cutting may reach a subclass's override; work on a copy of the fractions.
    const std::vector<double> fractions = splitFractionsAlong_;
    const std::size_t n = fractions.size();
    const auto zeroLengthEnds = [this](bool lead) -> CLVBezSegmentPtr {
        CLVBezSegmentList cut = divideAtFraction(lead ? 0.0 : 1.0);
        return cut.size() == 2 ? cut[lead ? 0 : 1] : nullptr;
    };

    std::size_t k = 0;
    if (fractions[0] < kSplitFractionNearStart && n >= 2) {
        while (k + 1 < n && fractions[k] < kSplitFractionNearStart)
            ++k;
        if (fractions[k] >= kSplitFractionNearEnd) {
            // Only fractions at the very ends: the segment whole between two empty pieces.
            for (CLVBezSegmentPtr piece : {zeroLengthEnds(true), selfOrCopy(), zeroLengthEnds(false)})
                if (piece)
                    pieces.push_back(std::move(piece));
            return pieces;
        }
    } else if (fractions[0] >= kSplitFractionNearEnd) {
        pieces.push_back(selfOrCopy());
        if (CLVBezSegmentPtr tail = zeroLengthEnds(false))
            pieces.push_back(std::move(tail));
        return pieces;
    }

    double previous = 0;
    double remaining = 1;
    CLVBezSegment *current = this;
    CLVBezSegmentPtr currentHold;
    for (; k < n; ++k) {
        if (fractions[k] >= kSplitFractionNearEnd)
            break;
        // The fraction is on the whole segment; the current piece covers what is left.
        CLVBezSegmentList cut = current->divideAtFraction((fractions[k] - previous) / remaining);
        if (cut.size() < 2)
            return pieces;
        pieces.push_back(cut[0]);
        currentHold = cut[1];
        current = currentHold.get();
        previous = fractions[k];
        remaining = 1.0 - previous;
        if (remaining <= kSplitFractionNearStart)
            break;
    }
    pieces.push_back(currentHold ? currentHold : selfOrCopy());
    return pieces;
}

namespace {

bool segmentControlsInside(const SegmentCurve &c)
{
    const double minX = std::min(c.start.x, c.end.x), maxX = std::max(c.start.x, c.end.x);
    const double minY = std::min(c.start.y, c.end.y), maxY = std::max(c.start.y, c.end.y);
    const auto inside = [&](Point p) { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; };
    switch (c.kind) {
    case SegmentKind::Cubic:
        return inside(c.control1) && inside(c.control2);
    case SegmentKind::Quadratic:
        return inside(c.control1);
    default:
        return true;
    }
}

// Only the end points of the pieces count; the union keeps zero-width pieces (a horizontal
// piece still spans its x range), which a union of rectangles would drop.
void segmentTightBounds(const SegmentCurve &c, int depth, SegmentBoundsAccumulator &bounds)
{
    bounds.add(c.start);
    bounds.add(c.end);
    if (depth > kTightBoundsMaxDepth || segmentControlsInside(c))
        return;
    SegmentCurve left, right;
    halveSegmentCurve(c, left, right);
    segmentTightBounds(left, depth + 1, bounds);
    segmentTightBounds(right, depth + 1, bounds);
}

} // namespace

Rect CLVBezSegment::segBounds() const { return segBoundsWithRecursionDepth(-1); }

Rect CLVBezSegment::segBoundsWithRecursionDepth(int depth) const
{
    SegmentBoundsAccumulator bounds;
    segmentTightBounds(curve(), std::max(depth, -1), bounds);
    return bounds.rect();
}

} // namespace velloran
