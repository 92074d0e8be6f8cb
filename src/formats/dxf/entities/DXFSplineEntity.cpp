/*
 * Carries a spline from file pairs to a drawable path, and back to pairs for export. The
 * constructor only gathers raw numbers. crosslink turns them into document points and leaves a
 * curve in nurb_, points alone in fitPoints_, or neither, and clvGraphicWithZone draws what it
 * finds, so an entity read from a file must be crosslinked before it is drawn. dxfBounds works on
 * the raw file coordinates and does not depend on the crosslink. An entity made for export starts
 * with its curve, which loadEntityLinePairs writes out.
 */
#include "formats/dxf/entities/DXFSplineEntity.h"

#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFSplineFit.h"
#include "model/path/CLVBezier.h"

#include <algorithm>

namespace velloran {

namespace {

// A bit of code 70, so it is tested with a mask: a value of 9 (8 + 1) is closed as well.
constexpr std::uint64_t kDXFSplineClosedFlag = 1;

} // namespace

DXFSplineEntity::DXFSplineEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    std::int64_t value = 0;
    if (loadInteger(&value, 70, true))
        flagsSpline_ = std::uint64_t(value);
    value = 0;
    // A negative value is raised to 0 before the cast, since -1 as an unsigned number would be
    // 18446744073709551615.
    if (loadInteger(&value, 71, true))
        degree_ = std::uint64_t(std::max<std::int64_t>(value, 0));
    value = 0;
    if (loadInteger(&value, 72, true))
        nKnots_ = std::uint64_t(std::max<std::int64_t>(value, 0));
    value = 0;
    if (loadInteger(&value, 73, true)) {
        // Counts are 16-bit; a larger one comes from a damaged file and makes no curve.
        countTooLarge_ = value > kDXFMaximumSplinePoints;
        // A count of 40000 is kept as 32767, with countTooLarge_ telling crosslink to build
        // nothing from it; -5 becomes 0.
        nControlPoints_ = std::uint64_t(std::clamp<std::int64_t>(value, 0, kDXFMaximumSplinePoints));
    }
    bool anyKnot = false;
    bool anyX = false;
    bool anyY = false;
    // X and Y values go to separate lists in file order and are matched by index later. A point
    // lacking one of them shows only as lists of unequal size, which crosslink and dxfBounds test
    // before pairing.
    for (const DXFLinePair *pair : linePairsBase()) {
        if (pair->kind() != DXFPairKind::Float)
            continue;
        switch (pair->codeLinePair()) {
        case 10:
            xControls_.push_back(pair->floatLinePair());
            anyX = true;
            break;
        case 20:
            yControls_.push_back(pair->floatLinePair());
            anyY = true;
            break;
        case 40:
            knots_.push_back(pair->floatLinePair());
            anyKnot = true;
            break;
        case 41:
            weights_.push_back(pair->floatLinePair());
            break;
        case 11:
            xFits_.push_back(pair->floatLinePair());
            break;
        case 21:
            yFits_.push_back(pair->floatLinePair());
            break;
        case 12:
            startTangent_.x = pair->floatLinePair();
            // The X code alone marks the tangent as given; a 22 without a 12 is stored but not
            // used.
            hasStartTangent_ = true;
            break;
        case 22:
            startTangent_.y = pair->floatLinePair();
            break;
        case 13:
            endTangent_.x = pair->floatLinePair();
            hasEndTangent_ = true;
            break;
        case 23:
            endTangent_.y = pair->floatLinePair();
            break;
        default:
            break;
        }
    }
    // Two complete fit points are enough by themselves. Without them the entity needs at least one
    // knot, one X and one Y to count as found.
    const bool fitted = xFits_.size() >= 2 && xFits_.size() == yFits_.size();
    if ((!anyKnot || !anyX || !anyY) && !fitted)
        setInformationFound(false);
}

// The coordinate lists stay empty here, so crosslink leaves by its first return with the given
// curve untouched, and dxfBounds gives a default rectangle.
DXFSplineEntity::DXFSplineEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, std::unique_ptr<CLVNURB> nurb)
    : DXFEntity(arena, std::move(graphic), 0, 0), nurb_(std::move(nurb))
{
    degree_ = nurb_ ? nurb_->order() : 0;
}

