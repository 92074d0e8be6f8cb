// The move of the selection: its drag session begun on a press, and the duplicate that an
// Option-drag moves in place of the originals.
#include "canvas/dispatch/CanvasGestures.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/drag/CanvasDragImage.h"
#include "canvas/duplicate/DuplicateCommands.h"
#include "canvas/dispatch/CanvasMoveSession.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairMoveRole.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/LayerSelectModeNames.h"
#include "platform/UndoManager.h"

#include <algorithm>

namespace velloran {

bool CanvasGestures::beginMoveSelectionWithEvent(const CanvasEvent &mouseDown, std::function<void(bool moved)> finished)
{
    // A refused press returns false without ever calling `finished`, so the caller has to act on
    // the return value. The toolSession() test also keeps the session from being constructed while
    // another runs, since its constructor already starts a timer and holds off the controller's
    // syncing.
    if (!context_.document() || !context_.controller() || toolSession())
        return false;
    // The session has to be owned by a shared_ptr: its finish() locks a weak pointer to itself to
    // stay alive through the callbacks.
    beginDragSession(std::make_shared<CanvasMoveSession>(context_, *this, host_, mouseDown, std::move(finished)));
    return true;
}

namespace {

// Layer-select modes in which graphics of other layers can be selected, and so copied into
// their own layers.
bool selectsOtherLayers(LayerSelectMode mode)
{
    switch (mode) {
    case LayerSelectMode::SelectOthers:
    case LayerSelectMode::SelectAbove:
    case LayerSelectMode::SelectBelow:
    case LayerSelectMode::SelectAllAbove:
    case LayerSelectMode::SelectAllBelow:
        return true;
    default:
        return false;
    }
}

// Gives the place just above the graphic at `key`, never past the end of the layer. In a layer of
// 5 graphics, key 2 gives 3 and key 4 gives 5, which appends; kNotFound appends too. A null layer
// counts as empty and gives 0.
Index clampedInsertionIndex(Index key, const CLVLayer *layer)
{
    const Index count = layer ? Index(layer->graphics().size()) : 0;
    return key == kNotFound ? count : std::min(key + 1, count);
}

} // namespace

// Runs inside the first step of an Option-drag. It swaps the selection from the originals to their
// copies, so that the session, collecting the selected graphics again right after, moves the
// copies.
void CanvasGestures::duplicateDragWithEvent()
{
    CLVDocument *document = context_.document();
    if (!document)
        return;
    const GraphicList originals = expandToIncludeContainedText(context_.selection().orderedSelectedGraphics());
    if (originals.empty())
        return;
    // Kept until the drag ends, when removeDraggedOffOriginals() either deletes these graphics or
    // just forgets them.
    optionDraggingOriginals_ = originals;
    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.beginUndoGrouping();
    CLVLayer *active = editContextOf(document)->activeLayer();
    // The slower path, one insertion per graphic, is taken when the mode allows it and at least
    // one original really lies outside the active layer.
    const bool acrossLayers = selectsOtherLayers(viewSettingsOf(document)->layerSelect())
        && std::any_of(originals.begin(), originals.end(), [active](const auto &g) { return g->graphicLayer() != active; });
    GraphicList copies;
    if (acrossLayers) {
        // Each copy into its original's own layer, right above it.
        for (const std::shared_ptr<CLVGraphic> &original : originals) {
            GraphicList one = dupGraphics({original});
            if (one.empty() || !original->graphicLayer())
                continue;
            CLVLayer *layer = original->graphicLayer();
            newPasteIDsWithArray(context_, one);
            context_.commandServices().insertGraphicsAtKeyIndex(
                one, clampedInsertionIndex(keyIndexWithGraphic(*original), layer), layer);
            copies.push_back(one.front());
        }
        // Inserting into other layers may have switched the active layer; the user's one is put
        // back.
        if (active && editContextOf(document)->activeLayer() != active)
            editContextOf(document)->setActiveLayer(active);
    } else {
        // The copies go in as one block above the first original, which keeps them together in the
        // order of the originals.
        copies = dupGraphics(originals);
        newPasteIDsWithArray(context_, copies);
        context_.commandServices().insertGraphicsAtKeyIndex(
            copies, clampedInsertionIndex(keyIndexWithGraphic(*originals.front()), active));
    }
    context_.selection().deselectGraphics(originals);
    checkAndSnapConnectors(copies);
    context_.selection().selectGraphics(copies);
    undo.setActionName(clvLocalizedString(QStringLiteral("Drag Duplicate")));
    undo.endUndoGrouping();
}

// Called at the end of a move session whose canvas is still there, whether or not anything was
// duplicated or dragged off.
void CanvasGestures::removeDraggedOffOriginals()
{
    // Once a duplicating drag has left the window the originals go: the copies travel in the
    // system drag and stay selected, and the selection never keeps a graphic that left the
    // drawing.
    GraphicList originals;
    // Both the list and the flag are emptied before the early return, so that nothing of this drag
    // can delete graphics at the end of a later one.
    originals.swap(optionDraggingOriginals_);
    const bool draggedOff = context_.docViewFlag(kMoveDraggedOffWindowBit);
    context_.setDocViewFlag(kMoveDraggedOffWindowBit, false);
    CLVDocument *document = context_.document();
    if (!draggedOff || originals.empty() || !document)
        return;
    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.beginUndoGrouping();
    context_.selection().deselectGraphics(originals);
    for (const std::shared_ptr<CLVGraphic> &original : originals)
        editContextOf(document)->removeGraphic(original);
    undo.setActionName(clvLocalizedString(QStringLiteral("Move")));
    undo.endUndoGrouping();
}

} // namespace velloran
