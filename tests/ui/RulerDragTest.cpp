/*
 * Plays scripted mouse drags on the rulers of a document window and checks what they leave in the
 * document. A drag from a ruler's outer half moves the origin of the layers' scales as one undo
 * step; a drag from the half next to the canvas, taken past the edge, pulls out a guide. The
 * points are queued in a tracking source first and the ruler then works through them in a single
 * call, so the tests read the scales, the undo manager and the guides layer straight afterwards.
 * The last tests cover the ruler style kept with the document and the window's background.
 */
#include "RulerWindowFixture.h"

#include "support/FakeDocumentGridPair.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/path/CLVBezier.h"
#include "model/ruler/RulerGuideMaker.h"
#include "platform/EventTracking.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Guide lines as straight paths across the canvas, made and moved through the ruler's maker.
class PathRulerGuideMaker : public RulerGuideMaker {
public:
    // Has to be spelled out, since declaring the copy constructor, even as deleted, takes away the
    // implicit default one.
    PathRulerGuideMaker() = default;
    PathRulerGuideMaker(const PathRulerGuideMaker &) = delete;
    PathRulerGuideMaker &operator=(const PathRulerGuideMaker &) = delete;

    // Besides building the line, it notes the axis and the canvas bounds, which setGuidePosition()
    // needs later because a move hands it nothing but the guide and a point.
    std::shared_ptr<CLVGraphic> nuGuideLineWithPosition(RulerAxis axis, Point position, const Rect &canvasBounds) override
    {
        made.push_back(axis);
        auto guide = std::make_shared<CLVBezier>();
        guide->setBezPath(guidePath(axis, position, canvasBounds));
        // The address serves as a key and owns nothing; the guide lives on through the returned
        // pointer.
        axes[guide.get()] = axis;
        bounds = canvasBounds;
        return guide;
    }
    void setGuidePosition(CLVGraphic &guide, Point position) override
    {
        // A guide of another class would throw std::bad_cast here. The axis is found by address,
        // so the guide must be one this maker built.
        auto &path = dynamic_cast<CLVBezier &>(guide);
        path.setBezPath(guidePath(axes[&guide], position, bounds));
        // The path has been replaced, so the bounds worked out from the old one must go; the tests
        // read hiddenBounds() after the move.
        path.invalidateBounds();
    }

    // One coordinate of the position counts. A horizontal guide at (210, 90) runs along y = 90
    // over the full width of the canvas, and the 210 is dropped.
    static BezierPath guidePath(RulerAxis axis, Point position, const Rect &canvasBounds)
    {
        BezierPath path;
        if (axis == RulerAxis::Horizontal) {
            path.moveTo({canvasBounds.minX(), position.y});
            path.lineTo({canvasBounds.maxX(), position.y});
        } else {
            path.moveTo({position.x, canvasBounds.minY()});
            path.lineTo({position.x, canvasBounds.maxY()});
        }
        return path;
    }

    // One entry for each guide made, in order, so an empty list proves that no guide was started.
    std::vector<RulerAxis> made;
    std::map<const CLVGraphic *, RulerAxis> axes;
    // The canvas bounds given with the latest guide, shared by all later moves.
    Rect bounds;
};

// A square on the active layer, to see whether graphics move with the origin.
std::shared_ptr<CLVBezier> rulerDragSquare(CLVDocument &document)
{
    auto square = std::make_shared<CLVBezier>();
    BezierPath path;
    path.appendRect({{100, 100}, {50, 50}});
    square->setBezPath(path);
    square->invalidateBounds();
    document.addGraphic(square);
    return square;
}

// Runs a drag on the ruler from the press through the points (the ruler's own pixels), released
// at the last one.
void runRulerDrag(CLVRulerView &ruler, QPointF press, const std::vector<QPointF> &points, std::uint64_t flags = 0)
{
    ScriptedMouseTrackingSource source;
    for (const QPointF &point : points)
        source.drag({point.x(), point.y()}, flags);
    // back() on an empty vector is undefined, so the release falls back to the press point.
    const QPointF last = points.empty() ? press : points.back();
    source.mouseUp({last.x(), last.y()}, flags);
    ruler.mouseDragged(press, flags, source);
}

