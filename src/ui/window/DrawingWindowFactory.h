// Making a drawing window for a document: the controller with its canvas, and the window around
// it (CLVDocumentWindow), placed from the drawing's window configuration and laid out. The
// application reaches it through DrawingWindowMaker (application/DrawingWindowMaker.h), which
// QtDrawingWindowMaker implements; the program installs one with setDrawingWindowMaker.
#pragma once

#include "application/DrawingWindowMaker.h"
#include "ui/window/CLVDocumentWindow.h"

#include <memory>

namespace velloran {

class CLVDocumentController;
class DocumentWindowShell;

// The shell and the sheet factory may be none (no application shell; stand-in sheets).
[[nodiscard]] std::unique_ptr<CLVDocumentController> makeDrawingWindow(CLVDocument &document,
                                                                       const PlistDictionary &windowConfiguration,
                                                                       DocumentWindowShell *shell = nullptr,
                                                                       TriadMemberFactory factory = {});
// The window around a controller's canvas, when the controller has one.
[[nodiscard]] CLVDocumentWindow *documentWindowOf(const CLVDocumentController &controller);

class QtDrawingWindowMaker : public DrawingWindowMaker {
public:
    explicit QtDrawingWindowMaker(DocumentWindowShell *shell = nullptr) : shell_(shell) {}
    [[nodiscard]] std::unique_ptr<DocumentControllerHost> makeDrawingWindow(CLVDocument &document,
                                                                            const PlistDictionary &windowConfiguration) override;
    void showDrawingWindow(DocumentControllerHost &controller) override;

private:
    DocumentWindowShell *shell_;
};

} // namespace velloran
