/*
 * Forwards pastes and transfers to the clipboard functions, which work on the canvas view.
 */
#include "canvas/CanvasViewModelHosts.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/clipboard/TransferApplication.h"

namespace velloran {

bool CanvasViewRolesHost::pasteGraphicsOfDictionary(const PlistDictionary &dictionary)
{
    return addGraphicsWithArrayOfPropertyLists(view_, dictionary);
}

bool CanvasGraphicTransfer::applyTransferToGraphic(GraphicViewHost &view, const CLVGraphic &source, const std::shared_ptr<CLVGraphic> &target)
{
    // For a view host that is not the canvas the cast gives null, and the answer is false.
    auto *canvas = dynamic_cast<CLVDocumentView *>(&view);
    return canvas && applyTransferToGraphicAlone(*canvas, source, target);
}

} // namespace velloran
