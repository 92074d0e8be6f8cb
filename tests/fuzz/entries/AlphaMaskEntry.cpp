// Instant-alpha masks on arbitrary property-list bytes: whatever dictionary the reader gives is
// read as a stored mask and applied, as it stands and mended to the bitmap, with each alpha
// value to small RGBA and CMYKA working bitmaps. Only alpha bytes may change, each to the value
// written; the bytes past the end of each bitmap's buffer stay as they were. A mended mask
// writes and reads back to itself, and a grown mask stays within its bitmap.
#include "FuzzEntries.h"

#include "attributes/images/InstantAlphaMask.h"
#include "platform/PropertyList.h"

#include <algorithm>

namespace velloran::fuzz {

namespace {

constexpr qsizetype kGuardBytes = 64;
constexpr char kGuardByte = char(0xa5);

void failWith(const char *what, const QByteArray &input)
{
    fuzzFailure(what, input.constData(), std::size_t(input.size()));
}

// A working bitmap of varied pixels whose buffer has guard bytes past its end (beyond the
// terminator the byte array keeps).
WorkingBitmap guardedBitmap(int width, int height, bool cmyk)
{
    WorkingBitmap bitmap;
    bitmap.pixelsWide = width;
    bitmap.pixelsHigh = height;
    bitmap.cmyk = cmyk;
    const qsizetype size = bitmap.bytesPerRow() * height;
    bitmap.bytes = QByteArray(size + kGuardBytes, kGuardByte);
    for (qsizetype i = 0; i < size; ++i)
        bitmap.bytes[i] = char((i * 37) & 0xff);
    bitmap.bytes.resize(size);
    return bitmap;
}

bool guardsKept(const WorkingBitmap &bitmap)
{
    const char *end = bitmap.bytes.constData() + bitmap.bytes.size();
    return std::all_of(end + 1, end + kGuardBytes, [](char byte) { return byte == kGuardByte; });
}

void applyEveryValue(const CLVImageMask &mask, int width, int height, bool cmyk, const QByteArray &input)
{
    for (const std::uint8_t value : {kMaskAlphaClear, kMaskAlphaPreview, kMaskAlphaRestore}) {
        WorkingBitmap bitmap = guardedBitmap(width, height, cmyk);
        // A copy of its own: the bitmap's buffer must stay unshared, so that writing it writes
        // the buffer whose guards are checked.
        const QByteArray before(bitmap.bytes.constData(), bitmap.bytes.size());
        const char *buffer = bitmap.bytes.constData();
        applyMaskAlpha(bitmap, mask, value);
        if (bitmap.bytes.constData() != buffer || bitmap.bytes.size() != before.size() || !guardsKept(bitmap))
            failWith("a mask wrote outside its bitmap", input);
        const int bpp = bitmap.bytesPerPixel();
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (bitmap.bytes[i] == before[i])
                continue;
            if (i % bpp != bpp - 1 || std::uint8_t(bitmap.bytes[i]) != value)
                failWith("a mask wrote other than its alpha value", input);
        }
        (void)averageMaskColor(bitmap, mask);
    }
}

} // namespace

int fuzzAlphaMask(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue value = plistFromData(input);
    if (!value.isDictionary())
        return 0;
    CLVImageMask stored;
    stored.loadPropertyListRepresentation(value.toDictionary());
    // The stored size when it is a small one, else a size of its own.
    const bool small = stored.rowsHigh() > 0 && stored.rowsHigh() <= 64 && stored.rowWidth() > 0
                       && stored.rowWidth() <= 64;
    const int height = small ? int(stored.rowsHigh()) : 5;
    const int width = small ? int(stored.rowWidth()) : 7;
    for (const bool cmyk : {false, true}) {
        applyEveryValue(stored, width, height, cmyk, input);
        CLVImageMask mended = stored;
        if (!mended.fitToBitmap(height, width)) {
            if (small)
                failWith("a mask of the bitmap's size was refused", input);
            continue;
        }
        applyEveryValue(mended, width, height, cmyk, input);
        CLVImageMask reread;
        reread.loadPropertyListRepresentation(mended.propertyListRepresentation());
        if (!reread.fitToBitmap(height, width) || reread.propertyListRepresentation() != mended.propertyListRepresentation())
            failWith("a mended mask did not read back to itself", input);

        // Grown from its first selected pixel under a limit the input gives.
        CLVAlphaRGBImageMask grown(height, width);
        const MaskRun rows = mended.activeRowIndices();
        const CLVImageRowMask *row = rows.start == kNotFound ? nullptr : mended.imageRowMaskForRow(rows.start);
        grown.setAcrossFocusPixel(row ? row->runs().front().start : 0);
        grown.setDownFocusPixel(row ? rows.start : 0);
        grown.seedImageMask();
        const WorkingBitmap rgba = guardedBitmap(width, height, false);
        grown.loadMatchColor(averageMaskColor(rgba, grown));
        expandAlphaMask(rgba, grown, 2 + size % 300);
        for (const CLVImageRowMask &r : grown.rowMasks())
            for (const MaskRun &run : r.runs())
                if (r.rowIndex() < 0 || r.rowIndex() >= height || run.start < 0 || run.end() > width || run.length <= 0)
                    failWith("a grown mask left its bitmap", input);
    }
    return 0;
}

} // namespace velloran::fuzz
