// The corner radius knob of a selected orthogonal connector, checked by pixels: drawn inside its
// corner in the theme's radius-knob colour while the corners are rounded, not at all while they
// are square.
#include "CanvasDrawTestFixture.h"

#include "model/connectors/CLVOrthConnector.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

constexpr QRgb kKnobRgb = qRgb(255, 0, 255);

TEST(ConnectorKnobDrawing, theRadiusKnobShowsInsideItsCornerWhileTheCornersAreRound)
{
    CanvasDrawFixture fixture;
    fixture.theme.colors[kThemeOrthogonalRadiusKnobColor] = {1, 0, 1, 1};
    auto connector = std::make_shared<CLVOrthConnector>();
    BezierPath path;
    path.moveTo({50, 100});
    path.lineTo({150, 100});
    path.lineTo({150, 140});
    connector->setBezPath(path);
    CLVConnectorSpec &spec = connector->connectionTarget().connectorSpec();
    spec.setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinRadius);
    spec.setOrthogonalJoinRadius(10);
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->addGraphic(connector);
    fixture.document->undoManager().enableUndoRegistration();
    fixture.view->selection().selectGraphic(connector);

    // Ten points back along each leg from the corner (150, 100).
    const QImage round = fixture.grab("orth-connector-radius-knob");
    EXPECT_TRUE(rgbNear(round.pixel(140, 110), kKnobRgb));
    EXPECT_FALSE(rgbNear(round.pixel(100, 130), kKnobRgb)) << "only the knob takes the colour";

    spec.setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinSquare);
    connector->didChange();
    fixture.view->viewport()->update();
    const QImage square = fixture.grab("orth-connector-square");
    EXPECT_FALSE(rgbNear(square.pixel(140, 110), kKnobRgb));
}

} // namespace
} // namespace velloran::test
