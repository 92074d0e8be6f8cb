// Conversions of the selection between graphic kinds: each accepting graphic becomes the target
// at its own place, a refusing one stays unselected, a contained text follows its shape, Repeat
// converts again without naming a step, one undo restores everything, and the path-reshaping
// passes take only the graphics they concern.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/roles/CanvasModelRoles.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/commands/CanvasConversions.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace velloran::test {
namespace {

// Keeps each offer in the order it came, so a test can check both what was offered and that
// nothing was offered twice. In an entry, 0 is the action, 1 the enabler and 2 the menu name.
struct ConversionRecordingRepeatHost : CanvasRepeatHost {
    void offerCommandRepeat(const QString &action, const QString &enabler, const QString &menuName) override
    {
        offers.push_back({action, enabler, menuName});
    }
    std::vector<std::array<QString, 3>> offers;
};

// The program's memory of the last conversion, made before the canvas that is handed it.
struct LastConversionHeld {
    LastConversion lastConversion;
    // The services carry a plain pointer to the member above, so this object has to outlive the
    // canvas that receives them.
    [[nodiscard]] CanvasServices servicesWithLastConversion()
    {
        CanvasServices services;
        services.lastConversion = &lastConversion;
        return services;
    }
};

// The order of the bases matters: they are built left to right, so lastConversion exists before
// GestureFixture's constructor receives a pointer to it, and it is destroyed after the canvas.
// With the two swapped, the call in the initializer would run on a base not yet built.
struct ConversionFixture : LastConversionHeld, GestureFixture {
    ConversionFixture() : GestureFixture(servicesWithLastConversion()) { view->setRepeatHost(&repeats); }
    // Members are destroyed before the bases, so repeats goes while the view is still alive;
    // unhooking it here keeps the view from holding a dangling pointer.
    ~ConversionFixture() { view->setRepeatHost(nullptr); }
    // Adds the graphic without history and then shapes it. The rect is an origin and a size, so
    // {{100, 100}, {80, 40}} reaches to (180, 140).
    std::shared_ptr<CLVRectangle> rectangle(const Rect &rect)
    {
        auto made = addGraphicWithoutHistory(*document, std::make_shared<CLVRectangle>());
        made->bezCreateWithRect(rect);
        made->invalidateBounds();
        return made;
    }
    // Draws one unbroken run of straight lines: the first point becomes a MoveTo and each later
    // one a LineTo, so three points give three elements and two segments. Tests that need curves
    // or several pieces set their own path instead.
    std::shared_ptr<CLVBezier> bezier(std::initializer_list<Point> points)
    {
        BezierPath path;
        bool first = true;
        for (const Point point : points) {
            if (first)
                path.moveTo(point);
            else
                path.lineTo(point);
            first = false;
        }
        auto made = addGraphicWithoutHistory(*document, std::make_shared<CLVBezier>());
        made->setBezPath(std::move(path));
        made->invalidateBounds();
        return made;
    }
    // Replaces the selection, keeping the order given, and then empties the undo history. Setup
    // therefore has to come before this call, and the next undo can only take back what the
    // command under test did.
    void select(const CLVDocumentView::GraphicList &graphics)
    {
        view->selection().clearSelection();
        for (const auto &graphic : graphics)
            view->selection().selectGraphic(graphic);
        document->undoManager().removeAllActions();
    }
    // The paper's graphics above the fixture's own.
    [[nodiscard]] CLVLayer::GraphicList paper() const
    {
        // Returns a copy without the leading fixtureCount graphics, so index 0 is the first
        // graphic the test itself added. Because it is a copy, a list taken before a command can
        // be compared with the one after it.
        const auto &all = document->layers()[0]->graphics();
        return {all.begin() + std::ptrdiff_t(fixtureCount), all.end()};
    }
    // The same numbering as paper(). The graphic has to be in the layer, since the subtraction is
    // applied to whatever the lookup returns.
    [[nodiscard]] Index paperIndex(const std::shared_ptr<CLVGraphic> &graphic) const
    {
        return indexInLayer(*document->layers()[0], graphic) - Index(fixtureCount);
    }
    [[nodiscard]] bool isSelected(const CLVGraphic &graphic) const
    {
        const auto &selection = view->selection().selectedGraphics();
        return std::any_of(selection.begin(), selection.end(), [&](const auto &each) { return each.get() == &graphic; });
    }
    // Ends the current step first, so that the command's changes stand as one closed step when the
    // undo runs.
    bool undo()
    {
        endStep();
        return document->undoManager().undo();
    }

