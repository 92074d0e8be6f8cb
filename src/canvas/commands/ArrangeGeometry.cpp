/*
 * Computes vectors, points, factors and transforms from the values passed in; no graphic is
 * touched and no state is kept between calls. A distribution takes keys from distributeKey, spaces
 * them with evenDistributionKey and turns each target into a move with distributionVector, so the
 * three must be used with the same kind. Flip codes come from orientFlipSpec, are reversed by
 * complimentFlipSpec and become matrices in flipTransformAboutRect. Angles are radians, except
 * where a transform is given degrees.
 */
#include "canvas/commands/ArrangeGeometry.h"

#include "foundation/Angles.h"
#include "model/graphic/CLVGridRef.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// Below this a size is no size, and two sizes this close are the same.
constexpr double kSameSizeTolerance = 1e-6;

// The nine named points of a rectangle, in the order of their position codes 0 to 8.
std::array<Point, 9> arrangeNamedGridPoints(const Rect &r)
{
    // Row by row from minY, so the index is 3 * row + column: code 5 is row 1, column 2, the
    // middle of the maxX edge. gridReferencePointOfRect indexes by the stored code, so this order
    // must not change.
    return {{{r.minX(), r.minY()}, {r.midX(), r.minY()}, {r.maxX(), r.minY()},
             {r.minX(), r.midY()}, {r.midX(), r.midY()}, {r.maxX(), r.midY()},
             {r.minX(), r.maxY()}, {r.midX(), r.maxY()}, {r.maxX(), r.maxY()}}};
}

} // namespace

// Edges are compared between the rectangles, centres between the points passed separately, which
// need not be the rectangles' middles. With right edges at 100 for the reference and 80 for the
// graphic, RightEdges gives {20, 0}.
Point alignmentVector(AlignKind kind, const Rect &reference, Point referenceCenter, const Rect &bounds, Point center)
{
    switch (kind) {
    case AlignKind::LeftEdges: return {reference.minX() - bounds.minX(), 0};
    case AlignKind::RightEdges: return {reference.maxX() - bounds.maxX(), 0};
    case AlignKind::TopEdges: return {0, reference.minY() - bounds.minY()};
    case AlignKind::BottomEdges: return {0, reference.maxY() - bounds.maxY()};
    case AlignKind::HorizontalCenters: return {referenceCenter.x - center.x, 0};
    case AlignKind::VerticalCenters: return {0, referenceCenter.y - center.y};
    case AlignKind::Centers: return referenceCenter - center;
    }
    return {};
}

double distributeKey(DistributeKind kind, const Rect &rect)
{
    switch (kind) {
    case DistributeKind::LeftEdges: return rect.minX();
    case DistributeKind::CentersAcross: return rect.minX() + rect.width() / 2;
    case DistributeKind::RightEdges: return rect.maxX();
    case DistributeKind::Tops: return rect.minY();
    case DistributeKind::CentersDown: return rect.minY() + rect.height() / 2;
    case DistributeKind::Bottoms: return rect.maxY();
    }
    return 0;
}

bool distributeKeyIsHorizontal(DistributeKind kind)
{
    return kind == DistributeKind::LeftEdges || kind == DistributeKind::CentersAcross
        || kind == DistributeKind::RightEdges;
}

double evenDistributionKey(double firstKey, double lastKey, std::size_t count, std::size_t i)
{
    // A lone graphic has no interval to divide; without this test a count of 1 would divide by
    // zero and a count of 0 would wrap round.
    if (count < 2)
        return firstKey;
    // Keys 10 and 70 with a count of 4 give a step of 20, so graphic 2 goes to 50.
    const double step = (lastKey - firstKey) / static_cast<double>(count - 1);
    return firstKey + static_cast<double>(i) * step;
}

// For CentersAcross, a rectangle from x 10 to 30 has key 20; a target of 35 gives {15, 0}.
Point distributionVector(DistributeKind kind, const Rect &rect, double targetKey)
{
    const double delta = targetKey - distributeKey(kind, rect);
    return distributeKeyIsHorizontal(kind) ? Point{delta, 0} : Point{0, delta};
}

std::optional<DistributeKind> chainSortKind(int key)
{
    switch (key) {
    case kChainSortLeftEdges: return DistributeKind::LeftEdges;
    case kChainSortRightEdges: return DistributeKind::RightEdges;
    case kChainSortCentersAcross: return DistributeKind::CentersAcross;
    case kChainSortCentersDown: return DistributeKind::CentersDown;
    case kChainSortTops: return DistributeKind::Tops;
    case kChainSortBottoms: return DistributeKind::Bottoms;
    default: return std::nullopt;
    }
}

Point chainOrigin(const Rect &previous, const Rect &own, bool across, bool down, double gapAcross, double gapDown)
{
    return {across ? previous.maxX() + gapAcross : own.minX(), down ? previous.maxY() + gapDown : own.minY()};
}

SameSizeScaling sameSizeScaling(double referenceSize, double ownSize, bool acceptsScaling, bool acceptsUniformScaling)
{
    // The second test also keeps a graphic without extent, such as the height of a level line,
    // from being divided by below.
    if (std::abs(referenceSize - ownSize) <= kSameSizeTolerance || std::abs(ownSize) <= kSameSizeTolerance)
        return {};
    const double factor = referenceSize / ownSize;
    // Scaling one axis wins when both kinds are accepted, since it leaves the other side alone. A
    // reference of 30 and an own size of 20 give factor 1.5 either way.
    if (acceptsScaling)
        return {SameSizeScaling::Kind::OneAxis, factor};
    if (acceptsUniformScaling)
        return {SameSizeScaling::Kind::Uniform, factor};
    return {};
}

