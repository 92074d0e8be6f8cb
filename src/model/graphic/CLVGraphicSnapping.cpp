// The root guide tests of a snap request: the hook through which the snapping engine installs the
// test it runs on a graphic's guideline points.
#include "model/graphic/CLVGraphic.h"

#include "model/graphic/CLVSnap.h"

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

} // namespace velloran
