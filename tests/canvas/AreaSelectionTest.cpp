// Selecting by area: the inside and intersecting tests, the lasso's outline, and the rubber band,
// lasso and picks of the selection tools palette driven by scripted drags.
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"

#include "canvas/tools/CanvasToolTracking.h"

#include "canvas/tools/CanvasAreaSelection.h"
#include "canvas/tools/CanvasSelectionTools.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/graphic/CLVNode.h"
#include "model/roles/KnobEditingRole.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A graphic whose rubber-band outline is a given path (an empty one stays empty), with a node
// at each corner of its bounds.
class AreaTestOutline : public CanvasTestRect, public KnobEditingRole {
public:
    // Answers the knob role with this object itself, so code that asks for knobs reaches the
    // overrides below; each other role still comes from the plain test rectangle.
    GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::Knobs ? roleAs<KnobEditingRole>(this) : CanvasTestRect::roleFor(id);
    }
    // Hands over the outline as it stands, even when it is empty, and counts the call. The count
    // is how a test can see whether an outline was kept or built again.
    void generateBezPathForRubberbandSelect() override
    {
        ++outlinesBuilt;
        setBezPathForRubberbandSelect(outline);
    }
    // Knobs count from 1 and run round the corners from the minimum one: with bounds (300, 100)
    // size 40 by 30, knob 1 is (300, 100) and knob 3 is (340, 130). Knob 5 wraps round to knob 1.
    Point pointForKnob(Index knob) override
    {
        const Rect r = hiddenBounds();
        const Point corners[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
        return corners[(knob - 1) % 4];
    }
    // Appends the corners lying in the rectangle and leaves what the list already holds. The
    // search for an equal node keeps a corner caught a second time from being listed twice.
    void selectNodes(std::vector<CLVNode> &nodes, const Rect &rect) override
    {
        for (Index knob = 1; knob <= 4; ++knob) {
            const CLVNode node(graphicTag(), knob);
            if (rectContainsPoint(rect, pointForKnob(knob)) && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
                nodes.push_back(node);
        }
    }
    void highlightSelectedNodes(std::span<const CLVNode> nodes) override { highlightNodeKnobs(nodes); }
    Rect selectedBoundsRectForNode(const CLVNode &node) override { return nodeKnobRepaintRect(node); }
    bool editKnobAllowedWithNodes(Index, std::span<const CLVNode>, std::optional<CLVNode> *) const override { return false; }
    void checkKnobTrackingWithModifiers(std::uint64_t) override {}
    bool hasLastTickledVertex() const override { return false; }
    // Set after construction, so whoever changes it must also invalidate the rubber-band path, or
    // an outline built earlier could stay in use.
    BezierPath outline;
    int outlinesBuilt = 0;
};

// The negative inset grows the bounds by half a unit on each side, so a level line still has a
// height: (0, 100) to (400, 100) gets bounds from (-0.5, 99.5), 401 wide and 1 high. The outline
// itself keeps the exact end points.
std::shared_ptr<AreaTestOutline> makeAreaTestLine(Point from, Point to)
{
    auto line = makeCanvasGraphic<AreaTestOutline>(rectInset(rectFromPoints(from, to), -0.5, -0.5));
    line->outline.moveTo(from);
    line->outline.lineTo(to);
    line->invalidateBezPathForRubberbandSelect();
    return line;
}

// Tries one graphic against a rectangular band with the default path's flatness. The list starts
// empty, so its size is 1 when the graphic is caught and 0 when it is not.
CanvasAreaGraphicList caughtBy(CanvasAreaTest test, const std::shared_ptr<CLVGraphic> &graphic, const Rect &band)
{
    CanvasAreaGraphicList found;
    graphicsCaughtByArea(test, {graphic}, BezierPath::withRect(band), BezierPath().flatness(), found);
    return found;
}

TEST(AreaTests, bandOverHalfALongLineTouchesButDoesNotEncloseIt)
{
    const auto line = makeAreaTestLine({0, 100}, {400, 100});
    const Rect overMiddle{{150, 50}, {100, 100}};
    // The band covers x from 150 to 250 of a line from 0 to 400. Both ends lie outside, which
    // fails the inside test, and only points put in between them can satisfy the intersecting one.
    EXPECT_TRUE(caughtBy(CanvasAreaTest::Inside, line, overMiddle).empty());
    EXPECT_EQ(caughtBy(CanvasAreaTest::Intersecting, line, overMiddle).size(), 1u);
    const Rect overAll{{-10, 50}, {420, 100}};
    EXPECT_EQ(caughtBy(CanvasAreaTest::Inside, line, overAll).size(), 1u);
    // Only the start lies in this band, and the start is never tested.
    EXPECT_TRUE(caughtBy(CanvasAreaTest::Intersecting, makeAreaTestLine({0, 100}, {1, 100}), {{-1, 99}, {1.2, 2}}).empty());
}

TEST(AreaTests, longLinesGetAtMostFortyNineIntermediatePoints)
{
    // The expected count is the opening move, the points between and the end point: two points
    // between give 1 + 2 + 1 = 4 elements, and none between give 2.
    struct Row {
        const char *name;
        double length;
        Index elements;
    } rows[] = {
        {"shorter than two flatness steps", 2, 2},
        {"three steps: two points between", 4, 4},
        {"very long: capped", 4000, 1 + kAreaTestMaxIntermediatePoints + 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The factors 0.6 and 0.8 give a slanted line of exactly the wanted length, since 0.36 +
        // 0.64 = 1. Length 4, for example, ends at (2.4, 3.2).
        const auto line = makeAreaTestLine({0, 0}, {row.length * 0.6, row.length * 0.8});
        EXPECT_EQ(targetPathForGraphic(*line, 0.6).elementCount(), row.elements);
    }
    // A horizontal line spans no height: its outline is rebuilt every time; a slanted one is kept.
    const auto flat = makeAreaTestLine({0, 0}, {10, 0});
    const auto slanted = makeAreaTestLine({0, 0}, {10, 10});
    for (int pass = 0; pass < 2; ++pass) {
        (void)targetPathForGraphic(*flat, 0.6);
        (void)targetPathForGraphic(*slanted, 0.6);
    }
    // Two passes ask for each path twice, so a count of 2 means nothing was kept and a count of 1
    // means the second pass used the outline of the first.
    EXPECT_EQ(flat->outlinesBuilt, 2);
    EXPECT_EQ(slanted->outlinesBuilt, 1);
}

TEST(AreaTests, emptyOutlineIsTestedByHiddenBoundsCorners)
{
    auto box = makeCanvasGraphic<AreaTestOutline>({{10, 10}, {20, 20}});
    box->invalidateBezPathForRubberbandSelect();
    // With no outline to follow, the path comes from the bounds, which run from 10 to 30 both
    // ways. Element 2 is then the corner opposite the origin, (30, 30).
    const BezierPath points = targetPathForGraphic(*box, 0.6);
    ASSERT_EQ(points.elementCount(), 5);
    EXPECT_EQ(points.elementPoints(2).front(), (Point{30, 30}));
    // This band reaches from 5 to 35 both ways and holds all the corners. The next one ends at x =
    // 25, so the corners at x = 30 fall outside and the inside test fails.
    EXPECT_EQ(caughtBy(CanvasAreaTest::Inside, box, {{5, 5}, {30, 30}}).size(), 1u);
    EXPECT_TRUE(caughtBy(CanvasAreaTest::Inside, box, {{5, 5}, {20, 30}}).empty());
}

TEST(AreaTests, caughtListKeepsFirstCaughtOrder)
{
    // The three rectangles are equal in place and size, so the lists below can differ only by
    // which object they hold.
    const auto a = makeCanvasGraphic<CanvasTestRect>({{0, 0}, {1, 1}});
    const auto b = makeCanvasGraphic<CanvasTestRect>({{0, 0}, {1, 1}});
    const auto c = makeCanvasGraphic<CanvasTestRect>({{0, 0}, {1, 1}});
    CanvasAreaGraphicList dest{a, b};
    // Graphics of the old list that are caught again keep their place, newly caught ones follow,
    // and those no longer caught drop out: a goes, b stays ahead although c is named before it,
    // and c is appended.
    addGraphicsConservingOrder({c, b}, dest);
    EXPECT_EQ(dest, (CanvasAreaGraphicList{b, c}));
}

TEST(AreaTests, lassoPointsLieApartAndRetracingErases)
{
    CanvasLassoOutline lasso({0, 0}, 2);
    lasso.growByPoint({3, 0});
    EXPECT_EQ(lasso.points(), (std::vector<Point>{{0, 0}, {3, 0}}));
    lasso.growByPoint({10, 0});
    lasso.growByPoint({20, 0});
    lasso.growByPoint({31, 0});
    // The start and the four points added so far, each far enough from the one before to be kept.
    EXPECT_EQ(lasso.points().size(), 5u);
    // Back within 2h of the point before the last two: both go.
    lasso.growByPoint({11, 0});
    // With h = 2 the limit is 4, and (11, 0) is only 1 away from (10, 0). So (20, 0) and (31, 0)
    // are erased, and the new point is then added after (10, 0).
    EXPECT_EQ(lasso.points(), (std::vector<Point>{{0, 0}, {3, 0}, {10, 0}, {11, 0}}));
    const BezierPath path = lasso.path();
    EXPECT_EQ(path.elementAt(0), PathElement::MoveTo);
    // Four points make one move and three lines, elements 0 to 3, so the closing element has index
    // 4.
    EXPECT_EQ(path.elementAt(4), PathElement::ClosePath);
}

TEST(AreaTests, selectToolTestFollowsDragSelectAndOption)
{
    // Option swaps the two tests. The first argument 1 starts from the inside test and 0 from the
    // intersecting one; 2 with Option answers just as 0 does.
    EXPECT_EQ(selectToolAreaTest(0, false), CanvasAreaTest::Intersecting);
    EXPECT_EQ(selectToolAreaTest(0, true), CanvasAreaTest::Inside);
    EXPECT_EQ(selectToolAreaTest(1, false), CanvasAreaTest::Inside);
    EXPECT_EQ(selectToolAreaTest(1, true), CanvasAreaTest::Intersecting);
    EXPECT_EQ(selectToolAreaTest(2, true), CanvasAreaTest::Inside);
}

// Puts the tool operations in charge of the view's gestures for as long as the fixture lives. The
// destructor's body runs before the member is destroyed, so the view is detached while the
// operations still exist.
struct AreaFixture : GestureFixture {
    AreaFixture() { view->gestures().setOperations(&tools_); }
    ~AreaFixture() { view->gestures().setOperations(nullptr); }
    CanvasToolOperations tools_{*view};
};

TEST(AreaSelection, rectangleLassosCatchEnclosedOrTouchedGraphics)
{
    AreaFixture fixture;
    fixture.palettes.selection = kRectangleLassoEnclosedTool;
    {
        ViewportDragScript script(*fixture.view);
        // Encloses top wholly and middle only in part.
        script.drag({150, 120}, 100).drag({170, 140}, 200).up({170, 140}, 300);
        // The moves are queued first and the press comes last, because the press starts the band
        // and plays what is queued. The press point (90, 90) is the band's fixed corner.
        script.press({90, 90});
    }
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{fixture.top}));
    // Once the band has ended, both the drawn path and the list of highlighted graphics must be
    // empty, or the canvas would go on showing a band that is over.
    EXPECT_TRUE(fixture.view->drawing().overlays().rubberbandPath.isEmpty());
    EXPECT_TRUE(fixture.view->drawing().overlays().rubberbandGraphics.empty());
    EXPECT_EQ(fixture.palettes.selectionResets, (std::vector<int>{kArrowActionTool}));

    fixture.palettes.selection = kRectangleLassoTouchingTool;
    {
        ViewportDragScript script(*fixture.view);
        // The same corner as in the enclosing band above, so only the tool makes the difference:
        // middle, which was partly covered there, is now caught as well.
        script.drag({170, 140}, 100).up({170, 140}, 200);
        script.press({90, 90});
    }
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{fixture.top, fixture.middle}));
}

