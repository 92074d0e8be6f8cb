/*
 * Selects rectangles in a document window and checks the markers both rulers keep for them, first
 * as locations and then as painted pixels. Selecting a graphic puts a left and a right marker on
 * each ruler, plus a tickle marker if its last touched vertex is a real point; deselecting takes
 * them away. For the painted part the ruler is grabbed into an image and probed at columns worked
 * out from the canvas geometry. The last tests go through the controller, which passes changes and
 * refreshes on to the rulers.
 */
#include "RulerWindowFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/path/CLVBezier.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// A rectangle path filled red and outlined blue as the switches say; its last touched vertex is
// the close-path element, which marks nothing.
std::shared_ptr<CLVBezier> markedRectangle(const Rect &box, bool fills = true, bool lines = true)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fills);
    style.setDrawsLine(lines);
    style.setFillColor(Color::srgb(1, 0, 0));
    style.setLineColor(Color::srgb(0, 0, 1));
    auto rectangle = std::make_shared<CLVBezier>();
    BezierPath path;
    path.appendRect(box);
    // The close-path element is found by its kind, so the helper doesn't depend on how many
    // elements appendRect() adds.
    for (Index k = 0; k < path.elementCount(); ++k) {
        if (path.elementAt(k) == PathElement::ClosePath)
            rectangle->setLastTickledVertex(k);
    }
    rectangle->setBezPath(path);
    // The cast picks the copy constructor of the plain style, so the graphic gets a fixed copy of
    // its own and doesn't depend on the local `style`.
    rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    rectangle->invalidateBounds();
    return rectangle;
}

// Compares channels with one another instead of with a fixed red, so a fill blended into the ruler
// still counts: (200, 120, 120) passes with differences of 80, while any grey has 0 and fails.
bool markerPixelIsRed(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.red() - c.green() > 60 && c.red() - c.blue() > 30;
}

// Pure red gives -255 here and grey gives 0, so neither the fill nor a neutral background is taken
// for the outline.
bool markerPixelIsBlue(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.blue() - c.red() > 40;
}

// Whether any pixel of the columns x - 1 to x + 1 at row y passes the test.
template <class Test>
bool markerColumnsShow(const QImage &image, int x, int y, Test test)
{
    for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && x + dx < image.width() && test(image, x + dx, y))
            return true;
    return false;
}

// Used to show that nothing is drawn anywhere, which a probe at one spot couldn't tell.
bool markerImageHasRed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (markerPixelIsRed(image, x, y))
                return true;
    return false;
}

TEST(RulerMarkers, ASelectedRectangleIsMarkedAtItsEdges)
{
    RulerWindowFixture fixture;
    auto rectangle = markedRectangle({{100, 40}, {100, 60}});
    fixture.document->addGraphic(rectangle);
    fixture.canvas->selection().selectGraphic(rectangle);

    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    CLVVertRulerView *vertical = fixture.ruler->vertRulerView();
    // Left and right only: the touched vertex is a close-path.
    ASSERT_EQ(horizontal->rulerMarkers().size(), 2u);
    EXPECT_EQ(horizontal->tickleMarkerForGraphic(rectangle.get()), nullptr);
    EXPECT_DOUBLE_EQ(horizontal->leftMarkerForGraphic(rectangle.get())->rulerMarkerLocation(), 100);
    EXPECT_DOUBLE_EQ(horizontal->rightMarkerForGraphic(rectangle.get())->rulerMarkerLocation(), 200);
    // On the vertical ruler the left marker stands at the larger y, 40 + 60 = 100, and the right
    // one at the smaller, 40.
    EXPECT_DOUBLE_EQ(vertical->leftMarkerForGraphic(rectangle.get())->rulerMarkerLocation(), 100);
    EXPECT_DOUBLE_EQ(vertical->rightMarkerForGraphic(rectangle.get())->rulerMarkerLocation(), 40);

    for (double zoom : {100.0, 400.0}) {
        SCOPED_TRACE(zoom);
        fixture.controller->setZoomPercent(zoom);
        // (150, 70) is the middle of the rectangle. Centred there, both edges stay in view even at
        // 400 %, where they are 400 pixels apart.
        fixture.controller->centerOnPoint({150, 70});
        fixture.ruler->refreshRulers();
        const QImage image = horizontal->grab().toImage();
        // Six rows up from the bottom edge of the ruler, where the row crosses the triangles.
        const int row = image.height() - 6;
        const int left = qRound(fixture.canvas->geometry().documentToDevice({100, 0}).x);
        const int right = qRound(fixture.canvas->geometry().documentToDevice({200, 0}).x);
        // The probes reach 3 columns beyond each edge, so these bounds keep them inside the image.
        ASSERT_GT(left, 3);
        ASSERT_LT(right, image.width() - 3);
        // Each triangle points into the rectangle's extent, outlined at the edge itself.
        EXPECT_TRUE(markerPixelIsRed(image, left + 2, row));
        EXPECT_FALSE(markerPixelIsRed(image, left - 3, row));
        EXPECT_TRUE(markerColumnsShow(image, left, row, markerPixelIsBlue));
        EXPECT_TRUE(markerPixelIsRed(image, right - 2, row));
        EXPECT_FALSE(markerPixelIsRed(image, right + 3, row));
        EXPECT_TRUE(markerColumnsShow(image, right, row, markerPixelIsBlue));
    }

    // Deselected, the markers go; a graphic without markers clears nothing.
    fixture.canvas->selection().deselectGraphic(*rectangle);
    EXPECT_TRUE(horizontal->rulerMarkers().empty());
    EXPECT_TRUE(vertical->rulerMarkers().empty());
    // The markers went with the selection, so there is nothing left to clear and the answer is
    // false, as it is for null.
    EXPECT_FALSE(horizontal->clearMarkersForGraphic(rectangle.get()));
    EXPECT_FALSE(horizontal->clearMarkersForGraphic(nullptr));
}

