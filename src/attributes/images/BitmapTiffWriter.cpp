/*
 * Encodes one bitmap as TIFF data held in memory. Both bitmap overloads end in tiffDataWithPixels:
 * the one taking a named space checks the model and looks up the profile, the one taking profile
 * bytes builds a pixel view, and the view is checked before libtiff sees it. Tags go in before the
 * rows, rows from the top one by one, then the directory, and the handle must close before the
 * stream's bytes are taken. A null bitmap, a bad view or a refused scanline ends in an empty byte
 * array.
 */
#include "attributes/images/BitmapTiffWriter.h"

#include "attributes/TiffMemoryStream.h"

#include <QtGlobal>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace velloran {

namespace {

int colourSamplesOfModel(BitmapColorModel model)
{
    switch (model) {
    case BitmapColorModel::Gray: return 1;
    case BitmapColorModel::RGB: return 3;
    case BitmapColorModel::CMYK: return 4;
    }
    return 0;
}

// Grey and CMYK are named and everything else counts as RGB, so a further RGB profile needs no
// change here while one of another model does.
BitmapColorModel modelOfProfile(ExportProfile profile)
{
    switch (profile) {
    case ExportProfile::GenericGray: return BitmapColorModel::Gray;
    case ExportProfile::GenericCMYK: return BitmapColorModel::CMYK;
    default: return BitmapColorModel::RGB;
    }
}

// Nothing of libtiff's reaches stderr: a failure shows as empty data.
int tiffWriterQuiet(TIFF *, void *, const char *, const char *, va_list)
{
    // A nonzero answer tells libtiff the message is dealt with, so it does not go on to the
    // process-wide handler.
    return 1;
}

// Carries the function table because libtiff is reached through pointers; unique_ptr skips the
// call for a null handle, so a failed open closes nothing.
struct TiffWriterCloser {
    const TiffFunctions *lib;
    void operator()(TIFF *tiff) const { lib->TIFFClose(tiff); }
};

TIFF *openTiffForWriting(const TiffFunctions &lib, TiffMemoryStream &stream)
{
    TIFFOpenOptions *options = lib.TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    lib.TIFFOpenOptionsSetErrorHandlerExtR(options, tiffWriterQuiet, nullptr);
    lib.TIFFOpenOptionsSetWarningHandlerExtR(options, tiffWriterQuiet, nullptr);
    // The file's byte order is the machine's, so 16-bit samples go in as they lie in memory.
    const char *mode = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "wl" : "wb";
    TIFF *tiff = openTiffMemoryStream(stream, "bitmap", mode, options);
    // The handle has taken over the handlers by now, so the options can go whether or not the open
    // succeeded.
    lib.TIFFOpenOptionsFree(options);
    return tiff;
}

} // namespace

BitmapAlphaInfo alphaInfoForBitmapRep(const BitmapImageRep &bitmap, bool alpha)
{
    const int bits = bitmap.bitsPerSample();
    if (bits != 8 && bits != 16)
        return BitmapAlphaInfo::None;
    // Alpha asked for wins over the layout. For three-sample RGB that makes the writer expect 3 +
    // 1 samples, find 3 and return empty data.
    if (alpha)
        return BitmapAlphaInfo::Last;
    switch (bitmap.layout()) {
    case BitmapLayout::GrayAlpha16: return BitmapAlphaInfo::Last;
    case BitmapLayout::RGBA32: return bits == 8 ? BitmapAlphaInfo::Last : BitmapAlphaInfo::NoneSkipLast;
    case BitmapLayout::RGBX32: return BitmapAlphaInfo::NoneSkipLast;
    default: return BitmapAlphaInfo::None;
    }
}

