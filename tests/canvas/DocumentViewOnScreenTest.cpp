#include "CanvasTestFixture.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "model/hosts/GraphicInsertionHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran::test {
namespace {

bool holds(const CLVDocumentView::GraphicList &list, const std::shared_ptr<CLVGraphic> &graphic)
{
    return std::find(list.begin(), list.end(), graphic) != list.end();
}

TEST(DocumentViewOnScreen, handlesReachingIntoTheVisibleRectangleCountAsOnScreen)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    const Rect visible = view.documentVisibleRect();
    ASSERT_FALSE(visible.isEmpty());
    // Drawn bounds just right of the visible area; the handle room reaches back into it.
    const double handleRoom = fixture.controller->graphicHalfHandleBoundsWidth();
    ASSERT_GT(handleRoom, 1);
    auto edge = makeCanvasGraphic<CanvasTestRect>({{visible.maxX() + 1, 50}, {20, 20}});
    auto away = makeCanvasGraphic<CanvasTestRect>({{visible.maxX() + 3 * handleRoom, 50}, {20, 20}});
    fixture.document->addGraphic(edge);
    fixture.document->addGraphic(away);
    ASSERT_FALSE(rectsIntersect(edge->visibleBounds(), visible));
    view.queueUpdateOnScreenGraphics();
    EXPECT_TRUE(holds(view.onScreen().visibleGraphics(), edge));
    EXPECT_FALSE(holds(view.onScreen().visibleGraphics(), away));
    // Off screen but on a selectable layer: selectable all the same.
    EXPECT_TRUE(holds(view.onScreen().selectableGraphics(), away));
}

TEST(DocumentViewOnScreen, aLayerThatIsNotSelectableAndItsGuideLine)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    EXPECT_TRUE(holds(view.onScreen().visibleGraphics(), fixture.guideLine));
    EXPECT_FALSE(holds(view.onScreen().selectableGraphicsOnScreen(), fixture.guideLine));
    EXPECT_FALSE(holds(view.onScreen().selectableGraphics(), fixture.guideLine));

    fixture.grid.guidesLayerSetting = true;
    view.queueUpdateOnScreenGraphics();
    EXPECT_TRUE(holds(view.onScreen().selectableGraphicsOnScreen(), fixture.guideLine));
    EXPECT_TRUE(holds(view.onScreen().selectableGraphics(), fixture.guideLine));

    // A snapping grid turns guides-layer snapping off.
    fixture.grid.gridSnaps = true;
    view.queueUpdateOnScreenGraphics();
    EXPECT_FALSE(holds(view.onScreen().selectableGraphicsOnScreen(), fixture.guideLine));
}

TEST(DocumentViewOnScreen, cloakedVerticesStayOutOfTheVertexList)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    EXPECT_TRUE(holds(view.onScreen().visibleGraphics(), fixture.cloaked));
    EXPECT_FALSE(holds(view.onScreen().vertexGraphics(), fixture.cloaked));
    EXPECT_TRUE(holds(view.onScreen().guidelineGraphics(), fixture.cloaked));
    EXPECT_TRUE(holds(view.onScreen().vertexGraphics(), fixture.top));
}

TEST(DocumentViewOnScreen, oneRebuildAfterAScrollServesEveryReader)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    ASSERT_TRUE(holds(view.onScreen().visibleGraphics(), fixture.top));
    const std::uint64_t before = view.onScreen().rebuildCount();
    view.setScrollOrigin({900, 600});
    EXPECT_EQ(view.onScreen().rebuildCount(), before);
    EXPECT_FALSE(holds(view.onScreen().visibleGraphics(), fixture.top));
    EXPECT_EQ(view.onScreen().rebuildCount(), before + 1);
    (void)view.onScreen().selectableGraphicsOnScreen();
    (void)view.onScreen().vertexGraphics();
    EXPECT_EQ(view.onScreen().rebuildCount(), before + 1);
    // The flow-around list refills itself alone and rebuilds nothing.
    view.queueUpdateOnScreenGraphics();
    (void)view.onScreenFlowAroundText();
    EXPECT_EQ(view.onScreen().rebuildCount(), before + 1);
}

