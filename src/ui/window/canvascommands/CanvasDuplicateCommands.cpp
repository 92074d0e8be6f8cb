// Edit > Duplicate: copies of the selection 20 points right and down, or in place. Advanced
// Duplicate opens the duplicate-array sheet, which has not landed: it stays disabled until then.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DuplicateCommands.h"

namespace velloran {

namespace {

bool duplicateAnySelected(CLVDocumentView &view, QAction *) { return !canvasContextOf(view).selectedGraphics().empty(); }

const CanvasCommandEntry kDuplicateCommands[] = {
    {"duplicateWithOffset:", [](CLVDocumentView &view, QObject *) { duplicateWithOffset(canvasContextOf(view)); }, duplicateAnySelected},
    {"duplicateInPlace:", [](CLVDocumentView &view, QObject *) { duplicateInPlace(canvasContextOf(view)); }, duplicateAnySelected},
    {"duplicateArray:", [](CLVDocumentView &, QObject *) {}, [](CLVDocumentView &, QAction *) { return false; }},
};

} // namespace

CanvasCommandSet duplicateCommands()
{
    return kDuplicateCommands;
}

} // namespace velloran