TEST(AreaSelection, bandBackAtItsStartCatchesNothingUntilDraggedOutAgain)
{
    AreaFixture fixture;
    fixture.palettes.selection = kRectangleLassoTouchingTool;
    {
        ViewportDragScript script(*fixture.view);
        // The last move returns to the press point, which leaves a band without any extent. What
        // it touched on the way at (120, 120) must not remain caught.
        script.drag({120, 120}, 100).drag({90, 90}, 200).up({90, 90}, 300);
        script.press({90, 90});
    }
    EXPECT_TRUE(fixture.selection().empty());
    {
        ViewportDragScript script(*fixture.view);
        // The same way out and back, then out once more: an empty band in the middle of a drag
        // does not end the band, and the release decides by the last extent.
        script.drag({120, 120}, 100).drag({90, 90}, 200).drag({120, 120}, 300).up({120, 120}, 400);
        script.press({90, 90});
    }
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{fixture.top}));
}

TEST(AreaSelection, pressHeldStillOpensTheMenuAndSelectsNothing)
{
    AreaFixture fixture;
    fixture.palettes.selection = kRectangleLassoTouchingTool;
    ViewportDragScript script(*fixture.view);
    // The first move comes at time 1500, after the 1100 milliseconds of the hold interval. The
    // hold therefore wins, and the late drag and release must not select anything.
    script.drag({170, 140}, 1500).up({170, 140}, 1600);
    script.press({90, 90});
    EXPECT_EQ(fixture.palettes.menus.size(), 1u);
    EXPECT_TRUE(fixture.selection().empty());
}

