// The knife and the insert-point tool on the canvas: the pieces take the cut graphic's place at
// its index in reverse order, one named step that undo takes back whole, the oval's pair of marks
// cut once, a graphic on another layer cut without changing the active layer, Control keeping
// the cut to the selection, contained text kept or left above the pieces, and a stroke that
// crosses nothing changing nothing.
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"
#include "ViewportDragScript.h"

#include "canvas/roles/CanvasModelRoles.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/arcs/CLVArc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran::test {
namespace {

// Drives the knife and insert-point tools through real viewport drags and judges them by what they
// leave in the document. A test adds its shapes through the fixture, drags one line over them with
// stroke(), and then reads the paper layer's graphic list, the selection, where the pieces end up,
// and the undo manager. The setup records no undo step, so whatever can be undone afterwards comes
// from the cut itself. The shapes sit at round coordinates and the line's ends lie outside or just
// inside them, which makes the crossings easy to work out by hand.
std::shared_ptr<CLVPath> cutToolSquare(const Rect &rect)
{
    auto square = std::make_shared<CLVPath>();
    BezierPath outline;
    outline.appendRect(rect);
    square->setBezPath(std::move(outline));
    // The outline was set from outside the shape, so bounds worked out before it must not be kept.
    square->invalidateBounds();
    return square;
}

std::shared_ptr<CLVOval> cutToolOval(const Rect &rect)
{
    auto oval = std::make_shared<CLVOval>();
    oval->bezCreateWithRect(rect);
    oval->invalidateBounds();
    return oval;
}

// Installs the cut operations on the view's gestures for the length of one test. The tool is
// chosen by writing actionTool directly, so the tests need no tool palette.
struct CutToolFixture : GestureFixture {
    explicit CutToolFixture(int tool)
    {
        tools.actionTool = tool;
        view->gestures().setOperations(&cutTools);
    }
    // cutTools is a member here and goes before the base fixture and its view do. Clearing the
    // pointer first keeps the gestures from holding operations that no longer exist.
    ~CutToolFixture() { view->gestures().setOperations(nullptr); }

    // Hands back the concrete type it was given, so a test can go on to call the shape's own
    // methods without a cast.
    template <class Kind>
    std::shared_ptr<Kind> addQuietly(std::shared_ptr<Kind> graphic)
    {
        return addGraphicWithoutHistory(*document, std::move(graphic));
    }
    // Drags the tool's line from a to b and releases there.
    void stroke(Point a, Point b, std::uint64_t flags = 0, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The script is written ahead of the press: two moves, by way of the midpoint, and the
        // release are lined up, and pressAt comes last and sets them going. The flags go with the
        // moves and the release, the modifiers with the press, so a test that holds a key has to
        // pass both.
        ViewportDrag(*view)
            .drag({(a.x + b.x) / 2, (a.y + b.y) / 2}, 100, flags)
            .drag(b, 200, flags)
            .up(b, 300, flags)
            .pressAt(a, modifiers);
        endStep();
    }
    // This is the layer's own list, not a copy, so it changes with the cut. A test that wants the
    // state before a stroke must copy the list or note its size first.
    [[nodiscard]] const CLVDocumentView::GraphicList &paperGraphics() const { return document->layers()[0]->graphics(); }
    // Gives kNotFound once the graphic has left the paper layer, which is how the tests tell a
    // replaced graphic from one that was left alone.
    [[nodiscard]] Index indexOnPaper(const std::shared_ptr<CLVGraphic> &graphic) const
    {
        return indexInLayer(*document->layers()[0], graphic);
    }

