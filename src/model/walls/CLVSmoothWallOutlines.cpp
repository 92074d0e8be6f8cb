// The smooth wall's outlines from its pieces: the stroke with its end shapes, the closed fill
// band, the gradient's guides and the open faces used for joining.
#include "model/walls/CLVSmoothWall.h"

#include "attributes/CLVArrow.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVWallInteriorSpec.h"
#include "geometry/PathIntersection.h"

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The faces are trimmed where they come closest to the end shapes' face points, resolved to
// this share of the thickness; a trim within the first or last 2 % of a piece takes the piece
// whole or not at all.
constexpr double kSmoothWallTrimTolerance = 0.02;
// For example, a start cut at 0.01 of the first piece keeps that piece whole, one at 0.99 drops it
// and begins with the next piece, and one at 0.4 divides it and keeps its last 60 %.
constexpr double kSmoothWallTrimLow = 0.02;
constexpr double kSmoothWallTrimHigh = 0.98;
// Stands for "no face measured yet" in the second search of each trim; the first face nearer than
// this replaces it.
constexpr double kSmoothWallTrimUnreached = 1000000;
// The flatness to which the faces of a joined corner are halved when their crossing is sought.
constexpr double kSmoothWallReliefPrecision = 0.005;
// Guides whose next face starts farther than this from where they stand step across by a line.
constexpr double kSmoothWallGuideJump = 1e-6;

bool masterIs(const CLVWallBezSegment &piece, Index element)
{
    // A negative element is turned away before the cast, since as an unsigned number it would
    // become a huge index.
    return element >= 0 && piece.masterPathSegmentIndex() == std::uint64_t(element);
}

// Whether the face lies near the wall's end: one of its points inside the square of side 2T
// centred there.
bool faceNear(const CLVBezSegment &face, Point end, double thickness)
{
    // Only the start, the end and the two controls are tested, so a long face that crosses the
    // square with all four points outside counts as far.
    const auto inside = [&](Point p) { return std::abs(p.x - end.x) <= thickness && std::abs(p.y - end.y) <= thickness; };
    return inside(face.start()) || inside(face.end()) || inside(face.control1()) || inside(face.control2());
}

// Cut at plain corner shapes: Open to Joined Miter.
bool plainTrimShape(std::uint32_t shape)
{
    // A numeric range, so it depends on the order of the corner constants: a shape inserted
    // between these two would be trimmed as well.
    return shape >= kWallCornerOpen && shape <= kWallCornerJoinedMiter;
}

// The shapes whose end piece must meet the face exactly: Half Back and the arrows.
bool meetingTrimShape(std::uint32_t shape)
{
    return shape == kWallCornerRelief || shape == kWallCornerOpenArrow || shape == kWallCornerSweptArrow
           || shape == kWallCornerDotArrow;
}

// Replaces the point of the path's last element when it is a move or a line.
void meetLastPoint(BezierPath &path, Point point)
{
    // An empty path gives -1 here and is left alone. A curve as last element is left alone too,
    // since replacing a single point would not do for it.
    const Index last = path.elementCount() - 1;
    if (last < 0)
        return;
    const PathElement kind = path.elementAt(last);
    if (kind == PathElement::MoveTo || kind == PathElement::LineTo)
        path.setElementPoints(last, std::array<Point, 1>{point});
}

// One face's offset appended forwards to a guide path: a curve (or a line) to its end.
void appendForward(BezierPath &path, const CLVBezSegment &face)
{
    // Only an empty guide is opened at the face's start. Otherwise the face continues from the
    // current point, so the caller has to bridge a gap beforehand.
    if (path.isEmpty())
        path.moveTo(face.start());
    if (face.curved())
        path.curveTo(face.end(), face.control1(), face.control2());
    else
        path.lineTo(face.end());
}

