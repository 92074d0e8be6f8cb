// A drawing window as the application makes it, with the program's main menu shared (the bar's
// copies of Format > Orient and Tools > Convert come from it), the window's command table as the
// responder chain, a grid pair, and the attribute bar on. Graphics are added without undo and
// selected one at a time, as a click selects them.
#pragma once

#include "../ui/DocumentWindowFixture.h"

#include "model/grids/CLVGridPair.h"
#include "model/line/CLVLine.h"
#include "model/hosts/GridPairHost.h"
#include "ui/attributebar/CLVAttributeViewController.h"
#include "ui/attributebar/CLVAttributeViews.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/menus/MainMenu.h"
#include "ui/context/MenuItemTags.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace velloran::test {

// The main menu from the bundle, made before the window that builds its bar from it.
struct SharedMainMenu {
    SharedMainMenu()
    {
        QString error;
        menu = MainMenu::fromBundle(&error);
        EXPECT_TRUE(menu) << error.toStdString();
    }
    std::unique_ptr<MainMenu> menu;
};

struct BezierBarFixture {
    BezierBarFixture()
    {
        ResponderChain::shared().setProvider(
            [this] { return std::vector<ActionResponder *>{window.window->canvasCommands()}; });
        window.document->setGridPair(&gridPair);
        bar = window.window->attributeBar();
        bar->setAttributesBarVisible(true);
    }
    ~BezierBarFixture()
    {
        ResponderChain::shared().setProvider({});
        window.document->setGridPair(nullptr);
    }

    template <class Kind>
    std::shared_ptr<Kind> add(std::shared_ptr<Kind> graphic)
    {
        UndoManager &undo = window.document->undoManager();
        undo.disableUndoRegistration();
        window.document->addGraphic(graphic);
        undo.enableUndoRegistration();
        return graphic;
    }
    // Selects the graphic alone and brings the bar up to date; the view shown.
    CLVAttributeView *select(const std::shared_ptr<CLVGraphic> &graphic)
    {
        window.view->selection().clearSelection();
        window.view->selection().selectGraphic(graphic);
        bar->syncAttributesBar();
        return bar->attributeView();
    }
    template <class View>
    View *selectFor(const std::shared_ptr<CLVGraphic> &graphic)
    {
        auto *view = dynamic_cast<View *>(select(graphic));
        EXPECT_TRUE(view) << "the bar shows " << (bar->attributeView() ? bar->attributeView()->attributeViewClassName().toStdString() : "none");
        return view;
    }
    [[nodiscard]] UndoManager &undo() { return window.document->undoManager(); }
    [[nodiscard]] CanvasCommands &commands() { return *window.window->canvasCommands(); }

    SharedMainMenu mainMenu;
    DocumentWindowFixture window{{}, 2, {}, windowServicesWithMainMenu([this]() -> MainMenuItems * { return mainMenu.menu.get(); })};
    CLVGridPair gridPair{window.document.get()};
    CLVAttributeViewController *bar = nullptr;
};

// A line from one point to the other.
inline std::shared_ptr<CLVLine> lineBetween(Point from, Point to)
{
    auto line = std::make_shared<CLVLine>();
    BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    line->setBezPath(path);
    line->invalidateBounds();
    return line;
}

// The popup's items as tags, a separator as -1 and an untagged item as 0.
inline std::vector<int> itemTags(const CLVPopupButton &popup)
{
    std::vector<int> tags;
    for (const QAction *item : popup.popupMenu()->actions())
        tags.push_back(item->isSeparator() ? -1 : menuItemTag(item));
    return tags;
}

// The item of the title, none without one.
inline QAction *itemTitled(const CLVPopupButton &popup, const QString &title)
{
    return popup.itemAtIndex(popup.indexOfItemWithTitle(title));
}

} // namespace velloran::test
