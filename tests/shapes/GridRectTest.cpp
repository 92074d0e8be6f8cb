// The grid rectangle: where its lines lie, how its knobs edit them, its hit test, what it
// converts to and writes, and its stored keys.
#include "model/gridshapes/CLVGridRect.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/line/CLVLine.h"
#include "support/FakeDocumentServices.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

std::shared_ptr<CLVGridRect> gridAt(const Rect &bounds)
{
    auto grid = std::make_shared<CLVGridRect>();
    grid->bezCreateWithRect(bounds);
    grid->setHiddenBounds(bounds);
    grid->setHiddenBoundsValid(true);
    grid->didChange();
    return grid;
}

// The x of each vertical line (from its move element), or the y of each horizontal one.
std::vector<double> lineCoordinates(const BezierPath &lines, bool vertical)
{
    std::vector<double> coordinates;
    for (Index i = 0; i < lines.elementCount(); ++i) {
        if (lines.elementAt(i) == PathElement::MoveTo) {
            const Point p = lines.elementPoints(i)[0];
            coordinates.push_back(vertical ? p.x : p.y);
        }
    }
    return coordinates;
}

TEST(GridRect, theDefaultLinesStartAtTheNearEdgesAndNeverLieOnTheFarOne)
{
    const auto grid = gridAt({{0, 0}, {100, 100}});
    EXPECT_EQ(lineCoordinates(grid->vGridPathForDrawing(), true), (std::vector<double>{0, 36, 72}));
    EXPECT_EQ(lineCoordinates(grid->hGridPathForDrawing(), false), (std::vector<double>{100, 64, 28}));

    grid->setVPhaseGrid(0.5);
    grid->setHPhaseGrid(0.5);
    grid->didChange();
    EXPECT_EQ(lineCoordinates(grid->vGridPathForDrawing(), true), (std::vector<double>{18, 54, 90}));
    EXPECT_EQ(lineCoordinates(grid->hGridPathForDrawing(), false), (std::vector<double>{82, 46, 10}));

    // An interval of 72 on 72 points: the second line would lie on the far edge.
    const auto exact = gridAt({{0, 0}, {72, 72}});
    exact->setVIntervalGrid(36);
    exact->didChange();
    EXPECT_EQ(lineCoordinates(exact->vGridPathForDrawing(), true), (std::vector<double>{0, 36}));
    EXPECT_TRUE(gridAt({{0, 0}, {0, 50}})->vGridPathForDrawing().isEmpty()) << "no width, no vertical lines";
}

TEST(GridRect, aTinyIntervalIsDrawnWithAtMostTwoThousandLines)
{
    const auto grid = gridAt({{0, 0}, {1000, 1000}});
    grid->setVIntervalGrid(0.01);
    grid->setHIntervalGrid(-0.01);
    grid->didChange();
    const std::vector<double> xs = lineCoordinates(grid->vGridPathForDrawing(), true);
    ASSERT_EQ(xs.size(), 2000u);
    EXPECT_DOUBLE_EQ(xs[1] - xs[0], 0.5);
    EXPECT_EQ(lineCoordinates(grid->hGridPathForDrawing(), false).size(), 2000u);
}

TEST(GridRect, theIntervalKnobPastTheFarEdgeSwitchesItsFamilyOffOnlyWhileTheOtherIsOn)
{
    const auto grid = gridAt({{0, 0}, {100, 100}});
    Point past{0, -200};
    (void)grid->resizeByMovingKnob(grid->hIntervalKnob(), past, 0);
    EXPECT_FALSE(grid->hasHorizontalGrid());
    EXPECT_DOUBLE_EQ(grid->hIntervalGrid(), 100 - grid->gridHalfHandleWidth());
    EXPECT_TRUE(grid->hGridPathForDrawing().isEmpty());
    // Back into the rectangle: the lines come back.
    Point back{0, 40};
    (void)grid->resizeByMovingKnob(grid->hIntervalKnob(), back, 0);
    EXPECT_TRUE(grid->hasHorizontalGrid());
    EXPECT_DOUBLE_EQ(back.y, 40) << "the vector is the knob's own movement";

    // With the vertical lines off the horizontal ones stay on at the limit.
    const auto lone = gridAt({{0, 0}, {100, 100}});
    lone->setHasVerticalGrid(false);
    Point pastAgain{0, -200};
    (void)lone->resizeByMovingKnob(lone->hIntervalKnob(), pastAgain, 0);
    EXPECT_TRUE(lone->hasHorizontalGrid());
    EXPECT_DOUBLE_EQ(lone->hIntervalGrid(), 100 - lone->gridHalfHandleWidth());

    // The phase knob: the first line follows the pointer, kept inside the rectangle.
    const auto phased = gridAt({{0, 0}, {100, 100}});
    Point down{18, 0};
    (void)phased->resizeByMovingKnob(phased->vPhaseKnob(), down, 0);
    EXPECT_DOUBLE_EQ(phased->vPhaseGrid(), 0.5);
    EXPECT_EQ(lineCoordinates(phased->vGridPathForDrawing(), true).front(), 18);
}