DXFSplineEntity::~DXFSplineEntity() = default;

// Control points take precedence: fit points are used only when the controls are absent or their X
// and Y counts differ. Both fitPoints_ and nurb_ are rebuilt rather than added to, so that
// crosslinking again does not double the points.
void DXFSplineEntity::crosslink(const DXFCrosslinkContext &context)
{
    fitPoints_.clear();
    if (xControls_.empty() || xControls_.size() != yControls_.size()) {
        if (xFits_.size() < 2 || xFits_.size() != yFits_.size() || std::int64_t(xFits_.size()) > kDXFMaximumSplinePoints)
            return;
        DXFEntity::crosslink(context);
        nurb_.reset();
        fitPoints_.reserve(xFits_.size());
        for (std::size_t i = 0; i < xFits_.size(); ++i)
            fitPoints_.push_back(context.clvPoint(xFits_[i], yFits_[i]));
        // An open curve is the one CAD programs fit through the points; a closed one, and one
        // whose points give no such curve, the smooth curve of cubics drawn through them.
        if ((flagsSpline_ & kDXFSplineClosedFlag) == 0) {
            // Tangents are directions: taken into the document as the difference of two points.
            const auto direction = [&context](Point tangent) {
                // Subtracting the image of the origin drops the shift of the mapping and keeps its
                // scale. If clvPoint gave (2x + 100, 2y + 50), the tangent (1, 0) would become
                // (102, 50) - (100, 50) = (2, 0).
                return context.clvPoint(tangent.x, tangent.y) - context.clvPoint(0, 0);
            };
            nurb_ = dxfCurveThroughFitPoints(fitPoints_, hasStartTangent_ ? std::optional(direction(startTangent_)) : std::nullopt,
                                             hasEndTangent_ ? std::optional(direction(endTangent_)) : std::nullopt);
        }
        return;
    }
    DXFEntity::crosslink(context);
    nurb_.reset();
    // The order is the degree plus one: degree 25 gives 26 and passes, degree 26 is refused. nurb_
    // is then null, and no graphic is built.
    if (countTooLarge_ || degree_ + 1 > std::uint64_t(kDXFMaximumSplineOrder))
        return;
    nurb_ = CLVNURB::withOrder(degree_ + 1, nControlPoints_);
    if (!nurb_)
        return;
    // A B-spline has as many knots as its order and points together, so a cubic with 4 points
    // takes 4 + 4 = 8. Knots beyond that are ignored.
    const std::size_t knotRoom = std::min<std::size_t>(knots_.size(), nurb_->order() + nurb_->numPoints());
    for (std::size_t i = 0; i < knotRoom; ++i)
        nurb_->setKnot(knots_[i], i);
    // The curve is sized by the declared count, which need not match the pairs read. With a count
    // of 4 and 6 points in the file the first 4 are set; the smaller number keeps the index inside
    // both.
    const std::size_t room = std::min<std::size_t>(nurb_->numPoints(), xControls_.size());
    for (std::size_t i = 0; i < std::min<std::size_t>(nurb_->numPoints(), weights_.size()); ++i)
        nurb_->setWeight(weights_[i], i);
    for (std::size_t i = 0; i < room; ++i)
        nurb_->setControlPoint(context.clvPoint(xControls_[i], yControls_[i]), i);
}

