// The drawing window of a document controller as the menu commands see it (MenuDrawingWindow),
// and the program's answer for the main drawing window: the window of MainWindowTracker's main
// controller, none without one.
#pragma once

#include "ui/menus/palettes/MenuDrawingWindow.h"

#include <memory>

namespace velloran {

class CLVDocumentController;
class CLVDocumentWindow;
class CLVDrawer;

class DocumentWindowMenuAdapter final : public MenuDrawingWindow {
public:
    // The controller's window parts must be a CLVDocumentWindow; both outlive the adapter.
    DocumentWindowMenuAdapter(CLVDocumentController &controller, CLVDocumentWindow &window);
    ~DocumentWindowMenuAdapter();

    [[nodiscard]] CLVDocumentController &controller() const { return controller_; }
    [[nodiscard]] CLVDocumentWindow &window() const { return window_; }

    [[nodiscard]] CLVDocument *document() const override;
    [[nodiscard]] MenuCanvas *canvas() const override;
    [[nodiscard]] MenuDrawer &layersDrawer() override;
    [[nodiscard]] MenuDrawer &graphicDetailsDrawer() override;
    void openLayersDrawer() override;
    void openGDetailsDrawer() override;
    [[nodiscard]] bool hasToolbar() const override;
    [[nodiscard]] bool toolbarVisible() const override;
    void setToolbarVisible(bool visible) override;
    void customizeToolbar() override;
    void fixMainMenu() override;
    void setAttributesBarOn() override;
    void setRulerOn() override;
    // The attribute bar is a stand-in that shows nothing until its subsystem lands: never visible,
    // nothing to sync.
    [[nodiscard]] bool attributesBarVisible() const override { return false; }
    void syncAttributesBar() override {}
    bool resetToolSelection() override;

private:
    class Drawer;
    CLVDocumentController &controller_;
    CLVDocumentWindow &window_;
    std::unique_ptr<Drawer> layers_;
    std::unique_ptr<Drawer> details_;
};

// The main drawing window's adapter, valid while that window stays the main one and lives; none
// without a main drawing window.
[[nodiscard]] MenuDrawingWindow *mainMenuDrawingWindow();

} // namespace velloran
