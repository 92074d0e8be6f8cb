/*
 * A new blend starts empty, whatever the selection; once filled, its starts are chosen only if it
 * is a CLVBlend, before the change is announced.
 */
#include "canvas/commands/BlendGroupMaker.h"

#include "model/group/CLVBlend.h"

namespace velloran {

std::shared_ptr<CLVGroup> BlendGroupMaker::makeBlendGroup(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    (void)graphics;
    return std::make_shared<CLVBlend>();
}

void BlendGroupMaker::finishBlendGroup(CLVGroup &blend, int member)
{
    if (CLVBlend *made = CLVBlend::asBlend(&blend))
        made->chooseBlendStarts();
    blend.setLastTickledMember(member);
    blend.didChange();
}

} // namespace velloran