// A right face run forwards: a curve to its start with the controls reversed.
void appendReversed(BezierPath &path, const CLVBezSegment &face)
{
    // A right face runs from the wall's end towards its start, so its end() is the point where a
    // forward guide begins.
    if (path.isEmpty())
        path.moveTo(face.end());
    if (face.curved())
        path.curveTo(face.start(), face.control2(), face.control1());
    else
        path.lineTo(face.start());
}

} // namespace

// Goes once round the wall: start shape, left faces forwards, both halves of the end shape, right
// faces backwards, right half of the start shape. All calls append to the same outline, so their
// order is the drawing order. A path of fewer than two elements has no segment to offset and is
// left to the base class.
void CLVSmoothWall::buildWallStrokePath(BezierPath &outline) const
{
    if (path().elementCount() < 2) {
        CLVPathPath::buildWallStrokePath(outline);
        return;
    }
    ensurePieces();
    const Point s = startWallPoint();
    const Point sr = startWallAngleReferencePoint();
    const Point er = endWallAngleReferencePoint();
    const Point e = endWallPoint();
    const double h = halfThickness();
    std::optional<CLVWallInteriorSpec> interior;
    // The interior spec is made only for a wall with crossings; otherwise the pointer below stays
    // null and the faces are appended plainly. The optional must outlive the face calls, because
    // the pointer refers to its content.
    if (pieces_->anyIntersections && pieces_->intersections)
        interior.emplace(pieces_->fillRegion, *pieces_->intersections);
    CLVWallInteriorSpec *inside = interior ? &*interior : nullptr;
    const CLVWallBezSegmentList &segments = pieces_->segments;
    startLeftWallPath(outline, s, sr, h);
    leftWallPathWithSegments(outline, segments, inside);
    endLeftWallPath(outline, er, e, h);
    endRightWallPath(outline, er, e, h);
    // With fillCall false, the right side of a wall of several pieces begins with a move, so it is
    // not joined by a line to the end shape drawn before it.
    rightWallPathWithSegments(outline, segments, inside, false);
    startRightWallPath(outline, s, sr, h);
}

void CLVSmoothWall::buildWallFillPath(BezierPath &outline) const
{
    if (path().elementCount() < 2) {
        CLVPathPath::buildWallFillPath(outline);
        return;
    }
    ensurePieces();
    generateFillPath(outline);
}

// Draws the band in one round, left faces out and right faces back, using the fill variants of the
// two right corner shapes. It reads pieces_ without building them, so ensurePieces must have run.
// No interior spec is passed: the faces go into the fill without regard to their crossings.
void CLVSmoothWall::generateFillPathWithHalfThickness(BezierPath &path, double h) const
{
    const Point p0 = startWallPoint();
    const Point pn = endWallPoint();
    const Point a0 = approachToStart();
    const Point an = approachToEnd();
    const CLVWallBezSegmentList &segments = pieces_->segments;
    startLeftWallPath(path, p0, a0, h);
    leftWallPathWithSegments(path, segments, nullptr);
    endLeftWallPath(path, an, pn, h);
    fillEndRightWallPath(path, an, pn, h);
    if (!segments.empty())
        rightWallPathWithSegments(path, segments, nullptr, true);
    fillStartRightWallPath(path, p0, a0, h);
}

