// TIFF through libtiff: strips or tiles, packed or planar samples (planes meshed here), 8 and
// 16-bit grey, RGB and CMYK kept as stored, associated alpha divided out; every other layout
// (palettes, YCbCr, samples of other sizes) read as RGBA. libtiff never allocates more than the
// allocation cap in one piece, whatever a hostile file's tags claim. libtiff is opened at the
// first TIFF picture; without it every TIFF picture is refused, saying why.
#include "foundation/ImageFileDecoders_p.h"
#include "foundation/TiffLibrary.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace velloran {

namespace {

// Decodes a TIFF held in memory into a packed bitmap, with libtiff reading through callbacks that
// move a cursor over the caller's bytes. decodeTiff reads the tags, admits the size and picks a
// layout. Pictures with a layout of their own are read strip by strip or tile by tile, and
// placeBlock copies each block into place; the others go through readAsRgba. Associated alpha is
// divided out last, once all samples of a pixel are together. The first error libtiff reports is
// kept in a string that refusals append to their own text.
struct TiffInput {
    const char *data;
    toff_t size;
    // Offset of the next read. A seek may leave it beyond size, and tiffRead then gives no bytes.
    toff_t at = 0;
};

// Gives fewer bytes than asked at the end of the data: with size 100 and at 90, a request for 20
// returns 10 and leaves at on 100.
tmsize_t tiffRead(thandle_t handle, void *out, tmsize_t count)
{
    auto *input = static_cast<TiffInput *>(handle);
    // This also keeps the subtraction below from wrapping, as both offsets are unsigned.
    if (count < 0 || input->at >= input->size)
        return 0;
    const toff_t n = std::min<toff_t>(toff_t(count), input->size - input->at);
    std::memcpy(out, input->data + input->at, std::size_t(n));
    input->at += n;
    return tmsize_t(n);
}

// libtiff demands a write callback even for a file opened for reading; this one reports that
// nothing was written.
tmsize_t tiffWrite(thandle_t, void *, tmsize_t) { return 0; }

// Offsets are unsigned, so a negative one arrives wrapped and the addition wraps back: SEEK_END
// with -8 lands on size - 8. The position is not held within the data; tiffRead does that check.
toff_t tiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto *input = static_cast<TiffInput *>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = input->at;
    else if (whence == SEEK_END)
        base = input->size;
    input->at = base + offset;
    return input->at;
}

// The bytes belong to the caller, so closing has nothing to release.
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t handle) { return static_cast<TiffInput *>(handle)->size; }

// Keeps the first message only, so a later error cannot replace it. Text beyond 255 characters is
// cut by vsnprintf, which still ends it with a zero. Returning 1 tells libtiff the error is
// handled, so its global handler is not called.
int tiffKeepError(TIFF *, void *userData, const char *, const char *format, va_list arguments)
{
    auto *message = static_cast<QString *>(userData);
    if (message->isEmpty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, arguments);
        *message = QString::fromLocal8Bit(text);
    }
    return 1;
}

// Returning 1 marks the warning as handled, which keeps it from the global handler.
int tiffIgnoreWarning(TIFF *, void *, const char *, const char *, va_list) { return 1; }

