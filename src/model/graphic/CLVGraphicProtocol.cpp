// The base answers of the graphic protocol: capability questions that need more than a constant,
// value hooks that answer nothing and operations whose base body does nothing. Kinds override
// what they support; callers ask these instead of testing classes.
#include "model/graphic/CLVGraphic.h"

namespace velloran {

bool CLVGraphic::acceptsFlipWithFlipSpec(int) const
{
    // A graphic without a flip of its own accepts one only to flip its pattern.
    return patternIsOn();
}

bool CLVGraphic::requireReplaceForTrackingKnob(Index) const
{
    return false;
}

bool CLVGraphic::atLeastOneHandleInRect(const Rect &) const
{
    return true;
}

bool CLVGraphic::graphicHitPoint(Point, double)
{
    return true;
}

std::shared_ptr<CLVGraphic> CLVGraphic::requireReplaceAndPrepareForTrackingKnob(Index *, std::uint64_t)
{
    return nullptr;
}

void CLVGraphic::setRotationRadians(double) {}
void CLVGraphic::rebuildForExportWithColorModification(const CLVColorModification *) {}
void CLVGraphic::moveBy(double, double) {}
void CLVGraphic::startEditingWithEvent(const QMouseEvent *, GraphicViewHost *) {}
void CLVGraphic::endEditingInView(GraphicViewHost *) {}
void CLVGraphic::killEditingInView(GraphicViewHost *) {}
void CLVGraphic::overlayProperties(const PlistDictionary &) {}
void CLVGraphic::textTextForGraphic(QString &, const PathTextExportHost &) const {}
void CLVGraphic::tableTextForGraphic(QString &, const PathTextExportHost &) const {}
void CLVGraphic::interpolateTextForGraphic(QString &, const PathTextExportHost &) const {}
void CLVGraphic::loadOnCopeeGraphicsToCheck(const GraphicList &) {}

void CLVGraphic::registerTextAreaWithLayer(CLVLayer *) {}

} // namespace velloran
