// The regular polygon's side-count rules (the steps and requests the stellate palette applies)
// and the count new polygons start with, taken from the stellate palette's number when their
// drawing's services have one.
#include "model/shapes/stellate/CLVEquilateralPolygon.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVAffineTrans.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/StellateSidesHost.h"
#include "support/FakeDocumentServices.h"
#include "ShapeCreationTestHost.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>

namespace velloran {
namespace {

// A stellate palette standing in for the real one, handed to the drawings in services.
class PaletteSides final : public StellateSidesHost {
public:
    explicit PaletteSides(Index sides) : sides_(sides) { services.stellateSides = this; }
    PaletteSides(const PaletteSides &) = delete;
    PaletteSides &operator=(const PaletteSides &) = delete;
    [[nodiscard]] Index panelStellateSides() const override { return sides_; }

    test::FakeDocumentServices services;

private:
    Index sides_;
};

TEST(StellateSides, stepsOneUpOrDownAndTakesAnyRequest)
{
    CLVEquilateralPolygon polygon;
    polygon.setStellateSidesWithNumber(7);
    EXPECT_EQ(polygon.stellateSidesNumber(), 7);
    EXPECT_EQ(polygon.stepNSidesStellate(1), 8);
    EXPECT_EQ(polygon.stepNSidesStellate(5), 8);
    EXPECT_EQ(polygon.stepNSidesStellate(-1), 6);
    EXPECT_EQ(polygon.stepNSidesStellate(0), 6);
    EXPECT_EQ(polygon.allowedNSidesForRequestedNSides(12), 12);
    EXPECT_EQ(polygon.allowedNSidesForRequestedNSides(4), 4);
}

// A shape whose sequence moves by two and allows only odd counts, so that a step and a request
// for the same value give different counts.
class OddSidedPolygon final : public CLVEquilateralPolygon {
public:
    [[nodiscard]] Index stepNSidesStellate(Index step) const override
    {
        return step > 0 ? sidesStellate() + 2 : sidesStellate() - 2;
    }
    [[nodiscard]] Index allowedNSidesForRequestedNSides(Index requested) const override
    {
        return requested % 2 ? requested : requested - 1;
    }
};

TEST(StellateSides, aControlValueOneAwayStepsInItsDirectionAnyOtherIsARequest)
{
    OddSidedPolygon polygon;
    polygon.setSidesStellate(7);
    const struct {
        Index value;
        Index expected;
    } cases[] = {{8, 9}, {6, 5}, {7, 7}, {12, 11}, {4, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(polygon.sidesForControlValue(c.value), c.expected) << c.value;
    CLVEquilateralPolygon plain;
    plain.setSidesStellate(7);
    EXPECT_EQ(plain.sidesForControlValue(8), 8);
    EXPECT_EQ(plain.sidesForControlValue(6), 6);
    EXPECT_EQ(plain.sidesForControlValue(20), 20);
}

TEST(StellateSides, theNumberSetterKeepsThePolygonsRefusals)
{
    CLVEquilateralPolygon polygon;
    polygon.setStellateSidesWithNumber(6);
    polygon.setStellateSidesWithNumber(2);
    EXPECT_EQ(polygon.stellateSidesNumber(), 6);
    polygon.setStellateSidesWithNumber(3);
    polygon.bezCreate();
    EXPECT_EQ(polygon.stellateSidesNumber(), 3);
    // A triangle: a move, three lines and the close.
    EXPECT_EQ(polygon.path().elementCount(), 5);
}

TEST(StellateSides, newPolygonsTakeThePalettesNumberOnlyWithinRange)
{
    EXPECT_EQ(CLVEquilateralPolygon::creationSidesStellate(DocumentServices::none()), kStellateDefaultSides);
    const struct {
        Index palette;
        Index expected;
    } cases[] = {{7, 7}, {3, 3}, {500, 500}, {2, 5}, {501, 5}, {-4, 5}};
    for (const auto &c : cases) {
        const PaletteSides palette(c.palette);
        EXPECT_EQ(CLVEquilateralPolygon::creationSidesStellate(palette.services), c.expected) << c.palette;
    }
}

// A polygon made without a drawing (the automation interface's, a numbering step's) has no
// palette to ask.
TEST(StellateSides, theDefaultPolygonFillsItsRectangleWithTheClassCount)
{
    const CLVGraphicClass &polygonClass = CLVEquilateralPolygon::staticGraphicClass();
    const auto made = std::dynamic_pointer_cast<CLVEquilateralPolygon>(
        polygonClass.defaultGraphicWithZone({10, 20, 0, 40}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sidesStellate(), kStellateDefaultSides);
    const std::shared_ptr<const CLVGraphicStyle> style = made->graphicStyle();
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    // No width: a 100-point square at the same origin, inset by half the line.
    EXPECT_EQ(made->centerStellate(), (Point{60, 70}));
    EXPECT_DOUBLE_EQ(made->radiusStellate(), 50 - inset);
    EXPECT_DOUBLE_EQ(made->insideRadiusStellate(), 0.2 * (100 - 2 * inset));
    EXPECT_DOUBLE_EQ(made->startAngleStellate(), 0);
    // A pentagon: a move, five lines and the close.
    EXPECT_EQ(made->path().elementCount(), 7);
}

TEST(StellateSides, aDragFromTheCentreDrawsThePalettesCountAndTypedDigitsChangeIt)
{
    const PaletteSides palette(7);
    CLVDocument drawing(palette.services);
    const struct {
        const char *name;
        std::vector<std::pair<char16_t, std::uint64_t>> keys;
        Index sides;
    } rows[] = {
        {"the palette's number", {}, 7},
        {"a digit from 3", {{u'4', 0}}, 4},
        {"two digits", {{u'1', 0}, {u'2', 0}}, 12},
        {"Command and a digit", {{u'5', kCommandKeyModifierFlag}}, 35},
        {"Control and a digit", {{u'0', kControlKeyModifierFlag}}, 40},
        {"Command with a letter is no count", {{u'z', kCommandKeyModifierFlag}}, 7},
        {"a lone 2 waits; a letter drops it", {{u'2', 0}, {u'x', 0}, {u'3', 0}}, 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVEquilateralPolygon polygon;
        polygon.beginCenterCreation(&drawing, {100, 100});
        polygon.centerCreationTo({110, 100});
        int pending = -1;
        for (const auto &[key, flags] : row.keys)
            polygon.centerCreationKey(QString(QChar(key)), flags, pending);
        polygon.centerCreationTo({100, 140});
        ASSERT_TRUE(polygon.endCenterCreation());
        EXPECT_EQ(polygon.sidesStellate(), row.sides);
        EXPECT_EQ(polygon.centerStellate(), (Point{100, 100}));
        EXPECT_DOUBLE_EQ(polygon.radiusStellate(), 40);
        EXPECT_NEAR(polygon.startAngleStellate(), std::numbers::pi / 2, 1e-12);
        EXPECT_EQ(polygon.path().elementCount(), row.sides + 2);
    }
    // Without a drawing, the class's count.
    CLVEquilateralPolygon alone;
    alone.beginCenterCreation(nullptr, {100, 100});
    alone.centerCreationTo({110, 100});
    EXPECT_EQ(alone.sidesStellate(), kStellateDefaultSides);
    // A release at the centre draws nothing.
    CLVEquilateralPolygon dropped;
    dropped.beginCenterCreation(nullptr, {100, 100});
    dropped.centerCreationTo({100, 100});
    EXPECT_FALSE(dropped.endCenterCreation());
}

TEST(StellateSides, movesAndTurnsCarryTheParametersSoARebuildKeepsTheOutline)
{
    CLVEquilateralPolygon polygon;
    polygon.setSidesStellate(6);
    polygon.setCenterStellate({50, 50});
    polygon.setRadiusStellate(20);
    polygon.setInsideRadiusStellate(10);
    polygon.bezCreate();
    polygon.moveBy(30, -10);
    EXPECT_EQ(polygon.centerStellate(), (Point{80, 40}));
    CLVAffineTrans turnAndGrow;
    turnAndGrow.translate(80, 40);
    turnAndGrow.rotateByDegrees(90);
    turnAndGrow.scale(2);
    turnAndGrow.translate(-80, -40);
    polygon.transformGraphic(turnAndGrow);
    const Rect transformed = polygon.path().bounds();
    // Rebuilding from the parameters (as a copy or a reload does) gives the same outline.
    polygon.bezCreate();
    const Rect rebuilt = polygon.path().bounds();
    EXPECT_NEAR(rebuilt.minX(), transformed.minX(), 1e-9);
    EXPECT_NEAR(rebuilt.minY(), transformed.minY(), 1e-9);
    EXPECT_NEAR(rebuilt.width(), transformed.width(), 1e-9);
    EXPECT_NEAR(rebuilt.height(), transformed.height(), 1e-9);
    EXPECT_NEAR(polygon.radiusStellate(), 40, 1e-9);
    EXPECT_NEAR(polygon.insideRadiusStellate(), 20, 1e-9);
    EXPECT_EQ(polygon.centerStellate(), (Point{80, 40}));
    // Only uniform scales are taken as they are; any other makes a plain path first.
    EXPECT_FALSE(polygon.acceptsScalingTransform());
    EXPECT_TRUE(polygon.acceptsUniformScalingTransform());
    EXPECT_EQ(polygon.conversionClassForScaling(), &CLVBezier::staticGraphicClass());
}

} // namespace
} // namespace velloran