    CanvasToolOperations cutTools{*view};
};

// The square spans 20 to 80 both ways, so the line enters it at (20, 50.0625) and leaves at (80,
// 50.4375). With the square at index i and the other graphic at i + 1, the cut leaves the second
// piece at i, the first at i + 1 and the other graphic at i + 2.
TEST(KnifeTool, piecesTakeTheCutPathsIndexInReverseOrderAsOneStep)
{
    CutToolFixture fixture(kKnifeActionTool);
    auto square = fixture.addQuietly(cutToolSquare({20, 20, 60, 60}));
    auto above = fixture.addQuietly(makeCanvasGraphic<CanvasTestRect>({{300, 250}, {20, 20}}));
    const Index index = fixture.indexOnPaper(square);
    const std::size_t count = fixture.paperGraphics().size();

    fixture.stroke({10, 50}, {90, 50.5});

    EXPECT_EQ(fixture.indexOnPaper(square), kNotFound);
    // One graphic went and two came, hence one more than before.
    ASSERT_EQ(fixture.paperGraphics().size(), count + 1);
    const CLVDocumentView::GraphicList pieces = fixture.selection();
    ASSERT_EQ(pieces.size(), 2u);
    // The last piece inserted stands lowest, where the square stood; the graphic above stays above.
    EXPECT_EQ(fixture.indexOnPaper(pieces[1]), index);
    EXPECT_EQ(fixture.indexOnPaper(pieces[0]), index + 1);
    EXPECT_EQ(fixture.indexOnPaper(above), index + 2);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Knife Cut"));
    // Exactly one reset, to the arrow: a cut that succeeds gives up the tool. The overlay flag
    // checked next must be down as well, or the knife line would stay on the canvas.
    EXPECT_EQ(fixture.tools.resets, (std::vector<int>{kArrowActionTool}));
    EXPECT_FALSE(fixture.view->drawing().overlays().knife);

    // A single undo has to bring the square back and remove both pieces. The last check, that
    // nothing more can be undone, shows that the removal and the insertions did not become
    // separate steps.
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.paperGraphics().size(), count);
    EXPECT_EQ(fixture.indexOnPaper(square), index);
    EXPECT_EQ(fixture.indexOnPaper(pieces[0]), kNotFound);
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

// The line runs along the oval's middle, y = 40, and meets the outline near x = 20 and x = 80.
// Both crossings belong to one cut: two arcs replace one oval, so the list grows by one. Handling
// each crossing by itself would cut again what the first had already replaced.
TEST(KnifeTool, anOvalCrossedTwiceIsCutOnceAsAPair)
{
    CutToolFixture fixture(kKnifeActionTool);
    auto oval = fixture.addQuietly(cutToolOval({20, 20, 60, 40}));
    const std::size_t count = fixture.paperGraphics().size();

    fixture.stroke({10, 40}, {90, 40.5});

    EXPECT_EQ(fixture.indexOnPaper(oval), kNotFound);
    const CLVDocumentView::GraphicList pieces = fixture.selection();
    ASSERT_EQ(pieces.size(), 2u);
    for (const auto &piece : pieces) {
        EXPECT_NE(dynamic_cast<CLVArc *>(piece.get()), nullptr);
    }
    EXPECT_EQ(fixture.paperGraphics().size(), count + 1);
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_NE(fixture.indexOnPaper(oval), kNotFound);
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

// Cutting has to put the pieces on the layer of the graphic they replace, even while another layer
// is active.
TEST(KnifeTool, aGraphicOnAnotherLayerIsCutThereAndTheActiveLayerStays)
{
    CutToolFixture fixture(kKnifeActionTool);
    auto other = std::make_shared<CLVLayer>();
    other->setLayerName(QStringLiteral("Other"));
    other->setLayerState(LayerState::On);
    other->setLayerLoaded(true);
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->insertLayer(other, 1);
    CLVLayer *paper = fixture.document->activeLayer();
    // addGraphic puts the square on the active layer, so the other layer is made active just for
    // that call and the paper layer is put back. Undo registration is off throughout, or undoing
    // the cut would not be the only step.
    fixture.document->setActiveLayer(other.get());
    auto square = cutToolSquare({20, 20, 60, 60});
    fixture.document->addGraphic(square);
    fixture.document->setActiveLayer(paper);
    fixture.document->undoManager().enableUndoRegistration();
    fixture.view->selection().selectGraphic(square);
    fixture.endStep();

    fixture.stroke({10, 50}, {90, 50.5});

    EXPECT_EQ(fixture.document->activeLayer(), paper);
    EXPECT_EQ(other->graphics().size(), 2u);
    for (const auto &piece : other->graphics()) {
        EXPECT_NE(piece, square);
    }
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.document->activeLayer(), paper);
    // Undo must return the very same square object, alone on its layer, and not an equal copy.
    EXPECT_EQ(other->graphics(), (CLVDocumentView::GraphicList{square}));
}

// The line passes through both shapes, 20 to 50 and 60 to 90 across, so geometry alone would cut
// both. Only the selection tells them apart.
TEST(KnifeTool, acrossSelectedAndUnselectedGraphicsOnlyTheSelectedAreCut)
{
    CutToolFixture fixture(kKnifeActionTool);
    auto chosen = fixture.addQuietly(cutToolSquare({20, 20, 30, 60}));
    auto left = fixture.addQuietly(cutToolSquare({60, 20, 30, 60}));
    fixture.view->selection().selectGraphic(chosen);
    fixture.endStep();

    // Control is passed in two forms: the canvas's own flag for the moves and the release, and
    // Qt's Meta modifier for the press, which is the Control key on macOS.
    fixture.stroke({10, 50}, {95, 50.5}, kControlKeyModifierFlag, Qt::MetaModifier);

    EXPECT_EQ(fixture.indexOnPaper(chosen), kNotFound);
    EXPECT_NE(fixture.indexOnPaper(left), kNotFound);
    EXPECT_EQ(fixture.selection().size(), 2u);
}

TEST(KnifeTool, containedTextStaysAboveThePiecesOfAShapeCutInTwo)
{
    CutToolFixture fixture(kKnifeActionTool);
    auto oval = fixture.addQuietly(cutToolOval({20, 20, 60, 40}));
    auto label = makeCanvasGraphic<CanvasTestTextArea>({{30, 30}, {40, 20}});
    fixture.addQuietly(label);
    // The link is made by hand from both ends: the label learns its container and the container's
    // tag, and the oval registers the label. The assertion below makes sure the link holds before
    // the cut relies on it.
    label->setContainingGraphicO(oval);
    label->setContainingGraphicTagString(oval->graphicTagString());
    oval->registerConnectionFromGraphic(label);
    ASSERT_EQ(oval->textContained(), label);
    const Index index = fixture.indexOnPaper(oval);

    fixture.stroke({10, 40}, {90, 40.5});

    EXPECT_EQ(fixture.indexOnPaper(oval), kNotFound);
    EXPECT_EQ(fixture.indexOnPaper(label), kNotFound);
    const CLVDocumentView::GraphicList pieces = fixture.selection();
    ASSERT_EQ(pieces.size(), 2u);
    const auto &list = fixture.paperGraphics();
    // The oval stood at index and the label above it. Two pieces now take index and index + 1, so
    // the text is looked for at index + 2. It is a copy, since the label itself has left the
    // layer, and it belongs to neither piece.
    const auto *textCopy = dynamic_cast<CanvasTestTextArea *>(list[static_cast<std::size_t>(index) + 2].get());
    ASSERT_NE(textCopy, nullptr);
    EXPECT_EQ(textCopy->containingGraphic(), nullptr);
    EXPECT_EQ(fixture.indexOnPaper(pieces[1]), index);
}

// The line goes from y = 10 to y = 30 and so crosses just the edge at y = 20, near x = 50.25. One
// crossing means one new vertex: the outline gains a single element and stays one shape.
TEST(InsertPointTool, aVertexGoesInWhereTheLineCrossesAndTheTextGoesAlong)
{
    CutToolFixture fixture(kInsertActionTool);
    auto shape = std::make_shared<CLVPolygon>();
    BezierPath outline;
    outline.appendRect({20, 20, 60, 60});
    shape->setBezPath(std::move(outline));
    shape->invalidateBounds();
    fixture.addQuietly(shape);
    auto label = fixture.addQuietly(makeCanvasGraphic<CanvasTestTextArea>({{30, 30}, {40, 40}}));
    fixture.view->modelRoles().linkIDSForGraphic(shape, label);
    ASSERT_EQ(shape->textContained(), label);
    const Index index = fixture.indexOnPaper(shape);
    const std::size_t count = fixture.paperGraphics().size();
    // Read before the stroke, because the tool puts a new shape in this one's place.
    const Index elements = shape->path().elementCount();

    fixture.stroke({50, 10}, {50.5, 30});

    const CLVDocumentView::GraphicList made = fixture.selection();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(fixture.indexOnPaper(made[0]), index);
    const auto *path = dynamic_cast<CLVBezier *>(made[0].get());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->path().elementCount(), elements + 1);
    // The text moved to the new shape: a copy tied to it, in the old text's place.
    EXPECT_EQ(fixture.paperGraphics().size(), count);
    const std::shared_ptr<CLVGraphic> text = made[0]->textContained();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text, label);
    EXPECT_EQ(fixture.indexOnPaper(text), index + 1);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Insert Vertex"));
}

