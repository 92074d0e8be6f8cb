#include "attributes/CLVArrowShape.h"

#include "attributes/AttributeValues_p.h"
#include "foundation/CLVError.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/StringHash.h"
#include "foundation/SvgPathData.h"
#include "geometry/PathText.h"

#include <algorithm>
#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

// Far beyond any head drawn, far below where a double's rounding reaches a head's details.
constexpr double kArrowShapeLargestCoordinate = 1e9;

bool arrowShapeTransformIsIdentity(const AffineTransform &t)
{
    return std::abs(t.m11 - 1) < 1e-4 && std::abs(t.m12) < 1e-4 && std::abs(t.m21) < 1e-4
           && std::abs(t.m22 - 1) < 0.001 && std::abs(t.tX) < 1e-4 && std::abs(t.tY) < 1e-4;
}

} // namespace

bool transformIsFinite(const AffineTransform &t)
{
    return std::isfinite(t.m11) && std::isfinite(t.m12) && std::isfinite(t.m21) && std::isfinite(t.m22)
           && std::isfinite(t.tX) && std::isfinite(t.tY);
}

AffineTransform arrowHeadPlacement(Point tip, double angle, double scale, Point reference,
                                   const std::optional<AffineTransform> &transform)
{
    // q -> tip + R(angle) (A (scale (q - reference)) + t), with A and t the transform's linear
    // part and translation.
    const AffineTransform x = transform.value_or(AffineTransform::identity());
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    AffineTransform map;
    map.m11 = scale * (c * x.m11 - s * x.m12);
    map.m12 = scale * (s * x.m11 + c * x.m12);
    map.m21 = scale * (c * x.m21 - s * x.m22);
    map.m22 = scale * (s * x.m21 + c * x.m22);
    map.tX = tip.x + c * x.tX - s * x.tY - (map.m11 * reference.x + map.m21 * reference.y);
    map.tY = tip.y + s * x.tX + c * x.tY - (map.m12 * reference.x + map.m22 * reference.y);
    return map;
}

bool arrowTransformIsNotIdentity(const AffineTransform &t)
{
    return !arrowShapeTransformIsIdentity(t);
}

CLVArrowShape::CLVArrowShape(BezierPath path, const QString &name, bool flip) : name_(name)
{
    if (flip && !path.isEmpty()) {
        const Point first = path.elementPoints(0).back();
        AffineTransform turn = AffineTransform::translation(first.x, first.y);
        turn.rotateByDegrees(180);
        turn.translate(-first.x, -first.y);
        path.transform(turn);
    }
    setArrowShapePath(std::move(path));
}

const BezierPath &CLVArrowShape::arrowShapePath() const
{
    static const BezierPath empty;
    return outline_ ? outline_->path : empty;
}

void CLVArrowShape::setArrowShapePath(BezierPath path)
{
    // The outline's text is made once, as the shape takes it, at the default precision.
    QString text = path.isEmpty() ? QString() : svgPathWithPrecision(path, kDefaultArchivePrecision);
    outline_ = std::make_shared<const Outline>(Outline{std::move(path), std::move(text)});
}

bool operator==(const CLVArrowShape &a, const CLVArrowShape &b)
{
    return a.on_ == b.on_ && a.arrowShapePath() == b.arrowShapePath() && a.name_ == b.name_
           && a.transform_ == b.transform_ && a.referenceVector_ == b.referenceVector_;
}

PlistDictionary CLVArrowShape::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary dictionary;
    addShapeToDictionary(dictionary, writing);
    return dictionary;
}

void CLVArrowShape::addShapeToDictionary(PlistDictionary &dictionary, const ArchiveWriting &writing) const
{
    if (std::hypot(referenceVector_.x, referenceVector_.y) > 0.01) {
        PlistDictionary vector;
        vector.insert(QStringLiteral("X"), numberText(referenceVector_.x, writing.digits));
        vector.insert(QStringLiteral("Y"), numberText(referenceVector_.y, writing.digits));
        dictionary.insert(keyString(kArrowShapeReferenceVectorKey), PlistValue(std::move(vector)));
    }
    dictionary.insert(keyString(kArrowShapeIsOnKey), yesNo(on_));
    if (outline_ && !outline_->text.isEmpty())
        dictionary.insert(keyString(kArrowShapePathKey), PlistValue::string(outline_->text));
    if (!name_.isEmpty())
        dictionary.insert(keyString(kArrowShapeNameKey), PlistValue::string(name_));
    if (transform_ && !arrowShapeTransformIsIdentity(*transform_))
        dictionary.insert(keyString(kArrowShapeTransformKey), PlistValue::string(matrixStringFromTransform(*transform_, writing.digits)));
}

