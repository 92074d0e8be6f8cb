// GuidelinePointsRole: the points guidelines pass through while a graphic is snapped to, and the
// kind of snap each gives. A graphic without the role offers the corners of its geometric bounds
// clockwise from the origin and their centre, each a plain point (kind 1); path kinds (CLVBezier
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

// The guideline points of a graphic without the role: how many, and the plain-point kind.
inline constexpr Index kBoundsGuidelinePoints = 5;
inline constexpr Index kBoundsGuidelineSnapKind = 1;

// Point i of the bounds' guideline points: the corners clockwise from the origin, then the
// centre; the zero point past the end.
[[nodiscard]] Point boundsGuidelinePoint(const Rect &bounds, Index index);

[[nodiscard]] Index guidelinePointCount(const CLVGraphic &graphic);
[[nodiscard]] Point guidelinePointOf(CLVGraphic &graphic, Index index, CLVSnap *snap);
[[nodiscard]] Index guidelineSnapKindOf(CLVGraphic &graphic, Index index);

} // namespace velloran