TEST(AreaSelection, theBandRunsBetweenEventsAndTheToolResetsOnlyAtItsEnd)
{
    AreaFixture fixture;
    fixture.palettes.selection = kRectangleLassoTouchingTool;
    ViewportDragScript script(*fixture.view);
    script.drag({170, 140}, 100).press({90, 90});
    // The button is still down: the band shows what it catches, nothing is selected yet, and the
    // palette keeps its tool.
    EXPECT_FALSE(fixture.view->drawing().overlays().rubberbandPath.isEmpty());
    EXPECT_EQ(fixture.view->drawing().overlays().rubberbandGraphics, (CanvasAreaGraphicList{fixture.top, fixture.middle}));
    EXPECT_TRUE(fixture.selection().empty());
    EXPECT_TRUE(fixture.palettes.selectionResets.empty());
    // The release is queued after the press has already played the earlier move, so it takes a
    // call of its own to play it.
    script.up({170, 140}, 200).play();
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{fixture.top, fixture.middle}));
    EXPECT_EQ(fixture.palettes.selectionResets, (std::vector<int>{kArrowActionTool}));
    EXPECT_EQ(fixture.view->gestures().dragSession(), nullptr);

    // A press held still: the hold timer's tick opens the menu and ends the band.
    script.press({90, 90});
    // The session belongs to the gestures and this is only a plain pointer to it. The tick below
    // ends the session, so afterwards the test asks the gestures again and leaves this pointer
    // alone.
    auto *band = dynamic_cast<CanvasToolDragSession *>(fixture.view->gestures().dragSession());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->periodicIntervalMilliseconds(), 1100);
    // Called by hand in place of the timer, so the test does not have to wait out the interval.
    band->periodicTick();
    EXPECT_EQ(fixture.palettes.menus.size(), 1u);
    EXPECT_EQ(fixture.view->gestures().dragSession(), nullptr);
}

