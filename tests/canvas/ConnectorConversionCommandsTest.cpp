// Tools > Convert between the connector kinds on a real canvas: an attached connector becomes an
// orthogonal one that holds the same two graphics and follows them, and one undo puts the old
// connector back, attached and followed, as it was.
#include "CanvasTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "canvas/commands/CanvasConversions.h"
#include "canvas/context/CanvasContext.h"
#include "model/connectors/CLVOrthConnector.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran::test {
namespace {

// Compares shared pointers, so only this very connector counts, not an equal one. It reads the
// link from the graphic's side, while targetGraphicOForSpot reads it from the connector's; a
// conversion has to carry both over.
bool follows(const CLVGraphic &target, const std::shared_ptr<CLVGraphic> &connector)
{
    const CLVGraphic::GraphicList connected = target.connectedGraphics();
    return std::find(connected.begin(), connected.end(), connector) != connected.end();
}

TEST(ConnectorConversionCommands, anAttachedConnectorBecomesOrthogonalAndUndoBringsItBack)
{
    CanvasFixture fixture;
    CLVDocument &document = *fixture.document;
    auto left = addGraphicWithoutHistory(document, std::make_shared<CLVRectangle>());
    left->bezCreateWithRect({{0, 0}, {100, 100}});
    left->invalidateBounds();
    auto right = addGraphicWithoutHistory(document, std::make_shared<CLVRectangle>());
    right->bezCreateWithRect({{300, 200}, {100, 100}});
    right->invalidateBounds();
    auto line = addGraphicWithoutHistory(document, std::make_shared<CLVConnector>());
    CLVConnectorSpec &spec = line->connectionTarget().connectorSpec();
    spec.setDynamicSnapDistance(false);
    BezierPath path;
    path.moveTo(left->pointForConnectionIndex(3, spec));
    path.lineTo(right->pointForConnectionIndex(7, spec));
    line->setBezPath(path);
    // Moves each end by nothing, so the path stays where it was built, on the two connection
    // points. The asserts after the loop check that both ends hold their rectangles by then, since
    // everything later rests on it.
    for (const Index at : {Index(0), Index(1)}) {
        Point still{};
        line->movePointAtIndex(at, &still, 0);
    }
    ASSERT_EQ(line->connectionTarget().targetGraphicOForSpot(0), left);
    ASSERT_EQ(line->connectionTarget().targetGraphicOForSpot(1), right);
    fixture.view->selection().selectGraphic(line);
    // Adding and attaching must leave no step behind, or the single undo below could take back
    // setup instead of the conversion.
    document.undoManager().removeAllActions();

    CanvasContext &canvas = canvasContextOf(*fixture.view);
    ASSERT_TRUE(anySelectedCanConvertToClassNamed(canvas, "CLVOrthConnector"));
    EXPECT_FALSE(anySelectedCanConvertToClassNamed(canvas, "CLVConnector"));
    convertSelectedToClassNamed(canvas, "CLVOrthConnector");
    const auto &selected = fixture.view->selection().selectedGraphics();
    ASSERT_EQ(selected.size(), 1u);
    // A copy of the pointer, not a reference into the selection: it keeps the new connector alive
    // and comparable after the undo has taken it off the layer.
    const std::shared_ptr<CLVGraphic> converted = selected.front();
    auto *orth = CLVOrthConnector::asOrthConnector(converted.get());
    ASSERT_TRUE(orth);
    EXPECT_EQ(indexInLayer(*document.activeLayer(), line), kNotFound);
    EXPECT_EQ(orth->connectionTarget().targetGraphicOForSpot(0), left);
    EXPECT_EQ(orth->connectionTarget().targetGraphicOForSpot(1), right);
    EXPECT_TRUE(follows(*left, converted));
    // The rectangle must drop the old connector as well as gain the new one; otherwise it would
    // list a connector that is no longer on the layer.
    EXPECT_FALSE(follows(*left, line));

    // One undo step: the old connector back, holding and followed; redo converts again.
    fixture.endStep();
    EXPECT_TRUE(document.undoManager().undo());
    EXPECT_NE(indexInLayer(*document.activeLayer(), line), kNotFound);
    EXPECT_EQ(indexInLayer(*document.activeLayer(), converted), kNotFound);
    EXPECT_TRUE(follows(*left, line));
    EXPECT_FALSE(follows(*left, converted));
    EXPECT_EQ(line->connectionTarget().targetGraphicOForSpot(0), left);
    EXPECT_TRUE(document.undoManager().redo());
    EXPECT_EQ(indexInLayer(*document.activeLayer(), line), kNotFound);
    // Redo is expected to put back the same converted object, not to build a second one, so the
    // pointer taken before the undo still matches.
    EXPECT_TRUE(follows(*right, converted));
}

} // namespace
} // namespace velloran::test
