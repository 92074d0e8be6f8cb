// Combining two shapes and filleting paths on a drawing's canvas: the result takes the lower
// shape's place, an empty result removes both, the enabling tests, fillets of a corner and of a
// chain given in any order, each with its undo.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "canvas/roles/CanvasModelRoles.h"
#include "canvas/pathops/FilletCommands.h"
#include "canvas/pathops/PathCombineCommands.h"
#include "canvas/pathops/PathEndCommands.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/fillet/CLVFillet.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velloran::test {
namespace {

// Puts simple rectangles and polylines on the first layer, selects some, runs a combine, fillet or
// trim command on the canvas context, and checks the geometry, painting order, selection and undo
// name that result. CombineFixture remembers what the paper held at the start, so ours() lists
// just the graphics a test or a command added. Its select() also empties the undo history, so it
// has to come after the shapes are put and before the command whose undo is tested. Comparisons
// after an undo are by pointer: the same objects must come back, in the same order.
std::shared_ptr<CLVRectangle> combineRectangle(const Rect &rect)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(rect);
    rectangle->invalidateBounds();
    return rectangle;
}

// The first point opens the path and the others add lines, so two points give two elements. The
// path is never closed, which leaves both ends free to be joined or trimmed.
std::shared_ptr<CLVPath> filletPolyline(std::initializer_list<Point> points)
{
    auto path = std::make_shared<CLVPath>();
    BezierPath outline;
    bool first = true;
    for (Point p : points) {
        if (first)
            outline.moveTo(p);
        else
            outline.lineTo(p);
        first = false;
    }
    path->setBezPath(std::move(outline));
    path->invalidateBounds();
    return path;
}

// The polylines hold straight lines only, so any curve counted in a result was put there by a
// fillet.
int curveCount(const BezierPath &path)
{
    int count = 0;
    for (Index i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == PathElement::CurveTo;
    return count;
}

// Counts the MoveTo elements that are followed by something drawn. A lone MoveTo, such as one
// trailing after a ClosePath, is passed over: MoveTo, LineTo, ClosePath, MoveTo counts as 1.
int drawnSubpaths(const BezierPath &path)
{
    int count = 0;
    // Stops one short of the end because the body looks at the next element. A path of no or one
    // element gives 0.
    for (Index i = 0; i + 1 < path.elementCount(); ++i) {
        const PathElement next = path.elementAt(i + 1);
        count += path.elementAt(i) == PathElement::MoveTo && next != PathElement::MoveTo && next != PathElement::ClosePath;
    }
    return count;
}

struct CombineFixture : GestureFixture {
    // The base fixture is built first, so the document and its layer exist by the time paper() is
    // read here.
    CombineFixture() : before(paper()) {}
    template <class Kind>
    std::shared_ptr<Kind> put(std::shared_ptr<Kind> graphic)
    {
        // Shapes go in without history, so a test's undo can't take away its own set-up.
        return addGraphicWithoutHistory(*document, std::move(graphic));
    }
    void select(std::initializer_list<std::shared_ptr<CLVGraphic>> graphics)
    {
        view->selection().clearSelection();
        for (const auto &graphic : graphics)
            view->selection().selectGraphic(graphic);
        // Emptied after the selection is made, so that the next undo can only take back what a
        // command did from here on.
        document->undoManager().removeAllActions();
    }
    bool undo()
    {
        // The open step is closed first, so everything the command did is undone as one. The
        // result is false when there was nothing to undo.
        endStep();
        return document->undoManager().undo();
    }
    // A reference to the live list of the first layer, so its contents change as commands run.
    [[nodiscard]] const CLVLayer::GraphicList &paper() const { return document->layers()[0]->graphics(); }
    // The graphics the test put on the paper, or the commands made, in painting order.
    [[nodiscard]] CLVLayer::GraphicList ours() const
    {
        CLVLayer::GraphicList graphics;
        for (const auto &graphic : paper()) {
            // Compares pointers, so a graphic that a command made anew counts as ours even if it
            // looks like an older one. The layer's order is kept.
            if (std::find(before.begin(), before.end(), graphic) == before.end())
                graphics.push_back(graphic);
        }
        return graphics;
    }

    // A copy and not a reference, since the paper's own list changes with every shape put on it.
    const CLVLayer::GraphicList before;
};

TEST(CombineCommands, unionTakesTheLowerShapesPlaceAndUndoBringsBothBack)
{
    CombineFixture fixture;
    // Overlaps the operands but is not selected, so the union must leave it alone and keep the
    // result above it.
    auto below = fixture.put(combineRectangle({{0, 0}, {200, 200}}));
    auto lower = fixture.put(combineRectangle({{100, 100}, {100, 60}}));
    auto upper = fixture.put(combineRectangle({{150, 120}, {100, 60}}));
    // Selected upper first: the operands still go by painting order.
    fixture.select({upper, lower});
    ASSERT_TRUE(canCombine(canvasContextOf(*fixture.view)));
    ASSERT_TRUE(canDifference(canvasContextOf(*fixture.view)));
    combineUnion(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Union"));
    ASSERT_EQ(fixture.ours().size(), 2u);
    EXPECT_EQ(fixture.ours()[0], below);
    // Index 1 is where lower stood, directly above below. Upper's place is gone.
    auto made = std::dynamic_pointer_cast<CLVBezier>(fixture.ours()[1]);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->graphicClass().className(), QStringLiteral("CLVPolygon"));
    EXPECT_EQ(made->graphicStyle()->clvWindingRule(), WindingRule::EvenOdd);
    // Lower spans x 100 to 200 and y 100 to 160, upper x 150 to 250 and y 120 to 180. This point
    // lies in lower alone and (240, 170) in upper alone.
    EXPECT_TRUE(made->path().containsPoint({120, 110}));
    EXPECT_TRUE(made->path().containsPoint({240, 170}));
    // Inside the box around both shapes but in neither of them: y 170 is past lower's 160 and x
    // 120 is short of upper's 150. A result that merely took the common bounds would fail here.
    EXPECT_FALSE(made->path().containsPoint({120, 170}));
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{made}));

    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.ours(), (CLVLayer::GraphicList{below, lower, upper}));
}

