// Instant-alpha masks: editing a row's runs, the band, seeding around a pressed pixel, the match
// thresholds, the mean and contrast colours, the region growing (continued with a larger limit,
// and the two-row band that grows only outward), the stored form, and a stored mask mended to
// its bitmap so that no alpha is written outside it.
#include "attributes/images/InstantAlphaMask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// A run is {first index, length}. Naming the type here lets the tables below write their runs as
// plain braces.
std::vector<MaskRun> runsOf(std::initializer_list<MaskRun> runs)
{
    return std::vector<MaskRun>(runs);
}

// An RGBA working bitmap of one colour.
WorkingBitmap plainBitmap(int width, int height, std::uint8_t value, bool cmyk = false)
{
    WorkingBitmap bitmap;
    bitmap.pixelsWide = width;
    bitmap.pixelsHigh = height;
    bitmap.cmyk = cmyk;
    // The row and pixel sizes depend on the width and the cmyk flag, so those fields have to be
    // set before the buffer is sized.
    bitmap.bytes = QByteArray(bitmap.bytesPerRow() * height, char(value));
    // Starts at the first pixel's last byte and steps by whole pixels: 3, 7, 11 for RGBA, 4, 9, 14
    // for CMYKA. It runs straight across row ends, so the rows must lie without padding.
    for (qsizetype i = bitmap.bytesPerPixel() - 1; i < bitmap.bytes.size(); i += bitmap.bytesPerPixel())
        bitmap.bytes[i] = char(255);
    return bitmap;
}

void setPixel(WorkingBitmap &bitmap, int x, int y, std::initializer_list<int> channels)
{
    // Channels are written from the pixel's first byte on, and those not given keep their value:
    // three values on an RGBA pixel leave its alpha at 255.
    int c = 0;
    for (const int value : channels)
        bitmap.bytes[y * bitmap.bytesPerRow() + x * bitmap.bytesPerPixel() + c++] = char(value);
}

int alphaAt(const WorkingBitmap &bitmap, int x, int y)
{
    // Alpha is the pixel's last byte in both forms. The cast to unsigned matters because char may
    // be signed, and 255 would then read as -1.
    return std::uint8_t(bitmap.bytes[y * bitmap.bytesPerRow() + x * bitmap.bytesPerPixel() + bitmap.bytesPerPixel() - 1]);
}

