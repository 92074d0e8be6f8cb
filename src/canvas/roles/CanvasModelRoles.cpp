// The model's roles of the canvas over its context: each answers with the canvas's own command,
// so that a graphic changed from outside the canvas (the automation interface, the library)
// changes as it would under the user's hand.
#include "canvas/roles/CanvasModelRoles.h"

#include "canvas/arrange/CanvasMorph.h"

#include "canvas/arrange/CanvasOrient.h"
#include "canvas/commands/CanvasTextInsertion.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "canvas/duplicate/DuplicateCommands.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/pathops/PathCombineCommands.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "canvas/structure/CanvasGrouping.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"

namespace velloran {

// Only references are kept, so the context, the on-screen lists and the host must all outlive this
// object.
CanvasModelRoles::CanvasModelRoles(CanvasContext &canvas, CanvasOnScreenLists &onScreen, CanvasModelRolesHost &host)
    : canvas_(canvas), onScreen_(onScreen), host_(host)
{
}

// --- replacing graphics ---------------------------------------------------------------------------

void CanvasModelRoles::replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic, const std::shared_ptr<CLVGraphic> &newGraphic)
{
    CLVDocument *document = canvas_.document();
    if (!document || !oldGraphic || !newGraphic)
        return;
    // Place and layer are read before anything changes, since the paired insertion below needs the
    // index the old graphic had. A graphic that is in no layer has no place to hand over, and the
    // call ends without a change.
    const Index index = oldGraphic->graphicLayerIndex();
    CLVLayer *layer = oldGraphic->graphicLayer();
    if (index == kNotFound || !layer)
        return;
    const std::shared_ptr<CLVGraphic> text = oldGraphic->textContained();
    // Remembered now because the old graphic is deselected before the swap; the new one is
    // selected only at the very end, once it stands in the document.
    const bool wasSelected = oldGraphic->selected();
    newGraphic->setGraphicUUID(oldGraphic->graphicUUID());
    if (wasSelected)
        canvas_.selection().deselectGraphic(*oldGraphic);

    // Holds a value only when another layer had to be made active; that value is also the sign,
    // further down, that the layer states have to be put back.
    std::optional<PlistArray> restoreStates;
    if (layer != document->activeLayer()) {
        restoreStates = CLVDocument::recordLayerStates(document->layers());
        const PlistArray undoStates = CLVDocument::recordLayerStates(document->layers());
        // Registered ahead of the swap, so that an undo working from the last action back to the
        // first takes the swap back before it resets the layer states.
        document->undoManager().registerUndo(document, [document, undoStates] {
            document->setValuesForLayersWithRecordArray(undoStates);
        });
        document->setActiveLayer(layer);
    }
    // A shape and its text leave and enter the document as a pair. The text goes in as a copy
    // linked to the new graphic beforehand, so the old text keeps its tie to the old graphic.
    if (text) {
        const std::shared_ptr<CLVGraphic> textCopy = text->copyWithZone();
        linkIDSForGraphic(newGraphic, textCopy);
        document->removeConnectedGraphicPair({oldGraphic, text});
        document->insertConnectedGraphicPair({newGraphic, textCopy}, index);
    } else {
        document->replaceGraphic(oldGraphic, newGraphic);
    }
    // Back to the layer states from before the call, now that the swap is done in the graphic's
    // own layer.
    if (restoreStates)
        document->setValuesForLayersWithRecordArray(*restoreStates);
    if (wasSelected)
        canvas_.selection().selectGraphic(newGraphic);
}

void CanvasModelRoles::linkIDSForGraphic(const std::shared_ptr<CLVGraphic> &graphic, const std::shared_ptr<CLVGraphic> &text)
{
    // The order matters. Both graphics get their document first, then unique tags, and only then
    // is the shape's tag copied into the text; copied earlier, the text could hold a tag the shape
    // no longer has.
    CLVDocument *document = canvas_.document();
    graphic->setGraphicDocument(document);
    text->setGraphicDocument(document);
    graphic->makeTagUnique();
    text->makeTagUnique();
    // The text points back by pointer and by tag string, and both must name the same shape. A
    // graphic without this role gets no such back link, but the connection below is registered all
    // the same.
    if (auto *containment = roleOf<TextContainmentRole>(text.get())) {
        containment->setContainingGraphicO(graphic);
        containment->setContainingGraphicTagString(graphic->graphicTagString());
    }
    graphic->registerConnectionFromGraphic(text);
}

