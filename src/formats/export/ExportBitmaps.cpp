/*
 * Converts a rendered picture into the sample layouts the export writes. RGBA and RGB rely on Qt's
 * format conversion, while CMYK and grey run a rule of their own over each premultiplied pixel
 * through a shared loop.
 */
#include "formats/export/ExportBitmaps.h"

#include "attributes/images/BitmapConverters.h"

#include <cstring>

namespace velloran {

namespace {

// A bitmap of the layout, rule(premultiplied ARGB pixel, out) making each of its pixels.
template <typename Rule>
BitmapImageRep exportMapPixels(const QImage &picture, BitmapLayout layout, Rule rule)
{
    if (picture.isNull())
        return {};
    // The rules count on premultiplied channels, whatever format the caller passes.
    const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int bytes = samplesPerPixelOfLayout(layout);
    const qsizetype rowBytes = qsizetype(premultiplied.width()) * bytes;
    // The samples start uninitialised and rows are packed without padding, so the rule must write
    // every sample of its pixel.
    QByteArray samples(rowBytes * premultiplied.height(), Qt::Uninitialized);
    auto *out = reinterpret_cast<std::uint8_t *>(samples.data());
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x, out += bytes)
            rule(in[x], out);
    }
    // Every layout that is not CMYK is tagged grey, so another colour model needs its own tag
    // here. A refused bitmap becomes the null one.
    return BitmapImageRep::make(premultiplied.width(), premultiplied.height(), layout, 8, rowBytes, std::move(samples),
                                colorModelOfLayout(layout) == BitmapColorModel::CMYK ? BitmapColorTag::DeviceCMYK
                                                                                     : BitmapColorTag::Gray)
        .value_or(BitmapImageRep());
}

} // namespace

BitmapImageRep exportRGBABitmap(const QImage &picture)
{
    if (picture.isNull())
        return {};
    return BitmapImageRep::fromQImage(picture.convertToFormat(QImage::Format_RGBA8888));
}

BitmapImageRep exportRGBBitmap(const QImage &picture)
{
    if (picture.isNull())
        return {};
    return BitmapImageRep::fromQImage(picture.convertToFormat(QImage::Format_RGBX8888));
}

BitmapImageRep exportCMYKBitmap(const QImage &picture)
{
    return exportMapPixels(picture, BitmapLayout::CMYK32, [](QRgb pixel, std::uint8_t *out) {
        // A premultiplied channel never exceeds alpha, so adding the uncovered part stays within
        // 255. Red at alpha 128 is (128, 0, 0); with 127 uncovered it becomes (255, 127, 127). A
        // clear pixel becomes white.
        const int uncovered = 255 - qAlpha(pixel);
        const std::uint8_t overWhite[3] = {std::uint8_t(qRed(pixel) + uncovered), std::uint8_t(qGreen(pixel) + uncovered),
                                           std::uint8_t(qBlue(pixel) + uncovered)};
        converterCMYKOfRGB(overWhite, out);
    });
}

BitmapImageRep exportGrayBitmap(const QImage &picture)
{
    return exportMapPixels(picture, BitmapLayout::Gray8, [](QRgb pixel, std::uint8_t *out) {
        // The channels go in still premultiplied: white at alpha 128 enters as (128, 128, 128), a
        // clear pixel as black.
        out[0] = converterWhiteOfRGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    });
}

} // namespace velloran
