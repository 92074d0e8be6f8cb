// The arranging commands on a drawing's canvas: alignment to the first selected graphic, even
// distribution, make same width, orienting lines and flipping shapes, each with its undo, and
// the shape holding a text that an orient cannot replace.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "canvas/arrange/CanvasAlign.h"
#include "canvas/arrange/CanvasOrient.h"
#include "canvas/commands/ArrangeGeometry.h"
#include "foundation/Angles.h"
#include "model/chart/CLVBrace.h"
#include "model/chart/CLVFlowChartSymbols.h"
#include "model/chart/CLVTrapezoid.h"
#include "model/chart/CLVTriangle.h"
#include "model/graphic/CLVGridRef.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVSquare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velloran::test {
namespace {

// Allowance for rounding where a position comes from computed values, such as thirds or turned
// corners.
constexpr double kArrangeTolerance = 1e-6;

// The bounds are invalidated after the path is set, so that the next reading of them is taken from
// the new path.
std::shared_ptr<CLVRectangle> arrangeRectangle(const Rect &rect)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(rect);
    rectangle->invalidateBounds();
    return rectangle;
}

// The direction is in radians: from (100, 300), direction 0 ends at (200, 300). Tests pass small
// values such as 0.0004 to get lines that are almost parallel.
std::shared_ptr<CLVLine> arrangeLine(Point from, double direction, double length = 100)
{
    auto line = std::make_shared<CLVLine>();
    BezierPath path;
    path.moveTo(from);
    path.lineTo({from.x + length * std::cos(direction), from.y + length * std::sin(direction)});
    line->setBezPath(std::move(path));
    line->invalidateBounds();
    return line;
}

// A path whose quarter turn makes a graphic of another kind, as the arrows of a chart family do.
class ArrangeTurningArrow : public CLVBezier {
public:
    // Specs 3 and 4 are the quarter turns and answer with a new graphic of the base class, leaving
    // this one as it was. Any other spec goes to the base class.
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override
    {
        if (flipSpec != 3 && flipSpec != 4)
            return CLVBezier::flipWithFlipSpec(flipSpec);
        auto turned = std::make_shared<CLVBezier>();
        const Rect r = hiddenBounds();
        BezierPath outline;
        // Width and height change places about the same centre: (100, 400) size 60 by 20 has its
        // centre at (130, 410) and becomes (120, 380) size 20 by 60.
        outline.appendRect({{r.midX() - r.height() / 2, r.midY() - r.width() / 2}, {r.height(), r.width()}});
        turned->setBezPath(std::move(outline));
        turned->invalidateBounds();
        return turned;
    }
};

struct ArrangeFixture : GestureFixture {
    // Hands back the type it was given, so a test can go on using the members of the concrete
    // class. The graphic is added without an undo step.
    template <class Kind>
    std::shared_ptr<Kind> put(std::shared_ptr<Kind> graphic)
    {
        return addGraphicWithoutHistory(*document, std::move(graphic));
    }
    // Selects in the order given, which matters because the first graphic is the reference for
    // aligning and sizing. Dropping the undo actions last means that any step found afterwards
    // came from the command under test.
    void select(std::initializer_list<std::shared_ptr<CLVGraphic>> graphics)
    {
        view->selection().clearSelection();
        for (const auto &graphic : graphics)
            view->selection().selectGraphic(graphic);
        document->undoManager().removeAllActions();
    }
    // Ends the open step first, so that the command's changes are closed into a step before undo
    // is asked for it.
    bool undo()
    {
        endStep();
        return document->undoManager().undo();
    }
    // Place in the bottom-level list of the first layer, or kNotFound once the graphic is no
    // longer there. Tests use it to tell a replaced graphic from one changed in place.
    [[nodiscard]] Index paperIndex(const std::shared_ptr<CLVGraphic> &graphic) const
    {
        return indexInLayer(*document->layers()[0], graphic);
    }
};

