// The canvas's drawing over a context and a drawing host of the test's own, with no canvas view:
// what the passes draw is what the host and the context answer.

#include "CanvasDrawTestFixture.h"
#include "TestCanvasContext.h"

#include "canvas/drawing/CanvasDrawingHost.h"
#include "canvas/drawing/CanvasPaintContext.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/graphic/CLVNode.h"
#include "model/roles/KnobEditingRole.h"
#include "platform/GraphicsContext.h"
#include "support/FakeViewHost.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Runs CanvasViewDrawing's passes against a context and a host whose answers the tests set by
// hand. A test writes the host's public fields, calls a pass through drawPass, and then reads the
// returned picture, the host's counters and what the rectangles recorded. Every drawPass call
// paints a fresh image, so pixels belong to a single pass, while the counters and the recorded
// nodes add up over all passes of a test. Expected counts therefore depend on how many passes ran
// before them.
class TestDrawingHost final : public CanvasDrawingHost {
public:
    TestDrawingHost()
    {
        // Canvas and viewport have the same size, so the whole canvas is in view. The inspector
        // highlight test relies on this when it expects no scroll.
        geometry.setCanvasSize({400, 300});
        geometry.setViewportSize({400, 300});
    }

    const CanvasGeometry &canvasGeometry() const override { return geometry; }
    // Keeps the request without moving the geometry, so an empty scrolledTo means that no scroll
    // was asked for.
    void setScrollOrigin(Point origin) override { scrolledTo = origin; }
    QColor canvasWindowColor() const override { return windowColor; }
    GraphicViewHost &handlesView() override { return viewHost; }
    void setDrawingOnScreen(bool) override {}
    // Taking hold adds one and letting go takes one away, so a pass that pairs its calls leaves
    // the depth where it found it, at 0.
    void holdOffSyncWhileDrawing(bool hold) override { holdOffDepth += hold ? 1 : -1; }
    bool windowIsMain() const override { return true; }
    CanvasHandlesTool handlesTool() const override { return tool; }
    bool knobsHidden() const override { return hidden; }
    bool rubberBandSubtracts() const override { return false; }
    // The span looks straight into the nodes vector, so a test may replace the vector between
    // passes but not while one is running.
    std::span<const CLVNode> selectedNodes() const override { return nodes; }
    const CLVGraphic *textEditingGraphic() const override { return editing; }
    const std::shared_ptr<CLVGraphic> &creatingGraphic() const override { return creating; }
    bool inspectHighlightShown() const override { return highlight; }
    void setInspectHighlightShown(bool shown) override { highlight = shown; }
    void drawFieldEditor(const Rect &) override { ++fieldEditorDraws; }
    void drawGuideSnapFeedback() override { ++guideSnapDraws; }
    void drawDrawingSnapFeedback() override { ++drawingSnapDraws; }
    void drawExtendedCursors(CanvasPaintContext &) override { ++cursorDraws; }
    void markTapeViewForRect(const Rect &) override {}

    CanvasGeometry geometry;
    // Magenta differs from the rectangles' blue, the loading grey and the black the picture starts
    // with, so the colour of a pixel tells which step painted it.
    QColor windowColor = QColor(255, 0, 255);
    FakeViewHost viewHost;
    CanvasHandlesTool tool = CanvasHandlesTool::Other;
    bool hidden = false;
    std::vector<CLVNode> nodes;
    const CLVGraphic *editing = nullptr;
    std::shared_ptr<CLVGraphic> creating;
    bool highlight = false;
    std::optional<Point> scrolledTo;
    int holdOffDepth = 0;
    int fieldEditorDraws = 0;
    int guideSnapDraws = 0;
    int drawingSnapDraws = 0;
    int cursorDraws = 0;
};

// A painted rectangle that keeps the nodes the handles pass asks it to highlight.
class NodeRecordingRect : public CanvasPaintedRect, public KnobEditingRole {
public:
    // The Knobs role is answered by this object itself, which is how a caller reaches
    // highlightSelectedNodes. Any other id goes to the painted rectangle, whose roles stay as they
    // were.
    GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::Knobs ? roleAs<KnobEditingRole>(this) : CanvasPaintedRect::roleFor(id);
    }
    void selectNodes(std::vector<CLVNode> &, const Rect &) override {}
    // Appends instead of replacing, so nodes given in several calls pile up in call order.
    void highlightSelectedNodes(std::span<const CLVNode> nodes) override
    {
        highlighted.insert(highlighted.end(), nodes.begin(), nodes.end());
    }
    Rect selectedBoundsRectForNode(const CLVNode &) override { return hiddenBounds(); }
    bool editKnobAllowedWithNodes(Index, std::span<const CLVNode>, std::optional<CLVNode> *) const override { return false; }
    void checkKnobTrackingWithModifiers(std::uint64_t) override {}
    bool hasLastTickledVertex() const override { return false; }

    std::vector<CLVNode> highlighted;
};

