// DXF colours: the index table by its rule and exceptions, the 0/7 swap, the export indexes of
// black and white, the two true-colour byte orders and the palette's nearest index.
#include "formats/dxf/DXFColor.h"

#include "formats/dxf/DXFPairArena.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DXFColorList.h"

#include <gtest/gtest.h>

#include <thread>

namespace velloran {
namespace {

// Checks colour conversions by bringing each result down to three whole bytes and comparing those.
// The index table is held against a second, integer derivation of the same colours, so table and
// rule can't drift apart unnoticed. The other tests make a DXFColor from an index, a Color, a
// packed number or a list of pairs, then read back its index, true colour and state. The palette
// test runs two searches at once, one on a second thread, over one list that neither changes.
std::array<int, 3> bytesOf(const Color &color)
{
    // Rounds to the nearest byte, so a component stored a hair below n/255 still gives n, where a
    // plain cast would give n - 1.
    return {int(std::lround(color.components[0] * 255)), int(std::lround(color.components[1] * 255)),
            int(std::lround(color.components[2] * 255))};
}

// The rule for 10 to 249 in exact integer arithmetic: a channel is a whole number of quarters
// (pale adds a quarter-unit half way to full), a level a whole number of tenths.
std::array<int, 3> ruleBytes(int index)
{
    // Valid for 10 to 249 only, which keeps h in 0 to 23 and l in 0 to 4, the bounds of tenths.
    // Index 23 gives step 13, so h = 1, l = 1 and pale = 1.
    const int step = index - 10;
    const int h = step / 10, l = (step % 10) / 2, pale = step % 2;
    const int s = h / 4, t = h % 4; // t in quarters
    std::array<int, 3> quarters{};
    // Six stretches of the hue circle: one channel is full, one is empty and the third moves by t.
    // Neighbours meet at their ends: t = 4 in case 0 would give {4, 4, 0}, which is case 1 at t =
    // 0.
    switch (s) {
    case 0: quarters = {4, t, 0}; break;
    case 1: quarters = {4 - t, 4, 0}; break;
    case 2: quarters = {0, 4, t}; break;
    case 3: quarters = {0, 4 - t, 4}; break;
    case 4: quarters = {t, 0, 4}; break;
    default: quarters = {4, 0, 4 - t}; break;
    }
    const int tenths[] = {10, 8, 6, 5, 3};
    std::array<int, 3> bytes{};
    for (std::size_t c = 0; c < 3; ++c) {
        // Channel in eighths: full 2q, pale 4 + q.
        const int eighths = pale ? 4 + quarters[c] : 2 * quarters[c];
        // 80 is 10 tenths times 8 eighths. Dividing once, last, cuts the fraction a single time:
        // index 20 has green 255 * 10 * 2 / 80 = 63.75, so 63. Rounding instead would give 64 and
        // miss the table.
        bytes[c] = 255 * tenths[l] * eighths / 80;
    }
    return bytes;
}

TEST(DXFColor, IndexTableFollowsTheRuleBarFourExceptions)
{
    const auto &table = dxfIndexColorTable();
    struct Row {
        int index;
        std::array<int, 3> bytes;
    };
    // Holds literal bytes for entries the rule doesn't cover (below 10 and from 250) beside some
    // it does, so an error shared by rule and table would still show.
    const Row fixed[] = {{0, {0, 0, 0}},        {1, {255, 0, 0}},      {7, {255, 255, 255}}, {8, {128, 128, 128}},
                         {9, {192, 192, 192}},  {10, {255, 0, 0}},     {11, {255, 127, 127}}, {12, {204, 0, 0}},
                         {13, {204, 102, 102}}, {17, {127, 63, 63}},   {19, {76, 38, 38}},   {20, {255, 63, 0}},
                         {21, {255, 159, 127}}, {23, {204, 172, 102}}, {132, {0, 204, 153}}, {134, {0, 153, 114}},
                         {185, {76, 76, 153}},  {250, {51, 51, 51}},   {255, {255, 255, 255}}};
    for (const Row &row : fixed) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(bytesOf(table[std::size_t(row.index)]), row.bytes);
        EXPECT_EQ(table[std::size_t(row.index)].space, CLVSupportedColorSpace::DisplayP3);
    }
    // These must differ from the rule, not merely be skipped: for 23 the rule gives {204, 127,
    // 102} where the table has {204, 172, 102}. An entry brought into line with the rule has to
    // leave this set.
    const std::set<int> exceptions{23, 132, 134, 185};
    for (int i = 10; i < 250; ++i) {
        SCOPED_TRACE(i);
        if (exceptions.count(i))
            EXPECT_NE(bytesOf(table[std::size_t(i)]), ruleBytes(i));
        else
            EXPECT_EQ(bytesOf(table[std::size_t(i)]), ruleBytes(i));
    }
}

TEST(DXFColor, ZeroAndSevenSwapEachTimeTheyAreAsked)
{
    const auto p3 = CLVSupportedColorSpace::DisplayP3;
    DXFColor foreground = DXFColor::withColorIndex(7);
    foreground.swapBlackWhiteToColorState(DXFColorState::Program);
    EXPECT_EQ(foreground.colorIndex(), 0u);
    EXPECT_EQ(bytesOf(foreground.color(true, p3)), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(foreground.state(), DXFColorState::File) << "the state is left as it was";
    // The state still says File after the first swap, so the same request counts as a change
    // again. Code that wants one swap must ask exactly once.
    foreground.swapBlackWhiteToColorState(DXFColorState::Program);
    EXPECT_EQ(foreground.colorIndex(), 7u) << "a second call swaps again";

    DXFColor byBlock = DXFColor::withColorIndex(0);
    byBlock.swapBlackWhiteToColorState(DXFColorState::Program);
    EXPECT_EQ(byBlock.colorIndex(), 7u);
    EXPECT_EQ(bytesOf(byBlock.color(true, p3)), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(bytesOf(byBlock.color(false, p3)), (std::array<int, 3>{0, 0, 0}));

    DXFColor same = DXFColor::withColorIndex(7);
    same.swapBlackWhiteToColorState(DXFColorState::File);
    EXPECT_EQ(same.colorIndex(), 7u) << "no swap towards the state held";
    DXFColor red = DXFColor::withColorIndex(1);
    red.swapBlackWhiteToColorState(DXFColorState::Program);
    EXPECT_EQ(red.colorIndex(), 1u);
    DXFColor none;
    none.swapBlackWhiteToColorState(DXFColorState::Program);
    // An absent index still reads as 7, so only indexPresent() tells a real 7 from none.
    EXPECT_FALSE(none.indexPresent());
    EXPECT_EQ(none.colorIndex(), 7u);

    // 256 is one past the last table entry: it gives black and no index colour.
    EXPECT_EQ(bytesOf(DXFColor::withColorIndex(256).color(true, p3)), (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(DXFColor::withColorIndex(256).indexColor());
}

TEST(DXFColor, ExportGivesBlackZeroWhiteTwoFiftyAndOthersTheirTrueColour)
{
    const DXFColor black = DXFColor::withColor(Color::gray(0));
    EXPECT_TRUE(black.indexPresent());
    EXPECT_EQ(black.colorIndex(), 0u);
    EXPECT_EQ(black.state(), DXFColorState::Program);
    EXPECT_FALSE(black.trueColorPresent());
    const DXFColor white = DXFColor::withColor(Color::srgb(1, 1, 1));
    EXPECT_EQ(white.colorIndex(), 250u);
    const DXFColor orange = DXFColor::withColor(Color::srgb(1, 0.5, 0));
    EXPECT_FALSE(orange.indexPresent());
    EXPECT_TRUE(orange.trueColorPresent());
    EXPECT_EQ(orange.trueColor(), 0xFF8000u) << "0.5 × 255 + 0.5 rounds to 128";
    EXPECT_EQ(orange.byteFormat(), DXFColorBytes::RGB);
    // A pattern has no single colour, even when its tile is all red, so neither an index nor a
    // true colour is set and a caller must expect both to be absent.
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(Qt::red);
    const DXFColor pattern = DXFColor::withColor(Color::pattern(tile));
    EXPECT_FALSE(pattern.indexPresent());
    EXPECT_FALSE(pattern.trueColorPresent());
}

TEST(DXFColor, GroupFourTwentyIsRedFirstAndTheMTextNumberBlueFirst)
{
    const auto srgb = CLVSupportedColorSpace::SRGB;
    DXFColor fromGroup;
    // 16711680 is 0xFF0000: red when the high byte is red, blue when it is read blue first. The
    // number alone doesn't say which, and without a byte order it gives black.
    fromGroup.setTrueColor(16711680);
    fromGroup.setByteFormat(DXFColorBytes::RGB);
    EXPECT_EQ(bytesOf(fromGroup.color(false, srgb)), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(fromGroup.color(false, srgb).space, srgb);
    const DXFColor fromMText = DXFColor::withTrueColorNumber(16711680);
    EXPECT_EQ(bytesOf(fromMText.color(false, srgb)), (std::array<int, 3>{0, 0, 255}));
    DXFColor noOrder;
    noOrder.setTrueColor(16711680);
    EXPECT_EQ(bytesOf(noOrder.color(true, srgb)), (std::array<int, 3>{0, 0, 0}));

    // Three different bytes, so a swapped order can't pass by chance.
    const Color teal = Color::srgb(0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0);
    EXPECT_EQ(dxfTrueColorForColor(teal), 0x123456u);
    EXPECT_EQ(mtextColorValueForColor(teal), 0x563412u);
    EXPECT_EQ(mtextColorNumberString(teal, false), QString::number(0x563412));
    EXPECT_TRUE(mtextColorNumberString(Color::gray(0), false).isNull());
    EXPECT_EQ(mtextColorNumberString(Color::gray(0), true), QStringLiteral("0"));
    EXPECT_EQ(dxfTrueColorForColor(Color::gray(1)), 0xFFFFFFu) << "a grey goes to RGB first";
}

// The palette is read on the loading thread of a file while the main thread matches colours
// against its own: each answers by its own search.
TEST(DXFColor, PaletteIndexOnALoadingThreadMatchesAnEntryOfThatColour)
{
    DXFColorPalette none;
    EXPECT_EQ(none.indexForColor(Color::srgb(0.2, 0.6, 0.3), false), 0);
    EXPECT_EQ(none.indexForColor(Color::srgb(1, 1, 1), true), 250);
    EXPECT_EQ(none.indexForColor(Color::gray(0), true), 7);
    EXPECT_EQ(none.indexForColor(Color::gray(0), false), 0);

    // The DXF colour list as nuDXFColorList builds it (built here, so that no saved list is left
    // behind for the list's own tests).
    auto list = std::make_shared<CLVColorList>(QString::fromLatin1(kDXFColorListName));
    for (int i = 0; i < kDXFColorIndexCount; ++i)
        list->setColorForKey(QStringLiteral("DXF_%1").arg(i, 3, 10, QLatin1Char('0')), dxfIndexColorTable()[std::size_t(i)]);
    const auto &table = dxfIndexColorTable();
    // -1 marks a slot that was not filled. Only the loading thread writes here, and the vector is
    // read after the join.
    std::vector<int> found(kDXFColorIndexCount, -1);
    std::thread loading([&] {
        DXFColorPalette palette(*list);
        for (int i = 0; i < kDXFColorIndexCount; ++i)
            found[std::size_t(i)] = palette.indexForColor(table[std::size_t(i)], false);
    });
    DXFColorPalette mainPalette(*list);
    // Counts down while the other thread counts up, so the two searches don't run in step.
    for (int i = kDXFColorIndexCount - 1; i >= 0; --i) {
        const int index = mainPalette.indexForColor(table[std::size_t(i)], false);
        // Compares colours, not indexes, because entries repeat: 1 and 10 are both {255, 0, 0},
        // and asking for 10's colour finds 1.
        EXPECT_EQ(dxfColorIndexBytes(index), dxfColorIndexBytes(i)) << i;
    }
    // Must come before the reads of found. No ASSERT stands between the thread's start and here,
    // since its early return would destroy a joinable thread and end the program.
    loading.join();
    for (int i = 0; i < kDXFColorIndexCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(found[std::size_t(i)], 0);
        EXPECT_EQ(dxfColorIndexBytes(found[std::size_t(i)]), dxfColorIndexBytes(i));
    }
    EXPECT_EQ(found[10], 1) << "equal entries: the lowest, as searched from the start";
}

// Hatches read colours from a stretch of their pairs that ends at a watched code; entities read
// their whole record.
TEST(DXFColor, PairsAreReadUpToTheEndWatchCodeAndWrittenUnderTheirCodes)
{
    // Both pair lists hold pointers to pairs made in this arena, so it is declared before them and
    // outlives them.
    DXFPairArena arena;
    const auto pair = [&](int code, const char *text) {
        return arena.add(DXFLinePair::readPair(code, QString::fromLatin1(text), 8));
    };
    const DXFPairList pairs{pair(8, "0"), pair(62, "3"), pair(62, " +5"), pair(92, "1"), pair(420, "255"), pair(62, "1")};
    std::size_t stopped = 0;
    const DXFColor watched = DXFColor::fromLinePairs(pairs, 0, kDXFToTheEnd, 62, 420, 92, &stopped);
    EXPECT_EQ(watched.colorIndex(), 5u) << "a later pair of the code wins until the watched code";
    EXPECT_FALSE(watched.trueColorPresent());
    // The watched 92 is at position 3, and the walk reports the position after it, so the 420 at
    // position 4 stays unread.
    EXPECT_EQ(stopped, 4u);
    const DXFColor whole = DXFColor::fromLinePairs(pairs, 1, kDXFToTheEnd, 62, 420, 0, &stopped);
    EXPECT_EQ(whole.colorIndex(), 5u) << "the walk stops once both are found";
    EXPECT_EQ(whole.trueColor(), 255u);
    EXPECT_EQ(whole.byteFormat(), DXFColorBytes::RGB);
    EXPECT_EQ(stopped, 5u);
    // The range ends before position 1, where the first 62 stands.
    const DXFColor none = DXFColor::fromLinePairs(pairs, 0, 1, 62, 420, 0);
    EXPECT_FALSE(none.indexPresent());
    EXPECT_EQ(none.colorIndex(), 7u);

    DXFPairList written;
    whole.loadEntityLinePairs(written, arena, 62, 420);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]->stringLinePair(), QStringLiteral("5"));
    EXPECT_EQ(written[1]->codeLinePair(), 420);
    // Emptied so that the last check shows that a code of 0 and kDXFNoGroupCode each suppress
    // their pair.
    written.clear();
    whole.loadEntityLinePairs(written, arena, 0, kDXFNoGroupCode);
    EXPECT_TRUE(written.empty());
}

} // namespace
} // namespace velloran
