// The one TIFF writer: a bitmap as TIFF data in memory through libtiff (TiffMemoryStream.h).
// Every pixel operation that rebuilds a bitmap, the colour-space mapping of images, pattern
// tiles, the pasteboard's TIFF and the export's TIFF write through it.
//
// What it writes: the bitmap's pixel size, its samples as they lie (8 bits, or 16-bit words in
// the machine's byte order, which the file declares as its own), photometric grey, RGB or
// separated CMYK by the bitmap's model, alpha as an unassociated extra sample where the alpha
// information says so, 72 × scale dots per inch, the given ICC profile, LZW with the horizontal
// predictor, rows from the top. A pad sample (RGBX32, or alpha that is skipped) is left out.
//
// Plain functions without state: safe on any thread.
#pragma once

#include "attributes/ExportColorProfiles.h"
#include "platform/BitmapImageRep.h"

#include <QByteArray>

#include <cstdint>

namespace velloran {

// How the last sample of a pixel is taken: no alpha, alpha last (not premultiplied), or a sample
// that is skipped.
enum class BitmapAlphaInfo : std::int8_t { None, Last, NoneSkipLast };

// With alpha asked, 8- and 16-bit bitmaps take alpha last. Otherwise grey with alpha takes it
// last; 8-bit RGBA takes it last and RGBX32 skips its pad; 16-bit RGBA and RGBX skip the fourth
// sample; everything else (CMYK included) has none. Other sample sizes have none.
[[nodiscard]] BitmapAlphaInfo alphaInfoForBitmapRep(const BitmapImageRep &bitmap, bool alpha);

// A bitmap's pixels as the writer takes them. samplesPerPixel counts every sample in memory, a
// pad sample too.
struct TiffPixelsView : BitmapBufferView {
    int samplesPerPixel = 0;
    BitmapColorModel model = BitmapColorModel::RGB;
    BitmapAlphaInfo alpha = BitmapAlphaInfo::None;
};

// The TIFF data of the pixels with that ICC profile (none when empty); empty data when nothing
// can be encoded: a size of 0, samples other than 8 or 16 bits, a pixel whose samples are not
// the model's colour samples and the alpha information's one, rows shorter than their pixels,
// a buffer shorter than rows × bytes per row, or libtiff failing.
[[nodiscard]] QByteArray tiffDataWithPixels(const TiffPixelsView &pixels, const QByteArray &iccProfile, double scale);

// The bitmap's TIFF in the named colour space (its profile embedded; the space's model must be
// the bitmap's), with the alpha information of alphaInfoForBitmapRep; empty as above, and for
// the null bitmap.
[[nodiscard]] QByteArray tiffDataWithBitmapRep(const BitmapImageRep &bitmap, ExportProfile space, bool alpha,
                                               double scale);
// The same with the bitmap's own profile bytes (none when empty) whatever its model.
[[nodiscard]] QByteArray tiffDataWithBitmapRep(const BitmapImageRep &bitmap, const QByteArray &iccProfile, bool alpha,
                                               double scale);

} // namespace velloran