TEST(CombineCommands, aTextBoundToAnOperandStaysFreeAfterTheUnionAndUndoBindsItAgain)
{
    CombineFixture fixture;
    auto lower = fixture.put(combineRectangle({{100, 100}, {100, 60}}));
    auto label = fixture.put(std::make_shared<CLVTextArea>());
    label->setHiddenBounds({{100, 100}, {100, 60}});
    label->setHiddenBoundsValid(true);
    // Bound before upper is put, which gives the painting order lower, label, upper that the undo
    // has to restore.
    fixture.view->modelRoles().linkIDSForGraphic(lower, label);
    auto upper = fixture.put(combineRectangle({{150, 120}, {100, 60}}));
    fixture.select({lower, upper});
    combineUnion(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Union"));
    ASSERT_EQ(fixture.ours().size(), 2u);
    EXPECT_EQ(fixture.ours()[1], label);
    // The bond is held on both sides, so the text must have lost its container and the new shape
    // must not have taken over the text.
    EXPECT_FALSE(label->containingGraphic());
    EXPECT_FALSE(fixture.ours()[0]->textContained());

    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.ours(), (CLVLayer::GraphicList{lower, label, upper}));
    EXPECT_EQ(lower->textContained(), label);
}

TEST(CombineCommands, aShapeHoldingASmallerOneUnitesIntoOnePathOfBothOutlines)
{
    CombineFixture fixture;
    auto outer = fixture.put(combineRectangle({{0, 0}, {200, 200}}));
    auto inner = fixture.put(combineRectangle({{50, 50}, {40, 40}}));
    fixture.select({outer, inner});
    // The outlines do not cross: no union or intersection, but a difference makes a hole.
    EXPECT_FALSE(canCombine(canvasContextOf(*fixture.view)));
    EXPECT_TRUE(canDifference(canvasContextOf(*fixture.view)));
    // The command is called although canCombine has just said no: the enabling test is separate,
    // and the union still runs and makes one graphic.
    combineUnion(canvasContextOf(*fixture.view));
    ASSERT_EQ(fixture.ours().size(), 1u);
    auto made = std::dynamic_pointer_cast<CLVBezier>(fixture.ours()[0]);
    ASSERT_TRUE(made);
    EXPECT_EQ(drawnSubpaths(made->path()), 2);
    BezierPath outline = made->path();
    // Set on a copy of the path, so the graphic on the canvas keeps its own rule. With even-odd,
    // (70, 70) lies within both outlines and counts as outside, while (150, 150) lies within the
    // outer one alone.
    outline.setWindingRule(WindingRule::EvenOdd);
    EXPECT_FALSE(outline.containsPoint({70, 70}));
    EXPECT_TRUE(outline.containsPoint({150, 150}));
}

