#include "canvas/interactive/InteractiveEligibility.h"

#include "model/connectors/OrthogonalPathRoles.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/group/CLVGroup.h"
#include "model/group/InteractiveModeRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/FreeTransformGroupRole.h"
#include "model/roles/ImageGraphicRole.h"
#include "model/roles/PathRole.h"

namespace velloran {

namespace {

// A path takes an interactive mode, a connector only when it is an orthogonal path.
bool eligibilityIsPath(const CLVGraphic &graphic)
{
    if (!graphic.role<PathRole>())
        return false;
    return !graphic.role<ConnectorRole>() || graphic.role<OrthogonalPathDetailsRole>();
}

bool eligibilityIsPictureOrText(const CLVGraphic &graphic)
{
    return graphic.role<ImageGraphicRole>() || graphic.role<TextAreaRole>();
}

const CLVGraphic *eligibilityFirstMember(const CLVGraphic &graphic)
{
    const auto *group = CLVGroup::asGroup(&graphic);
    return group && !group->groupArray().empty() ? group->groupArray().front().get() : nullptr;
}

bool eligibilityFreeTransform(const CLVGraphic &graphic, bool pivotRule)
{
    if (graphic.role<PathRole>())
        return eligibilityIsPath(graphic);
    if (eligibilityIsPictureOrText(graphic))
        return true;
    if (!CLVGroup::asGroup(&graphic))
        return false;
    if (!graphic.role<FreeTransformGroupRole>())
        return true;
    if (pivotRule || graphic.role<PivotAngleRole>()) {
        const CLVGraphic *first = eligibilityFirstMember(graphic);
        return first && eligibilityFreeTransform(*first, pivotRule);
    }
    return false;
}

} // namespace

bool graphicCanGoInteractive(const CLVGraphic &graphic)
{
    if (graphic.role<PathRole>())
        return eligibilityIsPath(graphic);
    if (graphic.role<ImageGraphicRole>())
        return true;
    if (CLVGroup::asGroup(&graphic) || graphic.role<TextAreaRole>())
        return !graphic.role<InteractiveModeRole>();
    return false;
}

bool interactiveCanGoScale(const CLVGraphic &interactive)
{
    const CLVGraphic *first = eligibilityFirstMember(interactive);
    return !first || !first->role<ImageGraphicRole>();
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
