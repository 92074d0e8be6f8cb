// The orthogonal connector drawn between two boxes: the drag that ends on the second box's
// connection point joins them and ends the creation, a release in empty space leaves the end
// loose for a further segment, and the joined connector follows its boxes, staying orthogonal
// (a straight join steps where a box moves across it).
#include "model/connectors/CLVOrthConnector.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "support/ConnectorDrawing.h"
#include "support/FakeViewHost.h"
#include "ShapeCreationTestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

class OrthConnectorCreation : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.setGraphicController(&controller);
        // Loaded, so that moved boxes tell their connectors.
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        host.document = &document;
        // Boxes of a 1-point line: their connection points lie half a line width outside the
        // rectangles given, the middle of the left one's right side at (199.5, 130), of the right one's left
        // side at (300.5, 230).
        left = CLVRectangle::staticGraphicClass().makeDefault({{100, 100}, {100, 60}});
        right = CLVRectangle::staticGraphicClass().makeDefault({{300, 200}, {100, 60}});
        document.insertGraphicInLayer(left, 0, &layer());
        document.insertGraphicInLayer(right, 1, &layer());
        // Tagged as the canvas tags what it draws, so that the boxes can list the connector.
        connector->setGraphicTag(0x31);
        connector->setGraphicTagString(QStringLiteral("00000031"));
        connector->setGraphicDocument(&document);
        connector->setGraphicLayer(&layer());
    }
    void TearDown() override
    {
        connector->setGraphicLayer(nullptr);
        connector->setGraphicDocument(nullptr);
        document.setGraphicController(nullptr);
    }
    CLVLayer &layer() { return *document.activeLayer(); }
    Point end() const { return connector->pointForPathIndex(connector->lastPointIndex()); }
    void expectOrthogonal() const
    {
        for (Index i = 1; i < connector->path().elementCount(); ++i) {
            const Point a = connector->pointForPathIndex(i - 1), b = connector->pointForPathIndex(i);
            EXPECT_TRUE(std::abs(a.x - b.x) < kOrthogonalTolerance || std::abs(a.y - b.y) < kOrthogonalTolerance)
                << "segment " << i << " runs from (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
        }
    }

    CLVDocument document;
    FakeViewHost view;
    FakeDocumentController controller{&document, &view};
    ShapeCreationTestHost host;
    std::shared_ptr<CLVGraphic> left, right;
    std::shared_ptr<CLVOrthConnector> connector = std::make_shared<CLVOrthConnector>();
};

TEST_F(OrthConnectorCreation, aDragOntoTheSecondBoxJoinsBothAndTheJoinFollowsTheBox)
{
    host.drag({250, 150});
    host.drag({300, 230});
    host.release({300, 230});
    // No further click or key: the release ended the creation.
    ASSERT_TRUE(createShape(*connector, host, {200, 130}));
    EXPECT_TRUE(host.events.empty());
    const CLVConnectionTarget &ends = connector->connectionTarget();
    EXPECT_EQ(ends.targetGraphicOForSpot(0), left);
    EXPECT_EQ(ends.targetGraphicOForSpot(1), right);
    EXPECT_DOUBLE_EQ(connector->pointForPathIndex(0).x, 199.5);
    EXPECT_DOUBLE_EQ(connector->pointForPathIndex(0).y, 130);
    EXPECT_DOUBLE_EQ(end().x, 300.5);
    EXPECT_DOUBLE_EQ(end().y, 230);
    EXPECT_GE(connector->path().elementCount(), 3);
    expectOrthogonal();

    // The box moved down and right: the end stays on its connection point and every segment
    // stays upright; then the other box moved, the start with it.
    right->moveBy(40, 100);
    right->notifyConnectedGraphicsOfChange();
    EXPECT_DOUBLE_EQ(end().x, 340.5);
    EXPECT_DOUBLE_EQ(end().y, 330);
    expectOrthogonal();
    left->moveBy(0, -50);
    left->notifyConnectedGraphicsOfChange();
    EXPECT_DOUBLE_EQ(connector->pointForPathIndex(0).y, 80);
    EXPECT_DOUBLE_EQ(end().y, 330);
    expectOrthogonal();
}

TEST_F(OrthConnectorCreation, aStraightJoinTakesAStepWhenABoxMovesAcross)
{
    // Level boxes: the drag runs straight, and the creation keeps no elbow.
    right->moveBy(0, -100);
    host.drag({300, 130});
    host.release({300, 130});
    ASSERT_TRUE(createShape(*connector, host, {200, 130}));
    ASSERT_EQ(connector->connectionTarget().targetGraphicOForSpot(1), right);
    EXPECT_EQ(connector->path().elementCount(), 2);
    // Moved down, the box takes the end along, and the run steps down at its middle; the start
    // stays on its box's side.
    right->moveBy(0, 100);
    right->notifyConnectedGraphicsOfChange();
    expectPoints(orthPoints(*connector), {{199.5, 130}, {250, 130}, {250, 230}, {300.5, 230}});
    // Moved along the run, the end slides and nothing more steps.
    right->moveBy(30, 0);
    right->notifyConnectedGraphicsOfChange();
    expectPoints(orthPoints(*connector), {{199.5, 130}, {250, 130}, {250, 230}, {330.5, 230}});
}

TEST_F(OrthConnectorCreation, aReleaseInEmptySpaceTakesAFurtherSegmentUntilTheEndFindsABox)
{
    host.drag({250, 300});
    host.release({250, 300});
    // The end is loose: a click on the box's connection point places the next segment there and
    // joins it.
    host.press({300, 230});
    host.release({300, 230});
    ASSERT_TRUE(createShape(*connector, host, {200, 130}));
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(connector->connectionTarget().targetGraphicOForSpot(1), right);
    EXPECT_DOUBLE_EQ(end().x, 300.5);
    EXPECT_DOUBLE_EQ(end().y, 230);
    expectOrthogonal();
}

} // namespace
} // namespace velloran::test
