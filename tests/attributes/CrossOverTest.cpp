// Crossovers read from hand-written stored dictionaries and written back: defaults left out,
// names compared exactly with their fallbacks, the height that needs its width, the tolerance of
// writing and of the archive store's matching, and the answers that follow the style.
#include "attributes/CLVCrossOver.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

PlistDictionary crossOverFixture(const char *name)
{
    QFile file(test::testDataPath(QStringLiteral("crossovers.plist")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return plistFromData(file.readAll()).toDictionary().value(QString::fromLatin1(name)).toDictionary();
}

QString crossOverText(const PlistDictionary &dictionary, const char *key)
{
    return dictionary.value(QString::fromLatin1(key)).toString();
}

TEST(CrossOver, storedDictionariesReadWithTheirDefaultsAndFallbacks)
{
    struct Row {
        const char *fixture;
        bool active;
        std::uint32_t style;
        std::uint32_t position;
        std::uint32_t direction;
        bool includeOtherLayers;
        Size size;
        double across;
        double down;
        double along;
    };
    const Row rows[] = {
        {"empty", false, kCrossOverStyleJumper, kCrossOverPositionPercent, kCrossOverDirectionRight, false, {8, 8}, 0, 0, 0.5},
        {"activeDot", true, 7, kCrossOverPositionPercent, kCrossOverDirectionRight, false, {12, 8}, 0, 0, 0.5},
        {"everyKey", true, 11, kCrossOverPositionAcross, kCrossOverDirectionAlternate, true, {6.5, 14}, 120.25, -40, 0.75},
        // "yes" is not "YES"; unknown names fall back, and names are compared exactly.
        {"unknownNames", false, kCrossOverStyleJumper, kCrossOverPositionAutomatic, kCrossOverDirectionRight, false, {8, 8}, 0, 0, 0.5},
        // A height without its width is not read.
        {"heightWithoutWidth", false, kCrossOverStyleJumper, kCrossOverPositionPercent, kCrossOverDirectionRight, false, {8, 8}, 0, 0, 0.5004},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.fixture);
        const PlistDictionary stored = crossOverFixture(row.fixture);
        const CLVCrossOver crossOver(stored);
        EXPECT_EQ(crossOver.activeCrossOver(), row.active);
        EXPECT_EQ(crossOver.styleCrossOver(), row.style);
        EXPECT_EQ(crossOver.positionCrossOver(), row.position);
        EXPECT_EQ(crossOver.directionCrossOver(), row.direction);
        EXPECT_EQ(crossOver.includeOtherLayers(), row.includeOtherLayers);
        EXPECT_EQ(crossOver.sizeCrossOver(), row.size);
        EXPECT_DOUBLE_EQ(crossOver.acrossCrossOver(), row.across);
        EXPECT_DOUBLE_EQ(crossOver.downCrossOver(), row.down);
        EXPECT_DOUBLE_EQ(crossOver.alongCrossOver(), row.along);
        // The stored dictionary is what the archive store writes again.
        EXPECT_EQ(crossOver.immutablePropertyList(), stored);
    }
    EXPECT_TRUE(CLVCrossOver::sharedDefaultDefault()->propertyListRepresentation().isEmpty());
    EXPECT_FALSE(CLVCrossOver::sharedDefaultDefault()->activeCrossOver());
}

TEST(CrossOver, writesOnlyWhatDiffersFromTheDefaults)
{
    // Every key, written back from an edited copy, gives the hand-written dictionary.
    const PlistDictionary everyKey = crossOverFixture("everyKey");
    EXPECT_EQ(CLVMutableCrossOver(CLVCrossOver(everyKey)).propertyListRepresentation(), everyKey);
    // An active Dot of width 12 writes exactly three keys.
    const PlistDictionary dot = CLVMutableCrossOver(CLVCrossOver(crossOverFixture("activeDot"))).propertyListRepresentation();
    EXPECT_EQ(dot, crossOverFixture("activeDot"));
    EXPECT_EQ(crossOverText(dot, kWidthCrossOverKey), QStringLiteral("12"));

    // Loading a width without a height brings the height back to 8.
    CLVMutableCrossOver tall;
    tall.setSizeCrossOver({20, 20});
    tall.loadPropertyListRepresentation(crossOverFixture("activeDot"));
    EXPECT_EQ(tall.sizeCrossOver(), (Size{12, 8}));
    EXPECT_TRUE(tall.activeCrossOver());

    CLVMutableCrossOver near;
    near.setSizeCrossOver({8.0004, 8});
    near.setAlongCrossOver(0.5004);
    EXPECT_TRUE(near.propertyListRepresentation().isEmpty()) << "within the tolerance nothing is written";
    near.setSizeCrossOver({8.001, 8});
    EXPECT_EQ(crossOverText(near.propertyListRepresentation(), kWidthCrossOverKey), QStringLiteral("8.001"));

    // A height of its own is kept: the width is written beside it, so the crossover reads back
    // as it was set rather than losing its height.
    CLVMutableCrossOver high;
    high.setSizeCrossOver({8, 20});
    const PlistDictionary written = high.propertyListRepresentation();
    EXPECT_EQ(crossOverText(written, kWidthCrossOverKey), QStringLiteral("8"));
    EXPECT_EQ(CLVCrossOver(written).sizeCrossOver(), (Size{8, 20}));
}

TEST(CrossOver, storeMatchingAnswersAndNames)
{
    CLVMutableCrossOver a;
    a.setActiveCrossOver(true);
    CLVMutableCrossOver b(a);
    b.setAlongCrossOver(0.5004);
    EXPECT_TRUE(a.crossOver()->targetMatches(*b.crossOver()));
    // 0.5005 lies a hair below its decimal text, within the tolerance of 0.5.
    b.setAlongCrossOver(0.5006);
    EXPECT_FALSE(a.targetMatches(b));
    EXPECT_FALSE(a.crossOver()->targetMatches(*b.crossOver()));
    EXPECT_FALSE(a.crossOver()->targetMatches(b)) << "an immutable crossover matches no mutable one";
    b.setAlongCrossOver(0.5);
    b.setIncludeOtherLayers(true);
    EXPECT_FALSE(a.crossOver()->targetMatches(*b.crossOver()));
    EXPECT_EQ(a.crossOver()->hashIndex(), 0);

    // Inactive: the drawing answers are NO, the palette's follow the style.
    const CLVCrossOver off(crossOverFixture("unknownNames"));
    EXPECT_FALSE(off.crossOverRequiresInlineStroke() || off.crossOverRequiresOverlayFill() || off.crossOverHasExtendedBounds()
                 || off.crossOverHasActiveBounds());
    EXPECT_TRUE(off.heightAppliesCrossOver());
    EXPECT_TRUE(off.acceptsDirectionCrossOver());
    const CLVCrossOver dot(crossOverFixture("activeDot"));
    EXPECT_TRUE(dot.crossOverRequiresOverlayFill());
    EXPECT_FALSE(dot.crossOverRequiresInlineStroke());
    EXPECT_FALSE(dot.heightAppliesCrossOver());
    EXPECT_FALSE(dot.crossOverHasActiveBounds());
    CLVMutableCrossOver automatic(dot);
    automatic.setPositionCrossOver(kCrossOverPositionAutomatic);
    EXPECT_TRUE(automatic.crossOverHasActiveBounds());
    automatic.setStyleCrossOver(2);
    EXPECT_FALSE(automatic.crossOverHasExtendedBounds()) << "a dashed gap stays within the stroke";

    EXPECT_EQ(CLVCrossOver::nameFromSyleCrossOver(99, false), QStringLiteral("Jumper"));
    EXPECT_EQ(CLVCrossOver::nameFromPositionCrossOver(99, false), QStringLiteral("Percent"));
    EXPECT_EQ(CLVCrossOver::nameFromDirectionCrossOver(99, false), QStringLiteral("Path Right"));
    EXPECT_EQ(CLVCrossOver::styleCrossOverFromName(u"N Break", false), 13u);
    EXPECT_EQ(CLVCrossOver::positionCrossOverFromName(u"down", false), kCrossOverPositionAutomatic);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

TEST(CrossOver, numbersThatAreNotFiniteKeepTheirDefaults)
{
    PlistDictionary damaged;
    damaged.insert(QStringLiteral("ActiveCrossOver"), PlistValue::string(QStringLiteral("YES")));
    damaged.insert(QStringLiteral("WidthCrossOver"), PlistValue::string(QStringLiteral("nan")));
    damaged.insert(QStringLiteral("HeightCrossOver"), PlistValue::string(QStringLiteral("1e999")));
    damaged.insert(QStringLiteral("XCrossOver"), PlistValue::string(QStringLiteral("-inf")));
    damaged.insert(QStringLiteral("YCrossOver"), PlistValue::string(QStringLiteral("12.5")));
    damaged.insert(QStringLiteral("AlongCrossOver"), PlistValue::string(QStringLiteral("inf")));
    const CLVCrossOver crossOver(damaged);
    EXPECT_TRUE(crossOver.activeCrossOver());
    EXPECT_EQ(crossOver.sizeCrossOver().width, 8);
    EXPECT_EQ(crossOver.sizeCrossOver().height, 8);
    EXPECT_EQ(crossOver.acrossCrossOver(), 0);
    EXPECT_EQ(crossOver.downCrossOver(), 12.5);
    EXPECT_EQ(crossOver.alongCrossOver(), 0.5);
}

} // namespace
} // namespace velloran
