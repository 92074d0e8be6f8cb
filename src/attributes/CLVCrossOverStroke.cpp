// One drawing pass of a crossover: the jumpers it makes, the line rebuilt around its crossings,
// the overlay marks and the bounds the jumpers reach.
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVJumperSeg.h"

#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

namespace {

// The humps' control points sit this far along the gap (not exactly a third).
constexpr double kBridgeFraction = 0.33333;
// A line that ends this near the start of the rebuilt line closes on itself.
constexpr double kClosingDistance = 0.6;
// A path shorter than this has no first crossing.
constexpr double kShortestMeasuredPath = 0.01;
// Jumper bounds thinner than this in both directions are not widened.
constexpr double kThinBounds = 0.1;
// A piece that starts this near where the rebuilt line stands continues it.
constexpr double kContinuesDistance = 1e-6;

// One element of the rebuilt line: a kept path piece or a jumper.
struct StrokeElement {
    CLVBezSegmentPtr segment;
    bool jumper = false;
};

// The walk that rebuilds a crossover's line around its crossings, segment by segment: the
// elements kept so far and the jump left open, if any, which the next piece that can be trimmed
// closes.
class CrossOverStrokeWalk {
public:
    CrossOverStrokeWalk(CLVMutableCrossOver &crossOver, double width) : crossOver_(crossOver), w_(width), h_(width / 2) {}

    // A segment that nothing crosses.
    void plainSegment(const CLVBezSegmentPtr &g)
    {
        if (!pending_) {
            appendPiece(g);
        } else if (g->peelForward(h_, reference_)) {
            appendJumper(jumpStart_, g->start());
            appendPiece(g);
            pending_ = false;
        }
        // Otherwise the segment lies inside the gap and is dropped; the jump stays open.
    }

    // The pieces of a segment cut at its crossings, each crossing bridged by a jumper.
    void piecesOfSegment(CLVBezSegmentList q)
    {
        const std::size_t n = q.size();
        std::size_t j = 0;
        while (j < n) {
            const CLVBezSegmentPtr qj = q[j];
            if (pending_) {
                if (!qj->peelForward(h_, reference_)) {
                    reference_ = qj->end();
                    ++j;
                    continue;
                }
                appendJumper(jumpStart_, qj->start());
                pending_ = false;
            }
            if (j == n - 1) {
                appendPiece(qj);
                pending_ = false;
                break;
            }
            const Point crossing = qj->end(); // K
            const CLVBezSegmentPtr savedNext = q[j + 1]->copy();
            const bool back = qj->peelBack(h_, crossing);
            const bool forward = q[j + 1]->peelForward(h_, crossing);
            if (back && forward) {
                crossTrimmedOnBothSides(q, j);
            } else if (back) {
                appendPiece(qj);
                openJumpRule(q, j, qj->end());
            } else {
                crossLookingBack(q, j, crossing, savedNext, forward);
            }
        }
    }

    // After the last segment: the jump still open, or a closed line crossed just after its start.
    void closeTheLine()
    {
        if (pending_)
            closeOpenJump();
        else if (startCrossing_ && list_.size() >= 3)
            bridgeTheStart();
    }

    [[nodiscard]] const std::vector<StrokeElement> &elements() const { return list_; }

private:
    StrokeElement makeJumper(Point s, Point e)
    {
        std::shared_ptr<CLVJumperSeg> jumper = crossOver_.crossOverWithPoint(s, e);
        crossOver_.addRectToCrossOverBounds(jumper->quickSegBounds());
        return StrokeElement{jumper, true};
    }
    void appendJumper(Point s, Point e) { list_.push_back(makeJumper(s, e)); }
    void appendPiece(const CLVBezSegmentPtr &piece) { list_.push_back({piece, false}); }
    void openJump(Point a, Point p, const CLVBezSegmentPtr &piece)
    {
        pending_ = true;
        jumpStart_ = a;
        reference_ = p;
        pendingPiece_ = piece;
    }

