// The canvas's outline drawing mode, its line width steps, and the snap requests, on a drawing's
// canvas: what each changes in the drawing or asks of the window's snapping.
#include "KeyTestDoubles.h"

#include "canvas/structure/CanvasOutlineCommands.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(OutlineCommands, outlineSwitchesTheDrawingAndAMarkedLayerCountsAsOutlined)
{
    KeyFixture fixture;
    CanvasContext &canvas = canvasContextOf(*fixture.view);
    CLVLayer &paper = *fixture.document->layers()[0];
    outlineDrawingAction(canvas);
    EXPECT_TRUE(fixture.document->outlineDrawing());
    outlineDrawingAction(canvas);
    EXPECT_FALSE(fixture.document->outlineDrawing());
    // A visible layer drawn in outline makes the drawing outlined: the command turns it back.
    paper.setOutlineLayer(true);
    outlineDrawingAction(canvas);
    EXPECT_FALSE(fixture.document->outlineDrawing());
    EXPECT_FALSE(paper.outlineLayer());
}

TEST(OutlineCommands, widthStepsMultiplyAndDivideAndSnapRequestsReachTheSnapping)
{
    KeyFixture fixture;
    CanvasContext &canvas = canvasContextOf(*fixture.view);
    const double start = fixture.document->outlineLinewidthFraction();
    fatterOutlineAction(canvas);
    fatterOutlineAction(canvas);
    EXPECT_DOUBLE_EQ(fixture.document->outlineLinewidthFraction(), start * 1.4 * 1.4);
    thinnerOutlineAction(canvas);
    EXPECT_DOUBLE_EQ(fixture.document->outlineLinewidthFraction(), start * 1.4 * 1.4 / 1.4);

    tangentSnapAction(canvas);
    perpendicularSnapAction(canvas);
    EXPECT_EQ(fixture.keyGrid.lookFor, (std::vector<SnapLookFor>{SnapLookFor::Tangent, SnapLookFor::Normal}));
}

} // namespace
} // namespace velloran::test
