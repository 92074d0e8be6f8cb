// Knob drags on a text area: the box knobs in the turned frame with the anchor held, their
// minimum sizes, the stretch arrows and Shift, the angle handle's snapping, contained areas and
// the link knobs.
#include "TextDrawingFixtures.h"

#include "support/FakeGridPair.h"

#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

constexpr Color kResizeTextBlack = Color::gray(0);

// Points of turned boxes go through sines and cosines, so they are compared within a tolerance and
// not exactly.
void expectPointNear(Point actual, Point expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The drag vector is passed by reference: it goes in as the wanted movement and comes back as the
// distance the knob really moved.
TEST(CLVTextAreaResizing, middleRightKnobOfATurnedBoxFollowsTheBoxAxisAndHoldsTheMiddleLeftKnob)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab"), 12, kResizeTextBlack), {{100, 100}, {120, 40}});
    fixture.area->setRotateRadiansText(std::numbers::pi / 2);
    // Both knobs are read before the drag, since afterwards they are computed from the new box.
    const Point anchor = fixture.area->pointForKnob(4);
    const Point knob = fixture.area->pointForKnob(5);

    // Turned by 90 degrees the box's right is the canvas's down.
    Point vector{0, 30};
    EXPECT_EQ(fixture.area->resizeByMovingKnob(5, vector, 0), 5);
    EXPECT_NEAR(fixture.area->hiddenBounds().size.width, 150, 1e-6);
    EXPECT_NEAR(fixture.area->hiddenBounds().size.height, 40, 1e-6);
    // The box turns about its centre, so widening it must also move its origin. The held knob is
    // at (160, 60); at width 150 the centre has to be 75 below it, at (160, 135), which puts the
    // unturned origin at (85, 115) instead of (100, 100).
    expectPointNear(fixture.area->pointForKnob(4), anchor);
    expectPointNear(vector, fixture.area->pointForKnob(5) - knob);
    expectPointNear(vector, {0, 30});

    // Across the box's axis the drag has no component: nothing moves.
    const Rect before = fixture.area->hiddenBounds();
    // On the turned box this points along the height, so its part along the width is zero and the
    // vector comes back as zero.
    Point sideways{30, 0};
    fixture.area->resizeByMovingKnob(5, sideways, 0);
    EXPECT_EQ(fixture.area->hiddenBounds(), before);
    expectPointNear(sideways, {0, 0});
}

TEST(CLVTextAreaResizing, middleKnobsDraggedPastTheOppositeEdge)
{
    const AttributedText text = dejaVuText(QStringLiteral("Wide"), 24, kResizeTextBlack);
    DrawnTextAreaFixture lower(text, {{0, 0}, {200, 80}});
    Size glyph;
    double padding = 0;
    ASSERT_TRUE(lower.area->firstGlyphSize(&glyph, &padding));
    // Shows that the floor checked below is the glyph's height, and neither zero nor the five
    // points that the stretch arrows keep.
    ASSERT_GT(glyph.height, 10);
    Point up{0, -200};
    // 80 - 200 would be negative, so the height stops at the first glyph's height.
    lower.area->resizeByMovingKnob(7, up, 0);
    EXPECT_NEAR(lower.area->hiddenBounds().size.height, glyph.height, 1e-6);
    EXPECT_NEAR(lower.area->hiddenBounds().origin.y, 0, 1e-6);  // the upper middle knob held

    // The upper middle knob refuses: the height stays as it was.
    DrawnTextAreaFixture upper(text, {{0, 0}, {200, 80}});
    // Unlike the lower knob, this one does not stop at the minimum: the whole drag is dropped and
    // the vector is zeroed.
    Point down{0, 200};
    upper.area->resizeByMovingKnob(2, down, 0);
    EXPECT_EQ(upper.area->hiddenBounds(), (Rect{{0, 0}, {200, 80}}));
    expectPointNear(down, {0, 0});
}