// Finds the places on the left faces closest to the two corner points and appends what lies
// between them. Each search stays within the pieces of the first or last path element, so a wall
// that passes near its own end later on is not cut there. Example: a start cut at 0.4 of piece 1
// and an end cut at 0.5 of piece 4 append the last 60 % of piece 1, pieces 2 and 3 whole, and the
// first half of piece 4.
void CLVSmoothWall::leftWallPathWithSegments(BezierPath &path, const CLVWallBezSegmentList &segments,
                                             CLVWallInteriorSpec *interior) const
{
    const Index n = Index(segments.size());
    if (n == 0)
        return;
    // A lone piece is appended whole, without looking for a trim at either end.
    if (n == 1) {
        segments[0]->appendLeftWallSegmentToPath(path, interior);
        return;
    }
    const double T = wallSpec().wallThickness();
    const double tol = kSmoothWallTrimTolerance * T;
    const Point SL = startLeftWallPathPoint();
    const Point EL = endLeftWallPathPoint();
    const Point SW = startWallPoint();
    const Point EW = endWallPoint();
    // Segments count from 0 behind the opening move: a path of a move and three further elements
    // has four elements, and its last segment is number 2.
    const Index lastMaster = this->path().elementCount() - 2;

    // Start trim.
    Index startIndex = 0;
    double startFraction = 0;
    // Piece 0 is measured outside the loop, so there is always a start piece to fall back on, even
    // when piece 1 already belongs to another path element.
    double best = segments[0]->leftWallBezSeg()->distanceToPoint2(SL, startFraction, tol);
    double previous = best;
    double lastStartDistance = best;
    for (Index j = 1; j < n && masterIs(*segments[std::size_t(j)], 0); ++j) {
        const CLVBezSegment &face = *segments[std::size_t(j)]->leftWallBezSeg();
        double f = 0;
        const double d = face.distanceToPoint2(SL, f, tol);
        // The strict comparison keeps the earlier piece when two faces are equally close, as they
        // are when the closest point is their common node.
        if (d < best) {
            best = d;
            startIndex = j;
            startFraction = f;
        }
        lastStartDistance = d;
        // The search goes on while the faces stay near the wall's start. At a mated start, where
        // the corner point can lie farther off, it also goes on as long as the distance does not
        // grow.
        const bool goOn = faceNear(face, SW, T) || (wallSpec().startMated() && d <= previous);
        previous = d;
        if (!goOn)
            break;
    }
    // End trim.
    Index endIndex = n - 1;
    double endFraction = 1;
    best = kSmoothWallTrimUnreached;
    // Walks backwards from the last piece, so on equal distances the piece nearer the wall's end
    // is kept.
    for (Index i = n - 1; i >= 0 && masterIs(*segments[std::size_t(i)], lastMaster); --i) {
        const CLVBezSegment &face = *segments[std::size_t(i)]->leftWallBezSeg();
        double f = 0;
        const double d = face.distanceToPoint2(EL, f, tol);
        if (d < best) {
            best = d;
            endIndex = i;
            endFraction = f;
        }
        if (!(faceNear(face, EW, T) || (wallSpec().endMated() && d <= lastStartDistance)))
            break;
    }
    // Start piece.
    Index from = startIndex;
    const std::uint32_t shape = drawFormStartLeftWallCornerShape();
    if (plainTrimShape(shape) || meetingTrimShape(shape)) {
        CLVWallBezSegmentPtr begin;
        std::vector<CLVWallBezSegmentPtr> parts;
        if (startIndex == 0 && startFraction <= kSmoothWallTrimLow) {
            begin = segments[0];
            from = 0;
        } else if (startFraction > kSmoothWallTrimHigh) {
            // Practically nothing of the start piece is left, so drawing begins with the next one.
            // There may be none, in which case begin stays null.
            from = startIndex + 1;
            begin = from < n ? segments[std::size_t(from)] : nullptr;
        } else {
            parts = segments[std::size_t(startIndex)]->divideWallAtFraction(startFraction);
            // The second part runs from the cut to the piece's end; the first part, under the
            // corner shape, is dropped.
            begin = parts.size() == 2 ? parts[1] : nullptr;
            from = startIndex + 1;
        }
        // Has to happen before any face is appended, while the path's last element is still the
        // one the corner shape drew. Its point is pulled onto the face's start, so shape and face
        // join without a gap.
        if (meetingTrimShape(shape) && begin)
            meetLastPoint(path, begin->leftWallBezSeg()->start());
        // Only a divided piece is appended here. An undivided one is still counted in from, and
        // appending it here as well would draw it twice.
        if (!parts.empty() && begin)
            begin->appendLeftWallSegmentToPath(path, interior);
    }
    // Appends from up to, but not including, endIndex, since the end piece may have to be cut and
    // is dealt with below.
    if (endIndex > from)
        leftWallConnectingPath(path, segments, interior, from, endIndex);
    // End piece.
    if (endIndex >= from && endIndex < n && endFraction > kSmoothWallTrimLow) {
        if (endFraction >= kSmoothWallTrimHigh) {
            segments[std::size_t(endIndex)]->appendLeftWallSegmentToPath(path, interior);
        } else {
            const std::vector<CLVWallBezSegmentPtr> parts = segments[std::size_t(endIndex)]->divideWallAtFraction(endFraction);
            if (parts.size() == 2)
                parts[0]->appendLeftWallSegmentToPath(path, interior);
        }
    }
}

