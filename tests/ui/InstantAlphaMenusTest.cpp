// Format > Images in a drawing window: Instant Alpha (523003) takes a selected picture, and the
// item under it (523004) is retitled and enabled by what the selection holds: Restore Cleared
// Colors once a picture has cleared colours showing, Remove Crop for a crop. Its command restores
// the pictures or takes the crop apart; the toolbar's Clear item has its icon.
#include "DocumentWindowFixture.h"

#include "canvas/context/DocViewFlags.h"
#include "model/group/CLVCrop.h"
#include "model/image/CLVImage.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/Bundle.h"
#include "platform/UndoManager.h"
#include "ui/context/MenuItemFields.h"
#include "ui/menus/MainMenu.h"
#include "ui/panels/toolbar/ToolbarImages.h"
#include "ui/window/CanvasCommands.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Both items sit under the tags the tests look up, and the second starts with the placeholder
// title "Remove ---", which the tests expect to read again whenever the selection offers neither a
// restore nor a crop removal.
constexpr char kImagesMenu[] = R"({"menus": [{"title": "Format", "tag": 500000, "items": [
    {"title": "Images", "tag": 523000, "items": [
        {"title": "Instant Alpha", "tag": 523003, "action": "instantAlphaMenuAction:"},
        {"title": "Remove ---", "tag": 523004, "action": "removeCropFrameClearColorMenuAction:"}]}]}]})";

// The menu, made before the window that marks its items and gone after it.
struct ImagesMenu {
    // Member initializers run before this body, so the parse has already happened when the check
    // reads its result. They run in declaration order, so error has to stay above menu: fromJson
    // is handed its address.
    ImagesMenu() { EXPECT_TRUE(menu) << error.toStdString(); }
    QString error;
    std::unique_ptr<MainMenu> menu = MainMenu::fromJson(kImagesMenu, &error);
};

// The order of the bases matters: ImagesMenu comes first, so menu is already built when the window
// services' lambda can ask for it, and it is destroyed only after the window fixture.
struct ImagesMenuFixture : ImagesMenu, DocumentWindowFixture {
    ImagesMenuFixture()
        : DocumentWindowFixture({}, 1, {}, windowServicesWithMainMenu([this]() -> MainMenuItems * { return menu.get(); }))
    {
        // RGB32 has no transparency, so each pixel starts at alpha 255, and the single flat colour
        // lets one seed point clear the whole picture.
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::white);
        image = CLVImage::imageGraphicWithImage(picture, {300, 300});
        document->addGraphic(image);
        document->undoManager().enableUndoRegistration();
    }

    // Replaces the selection and then prepares the menus again. title() only reads what the last
    // preparation left on the item, so a test has to call this after a command before it checks
    // the title.
    void select(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
    {
        view->selection().clearSelection();
        for (const auto &graphic : graphics)
            view->selection().selectGraphic(graphic);
        view->prepareMenus();
        window->canvasCommands()->menuCanvas().prepareImagesMenu();
    }
    [[nodiscard]] bool enabled(int tag) const { return window->canvasCommands()->menuValidation().validateTag(tag); }
    [[nodiscard]] QString title() const { return menuItemTitle(menu->itemWithTag(523004)); }
    // Sends the action by name, as the menu's JSON spells it, without going through the menu item,
    // so whether the item is enabled has to be checked separately.
    void perform(const char *action) { window->canvasCommands()->performAction(QString::fromLatin1(action), nullptr); }
    // Takes the picture's own pixel coordinates, not the drawing's: x runs from 0 to 19 and y from
    // 0 to 9, so (10, 5) is near the middle.
    [[nodiscard]] int alphaAt(int x, int y) const { return qAlpha(image->image().pixel(x, y)); }

    std::shared_ptr<CLVImage> image;
};

TEST(InstantAlphaMenus, restoreClearedColorsIsOfferedOnlyWhileClearedColoursShow)
{
    ImagesMenuFixture fixture;
    fixture.select({fixture.image});
    EXPECT_TRUE(fixture.enabled(523003));
    EXPECT_FALSE(fixture.enabled(523004));
    EXPECT_EQ(fixture.title(), QStringLiteral("Remove ---"));
    // Nothing but a rectangle: no instant alpha.
    fixture.select({fixture.rects[0]});
    EXPECT_FALSE(fixture.enabled(523003));

    fixture.select({fixture.image});
    fixture.image->beginInstantAlphaWithPoint({302, 302});
    ASSERT_TRUE(fixture.image->iterateInstantAlpha(0.01));
    fixture.image->endInstantAlphaSession();
    // Ends the undo group here so that clearing and restoring are separate steps. The single undo
    // below then takes back just the restore, and alpha goes from 255 to 0.
    fixture.document->undoManager().closeEventGroup();
    EXPECT_EQ(fixture.alphaAt(10, 5), 0);
    fixture.select({fixture.image});
    EXPECT_TRUE(fixture.enabled(523004));
    EXPECT_EQ(fixture.title(), QStringLiteral("Restore Cleared Colors"));

    fixture.perform("removeCropFrameClearColorMenuAction:");
    fixture.document->undoManager().closeEventGroup();
    EXPECT_EQ(fixture.alphaAt(10, 5), 255);
    UndoManager &undo = fixture.document->undoManager();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Restore Color"));
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(fixture.alphaAt(10, 5), 0);
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(fixture.alphaAt(10, 5), 255);
    fixture.select({fixture.image});
    EXPECT_FALSE(fixture.enabled(523004));
    EXPECT_EQ(fixture.title(), QStringLiteral("Remove ---"));
}

TEST(InstantAlphaMenus, aCropFirstInTheSelectionIsTakenApart)
{
    ImagesMenuFixture fixture;
    auto shape = std::make_shared<CLVRectangle>();
    shape->bezCreateWithRect({{500, 500}, {40, 40}});
    auto crop = std::make_shared<CLVCrop>();
    crop->groupAddGraphic(shape);
    crop->invalidateBounds();
    fixture.document->addGraphic(crop);
    fixture.select({crop});
    EXPECT_TRUE(fixture.enabled(523004));
    EXPECT_EQ(fixture.title(), QStringLiteral("Remove Crop"));
    fixture.perform("removeCropFrameClearColorMenuAction:");
    const auto &graphics = fixture.document->activeLayer()->graphics();
    // Shared pointers compare by address, so the layer must hold the very shape that was put into
    // the crop; a copy would count as 0.
    EXPECT_EQ(std::count(graphics.begin(), graphics.end(), crop), 0);
    EXPECT_EQ(std::count(graphics.begin(), graphics.end(), shape), 1);
}

TEST(InstantAlphaMenus, theClearToolbarItemHasItsIcon)
{
    EXPECT_EQ(toolbarIconName(QStringLiteral("CLVInstantAlplayToolbarItemIdentifier")),
              QStringLiteral("Toolbar-InstantAlpha"));
    const std::optional<QIcon> icon = toolbarResourceImage(QStringLiteral("Toolbar-InstantAlpha"));
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->pixmap(32, 32).isNull());
    // The @2x file serves high-density screens with twice the pixels per side. A file that fails
    // to load gives a null image of size 0 by 0, so the size check catches that too.
    for (const auto &[name, side] : {std::pair{"icons/Toolbar-InstantAlpha", 32}, std::pair{"icons/Toolbar-InstantAlpha@2x", 64}}) {
        const QImage file(Bundle::main().pathForResource(QString::fromLatin1(name), QStringLiteral("png")));
        EXPECT_EQ(file.size(), QSize(side, side)) << name;
    }
}

} // namespace
} // namespace velloran::test
