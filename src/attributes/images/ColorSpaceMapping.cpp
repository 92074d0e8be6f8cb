/*
 * Converts an image's bitmap to a target colour space, packs it as TIFF in a two-element record,
 * and puts such a record back into an image. Mapping goes from the supported code to an export
 * code, then through a converter chosen by the bitmap's layout, a new colour tag and the TIFF
 * writer; the unmapped route skips the conversion and writes the bitmap with its own profile. A
 * conversion that cannot be made is no value up to the TIFF step and empty data from there, and
 * applying a record turns empty data back into no value.
 */
#include "attributes/images/ColorSpaceMapping.h"

#include "attributes/SupportedColorSpaceNames.h"
#include "attributes/images/BitmapConverters.h"
#include "attributes/images/BitmapTiffWriter.h"
#include "attributes/images/ImageDecoding.h"

namespace velloran {

namespace {

// The codes bitmapInExportColorSpace takes. A new one needs a case in its switch and, unless its
// layout is RGBA32, a branch in the choice of target layout as well.
constexpr std::int32_t kExportRGBA = 2;
constexpr std::int32_t kExportCMYKA = 4;
constexpr std::int32_t kExportGrayA = 6;
constexpr std::int32_t kExportDisplayP3 = 10;
constexpr std::int32_t kExportAdobeRGB = 11;
constexpr std::int32_t kExportSRGB = 12;

// The RGB space an RGB bitmap keeps when mapped to RGBA: its own by its supported code.
ExportProfile ownRGBSpace(const BitmapImageRep &bitmap)
{
    switch (clvSupportedColorSpaceOfBitmap(bitmap)) {
    case CLVSupportedColorSpace::GenericRGB: return ExportProfile::GenericRGB;
    case CLVSupportedColorSpace::AdobeRGB1998: return ExportProfile::AdobeRGB;
    case CLVSupportedColorSpace::SRGB: return ExportProfile::SRGB;
    default: return ExportProfile::DisplayP3;
    }
}

// Keeps the tag on the converted bitmap in step with the profile embedded in its TIFF, since both
// come from the same space.
BitmapColorTag tagOfSpace(ExportProfile space)
{
    switch (space) {
    case ExportProfile::SRGB: return BitmapColorTag::SRGB;
    case ExportProfile::GenericRGB: return BitmapColorTag::GenericRGB;
    case ExportProfile::DisplayP3: return BitmapColorTag::DisplayP3;
    case ExportProfile::AdobeRGB: return BitmapColorTag::AdobeRGB1998;
    case ExportProfile::GenericGray: return BitmapColorTag::Gray;
    case ExportProfile::GenericCMYK: return BitmapColorTag::DeviceCMYK;
    }
    return BitmapColorTag::SRGB;
}

// One converter is chosen for each source layout; a bitmap that is already RGBA32 is returned as
// it is, its samples untouched.
std::optional<BitmapImageRep> rgbaOf(const BitmapImageRep &bitmap)
{
    switch (bitmap.layout()) {
    case BitmapLayout::Gray8: return rgbaBitmapFromGray8(bitmap);
    case BitmapLayout::GrayAlpha16: return rgbaBitmapFromGrayAlpha16(bitmap);
    case BitmapLayout::RGB24:
    case BitmapLayout::RGBX32: return rgbaBitmapFromRGB(bitmap);
    case BitmapLayout::RGBA32: return bitmap;
    case BitmapLayout::CMYK32: return rgbaBitmapFromCMYK32(bitmap);
    case BitmapLayout::CMYKA40: return rgbaBitmapFromCMYKA40(bitmap);
    }
    return std::nullopt;
}

std::optional<BitmapImageRep> cmykaOf(const BitmapImageRep &bitmap)
{
    switch (bitmap.layout()) {
    case BitmapLayout::Gray8: return cmykaBitmapFromGray8(bitmap);
    case BitmapLayout::GrayAlpha16: return cmykaBitmapFromGrayAlpha16(bitmap);
    // RGB without alpha reads its first three samples, the pad skipped by the pixel's width.
    case BitmapLayout::RGB24:
    case BitmapLayout::RGBX32: return cmykaBitmapFromRGB24(bitmap);
    case BitmapLayout::RGBA32: return cmykaBitmapFromRGBA32(bitmap);
    case BitmapLayout::CMYK32: return cmykaBitmapFromCMYK32(bitmap);
    case BitmapLayout::CMYKA40: return bitmap;
    }
    return std::nullopt;
}

// RGB24 and RGBX32 share a converter here and in the two functions above, because they differ only
// by a pad sample.
std::optional<BitmapImageRep> grayAlphaOf(const BitmapImageRep &bitmap)
{
    switch (bitmap.layout()) {
    case BitmapLayout::Gray8: return grayAlphaBitmapFromGray8(bitmap);
    case BitmapLayout::GrayAlpha16: return bitmap;
    case BitmapLayout::RGB24:
    case BitmapLayout::RGBX32: return grayAlphaBitmapFromRGB24(bitmap);
    case BitmapLayout::RGBA32: return grayAlphaBitmapFromRGBA32(bitmap);
    case BitmapLayout::CMYK32: return grayAlphaBitmapFromCMYK32(bitmap);
    case BitmapLayout::CMYKA40: return grayAlphaBitmapFromCMYKA40(bitmap);
    }
    return std::nullopt;
}

// The colour-model label of a bitmap's colour space.
QString colorSpaceLabelOfBitmap(const BitmapImageRep &bitmap)
{
    // The tag is looked at before the model: a CMYK bitmap tagged Other is labelled Various, not
    // Device CMYK.
    if (bitmap.colorTag() == BitmapColorTag::Other)
        return QStringLiteral("Various");
    switch (bitmap.colorModel()) {
    case BitmapColorModel::Gray: return QStringLiteral("Gray Scale");
    case BitmapColorModel::RGB: return QStringLiteral("RGB");
    case BitmapColorModel::CMYK: return QStringLiteral("Device CMYK");
    }
    return QStringLiteral("Various");
}

} // namespace

std::optional<std::int32_t> exportColorSpaceOfSupportedColorSpace(CLVSupportedColorSpace space)
{
    switch (space) {
    case CLVSupportedColorSpace::Gray: return kExportGrayA;
    case CLVSupportedColorSpace::GenericRGB: return kExportRGBA;
    case CLVSupportedColorSpace::CMYK: return kExportCMYKA;
    case CLVSupportedColorSpace::DisplayP3: return kExportDisplayP3;
    case CLVSupportedColorSpace::AdobeRGB1998: return kExportAdobeRGB;
    case CLVSupportedColorSpace::SRGB: return kExportSRGB;
    default: return std::nullopt;
    }
}

std::optional<BitmapInColorSpace> bitmapInExportColorSpace(const BitmapImageRep &bitmap, std::int32_t exportCode)
{
    if (bitmap.isNull())
        return std::nullopt;
    std::optional<BitmapImageRep> converted;
    ExportProfile space = ExportProfile::SRGB;
    switch (exportCode) {
    case kExportRGBA:
    case kExportDisplayP3:
    case kExportAdobeRGB:
    case kExportSRGB:
        // The four RGB codes share one conversion and differ only in the space named below. The
        // samples are the same for all of them, so the choice changes how the numbers are read,
        // not the numbers.
        converted = rgbaOf(bitmap);
        if (exportCode == kExportDisplayP3)
            space = ExportProfile::DisplayP3;
        else if (exportCode == kExportAdobeRGB)
            space = ExportProfile::AdobeRGB;
        else if (exportCode == kExportSRGB)
            space = ExportProfile::SRGB;
        else if (bitmap.colorModel() == BitmapColorModel::Gray)
            space = ExportProfile::SRGB;
        else if (bitmap.colorModel() == BitmapColorModel::CMYK)
            space = ExportProfile::DisplayP3;
        else
            space = ownRGBSpace(bitmap);
        break;
    case kExportCMYKA:
        converted = cmykaOf(bitmap);
        space = ExportProfile::GenericCMYK;
        break;
    case kExportGrayA:
        converted = grayAlphaOf(bitmap);
        space = ExportProfile::GenericGray;
        break;
    default:
        return std::nullopt;
    }
    // A converter that could not read the bytes answers its source, which is not in the layout.
    const BitmapLayout target = exportCode == kExportCMYKA  ? BitmapLayout::CMYKA40
                                : exportCode == kExportGrayA ? BitmapLayout::GrayAlpha16
                                                             : BitmapLayout::RGBA32;
    // So the layout is tested as well as the optional: a Gray8 bitmap handed back for code 4 is
    // not CMYKA40 and gives no result, instead of going on under the wrong tag.
    if (!converted || converted->layout() != target)
        return std::nullopt;
    return BitmapInColorSpace{converted->withColorTag(tagOfSpace(space)), space};
}

QByteArray tiffDataForBitmapInColorSpace(const BitmapImageRep &bitmap, std::int32_t exportCode, double scale)
{
    const std::optional<BitmapInColorSpace> converted = bitmapInExportColorSpace(bitmap, exportCode);
    if (!converted)
        return {};
    // Alpha is asked for outright because each of the three target layouts ends in an alpha
    // sample.
    return tiffDataWithBitmapRep(converted->bitmap, converted->space, true, scale);
}

QByteArray tiffDataForImageInColorSpace(const ImageValue &image, std::int32_t exportCode, double scale)
{
    const std::optional<BitmapImageRep> working = bestBitmapImageRep(image);
    if (!working)
        return {};
    return tiffDataForBitmapInColorSpace(*working, exportCode, scale);
}

QByteArray tiffRepresentationOfBitmap(const BitmapImageRep &bitmap)
{
    if (bitmap.isNull())
        return {};
    // The bitmap's own profile comes first; the tag supplies one only when there is none, so an
    // embedded profile is not replaced by a stock one.
    QByteArray profile = bitmap.iccProfile();
    if (profile.isEmpty()) {
        switch (bitmap.colorTag()) {
        case BitmapColorTag::Gray: profile = exportIccProfile(ExportProfile::GenericGray); break;
        case BitmapColorTag::GenericRGB: profile = exportIccProfile(ExportProfile::GenericRGB); break;
        case BitmapColorTag::SRGB: profile = exportIccProfile(ExportProfile::SRGB); break;
        case BitmapColorTag::DisplayP3: profile = exportIccProfile(ExportProfile::DisplayP3); break;
        case BitmapColorTag::AdobeRGB1998: profile = exportIccProfile(ExportProfile::AdobeRGB); break;
        case BitmapColorTag::DeviceCMYK: profile = exportIccProfile(ExportProfile::GenericCMYK); break;
        // Untagged RGB stays untagged, so it reads back as it was.
        case BitmapColorTag::CalibratedRGB:
        case BitmapColorTag::Other: break;
        }
    }
    return tiffDataWithBitmapRep(bitmap, profile, bitmap.hasAlpha(), 1.0);
}

std::optional<PlistArray> imageMappedColorDictionaries(const ImageValue &image, CLVSupportedColorSpace space)
{
    const std::optional<std::int32_t> code = exportColorSpaceOfSupportedColorSpace(space);
    if (!code)
        return std::nullopt;
    PlistArray record;
    record.append(PlistValue::string(supportedColorSpaceKey(space)));
    // The data is empty when the image has no working bitmap or the conversion fails. The record
    // is still returned with its name, and imageMappedWithColorDictionaries refuses it later.
    record.append(PlistValue::data(tiffDataForImageInColorSpace(image, *code, 1.0)));
    return record;
}

PlistArray imageUnmappedColorDictionaries(const ImageValue &image)
{
    // Without a working bitmap the array has no elements, which is below the 2 that applying a
    // record needs.
    const std::optional<BitmapImageRep> working = bestBitmapImageRep(image);
    if (!working)
        return {};
    PlistArray record;
    record.append(PlistValue::string(colorSpaceLabelOfBitmap(*working)));
    record.append(PlistValue::data(tiffRepresentationOfBitmap(*working)));
    return record;
}

std::optional<ImageValue> imageMappedWithColorDictionaries(const ImageValue &image, const PlistArray &record)
{
    // The image must have a representation to give up, as the record's bitmap stands in for the
    // first one.
    if (record.count() < 2 || image.representationCount() == 0)
        return std::nullopt;
    const QByteArray data = record.at(1).toData();
    if (data.isEmpty())
        return std::nullopt;
    const std::optional<ImageValue> decoded = initCLVWithData(data, false);
    if (!decoded)
        return std::nullopt;
    const std::optional<BitmapImageRep> bitmap = decoded->firstBitmap();
    if (!bitmap)
        return std::nullopt;
    // A list of its own, so moving elements out of it below does not touch the source image.
    std::vector<ImageRepresentation> representations = image.representations();
    ImageValue mapped(image.size());
    // Starting at 1 leaves the first representation out, and the new bitmap goes in after the
    // rest: [A, B, C] becomes [B, C, new], and [A] becomes [new].
    for (std::size_t i = 1; i < representations.size(); ++i)
        mapped.addRepresentation(std::move(representations[i]));
    mapped.addRepresentation(*bitmap);
    return mapped;
}

} // namespace velloran