CLVAffineTrans scaleAboutPoint(Point center, double widthFactor, double heightFactor)
{
    // Steps prepend: the last written acts first.
    CLVAffineTrans transform;
    // With centre x 10 and width factor 2, x 12 becomes 2, then 4, then 14, while the centre
    // itself stays put.
    transform.translate(center.x, center.y);
    transform.scale(widthFactor, heightFactor);
    transform.translate(-center.x, -center.y);
    return transform;
}

Point referencePointOfRect(int code, const Rect &rect)
{
    const double x = rect.minX();
    const double y = rect.minY();
    const double w = rect.width();
    const double h = rect.height();
    switch (code) {
    case kReferenceCenter: return {x + w / 2, y + h / 2};
    case kReferenceTopRight: return {x + w, y};
    case kReferenceBottomRight: return {x + w, y + h};
    case kReferenceBottomLeft: return {x, y + h};
    case kReferenceRightCenter: return {x + w, y + h / 2};
    case kReferenceLeftCenter: return {x, y + h / 2};
    case kReferenceTopCenter: return {x + w / 2, y};
    case kReferenceBottomCenter: return {x + w / 2, y + h};
    // kReferenceTopLeft has no case of its own and is answered here.
    default: return {x, y};
    }
}

Point gridReferencePointOfRect(const CLVGridRef *gridRef, const Rect &rect)
{
    // No grid reference becomes -1, which fails both tests and ends at the centre.
    const int position = gridRef ? static_cast<int>(gridRef->gridRefPosition()) : -1;
    if (position >= 0 && position <= 8)
        return arrangeNamedGridPoints(rect)[static_cast<std::size_t>(position)];
    if (gridRef && gridRef->gridRefPosition() == GridRefPosition::UserDefined) {
        const Point fraction = gridRef->gridRefPoint();
        // Fraction {0.25, 0.5} in a rectangle at {10, 20} sized 40 by 20 gives {20, 30}. The
        // fraction is not clamped, so values outside 0 to 1 give a point outside the rectangle.
        return {rect.minX() + fraction.x * rect.width(), rect.minY() + fraction.y * rect.height()};
    }
    return rect.center();
}

int complimentFlipSpec(int flipSpec)
{
    if (flipSpec == kFlipPlus90)
        return kFlipMinus90;
    if (flipSpec == kFlipMinus90)
        return kFlipPlus90;
    return flipSpec;
}

double canvasRadiansForCounterClockwiseDegrees(double degrees)
{
    return radiansFromDegrees(360 - degrees);
}

// Angles are matched as given, without reduction to one turn: the backward quarter turn is known
// as 3π/2, the form canvasRadiansForCounterClockwiseDegrees(90) yields, and not as -π/2.
std::optional<int> orientFlipSpec(double angle, double orientation)
{
    constexpr double lim = kOrientRadianLimit;
    if (std::abs(angle) <= lim)
        return std::nullopt;
    if (std::abs(angle - kPi / 2) < lim)
        return kFlipPlus90;
    // Reversing one axis turns a level or upright direction by half a turn, but would send a
    // slanted one elsewhere, so a slanted graphic gets no flip.
    if (std::abs(angle - kPi) < lim) {
        const double o = orientation;
        if (std::abs(o) < lim || std::abs(o - kPi) < lim)
            return kFlipHorizontal;
        if (std::abs(o - kPi / 2) < lim || std::abs(o - 3 * kPi / 2) < lim)
            return kFlipVertical;
        return std::nullopt;
    }
    if (std::abs(angle - 3 * kPi / 2) < lim)
        return kFlipMinus90;
    return std::nullopt;
}

Point turnAboutPivot(Point point, Point pivot, double angle)
{
    const double s = std::sin(angle);
    const double k = std::cos(angle);
    const double dx = point.x - pivot.x;
    const double dy = point.y - pivot.y;
    // Pivot {10, 5}, point {12, 5} and angle π/2 give {10, 7}: from right of the pivot to below
    // it.
    return {pivot.x + dx * k - dy * s, pivot.y + dx * s + dy * k};
}

CLVAffineTrans rotationAboutPivot(double angle, Point pivot)
{
    CLVAffineTrans transform;
    // The pivot is moved to the origin first and back last, by the same prepending as in
    // scaleAboutPoint.
    transform.translate(pivot.x, pivot.y);
    transform.rotateByDegrees(degreesFromRadians(angle));
    transform.translate(-pivot.x, -pivot.y);
    transform.setPurePivotRotation(true);
    return transform;
}

CLVAffineTrans flipTransformAboutRect(int flipSpec, const Rect &rect)
{
    const Point c = rect.center();
    CLVAffineTrans transform;
    transform.translate(c.x, c.y);
    switch (flipSpec) {
    case kFlipHorizontal: transform.scale(-1, 1); break;
    case kFlipVertical: transform.scale(1, -1); break;
    case kFlipMirror: transform.scale(-1, -1); break;
    case kFlipPlus90:
        transform.rotateByDegrees(90);
        transform.setPureRotation(true);
        break;
    case kFlipMinus90:
        transform.rotateByDegrees(-90);
        transform.setPureRotation(true);
        break;
    // An unknown code leaves just the two translations, which cancel out to no change.
    default: break;
    }
    transform.translate(-c.x, -c.y);
    return transform;
}

} // namespace velloran
