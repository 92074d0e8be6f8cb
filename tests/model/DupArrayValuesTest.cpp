// The duplicate-array settings: the factory values in both measurement systems, the stored
// dictionary's forms (flags only for "YES", numbers as text, the name only when set), reading a
// partial dictionary, and the shared default overlaid by the user defaults.
#include "model/page/PaperCatalogue.h"
#include "model/properties/CLVDupArrayValues.h"
#include "platform/UserDefaults.h"
#include "support/ScopedDupArrayDefault.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Gives each test the same start: inches, no stored settings and a freshly read shared default.
// The measurement system and the user defaults outlive a single test, so both are set before it
// and cleared after it.
struct DupArrayValuesFixture : ::testing::Test {
    void SetUp() override
    {
        setUsesMetricSystem(false);
        UserDefaults::standard().removeValue(QString::fromLatin1(kDupArrayValuesDefaultsKey));
        // Must come last, because the shared default is built from the measurement system and the
        // stored dictionary as they are at this moment.
        dupArrayDefault.reread();
    }
    void TearDown() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(kDupArrayValuesDefaultsKey));
        setUsesMetricSystem(std::nullopt);
    }
    // gtest destroys the fixture after TearDown, so this member goes when the stored key has
    // already been removed.
    test::ScopedDupArrayDefault dupArrayDefault;
};

TEST_F(DupArrayValuesFixture, aNewSheetStartsFromTheFactoryValuesInEitherMeasurementSystem)
{
    struct Row { const char *name; bool metric; double d; };
    // The distances all follow from one base length d: the array offsets are d, the polar radius
    // 2d and the linear offsets d / 2. In inches that is 72, 144 and 36 points; two centimetres
    // are 2 / 2.54 * 72 = 56.69 points.
    for (const Row row : {Row{"inch", false, 72.0}, Row{"two centimetres", true, 56.69291338582677}}) {
        SCOPED_TRACE(row.name);
        setUsesMetricSystem(row.metric);
        // A new object copies the shared default, so without this the metric row would still see
        // the values read for inches.
        dupArrayDefault.reread();
        const CLVDupArrayValues values;
        EXPECT_EQ(values.dupArrayTab(), 0U);
        EXPECT_TRUE(values.arrayXDuplicate());
        EXPECT_TRUE(values.arrayYDuplicate());
        EXPECT_EQ(values.arrayXCopies(), 4U);
        EXPECT_EQ(values.arrayYCopies(), 4U);
        EXPECT_DOUBLE_EQ(values.arrayXOffset(), row.d);
        EXPECT_DOUBLE_EQ(values.arrayYOffset(), row.d);
        EXPECT_EQ(values.polarCopies(), 8U);
        EXPECT_DOUBLE_EQ(values.polarStartDegrees(), 270);
        // 315 degrees is the same as 45 degrees backwards, so eight copies share out the full
        // turn.
        EXPECT_DOUBLE_EQ(values.polarStepDegrees(), 315);
        EXPECT_DOUBLE_EQ(values.polarRadius(), 2 * row.d);
        EXPECT_TRUE(values.polarRelative());
        EXPECT_FALSE(values.polarSpin());
        EXPECT_DOUBLE_EQ(values.polarXCenter(), 0);
        EXPECT_EQ(values.linearCopies(), 4U);
        EXPECT_DOUBLE_EQ(values.linearXOffset(), row.d / 2);
        EXPECT_DOUBLE_EQ(values.linearYOffset(), row.d / 2);
        EXPECT_DOUBLE_EQ(values.linearScaleFraction(), 1.0);
        EXPECT_DOUBLE_EQ(values.linearRotationDegrees(), 0);
        EXPECT_EQ(values.dupToLayers(), 2);
        EXPECT_EQ(values.dupToSelectedLayerName(), QStringLiteral("Paper"));
        EXPECT_FALSE(values.saveWithDrawing());
    }
}

TEST_F(DupArrayValuesFixture, theDictionaryWritesTextAndReadsBackWhatWasWritten)
{
    CLVDupArrayValues values = CLVDupArrayValues::factoryValues();
    values.setArrayXCopies(5);
    // Has more digits than the stored text keeps, so the rounding on the way through the
    // dictionary is exercised too.
    values.setArrayXOffset(10.123456789012345);
    values.setPolarSpin(true);
    values.setLinearScaleFraction(0.5);
    values.setDupArrayTab(3);
    values.setSaveWithDrawing(true);
    const PlistDictionary list = values.propertyListRepresentation();
    EXPECT_EQ(list.value(u"ArrayXCopies").toString(), QStringLiteral("5"));
    EXPECT_EQ(list.value(u"PolarSpin").toString(), QStringLiteral("YES"));
    // Not set above: it is on in the factory values, which shows that unchanged fields are written
    // as well.
    EXPECT_EQ(list.value(u"PolarRelative").toString(), QStringLiteral("YES"));
    EXPECT_EQ(list.value(u"SaveWithDrawing").toString(), QStringLiteral("YES"));
    EXPECT_EQ(list.value(u"DupArrayTab").toString(), QStringLiteral("3"));
    EXPECT_EQ(list.value(u"DupToSelectedLayerName").toString(), QStringLiteral("Paper"));

    CLVDupArrayValues read = CLVDupArrayValues::factoryValues();
    // Loads over factory values, so each field changed above can only match if it came from the
    // dictionary.
    read.loadPropertyListRepresentation(list);
    // Numbers keep the archive precision: 12 digits, fewer decimals as the integer part grows.
    EXPECT_NEAR(read.arrayXOffset(), values.arrayXOffset(), 1e-8);
    // Puts the unrounded offset back, since the comparison of whole objects below would otherwise
    // fail on that field alone.
    read.setArrayXOffset(values.arrayXOffset());
    EXPECT_EQ(read, values);
}

