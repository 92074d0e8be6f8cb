#include "formats/export/PngEncoder.h"

#include <QSysInfo>

#include <algorithm>

#include <png.h>
#include <zlib.h>

namespace velloran {

namespace {

void pngAppendBytes(png_structp png, png_bytep data, std::size_t length)
{
    auto *out = static_cast<QByteArray *>(png_get_io_ptr(png));
    // libpng hands a large file over in pieces of a few kilobytes: room is doubled ahead of them,
    // so the file is not moved again and again as it grows.
    const qsizetype needed = out->size() + qsizetype(length);
    if (needed > out->capacity())
        out->reserve(std::max(needed, 2 * out->capacity()));
    out->append(reinterpret_cast<const char *>(data), qsizetype(length));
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
// here, past no C++ object that needs its destructor run.
bool pngWriteFile(png_structp png, png_infop info, const PngLayout &layout, const PngRowSource &rows, QByteArray *out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, pngAppendBytes, pngNoFlush);
    png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth, pngColorType(layout.samples),
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (!layout.iccProfile.isEmpty()) {
        png_set_iCCP(png, info, layout.iccName.constData(), PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(layout.iccProfile.constData()), png_uint_32(layout.iccProfile.size()));
    }
    if (layout.dotsPerMeter > 0)
        png_set_pHYs(png, info, png_uint_32(layout.dotsPerMeter), png_uint_32(layout.dotsPerMeter), PNG_RESOLUTION_METER);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    if (layout.rowsHaveFiller)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    if (layout.bitDepth == 16 && QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        png_set_swap(png);
    for (int y = 0; y < layout.height; ++y) {
        const std::uint8_t *row = rows(y);
        if (!row)
            return false;
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

std::optional<QByteArray> pngEncode(const PngLayout &layout, const PngRowSource &rows)
{
    if (layout.width <= 0 || layout.height <= 0 || (layout.bitDepth != 8 && layout.bitDepth != 16) || !rows)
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
    const bool written = pngWriteFile(png, info, layout, rows, &bytes);
    png_destroy_write_struct(&png, &info);
    if (!written)
        return std::nullopt;
    return bytes;
}

} // namespace velloran