    ConversionRecordingRepeatHost repeats;
    // Set when the fixture is built, after GestureFixture and before any test graphic, so it
    // counts just what the base put on the first layer.
    std::size_t fixtureCount = document->layers()[0]->graphics().size();
};

// Returns a reference, so a failed lookup needs something to refer to: the failure is recorded
// with the name and the base graphic class stands in, and the test goes on instead of following a
// null pointer.
const CLVGraphicClass &classNamed(const char *name)
{
    const CLVGraphicClass *found = graphicClassNamed(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : CLVGraphic::staticGraphicClass();
}

TEST(ConversionCommands, acceptingGraphicsBecomeTheTargetInPlaceAndRefusingOnesStayUnselected)
{
    struct Case {
        const char *target;
        bool rectangleAccepts;
        bool lineAccepts;
    };
    // Each target against a rectangle and an open two-point Bezier, both between two others.
    const Case cases[] = {
        {"CLVOval", true, false},
        // A Bezier drawn with lines becomes one drawn with curves.
        {"CLVBezier", true, true},
        {"CLVRotatedRect", true, false},
        {"CLVPath", true, true},
    };
    // A new fixture for each row, so the undo name, the last conversion and the count of offers
    // belong to that row's conversion alone.
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.target);
        ConversionFixture fixture;
        auto below = fixture.rectangle({{0, 0}, {10, 10}});
        auto rectangle = fixture.rectangle({{100, 100}, {80, 40}});
        auto open = fixture.bezier({{300, 300}, {400, 300}});
        auto above = fixture.rectangle({{500, 0}, {10, 10}});
        // Selected against their drawing order, so that results placed in selection order would
        // end up in the wrong places.
        fixture.select({open, rectangle});
        const CLVGraphicClass &target = classNamed(entry.target);
        convertSelectedToClass(canvasContextOf(*fixture.view), target, true);

        // An ASSERT, because the lines below index four entries.
        ASSERT_EQ(fixture.paper().size(), 4u);
        EXPECT_EQ(fixture.paper()[0], below);
        EXPECT_EQ(fixture.paper()[3], above);
        const std::shared_ptr<CLVGraphic> second = fixture.paper()[1];
        const std::shared_ptr<CLVGraphic> third = fixture.paper()[2];
        // A changed pointer means the graphic was replaced, the same pointer that it refused. For
        // CLVOval the rectangle at 1 is replaced while the open path at 2 stays the same object.
        EXPECT_EQ(second != rectangle, entry.rectangleAccepts);
        EXPECT_EQ(third != open, entry.lineAccepts);
        if (entry.rectangleAccepts) {
            EXPECT_EQ(&second->graphicClass(), &target);
            // The centre of the old rectangle: 100 + 80 / 2 = 140 and 100 + 40 / 2 = 120. The new
            // graphic may have another outline but has to sit about the same point.
            EXPECT_EQ(second->hiddenBounds().center(), (Point{140, 120}));
        }
        // The converted are selected, the refusing are not.
        EXPECT_EQ(fixture.isSelected(*second), entry.rectangleAccepts);
        EXPECT_EQ(fixture.isSelected(*third), entry.lineAccepts);

        EXPECT_EQ(fixture.undoName(), QStringLiteral("Convert"));
        EXPECT_EQ(fixture.lastConversion.className, QString::fromLatin1(entry.target));
        // One offer for the whole command, even for the targets that convert both graphics.
        ASSERT_EQ(fixture.repeats.offers.size(), 1u);
        EXPECT_EQ(fixture.repeats.offers[0][0], QStringLiteral("repeatConvert:"));
        EXPECT_EQ(fixture.repeats.offers[0][1], QStringLiteral("convertRepeatMenuActionEnabled:"));
        EXPECT_EQ(fixture.repeats.offers[0][2], QStringLiteral("Convert -> ") + target.typeNameForMenu());

        ASSERT_TRUE(fixture.undo());
        // Compared by pointer: the undo brings back the old objects themselves, in their old
        // order, and not copies of them.
        EXPECT_EQ(fixture.paper(), (CLVLayer::GraphicList{below, rectangle, open, above}));
    }
}

