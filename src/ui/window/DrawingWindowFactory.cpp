#include "ui/window/DrawingWindowFactory.h"

#include "canvas/CLVDocumentController.h"
#include "model/grids/CLVGridPair.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "ui/ControlTouches.h"
#include "ui/window/MainWindowTracker.h"

#include <QMainWindow>

namespace velloran {

namespace {

// The size of a new drawing window before its stored place, if any, is applied.
constexpr QSize kNewDrawingWindowSize{800, 600};

} // namespace

std::unique_ptr<CLVDocumentController> makeDrawingWindow(CLVDocument &document, const PlistDictionary &windowConfiguration,
                                                         DocumentWindowShell *shell, TriadMemberFactory factory,
                                                         const CanvasServices &canvasServices,
                                                         const WindowServices &windowServices)
{
    auto controller = std::make_unique<CLVDocumentController>(&document, canvasServices);
    // The window's grid pair plays its snap sound through the system's player.
    if (CLVGridPair *grids = documentContextOf(document).gridPair() ? documentContextOf(document).gridPair()->windowGridPair() : nullptr)
    {
        grids->setSoundPlayer(&systemSoundPlayer());
        grids->loadSnapSound();
    }
    controller->window()->resize(kNewDrawingWindowSize);
    auto window = std::make_unique<CLVDocumentWindow>(*controller, shell, std::move(factory), windowServices);
    CLVDocumentWindow &parts = *window;
    controller->setWindowParts(std::move(window));
    parts.windowDidLoad(windowConfiguration);
    return controller;
}

CLVDocumentWindow *documentWindowOf(const CLVDocumentController &controller)
{
    return CLVDocumentWindow::windowOf(controller);
}

CLVDocumentWindow *documentWindowOf(const DocumentControllerHost *host)
{
    const CLVDocumentController *controller = CLVDocumentController::of(host);
    return controller ? documentWindowOf(*controller) : nullptr;
}

void showDrawingWindow(CLVDocumentController &controller)
{
    if (!controller.window())
        return;
    controller.window()->show();
    controller.window()->raise();
    controller.window()->activateWindow();
    // The offscreen and some virtual displays never activate a window: a drawing window that is
    // shown is the main one.
    MainWindowTracker::shared().drawingWindowActivated(controller);
}

} // namespace velloran