TEST(DocumentViewOnScreen, addingOneGraphicPatchesTheListsWithoutARebuild)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    (void)view.onScreen().visibleGraphics();
    const std::uint64_t before = view.onScreen().rebuildCount();
    auto added = makeCanvasGraphic<CanvasTestRect>({{5000, 5000}, {10, 10}});
    view.asInsertionViewRole()->addOnScreenGraphic(*added);
    view.asInsertionViewRole()->addOnScreenGraphic(*added);
    const auto &visible = view.onScreen().visibleGraphics();
    EXPECT_EQ(std::count(visible.begin(), visible.end(), added), 1);
    EXPECT_TRUE(holds(view.onScreen().selectableGraphicsOnScreen(), added));
    EXPECT_EQ(view.onScreen().rebuildCount(), before);
}

TEST(DocumentViewOnScreen, trimCandidatesInARectangle)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    CLVDocumentView::GraphicList found;
    // Only paths and plain groups are candidates; rectangles are not.
    view.onScreen().loadGraphics(found, {{0, 0}, {400, 400}});
    EXPECT_TRUE(found.empty());

    auto line = makeCanvasGraphic<CanvasTestPath>({{20, 60}, {200, 0}});
    fixture.document->addGraphic(line);
    view.queueUpdateOnScreenGraphics();
    view.onScreen().loadGraphics(found, {{50, 60}, {30, 0}});
    EXPECT_EQ(found, CLVDocumentView::GraphicList{line});
}

TEST(DocumentViewOnScreen, aSingleGraphicOnScreenGivesNoTrimCandidates)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    for (const std::shared_ptr<CLVGraphic> &graphic : CLVDocumentView::GraphicList(view.onScreen().visibleGraphics()))
        fixture.document->removeGraphic(graphic);
    auto line = makeCanvasGraphic<CanvasTestPath>({{20, 60}, {200, 0}});
    fixture.document->addGraphic(line);
    view.queueUpdateOnScreenGraphics();
    ASSERT_EQ(view.onScreen().visibleGraphics().size(), 1u);
    CLVDocumentView::GraphicList found;
    view.onScreen().loadGraphics(found, {{50, 60}, {30, 0}});
    EXPECT_TRUE(found.empty());
}

TEST(DocumentViewOnScreen, extendBandsReachToTheVisibleEdge)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    const Rect visible = view.documentVisibleRect();
    const double e = fixture.controller->graphicHalfHandleBoundsWidth();
    auto line = makeCanvasGraphic<CanvasTestPath>({{250, 80}, {100, 0}});
    fixture.document->addGraphic(line);
    view.queueUpdateOnScreenGraphics();

    struct Row {
        const char *name;
        Point from;
        Point to;
        Rect expected;
    };
    const Row rows[] = {
        {"horizontal to the right", {100, 80}, {200, 80}, {{200, 80 - e}, {visible.maxX() - 200, 2 * e}}},
        {"horizontal to the left", {200, 80}, {100, 80}, {{visible.minX(), 80 - e}, {100 - visible.minX(), 2 * e}}},
        {"vertical down", {100, 40}, {100, 80}, {{100 - e, 80}, {2 * e, visible.maxY() - 80}}},
        {"one point searches upwards", {100, 80}, {100, 80}, {{100 - e, visible.minY()}, {2 * e, 80 - visible.minY()}}},
        {"vertical up", {100, 120}, {100, 80}, {{100 - e, visible.minY()}, {2 * e, 80 - visible.minY()}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVDocumentView::GraphicList found;
        EXPECT_EQ(view.onScreen().loadTargetFromPoint(row.from, row.to, found), row.expected);
    }
    CLVDocumentView::GraphicList found;
    (void)view.onScreen().loadTargetFromPoint({100, 80}, {200, 80}, found);
    EXPECT_EQ(found, CLVDocumentView::GraphicList{line});

    // Diagonal down-right leaves through the right edge when that lies within the height.
    const Rect diagonal = view.onScreen().loadTargetFromPoint({100, 100}, {110, 110}, found);
    EXPECT_EQ(diagonal.origin, (Point{110, 110}));
    EXPECT_NEAR(diagonal.width(), diagonal.height(), 1e-9);
    EXPECT_TRUE(diagonal.maxX() == visible.maxX() || diagonal.maxY() == visible.maxY());

    // An end point outside the visible area finds nothing.
    CLVDocumentView::GraphicList none;
    EXPECT_EQ(view.onScreen().loadTargetFromPoint({100, 80}, {visible.maxX() + 50, 80}, none), kZeroRect);
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace velloran::test