std::shared_ptr<NodeRecordingRect> makeNodeRect(const Rect &bounds)
{
    // The style gets the same blue twice, so the tests can look for one colour inside the
    // rectangle. The first one spans 40 to 80 both ways, with its middle at (60, 60).
    auto graphic = makeCanvasGraphic<NodeRecordingRect>(bounds);
    graphic->setGraphicStyle(paintedRectStyle(Color::srgb(0, 0, 1), Color::srgb(0, 0, 1), 1));
    graphic->invalidateBounds();
    return graphic;
}

struct DrawingWithoutView : CanvasDrawFixture {
    DrawingWithoutView()
    {
        context.documentShown = document.get();
        // The overlays belong to the drawing, which is itself built from the context, so the
        // context can be pointed at them only here, once both exist.
        context.overlaysShown = &drawing.overlays();
        // The two rectangles are added with undo registration off, so they leave no undo step. The
        // enabling call below must stay paired with this one.
        document->undoManager().disableUndoRegistration();
        first = makeNodeRect({40, 40, 40, 40});
        second = makeNodeRect({120, 40, 40, 40});
        document->addGraphic(first);
        document->addGraphic(second);
        document->undoManager().enableUndoRegistration();
    }

    // One pass over the whole canvas at zoom 1, drawn into a picture of its own.
    QImage drawPass(void (CanvasViewDrawing::*pass)(CanvasPaintContext &), const Rect &area = {0, 0, 400, 300})
    {
        // The picture is larger than the 400 by 300 canvas: 80 columns to the right and 60 rows
        // below show what a pass paints outside it.
        QImage image(480, 360, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        GraphicsContext graphics(painter);
        {
            const GraphicsContextScope scope(graphics);
            CanvasPaintContext paint(graphics, {area}, 1, 1, true);
            (drawing.*pass)(paint);
            graphics.finish();
        }
        return image;
    }

    void select(const std::shared_ptr<CLVGraphic> &graphic)
    {
        // The graphic's own flag and the context's list are separate here and nothing copies one
        // to the other, so both must be set for a consistent selection.
        graphic->setSelected(true);
        context.selected.push_back(graphic);
    }

    TestCanvasContext context;
    TestDrawingHost host;
    // Declared after the context and the host because it is built from them. Members are
    // constructed in order of declaration and destroyed in reverse, so both outlive the drawing.
    CanvasViewDrawing drawing{context, host};
    std::shared_ptr<NodeRecordingRect> first;
    std::shared_ptr<NodeRecordingRect> second;
};

TEST(CanvasViewDrawing, theDrawingPassShowsTheDocumentInsideTheCanvasAndTheHostsBackgroundOutside)
{
    DrawingWithoutView fixture;
    // The area is widened from the default canvas size to the full picture. Otherwise (450, 100),
    // 50 past the right edge, and (100, 330), 30 below the bottom, would lie outside the area
    // handed to the pass.
    const QImage picture = fixture.drawPass(&CanvasViewDrawing::drawDrawingPass, {0, 0, 480, 360});
    EXPECT_TRUE(rgbNear(picture.pixel(60, 60), kDrawBlueRgb));
    EXPECT_TRUE(rgbNear(picture.pixel(450, 100), qRgb(255, 0, 255))) << "outside the canvas";
    EXPECT_TRUE(rgbNear(picture.pixel(100, 330), qRgb(255, 0, 255))) << "below the canvas";
    EXPECT_EQ(fixture.host.holdOffDepth, 0) << "every hold-off of the syncs is let go";

    // A document that loads shows its grey, and the pass above it draws nothing.
    fixture.document->setDocLoadPhase(kDocLoadPhaseWaitingForVisible - 1);
    const QImage loading = fixture.drawPass(&CanvasViewDrawing::drawDrawingPass, {0, 0, 480, 360});
    EXPECT_TRUE(rgbNear(loading.pixel(60, 60), qRgb(237, 237, 237)));
    // The grey also covers the part outside the canvas, where the first picture showed the host's
    // magenta.
    EXPECT_TRUE(rgbNear(loading.pixel(450, 100), qRgb(237, 237, 237)));
    (void)fixture.drawPass(&CanvasViewDrawing::drawAbovePass);
    EXPECT_EQ(fixture.host.fieldEditorDraws, 0);
}

TEST(CanvasViewDrawing, theHandlesPassFollowsTheHostsToolNodesAndEditedGraphic)
{
    DrawingWithoutView fixture;
    fixture.select(fixture.first);
    fixture.select(fixture.second);
    const std::uint32_t firstTag = fixture.first->graphicTag();
    const std::uint32_t secondTag = fixture.second->graphicTag();
    ASSERT_NE(firstTag, secondTag);
    // The first graphic's nodes stand on both sides of the second's, so picking them by tag must
    // skip over a foreign node and still keep the order 1, 3.
    fixture.host.nodes = {CLVNode(firstTag, 1), CLVNode(secondTag, 2), CLVNode(firstTag, 3)};

    // Another tool: handles, but no node is highlighted.
    (void)fixture.drawPass(&CanvasViewDrawing::drawAbovePass);
    EXPECT_EQ(fixture.first->handleDrawCount, 1);
    EXPECT_EQ(fixture.second->handleDrawCount, 1);
    EXPECT_TRUE(fixture.first->highlighted.empty());
    EXPECT_EQ(fixture.host.fieldEditorDraws, 1);
    EXPECT_EQ(fixture.host.guideSnapDraws, 1);
    EXPECT_EQ(fixture.host.drawingSnapDraws, 1);
    EXPECT_EQ(fixture.host.cursorDraws, 1);

    // The node tool: each graphic highlights its own selected nodes, none of the other's.
    fixture.host.tool = CanvasHandlesTool::NodeEdit;
    (void)fixture.drawPass(&CanvasViewDrawing::drawAbovePass);
    // The earlier pass left both lists empty, so these are the nodes of this one pass.
    EXPECT_EQ(fixture.first->highlighted, (std::vector<CLVNode>{CLVNode(firstTag, 1), CLVNode(firstTag, 3)}));
    EXPECT_EQ(fixture.second->highlighted, (std::vector<CLVNode>{CLVNode(secondTag, 2)}));

    // The graphic whose text is edited shows no handles; hidden knobs show none at all, while
    // the marks of the moment are still drawn.
    fixture.host.editing = fixture.first.get();
    (void)fixture.drawPass(&CanvasViewDrawing::drawAbovePass);
    // Two passes drew the first graphic's handles before it became the edited one, so it stays at
    // 2, while the second goes on to 3.
    EXPECT_EQ(fixture.first->handleDrawCount, 2);
    EXPECT_EQ(fixture.second->handleDrawCount, 3);
    // The first graphic still has its selected flag and its place in the context's list. The
    // answer is no because the host names it as the edited text.
    EXPECT_FALSE(fixture.drawing.testSelectedForGraphic(*fixture.first));
    EXPECT_TRUE(fixture.drawing.testSelectedForGraphic(*fixture.second));
    fixture.host.hidden = true;
    (void)fixture.drawPass(&CanvasViewDrawing::drawAbovePass);
    EXPECT_EQ(fixture.second->handleDrawCount, 3);
    EXPECT_FALSE(fixture.drawing.testSelectedForGraphic(*fixture.second));
    // Four above passes ran, and each drew the field editor and the cursors once, the one with
    // hidden knobs included.
    EXPECT_EQ(fixture.host.fieldEditorDraws, 4);
    EXPECT_EQ(fixture.host.cursorDraws, 4);
    EXPECT_EQ(fixture.host.holdOffDepth, 0);
}

TEST(CanvasViewDrawing, theInspectorHighlightLivesInTheHostsFlagAndRepaintsTheWholeCanvas)
{
    DrawingWithoutView fixture;
    fixture.drawing.doGInspectHighlightWithRect({60, 60, 20, 20}, fixture.first);
    EXPECT_TRUE(fixture.host.highlight);
    EXPECT_TRUE(fixture.drawing.inspectHighlightShown());
    EXPECT_EQ(fixture.context.fullRepaints, 1);
    EXPECT_FALSE(fixture.host.scrolledTo) << "the geometry shows the whole canvas: no scroll";
    fixture.drawing.clearGInspectHighlight();
    EXPECT_FALSE(fixture.host.highlight);
    // The count runs on from the showing above: one repaint to show the highlight and one more to
    // clear it.
    EXPECT_EQ(fixture.context.fullRepaints, 2);
}

} // namespace
} // namespace velloran::test
