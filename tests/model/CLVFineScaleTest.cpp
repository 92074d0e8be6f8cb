/*
 * Checks how a fine scale picks its units and decimals, remembers decimals per unit and passes
 * through its stored dictionary, then how dimension precisions map to names and back. New scales
 * read state that outlives them: the metric setting and the last recorded precision. The fixture
 * therefore sets the measuring system and separators before each of its tests, and the expected
 * defaults (millimetres 2, points 1, inches 3) hold only from that start. The dimension tests at
 * the end call free functions and need no fixture.
 */
#include "model/document/CLVFineScale.h"

#include "foundation/FormattedNumber.h"
#include "foundation/NumericEntry.h"
#include "model/page/PaperCatalogue.h"
#include "support/FinePrecisionsSetAside.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class FineScale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Forced to metric so that a new scale starts in millimetres whatever the machine's own
        // locale says.
        setUsesMetricSystem(true);
        setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
    }
    void TearDown() override
    {
        // The first test ends with the setting at imperial, which would otherwise outlast it.
        setUsesMetricSystem(std::nullopt);
    }
    // The first test records 4 decimals for millimetres while later ones expect a new scale to
    // start at 2, so recorded picks must not pass from test to test. GoogleTest builds a new
    // fixture object, and with it this member, for each test.
    test::FinePrecisionsSetAside precisionsAsFound;
};

TEST_F(FineScale, StartsByTheLocaleAndTheUsersLastPick)
{
    CLVFineScale metric;
    EXPECT_EQ(metric.unitsFineScale().units(), kUnitsMillimeters);
    EXPECT_EQ(metric.precisionFineScale(), 2);
    // The pick is recorded per unit and outside any one scale: the next scale made in millimetres
    // starts at 4, while the imperial one below still starts its points at 1.
    CLVFineScale::recordPrecision(4, kUnitsMillimeters);
    EXPECT_EQ(CLVFineScale().precisionFineScale(), 4);

    setUsesMetricSystem(false);
    const CLVFineScale imperial;
    EXPECT_EQ(imperial.unitsFineScale().units(), kUnitsPoints);
    EXPECT_EQ(imperial.precisionFineScale(), 1);
    const PlistDictionary stored = imperial.propertyListRepresentation();
    EXPECT_EQ(stored.value(u"UnitsFineScale").toString(), QStringLiteral("Points"));
    EXPECT_EQ(stored.value(u"PrecisionFineScale").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored.value(u"PrecisionPercent").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored.value(u"LockedFineScale").toString(), QStringLiteral("NO"));
    EXPECT_TRUE(stored.value(u"AngleFormat").isDictionary());
}

TEST_F(FineScale, UnitsRememberTheirDecimals)
{
    // Going back to a unit restores the decimals it was left with, not its default: points start
    // at 1, are set to 0, and show 0 again after the detour through inches and millimetres.
    CLVFineScale scale; // millimetres, 2
    scale.changeUnitsFineScale(CLVUnits::points());
    EXPECT_EQ(scale.precisionFineScale(), 1);
    scale.setPrecisionFineScale(0);
    scale.changeUnitsFineScale(CLVUnits::inches());
    EXPECT_EQ(scale.precisionFineScale(), 3);
    scale.changeUnitsFineScale(CLVUnits::mm());
    EXPECT_EQ(scale.precisionFineScale(), 2);
    scale.changeUnitsFineScale(CLVUnits::points());
    EXPECT_EQ(scale.precisionFineScale(), 0);

    // The same units again exchange the precision with the remembered one.
    CLVFineScale same;
    // The trip through points is needed first, because leaving millimetres is what stores their 2
    // decimals.
    same.changeUnitsFineScale(CLVUnits::points());
    same.changeUnitsFineScale(CLVUnits::mm()); // mm remembered at 2
    same.setPrecisionFineScale(5);
    // Here 5 is stored and the remembered 2 comes back; the next call swaps them again, so 5
    // returns.
    same.changeUnitsFineScale(CLVUnits::mm());
    EXPECT_EQ(same.precisionFineScale(), 2);
    same.changeUnitsFineScale(CLVUnits::mm());
    EXPECT_EQ(same.precisionFineScale(), 5);
}

TEST_F(FineScale, CopiesKeepTheirOwnHistories)
{
    CLVFineScale original;
    original.changeUnitsFineScale(CLVUnits::points());
    // Copied when the history holds one entry, millimetres. The copy then leaves points and gains
    // a second; if the two shared one history, the original would show 2 entries as well.
    CLVFineScale copy = original;
    copy.setPrecisionFineScale(4);
    copy.changeUnitsFineScale(CLVUnits::inches());
    EXPECT_EQ(original.unitsFineScale().units(), kUnitsPoints);
    ASSERT_TRUE(original.unitsHistory());
    EXPECT_EQ(original.unitsHistory()->size(), 1u);
    EXPECT_EQ(copy.unitsHistory()->size(), 2u);
}

