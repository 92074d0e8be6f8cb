// Scaling the line widths of the selection asks the application for the style palette's resync,
// so that the palette shows the new widths.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/arrange/CanvasMorph.h"
#include "model/graphic/TransformMorphOptions.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

class MorphSyncRecordingHost : public DocumentApplicationHost {
public:
    void syncStylePanel() override { ++styleSyncs; }
    int styleSyncs = 0;
};

TEST(MorphStyleSync, scalingAttributesAsksForTheStylePalettesResync)
{
    MorphSyncRecordingHost host;
    GestureFixture fixture;
    // The application of the canvas's drawing, which the resync is asked of.
    fixture.documentServices.application = &host;
    auto rectangle = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVRectangle>());
    rectangle->bezCreateWithRect({{100, 100}, {80, 40}});
    CLVMutableGraphicStyle style;
    style.setLineWidth(2);
    style.setDrawsLine(true);
    rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    fixture.view->selection().selectGraphic(rectangle);

    ASSERT_TRUE(applyMorphMethod(fixture.view->canvasContext(), CLVTransMorphMethod(true, false, Size{2, 2})));
    EXPECT_EQ(host.styleSyncs, 1);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Scale Attributes"));
}

} // namespace
} // namespace velloran::test
