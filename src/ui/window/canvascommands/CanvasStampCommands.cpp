// The stamps of the Text menu's Insert submenu (the file path, page numbers and time stamps),
// Disconnect Text, and editing the selected text in place.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/commands/CanvasStamps.h"
#include "canvas/commands/CanvasTextInsertion.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"

namespace velloran {

namespace {

// One instance for each stamp kind. The result of the insertion is dropped on purpose, because the
// flush below runs whether or not a stamp was placed.
template <CanvasStampKind Kind>
void performInsertStamp(CLVDocumentView &view, QObject *)
{
    (void)insertStamp(canvasContextOf(view), Kind);
    syncManagerFlush();
}

// The file path needs a file.
bool filePathStampEnabled(CLVDocumentView &view, QAction *)
{
    // The document is tested first, so a canvas without one disables the item and the URL is not
    // asked of a null pointer.
    return canvasContextOf(view).document() && !canvasContextOf(view).document()->fileURL().isEmpty();
}

// Among the stamps only the file path has a condition of its own. The timeStampNow: row calls its
// own canvas function and so gets no flush from performInsertStamp. The last two rows depend on
// the selection: one needs a connected text, the other anything selected at all.
const CanvasCommandEntry kStampCommands[] = {
    {"filePathTextStampMenuAction:", performInsertStamp<CanvasStampKind::FilePath>, filePathStampEnabled},
    {"pageNumberMenuAction:", performInsertStamp<CanvasStampKind::PageNumber>},
    {"pageNofNumberMenuAction:", performInsertStamp<CanvasStampKind::PageOfPages>},
    {"timeStampCreate:", performInsertStamp<CanvasStampKind::CreateTime>},
    {"timeStampLastChange:", performInsertStamp<CanvasStampKind::ChangeTime>},
    {"timeStampLastSave:", performInsertStamp<CanvasStampKind::SaveTime>},
    {"timeStampNow:", [](CLVDocumentView &view, QObject *) { timeStampNow(canvasContextOf(view)); }},
    {"disconnectTextFromGraphicMenuAction:", [](CLVDocumentView &view, QObject *) { disconnectTextFromSelection(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return anySelectedTextConnected(canvasContextOf(view)); }},
    {"editTextAction:", [](CLVDocumentView &view, QObject *) { editTextAction(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return !canvasContextOf(view).selection().selectedGraphics().empty(); }},
};

} // namespace

CanvasCommandSet stampCommands()
{
    return kStampCommands;
}

} // namespace velloran