// Which pixels of the mask are set, one string a row ("1" set).
std::vector<std::string> picture(const CLVImageMask &mask)
{
    std::vector<std::string> rows;
    for (Index r = 0; r < mask.rowsHigh(); ++r) {
        std::string row;
        // Asked without the second argument, a row outside the band yields null and creates
        // nothing; such a row is drawn as all zeros.
        const CLVImageRowMask *rowMask = mask.imageRowMaskForRow(r);
        for (Index x = 0; x < mask.rowWidth(); ++x)
            row += rowMask && rowMask->maskAtIndex(x) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

TEST(InstantAlphaMask, rowEditsKeepRunsSortedApartAndNeverEmpty)
{
    struct Case {
        const char *name;
        std::vector<MaskRun> before;
        bool value;
        Index index;
        std::vector<MaskRun> after;
    };
    // Runs must stay sorted, with at least one clear pixel between neighbours. Marking 3 between
    // {0, 3} and {4, 2} closes the only gap, so one run of 3 + 1 + 2 = 6 remains. Clearing 4 in
    // {2, 5}, which covers 2 to 6, leaves 2 to 3 and 5 to 6.
    const Case cases[] = {
        {"marking into an empty row", {}, true, 4, runsOf({{4, 1}})},
        {"marking the pixel between two runs merges them", runsOf({{0, 3}, {4, 2}}), true, 3, runsOf({{0, 6}})},
        {"marking just before a run extends it", runsOf({{5, 2}}), true, 4, runsOf({{4, 3}})},
        {"marking just after a run extends it", runsOf({{5, 2}}), true, 7, runsOf({{5, 3}})},
        {"marking apart inserts a run in order", runsOf({{2, 1}, {8, 1}}), true, 5, runsOf({{2, 1}, {5, 1}, {8, 1}})},
        {"marking inside a run changes nothing", runsOf({{2, 4}}), true, 3, runsOf({{2, 4}})},
        {"clearing the middle of a run splits it", runsOf({{2, 5}}), false, 4, runsOf({{2, 2}, {5, 2}})},
        {"clearing a run's first pixel", runsOf({{2, 5}}), false, 2, runsOf({{3, 4}})},
        {"clearing a run's last pixel", runsOf({{2, 5}}), false, 6, runsOf({{2, 4}})},
        {"clearing outside every run changes nothing", runsOf({{2, 2}}), false, 7, runsOf({{2, 2}})},
        {"clearing the only pixel drops the list", runsOf({{3, 1}}), false, 3, {}},
        {"an index past the width is ignored", runsOf({{3, 1}}), true, 10, runsOf({{3, 1}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Ten pixels wide, so index 10 in the last case is the first one outside.
        CLVImageRowMask row(10, 0);
        row.setRuns(c.before);
        row.setMask(c.value, c.index);
        EXPECT_EQ(row.runs(), c.after);
        // A row whose last pixel was cleared must look like one never marked: hasRuns is false,
        // rather than true with an empty list.
        EXPECT_EQ(row.hasRuns(), !c.after.empty());
    }
    CLVImageRowMask row(12, 0);
    row.setRuns(runsOf({{1, 2}, {6, 1}}));
    // The range spans from the first set pixel to the last, gaps included: 1 to 6 is six long
    // although only three pixels are set.
    EXPECT_EQ(row.rangeOfSetIndices(), (MaskRun{1, 6}));
    // The description puts a space after every five pixels, so a width of 12 reads as 5, 5 and 2.
    EXPECT_EQ(row.description(), QStringLiteral("Row Mask:01100 01000 00"));
    EXPECT_EQ(CLVImageRowMask(4, 0).rangeOfSetIndices(), kNoMaskRun);
}

TEST(InstantAlphaMask, theBandStaysConsecutiveAndRefusesRowsOutsideTheMask)
{
    // The constructor takes the rows first and the width second: ten rows of eight pixels.
    CLVImageMask mask(10, 8);
    EXPECT_EQ(mask.imageRowMaskForRow(4), nullptr);
    ASSERT_NE(mask.imageRowMaskForRow(4, true), nullptr);
    // Creating row 1 while the band holds only row 4 also fills in rows 2 and 3; asking for row 6
    // then adds 5. That makes the six rows counted below.
    EXPECT_EQ(mask.imageRowMaskForRow(1, true)->rowIndex(), 1);
    EXPECT_EQ(mask.imageRowMaskForRow(6, true)->rowIndex(), 6);
    EXPECT_EQ(mask.imageRowMaskForRow(10, true), nullptr);
    ASSERT_EQ(mask.rowMasks().size(), 6U);
    for (std::size_t i = 0; i < mask.rowMasks().size(); ++i)
        EXPECT_EQ(mask.rowMasks()[i].rowIndex(), Index(i) + 1);
    // Having a row in the band does not make it active; that takes a set pixel.
    EXPECT_EQ(mask.activeRowIndices(), kNoMaskRun);
    mask.imageRowMaskForRow(3)->setMask(true, 2);
    mask.imageRowMaskForRow(5)->setMask(true, 2);
    // Rows 3 and 5 have pixels and row 4 has none, yet the range {3, 3} covers all three, as it
    // runs from the first active row to the last.
    EXPECT_EQ(mask.activeRowIndices(), (MaskRun{3, 3}));
}

TEST(InstantAlphaMask, seedingMarksTheThreeByThreeBlockClippedToTheImage)
{
    struct Case {
        const char *name;
        Index across;
        Index down;
        std::vector<std::string> rows;
    };
    // The block reaches one pixel each way from the focus: (2, 1) gives columns 1 to 3 and rows 0
    // to 2. At (4, 3) columns 3 to 5 are cut to 3 and 4. Around (7, 9) nothing is left inside the
    // image.
    const Case cases[] = {
        {"inside", 2, 1, {"01110", "01110", "01110", "00000"}},
        {"top-left corner: a 2 x 2 block", 0, 0, {"11000", "11000", "00000", "00000"}},
        {"bottom-right corner", 4, 3, {"00000", "00000", "00011", "00011"}},
        {"the whole block outside", 7, 9, {"00000", "00000", "00000", "00000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CLVAlphaRGBImageMask mask(4, 5);
        mask.setAcrossFocusPixel(c.across);
        mask.setDownFocusPixel(c.down);
        // The limit and the done flag are set to leftovers of an earlier growth, so that the
        // checks below show seeding resets both.
        mask.setMatchLimit(40);
        mask.setExpandDone(true);
        mask.seedImageMask();
        EXPECT_EQ(picture(mask), c.rows);
        EXPECT_EQ(mask.matchLimit(), 0U);
        EXPECT_FALSE(mask.expandDone());
    }
    // An empty mask grows nothing, writes nothing and has no colour.
    CLVAlphaRGBImageMask empty(4, 5);
    // A focus far outside leaves the seeded mask without a pixel, the state the calls below must
    // cope with.
    empty.setAcrossFocusPixel(7);
    empty.setDownFocusPixel(9);
    empty.seedImageMask();
    WorkingBitmap bitmap = plainBitmap(5, 4, 200);
    const QByteArray before = bitmap.bytes;
    // With no pixel to count the mean is 0, so there is no division by zero.
    EXPECT_EQ(averageMaskColor(bitmap, empty), 0U);
    applyMaskAlpha(bitmap, empty, kMaskAlphaClear);
    expandAlphaMask(bitmap, empty, 100);
    // Growth with nothing to start from still counts as finished.
    EXPECT_TRUE(empty.expandDone());
    EXPECT_EQ(bitmap.bytes, before);
}

TEST(InstantAlphaMask, aPixelMatchesWhenItsChannelDifferencesAddUpToLessThanTheLimit)
{
    // A match colour is packed with the first channel in the lowest byte; CMYK puts black in the
    // top byte.
    const std::uint32_t rgb = 100 | (100 << 8) | (100 << 16);
    const std::uint32_t cmyk = rgb | (100U << 24);
    struct Case {
        std::vector<std::uint8_t> pixel;
        std::uint64_t limit;
        bool cmyk;
        bool matches;
    };
    // For RGBA the sum must be below the limit: 10 passes under 11 and fails under 10. For CMYK
    // the bound in these cases is the limit plus a quarter of it, rounded down: 17 + 4 = 21, so a
    // sum of 20 passes and 21 fails.
    const Case cases[] = {
        // RGBA at limit 2: only sums 0 and 1; alpha never counts.
        {{100, 100, 100, 0}, 2, false, true},
        {{101, 100, 100, 255}, 2, false, true},
        {{101, 99, 100, 255}, 2, false, false},
        {{110, 100, 100, 255}, 11, false, true},
        {{110, 100, 100, 255}, 10, false, false},
        // CMYKA at limit 4: below 4 + 1, the black channel counts too.
        {{101, 101, 101, 101, 0}, 4, true, true},
        {{101, 101, 101, 100, 0}, 4, true, true},
        {{101, 101, 101, 102, 0}, 4, true, false},
        {{100, 100, 100, 120, 0}, 17, true, true},
        {{100, 100, 100, 121, 0}, 17, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.pixel) + " under " + std::to_string(c.limit));
        EXPECT_EQ(maskPixelMatches(c.pixel.data(), c.cmyk ? cmyk : rgb, c.limit, c.cmyk), c.matches);
    }
}

TEST(InstantAlphaMask, theMeanColourIsEachChannelsSumDividedByTheCount)
{
    // The pixels left at 0 are not in the mask; counting them would pull the means down.
    WorkingBitmap bitmap = plainBitmap(4, 2, 0);
    setPixel(bitmap, 0, 0, {10, 20, 31});
    setPixel(bitmap, 1, 0, {11, 20, 30});
    setPixel(bitmap, 2, 0, {11, 21, 30});
    CLVImageMask mask(2, 4);
    for (const Index x : {0, 1, 2})
        mask.imageRowMaskForRow(0, true)->setMask(true, x);
    // The means are rounded down: 32 / 3 gives 10, 61 / 3 gives 20 and 91 / 3 gives 30.
    EXPECT_EQ(averageMaskColor(bitmap, mask), std::uint32_t(10 | (20 << 8) | (30 << 16)));

    WorkingBitmap inks = plainBitmap(2, 1, 0, true);
    setPixel(inks, 0, 0, {1, 2, 3, 250});
    setPixel(inks, 1, 0, {2, 2, 4, 255});
    CLVImageMask cmykMask(1, 2);
    cmykMask.imageRowMaskForRow(0, true)->setMask(true, 0);
    cmykMask.imageRowMaskForRow(0)->setMask(true, 1);
    // Here 3 / 2 gives 1, 7 / 2 gives 3 and 505 / 2 gives 252. The sum 505 does not fit in a byte,
    // so adding needs a wider type. The 252 is unsigned because shifted by 24 it would exceed a
    // signed int.
    EXPECT_EQ(averageMaskColor(inks, cmykMask), std::uint32_t(1 | (2 << 8) | (3 << 16) | (252U << 24)));
}

TEST(InstantAlphaMask, theMeanColourOfAStoredMaskReadsOnlyItsBitmapsRows)
{
    // Rows before the first and past the last, as a stored mask not yet fitted may name them.
    const auto rowDictionary = [](Index row, const char *range) {
        // The stored form writes its numbers as strings and each run as "{first, length}".
        PlistDictionary dictionary;
        PlistArray list;
        list.append(PlistValue::string(QString::fromLatin1(range)));
        dictionary.insert(QStringLiteral("Ranges"), list);
        dictionary.insert(QStringLiteral("RowIndex"), PlistValue::string(QString::number(row)));
        dictionary.insert(QStringLiteral("RowWidth"), PlistValue::string(QStringLiteral("3")));
        return PlistValue(dictionary);
    };
    PlistDictionary stored;
    stored.insert(QStringLiteral("RowsHigh"), PlistValue::string(QStringLiteral("2")));
    stored.insert(QStringLiteral("RowWidth"), PlistValue::string(QStringLiteral("3")));
    PlistArray rows;
    // The bitmap has rows 0 and 1 only. Rows -2, -1 and 2 lie outside it, and the mask is used
    // without fitToBitmap, so averageMaskColor itself must leave them out.
    rows.append(rowDictionary(-2, "{0, 3}"));
    rows.append(rowDictionary(-1, "{0, 3}"));
    rows.append(rowDictionary(1, "{0, 2}"));
    rows.append(rowDictionary(2, "{0, 3}"));
    stored.insert(QStringLiteral("RowMasks"), rows);
    CLVImageMask mask;
    mask.loadPropertyListRepresentation(stored);

    // The bitmap's bytes lie between guards of another value, which must not count.
    const WorkingBitmap plain = plainBitmap(3, 2, 7);
    // The two rows before the bitmap would take 2 * 12 = 24 bytes and the one after it 12, so 64
    // bytes on each side catch both. A guard byte is 90, which would lift the mean above 7.
    const QByteArray guard(64, char(0x5a));
    const QByteArray guarded = guard + plain.bytes + guard;
    WorkingBitmap inside = plain;
    // fromRawData makes no copy, so the bitmap's bytes keep their guards as neighbours. guarded
    // must therefore outlive inside and stay unchanged while it is in use.
    inside.bytes = QByteArray::fromRawData(guarded.constData() + guard.size(), plain.bytes.size());
    EXPECT_EQ(averageMaskColor(inside, mask), std::uint32_t(7 | (7 << 8) | (7 << 16)));
}

TEST(InstantAlphaMask, aStoredMaskWithGapsOrRowsOutOfOrderFindsEachRowByItsIndex)
{
    const auto rowDictionary = [](Index row, const char *range) {
        PlistDictionary dictionary;
        PlistArray list;
        list.append(PlistValue::string(QString::fromLatin1(range)));
        dictionary.insert(QStringLiteral("Ranges"), list);
        dictionary.insert(QStringLiteral("RowIndex"), PlistValue::string(QString::number(row)));
        dictionary.insert(QStringLiteral("RowWidth"), PlistValue::string(QStringLiteral("3")));
        return PlistValue(dictionary);
    };
    PlistDictionary stored;
    stored.insert(QStringLiteral("RowsHigh"), PlistValue::string(QStringLiteral("5")));
    stored.insert(QStringLiteral("RowWidth"), PlistValue::string(QStringLiteral("3")));
    PlistArray rows;
    rows.append(rowDictionary(0, "{0, 1}"));
    // Row 3 stands before row 2 and row 1 is absent, so a row's place in the list is not its index
    // less the first one: place 1 holds row 3.
    rows.append(rowDictionary(3, "{2, 1}"));
    rows.append(rowDictionary(2, "{1, 1}"));
    stored.insert(QStringLiteral("RowMasks"), rows);
    CLVImageMask mask;
    mask.loadPropertyListRepresentation(stored);

    // A gap and a row past the last stored one both yield null, not a neighbouring row.
    EXPECT_EQ(mask.imageRowMaskForRow(1), nullptr);
    EXPECT_EQ(mask.imageRowMaskForRow(4), nullptr);
    for (const Index row : {0, 2, 3}) {
        const CLVImageRowMask *found = mask.imageRowMaskForRow(row);
        ASSERT_TRUE(found) << row;
        EXPECT_EQ(found->rowIndex(), row);
    }
    WorkingBitmap bitmap = plainBitmap(3, 5, 7);
    applyMaskAlpha(bitmap, mask, kMaskAlphaClear);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Each stored row has one set pixel at a column of its own, so a row taken for another
            // would clear the wrong place.
            const bool cleared = (y == 0 && x == 0) || (y == 2 && x == 1) || (y == 3 && x == 2);
            EXPECT_EQ(alphaAt(bitmap, x, y), cleared ? 0 : 255) << x << ", " << y;
        }
    }
}

TEST(InstantAlphaMask, theContrastColourTurnsTheHueAndMovesTheBrightnessByAQuarter)
{
    setDefaultRGBColorSpace(CLVSupportedColorSpace::SRGB);
    CLVAlphaRGBImageMask red(1, 1);
    // The first channel is in the lowest byte, so 0xff is full red. Half a turn of the hue gives
    // cyan and the brightness falls from 1 to 0.75, hence 0, 0.75, 0.75.
    red.loadMatchColor(0xff);
    ASSERT_TRUE(red.matchContrastColor());
    const Color contrast = *red.matchContrastColor();
    EXPECT_EQ(contrast.space, CLVSupportedColorSpace::SRGB);
    EXPECT_NEAR(contrast.components[0], 0, 0.002);
    EXPECT_NEAR(contrast.components[1], 0.75, 0.002);
    EXPECT_NEAR(contrast.components[2], 0.75, 0.002);
    EXPECT_DOUBLE_EQ(contrast.alpha, 0.6);
    EXPECT_EQ(red.matchColor(), 0xffU);

    // Dark navy: brightness below the middle goes up.
    CLVAlphaRGBImageMask navy(1, 1);
    // Blue is 0x40 / 255, about 0.25, and rises by a quarter to 0.5. The hue turns from blue to
    // yellow, so red and green carry it and blue is 0.
    navy.loadMatchColor(0x40 << 16);
    EXPECT_NEAR(navy.matchContrastColor()->components[0], 0.5, 0.01);
    EXPECT_NEAR(navy.matchContrastColor()->components[1], 0.5, 0.01);
    EXPECT_NEAR(navy.matchContrastColor()->components[2], 0, 0.01);

    // CMYK: no ink is white in Display P3; its contrast is the grey a quarter darker.
    CLVAlphaCMYKImageMask paper(1, 1);
    EXPECT_TRUE(paper.isCMYK());
    // White has no saturation, so turning the hue changes nothing and only the brightness moves,
    // from 1 to 0.75.
    paper.loadMatchColor(0);
    ASSERT_TRUE(paper.matchContrastColor());
    EXPECT_EQ(paper.matchContrastColor()->space, CLVSupportedColorSpace::DisplayP3);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(paper.matchContrastColor()->components[c], 0.75, 0.002);

    // The working space decides where an RGB match colour lives.
    setDefaultRGBColorSpace(CLVSupportedColorSpace::DisplayP3);
    CLVAlphaRGBImageMask p3(1, 1);
    p3.loadMatchColor(0xff);
    EXPECT_EQ(p3.matchContrastColor()->space, CLVSupportedColorSpace::DisplayP3);
    // The setting is shared beyond this test, so it is left at sRGB instead of Display P3.
    setDefaultRGBColorSpace(CLVSupportedColorSpace::SRGB);
}

// A 9 x 7 bitmap: white with a black wall down column 4 that has a gap at row 5, a light grey
// pixel (difference 30) at (1, 1) and a light grey bottom row.
WorkingBitmap walledBitmap()
{
    WorkingBitmap bitmap = plainBitmap(9, 7, 255);
    for (int x = 0; x < 9; ++x)
        setPixel(bitmap, x, 6, {245, 245, 245});
    // The wall is drawn after the grey bottom row, so the pixel at (4, 6) ends up black and the
    // wall also divides that row.
    for (int y = 0; y < 7; ++y)
        if (y != 5)
            setPixel(bitmap, 4, y, {0, 0, 0});
    setPixel(bitmap, 1, 1, {245, 245, 245});
    return bitmap;
}

std::shared_ptr<CLVAlphaRGBImageMask> seededMask(const WorkingBitmap &bitmap, Index across, Index down)
{
    // The mask takes height before width, the other way round from plainBitmap.
    auto mask = std::make_shared<CLVAlphaRGBImageMask>(bitmap.pixelsHigh, bitmap.pixelsWide);
    mask->setAcrossFocusPixel(across);
    mask->setDownFocusPixel(down);
    mask->seedImageMask();
    // The match colour is the mean of the seeded block, so seeding has to come first; before it
    // the mask is empty and the mean would be 0.
    mask->loadMatchColor(averageMaskColor(bitmap, *mask));
    return mask;
}

TEST(InstantAlphaMask, growthFloodsTheConnectedRegionAndALargerLimitContinuesTheSameMask)
{
    const WorkingBitmap bitmap = walledBitmap();
    const std::shared_ptr<CLVAlphaRGBImageMask> mask = seededMask(bitmap, 7, 3);
    // The seed covers columns 6 to 8 and rows 2 to 4, all of it white, so the match colour is
    // exact and the limits below can be read as distances from white.
    ASSERT_EQ(mask->matchColor(), 0xffffffU);
    expandAlphaMask(bitmap, *mask, 2);
    EXPECT_TRUE(mask->expandDone());
    EXPECT_EQ(mask->matchLimit(), 2U);
    // Down the right side and through the gap in the wall, short of the grey row. The band's end
    // rows grow only outward: the last row (5) reaches the left side but hands it to no row above.
    const std::vector<std::string> white{"000001111", "000001111", "000001111", "000001111",
                                         "000001111", "111111111", "000000000"};
    EXPECT_EQ(picture(*mask), white);
    // A larger limit adds the grey row below the band and keeps every pixel already selected;
    // with row 5 now inside the band, the left side fills upwards, the grey pixel included. The
    // wall (difference 765) stays out.
    expandAlphaMask(bitmap, *mask, 100);
    EXPECT_TRUE(mask->expandDone());
    // The grey pixels differ by 3 * 10 = 30: outside a limit of 2 and inside one of 100.
    EXPECT_EQ(mask->matchLimit(), 100U);
    EXPECT_EQ(picture(*mask), (std::vector<std::string>{"111101111", "111101111", "111101111", "111101111",
                                                        "111101111", "111111111", "111101111"}));
    EXPECT_GE(mask->expandTime(), 0);

    // The preview value is written under exactly the mask's pixels.
    WorkingBitmap shown = bitmap;
    applyMaskAlpha(shown, *mask, kMaskAlphaPreview);
    EXPECT_EQ(alphaAt(shown, 0, 0), kMaskAlphaPreview);
    // (4, 0) belongs to the wall and keeps its alpha, while (4, 5) is the gap in it and lies in
    // the mask.
    EXPECT_EQ(alphaAt(shown, 4, 0), 255);
    EXPECT_EQ(alphaAt(shown, 1, 1), kMaskAlphaPreview);
    EXPECT_EQ(alphaAt(shown, 4, 5), kMaskAlphaPreview);
}

TEST(InstantAlphaMask, aBandOfTwoRowsGrowsOnlyAlongItsSeededRows)
{
    // Row 1 has a darker pixel at 3: its own growth stops there, and nothing reaches the white
    // beyond it from row 0. Only a larger limit lets row 1 grow on past the pixel.
    WorkingBitmap bitmap = plainBitmap(10, 2, 255);
    setPixel(bitmap, 3, 1, {235, 235, 235});
    setPixel(bitmap, 6, 1, {0, 0, 0});
    // The seed at the corner is clipped to columns 0 and 1 of both rows. The band is thus two end
    // rows with no row between them, and neither hands pixels to the other.
    const std::shared_ptr<CLVAlphaRGBImageMask> mask = seededMask(bitmap, 0, 0);
    expandAlphaMask(bitmap, *mask, 2);
    // Row 0 runs to its end. Row 1 stops before column 3, whose difference is 3 * 20 = 60.
    EXPECT_EQ(picture(*mask), (std::vector<std::string>{"1111111111", "1110000000"}));
    EXPECT_TRUE(mask->expandDone());
    expandAlphaMask(bitmap, *mask, 200);
    // A limit of 200 takes in the 60 at column 3, and row 1 goes on until the black pixel at
    // column 6. The white after it stays out although row 0 is set right above.
    EXPECT_EQ(picture(*mask), (std::vector<std::string>{"1111111111", "1111110000"}));
}

TEST(InstantAlphaMask, cmykaGrowthComparesFourInksAndWritesTheFifthByte)
{
    WorkingBitmap bitmap = plainBitmap(4, 3, 0, true);
    setPixel(bitmap, 3, 0, {0, 0, 0, 200});
    // The focus (0, 2) seeds columns 0 and 1 of rows 1 and 2, all without ink, so the match colour
    // is 0 and row 0 has to be reached by growth.
    auto mask = std::make_shared<CLVAlphaCMYKImageMask>(3, 4);
    mask->setAcrossFocusPixel(0);
    mask->setDownFocusPixel(2);
    mask->seedImageMask();
    mask->loadMatchColor(averageMaskColor(bitmap, *mask));
    expandAlphaMask(bitmap, *mask, 2);
    // The pixel at (3, 0) differs in black alone, by 200; comparing only three channels would have
    // let it in.
    EXPECT_EQ(picture(*mask), (std::vector<std::string>{"1110", "1111", "1111"}));
    applyMaskAlpha(bitmap, *mask, kMaskAlphaClear);
    EXPECT_EQ(alphaAt(bitmap, 0, 0), 0);
    // Byte 3 * 5 + 3 is the black of pixel 3 in row 0, at five bytes a pixel.
    EXPECT_EQ(alphaAt(bitmap, 3, 0), 255);
    // The inks are never touched.
    EXPECT_EQ(std::uint8_t(bitmap.bytes[3 * 5 + 3]), 200);
}

TEST(InstantAlphaMask, theStoredFormIsReadBackWithTheSameRowsAndActive)
{
    CLVImageMask mask(6, 20);
    mask.setIsCMYK(true);
    mask.imageRowMaskForRow(2, true)->setRuns(runsOf({{1, 3}, {7, 2}}));
    mask.imageRowMaskForRow(4, true)->setRuns(runsOf({{0, 20}}));
    // Switched off on purpose: the stored form leaves this state out, so the mask read back is
    // active although this one is not.
    mask.setMaskIsActive(false);
    const PlistDictionary stored = mask.propertyListRepresentation();
    EXPECT_EQ(stored.value(u"IsCMYK").toString(), QStringLiteral("YES"));
    EXPECT_EQ(stored.value(u"RowsHigh").toString(), QStringLiteral("6"));
    EXPECT_EQ(stored.value(u"RowWidth").toString(), QStringLiteral("20"));
    EXPECT_FALSE(stored.contains(u"MaskIsActive"));
    const PlistArray &rows = stored.value(u"RowMasks").toArray();
    // Rows 2 and 4 were asked for, and the band filled in row 3 between them, so three rows are
    // stored and the middle one has no runs.
    ASSERT_EQ(rows.count(), 3);
    const PlistDictionary &first = rows.at(0).toDictionary();
    EXPECT_EQ(first.value(u"Ranges").toArray().at(1).toString(), QStringLiteral("{7, 2}"));
    EXPECT_EQ(first.value(u"InitiallyOn").toString(), QStringLiteral("NO"));
    EXPECT_EQ(first.value(u"RowIndex").toString(), QStringLiteral("2"));
    // A row without runs writes no "Ranges".
    EXPECT_FALSE(rows.at(1).toDictionary().contains(u"Ranges"));

    CLVImageMask read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_TRUE(read.maskIsActive());
    EXPECT_TRUE(read.isCMYK());
    EXPECT_EQ(read.rowsHigh(), 6);
    EXPECT_EQ(picture(read), picture(mask));
    // Writing the mask read back gives the same dictionary again, so repeated saving does not
    // alter it.
    EXPECT_EQ(read.propertyListRepresentation(), stored);

    // "RowMasks" present but empty empties the band; a row's empty "Ranges" keeps its runs.
    PlistDictionary emptied = stored;
    emptied.insert(QStringLiteral("RowMasks"), PlistArray());
    read.loadPropertyListRepresentation(emptied);
    EXPECT_TRUE(read.rowMasks().empty());
    CLVImageRowMask row(20, 2);
    row.setRuns(runsOf({{5, 1}}));
    PlistDictionary noRanges = first;
    noRanges.insert(QStringLiteral("Ranges"), PlistArray());
    row.loadPropertyListRepresentation(noRanges);
    EXPECT_EQ(row.runs(), runsOf({{5, 1}}));
}

TEST(InstantAlphaMask, aStoredMaskIsMendedToItsBitmapOrRefusedAndNothingIsWrittenOutsideIt)
{
    const auto rowDictionary = [](Index row, Index width, std::initializer_list<const char *> ranges) {
        PlistDictionary dictionary;
        PlistArray list;
        for (const char *range : ranges)
            list.append(PlistValue::string(QString::fromLatin1(range)));
        dictionary.insert(QStringLiteral("Ranges"), list);
        dictionary.insert(QStringLiteral("RowIndex"), PlistValue::string(QString::number(row)));
        dictionary.insert(QStringLiteral("RowWidth"), PlistValue::string(QString::number(width)));
        return PlistValue(dictionary);
    };
    PlistDictionary stored;
    stored.insert(QStringLiteral("RowsHigh"), PlistValue::string(QStringLiteral("4")));
    stored.insert(QStringLiteral("RowWidth"), PlistValue::string(QStringLiteral("6")));
    PlistArray rows;
    // Out of order, a gap, overlapping and past the width, a row beyond the height, a huge width.
    rows.append(rowDictionary(3, 6, {"{4, 100}"}));
    // The three runs of row 1 overlap or touch and become {0, 4}: 0 to 1, 1 to 2 and 3. The later
    // entry for the same row adds {5, 1}.
    rows.append(rowDictionary(1, 900, {"{3, 1}", "{0, 2}", "{1, 2}"}));
    rows.append(rowDictionary(9, 6, {"{0, 6}"}));
    rows.append(rowDictionary(1, 6, {"{5, 1}"}));
    stored.insert(QStringLiteral("RowMasks"), rows);

    CLVImageMask mask;
    mask.loadPropertyListRepresentation(stored);
    // Fitting has to come before the mask is used on the bitmap; it takes the height first and the
    // width second.
    ASSERT_TRUE(mask.fitToBitmap(4, 6));
    EXPECT_EQ(picture(mask), (std::vector<std::string>{"000000", "111101", "000000", "000011"}));
    // Rows 1 to 3 remain: the two entries for row 1 are joined, row 2 is filled in empty, and row
    // 9 is dropped as beyond the height.
    ASSERT_EQ(mask.rowMasks().size(), 3U);
    EXPECT_EQ(mask.rowMasks()[1].rowIndex(), 2);
    EXPECT_EQ(mask.rowMasks()[0].runs(), runsOf({{0, 4}, {5, 1}}));

    // Applied over a bitmap with guard bytes on both sides: only the bitmap's alpha changes.
    WorkingBitmap bitmap = plainBitmap(6, 4, 7);
    const QByteArray guard(16, char(0x5a));
    QByteArray guarded = guard + bitmap.bytes + guard;
    WorkingBitmap inside = bitmap;
    inside.bytes = guarded.mid(16, bitmap.bytes.size());
    applyMaskAlpha(inside, mask, kMaskAlphaClear);
    // Column 5 of row 1 comes from the joined second entry, column 4 is the gap before it, and
    // column 5 of row 3 is what is left of {4, 100} after clipping to the width.
    EXPECT_EQ(alphaAt(inside, 5, 1), 0);
    EXPECT_EQ(alphaAt(inside, 4, 1), 255);
    EXPECT_EQ(alphaAt(inside, 5, 3), 0);

    // A mask of another size is refused whole.
    CLVImageMask other;
    other.loadPropertyListRepresentation(stored);
    // One column or one row of difference is enough; such a mask is neither cut nor stretched to
    // the bitmap.
    EXPECT_FALSE(other.fitToBitmap(4, 7));
    EXPECT_FALSE(other.fitToBitmap(5, 6));
    // A negative stored height agrees with no bitmap, so this mask is refused even at the size
    // that fitted above.
    stored.insert(QStringLiteral("RowsHigh"), PlistValue::string(QStringLiteral("-4")));
    CLVImageMask negative;
    negative.loadPropertyListRepresentation(stored);
    EXPECT_FALSE(negative.fitToBitmap(4, 6));
}

TEST(InstantAlphaMask, workingBitmapsTakeTheFiveLayoutsAndRefuseTheOthers)
{
    const auto bitmapOf = [](BitmapLayout layout, std::vector<int> pixel, int bits = 8) {
        QByteArray samples;
        for (const int v : pixel)
            samples.append(char(v));
        return *BitmapImageRep::make(1, 1, layout, bits, 0, samples);
    };
    struct Case {
        BitmapLayout layout;
        std::vector<int> pixel;
        bool cmyk;
        std::vector<int> working;
    };
    // Grey is spread over three equal channels and a layout without alpha gets 255, so the later
    // steps meet only two forms: four bytes for RGBA and five for CMYKA.
    const Case cases[] = {
        {BitmapLayout::Gray8, {90}, false, {90, 90, 90, 255}},
        {BitmapLayout::RGB24, {1, 2, 3}, false, {1, 2, 3, 255}},
        {BitmapLayout::RGBA32, {1, 2, 3, 4}, false, {1, 2, 3, 4}},
        {BitmapLayout::CMYK32, {1, 2, 3, 4}, true, {1, 2, 3, 4, 255}},
        {BitmapLayout::CMYKA40, {1, 2, 3, 4, 5}, true, {1, 2, 3, 4, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.layout));
        const std::optional<WorkingBitmap> working = workingBitmapOfBitmap(bitmapOf(c.layout, c.pixel));
        ASSERT_TRUE(working);
        EXPECT_EQ(working->cmyk, c.cmyk);
        std::vector<int> bytes;
        // The bytes are widened through unsigned, or 255 would come out as -1 where char is
        // signed.
        for (const char byte : working->bytes)
            bytes.push_back(std::uint8_t(byte));
        EXPECT_EQ(bytes, c.working);
    }
    EXPECT_FALSE(workingBitmapOfBitmap(bitmapOf(BitmapLayout::GrayAlpha16, {1, 2})));
    // Six bytes are the right amount for one 16-bit RGB pixel, so the depth is the reason for the
    // refusal. The line below covers a bitmap with nothing in it.
    EXPECT_FALSE(workingBitmapOfBitmap(bitmapOf(BitmapLayout::RGB24, {1, 2, 3, 4, 5, 6}, 16)));
    EXPECT_FALSE(workingBitmapOfBitmap(BitmapImageRep()));
}

} // namespace
} // namespace velloran
