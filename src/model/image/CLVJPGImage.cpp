/*
 * Ties a JPEG picture to the one colour space code it may carry. A conversion request sets the
 * code and leaves the pixel work to CLVImage, while new bytes or a stored property list go through
 * CLVImage first and are then recoloured from the code already held. That recolouring reads the
 * current image value, so it has to come after the base call that fills it.
 */
#include "model/image/CLVJPGImage.h"

#include "attributes/SupportedColorSpaceNames.h"
#include "attributes/images/ColorSpaceMapping.h"
#include "attributes/images/ImageDecoding.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/image/ImageColorMappingValue.h"

namespace velloran {

namespace {

constexpr char kModifiedColorSpaceKey[] = "ModifiedColorSpace";

// Takes the first mapping value in the list and ignores later ones. The pointer is borrowed from
// that attribute, so it must not outlive the list.
const PlistArray *jpegMappingRecordIn(const CLVGraphic::AttributeList &attributes)
{
    for (const auto &attribute : attributes) {
        if (const auto *mapping = dynamic_cast<const ImageColorMappingValue *>(attribute.get()))
            return &mapping->record();
    }
    return nullptr;
}

} // namespace

const CLVGraphicClass &CLVJPGImage::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVJPGImageClassName,
        .superclass = &CLVImage::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVJPGImage>,
        .menuNameKey = "JPEG Image",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVJPGImage::graphicClass() const
{
    return staticGraphicClass();
}

QString CLVJPGImage::typeNameForMenu()
{
    return staticGraphicClass().typeNameForMenu();
}

std::shared_ptr<CLVGraphic> CLVJPGImage::copyWithZone() const
{
    // The cast below relies on the base copy being a CLVJPGImage.
    std::shared_ptr<CLVGraphic> copy = CLVImage::copyWithZone();
    static_cast<CLVJPGImage &>(*copy).modifiedColorSpace_ = modifiedColorSpace_;
    return copy;
}

void CLVJPGImage::mapWithColorDictionaries(const AttributeList &attributes)
{
    const PlistArray *record = jpegMappingRecordIn(attributes);
    if (!record || record->count() < 2)
        return;
    const CLVSupportedColorSpace target = supportedColorSpaceFromKey(record->at(0).toString());
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(imageValue());
    // With no bitmap the current space counts as None, so a target other than None still goes on
    // to the conversion.
    const CLVSupportedColorSpace current = bitmap ? clvSupportedColorSpaceOfBitmap(*bitmap) : CLVSupportedColorSpace::None;
    if (target == current)
        return;
    modifiedColorSpace_ = target;
    CLVImage::mapWithColorDictionaries(attributes);
}

void CLVJPGImage::showInRecordedColorSpace()
{
    if (modifiedColorSpace_ == CLVSupportedColorSpace::None)
        return;
    // Either step may yield nothing; the picture then stays as it was and the code stays recorded.
    const std::optional<PlistArray> record = imageMappedColorDictionaries(imageValue(), modifiedColorSpace_);
    if (!record)
        return;
    std::optional<ImageValue> mapped = imageMappedWithColorDictionaries(imageValue(), *record);
    if (mapped)
        setImageValue(std::move(*mapped));
}

void CLVJPGImage::buildImageWithNewData(const QByteArray &data)
{
    CLVImage::buildImageWithNewData(data);
    showInRecordedColorSpace();
}

PlistDictionary CLVJPGImage::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVImage::propertyListWith(writing);
    if (modifiedColorSpace_ != CLVSupportedColorSpace::None) {
        // A code with an empty key is left out, so it reads back as None.
        if (const QString key = supportedColorSpaceKey(modifiedColorSpace_); !key.isEmpty())
            propertyList.insert(QString::fromLatin1(kModifiedColorSpaceKey), PlistValue::string(key));
    }
    return propertyList;
}

void CLVJPGImage::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const PlistValue &space = propertyList.value(QString::fromLatin1(kModifiedColorSpaceKey));
    // Assigned in both cases, so loading a list without a string here clears an earlier code.
    modifiedColorSpace_ = space.isString() ? supportedColorSpaceFromKey(space.toString()) : CLVSupportedColorSpace::None;
    CLVImage::loadPropertyListRepresentation(propertyList);
    showInRecordedColorSpace();
}

} // namespace velloran
