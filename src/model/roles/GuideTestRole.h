// GuideTestRole: how a graphic takes part in a snap request's guide tests, and the bounds within
// which it is asked. A graphic without the role runs the engine's root test on its own guideline
// points, or, when it is the graphic being dragged, the tests of its SnappingRole against its own
// points, within its geometric bounds. Groups take it (group/GroupSnapping: the members' tests
// within the union of their bounds), pivot groups (the root test on the group itself) and knives
// (no test). A new kind that takes part otherwise derives from it and answers it from roleFor;
// callers ask through the functions below, which give the plain answer for a graphic without it.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "model/graphic/GraphicRole.h"

namespace velloran {

class CLVGraphic;
class CLVSnap;

class GuideTestRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::GuideTests;

    // Horizontal, vertical and slanted guide tests of a snap request.
    virtual void hGuideTest(CLVSnap &snap) = 0;
    virtual void vGuideTest(CLVSnap &snap) = 0;
    virtual void oGuideTest(CLVSnap &snap) = 0;
    // The bounds within which the graphic is snapped to.
    [[nodiscard]] virtual Rect snappingBounds() = 0;

protected:
    ~GuideTestRole() = default;
};

void hGuideTestOf(CLVGraphic &graphic, CLVSnap &snap);
void vGuideTestOf(CLVGraphic &graphic, CLVSnap &snap);
void oGuideTestOf(CLVGraphic &graphic, CLVSnap &snap);
[[nodiscard]] Rect snappingBoundsOf(CLVGraphic &graphic);

} // namespace velloran
