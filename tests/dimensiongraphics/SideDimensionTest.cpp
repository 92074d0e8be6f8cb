// The side and external dimensions: their points and single reported value, their default
// paths, the external tails, knob 19 between the witness lines, and the stored tail length.
#include "model/dimensiongraphics/CLVSideDimensions.h"
#include "foundation/NumberText.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Builds dimensions over a two-point path and checks the geometry, reports and stored values they
// give. The builder fixes standoff 4, size 100 and overhang 8, so the expected coordinates can be
// worked out by hand from the two points. The first two tests cover the side forms and the paths
// they make from a rectangle; the last two cover the tails of the external forms, their knob and
// their stored length. Y grows downward, so a bottom dimension has the larger y values.
template <class Kind>
std::shared_ptr<Kind> dimensionOf(Point p0, Point p1)
{
    auto dimension = std::make_shared<Kind>();
    BezierPath path;
    path.moveTo(p0);
    path.lineTo(p1);
    dimension->setBezPath(std::move(path));
    dimension->setDimensionStandoff(4);
    dimension->setDimensionSize(100);
    dimension->setDimensionOverhang(8);
    return dimension;
}

TEST(SideDimension, eachSideStandsOnItsSideAndReportsItsAxisWhateverIsAsked)
{
    // Each witness line starts the standoff below its own point, at 0 + 4 and 20 + 4, but both end
    // level, 100 past the lower point: 20 + 100 = 120. The dimension line crosses them the
    // overhang short of that end, at 120 - 8 = 112.
    const FullDimensionPoints bottom = dimensionOf<CLVBottomDimension>({0, 0}, {50, 20})->referencePoints();
    EXPECT_EQ(bottom.aRefStart, (Point{0, 4}));
    EXPECT_EQ(bottom.aRefEnd, (Point{0, 120}));
    EXPECT_EQ(bottom.bRefStart, (Point{50, 24}));
    EXPECT_EQ(bottom.bRefEnd, (Point{50, 120}));
    EXPECT_EQ(bottom.aRefPoint.y, 112);
    EXPECT_EQ(bottom.bRefPoint.y, 112);

    // The first point is the one further right, so this shows that the common end is taken from
    // the smaller x, 0 - 100 = -100, and not from whichever point comes first.
    auto left = dimensionOf<CLVLeftDimension>({300, 0}, {0, 40});
    const FullDimensionPoints leftPoints = left->referencePoints();
    EXPECT_EQ(leftPoints.aRefStart, (Point{296, 0}));
    EXPECT_EQ(leftPoints.bRefStart, (Point{-4, 40}));
    EXPECT_EQ(leftPoints.aRefEnd.x, -100);
    EXPECT_EQ(leftPoints.bRefEnd.x, -100);
    // The points lie 300 apart across and 40 apart down. The left form reports the 40 for all four
    // kinds of request.
    for (const std::int32_t kind : {kReportAuto, kReportLength, kReportSlope, kReportArea}) {
        const std::optional<std::vector<CLVReportInfo>> report = left->dimensionReport(kind, -1, nullptr);
        ASSERT_TRUE(report && report->size() == 1);
        EXPECT_EQ(report->front().reportValue(), 40) << kind;
    }
    EXPECT_EQ(dimensionOf<CLVTopDimension>({0, 0}, {50, 20})->referencePoints().aRefEnd, (Point{0, -100}));
    EXPECT_EQ(dimensionOf<CLVRightDimension>({0, 0}, {50, 20})->referencePoints().bRefPoint, (Point{142, 20}));
}