TEST(KnifeTool, extendedCursorsMarkTheCrossingsDuringTheDragOnly)
{
    CutToolFixture fixture(kKnifeActionTool);
    fixture.addQuietly(cutToolSquare({20, 20, 60, 60}));
    fixture.document->setCursorMode(kFullScreenCursor);
    fixture.view->cursorTracking().loadCursorMode();
    std::vector<ExtendedCursorSlots> seen;
    // Stores a copy of the slots at that moment, so the release cannot change what was seen during
    // the drag.
    const auto look = [&] { seen.push_back(fixture.view->cursorTracking().cursorSlots()); };
    ViewportDrag(*fixture.view)
        .then(look)
        .drag({90, 50.5}, 100)
        .then(look)
        .up({90, 50.5}, 200)
        .pressAt({10, 50});
    EXPECT_EQ(fixture.view->gestures().toolSession(), nullptr) << "the release ended the drag";

    ASSERT_EQ(seen.size(), 2u);
    // The first look comes before the move and the second after it, while the button is still
    // down.
    const ExtendedCursorSlots &during = seen[1];
    EXPECT_TRUE(during.shown[0]);
    EXPECT_NEAR(during.points[0].x, 90, 1e-9);
    ASSERT_TRUE(during.shown[1]);
    ASSERT_TRUE(during.shown[2]);
    // Slot 0 follows the mouse and the crossings fill the slots from 1 on. Two crossings leave
    // slot 3 empty.
    EXPECT_FALSE(during.shown[3]);
    // The marks come in the outline's order: one on each side the line crossed.
    EXPECT_NEAR(std::min(during.points[1].x, during.points[2].x), 20, 0.01);
    EXPECT_NEAR(std::max(during.points[1].x, during.points[2].x), 80, 0.01);
    // Starts at 1 because slot 0 belongs to the mouse and may stay shown after the release.
    for (int slot = 1; slot < ExtendedCursorSlots::kSlotCount; ++slot) {
        EXPECT_FALSE(fixture.view->cursorTracking().cursorSlots().shown[static_cast<std::size_t>(slot)]);
    }
}

// The square ends at y = 80 and the line runs from y = 90 to 95, below it. Each tool gets a fresh
// fixture, so the history and resets of one cannot hide those of the other.
TEST(CutTools, aLineThatCrossesNothingChangesNothing)
{
    for (const int tool : {kKnifeActionTool, kInsertActionTool}) {
        SCOPED_TRACE(tool);
        CutToolFixture fixture(tool);
        auto square = fixture.addQuietly(cutToolSquare({20, 20, 60, 60}));
        // A copy, compared element by element afterwards: the same objects in the same order, not
        // just as many.
        const CLVDocumentView::GraphicList before = fixture.paperGraphics();

        fixture.stroke({10, 90}, {90, 95});

        EXPECT_EQ(fixture.paperGraphics(), before);
        EXPECT_FALSE(fixture.document->undoManager().canUndo());
        // A stroke without a cut leaves the tool chosen, unlike the knife cut that goes back to
        // the arrow.
        EXPECT_TRUE(fixture.tools.resets.empty());
        EXPECT_FALSE(fixture.view->drawing().overlays().insertPicker);
    }
}

} // namespace
} // namespace velloran::test