TEST(CombineCommands, differenceNeedsMoreThanEightTenthsOfAPointOfOverlap)
{
    CombineFixture fixture;
    auto a = fixture.put(combineRectangle({{0, 0}, {100, 100}}));
    // The first square ends at x 100, so this one overlaps it by about 0.8, which is not enough
    // for a difference, and the next one, starting at 99, overlaps by 1, which is.
    auto thin = fixture.put(combineRectangle({{99.2, 20}, {50, 50}}));
    auto wide = fixture.put(combineRectangle({{99, 20}, {50, 50}}));
    fixture.select({a, thin});
    EXPECT_FALSE(canDifference(canvasContextOf(*fixture.view)));
    // The limit belongs to the difference alone: the outlines still cross, so the same thin
    // overlap can be combined.
    EXPECT_TRUE(canCombine(canvasContextOf(*fixture.view)));
    fixture.select({a, wide});
    EXPECT_TRUE(canDifference(canvasContextOf(*fixture.view)));
    // Not two graphics: nothing can run.
    fixture.select({a});
    EXPECT_FALSE(canCombine(canvasContextOf(*fixture.view)));
    EXPECT_FALSE(canDifference(canvasContextOf(*fixture.view)));
    // Three shapes are refused as well, even though all of them overlap: the commands take exactly
    // two operands.
    fixture.select({a, thin, wide});
    EXPECT_FALSE(canCombine(canvasContextOf(*fixture.view)));
}

TEST(CombineCommands, anEmptyResultRemovesBothAndOneUndoRestoresThem)
{
    CombineFixture fixture;
    auto a = fixture.put(combineRectangle({{0, 0}, {100, 100}}));
    // The same square as the first one, so taking one from the other leaves nothing.
    auto b = fixture.put(combineRectangle({{0, 0}, {100, 100}}));
    fixture.select({a, b});
    combineDifference(canvasContextOf(*fixture.view));
    EXPECT_TRUE(fixture.ours().empty());
    // No result was made, so nothing is selected, and the removed shapes must not linger in the
    // selection.
    EXPECT_TRUE(fixture.selection().empty());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Difference"));
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.ours(), (CLVLayer::GraphicList{a, b}));
}

CLVFillet filletOfRadius(double radius)
{
    // The radius is set on the mutable kind, and the CLVFillet handed to the commands is then made
    // from it.
    CLVMutableFillet fillet;
    fillet.setRadiusFillet(radius);
    return CLVFillet::filletWithFillet(fillet);
}

TEST(FilletCommands, twoLinesMeetingAtACornerBecomeOnePathWithAnArc)
{
    CombineFixture fixture;
    auto across = fixture.put(filletPolyline({{0, 0}, {100, 0}}));
    auto down = fixture.put(filletPolyline({{100, 0}, {100, 100}}));
    fixture.select({across, down});
    ASSERT_TRUE(canFillet(canvasContextOf(*fixture.view)));
    performFillet(canvasContextOf(*fixture.view), filletOfRadius(20));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Fillet"));
    ASSERT_EQ(fixture.ours().size(), 1u);
    auto joined = std::dynamic_pointer_cast<CLVBezier>(fixture.ours()[0]);
    ASSERT_TRUE(joined);
    // At least one, not an exact number, because the test doesn't depend on how many curves make
    // up an arc.
    EXPECT_GE(curveCount(joined->path()), 1);
    const Rect bounds = joined->path().bounds();
    // The far ends (0, 0) and (100, 100) must not move: the fillet takes away length at the shared
    // corner (100, 0) only.
    EXPECT_NEAR(bounds.minX(), 0, 0.01);
    EXPECT_NEAR(bounds.maxY(), 100, 0.01);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.ours(), (CLVLayer::GraphicList{across, down}));

    // Repeat performs the same fillet on the selection.
    fixture.select({down, across});
    // The fillet to repeat is kept apart from the undo history: it is still there after the undo
    // above and after select() has emptied that history. The paths are also selected the other way
    // round this time.
    ASSERT_TRUE(canRepeatFillet(canvasContextOf(*fixture.view)));
    repeatFillet(canvasContextOf(*fixture.view));
    ASSERT_EQ(fixture.ours().size(), 1u);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Fillet"));
}

