// Making a drawing window for a document: the controller with its canvas, and the window around
// it (CLVDocumentWindow), placed from the drawing's window configuration and laid out. The
// program's drawing windows (src/app, AppDocumentWindows) make and show each one here.
#pragma once

#include "canvas/context/CanvasServices.h"
#include "ui/WindowServices.h"
#include "ui/window/CLVDocumentWindow.h"

#include <memory>

namespace velloran {

class CLVDocumentController;
class DocumentControllerHost;
class DocumentWindowShell;

// The shell and the sheet factory may be none (no application shell; stand-in sheets). The canvas
// and the window get the program's services; none refuses what they would take.
[[nodiscard]] std::unique_ptr<CLVDocumentController> makeDrawingWindow(CLVDocument &document,
                                                                       const PlistDictionary &windowConfiguration,
                                                                       DocumentWindowShell *shell = nullptr,
                                                                       TriadMemberFactory factory = {},
                                                                       const CanvasServices &canvasServices = {},
                                                                       const WindowServices &windowServices = {});
// The window around a controller's canvas, when the controller has one.
[[nodiscard]] CLVDocumentWindow *documentWindowOf(const CLVDocumentController &controller);
// The same for a document's controller host (CLVDocument::graphicController); none for none.
[[nodiscard]] CLVDocumentWindow *documentWindowOf(const DocumentControllerHost *host);

// Shows the window, which then becomes the main window.
void showDrawingWindow(CLVDocumentController &controller);

} // namespace velloran
