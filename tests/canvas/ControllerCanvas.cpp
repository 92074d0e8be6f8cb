/*
 * Builds a document controller, gives it the palette and its view the repeat host, and keeps the
 * context the controller supplies; on destruction the host is unhooked before the controller
 * cleans up.
 */
#include "ControllerCanvas.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"

namespace velloran::test {

ControllerCanvas::ControllerCanvas(CLVDocument &document, CanvasToolPalette &palette, CanvasRepeatHost *repeat)
    : controller_(std::make_unique<CLVDocumentController>(&document))
{
    controller_->setToolPalette(&palette);
    controller_->documentView()->setRepeatHost(repeat);
    context_ = controller_->canvasContext();
}

ControllerCanvas::~ControllerCanvas()
{
    // Done while the view is still there to be reached: the controller itself is freed only after
    // this body ends.
    controller_->documentView()->setRepeatHost(nullptr);
    controller_->cleanControllerTriad();
}

} // namespace velloran::test