// Closes through the same function table that opened the file, so the table must outlive the
// handle.
struct TiffCloser {
    const TiffFunctions *lib;
    void operator()(TIFF *tiff) const { lib->TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

ImageFileDecodeResult refusal(const QString &why, const QString &library)
{
    return {std::nullopt, library.isEmpty() ? why : why + QStringLiteral(": ") + library};
}

// Turns colour that was multiplied by alpha back into plain colour, in place; alpha must be the
// last of the samples. The quotient is rounded: with 8 bits, colour 64 under alpha 128 gives (64 *
// 255 + 64) / 128 = 128.
template <typename Sample>
void divideOutAlpha(Sample *pixels, qsizetype count, int samples)
{
    constexpr std::uint32_t kFull = sizeof(Sample) == 1 ? 255 : 65535;
    for (qsizetype i = 0; i < count; ++i, pixels += samples) {
        const std::uint32_t alpha = pixels[samples - 1];
        for (int c = 0; c < samples - 1; ++c) {
            // Alpha 0 yields black instead of a division by zero. At 16 bits the largest sum,
            // 65535 * 65535 + 32767, still fits 32 bits.
            const std::uint32_t value = alpha == 0 ? 0 : (std::uint32_t(pixels[c]) * kFull + alpha / 2) / alpha;
            // Colour greater than its alpha would pass full scale: 200 under alpha 100 gives 510,
            // which is held to 255.
            pixels[c] = Sample(std::min(value, kFull));
        }
    }
}

// Any layout libtiff can turn into RGBA, 8 bits a sample, rows top first as stored.
ImageFileDecodeResult readAsRgba(const TiffFunctions &lib, TIFF *tiff, std::uint32_t width, std::uint32_t height, int orientation,
                                 bool associated, const ImageDecodeLimits &limits, QString &message)
{
    // Counts 4 bytes a pixel, the size of the RGBA result, whatever the file's own samples take.
    if (QString refused = imagedecode::admitPixels(width, height, 4, 1, limits); !refused.isEmpty())
        return {std::nullopt, refused};
    QByteArray samples(qsizetype(width) * height * 4, Qt::Uninitialized);
    // Asked for in the file's own row order, libtiff reverses no rows.
    const int requested = orientation >= 1 && orientation <= 4 ? orientation : ORIENTATION_TOPLEFT;
    if (!lib.TIFFReadRGBAImageOriented(tiff, width, height, reinterpret_cast<std::uint32_t *>(samples.data()), requested, 0))
        return refusal(QStringLiteral("The TIFF picture is damaged or cut short"), message);
    // Each pixel is a word of red in its low byte to alpha in its high byte.
    auto *at = reinterpret_cast<std::uint8_t *>(samples.data());
    // Rewrites each word as the bytes R, G, B, A, so the result is the same on machines of either
    // byte order. 0x80FF4020 becomes 20, 40, FF, 80 in hexadecimal. The word is copied out first
    // because its own four bytes are overwritten.
    for (qsizetype i = 0; i < qsizetype(width) * height; ++i, at += 4) {
        std::uint32_t word;
        std::memcpy(&word, at, 4);
        at[0] = std::uint8_t(TIFFGetR(word));
        at[1] = std::uint8_t(TIFFGetG(word));
        at[2] = std::uint8_t(TIFFGetB(word));
        at[3] = std::uint8_t(TIFFGetA(word));
    }
    if (associated)
        divideOutAlpha(reinterpret_cast<std::uint8_t *>(samples.data()), qsizetype(width) * height, 4);
    std::optional<BitmapImageRep> bitmap = BitmapImageRep::make(int(width), int(height), BitmapLayout::RGBA32, 8, 0,
                                                                std::move(samples), BitmapColorTag::CalibratedRGB);
    if (!bitmap)
        return {std::nullopt, QStringLiteral("The TIFF picture's samples do not fit its size.")};
    return {DecodedImageFile{std::move(*bitmap), orientation, ImageFileKind::TIFF}, {}};
}

// Copies one decoded block (a strip or a tile of one plane or of all samples) into the packed
// picture; `plane` is the sample a planar block holds, -1 for packed blocks.
void placeBlock(const std::uint8_t *block, std::uint32_t blockWidth, std::uint32_t blockHeight, std::uint32_t left,
                std::uint32_t top, int plane, int samples, int sampleBytes, std::uint32_t width, std::uint32_t height,
                std::uint8_t *picture)
{
    const qsizetype pixelBytes = qsizetype(samples) * sampleBytes;
    const qsizetype pictureRow = qsizetype(width) * pixelBytes;
    // Blocks at the right and bottom edges reach past the picture and are clipped: for width 100
    // and a 64-wide tile at left 64, 36 pixels are copied. left and top must lie inside the
    // picture, or these unsigned subtractions wrap.
    const std::uint32_t across = std::min(blockWidth, width - left);
    const std::uint32_t down = std::min(blockHeight, height - top);
    for (std::uint32_t y = 0; y < down; ++y) {
        std::uint8_t *to = picture + qsizetype(top + y) * pictureRow + qsizetype(left) * pixelBytes;
        if (plane < 0) {
            // The source steps by the full block width, although only the clipped part is copied;
            // otherwise the rows of an edge tile would slip sideways.
            std::memcpy(to, block + qsizetype(y) * blockWidth * pixelBytes, std::size_t(across * pixelBytes));
            continue;
        }
        const std::uint8_t *from = block + qsizetype(y) * blockWidth * sampleBytes;
        // Starts at this plane's sample and then steps a whole pixel: plane 1 of an 8-bit RGB
        // picture fills bytes 1, 4, 7 and so on of the row. The other planes fill the gaps in
        // their own calls.
        to += qsizetype(plane) * sampleBytes;
        for (std::uint32_t x = 0; x < across; ++x, from += sampleBytes, to += pixelBytes)
            std::memcpy(to, from, std::size_t(sampleBytes));
    }
}

} // namespace

ImageFileDecodeResult imagedecode::decodeTiff(QByteArrayView bytes, const ImageDecodeLimits &limits)
{
    QString missing;
    const TiffFunctions *functions = tiffFunctions(&missing);
    if (!functions)
        return {std::nullopt, tiffLibraryMissingText(missing)};
    const TiffFunctions &lib = *functions;
    // The open file holds plain pointers to input and message. Both are declared before the
    // handle, so they are still alive when it closes.
    TiffInput input{bytes.data(), toff_t(bytes.size())};
    QString message;
    TIFFOpenOptions *options = lib.TIFFOpenOptionsAlloc();
    if (!options)
        return {std::nullopt, QStringLiteral("The TIFF reader could not start.")};
    lib.TIFFOpenOptionsSetErrorHandlerExtR(options, tiffKeepError, &message);
    lib.TIFFOpenOptionsSetWarningHandlerExtR(options, tiffIgnoreWarning, nullptr);
    // The cap is set in the options because opening already reads the first directory and
    // allocates for it. The value is in bytes: 256 megabytes become 268435456.
    lib.TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(limits.allocationLimitMegabytes) * 1024 * 1024);
    // In the mode, r opens for reading and m turns memory mapping off, which is why the two
    // mapping callbacks can be null.
    const TiffHandle tiff(lib.TIFFClientOpenExt("picture", "rm", &input, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize,
                                            nullptr, nullptr, options),
                          TiffCloser{&lib});
    // Freed before the handle is tested, so that both outcomes release the options; libtiff no
    // longer needs them once the open call returns.
    lib.TIFFOpenOptionsFree(options);
    if (!tiff)
        return refusal(QStringLiteral("The TIFF picture's header cannot be read"), message);