// Compares origin and size one by one, so a failure shows which of the four values is off.
void expectBounds(CLVGraphic &graphic, const Rect &expected)
{
    const Rect actual = graphic.hiddenBounds();
    EXPECT_NEAR(actual.minX(), expected.minX(), kArrangeTolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), kArrangeTolerance);
    EXPECT_NEAR(actual.width(), expected.width(), kArrangeTolerance);
    EXPECT_NEAR(actual.height(), expected.height(), kArrangeTolerance);
}

TEST(ArrangeCommands, alignFollowsTheFirstSelectedAndTooFewNamesNoStep)
{
    ArrangeFixture fixture;
    auto a = fixture.put(arrangeRectangle({{100, 300}, {40, 30}}));
    auto b = fixture.put(arrangeRectangle({{60, 380}, {20, 20}}));

    // One graphic is only the reference, with nothing to align to it. The command must then leave
    // neither a step nor a name.
    fixture.select({a});
    alignLeftEdges(canvasContextOf(*fixture.view));
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
    EXPECT_TRUE(fixture.undoName().isEmpty());

    // Selected B first: A moves to B's left edge, not the other way.
    fixture.select({b, a});
    alignLeftEdges(canvasContextOf(*fixture.view));
    expectBounds(*a, {{60, 300}, {40, 30}});
    expectBounds(*b, {{60, 380}, {20, 20}});
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Align Left Edges"));
    // Aligning keeps both the selection and its order, so B would still be the reference for a
    // following command.
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{b, a}));
    ASSERT_TRUE(fixture.undo());
    expectBounds(*a, {{100, 300}, {40, 30}});

    fixture.select({b, a});
    alignCenters(canvasContextOf(*fixture.view));
    // B spans x 60 to 80 and y 380 to 400, so its centre is (70, 390), and A takes both
    // coordinates.
    EXPECT_NEAR(a->hiddenBounds().midX(), 70, kArrangeTolerance);
    EXPECT_NEAR(a->hiddenBounds().midY(), 390, kArrangeTolerance);

    // A move-locked graphic stays where it is.
    ArrangeFixture::setMoveLock(*a);
    fixture.select({b, a});
    alignBottomEdges(canvasContextOf(*fixture.view));
    // B's bottom edge is at 400. Had A, 30 high, been moved there, its centre would be at 385; the
    // unchanged 390 shows that the lock held.
    EXPECT_NEAR(a->hiddenBounds().midY(), 390, kArrangeTolerance);
}

TEST(ArrangeCommands, distributeSpacesEvenlyCountsLockedGraphicsAndNamesNoStep)
{
    ArrangeFixture fixture;
    auto left = fixture.put(arrangeRectangle({{0, 300}, {20, 20}}));
    auto middle = fixture.put(arrangeRectangle({{10, 340}, {20, 20}}));
    auto right = fixture.put(arrangeRectangle({{100, 380}, {20, 20}}));

    // Selected in any order: the sort by left edge decides.
    fixture.select({right, middle, left});
    distributeLeftEdges(canvasContextOf(*fixture.view));
    // The outermost left edges, 0 and 100, stay, and the one between goes from 10 to their middle
    // at 50.
    EXPECT_NEAR(middle->hiddenBounds().minX(), 50, kArrangeTolerance);
    EXPECT_NEAR(left->hiddenBounds().minX(), 0, kArrangeTolerance);
    EXPECT_NEAR(right->hiddenBounds().minX(), 100, kArrangeTolerance);
    EXPECT_NEAR(middle->hiddenBounds().minY(), 340, kArrangeTolerance);
    EXPECT_TRUE(fixture.document->undoManager().canUndo());
    // The change can be undone although the step carries no name, so an empty name does not prove
    // that nothing was recorded.
    EXPECT_TRUE(fixture.undoName().isEmpty());
    ASSERT_TRUE(fixture.undo());
    EXPECT_NEAR(middle->hiddenBounds().minX(), 10, kArrangeTolerance);

    // Two graphics are too few.
    fixture.select({left, middle});
    distributeLeftEdges(canvasContextOf(*fixture.view));
    EXPECT_FALSE(fixture.document->undoManager().canUndo());

    // A locked outer graphic counts at its place: with the right one locked at 100 and a fourth
    // at 40, the inner ones go to 100/3 and 200/3.
    auto fourth = fixture.put(arrangeRectangle({{40, 420}, {20, 20}}));
    // The sorted left edges are 0, 10, 40 and 100. Three equal gaps of 100/3 lie between them,
    // whether or not the last graphic can move.
    ArrangeFixture::setMoveLock(*right);
    fixture.select({left, middle, right, fourth});
    distributeLeftEdges(canvasContextOf(*fixture.view));
    EXPECT_NEAR(middle->hiddenBounds().minX(), 100.0 / 3, kArrangeTolerance);
    EXPECT_NEAR(fourth->hiddenBounds().minX(), 200.0 / 3, kArrangeTolerance);
    EXPECT_NEAR(right->hiddenBounds().minX(), 100, kArrangeTolerance);
}

