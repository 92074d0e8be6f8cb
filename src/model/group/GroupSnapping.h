// A group as the snapping engine sees it: the sum of its members. A member that is the graphic
// being dragged is skipped by the horizontal and vertical tests; points and paths skip members
// cloaked for snapping (verticesGraphicCloak), lines count every member.
//
// CLVGroup holds one by value and answers it for RoleId::SnapPoints, TangentSnapping and
// GuideTests; pivot groups and crops answer their own roles and hand the rest to it.
#pragma once

#include "model/roles/GuideTestRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/TangentSnappingRole.h"

namespace velloran {

class CLVGroup;

class GroupSnapping final : public SnapPointsRole, public TangentSnappingRole, public GuideTestRole {
public:
    explicit GroupSnapping(CLVGroup &group) : group_(group) {}
    // Bound to its group for life: a copied group makes its own.
    GroupSnapping(const GroupSnapping &) = delete;
    GroupSnapping &operator=(const GroupSnapping &) = delete;
    ~GroupSnapping() = default;

    [[nodiscard]] Index nSnappingPoints() const override;
    // The zero point past the end.
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override;
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    // A new path joining the uncloaked members' snapping paths in order; none when none gives one.
    [[nodiscard]] std::optional<BezierPath> bezPathForSnapping() const override;

    // Every member's paths, in member order.
    void loadPathsForTangentCheck(std::vector<BezierPath> &paths) const override;

    // Nothing when the group is the graphic being dragged; else every other member's own test.
    void hGuideTest(CLVSnap &snap) override;
    void vGuideTest(CLVSnap &snap) override;
    // The group's own internal test (nothing) when it is being dragged; else every member's,
    // the dragged one included.
    void oGuideTest(CLVSnap &snap) override;
    // The union of the members' snapping bounds, keeping lines; the zero rectangle when empty.
    [[nodiscard]] Rect snappingBounds() override;

private:
    CLVGroup &group_;
};

} // namespace velloran
