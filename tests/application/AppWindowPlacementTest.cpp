// The application's window placement: the platform's screens in the stored form, the
// new-drawings preference and its stored entries, and the windows of the open drawings.
#include "application/AppWindowPlacement.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "model/document/CLVDocument.h"
#include "model/document/windowstate/DocumentWindowState.h"
#include "model/document/windowstate/NewDrawingWindowState.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/FakeViewHost.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::FakeOneShotScheduler;

PlistValue placementText(const char *text) { return PlistValue::string(QString::fromLatin1(text)); }

// A window controller whose window stands at a frame, or that has not loaded one.
class PlacedWindowController : public test::FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    bool hasWindow() const override { return loaded; }
    QString windowFrameText() const override { return frame; }
    bool loaded = true;
    QString frame;
};

TEST(AppWindowPlacement, qtRectanglesTurnAtTheMainScreensBottom)
{
    const Rect main{0, 0, 1280, 800};
    EXPECT_EQ(qtRectToStoredForm(Rect(10, 20, 100, 50), main), Rect(10, 730, 100, 50));
    // A screen above the main one (negative Qt y) lies above it in the stored form too.
    EXPECT_EQ(qtRectToStoredForm(Rect(0, -600, 1024, 600), main), Rect(0, 800, 1024, 600));
}

TEST(AppWindowPlacement, theOffscreenScreenPlacesAFullScreenDrawing)
{
    UserDefaults defaults(QStringLiteral("AppWindowPlacementScreens"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    AppWindowPlacement placement(delegate, defaults, {});
    // The offscreen platform has one screen 800 wide (its height depends on the Qt version), all
    // of it available.
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const double height = screen->availableGeometry().height();
    const std::vector<Rect> screens = placement.screenVisibleFrames();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens.front(), Rect(0, 0, 800, height));

    delegate.fields().newDrawings = 2;
    const DocumentWindowState full = DocumentWindowState::fromDictionary(newDrawingWindowState(nullptr, placement));
    ASSERT_TRUE(full.windowFrameRect());
    EXPECT_EQ(*full.windowFrameRect(), Rect(4, 4, 792, height - 8));
    EXPECT_EQ(full.zoomPercent, 175);
}

TEST(AppWindowPlacement, storedPreferencesAndOpenWindows)
{
    UserDefaults defaults(QStringLiteral("AppWindowPlacementStored"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    std::vector<std::shared_ptr<CLVDocument>> open;
    AppWindowPlacement placement(delegate, defaults, [&open] { return open; });

    EXPECT_FALSE(placement.storedNewDrawings());
    EXPECT_FALSE(placement.newDrawingsCurrent());
    PlistDictionary states;
    states.insert(QStringLiteral("NewDrawings"), placementText("3"));
    defaults.setValue(QString::fromLatin1(kPanelStatesKey), PlistValue(states));
    EXPECT_EQ(placement.storedNewDrawings(), QStringLiteral("3"));
    PlistDictionary current;
    current.insert(QStringLiteral("ZoomPercent"), placementText("120.000000"));
    defaults.setValue(QString::fromLatin1(kNewDrawingsCurrentKey), PlistValue(current));
    EXPECT_EQ(placement.newDrawingsCurrent(), current);
    delegate.fields().newDrawings = 5;
    EXPECT_EQ(placement.newDrawings(), 5);

    // Only drawings whose controller has loaded its window count, in document order.
    test::FakeViewHost view;
    auto first = std::make_shared<CLVDocument>();
    auto second = std::make_shared<CLVDocument>();
    auto third = std::make_shared<CLVDocument>();
    PlacedWindowController firstController{first.get(), &view};
    firstController.loaded = false;
    PlacedWindowController secondController{second.get(), &view};
    secondController.frame = QStringLiteral("{{200, 300}, {400, 500}}");
    first->setGraphicController(&firstController);
    second->setGraphicController(&secondController);
    open = {first, second, third};
    const std::vector<WindowPlacementHost::OpenDrawingWindow> windows = placement.openDrawingWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front().document, second.get());
    EXPECT_EQ(windows.front().windowFrame, Rect(200, 300, 400, 500));
    first->setGraphicController(nullptr);
    second->setGraphicController(nullptr);
}

} // namespace
} // namespace velloran
