// How a printed page meets the paper in each pagination mode: split over sheets, fitted, clipped,
// centred; and the pages that give no sheet at all.
#include "model/page/PrintPagination.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

using Mode = PrintPaginationMode;

// Each row gives a page size, the rules and the sheets expected on one fixed paper size, so a new
// case needs only a new row.
TEST(PrintPagination, eachModeMeetsThePaper)
{
    struct Row {
        const char *name;
        Size page;
        PrintPaginationRules rules;
        std::vector<PrintSheet> expected;
    };
    // The expected sheets all follow from this size. A page 250 wide needs three sheets across,
    // the last carrying the remaining 50, and a centred 80 by 150 page starts at (100 - 80) / 2 =
    // 10 and (200 - 150) / 2 = 25.
    const Size paper{100, 200};
    // A sheet's source rectangle is measured after scaling. Fitting 400 by 200 takes the smaller
    // of 100 / 400 and 200 / 200, so the scale is 0.25 and the source is 100 by 50. A scale found
    // on one axis applies to both: 400 down to 200 high gives 0.5, which also halves the width to
    // 50.
    const std::vector<Row> rows{
        {"a page that fits prints at the top left on one sheet", {80, 150}, {}, {{{0, 0, 80, 150}, {0, 0}, 1}}},
        {"a page that fits prints in the middle where centred",
         {80, 150},
         {Mode::Automatic, Mode::Automatic, true, true},
         {{{0, 0, 80, 150}, {10, 25}, 1}}},
        {"automatic splits a wide page over sheets across",
         {250, 150},
         {},
         {{{0, 0, 100, 150}, {0, 0}, 1}, {{100, 0, 100, 150}, {0, 0}, 1}, {{200, 0, 50, 150}, {0, 0}, 1}}},
        {"automatic splits across first, then down",
         {150, 300},
         {},
         {{{0, 0, 100, 200}, {0, 0}, 1},
          {{100, 0, 50, 200}, {0, 0}, 1},
          {{0, 200, 100, 100}, {0, 0}, 1},
          {{100, 200, 50, 100}, {0, 0}, 1}}},
        {"fit shrinks both axes by the tighter factor", {400, 200}, {Mode::Fit, Mode::Fit}, {{{0, 0, 100, 50}, {0, 0}, 0.25}}},
        {"fit on one axis only shrinks by that axis",
         {100, 400},
         {Mode::Automatic, Mode::Fit},
         {{{0, 0, 50, 200}, {0, 0}, 0.5}}},
        {"fit never enlarges a small page", {50, 50}, {Mode::Fit, Mode::Fit}, {{{0, 0, 50, 50}, {0, 0}, 1}}},
        {"clip prints what fits on one sheet", {300, 500}, {Mode::Clip, Mode::Clip}, {{{0, 0, 100, 200}, {0, 0}, 1}}},
        {"a page one rounding error too wide still fits",
         {100.0000001, 200},
         {},
         {{{0, 0, 100, 200}, {0, 0}, 1}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<PrintSheet> sheets = printSheetsForPage(row.page, paper, row.rules);
        // Stops the test on a wrong count, because the loop below indexes the expected sheets by
        // the same position and could run past their end.
        ASSERT_EQ(sheets.size(), row.expected.size());
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            EXPECT_EQ(sheets[i].source, row.expected[i].source) << i;
            EXPECT_EQ(sheets[i].origin, row.expected[i].origin) << i;
            EXPECT_DOUBLE_EQ(sheets[i].fitScale, row.expected[i].fitScale) << i;
        }
    }
}

TEST(PrintPagination, emptyHugeOrUnknownInputGivesNoSheetsOrTheAutomaticMode)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(printSheetsForPage({0, 100}, {100, 100}, {}).empty());
    // NaN compares false with everything, so a plain test for a size of zero or less would let it
    // through.
    EXPECT_TRUE(printSheetsForPage({nan, 100}, {100, 100}, {}).empty());
    EXPECT_TRUE(printSheetsForPage({100, 100}, {infinity, 100}, {}).empty());
    EXPECT_TRUE(printSheetsForPage({100, 100}, {-1, 100}, {}).empty());
    // A million sheets across is refused; clipped, the same page prints one.
    EXPECT_TRUE(printSheetsForPage({1e8, 10}, {100, 100}, {}).empty());
    EXPECT_EQ(printSheetsForPage({1e8, 10}, {100, 100}, {Mode::Clip, Mode::Clip}).size(), 1u);
    EXPECT_EQ(printPaginationMode(1), Mode::Fit);
    EXPECT_EQ(printPaginationMode(2), Mode::Clip);
    // A code with no mode of its own falls back to automatic.
    EXPECT_EQ(printPaginationMode(7), Mode::Automatic);
}

} // namespace
} // namespace velloran