TEST(ConversionCommands, aSingleNewGraphicTakesTheOldOnesPlaceAndTheLayerIsNotRenumbered)
{
    ConversionFixture fixture;
    auto below = fixture.rectangle({{0, 0}, {10, 10}});
    auto rectangle = fixture.rectangle({{100, 100}, {80, 40}});
    auto above = fixture.rectangle({{200, 0}, {10, 10}});
    // A mark on the graphic above: only a renumbering of the layer would write over it.
    constexpr Index kMark = 77;
    // Noted before the conversion, because the rectangle leaves its layer during it.
    const Index place = rectangle->graphicLayerIndex();
    above->setGraphicLayerIndex(kMark);
    fixture.select({rectangle});
    convertSelectedToClass(canvasContextOf(*fixture.view), classNamed("CLVOval"), true);
    ASSERT_EQ(fixture.paper().size(), 3u);
    auto oval = std::dynamic_pointer_cast<CLVOval>(fixture.paper()[1]);
    ASSERT_TRUE(oval);
    EXPECT_EQ(oval->graphicLayerIndex(), place);
    // Checked on its own because the next comparison would also pass if both layers were null.
    EXPECT_NE(oval->graphicLayer(), nullptr);
    EXPECT_EQ(oval->graphicLayer(), below->graphicLayer());
    EXPECT_EQ(oval->graphicDocument(), &*fixture.document);
    // The test still holds the rectangle, so it outlives its removal; it must no longer point to
    // the layer it left.
    EXPECT_EQ(rectangle->graphicLayer(), nullptr);
    EXPECT_EQ(fixture.paper()[0], below);
    EXPECT_EQ(fixture.paper()[2], above);
    EXPECT_EQ(above->graphicLayerIndex(), kMark);
    EXPECT_TRUE(fixture.isSelected(*oval));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Convert"));
    // One undo swaps them back, again in place.
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.paper(), (CLVLayer::GraphicList{below, rectangle, above}));
    // The undo has to restore the layer index and the document link of the old graphic, not only
    // its place in the list, and again without touching the mark above it.
    EXPECT_EQ(rectangle->graphicLayerIndex(), place);
    EXPECT_EQ(rectangle->graphicDocument(), &*fixture.document);
    EXPECT_EQ(above->graphicLayerIndex(), kMark);
}

