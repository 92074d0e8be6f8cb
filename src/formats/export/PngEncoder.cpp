#include "formats/export/PngEncoder.h"

#include "formats/export/PngImageData.h"

#include <QtEndian>

#include <algorithm>

#include <png.h>
#include <zlib.h>

namespace velloran {

namespace {

void pngAppendBytesTo(QByteArray &out, const char *data, std::size_t length)
{
    // A large file comes in pieces: room is doubled ahead of them, so the file is not moved
    // again and again as it grows.
    const qsizetype needed = out.size() + qsizetype(length);
    if (needed > out.capacity())
        out.reserve(std::max(needed, 2 * out.capacity()));
    out.append(data, qsizetype(length));
}

void pngAppendBytes(png_structp png, png_bytep data, std::size_t length)
{
    pngAppendBytesTo(*static_cast<QByteArray *>(png_get_io_ptr(png)), reinterpret_cast<const char *>(data), length);
}

void pngNoFlush(png_structp) {}

// libpng's own handlers print to the terminal; a refused export is reported by its caller.
[[noreturn]] void pngFail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void pngIgnoreWarning(png_structp, png_const_charp) {}

int pngColorType(PngSamples samples)
{
    switch (samples) {
    case PngSamples::Gray:
        return PNG_COLOR_TYPE_GRAY;
    case PngSamples::RGBA:
        return PNG_COLOR_TYPE_RGB_ALPHA;
    case PngSamples::RGB:
        break;
    }
    return PNG_COLOR_TYPE_RGB;
}

// Every libpng call sits in this one function, behind its setjmp: a libpng error jumps back
// here, past no C++ object that needs its destructor run. libpng writes the signature and the
// chunks before the image data; the image data and the end are ours.
bool pngWriteHeader(png_structp png, png_infop info, const PngLayout &layout, QByteArray *out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, pngAppendBytes, pngNoFlush);
    // libpng guards against pictures of more than a million pixels a side, which a long drawing
    // passes (a PDF of a hundred pages); the format holds 2^31 - 1.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth, pngColorType(layout.samples),
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (!layout.iccProfile.isEmpty()) {
        png_set_iCCP(png, info, layout.iccName.constData(), PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(layout.iccProfile.constData()), png_uint_32(layout.iccProfile.size()));
    }
    if (layout.dotsPerMeter > 0)
        png_set_pHYs(png, info, png_uint_32(layout.dotsPerMeter), png_uint_32(layout.dotsPerMeter), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    return true;
}

// A chunk: its length, type, data and the CRC of type and data.
void pngAppendChunk(QByteArray &out, const char (&type)[5], const QByteArray &data)
{
    char word[4];
    qToBigEndian<std::uint32_t>(std::uint32_t(data.size()), word);
    pngAppendBytesTo(out, word, 4);
    pngAppendBytesTo(out, type, 4);
    pngAppendBytesTo(out, data.constData(), std::size_t(data.size()));
    uLong crc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(type), 4);
    crc = crc32_z(crc, reinterpret_cast<const Bytef *>(data.constData()), std::size_t(data.size()));
    qToBigEndian<std::uint32_t>(std::uint32_t(crc), word);
    pngAppendBytesTo(out, word, 4);
}

} // namespace

std::optional<QByteArray> pngEncode(const PngLayout &layout, const PngStripSource &strips)
{
    if (layout.width <= 0 || layout.height <= 0 || (layout.bitDepth != 8 && layout.bitDepth != 16) || !strips)
        return std::nullopt;
    if (layout.rowsHaveFiller && layout.samples != PngSamples::RGB)
        return std::nullopt;
    if (!layout.iccProfile.isEmpty() && (layout.iccName.isEmpty() || layout.iccName.size() > 79))
        return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngIgnoreWarning);
    if (!png)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    QByteArray bytes;
    const bool header = pngWriteHeader(png, info, layout, &bytes);
    png_destroy_write_struct(&png, &info);
    if (!header)
        return std::nullopt;
    const bool data = pngWriteImageData(layout, strips, [&bytes](const QByteArray &piece) {
        pngAppendChunk(bytes, "IDAT", piece);
        return true;
    });
    if (!data)
        return std::nullopt;
    pngAppendChunk(bytes, "IEND", QByteArray());
    return bytes;
}

} // namespace velloran
