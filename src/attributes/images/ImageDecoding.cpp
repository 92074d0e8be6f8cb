/*
 * Sorts picture bytes by their detected kind: five raster kinds go to the file decoder and then
 * through the row-order rule, PostScript is refused, and everything else is tried as a legacy
 * archive before the platform decoding. A failure comes back as an empty image with a reason,
 * which the initCLV functions drop. The functions further down work on finished images: they find
 * the bitmap to compute on, rendering a PDF page when there is none, and turn a bitmap's colour
 * tag into a colour-space code.
 */
#include "attributes/images/ImageDecoding.h"

#include "foundation/DrawingReadBudget.h"
#include "foundation/NSRUnarchiver.h"

#include <QMimeData>

namespace velloran {

namespace {

constexpr qsizetype kShortestImageData = 9;

// The decoder's image at one pixel a point, its rows reversed when the orientation rule says so.
ImageDataDecoding imageOfDecodedFile(DecodedImageFile decoded, bool flip)
{
    if (decodedRowsAreReversed(decoded.kind, decoded.orientation, flip)) {
        std::optional<BitmapImageRep> reversed = decoded.bitmap.flippedRows();
        // Without the reversed copy the whole decoding fails, so a picture is not handed on with
        // its rows in the wrong order.
        if (!reversed)
            return {std::nullopt, QStringLiteral("The picture's rows could not be copied.")};
        decoded.bitmap = std::move(*reversed);
    }
    return {ImageValue::withBitmap(std::move(decoded.bitmap)), {}};
}

// Reached through the legacy reader only. A PDF stays a reference to its document here;
// bestBitmapImageRep renders it when pixels are needed.
ImageDataDecoding platformDecoding(const QByteArray &data, const ImageDecodeLimits &limits)
{
    if (imageFileKindOfData(data) == ImageFileKind::PDF) {
        std::shared_ptr<const PdfImageRep> document = PdfImageRep::imageRepWithData(data);
        // A document without pages is refused as well, so the page index 0 stored below exists.
        if (!document || document->pageCount() < 1)
            return {std::nullopt, QStringLiteral("The PDF data could not be read.")};
        return {ImageValue::withPdfPage({std::move(document), 0}), {}};
    }
    ImageFileDecodeResult decoded = decodeImageFile(data, limits);
    if (!decoded.image)
        return {std::nullopt, decoded.reason};
    // Kinds other than those of the orientation rule are taken as they are stored.
    return {ImageValue::withBitmap(std::move(decoded.image->bitmap)), {}};
}

ImageDataDecoding legacyArchiveDecoding(const QByteArray &data, const ImageDecodeLimits &limits)
{
    NSRValue legacy;
    // When no reader can be made, the value stays none and the data goes on to the platform
    // decoding.
    if (std::unique_ptr<NSRUnarchiver> reader = NSRUnarchiver::makeForReadingWithData(data)) {
        // The limits have to be set before the root object is decoded, since decoding is what
        // spends the budget.
        reader->setImageReading({limits.budget, limits.maxSide, true});
        legacy = reader->decodeRootObject();
    }
    // Tested before the outcome is looked at: a spent budget ends here with its own reason instead
    // of leading to another attempt by the platform decoding.
    if (limits.budget && limits.budget->spent())
        return {std::nullopt, QStringLiteral("The picture is more than this drawing may hold.")};
    if (legacy.isNone())
        return platformDecoding(data, limits);
    if (const NSRUnarchiverCGimage *record = legacy.toImage()) {
        const QImage &image = record->unarchiveCGImageRef();
        if (image.isNull())
            return platformDecoding(data, limits);
        // The product is taken in 64 bits, since 70000 x 70000 would overflow an int. Sizes
        // exactly at a limit pass.
        if (qint64(image.width()) * image.height() > limits.maxPixels || image.width() > limits.maxSide ||
            image.height() > limits.maxSide)
            return {std::nullopt, QStringLiteral("The archived picture is larger than the program reads.")};
        return {ImageValue::withBitmap(BitmapImageRep::fromQImage(image)), {}};
    }
    // The archive held something other than a picture, so the bytes get the platform decoding too.
    return platformDecoding(data, limits);
}

} // namespace

ImageDataDecoding decodeImageData(const QByteArray &data, bool flip, const ImageDecodeLimits &limits)
{
    if (data.size() < kShortestImageData)
        return {std::nullopt, QStringLiteral("The data is too short to hold a picture.")};
    // The flip argument matters for the raster kinds listed first; the default branch does not
    // pass it on.
    switch (imageFileKindOfData(data)) {
    case ImageFileKind::TIFF:
    case ImageFileKind::JPEG:
    case ImageFileKind::PNG:
    case ImageFileKind::HEIC:
    case ImageFileKind::GIF: {
        ImageFileDecodeResult decoded = decodeImageFile(data, limits);
        if (!decoded.image)
            return {std::nullopt, decoded.reason};
        return imageOfDecodedFile(std::move(*decoded.image), flip);
    }
    case ImageFileKind::PostScript:
        return {std::nullopt, QStringLiteral("PostScript pictures are not read.")};
    default:
        return legacyArchiveDecoding(data, limits);
    }
}

std::optional<ImageValue> initCLVWithData(const QByteArray &data, bool flip)
{
    return decodeImageData(data, flip).image;
}

const std::vector<QString> &pasteboardImageTypes()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<QString> types{QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                            QStringLiteral("image/tiff")};
    return types;
}