    // The rule for a gap from a whose far side cannot be trimmed: a short next piece is crossed
    // as well, else the jump stays open from a.
    void openJumpRule(const CLVBezSegmentList &q, std::size_t &j, Point a)
    {
        const std::size_t n = q.size();
        const CLVBezSegmentPtr &next = q[j + 1];
        if (j + 1 != n - 1 && pointDistance(next->start(), next->end()) < w_) {
            const CLVBezSegmentPtr &m = q[j + 2];
            const Point mStart = m->start();
            if (m->peelForward(h_, mStart)) {
                appendJumper(a, m->start());
                pending_ = false;
                j += 2;
            } else {
                openJump(a, mStart, m);
                j += 3;
            }
        } else {
            openJump(a, next->start(), next);
            j += 1;
        }
    }

    // The pieces on both sides of crossing j were trimmed: the gap between them is bridged.
    void crossTrimmedOnBothSides(const CLVBezSegmentList &q, std::size_t &j)
    {
        const std::size_t n = q.size();
        const CLVBezSegmentPtr qj = q[j];
        const CLVBezSegmentPtr next = q[j + 1];
        if (j + 1 != n - 1 && pointDistance(next->start(), next->end()) < w_) {
            // The two crossings are too near to keep a piece between them.
            appendPiece(qj);
            const CLVBezSegmentPtr &m = q[j + 2];
            const Point mStart = m->start();
            if (m->peelForward(h_, mStart)) {
                appendJumper(qj->end(), m->start());
                j += 2;
            } else {
                openJump(qj->end(), mStart, m);
                j += 3;
            }
        } else {
            appendPiece(qj);
            appendJumper(qj->end(), next->start());
            ++j;
        }
    }

    // The piece before crossing j is shorter than half the gap: look back for where the gap can
    // start, among the elements kept; with none, the crossing is kept whole.
    void crossLookingBack(CLVBezSegmentList &q, std::size_t &j, Point crossing, const CLVBezSegmentPtr &savedNext,
                          bool forward)
    {
        const CLVBezSegmentPtr qj = q[j];
        const CLVBezSegmentPtr next = q[j + 1];
        const auto keepCrossingWhole = [&] {
            appendPiece(qj);
            q[j + 1] = savedNext;
            if (forward)
                startCrossing_ = true;
            pending_ = false;
            ++j;
        };
        if (list_.empty()) {
            keepCrossingWhole();
            return;
        }
        std::vector<StrokeElement> aside;
        bool done = false;
        Point gapStart = kZeroPoint; // A'
        while (!list_.empty()) {
            StrokeElement &last = list_.back();
            if (last.jumper) {
                if (forward) {
                    last = makeJumper(last.segment->start(), next->start());
                } else {
                    gapStart = last.segment->start();
                    list_.pop_back();
                }
                done = true;
                break;
            }
            if (last.segment->peelBack(h_, crossing)) {
                if (forward)
                    appendJumper(last.segment->end(), next->start());
                else
                    gapStart = last.segment->end();
                done = true;
                break;
            }
            aside.push_back(last);
            list_.pop_back();
        }
        if (!done) {
            for (auto it = aside.rbegin(); it != aside.rend(); ++it)
                list_.push_back(*it);
            keepCrossingWhole();
            return;
        }
        if (forward) {
            pending_ = false;
            ++j;
        } else {
            openJumpRule(q, j, gapStart);
        }
    }

    // A jump open at the end: across the closing point of a line that closes on itself, else
    // the piece it was opened over is kept.
    void closeOpenJump()
    {
        bool spanned = false;
        if (list_.size() >= 2 && pendingPiece_
            && pointDistance(pendingPiece_->end(), list_.front().segment->start()) <= kClosingDistance) {
            // The line closes on itself: the gap spans the closing point.
            const CLVBezSegmentPtr saved = list_.front().segment->copy();
            if (list_.front().segment->peelForward(h_, reference_)) {
                appendJumper(jumpStart_, list_.front().segment->start());
                spanned = true;
            } else {
                list_.front().segment = saved;
            }
        }
        if (!spanned && pendingPiece_)
            appendPiece(pendingPiece_);
    }

    // A closed line crossed just after its start: one gap spans the start and the crossing.
    void bridgeTheStart()
    {
        StrokeElement &first = list_[0];
        StrokeElement &second = list_[1];
        StrokeElement &last = list_.back();
        if (!(pointDistance(last.segment->end(), first.segment->start()) <= kClosingDistance))
            return;
        const CLVBezSegmentPtr savedLast = last.segment->copy();
        const CLVBezSegmentPtr savedSecond = second.segment->copy();
        const bool backOk = last.segment->peelBack(h_, first.segment->end());
        const bool forwardOk = backOk && second.segment->peelForward(h_, second.segment->start());
        if (backOk && forwardOk) {
            const Point s = last.segment->end();
            const Point e = second.segment->start();
            list_.push_back(makeJumper(s, e));
            list_.erase(list_.begin());
        } else {
            last.segment = savedLast;
            second.segment = savedSecond;
        }
    }

