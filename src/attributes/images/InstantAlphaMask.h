// Instant-alpha masks: which pixels of a bitmap a press of the instant-alpha tool has selected,
// coded as runs of pixels row by row, with the region growing that extends a mask from the
// pressed pixel over pixels of similar colour, and the writing of an alpha value under a mask.
//
// A session never edits an image's own samples: it edits a working bitmap, a packed copy of the
// pixels with alpha last, RGBA (4 bytes a pixel) for grey and RGB pictures and CMYKA (5 bytes a
// pixel) for CMYK ones. The image graphic owns the masks and the working bitmap (model/image).
//
// Rows hold sorted runs that are never empty and never touch (a pixel always lies between two
// runs); only the band of rows between the first and last touched row has row masks, so a mask
// costs memory by its outline, not its area.
//
// Stored under the image key "AlphaMask" as a dictionary: "IsCMYK" ("YES"/"NO"), "RowsHigh" and
// "RowWidth" (decimal "%ld" text), "RowMasks" (when the band holds a row) of row dictionaries
// "Ranges" (when the row has runs; "{start, length}" texts), "InitiallyOn", "RowWidth",
// "RowIndex". Whether the mask is active is not stored: every mask read is active.
//
// Main thread only; nothing is locked.
#pragma once

#include "attributes/Color.h"
#include "platform/BitmapImageRep.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

inline constexpr char kAlphaMaskKey[] = "AlphaMask";

// Alpha written under a mask: cleared, the half-transparent preview of a growing mask, restored.
inline constexpr std::uint8_t kMaskAlphaClear = 0;
inline constexpr std::uint8_t kMaskAlphaPreview = 140;
inline constexpr std::uint8_t kMaskAlphaRestore = 255;

// A run of pixels: start and length.
struct MaskRun {
    Index start = 0;
    Index length = 0;

    [[nodiscard]] constexpr Index end() const { return start + length; }
    friend constexpr bool operator==(const MaskRun &, const MaskRun &) = default;
};
inline constexpr MaskRun kNoMaskRun{kNotFound, 0};

// One pixel row of a mask.
class CLVImageRowMask {
public:
    // No width and no row (kNotFound): what a stored row is read into.
    CLVImageRowMask() = default;
    CLVImageRowMask(Index width, Index rowIndex) : rowWidth_(width), rowIndex_(rowIndex) {}

    // initiallyOn outside every run, its opposite inside one.
    [[nodiscard]] bool maskAtIndex(Index index) const;
    // Sets one pixel, keeping the runs sorted, non-empty and apart; an index outside the row
    // changes nothing.
    void setMask(bool value, Index index);
    // Sets every pixel of the other row's runs to the value.
    void setBitsWithRowMask(const CLVImageRowMask &other, bool value);
    // From the first run's start to the last run's end; kNoMaskRun without runs.
    [[nodiscard]] MaskRun rangeOfSetIndices() const;
    // "Row Mask:" and a 1 or 0 a pixel, a space after every fifth.
    [[nodiscard]] QString description() const;

    [[nodiscard]] bool initiallyOn() const { return initiallyOn_; }
    void setInitiallyOn(bool on) { initiallyOn_ = on; }
    [[nodiscard]] Index rowWidth() const { return rowWidth_; }
    void setRowWidth(Index width) { rowWidth_ = width; }
    [[nodiscard]] Index rowIndex() const { return rowIndex_; }
    void setRowIndex(Index row) { rowIndex_ = row; }
    [[nodiscard]] bool hasRuns() const { return !runs_.empty(); }
    [[nodiscard]] const std::vector<MaskRun> &runs() const { return runs_; }
    // The growth edits the runs directly and keeps them as setMask does.
    [[nodiscard]] std::vector<MaskRun> &mutableRuns() { return runs_; }
    void setRuns(std::vector<MaskRun> runs) { runs_ = std::move(runs); }

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    bool initiallyOn_ = false;
    Index rowWidth_ = 0;
    std::vector<MaskRun> runs_;
    Index rowIndex_ = kNotFound;
};

// A whole-image mask: the band of row masks for consecutive rows.
class CLVImageMask {
public:
    // No size (kNotFound on both sides), active.
    CLVImageMask() = default;
    CLVImageMask(Index height, Index width) : rowsHigh_(height), rowWidth_(width) {}
    virtual ~CLVImageMask() = default;
    CLVImageMask(const CLVImageMask &) = default;
    CLVImageMask &operator=(const CLVImageMask &) = default;

    [[nodiscard]] virtual std::shared_ptr<CLVImageMask> copy() const { return std::make_shared<CLVImageMask>(*this); }