TEST(RulerMarkers, FillAndOutlineFollowTheGraphicsStyle)
{
    struct StyleCase {
        bool fills;
        bool lines;
        bool red;
        bool blue;
    };
    // A style that draws neither is outlined all the same.
    const StyleCase cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, true}, {false, false, false, true}};
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fills << c.lines);
        // A new window for each style, so markers from the case before can't show in the image.
        RulerWindowFixture fixture;
        auto rectangle = markedRectangle({{100, 40}, {150, 60}}, c.fills, c.lines);
        fixture.document->addGraphic(rectangle);
        fixture.canvas->selection().selectGraphic(rectangle);
        CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
        const QImage image = horizontal->grab().toImage();
        const int row = image.height() - 6;
        const int left = qRound(fixture.canvas->geometry().documentToDevice({100, 0}).x);
        EXPECT_EQ(markerPixelIsRed(image, left + 2, row), c.red);
        EXPECT_EQ(markerColumnsShow(image, left, row, markerPixelIsBlue), c.blue);
    }
}

TEST(RulerMarkers, MoreThanFourMarkersDrawNone)
{
    RulerWindowFixture fixture;
    std::vector<std::shared_ptr<CLVBezier>> rectangles;
    for (int k = 0; k < 3; ++k) {
        // The rectangles start at 60, 150 and 240 and are 60 wide, so they don't overlap and their
        // markers stand apart.
        rectangles.push_back(markedRectangle({{60.0 + 90 * k, 40}, {60, 60}}));
        fixture.document->addGraphic(rectangles.back());
    }
    fixture.canvas->selection().selectGraphic(rectangles[0]);
    // Two markers are drawn, which proves that the red test finds them; without this the checks
    // for no red would mean little.
    EXPECT_TRUE(markerImageHasRed(fixture.ruler->horizRulerView()->grab().toImage()));
    fixture.canvas->selection().selectGraphic(rectangles[1]);
    fixture.canvas->selection().selectGraphic(rectangles[2]);
    // Selecting adds to the selection: three rectangles with two markers each. The rulers keep all
    // six, and it is the drawing that is left out.
    EXPECT_EQ(fixture.ruler->horizRulerView()->rulerMarkers().size(), 6u);
    EXPECT_FALSE(markerImageHasRed(fixture.ruler->horizRulerView()->grab().toImage()));
    EXPECT_FALSE(markerImageHasRed(fixture.ruler->vertRulerView()->grab().toImage()));
}

TEST(RulerMarkers, ATouchedVertexGetsTickleMarkersThatFollowIt)
{
    RulerWindowFixture fixture;
    auto rectangle = markedRectangle({{100, 40}, {150, 60}});
    // Replaces the close-path index set by the helper with an element that has a point, which
    // brings the third marker.
    rectangle->setLastTickledVertex(2);
    fixture.document->addGraphic(rectangle);
    fixture.canvas->selection().selectGraphic(rectangle);
    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    CLVVertRulerView *vertical = fixture.ruler->vertRulerView();
    ASSERT_EQ(horizontal->rulerMarkers().size(), 3u);
    const Point vertex = rectangle->path().elementPoints(2).back();
    EXPECT_DOUBLE_EQ(horizontal->tickleMarkerForGraphic(rectangle.get())->rulerMarkerLocation(), vertex.x);
    EXPECT_DOUBLE_EQ(vertical->tickleMarkerForGraphic(rectangle.get())->rulerMarkerLocation(), vertex.y);

    // The graphic moves; the controller hands the change through the window to the rulers.
    BezierPath moved;
    moved.appendRect({{130, 70}, {150, 60}});
    // The touched vertex is kept as an index, so after the move element 2 of the new path gives
    // the marker's place.
    rectangle->setBezPath(moved);
    rectangle->invalidateBounds();
    fixture.controller->updateMarkersForGraphic(*rectangle);
    EXPECT_DOUBLE_EQ(horizontal->leftMarkerForGraphic(rectangle.get())->rulerMarkerLocation(), 130);
    EXPECT_DOUBLE_EQ(vertical->rightMarkerForGraphic(rectangle.get())->rulerMarkerLocation(), 70);
    EXPECT_DOUBLE_EQ(horizontal->tickleMarkerForGraphic(rectangle.get())->rulerMarkerLocation(),
                     moved.elementPoints(2).back().x);
}

TEST(RulerMarkers, TheControllerPassesRulerCallsToTheWindow)
{
    RulerWindowFixture fixture;
    EXPECT_TRUE(fixture.controller->isRulerOn());
    CLVLayer *layer = fixture.document->activeLayer();
    // The first label's text is kept before the origin moves by 1000; a refresh that reaches the
    // ruler has to change it.
    const QString before = fixture.ruler->horizRulerView()->rulerTextArray().front()->text();
    CLVScale shifted = layer->clvScale();
    shifted.setOrigin({-1000, 0});
    layer->setCLVScale(shifted);
    fixture.controller->refreshRulers();
    EXPECT_NE(fixture.ruler->horizRulerView()->rulerTextArray().front()->text(), before);

    CLVPagesSpec pages = fixture.document->pagesSpec();
    pages.setDisplayRulers(false);
    fixture.document->setPagesSpec(pages);
    // Despite its name this takes the state from the document's pages spec: with the rulers set
    // not to display, it turns them off.
    fixture.window->setRulerOn();
    EXPECT_FALSE(fixture.controller->isRulerOn());
    // With the rulers off there is nothing to compare; the two calls just have to return.
    fixture.controller->refreshRulers();
    fixture.controller->invalidateGraphicRulers();
}

} // namespace
