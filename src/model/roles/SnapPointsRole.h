// SnapPointsRole: the points, straight lines and path a graphic offers other graphics to snap to,
// and the segments that orient snapping along it. Paths take it (CLVBezier and every kind built on
// it: rectangles, ovals, lines, polygons...), text areas (the corners, edge midpoints and centre
// of their box), and groups, which offer the sum of their members (group/GroupSnapping; pivot
// groups and crops answer their own). A graphic that answers none offers nothing to snap to and
// takes no snap. A new kind with points of its own derives from it and answers it from roleFor.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "model/graphic/GraphicRole.h"
#include "platform/BezierPath.h"

#include <optional>

namespace velloran {

class CLVGraphic;

class SnapPointsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::SnapPoints;

    // The vertices and key points offered to snapping.
    [[nodiscard]] virtual Index nSnappingPoints() const = 0;
    [[nodiscard]] virtual Point snappingPointAtIndex(Index index) const = 0;
    // Straight lines offered to snapping, and the segments that orient it; none unless the kind
    // has some, and the outputs are left alone for an index past the end.
    [[nodiscard]] virtual Index nSnappingLines() const { return 0; }
    virtual void snappingLineAtIndex(Index, Point *, Point *) {}
    [[nodiscard]] virtual Index orientSegments() const { return 0; }
    virtual void loadOrientWithIndex(Index, Point *, Point *) {}
    // The path to snap along; none unless the kind has one.
    [[nodiscard]] virtual std::optional<BezierPath> bezPathForSnapping() const { return std::nullopt; }
    // Whether the graphic takes part in snapping at all (a knife, say, offers its points to its
    // own cut only).
    [[nodiscard]] virtual bool acceptsSnap() const { return true; }

protected:
    ~SnapPointsRole() = default;
};

// Whether the graphic takes part in snapping: it answers the role and the role accepts.
[[nodiscard]] bool acceptsSnap(const CLVGraphic &graphic);
// The graphic's snapping path; none for a graphic without the role.
[[nodiscard]] std::optional<BezierPath> bezPathForSnapping(const CLVGraphic &graphic);

// What a graphic offers through the role, or without it the plain graphic's answer: no snapping
// points, the four edges of its snapping bounds as lines, no orienting segments.
inline constexpr Index kBoundsSnappingLines = 4;
[[nodiscard]] Index snappingPointCountOf(const CLVGraphic &graphic);
[[nodiscard]] Point snappingPointOf(const CLVGraphic &graphic, Index index);
[[nodiscard]] Index snappingLineCountOf(const CLVGraphic &graphic);
void snappingLineOf(CLVGraphic &graphic, Index index, Point *a, Point *b);
[[nodiscard]] Index orientSegmentCountOf(const CLVGraphic &graphic);
void loadOrientOf(CLVGraphic &graphic, Index index, Point *a, Point *b);
// Edge i of the bounds, going round: 0 the top from (x, y), 1 the right, 2 the bottom, 3 the left
// from (x, y + h) back to (x, y); the outputs are left alone past 3.
void boundsSnappingLineAtIndex(const Rect &bounds, Index index, Point *a, Point *b);

// The snapping point of a rectangle: 1 top centre, 2 top right, 3 right centre, 4 bottom right,
// 5 bottom centre, 6 bottom left, 7 left centre, 8 centre, any other index the origin.
[[nodiscard]] Point rectSnappingPointAtIndex(Index index, const Rect &snapRect);

} // namespace velloran