// The counterpart of leftWallPathWithSegments for the way back: it trims at the wall's end first
// and then appends the pieces in falling order. Fractions are kept in the piece's own direction,
// so each parameter t found on a right face is stored as 1 - t.
void CLVSmoothWall::rightWallPathWithSegments(BezierPath &path, const CLVWallBezSegmentList &segments,
                                              CLVWallInteriorSpec *interior, bool fillCall) const
{
    const Index n = Index(segments.size());
    if (n == 0)
        return;
    if (n == 1) {
        if (fillCall)
            path.lineTo(segments[0]->rightWallBezSeg()->start());
        segments[0]->appendRightWallSegmentToPath(path, interior);
        return;
    }
    const double T = wallSpec().wallThickness();
    const double tol = kSmoothWallTrimTolerance * T;
    const Point ER = endRightWallPathPoint();
    const Point SR = startRightWallPathPoint();
    const Point SW = startWallPoint();
    const Point EW = endWallPoint();
    const Index lastMaster = this->path().elementCount() - 2;

    // End trim, on the right faces, whose parameter runs against the piece's.
    Index endIndex = n - 1;
    double t = 0;
    double best = segments[std::size_t(n - 1)]->rightWallBezSeg()->distanceToPoint2(ER, t, tol);
    // A closest point at t = 0.25 of the right face lies at 0.75 of the piece, so the part kept is
    // the piece's first three quarters.
    double endFraction = 1 - t;
    double previous = best;
    double lastEndDistance = best;
    for (Index i = n - 2; i >= 0 && masterIs(*segments[std::size_t(i)], lastMaster); --i) {
        const CLVBezSegment &face = *segments[std::size_t(i)]->rightWallBezSeg();
        const double d = face.distanceToPoint2(ER, t, tol);
        if (d < best) {
            best = d;
            endIndex = i;
            endFraction = 1 - t;
        }
        lastEndDistance = d;
        const bool goOn = faceNear(face, EW, T) || (wallSpec().endMated() && d <= previous);
        previous = d;
        if (!goOn)
            break;
    }
    // Start trim.
    Index startIndex = 0;
    double startFraction = 0;
    best = kSmoothWallTrimUnreached;
    for (Index j = 0; j < n && masterIs(*segments[std::size_t(j)], 0); ++j) {
        const CLVBezSegment &face = *segments[std::size_t(j)]->rightWallBezSeg();
        const double d = face.distanceToPoint2(SR, t, tol);
        if (d < best) {
            best = d;
            startIndex = j;
            startFraction = 1 - t;
        }
        // Checked after measuring, so the piece with the end cut can itself hold the start cut,
        // but no piece beyond it can.
        if (j >= endIndex)
            break;
        if (!(faceNear(face, SW, T) || (wallSpec().startMated() && d <= lastEndDistance)))
            break;
    }
    // The first piece of the face.
    CLVWallBezSegmentPtr first;
    bool dividedFirst = false;
    // An end cut at the very end of the last piece needs no division.
    if (endIndex == n - 1 && endFraction >= kSmoothWallTrimHigh) {
        first = segments[std::size_t(endIndex)];
    } else if (endFraction < kSmoothWallTrimLow && endIndex > 0) {
        // The cut falls at the beginning of this piece, so nothing of it remains on the wall's
        // side and the piece before it becomes the first.
        --endIndex;
        first = segments[std::size_t(endIndex)];
    } else {
        const std::vector<CLVWallBezSegmentPtr> parts = segments[std::size_t(endIndex)]->divideWallAtFraction(endFraction);
        if (parts.size() == 2) {
            // The first part in path order is the one before the cut, which is the part that
            // belongs to the wall.
            first = parts[0];
            dividedFirst = true;
        } else {
            // When the division yields nothing, the whole piece is used, so that first is set in
            // every branch.
            first = segments[std::size_t(endIndex)];
        }
    }
    Point begin = first->rightWallBezSeg()->start();
    // For the Extend shape the line begins at the corner point itself instead of at the face.
    if (drawFormEndRightWallCornerShape() == kWallCornerExtend)
        begin = ER;
    // In the fill the right side continues the loop with a line; in the stroke it opens a new run
    // with a move.
    if (fillCall)
        path.lineTo(begin);
    else
        path.moveTo(begin);
    // The divided part is appended here because the calls below work on the full pieces by index
    // and would draw the piece uncut. The index then steps back past it.
    if (dividedFirst) {
        first->appendRightWallSegmentToPath(path, interior);
        endIndex = std::max<Index>(0, endIndex - 1);
    }
    // Appends endIndex down to, but not including, startIndex, which is left to the step below.
    if (startIndex < endIndex)
        rightWallConnectingPath(path, segments, interior, endIndex, startIndex);
    // Start piece.
    if (startIndex <= endIndex && !(startIndex == 0 && startFraction >= kSmoothWallTrimHigh)) {
        if (startFraction > kSmoothWallTrimLow) {
            const std::vector<CLVWallBezSegmentPtr> parts
                = segments[std::size_t(startIndex)]->divideWallAtFraction(startFraction);
            if (parts.size() == 2)
                parts[1]->appendRightWallSegmentToPath(path, interior);
        } else {
            segments[std::size_t(startIndex)]->appendRightWallSegmentToPath(path, interior);
        }
    }
}

