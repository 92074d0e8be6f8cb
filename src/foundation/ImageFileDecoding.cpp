// The decoder proper: the kind of the data, the caps, and each kind's decoder.
#include "foundation/ArchivedImage.h"

#include "foundation/DrawingReadBudget.h"
#include "foundation/ImageFileDecoders_p.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageIOHandler>
#include <QImageReader>

#include <array>
#include <cstring>
#include <string_view>

namespace velloran {

namespace {

using namespace std::string_view_literals;

// One row of the signature table. The bytes are a string_view made with the sv suffix because the
// TIFF signatures contain a NUL, at which a view built from a plain C string would end.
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
    // The flags are compared as an int because several of the cases are combinations of flags. No
    // transformation at all falls to the default and gives 1, the upright orientation.
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    // Orientation 5 stands up by a mirror top to bottom and a clockwise quarter turn (a mirror
    // about the leading diagonal), 7 by a mirror across and the same turn.
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

// Reads an unsigned number of 2 or 4 bytes in either byte order, without a bounds check, so
// callers make sure of the length first. Little-endian 2A 00 takes at[1] as the high byte and
// at[0] as the low one, which gives 42.
std::uint32_t readWord(const std::uint8_t *at, bool big, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t(at[big ? i : bytes - 1 - i]) << (8 * (bytes - 1 - i));
    return value;
}

// Qt's BMP reader leaves the rows a cut-short file lacks blank; an uncompressed file must hold
// every row its header promises.
bool bmpIsCutShort(QByteArrayView bytes)
{
    // The last field read below, the compression, ends at byte 34. A shorter file is not judged
    // here and is left to Qt's reader.
    if (bytes.size() < 34)
        return false;
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
    const std::uint32_t pixelsAt = readWord(data + 10, false, 4);
    const std::uint32_t headerSize = readWord(data + 14, false, 4);
    // Headers under 40 bytes lay out their fields differently, so the offsets below would read the
    // wrong values.
    if (headerSize < 40)
        return false;
    const std::int64_t width = std::int32_t(readWord(data + 18, false, 4));
    // A negative height marks rows stored top to bottom; only its size matters here. Widening
    // before std::abs keeps the most negative 32-bit value representable.
    const std::int64_t height = std::abs(std::int64_t(std::int32_t(readWord(data + 22, false, 4))));
    const std::uint32_t bits = readWord(data + 28, false, 2);
    const std::uint32_t compression = readWord(data + 30, false, 4);
    // Compressed rows have no fixed length, so the sum below could say nothing about them.
    if (compression != 0 && compression != 3)
        return false;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // is 4 words, hence 16 bytes for 15 bytes of pixels.
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    return std::int64_t(bytes.size()) < std::int64_t(pixelsAt) + stride * height;
}

// Qt's GIF reader shows what it has of a cut-short file; a whole file ends with its trailer byte
// (padding of zeros after it aside).
bool gifIsCutShort(QByteArrayView bytes)
{
    // Data ending in 3B 00 00 steps back over two zeros and finds the trailer. Data of nothing but
    // zeros reaches 0 and counts as cut short.
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\0')
        --end;
    return end == 0 || bytes[end - 1] != '\x3B';
}

} // namespace

int imagedecode::orientationOfTiffHeader(QByteArrayView block)
{
    const auto *data = reinterpret_cast<const std::uint8_t *>(block.data());
    const qsizetype size = block.size();
    if (size < 8)
        return 0;
    bool big = false;
    if (data[0] == 'M' && data[1] == 'M')
        big = true;
    else if (!(data[0] == 'I' && data[1] == 'I'))
        return 0;
    if (readWord(data + 2, big, 2) != 42)
        return 0;
    const std::uint32_t directory = readWord(data + 4, big, 4);
    // Leaves room for the two-byte entry count. The size is at least 8 by now, so the subtraction
    // cannot wrap.
    if (directory > std::uint64_t(size) - 2)
        return 0;
    const std::uint32_t entries = readWord(data + directory, big, 2);
    for (std::uint32_t i = 0; i < entries; ++i) {
        // Entries are 12 bytes each and follow the count: with the directory at 8 the first one
        // starts at 10 and needs a block of 22 bytes. The sum is done in 64 bits so that a large
        // offset cannot wrap around past the check below.
        const std::uint64_t entry = std::uint64_t(directory) + 2 + std::uint64_t(i) * 12;
        if (entry + 12 > std::uint64_t(size))
            return 0;
        if (readWord(data + entry, big, 2) != 274)
            continue;
        // A SHORT (type 3), one of it, held in the entry itself.
        if (readWord(data + entry + 2, big, 2) != 3 || readWord(data + entry + 4, big, 4) < 1)
            return 0;
        // A SHORT fills the first two bytes of the four-byte value field. Reading all four in a
        // big-endian block would turn orientation 6 into 393216.
        const std::uint32_t value = readWord(data + entry + 8, big, 2);
        return value >= 1 && value <= 8 ? int(value) : 0;
    }
    return 0;
}

BitmapColorTag imagedecode::tagOfRgbProfile(const QByteArray &profile)
{
    const QColorSpace space = QColorSpace::fromIccProfile(profile);
    // Bytes that Qt cannot parse as a profile get the same answer as a valid profile of some other
    // space.
    if (!space.isValid())
        return BitmapColorTag::CalibratedRGB;
    if (space == QColorSpace(QColorSpace::SRgb))
        return BitmapColorTag::SRGB;
    if (space == QColorSpace(QColorSpace::DisplayP3))
        return BitmapColorTag::DisplayP3;
    if (space == QColorSpace(QColorSpace::AdobeRgb))
        return BitmapColorTag::AdobeRGB1998;
    return BitmapColorTag::CalibratedRGB;
}

ImageFileKind imageFileKindOfData(QByteArrayView data)
{
    // This one test keeps every comparison below inside the data: the longest reach in the table
    // is 8 bytes, by the PNG signature and by "ftyp" at offset 4. A signature reaching further
    // needs a larger minimum here.
    if (data.size() < 8)
        return ImageFileKind::Unknown;
    for (const ImageSignature &signature : kImageSignatures) {
        if (std::memcmp(data.data() + signature.offset, signature.bytes.data(), signature.bytes.size()) == 0)
            return signature.kind;
    }
    return ImageFileKind::Unknown;
}

// More than a check: a picture that passes is charged to the budget, so call it once for each
// picture that will really be decoded. A refusal comes back as the text to show.
QString imagedecode::admitPixels(qint64 width, qint64 height, qint64 bytesPerPixel, int frames,
                                 const ImageDecodeLimits &limits)
{
    if (width <= 0 || height <= 0)
        return QStringLiteral("The picture's header gives no size.");
    // The sides are tested first, so the product is formed only from sides already within maxSide.
    if (width > limits.maxSide || height > limits.maxSide || width * height > limits.maxPixels)
        return QStringLiteral("The picture of %1 × %2 pixels is larger than the program reads.").arg(width).arg(height);
    const qint64 bytes = width * height * bytesPerPixel * std::max(frames, 1);
    if (bytes > qint64(limits.allocationLimitMegabytes) * 1024 * 1024)
        return QStringLiteral("The picture of %1 × %2 pixels needs more memory than the program gives one picture.")
            .arg(width)
            .arg(height);
    // The budget pays for the picture it is drawn from too: at least 32 bits a pixel.
    const qint64 charged = width * height * std::max<qint64>(bytesPerPixel, 4) * std::max(frames, 1);
    // Asked last, so that a picture refused by the caps above charges nothing. A gray picture of
    // 100 × 100 at one byte a pixel is held against the allocation limit as 10,000 bytes but
    // charged here as 40,000. Without a budget the caps alone decide.
    if (limits.budget && !limits.budget->take(std::uint64_t(charged)))
        return QStringLiteral("The picture of %1 × %2 pixels is more than this drawing may hold.").arg(width).arg(height);
    return {};
}

namespace {

// Frame delays as animations are shown: one of under 11 milliseconds (a file that asks for none,
// or for as fast as can be) shows for a tenth of a second.
double gifFrameSeconds(int milliseconds)
{
    constexpr int kShortestFrameMilliseconds = 11;
    constexpr double kShortFrameSeconds = 0.1;
    // A delay of 10 gives 0.1 seconds, 11 gives 0.011 and 40 gives 0.04.
    return milliseconds < kShortestFrameMilliseconds ? kShortFrameSeconds : milliseconds / 1000.0;
}

} // namespace

void imagedecode::tellReaderTheFormat(QImageReader &reader, ImageFileKind kind)
{
    const char *format = nullptr;
    switch (kind) {
    case ImageFileKind::JPEG: format = "jpeg"; break;
    case ImageFileKind::PNG: format = "png"; break;
    case ImageFileKind::TIFF: format = "tiff"; break;
    case ImageFileKind::GIF: format = "gif"; break;
    case ImageFileKind::BMP: format = "bmp"; break;
    // Kinds without a case leave before the setters below, so automatic detection stays on for
    // them.
    default: return;
    }
    reader.setFormat(format);
    // Told the format, Qt still asks every plug-in first unless it is told not to guess.
    reader.setAutoDetectImageFormat(false);
}

ImageFileDecodeResult imagedecode::decodeWithQt(QByteArrayView bytes, ImageFileKind kind,
                                                const ImageDecodeLimits &limits)
{
    // The buffer works on this array and the reader on the buffer, so the three are declared in
    // this order and destroyed in reverse.
    QByteArray data = bytes.toByteArray();
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("The picture could not be read.")};
    QImageReader reader(&buffer);
    tellReaderTheFormat(reader, kind);
    // Pixels are to come out as stored, not turned by a recorded orientation.
    reader.setAutoTransform(false);
    reader.setAllocationLimit(limits.allocationLimitMegabytes);
    const QSize size = reader.size();
    if (!size.isValid())
        return {std::nullopt, reader.canRead() ? QStringLiteral("The picture's header gives no size.")
                                               : QStringLiteral("The data holds no picture the program reads.")};
    // Qt answers 0 when a format cannot tell its number of images; that counts as one.
    const int frames = std::max(1, reader.imageCount());
    if (kind == ImageFileKind::GIF && gifIsCutShort(bytes))
        return {std::nullopt, QStringLiteral("The GIF picture is cut short: its data ends before its trailer.")};
    if (kind == ImageFileKind::BMP && bmpIsCutShort(bytes))
        return {std::nullopt, QStringLiteral("The BMP picture is cut short: its data ends before its pixels do.")};
    // Every frame counts against the caps; an animation beyond them keeps its first frame alone.
    bool firstFrameOnly = false;
    // Asks for 4 bytes a pixel for all frames, and on refusal once more for one frame. With a
    // limit of 256 megabytes, 100 frames of 1000 × 1000 need 400,000,000 bytes and are refused,
    // while the first frame's 4,000,000 fit. If one frame is too much as well, the first refusal
    // is reported.
    if (QString refused = admitPixels(size.width(), size.height(), 4, frames, limits); !refused.isEmpty()) {
        if (frames < 2 || !admitPixels(size.width(), size.height(), 4, 1, limits).isEmpty())
            return {std::nullopt, refused};
        firstFrameOnly = true;
    }
    const qint64 allocationLimit = qint64(limits.allocationLimitMegabytes) * 1024 * 1024;
    // Adds up the samples really decoded, whereas the admission above went by the announced size
    // and frame count.
    qint64 frameBytes = 0;
    std::vector<BitmapFrame> all;
    BitmapImageRep first;
    do {
        QImage image;
        if (!reader.read(&image) || image.isNull()) {
            // Damage in the first frame fails the picture; damage in a later one ends the loop and
            // keeps the frames read so far.
            if (all.empty())
                return {std::nullopt, QStringLiteral("The picture is damaged or cut short: %1").arg(reader.errorString())};
            break;
        }
        // Brings the frame to the announced size: copy() crops what is larger and fills what is
        // missing with zero pixels.
        if (image.size() != size)
            image = image.copy(QRect(QPoint(0, 0), size));
        BitmapImageRep bitmap = BitmapImageRep::fromQImage(image);
        if (all.empty())
            first = bitmap;
        else if (bitmap.layout() != first.layout() || bitmap.bytesPerRow() != first.bytesPerRow() ||
                 bitmap.bitsPerSample() != first.bitsPerSample())
            bitmap = BitmapImageRep::fromQImage(image.convertToFormat(first.toQImage().format()));
        // makeAnimated() below takes one layout and one row length for all frames. A frame that
        // still differs after the conversion ends the animation before it.
        if (bitmap.layout() != first.layout() || bitmap.bytesPerRow() != first.bytesPerRow())
            break;
        frameBytes += bitmap.samples().size();
        // An animation that outgrows the limit falls back to its first frame rather than stopping
        // midway.
        if (!all.empty() && frameBytes > allocationLimit) {
            all.resize(1);
            break;
        }
        // The delay belongs to the frame just read, so it is asked for after read().
        all.push_back({bitmap.samples(), gifFrameSeconds(reader.nextImageDelay())});
        // Each read moves on to the next frame; the GIF handler has no jump of its own.
    } while (!firstFrameOnly && kind == ImageFileKind::GIF && reader.canRead());
    // A single frame stays the plain bitmap, as does an animation that makeAnimated() turns down.
    if (all.size() > 1) {
        std::optional<BitmapImageRep> animated =
            BitmapImageRep::makeAnimated(first.pixelsWide(), first.pixelsHigh(), first.layout(), first.bitsPerSample(),
                                         first.bytesPerRow(), std::move(all), first.colorTag(), first.iccProfile());
        if (animated)
            first = *animated;
    }
    return {DecodedImageFile{first, 0, kind}, {}};
}