TEST(SideDimension, theDefaultPathsOfARectangle)
{
    const auto ends = [](const CLVGraphicClass &kind, Rect box) {
        auto graphic = std::dynamic_pointer_cast<CLVFullDimension>(kind.makeDefault(box));
        return std::pair{lineDimensionEnd(graphic->path(), 0), lineDimensionEnd(graphic->path(), 1)};
    };
    // A rectangle empty in both directions gets a fallback length, here 75 down from y 10. With a
    // width but no height the fallback does not apply, and both ends fall on the same point.
    EXPECT_EQ(ends(CLVRightDimension::staticGraphicClass(), {{10, 10}, {0, 0}}), (std::pair{Point{10, 10}, Point{10, 85}}));
    EXPECT_EQ(ends(CLVRightDimension::staticGraphicClass(), {{10, 10}, {30, 0}}), (std::pair{Point{10, 10}, Point{10, 10}}));
    EXPECT_EQ(ends(CLVBottomExternalDim::staticGraphicClass(), {{0, 0}, {0, 0}}), (std::pair{Point{0, 0}, Point{50, 0}}));
    EXPECT_EQ(ends(CLVLeftDimension::staticGraphicClass(), {{0, 0}, {20, 30}}), (std::pair{Point{20, 0}, Point{20, 30}}));
}

TEST(ExternalDimension, itsArrowsPointInFromOutsideOnTailsOfTheirLength)
{
    auto external = dimensionOf<CLVExternalDimension>({0, 0}, {100, 0});
    // The dimension line lies at y = -(100 - 8) = -92. The tails run outward by 25, from x 0 to
    // -25 and from 100 to 125, so nothing is drawn between the witness lines.
    const BezierPath drawn = external->dimensionPathForDrawing();
    ASSERT_EQ(drawn.elementCount(), 4);
    EXPECT_NEAR(lineDimensionEnd(drawn, 0).x, 0, 1e-9);
    EXPECT_NEAR(lineDimensionEnd(drawn, 0).y, -92, 1e-9);
    EXPECT_NEAR(lineDimensionEnd(drawn, 1).x, -25, 1e-9);
    EXPECT_NEAR(lineDimensionEnd(drawn, 2).x, 125, 1e-9);
    EXPECT_NEAR(lineDimensionEnd(drawn, 3).x, 100, 1e-9);
    EXPECT_NEAR(lineDimensionEnd(drawn, 3).y, -92, 1e-9);

    // Knob 19 dragged between the witness lines turns the tails inside.
    Point vector{45, 0};
    // The tail starts 25 outside; dragging it 45 inward leaves 25 - 45 = -20, and the negative
    // sign means inside.
    EXPECT_EQ(external->resizeByMovingKnob(kExternalDimensionArrowKnob, vector, 0), kExternalDimensionArrowKnob);
    EXPECT_NEAR(external->arrowLengthExternalDimension(), -20, 1e-9);
    EXPECT_NEAR(vector.x, 45, 1e-9);
    EXPECT_EQ(external->maxKnobIndex(), 19);

    // The side forms run their tails along their axis, away from the other end.
    auto bottom = dimensionOf<CLVBottomExternalDim>({100, 0}, {0, 0});
    EXPECT_EQ(bottom->aArrowTail(), (Point{125, 92}));
    EXPECT_EQ(bottom->bArrowTail(), (Point{-25, 92}));
}

TEST(ExternalDimension, theTailLengthIsStoredAndAMissingKeyKeepsTheDefault)
{
    auto external = dimensionOf<CLVExternalDimension>({0, 0}, {100, 0});
    external->setArrowLengthExternalDimension(12.5);
    ArchiveWriting writing;
    const PlistDictionary written = external->propertyListWith(writing);
    EXPECT_EQ(written.value(QString::fromLatin1(kExternalArrowLengthKey)).toString(), QStringLiteral("12.5"));
    auto read = std::make_shared<CLVExternalDimension>();
    read->loadPropertyListRepresentation(written);
    EXPECT_EQ(read->arrowLengthExternalDimension(), 12.5);

    // The key is first removed and then given text that does not parse; both loads must leave the
    // default length in place.
    PlistDictionary without = written;
    without.remove(QString::fromLatin1(kExternalArrowLengthKey));
    auto fresh = std::make_shared<CLVExternalDimension>();
    fresh->loadPropertyListRepresentation(without);
    EXPECT_EQ(fresh->arrowLengthExternalDimension(), kDefaultExternalArrowLength);
    without.insert(QString::fromLatin1(kExternalArrowLengthKey), PlistValue::string(QStringLiteral("long")));
    fresh->loadPropertyListRepresentation(without);
    EXPECT_EQ(fresh->arrowLengthExternalDimension(), kDefaultExternalArrowLength) << "text that is no number";
}

} // namespace
} // namespace velloran
