// GuidelinePointsRole: the points guidelines pass through while a graphic is snapped to, and the
// kind of snap each gives. A graphic without the role offers the corners of its geometric bounds
// clockwise from the origin (kinds 4 to 7) and its centre (kind 2); path kinds (CLVBezier
// and below) add their snapping path's points, pivot groups the points of their turned outline,
// and numeric input areas offer none. A new kind with guideline points of its own derives from
// it and answers it from roleFor; callers ask through the functions below, which give the
// bounds' answer for a graphic without the role.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "model/graphic/GraphicRole.h"

namespace velloran {

class CLVGraphic;
class CLVSnap;

class GuidelinePointsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::GuidelinePoints;

    [[nodiscard]] virtual Index guidelinePoints() const = 0;
    // Guideline point i of guidelinePoints().
    [[nodiscard]] virtual Point guideLinePointWithIndex(Index index, CLVSnap *snap) = 0;
    // The kind of snap a guideline point gives.
    [[nodiscard]] virtual Index snapFoundWithIndex(Index index) = 0;

protected:
    ~GuidelinePointsRole() = default;
};

// The guideline points of a graphic without the role: its four bounds corners and its centre.
inline constexpr Index kBoundsGuidelinePoints = 5;

// Point i of the bounds' guideline points: the corners clockwise from the origin, then the
// centre (the graphic's own centre for a graphic without the role); the origin past the end.
[[nodiscard]] Point boundsGuidelinePoint(const Rect &bounds, Index index);
// The kind each of those points gives: the corners top left 4, top right 5, bottom right 6,
// bottom left 7, the centre 2; any other index is the top left corner's.
[[nodiscard]] Index boundsGuidelineSnapKind(Index index);

[[nodiscard]] Index guidelinePointCount(const CLVGraphic &graphic);
[[nodiscard]] Point guidelinePointOf(CLVGraphic &graphic, Index index, CLVSnap *snap);
[[nodiscard]] Index guidelineSnapKindOf(CLVGraphic &graphic, Index index);

} // namespace velloran