// Runs the two outcomes in one document. A shape that becomes one graphic passes its text on to
// it; a shape that falls into two has no single heir, so the text ends up contained by neither.
TEST(ConversionCommands, containedTextFollowsASingleShapeAndStaysFreeOtherwise)
{
    ConversionFixture fixture;
    auto rectangle = fixture.rectangle({{100, 100}, {80, 40}});
    auto label = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVTextArea>());
    // The text covers the same area as its shape, and its bounds are set by hand and marked valid.
    label->setHiddenBounds({{100, 100}, {80, 40}});
    label->setHiddenBoundsValid(true);
    // Ties the label to the rectangle as its contained text. The label was added after the
    // rectangle and so lies directly above it, the order the converted pair must keep.
    fixture.view->modelRoles().linkIDSForGraphic(rectangle, label);
    auto top = fixture.rectangle({{0, 0}, {10, 10}});
    // The text itself is selected too: it goes with its shape and is not converted again.
    fixture.select({label, rectangle});
    convertSelectedToClass(canvasContextOf(*fixture.view), classNamed("CLVOval"), true);
    ASSERT_EQ(fixture.paper().size(), 3u);
    auto oval = std::dynamic_pointer_cast<CLVOval>(fixture.paper()[0]);
    ASSERT_TRUE(oval);
    const std::shared_ptr<CLVGraphic> text = oval->textContained();
    ASSERT_TRUE(text);
    // The oval gets a new text object rather than the old label, which leaves the label free to
    // come back unchanged on undo.
    EXPECT_NE(text, label);
    EXPECT_EQ(fixture.paper()[1], text);
    EXPECT_EQ(fixture.paper()[2], top);
    // The link has to hold in both directions: the oval names the text and the text names the
    // oval.
    EXPECT_EQ(std::static_pointer_cast<CLVTextArea>(text)->containingGraphic(), oval);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.paper(), (CLVLayer::GraphicList{rectangle, label, top}));
    // Undo must restore the link between the old pair as well as their places.
    EXPECT_EQ(rectangle->textContained(), label);

    // Into two graphics (unjoined pieces) the text stays, free, at the old place.
    auto pieces = fixture.bezier({{300, 300}, {350, 300}});
    // The helper draws a single run only, so the path of two separate pieces replaces its line
    // here.
    pieces->setBezPath([] {
        BezierPath path;
        path.moveTo({300, 300});
        path.lineTo({350, 300});
        path.moveTo({300, 350});
        path.lineTo({350, 350});
        return path;
    }());
    auto pieceLabel = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVTextArea>());
    pieceLabel->setHiddenBounds({{300, 300}, {50, 50}});
    pieceLabel->setHiddenBoundsValid(true);
    fixture.view->modelRoles().linkIDSForGraphic(pieces, pieceLabel);
    // Taken before the conversion, while the path is still in the layer. With rectangle, label and
    // top below it, the index is 3; its two pieces then take 3 and 4, and the freed text is looked
    // for at 5, which makes six graphics.
    const Index at = fixture.paperIndex(pieces);
    fixture.select({pieces});
    convertToUnjoined(canvasContextOf(*fixture.view));
    ASSERT_EQ(fixture.paper().size(), 6u);
    auto freed = std::dynamic_pointer_cast<CLVTextArea>(fixture.paper()[std::size_t(at) + 2]);
    ASSERT_TRUE(freed);
    EXPECT_FALSE(freed->containingGraphic());
    // The two pieces are selected; the freed text is not.
    EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), 2u);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Convert"));
}

TEST(ConversionCommands, repeatConvertsTheNewSelectionWithoutNamingAndOnlyWhileAllCan)
{
    ConversionFixture fixture;
    // Nothing has been converted yet, so there is no class to repeat.
    EXPECT_FALSE(convertRepeatEnabled(canvasContextOf(*fixture.view)));
    auto first = fixture.rectangle({{0, 0}, {50, 20}});
    auto second = fixture.rectangle({{100, 0}, {50, 20}});
    fixture.select({first});
    convertSelectedToClass(canvasContextOf(*fixture.view), classNamed("CLVOval"), true);
    // Closes the first conversion, so the repeat below can't become part of the same step.
    fixture.endStep();

    fixture.select({second});
    EXPECT_TRUE(convertRepeatEnabled(canvasContextOf(*fixture.view)));
    repeatConvert(canvasContextOf(*fixture.view));
    ASSERT_EQ(fixture.paper().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<CLVOval>(fixture.paper()[1]));
    // The selection helper emptied the history, so a name here could only have come from the
    // repeat.
    EXPECT_TRUE(fixture.undoName().isEmpty());
    // The repeat is not offered again.
    EXPECT_EQ(fixture.repeats.offers.size(), 1u);

    // An oval cannot become an oval: Repeat is off while one is selected.
    fixture.select({fixture.paper()[0], fixture.paper()[1]});
    // Repeat needs the whole selection to be convertible, unlike the Convert commands, which turn
    // what they can and leave the rest.
    EXPECT_FALSE(convertRepeatEnabled(canvasContextOf(*fixture.view)));
    // A name that resolves to no class does nothing.
    fixture.lastConversion.className = QStringLiteral("CLVNoSuchKind");
    // The canvas reads the last conversion through the pointer it was given, so the name written
    // above reaches it at once. The oval selected here can still be converted to other kinds; it
    // is the unknown name that turns Repeat off.
    fixture.select({fixture.paper()[0]});
    EXPECT_FALSE(convertRepeatEnabled(canvasContextOf(*fixture.view)));
    const auto before = fixture.paper();
    // Called although it is disabled: the command has to do its own check and leave the layer
    // alone.
    repeatConvert(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.paper(), before);
}

