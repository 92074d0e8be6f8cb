/*
 * Keeps a selection of image pixels as rows of runs and grows it from a pressed pixel over
 * neighbouring pixels of like colour. Seeding marks a small block around the press,
 * averageMaskColor packs the colour found under a mask, and loadMatchColor stores such a packed
 * colour with a contrasting one to show it by. expandAlphaMask then widens the runs, adds rows
 * above and below and fills inwards, in calls of limited time that pick up where the last one
 * stopped. Pixels are read and painted in a WorkingBitmap, an 8-bit RGBA or CMYKA form made from
 * the source bitmap. Growth counts on row masks that are consecutive and runs that are sorted, so
 * a mask read from a property list has to pass fitToBitmap before it is grown.
 */
#include "attributes/images/InstantAlphaMask.h"

#include "foundation/NumberText.h"

#include <QColor>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace velloran {

namespace {

// These names are used both to write and to read the property lists. A renamed key would no longer
// be found in lists already stored, and the field would silently keep its default.
constexpr char kIsCMYKKey[] = "IsCMYK";
constexpr char kRowsHighKey[] = "RowsHigh";
constexpr char kRowWidthKey[] = "RowWidth";
constexpr char kRowMasksKey[] = "RowMasks";
constexpr char kRangesKey[] = "Ranges";
constexpr char kInitiallyOnKey[] = "InitiallyOn";
constexpr char kRowIndexKey[] = "RowIndex";

// The growth's budget: the clock is read once every this many passes plus one, a call stops
// after this long, and after this many passes in any case.
constexpr int kPassesBetweenClockReads = 1000;
constexpr double kExpandCallSeconds = 0.1;
constexpr int kMostPassesACall = 10000;

// The backdrop of a CMYK colour that gives no RGB colour.
constexpr Color kFallbackContrastColor = Color::srgb(0.3, 0.3, 0.6, 0.6);
constexpr double kContrastAlpha = 0.6;
constexpr double kContrastBrightnessStep = 0.25;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

PlistValue yesNo(bool flag)
{
    return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO"));
}

PlistValue decimal(Index value)
{
    return PlistValue::string(QString::asprintf("%ld", long(value)));
}

// Only the exact string counts: "yes", a number or a boolean value all read as no.
bool isYes(const PlistValue &value)
{
    return value.isString() && value.toString() == QLatin1String("YES");
}

// A stored number as a 32-bit integer reads text: leading spaces, a sign, digits up to the first
// other character, held at the 32-bit limits.
std::int32_t int32Value(const PlistValue &value)
{
    // An integer is held at the limits instead of wrapping: 3000000000 becomes 2147483647, not a
    // negative number.
    if (value.type() == PlistValue::Type::Integer)
        return std::int32_t(std::clamp<std::int64_t>(value.toInteger(), std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
    if (!value.isString())
        return 0;
    return std::int32_t(std::clamp<std::int64_t>(integerValueOfText(value.toString()),
                                                 std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// The text form of a run, "{start, length}", read as its first two runs of digits.
std::optional<MaskRun> runOfText(const PlistValue &value)
{
    if (!value.isString())
        return std::nullopt;
    // The digits are picked out wherever they stand, so braces, commas and spaces need not match
    // exactly: "{12, 5}" and "12 5" both give start 12, length 5.
    const QString text = value.toString();
    Index numbers[2] = {0, 0};
    int found = 0;
    for (qsizetype i = 0; i < text.size() && found < 2; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            continue;
        // The cap of 2^40 is applied after each digit, so a long row of digits can overflow
        // neither this product nor a later sum of start and length.
        Index number = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            number = std::min<Index>(number * 10 + (text[i].unicode() - u'0'), Index(1) << 40);
        numbers[found++] = number;
    }
    // Text with a single number gives a run of length 0, which fitToBitmap later drops; text
    // without digits gives no run at all.
    if (found == 0)
        return std::nullopt;
    return MaskRun{numbers[0], numbers[1]};
}

QString textOfRun(const MaskRun &run)
{
    return QStringLiteral("{%1, %2}").arg(run.start).arg(run.length);
}

// The colour samples alone, without alpha: a working pixel is one byte longer, 4 bytes for RGB and
// 5 for CMYK.
int channelsOf(bool cmyk)
{
    return cmyk ? 4 : 3;
}

// Runs sorted by start, overlapping and touching ones joined, empty ones dropped.
std::vector<MaskRun> normalisedRuns(std::vector<MaskRun> runs)
{
    // Empty runs go first, since one lying between two others would otherwise stay in the list as
    // a run that marks nothing. Example: {8, 2}, {2, 3}, {5, 1} sort to 2, 5, 8; {5, 1} touches
    // the end of {2, 3} and joins it, which leaves {2, 4}, {8, 2}.
    std::erase_if(runs, [](const MaskRun &run) { return run.length <= 0; });
    std::sort(runs.begin(), runs.end(), [](const MaskRun &a, const MaskRun &b) { return a.start < b.start; });
    std::vector<MaskRun> joined;
    for (const MaskRun &run : runs) {
        // The larger of the two ends is taken because a run may lie wholly inside the one before:
        // {2, 8} followed by {4, 1} must still end at 10.
        if (!joined.empty() && run.start <= joined.back().end())
            joined.back().length = std::max(joined.back().end(), run.end()) - joined.back().start;
        else
            joined.push_back(run);
    }
    return joined;
}

} // namespace

// --- CLVImageRowMask ---------------------------------------------------------------------------

bool CLVImageRowMask::maskAtIndex(Index index) const
{
    // A run holds the pixels whose value differs from initiallyOn_, so being inside one gives the
    // opposite value. The early break relies on the runs being sorted by start.
    for (const MaskRun &run : runs_) {
        if (index < run.start)
            break;
        if (index < run.end())
            return !initiallyOn_;
    }
    return initiallyOn_;
}

void CLVImageRowMask::setMask(bool value, Index x)
{
    // Positions outside the row are ignored, so callers such as seedImageMask may pass a neighbour
    // of an edge pixel without testing it first.
    if (x < 0 || x >= rowWidth_)
        return;
    // Without runs the whole row has the value initiallyOn_, and only a differing value needs
    // storing.
    if (runs_.empty()) {
        if (value != initiallyOn_)
            runs_.push_back({x, 1});
        return;
    }
    // The first run ending at or beyond x, else the last.
    std::size_t k = 0;
    // A run that ends exactly at x is chosen too, so that a pixel directly behind a run lengthens
    // it instead of starting a second run that touches it.
    while (k < runs_.size() && runs_[k].end() < x)
        ++k;
    if (k == runs_.size())
        k = runs_.size() - 1;
    MaskRun &r = runs_[k];
    // Start and end are copied because the insertions and erasures below can move the vector's
    // elements and leave r dangling.
    const Index s = r.start;
    const Index e = r.end();
    // Giving a pixel its initial value means taking it out of its run: the run vanishes, loses an
    // end pixel or is split.
    if (value == initiallyOn_) {
        if (x < s || x >= e)
            return;
        if (r.length == 1) {
            runs_.erase(runs_.begin() + std::ptrdiff_t(k));
        } else if (x == s) {
            r = {s + 1, r.length - 1};
        } else if (x == e - 1) {
            r.length -= 1;
        } else {
            // Taking 6 out of {4, 5}, which covers 4 to 8, leaves {4, 2} and puts {7, 2} behind
            // it.
            r = {s, x - s};
            runs_.insert(runs_.begin() + std::ptrdiff_t(k) + 1, MaskRun{x + 1, e - x - 1});
        }
        return;
    }
    if (x >= s && x < e)
        return;
    if (x == s - 1) {
        r = {x, r.length + 1};
        if (k > 0 && runs_[k - 1].end() == x) {
            runs_[k - 1].length += runs_[k].length;
            runs_.erase(runs_.begin() + std::ptrdiff_t(k));
        }
    } else if (x == e) {
        // Filling a gap of one pixel must join both neighbours, or two touching runs would remain.
        // With {2, 3} and {6, 1}, setting 5 makes the first {2, 4}, finds the next start at 6 and
        // ends with the single run {2, 5}.
        r.length += 1;
        if (k + 1 < runs_.size() && runs_[k + 1].start == x + 1) {
            r.length += runs_[k + 1].length;
            runs_.erase(runs_.begin() + std::ptrdiff_t(k) + 1);
        }
    } else if (x < s) {
        runs_.insert(runs_.begin() + std::ptrdiff_t(k), MaskRun{x, 1});
    } else {
        runs_.insert(runs_.begin() + std::ptrdiff_t(k) + 1, MaskRun{x, 1});
    }
}

void CLVImageRowMask::setBitsWithRowMask(const CLVImageRowMask &other, bool value)
{
    // The runs are copied first, so the walk still holds when the other row is this very one,
    // whose list setMask edits.
    const std::vector<MaskRun> runs = other.runs_;
    for (const MaskRun &run : runs)
        for (Index x = run.start; x < run.end(); ++x)
            setMask(value, x);
}

// The span from the first run's start to the last run's end, gaps included: {2, 3} and {9, 1} give
// {2, 8}. averageMaskColor therefore also takes in the pixels between two runs.
MaskRun CLVImageRowMask::rangeOfSetIndices() const
{
    if (runs_.empty())
        return kNoMaskRun;
    return {runs_.front().start, runs_.back().end() - runs_.front().start};
}

QString CLVImageRowMask::description() const
{
    QString text = QStringLiteral("Row Mask:");
    for (Index x = 0; x < rowWidth_; ++x) {
        text += maskAtIndex(x) ? u'1' : u'0';
        if ((x + 1) % 5 == 0)
            text += u' ';
    }
    return text;
}

PlistDictionary CLVImageRowMask::propertyListRepresentation() const
{
    PlistDictionary propertyList;
    // A row without runs writes no list of ranges at all, and the reader then leaves its runs as
    // they are.
    if (!runs_.empty()) {
        PlistArray ranges;
        for (const MaskRun &run : runs_)
            ranges.append(PlistValue::string(textOfRun(run)));
        propertyList.insert(key(kRangesKey), std::move(ranges));
    }
    propertyList.insert(key(kInitiallyOnKey), yesNo(initiallyOn_));
    propertyList.insert(key(kRowWidthKey), decimal(rowWidth_));
    propertyList.insert(key(kRowIndexKey), decimal(rowIndex_));
    return propertyList;
}

void CLVImageRowMask::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // A key that is absent leaves its field untouched, so this is meant for a freshly made row.
    // Runs are taken in stored order and unchecked; sorting, joining and cutting them to the width
    // is left to fitToBitmap.
    if (const PlistValue &ranges = propertyList.value(key(kRangesKey)); ranges.isArray() && !ranges.toArray().isEmpty()) {
        runs_.clear();
        for (const PlistValue &value : ranges.toArray())
            if (const std::optional<MaskRun> run = runOfText(value))
                runs_.push_back(*run);
    }
    if (const PlistValue &on = propertyList.value(key(kInitiallyOnKey)); !on.isNone())
        initiallyOn_ = isYes(on);
    if (const PlistValue &width = propertyList.value(key(kRowWidthKey)); !width.isNone())
        rowWidth_ = int32Value(width);
    if (const PlistValue &row = propertyList.value(key(kRowIndexKey)); !row.isNone())
        rowIndex_ = int32Value(row);
}

// --- CLVImageMask ------------------------------------------------------------------------------

CLVImageRowMask *CLVImageMask::imageRowMaskForRow(Index row, bool forceCreate)
{
    if (row < 0 || row >= rowsHigh_)
        return nullptr;
    // In a consecutive band the place follows from the first row's index: with a band starting at
    // row 10, row 13 stands at place 3. The index found there is compared as well, because a
    // stored band may have gaps.
    if (!rowMasks_.empty()) {
        const Index first = rowMasks_.front().rowIndex();
        if (row >= first) {
            const std::size_t at = std::size_t(row - first);
            if (at < rowMasks_.size() && rowMasks_[at].rowIndex() == row)
                return &rowMasks_[at];
        }
        // A stored mask not yet fitted to its bitmap may keep its rows out of order or with
        // gaps: there a row is found by its index.
        for (CLVImageRowMask &mask : rowMasks_) {
            if (mask.rowIndex() == row)
                return &mask;
        }
    }
    if (!forceCreate)
        return nullptr;
    // The first row asked for may be any row of the image; the band then grows outwards from it.
    if (rowMasks_.empty()) {
        rowMasks_.emplace_back(rowWidth_, row);
        return &rowMasks_.back();
    }
    const Index first = rowMasks_.front().rowIndex();
    const Index last = rowMasks_.back().rowIndex();
    if (row < first) {
        // Every row between the band and the wanted one gets an empty mask, which keeps the band
        // consecutive. Asked for row 2 with a band of 5 to 7, this adds 4, 3 and 2 at the front. A
        // deque keeps references to its elements valid when it grows at either end, so row masks
        // already handed out stay usable.
        for (Index r = first - 1; r >= row; --r)
            rowMasks_.emplace_front(rowWidth_, r);
        return &rowMasks_.front();
    }
    if (row > last) {
        for (Index r = last + 1; r <= row; ++r)
            rowMasks_.emplace_back(rowWidth_, r);
        return &rowMasks_.back();
    }
    // A gap of a stored mask's rows: none is made there.
    return nullptr;
}

const CLVImageRowMask *CLVImageMask::imageRowMaskForRow(Index row) const
{
    // The cast is sound because without forceCreate the shared search changes nothing.
    return const_cast<CLVImageMask *>(this)->imageRowMaskForRow(row, false);
}

MaskRun CLVImageMask::activeRowIndices() const
{
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t i = 0; i < rowMasks_.size(); ++i) {
        if (!rowMasks_[i].hasRuns())
            continue;
        if (!first)
            first = i;
        last = i;
    }
    if (!first)
        return kNoMaskRun;
    // The length is counted in places, not in row indices; the two agree in a consecutive band.
    // Rows 4 to 7 with runs only in 5 and 7 give {5, 3}, the empty row 6 included.
    return {rowMasks_[*first].rowIndex(), Index(last - *first) + 1};
}

void CLVImageMask::setBitsWithMask(const CLVImageMask &other, bool value)
{
    // Masks of different sizes are not combined: the same row and column would name different
    // places of the image.
    if (rowWidth_ == 0 || rowsHigh_ == 0 || rowWidth_ != other.rowWidth_ || rowsHigh_ != other.rowsHigh_
        || other.rowMasks_.empty())
        return;
    // Rows missing here are created, even for rows of the other mask that hold no runs and even
    // when the value is false.
    for (const CLVImageRowMask &row : other.rowMasks_)
        if (CLVImageRowMask *mine = imageRowMaskForRow(row.rowIndex(), true))
            mine->setBitsWithRowMask(row, value);
}

QString CLVImageMask::description() const
{
    if (rowMasks_.empty())
        return QStringLiteral("Empty Image Mask.\n");
    const MaskRun active = activeRowIndices();
    // The second figure after "active:" is the row one past the last active one, not a length.
    QString text = QString::asprintf("Image Mask %ld wide with %ld masks %ld rows high active: %ld %ld.\n",
                                     long(rowMasks_.front().rowWidth()), long(rowMasks_.size()), long(rowsHigh_),
                                     long(active.start), long(active.start + active.length));
    for (std::size_t i = 0; i < rowMasks_.size(); ++i) {
        if (!rowMasks_[i].hasRuns())
            continue;
        text += QString::asprintf("row: %ld, %ld  ", long(i), long(rowMasks_[i].rowIndex()));
        text += rowMasks_[i].description();
        text += u'\n';
    }
    return text;
}

PlistDictionary CLVImageMask::propertyListRepresentation() const
{
    PlistDictionary propertyList;
    propertyList.insert(key(kIsCMYKKey), yesNo(isCMYK_));
    propertyList.insert(key(kRowsHighKey), decimal(rowsHigh_));
    propertyList.insert(key(kRowWidthKey), decimal(rowWidth_));
    if (!rowMasks_.empty()) {
        PlistArray rows;
        for (const CLVImageRowMask &row : rowMasks_)
            rows.append(row.propertyListRepresentation());
        propertyList.insert(key(kRowMasksKey), std::move(rows));
    }
    return propertyList;
}

void CLVImageMask::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    if (const PlistValue &cmyk = propertyList.value(key(kIsCMYKKey)); !cmyk.isNone())
        isCMYK_ = isYes(cmyk);
    if (const PlistValue &rows = propertyList.value(key(kRowsHighKey)); !rows.isNone())
        rowsHigh_ = int32Value(rows);
    if (const PlistValue &width = propertyList.value(key(kRowWidthKey)); !width.isNone())
        rowWidth_ = int32Value(width);
    // When the key holds an array it replaces the rows held so far. An entry that is no dictionary
    // still adds a row, with the values of a default-made one. Order, gaps and duplicates stay as
    // stored until fitToBitmap puts them right.
    if (const PlistValue &rows = propertyList.value(key(kRowMasksKey)); rows.isArray()) {
        rowMasks_.clear();
        for (const PlistValue &value : rows.toArray()) {
            CLVImageRowMask row;
            if (value.isDictionary())
                row.loadPropertyListRepresentation(value.toDictionary());
            rowMasks_.push_back(std::move(row));
        }
    }
}

bool CLVImageMask::fitToBitmap(Index height, Index width)
{
    // A mask made for another size is refused before anything is changed, so after false the mask
    // is as it was.
    if (rowsHigh_ != height || rowWidth_ != width || height <= 0 || width <= 0)
        return false;
    // Rows inside the bitmap, by row; two masks of one row join.
    std::vector<CLVImageRowMask> rows;
    for (CLVImageRowMask &row : rowMasks_) {
        if (row.rowIndex() < 0 || row.rowIndex() >= height)
            continue;
        std::vector<MaskRun> runs;
        for (MaskRun run : row.runs()) {
            // A run starting outside the row is dropped whole, while one that only reaches past
            // the right edge is cut: in a row 10 wide, {8, 5} becomes {8, 2}.
            if (run.start < 0 || run.start >= width || run.length <= 0)
                continue;
            run.length = std::min(run.length, width - run.start);
            runs.push_back(run);
        }
        row.setRuns(normalisedRuns(std::move(runs)));
        row.setRowWidth(width);
        rows.push_back(std::move(row));
    }
    // Sorting by row brings masks of one row next to each other, which the joining below needs, as
    // it compares only with the last row kept.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CLVImageRowMask &a, const CLVImageRowMask &b) { return a.rowIndex() < b.rowIndex(); });
    rowMasks_.clear();
    for (CLVImageRowMask &row : rows) {
        if (!rowMasks_.empty() && rowMasks_.back().rowIndex() == row.rowIndex()) {
            std::vector<MaskRun> runs = rowMasks_.back().runs();
            // Joining the lists can leave runs overlapping or out of order, so they are sorted and
            // joined again.
            runs.insert(runs.end(), row.runs().begin(), row.runs().end());
            rowMasks_.back().setRuns(normalisedRuns(std::move(runs)));
            continue;
        }
        // Rows between two stored ones get empty masks, so the band stays consecutive.
        if (!rowMasks_.empty())
            for (Index r = rowMasks_.back().rowIndex() + 1; r < row.rowIndex(); ++r)
                rowMasks_.emplace_back(width, r);
        rowMasks_.push_back(std::move(row));
    }
    return true;
}

// --- CLVAlphaImgMask ---------------------------------------------------------------------------

void CLVAlphaImgMask::seedImageMask()
{
    const Index a = acrossFocusPixel_;
    const Index d = downFocusPixel_;
    // Marks the pressed column and its neighbours in one row. With a press at column 4, row 2, the
    // three calls mark columns 3 to 5 of rows 1 to 3. A press exactly on the right edge, at column
    // rowWidth_, marks only the column left of it, since setMask ignores the others.
    const auto markAround = [this, a](CLVImageRowMask *row) {
        if (!row || a < 0 || a == kNotFound)
            return;
        row->setMask(true, a);
        if (a > 0)
            row->setMask(true, a - 1);
        if (a < rowWidth_)
            row->setMask(true, a + 1);
    };
    if (d >= 0 && d < rowsHigh_) {
        markAround(imageRowMaskForRow(d, true));
        if (d > 0)
            markAround(imageRowMaskForRow(d - 1, true));
        if (d < rowsHigh_ - 1)
            markAround(imageRowMaskForRow(d + 1, true));
    } else if (d == rowsHigh_ && d > 0) {
        // Only the row above the press lies in the mask.
        markAround(imageRowMaskForRow(d - 1, true));
    }
    // A match limit of 0 tells expandAlphaMask that the mask is freshly seeded: it then restarts
    // the time count and first grows the seeded rows sideways.
    matchLimit_ = 0;
    expandDone_ = false;
}

Color instantAlphaContrastColor(const Color &color)
{
    // Components are held to 0 to 1, since a converted colour may lie slightly outside the range
    // that the HSV calculation expects.
    const QColor rgb = QColor::fromRgbF(float(std::clamp(color.components[0], 0.0, 1.0)),
                                        float(std::clamp(color.components[1], 0.0, 1.0)),
                                        float(std::clamp(color.components[2], 0.0, 1.0)));
    float hue = 0;
    float saturation = 0;
    float brightness = 0;
    rgb.getHsvF(&hue, &saturation, &brightness);
    // Grey has no hue: it counts as red's.
    double h = hue < 0 ? 0.0 : double(hue);
    // Half a turn round the colour circle gives the opposite hue: 0.7 becomes 1.2 and wraps to
    // 0.2.
    h += 0.5;
    if (h >= 1)
        h -= 1;
    // Brightness moves towards the middle, so the result differs even for a grey, where turning
    // the hue changes nothing: 0.3 becomes 0.55, and white at 1 becomes 0.75.
    const double b = brightness < 0.5 ? brightness + kContrastBrightnessStep : brightness - kContrastBrightnessStep;
    const QColor turned = QColor::fromHsvF(float(h), saturation, float(std::clamp(b, 0.0, 1.0)));
    return Color::rgb(color.space, turned.redF(), turned.greenF(), turned.blueF(), kContrastAlpha);
}

void CLVAlphaRGBImageMask::loadMatchColor(std::uint32_t packed)
{
    const CLVSupportedColorSpace space = defaultRGBColorSpace() == CLVSupportedColorSpace::DisplayP3
                                             ? CLVSupportedColorSpace::DisplayP3
                                             : CLVSupportedColorSpace::SRGB;
    // The lowest byte is red, then green, then blue, the order in which averageMaskColor packs
    // them: 0x336699 reads as red 0x99, green 0x66, blue 0x33.
    const Color color = Color::rgb(space, (packed & 0xff) / 255.0, ((packed >> 8) & 0xff) / 255.0,
                                   ((packed >> 16) & 0xff) / 255.0);
    matchContrastColor_ = instantAlphaContrastColor(color);
    // The fourth byte is cleared, as an RGB match compares three samples only.
    matchColor_ = packed & 0xffffff;
}

void CLVAlphaCMYKImageMask::loadMatchColor(std::uint32_t packed)
{
    const Color cmyk = Color::cmyk((packed & 0xff) / 255.0, ((packed >> 8) & 0xff) / 255.0,
                                   ((packed >> 16) & 0xff) / 255.0, ((packed >> 24) & 0xff) / 255.0);
    // The hue can be turned only on an RGB colour, so CMYK goes through Display P3 here. The match
    // colour itself stays in CMYK with all four bytes, because the pixels are compared in their
    // own samples.
    const std::optional<Color> p3 = colorConvertedToSupportedColorSpace(cmyk, CLVSupportedColorSpace::DisplayP3);
    matchContrastColor_ = p3 ? instantAlphaContrastColor(*p3) : kFallbackContrastColor;
    matchColor_ = packed;
}

// --- working bitmaps ---------------------------------------------------------------------------

std::optional<BitmapImageRep> WorkingBitmap::bitmap(BitmapColorTag tag) const
{
    // The tag applies to RGB pixels only; a CMYK bitmap is marked as device CMYK whatever the
    // caller passes.
    if (isNull())
        return std::nullopt;
    return BitmapImageRep::make(pixelsWide, pixelsHigh, cmyk ? BitmapLayout::CMYKA40 : BitmapLayout::RGBA32, 8,
                                bytesPerRow(), bytes, cmyk ? BitmapColorTag::DeviceCMYK : tag);
}

namespace {

// A working bitmap of the source's pixels, each filled from its source pixel.
template <typename Fill>
std::optional<WorkingBitmap> workingBitmapOf(const BitmapImageRep &source, BitmapLayout layout, bool cmyk, Fill fill)
{
    // The layout must be exactly the one that fill reads, since fill takes a fixed number of bytes
    // from each source pixel.
    if (source.isNull() || source.layout() != layout || source.bitsPerSample() != 8 || source.bytesPerRow() <= 0)
        return std::nullopt;
    WorkingBitmap working;
    working.pixelsWide = source.pixelsWide();
    working.pixelsHigh = source.pixelsHigh();
    working.cmyk = cmyk;
    const qsizetype size = working.bytesPerRow() * working.pixelsHigh;
    // The buffer starts uninitialised, so each fill has to write every byte of its target pixel,
    // alpha included.
    working.bytes = QByteArray(size, Qt::Uninitialized);
    if (working.bytes.size() != size)
        return std::nullopt;
    const int sourceBytes = source.bytesPerPixel();
    auto *out = reinterpret_cast<std::uint8_t *>(working.bytes.data());
    for (int y = 0; y < working.pixelsHigh; ++y) {
        // Each row is looked up afresh in the source, so padding at the end of its rows is not
        // carried into the working bitmap.
        const std::uint8_t *in = source.row(y);
        std::uint8_t *to = out + y * working.bytesPerRow();
        for (int x = 0; x < working.pixelsWide; ++x, in += sourceBytes, to += working.bytesPerPixel())
            fill(in, to);
    }
    return working;
}

} // namespace

std::optional<WorkingBitmap> rgbaWorkingBitmapFromGray8(const BitmapImageRep &source)
{
    // Grey becomes RGB with three equal samples, so matching and painting need to know only two
    // pixel forms. Without alpha in the source, the pixels start opaque.
    return workingBitmapOf(source, BitmapLayout::Gray8, false, [](const std::uint8_t *in, std::uint8_t *to) {
        to[0] = to[1] = to[2] = in[0];
        to[3] = 255;
    });
}

std::optional<WorkingBitmap> rgbaWorkingBitmapFromRGB24(const BitmapImageRep &source)
{
    return workingBitmapOf(source, BitmapLayout::RGB24, false, [](const std::uint8_t *in, std::uint8_t *to) {
        to[0] = in[0];
        to[1] = in[1];
        to[2] = in[2];
        to[3] = 255;
    });
}

std::optional<WorkingBitmap> rgbaWorkingBitmapFromRGBA32(const BitmapImageRep &source)
{
    const auto copy = [](const std::uint8_t *in, std::uint8_t *to) { std::copy(in, in + 4, to); };
    // A pad sample is kept as it stands, as the fourth byte of any 32-bit RGB is.
    if (!source.isNull() && source.layout() == BitmapLayout::RGBX32)
        return workingBitmapOf(source, BitmapLayout::RGBX32, false, copy);
    // A null source also ends up here and is turned away by workingBitmapOf.
    return workingBitmapOf(source, BitmapLayout::RGBA32, false, copy);
}

std::optional<WorkingBitmap> cmykaWorkingBitmapFromCMYK32(const BitmapImageRep &source)
{
    return workingBitmapOf(source, BitmapLayout::CMYK32, true, [](const std::uint8_t *in, std::uint8_t *to) {
        std::copy(in, in + 4, to);
        to[4] = 255;
    });
}

std::optional<WorkingBitmap> cmykaWorkingBitmapFromCMYKA40(const BitmapImageRep &source)
{
    return workingBitmapOf(source, BitmapLayout::CMYKA40, true,
                           [](const std::uint8_t *in, std::uint8_t *to) { std::copy(in, in + 5, to); });
}

std::optional<WorkingBitmap> workingBitmapOfBitmap(const BitmapImageRep &source)
{
    if (source.isNull() || source.bitsPerSample() != 8)
        return std::nullopt;
    switch (source.layout()) {
    case BitmapLayout::Gray8:
        return rgbaWorkingBitmapFromGray8(source);
    case BitmapLayout::RGB24:
        return rgbaWorkingBitmapFromRGB24(source);
    case BitmapLayout::RGBX32:
    case BitmapLayout::RGBA32:
        return rgbaWorkingBitmapFromRGBA32(source);
    case BitmapLayout::CMYK32:
        return cmykaWorkingBitmapFromCMYK32(source);
    case BitmapLayout::CMYKA40:
        return cmykaWorkingBitmapFromCMYKA40(source);
    // Grey with alpha has no conversion to a working bitmap, so the caller gets none.
    case BitmapLayout::GrayAlpha16:
        return std::nullopt;
    }
    return std::nullopt;
}

// --- the pixel work ----------------------------------------------------------------------------

void applyMaskAlpha(WorkingBitmap &bitmap, const CLVImageMask &mask, std::uint8_t alpha)
{
    // Only asked to leave early when no row has runs; the loop below goes by each row's own index.
    const MaskRun active = mask.activeRowIndices();
    if (active.start == kNotFound || bitmap.isNull())
        return;
    const Index width = std::min<Index>(mask.rowWidth(), bitmap.pixelsWide);
    const int bpp = bitmap.bytesPerPixel();
    const qsizetype bytesPerRow = bitmap.bytesPerRow();
    auto *bytes = reinterpret_cast<std::uint8_t *>(bitmap.bytes.data());
    // Each row as it stands: a stored mask not yet fitted to its bitmap may keep its rows out of
    // order or with gaps.
    for (const CLVImageRowMask &row : mask.rowMasks()) {
        const Index r = row.rowIndex();
        if (r < 0 || r >= mask.rowsHigh() || r >= bitmap.pixelsHigh)
            continue;
        std::uint8_t *pixels = bytes + r * bytesPerRow;
        for (const MaskRun &run : row.runs()) {
            // A run that does not fit the shared width is skipped whole, not cut. Comparing the
            // length with width − start avoids forming start + length, which could overflow for a
            // run that was never checked.
            if (run.start < 0 || run.start >= width || run.length <= 0 || run.length > width - run.start)
                continue;
            // Alpha is the last byte of a pixel, byte 3 in RGBA and byte 4 in CMYKA. The colour
            // samples stay as they are, so painting the same mask with 255 makes the pixels opaque
            // in their old colour.
            for (Index x = run.start; x < run.end(); ++x)
                pixels[x * bpp + bpp - 1] = alpha;
        }
    }
}

std::uint32_t averageMaskColor(const WorkingBitmap &bitmap, const CLVImageMask &mask)
{
    const MaskRun active = mask.activeRowIndices();
    if (active.start == kNotFound || bitmap.isNull())
        return 0;
    const int channels = channelsOf(bitmap.cmyk);
    const int bpp = bitmap.bytesPerPixel();
    const Index width = std::min<Index>(mask.rowWidth(), bitmap.pixelsWide);
    std::uint64_t sums[4] = {0, 0, 0, 0};
    std::uint64_t count = 0;
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(bitmap.bytes.constData());
    for (const CLVImageRowMask &row : mask.rowMasks()) {
        // A stored mask not yet fitted to its bitmap may name rows outside it, negative ones too.
        if (row.rowIndex() < 0 || row.rowIndex() < active.start || row.rowIndex() >= bitmap.pixelsHigh)
            continue;
        // The whole span between the row's outermost marked pixels is averaged, pixels in gaps
        // included.
        const MaskRun range = row.rangeOfSetIndices();
        if (range.start == kNotFound)
            continue;
        const std::uint8_t *pixels = bytes + row.rowIndex() * bitmap.bytesPerRow();
        for (Index x = std::max<Index>(0, range.start); x < range.end() && x < width; ++x) {
            for (int c = 0; c < channels; ++c)
                sums[c] += pixels[x * bpp + c];
            ++count;
        }
    }
    // Reached when all the rows with runs lie outside the bitmap; leaving here avoids dividing by
    // zero.
    if (count == 0)
        return 0;
    std::uint32_t packed = 0;
    // Sample c goes into bits 8c and up, the order that maskPixelMatches unpacks. Averages are
    // rounded down: reds of 100 and 201 give 150, and with green 20 and blue 10 the result is
    // 0x0A1496.
    for (int c = 0; c < channels; ++c)
        packed |= std::uint32_t(sums[c] / count) << (8 * c);
    return packed;
}

bool maskPixelMatches(const std::uint8_t *pixel, std::uint32_t color, std::uint64_t limit, bool cmyk)
{
    // The differences of all colour samples are added up, so a small change in several counts like
    // a larger one in a single sample. Alpha is not compared.
    std::uint64_t sum = 0;
    for (int c = 0; c < channelsOf(cmyk); ++c)
        sum += std::uint64_t(std::abs(int(pixel[c]) - int((color >> (8 * c)) & 0xff)));
    // The comparison is strict, so a limit of 0 matches nothing, not even the exact colour.
    // Samples 100, 100, 100 against 110, 95, 100 differ by 15 and match from limit 16 on. CMYK
    // adds up four samples instead of three and gets a quarter more: limit 30 becomes 37.
    return sum < (cmyk ? limit + limit / 4 : limit);
}

void growRowRuns(CLVImageRowMask &row, const std::uint8_t *pixels, std::uint32_t color, std::uint64_t limit, bool cmyk)
{
    // The pixel pointer must point at the start of this row, not of the bitmap. A row without runs
    // has nothing to grow from and stays empty.
    std::vector<MaskRun> &runs = row.mutableRuns();
    if (runs.empty())
        return;
    const int bpp = cmyk ? 5 : 4;
    const auto matches = [&](Index x) { return maskPixelMatches(pixels + x * bpp, color, limit, cmyk); };
    const Index width = row.rowWidth();
    MaskRun &first = runs.front();
    // The outer sides grow first, towards the row's edges; the gaps between runs are handled
    // afterwards.
    while (first.start > 0 && matches(first.start - 1)) {
        --first.start;
        ++first.length;
    }
    MaskRun &last = runs.back();
    while (last.end() < width && matches(last.end()))
        ++last.length;
    std::size_t k = 0;
    while (k + 1 < runs.size()) {
        MaskRun &a = runs[k];
        MaskRun &b = runs[k + 1];
        // The left run grows right until a pixel fails or it reaches the next run. With {2, 2} and
        // {7, 1}, if pixels 4 to 6 all match, the left run ends at 7, touches the other and both
        // become {2, 6}.
        while (a.end() < b.start && matches(a.end()))
            ++a.length;
        if (a.end() >= b.start) {
            a.length = b.end() - a.start;
            runs.erase(runs.begin() + std::ptrdiff_t(k) + 1);
            // The index stays where it is, because the joined run now has a new right neighbour to
            // grow towards.
            continue;
        }
        while (b.start > a.end() && matches(b.start - 1)) {
            --b.start;
            ++b.length;
        }
        if (b.start <= a.end()) {
            a.length = b.end() - a.start;
            runs.erase(runs.begin() + std::ptrdiff_t(k) + 1);
            continue;
        }
        ++k;
    }
}

namespace {

// Marks each matching pixel of [from, to) of the row; whether one was marked.
bool testPixels(CLVImageRowMask &row, const std::uint8_t *pixels, std::uint32_t color, std::uint64_t limit, bool cmyk,
                Index from, Index to)
{
    const int bpp = cmyk ? 5 : 4;
    // A span comes from a run in another row, so it is cut to this row's width before any pixel is
    // read.
    to = std::min(to, row.rowWidth());
    bool marked = false;
    for (Index x = std::max<Index>(0, from); x < to; ++x) {
        if (maskPixelMatches(pixels + x * bpp, color, limit, cmyk)) {
            row.setMask(true, x);
            marked = true;
        }
    }
    return marked;
}

} // namespace

bool growIntoAdjacentRow(CLVImageMask &mask, const std::uint8_t *pixels, qsizetype bytesPerRow, std::uint32_t color,
                         std::uint64_t limit, Index row, Index spanStart, Index spanLength, bool cmyk)
{
    // Growth into a row that already exists is not reported. In expandAlphaMask that loses
    // nothing: the row beyond the band can exist only because an earlier run of the same pass
    // created it and already reported the change.
    if (CLVImageRowMask *existing = mask.imageRowMaskForRow(row, false)) {
        (void)growIntoExistingRow(*existing, pixels, bytesPerRow, color, limit, row, spanStart, spanLength, cmyk);
        return false;
    }
    if (row < 0 || row >= mask.rowsHigh())
        return false;
    const int bpp = cmyk ? 5 : 4;
    const std::uint8_t *rowPixels = pixels + row * bytesPerRow;
    CLVImageRowMask *created = nullptr;
    const Index end = std::min(spanStart + spanLength, mask.rowWidth());
    for (Index x = std::max<Index>(0, spanStart); x < end; ++x) {
        if (!maskPixelMatches(rowPixels + x * bpp, color, limit, cmyk))
            continue;
        // The row is created only at its first match. An empty row at the edge of the band would
        // stop expandAlphaMask there, since it goes on only from an edge row that has runs.
        if (!created)
            created = mask.imageRowMaskForRow(row, true);
        if (!created)
            return false;
        created->setMask(true, x);
    }
    if (!created)
        return false;
    // The span covers only pixels directly above or below the run; this lets the new marks spread
    // sideways past it. A run over columns 10 to 12 with a match at 11 may so grow to 8 to 14.
    growRowRuns(*created, rowPixels, color, limit, cmyk);
    return true;
}

bool growIntoExistingRow(CLVImageRowMask &row, const std::uint8_t *pixels, qsizetype bytesPerRow, std::uint32_t color,
                         std::uint64_t limit, Index rowIndex, Index spanStart, Index spanLength, bool cmyk)
{
    std::vector<MaskRun> &runs = row.mutableRuns();
    // An empty row has no runs to measure the span against, and none are started in it here.
    if (runs.empty())
        return false;
    const std::uint8_t *rowPixels = pixels + rowIndex * bytesPerRow;
    const Index s = spanStart;
    const Index e = spanStart + spanLength;
    bool marked = false;
    // The steps stand in a function of their own so that each return leads to the common finish
    // below, where new marks are grown sideways.
    [&] {
        // Before the first run, leaving out the pixel next to it.
        const Index b = runs.front().start > 0 ? runs.front().start - 1 : 0;
        if (s < b) {
            marked |= testPixels(row, rowPixels, color, limit, cmyk, s, std::min(b, e));
            if (e < b)
                return;
        }
        // After the last run.
        const Index t = runs.back().end() + 1;
        if (t < e) {
            marked |= testPixels(row, rowPixels, color, limit, cmyk, std::max(t, s), e);
            return;
        }
        // In the gaps between runs.
        const std::size_t n = runs.size();
        for (std::size_t k = 0; k + 1 < runs.size(); ++k) {
            // Copies are needed, as marking a pixel can insert runs and move the vector's
            // elements. For {2, 3} and {12, 2} the gap runs from 5 to 11; only 6 to 10 are tested,
            // the two pixels beside the runs being left out.
            const MaskRun a = runs[k];
            const MaskRun next = runs[k + 1];
            const Index before = next.start > 0 ? next.start - 1 : 0;
            if (s < before) {
                const Index g = a.end() + 1;
                if (e <= g)
                    break;
                marked |= testPixels(row, rowPixels, color, limit, cmyk, std::max(g, s), std::min(before, e));
                if (e <= before)
                    break;
            }
            // Once new runs have been inserted, k no longer names the same gap. The remaining gaps
            // are left to a later pass, which follows because a change is reported.
            if (marked && runs.size() != n)
                return;
        }
    }();
    if (!marked)
        return false;
    growRowRuns(row, rowPixels, color, limit, cmyk);
    return true;
}

void expandAlphaMask(const WorkingBitmap &bitmap, CLVAlphaImgMask &mask, std::uint64_t limit)
{
    QElapsedTimer clock;
    clock.start();
    const bool cmyk = bitmap.cmyk;
    const std::uint32_t color = mask.matchColor();
    const auto *pixels = reinterpret_cast<const std::uint8_t *>(bitmap.bytes.constData());
    const qsizetype bytesPerRow = bitmap.bytesPerRow();
    // A mask of another size than the bitmap would be read past the bitmap's rows.
    if (bitmap.isNull() || mask.rowWidth() != bitmap.pixelsWide || mask.rowsHigh() != bitmap.pixelsHigh) {
        // Nothing was grown, but done is set, so that a caller repeating the call until the mask
        // is done does not go on for ever.
        mask.setExpandDone(true);
        mask.setMatchLimit(limit);
        return;
    }
    // This is the mask's own band, not a copy: rows created during a pass show up at its ends, and
    // the next pass grows on from them.
    std::deque<CLVImageRowMask> &band = mask.mutableRowMasks();
    // A fresh mask's rows grow sideways first. So do a grown mask's under a larger limit: the
    // span growth leaves a run's neighbours to the row's own growth, so without it a region
    // that already spans its rows would never take the pixels beside its runs, and a mask grown
    // on would differ from one grown at the larger limit from the seed.
    if (mask.matchLimit() == 0 || limit > mask.matchLimit()) {
        // Only a fresh mask starts the time anew; growing on under a larger limit adds to the time
        // already spent.
        if (mask.matchLimit() == 0)
            mask.setExpandTime(0);
        const MaskRun active = mask.activeRowIndices();
        if (active.start != kNotFound)
            for (Index r = active.start; r < active.start + active.length; ++r)
                if (CLVImageRowMask *row = mask.imageRowMaskForRow(r))
                    growRowRuns(*row, pixels + r * bytesPerRow, color, limit, cmyk);
    }
    bool done = false;
    int sinceClock = 0;
    for (int pass = 0;; ++pass) {
        bool changed = false;
        if (!band.empty()) {
            CLVImageRowMask &first = band.front();
            if (first.rowIndex() > 0 && first.hasRuns()) {
                // A pass adds at most one row above and one below, so the region reaches outwards
                // row by row, each new row already widened sideways.
                const Index above = first.rowIndex() - 1;
                const std::vector<MaskRun> runs = first.runs();
                for (const MaskRun &run : runs)
                    changed |= growIntoAdjacentRow(mask, pixels, bytesPerRow, color, limit, above, run.start,
                                                   run.length, cmyk);
            }
        }
        if (band.size() >= 2) {
            CLVImageRowMask &last = band.back();
            if (last.rowIndex() + 1 < mask.rowsHigh() && last.hasRuns()) {
                const Index below = last.rowIndex() + 1;
                const std::vector<MaskRun> runs = last.runs();
                for (const MaskRun &run : runs)
                    changed |= growIntoAdjacentRow(mask, pixels, bytesPerRow, color, limit, below, run.start,
                                                   run.length, cmyk);
            }
        }
        // The costly walk over all inner rows waits until the band has stopped growing at its
        // ends. It fills places that can be reached only by turning back, such as the inside of a
        // hook-shaped area.
        if (!changed && band.size() >= 3) {
            const auto sweep = [&](std::size_t i) {
                if (!band[i].hasRuns())
                    return;
                const std::vector<MaskRun> runs = band[i].runs();
                for (const MaskRun &run : runs) {
                    // Only existing rows are widened here and none is added, so the band's size
                    // and the places i − 1 and i + 1 stay valid throughout the sweep.
                    changed |= growIntoExistingRow(band[i - 1], pixels, bytesPerRow, color, limit,
                                                   band[i - 1].rowIndex(), run.start, run.length, cmyk);
                    changed |= growIntoExistingRow(band[i + 1], pixels, bytesPerRow, color, limit,
                                                   band[i + 1].rowIndex(), run.start, run.length, cmyk);
                }
            };
            const std::size_t count = band.size();
            // Down first, then up, so a change can travel through the whole band within one pass.
            // With 5 rows, i takes 1, 2, 3 and then 3, 2, 1; the outermost rows are reached as
            // neighbours. At least 3 rows are needed, or count − 2 would not give a valid start.
            for (std::size_t i = 1; i + 1 < count; ++i)
                sweep(i);
            for (std::size_t i = count - 2; i >= 1; --i)
                sweep(i);
        }
        if (sinceClock < kPassesBetweenClockReads) {
            ++sinceClock;
        } else {
            sinceClock = 0;
            // The time is tested before the end of growth, so a call can stop as not done although
            // its last pass changed nothing; the next call finds that out in its first pass.
            // Called again with the same limit, the growth goes on from the rows reached so far
            // and skips the sideways start.
            if (double(clock.nsecsElapsed()) / 1e9 > kExpandCallSeconds) {
                done = false;
                break;
            }
        }
        // Both a pass without change and the last allowed pass end the growth as done.
        if (!changed || pass == kMostPassesACall - 1) {
            done = true;
            break;
        }
    }
    mask.setExpandDone(done);
    // The limit is kept so that the next call can tell a larger one from a repeat. Runs are never
    // shortened by growing, so a smaller limit does not shrink a mask already grown; for that it
    // has to be seeded anew.
    mask.setMatchLimit(limit);
    mask.setExpandTime(mask.expandTime() + double(clock.nsecsElapsed()) / 1e9);
}

} // namespace velloran
