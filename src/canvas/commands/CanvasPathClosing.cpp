/*
 * Replaces selected open paths by their closed forms inside one undo group. The command deselects
 * the ordered selection, asks each path for its closed form, and swaps that in at the old layer
 * index, together with any contained text. A CanvasLayerActivation shared by the whole loop points
 * the document at the right layer for each swap. Replacements and untouched graphics are gathered
 * in one list, which becomes the selection at the end.
 */
#include "canvas/commands/CanvasPathClosing.h"

#include "canvas/commands/CanvasLayerActivation.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/roles/PathRole.h"
#include "platform/UndoManager.h"

#include <algorithm>

namespace velloran {

namespace {

using ClosingGraphicList = CanvasContext::GraphicList;

// The new graphics at one index of the active layer, in their own order upwards.
void insertClosedGraphicsAtIndex(CLVDocument &document, const ClosingGraphicList &graphics, Index index)
{
    // Each insert at the same index pushes the earlier ones up, so the list is walked backwards:
    // A, B, C at index 4 go in as C, B, A and end as A at 4, B at 5, C at 6.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (*it)
            documentContextOf(document).insertGraphic(*it, index);
    }
}

// Puts the closed form of one graphic in its place, taking its text along.
void replaceWithClosedForm(CanvasContext &canvas, CLVDocument &document, CanvasLayerActivation &layers,
                           const std::shared_ptr<CLVGraphic> &graphic, const ClosingGraphicList &closed)
{
    // Comes before the inserts, which go into the active layer. The index is read next, while the
    // graphic still has a place in its layer.
    layers.activateLayerOfGraphic(*graphic);
    const Index index = graphic->graphicLayerIndex();
    const std::shared_ptr<CLVGraphic> text = graphic->textContained();
    if (!text) {
        editContextOf(document).removeGraphic(graphic);
        insertClosedGraphicsAtIndex(document, closed, index);
        return;
    }
    const std::shared_ptr<CLVGraphic> textCopy = text->copyWithZone();
    // Only a single closed form that takes text can stand in for the old container; with several
    // pieces there is no one shape to tie the text to.
    if (closed.size() == 1 && closed.front()->acceptsTextInsert()) {
        canvas.commandServices().linkIDSForGraphic(closed.front(), textCopy);
        editContextOf(document).removeConnectedGraphicPair({graphic, text});
        editContextOf(document).insertConnectedGraphicPair({closed.front(), textCopy}, index);
        return;
    }
    // The copy still carries its tie to the old shape, which is about to go, so both the pointer
    // and the tag are cleared.
    if (auto *contained = roleOf<TextContainmentRole>(textCopy.get())) {
        contained->setContainingGraphicO(nullptr);
        contained->setContainingGraphicTagString(QString());
    }
    editContextOf(document).removeGraphic(graphic);
    // The text goes in first and the closed forms then push it up: with index 4 and one closed
    // form, the shape ends at 4 and the text at 5, painted over it.
    documentContextOf(document).insertGraphic(textCopy, index);
    insertClosedGraphicsAtIndex(document, closed, index);
}

} // namespace

bool anySelectedCanConvertToClosed(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const std::shared_ptr<CLVGraphic> &graphic) { return graphic && graphic->acceptsConvertToClosed(); });
}

bool convertSelectedToClosed(CanvasContext &canvas)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return false;
    const ClosingGraphicList working = canvas.orderedSelectedGraphics();
    ClosingGraphicList result;
    bool closedAny = false;
    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.beginUndoGrouping();
    canvas.deselectGraphics(working);
    {
        // The block ends the activation before the new selection is made and while the undo group
        // is still open.
        CanvasLayerActivation layers(*document);
        for (const std::shared_ptr<CLVGraphic> &graphic : working) {
            if (!graphic)
                continue;
            auto *path = graphic->role<PathRole>();
            const ClosingGraphicList closed =
                path && graphic->acceptsConvertToClosed() ? path->convertToClosed() : ClosingGraphicList{};
            // A graphic that gives no closed form or has no place in a layer is kept, so that it
            // is selected again afterwards.
            if (closed.empty() || graphic->graphicLayerIndex() == kNotFound) {
                result.push_back(graphic);
                continue;
            }
            replaceWithClosedForm(canvas, *document, layers, graphic, closed);
            result.insert(result.end(), closed.begin(), closed.end());
            closedAny = true;
        }
    }
    canvas.selectGraphics(result);
    undo.setActionName(clvLocalizedString(QStringLiteral("Convert")));
    undo.endUndoGrouping();
    syncManagerFlush();
    return closedAny;
}

} // namespace velloran