TEST(AreaSelection, subtractingBandDeselectsCaughtGraphicsAndIsNoStep)
{
    AreaFixture fixture;
    fixture.view->selection().selectGraphics({fixture.top, fixture.middle, fixture.bottom});
    // The edit is made after the three graphics are selected, so undoing it brings back a
    // selection of three. That number is what the last line checks.
    fixture.makeHistory();
    fixture.palettes.selection = kRectangleLassoTouchingTool;
    fixture.palettes.action = kSelectActionDeselect;
    ViewportDragScript script(*fixture.view);
    script.drag({170, 140}, 100).up({170, 140}, 200);
    script.press({90, 90});
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{fixture.bottom}));
    // The subtracting band must leave no hold-off behind, or the controller would stay held off
    // after the drag.
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    // The band is no step of its own: undo takes back the edit made before, on the three
    // graphics selected then.
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Edit"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.selection().size(), 3u);
}

TEST(AreaSelection, selectActionWithCommandSubtractsAfterClearingWithoutShift)
{
    AreaFixture fixture;
    fixture.palettes.selection = kRectangleLassoEnclosedTool;
    fixture.view->selection().selectGraphics({fixture.top, fixture.bottom});
    {
        ViewportDragScript script(*fixture.view);
        // The modifiers are given twice, as flags for the drag and as Qt modifiers for the press.
        // Shift keeps the old selection, so subtracting the enclosed top leaves bottom.
        script.drag({150, 140}, 100, kShiftKeyModifierFlag | kCommandKeyModifierFlag).up({150, 140}, 200);
        script.press({90, 90}, Qt::ShiftModifier | Qt::ControlModifier);
    }
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{fixture.bottom}));
    {
        ViewportDragScript script(*fixture.view);
        // Without Shift the selection is cleared before the band subtracts, so nothing is left to
        // take away from and the result is empty.
        script.drag({270, 140}, 100, kCommandKeyModifierFlag).up({270, 140}, 200);
        script.press({90, 90}, Qt::ControlModifier);
    }
    EXPECT_TRUE(fixture.selection().empty());
}