TEST(ConversionCommands, curvesChopOnlyBeziersAndTheRestEndsUnselected)
{
    ConversionFixture fixture;
    auto bezier = fixture.bezier({{0, 0}, {100, 0}, {100, 100}});
    auto rectangle = fixture.rectangle({{200, 0}, {50, 20}});
    fixture.select({bezier, rectangle});
    // One Bezier among the selected is enough to enable the command; the rectangle does not switch
    // it off.
    EXPECT_TRUE(anySelectedCanChopToCurves(canvasContextOf(*fixture.view)));
    convertToCurves(canvasContextOf(*fixture.view));
    // Two segments, two graphics, in the Bezier's place; the rectangle stays and is not selected.
    ASSERT_EQ(fixture.paper().size(), 3u);
    // The Bezier at 0 becomes two graphics at 0 and 1, which pushes the rectangle from 1 to 2.
    EXPECT_EQ(fixture.paper()[2], rectangle);
    EXPECT_FALSE(fixture.isSelected(*rectangle));
    EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), 2u);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Convert"));
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.paper(), (CLVLayer::GraphicList{bezier, rectangle}));
}

TEST(ConversionCommands, hybridTurnsStraightCurvesIntoLines)
{
    ConversionFixture fixture;
    auto bezier = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVBezier>());
    BezierPath path;
    path.moveTo({0, 0});
    // The end point comes first, then the two control points. Here (30, 0) and (60, 0) lie on the
    // line from (0, 0) to (100, 0), so this curve is straight; the next one has its control points
    // out at x = 150 and really bends.
    path.curveTo({100, 0}, {30, 0}, {60, 0});
    path.curveTo({100, 100}, {150, 0}, {150, 100});
    bezier->setBezPath(std::move(path));
    bezier->invalidateBounds();
    fixture.select({bezier});
    convertToHybridPath(canvasContextOf(*fixture.view));
    ASSERT_EQ(fixture.paper().size(), 1u);
    auto hybrid = std::dynamic_pointer_cast<CLVBezier>(fixture.paper()[0]);
    ASSERT_TRUE(hybrid);
    EXPECT_NE(hybrid, bezier);
    const BezierPath &made = hybrid->bezPath();
    // A curve counts as one element, so the path keeps its three: the MoveTo, the straight segment
    // now a LineTo, and the bent one still a CurveTo.
    ASSERT_EQ(made.elementCount(), 3);
    EXPECT_EQ(made.elementAt(1), PathElement::LineTo);
    EXPECT_EQ(made.elementAt(2), PathElement::CurveTo);
}

