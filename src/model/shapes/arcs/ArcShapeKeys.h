// Stored keys of the arc and of the radial shapes, and the readers of their number and point
// texts. A graphic made now by a conversion carries every key the full classes read, so that
// it reads back whole once they are built.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <optional>

namespace velloran {

inline constexpr char kArcCenterKey[] = "ClArcCenter";
inline constexpr char kArcRadiusKey[] = "ClArcRadius";
inline constexpr char kArcStartAngleKey[] = "ClArcStartAngle";
inline constexpr char kArcEndAngleKey[] = "ClArcEndAngle";
inline constexpr char kArcOrientationKey[] = "ClArcOrientation";
inline constexpr char kArcAxesKey[] = "ClArcAxes";
inline constexpr char kArcClockwiseKey[] = "ClArcClockwise";

inline constexpr char kStellateStartAngleKey[] = "StellateStartAngle";
inline constexpr char kStellateNumberSidesKey[] = "StellateNumberSides";
inline constexpr char kStellateCenterKey[] = "StellateCenter";
inline constexpr char kStellateRadiusKey[] = "StellateRadius";
inline constexpr char kStellateInsideRadiusKey[] = "StellateInsideRadius";

// A stored finite number (number text or a number); none when missing or not finite.
[[nodiscard]] std::optional<double> arcShapeNumber(const PlistDictionary &propertyList, const char *key);
// A stored finite point (point text); none when missing or not finite.
[[nodiscard]] std::optional<Point> arcShapePoint(const PlistDictionary &propertyList, const char *key);

} // namespace velloran