TEST(GridRect, aPointBetweenTwoLinesHitsOnlyWithinTheToleranceAndHalfTheLineWidth)
{
    const auto grid = gridAt({{0, 0}, {100, 100}});
    const double halfLine = grid->graphicStyle()->lineWidth() / 2;
    // Between x 0 and 36 and between y 100 and 64: 18 from every line.
    const Point between{18, 82};
    EXPECT_TRUE(grid->graphicHitPoint(between, 18.05 - halfLine));
    EXPECT_FALSE(grid->graphicHitPoint(between, 17.95 - halfLine));
    EXPECT_TRUE(grid->graphicHitPoint({36.5, 82}, 1)) << "beside a vertical line";
}

TEST(GridRect, convertsToItsLinesAloneAndWritesNothingWithBothFamiliesOff)
{
    const auto grid = gridAt({{0, 0}, {100, 100}});
    ASSERT_FALSE(grid->graphicStyle()->drawsLine());
    EXPECT_TRUE(grid->acceptsConvertToClass(CLVLine::staticGraphicClass()));
    const CLVGraphic::GraphicList converted = grid->convertToClass(CLVLine::staticGraphicClass());
    ASSERT_EQ(converted.size(), 1u) << "one group of the lines";
    EXPECT_EQ(converted.front()->graphicClass().className(), QStringLiteral("CLVGroup"));
    ASSERT_TRUE(grid->svgGridDrawPath());
    EXPECT_EQ(grid->svgGridDrawPath()->elementCount(), 12) << "six lines, horizontal then vertical";

    grid->setHasHorizontalGrid(false);
    grid->setHasVerticalGrid(false);
    grid->didChange();
    EXPECT_TRUE(grid->convertToClass(CLVLine::staticGraphicClass()).empty());
    EXPECT_FALSE(grid->svgGridDrawPath());
}

TEST(GridRect, storesItsSixKeysAndADamagedDictionaryKeepsTheDefaults)
{
    const auto grid = gridAt({{10, 20}, {200, 100}});
    grid->setHasVerticalGrid(false);
    grid->setHPhaseGrid(0.25);
    grid->setHIntervalGrid(12.5);
    const PlistDictionary stored = grid->propertyListRepresentation();
    EXPECT_EQ(stored.value(QStringLiteral("HasVerticalGrid")).toString(), QStringLiteral("NO"));
    EXPECT_EQ(stored.value(QStringLiteral("HasHorizontalGrid")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(stored.value(QStringLiteral("HorizontalInterval")).toString(), QStringLiteral("12.5"));

    CLVGridRect read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_FALSE(read.hasVerticalGrid());
    EXPECT_DOUBLE_EQ(read.hPhaseGrid(), 0.25);
    EXPECT_DOUBLE_EQ(read.hIntervalGrid(), 12.5);
    EXPECT_TRUE(read.graphicStyle()->alwaysAcceptLineStyle());

    PlistDictionary damaged = stored;
    damaged.insert(QStringLiteral("HorizontalInterval"), PlistValue::string(QStringLiteral("nan")));
    damaged.insert(QStringLiteral("VerticalPhase"), PlistValue::data(QByteArrayLiteral("x")));
    damaged.remove(QStringLiteral("HasVerticalGrid"));
    CLVGridRect fallback;
    fallback.loadPropertyListRepresentation(damaged);
    EXPECT_DOUBLE_EQ(fallback.hIntervalGrid(), 36);
    EXPECT_DOUBLE_EQ(fallback.vPhaseGrid(), 0);
    EXPECT_TRUE(fallback.hasVerticalGrid());
}

} // namespace
} // namespace velloran