QByteArray tiffDataWithPixels(const TiffPixelsView &pixels, const QByteArray &iccProfile, double scale)
{
    const int bits = pixels.bitsPerSample;
    const int colourSamples = colourSamplesOfModel(pixels.model);
    // Two counts, because a skipped sample is in memory but not in the file: RGB with NoneSkipLast
    // has 3 written and 4 in memory, with Last 4 and 4, with None 3 and 3.
    const int writtenSamples = colourSamples + (pixels.alpha == BitmapAlphaInfo::Last ? 1 : 0);
    const int memorySamples = colourSamples + (pixels.alpha == BitmapAlphaInfo::None ? 0 : 1);
    if (!pixels.bytes || pixels.pixelsWide <= 0 || pixels.pixelsHigh <= 0 || (bits != 8 && bits != 16) ||
        pixels.samplesPerPixel != memorySamples || !(scale > 0) || !std::isfinite(scale))
        return {};
    const qsizetype bytesPerSample = bits / 8;
    const qsizetype pixelBytes = qsizetype(memorySamples) * bytesPerSample;
    if (pixels.bytesPerRow < qsizetype(pixels.pixelsWide) * pixelBytes)
        return {};
    // Every row must be inside the buffer, whatever its bytes per row claims.
    if (pixels.byteCount < 0 || pixels.bytesPerRow > pixels.byteCount / pixels.pixelsHigh)
        return {};

    // Without libtiff nothing is written, as for pixels it refuses.
    const TiffFunctions *functions = tiffFunctions();
    if (!functions)
        return {};
    const TiffFunctions &lib = *functions;
    TiffMemoryStream stream;
    stream.writable = true;
    {
        // The inner block ends the handle's life before stream.bytes is read below. The stream is
        // declared outside it, so it is still there when TIFFClose runs, on the early returns too.
        const std::unique_ptr<TIFF, TiffWriterCloser> handle(openTiffForWriting(lib, stream), TiffWriterCloser{&lib});
        TIFF *tiff = handle.get();
        if (!tiff)
            return {};
        lib.TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(pixels.pixelsWide));
        lib.TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(pixels.pixelsHigh));
        lib.TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(writtenSamples));
        lib.TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(bits));
        lib.TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        lib.TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        // The predictor tag belongs to the LZW codec, so the compression has to be set first; the
        // other way round libtiff does not know the tag.
        lib.TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        lib.TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        switch (pixels.model) {
        case BitmapColorModel::Gray:
            lib.TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
            break;
        case BitmapColorModel::RGB:
            lib.TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            break;
        case BitmapColorModel::CMYK:
            lib.TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
            lib.TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
            break;
        }
        if (pixels.alpha == BitmapAlphaInfo::Last) {
            const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
            lib.TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, std::uint16_t(1), extra);
        }
        const float dpi = float(72.0 * scale);
        lib.TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        lib.TIFFSetField(tiff, TIFFTAG_XRESOLUTION, dpi);
        lib.TIFFSetField(tiff, TIFFTAG_YRESOLUTION, dpi);
        lib.TIFFSetField(tiff, TIFFTAG_SOFTWARE, "Velloran");
        if (!iccProfile.isEmpty())
            lib.TIFFSetField(tiff, TIFFTAG_ICCPROFILE, std::uint32_t(iccProfile.size()), iccProfile.constData());
        // The default strip size is worked out from the size of a row, so width, samples and bits
        // must be set by now; the -1 leaves the choice to libtiff.
        lib.TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, lib.TIFFDefaultStripSize(tiff, std::uint32_t(-1)));

        // libtiff may change the row it is given (the predictor), so it always gets a copy.
        const qsizetype writtenPixelBytes = qsizetype(writtenSamples) * bytesPerSample;
        std::vector<std::uint8_t> row(std::size_t(pixels.pixelsWide) * std::size_t(writtenPixelBytes));
        for (int y = 0; y < pixels.pixelsHigh; ++y) {
            const std::uint8_t *source = pixels.bytes + qsizetype(y) * pixels.bytesPerRow;
            // With equal counts nothing is dropped and the row goes in one copy. Otherwise the
            // first writtenPixelBytes of each pixel are kept: 3 of every 4 bytes for 8-bit RGBX.
            if (writtenSamples == memorySamples) {
                std::memcpy(row.data(), source, row.size());
            } else {
                std::uint8_t *out = row.data();
                for (int x = 0; x < pixels.pixelsWide; ++x, source += pixelBytes, out += writtenPixelBytes)
                    std::memcpy(out, source, std::size_t(writtenPixelBytes));
            }
            if (lib.TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0) < 0)
                return {};
        }
        if (!lib.TIFFWriteDirectory(tiff))
            return {};
    }
    return stream.bytes;
}

QByteArray tiffDataWithBitmapRep(const BitmapImageRep &bitmap, const QByteArray &iccProfile, bool alpha, double scale)
{
    if (bitmap.isNull())
        return {};
    TiffPixelsView view;
    static_cast<BitmapBufferView &>(view) = bitmapBufferView(bitmap);
    view.samplesPerPixel = bitmap.samplesPerPixel();
    view.model = bitmap.colorModel();
    view.alpha = alphaInfoForBitmapRep(bitmap, alpha);
    return tiffDataWithPixels(view, iccProfile, scale);
}

QByteArray tiffDataWithBitmapRep(const BitmapImageRep &bitmap, ExportProfile space, bool alpha, double scale)
{
    // A profile of another model would describe a different set of channels from the samples
    // written, so a mismatch ends here.
    if (bitmap.isNull() || modelOfProfile(space) != bitmap.colorModel())
        return {};
    return tiffDataWithBitmapRep(bitmap, exportIccProfile(space), alpha, scale);
}

} // namespace velloran