TEST(FilletCommands, anOpenChainSelectedInAnyOrderIsJoinedFromItsEnd)
{
    CombineFixture fixture;
    auto first = fixture.put(filletPolyline({{0, 0}, {100, 0}}));
    auto second = fixture.put(filletPolyline({{100, 0}, {100, 100}}));
    auto third = fixture.put(filletPolyline({{100, 100}, {0, 100}}));
    // The middle piece is selected first, so the order of selection is not the order of the chain.
    fixture.select({second, third, first});
    ASSERT_TRUE(canFillet(canvasContextOf(*fixture.view)));
    const std::optional<CLVDocumentView::GraphicList> chain = orderedFiletGraphics(canvasContextOf(*fixture.view));
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->size(), 3u);
    // Only the middle is checked, since a chain may be listed from either of its ends, and second
    // stands between the others both ways.
    EXPECT_EQ((*chain)[1], second);
    performFillet(canvasContextOf(*fixture.view), filletOfRadius(10));
    ASSERT_EQ(fixture.ours().size(), 1u);
    auto joined = std::dynamic_pointer_cast<CLVBezier>(fixture.ours()[0]);
    ASSERT_TRUE(joined);
    // Two rounded corners, each an arc of curves; the open ends stay where they were.
    EXPECT_GE(curveCount(joined->path()), 2);
    // At least one of these points by the corners must be outside. With radius 10 the upper arc is
    // centred on (90, 10), and (99.5, 0.5) lies about 13.4 from there, beyond the curve.
    EXPECT_FALSE(joined->path().containsPoint({99.5, 0.5}) && joined->path().containsPoint({99.5, 99.5}));
    const Rect bounds = joined->path().bounds();
    // The open ends at x 0 and the straight middle of the second line at x 100 keep the full
    // width, and the two horizontal lines keep the full height.
    EXPECT_NEAR(bounds.width(), 100, 0.01);
    EXPECT_NEAR(bounds.height(), 100, 0.01);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.ours(), (CLVLayer::GraphicList{first, second, third}));
}

TEST(FilletCommands, aChainWhoseEndsNearlyMeetHasItsGapRoundedAndOneUndoTakesAllBack)
{
    CombineFixture fixture;
    auto first = fixture.put(filletPolyline({{100, 100}, {300, 100}}));
    auto second = fixture.put(filletPolyline({{300, 100}, {300, 300}}));
    // Ends within a handle width of the first one's start.
    auto third = fixture.put(filletPolyline({{300, 300}, {102, 102}}));
    // The third path stops 2 points short both ways of where the first starts, a gap of about 2.8,
    // so the ends do not coincide and the fillet has to bridge them.
    fixture.select({first, second, third});
    performFillet(canvasContextOf(*fixture.view), filletOfRadius(10));
    ASSERT_EQ(fixture.ours().size(), 1u);
    auto joined = std::dynamic_pointer_cast<CLVBezier>(fixture.ours()[0]);
    ASSERT_TRUE(joined);
    // Closed, with the corner at the gap rounded as well: three arcs.
    bool closed = false;
    for (Index i = 0; i < joined->path().elementCount(); ++i)
        closed = closed || joined->path().elementAt(i) == PathElement::ClosePath;
    EXPECT_TRUE(closed);
    // Three corners of two curves make 6. If the gap were closed by a straight line instead, there
    // would be 4.
    EXPECT_EQ(curveCount(joined->path()), 6) << "two cubic halves per rounded corner";
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Fillet"));
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.ours(), (CLVLayer::GraphicList{first, second, third}));
    // The first path is back to its own MoveTo and LineTo, with no joined outline left in it.
    EXPECT_EQ(first->path().elementCount(), 2);
}