TEST(RulerDrag, TheOriginFollowsAndIsOneUndoableStep)
{
    RulerWindowFixture fixture;
    CLVLayer *layer = fixture.document->activeLayer();
    auto square = rulerDragSquare(*fixture.document);
    // Ends the undo group that holds the added square; the undo further down then takes back the
    // drag and leaves the square in place.
    fixture.document->undoManager().closeEventGroup();
    fixture.controller->setZoomPercent(200);
    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    const Point origin = layer->clvScale().origin();
    const double squareX = square->hiddenBounds().minX();

    // Pressed in the outer half, 30 pixels along: 15 points at 200 %.
    runRulerDrag(*horizontal, {100, 4}, {{104, 4}, {115, 5}, {130, 5}});
    EXPECT_DOUBLE_EQ(layer->clvScale().origin().x, origin.x + 15);
    EXPECT_DOUBLE_EQ(layer->clvScale().origin().y, origin.y);
    // Without Command the graphics keep their measurements and move with the origin.
    EXPECT_DOUBLE_EQ(square->hiddenBounds().minX(), squareX + 15);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Drag Origin"));

    // The group is closed so that the drag is a finished step. One undo must restore both the
    // origin and the square.
    fixture.document->undoManager().closeEventGroup();
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_DOUBLE_EQ(layer->clvScale().origin().x, origin.x);
    EXPECT_DOUBLE_EQ(square->hiddenBounds().minX(), squareX);
}

TEST(RulerDrag, CommandMovesTheOriginAloneOnEverySharedLayer)
{
    RulerWindowFixture fixture;
    auto second = std::make_shared<CLVLayer>();
    second->setLayerLoaded(true);
    // The second layer starts with a copy of the active layer's scale, so the two share an origin
    // for the drag to move.
    second->clvScale() = fixture.document->activeLayer()->clvScale();
    fixture.document->insertLayer(second, 1);
    auto square = rulerDragSquare(*fixture.document);
    const double squareX = square->hiddenBounds().minX();
    const Point origin = fixture.document->activeLayer()->clvScale().origin();
    CLVVertRulerView *vertical = fixture.ruler->vertRulerView();

    // The drag covers 20 pixels at the fixture's own zoom, which come out as 20 points on both
    // layers. With Command held the square keeps its place.
    runRulerDrag(*vertical, {3, 100}, {{3, 110}, {3, 120}}, kCommandKeyModifierFlag);
    ASSERT_EQ(fixture.document->layers().size(), 2u);
    for (const std::shared_ptr<CLVLayer> &layer : fixture.document->layers())
        EXPECT_DOUBLE_EQ(layer->clvScale().origin().y, origin.y + 20);
    EXPECT_DOUBLE_EQ(square->hiddenBounds().minX(), squareX);
}

TEST(RulerDrag, ADragBackToTheStartStillRecordsTheStep)
{
    RulerWindowFixture fixture;
    fixture.document->undoManager().closeEventGroup();
    CLVLayer *layer = fixture.document->activeLayer();
    const Point origin = layer->clvScale().origin();
    // The pointer goes 20 pixels out, enough to start a drag, and returns. The net move is zero,
    // but the step is recorded because the drag did begin.
    runRulerDrag(*fixture.ruler->horizRulerView(), {100, 4}, {{120, 4}, {100, 4}});
    EXPECT_EQ(layer->clvScale().origin(), origin);
    EXPECT_TRUE(fixture.document->undoManager().canUndo());
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Drag Origin"));
}