    std::uint32_t width = 0, height = 0;
    // TIFFGetField is variadic and writes through the pointers unchecked, so each variable must
    // have exactly its tag's width: 32 bits for the sizes, 16 for these.
    std::uint16_t bits = 1, samples = 1, photometric = 0, planar = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT;
    std::uint16_t orientation = 0, inkSet = INKSET_CMYK;
    lib.TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    lib.TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    lib.TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    lib.TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    lib.TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
    lib.TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLEFORMAT, &format);
    lib.TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_INKSET, &inkSet);
    // This tag has no default, and 0 is a real value of it (white is zero), so its presence is
    // remembered separately.
    const bool hasPhotometric = lib.TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    // Asked for without the default, so that a file with no orientation tag gives 0 and not
    // top-left.
    if (!lib.TIFFGetField(tiff.get(), TIFFTAG_ORIENTATION, &orientation))
        orientation = 0;
    std::uint16_t extraCount = 0;
    std::uint16_t *extraKinds = nullptr;
    lib.TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds);
    // Only the first extra sample's kind is looked at. The array belongs to libtiff and is not
    // freed here.
    const std::uint16_t extra = extraCount > 0 && extraKinds ? extraKinds[0] : EXTRASAMPLE_UNSPECIFIED;
    QByteArray profile;
    std::uint32_t profileSize = 0;
    void *profileData = nullptr;
    // libtiff owns the profile's memory until the file is closed, hence the copy.
    if (lib.TIFFGetField(tiff.get(), TIFFTAG_ICCPROFILE, &profileSize, &profileData) && profileData)
        profile = QByteArray(static_cast<const char *>(profileData), qsizetype(profileSize));

    if (width == 0 || height == 0)
        return refusal(QStringLiteral("The TIFF picture's header gives no size"), message);
    // A first check at one byte a pixel, before the layout is known. Both routes below check again
    // with their real bytes per pixel.
    if (QString refused = admitPixels(width, height, 1, 1, {limits.maxPixels, limits.maxSide, nullptr, limits.allocationLimitMegabytes});
        !refused.isEmpty())
        return {std::nullopt, refused};

    // The layouts kept as stored.
    std::optional<BitmapLayout> layout;
    // Number of colour samples without extras. The 1 also covers kinds that are not kept as
    // stored, which the condition below turns away.
    const int base = photometric == PHOTOMETRIC_RGB ? 3 : photometric == PHOTOMETRIC_SEPARATED ? 4 : 1;
    // Grey where white is zero does not count as grey here and goes through readAsRgba.
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK;
    const bool oneExtra = samples == base + 1 && extraCount == 1;
    if (hasPhotometric && (bits == 8 || bits == 16) && format == SAMPLEFORMAT_UINT &&
        (grey || photometric == PHOTOMETRIC_RGB || (photometric == PHOTOMETRIC_SEPARATED && inkSet == INKSET_CMYK))) {
        // Three samples of RGB give RGB24. A fourth gives RGBX32 when its kind is unspecified and
        // RGBA32 when it is stated. With grey or CMYK, a single extra sample is taken as alpha
        // whatever its kind. RGB with five samples gets no layout and is read as RGBA.
        if (samples == base)
            layout = grey ? BitmapLayout::Gray8 : base == 3 ? BitmapLayout::RGB24 : BitmapLayout::CMYK32;
        else if (oneExtra && base == 3 && extra == EXTRASAMPLE_UNSPECIFIED)
            layout = BitmapLayout::RGBX32;
        else if (oneExtra)
            layout = grey ? BitmapLayout::GrayAlpha16 : base == 3 ? BitmapLayout::RGBA32 : BitmapLayout::CMYKA40;
    }
    const bool associated = extra == EXTRASAMPLE_ASSOCALPHA;
    if (!layout)
        return readAsRgba(lib, tiff.get(), width, height, orientation, associated && photometric != PHOTOMETRIC_SEPARATED,
                          limits, message);

    // bits is 8 or 16 once a layout is set, so this is 1 or 2.
    const int sampleBytes = bits / 8;
    if (QString refused = admitPixels(width, height, qint64(samples) * sampleBytes, 1, limits); !refused.isEmpty())
        return {std::nullopt, refused};
    const qsizetype rowBytes = qsizetype(width) * samples * sampleBytes;
    QByteArray picture(rowBytes * height, Qt::Uninitialized);
    auto *pixels = reinterpret_cast<std::uint8_t *>(picture.data());
    // With one sample a pixel both arrangements are the same, so such a file takes the packed
    // path.
    const bool separate = planar == PLANARCONFIG_SEPARATE && samples > 1;
    const int planes = separate ? samples : 1;
    // For separate planes this is the size of a block of one plane, for packed samples that of a
    // block of all of them.
    const tmsize_t blockSize = lib.TIFFIsTiled(tiff.get()) ? lib.TIFFTileSize(tiff.get()) : lib.TIFFStripSize(tiff.get());
    if (blockSize <= 0)
        return refusal(QStringLiteral("The TIFF picture's blocks cannot be read"), message);
    // One buffer serves every block. Its size follows the file's tags and can exceed the
    // picture's, so a failed allocation is turned into a refusal instead of an exception.
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[std::size_t(blockSize)]);
    if (!block)
        return {std::nullopt, QStringLiteral("The TIFF picture needs more memory than is free.")};
    // Captures by reference, so the refusal carries whatever message libtiff has left by the time
    // it is called.
    const auto cutShort = [&] { return refusal(QStringLiteral("The TIFF picture is damaged or cut short"), message); };
    if (lib.TIFFIsTiled(tiff.get())) {
        std::uint32_t tileWidth = 0, tileHeight = 0;
        lib.TIFFGetField(tiff.get(), TIFFTAG_TILEWIDTH, &tileWidth);
        lib.TIFFGetField(tiff.get(), TIFFTAG_TILELENGTH, &tileHeight);
        // A zero side would keep the loops below from advancing. The product is what placeBlock
        // may read from the buffer: a packed 256 by 256 tile of 8-bit RGB needs 196608 bytes.
        if (tileWidth == 0 || tileHeight == 0 ||
            qint64(tileWidth) * tileHeight * (separate ? 1 : samples) * sampleBytes > blockSize)
            return cutShort();
        for (int plane = 0; plane < planes; ++plane) {
            for (std::uint32_t top = 0; top < height; top += tileHeight) {
                for (std::uint32_t left = 0; left < width; left += tileWidth) {
                    const ttile_t tile = lib.TIFFComputeTile(tiff.get(), left, top, 0, tsample_t(plane));
                    // Edge tiles are stored at full size, padding included; placeBlock leaves the
                    // padding out.
                    if (lib.TIFFReadEncodedTile(tiff.get(), tile, block.get(), blockSize) < 0)
                        return cutShort();
                    placeBlock(block.get(), tileWidth, tileHeight, left, top, separate ? plane : -1, samples,
                               sampleBytes, width, height, pixels);
                }
            }
        }
    } else {
        std::uint32_t rowsPerStrip = height;
        lib.TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        // Without the tag, libtiff's default is the largest 32-bit number, meaning a single strip;
        // for a height of 600 it becomes 600. The lower bound of 1 keeps the loop moving.
        rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, height);
        if (qint64(rowsPerStrip) * width * (separate ? 1 : samples) * sampleBytes > blockSize)
            return cutShort();
        for (int plane = 0; plane < planes; ++plane) {
            for (std::uint32_t top = 0; top < height; top += rowsPerStrip) {
                const tstrip_t strip = lib.TIFFComputeStrip(tiff.get(), top, tsample_t(plane));
                const tmsize_t read = lib.TIFFReadEncodedStrip(tiff.get(), strip, block.get(), blockSize);
                // The last strip may be shorter: height 100 with 32 rows a strip starts strips at
                // 0, 32, 64 and 96, and the last holds 4 rows.
                const std::uint32_t rows = std::min(rowsPerStrip, height - top);
                // A short strip is refused because the rest of the buffer would still hold earlier
                // data. The -1 of a failed read is caught by the same comparison.
                if (read < tmsize_t(qint64(rows) * width * (separate ? 1 : samples) * sampleBytes))
                    return cutShort();
                placeBlock(block.get(), width, rows, 0, top, separate ? plane : -1, samples, sampleBytes, width, height,
                           pixels);
            }
        }
    }
    // Waits until every plane is in place, since alpha comes in the last one. Without the layout
    // test, a picture with no alpha would have its last colour sample taken for it.
    if (associated && layoutHasAlpha(*layout)) {
        if (sampleBytes == 1)
            divideOutAlpha(pixels, qsizetype(width) * height, samples);
        else
            divideOutAlpha(reinterpret_cast<std::uint16_t *>(pixels), qsizetype(width) * height, samples);
    }
    // Only the RGB layouts take their tag from the profile; grey and CMYK get a fixed one, though
    // the profile is still handed on. This must come before the profile is moved away.
    const BitmapColorTag tag = *layout == BitmapLayout::RGB24 || *layout == BitmapLayout::RGBX32 || *layout == BitmapLayout::RGBA32
                                   ? (profile.isEmpty() ? BitmapColorTag::CalibratedRGB : tagOfRgbProfile(profile))
                                   : BitmapColorTag::SRGB;
    std::optional<BitmapImageRep> bitmap = BitmapImageRep::make(int(width), int(height), *layout, bits, rowBytes,
                                                                std::move(picture), tag, std::move(profile));
    if (!bitmap)
        return {std::nullopt, QStringLiteral("The TIFF picture's samples do not fit its size.")};
    // The rows stay as stored, and the orientation is passed along for the caller to apply.
    return {DecodedImageFile{std::move(*bitmap), orientation, ImageFileKind::TIFF}, {}};
}

} // namespace velloran