// --- InsertionViewRole, KnobVisibilityRole --------------------------------------------------------

void CanvasModelRoles::addOnScreenGraphic(CLVGraphic &graphic)
{
    onScreen_.add(graphic);
}

void CanvasModelRoles::deselectGraphic(CLVGraphic &graphic)
{
    canvas_.selection().deselectGraphic(graphic);
}

void CanvasModelRoles::deselectLeavingGraphics(const GraphicList &graphics)
{
    canvas_.selection().deselectLeavingGraphics(graphics);
}

bool CanvasModelRoles::knobsHidden() const
{
    return canvas_.docViewFlag(kKnobsHiddenBit);
}

// --- GraphicCommandRole, GraphicDuplicationRole, GraphicPlacementRole ------------------------------

void CanvasModelRoles::insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex, CLVLayer *layer)
{
    // The qualified name is needed: inside the class the plain name finds the member, which hides
    // the free function of the same name.
    velloran::insertGraphicsAtKeyIndex(canvas_, graphics, keyIndex, layer);
}

void CanvasModelRoles::morphGraphicWithTransform(const std::shared_ptr<CLVGraphic> &graphic, const CLVAffineTrans &transform,
                                                 std::optional<Point> pivot)
{
    if (!graphic)
        return;
    // The morph takes its graphics from the selection, not from an argument, so the given graphic
    // is first made the whole of it. The former selection is not brought back.
    canvas_.selection().clearSelection();
    canvas_.selection().selectGraphic(graphic);
    morphSelectedGraphicsWithMorph(canvas_, transform, pivot, true);
}

std::shared_ptr<CLVGraphic> CanvasModelRoles::convertGraphicForRotation(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic)
        return nullptr;
    // The result is read back from the selection, so that must hold nothing else beforehand. If
    // the conversion leaves several graphics selected, only the first is answered; if none, null.
    CanvasSelection &selection = canvas_.selection();
    selection.clearSelection();
    selection.selectGraphic(graphic);
    canvas_.commandServices().convertGraphicsForRotation({graphic}, 0);
    return selection.selectedGraphics().empty() ? nullptr : selection.selectedGraphics().front();
}

void CanvasModelRoles::deleteTopLevelGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    velloran::deleteTopLevelGraphic(canvas_, graphic);
}

CanvasModelRoles::GraphicList CanvasModelRoles::selectionCopy() const
{
    // The context hands out a view of its selection; copying the elements keeps the caller's list
    // unchanged when the selection changes later.
    const std::span<const std::shared_ptr<CLVGraphic>> selected = canvas_.selectedGraphics();
    return {selected.begin(), selected.end()};
}

void CanvasModelRoles::replaceSelection(const GraphicList &graphics)
{
    // An empty list is a valid request and simply leaves nothing selected.
    canvas_.selection().clearSelection();
    if (!graphics.empty())
        canvas_.selection().selectGraphics(graphics);
}

std::shared_ptr<CLVGraphic> CanvasModelRoles::duplicateGraphicAbove(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer &layer,
                                                                    Index index, Point offset)
{
    return velloran::duplicateGraphicAbove(canvas_, graphic, layer, index, offset);
}

bool CanvasModelRoles::addGraphicsWithArrayOfPropertyLists(const PlistDictionary &dictionary)
{
    return host_.pasteGraphicsOfDictionary(dictionary);
}

// --- ContainedTextRole ------------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CanvasModelRoles::insertContainedText(const std::shared_ptr<CLVGraphic> &graphic,
                                                                  const AttributedText &contents, bool centred)
{
    // The callback gives the same contents for whichever text area it is asked about. It holds
    // them by reference, so it is good only while this call lasts.
    return insertContainedTextArea(canvas_, graphic, centred, [&contents](const CLVTextArea &) { return contents; });
}

std::shared_ptr<CLVGraphic> CanvasModelRoles::disconnectContainedText(const std::shared_ptr<CLVGraphic> &graphic,
                                                                      const std::shared_ptr<CLVGraphic> &text)
{
    return disconnectTextOfGraphic(canvas_, graphic, sharedGraphicOf(text, textAreaGraphicOf(text.get())));
}