TEST(AreaSelection, freeLassoSelectsWhatItEncloses)
{
    AreaFixture fixture;
    fixture.palettes.selection = kFreeLassoEnclosedTool;
    ViewportDragScript script(*fixture.view);
    // The lasso runs round three corners and stops at (90, 100), 10 short of its start at (90,
    // 90). Closing the outline bridges that gap, so the release need not hit the start.
    script.drag({150, 90}, 100).drag({150, 140}, 200).drag({90, 140}, 300).drag({90, 100}, 400).up({90, 100}, 500);
    script.press({90, 90});
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{fixture.top}));
    EXPECT_TRUE(fixture.view->drawing().overlays().rubberbandPath.isEmpty());
}

TEST(AreaSelection, nodeBandReplacesNodesWithoutShiftAndAddsWithIt)
{
    AreaFixture fixture;
    auto box = fixture.add(makeCanvasGraphic<AreaTestOutline>({{300, 100}, {40, 30}}), nullptr);
    const std::uint32_t tag = box->graphicTag();
    fixture.view->selection().selectNode(CLVNode(tag, 3));
    // The band covers x 290 to 320 and y 90 to 110, which holds only corner 1 at (300, 100). Node
    // 3, selected before, goes because Shift is not down.
    rubberbandSelectNodesWithGraphics(fixture.view->canvasContext(), {box}, {{290, 90}, {30, 20}}, 0);
    EXPECT_EQ(std::vector<CLVNode>(fixture.view->selection().selectedNodes().begin(), fixture.view->selection().selectedNodes().end()),
              (std::vector<CLVNode>{CLVNode(tag, 1)}));
    // This band reaches from (330, 120) to (360, 140) and holds only corner 3 at (340, 130). With
    // Shift it joins node 1, which makes two.
    rubberbandSelectNodesWithGraphics(fixture.view->canvasContext(), {box}, {{330, 120}, {30, 20}}, kShiftKeyModifierFlag);
    EXPECT_EQ(fixture.view->selection().selectedNodes().size(), 2u);
}

TEST(AreaSelection, picksChangeOneStackedGraphicPerClick)
{
    AreaFixture fixture;
    // All three share one place, so a click there hits each of them and only their stacking order,
    // the last added on top, can decide.
    const Rect place{{300, 160}, {40, 30}};
    const auto low = fixture.add(makeCanvasGraphic<CanvasTestRect>(place), nullptr);
    const auto mid = fixture.add(makeCanvasGraphic<CanvasTestRect>(place), nullptr);
    const auto high = fixture.add(makeCanvasGraphic<CanvasTestRect>(place), nullptr);
    fixture.palettes.selection = kTopPickTool;
    pressOnCanvas(*fixture.view, {320, 175});
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{high}));
    // A second click without Shift picks the top graphic afresh; it does not step down to the one
    // below.
    pressOnCanvas(*fixture.view, {320, 175});
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{high}));
    // Shift adds the next lower graphic on each click.
    pressOnCanvas(*fixture.view, {320, 175}, Qt::ShiftModifier);
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{high, mid}));
    pressOnCanvas(*fixture.view, {320, 175}, Qt::ShiftModifier);
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{high, mid, low}));
    // Bottom pick with Command deselects the lowest selected one.
    fixture.palettes.selection = kBottomPickTool;
    pressOnCanvas(*fixture.view, {320, 175}, Qt::ControlModifier);
    EXPECT_EQ(fixture.selection(), (CanvasAreaGraphicList{high, mid}));
    // Nothing under the click clears the selection.
    pressOnCanvas(*fixture.view, {500, 500});
    EXPECT_TRUE(fixture.selection().empty());
}

} // namespace
} // namespace velloran::test