TEST(ArrangeCommands, chainPutsEachTopBelowThePreviousBottom)
{
    ArrangeFixture fixture;
    auto first = fixture.put(arrangeRectangle({{0, 300}, {20, 20}}));
    auto second = fixture.put(arrangeRectangle({{50, 400}, {20, 30}}));
    auto third = fixture.put(arrangeRectangle({{80, 340}, {20, 10}}));
    // Selected out of order on purpose: the tops 300, 340 and 400 must decide the chain, which
    // runs first, third, second.
    fixture.select({second, first, third});
    distributeRightToLeft(canvasContextOf(*fixture.view), false, true, 0, 5, kChainSortTops);
    expectBounds(*first, {{0, 300}, {20, 20}});
    // The first bottom is 320 and the gap 5, so this top goes to 325. It is 10 high and ends at
    // 335, which puts the second graphic's top at 340. The x positions stay as they were.
    expectBounds(*third, {{80, 325}, {20, 10}});
    expectBounds(*second, {{50, 340}, {20, 30}});
}

TEST(ArrangeCommands, sameWidthScalesAUniformOnlyGraphicsHeightToo)
{
    ArrangeFixture fixture;
    auto reference = fixture.put(arrangeRectangle({{100, 300}, {80, 20}}));
    auto rectangle = fixture.put(arrangeRectangle({{100, 400}, {40, 30}}));
    // Built by hand because the helper makes plain rectangles, and this test needs the class that
    // can only scale uniformly.
    auto square = std::make_shared<CLVSquare>();
    square->bezCreateWithRect({{200, 400}, {40, 40}});
    square->invalidateBounds();
    fixture.put(square);

    fixture.select({reference, rectangle, square});
    makeSameWidth(canvasContextOf(*fixture.view));
    // About each centre: the rectangle only widens, the square grows both ways.
    expectBounds(*rectangle, {{80, 400}, {80, 30}});
    // The square doubles about its centre (220, 420), from 40 to 80 both ways, so its origin moves
    // to (180, 380). The rectangle keeps its height of 30 and widens about x = 120.
    expectBounds(*square, {{180, 380}, {80, 80}});
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Make Same Width"));
    // A single undo must bring back both graphics, since they were scaled in one step.
    ASSERT_TRUE(fixture.undo());
    expectBounds(*rectangle, {{100, 400}, {40, 30}});
    expectBounds(*square, {{200, 400}, {40, 40}});
}

