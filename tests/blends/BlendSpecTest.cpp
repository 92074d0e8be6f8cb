// The blend settings: names and codes, its property list and what reading one keeps.
#include "model/group/CLVBlendSpec.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Checks the blend settings as plain values, with no blend or drawing behind them. A spec holds
// one master record and a list of further records; the tests turn its codes into names and back,
// write it to a property list, and read whole, partial and damaged dictionaries into it. The
// factory spec's master has 8 steps while a default-constructed record has 10, which lets a test
// tell the two apart. The key constants are plain char strings, so lookups pass through
// blendKeyText to become QStrings.
QString blendKeyText(const char *name)
{
    return QString::fromLatin1(name);
}

// An unknown name is not an error: each reader answers with a fixed fallback. The fallbacks differ
// from the factory settings; an unknown scope, for instance, reads as Individual although the
// factory scope is All. These names are what property lists hold, so respelling one would make
// stored settings read as the fallback.
TEST(BlendSpecNames, StoredNamesReadAsTheirCodesAndUnknownNamesAsTheFallbacks)
{
    struct Row {
        const char *name;
        // The four readers are static and share this signature, so one table can drive them all.
        std::int32_t (*read)(const QString &, bool);
        const char *text;
        std::int32_t code;
    };
    const Row rows[] = {
        {"Painting is the proper painting order", &CLVBlendSpec::blendOrderFromName, "Painting", kBlendOrderPainting},
        {"a known order", &CLVBlendSpec::blendOrderFromName, "Maximum Radial", kBlendOrderMaximumRadial},
        {"unknown order", &CLVBlendSpec::blendOrderFromName, "Sideways", kBlendOrderPainting},
        {"unknown scope", &CLVBlendSpec::blendScopeFromName, "Some", kBlendScopeIndividual},
        {"known scope", &CLVBlendSpec::blendScopeFromName, "All", kBlendScopeAll},
        {"unknown match", &CLVBlendSpecRec::blendMatchFromName, "Nearest", kBlendMatchVertex},
        {"unknown spacing", &CLVBlendSpecRec::blendSpacingFromName, "Loose", kBlendSpacingAuto},
        {"known spacing", &CLVBlendSpecRec::blendSpacingFromName, "Space", kBlendSpacingSpace},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.read(QString::fromLatin1(row.text), false), row.code);
    }
    // Names and codes are not one to one: kBlendOrderNone is written as Painting, and Painting
    // reads back as kBlendOrderPainting. A code without a name gives no value instead of a
    // fallback.
    EXPECT_EQ(CLVBlendSpec::nameFromBlendOrder(kBlendOrderNone, false), QStringLiteral("Painting"));
    EXPECT_FALSE(CLVBlendSpec::nameFromBlendOrder(7000, false).has_value());
    const QStringList &orders = CLVBlendSpec::blendOrderNameStrings();
    ASSERT_EQ(orders.size(), 10);
    EXPECT_EQ(orders.front(), QStringLiteral("Painting"));
    EXPECT_EQ(CLVBlendSpecRec::blendSpacingNameStrings(), (QStringList{"Auto", "Manual", "Space"}));
}

// Numbers are compared as text, so their form counts too: the fraction must be written as 1.1,
// without trailing digits.
TEST(BlendSpecArchive, RecordsAreWrittenAsPlainIntegersAndNamesAndTheCacheNever)
{
    CLVBlendSpec spec = CLVBlendSpec::makeDefaultDefault();
    EXPECT_EQ(spec.blendOrder(), kBlendOrderCentersAcross);
    EXPECT_EQ(spec.blendScope(), kBlendScopeAll);
    spec.blendSpecRecs().push_back(CLVBlendSpecRec());
    // A cache of three steps is attached so that the copy made below has something to leave
    // behind.
    spec.blendSpecRecs().back().setBlendPathCache(CLVBlendPathCache(3));
    const PlistDictionary written = *spec.propertyListRepresentation();
    const PlistDictionary master = written.value(blendKeyText(kMasterBlendSpecRecKey)).toDictionary();
    EXPECT_EQ(master.value(blendKeyText(kBlendStepsKey)).toString(), QStringLiteral("8"));
    EXPECT_EQ(master.value(blendKeyText(kBlendStartKey)).toString(), QStringLiteral("0"));
    EXPECT_EQ(master.value(blendKeyText(kBlendFillFractionKey)).toString(), QStringLiteral("1.1"));
    EXPECT_EQ(master.value(blendKeyText(kBlendMatchKey)).toString(), QStringLiteral("Along"));
    EXPECT_EQ(master.value(blendKeyText(kBlendSpacingKey)).toString(), QStringLiteral("Manual"));
    EXPECT_EQ(written.value(blendKeyText(kBlendOrderKey)).toString(), QStringLiteral("Centers Across"));
    const PlistArray records = written.value(blendKeyText(kBlendSpecRecordsKey)).toArray();
    ASSERT_EQ(records.count(), 1);
    EXPECT_EQ(records.at(0).toDictionary().value(blendKeyText(kBlendStepsKey)).toString(), QStringLiteral("10"));

    // Copying a spec drops the cache but keeps the settings, so a copy has to work out its steps
    // anew.
    const CLVBlendSpec copy = spec;
    ASSERT_EQ(copy.blendSpecRecs().size(), 1u);
    EXPECT_FALSE(copy.blendSpecRecs().front().blendPathCache().has_value());
    EXPECT_EQ(copy.blendSpecRecs().front().blendSteps(), 10);
}

