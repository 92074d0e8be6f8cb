// How the application makes a drawing window for a document without knowing widgets: the
// user-interface layer implements this interface and the program installs it at start-up.
// The application's document controller asks it for the window of each document it opens or
// creates.
#pragma once

#include "platform/PropertyList.h"

#include <memory>

namespace velloran {

class CLVDocument;
class DocumentControllerHost;

class DrawingWindowMaker {
public:
    virtual ~DrawingWindowMaker() = default;

    // Makes the window of the document: its controller, installed as the document's graphic
    // controller, with the canvas, drawers, zoom strip and sheets, placed from the drawing's
    // window configuration ("WindowLocation", "LayerOpen", "GraphicDetailsOpen"; an empty
    // dictionary for a new drawing) and laid out, not yet shown. The caller owns the controller
    // and keeps it until the document's delayed release after closing.
    [[nodiscard]] virtual std::unique_ptr<DocumentControllerHost> makeDrawingWindow(CLVDocument &document,
                                                                                    const PlistDictionary &windowConfiguration) = 0;
    // Shows the window, which then becomes the main window.
    virtual void showDrawingWindow(DocumentControllerHost &controller) = 0;
};

// The maker the program installed; none in the command-line converter and in tests without
// windows.
void setDrawingWindowMaker(DrawingWindowMaker *maker);
[[nodiscard]] DrawingWindowMaker *drawingWindowMaker();

} // namespace velloran