    // The row's mask; with force, the band is extended to it (none for a row outside the mask).
    [[nodiscard]] CLVImageRowMask *imageRowMaskForRow(Index row, bool forceCreate = false);
    [[nodiscard]] const CLVImageRowMask *imageRowMaskForRow(Index row) const;
    // {first row with runs, count through the last such row}; kNoMaskRun when none has runs.
    [[nodiscard]] MaskRun activeRowIndices() const;
    // Sets the other mask's pixels to the value here; nothing unless both have the same
    // non-zero size and the other has a band.
    void setBitsWithMask(const CLVImageMask &other, bool value);
    [[nodiscard]] QString description() const;

    [[nodiscard]] Index rowsHigh() const { return rowsHigh_; }
    void setRowsHigh(Index rows) { rowsHigh_ = rows; }
    [[nodiscard]] Index rowWidth() const { return rowWidth_; }
    void setRowWidth(Index width) { rowWidth_ = width; }
    [[nodiscard]] bool maskIsActive() const { return maskIsActive_; }
    void setMaskIsActive(bool active) { maskIsActive_ = active; }
    [[nodiscard]] bool isCMYK() const { return isCMYK_; }
    void setIsCMYK(bool cmyk) { isCMYK_ = cmyk; }
    [[nodiscard]] const std::deque<CLVImageRowMask> &rowMasks() const { return rowMasks_; }
    [[nodiscard]] std::deque<CLVImageRowMask> &mutableRowMasks() { return rowMasks_; }

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Takes the values as stored; fitToBitmap makes them safe for a bitmap.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);
    // A mask read from a file belongs to a bitmap of that size only: false, and nothing applied
    // later, when its size differs. Otherwise rows outside the bitmap are dropped, every row's
    // width becomes the bitmap's, runs past the width are cut, runs are sorted and merged, and a
    // band that is not consecutive is rebuilt, so that no applier writes outside the bitmap.
    bool fitToBitmap(Index height, Index width);

protected:
    Index rowsHigh_ = kNotFound;
    Index rowWidth_ = kNotFound;
    bool maskIsActive_ = true;
    std::deque<CLVImageRowMask> rowMasks_;
    bool isCMYK_ = false;
};

// A mask that grows from a pressed pixel.
class CLVAlphaImgMask : public CLVImageMask {
public:
    CLVAlphaImgMask() = default;
    CLVAlphaImgMask(Index height, Index width) : CLVImageMask(height, width) {}

    // Marks the 3 × 3 block around the focus pixel, clipped to the mask; a fresh mask again.
    void seedImageMask();

    // The packed match colour (RGB: red bits 0-7, green 8-15, blue 16-23; CMYK: cyan, magenta,
    // yellow, black from bit 0) and the backdrop shown behind the image while a session runs.
    virtual void loadMatchColor(std::uint32_t packed) = 0;
    [[nodiscard]] virtual std::uint32_t matchColor() const = 0;
    [[nodiscard]] const std::optional<Color> &matchContrastColor() const { return matchContrastColor_; }

    [[nodiscard]] std::uint64_t matchLimit() const { return matchLimit_; }
    void setMatchLimit(std::uint64_t limit) { matchLimit_ = limit; }
    [[nodiscard]] double expandTime() const { return expandTime_; }
    void setExpandTime(double seconds) { expandTime_ = seconds; }
    [[nodiscard]] bool expandDone() const { return expandDone_; }
    void setExpandDone(bool done) { expandDone_ = done; }
    [[nodiscard]] Index acrossFocusPixel() const { return acrossFocusPixel_; }
    void setAcrossFocusPixel(Index across) { acrossFocusPixel_ = across; }
    [[nodiscard]] Index downFocusPixel() const { return downFocusPixel_; }
    void setDownFocusPixel(Index down) { downFocusPixel_ = down; }

protected:
    std::optional<Color> matchContrastColor_;

private:
    std::uint64_t matchLimit_ = 0;
    Index acrossFocusPixel_ = kNotFound;
    Index downFocusPixel_ = kNotFound;
    double expandTime_ = 0;
    bool expandDone_ = false;
};

class CLVAlphaRGBImageMask final : public CLVAlphaImgMask {
public:
    CLVAlphaRGBImageMask() = default;
    CLVAlphaRGBImageMask(Index height, Index width) : CLVAlphaImgMask(height, width) {}
    [[nodiscard]] std::shared_ptr<CLVImageMask> copy() const override
    {
        return std::make_shared<CLVAlphaRGBImageMask>(*this);
    }
    // The colour in the working RGB space and its contrast colour from it.
    void loadMatchColor(std::uint32_t packed) override;
    [[nodiscard]] std::uint32_t matchColor() const override { return matchColor_; }

private:
    std::uint32_t matchColor_ = 0;
};

