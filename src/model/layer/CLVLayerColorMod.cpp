// The layer's colour modification: the one it owns, its stored form, and the outline settings
// it brings up to date before each drawing pass.
#include "model/layer/CLVLayer.h"

#include "model/hosts/GraphicDocumentContext.h"
#include "model/graphic/CLVColorModification.h"
#include "model/hosts/DocumentControllerHost.h"

namespace velloran {

namespace {

// Outline lines are this fraction of the handle half-width (times the document's own fraction),
// so they stay thin on screen at every zoom.
constexpr double kOutlineWidthPerHalfHandle = 0.2;

} // namespace

OutlineColors outlineColorsForBackground(const std::optional<Color> &pageBackground)
{
    const Color background = pageBackground.value_or(Color::gray(1));
    const auto &c = background.components;
    bool light = false;
    switch (background.model()) {
    case ColorModel::Gray:
        light = c[0] > 0.5;
        break;
    case ColorModel::RGB:
        light = c[0] + c[1] + c[2] > 1.5;
        break;
    case ColorModel::CMYK:
        light = c[3] < 0.5 && c[0] + c[1] + c[2] < 1.5;
        break;
    }
    return {background, light ? Color::gray(0) : Color::gray(1)};
}

std::shared_ptr<CLVColorModification> CLVLayer::makeLayerColorMod()
{
    return std::make_shared<CLVColorModification>();
}

void CLVLayer::setLayerColorMod(std::shared_ptr<CLVColorModification> colorModification)
{
    // The layer always owns one; none stands for a fresh default.
    layerColorMod_ = colorModification ? std::move(colorModification) : makeLayerColorMod();
}

PlistDictionary CLVLayer::layerColorModDictionary(const ArchiveWriting &writing) const
{
    return layerColorMod_->propertyListWith(writing);
}

void CLVLayer::loadLayerColorModDictionary(const PlistDictionary &dictionary)
{
    layerColorMod_->loadPropertyListRepresentation(dictionary);
}

CLVColorModification *CLVLayer::layerColorModForDrawing()
{
    CLVColorModification &colorMod = *layerColorMod_;
    if (!documentOutlineDrawing(document_) && !outlineLayer_) {
        colorMod.setOutlineColorMod(false);
        return &colorMod;
    }
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    // Without a window nothing is on screen to size the outline by.
    const double halfHandleWidth = controller ? controller->graphicHalfHandleWidth() : 0;
    const OutlineColors colors = outlineColorsForBackground(documentPageBackground(document_));
    colorMod.setBackgroundColorColorMod(colors.background);
    colorMod.setContrastColorColorMod(colors.contrast);
    colorMod.setOutlineColorMod(true);
    colorMod.setOutlineLineWidth(halfHandleWidth * documentOutlineLinewidthFraction(document_) * kOutlineWidthPerHalfHandle);
    return &colorMod;
}

} // namespace velloran
