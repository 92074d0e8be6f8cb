// Two drawing windows side by side, each made with fakes of its own: what one window's canvas
// drops or pops up, and the menus its toolbar items show, reach that window's services only; a
// window made with none refuses the drop and shows its toolbar menus in their own loop.
#include "DocumentWindowFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/path/CLVBezier.h"
#include "support/FakeCanvasServices.h"
#include "support/FakeWindowServices.h"
#include "support/widgets/ViewportDrop.h"
#include "ui/toolbar/CLVDocToolbarDelegate.h"
#include "ui/toolbar/CLVToolbarMenuItem.h"
#include "ui/toolbar/CLVToolbarPopdown.h"
#include "ui/toolbar/ToolbarMenuPresenter.h"

#include <QColor>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A window whose drawing holds one filled square at (300, 300), 80 wide.
struct ServicedWindow : DocumentWindowFixture {
    ServicedWindow(const CanvasServices &canvas, const WindowServices &window) : DocumentWindowFixture({}, 2, canvas, window)
    {
        square = std::make_shared<CLVBezier>();
        BezierPath outline;
        outline.appendRect({300, 300, 80, 80});
        square->setBezPath(outline);
        CLVMutableGraphicStyle style;
        style.setDrawsFill(true);
        style.setFillColor(Color::srgb(0, 0, 1));
        square->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
        square->invalidateBounds();
        // Registration is off while the square is added, so the setup leaves no undo step behind.
        // The two calls must stay paired, or later edits in the window would go unrecorded.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(square);
        document->undoManager().enableUndoRegistration();
    }
    // Turns document coordinates into the viewport pixels that mouse and drop events use, rounded
    // to whole pixels. Going through the view's geometry keeps the target right whatever the
    // scroll position or zoom.
    [[nodiscard]] QPoint device(Point at) const
    {
        const Point point = view->canvasGeometry().documentToDevice(at);
        return QPointF(point.x, point.y).toPoint();
    }
    // Drops red on the centre of the square, 300 + 80 / 2 = 340 on both axes, and returns whether
    // the canvas took the drop.
    bool dropColour()
    {
        QMimeData colour;
        colour.setColorData(QColor(255, 0, 0));
        return dropsOnWidget(view->viewport(), colour, device({340, 340}));
    }
    void rightClick()
    {
        QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, device({340, 340}));
        QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, device({340, 340}));
        // Work the click has queued runs here, so a test can look for the menu as soon as
        // rightClick() returns.
        QCoreApplication::processEvents();
    }

    // A pop-down item of a toolbar delegate made for the window, which hosts its items there.
    [[nodiscard]] std::unique_ptr<CLVToolbarMenuItem> toolbarPopdown()
    {
        // The delegate is made on first use and kept for later calls, since it hosts the items it
        // hands out.
        if (!toolbarDelegate)
            toolbarDelegate = std::make_unique<CLVDocToolbarDelegate>(controller.get(), document.get(), controller->canvasContext());
        std::unique_ptr<CLVToolbarItem> item =
            toolbarDelegate->itemForItemIdentifier(QStringLiteral("CLVArrowMenuToolbarItemIdentifier"));
        // The cast comes before the release: if the item is of another type, the first pointer
        // still owns it and frees it on return. Otherwise ownership moves to the returned pointer,
        // with nothing freed twice.
        auto *popdown = dynamic_cast<CLVToolbarMenuItem *>(item.get());
        if (!popdown)
            return nullptr;
        (void)item.release();
        return std::unique_ptr<CLVToolbarMenuItem>(popdown);
    }

    std::shared_ptr<CLVBezier> square;
    // Made from plain pointers to the fixture's controller and document. As a member of the
    // derived struct it is destroyed before the base fixture and so does not outlive them.
    std::unique_ptr<CLVDocToolbarDelegate> toolbarDelegate;
};

TEST(WindowsOwnServices, eachWindowReachesOnlyTheServicesItWasMadeWith)
{
    // The fakes are declared before the windows made with them, so they are destroyed after those
    // windows.
    FakeCanvasServices leftCanvas;
    FakeWindowServices leftWindow;
    FakeCanvasServices rightCanvas;
    FakeWindowServices rightWindow;
    ServicedWindow left(leftCanvas.services(), leftWindow.services());
    ServicedWindow right(rightCanvas.services(), rightWindow.services());
    ServicedWindow bare(CanvasServices{}, WindowServices{});

    ASSERT_TRUE(left.dropColour());
    EXPECT_EQ(leftCanvas.attributeDrops.applied, QStringList{QStringLiteral("colour")});
    EXPECT_EQ(leftCanvas.attributeDrops.selected, left.square);
    EXPECT_TRUE(rightCanvas.attributeDrops.applied.isEmpty());
    ASSERT_TRUE(right.dropColour());
    EXPECT_EQ(rightCanvas.attributeDrops.selected, right.square);
    // Checked after the drop on the right window: the left fake still holds its own single drop,
    // so nothing leaked across in either direction.
    EXPECT_EQ(leftCanvas.attributeDrops.applied.size(), 1);
    EXPECT_FALSE(bare.dropColour()) << "no palettes to take it";

    // The right window goes first, so the left fake's empty menu proves that the click was not
    // shared. Once both have been clicked, that could no longer be told.
    right.rightClick();
    ASSERT_TRUE(rightWindow.shownMenu);
    EXPECT_FALSE(rightWindow.shownMenu->actions().isEmpty());
    EXPECT_FALSE(leftWindow.shownMenu);
    left.rightClick();
    EXPECT_TRUE(leftWindow.shownMenu);
    bare.rightClick();
    // With no fake to record a menu, the check is that the click leaves the window's own command
    // object in place.
    EXPECT_TRUE(bare.window && bare.window->canvasCommands()) << "a window without services still has its commands";

    // The items are held in locals because their buttons are used further down and must not be
    // destroyed before that.
    const auto leftArrows = left.toolbarPopdown();
    const auto rightArrows = right.toolbarPopdown();
    ASSERT_TRUE(leftArrows && leftArrows->popupButton() && rightArrows && rightArrows->popupButton());
    rightArrows->popupButton()->openPopdownMenu();
    EXPECT_EQ(rightWindow.toolbarMenus.shown, 1);
    EXPECT_EQ(leftWindow.toolbarMenus.shown, 0);
    leftArrows->popupButton()->openPopdownMenu();
    EXPECT_EQ(leftWindow.toolbarMenus.shown, 1);
    const auto bareArrows = bare.toolbarPopdown();
    ASSERT_TRUE(bareArrows && bareArrows->popupButton());
    // Here the choice of presenter is checked without opening the menu, because a menu shown in
    // its own loop would hold the test until someone closed it.
    EXPECT_NE(dynamic_cast<ModalToolbarMenuPresenter *>(&toolbarMenuPresenterFor(bareArrows->popupButton()->choiceHost())), nullptr);
}

} // namespace
} // namespace velloran::test
