/*
 * Passes both role operations on to the canvas: the transform to the view's own morph, the paste
 * to a clipboard function whose result is returned.
 */
#include "canvas/CanvasViewRolesHost.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/clipboard/CanvasClipboardCommands.h"

namespace velloran {

void CanvasViewRolesHost::morphSelection(const CLVAffineTrans &transform, std::optional<Point> pivot, bool includeText)
{
    view_.morphSelectedGraphicsWithMorph(transform, pivot, includeText);
}

bool CanvasViewRolesHost::pasteGraphicsOfDictionary(const PlistDictionary &dictionary)
{
    return addGraphicsWithArrayOfPropertyLists(view_, dictionary);
}

} // namespace velloran
