#include "model/ruler/RulerGuideMaker.h"

namespace velloran {

namespace {

RulerGuideMaker *&installedRulerGuideMaker()
{
    static RulerGuideMaker *maker = nullptr;
    return maker;
}

} // namespace

RulerGuideMaker *rulerGuideMaker() { return installedRulerGuideMaker(); }

void setRulerGuideMaker(RulerGuideMaker *maker) { installedRulerGuideMaker() = maker; }

} // namespace velloran