// The range is half open and clamped to the list: 2 and 5 append pieces 2, 3 and 4, and an empty
// range appends nothing.
void CLVSmoothWall::leftWallConnectingPath(BezierPath &path, const CLVWallBezSegmentList &segments,
                                           CLVWallInteriorSpec *interior, Index startIndex, Index endIndex) const
{
    for (Index k = std::max<Index>(0, startIndex); k < endIndex && k < Index(segments.size()); ++k)
        segments[std::size_t(k)]->appendLeftWallSegmentToPath(path, interior);
}

// Counts down with the far index left out: 4 and 1 append pieces 4, 3 and 2, the order in which
// the right side is travelled.
void CLVSmoothWall::rightWallConnectingPath(BezierPath &path, const CLVWallBezSegmentList &segments,
                                            CLVWallInteriorSpec *interior, Index startIndex, Index endIndex) const
{
    for (Index k = std::min<Index>(startIndex, Index(segments.size()) - 1); k > endIndex && k >= 0; --k)
        segments[std::size_t(k)]->appendRightWallSegmentToPath(path, interior);
}

// Extends both guides in path direction, which means the right faces are taken backwards.
void CLVSmoothWall::gradientConnectingLeftPath(BezierPath &left, BezierPath &right, const CLVWallBezSegmentList &segments,
                                               Index startIndex, Index endIndex) const
{
    for (Index k = std::max<Index>(0, startIndex); k < endIndex && k < Index(segments.size()); ++k) {
        const CLVWallBezSegment &piece = *segments[std::size_t(k)];
        // A piece with one unusable face is left out of both guides, since adding it to one alone
        // would put them out of step.
        if (!piece.leftWallBezSeg()->segValid() || !piece.rightWallBezSeg()->segValid())
            continue;
        // Where the faces jump (at a corner node, across a pinch) both guides step across with a
        // line, so that they stay element for element in step.
        const Point leftStart = piece.leftWallBezSeg()->start();
        const Point rightStart = piece.rightWallBezSeg()->end();
        // A jump on one side is enough to give both guides a line, even if the line has no length
        // on the other side.
        if (!left.isEmpty() && !right.isEmpty()
            && (distanceBetweenPoints(left.currentPoint(), leftStart) > kSmoothWallGuideJump
                || distanceBetweenPoints(right.currentPoint(), rightStart) > kSmoothWallGuideJump)) {
            left.lineTo(leftStart);
            right.lineTo(rightStart);
        }
        appendForward(left, *piece.leftWallBezSeg());
        appendReversed(right, *piece.rightWallBezSeg());
    }
}

