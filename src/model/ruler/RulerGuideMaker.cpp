#include "model/ruler/RulerGuideMaker.h"

#include "model/guides/GuideLineRulerMaker.h"

namespace velloran {

namespace {

RulerGuideMaker *&installedRulerGuideMaker()
{
    // The guide lines' own maker until another is installed.
    static RulerGuideMaker *maker = &guideLineRulerMaker();
    return maker;
}

} // namespace

RulerGuideMaker *rulerGuideMaker() { return installedRulerGuideMaker(); }

void setRulerGuideMaker(RulerGuideMaker *maker) { installedRulerGuideMaker() = maker; }

} // namespace velloran