TEST_F(DupArrayValuesFixture, aPartialDictionaryChangesOnlyItsKeysAndFlagsAreOnOnlyForYES)
{
    CLVDupArrayValues values = CLVDupArrayValues::factoryValues();
    const CLVDupArrayValues before = values;
    PlistDictionary polar;
    polar.insert(QStringLiteral("PolarCopies"), PlistValue::string(QStringLiteral("12")));
    values.loadPropertyListRepresentation(polar);
    EXPECT_EQ(values.polarCopies(), 12U);
    // Undoes the one expected change. If the objects are then equal, the load touched no other
    // field that the comparison covers.
    values.setPolarCopies(before.polarCopies());
    EXPECT_EQ(values, before);

    struct Row { const char *text; bool on; };
    for (const Row row : {Row{"YES", true}, Row{"yes", false}, Row{"1", false}, Row{"NO", false}}) {
        SCOPED_TRACE(row.text);
        PlistDictionary flag;
        flag.insert(QStringLiteral("PolarSpin"), PlistValue::string(QString::fromLatin1(row.text)));
        // Starts from the opposite of the expected answer, so a load that ignored the key would
        // fail. For "yes" the flag starts on and must be turned off.
        values.setPolarSpin(!row.on);
        values.loadPropertyListRepresentation(flag);
        EXPECT_EQ(values.polarSpin(), row.on);
    }
    // A negative count from a hand-made file is none, not billions.
    PlistDictionary negative;
    negative.insert(QStringLiteral("LinearCopies"), PlistValue::string(QStringLiteral("-5")));
    values.loadPropertyListRepresentation(negative);
    // The factory count is 4, so 0 also shows that the key was read and not skipped. As a 32-bit
    // unsigned number, -5 would be 4294967291.
    EXPECT_EQ(values.linearCopies(), 0U);
}

TEST_F(DupArrayValuesFixture, aMissingNameIsNotWrittenAndLeavesTheReadersNameAlone)
{
    CLVDupArrayValues unnamed = CLVDupArrayValues::factoryValues();
    unnamed.setDupToSelectedLayerName(std::nullopt);
    const PlistDictionary list = unnamed.propertyListRepresentation();
    EXPECT_FALSE(list.contains(u"DupToSelectedLayerName"));
    CLVDupArrayValues other = CLVDupArrayValues::factoryValues();
    // Differs from the factory name "Paper", so the check tells a name left alone from one reset
    // to the factory value.
    other.setDupToSelectedLayerName(QStringLiteral("Notes"));
    other.loadPropertyListRepresentation(list);
    EXPECT_EQ(other.dupToSelectedLayerName(), QStringLiteral("Notes"));
}

TEST_F(DupArrayValuesFixture, theSharedDefaultReadsTheUserDefaultsOnceAndNewSheetsCopyIt)
{
    PlistDictionary stored;
    stored.insert(QStringLiteral("ArrayXCopies"), PlistValue::string(QStringLiteral("7")));
    // Has to be stored before reread(), which is what lays the dictionary over the factory values.
    UserDefaults::standard().setValue(QString::fromLatin1(kDupArrayValuesDefaultsKey), stored);
    dupArrayDefault.reread();
    EXPECT_EQ(CLVDupArrayValues().arrayXCopies(), 7U);
    // Changed in place, it is what the next sheet starts from; the user defaults are read once.
    userDefaultDupArrayValues().setArrayXCopies(9);
    // Takes the stored 7 away. Reading the defaults again now would bring back the factory count
    // of 4, so the 9 below can only come from the shared object.
    UserDefaults::standard().removeValue(QString::fromLatin1(kDupArrayValuesDefaultsKey));
    EXPECT_EQ(CLVDupArrayValues().arrayXCopies(), 9U);

    CLVDupArrayValues target = CLVDupArrayValues::factoryValues();
    // The first argument is overwritten with the second. The target starts with 4 copies and the
    // shared default holds 9, so they are equal only if the copy took place.
    copyDupArrayValues(target, userDefaultDupArrayValues());
    EXPECT_EQ(target, userDefaultDupArrayValues());
}

} // namespace
} // namespace velloran