TEST(ArrangeCommands, naturalSizeSwapsThePropertiesAndUndoAndRedoAlternateThem)
{
    ArrangeFixture fixture;
    auto rectangle = fixture.put(arrangeRectangle({{100, 400}, {60, 20}}));
    // With nothing selected the command must not leave an empty step behind.
    fixture.select({});
    makeNaturalSize(canvasContextOf(*fixture.view));
    EXPECT_FALSE(fixture.document->undoManager().canUndo());

    fixture.select({rectangle});
    makeNaturalSize(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Make Natural Size"));
    // The width comes down to the height of 20, and the origin stays at (100, 400).
    expectBounds(*rectangle, {{100, 400}, {20, 20}});
    ASSERT_TRUE(fixture.undo());
    expectBounds(*rectangle, {{100, 400}, {60, 20}});
    // Redo must give the natural size again after undo has put the old one back, so each direction
    // has to store what it replaces.
    ASSERT_TRUE(fixture.document->undoManager().redo());
    expectBounds(*rectangle, {{100, 400}, {20, 20}});
}

TEST(ArrangeCommands, makeParallelTurnsTheLinesThatDifferAndDeselectsThoseAlreadyParallel)
{
    ArrangeFixture fixture;
    auto reference = fixture.put(arrangeLine({100, 300}, 0));
    auto turning = fixture.put(arrangeLine({100, 400}, 1.0));
    // At 0.0004 radians this line is within the command's tolerance and counts as parallel
    // already, while the one at 1.0 must turn.
    auto parallel = fixture.put(arrangeLine({100, 500}, 0.0004));
    // Pivot and index are read before the command, because the turned line is a new object and the
    // old one leaves the drawing.
    const Point pivot = turning->referencePointGraphic();
    const Index turningIndex = fixture.paperIndex(turning);

    fixture.select({reference, turning, parallel});
    orientRelativeCommand(canvasContextOf(*fixture.view), 0, "Make Parallel");
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Make Parallel"));

    // The turned line took the old one's place; the parallel one stayed and is deselected.
    const auto &paper = fixture.document->layers()[0]->graphics();
    // Looked up by the old index: the replacement must have the same place in the stacking order,
    // not be added on top.
    const std::shared_ptr<CLVGraphic> turned = paper[static_cast<std::size_t>(turningIndex)];
    ASSERT_NE(turned, turning);
    EXPECT_EQ(fixture.paperIndex(turning), kNotFound);
    EXPECT_TRUE(anglesWithinTolerance(turned->orientationGraphic(), 0, 1e-9)) << turned->orientationGraphic();
    EXPECT_NEAR(turned->referencePointGraphic().x, pivot.x, 1e-6);
    EXPECT_NEAR(turned->referencePointGraphic().y, pivot.y, 1e-6);
    // The new line stands in the selection where the old one stood, and the line that was already
    // parallel has dropped out.
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{reference, turned}));
    EXPECT_NE(fixture.paperIndex(parallel), kNotFound);
    // Left at its own small angle: being within tolerance means it is not touched, not that it is
    // straightened to 0.
    EXPECT_NEAR(parallel->orientationGraphic(), 0.0004, 1e-12);

    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.paperIndex(turning), turningIndex);
    EXPECT_EQ(fixture.paperIndex(turned), kNotFound);
    // Undo puts the old object back in the drawing, and its own direction was never changed.
    EXPECT_NEAR(turning->orientationGraphic(), 1.0, 1e-12);
}

TEST(ArrangeCommands, orientEnablersAnswerNoWhenNothingWouldTurn)
{
    ArrangeFixture fixture;
    auto reference = fixture.put(arrangeLine({100, 300}, 0));
    // A difference of 0.0005 counts as none, so turning by 0 relative to the reference has nothing
    // to do, while 90 degrees has.
    auto other = fixture.put(arrangeLine({100, 400}, 0.0005));
    fixture.select({reference, other});
    EXPECT_FALSE(canEnableOrientRelativeDegrees(canvasContextOf(*fixture.view), 0));
    EXPECT_TRUE(canEnableOrientRelativeDegrees(canvasContextOf(*fixture.view), 90));
    EXPECT_TRUE(canEnableOrientAbsoluteDegrees(canvasContextOf(*fixture.view), 90));
    // With the reference alone there is no second graphic to turn, so even 90 degrees is refused.
    fixture.select({reference});
    EXPECT_FALSE(canEnableOrientRelativeDegrees(canvasContextOf(*fixture.view), 90));
    // A graphic that can neither flip nor rotate keeps the orient commands off.
    fixture.select({reference, fixture.top});
    EXPECT_FALSE(selectedGraphicsCanOrientRelative(canvasContextOf(*fixture.view)));
}

