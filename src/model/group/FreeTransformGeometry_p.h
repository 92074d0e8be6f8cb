// Numbers and small helpers that the group's resize and the free-transform and pivot groups share: the eight-point
// outline of a rectangle, the linear part of a transform about a centre, and the tests that keep
// a nearly singular or non-finite transform from being drawn, hit or stored. Private to the
// group's files.
#pragma once

#include "foundation/CLVAffineTrans.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velloran {

// No axis of a scaled group becomes shorter than this many half handle widths, nor (without a
// window to give the handle size) than the floor, so that a scale never collapses an axis to
// nothing it could be scaled back from.
inline constexpr double kGroupMinimumSizeFactor = 4;
inline constexpr double kGroupMinimumSizeFloor = 0.1;
// A transform whose determinant is not above this in magnitude is not drawn or inverted.
inline constexpr double kFreeTransformMinimumDeterminant = 0.00055;
// An axis this short or shorter has no size to scale; hidden bounds this thin draw nothing while a
// free transform is set.
inline constexpr double kDegenerateGroupAxis = 0.05;
// A library record of visible bounds this small or smaller is not drawn.
inline constexpr double kFreeTransformThinRecord = 0.005;
// Elements of the eight-point outline; the close element follows them.
inline constexpr Index kOutlinePointCount = 8;

// Which side of the bounds a knob (1 to 8) stands on.
[[nodiscard]] inline bool onLeftEdge(Index knob)
{
    return knob == kTopLeftKnob || knob == kLeftCenterKnob || knob == kBottomLeftKnob;
}

[[nodiscard]] inline bool onRightEdge(Index knob)
{
    return knob == kTopRightKnob || knob == kRightCenterKnob || knob == kBottomRightKnob;
}

[[nodiscard]] inline bool onTopEdge(Index knob)
{
    return knob == kTopLeftKnob || knob == kTopCenterKnob || knob == kTopRightKnob;
}

[[nodiscard]] inline bool onBottomEdge(Index knob)
{
    return knob == kBottomLeftKnob || knob == kBottomCenterKnob || knob == kBottomRightKnob;
}

// The closed outline of a rectangle: (x, y), top middle, top right, right middle, bottom right,
// bottom middle, bottom left, left middle. Handles address the points by these indexes.
[[nodiscard]] inline BezierPath eightPointOutline(const Rect &r)
{
    BezierPath path;
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    path.moveTo({x, y});
    path.lineTo({x + w / 2, y});
    path.lineTo({x + w, y});
    path.lineTo({x + w, y + h / 2});
    path.lineTo({x + w, y + h});
    path.lineTo({x + w / 2, y + h});
    path.lineTo({x, y + h});
    path.lineTo({x, y + h / 2});
    path.closePath();
    return path;
}

// Point i of an outline built above (or its transform); the zero point when it has no such point.
[[nodiscard]] inline Point outlinePoint(const BezierPath &outline, Index index)
{
    if (index < 0 || index >= outline.elementCount())
        return kZeroPoint;
    const auto points = outline.elementPoints(index);
    return points.empty() ? kZeroPoint : points.back();
}

// The linear part, translation dropped.
[[nodiscard]] inline AffineTransform linearPartOf(const AffineTransform &transform)
{
    return {transform.m11, transform.m12, transform.m21, transform.m22, 0, 0};
}

// p -> L(p - c) + c.
[[nodiscard]] inline AffineTransform linearAboutPoint(const AffineTransform &linear, Point centre)
{
    AffineTransform about = AffineTransform::translation(-centre.x, -centre.y);
    about.append(linearPartOf(linear));
    about.append(AffineTransform::translation(centre.x, centre.y));
    return about;
}

// The bounds of a rectangle's four corners taken through a transform; drawing asks it of every
// member, so no path is built.
[[nodiscard]] inline Rect transformedRectBounds(const Rect &rect, const AffineTransform &transform)
{
    const Point corners[] = {transform.transformPoint({rect.minX(), rect.minY()}),
                             transform.transformPoint({rect.maxX(), rect.minY()}),
                             transform.transformPoint({rect.maxX(), rect.maxY()}),
                             transform.transformPoint({rect.minX(), rect.maxY()})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point &corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

[[nodiscard]] inline bool isFiniteTransform(const AffineTransform &t)
{
    return std::isfinite(t.m11) && std::isfinite(t.m12) && std::isfinite(t.m21) && std::isfinite(t.m22)
        && std::isfinite(t.tX) && std::isfinite(t.tY);
}

[[nodiscard]] inline bool transformIsDrawable(const AffineTransform &t)
{
    return std::fabs(t.determinant()) > kFreeTransformMinimumDeterminant;
}

// Whether a stored transform dictionary holds a number that is not finite. The dictionary reader
// turns such a term into something finite, but a damaged transform must count as none.
[[nodiscard]] inline bool plistHoldsNonFiniteNumber(const PlistValue &value)
{
    if (!value.isDictionary())
        return false;
    for (const PlistDictionary::Entry &entry : value.toDictionary()) {
        if (entry.second.type() == PlistValue::Type::Real && !std::isfinite(entry.second.toReal()))
            return true;
    }
    return false;
}

// A transform read or built with a non-finite term counts as none.
[[nodiscard]] inline std::optional<CLVAffineTrans> finiteTransformOrNone(std::optional<CLVAffineTrans> transform)
{
    if (transform && !isFiniteTransform(*transform))
        return std::nullopt;
    return transform;
}

} // namespace velloran
