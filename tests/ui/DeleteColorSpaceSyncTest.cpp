// Delete with the layers drawer open: the drawer's colour space follows the drawing when the
// deletion is undone and redone; with the drawer closed the undo and redo leave it alone.
#include "DocumentWindowFixture.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "support/RecordingNotificationObserver.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

const QString kColorSpaceChange = QStringLiteral("ColorSpaceChange");

TEST(DeleteColorSpaceSync, undoAndRedoOfDeleteFollowTheLayersDrawerWhileItIsOpen)
{
    for (const bool drawerOpen : {true, false}) {
        DocumentWindowFixture fixture;
        if (drawerOpen)
            fixture.window->openLayersDrawer();
        ASSERT_EQ(fixture.window->layersDrawerOpen(), drawerOpen);
        CanvasContext &canvas = canvasContextOf(*fixture.view);
        canvas.selectGraphic(fixture.rects.front());
        fixture.document->undoManager().closeEventGroup();

        RecordingNotificationObserver observer({kColorSpaceChange});
        deleteGraphicsAction(canvas);
        fixture.document->undoManager().closeEventGroup();
        ASSERT_EQ(fixture.rects.front()->graphicLayer(), nullptr) << drawerOpen;
        observer.clear();

        ASSERT_TRUE(fixture.document->undoManager().undo()) << drawerOpen;
        EXPECT_NE(fixture.rects.front()->graphicLayer(), nullptr) << drawerOpen;
        EXPECT_EQ(observer.count(kColorSpaceChange), drawerOpen ? 1 : 0) << drawerOpen;
        observer.clear();
        ASSERT_TRUE(fixture.document->undoManager().redo()) << drawerOpen;
        EXPECT_EQ(fixture.rects.front()->graphicLayer(), nullptr) << drawerOpen;
        EXPECT_EQ(observer.count(kColorSpaceChange), drawerOpen ? 1 : 0) << drawerOpen;
    }
}

} // namespace
} // namespace velloran::test
