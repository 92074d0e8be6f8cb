// Knobs of paths: which knob or vertex lies under a point, how many knobs show, which nodes a
// rubber band selects, where each knob is, the highlighters, and handles drawn in their colours.
#include "BezierTestSupport.h"

#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContext.h"
#include "support/ThemedDocument.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A closed triangle whose closing line ends within the handle size of its start: move, line,
// line, line, close, move.
std::shared_ptr<CLVBezier> knobTriangle()
{
    auto triangle = std::make_shared<CLVBezier>();
    BezierPath &path = triangle->bezPath();
    path.moveTo({0, 0});
    path.lineTo({100, 0});
    path.lineTo({50, 80});
    path.lineTo({1, 1});
    path.closePath();
    return triangle;
}

TEST(BezierKnobs, theClosingVertexOfATriangleIsStoodForByItsStart)
{
    BezierTestWindow window;
    const auto triangle = knobTriangle();
    window.attach(*triangle);
    ASSERT_EQ(triangle->path().elementCount(), 6);
    EXPECT_EQ(triangle->nKnobs(), 3);
    EXPECT_EQ(triangle->maxKnobIndex(), 26);
    // Inside the closing line's end handle (side 12 about (1, 1)), outside the start's.
    EXPECT_EQ(triangle->knobUnderPoint({6.5, 6.5}), kNoKnob);
    EXPECT_EQ(triangle->knobUnderPoint({0, 0}), 9);
    EXPECT_EQ(triangle->knobUnderPoint({100, 2}), 10);
    EXPECT_EQ(triangle->nodeUnderPoint({50, 79}), 11);
    EXPECT_EQ(triangle->nodeUnderPoint({6.5, 6.5}), kNoKnob);
}

TEST(BezierKnobs, overlappingControlPointsWinOverVertices)
{
    BezierTestWindow window;
    // The end of the first curve and the first control point of the next one overlap.
    const auto chained = bezierWithPath("M0,0 C10,-30 20,-30 30,0 C31,1 60,30 90,0");
    window.attach(*chained);
    const Index n = chained->path().elementCount();
    EXPECT_EQ(chained->knobUnderPoint({30, 0}), 9 + n + 2);
    // A curve's first control point over its own end point.
    const auto folded = bezierWithPath("M0,0 C30,1 0,50 30,0");
    window.attach(*folded);
    EXPECT_EQ(folded->knobUnderPoint({30, 0}), 9 + 2 + 1);
    EXPECT_EQ(folded->knobUnderPoint({0, 50}), 9 + 4 + 1);
}

TEST(BezierKnobs, pointsOfKnobsAndThoseNoElementCarries)
{
    const auto path = bezierWithPath("M0,0 L10,0 C20,0 30,10 30,20");
    const Index n = 3;
    struct Row {
        Index knob;
        Point point;
    };
    const Row rows[] = {
        {9, {0, 0}},          {10, {10, 0}},        {11, {30, 20}}, {9 + n + 2, {20, 0}},
        {9 + 2 * n + 2, {30, 10}},
        // A line carries no second control point: the zero point, never a point read past it.
        {9 + 2 * n + 1, {0, 0}}, {9 + 3 * n, {0, 0}}, {5, {0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.knob);
        const Point point = path->pointForKnob(row.knob);
        EXPECT_EQ(point.x, row.point.x);
        EXPECT_EQ(point.y, row.point.y);
    }
    path->tickleVertexWithknob(9 + 2 * n + 2);
    EXPECT_EQ(path->lastTickledVertex(), 2);
}

TEST(BezierKnobs, aRubberBandSelectsVerticesAndCubicControlsButNoQuadraticControl)
{
    auto bezier = std::make_shared<CLVBezier>();
    BezierPath &path = bezier->bezPath();
    path.moveTo({0, 0});
    path.quadraticCurveTo({20, 0}, {10, 10});
    path.curveTo({40, 0}, {25, 5}, {35, 5});
    std::vector<CLVNode> nodes;
    bezier->selectNodes(nodes, {-1, -1, 100, 100});
    std::vector<Index> knobs;
    for (const CLVNode &node : nodes)
        knobs.push_back(node.knobNode());
    // n = 3: the move's vertex, the cubic's vertex and both its controls; nothing of the quadratic.
    EXPECT_EQ(knobs, (std::vector<Index>{9, 11, 14, 17}));
}

TEST(BezierKnobs, highlightersReplaceEachOtherAndNeedTheDocumentSwitch)
{
    auto bezier = bezierWithPath("M0,0 L10,0 L10,10");
    EXPECT_FALSE(bezier->highlightVertices());
    bezier->addHighlighter({1, true, false, false});
    bezier->addHighlighter({2, false, true, false});
    bezier->addHighlighter({1, false, false, true});
    ASSERT_TRUE(bezier->highlightVertices());
    ASSERT_EQ(bezier->highlightVertices()->size(), 2u);
    ASSERT_TRUE(bezier->highlighterForVertex(1));
    EXPECT_TRUE(bezier->highlighterForVertex(1)->hControl2);
    EXPECT_FALSE(bezier->highlighterForVertex(1)->hVertex);
    EXPECT_FALSE(bezier->highlighterForVertex(0));
    // Without a document whose highlighters are on, none is answered.
    EXPECT_FALSE(bezier->highlighterForVertexCheckWithDocument(1));
    bezier->clearAllHighlighters();
    EXPECT_TRUE(bezier->highlightVertices());
    EXPECT_FALSE(bezier->anyHighlights());
}

TEST(BezierKnobs, handlesAreDrawnAtVerticesAndControlPointsInTheirColours)
{
    ThemedDocument drawing;
    drawing.theme.colors[kThemeGraphicHandleColor] = {0, 0, 1, 1};
    drawing.theme.colors[9] = {1, 0, 0, 1};
    FakeViewHost view;
    FakeDocumentController controller{&drawing.document, &view};
    auto bezier = bezierWithPath("M20,60 L60,60 C80,20 120,20 140,60");
    bezier->copyControllerTriad(&controller, nullptr);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        bezier->drawHandlesInView(&view);
        context.finish();
    }
    const auto isBlue = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qBlue(pixel) > 200 && qRed(pixel) < 60 && qAlpha(pixel) > 200;
    };
    const auto isRed = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qRed(pixel) > 200 && qBlue(pixel) < 60 && qAlpha(pixel) > 200;
    };
    EXPECT_TRUE(isBlue(20, 60));
    EXPECT_TRUE(isBlue(60, 60));
    EXPECT_TRUE(isBlue(140, 60));
    EXPECT_TRUE(isRed(80, 20));
    EXPECT_TRUE(isRed(120, 20));
    EXPECT_EQ(qAlpha(image.pixel(100, 80)), 0);
    EXPECT_EQ(qAlpha(image.pixel(40, 40)), 0);
}

} // namespace
} // namespace velloran::test