TEST(FilletCommands, canFilletLooksAtTheFirstTwentyThenAtTheWholeChain)
{
    CombineFixture fixture;
    // Plain paths can be joined by a fillet but fillet no corners of their own.
    const auto plainPath = [&fixture](double y) {
        // A CLVBezier and not the CLVPath that filletPolyline makes. This difference decides
        // whether the graphic fillets corners of its own.
        auto path = std::make_shared<CLVBezier>();
        path->bezPath().moveTo({100, y});
        path->bezPath().lineTo({200, y});
        path->invalidateBounds();
        return fixture.put(std::move(path));
    };
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    // Index 21 is the 22nd graphic, the one kind that fillets its own corners. The lines lie 10
    // apart, from y 0 to 240. Both branches are cast because a conditional needs one common type.
    for (int i = 0; i < 25; ++i)
        graphics.push_back(i == 21 ? std::static_pointer_cast<CLVGraphic>(fixture.put(filletPolyline({{100, 10.0 * i}, {200, 10.0 * i}})))
                                   : std::static_pointer_cast<CLVGraphic>(plainPath(10.0 * i)));
    // Takes the list by reference, so entries replaced further down are picked up by the next
    // call.
    const auto selectAll = [&] {
        fixture.view->selection().clearSelection();
        for (const auto &graphic : graphics)
            fixture.view->selection().selectGraphic(graphic);
    };
    // The 22nd is past the first twenty, but every one can be joined: yes by the chain rule.
    selectAll();
    EXPECT_TRUE(canFillet(canvasContextOf(*fixture.view)));
    // A rectangle fillets its own corners but cannot be joined: past the first twenty, no rule
    // answers yes.
    auto box = fixture.put(combineRectangle({{400, 400}, {50, 50}}));
    graphics[24] = box;
    // The polyline at this place is swapped for a plain path, so the box in the last place is the
    // one graphic left that fillets its own corners.
    graphics[21] = plainPath(500);
    selectAll();
    EXPECT_FALSE(canFillet(canvasContextOf(*fixture.view)));
    // Among the first twenty, one that fillets its own corners is enough.
    graphics[3] = box;
    selectAll();
    EXPECT_TRUE(canFillet(canvasContextOf(*fixture.view)));
    // Nothing selected must answer no, although every member of an empty chain could be said to
    // qualify.
    fixture.view->selection().clearSelection();
    EXPECT_FALSE(canFillet(canvasContextOf(*fixture.view)));
}

TEST(FilletCommands, twoPathsThatCannotJoinBeepAndStay)
{
    CombineFixture fixture;
    // Parallel lines make no corner.
    auto top = fixture.put(filletPolyline({{0, 0}, {100, 0}}));
    auto bottom = fixture.put(filletPolyline({{0, 50}, {100, 50}}));
    fixture.select({top, bottom});
    performFillet(canvasContextOf(*fixture.view), filletOfRadius(10));
    // The same two paths in the same order, and still selected below: a fillet that cannot be made
    // changes nothing.
    EXPECT_EQ(fixture.ours(), (CLVLayer::GraphicList{top, bottom}));
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{top, bottom}));
}

TEST(PathEndCommands, trimEndCutsEachSelectedPathBackToTheCrossingAndUndoes)
{
    CombineFixture fixture;
    auto wall = fixture.put(filletPolyline({{300, 150}, {300, 450}}));
    auto across = fixture.put(filletPolyline({{200, 300}, {340, 300}}));
    const auto endOf = [](const std::shared_ptr<CLVPath> &path) {
        // Room for three points, as many as a curve element has. The polylines end in a line,
        // whose end is the first point, so this helper does not suit a path that ends in a curve.
        Point p[3];
        path->path().elementAt(path->path().elementCount() - 1, p);
        return p[0];
    };

    // Every selected path takes the command: the wall alone is left unselected.
    fixture.select({across});
    ASSERT_TRUE(canExtendOrTrim(canvasContextOf(*fixture.view)));
    trimEnd(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Trim"));
    EXPECT_NEAR(endOf(across).x, 300, 0.01);
    ASSERT_TRUE(fixture.undo());
    EXPECT_NEAR(endOf(across).x, 340, 0.01);

    // The wall served as the edge to cut at without being selected, and its own end has not moved.
    EXPECT_EQ(wall->path().elementPoints(1)[0], (Point{300, 450}));
}

} // namespace
} // namespace velloran::test