    CLVMutableCrossOver &crossOver_;
    const double w_;
    const double h_;
    std::vector<StrokeElement> list_;
    Point jumpStart_ = kZeroPoint; // A
    Point reference_ = kZeroPoint; // P
    bool pending_ = false;
    CLVBezSegmentPtr pendingPiece_;
    bool startCrossing_ = false;
};

} // namespace

std::shared_ptr<CLVJumperSeg> CLVMutableCrossOver::crossOverWithPoint(Point s, Point e)
{
    std::shared_ptr<CLVJumperSeg> jumper;
    double height = size_.height;
    bool humped = false;
    bool broken = false;
    switch (style_) {
    case kCrossOverStyleOpen: jumper = std::make_shared<CLVJumperSeg>(); break;
    case kCrossOverStyleDash: jumper = std::make_shared<CLVDashJumperSeg>(); break;
    case kCrossOverStyleJumper: jumper = std::make_shared<CLVJumpJumperSeg>(); humped = true; break;
    case kCrossOverStyleBridge:
    case kCrossOverStyleHop: jumper = std::make_shared<CLVHopJumperSeg>(); humped = true; break;
    case kCrossOverStyleBar: jumper = std::make_shared<CLVBarOpenJumperSeg>(); break;
    case kCrossOverStyleEye: jumper = std::make_shared<CLVEyeJumperSeg>(); break;
    case kCrossOverStyleBlock: jumper = std::make_shared<CLVBlockJumperSeg>(); break;
    case kCrossOverStyleBreak: jumper = std::make_shared<CLVBreakJumperSeg>(); break;
    case kCrossOverStyleDot: jumper = std::make_shared<CLVConnectorJumperSeg>(); height = size_.width; break;
    case kCrossOverStyleSquare: jumper = std::make_shared<CLVSquareJumperSeg>(); height = size_.width; break;
    case kCrossOverStyleZBreak: jumper = std::make_shared<CLVZBreakJumperSeg>(); broken = true; break;
    case kCrossOverStyleSBreak: jumper = std::make_shared<CLVSBreakJumperSeg>(); broken = true; break;
    case kCrossOverStyleNBreak: jumper = std::make_shared<CLVNBreakJumperSeg>(); broken = true; break;
    default: jumper = std::make_shared<CLVJumpJumperSeg>(); humped = true; break;
    }
    jumper->setStart(s);
    jumper->setEnd(e);
    jumper->setSegValid(true);
    if (style_ == kCrossOverStyleOpen || style_ == kCrossOverStyleDash) {
        jumper->setMoveSeg(true);
        return jumper;
    }
    if (!humped) {
        jumper->setLineSeg(true);
        jumper->setControl1(kZeroPoint);
        jumper->setControl2(kZeroPoint);
        if (broken && !directionRigthWithAngleQuad())
            height = -height;
        jumper->setHeightJumperSeg(height);
        return jumper;
    }
    jumper->setCubicSeg(true);
    jumper->setHeightJumperSeg(height);
    const double p = directionRigthWithAngleQuad() ? height : -height;
    jumper->setPerpendicularDistance(p);
    const double theta = jumper->theta();
    const Point u{std::cos(theta), std::sin(theta)};
    const Point n{-u.y, u.x};
    const double length = jumper->chord();
    if (style_ == kCrossOverStyleHop) {
        const Point c1{s.x + p * n.x, s.y + p * n.y};
        jumper->setControl1(c1);
        jumper->setControl2({c1.x + length * u.x, c1.y + length * u.y});
    } else {
        const double d = kBridgeFraction * length;
        const Point c1{s.x + d * u.x + p * n.x, s.y + d * u.y + p * n.y};
        jumper->setControl1(c1);
        jumper->setControl2({c1.x + d * u.x, c1.y + d * u.y});
    }
    return jumper;
}

