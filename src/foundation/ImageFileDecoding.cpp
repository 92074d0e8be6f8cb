// The decoder proper: the kind of the data, the caps, and each kind's decoder.
#include "foundation/ArchivedImage.h"

#include "foundation/DrawingReadBudget.h"
#include "foundation/ImageFileDecoders_p.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>

#include <array>
#include <cstring>
#include <string_view>

namespace velloran {

namespace {

using namespace std::string_view_literals;

struct ImageSignature {
    qsizetype offset;
    std::string_view bytes;
    ImageFileKind kind;
};

// In the order in which the program's file-type detection tests them: the first that holds decides.
constexpr std::array kImageSignatures{
    ImageSignature{0, "\xFF\xD8\xFF"sv, ImageFileKind::JPEG},
    ImageSignature{0, "\x89PNG\r\n\x1A\n"sv, ImageFileKind::PNG},
    ImageSignature{0, "BM"sv, ImageFileKind::BMP},
    ImageSignature{0, "%PDF"sv, ImageFileKind::PDF},
    ImageSignature{0, "%!PS"sv, ImageFileKind::PostScript},
    ImageSignature{0, "II*\0"sv, ImageFileKind::TIFF},
    ImageSignature{0, "MM\0*"sv, ImageFileKind::TIFF},
    ImageSignature{0, "GIF87a"sv, ImageFileKind::GIF},
    ImageSignature{0, "GIF89a"sv, ImageFileKind::GIF},
    ImageSignature{0, "\x04\x0bstre"sv, ImageFileKind::Typedstream},
    ImageSignature{4, "ftyp"sv, ImageFileKind::HEIC},
};

// Qt names the recorded orientations by what undoes them; these are the stored numbers.
int orientationOfTransformation(QImageIOHandler::Transformations transformation)
{
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationFlipAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

} // namespace

ImageFileKind imageFileKindOfData(QByteArrayView data)
{
    if (data.size() < 8)
        return ImageFileKind::Unknown;
    for (const ImageSignature &signature : kImageSignatures) {
        if (std::memcmp(data.data() + signature.offset, signature.bytes.data(), signature.bytes.size()) == 0)
            return signature.kind;
    }
    return ImageFileKind::Unknown;
}

QString imagedecode::admitPixels(qint64 width, qint64 height, qint64 bytesPerPixel, int frames,
                                 const ImageDecodeLimits &limits)
{
    if (width <= 0 || height <= 0)
        return QStringLiteral("The picture's header gives no size.");
    if (width > limits.maxSide || height > limits.maxSide || width * height > limits.maxPixels)
        return QStringLiteral("The picture of %1 × %2 pixels is larger than the program reads.").arg(width).arg(height);
    const qint64 bytes = width * height * bytesPerPixel * std::max(frames, 1);
    if (bytes > qint64(limits.allocationLimitMegabytes) * 1024 * 1024)
        return QStringLiteral("The picture of %1 × %2 pixels needs more memory than the program gives one picture.")
            .arg(width)
            .arg(height);
    if (limits.budget && !limits.budget->take(std::uint64_t(bytes)))
        return QStringLiteral("The picture of %1 × %2 pixels is more than this drawing may hold.").arg(width).arg(height);
    return {};
}

ImageFileDecodeResult imagedecode::decodeWithQt(QByteArrayView bytes, ImageFileKind kind,
                                                const ImageDecodeLimits &limits)
{
    QByteArray data = bytes.toByteArray();
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("The picture could not be read.")};
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(limits.allocationLimitMegabytes);
    const QSize size = reader.size();
    if (!size.isValid())
        return {std::nullopt, reader.canRead() ? QStringLiteral("The picture's header gives no size.")
                                               : QStringLiteral("The data holds no picture the program reads.")};
    const int frames = std::max(1, reader.imageCount());
    if (QString refused = admitPixels(size.width(), size.height(), 4, frames, limits); !refused.isEmpty())
        return {std::nullopt, refused};
    const int orientation = orientationOfTransformation(reader.transformation());
    std::vector<BitmapFrame> all;
    BitmapImageRep first;
    do {
        QImage image;
        if (!reader.read(&image) || image.isNull()) {
            if (all.empty())
                return {std::nullopt, QStringLiteral("The picture is damaged or cut short: %1").arg(reader.errorString())};
            break;
        }
        if (image.size() != size)
            image = image.copy(QRect(QPoint(0, 0), size));
        BitmapImageRep bitmap = BitmapImageRep::fromQImage(image);
        if (all.empty())
            first = bitmap;
        else if (bitmap.layout() != first.layout() || bitmap.bytesPerRow() != first.bytesPerRow() ||
                 bitmap.bitsPerSample() != first.bitsPerSample())
            bitmap = BitmapImageRep::fromQImage(image.convertToFormat(first.toQImage().format()));
        if (bitmap.layout() != first.layout() || bitmap.bytesPerRow() != first.bytesPerRow())
            break;
        all.push_back({bitmap.samples(), reader.nextImageDelay() / 1000.0});
    } while (kind == ImageFileKind::GIF && reader.jumpToNextImage());
    if (all.size() > 1) {
        std::optional<BitmapImageRep> animated =
            BitmapImageRep::makeAnimated(first.pixelsWide(), first.pixelsHigh(), first.layout(), first.bitsPerSample(),
                                         first.bytesPerRow(), std::move(all), first.colorTag(), first.iccProfile());
        if (animated)
            first = *animated;
    }
    return {DecodedImageFile{first, kind == ImageFileKind::TIFF || kind == ImageFileKind::JPEG ? orientation : 0, kind},
            {}};
}

ImageFileDecodeResult decodeImageFile(QByteArrayView bytes, const ImageDecodeLimits &limits)
{
    if (bytes.size() > kImageMaximumEncodedBytes)
        return {std::nullopt, QStringLiteral("The picture's file is larger than the program reads.")};
    const ImageFileKind kind = imageFileKindOfData(bytes);
    switch (kind) {
    case ImageFileKind::PostScript:
        return {std::nullopt, QStringLiteral("PostScript pictures are not read.")};
    case ImageFileKind::Typedstream:
        return {std::nullopt, QStringLiteral("The data is an archive, not a picture file.")};
    default:
        break;
    }
    ImageFileDecodeResult result = imagedecode::decodeWithQt(bytes, kind, limits);
    if (result.image)
        result.image->kind = kind;
    return result;
}

int imageOrientationOfData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return 1;
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    if (!reader.canRead() || !reader.size().isValid())
        return 1;
    return orientationOfTransformation(reader.transformation());
}

bool dataIsJpeg(QByteArrayView data)
{
    return data.size() >= 3 && quint8(data[0]) == 0xFF && quint8(data[1]) == 0xD8 && quint8(data[2]) == 0xFF;
}

std::optional<QImage> imageWithData(const QByteArray &data)
{
    ImageFileDecodeResult decoded = decodeImageFile(data);
    if (!decoded.image)
        return std::nullopt;
    QImage image = decoded.image->bitmap.toQImage();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace velloran