namespace {

// The smooth curve through the points: a cubic segment between each pair, its tangents at a
// point parallel to the chord of the points either side (an end point's neighbour reflected), as
// a Catmull-Rom spline has them. A closed curve wraps round.
BezierPath curveThroughPoints(const std::vector<Point> &points, bool closed)
{
    BezierPath path;
    const std::size_t n = points.size();
    // Gives neighbours beyond the ends, from index -1 to n + 1. The second modulo is needed
    // because -1 % 5 is -1 in C++; adding 5 gives 4, the last point. The open case reads points[1]
    // and points[n - 2], so there must be at least two points.
    const auto at = [&](std::ptrdiff_t i) -> Point {
        if (closed)
            return points[std::size_t((i % std::ptrdiff_t(n) + std::ptrdiff_t(n)) % std::ptrdiff_t(n))];
        if (i < 0)
            return points[0] * 2 - points[1];
        if (i >= std::ptrdiff_t(n))
            return points[n - 1] * 2 - points[n - 2];
        return points[std::size_t(i)];
    };
    path.moveTo(points[0]);
    // A closed curve has one more segment, from the last point back to the first: 5 points give 5
    // segments, or 4 when open.
    const std::ptrdiff_t segments = std::ptrdiff_t(closed ? n : n - 1);
    for (std::ptrdiff_t i = 0; i < segments; ++i) {
        const Point from = at(i);
        const Point to = at(i + 1);
        // A Catmull-Rom tangent is half the chord between the neighbours and a Bezier handle a
        // third of the tangent, hence 1/6. For x values 0, 3, 6 in an open curve the first segment
        // has the reflected neighbour -3, and its handles fall at 0 + 6/6 = 1 and 3 - 6/6 = 2.
        path.curveTo(to, from + (to - at(i - 1)) * (1.0 / 6), to - (at(i + 2) - from) * (1.0 / 6));
    }
    if (closed)
        path.closePath();
    return path;
}

} // namespace

std::shared_ptr<CLVGraphic> DXFSplineEntity::clvGraphicWithZone()
{
    if (!nurb_ && fitPoints_.size() >= 2) {
        auto bezier = std::make_shared<CLVBezier>();
        // Two points are drawn open even when flagged closed, as the wrapped curve would only run
        // back over the same straight line.
        bezier->setBezPath(curveThroughPoints(fitPoints_, (flagsSpline_ & kDXFSplineClosedFlag) != 0 && fitPoints_.size() > 2));
        styleBuiltGraphic(*bezier);
        bezier->invalidateBounds();
        return keepBuiltGraphic(std::move(bezier));
    }
    if (!nurb_)
        return keepBuiltGraphic(nullptr);
    auto bezier = std::make_shared<CLVBezier>();
    BezierPath path;
    if (!nurb_->loadBezierPath(path))
        return keepBuiltGraphic(nullptr);
    bezier->setBezPath(std::move(path));
    styleBuiltGraphic(*bezier);
    bezier->invalidateBounds();
    return keepBuiltGraphic(std::move(bezier));
}

// A box around the defining points, not the curve itself. With positive weights a B-spline stays
// within the hull of its controls, so their box can be too large but not too small; a curve
// through fit points may bulge beyond theirs. The size tests also ensure that minmax_element has
// elements to point to.
Rect DXFSplineEntity::dxfBounds() const
{
    if ((xControls_.size() <= 1 || xControls_.size() != yControls_.size()) && xFits_.size() >= 2 && xFits_.size() == yFits_.size()) {
        const auto [minX, maxX] = std::minmax_element(xFits_.begin(), xFits_.end());
        const auto [minY, maxY] = std::minmax_element(yFits_.begin(), yFits_.end());
        return Rect(*minX, *minY, *maxX - *minX, *maxY - *minY);
    }
    if (xControls_.size() <= 1 || xControls_.size() != yControls_.size())
        return {};
    const auto [minX, maxX] = std::minmax_element(xControls_.begin(), xControls_.end());
    const auto [minY, maxY] = std::minmax_element(yControls_.begin(), yControls_.end());
    return Rect(*minX, *minY, *maxX - *minX, *maxY - *minY);
}

void DXFSplineEntity::loadEntityLinePairs()
{
    DXFEntity::loadEntityLinePairs();
    DXFPairList &pairs = mutablePairs();
    DXFPairArena &store = arena();
    pairs.push_back(store.add(DXFLinePair::string(100, QStringLiteral("AcDbSpline"))));
    // Codes 210, 220 and 230 are the normal of the spline's plane, here (0, 0, 1), and the 8 in
    // code 70 is the planar bit.
    pairs.push_back(store.add(DXFLinePair::real(210, 0.0)));
    pairs.push_back(store.add(DXFLinePair::real(220, 0.0)));
    pairs.push_back(store.add(DXFLinePair::real(230, 1.0)));
    pairs.push_back(store.add(DXFLinePair::integer(70, 8)));
    pairs.push_back(store.add(DXFLinePair::integer(71, std::int64_t(degree_))));
    if (nurb_)
        nurb_->exportLoadEntityLinePairs(pairs, store);
}

} // namespace velloran