TEST(ConversionCommands, joinLinesAddDashedLinesBesideAPathOfPieces)
{
    ConversionFixture fixture;
    auto pieces = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVBezier>());
    // Three pieces with two gaps, from 50 to 100 and from 150 to 200, so two joining lines are
    // expected.
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({50, 0});
    path.moveTo({100, 0});
    path.lineTo({150, 0});
    path.moveTo({200, 0});
    path.lineTo({250, 0});
    pieces->setBezPath(std::move(path));
    pieces->invalidateBounds();
    fixture.select({pieces});
    convertToJoinLines(canvasContextOf(*fixture.view));
    ASSERT_EQ(fixture.paper().size(), 3u);
    // The original is kept, unlike in the other conversions: the two new lines go in below it and
    // take the selection, and it moves from index 0 to 2.
    EXPECT_EQ(fixture.paper()[2], pieces);
    EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), 2u);
    EXPECT_FALSE(fixture.isSelected(*pieces));
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST(ConversionCommands, bezierJoinMeltsTheSelectionIntoOneBezierInTheFirstsPlace)
{
    ConversionFixture fixture;
    auto below = fixture.rectangle({{0, 0}, {10, 10}});
    auto rectangle = fixture.rectangle({{100, 100}, {80, 40}});
    auto open = fixture.bezier({{300, 300}, {400, 300}, {400, 400}});
    // Selected with the upper graphic first, yet the result has to take the place of the lowest
    // one, the rectangle's at index 1.
    fixture.select({open, rectangle});
    EXPECT_TRUE(bezierJoinEnabled(canvasContextOf(*fixture.view)));
    convertToBezierJoin(canvasContextOf(*fixture.view));
    ASSERT_EQ(fixture.paper().size(), 2u);
    EXPECT_EQ(fixture.paper()[0], below);
    auto joined = std::dynamic_pointer_cast<CLVBezier>(fixture.paper()[1]);
    ASSERT_TRUE(joined);
    // The cast alone would also accept a class derived from CLVBezier, so the exact class is
    // compared too.
    EXPECT_EQ(&joined->graphicClass(), &CLVBezier::staticGraphicClass());
    // Both outlines: the rectangle's and the open path's pieces.
    const Rect bounds = joined->hiddenBounds();
    // The rectangle begins at x = 100 and the open path ends at x = 400, so these two limits hold
    // only if both outlines went into the result.
    EXPECT_NEAR(bounds.minX(), 100, 1.0);
    EXPECT_NEAR(bounds.maxX(), 400, 1.0);
    EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Joined Bezier"));
    ASSERT_FALSE(fixture.repeats.offers.empty());
    EXPECT_EQ(fixture.repeats.offers.back()[0], QStringLiteral("convertToBezierJoin:"));

    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.paper(), (CLVLayer::GraphicList{below, rectangle, open}));
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// A path drawn with a line of the width given (none when zero), filled with nothing.
void strokeWith(CLVGraphic &graphic, double width)
{
    // Starts from the graphic's present style if it has one, so that only the line and the fill
    // change. The edited copy is then set as a new constant style, and the old one is not altered.
    CLVMutableGraphicStyle style = graphic.graphicStyle() ? CLVMutableGraphicStyle(*graphic.graphicStyle())
                                                          : CLVMutableGraphicStyle();
    style.setDrawsLine(width > 0);
    style.setLineWidth(width);
    style.setDrawsFill(false);
    graphic.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
}

TEST(ConversionCommands, filledShapesReplaceStrokesPieceByPieceAndRefusingGraphicsStayUnselected)
{
    struct Case {
        const char *name;
        double lineWidth;
        bool twoPieces;
        std::size_t shapes; // 0: the graphic refuses and stays
    };
    const Case cases[] = {
        {"an open path", 10, false, 1},
        // A path of two pieces outlines each piece on its own.
        {"a path of two pieces", 10, true, 2},
        // A path whose line is off has no stroke to outline.
        {"a path without a line", 0, false, 0},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        ConversionFixture fixture;
        auto below = fixture.rectangle({{0, 0}, {10, 10}});
        auto path = fixture.bezier({{100, 100}, {200, 100}});
        if (entry.twoPieces) {
            BezierPath pieces;
            pieces.moveTo({100, 100});
            pieces.lineTo({200, 100});
            pieces.moveTo({100, 200});
            pieces.lineTo({150, 200});
            pieces.lineTo({200, 200});
            path->setBezPath(std::move(pieces));
            path->invalidateBounds();
        }
        strokeWith(*path, entry.lineWidth);
        auto above = fixture.rectangle({{500, 0}, {10, 10}});
        // The upper rectangle has no line and so refuses in each row. That leaves the path alone
        // to decide whether the command is enabled.
        strokeWith(*above, 0);
        fixture.select({path, above});
        EXPECT_EQ(anySelectedCanConvertToFilledShape(canvasContextOf(*fixture.view)), entry.shapes > 0);
        convertToFilledShape(canvasContextOf(*fixture.view));

        const auto paper = fixture.paper();
        // The two rectangles plus what stands in the path's place: one graphic if it refuses or
        // gives one shape, two if it gives two. The max keeps the count at 3 when no shape is
        // expected, because the path itself stays.
        ASSERT_EQ(paper.size(), 2 + std::max<std::size_t>(entry.shapes, 1));
        EXPECT_EQ(paper.front(), below);
        EXPECT_EQ(paper.back(), above);
        EXPECT_FALSE(fixture.isSelected(*above));
        // Nothing was converted, so there is no undo name and nothing to undo; the remaining
        // checks are skipped.
        if (entry.shapes == 0) {
            EXPECT_EQ(paper[1], path);
            EXPECT_FALSE(fixture.isSelected(*path));
            EXPECT_TRUE(fixture.undoName().isEmpty());
            continue;
        }
        EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), entry.shapes);
        for (std::size_t k = 0; k < entry.shapes; ++k) {
            const std::shared_ptr<CLVGraphic> &shape = paper[1 + k];
            EXPECT_TRUE(fixture.isSelected(*shape));
            ASSERT_TRUE(shape->graphicStyle());
            // The stroke has become an area: it is filled and has no line of its own, or it would
            // be drawn wider than the line it replaces.
            EXPECT_TRUE(shape->graphicStyle()->drawsFill());
            EXPECT_FALSE(shape->graphicStyle()->drawsLine());
            // The outline of a 10-point line: 5 points either side of the 100-point piece.
            const Rect bounds = shape->hiddenBounds();
            EXPECT_NEAR(bounds.size.height, 10, 0.5);
            // The tolerance of 5.5 leaves room for line ends that reach half the width, 5 points,
            // past the path. Both pieces run from x = 100 to 200, so the same limits serve for
            // each shape.
            EXPECT_NEAR(bounds.minX(), 100, 5.5);
            EXPECT_NEAR(bounds.maxX(), 200, 5.5);
        }
        EXPECT_EQ(fixture.undoName(), QStringLiteral("Convert"));
        // Not offered to Repeat.
        EXPECT_TRUE(fixture.repeats.offers.empty());
        ASSERT_TRUE(fixture.undo());
        EXPECT_EQ(fixture.paper(), (CLVLayer::GraphicList{below, path, above}));
    }
}

