// The grid rectangle: where its lines lie, how its knobs edit them, its hit test, what it
// converts to and writes, and its stored keys.
#include "model/gridshapes/CLVGridRect.h"
#include "model/gridshapes/CLVHexGrid.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/line/CLVLine.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "platform/GraphicsContext.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/FakeViewHost.h"

#include <QImage>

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

// A grid of 60 x 60 at (20, 20) in a shown document, its knobs drawn into an image: interval,
// radius and angle knobs in blue, phase and extension knobs in red, the handle outline green.
template <class Grid>
struct GridKnobPicture {
    test::FakeUserInterfaceTheme theme;
    test::FakeDocumentServices services;
    CLVDocument document{services};
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    std::shared_ptr<Grid> grid;
    UserInterfaceStatics statics;

    explicit GridKnobPicture(std::shared_ptr<Grid> made) : grid(std::move(made))
    {
        theme.colors[7] = {0, 0, 1, 1};
        theme.colors[11] = {1, 0, 0, 1};
        statics.handleOutlineColor = GraphicsColor{0, 1, 0, 1};
        services.interfaceStatics = &statics;
        services.theme = theme.handle();
        document.setLayers({layer});
        document.setGraphicController(&controller);
        layer->insertGraphic(grid, 0);
    }
    QImage draw()
    {
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        {
            GraphicsContextScope scope(context);
            grid->drawHandlesInView(&view);
        }
        context.finish();
        return image;
    }
};

TEST(GridRect, knobsAreHollowWithoutPhaseOrFamilySolidWithAndOutlinedWhenTheThemeSays)
{
    GridKnobPicture<CLVGridRect> picture(gridAt({{20, 20}, {60, 60}}));
    // At phase 0 the vertical phase knob (a flag from (20, 84) down to y 96) is hollow: its
    // middle stays clear, its edge is red.
    QImage plain = picture.draw();
    EXPECT_EQ(qAlpha(plain.pixel(20, 91)), 0);
    EXPECT_GT(qRed(plain.pixel(16, 92)), 100);
    // With outlined handles the hollow knob is filled with the outline colour, and the solid
    // vertical interval knob (from (56, 80) up to y 68, x 52 to 60) gets a green edge round its
    // blue.
    picture.statics.outlineHandles = true;
    QImage outlined = picture.draw();
    EXPECT_GT(qGreen(outlined.pixel(20, 91)), 200);
    EXPECT_GT(qBlue(outlined.pixel(56, 73)), 200);
    EXPECT_GT(qGreen(outlined.pixel(52, 72)), 100);

    // A phase in use: the knob is solid red and a tick below the edge marks one interval, from
    // (56, 80) 2h down.
    picture.statics.outlineHandles = false;
    picture.grid->setVPhaseGrid(0.5);
    picture.grid->didChange();
    QImage phased = picture.draw();
    EXPECT_GT(qRed(phased.pixel(38, 91)), 200);
    EXPECT_GT(qRed(phased.pixel(56, 86)), 100);
    EXPECT_EQ(qAlpha(plain.pixel(56, 86)), 0);
    // A family switched off leaves its interval knob hollow.
    picture.grid->setHasVerticalGrid(false);
    picture.grid->didChange();
    EXPECT_EQ(qAlpha(picture.draw().pixel(80, 72)), 0);
}

TEST(HexGrid, itsPhaseKnobIsHollowAtNoPhaseAndItsRadiusKnobOutlinedWhenTheThemeSays)
{
    auto hex = std::make_shared<CLVHexGrid>();
    hex->bezCreateWithRect({{20, 20}, {60, 60}});
    hex->setHiddenBounds({{20, 20}, {60, 60}});
    hex->setHiddenBoundsValid(true);
    hex->didChange();
    GridKnobPicture<CLVHexGrid> picture(hex);
    // The phase knob at no phase hangs below the lower-left corner, from (20, 84) to y 96.
    EXPECT_EQ(qAlpha(picture.draw().pixel(20, 91)), 0);
    picture.statics.outlineHandles = true;
    EXPECT_GT(qGreen(picture.draw().pixel(20, 91)), 200);
    picture.statics.outlineHandles = false;
    hex->setPhaseHexGrid(0.5);
    hex->didChange();
    // Solid now, a half step along the lower edge and h below it.
    const double step = 0.5 * 3 * hex->radiusHexGrid();
    EXPECT_GT(qRed(picture.draw().pixel(int(20 + step), 91)), 200);
}

} // namespace
} // namespace velloran
