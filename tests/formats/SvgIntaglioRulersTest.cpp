// The ruler scale and guide grid of files written by Intaglio: the two root attribute strings
// read on their own (fields, units, defaults and errors), and a whole hand-written file whose
// layers take the scale.
#include "formats/svg/in/SvgImport.h"
#include "formats/svg/in/SvgIntaglioRulers.h"

#include "foundation/CLVError.h"
#include "foundation/CLVUnits.h"
#include "model/layer/CLVLayer.h"

#include "SvgTestSupport.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(SvgIntaglioRulers, rulerStrings)
{
    std::int64_t rulers = 0;
    CLVError error;
    const std::optional<CLVScale> scale = intaglioScaleFromRulerString("1, 5, 1, 1, 10, 0, 0", &rulers, &error);
    ASSERT_TRUE(scale);
    EXPECT_TRUE(error.isNull());
    EXPECT_EQ(rulers, 1);
    EXPECT_EQ(scale->units().units(), kUnitsFeet);
    EXPECT_NEAR(scale->scaleScale(), 120, 1e-9);

    // Trailing separators read the same; a drawing length of 0 counts as 1; flag 0 hides.
    const auto trailing = intaglioScaleFromRulerString("0,5,1,0,10,3,4 ,\n ", &rulers, &error);
    ASSERT_TRUE(trailing);
    EXPECT_EQ(rulers, -1);
    EXPECT_NEAR(trailing->scaleScale(), 120, 1e-9);
    EXPECT_EQ(trailing->origin(), (Point{3, 4}));

    // Short strings give the defaults and leave the flag alone.
    rulers = 0;
    const auto shortOne = intaglioScaleFromRulerString("1,5,1,1,10", &rulers, &error);
    ASSERT_TRUE(shortOne);
    EXPECT_EQ(rulers, 0);
    EXPECT_EQ(shortOne->units().units(), kUnitsNoUnit);
    EXPECT_DOUBLE_EQ(shortOne->scaleScale(), 1);

    for (const char *bad : {"1, 5, 1, 1, 10, 0", "1, 5, 1, 1, 10, 0, 0, 0", "1, 5, 1, 1, -10, 0, 0", "1, 13, 1, 1, 10, 0, 0"}) {
        CLVError failure;
        EXPECT_FALSE(intaglioScaleFromRulerString(bad, &rulers, &failure)) << bad;
        EXPECT_EQ(test::svgErrorCode(failure), 63) << bad;
    }
}

TEST(SvgIntaglioRulers, gridStrings)
{
    CLVError error;
    const auto grid = intaglioGridFromString("72, 72, 4, 4, 0.1, #ff0000, 1, 0, 0, 0", CLVSupportedColorSpace::SRGB, &error);
    ASSERT_TRUE(grid) << test::svgErrorCode(error);
    EXPECT_EQ(grid->majorSpacing, (Size{72, 72}));
    EXPECT_EQ(grid->minorSpacing, (Size{18, 18}));
    EXPECT_DOUBLE_EQ(grid->opacity, 0.5);
    ASSERT_TRUE(grid->color);
    EXPECT_DOUBLE_EQ(grid->color->alpha, 0.5);
    EXPECT_TRUE(grid->showsMajor && grid->showsMinor);
    EXPECT_FALSE(grid->prints);

    const auto single = intaglioGridFromString("40, 20, 1, 5, 0.8, #00ff00, 1, 0, 1, 0", CLVSupportedColorSpace::SRGB, &error);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->minorSpacing, (Size{10, 4}));
    EXPECT_TRUE(single->showsMajor);
    EXPECT_FALSE(single->showsMinor);
    EXPECT_TRUE(single->prints);

    struct Case {
        const char *text;
        int code;
    };
    const Case cases[] = {
        {"72, 72, 4, 4, 0.1, #ff00g0, 1, 0, 0, 0", 64},
        {"72, 72, 4, 4, 0.1, #ff0000, 1, 0, 0", 64},
        // Spacings or divisions of nothing would draw the grid without end.
        {"0, 72, 4, 4, 0.1, #ff0000, 1, 0, 0, 0", 64},
        {"72, 72, 0, 4, 0.1, #ff0000, 1, 0, 0, 0", 64},
    };
    for (const Case &c : cases) {
        CLVError failure;
        EXPECT_FALSE(intaglioGridFromString(c.text, CLVSupportedColorSpace::SRGB, &failure)) << c.text;
        EXPECT_EQ(test::svgErrorCode(failure), c.code) << c.text;
    }
    // A colour of two digits is the colour's own error, not the grid's.
    CLVError colour;
    EXPECT_FALSE(intaglioGridFromString("72, 72, 4, 4, 0.1, #ff, 1, 0, 0, 0", CLVSupportedColorSpace::SRGB, &colour));
    EXPECT_NE(test::svgErrorCode(colour), 64);
    EXPECT_NE(test::svgErrorCode(colour), 0);
}

TEST(SvgIntaglioRulers, aWholeFileGivesItsLayersTheScale)
{
    QFile file(test::testDataPath(QStringLiteral("svg/intaglio-rulers.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SvgImportSettings settings;
    const SvgImportOutcome outcome = importSvgDrawing(file.readAll(), settings);
    ASSERT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error);
    EXPECT_EQ(outcome.rulers, 1);
    ASSERT_TRUE(outcome.drawingScale);
    ASSERT_FALSE(outcome.layers.empty());
    for (const auto &layer : outcome.layers) {
        EXPECT_NEAR(layer->clvScale().scaleScale(), 120, 1e-9);
        EXPECT_EQ(layer->clvScale().units().units(), kUnitsFeet);
    }
    ASSERT_TRUE(outcome.intaglioGrid);
    EXPECT_EQ(outcome.intaglioGrid->majorSpacing, (Size{72, 72}));
    // The drawing keeps the grid as its stored grid pair, in the keys the pair reads.
    const PlistDictionary grids = outcome.documentDictionary.value(QStringLiteral("CLVGrids")).toDictionary();
    const PlistDictionary major = grids.value(QStringLiteral("MajorGrid")).toDictionary();
    const PlistDictionary minor = grids.value(QStringLiteral("MinorGrid")).toDictionary();
    EXPECT_EQ(major.value(QStringLiteral("GridSpacingX")).toString(), QStringLiteral("72"));
    EXPECT_EQ(minor.value(QStringLiteral("GridSpacingY")).toString(), QStringLiteral("18"));
    EXPECT_EQ(major.value(QStringLiteral("ShowsGrid")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(minor.value(QStringLiteral("PrintsGrid")).toString(), QStringLiteral("NO"));
    EXPECT_TRUE(minor.value(QStringLiteral("GridRGB")).isDictionary());

    // The same file with a ruler of a unit Intaglio does not have fails with the ruler error.
    ASSERT_TRUE(file.seek(0));
    QByteArray broken = file.readAll();
    broken.replace("1, 5, 1, 1, 10, 0, 0", "1, 14, 1, 1, 10, 0, 0");
    const SvgImportOutcome failed = importSvgDrawing(broken, settings);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(test::svgErrorCode(failed.error), 63);
}

} // namespace
} // namespace velloran