TEST(ArrangeCommands, perpendicularTurnsARectangleByAFlipAndMovesItsCentreAboutThePivot)
{
    ArrangeFixture fixture;
    auto reference = fixture.put(arrangeLine({100, 300}, 0));
    auto rectangle = fixture.put(arrangeRectangle({{100, 400}, {60, 20}}));
    fixture.select({reference, rectangle});
    orientRelativeCommand(canvasContextOf(*fixture.view), 90, "Make Perpendicular CW");
    // The result is read from the selection, since the command may have put another object in the
    // rectangle's place.
    const auto selected = fixture.selection();
    ASSERT_EQ(selected.size(), 2u);
    // Its class is kept: a quarter-turn flip, about its own centre (the pivot).
    ASSERT_NE(dynamic_cast<CLVRectangle *>(selected[1].get()), nullptr);
    // The centre (130, 410) stays while 60 by 20 becomes 20 by 60, which gives the origin (120,
    // 380).
    expectBounds(*selected[1], {{120, 380}, {20, 60}});
    ASSERT_TRUE(fixture.undo());
    EXPECT_NE(fixture.paperIndex(rectangle), kNotFound);
    expectBounds(*rectangle, {{100, 400}, {60, 20}});
}

TEST(ArrangeCommands, flip90ClockwiseTurnsCarriesTheGridReferenceAndUndoes)
{
    ArrangeFixture fixture;
    auto rectangle = fixture.put(arrangeRectangle({{100, 400}, {60, 20}}));
    // A reference off the centre is chosen because a turn has to carry it to another corner; one
    // at the centre would show nothing.
    rectangle->setGridRef(std::make_shared<const CLVGridRef>(GridRefPosition::TopLeft, Point{}));
    fixture.select({rectangle});
    ASSERT_TRUE(allGraphicsAcceptFlipSpec(canvasContextOf(*fixture.view), 3));
    flipCommand(canvasContextOf(*fixture.view), 3);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Flip 90 CW"));
    // Read through the same pointer as before: this flip changes the rectangle in place and makes
    // no new object.
    expectBounds(*rectangle, {{120, 380}, {20, 60}});
    // Turning clockwise takes the top left corner to the top right. The reference has to follow,
    // or it would point at another corner of the shape than before.
    EXPECT_EQ(rectangle->gridRef()->gridRefPosition(), GridRefPosition::TopRight);
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{rectangle}));
    ASSERT_TRUE(fixture.undo());
    expectBounds(*rectangle, {{100, 400}, {60, 20}});
    EXPECT_EQ(rectangle->gridRef()->gridRefPosition(), GridRefPosition::TopLeft);
    ASSERT_TRUE(fixture.document->undoManager().redo());
    expectBounds(*rectangle, {{120, 380}, {20, 60}});
}

TEST(ArrangeCommands, undoOfAClassChangingFlipBringsBackTheGraphic)
{
    ArrangeFixture fixture;
    auto arrow = std::make_shared<ArrangeTurningArrow>();
    BezierPath outline;
    outline.appendRect({{100, 400}, {60, 20}});
    arrow->setBezPath(std::move(outline));
    arrow->invalidateBounds();
    fixture.put(arrow);
    // Kept for both directions: the turned graphic must take this place, and undo must return the
    // arrow to it.
    const Index index = fixture.paperIndex(arrow);
    fixture.select({arrow});
    flipCommand(canvasContextOf(*fixture.view), 3);
    ASSERT_EQ(fixture.selection().size(), 1u);
    const std::shared_ptr<CLVGraphic> turned = fixture.selection().front();
    EXPECT_NE(turned, arrow);
    // The pair of checks shows a true exchange: the new graphic is at the old place and the arrow
    // is gone from the layer, not left beside it.
    EXPECT_EQ(fixture.paperIndex(turned), index);
    EXPECT_EQ(fixture.paperIndex(arrow), kNotFound);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.paperIndex(arrow), index);
    EXPECT_EQ(fixture.paperIndex(turned), kNotFound);
    expectBounds(*arrow, {{100, 400}, {60, 20}});
}

