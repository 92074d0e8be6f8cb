/*
 * Pins down how setting codes turn into names and back, what unknown names and codes give, and the
 * small rules for table separators, drag selection and window order. The name functions are called
 * with false throughout, for the names that do not depend on the language.
 */
#include "application/AppSettingNames.h"
#include "application/WindowFrontOrder.h"

#include <gtest/gtest.h>

using namespace velloran;

TEST(AppSettingNames, namesReadBackToTheirCodesAndUnknownNamesToTheFallback)
{
    EXPECT_EQ(arcReportFromName(QStringLiteral("Median"), false), 3);
    EXPECT_EQ(arcReportFromName(QStringLiteral("Diameter"), false), 0);
    EXPECT_EQ(lineReportFromName(QStringLiteral("Delta"), false), 2);
    EXPECT_EQ(lineReportFromName(QString(), false), 0);
    EXPECT_EQ(distributeAlongOrderFromName(QStringLiteral("DownUp"), false), 2482);
    // An unknown name gives the first code of its range, here 2478.
    EXPECT_EQ(distributeAlongOrderFromName(QStringLiteral("Sideways"), false), 2478);
    EXPECT_EQ(distributeAlongOrientFromName(QStringLiteral("PerpendicularCW"), false), 2382);
    EXPECT_EQ(distributeAlongOrientFromName(QStringLiteral("Diagonal"), false), 2378);
}

TEST(AppSettingNames, everyCodeSurvivesItsNameAndUnknownCodesGetTheDefaultName)
{
    for (std::int32_t code = 0; code <= 4; ++code)
        EXPECT_EQ(arcReportFromName(nameFromArcReport(code, false), false), code);
    for (std::int32_t code = 0; code <= 2; ++code)
        EXPECT_EQ(lineReportFromName(nameFromLineReport(code, false), false), code);
    for (std::int32_t code = 2478; code <= 2482; ++code)
        EXPECT_EQ(distributeAlongOrderFromName(nameFromDistrubuteAlongOrder(code, false), false), code);
    for (std::int32_t code = 2378; code <= 2382; ++code)
        EXPECT_EQ(distributeAlongOrientFromName(nameFromDistrubuteAlongOrient(code, false), false), code);

    EXPECT_EQ(nameFromDistrubuteAlongOrder(2478, false), QStringLiteral("Nearest"));
    // Lies outside 2478 to 2482, so the name of the first code comes back.
    EXPECT_EQ(nameFromDistrubuteAlongOrder(2500, false), QStringLiteral("Nearest"));
    EXPECT_EQ(nameFromDistrubuteAlongOrient(9999, false), nameFromDistrubuteAlongOrient(2378, false));
    // Arc reports differ from the distribute settings here: an unknown code has an empty name, not
    // the default one.
    EXPECT_TRUE(nameFromArcReport(5, false).isEmpty());
    EXPECT_EQ(arcReportNames().size(), 5);
    EXPECT_EQ(lineReportNames().size(), 3);
}

TEST(AppSettingNames, textTableSeparatorText)
{
    // The code adds up 1 for comma, 2 for tab and 4 for space, so 5 is comma and space. Two rows
    // break the pattern: 7 drops the comma, and 0 gives the same text as 3.
    const struct {
        const char *row;
        std::int32_t separator;
        const char *text;
    } rows[] = {
        {"comma", 1, ","},          {"tab", 2, "\t"},      {"space", 4, " "},
        {"comma and tab", 3, ",\t"}, {"tab and space", 6, "\t "}, {"comma and space", 5, ", "},
        {"all three", 7, "\t "},    {"none", 0, ",\t"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(textTableSeparatorString(row.separator), QString::fromLatin1(row.text));
    }
}

TEST(AppSettingNames, alternateDragSelectInvertsTheMode)
{
    // With the alternate key any drag mode turns off and 0 turns into 1; without it the mode
    // passes through.
    EXPECT_EQ(returnDragSelect(2, true), 0);
    EXPECT_EQ(returnDragSelect(0, true), 1);
    EXPECT_EQ(returnDragSelect(2, false), 2);
}

TEST(WindowFrontOrder, listedWindowsSortFrontFirstAndUnlistedOnesAreEqualAndFirst)
{
    // Front window first: 40 is at the front and 7 at the back. A window not in the list, such as
    // 99, comes even before 40.
    const std::int64_t order[] = {40, 12, 7};
    EXPECT_EQ(compareWindowsByFrontOrder(40, 7, order), -1);
    EXPECT_EQ(compareWindowsByFrontOrder(7, 12, order), 1);
    EXPECT_EQ(compareWindowsByFrontOrder(12, 12, order), 0);
    EXPECT_EQ(compareWindowsByFrontOrder(99, 98, order), 0);
    EXPECT_EQ(compareWindowsByFrontOrder(99, 40, order), -1);
    EXPECT_EQ(compareWindowsByFrontOrder(1, 2, {}), 0);
}