namespace {

// The end directions of a gradient cap: along the wall and towards each face.
struct SmoothWallCapAxes {
    Point u;
    Point L;
    Point R;
};

// At angle 0, u is (1, 0), L is (0, -1) and R is (0, 1). L is the direction turned back by a
// quarter turn, the same side to which the pieces offset their left faces.
SmoothWallCapAxes smoothWallCapAxes(double angle)
{
    return {{std::cos(angle), std::sin(angle)}, {std::sin(angle), -std::cos(angle)}, {-std::sin(angle), std::cos(angle)}};
}

bool isSmoothWallCornerShape(std::uint32_t shape)
{
    return shape >= kWallCornerRelief && shape <= kWallCornerDotArrow;
}

// A joined relief's cap takes the shape of the right face's corner at the other end: a joined
// miter's, the plain one for any other shape, none outside the shapes.
std::optional<std::uint32_t> smoothWallCapShape(std::uint32_t shape, std::uint32_t otherRight)
{
    if (!isSmoothWallCornerShape(shape))
        return std::nullopt;
    if (shape != kWallCornerJoinedRelief)
        return shape;
    if (otherRight == kWallCornerJoinedMiter)
        return kWallCornerJoinedMiter;
    // Open has no case of its own in the switches of constructGradientPaths and so ends in their
    // default, the plain cap.
    if (isSmoothWallCornerShape(otherRight))
        return kWallCornerOpen;
    return std::nullopt;
}

} // namespace