CLVArrowShape CLVArrowShape::fromPropertyList(const PlistDictionary &dictionary)
{
    CLVArrowShape shape;
    shape.readShapeKeys(dictionary);
    return shape;
}

void CLVArrowShape::readShapeKeys(const PlistDictionary &dictionary)
{
    CLVArrowShape &shape = *this;
    shape.on_ = isYes(dictionary.value(keyString(kArrowShapeIsOnKey)));
    const PlistValue &vector = dictionary.value(keyString(kArrowShapeReferenceVectorKey));
    if (vector.isDictionary()) {
        const PlistDictionary &point = vector.toDictionary();
        shape.referenceVector_ = {strictFiniteDouble(point.value(QStringLiteral("X"))).value_or(0),
                                  strictFiniteDouble(point.value(QStringLiteral("Y"))).value_or(0)};
    }
    const PlistValue &stored = dictionary.value(keyString(kArrowShapePathKey));
    BezierPath path;
    if (stored.isString()) {
        QByteArray scratch;
        std::uint64_t flags = 0;
        CLVError ignored;
        (void)parseSVGPathData(stored.toString(), path, scratch, flags, &ignored, 1.0);
    } else if (stored.isArray()) {
        path = bezierPathFromPlist(stored.toArray());
    }
    // Moves alone draw no head, and their text reads back as no path at all; a head reaching past
    // kArrowShapeLargestCoordinate cannot be placed, nor matched with itself read back (the
    // rounding of its largest numbers outweighs its smallest details): none from the start.
    bool draws = false;
    for (Index i = 0; i < path.elementCount() && !draws; ++i)
        draws = path.elementAt(i) != PathElement::MoveTo;
    if (draws) {
        const Rect extent = path.controlPointBounds();
        draws = std::abs(extent.minX()) <= kArrowShapeLargestCoordinate && std::abs(extent.maxX()) <= kArrowShapeLargestCoordinate
                && std::abs(extent.minY()) <= kArrowShapeLargestCoordinate && std::abs(extent.maxY()) <= kArrowShapeLargestCoordinate;
    }
    if (!draws)
        path = BezierPath();
    shape.setArrowShapePath(std::move(path));
    if (const std::optional<QString> name = text(dictionary.value(keyString(kArrowShapeNameKey))))
        shape.name_ = *name;
    const PlistValue &transform = dictionary.value(keyString(kArrowShapeTransformKey));
    if (transform.isString()) {
        QByteArray scratch;
        shape.transform_ = transformFromMatrixString(transform.toString(), scratch);
    } else if (transform.isDictionary()) {
        shape.transform_ = transformStructFromPlist(transform.toDictionary());
    } else if (dictionary.contains(keyString(kArrowShapeTransformKey))) {
        shape.transform_ = AffineTransform::identity();
    }
    // A transform with a coefficient that is not finite would place the head nowhere.
    if (shape.transform_ && !transformIsFinite(*shape.transform_))
        shape.transform_ = AffineTransform::identity();
}

void CLVArrowShape::setAndCheckReferenceVector(Point vector)
{
    const BezierPath &path = arrowShapePath();
    if (path.isEmpty()) {
        referenceVector_ = {};
        return;
    }
    const Point p0 = path.elementPoints(0).front();
    const Rect b = path.bounds();
    const Point reference{p0.x + vector.x, p0.y + vector.y};
    if (reference.x >= b.minX() && reference.x < b.maxX() && reference.y >= b.minY() && reference.y < b.maxY()) {
        referenceVector_ = vector;
        return;
    }
    const Point clamped{std::clamp(reference.x, b.minX(), b.maxX()), std::clamp(reference.y, b.minY(), b.maxY())};
    referenceVector_ = {clamped.x - p0.x, clamped.y - p0.y};
}

