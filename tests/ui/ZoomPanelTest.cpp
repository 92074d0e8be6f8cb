/*
 * Drives the shared zoom panel against a real document window and checks that drawing and panel
 * follow each other. The fixture's controller is announced to the main window tracker, through
 * which the panel finds its drawing; panel actions then change the document's zoom, and the tool
 * cells and text field show the result. Panel and tracker are shared by the tests, so each test
 * closes the panel's window at its end. The last test needs a tracker without a main controller,
 * so the earlier fixtures must be gone from it by then.
 */
#include "DocumentWindowFixture.h"

#include "ui/panels/tools/CLVToolMatrix.h"
#include "model/document/CLVDocument.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/zoom/CLVZoomMenuController.h"
#include "ui/zoom/CLVZoomMenuView.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QLineEdit>
#include "model/graphic/CLVGraphicClass.h"
#include "ui/panels/tools/CLVToolButton.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(ZoomPanel, zoomsTheMainDrawingWithinItsLimits)
{
    DocumentWindowFixture fixture;
    // Makes the fixture's window the main one. Without it the panel would have no drawing to act
    // on.
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    CLVZoomPanel &panel = CLVZoomPanel::sharedZoomPanel();
    panel.showWindow();
    ASSERT_TRUE(CLVZoomPanel::sharedPanelVisible());
    ASSERT_EQ(panel.documentZoomPaletteController(), fixture.document.get());
    const struct {
        const char *name;
        double start;
        std::function<void()> act;
        double expected;
    } rows[] = {
        {"in at 30000 stops at 48000", 30000, [&] { panel.zoomInAction(); }, 48000},
        {"out at 1.5 stops at 1", 1.5, [&] { panel.zoomOutAction(); }, 1},
        {"a text without digits reads 0", 100, [&] { panel.zoomPercentTextFieldAction(QStringLiteral("abc")); }, 1},
        {"a typed percent", 100, [&] { panel.zoomPercentTextFieldAction(QStringLiteral("250%")); }, 250},
        {"100 %", 640, [&] { panel.zoom100Action(); }, 100},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The start value is set on the document itself, so a row does not depend on where the one
        // before it ended. A step past a limit is cut to that limit: 48000 at the top, 1 at the
        // bottom.
        fixture.document->autoZoomPercent(row.start);
        row.act();
        EXPECT_EQ(fixture.document->zoomPercent(), row.expected);
    }
    // At the largest zoom the zoom-in tool has nothing to do.
    panel.setZoomPercent(48000);
    EXPECT_FALSE(panel.toolMatrix()->cellAtRow(1, 0)->isEnabled());
    EXPECT_EQ(panel.zoomPercentTextField()->text(), QStringLiteral("48000%"));

    // A change within 0.001 does nothing and registers no undo.
    fixture.document->undoManager().registerUndo(nullptr, [] {});
    // Closing the group after each step keeps the steps apart, so the undo below takes back the
    // change to 100 and not the empty action registered before it.
    fixture.document->undoManager().closeEventGroup();
    panel.setZoomPercent(100);
    fixture.document->undoManager().closeEventGroup();
    ASSERT_TRUE(fixture.document->undoManager().undo());
    const bool stillUndoable = fixture.document->undoManager().canUndo();
    // 0.0005 is half the tolerance, so the call counts as no change and whether undo is possible
    // must stay as it was just before.
    panel.setZoomPercent(fixture.document->zoomPercent() + 0.0005);
    fixture.document->undoManager().closeEventGroup();
    EXPECT_EQ(fixture.document->undoManager().canUndo(), stillUndoable);
    panel.window()->close();
}

TEST(ZoomPanel, theDragToolChosenTwiceTurnsItsModeOnAndOff)
{
    DocumentWindowFixture fixture;
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    CLVZoomPanel &panel = CLVZoomPanel::sharedZoomPanel();
    panel.showWindow();
    panel.toolMatrix()->cellAtRow(0, 0)->click();
    EXPECT_TRUE(panel.zoomDrag());
    EXPECT_EQ(panel.toolMatrix()->selectedCell(), (std::pair<int, int>{0, 0}));
    // Choosing the drag tool turns on its own mode and leaves the interactive one off.
    EXPECT_FALSE(panel.zoomInteractive());
    panel.toolMatrix()->cellAtRow(0, 0)->click();
    EXPECT_FALSE(panel.zoomDrag());
    // A zoom refresh ends a mode.
    panel.zoomInteractiveAction();
    EXPECT_TRUE(panel.zoomInteractive());
    // Setting a zoom from outside the mode goes through the refresh, which is what switches the
    // mode off.
    panel.setZoomPercent(300);
    EXPECT_FALSE(panel.zoomInteractive());
    // Tool identifiers by matrix position.
    EXPECT_EQ(panel.identifierActionToolAtRow(3, 1), QStringLiteral("ZoomInteractiveActionTool"));
    // A row outside the matrix gives an empty identifier, so callers can pass the "nothing
    // selected" value of -1.
    EXPECT_TRUE(panel.identifierActionToolAtRow(-1, 0).isEmpty());
    // Both start at -1, so the values 2 and 1 below can only have been written by the lookup.
    int row = -1;
    int column = -1;
    EXPECT_TRUE(panel.toolControllerHasClass(nullptr, QStringLiteral("Zoom100ActionTool"), &row, &column));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    // The zoom tools do not belong to a graphic class: the identifier found with a null class is
    // not found once a class is given.
    EXPECT_FALSE(panel.toolControllerHasClass(graphicClassNamed(u"CLVRectangle"), QStringLiteral("Zoom100ActionTool"), &row, &column));
    panel.window()->close();
}

TEST(ZoomPanel, theCalibrateToolZoomsTheMainDrawingAndItsWindowsStripKeepsTheCalibration)
{
    DocumentWindowFixture fixture;
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    CLVZoomPanel &panel = CLVZoomPanel::sharedZoomPanel();
    panel.showWindow();
    // The strip belongs to the drawing's window, not to the panel, so the checks below show that
    // the calibration reached the window.
    const CLVZoomMenuView *strip = fixture.window->zoomMenuController()->zoomMenuView();
    ASSERT_NE(strip, nullptr);
    ASSERT_FALSE(strip->zoomWasCalibrated());
    panel.zoomCalibrateAction();
    EXPECT_TRUE(strip->zoomWasCalibrated());
    EXPECT_GT(strip->calibratedZoom(), 0);
    // The calibrated value depends on the screen the test runs on, so it is compared with the
    // document's zoom and not with a fixed number.
    EXPECT_DOUBLE_EQ(strip->calibratedZoom(), fixture.document->zoomPercent());
    panel.window()->close();
}

TEST(ZoomPanel, withoutADrawingWindowEverythingIsDisabledAt100)
{
    CLVZoomPanel &panel = CLVZoomPanel::sharedZoomPanel();
    // A precondition on shared state: were a drawing window still tracked here, the panel would
    // show that window's zoom.
    ASSERT_EQ(MainWindowTracker::shared().mainController(), nullptr);
    panel.showWindow();
    EXPECT_EQ(panel.zoomPercentTextField()->text(), QStringLiteral("100%"));
    EXPECT_FALSE(panel.zoomPercentTextField()->isEnabled());
    // With no drawing to zoom the action must simply return, and the tools stay disabled
    // afterwards.
    panel.zoomInAction();
    EXPECT_FALSE(panel.toolMatrix()->cellAtRow(2, 0)->isEnabled());
    panel.window()->close();
}

} // namespace
} // namespace velloran::test
