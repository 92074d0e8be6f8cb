// The guide tests of a snap request as every graphic answers them, and the hook through which the
// snapping engine installs the test it runs on a graphic's guideline points.
#include "model/graphic/CLVGraphic.h"

#include "model/graphic/CLVSnap.h"
#include "model/roles/SnappingRole.h"

namespace velloran {

namespace {

CLVGraphic::GuideTestFunction &installedGuideTest()
{
    static CLVGraphic::GuideTestFunction function = nullptr;
    return function;
}

void runRootGuideTest(CLVGraphic &graphic, CLVSnap &snap, CLVGraphic::GuideTestKind kind)
{
    if (const CLVGraphic::GuideTestFunction function = installedGuideTest())
        function(graphic, snap, kind);
}

} // namespace

void CLVGraphic::setGuideTestFunction(GuideTestFunction function)
{
    installedGuideTest() = function;
}

void CLVGraphic::hGuideTest(CLVSnap &snap)
{
    if (snap.callingGraphic() == this) {
        if (auto *own = role<SnappingRole>())
            own->hGuideIntraTest(snap);
    } else
        callRootHGuideTest(snap);
}

void CLVGraphic::vGuideTest(CLVSnap &snap)
{
    if (snap.callingGraphic() == this) {
        if (auto *own = role<SnappingRole>())
            own->vGuideIntraTest(snap);
    } else
        callRootVGuideTest(snap);
}

void CLVGraphic::oGuideTest(CLVSnap &snap)
{
    if (snap.callingGraphic() == this) {
        if (auto *own = role<SnappingRole>())
            own->oGuideIntraTest(snap);
    } else
        callRootOGuideTest(snap);
}

void CLVGraphic::callRootHGuideTest(CLVSnap &snap)
{
    runRootGuideTest(*this, snap, GuideTestKind::Horizontal);
}

void CLVGraphic::callRootVGuideTest(CLVSnap &snap)
{
    runRootGuideTest(*this, snap, GuideTestKind::Vertical);
}

void CLVGraphic::callRootOGuideTest(CLVSnap &snap)
{
    runRootGuideTest(*this, snap, GuideTestKind::Other);
}

Point CLVGraphic::guideLinePointWithIndex(Index index, CLVSnap *)
{
    const Rect bounds = hiddenBounds();
    switch (index) {
    case 0:
        return {bounds.minX(), bounds.minY()};
    case 1:
        return {bounds.maxX(), bounds.minY()};
    case 2:
        return {bounds.maxX(), bounds.maxY()};
    case 3:
        return {bounds.minX(), bounds.maxY()};
    case 4:
        return bounds.center();
    default:
        return kZeroPoint;
    }
}

} // namespace velloran