// Builds two guides that run beside the wall from start to end: start cap, faces, end cap. Every
// cap case adds as many elements to the left guide as to the right one, and
// gradientConnectingLeftPath keeps the same rule for the faces.
void CLVSmoothWall::constructGradientPaths(BezierPath &left, BezierPath &right) const
{
    left.removeAllPoints();
    right.removeAllPoints();
    if (path().elementCount() < 2) {
        CLVPathPath::constructGradientPaths(left, right);
        return;
    }
    ensurePieces();
    const double h = gradientHeight() * 0.5;
    const double m = wallSpec().miterLimit();
    const double A = arrowSize();
    // The arrow's half width where it meets the wall. The tip lies A outside the end and the base
    // h inside, so the arrow is A + h long. With a pitch of 135 degrees the tangent is 1, and A =
    // 10 with h = 2 gives K = 12.
    const double K = arrow() ? std::tan(radiansFromDegrees(180 - arrow()->arrowPitchInDegrees())) * (A + h) : 0;
    // The caps reach half a thickness past the ends (the miter limit's reach for a joined
    // miter) or follow the arrow or dot outline, so that the gradient clipped by the fill covers
    // the whole band.
    const Point s = startWallPoint();
    // At the start u points into the wall, so the caps subtract it to reach outwards; at the end
    // it points out of the wall and is added.
    const SmoothWallCapAxes a = smoothWallCapAxes(angleBetweenPoints(s, startWallAngleReferencePoint()));
    if (const std::optional<std::uint32_t> shape
        = smoothWallCapShape(drawFormStartLeftWallCornerShape(), drawFormEndRightWallCornerShape())) {
        const Point B = s + a.u * h;
        for (const bool onLeft : {true, false}) {
            BezierPath &guide = onLeft ? left : right;
            const Point side = onLeft ? a.L : a.R;
            switch (*shape) {
            case kWallCornerJoinedMiter:
                // With h = 5 and a miter limit of 4 the guide begins 20 beyond the wall's start.
                guide.moveTo(s - a.u * (m * h) + side * h);
                break;
            case kWallCornerOpenArrow:
                // Both guides begin at the tip on the wall's axis and part from there to their own
                // sides.
                guide.moveTo(s - a.u * A);
                guide.lineTo(B + side * K);
                guide.lineTo(B + side * h);
                break;
            case kWallCornerSweptArrow: {
                const Point sweep = a.u * (0.3 * A);
                guide.moveTo(s - a.u * A);
                guide.lineTo(B + side * K + sweep);
                guide.lineTo(B + side * h + sweep);
                guide.lineTo(B + side * h);
                break;
            }
            case kWallCornerDotArrow: {
                // The dot's centre lies half of A outwards from B, and the circle passes through
                // both face points at B. With h = 3 and A = 8 the radius is 5. The guides follow
                // the square round that circle, from Q on the outer side to E on the inner.
                const Point D = B - a.u * (0.5 * A);
                const double r = distanceBetweenPoints(B + a.L * h, D);
                const Point Q = D - a.u * r;
                const Point E = D + a.u * r;
                guide.moveTo(Q);
                guide.lineTo(Q + side * r);
                guide.lineTo(E + side * r);
                guide.lineTo(E + side * h);
                break;
            }
            default:
                guide.moveTo(s - a.u * h + side * h);
                break;
            }
        }
    }
    const CLVWallBezSegmentList &segments = pieces_->segments;
    if (!segments.empty()) {
        const Point leftStart = segments.front()->leftWallBezSeg()->start();
        const Point rightStart = segments.front()->rightWallBezSeg()->end();
        // Testing the left guide is enough, because the cap above fills both guides or neither.
        if (left.isEmpty()) {
            left.moveTo(leftStart);
            right.moveTo(rightStart);
        } else {
            left.lineTo(leftStart);
            right.lineTo(rightStart);
        }
    }
    gradientConnectingLeftPath(left, right, segments, 0, Index(segments.size()));
    // Without pieces and without a start cap there is no current point from which the end cap
    // could draw a line.
    if (left.isEmpty() || right.isEmpty())
        return;
    const Point e = endWallPoint();
    const SmoothWallCapAxes b = smoothWallCapAxes(angleBetweenPoints(endWallAngleReferencePoint(), e));
    const std::optional<std::uint32_t> shape
        = smoothWallCapShape(drawFormEndLeftWallCornerShape(), drawFormStartRightWallCornerShape());
    if (!shape)
        return;
    // The mirror image of B at the start. The end cases list their points the other way round,
    // from the faces outwards to the tip.
    const Point G = e - b.u * h;
    for (const bool onLeft : {true, false}) {
        BezierPath &guide = onLeft ? left : right;
        const Point side = onLeft ? b.L : b.R;
        switch (*shape) {
        case kWallCornerJoinedMiter:
            guide.lineTo(e + b.u * (m * h) + side * h);
            break;
        case kWallCornerOpenArrow:
            guide.lineTo(G + side * h);
            guide.lineTo(G + side * K);
            guide.lineTo(e + b.u * A);
            break;
        case kWallCornerSweptArrow: {
            const Point sweep = b.u * (-0.3 * A);
            guide.lineTo(G + side * h);
            guide.lineTo(G + side * h + sweep);
            guide.lineTo(G + side * K + sweep);
            guide.lineTo(e + b.u * A);
            break;
        }
        case kWallCornerDotArrow: {
            const Point D = G + b.u * (0.5 * A);
            const double r = distanceBetweenPoints(G + b.L * h, D);
            const Point Q = D - b.u * r;
            const Point E = D + b.u * r;
            guide.lineTo(Q + side * h);
            guide.lineTo(Q + side * r);
            guide.lineTo(E + side * r);
            // Both guides finish at the same point on the wall's axis, as they began at a common
            // one at the start.
            guide.lineTo(E);
            break;
        }
        default:
            guide.lineTo(e + b.u * h + side * h);
            break;
        }
    }
}

