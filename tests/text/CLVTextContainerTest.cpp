/*
 * Lays text through a shaped container and judges it by the line fragments that come out. A
 * graphic in front of the host text divides a line into two fragments, and a shape containing the
 * text makes lines shorter. ShapedLayout joins storage, manager and container, loads the host and
 * then collects the obstacles, so a drawing must be complete before one is built. The later tests
 * also call the container directly, for its rotation and for a line at its foot.
 */
#include "text/area/CLVTextContainer.h"

#include "text/area/CLVTextArea.h"

#include "geometry/PathQueries.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include "support/TestFonts.h"
#include "text/TextShapeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace velloran {
namespace {

using test::OutlineShapeGraphic;
using test::PlainTextHost;
using test::ShapeDrawing;

// The digit runs from 0 to 6 and starts again, so each word has six characters with its space and
// 200 words make 1200.
AttributedText shapeTestText(int words)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(12);
    QString text;
    for (int i = 0; i < words; ++i)
        text += QStringLiteral("text%1 ").arg(i % 7);
    return {text, {{0, text.size(), attributes}}};
}

// The oval's box starts one radius to the left of and above the centre and is two radii wide and
// high.
std::shared_ptr<OutlineShapeGraphic> circleGraphic(Point centre, double radius, bool filled = true,
                                                   double lineWidth = 1)
{
    return std::make_shared<OutlineShapeGraphic>(
        BezierPath::withOval({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}), filled, lineWidth);
}

// One host laid out through a shaped container: the pass the drawing code makes.
struct ShapedLayout {
    // The host has to be loaded before prepareFlowAroundGraphics, which works from that host's
    // place in its drawing.
    ShapedLayout(PlainTextHost &host, Size size, int words = 200)
        : storage(shapeTestText(words)), container(std::make_shared<CLVTextContainer>(size))
    {
        manager.setTextStorage(&storage);
        manager.addTextContainer(container);
        container->loadHostText(&host);
        container->prepareFlowAroundGraphics();
    }
    // The fragments of each row, by y.
    std::map<double, std::vector<LineFragment>> rows()
    {
        // The map is sorted by y, so rows come from the top down. Fragments of one line have the
        // same y, and more than one entry means that the line was divided.
        std::map<double, std::vector<LineFragment>> byRow;
        for (const LineFragment &fragment : manager.lineFragments())
            byRow[fragment.rect.minY()].push_back(fragment);
        return byRow;
    }
    // The manager is given the storage's address. Members are destroyed in reverse order, so the
    // storage is declared first and outlives it.
    TextStorage storage;
    TextLayoutManager manager;
    std::shared_ptr<CLVTextContainer> container;
};

TEST(CLVTextContainer, aFilledCircleInFrontSplitsTheLinesItCrosses)
{
    ShapeDrawing drawing;
    PlainTextHost host({0, 0, 200, 200});
    host.graphic->setGraphicTag(7);
    drawing.add(0, host.graphic);
    const auto circle = circleGraphic({100, 100}, 30);
    circle->setGraphicTag(8);
    // Added after the host in the same layer, the circle lies in front of it, which makes it an
    // obstacle.
    drawing.add(0, circle);

    ShapedLayout layout(host, {200, 200});
    ASSERT_EQ(layout.container->filledObstacleCount(), 1);
    int split = 0;
    for (const auto &[y, fragments] : layout.rows()) {
        SCOPED_TRACE(y);
        const double height = fragments.front().rect.height();
        // The circle reaches from y = 70 to 130. Rows that touch it by less than about two points
        // satisfy neither condition and are not checked, since either result is acceptable there.
        const bool crossesCircle = y + height > 72 && y < 128;
        const bool clearOfCircle = y + height < 70 || y > 130;
        if (clearOfCircle) {
            ASSERT_EQ(fragments.size(), 1u);
            EXPECT_NEAR(fragments[0].rect.width(), 200, 1e-9);
        }
        if (crossesCircle) {
            ASSERT_EQ(fragments.size(), 2u);
            ++split;
            // Clear of the circle at the line's top, middle and bottom, transitions lying
            // 1 point right of their crossings.
            for (double testY : {y, y + height / 2, y + height}) {
                // Half the width of the circle at this height: at y = 100 it is 30, at y = 76 it
                // is the root of 900 - 576, which is 18. Above or below the circle the value is
                // held at 0.
                const double half = std::sqrt(std::max(0.0, 30 * 30 - (testY - 100) * (testY - 100)));
                // This height misses the circle, so it sets no limit on the fragments.
                if (half == 0)
                    continue;
                // The left piece may end one point past the circle's edge because of the shifted
                // transitions, and half a point more is allowed as tolerance.
                EXPECT_LE(fragments[0].rect.maxX(), 100 - half + 1 + 0.5);
                EXPECT_GE(fragments[1].rect.minX(), 100 + half + 1 - 0.5);
            }
            EXPECT_NEAR(fragments[1].rect.maxX(), 200, 1e-9);
        }
    }
    // Without this count the test would also pass if no row met the conditions above.
    EXPECT_GE(split, 3);
}

