// A command frame over a window's canvas holds the window controller's palette syncs fully from
// its hold until it ends, once however often it is asked, with or without an undo registration.
#include "CanvasTestFixture.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasContext.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(CanvasCommandFrameHolds, TheWindowControllersSyncsForTheFramesLife)
{
    for (const CanvasSyncHold kind : {CanvasSyncHold::WithUndo, CanvasSyncHold::Plain}) {
        SCOPED_TRACE(kind == CanvasSyncHold::WithUndo ? "with undo" : "plain");
        test::CanvasFixture fixture;
        CLVDocumentController &controller = *fixture.controller;
        ASSERT_FALSE(controller.anyHoldOffSync());
        {
            CanvasCommandFrame frame(canvasContextOf(*fixture.view));
            EXPECT_FALSE(controller.anyHoldOffSync());
            frame.holdSyncs(kind);
            EXPECT_TRUE(controller.fullHoldOffSync());
            frame.holdSyncs(kind);
            frame.releaseSyncs();
            EXPECT_FALSE(controller.anyHoldOffSync()) << "a second hold pushed again";
            frame.holdSyncs(kind);
            EXPECT_TRUE(controller.fullHoldOffSync());
        }
        EXPECT_FALSE(controller.anyHoldOffSync()) << "the frame's end left the hold on";
    }
}

} // namespace
} // namespace velloran