// A graphic holding linked text refuses to be replaced by its turned copies: it stays in its
// place and selected, and nothing that never entered the drawing is selected.
TEST(ArrangeCommands, anOrientThatTheDrawingRefusesKeepsTheGraphicSelectedInItsPlace)
{
    ArrangeFixture fixture;
    auto reference = fixture.put(arrangeLine({100, 300}, 0));
    auto holder = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.appendRect({{300, 300}, {60, 20}});
    holder->setBezPath(std::move(outline));
    holder->invalidateBounds();
    fixture.put(holder);
    auto text = fixture.put(makeCanvasGraphic<CanvasTestTextArea>({{305, 305}, {50, 10}}));
    // The link is made from both sides: the text names its holder by pointer and tag, and the
    // holder registers the text. The assertion below makes sure the link stands, because without
    // it the orient would not be refused and the test would prove nothing.
    text->setContainingGraphicO(holder);
    text->setContainingGraphicTagString(holder->graphicTagString());
    holder->registerConnectionFromGraphic(text);
    ASSERT_EQ(holder->textContained(), text);
    const Index index = fixture.paperIndex(holder);

    fixture.select({reference, holder});
    // The helper answers in radians and the command takes degrees, hence the factor 180 / pi.
    orientRelativeCommand(canvasContextOf(*fixture.view), canvasRadiansForCounterClockwiseDegrees(30) * 180 / kPi, "Orient Relative 30");
    EXPECT_EQ(fixture.paperIndex(holder), index);
    EXPECT_NEAR(holder->orientationGraphic(), 0, 1e-12);
    const auto selected = fixture.selection();
    EXPECT_EQ(selected, (CLVDocumentView::GraphicList{reference, holder}));
    // A graphic that never entered the drawing has no layer, so this would catch a turned copy
    // selected by mistake.
    for (const auto &graphic : selected)
        EXPECT_NE(graphic->graphicLayer(), nullptr);
}

TEST(ArrangeCommands, naturalSizeGivesChartShapesTheirDefaultsOrTheirNaturalFrame)
{
    ArrangeFixture fixture;
    auto trapezoid = std::make_shared<CLVDownTrapezoid>();
    // The lean is set before the outline is made, so that the outline is drawn with it.
    trapezoid->setLeanWidthFraction(0.4);
    trapezoid->bezCreateWithRect({{100, 400}, {100, 40}});
    trapezoid->invalidateBounds();
    fixture.put(trapezoid);
    fixture.select({trapezoid});
    makeNaturalSize(canvasContextOf(*fixture.view));
    // Only the lean returns to its default of 0.25; the frame of 100 by 40 is kept.
    EXPECT_EQ(trapezoid->leanWidthFraction(), 0.25);
    expectBounds(*trapezoid, {{100, 400}, {100, 40}});
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(trapezoid->leanWidthFraction(), 0.4);
    // Knob 9 lies at 100 + 0.4 * 100 = 140 on the edge y = 440. This shows that undo redraws the
    // outline as well and does not only put back the fraction.
    EXPECT_EQ(trapezoid->pointForKnob(9), (Point{140, 440}));

    // A triangle takes an equilateral height on its base; the tip is no natural property.
    auto triangle = std::make_shared<CLVTriangleDown>();
    triangle->setTriangleTipFraction(0.3);
    triangle->bezCreateWithRect({{0, 0}, {100, 60}});
    triangle->invalidateBounds();
    fixture.put(triangle);
    fixture.select({triangle});
    makeNaturalSize(canvasContextOf(*fixture.view));
    // The natural frame goes through its text at the archive precision.
    EXPECT_NEAR(triangle->hiddenBounds().height(), 86.60254037844386, 1e-9);
    EXPECT_EQ(triangle->triangleTipFraction(), 0.3);
    ASSERT_TRUE(fixture.undo());
    expectBounds(*triangle, {{0, 0}, {100, 60}});
}