// Traces the left face as it would run with plain corners. Both left shapes are set to Open for
// the duration and the saved spec is put back afterwards, so a return added in between would leave
// the wall with altered corners. The outlines are invalidated last, so that nothing made under the
// borrowed shapes stays in use.
void CLVSmoothWall::loadLeftMateIntersectPath(BezierPath &path, MateFocusCorner corner)
{
    if (this->path().elementCount() < 2) {
        CLVPathPath::loadLeftMateIntersectPath(path, corner);
        return;
    }
    const CLVWallSpec kept = wallSpec();
    mutableWallSpec().setStartLeftWallCornerShape(kWallCornerOpen);
    mutableWallSpec().setEndLeftWallCornerShape(kWallCornerOpen);
    ensurePieces();
    path.moveTo(startLeftWallPathPoint());
    leftWallPathWithSegments(path, pieces_->segments, nullptr);
    setWallSpec(kept);
    invalidateWallOutlines();
}

void CLVSmoothWall::loadRightMateIntersectPath(BezierPath &path, MateFocusCorner corner)
{
    if (this->path().elementCount() < 2) {
        CLVPathPath::loadRightMateIntersectPath(path, corner);
        return;
    }
    const CLVWallSpec kept = wallSpec();
    mutableWallSpec().setStartRightWallCornerShape(kWallCornerOpen);
    mutableWallSpec().setEndRightWallCornerShape(kWallCornerOpen);
    ensurePieces();
    // Right faces run from the wall's end to its start, so the path opens at the end corner.
    // Passing true for fillCall then joins the first face with a line; a second move would cut it
    // off from this point.
    path.moveTo(endRightWallPathPoint());
    rightWallPathWithSegments(path, pieces_->segments, nullptr, true);
    setWallSpec(kept);
    invalidateWallOutlines();
}

// Finds where the relief faces of the two walls cross and gives both walls the same point, so that
// their corners meet there. Without a crossing both corners are reset. The result is true either
// way, so it does not tell the caller whether a crossing was found.
bool CLVSmoothWall::refineReliefMateWithWall(CLVWallLine &other, Point focusPoint, MateFocusCorner corner,
                                             MateFocusCorner otherCorner)
{
    BezierPath ours;
    BezierPath theirs;
    loadReliefMatePath(ours, corner);
    other.loadReliefMatePath(theirs, otherCorner);
    CLVIntersectionSpec crossings;
    intersect(ours, theirs, std::nullopt, crossings, kSmoothWallReliefPrecision);
    if (crossings.intersectionCount() == 0) {
        resetReliefWithMateFocusCorner(corner);
        other.resetReliefWithMateFocusCorner(otherCorner);
        return true;
    }
    // Faces may cross more than once; the crossing nearest the focus point wins, and the first one
    // found is kept on equal distances.
    Point best = crossings.intersectionWithIndex(0);
    for (Index i = 1; i < crossings.intersectionCount(); ++i) {
        const Point p = crossings.intersectionWithIndex(i);
        if (distanceBetweenPoints(p, focusPoint) < distanceBetweenPoints(best, focusPoint))
            best = p;
    }
    setRefinedReliefMatePoint(best, corner);
    other.setRefinedReliefMatePoint(best, otherCorner);
    invalidateWallOutlines();
    return true;
}

} // namespace velloran