bool CLVMutableCrossOver::directionRigthWithAngleQuad(int)
{
    if (direction_ == kCrossOverDirectionLeft)
        return false;
    if (direction_ != kCrossOverDirectionAlternate)
        return true;
    const bool right = alternateRight_;
    alternateRight_ = !alternateRight_;
    return right;
}

void CLVMutableCrossOver::computeFirstFractionAutoCrossOver()
{
    double total = 0;
    for (const CLVBezSegmentPtr &segment : segments_)
        total += segment->segmentLength();
    if (total <= kShortestMeasuredPath)
        return;
    double before = 0;
    for (const CLVBezSegmentPtr &segment : segments_) {
        if (!segment->splitFractionsAlong().empty()) {
            const CLVBezSegmentList pieces = segment->splitAtFractions();
            if (pieces.size() >= 2) {
                firstPoint_ = pieces.front()->end();
                firstFraction_ = (before + pieces.front()->segmentLength()) / total;
                return;
            }
        }
        before += segment->segmentLength();
    }
    firstFraction_ = 0.5;
}

void CLVMutableCrossOver::loadStrokePathWithPath(const BezierPath &path)
{
    // A copy carries every line setting and the dash; only the elements go.
    strokePath_ = path;
    strokePath_.removeAllPoints();
    if (path.dashPattern().empty())
        strokePath_.setLineDash({}, 0);
}

const BezierPath &CLVMutableCrossOver::strokeCrossOvers()
{
    clearCrossOverVisibleBounds();
    resetAlternateDirection();
    CrossOverStrokeWalk walk(*this, size_.width);
    for (const CLVBezSegmentPtr &segment : segments_) {
        if (segment->splitFractionsAlong().empty()) {
            walk.plainSegment(segment);
            continue;
        }
        CLVBezSegmentList pieces = segment->splitAtFractions();
        if (pieces.empty())
            continue;
        if (pieces.size() == 1)
            walk.plainSegment(pieces.front());
        else
            walk.piecesOfSegment(std::move(pieces));
    }
    walk.closeTheLine();

    for (const StrokeElement &element : walk.elements()) {
        // A kept piece that does not start where the line stands (after a jump left open at an
        // end) begins a subpath of its own rather than drawing across the gap.
        if (!element.jumper && !strokePath_.isEmpty()
            && pointDistance(strokePath_.currentPoint(), element.segment->start()) > kContinuesDistance)
            strokePath_.moveTo(element.segment->start());
        element.segment->appendToPath(strokePath_);
    }
    expandCrossOverBoundsWithLineWidth(strokePath_.lineWidth());
    return strokePath_;
}

BezierPath CLVMutableCrossOver::overlayCrossOvers()
{
    clearCrossOverVisibleBounds();
    resetAlternateDirection();
    BezierPath marks;
    for (const CLVBezSegmentPtr &segment : segments_) {
        if (segment->splitFractionsAlong().empty())
            continue;
        const CLVBezSegmentList pieces = segment->splitAtFractions();
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            const Point crossing = pieces[i]->end();
            const std::shared_ptr<CLVJumperSeg> jumper = crossOverWithPoint(crossing, crossing);
            addRectToCrossOverBounds(jumper->quickSegBounds());
            marks.appendPath(jumper->overlayFill());
        }
    }
    // Overlay styles build no stroke path: the width added is nothing.
    expandCrossOverBoundsWithLineWidth(0);
    return marks;
}

void CLVMutableCrossOver::clearCrossOverVisibleBounds()
{
    visibleBounds_ = Rect();
    boundsClear_ = true;
}

void CLVMutableCrossOver::addRectToCrossOverBounds(const Rect &rect)
{
    visibleBounds_ = boundsClear_ ? rect : unionRectWithLines(visibleBounds_, rect);
    boundsClear_ = false;
}

void CLVMutableCrossOver::addPointToCrossOverBounds(Point point)
{
    addRectToCrossOverBounds(Rect{point.x, point.y, 0, 0});
}

void CLVMutableCrossOver::expandCrossOverBoundsWithLineWidth(double width)
{
    if (boundsClear_ || !(visibleBounds_.width() > kThinBounds || visibleBounds_.height() > kThinBounds))
        return;
    visibleBounds_ = rectInset(visibleBounds_, -width, -width);
}

} // namespace velloran
