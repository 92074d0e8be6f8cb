// Hit testing from the bounds: the half-open containment, the hit distance around the drawn
// bounds, opacity from the attribute states, and the nearest characteristic point with its order
// and tie-breaks.
#include "ModelTestSupport.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/TapeRole.h"

#include <gtest/gtest.h>

#include <vector>

namespace velloran {
namespace {

using test::graphicWithBounds;
using test::ShownDocument;

// A kind that takes every fill attribute and offers snapping points of its own.
class FillableGraphic : public CLVGraphic, public SnapPointsRole {
public:
    // Publishes the snapping points through the role lookup. The snapping search has candidates of
    // its own only on a graphic that answers for SnapPoints, and every other id falls through to
    // the base class.
    GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::SnapPoints ? roleAs<SnapPointsRole>(this) : CLVGraphic::roleFor(id);
    }
    // A plain CLVGraphic ignores a hatch or pattern set on it, so without these overrides the
    // opacity cases below could never come out true for those two attributes.
    bool acceptsPattern() const override { return true; }
    bool acceptsHatch() const override { return true; }
    bool acceptsGradientFill() const override { return true; }
    Index nSnappingPoints() const override { return Index(snapPoints.size()); }
    // The checked at() throws for an index outside the list. A negative index becomes a huge
    // size_t in the cast and throws as well.
    Point snappingPointAtIndex(Index index) const override { return snapPoints.at(std::size_t(index)); }

