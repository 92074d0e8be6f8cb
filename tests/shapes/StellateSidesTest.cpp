// The regular polygon's side-count rules (the steps and requests the stellate palette applies)
// and the count new polygons start with, taken from the stellate palette's number when one is
// installed.
#include "model/shapes/arcs/CLVEquilateralPolygon.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/hosts/StellateSidesHost.h"

#include <gtest/gtest.h>

#include <optional>

namespace velloran {
namespace {

// A stellate palette standing in for the real one: installed for the fixture's lifetime.
class PaletteSides final : public StellateSidesHost {
public:
    explicit PaletteSides(Index sides) : sides_(sides) { setAppStellateSidesHost(this); }
    ~PaletteSides() override { setAppStellateSidesHost(nullptr); }
    PaletteSides(const PaletteSides &) = delete;
    PaletteSides &operator=(const PaletteSides &) = delete;
    [[nodiscard]] Index panelStellateSides() const override { return sides_; }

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
    EXPECT_EQ(CLVEquilateralPolygon::creationSidesStellate(), kStellateDefaultSides);
    const struct {
        Index palette;
        Index expected;
    } cases[] = {{7, 7}, {3, 3}, {500, 500}, {2, 5}, {501, 5}, {-4, 5}};
    for (const auto &c : cases) {
        const PaletteSides palette(c.palette);
        EXPECT_EQ(CLVEquilateralPolygon::creationSidesStellate(), c.expected) << c.palette;
    }
    EXPECT_EQ(CLVEquilateralPolygon::creationSidesStellate(), kStellateDefaultSides);
}

TEST(StellateSides, theDefaultPolygonFillsItsRectangleWithThePalettesCount)
{
    const PaletteSides palette(7);
    const CLVGraphicClass &polygonClass = CLVEquilateralPolygon::staticGraphicClass();
    const auto made = std::dynamic_pointer_cast<CLVEquilateralPolygon>(
        polygonClass.defaultGraphicWithZone({10, 20, 0, 40}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sidesStellate(), 7);
    const std::shared_ptr<const CLVGraphicStyle> style = made->graphicStyle();
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    // No width: a 100-point square at the same origin, inset by half the line.
    EXPECT_EQ(made->centerStellate(), (Point{60, 70}));
    EXPECT_DOUBLE_EQ(made->radiusStellate(), 50 - inset);
    EXPECT_DOUBLE_EQ(made->insideRadiusStellate(), 0.2 * (100 - 2 * inset));
    EXPECT_DOUBLE_EQ(made->startAngleStellate(), 0);
    // A heptagon: a move, seven lines and the close.
    EXPECT_EQ(made->path().elementCount(), 9);
}

} // namespace
} // namespace velloran
