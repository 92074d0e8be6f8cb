// Edit > Duplicate: copies of the selection 20 points right and down, or in place. Advanced
// Duplicate opens the duplicate-array sheet, which has not landed: it stays disabled until then.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"

namespace velloran {

namespace {

bool duplicateAnySelected(CLVDocumentView &view, QAction *) { return !view.selection().selectedGraphics().empty(); }

const CanvasCommandEntry kDuplicateCommands[] = {
    {"duplicateWithOffset:", [](CLVDocumentView &view, QObject *) { view.duplicateWithOffset(); }, duplicateAnySelected},
    {"duplicateInPlace:", [](CLVDocumentView &view, QObject *) { view.duplicateInPlace(); }, duplicateAnySelected},
    {"duplicateArray:", [](CLVDocumentView &, QObject *) {}, [](CLVDocumentView &, QAction *) { return false; }},
};

} // namespace

CanvasCommandSet duplicateCommands()
{
    return kDuplicateCommands;
}

} // namespace velloran
