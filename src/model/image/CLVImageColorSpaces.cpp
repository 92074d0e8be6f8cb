// The image graphic's side of colour-space mapping: its code, its mapping records and taking a
// record's pixels. A layer's or drawing's mapping registers the undo; this only answers and maps.
#include "model/image/CLVImage.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/images/ColorSpaceMapping.h"
#include "attributes/images/ImageDecoding.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/image/ImageColorMappingValue.h"

namespace velloran {

namespace {

const ImageColorMappingValue *imageColorMappingIn(const CLVGraphic::AttributeList &attributes)
{
    for (const auto &attribute : attributes) {
        if (const auto *mapping = dynamic_cast<const ImageColorMappingValue *>(attribute.get()))
            return mapping;
    }
    return nullptr;
}

} // namespace

CLVSupportedColorSpace CLVImage::clvSupportedColorSpace() const
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(imageValue());
    const CLVSupportedColorSpace image = bitmap ? clvSupportedColorSpaceOfBitmap(*bitmap) : CLVSupportedColorSpace::None;
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (!style || !style->drawsLine())
        return image;
    const CLVSupportedColorSpace line = supportedColorSpaceOfColor(style->lineColor());
    if (image == CLVSupportedColorSpace::None)
        return line;
    return image == line ? image : CLVSupportedColorSpace::Various;
}

std::optional<CLVGraphic::AttributeList>
CLVImage::mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const
{
    std::optional<PlistArray> record = imageMappedColorDictionaries(imageValue(), space);
    if (!record)
        return AttributeList{};
    return AttributeList{std::make_shared<const ImageColorMappingValue>(std::move(*record))};
}

CLVGraphic::AttributeList CLVImage::unmappedColorDictionaries() const
{
    PlistArray record = imageUnmappedColorDictionaries(imageValue());
    if (record.isEmpty())
        return {};
    return {std::make_shared<const ImageColorMappingValue>(std::move(record))};
}

void CLVImage::mapWithColorDictionaries(const AttributeList &attributes)
{
    const ImageColorMappingValue *mapping = imageColorMappingIn(attributes);
    if (!mapping)
        return;
    std::optional<ImageValue> mapped = imageMappedWithColorDictionaries(imageValue(), mapping->record());
    if (!mapped)
        return;
    const std::optional<BitmapImageRep> pixels = bestBitmapImageRep(*mapped);
    if (!pixels)
        return;
    // The stored form is the mapped bitmap itself: a picture holds no CMYK or grey with alpha.
    QByteArray stored = tiffRepresentationOfBitmap(*pixels);
    // The mapped pixels are the picture as shown, cleared pixels and all: no mask is left to
    // apply to them, and the stored bytes hold them as they are.
    collapseInstantAlphaMask();
    setImageValue(std::move(*mapped));
    if (stored.isEmpty())
        imageData_.reset();
    else
        imageData_ = std::move(stored);
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
}

} // namespace velloran
