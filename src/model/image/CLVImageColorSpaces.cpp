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

std::optional<BitmapImageRep> CLVImage::colorSpaceWorkingBitmap() const
{
    const char *data = imageData_ ? imageData_->constData() : nullptr;
    const qsizetype size = imageData_ ? imageData_->size() : 0;
    const qint64 imageKey = image_.isNull() ? 0 : image_.cacheKey();
    ColorSpaceBitmapCache &cache = colorSpaceBitmapCache_;
    if (cache.data == data && cache.size == size && cache.imageKey == imageKey)
        return cache.bitmap;
    std::optional<BitmapImageRep> bitmap;
    if (imageData_ && !imageData_->isEmpty()) {
        if (const std::optional<ImageValue> decoded = initCLVWithData(*imageData_, false))
            bitmap = bestBitmapImageRep(*decoded);
    }
    if (!bitmap && !image_.isNull()) {
        BitmapImageRep picture = BitmapImageRep::fromQImage(image_);
        if (!picture.isNull())
            bitmap = std::move(picture);
    }
    cache = {data, size, imageKey, bitmap};
    return bitmap;
}

CLVSupportedColorSpace CLVImage::clvSupportedColorSpace() const
{
    const std::optional<BitmapImageRep> bitmap = colorSpaceWorkingBitmap();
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
    const std::optional<BitmapImageRep> bitmap = colorSpaceWorkingBitmap();
    if (!bitmap)
        return AttributeList{};
    std::optional<PlistArray> record = imageMappedColorDictionaries(ImageValue::withBitmap(*bitmap), space);
    if (!record)
        return AttributeList{};
    return AttributeList{std::make_shared<const ImageColorMappingValue>(std::move(*record))};
}

CLVGraphic::AttributeList CLVImage::unmappedColorDictionaries() const
{
    const std::optional<BitmapImageRep> bitmap = colorSpaceWorkingBitmap();
    if (!bitmap)
        return {};
    return {std::make_shared<const ImageColorMappingValue>(imageUnmappedColorDictionaries(ImageValue::withBitmap(*bitmap)))};
}

void CLVImage::mapWithColorDictionaries(const AttributeList &attributes)
{
    const ImageColorMappingValue *mapping = imageColorMappingIn(attributes);
    const std::optional<BitmapImageRep> bitmap = colorSpaceWorkingBitmap();
    if (!mapping || !bitmap)
        return;
    const std::optional<ImageValue> mapped = imageMappedWithColorDictionaries(ImageValue::withBitmap(*bitmap), mapping->record());
    if (!mapped)
        return;
    const std::optional<BitmapImageRep> pixels = bestBitmapImageRep(*mapped);
    if (!pixels)
        return;
    // The stored form is the mapped bitmap itself: a picture holds no CMYK or grey with alpha.
    if (!setImageData(tiffRepresentationOfBitmap(*pixels)))
        return;
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
}

} // namespace velloran
