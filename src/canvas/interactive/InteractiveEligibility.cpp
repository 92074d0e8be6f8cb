/*
 * Decides by class, and for free-transform groups by their first member, whether a graphic may be
 * wrapped. The free-transform and pivot questions share one recursive rule and differ only in
 * which existing free-transform groups they look into.
 */
#include "canvas/interactive/InteractiveEligibility.h"

#include "model/group/CLVGroup.h"

namespace velloran {

namespace {

bool eligibilityIsKind(const CLVGraphic &graphic, const char *className)
{
    return graphic.isKindOfClassNamed(className);
}

// A connector is a CLVBezier too, so it has to be ruled out separately unless it is orthogonal.
bool eligibilityIsPath(const CLVGraphic &graphic)
{
    if (!eligibilityIsKind(graphic, "CLVBezier"))
        return false;
    return !eligibilityIsKind(graphic, "CLVConnector") || eligibilityIsKind(graphic, "CLVOrthogonalPath");
}

// Null for a graphic that is no group and for an empty group. The group keeps ownership of the
// member.
const CLVGraphic *eligibilityFirstMember(const CLVGraphic &graphic)
{
    const auto *group = CLVGroup::asGroup(&graphic);
    return group && !group->groupArray().empty() ? group->groupArray().front().get() : nullptr;
}

// Take a free-transform group around an image: with pivotRule the search goes on to the image and
// answers true, without it the answer is false. A pivot group is looked into either way, and an
// empty one is refused. The same pivotRule is passed down to nested groups.
bool eligibilityFreeTransform(const CLVGraphic &graphic, bool pivotRule)
{
    if (eligibilityIsKind(graphic, "CLVBezier"))
        return eligibilityIsPath(graphic);
    if (eligibilityIsKind(graphic, "CLVImage") || eligibilityIsKind(graphic, "CLVTextArea"))
        return true;
    if (!eligibilityIsKind(graphic, "CLVGroup"))
        return false;
    if (!eligibilityIsKind(graphic, CLVGraphic::kFreeTransformInteractiveClassName))
        return true;
    if (pivotRule || graphic.graphicType() == QLatin1String("CLVPivotInteractive")) {
        const CLVGraphic *first = eligibilityFirstMember(graphic);
        return first && eligibilityFreeTransform(*first, pivotRule);
    }
    return false;
}

} // namespace

bool graphicCanGoInteractive(const CLVGraphic &graphic)
{
    if (eligibilityIsKind(graphic, "CLVBezier"))
        return eligibilityIsPath(graphic);
    if (eligibilityIsKind(graphic, "CLVImage"))
        return true;
    if (eligibilityIsKind(graphic, "CLVGroup") || eligibilityIsKind(graphic, "CLVTextArea"))
        return !eligibilityIsKind(graphic, "CLVInteractive");
    return false;
}

// An empty group passes, since only an image as first member rules scaling out.
bool interactiveCanGoScale(const CLVGraphic &interactive)
{
    const CLVGraphic *first = eligibilityFirstMember(interactive);
    return !first || !eligibilityIsKind(*first, "CLVImage");
}

bool graphicCanGoInteractiveFreeTransform(const CLVGraphic &graphic)
{
    return eligibilityFreeTransform(graphic, false);
}

bool graphicCanGoInteractivePivot(const CLVGraphic &graphic)
{
    return eligibilityFreeTransform(graphic, true);
}

} // namespace velloran
