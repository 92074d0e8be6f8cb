// Free paths on the wire: nodes {"point": [x, y], "in": [x, y], "out": [x, y]} (the handles
// default to the point), made into a Bezier path of cubic segments; waypoints fitted with a
// smooth curve into nodes; and any outline graphic read back as {"closed", "nodes"} with each
// node's "continuity" ("corner", "smooth", "symmetric"). Document coordinates in points.
#pragma once

#include "platform/BezierPath.h"
#include "platform/PropertyList.h"

#include <QJsonArray>

#include <optional>

namespace velloran {

class CLVGraphic;

// More entries than this in a node or waypoint array are refused before anything is read.
inline constexpr qsizetype kApiMaximumPathEntries = 1000000;

// None with 422 and a message for fewer than 2 nodes, more than the maximum, or a node without a
// "point" array of at least 2 elements. Point elements that are no numbers read as the zero point
// (and handles as their node's point).
[[nodiscard]] std::optional<BezierPath> apiBezierPathFromNodes(const QJsonArray &nodes, bool closed, int *status, QString *message);

// The nodes of a Kochanek-Bartels spline through the waypoints (point arrays, or objects with
// "point" and optional "tension", "continuity", "bias", "corner"), with Catmull-Rom tangents
// parametrised by alpha (0 uniform, 0.5 centripetal, 1 chordal). None for fewer than 2
// waypoints, more than the maximum, or a waypoint of another form. *hasCorner is only ever set.
[[nodiscard]] std::optional<PlistArray> apiFitNodesForPoints(const QJsonArray &waypoints, bool closed, double alpha, double tension,
                                                             bool *hasCorner);

// "none" unless the graphic is an outline (a Bezier or one of its shapes) with a path.
[[nodiscard]] PlistValue apiPathSpecForGraphic(const CLVGraphic &graphic);

} // namespace velloran