// --- CanvasStructureRole ------------------------------------------------------------------------------

void CanvasModelRoles::structureSelectOnly(const GraphicList &graphics)
{
    CanvasSelection &selection = canvas_.selection();
    // Done while undo registration is still on, so that whatever ending an edit registers is kept;
    // only the selection change below goes unregistered.
    selection.endEditing();
    // Choosing what a command works on is no change of the drawing: it registers no undo, so a
    // request refused after it leaves no step behind.
    UndoManager *undo = canvas_.undoManager();
    if (undo)
        undo->disableUndoRegistration();
    selection.clearSelection();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        selection.selectGraphic(graphic);
    // Balances the disabling above; between the two there is no early return, which must stay so
    // or later changes would lose their undo.
    if (undo)
        undo->enableUndoRegistration();
}

CanvasModelRoles::GraphicList CanvasModelRoles::structureOrderedSelection() const
{
    return canvas_.selection().orderedSelectedGraphics();
}

void CanvasModelRoles::structureGroup()
{
    groupGraphicsAction(canvas_);
}

void CanvasModelRoles::structureUngroup()
{
    unGroupGraphicsAction(canvas_);
}

bool CanvasModelRoles::structureCanCombine(bool difference) const
{
    return difference ? canDifference(canvas_) : canCombine(canvas_);
}

void CanvasModelRoles::structureCombine(bool keepInsideA, bool keepInsideB)
{
    combineKeepInside(canvas_, keepInsideA, keepInsideB);
}

void CanvasModelRoles::structureFlip(int flipSpec)
{
    // A graphic that cannot flip in place is replaced by a flipped copy; the copy takes over the
    // original's UUID, so a client addressing the graphic still finds it.
    const CanvasSelection &selection = canvas_.selection();
    // The UUIDs are noted by position before the flip, because a replaced graphic can afterwards
    // be matched to its original only by its place in the ordered selection.
    std::vector<std::optional<QString>> uuids;
    uuids.reserve(selection.orderedSelectedGraphics().size());
    for (const std::shared_ptr<CLVGraphic> &graphic : selection.orderedSelectedGraphics())
        uuids.push_back(graphic->graphicUUID());
    flipGraphicsWithFlipSpec(canvas_, flipSpec);
    // With a different count the positions no longer correspond, and handing out UUIDs by index
    // could give one graphic another's identity.
    if (selection.orderedSelectedGraphics().size() != uuids.size())
        return;
    // With A, B, C noted and the second graphic replaced by a copy that carries X, index 1 reads X
    // against B and is set back to B. Graphics that kept their UUID, or had none before, are not
    // written to.
    for (std::size_t i = 0; i < uuids.size(); ++i) {
        if (uuids[i] && selection.orderedSelectedGraphics()[i]->graphicUUID() != uuids[i])
            selection.orderedSelectedGraphics()[i]->setGraphicUUID(uuids[i]);
    }
}

} // namespace velloran

namespace velloran {

// --- SnapCanvasRole ---------------------------------------------------------------------------------

const CanvasModelRoles::GraphicList &CanvasModelRoles::onScreenVertexGraphics()
{
    // This and the next two answers are references rather than copies, so a caller that needs the
    // list to stay as it is must copy it.
    return onScreen_.vertexGraphics();
}

const CanvasModelRoles::GraphicList &CanvasModelRoles::onScreenGuidelineGraphics()
{
    return onScreen_.guidelineGraphics();
}

const CanvasModelRoles::GraphicList &CanvasModelRoles::onScreenVisibleGraphics()
{
    return onScreen_.visibleGraphics();
}

CLVSnap *CanvasModelRoles::snapMarker(SnapObjectKind kind)
{
    return canvas_.snaps().snapObject(kind);
}

void CanvasModelRoles::clearSnaps()
{
    canvas_.snaps().clearSnaps();
}

Rect CanvasModelRoles::visibleSnapRect() const
{
    return canvas_.visibleDocumentRect();
}

void CanvasModelRoles::snapMarksChanged()
{
    canvas_.snaps().snapMarksChanged();
}

} // namespace velloran