    std::vector<Point> snapPoints;
};

// The line is off in both variants, so no stroke width widens the drawn bounds and the fill flag
// is the only difference. The result is a separate const copy of the local mutable style.
std::shared_ptr<const CLVGraphicStyle> styleWithFill(bool drawsFill)
{
    CLVMutableGraphicStyle style;
    style.setDrawsLine(false);
    style.setDrawsFill(drawsFill);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<const CLVHatch> hatchOn(bool on)
{
    CLVMutableHatch hatch;
    hatch.setOnHatch(on);
    return std::make_shared<const CLVHatch>(hatch);
}

std::shared_ptr<const CLVGradientFill> gradientOfType(GradientFillType type)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(type);
    return std::make_shared<const CLVGradientFill>(fill);
}

// A null tile is not passed on, which leaves the pattern with whatever image it has by default.
// Fill and overlay are set independently, so a pattern can carry a tile that neither flag puts to
// use.
std::shared_ptr<const CLVPattern> patternWith(bool fill, bool overlay, QImage tile = {})
{
    CLVMutablePattern pattern;
    pattern.setPatternFill(fill);
    pattern.setPatternOverlay(overlay);
    if (!tile.isNull())
        pattern.setImagePattern(std::move(tile));
    return std::make_shared<const CLVPattern>(pattern);
}

// Fifteen of the sixteen pixels are opaque and only the last one, at (3, 3), takes the given
// alpha. A check that sampled just the first pixels would miss it.
QImage tileWithAlpha(int alpha)
{
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(QColor(200, 30, 30, 255));
    tile.setPixelColor(3, 3, QColor(200, 30, 30, alpha));
    return tile;
}

// A fill-less, line-less graphic whose drawn bounds equal its geometric bounds (10, 20, 100, 50),
// so the hit rectangles are known exactly.
template <class Kind = FillableGraphic>
std::shared_ptr<Kind> plainGraphic()
{
    // Every attribute that can affect opacity is set to an explicit off state rather than left at
    // its default, so a test that switches one on knows that nothing else contributes.
    auto graphic = graphicWithBounds<Kind>(Rect(10, 20, 100, 50));
    graphic->setGraphicStyle(styleWithFill(false));
    graphic->setGraphicHatch(hatchOn(false));
    graphic->setGraphicPattern(patternWith(false, false));
    graphic->setGradientFill(gradientOfType(GradientFillType::None));
    return graphic;
}

TEST(GraphicHitTest, containmentIsHalfOpenOnTheDrawnBounds)
{
    auto graphic = plainGraphic();
    // The edge checks need this to hold: x runs from 10 to 10 + 100 = 110 and y from 20 to 20 + 50
    // = 70, low edge included and high edge excluded.
    ASSERT_EQ(graphic->drawingBounds(), Rect(10, 20, 100, 50));
    EXPECT_TRUE(graphic->containsPoint({10, 40}));   // left edge
    EXPECT_TRUE(graphic->containsPoint({60, 20}));   // top edge
    EXPECT_FALSE(graphic->containsPoint({110, 40})); // right edge
    EXPECT_FALSE(graphic->containsPoint({60, 70}));  // bottom edge
    EXPECT_TRUE(graphic->containsPoint({109.999, 69.999}));
}

TEST(GraphicHitTest, underPointReachesOneHitDistanceBeyondTheDrawnBoundsOnTheLowSideOnly)
{
    ShownDocument shown;
    // The hit distance comes from the controller, and the graphic reaches it by being added to the
    // shown document. With 16, the hit rectangle runs from -6 to 126 in x and from 4 to 86 in y.
    shown.controller.hitDistance = 16;
    auto graphic = shown.add(plainGraphic());
    ASSERT_EQ(graphic->drawingBounds(), Rect(10, 20, 100, 50));

    EXPECT_TRUE(graphic->graphicIsUnderPoint({10 - 16, 40}));
    EXPECT_FALSE(graphic->graphicIsUnderPoint({10 - 16.001, 40}));
    EXPECT_FALSE(graphic->graphicIsUnderPoint({110 + 16, 40}));
    // 125.999 still hits while 126 does not: the rectangle grows on both sides, but only its low
    // edges belong to it.
    EXPECT_TRUE(graphic->graphicIsUnderPoint({110 + 15.999, 40}));
    EXPECT_TRUE(graphic->graphicIsUnderPoint({60, 20 - 16}));
    EXPECT_FALSE(graphic->graphicIsUnderPoint({60, 70 + 16}));

    // The mouse test asks the same rectangle with the same half-open edges.
    EXPECT_TRUE(graphic->underMouse({10 - 16, 40}));
    EXPECT_FALSE(graphic->underMouse({110 + 16, 40}));

    // Containment ignores the hit distance.
    EXPECT_FALSE(graphic->containsPoint({10 - 16, 40}));
}

TEST(GraphicHitTest, withoutAControllerTheHitToleranceIsZero)
{
    // The graphic is never added to a document, so there is no controller to ask and the hit
    // rectangle is the drawn bounds themselves.
    auto graphic = plainGraphic();
    EXPECT_TRUE(graphic->graphicIsUnderPoint({10, 40}));
    EXPECT_FALSE(graphic->graphicIsUnderPoint({9.999, 40}));
    EXPECT_FALSE(graphic->graphicIsUnderPoint({110, 40}));
}

TEST(GraphicHitTest, opacityFollowsFillGradientPatternAndHatch)
{
    struct Case {
        const char *name;
        bool fill;
        GradientFillType gradient;
        bool patternFill;
        bool hatch;
        bool opaque;
    };
    // Each row after the first switches on exactly one source of opacity, so a failing row points
    // to the attribute that is not being considered.
    const Case cases[] = {
        {"nothing drawn inside", false, GradientFillType::None, false, false, false},
        {"fill", true, GradientFillType::None, false, false, true},
        {"gradient", false, GradientFillType::Spot, false, false, true},
        {"pattern", false, GradientFillType::None, true, false, true},
        {"hatch on, no fill", false, GradientFillType::None, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh graphic for each row keeps one row's attributes from leaking into the next.
        auto graphic = plainGraphic();
        graphic->setGraphicStyle(styleWithFill(c.fill));
        graphic->setGradientFill(gradientOfType(c.gradient));
        graphic->setGraphicPattern(patternWith(c.patternFill, false));
        graphic->setGraphicHatch(hatchOn(c.hatch));
        EXPECT_EQ(graphic->graphicIsOpaque(), c.opaque);
        EXPECT_EQ(graphic->graphicIsOpaqueAndContainsPoint({50, 40}), c.opaque);
        // (500, 40) lies outside the bounds, so the combined test must fail here even in the rows
        // where the graphic is opaque.
        EXPECT_FALSE(graphic->graphicIsOpaqueAndContainsPoint({500, 40}));
    }

    // A hatch or pattern counts only on a graphic that takes it; a missing attribute is off.
    auto base = plainGraphic<CLVGraphic>();
    base->setGraphicHatch(hatchOn(true));
    base->setGraphicPattern(patternWith(true, true));
    EXPECT_FALSE(base->graphicIsOpaque());
    base->setGraphicHatch(nullptr);
    base->setGraphicPattern(nullptr);
    base->setGradientFill(nullptr);
    base->setGraphicStyle(nullptr);
    EXPECT_FALSE(base->graphicIsOpaque());
}

TEST(GraphicHitTest, gradientAdjusterOnlyForAGraphicThatTakesAGradientThatIsOn)
{
    auto fillable = plainGraphic();
    EXPECT_FALSE(fillable->shouldDrawOnScreenGradientAdjuster());
    fillable->setGradientFill(gradientOfType(GradientFillType::Conical));
    EXPECT_TRUE(fillable->shouldDrawOnScreenGradientAdjuster());

    auto base = plainGraphic<CLVGraphic>();
    base->setGradientFill(gradientOfType(GradientFillType::Conical));
    // The gradient state is read from the attribute alone, so it is on even for a kind that does
    // not take gradients. The adjuster also requires that the kind accepts one.
    EXPECT_TRUE(base->gradientFillIsOn());
    EXPECT_FALSE(base->shouldDrawOnScreenGradientAdjuster());
}

TEST(GraphicHitTest, patternOpacityDependsOnFillOrOnTheOverlayTile)
{
    auto graphic = plainGraphic();
    graphic->setGraphicPattern(nullptr);
    EXPECT_FALSE(graphic->patternIsOpaque());

    graphic->setGraphicPattern(patternWith(true, false));
    EXPECT_TRUE(graphic->patternIsOpaque());
    // Even a fully opaque tile counts for nothing while both the fill and the overlay are off.
    graphic->setGraphicPattern(patternWith(false, false, tileWithAlpha(255)));
    EXPECT_FALSE(graphic->patternIsOpaque());

    // Overlays: a tile with one transparent pixel shows through, an opaque one does not, and a
    // tile without an alpha channel cannot.
    graphic->setGraphicPattern(patternWith(false, true, tileWithAlpha(0)));
    EXPECT_FALSE(graphic->patternIsOpaque());
    graphic->setGraphicPattern(patternWith(false, true, tileWithAlpha(128)));
    EXPECT_FALSE(graphic->patternIsOpaque());
    // This tile's format still has an alpha channel, but all its pixels are at 255, so the answer
    // has to come from the pixel values and not from the format.
    graphic->setGraphicPattern(patternWith(false, true, tileWithAlpha(255)));
    EXPECT_TRUE(graphic->patternIsOpaque());
    QImage rgb(4, 4, QImage::Format_RGB32);
    rgb.fill(Qt::blue);
    graphic->setGraphicPattern(patternWith(false, true, rgb));
    EXPECT_TRUE(graphic->patternIsOpaque());
}

TEST(GraphicHitTest, boundsSearchFindsTheNearestOfNineAndKeepsTheEarlierOnTies)
{
    auto square = graphicWithBounds(Rect(0, 0, 40, 40));
    const Rect noWatch;
    Point found{-1, -1};

    // The nine candidates are the corners, the edge midpoints and the centre. The query sits on
    // the centre, hence distance 0.
    EXPECT_EQ(square->boundsBestDistanceFromPoint({20, 20}, &found, noWatch, nullptr), 0);
    EXPECT_EQ(found, Point(20, 20));

    // Far above the top edge at x + w/4: (0, 0) and (20, 0) are equally near; (0, 0) comes first.
    const double d = square->boundsBestDistanceFromPoint({10, -1000}, &found, noWatch, nullptr);
    EXPECT_EQ(found, Point(0, 0));
    EXPECT_DOUBLE_EQ(d, std::hypot(10.0, 1000.0));

    // The base search is the bounds search.
    EXPECT_DOUBLE_EQ(square->bestDistanceFromPoint({41, 22}, &found, noWatch, nullptr), std::hypot(1.0, 2.0));
    EXPECT_EQ(found, Point(40, 20));

    // Halfway between the top and left midpoints: the top one comes first.
    EXPECT_DOUBLE_EQ(square->midPointBoundsBestDistanceFromPoint({0, 0}, &found, noWatch, nullptr), 20);
    EXPECT_EQ(found, Point(20, 0));
    // Corners are no candidates of the midpoint search.
    EXPECT_DOUBLE_EQ(square->midPointBoundsBestDistanceFromPoint({40, 40}, &found, noWatch, nullptr), 20);
    EXPECT_EQ(found, Point(40, 20));
}

TEST(GraphicHitTest, aGraphicNeverSnapsToItself)
{
    auto graphic = graphicWithBounds<FillableGraphic>(Rect(0, 0, 40, 40));
    graphic->snapPoints = {{5, 5}};
    const Point untouched{-7, -7};
    Point found = untouched;
    const Rect noWatch;
    // The query is the graphic's own centre, which would score 0 for another caller. Passing the
    // graphic itself as the last argument rules out every candidate, and the output point is left
    // as it was, so a caller must check the distance before using the point.
    EXPECT_EQ(graphic->bestDistanceFromPoint({20, 20}, &found, noWatch, graphic.get()), kNoCandidateDistance);
    EXPECT_EQ(graphic->boundsBestDistanceFromPoint({20, 20}, &found, noWatch, graphic.get()), kNoCandidateDistance);
    EXPECT_EQ(graphic->midPointBoundsBestDistanceFromPoint({20, 20}, &found, noWatch, graphic.get()),
              kNoCandidateDistance);
    EXPECT_EQ(graphic->bestSnappingPointDistanceFromPoint({20, 20}, &found, noWatch, graphic.get(), true),
              kNoCandidateDistance);
    EXPECT_EQ(found, untouched);

    // Another calling graphic is answered.
    auto other = graphicWithBounds(Rect(0, 0, 1, 1));
    EXPECT_EQ(graphic->boundsBestDistanceFromPoint({20, 20}, &found, noWatch, other.get()), 0);
}

TEST(GraphicHitTest, snappingPointSearchTriesThePointsThenTheCentre)
{
    const Rect noWatch;
    const Point untouched{-7, -7};

    auto base = graphicWithBounds(Rect(0, 0, 40, 20));
    Point found = untouched;
    // The last argument adds the centre, here (20, 10), as a candidate. A base graphic has no
    // snapping points, so without the centre nothing is found and the output stays untouched.
    EXPECT_EQ(base->bestSnappingPointDistanceFromPoint({20, 13}, &found, noWatch, nullptr, true), 3);
    EXPECT_EQ(found, Point(20, 10));
    found = untouched;
    EXPECT_EQ(base->bestSnappingPointDistanceFromPoint({20, 13}, &found, noWatch, nullptr, false), kNoCandidateDistance);
    EXPECT_EQ(found, untouched);

    // Equally near points keep the earlier index; the centre, tried last, must be strictly nearer.
    auto graphic = graphicWithBounds<FillableGraphic>(Rect(0, 0, 40, 20));
    // Seen from (20, 10) the points are 10, 10 and 4 away, so the third wins until the centre, at
    // distance 0, is allowed in.
    graphic->snapPoints = {{30, 10}, {10, 10}, {20, 14}};
    EXPECT_EQ(graphic->bestSnappingPointDistanceFromPoint({20, 10}, &found, noWatch, nullptr, false), 4);
    EXPECT_EQ(found, Point(20, 14));
    EXPECT_EQ(graphic->bestSnappingPointDistanceFromPoint({20, 10}, &found, noWatch, nullptr, true), 0);
    EXPECT_EQ(found, Point(20, 10));
    graphic->snapPoints = {{30, 10}, {10, 10}};
    EXPECT_EQ(graphic->bestSnappingPointDistanceFromPoint({20, 10}, &found, noWatch, nullptr, false), 10);
    EXPECT_EQ(found, Point(30, 10));
    // The only snapping point coincides with the centre, so both give distance 0 and the same
    // coordinates.
    graphic->snapPoints = {{20, 10}};
    found = untouched;
    EXPECT_EQ(graphic->bestSnappingPointDistanceFromPoint({20, 10}, &found, noWatch, nullptr, true), 0);
    EXPECT_EQ(found, Point(20, 10));
}

TEST(GraphicHitTest, snappingPointsOfARectangleGoRoundFromTheTopCentre)
{
    const Rect r(10, 20, 40, 60);
    // Indices 1 to 7 run clockwise from the top midpoint (30, 20) to the left midpoint (10, 50),
    // and 8 is the centre. Index 0 is the top left corner, which is also the answer for the
    // out-of-range indices 9 and -1.
    const Point expected[] = {{10, 20}, {30, 20}, {50, 20}, {50, 50}, {50, 80},
                              {30, 80}, {10, 80}, {10, 50}, {30, 50}, {10, 20}};
    for (Index index = 0; index < 10; ++index)
        EXPECT_EQ(rectSnappingPointAtIndex(index, r), expected[index]) << "index " << index;
    EXPECT_EQ(rectSnappingPointAtIndex(-1, r), Point(10, 20));
}

TEST(GraphicHitTest, theTapeFindsNoMarkOnABaseGraphic)
{
    CLVGraphic graphic;
    TapeMarkInfo info;
    // The fields start out non-zero so that the checks below can tell a cleared structure from an
    // untouched one. The call resets them even though it finds no mark.
    info.width = 3;
    info.angleDegrees = 45;
    info.yPoint2 = -1;
    EXPECT_EQ(prepareEditingCursorTapePointOf(graphic, {1, 2}, &info), kTapeCursorStateNone);
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(info.angleDegrees, 0);
    EXPECT_EQ(info.yPoint2, 0);
    // A null info is accepted: the call still returns a state and has nothing to clear.
    EXPECT_EQ(prepareEditingCursorTapePointOf(graphic, {1, 2}, nullptr), 99321);
}

} // namespace
} // namespace velloran