TEST(ConversionCommands, weldChainsTheSelectionIntoOnePathAndStraightPathsStayStraight)
{
    struct Case {
        const char *name;
        bool curvedSecond;
        const char *resultClass;
    };
    // Both rows share the end points and differ only in the second segment, so the class of the
    // result depends on whether that segment is curved.
    const Case cases[] = {
        {"two straight paths", false, "CLVPath"},
        {"a straight and a curved path", true, "CLVBezier"},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        ConversionFixture fixture;
        auto below = fixture.rectangle({{0, 0}, {10, 10}});
        // Listed against their drawing order: the weld turns the second round to meet the first.
        auto first = fixture.bezier({{100, 100}, {200, 100}});
        // Both paths end at (200, 100). To run as one, the second has to be reversed: (100, 100)
        // to (200, 100) to (200, 200).
        auto second = fixture.bezier({{200, 200}, {200, 100}});
        if (entry.curvedSecond) {
            BezierPath curve;
            // Starts and ends where the straight version does, so the two paths still meet at
            // (200, 100).
            curve.moveTo({200, 200});
            curve.curveTo({200, 100}, {260, 180}, {260, 120});
            second->setBezPath(std::move(curve));
            second->invalidateBounds();
        }
        auto above = fixture.rectangle({{500, 0}, {10, 10}});
        fixture.select({second, first});
        EXPECT_TRUE(allSelectedCanWeld(canvasContextOf(*fixture.view)));
        EXPECT_EQ(allSelectedAreLinearPaths(canvasContextOf(*fixture.view)), !entry.curvedSecond);
        convertToBezierWeld(canvasContextOf(*fixture.view));

        ASSERT_EQ(fixture.paper().size(), 3u);
        EXPECT_EQ(fixture.paper()[0], below);
        EXPECT_EQ(fixture.paper()[2], above);
        const auto welded = std::dynamic_pointer_cast<CLVBezier>(fixture.paper()[1]);
        ASSERT_TRUE(welded);
        // Compared by name because the cast above accepts either result, so it can't tell a
        // CLVPath from a CLVBezier.
        EXPECT_EQ(welded->graphicClass().className(), QString::fromLatin1(entry.resultClass));
        ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
        EXPECT_EQ(fixture.view->selection().selectedGraphics()[0], welded);
        // One piece from one end to the other, through the shared corner.
        const BezierPath &path = welded->bezPath();
        // A second MoveTo would mean that the pieces were only put side by side and not joined.
        Index moves = 0;
        for (Index k = 0; k < path.elementCount(); ++k)
            moves += path.elementAt(k) == PathElement::MoveTo ? 1 : 0;
        EXPECT_EQ(moves, 1);
        // One MoveTo and two segments: the shared corner appears once, with no extra element to
        // bridge it.
        EXPECT_EQ(path.elementCount(), 3);
        const Rect bounds = welded->hiddenBounds();
        // The left limit comes from the first path and the lower one, y = 200, from the second, so
        // both have to be present.
        EXPECT_NEAR(bounds.minX(), 100, 0.01);
        EXPECT_NEAR(bounds.maxY(), 200, 0.01);
        if (!entry.curvedSecond) {
            EXPECT_EQ(path.elementAt(1), PathElement::LineTo);
            EXPECT_EQ(path.elementAt(2), PathElement::LineTo);
        }

        EXPECT_EQ(fixture.undoName(), QStringLiteral("Welded Bezier"));
        ASSERT_EQ(fixture.repeats.offers.size(), 1u);
        EXPECT_EQ(fixture.repeats.offers[0][0], QStringLiteral("convertToBezierWeld:"));
        EXPECT_EQ(fixture.repeats.offers[0][1], QStringLiteral("convertToBezierWeldRepeatMenuActionEnabled:"));
        EXPECT_EQ(fixture.repeats.offers[0][2], QStringLiteral("Convert -> Welded Bezier"));

        ASSERT_TRUE(fixture.undo());
        // The single welded path is undone into two graphics again, each the old object at its old
        // place.
        EXPECT_EQ(fixture.paper(), (CLVLayer::GraphicList{below, first, second, above}));
    }
}