BezierPath CLVArrowShape::placedAt(Point tip, double angle, double length,
                                   const std::optional<AffineTransform> &transform) const
{
    BezierPath placed = arrowShapePath();
    if (placed.isEmpty())
        return placed;
    const Rect box = placed.bounds();
    const double extent = std::max(box.size.width, box.size.height);
    if (!(extent > 0.001))
        return placed;
    const double k = length / extent;
    const Point p0 = placed.elementPoints(0).front();
    placed.transform(arrowHeadPlacement(tip, angle, k, {p0.x + referenceVector_.x, p0.y + referenceVector_.y}, transform));
    return placed;
}

int CLVArrowShape::hashIndex() const
{
    return stringHashIndex(name_);
}

bool CLVArrowShape::matchesArrowShapePath(const BezierPath &other) const
{
    const BezierPath &mine = arrowShapePath();
    const Index count = mine.elementCount();
    if (count < 2 || other.elementCount() != count)
        return false;
    // The same kinds of elements, each point of the first within the tolerance of the second's.
    const auto samePoints = [&other, count](const BezierPath &first, double tolerance) {
        const auto near = [tolerance](Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y) <= tolerance; };
        for (Index i = 0; i < count; ++i) {
            Point a[3];
            Point c[3];
            const PathElement kind = first.elementAt(i, a);
            if (other.elementAt(i, c) != kind)
                return false;
            if (kind == PathElement::ClosePath)
                continue;
            if (!near(a[0], c[0]))
                return false;
            if (kind == PathElement::CurveTo && (!near(a[1], c[1]) || !near(a[2], c[2])))
                return false;
        }
        return true;
    };
    const Rect b = mine.bounds();
    const Rect g = other.bounds();
    if (!(b.size.width > 0.001) || !(g.size.width > 0.001)) {
        // Too narrow to be scaled onto each other (a head of no width, or of none at all): the
        // same points, within the written precision of the largest of them.
        const double reach = std::max({std::abs(b.minX()), std::abs(b.maxX()), std::abs(b.minY()), std::abs(b.maxY())});
        return std::isfinite(reach) && samePoints(mine, 0.001 + 1e-6 * reach);
    }
    // The shapes' proportions agree to a thousandth of their size: a head many times higher than
    // wide, written at the archive's precision, still matches itself read back.
    const double mineAspect = b.size.height / b.size.width;
    if (!(std::abs(mineAspect - g.size.height / g.size.width) < 0.001 * std::max(1.0, mineAspect)))
        return false;
    const double scale = g.size.width / b.size.width;
    AffineTransform fit = AffineTransform::translation(g.origin.x, g.origin.y);
    fit.scale(scale);
    fit.translate(-b.origin.x, -b.origin.y);
    // A hundredth of the smaller side, and never less than a millionth of the larger: a shape
    // flat to within the written precision (a height of 1e-80 written as 0) matches itself.
    const double tolerance =
        std::max(0.01 * std::min(g.size.width, g.size.height), 1e-6 * std::max(g.size.width, g.size.height));
    return samePoints(mine.transformed(fit), tolerance);
}

bool CLVArrowShape::targetMatches(const CLVArrowShape &other) const
{
    if (on_ != other.on_)
        return false;
    if (!on_)
        return true;
    // Two shapes without an outline draw alike; without this such a shape would never match
    // even itself, and every path holding it would store a copy.
    const bool bothEmpty = arrowShapePath().isEmpty() && other.arrowShapePath().isEmpty();
    if (!bothEmpty && !matchesArrowShapePath(other.arrowShapePath()))
        return false;
    // A vector no longer than a hundredth is not written, so each of its parts may read back
    // that far from what it was.
    if (!(std::abs(referenceVector_.x - other.referenceVector_.x) <= 0.01)
        || !(std::abs(referenceVector_.y - other.referenceVector_.y) <= 0.01))
        return false;
    if (!transform_ && !other.transform_)
        return true;
    if (!transform_ || !other.transform_)
        return arrowShapeTransformIsIdentity(transform_ ? *transform_ : *other.transform_);
    return transformsNear(*transform_, *other.transform_, 1e-4);
}

} // namespace velloran
