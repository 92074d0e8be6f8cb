/*
 * Presents a document window and its controller to the menus through the menu interfaces,
 * forwarding calls to the window, its drawers, its toolbar or the canvas. mainMenuDrawingWindow
 * hands out one shared adapter for the current main window and replaces it when that window
 * changes. The adapter only refers to the window and controller, so it must not be used after they
 * are gone.
 */
#include "ui/menus/palettes/DocumentWindowMenuAdapter.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/toolbar/CLVCustomizeToolbarDialog.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/MainWindowTracker.h"

#include <QPointer>
#include <QWidget>

namespace velloran {

// Gives a CLVDrawer the menu's drawer interface without owning it; one class serves both the
// layers and the details drawer.
class DocumentWindowMenuAdapter::Drawer final : public MenuDrawer {
public:
    explicit Drawer(CLVDrawer &drawer) : drawer_(drawer) {}
    [[nodiscard]] bool isOpen() const override { return drawer_.clvDrawerState() == DrawerState::Open; }
    [[nodiscard]] DrawerEdge edge() const override { return drawer_.clvDrawerEdge(); }
    void openOnEdge(DrawerEdge edge) override { drawer_.clvOpenDrawerOnEdge(edge); }
    void close() override { drawer_.clvCloseDrawer(); }

private:
    CLVDrawer &drawer_;
};

// The drawers are wrapped once here, so the references handed out later stay the same for the
// adapter's life.
DocumentWindowMenuAdapter::DocumentWindowMenuAdapter(CLVDocumentController &controller, CLVDocumentWindow &window)
    : controller_(controller), window_(window), layers_(std::make_unique<Drawer>(window.layersDrawer())),
      details_(std::make_unique<Drawer>(window.graphicDetailsDrawer()))
{
}

// Defaulted where Drawer is a complete type, which a unique_ptr needs to delete it.
DocumentWindowMenuAdapter::~DocumentWindowMenuAdapter() = default;

CLVDocument *DocumentWindowMenuAdapter::document() const
{
    return controller_.document();
}

MenuCanvas *DocumentWindowMenuAdapter::canvas() const
{
    // Asked of the window at each call, and null while the window has no canvas commands.
    CanvasCommands *commands = window_.canvasCommands();
    return commands ? &commands->menuCanvas() : nullptr;
}

MenuDrawer &DocumentWindowMenuAdapter::layersDrawer()
{
    return *layers_;
}

MenuDrawer &DocumentWindowMenuAdapter::graphicDetailsDrawer()
{
    return *details_;
}

void DocumentWindowMenuAdapter::openLayersDrawer()
{
    window_.openLayersDrawer();
}

void DocumentWindowMenuAdapter::openGDetailsDrawer()
{
    window_.openGDetailsDrawer();
}

bool DocumentWindowMenuAdapter::hasToolbar() const
{
    return window_.toolbar() != nullptr;
}

bool DocumentWindowMenuAdapter::toolbarVisible() const
{
    // isHidden tells whether the toolbar itself was hidden; isVisible would also be false while
    // its window is not showing.
    return window_.toolbar() && !window_.toolbar()->isHidden();
}

void DocumentWindowMenuAdapter::setToolbarVisible(bool visible)
{
    if (CLVToolbar *toolbar = window_.toolbar())
        toolbar->setVisible(visible);
}

void DocumentWindowMenuAdapter::customizeToolbar()
{
    if (CLVToolbar *toolbar = window_.toolbar())
        openCustomizeToolbarDialog(*toolbar);
}

void DocumentWindowMenuAdapter::fixMainMenu()
{
    window_.fixMainMenu();
}

void DocumentWindowMenuAdapter::setAttributesBarOn()
{
    window_.setAttributesBarOn();
}

void DocumentWindowMenuAdapter::setRulerOn()
{
    window_.setRulerOn();
}

bool DocumentWindowMenuAdapter::resetToolSelection()
{
    // Without a canvas context nothing is reset, and the false answer tells the caller so.
    CanvasContext *canvas = controller_.canvasContext();
    if (!canvas)
        return false;
    canvas->cursorTracking().resetToolSelection();
    return true;
}

MenuDrawingWindow *mainMenuDrawingWindow()
{
    // Kept while the same main window lives, so that a pointer handed out stays good while a
    // command or a menu's preparation asks again; made afresh when the main window changes. The
    // window's content widget tells whether the kept adapter's window is still there (a new window
    // may come at the old one's address).
    static std::unique_ptr<DocumentWindowMenuAdapter> adapter;
    static QPointer<QWidget> adapterContent;
    CLVDocumentController *controller = MainWindowTracker::shared().mainController();
    CLVDocumentWindow *window = controller ? documentWindowOf(*controller) : nullptr;
    if (!window) {
        // With no main drawing window the adapter goes at once, so pointers handed out before end
        // here.
        adapter.reset();
        adapterContent = nullptr;
        return nullptr;
    }
    // The controller is compared as well as the window, so the same window under another
    // controller gets a new adapter.
    const bool kept = adapter && adapterContent && adapterContent == window->contentWidget()
        && &adapter->controller() == controller && &adapter->window() == window;
    if (!kept) {
        adapter = std::make_unique<DocumentWindowMenuAdapter>(*controller, *window);
        adapterContent = window->contentWidget();
    }
    return adapter.get();
}

} // namespace velloran