// Runs from the cheapest test to the dearest: the file's length, its signature, the kinds refused
// outright, and only then a decoder. The limits are handed on, since each decoder learns the pixel
// size for itself. Kinds without a decoder of their own, unknown data included, go to Qt.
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
    ImageFileDecodeResult result;
    switch (kind) {
    case ImageFileKind::PNG: result = imagedecode::decodePng(bytes, limits); break;
    case ImageFileKind::JPEG: result = imagedecode::decodeJpeg(bytes, limits); break;
    case ImageFileKind::TIFF: result = imagedecode::decodeTiff(bytes, limits); break;
    case ImageFileKind::HEIC: result = imagedecode::decodeHeif(bytes, limits); break;
    default: result = imagedecode::decodeWithQt(bytes, kind, limits); break;
    }
    // The kind found by signature has the last word, because imageWithData() decides by it whether
    // to turn the rows over.
    if (result.image)
        result.image->kind = kind;
    return result;
}

// Answers 1, upright, whenever nothing better is known: for other kinds, for data that cannot be
// read and for a header without a size.
int imageOrientationOfData(const QByteArray &data)
{
    const ImageFileKind kind = imageFileKindOfData(data);
    switch (kind) {
    case ImageFileKind::JPEG:
    case ImageFileKind::PNG:
    case ImageFileKind::TIFF: break;
    default: return 1;
    }
    // The header alone says it; no pixel is decoded.
    QBuffer buffer;
    // QBuffer takes new data only while closed, so this comes before open().
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return 1;
    QImageReader reader(&buffer);
    imagedecode::tellReaderTheFormat(reader, kind);
    reader.setAutoTransform(false);
    if (!reader.canRead() || !reader.size().isValid())
        return 1;
    return orientationOfTransformation(reader.transformation());
}

