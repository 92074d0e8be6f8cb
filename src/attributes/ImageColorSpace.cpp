/*
 * Classifies, compares, converts and encodes QImages. Classification and conversion compare
 * against the same QColorSpace values, so a picture converted to one of the RGB codes is
 * classified under that code afterwards. Null pictures are dealt with before pixels are read, and
 * conversion and encoding report failure as nullopt rather than as a null picture or empty data.
 * Pixels are changed only in QImage copies, which detach on writing, so the caller's picture keeps
 * its contents.
 */
#include "attributes/ImageColorSpace.h"

#include "attributes/images/BitmapTiffWriter.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <cstring>

namespace velloran {

namespace {

// The generic RGB of older documents as the image layer converts it: the same primaries, white
// point and gamma 1.8 as the colour transforms' profile.
const QColorSpace &imageGenericRGBColorSpace()
{
    // Built once, on first use; the language makes that initialisation thread-safe, which callers
    // on loading threads rely on. Classification and conversion must share this one definition, or
    // a converted picture would no longer be recognised as GenericRGB.
    static const QColorSpace space(QPointF(0.3127, 0.3290), QPointF(0.630, 0.340), QPointF(0.295, 0.605),
                                   QPointF(0.155, 0.077), QColorSpace::TransferFunction::Gamma, 1.8f);
    return space;
}

bool isGreyFormat(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16 ||
           format == QImage::Format_Alpha8;
}

bool isOpaque(const QImage &image)
{
    // In ARGB32 each pixel is one QRgb, whatever the source format, so the row cast below is
    // valid.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(row[x]) != 255)
                return false;
        }
    }
    return true;
}

std::optional<QByteArray> imageFileData(const QImage &image, const char *format)
{
    if (image.isNull())
        return std::nullopt;
    // The buffer writes straight into data and the writer into the buffer, so they must be
    // declared in this order to be destroyed in reverse.
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, format);
    if (!writer.write(image) || data.isEmpty())
        return std::nullopt;
    return data;
}

} // namespace

CLVSupportedColorSpace clvSupportedColorSpace(const QImage &image)
{
    if (image.isNull())
        return CLVSupportedColorSpace::None;
    // The format is tested before the colour space, so a grey picture gives Gray even when it
    // carries a profile.
    if (isGreyFormat(image.format()))
        return CLVSupportedColorSpace::Gray;
    const QColorSpace space = image.colorSpace();
    if (!space.isValid())
        return CLVSupportedColorSpace::SRGB;
    // Linear sRGB shares the SRGB code, yet imageConvertedToSupportedColorSpace still converts its
    // pixels, because there the target is the gamma-encoded space alone.
    if (space == QColorSpace(QColorSpace::SRgb) || space == QColorSpace(QColorSpace::SRgbLinear))
        return CLVSupportedColorSpace::SRGB;
    if (space == QColorSpace(QColorSpace::DisplayP3))
        return CLVSupportedColorSpace::DisplayP3;
    if (space == QColorSpace(QColorSpace::AdobeRgb))
        return CLVSupportedColorSpace::AdobeRGB1998;
    if (space == imageGenericRGBColorSpace())
        return CLVSupportedColorSpace::GenericRGB;
    return CLVSupportedColorSpace::None;
}

bool imagesAreEqual(const QImage &a, const QImage &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // Equal keys mean shared pixel data, which saves the row comparison. Different keys prove
    // nothing, so the comparison goes on.
    if (a.cacheKey() == b.cacheKey())
        return true;
    if (a.format() != b.format() || a.width() != b.width() || a.height() != b.height() || a.depth() != b.depth())
        return false;
    // Only the bytes of the pixels: rows may be padded differently.
    const std::size_t rowBytes = (static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.depth()) + 7) / 8;
    // The row length is rounded up to whole bytes: 5 pixels of 24 bits give (120 + 7) / 8 = 15
    // bytes, while QImage pads that row to 16. Comparing the sixteenth byte could make equal
    // pictures differ.
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0)
            return false;
    }
    return true;
}

std::optional<QImage> imageConvertedToSupportedColorSpace(const QImage &image, CLVSupportedColorSpace space)
{
    if (image.isNull())
        return std::nullopt;
    QColorSpace target;
    switch (space) {
    case CLVSupportedColorSpace::Gray: {
        if (isGreyFormat(image.format()))
            return image;
        // An alpha channel whose pixels are all at 255 carries nothing to keep, so such a picture
        // may still become true grey. The cheap channel test comes first and spares opaque formats
        // the pixel scan.
        if (!image.hasAlphaChannel() || isOpaque(image))
            return image.convertToFormat(QImage::Format_Grayscale8);
        // Pictures hold no grey with alpha: the pixels turn grey in an RGB picture.
        QImage grey = image.convertToFormat(QImage::Format_ARGB32);
        grey.setColorSpace(QColorSpace(QColorSpace::SRgb));
        for (int y = 0; y < grey.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                // ARGB32 is not premultiplied, so the level does not depend on alpha: red (255, 0,
                // 0) at alpha 128 gives 255 * 11 / 32 = 87 and is stored as (87, 87, 87) at alpha
                // 128.
                const int level = qGray(row[x]);
                row[x] = qRgba(level, level, level, qAlpha(row[x]));
            }
        }
        return grey;
    }
    case CLVSupportedColorSpace::CMYK:
        return image;
    case CLVSupportedColorSpace::GenericRGB:
        target = imageGenericRGBColorSpace();
        break;
    case CLVSupportedColorSpace::DisplayP3:
        target = QColorSpace(QColorSpace::DisplayP3);
        break;
    case CLVSupportedColorSpace::AdobeRGB1998:
        target = QColorSpace(QColorSpace::AdobeRgb);
        break;
    case CLVSupportedColorSpace::SRGB:
        target = QColorSpace(QColorSpace::SRgb);
        break;
    default:
        return std::nullopt;
    }
    // Grey, indexed and one-bit pictures are widened to 32-bit RGB first, with alpha where the
    // format has it. An untagged grey picture asked for as SRGB therefore comes back as RGB pixels
    // and is classified as SRGB, no longer as Gray.
    QImage source = isGreyFormat(image.format()) || image.format() == QImage::Format_Indexed8 ||
                            image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB
                        ? image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                        : image;
    // The conversion needs a space to start from. Tagging changes only the label of this copy, not
    // its pixel values.
    if (!source.colorSpace().isValid())
        source.setColorSpace(QColorSpace(QColorSpace::SRgb));
    // Pixels already in the target space are returned without a conversion, so they suffer no
    // rounding.
    if (source.colorSpace() == target)
        return source;
    QImage converted = source.convertedToColorSpace(target);
    if (converted.isNull())
        return std::nullopt;
    return converted;
}

std::optional<QByteArray> pngDataForImage(const QImage &image)
{
    return imageFileData(image, "png");
}

std::optional<QByteArray> tiffDataForImage(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    const BitmapImageRep bitmap = BitmapImageRep::fromQImage(image);
    // The picture's own space goes with it; an untagged picture stays untagged.
    const QByteArray profile = image.colorSpace().isValid() ? image.colorSpace().iccProfile() : QByteArray();
    QByteArray data = tiffDataWithBitmapRep(bitmap, profile, bitmap.hasAlpha(), 1.0);
    if (data.isEmpty())
        return std::nullopt;
    return data;
}

} // namespace velloran
