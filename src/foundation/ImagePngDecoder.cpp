// PNG through libpng, so that grey, grey with alpha and 16-bit samples stay as stored: palettes
// become RGB (RGBA with transparency), samples below 8 bits become 8, and 16-bit words are put in
// the machine's order. The embedded ICC profile and the EXIF orientation are kept.
#include "foundation/ImageFileDecoders_p.h"

#include <png.h>

#include <QtEndian>

#include <csetjmp>
#include <cstring>

namespace velloran {

namespace {

// The most bytes deflate gives back for one byte it reads (a run of one byte, at its longest
// matches).
constexpr qint64 kDeflateMostBytesPerByte = 1032;

struct PngInput {
    const png_byte *data;
    png_size_t size;
    png_size_t at = 0;
};

struct PngFailure {
    QString message;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto *input = static_cast<PngInput *>(png_get_io_ptr(png));
    if (count > input->size - input->at)
        png_error(png, "the data ends inside the picture");
    std::memcpy(out, input->data + input->at, count);
    input->at += count;
}

void pngError(png_structp png, png_const_charp message)
{
    static_cast<PngFailure *>(png_get_error_ptr(png))->message = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// The orientation of an EXIF block (a TIFF header and its first directory); 0 when it has none.
int orientationOfExif(const png_byte *exif, png_uint_32 size)
{
    return imagedecode::orientationOfTiffHeader(QByteArrayView(reinterpret_cast<const char *>(exif), qsizetype(size)));
}

} // namespace

ImageFileDecodeResult imagedecode::decodePng(QByteArrayView bytes, const ImageDecodeLimits &limits)
{
    PngFailure failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, pngError, pngWarning);
    if (!png)
        return {std::nullopt, QStringLiteral("The PNG reader could not start.")};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {std::nullopt, QStringLiteral("The PNG reader could not start.")};
    }
    PngInput input{reinterpret_cast<const png_byte *>(bytes.data()), png_size_t(bytes.size())};
    // Declared before the jump point so that a failure frees what was allocated.
    QByteArray samples;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {std::nullopt, QStringLiteral("The PNG picture is damaged or cut short: %1").arg(failure.message)};
    }
    png_set_read_fn(png, &input, readPngBytes);
    const png_uint_32 side = png_uint_32(std::min<qint64>(limits.maxSide, PNG_USER_WIDTH_MAX));
    png_set_user_limits(png, side, side);
    png_set_chunk_malloc_max(png, png_alloc_size_t(limits.allocationLimitMegabytes) * 1024 * 1024);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth < 8)
        png_set_packing(png);
    if (depth == 16 && QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        png_set_swap(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    const int bits = png_get_bit_depth(png, info);
    BitmapLayout layout = BitmapLayout::RGBA32;
    switch (channels) {
    case 1: layout = BitmapLayout::Gray8; break;
    case 2: layout = BitmapLayout::GrayAlpha16; break;
    case 3: layout = BitmapLayout::RGB24; break;
    default: layout = BitmapLayout::RGBA32; break;
    }
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    // What the file can hold, before anything is allocated: every row is its samples and a
    // filter byte, and deflate makes at most kDeflateMostBytesPerByte of one byte, so a header
    // that declares more than its file's bytes can give is damaged (or made to exhaust memory).
    if ((qint64(rowBytes) + 1) * qint64(height) / kDeflateMostBytesPerByte > qint64(bytes.size())) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {std::nullopt, QStringLiteral("The PNG picture of %1 × %2 pixels needs more samples than its %3 bytes can "
                                             "hold: the file is damaged or cut short.")
                                  .arg(width)
                                  .arg(height)
                                  .arg(bytes.size())};
    }
    if (QString refused = admitPixels(width, height, qint64(channels) * (bits / 8), 1, limits); !refused.isEmpty()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {std::nullopt, refused};
    }
    samples = QByteArray(qsizetype(rowBytes) * height, Qt::Uninitialized);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(samples.data()) + qsizetype(y) * qsizetype(rowBytes);
    png_read_image(png, rows.data());
    png_read_end(png, info);

    QByteArray profile;
    png_charp profileName = nullptr;
    int compression = 0;
    png_bytep profileData = nullptr;
    png_uint_32 profileSize = 0;
    if (png_get_iCCP(png, info, &profileName, &compression, &profileData, &profileSize) && profileData)
        profile = QByteArray(reinterpret_cast<const char *>(profileData), qsizetype(profileSize));
    int orientation = 0;
#ifdef PNG_eXIf_SUPPORTED
    png_bytep exif = nullptr;
    png_uint_32 exifSize = 0;
    if (png_get_eXIf_1(png, info, &exifSize, &exif) && exif)
        orientation = orientationOfExif(exif, exifSize);
#endif
    bool srgb = png_get_valid(png, info, PNG_INFO_sRGB);
    png_destroy_read_struct(&png, &info, nullptr);

    const BitmapColorTag tag = channels <= 2 ? BitmapColorTag::Gray
                               : srgb                ? BitmapColorTag::SRGB
                               : profile.isEmpty()   ? BitmapColorTag::CalibratedRGB
                                                     : imagedecode::tagOfRgbProfile(profile);
    std::optional<BitmapImageRep> bitmap = BitmapImageRep::make(int(width), int(height), layout, bits, qsizetype(rowBytes),
                                                                std::move(samples), tag, std::move(profile));
    if (!bitmap)
        return {std::nullopt, QStringLiteral("The PNG picture's samples do not fit its size.")};
    return {DecodedImageFile{std::move(*bitmap), orientation, ImageFileKind::PNG}, {}};
}

} // namespace velloran