// Three bytes are enough here, whereas imageFileKindOfData() calls anything under 8 bytes unknown.
bool dataIsJpeg(QByteArrayView data)
{
    return data.size() >= 3 && quint8(data[0]) == 0xFF && quint8(data[1]) == 0xD8 && quint8(data[2]) == 0xFF;
}

// Orientation 4 is a picture stored upside down, and flip inverts the answer: orientation 1 gives
// false without flip and true with it, orientation 4 the other way round. Kinds outside the list
// give false whatever the arguments.
bool decodedRowsAreReversed(ImageFileKind kind, int orientation, bool flip)
{
    switch (kind) {
    case ImageFileKind::TIFF:
    case ImageFileKind::JPEG:
    case ImageFileKind::PNG:
    case ImageFileKind::HEIC: return flip ? orientation != 4 : orientation == 4;
    default: return false;
    }
}

// Built on the first call and kept, so the reference stays valid and later calls do not ask Qt
// again. The types with decoders of their own are added where Qt does not list them, without
// duplicates.
const QList<QByteArray> &readableImageMimeTypes()
{
    static const QList<QByteArray> types = [] {
        QList<QByteArray> all = QImageReader::supportedMimeTypes();
        for (const QByteArray &own : {QByteArray("image/png"), QByteArray("image/jpeg"), QByteArray("image/tiff"),
                                      QByteArray("image/heic"), QByteArray("image/heif")}) {
            if (!all.contains(own))
                all.append(own);
        }
        return all;
    }();
    return types;
}

std::optional<QImage> imageWithData(const QByteArray &data)
{
    ImageFileDecodeResult decoded = decodeImageFile(data);
    if (!decoded.image)
        return std::nullopt;
    BitmapImageRep bitmap = std::move(decoded.image->bitmap);
    // Only orientation 4 is put right here; a quarter turn such as 6 leaves the bitmap as the
    // decoder delivered it. The kind and orientation are separate members, so they can still be
    // read after the bitmap was moved out.
    if (decodedRowsAreReversed(decoded.image->kind, decoded.image->orientation, false)) {
        std::optional<BitmapImageRep> reversed = bitmap.flippedRows();
        if (!reversed)
            return std::nullopt;
        bitmap = std::move(*reversed);
    }
    QImage image = bitmap.toQImage();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace velloran