TEST_F(FineScale, LoadsKeyByKey)
{
    CLVFineScale scale;
    scale.setLockedFineScale(true);
    scale.setPrecisionPercent(3);
    PlistDictionary stored;
    // A unit name that is not known loads as inches, although this scale stood at millimetres. The
    // percent precision has no key here and so keeps its 3, and a lowercase yes reads as not
    // locked, replacing the true set above.
    stored.insert(QStringLiteral("UnitsFineScale"), PlistValue::string(QStringLiteral("Cubits")));
    stored.insert(QStringLiteral("PrecisionFineScale"), PlistValue::string(QStringLiteral("7")));
    stored.insert(QStringLiteral("LockedFineScale"), PlistValue::string(QStringLiteral("yes")));
    scale.loadPropertyListRepresentation(stored);
    EXPECT_EQ(scale.unitsFineScale().units(), kUnitsInches);
    EXPECT_EQ(scale.precisionFineScale(), 7);
    EXPECT_EQ(scale.precisionPercent(), 3);
    EXPECT_FALSE(scale.lockedFineScale());
    // A precision beyond the menus still formats with its decimals.
    EXPECT_EQ(formattedNumberString(scale.precisionFormatter(), 1.5), QStringLiteral("1.5000000"));
    // The fraction is shown times one hundred with the 3 percent decimals kept from before the
    // load: 0.12345 becomes 12.345.
    EXPECT_EQ(formattedNumberString(scale.percentFormatter(), 0.12345), QStringLiteral("12.345%"));

    CLVFineScale roundTrip;
    roundTrip.loadPropertyListRepresentation(scale.propertyListRepresentation());
    EXPECT_EQ(roundTrip.propertyListRepresentation(), scale.propertyListRepresentation());
}

TEST_F(FineScale, StoredDecimalsOutsideZeroToNineAreBroughtIntoRange)
{
    // Text on the left, loaded decimals on the right. The eleven-digit row does not fit in 32
    // bits, so the number has to be read wider than that before it is limited to 9.
    const std::pair<const char *, std::int64_t> rows[] = {
        {"-3", 0}, {"0", 0}, {"9", 9}, {"10", 9}, {"99999999999", 9}, {"4", 4},
    };
    for (const auto &[stored, loaded] : rows) {
        PlistDictionary dictionary;
        dictionary.insert(QStringLiteral("PrecisionFineScale"), PlistValue::string(QString::fromLatin1(stored)));
        dictionary.insert(QStringLiteral("PrecisionPercent"), PlistValue::string(QString::fromLatin1(stored)));
        CLVFineScale scale;
        scale.loadPropertyListRepresentation(dictionary);
        EXPECT_EQ(scale.precisionFineScale(), loaded) << stored;
        EXPECT_EQ(scale.precisionPercent(), loaded) << stored;
        CLVFineScale again;
        again.loadPropertyListRepresentation(scale.propertyListRepresentation());
        EXPECT_EQ(again.precisionFineScale(), loaded) << stored;
    }
}

} // namespace

#include "model/graphic/DimensionPrecision.h"

namespace {

TEST(DimensionPrecision, NamesZeroToFourteenDigits)
{
    // The index in the list is the number of digits. Up to six the zeros are written out; from
    // seven on the number itself stands between the dashes.
    const QStringList &names = decimalArchivePrecisionNameStrings();
    ASSERT_EQ(names.size(), 15);
    EXPECT_EQ(names.at(0), QStringLiteral("None"));
    EXPECT_EQ(names.at(6), QStringLiteral(".000000"));
    EXPECT_EQ(names.at(7), QStringLiteral(".00-7-00"));
    EXPECT_EQ(names.at(14), QStringLiteral(".00-14-00"));
    for (int digits = 0; digits <= 14; ++digits)
        EXPECT_EQ(dimensionPrecisionFromString(dimensionPrecisionName(digits)), digits);
    // Digits outside 0 to 14 take the nearest end of the list.
    EXPECT_EQ(dimensionPrecisionName(99), QStringLiteral(".00-14-00"));
    EXPECT_EQ(dimensionPrecisionName(-3), QStringLiteral("None"));
    // Seven written-out zeros are not a listed name, since seven digits are named with the number,
    // and an unlisted name reads as 0.
    EXPECT_EQ(dimensionPrecisionFromString(QStringLiteral(".0000000")), 0);
    EXPECT_EQ(dimensionPrecision(20, kDimensionDecimalForm), 14);
    EXPECT_EQ(dimensionPrecisionInt(12, kDimensionDecimalForm), 12);
}

} // namespace
