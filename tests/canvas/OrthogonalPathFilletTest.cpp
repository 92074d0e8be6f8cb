// Tools > Combine > Fillet on an orthogonal path on a real canvas: the path gives way to a radius
// path of the same points with every corner at the fillet's radius, and a construction circle in
// each corner; one undo brings the path back alone.
#include "CanvasTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/pathops/FilletCommands.h"
#include "model/connectors/CLVOrthogonalPath.h"
#include "model/fillet/CLVFillet.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(OrthogonalPathFillet, theCornersTakeTheRadiusAndTheCirclesMarkThem)
{
    CanvasFixture fixture;
    CLVDocument &document = *fixture.document;
    auto path = addGraphicWithoutHistory(document, std::make_shared<CLVOrthogonalPath>());
    BezierPath steps;
    steps.moveTo({50, 50});
    steps.lineTo({150, 50});
    steps.lineTo({150, 120});
    steps.lineTo({250, 120});
    path->setBezPath(steps);
    path->invalidateBounds();
    fixture.view->selection().selectGraphic(path);
    document.undoManager().removeAllActions();
    const std::size_t before = document.activeLayer()->graphics().size();

    CanvasContext &canvas = canvasContextOf(*fixture.view);
    ASSERT_TRUE(canFillet(canvas));
    CLVMutableFillet fillet{CLVFillet()};
    fillet.setRadiusFillet(5);
    fillet.setAddCircles(true);
    performFillet(canvas, fillet);
    fixture.endStep();

    EXPECT_EQ(indexInLayer(*document.activeLayer(), path), kNotFound);
    EXPECT_EQ(document.activeLayer()->graphics().size(), before - 1 + 3);
    std::shared_ptr<CLVOrthRadiusPath> rounded;
    int circles = 0;
    for (const auto &graphic : document.activeLayer()->graphics()) {
        if (auto radiusPath = std::dynamic_pointer_cast<CLVOrthRadiusPath>(graphic))
            rounded = radiusPath;
        else if (graphic->graphicClass().className() == QLatin1String("CLVCircle"))
            ++circles;
    }
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->orthogonalPathRadii(), (std::vector<double>{5, 5}));
    EXPECT_EQ(rounded->pointForPathIndex(2), (Point{150, 120}));
    EXPECT_EQ(circles, 2);

    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_NE(indexInLayer(*document.activeLayer(), path), kNotFound);
    EXPECT_EQ(document.activeLayer()->graphics().size(), before);
}

} // namespace
} // namespace velloran::test
