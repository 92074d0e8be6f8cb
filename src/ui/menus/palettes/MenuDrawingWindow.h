// The main drawing window as the menu commands of the application responder see it: its drawing,
// its two drawers, its toolbar, attribute bar and rulers, and its canvas's tool selection. The
// program answers it for the window of MainWindowTracker's main controller
// (DocumentWindowMenuAdapter.h); tests answer a double.
#pragma once

#include "ui/context/DocumentWindowLayout.h"

namespace velloran {

class CLVDocument;
class MenuCanvas;

// One of the window's drawers: open or closed at the left or right edge.
class MenuDrawer {
public:
    [[nodiscard]] virtual bool isOpen() const = 0;
    [[nodiscard]] virtual DrawerEdge edge() const = 0;
    virtual void openOnEdge(DrawerEdge edge) = 0;
    virtual void close() = 0;

protected:
    ~MenuDrawer() = default;
};

class MenuDrawingWindow {
public:
    // None while the window is built or after its drawing went away.
    [[nodiscard]] virtual CLVDocument *document() const = 0;

    [[nodiscard]] virtual MenuDrawer &layersDrawer() = 0;
    [[nodiscard]] virtual MenuDrawer &graphicDetailsDrawer() = 0;
    // Opens the drawer at the edge its drawing prefers, as a new window does.
    virtual void openLayersDrawer() = 0;
    virtual void openGDetailsDrawer() = 0;

    [[nodiscard]] virtual bool hasToolbar() const = 0;
    [[nodiscard]] virtual bool toolbarVisible() const = 0;
    virtual void setToolbarVisible(bool visible) = 0;
    // Opens the toolbar's customisation dialog.
    virtual void customizeToolbar() = 0;
    // The window's own menu items (drawers, rulers, toolbar) follow its state.
    virtual void fixMainMenu() = 0;

    // The attribute bar and rulers follow the drawing's page setup.
    virtual void setAttributesBarOn() = 0;
    virtual void setRulerOn() = 0;
    [[nodiscard]] virtual bool attributesBarVisible() const = 0;
    virtual void syncAttributesBar() = 0;

    // The canvas goes back to the arrow tool's plain selection; false without a canvas.
    virtual bool resetToolSelection() = 0;
    // The canvas as the menus ask it; none without one.
    [[nodiscard]] virtual MenuCanvas *canvas() const { return nullptr; }

protected:
    ~MenuDrawingWindow() = default;
};

} // namespace velloran