TEST(CLVTextContainer, obstaclesBehindTheTextOrOnAnotherLayerBehindChangeNothing)
{
    struct Row {
        const char *name;
        bool circleBehindOnSameLayer;
        bool hostLayerOff;
    };
    // In the last row the circle is in front, so the missing obstacle is due to the host's own
    // layer being off.
    const Row rows[] = {{"circle before the host in its layer", true, false},
                        {"circle on the layer behind", false, false},
                        {"host on a layer that is off", false, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Layer 0 is in front of layer 1.
        ShapeDrawing drawing(2);
        PlainTextHost host({0, 0, 200, 200});
        host.graphic->setGraphicTag(7);
        const auto circle = circleGraphic({100, 100}, 30);
        circle->setGraphicTag(8);
        if (row.circleBehindOnSameLayer) {
            drawing.add(0, circle);
            drawing.add(0, host.graphic);
        } else if (row.hostLayerOff) {
            drawing.add(1, host.graphic);
            drawing.add(0, circle);
            // The state is set before ShapedLayout is built, because its constructor already
            // collects the obstacles.
            drawing.layers[1]->setLayerState(LayerState::Off);
        } else {
            drawing.add(0, host.graphic);
            drawing.add(1, circle);
        }
        ShapedLayout layout(host, {200, 200});
        EXPECT_EQ(layout.container->filledObstacleCount(), 0);
        for (const auto &[y, fragments] : layout.rows())
            EXPECT_EQ(fragments.size(), 1u) << y;
    }
}

TEST(CLVTextContainer, anOpenLineLeavesAGapOfItsWidthAndTwoMinimumDistances)
{
    ShapeDrawing drawing;
    PlainTextHost host({0, 0, 200, 200});
    host.graphic->setGraphicTag(7);
    drawing.add(0, host.graphic);
    BezierPath line;
    // The line starts above the box and ends below it, so it crosses each row from top to bottom.
    line.moveTo({100, -20});
    line.lineTo({100, 220});
    auto stroke = std::make_shared<OutlineShapeGraphic>(line, false, 2);
    stroke->setGraphicTag(8);
    drawing.add(0, stroke);

    ShapedLayout layout(host, {200, 200});
    // A shape that is not filled is counted among the open obstacles, apart from the filled ones.
    ASSERT_EQ(layout.container->openObstacleCount(), 1);
    for (const auto &[y, fragments] : layout.rows()) {
        SCOPED_TRACE(y);
        ASSERT_EQ(fragments.size(), 2u);
        const double height = fragments[0].rect.height();
        const double gap = fragments[1].rect.minX() - fragments[0].rect.maxX();
        EXPECT_NEAR(gap, 2.8 + 2 * 0.2 * height, 1e-6);
        // A transition lies 1 point right of its crossing: the gap is centred on x = 101.
        EXPECT_NEAR((fragments[1].rect.minX() + fragments[0].rect.maxX()) / 2, 101, 1e-6);
    }
}

TEST(CLVTextContainer, rotationsAboveTheThresholdTurnTheTestSegments)
{
    ShapeDrawing drawing;
    PlainTextHost host({0, 0, 200, 100});
    drawing.add(0, host.graphic);
    CLVTextContainer container({200, 100});
    host.rotation = 0.01;
    container.loadHostText(&host);
    container.prepareFlowAroundGraphics();
    EXPECT_FALSE(container.tmpRotateTransform());
    host.rotation = 0.02;
    // The host is not loaded again: preparing the flow reads its rotation anew. The limit lies
    // between 0.01, which gives no transform, and 0.02.
    container.prepareFlowAroundGraphics();
    ASSERT_TRUE(container.tmpRotateTransform());
    // About the centre of the bounds: the centre stays, a corner moves.
    const Point centre = container.tmpRotateTransform()->transformPoint({100, 50});
    EXPECT_NEAR(centre.x, 100, 1e-9);
    EXPECT_NEAR(centre.y, 50, 1e-9);
    EXPECT_GT(pointDistance(container.tmpRotateTransform()->transformPoint({0, 0}), {0, 0}), 1);
}

TEST(CLVTextContainer, textInAnOvalStaysInsideItAndSkipsClosedLines)
{
    const Rect ovalBounds{0, 0, 200, 120};
    const auto oval = std::make_shared<OutlineShapeGraphic>(BezierPath::withOval(ovalBounds), true);
    PlainTextHost host(ovalBounds);
    // Flowing around graphics is turned off, so the containing oval alone shapes the lines.
    host.flows = false;
    host.containing = oval;
    ShapedLayout layout(host, {200, 120});
    const auto fragments = layout.manager.lineFragments();
    ASSERT_GE(fragments.size(), 4u);
    // The oval's top is too narrow for text: the first line comes at least a line lower.
    EXPECT_GE(fragments[0].rect.minY(), fragments[0].rect.height() - 1e-9);
    // A negative inset enlarges the oval by 1.5 on each side, which is the tolerance for the
    // fragments' corners.
    const BezierPath grown = BezierPath::withOval(rectInset(ovalBounds, -1.5, -1.5));
    for (const LineFragment &fragment : fragments) {
        SCOPED_TRACE(fragment.rect.minY());
        EXPECT_LT(fragment.rect.width(), 200);
        // Both ends are tested near the top and near the bottom of the line, as the oval may be
        // narrower at either one. Half a point is left out at each.
        for (double y : {fragment.rect.minY() + 0.5, fragment.rect.maxY() - 0.5}) {
            EXPECT_TRUE(clvPathContainsPoint(grown, {fragment.rect.minX(), y}));
            EXPECT_TRUE(clvPathContainsPoint(grown, {fragment.rect.maxX(), y}));
        }
    }

    // Centred text is not laid inside its containing shape.
    oval->setGraphicTagString(QStringLiteral("oval"));
    const auto centred = std::make_shared<CLVCenterText>();
    centred->setLineFragmentPadding(0);
    // The connection is what makes the oval the containing shape of the centred text; the check
    // after it ensures that the full width below is not due to a missing shape.
    centred->registerConnectionToGraphic(*oval);
    ASSERT_EQ(centred->containingGraphicO(), oval);
    // Loading another host into the same container makes the manager lay the text out again, so
    // the fragments read next belong to the centred text.
    layout.container->loadHostText(centred.get());
    for (const LineFragment &fragment : layout.manager.lineFragments())
        EXPECT_NEAR(fragment.rect.width(), 200, 1e-9);
}

// A line that reaches exactly the container's foot fits: a box is sized from its lines, each
// line's top plus its height, and the height left below a line's top can come out an ulp short
// of that line (56.69... + 54.24... less 56.69... is less than 54.24...).
TEST(CLVTextContainer, aLineThatReachesTheFootExactlyFits)
{
    PlainTextHost host({0, 0, 200, 200});
    host.flows = false;
    const double top = 56.69291338582677;
    const double height = 54.241721497141633;
    // Confirms that the rounding loss really occurs with these two numbers; without it the test
    // would prove nothing.
    ASSERT_LT((top + height) - top, height);
    CLVTextContainer container(Size{200, top + height});
    container.loadHostText(&host);
    const Rect fragment = container.lineFragmentRectForProposedRect(Rect(0, top, 200, height), nullptr);
    EXPECT_EQ(fragment.height(), height);
    // The excess is about 5e-11 points, so the tolerance must cover the rounding loss and no more.
    // A height of 0 means that the line has no room.
    EXPECT_EQ(container.lineFragmentRectForProposedRect(Rect(0, top, 200, height * (1 + 1e-12)), nullptr).height(), 0)
        << "a line past the foot";
}

} // namespace
} // namespace velloran
