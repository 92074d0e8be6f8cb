/*
 * Turns a bitmap's samples into a QImage with sRGB or grey values, made inside the bitmap's own
 * cache. makeDrawnImage decides from the colour tag and the embedded profile whether RGB samples
 * need converting; those that do not go straight on to premultiplication. A conversion runs over
 * the rows in place through a Little CMS transform, which is either built from the embedded
 * profile and deleted after use, or taken from a table kept for the process. Conversion comes
 * before premultiplying, because a profile describes colours that are not yet scaled by alpha.
 */
#include "attributes/images/BitmapDrawnForm.h"

#include "attributes/Color.h"
#include "attributes/RGBColorTransforms.h"

#include <QColorSpace>

#include <lcms2.h>

#include <mutex>

namespace velloran {

namespace {

std::optional<CLVSupportedColorSpace> convertedSpaceOfTag(BitmapColorTag tag)
{
    switch (tag) {
    case BitmapColorTag::GenericRGB: return CLVSupportedColorSpace::GenericRGB;
    case BitmapColorTag::DisplayP3: return CLVSupportedColorSpace::DisplayP3;
    case BitmapColorTag::AdobeRGB1998: return CLVSupportedColorSpace::AdobeRGB1998;
    default: return std::nullopt;
    }
}

// A transform from the profile to sRGB for the picture's format; null when none can be made.
cmsHTRANSFORM transformToSrgb(const QByteArray &profileBytes, bool wide)
{
    cmsHPROFILE source = cmsOpenProfileFromMem(profileBytes.constData(), cmsUInt32Number(profileBytes.size()));
    if (!source)
        return nullptr;
    cmsHTRANSFORM transform = nullptr;
    // The pixel format below has three colour channels and alpha, so a grey or CMYK profile gives
    // null here and the caller falls back on the tag.
    if (cmsGetColorSpace(source) == cmsSigRgbData) {
        cmsHPROFILE target = cmsCreate_sRGBProfile();
        const cmsUInt32Number format = wide ? TYPE_RGBA_16 : TYPE_RGBA_8;
        // Without the copy flag Little CMS would leave alpha out of the conversion; without its
        // cache one transform can serve several threads at once.
        transform = cmsCreateTransform(source, format, target, format, INTENT_RELATIVE_COLORIMETRIC,
                                       cmsFLAGS_COPY_ALPHA | cmsFLAGS_NOCACHE);
        cmsCloseProfile(target);
    }
    cmsCloseProfile(source);
    return transform;
}

// The transforms of the named spaces, made once each and kept for the run.
cmsHTRANSFORM namedTransformToSrgb(CLVSupportedColorSpace space, bool wide)
{
    struct Slot {
        std::once_flag made;
        cmsHTRANSFORM transform = nullptr;
    };
    // One slot for each space and depth. A transform that could not be made stays null and is not
    // tried again.
    static Slot slots[3][2];
    const int index = space == CLVSupportedColorSpace::GenericRGB ? 0 : space == CLVSupportedColorSpace::DisplayP3 ? 1 : 2;
    Slot &slot = slots[index][wide ? 1 : 0];
    std::call_once(slot.made, [&] { slot.transform = transformToSrgb(rgbSpaceIccProfile(space), wide); });
    return slot.transform;
}

// QPainter draws premultiplied pixels without converting them first.
QImage premultiplied(QImage image)
{
    switch (image.format()) {
    case QImage::Format_ARGB32:
    case QImage::Format_RGBA8888: return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    case QImage::Format_RGBA64: return image.convertToFormat(QImage::Format_RGBA64_Premultiplied);
    default: return image;
    }
}

QImage makeDrawnImage(const BitmapImageRep &bitmap)
{
    QImage image = bitmap.toQImage();
    if (image.isNull() || bitmap.colorModel() != BitmapColorModel::RGB)
        return premultiplied(std::move(image));
    const std::optional<CLVSupportedColorSpace> named = convertedSpaceOfTag(bitmap.colorTag());
    // Samples tagged sRGB are already in the target space, so their profile is not applied.
    const bool embedded = !bitmap.iccProfile().isEmpty() && bitmap.colorTag() != BitmapColorTag::SRGB;
    if (!named && !embedded)
        return premultiplied(std::move(image));
    const bool wide = bitmap.bitsPerSample() == 16;
    image = image.convertToFormat(wide ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
    if (image.isNull())
        return image;
    cmsHTRANSFORM own = embedded ? transformToSrgb(bitmap.iccProfile(), wide) : nullptr;
    // The embedded profile goes before the tag, as it describes these very samples.
    cmsHTRANSFORM transform = own ? own : named ? namedTransformToSrgb(*named, wide) : nullptr;
    if (transform) {
        for (int y = 0; y < image.height(); ++y)
            cmsDoTransform(transform, image.constScanLine(y), image.scanLine(y), cmsUInt32Number(image.width()));
    }
    if (own)
        cmsDeleteTransform(own);
    image.setColorSpace(QColorSpace::SRgb);
    return premultiplied(std::move(image));
}

} // namespace

QImage drawnImageOfBitmap(const BitmapImageRep &bitmap)
{
    return bitmap.cachedDrawnImage(makeDrawnImage);
}

} // namespace velloran