// Two separate conditions are probed at their limits: whether a selection can be welded, and
// whether it counts as straight paths only, which also has an upper limit on the number.
TEST(ConversionCommands, weldNeedsTwoPathsAndItsRepeatAtMostTwentyNineStraightOnes)
{
    ConversionFixture fixture;
    auto path = fixture.bezier({{0, 0}, {100, 0}});
    auto label = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVTextArea>());
    label->setHiddenBounds({{0, 50}, {80, 40}});
    label->setHiddenBoundsValid(true);
    fixture.select({path});
    // One path alone fails both conditions, although it is straight.
    EXPECT_FALSE(allSelectedCanWeld(canvasContextOf(*fixture.view)));
    EXPECT_FALSE(allSelectedAreLinearPaths(canvasContextOf(*fixture.view)));
    // A text draws no path: it cannot be welded, but does not make a selection curved.
    fixture.select({path, label});
    EXPECT_FALSE(allSelectedCanWeld(canvasContextOf(*fixture.view)));
    EXPECT_TRUE(allSelectedAreLinearPaths(canvasContextOf(*fixture.view)));

    CLVDocumentView::GraphicList many;
    for (int k = 0; k < 30; ++k)
        many.push_back(fixture.bezier({{0, 10.0 * k}, {100, 10.0 * k}}));
    // The first 29 still count as straight paths and the full 30 do not, while welding itself
    // stays possible at 30.
    fixture.select({many.begin(), many.begin() + 29});
    EXPECT_TRUE(allSelectedAreLinearPaths(canvasContextOf(*fixture.view)));
    fixture.select(many);
    EXPECT_FALSE(allSelectedAreLinearPaths(canvasContextOf(*fixture.view)));
    EXPECT_TRUE(allSelectedCanWeld(canvasContextOf(*fixture.view)));

    // Nothing selected: nothing happens.
    fixture.select({});
    const auto before = fixture.paper();
    // With an empty selection the command has to return without changing the layer and without an
    // offer to repeat.
    convertToBezierWeld(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.paper(), before);
    EXPECT_TRUE(fixture.repeats.offers.empty());
}

} // namespace
} // namespace velloran::test
