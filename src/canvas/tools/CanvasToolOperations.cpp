/*
 * Starts a selection tool from a click with the action the palette holds at that moment, or with a
 * plain select when no palette is installed.
 */
#include "canvas/tools/CanvasToolOperations.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/tools/CanvasSelectionTools.h"
#include "canvas/tracking/CanvasGestures.h"

namespace velloran {

void CanvasToolOperations::selectWithEvent(const CanvasEvent &event, int selectionTool)
{
    const CanvasSelectionToolsPalette *palette = view_.gestures().selectionToolsPalette();
    const int action = palette ? palette->selectAction() : kSelectActionSelect;
    selectWithSelectionTool(view_, action, event, selectionTool);
}

} // namespace velloran
