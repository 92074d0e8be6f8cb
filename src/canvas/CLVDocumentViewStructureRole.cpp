// The canvas's structural commands as callers that hold only the document reach them: the
// automation interface names graphics, puts them in the selection and runs the menu's command.
#include "canvas/CLVDocumentView.h"

#include "canvas/arrange/CanvasOrient.h"
#include "canvas/pathops/PathCombineCommands.h"
#include "canvas/structure/CanvasGrouping.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/UndoManager.h"

namespace velloran {

void CLVDocumentView::structureSelectOnly(const GraphicList &graphics)
{
    selection_.endEditing();
    // Choosing what a command works on is no change of the drawing: it registers no undo, so a
    // request refused after it leaves no step behind.
    UndoManager *undo = document_ ? &document_->undoManager() : nullptr;
    if (undo)
        undo->disableUndoRegistration();
    selection_.clearSelection();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        selection_.selectGraphic(graphic);
    if (undo)
        undo->enableUndoRegistration();
}

void CLVDocumentView::structureGroup()
{
    groupGraphicsAction(context_);
}

void CLVDocumentView::structureUngroup()
{
    unGroupGraphicsAction(context_);
}

bool CLVDocumentView::structureCanCombine(bool difference) const
{
    return difference ? canDifference(context_) : canCombine(context_);
}

void CLVDocumentView::structureCombine(bool keepInsideA, bool keepInsideB)
{
    combineKeepInside(context_, keepInsideA, keepInsideB);
}

void CLVDocumentView::structureFlip(int flipSpec)
{
    // A graphic that cannot flip in place is replaced by a flipped copy; the copy takes over the
    // original's UUID, so a client addressing the graphic still finds it.
    std::vector<std::optional<QString>> uuids;
    uuids.reserve(selection_.orderedSelectedGraphics().size());
    for (const std::shared_ptr<CLVGraphic> &graphic : selection_.orderedSelectedGraphics())
        uuids.push_back(graphic->graphicUUID());
    flipGraphicsWithFlipSpec(context_, flipSpec);
    if (selection_.orderedSelectedGraphics().size() != uuids.size())
        return;
    for (std::size_t i = 0; i < uuids.size(); ++i) {
        if (uuids[i] && selection_.orderedSelectedGraphics()[i]->graphicUUID() != uuids[i])
            selection_.orderedSelectedGraphics()[i]->setGraphicUUID(uuids[i]);
    }
}

} // namespace velloran
