/*
 * Drives the shared tracker with two document windows and checks which controller counts as main,
 * what a listener hears and how the depth of sync holds changes. Activation is fed in by direct
 * calls.
 */
#include "DocumentWindowFixture.h"

#include "ui/window/MainWindowTracker.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/layers/CLVLayersDrawer.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(MainWindowTracker, theLastActivatedDrawingWindowIsMainUntilItCloses)
{
    MainWindowTracker &tracker = MainWindowTracker::shared();
    std::vector<CLVDocumentController *> heard;
    const int listener = tracker.addListener([&heard](CLVDocumentController *controller) { heard.push_back(controller); });
    {
        DocumentWindowFixture first;
        DocumentWindowFixture second;
        // The platform's own activations of the new windows come first.
        QApplication::processEvents();
        // Drops what those activations reported, so that the list compared below holds just the
        // three explicit calls.
        heard.clear();
        tracker.drawingWindowActivated(*first.controller);
        EXPECT_TRUE(first.controller->windowIsMain());
        EXPECT_FALSE(second.controller->windowIsMain());
        // A hold nobody popped ends when the window becomes main again.
        first.controller->pushHoldOffSync(HoldOffLevel::Full);
        tracker.drawingWindowActivated(*second.controller);
        EXPECT_FALSE(first.controller->windowIsMain());
        EXPECT_TRUE(second.controller->windowIsMain());
        EXPECT_EQ(first.controller->holdOffDepth(), 2u);
        tracker.drawingWindowActivated(*first.controller);
        EXPECT_EQ(first.controller->holdOffDepth(), 1u);
        // A palette taking the keyboard changes nothing: only drawing windows count.
        QWidget palette(nullptr, Qt::Tool);
        palette.show();
        palette.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(tracker.mainController(), first.controller.get());
        EXPECT_EQ(heard, (std::vector<CLVDocumentController *>{first.controller.get(), second.controller.get(), first.controller.get()}));
        // The second window is still open, yet the tracker does not fall back to it: main becomes
        // null, and the listener is told so.
        first.controller->documentDeallocating();
        EXPECT_EQ(tracker.mainController(), nullptr);
        EXPECT_EQ(heard.back(), nullptr);
    }
    // The listener writes into a local vector by reference, so it has to leave the shared tracker
    // before this function returns.
    tracker.removeListener(listener);
}

} // namespace
} // namespace velloran::test