// Loading merges into the existing spec: a missing key leaves its value alone, inside the master
// record as well.
TEST(BlendSpecArchive, ReadingKeepsWhatTheDictionaryIsSilentAbout)
{
    CLVBlendSpec spec = CLVBlendSpec::makeDefaultDefault();
    spec.blendSpecRecs().assign(2, CLVBlendSpecRec());
    // No records written: the records read into stay.
    PlistDictionary silent = *CLVBlendSpec::makeDefaultDefault().propertyListRepresentation();
    // A spec without records writes no key for them, so a reader cannot tell an empty list from a
    // missing one and keeps its own two.
    EXPECT_FALSE(silent.contains(blendKeyText(kBlendSpecRecordsKey)));
    silent.remove(blendKeyText(kBlendOrderKey));
    PlistDictionary master;
    master.insert(blendKeyText(kBlendStepsKey), PlistValue::string(QStringLiteral("5")));
    silent.insert(blendKeyText(kMasterBlendSpecRecKey), PlistValue(master));
    // Tops differs from the factory order, so finding it after the load proves it was kept, not
    // reset.
    spec.setBlendOrder(kBlendOrderTops);
    spec.loadPropertyListRepresentation(silent);
    EXPECT_EQ(spec.blendSpecRecs().size(), 2u);
    EXPECT_EQ(spec.blendOrder(), kBlendOrderTops);
    EXPECT_EQ(spec.masterBlendSpecRec()->blendSteps(), 5);
    // The stored master names only its steps: 5 replaces 8, while Manual and 1.1 stay as they
    // were.
    EXPECT_EQ(spec.masterBlendSpecRec()->blendSpacing(), kBlendSpacingManual);
    EXPECT_DOUBLE_EQ(spec.masterBlendSpecRec()->blendFillFraction(), 1.1);
}

// Numbers out of range are pulled to the nearest limit, and text that is no number reads as 0
// steps. Unlike the palette's field, which raises 0 to 1, reading accepts 0. The nan row matters
// because NaN fails every ordered comparison, so a plain clamp could let it through.
TEST(BlendSpecArchive, DamagedRecordsReadWithinTheCaps)
{
    struct Row {
        const char *name;
        const char *steps;
        const char *fraction;
        std::int64_t expectedSteps;
        double expectedFraction;
    };
    const Row rows[] = {
        {"huge counts", "99999999999", "1e300", kBlendMaxSteps, kBlendMaxFillFraction},
        {"negative counts", "-40", "-3", 0, kBlendMinFillFraction},
        {"not numbers", "many", "nan", 0, kBlendMinFillFraction},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary stored;
        stored.insert(blendKeyText(kBlendStepsKey), PlistValue::string(QString::fromLatin1(row.steps)));
        stored.insert(blendKeyText(kBlendFillFractionKey), PlistValue::string(QString::fromLatin1(row.fraction)));
        stored.insert(blendKeyText(kBlendStartKey), PlistValue::string(QStringLiteral("-7")));
        CLVBlendSpecRec record;
        record.loadPropertyListRepresentation(stored);
        EXPECT_EQ(record.blendSteps(), row.expectedSteps);
        EXPECT_DOUBLE_EQ(record.blendFillFraction(), row.expectedFraction);
        // The start is kept even when negative: the record alone does not know how many segments
        // its member has, so it has no range to apply.
        EXPECT_EQ(record.blendStart(), -7);
    }
}

} // namespace
} // namespace velloran
