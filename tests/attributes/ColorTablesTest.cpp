/*
 * Checks the way from a list of colours to a packed RGB byte table, and from pixels to indexes
 * into such a table. Colours are cut to bytes and patterns skipped; the searches then compare
 * pixel bytes with the three-byte entries. A PaletteSearch carries the last index found from one
 * call to the next, so the order of calls on one object affects ties and exact matches. The pixel
 * tolerance checks at the end stand apart from the tables.
 */
#include "attributes/ColorTables.h"

#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace velloran {
namespace {

// A small tile, needed only so that a pattern colour can be made; its pixels are never compared.
QImage colorTablePatternTile()
{
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(Qt::green);
    return tile;
}

// The depth is the smallest that holds the count, kept within 3 to 8: 8 colours fit 3 bits, 9 need
// 4, 17 need 5, and 1000 still gives 8.
TEST(ColorTables, bitDepthHoldsEveryColourOfTheTable)
{
    const std::pair<int, int> rows[] = {{0, 3}, {1, 3}, {4, 3}, {5, 3}, {8, 3}, {9, 4}, {16, 4}, {17, 5}, {256, 8}, {1000, 8}};
    for (const auto &[colors, depth] : rows)
        EXPECT_EQ(colorTableBitDepth(colors), depth) << colors;
}

TEST(ColorTables, tablesTakeTheFirstColoursCutAndClampedAndSkipPatterns)
{
    std::vector<Color> colors;
    for (int k = 0; k < 20; ++k)
        colors.push_back(Color::srgb(k / 255.0, 0, 0));
    QByteArray table = colorTableWithColorTableSizeCList(colors, 16);
    ASSERT_EQ(table.size(), 48);
    // Byte 45 is the red of entry 15, as 45 / 3 = 15, and its value 15 shows that the list was cut
    // after the sixteenth colour.
    EXPECT_EQ(std::uint8_t(table.at(45)), 15) << "the sixteenth colour is the last entry";

    const std::vector<Color> withPattern{Color::srgb(0.5, 0.25, 1.02), Color::gray(1), Color::pattern(colorTablePatternTile()),
                                         Color::srgb(-0.2, 0.999, 0)};
    table = colorTableWithColorTableSizeCList(withPattern, 4);
    // Four colours still give 24 bytes, because the smallest depth of 3 bits means 8 entries of 3
    // bytes.
    ASSERT_EQ(table.size(), 24);
    EXPECT_EQ(table.left(3), QByteArray("\x7F\x3F\xFF", 3)) << "cut toward zero, held to 0-255";
    EXPECT_EQ(table.mid(3, 3), QByteArray("\xFF\xFF\xFF", 3)) << "a grey converted to RGB";
    EXPECT_EQ(table.mid(6, 3), QByteArray("\x00\xFE\x00", 3)) << "the colour after the pattern moves up";
    // Three colours are left without the pattern, so the other five entries, 15 bytes, are zero.
    EXPECT_EQ(table.mid(9), QByteArray(15, '\0'));
    // Without the smallest depth the same list takes four entries, one more than its colours that
    // are not patterns.
    EXPECT_EQ(rgbColorTableData(withPattern).size(), 12);
    EXPECT_TRUE(rgbColorTableData({}).isEmpty());

    // 0.062745 * 255 is 15.999975, which a plain cut would turn into 15; 0.5 * 255 = 127.5 still
    // goes down to 127. So the cut allows for a tiny shortfall but does not round.
    EXPECT_EQ(colorComponentByte(0.062745), 16) << "16/255 stored with six decimals";
    EXPECT_EQ(colorComponentByte(0.5), 127);
    EXPECT_EQ(colorComponentByte(std::nan("")), 0);

    // Filled with 9 so that a byte left unwritten shows up; a pattern, too, has to overwrite all
    // four, with zeros.
    std::uint8_t rgba[4] = {9, 9, 9, 9};
    colorToRGBA8(rgba, Color::srgb(1.02, 0.5, 0, 0.5));
    EXPECT_EQ(std::vector<int>(rgba, rgba + 4), std::vector<int>({255, 127, 0, 127}));
    colorToRGBA8(rgba, Color::pattern(colorTablePatternTile()));
    EXPECT_EQ(std::vector<int>(rgba, rgba + 4), std::vector<int>({0, 0, 0, 0}));
}

TEST(ColorTables, nearestIndexBreaksTiesByChannelBalanceAndRemembersExactMatches)
{
    // The two searches are kept apart because each remembers its last index, and the expected
    // answers below depend on what that object found before.
    PaletteSearch rgba;
    PaletteSearch rgb;
    const std::uint8_t tableData[] = {10, 10, 10, 20, 5, 15, 200, 200, 200};
    const std::span<const std::uint8_t> table(tableData);
    const std::uint8_t between[] = {15, 5, 10};
    const std::uint8_t first[] = {10, 10, 10};
    const std::uint8_t second[] = {20, 5, 15};
    // Both totals fit comparing the red-green and green-blue steps of the two pixels: for the
    // first entry 0 against 10 and 0 against -5, 10 + 5 = 15; for the second 15 against 10 and -10
    // against -5, 5 + 5 = 10.
    EXPECT_EQ(channelOffsetDistance(first, between), 15);
    EXPECT_EQ(channelOffsetDistance(second, between), 10);
    EXPECT_EQ(nearestPaletteIndex(between, table, 3, rgba), 1) << "plain distances tie at 10; totals 25 and 20";
    // The 3-byte search has the plain distance alone: the tie goes to its remembered start, 0.
    EXPECT_EQ(indexForRGBPixel(between, table, 3, rgb), 0);

    const std::uint8_t light[] = {190, 210, 200, 255};
    // This call also sets the remembered index to 2, which the next two calls rely on.
    EXPECT_EQ(indexForRGBAPixel(light, table, 3, rgba), 2);
    // Answered from the remembered index: a table entry changed behind the search's back is not
    // seen as long as the pixel matches the remembered entry exactly.
    std::uint8_t changing[] = {10, 10, 10, 20, 5, 15, 15, 5, 10};
    const std::uint8_t exact[] = {15, 5, 10, 255};
    EXPECT_EQ(indexForRGBAPixel(exact, std::span<const std::uint8_t>(changing), 3, rgba), 2);
    // Entry 0 now equals the pixel as well, its third byte being 10 already. A search from the
    // start would answer 0, so the 2 shows that the remembered entry is tried first.
    changing[0] = 15, changing[1] = 5;
    EXPECT_EQ(indexForRGBAPixel(exact, std::span<const std::uint8_t>(changing), 3, rgba), 2);

    // Untrusted counts never read past the table; no table answers 0.
    EXPECT_EQ(nearestPaletteIndex(light, table, 400, rgba), 2);
    // One entry is left while the search still remembers index 2, so a remembered index has to be
    // checked against the table at hand.
    EXPECT_EQ(nearestPaletteIndex(light, table.first(3), 3, rgba), 0);
    EXPECT_EQ(nearestPaletteIndex(light, {}, 3, rgba), 0);
    EXPECT_EQ(indexForRGBPixel(light, {}, 0, rgb), 0);
}

// A file read on a loading thread searches the palette while the main thread indexes a picture:
// what one remembers must not steer the other's ties.
TEST(ColorTables, searchesOnAnotherThreadKeepTheirOwnStart)
{
    const std::uint8_t tableData[] = {10, 10, 10, 100, 100, 100, 30, 30, 30};
    const std::span<const std::uint8_t> table(tableData);
    // Entries 0 and 2 are both 30 away and all three are greys, so channel balance cannot settle
    // the tie and only the start of the search does.
    const std::uint8_t tie[] = {20, 20, 20, 255};
    PaletteSearch mainSearch;
    EXPECT_EQ(nearestPaletteIndex(tie, table, 3, mainSearch), 0) << "a tie of entries 0 and 2 goes to the lowest";
    int loaded = -1;
    std::thread loading([&] {
        PaletteSearch readSearch;
        const std::uint8_t exact[] = {30, 30, 30, 255};
        loaded = nearestPaletteIndex(exact, table, 3, readSearch);
        // Packs both answers into one number: 2 for the exact match, then 2 for the tie, gives 22.
        loaded = 10 * loaded + nearestPaletteIndex(tie, table, 3, readSearch);
    });
    // The join has to come before loaded is read; it makes the plain int written by the thread
    // visible here.
    loading.join();
    EXPECT_EQ(loaded, 22) << "the loading thread's tie goes to the entry it found last";
    EXPECT_EQ(nearestPaletteIndex(tie, table, 3, mainSearch), 0) << "the main thread's start is its own";
}

TEST(ColorTables, indexBitmapsReadPaddedRowsAndRefuseWhatTheyCannotIndex)
{
    const std::vector<Color> colors{Color::srgb(0, 0, 0), Color::srgb(1, 1, 1), Color::srgb(1, 0, 0)};
    QImage rgb(3, 2, QImage::Format_RGB888);
    // QImage aligns rows to 4 bytes, so 9 bytes of pixels take 12. The picture is useful only if
    // that padding exists, hence the check.
    ASSERT_GT(rgb.bytesPerLine(), 9);
    rgb.fill(qRgb(250, 10, 0));
    rgb.setPixel(1, 1, qRgb(240, 240, 240));
    const std::optional<QByteArray> indexes = indexBitmapFromBitmapRep(colors, rgb, 4);
    ASSERT_TRUE(indexes);
    // One byte a pixel and no row padding: five pixels near red give 2 and the light one, second
    // in the second row, gives 1. Reading the padding as pixels would shift the second row.
    EXPECT_EQ(*indexes, QByteArray("\x02\x02\x02\x02\x01\x02", 6));
    const QImage rgba = rgb.convertToFormat(QImage::Format_RGBA8888);
    EXPECT_EQ(indexBitmapFromBitmapRep(colors, rgba, 4), indexes);

    EXPECT_FALSE(indexBitmapFromBitmapRep(colors, rgb.convertToFormat(QImage::Format_Grayscale8), 4));
    EXPECT_FALSE(indexBitmapFromRGBAImageRep(colors, rgb, 4)) << "three bytes a pixel are no RGBA picture";
    EXPECT_FALSE(indexBitmapFromBitmapRep({}, rgb, 4)) << "no colours, nothing to index into";
}

// A difference must be smaller than the tolerance: the 2 between the first bytes fails at 2 and
// passes at 3.
TEST(ColorTables, pixelTolerancesAreStrict)
{
    const std::uint8_t a[] = {10, 20, 30, 40};
    const std::uint8_t b[] = {12, 20, 30, 40};
    EXPECT_FALSE(pixelWithinTolerance3(a, b, 2));
    EXPECT_TRUE(pixelWithinTolerance3(a, b, 3));
    EXPECT_TRUE(pixelWithinTolerance4(a, b, 3));
    EXPECT_FALSE(pixelWithinTolerance1(a, a, 0)) << "a tolerance of 0 never matches";
}

TEST(ColorTables, pixelTolerancesCompareOnlyTheirOwnBytesBothWays)
{
    // Each width looks at its own leading bytes only, and a difference counts the same in
    // either direction.
    const std::uint8_t base[] = {100, 100, 100, 100};
    struct Case {
        std::uint8_t other[4];
        int tolerance;
        bool within1, within3, within4;
    };
    // Each byte is judged alone, not the sum: four differences of 3 add up to 12 and still pass a
    // tolerance of 4.
    const Case cases[] = {
        {{100, 100, 100, 160}, 4, true, true, false},   // only the fourth byte differs
        {{100, 100, 160, 100}, 4, true, false, false},  // the third byte
        {{160, 100, 100, 100}, 4, false, false, false}, // the first byte
        {{97, 103, 97, 103}, 4, true, true, true},      // three either way is inside four
        {{96, 100, 100, 100}, 4, false, false, false},  // four below is not
        {{100, 100, 100, 104}, 4, true, true, false},   // nor four above
        {{100, 100, 100, 100}, 1, true, true, true},    // equal bytes pass the smallest tolerance
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.other[0]) << ',' << int(c.other[1]) << ',' << int(c.other[2]) << ','
                                        << int(c.other[3]) << " tolerance " << c.tolerance);
        EXPECT_EQ(pixelWithinTolerance1(base, c.other, c.tolerance), c.within1);
        EXPECT_EQ(pixelWithinTolerance3(base, c.other, c.tolerance), c.within3);
        EXPECT_EQ(pixelWithinTolerance4(base, c.other, c.tolerance), c.within4);
        // Swapping the pixels turns each difference round; one kept in an unsigned byte would turn
        // -3 into 253 and fail here.
        EXPECT_EQ(pixelWithinTolerance4(c.other, base, c.tolerance), c.within4) << "the order of the pixels does not matter";
    }
}

} // namespace
} // namespace velloran