class CLVAlphaCMYKImageMask final : public CLVAlphaImgMask {
public:
    CLVAlphaCMYKImageMask() { isCMYK_ = true; }
    CLVAlphaCMYKImageMask(Index height, Index width) : CLVAlphaImgMask(height, width) { isCMYK_ = true; }
    [[nodiscard]] std::shared_ptr<CLVImageMask> copy() const override
    {
        return std::make_shared<CLVAlphaCMYKImageMask>(*this);
    }
    // The device CMYK colour and its contrast colour from it in Display P3 (a fixed blue-grey
    // when it cannot be converted).
    void loadMatchColor(std::uint32_t packed) override;
    [[nodiscard]] std::uint32_t matchColor() const override { return matchColor_; }

private:
    std::uint32_t matchColor_ = 0;
};

// The contrast colour of a colour: hue half a turn on, the same saturation, brightness a quarter
// towards the middle's other side, alpha 0.6; in the colour's own space.
[[nodiscard]] Color instantAlphaContrastColor(const Color &color);

// --- working bitmaps ---
// Packed rows of RGBA (4 bytes a pixel, alpha last) or CMYKA (5 bytes a pixel, alpha last).
struct WorkingBitmap {
    int pixelsWide = 0;
    int pixelsHigh = 0;
    bool cmyk = false;
    QByteArray bytes;

    [[nodiscard]] int bytesPerPixel() const { return cmyk ? 5 : 4; }
    [[nodiscard]] qsizetype bytesPerRow() const { return qsizetype(pixelsWide) * bytesPerPixel(); }
    [[nodiscard]] bool isNull() const { return pixelsWide <= 0 || pixelsHigh <= 0; }
    // The working bitmap's samples as a bitmap (sharing them), tagged as given.
    [[nodiscard]] std::optional<BitmapImageRep> bitmap(BitmapColorTag tag) const;
};

// The working bitmap of a picture's bitmap by its model and size: 8-bit grey, 24-bit RGB and
// 32-bit RGB (its fourth byte kept as alpha) become RGBA, 32-bit CMYK and 40-bit CMYK with alpha
// become CMYKA (alpha 255 where the source has none). None for any other layout (16-bit samples
// among them): such pictures take no instant alpha.
[[nodiscard]] std::optional<WorkingBitmap> rgbaWorkingBitmapFromGray8(const BitmapImageRep &source);
[[nodiscard]] std::optional<WorkingBitmap> rgbaWorkingBitmapFromRGB24(const BitmapImageRep &source);
[[nodiscard]] std::optional<WorkingBitmap> rgbaWorkingBitmapFromRGBA32(const BitmapImageRep &source);
[[nodiscard]] std::optional<WorkingBitmap> cmykaWorkingBitmapFromCMYK32(const BitmapImageRep &source);
[[nodiscard]] std::optional<WorkingBitmap> cmykaWorkingBitmapFromCMYKA40(const BitmapImageRep &source);
// The one of those the picture's bitmap takes.
[[nodiscard]] std::optional<WorkingBitmap> workingBitmapOfBitmap(const BitmapImageRep &source);

// --- the pixel work, RGBA and CMYKA alike (the bitmap's kind decides) ---
// Writes the alpha byte of every pixel the mask covers; runs reaching past the width and rows
// outside the bitmap are skipped.
void applyMaskAlpha(WorkingBitmap &bitmap, const CLVImageMask &mask, std::uint8_t alpha);
// The mean colour of the pixels under the mask, each channel's sum divided by the count; 0 for
// an empty mask.
[[nodiscard]] std::uint32_t averageMaskColor(const WorkingBitmap &bitmap, const CLVImageMask &mask);
// Whether a pixel matches a packed colour under a limit: RGBA when the three channel differences
// add up to less than the limit, CMYKA when the four add up to less than limit + limit / 4.
[[nodiscard]] bool maskPixelMatches(const std::uint8_t *pixel, std::uint32_t color, std::uint64_t limit, bool cmyk);
// Grows the mask over matching pixels next to it, within a time budget of about 0.1 second a
// call (the clock read once every 1001 passes, at most 10,000 passes); expandDone tells whether
// it finished. Only ever adds pixels; a later call with the same or a larger limit continues.
void expandAlphaMask(const WorkingBitmap &bitmap, CLVAlphaImgMask &mask, std::uint64_t limit);

// The steps of the growth, for tests: the horizontal growth of one row, the growth into the row
// beyond the band (whether the row was made), and into a row of the band (whether a pixel was
// marked).
void growRowRuns(CLVImageRowMask &row, const std::uint8_t *pixels, std::uint32_t color, std::uint64_t limit, bool cmyk);
bool growIntoAdjacentRow(CLVImageMask &mask, const std::uint8_t *pixels, qsizetype bytesPerRow, std::uint32_t color,
                         std::uint64_t limit, Index row, Index spanStart, Index spanLength, bool cmyk);
bool growIntoExistingRow(CLVImageRowMask &row, const std::uint8_t *pixels, qsizetype bytesPerRow, std::uint32_t color,
                         std::uint64_t limit, Index rowIndex, Index spanStart, Index spanLength, bool cmyk);

} // namespace velloran
