// Image XObjects into image graphics: the stream decoded (JPEG data kept as it is), its soft
// mask as alpha, a stencil mask as the fill colour where it paints, the picture placed by its
// unit square through the transformation.
#include "formats/pdf/CLVPDFCaptureState.h"

#include "attributes/images/BitmapTiffWriter.h"
#include "formats/pdf/CLVPDFResourceContent.h"
#include "formats/pdf/PdfFaxDecoding.h"
#include "formats/pdf/PdfImageDecoding.h"
#include "foundation/ArchivedImage.h"
#include "foundation/CLVAffineTrans.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVJPGImage.h"

#include <cmath>

namespace velloran {

namespace {

// The samples of a raw image stream; none when an entry the decoder needs is missing.
std::optional<PdfImageSamples> samplesOf(const PdfObject &dict, QByteArray bytes, const CLVPDFResourceContent *resources)
{
    // Width, Height, BitsPerComponent and ColorSpace must be present. The bit depth must also be
    // written as an integer, so a real such as 8.0 is refused.
    const auto width = dict.value("Width").number();
    const auto height = dict.value("Height").number();
    const PdfObject bits = dict.value("BitsPerComponent");
    const PdfObject spaceEntry = dict.value("ColorSpace");
    if (!width || !height || bits.type() != PdfObject::Type::Integer || spaceEntry.isNull())
        return std::nullopt;
    // The test is negated so that a NaN fails it too. The bound keeps the casts to 64-bit integers
    // below in range.
    if (!(std::fabs(*width) < 1e12) || !(std::fabs(*height) < 1e12))
        return std::nullopt;
    PdfImageSamples s;
    s.width = std::int64_t(std::trunc(*width));
    s.height = std::int64_t(std::trunc(*height));
    const double b = *bits.number();
    // A depth outside 0 to 32 is stored as 0, so the cast to int never sees a huge value.
    s.bitsPerComponent = b >= 0 && b <= 32 ? int(b) : 0;
    s.bytes = std::move(bytes);
    s.rootType = PDFColorSpaceRootType::DeviceRGB;
    if (spaceEntry.isArray()) {
        s.space = CLVPDFCaptureState::colorSpaceFromArray(spaceEntry, &s.rootType);
    } else if (const auto name = spaceEntry.name()) {
        s.space = CLVPDFCaptureState::genericColorSpaceFromPDFColorSpaceName(*name, &s.rootType);
        // A name the generic lookup does not know may be one the resources define, and only an
        // array definition is taken from there.
        if (!s.space && resources) {
            const PdfObject named = resources->colorSpacesDict().value(name->constData());
            if (named.isArray())
                s.space = CLVPDFCaptureState::colorSpaceFromArray(named, &s.rootType);
        }
    } else {
        // A ColorSpace that is neither array nor name is read as sRGB rather than refused.
        s.space = CLVColorSpace::sRGB();
    }
    if (!s.space)
        return std::nullopt;
    const PdfObject decode = dict.value("Decode");
    if (decode.isArray()) {
        std::vector<double> ranges;
        // At most 64 entries are read. One that is no number becomes NaN instead of being skipped,
        // so the later entries keep their places in the low and high pairs.
        for (int i = 0; i < decode.count() && i < 64; ++i)
            ranges.push_back(decode.at(i).number().value_or(NAN));
        applyPdfImageDecode(s, ranges);
    }
    return s;
}

} // namespace

// Decodes an image stream to a bitmap by its data's status: JPEG data goes to the image file
// decoder, fax data is first turned into rows and then read as decoded samples, and any other
// undecoded status gives none. The method calls itself for a soft mask, which may be coded in any
// of these ways.
std::optional<BitmapImageRep> CLVPDFCaptureState::bitmapWithStream(const PdfObject &stream,
                                                                   const CLVPDFResourceContent *resources) const
{
    if (!stream.isStream())
        return std::nullopt;
    const PdfObject dict = stream.streamDictionary();
    PdfStreamData data = stream.streamData(kPdfImageMaxBytes);
    // The JPEG's own bitmap is returned at once, so the dictionary's ColorSpace, Decode and SMask
    // play no part here. imageGraphicWithStream deals with streams whose last filter is JPEG
    // itself, which leaves this branch mainly to soft masks.
    if (data.status == PdfStreamDataStatus::Dct) {
        if (data.bytes.size() <= 5)
            return std::nullopt;
        ImageDecodeLimits limits;
        limits.maxPixels = kArchivedImageMaxPixels;
        ImageFileDecodeResult decoded = decodeImageFile(data.bytes, limits);
        if (!decoded.image)
            return std::nullopt;
        return decoded.image->bitmap;
    }
    if (data.status == PdfStreamDataStatus::Fax) {
        // Fax data decodes to rows of one bit a pixel, which the image's entries read as any
        // decoded samples.
        const std::optional<double> height = dict.value("Height").number();
        // The height is passed as 0 when it is missing, not positive, or 1e9 and above, which also
        // keeps the cast in range.
        std::optional<QByteArray> rows
            = decodePdfFaxData(data.bytes, pdfFaxParametersOf(dict, height && *height > 0 && *height < 1e9 ? std::int64_t(*height) : 0));
        if (!rows)
            return std::nullopt;
        data.bytes = std::move(*rows);
        // The new status lets the rows pass the check below and go on as ordinary samples or as a
        // stencil.
        data.status = PdfStreamDataStatus::Decoded;
    }
    if (data.status != PdfStreamDataStatus::Decoded)
        return std::nullopt;
    // This comes before samplesOf, which needs a ColorSpace entry: a stencil mask carries none.
    if (dict.value("ImageMask").boolean().value_or(false)) {
        // A stencil: the fill colour where its bits paint.
        const auto width = dict.value("Width").number();
        const auto height = dict.value("Height").number();
        if (!width || !height || !(std::fabs(*width) < 1e12) || !(std::fabs(*height) < 1e12))
            return std::nullopt;
        const PdfObject decode = dict.value("Decode");
        // A Decode of [1 0] paints where the bits are 1. With [0 1] or no Decode, the bits that
        // are 0 paint.
        const bool paintsOnes = decode.isArray() && decode.at(0).number().value_or(0) == 1;
        const std::optional<Color> fill = m_style.fillColor();
        // Without a fill colour the stencil paints in opaque black.
        GraphicsColor colour = fill ? graphicsColorFromColor(*fill) : GraphicsColor{0, 0, 0, 1};
        // The opacity multiplies the colour's own alpha: 0.5 in a fill opacity of 0.5 gives 0.25.
        colour.alpha *= m_fillOpacity;
        return decodePdfStencilMask(std::int64_t(std::trunc(*width)), std::int64_t(std::trunc(*height)), data.bytes,
                                    paintsOnes, colour);
    }
    std::optional<PdfImageSamples> samples = samplesOf(dict, std::move(data.bytes), resources);
    if (!samples)
        return std::nullopt;

    // The soft mask: the "SMask" stream's own image, none when the entry is no stream, the
    // state's when there is no entry.
    std::optional<BitmapImageRep> mask;
    const PdfObject sMask = dict.value("SMask");
    // The image's own entry wins over the state's mask even when it yields no bitmap. An entry
    // that names this same stream is passed over, as decoding it would come straight back here.
    if (!sMask.isNull()) {
        if (sMask.isStream() && !sMask.sameObject(stream))
            mask = bitmapWithStream(sMask, resources);
    } else if (!m_sMask.isNull()) {
        mask = m_sMask;
    }
    const bool maskEntry = !sMask.isNull() || !m_sMask.isNull();
    static const BitmapImageRep noMask;
    // A null pointer says that no mask was asked for, and the empty bitmap says that one was asked
    // for but none could be had. Keep the two apart when changing the mask code above.
    return decodePdfImageSamples(*samples, maskEntry ? (mask ? &*mask : &noMask) : nullptr,
                                 m_settings.workingColorSpace);
}

// CLVImage takes encoded data, so a decoded bitmap is written out as TIFF first, while JPEG data
// is handed over without recompression.
std::shared_ptr<CLVImage> CLVPDFCaptureState::imageGraphicWithStream(const PdfObject &stream,
                                                                     const CLVPDFResourceContent *resources) const
{
    if (!stream.isStream())
        return nullptr;
    // JPEG data is kept as the picture's own bytes; other codecs of images give none.
    const PdfObject filter = stream.streamDictionary().value("Filter");
    // Filters apply in order, so the last one names the image's coding: [ASCII85Decode DCTDecode]
    // ends in JPEG data.
    const PdfObject last = filter.isArray() ? filter.at(filter.count() - 1) : filter;
    if (last.isNamed("DCTDecode") || last.isNamed("DCT")) {
        const PdfStreamData data = stream.streamData(kPdfImageMaxBytes);
        if (data.status != PdfStreamDataStatus::Dct || data.bytes.size() <= 5)
            return nullptr;
        // Only the header is read here, enough to hold the picture to the same pixel limit as
        // bitmapWithStream.
        const auto header = imageFileHeader(data.bytes);
        if (!header || header->width <= 0 || header->height <= 0
            || header->width * header->height > kArchivedImageMaxPixels)
            return nullptr;
        auto jpeg = std::make_shared<CLVJPGImage>();
        if (!jpeg->setImageData(data.bytes))
            return nullptr;
        return jpeg;
    }
    const std::optional<BitmapImageRep> bitmap = bitmapWithStream(stream, resources);
    if (!bitmap)
        return nullptr;
    QByteArray tiff;
    // The profile follows the bitmap's colours. Gray writes alpha only if the bitmap has it; RGB
    // and CMYK ask for it every time.
    switch (bitmap->colorModel()) {
    case BitmapColorModel::Gray:
        tiff = tiffDataWithBitmapRep(*bitmap, ExportProfile::GenericGray, bitmap->hasAlpha(), 1.0);
        break;
    case BitmapColorModel::RGB:
        tiff = tiffDataWithBitmapRep(*bitmap,
                                     bitmap->colorTag() == BitmapColorTag::DisplayP3 ? ExportProfile::DisplayP3
                                                                                     : ExportProfile::SRGB,
                                     true, 1.0);
        break;
    case BitmapColorModel::CMYK:
        tiff = tiffDataWithBitmapRep(*bitmap, QByteArray(), true, 1.0);
        break;
    }
    // Still empty if the writer gave nothing.
    if (tiff.isEmpty())
        return nullptr;
    auto image = std::make_shared<CLVImage>();
    if (!image->setImageData(tiff))
        return nullptr;
    return image;
}

void CLVPDFCaptureState::paintImageWithStream(const PdfObject &stream, GraphicList *graphics, CLVDocument *document,
                                              const CLVPDFResourceContent *resources) const
{
    if (!graphics || paintsNothing())
        return;
    std::shared_ptr<CLVImage> image = imageGraphicWithStream(stream, resources);
    if (!image)
        return;
    const Size size = image->sourceImageSize();
    const double w = size.width;
    const double h = size.height;
    // Both sizes are divisors below, and the negated test also stops NaN.
    if (!(w > 0) || !(h > 0))
        return;
    // The image's frame (y down) onto its unit square, then through the transformation.
    AffineTransform placing = AffineTransform::translation(0, -h);
    // For a picture 200 by 100, the top left (0, 0) moves to (0, -100) and then to (0, 1), and the
    // bottom right (200, 100) moves to (200, 0) and then to (1, 0). The negative scale turns y
    // down into PDF's y up.
    placing.append(AffineTransform::scaling(1 / w, -1 / h));
    placing.append(m_transform);
    // Smoothed when magnified only when the image asks for it, as PDF viewers draw images.
    image->setInterpolatesImage(stream.streamDictionary().value("Interpolate").boolean().value_or(false));
    image->setImagePoint({0, 0});
    // The frame is set at the source size before the transform, because the placing matrix is
    // built for exactly this rectangle.
    image->setHiddenBounds(Rect(0, 0, w, h));
    image->setHiddenBoundsValid(true);
    image->setGraphicDocument(document);
    image->didChange();
    image->transformGraphic(CLVAffineTrans(placing));
    image->didChange();
    std::shared_ptr<CLVGraphic> graphic = image;
    if (dynamic_cast<const CLVPatternFlagColorSpace *>(m_fillSpace.get()))
        graphics->push_back(std::move(graphic));
    else if (!m_clip.isEmpty())
        clipWithGraphicsArrayNextImage(graphics, std::move(graphic));
    else
        graphics->push_back(std::move(graphic));
}

} // namespace velloran
