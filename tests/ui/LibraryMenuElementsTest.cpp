// The Library menu's element items over a real drawing window: a graphic element goes into the
// drawing as a new graphic under the element's name and leaves the library's own graphic as it
// was; an element that carries only attributes waits for a selection; without a drawing in front
// nothing happens.
#include "DocumentWindowFixture.h"

#include "application/CLVAppDelegate.h"
#include "application/ApplicationStateKeys.h"
#include "library/CLVLib.h"
#include "library/CLVLibElement.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/libraries/LibraryMenus.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct LibraryMenuElementsRig {
    LibraryMenuElementsRig()
    {
        defaults.removeValue(QLatin1String(kApplicationStatesKey));
        auto crate = std::make_shared<CLVRectangle>();
        crate->bezCreateWithRect({{10, 10}, {30, 20}});
        library.libCollectionElement().addLibElement(std::make_shared<CLVLibGraphicElement>(crate, QStringLiteral("Crate")));
        auto align = std::make_shared<CLVLibArrangeToolElement>();
        align->setArrangeButtonTag(1000);
        library.libCollectionElement().addLibElement(align);
        mainMenu = MainMenu::fromBundle(&error);
        LibraryMenus::Hosts hosts;
        hosts.frontDrawing = [this]() -> CLVDocumentController * { return drawingInFront ? window.controller.get() : nullptr; };
        menus = std::make_unique<LibraryMenus>(delegate, *mainMenu, std::move(hosts));
    }

    [[nodiscard]] std::size_t graphicsInDrawing() const { return window.document->activeLayer()->graphics().size(); }

    test::DocumentWindowFixture window;
    UserDefaults defaults{QStringLiteral("LibraryMenuElementsTest")};
    test::FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate{defaults, scheduler};
    CLVLib library;
    QString error;
    std::unique_ptr<MainMenu> mainMenu;
    std::unique_ptr<LibraryMenus> menus;
    bool drawingInFront = true;
};

TEST(LibraryMenuElements, aGraphicElementGoesIntoTheFrontDrawingUnderItsNameAndStaysInTheLibraryAsItWas)
{
    LibraryMenuElementsRig rig;
    ASSERT_TRUE(rig.mainMenu) << rig.error.toStdString();
    const std::size_t before = rig.graphicsInDrawing();
    const std::shared_ptr<CLVGraphic> stored = rig.library.libCollectionElement().libElementAtIndex(0)->graphicElement();

    std::unique_ptr<QMenu> submenu = rig.menus->actionSubmenuWithLibrary(rig.library);
    ASSERT_EQ(submenu->actions().size(), 2);
    submenu->aboutToShow();
    EXPECT_TRUE(submenu->actions().at(0)->isEnabled());
    submenu->actions().at(0)->trigger();

    ASSERT_EQ(rig.graphicsInDrawing(), before + 1);
    const std::shared_ptr<CLVGraphic> placed = rig.window.document->activeLayer()->graphics().back();
    EXPECT_NE(placed, stored);
    EXPECT_EQ(placed->graphicType(), QStringLiteral("CLVRectangle"));
    EXPECT_EQ(placed->nameGraphic(), std::optional<QString>(QStringLiteral("Crate")));
    EXPECT_FALSE(stored->nameGraphic());
    EXPECT_EQ(stored->graphicDocument(), nullptr);

    // Nothing happens without a drawing in front, and the item says so as the submenu opens.
    rig.drawingInFront = false;
    submenu->aboutToShow();
    EXPECT_FALSE(submenu->actions().at(0)->isEnabled());
    submenu->actions().at(0)->trigger();
    EXPECT_EQ(rig.graphicsInDrawing(), before + 1);
}

TEST(LibraryMenuElements, anElementCarryingOnlyAttributesWaitsForASelection)
{
    LibraryMenuElementsRig rig;
    ASSERT_TRUE(rig.mainMenu);
    EXPECT_FALSE(rig.menus->validateLibraryElementItem(rig.library, 1));
    rig.window.view->selection().selectGraphic(rig.window.rects.front());
    EXPECT_TRUE(rig.menus->validateLibraryElementItem(rig.library, 1));
    // Past the last element: nothing to enable.
    EXPECT_FALSE(rig.menus->validateLibraryElementItem(rig.library, 2));
}

} // namespace
} // namespace velloran