TEST(RulerDrag, SmallMovesAndClicksChangeNothing)
{
    // Declared before the fixture, which keeps its address, so that it is destroyed after it.
    PathRulerGuideMaker maker;
    RulerWindowFixture fixture(&maker);
    fixture.document->undoManager().closeEventGroup();
    CLVLayer *layer = fixture.document->activeLayer();
    const Point origin = layer->clvScale().origin();
    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    const int height = horizontal->height();
    runRulerDrag(*horizontal, {100, 4}, {});
    // Outer half: 6 along and 12 across at most.
    runRulerDrag(*horizontal, {100, 4}, {{106, 4}, {100, 16}});
    // Half next to the canvas: 12 along, 6 across, still on the ruler.
    runRulerDrag(*horizontal, {100, height - 3.0}, {{112, height - 3.0}, {100, height - 9.0}});
    EXPECT_EQ(layer->clvScale().origin(), origin);
    EXPECT_TRUE(maker.made.empty());
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

TEST(RulerDrag, AGuidePulledDownLandsOnTheGuidesLayer)
{
    PathRulerGuideMaker maker;
    RulerWindowFixture fixture(&maker);
    test::FakeDocumentGridPair grids;
    fixture.document->setGridPair(&grids);
    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    const double height = horizontal->height();

    // From the half next to the canvas straight down, 3 pixels past the edge, then further.
    runRulerDrag(*horizontal, {200, height - 3}, {{200, height + 3}, {210, height + 40}});
    ASSERT_EQ(maker.made.size(), 1u);
    EXPECT_EQ(maker.made.front(), RulerAxis::Horizontal);
    EXPECT_TRUE(grids.snapGuidelines);
    EXPECT_TRUE(grids.guidesLayerSetting);
    CLVLayer *guides = fixture.document->guidesLayer();
    ASSERT_NE(guides, nullptr);
    ASSERT_EQ(guides->graphics().size(), 1u);
    const std::shared_ptr<CLVGraphic> &guide = guides->graphics().front();
    EXPECT_FALSE(guide->graphicTagString().isEmpty());
    // It follows the mouse to the last point: 40 pixels below the ruler's bottom edge.
    const QPointF last = fixture.canvas->eventWidget()->mapFromGlobal(horizontal->mapToGlobal(QPointF(210, height + 40)));
    const Point expected = fixture.canvas->geometry().deviceToDocument({last.x(), last.y()});
    EXPECT_NEAR(guide->hiddenBounds().minY(), expected.y, 0.01);
    EXPECT_NEAR(guide->hiddenBounds().width(), maker.bounds.width(), 0.01);
    // The grids are declared after the fixture and die before it, so the document has to let go of
    // them here.
    fixture.document->setGridPair(nullptr);
}

// Without a maker of its own, a window's ruler pulls out the guide lines' own guides.
TEST(RulerDrag, AWindowsRulerPullsOutTheGuideLinesOwnGuides)
{
    RulerWindowFixture fixture;
    // Compares addresses: the ruler must use the shared maker itself, not another one of the same
    // type.
    EXPECT_EQ(&fixture.ruler->guideMaker(), &guideLineRulerMaker());
    test::FakeDocumentGridPair grids;
    fixture.document->setGridPair(&grids);
    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    const double height = horizontal->height();
    runRulerDrag(*horizontal, {200, height - 3}, {{200, height + 3}, {210, height + 40}});
    CLVLayer *guides = fixture.document->guidesLayer();
    ASSERT_NE(guides, nullptr);
    ASSERT_EQ(guides->graphics().size(), 1u);
    EXPECT_EQ(guides->graphics().front()->graphicType(), QStringLiteral("CLVHorizontalGuide"));
    fixture.document->setGridPair(nullptr);
}

TEST(RulerDrag, TheDocumentsStoredStyleGoesToTheRulerAndBack)
{
    CLVDocument document;
    CLVRulerStyle stored;
    stored.setHeightHorizontalRuler(30);
    stored.tickPattern().setTickPatternStyle(kTickPatternTenths);
    // Stored before the ruler is built, as nothing later in the test tells the ruler to load it.
    // The height of 30 differs from the factory style's 20, so a default can't pass for it.
    document.setStoredDocumentValue(QString::fromLatin1(kDocumentRulerKey), stored.propertyListRepresentation());

    CLVDocumentRuler ruler(nullptr, &document, nullptr);
    EXPECT_DOUBLE_EQ(ruler.heightHorizontalRuler(), 30);
    EXPECT_EQ(ruler.rulerStyle().tickPattern().tickPatternStyle(), kTickPatternTenths);

    // Changes made at the window are what the document saves.
    ruler.tickStepperAction(kTickPatternHalves);
    CLVRulerStyle saved;
    const PlistValue &value = document.storedDocumentValue(QString::fromLatin1(kDocumentRulerKey));
    ASSERT_TRUE(value.isDictionary());
    saved.loadPropertyListRepresentation(value.toDictionary());
    EXPECT_EQ(saved.tickPattern().tickPatternStyle(), kTickPatternHalves);
    // The height wasn't touched by the stepper; finding it here shows that the whole style was
    // written back, not just the changed part.
    EXPECT_DOUBLE_EQ(saved.heightHorizontalRuler(), 30);
}

TEST(RulerDrag, TheWindowShowsTheUnderPageColourBehindItsParts)
{
    RulerWindowFixture fixture;
    const QColor expected = underPageBackgroundColor();
    EXPECT_EQ(fixture.window->windowBackgroundColor(), expected);
    QWidget *content = fixture.window->contentWidget();
    // With the parts hidden, the middle pixel is the content widget's own background. Direct
    // children are enough, because hiding a widget hides what it contains.
    for (QWidget *child : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    const QImage image = content->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).rgb(), expected.rgb());
}

} // namespace