TEST(ArrangeCommands, naturalSizeOfBracesAndFlowChartSymbolsWithUndo)
{
    ArrangeFixture fixture;
    // A brace takes back its tip and side; its radius is no natural property.
    auto brace = std::make_shared<CLVDownBrace>();
    brace->setTipBraceFraction(0.3);
    brace->setApproachBraceFraction(0.7);
    // Given a value of its own so the later check can tell that the command left the radius alone.
    brace->setRadiusBraceFraction(0.05);
    brace->bezCreateWithRect({{100, 400}, {200, 100}});
    brace->invalidateBounds();
    // A paper takes a height of 22/17 of its width, a folder 17/22; a bow tie its default dip.
    auto paper = std::make_shared<CLVPaperChart>();
    paper->bezCreateWithRect({{0, 0}, {170, 40}});
    paper->invalidateBounds();
    auto bowTie = std::make_shared<CLVBowTie>();
    bowTie->setDownBowtieChartFraction(0.9);
    bowTie->setOverBowtieChartFraction(0.4);
    bowTie->bezCreateWithRect({{400, 0}, {100, 60}});
    bowTie->invalidateBounds();
    for (const auto &shape : std::vector<std::shared_ptr<CLVGraphic>>{brace, paper, bowTie})
        fixture.put(shape);
    // Three classes in one selection, so a single step has to hold a different kind of change for
    // each of them.
    fixture.select({brace, paper, bowTie});
    makeNaturalSize(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Make Natural Size"));
    EXPECT_EQ(brace->tipBraceFraction(), 0.5);
    EXPECT_EQ(brace->approachBraceFraction(), 0.9);
    EXPECT_EQ(brace->radiusBraceFraction(), 0.05);
    expectBounds(*brace, {{100, 400}, {200, 100}});
    // The width of 170 stays and the height becomes 170 * 22 / 17 = 220.
    EXPECT_NEAR(paper->hiddenBounds().height(), 220, 1e-9);
    EXPECT_EQ(bowTie->downBowtieChartFraction(), 0.5);
    EXPECT_EQ(bowTie->overBowtieChartFraction(), 0);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(brace->tipBraceFraction(), 0.3);
    EXPECT_EQ(brace->approachBraceFraction(), 0.7);
    // With the tip back at 0.3, knob 9 lies at 100 + 0.3 * 200 = 160 on the edge y = 500, so the
    // outline was restored along with the fractions.
    EXPECT_EQ(brace->pointForKnob(9), (Point{160, 500}));
    expectBounds(*paper, {{0, 0}, {170, 40}});
    EXPECT_EQ(bowTie->downBowtieChartFraction(), 0.9);

    // No flow-chart symbol flips; a brace refuses the mirror along its length only.
    fixture.select({bowTie});
    for (int spec = 1; spec <= 5; ++spec)
        EXPECT_FALSE(allGraphicsAcceptFlipSpec(canvasContextOf(*fixture.view), spec)) << spec;
    fixture.select({brace});
    EXPECT_FALSE(allGraphicsAcceptFlipSpec(canvasContextOf(*fixture.view), 1));
    EXPECT_TRUE(allGraphicsAcceptFlipSpec(canvasContextOf(*fixture.view), 3));
}

TEST(ArrangeCommands, aChartShapeFlipReplacesItAndARefusedFlipIsOffered)
{
    ArrangeFixture fixture;
    auto trapezoid = std::make_shared<CLVDownTrapezoid>();
    trapezoid->setLeanWidthFraction(0.3);
    trapezoid->bezCreateWithRect({{100, 400}, {100, 40}});
    trapezoid->invalidateBounds();
    fixture.put(trapezoid);
    fixture.select({trapezoid});
    // The flip puts another object here, so the place is noted first and the result is looked up
    // by it.
    const Index place = fixture.paperIndex(trapezoid);
    // For this trapezoid spec 1 is refused and spec 2 accepted.
    EXPECT_FALSE(allGraphicsAcceptFlipSpec(canvasContextOf(*fixture.view), 1));
    ASSERT_TRUE(allGraphicsAcceptFlipSpec(canvasContextOf(*fixture.view), 2));
    flipCommand(canvasContextOf(*fixture.view), 2);
    const std::shared_ptr<CLVGraphic> flipped = fixture.document->layers()[0]->graphics()[std::size_t(place)];
    EXPECT_EQ(flipped->graphicClass().className(), QStringLiteral("CLVUpTrapezoid"));
    // The lean of 0.3 is carried over to the new class: knob 9 is at 100 + 0.3 * 100 = 130, now on
    // the edge y = 400 where it would have been on y = 440 before.
    EXPECT_EQ(flipped->pointForKnob(9), (Point{130, 400}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Flip Vertical"));
    ASSERT_TRUE(fixture.undo());
    // Undo brings back the very same object, not an equal copy, so pointers held elsewhere stay
    // valid.
    EXPECT_EQ(fixture.document->layers()[0]->graphics()[std::size_t(place)], trapezoid);
    EXPECT_EQ(fixture.paperIndex(flipped), kNotFound);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// The canvas goes with its window while the drawing and its history stay (another window of the
// drawing, the automation interface): a step the canvas recorded undoes what belongs to the
// drawing and leaves out what belonged to the canvas, which no longer answers.
TEST(ArrangeCommands, aStepUndoneAfterItsCanvasClosedMovesBackWithoutTheCanvas)
{
    // Built by hand without the fixture, because the controller and its view must go while the
    // document and its history live on.
    auto document = std::make_shared<CLVDocument>();
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerState(LayerState::Active);
    layer->setLayerLoaded(true);
    document->setLayers({layer});
    document->setActiveLayer(layer.get());
    auto controller = std::make_unique<CLVDocumentController>(document.get());
    CLVDocumentView &view = *controller->documentView();
    auto reference = addGraphicWithoutHistory(*document, arrangeRectangle({{100, 100}, {80, 20}}));
    auto other = addGraphicWithoutHistory(*document, arrangeRectangle({{300, 200}, {40, 20}}));
    view.selection().selectGraphic(reference);
    view.selection().selectGraphic(other);
    // Leaves only the two commands below in the history, so that one undo concerns nothing else.
    document->undoManager().removeAllActions();

    CanvasContext &canvas = canvasContextOf(view);
    // A weak reference does not keep the canvas alive, and it can be asked after the canvas has
    // gone.
    const std::weak_ptr<CanvasContext> alive = canvas.weakReference();
    // The second rectangle, 40 wide about x = 320, becomes 80 wide and starts at 280. Aligning
    // then moves it to 100.
    makeSameWidth(canvas);
    alignLeftEdges(canvas);
    // Closes the group after both commands, so that the single undo below covers them together.
    document->undoManager().closeEventGroup();
    expectBounds(*other, {{100, 200}, {80, 20}});

    // The view goes with its controller, and the canvas with the view. This has to come before the
    // undo, or the scaling could still be taken back.
    controller.reset();
    EXPECT_TRUE(alive.expired());
    ASSERT_TRUE(document->undoManager().undo());
    // The move is the drawing's and comes back; the scaling was the canvas's and went with it.
    expectBounds(*other, {{280, 200}, {80, 20}});
}
} // namespace
} // namespace velloran::test
