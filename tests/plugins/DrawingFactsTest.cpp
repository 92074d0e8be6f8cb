#include "plugins/DrawingFacts.h"

#include "plugins/PluginFileBytes.h"

#include "PluginFixtures.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::plistArray;
using test::plistDictionary;
using test::plistString;

PlistValue graphic() { return plistDictionary({{"Class", plistString("CLVRectangle")}}); }

PlistValue group(PlistArray members)
{
    return plistDictionary({{"Class", plistString("CLVGroup")}, {"GroupGraphics", std::move(members)}});
}

PlistValue layer(PlistArray graphics)
{
    return plistDictionary({{"LayerName", plistString("Layer")}, {"GraphicsList", std::move(graphics)}});
}

// Takes the values as they are, so that both the text "3" and the integer 1 can be tried as a page
// count.
PlistDictionary pagesDrawing(PlistValue across, PlistValue down)
{
    return plistDictionary({{"CLVLayersList", plistArray({layer({})})},
                            {"CLVPagesSpec", plistDictionary({{"PagesAcross", across}, {"PagesDown", down}})}});
}

TEST(DrawingFacts, pagesLayersGraphicsAndTitle)
{
    struct Row {
        const char *name;
        std::optional<PlistDictionary> drawing;
        QString layers, graphics, pages, title;
    };
    const PlistDictionary groupOfThree = plistDictionary(
        {{"CLVLayersList", plistArray({layer(plistArray({group(plistArray({graphic(), graphic(), graphic()}))}))})},
         {"CLVProperties", plistDictionary({{"TitleProperty", plistString("Ground Floor")}})}});
    const PlistDictionary twoLayers = plistDictionary({{"CLVLayersList", plistArray({layer({}), layer(plistArray({graphic(), graphic()}))})}});
    const Row rows[] = {
        {"three across by two down", pagesDrawing(plistString("3"), plistString("2")), QStringLiteral("One Layer"),
         QStringLiteral("0 Graphics"), QStringLiteral("First of 6 pages"), QStringLiteral("No Title")},
        {"one by one", pagesDrawing(PlistValue::integer(1), PlistValue::integer(1)), QStringLiteral("One Layer"),
         QStringLiteral("0 Graphics"), QStringLiteral("Single Page Drawing"), QStringLiteral("No Title")},
        {"a group of three counts four", groupOfThree, QStringLiteral("One Layer"), QStringLiteral("4 Graphics"),
         QStringLiteral("Single Page Drawing"), QStringLiteral("Ground Floor")},
        {"two layers", twoLayers, QStringLiteral("2 Layers"), QStringLiteral("2 Graphics"), QStringLiteral("Single Page Drawing"),
         QStringLiteral("No Title")},
        {"no layer list", plistDictionary({}), QStringLiteral("??"), QStringLiteral("??"), QStringLiteral("Single Page Drawing"),
         QStringLiteral("No Title")},
        {"no dictionary", std::nullopt, QStringLiteral("??"), QStringLiteral("??"), QStringLiteral("Single Page Drawing"),
         QStringLiteral("No Title")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const DrawingFacts facts = drawingFacts(QStringLiteral("/nonexistent/drawing.vlodoc"), row.drawing);
        EXPECT_EQ(facts.layersText, row.layers);
        EXPECT_EQ(facts.graphicsText, row.graphics);
        EXPECT_EQ(facts.pagesText, row.pages);
        EXPECT_EQ(facts.titleText, row.title);
        // A file that is not there has neither size nor dates.
        EXPECT_EQ(facts.sizeText, QStringLiteral("Size: ??"));
        EXPECT_EQ(facts.createdText, QStringLiteral("??"));
    }
}

TEST(DrawingFacts, sizesAreWholeKilobytesWithGrouping)
{
    // The default locale belongs to the whole process and decides the grouping sign, so it is kept
    // here and set back at the end.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A kilobyte is 1000 bytes and the division drops the rest: 999 gives 0 and 1999 gives 1, so
    // the decimal is 0 in each case.
    EXPECT_EQ(drawingSizeText(999), QStringLiteral("Size: 0.0 kB"));
    EXPECT_EQ(drawingSizeText(1999), QStringLiteral("Size: 1.0 kB"));
    EXPECT_EQ(drawingSizeText(1234567), QStringLiteral("Size: 1,234.0 kB"));
    EXPECT_EQ(drawingSizeText(std::nullopt), QStringLiteral("Size: ??"));
    QLocale::setDefault(before);
}

// Groups nested far deeper than any drawing holds are counted to the cap and no further, without
// exhausting the stack.
TEST(DrawingFacts, nestingBeyondTheCapIsNotCounted)
{
    PlistArray innermost = plistArray({graphic()});
    for (int level = 0; level < 2000; ++level)
        innermost = plistArray({group(std::move(innermost))});
    // Each level holds one graphic, so the count is the number of levels visited, from 0 to the
    // cap. The chain has 2001 levels, so the cap has to stay below 2000 for this to show anything.
    EXPECT_EQ(countOfLayerGraphics(plistArray({layer(std::move(innermost))})), kPluginMaximumNestingDepth + 1);
}

} // namespace
} // namespace velloran
