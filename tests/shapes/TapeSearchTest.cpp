// The measuring tape's search among the selected graphics: the first two finds compared, a later
// graphic's find replacing the first only when nearer, and two slanted lines found near their
// crossing giving the crossing as a plain point.
#include "model/line/CLVLine.h"
#include "model/roles/TapeSearch.h"

#include "model/graphic/TapeFoundCodes.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr double kSearchRadius = 8;

std::shared_ptr<CLVGraphic> searchLine(Point a, Point b)
{
    auto line = std::make_shared<CLVLine>();
    BezierPath path;
    path.moveTo(a);
    path.lineTo(b);
    line->setBezPath(std::move(path));
    line->invalidateBounds();
    return line;
}

std::shared_ptr<CLVGraphic> searchBox(const Rect &bounds)
{
    auto box = std::make_shared<CLVGraphic>();
    box->setHiddenBounds(bounds);
    box->setHiddenBoundsValid(true);
    return box;
}

TEST(TapeSearch, nothingSelectedOrNothingNearGivesTheFreePointer)
{
    const Point pointer{50, 50};
    const TapeSearchResult none = searchTapePoints({}, pointer, kSearchRadius, 0);
    EXPECT_EQ(none.state, kTapeCursorStateNone);
    EXPECT_EQ(none.point, pointer);
    const std::vector<std::shared_ptr<CLVGraphic>> far{searchLine({200, 200}, {300, 260})};
    const TapeSearchResult missed = searchTapePoints(far, pointer, kSearchRadius, 0);
    EXPECT_EQ(missed.state, kTapeCursorStateNone);
    EXPECT_EQ(missed.point, pointer);
}

TEST(TapeSearch, theNearerOfTheFirstTwoWinsTheSecondOnlyWhenStrictlyNearer)
{
    // Two horizontal lines 3 and 5 points from the pointer, and a third 1 point away.
    const Point pointer{50, 50};
    const auto at3 = searchLine({0, 53}, {100, 53});
    const auto at5 = searchLine({0, 45}, {100, 45});
    const auto at1 = searchLine({0, 51}, {100, 51});
    const auto alsoAt3 = searchLine({0, 47}, {100, 47});
    struct Row {
        const char *name;
        std::vector<std::shared_ptr<CLVGraphic>> graphics;
        double y;
    };
    const Row rows[] = {
        {"first nearer", {at3, at5}, 53},
        {"second nearer", {at5, at3}, 53},
        {"a tie keeps the first", {at3, alsoAt3}, 53},
        {"a later, nearer one replaces the first", {at5, at3, at1}, 51},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const TapeSearchResult result = searchTapePoints(row.graphics, pointer, kSearchRadius, 0);
        EXPECT_EQ(result.state, kTapeFoundHorizontalEdge);
        EXPECT_EQ(result.point, (Point{50, row.y}));
        EXPECT_EQ(result.markInfo.width, 100);
    }
}

TEST(TapeSearch, twoSlantedLinesGiveTheirCrossingButEdgesAreNotCrossed)
{
    const Point pointer{52, 49};
    const std::vector<std::shared_ptr<CLVGraphic>> slanted{searchLine({0, 0}, {100, 100}), searchLine({0, 100}, {100, 0})};
    const TapeSearchResult crossing = searchTapePoints(slanted, pointer, kSearchRadius, 0);
    EXPECT_EQ(crossing.state, kTapeFoundPoint);
    EXPECT_NEAR(crossing.point.x, 50, 1e-6);
    EXPECT_NEAR(crossing.point.y, 50, 1e-6);
    EXPECT_EQ(crossing.markInfo.width, 0);

    // A horizontal and a vertical line: neither find is on a path, so the nearer one shows.
    const std::vector<std::shared_ptr<CLVGraphic>> square{searchLine({0, 50}, {100, 50}), searchLine({50, 0}, {50, 100})};
    const TapeSearchResult nearer = searchTapePoints(square, pointer, kSearchRadius, 0);
    EXPECT_EQ(nearer.state, kTapeFoundHorizontalEdge);
    EXPECT_EQ(nearer.point, (Point{52, 50}));

    // A box is no path: the line through its corner is not crossed with it, and the line's
    // foot, strictly nearer than the corner, wins.
    const std::vector<std::shared_ptr<CLVGraphic>> mixed{searchBox({{50, 50}, {40, 40}}), searchLine({0, 0}, {100, 100})};
    const TapeSearchResult foot = searchTapePoints(mixed, pointer, kSearchRadius, 0);
    EXPECT_NEAR(foot.point.x, 50.5, 1e-9);
    EXPECT_NEAR(foot.point.y, 50.5, 1e-9);
}

} // namespace
} // namespace velloran