std::optional<ImageValue> initCLVWithPasteboard(const QMimeData &mime)
{
    for (const QString &type : pasteboardImageTypes()) {
        // The first type present decides. If its bytes do not decode, the result is none and the
        // later types are not tried.
        if (mime.hasFormat(type))
            return initCLVWithData(mime.data(type), false);
    }
    return std::nullopt;
}

std::optional<BitmapImageRep> bestBitmapImageRep(const ImageValue &image)
{
    const std::vector<ImageRepresentation> representations = image.representations();
    if (representations.empty())
        return std::nullopt;
    // A lone bitmap is returned as it is, without the search below.
    if (const auto *bitmap = std::get_if<BitmapImageRep>(&representations.front()); bitmap && representations.size() == 1)
        return *bitmap;
    // The callback makes the bitmap for an image of PDF pages alone. The first page that has a
    // document decides: if its rendering fails, no later page is tried.
    return image.firstBitmapOrAdd([](const ImageValue &of) -> std::optional<BitmapImageRep> {
        for (const ImageRepresentation &representation : of.representations()) {
            const auto *page = std::get_if<PdfPageImageRep>(&representation);
            if (!page || !page->document)
                continue;
            // One pixel a point; the page renderer refuses pages past its own cap.
            QImage rendered = page->document->imageOfPage(page->page, 1.0);
            if (rendered.isNull())
                return std::nullopt;
            return BitmapImageRep::fromQImage(rendered).withColorTag(BitmapColorTag::SRGB);
        }
        return std::nullopt;
    });
}

CLVSupportedColorSpace clvSupportedColorSpaceOfBitmap(const BitmapImageRep &bitmap)
{
    if (bitmap.isNull())
        return CLVSupportedColorSpace::None;
    // Calibrated RGB shares the code of sRGB, so the code alone does not lead back to the tag.
    switch (bitmap.colorTag()) {
    case BitmapColorTag::Gray: return CLVSupportedColorSpace::Gray;
    case BitmapColorTag::GenericRGB: return CLVSupportedColorSpace::GenericRGB;
    case BitmapColorTag::SRGB:
    case BitmapColorTag::CalibratedRGB: return CLVSupportedColorSpace::SRGB;
    case BitmapColorTag::DisplayP3: return CLVSupportedColorSpace::DisplayP3;
    case BitmapColorTag::AdobeRGB1998: return CLVSupportedColorSpace::AdobeRGB1998;
    case BitmapColorTag::DeviceCMYK: return CLVSupportedColorSpace::CMYK;
    case BitmapColorTag::Other: return CLVSupportedColorSpace::None;
    }
    return CLVSupportedColorSpace::None;
}

CLVSupportedColorSpace clvSupportedColorSpace(const ImageValue &image)
{
    // The search ends at the first bitmap, whatever its code; PDF pages before it are passed over.
    for (const ImageRepresentation &representation : image.representations()) {
        if (const auto *bitmap = std::get_if<BitmapImageRep>(&representation))
            return clvSupportedColorSpaceOfBitmap(*bitmap);
    }
    return CLVSupportedColorSpace::None;
}

} // namespace velloran