TEST(CLVTextAreaResizing, textThatCannotBeLaidOutHasNoMinimumButStretchesKeepFivePoints)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab"), 12, kResizeTextBlack), {{0, 0}, {100, 50}});
    // Without a layout there is no glyph to measure, so the minimum falls to zero; the size still
    // may not become negative, as 100 - 300 would.
    fixture.view.hasLayout = false;
    Point left{-300, 0};
    fixture.area->resizeByMovingKnob(5, left, 0);
    EXPECT_EQ(fixture.area->hiddenBounds().size.width, 0);
    Point up{0, -300};
    fixture.area->resizeByMovingKnob(8, up, 0);
    EXPECT_EQ(fixture.area->hiddenBounds().size.height, 0);

    // A fresh area is needed because the first one has shrunk to zero, and a stretch is the ratio
    // of the new size to the old.
    DrawnTextAreaFixture stretched(dejaVuText(QStringLiteral("ab"), 12, kResizeTextBlack), {{0, 0}, {100, 50}});
    stretched.view.hasLayout = false;
    Point corner{-300, -300};
    EXPECT_EQ(stretched.area->resizeByMovingKnob(11, corner, 0), 11);
    // Both sides stop at 5 points, and the stretches follow from the limited size: 5 / 100 = 0.05
    // and 5 / 50 = 0.1.
    EXPECT_EQ(stretched.area->hiddenBounds().size, (Size{5, 5}));
    EXPECT_NEAR(stretched.area->xStretch(), 0.05, 1e-12);
    EXPECT_NEAR(stretched.area->yStretch(), 0.1, 1e-12);
}

TEST(CLVTextAreaResizing, acrossStretchFrom100To150WithAndWithoutShift)
{
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "with Shift" : "without Shift");
        DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab"), 12, kResizeTextBlack), {{10, 20}, {100, 60}});
        const Point anchor = fixture.area->pointForKnob(4);
        // The across arrow uses the 50 only, giving 150 / 100 = 1.5; the 7 has no effect. Shift
        // copies that factor to the vertical stretch of the text but leaves the box 60 high.
        Point vector{50, 7};
        EXPECT_EQ(fixture.area->resizeByMovingKnob(9, vector, shift ? CLVGraphic::kShiftModifierFlag : 0), 9);
        ASSERT_TRUE(fixture.area->combinedTransforms());
        EXPECT_DOUBLE_EQ(fixture.area->xStretch(), 1.5);
        EXPECT_DOUBLE_EQ(fixture.area->yStretch(), shift ? 1.5 : 1.0);
        // The box grows on one axis either way.
        EXPECT_EQ(fixture.area->hiddenBounds().size, (Size{150, 60}));
        expectPointNear(fixture.area->pointForKnob(4), anchor);
    }
    // An existing stretch is applied first, then the new scale.
    DrawnTextAreaFixture again(dejaVuText(QStringLiteral("ab"), 12, kResizeTextBlack), {{0, 0}, {100, 60}});
    again.area->setXStretch(2);
    Point vector{50, 0};
    // The box grows by 150 / 100 = 1.5, which multiplies the stretch of 2 already there to give 3.
    again.area->resizeByMovingKnob(9, vector, 0);
    EXPECT_DOUBLE_EQ(again.area->xStretch(), 3);
}

TEST(CLVTextAreaResizing, angleHandleWithShiftRoundsTo15DegreeSteps)
{
    struct Row {
        const char *name;
        double degrees;
        std::uint64_t flags;
        double expectedDegrees;
    };
    // With Shift the angle goes to the nearest multiple of 15: 7 / 15 is about 0.47 and gives 0, 8
    // / 15 is about 0.53 and gives 15, and 353 / 15 is about 23.5 and gives 24 steps, or 360.
    // Without Shift 353 is kept as it is, not turned into -7.
    const Row rows[] = {
        {"7 degrees with Shift", 7, CLVGraphic::kShiftModifierFlag, 0},
        {"8 degrees with Shift", 8, CLVGraphic::kShiftModifierFlag, 15},
        // Rounds to a whole turn, which the area keeps as 0.
        {"353 degrees with Shift", 353, CLVGraphic::kShiftModifierFlag, 0},
        {"353 degrees free", 353, 0, 353},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab"), 12, kResizeTextBlack), {{0, 0}, {200, 100}});
        const Point centre{100, 50};
        const Point handle = fixture.area->pointForKnob(12);
        const double radians = row.degrees / 180 * std::numbers::pi;
        // The handle rests 80 right of the centre, so this vector takes it to the same distance at
        // the wanted angle.
        Point vector = Point{centre.x + 80 * std::cos(radians), centre.y + 80 * std::sin(radians)} - handle;
        EXPECT_EQ(fixture.area->resizeByMovingKnob(12, vector, row.flags), 12);
        EXPECT_NEAR(fixture.area->rotateRadiansText(), row.expectedDegrees / 180 * std::numbers::pi, 1e-9);
        // The vector reports where the handle ended after rounding, which differs from the
        // pointer's movement when Shift is held.
        expectPointNear(vector, fixture.area->pointForKnob(12) - handle);
    }
}

TEST(CLVTextAreaResizing, angleHandleAsksForSnapRequest4AboutTheCentreWhenGuidelinesSnap)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab"), 12, kResizeTextBlack), {{0, 0}, {200, 100}});
    FakeGridPair grid;
    grid.guidelines = true;
    fixture.controller.grid = &grid;
    Point vector{0, 40};
    fixture.area->resizeByMovingKnob(12, vector, 0);
    // Asserted, not just expected, because the lines below index the first call.
    ASSERT_EQ(grid.calls.size(), 1u);
    EXPECT_EQ(grid.calls[0].snapRequest, 4);
    EXPECT_EQ(fixture.area->referenceOrientSnap(), (Point{100, 50}));
    // The snap starts from the handle's place before the drag, 80 right of the centre, not from
    // the dragged point.
    EXPECT_EQ(grid.calls[0].fromPoint, (Point{180, 50}));
}

// Points snap to a square grid of 20.
class PointSnappingGridPair : public FakeGridPair {
public:
    Point pointSnap(Point point, CLVGraphic &) override
    {
        // Each coordinate goes to its nearest multiple of 20: 133 / 20 = 6.65 gives 140 and 29 /
        // 20 = 1.45 gives 20.
        return {std::round(point.x / 20) * 20, std::round(point.y / 20) * 20};
    }
};

TEST(CLVTextAreaResizing, boxKnobsSnapTheDraggedPointToTheGrid)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab"), 12, kResizeTextBlack), {{0, 0}, {100, 50}});
    PointSnappingGridPair grid;
    fixture.controller.grid = &grid;
    Point vector{33, 4};
    fixture.area->resizeByMovingKnob(5, vector, 0);
    // The knob at (100, 25) dragged to (133, 29) lands on (140, 20): only the x part counts.
    EXPECT_EQ(fixture.area->hiddenBounds(), (Rect{{0, 0}, {140, 50}}));
    // Reports the 40 that the edge moved after snapping, not the 33 asked for, and drops the
    // vertical part.
    expectPointNear(vector, {40, 0});
}

TEST(CLVTextAreaResizing, containedAreaPassesTheDragToItsShapeAndLinkKnobsChangeNothing)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab"), 12, kResizeTextBlack), {{0, 0}, {100, 50}});
    auto shape = std::make_shared<CLVRectangle>();
    // The shape gets its path, its bounds and the flag that marks them valid before the area is
    // put in it, so the drag starts from a known box.
    shape->bezCreateWithRect({{0, 0}, {100, 50}});
    shape->setHiddenBounds({{0, 0}, {100, 50}});
    shape->setHiddenBoundsValid(true);
    fixture.area->setContainingGraphicO(shape);
    Point vector{20, 0};
    EXPECT_EQ(fixture.area->resizeByMovingKnob(5, vector, 0), 5);
    EXPECT_NEAR(shape->hiddenBounds().size.width, 120, 1e-6);
    // The drag resized the shape from 100 to 120, while the box stored in the area itself keeps
    // its old value.
    EXPECT_EQ(fixture.area->storedHiddenBounds(), (Rect{{0, 0}, {100, 50}}));

    DrawnTextAreaFixture links(dejaVuText(QStringLiteral("ab"), 12, kResizeTextBlack), {{0, 0}, {100, 50}});
    links.area->setAllowTextLink(true);
    // Knob 0 stands for no handle, and 13 to 15 lie past the twelve of the box. Their vector comes
    // back untouched, whereas a refused box drag sets it to zero.
    for (const Index knob : {Index(0), Index(13), Index(14), Index(15)}) {
        Point drag{12, 9};
        EXPECT_EQ(links.area->resizeByMovingKnob(knob, drag, 0), knob);
        EXPECT_EQ(drag, (Point{12, 9}));
        EXPECT_EQ(links.area->hiddenBounds(), (Rect{{0, 0}, {100, 50}}));
        // No transforms exist until a stretch is made, so their absence shows that none of these
        // knobs stretched the text.
        EXPECT_FALSE(links.area->combinedTransforms());
    }
}

} // namespace
} // namespace velloran::test
