// Deleting the selected graphics and inserting graphics at a key index of a layer.
#include "canvas/CLVDocumentView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/tools/CanvasBeep.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/layer/CLVLayer.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kDeletionColorSpaceChange[] = "ColorSpaceChange";

// The details drawer follows the drawing now, and again whenever the step is undone or redone.
void syncDeletionDetailsDrawer(CLVDocument *document)
{
    if (DocumentControllerHost *controller = document->graphicController())
        controller->syncGDetailsDrawer();
    // Registering itself again is what keeps the sync alive: run as an undo it leaves a step for
    // redo, and run as a redo it leaves one for undo.
    document->undoManager().registerUndo(document, [document] { syncDeletionDetailsDrawer(document); });
}

// Unlike syncDeletionDetailsDrawer, this leaves the drawer alone for now. Steps are undone last to
// first, so one registered before a removal runs once the graphics are back.
void registerDeletionDetailsDrawerSync(CLVDocument *document)
{
    document->undoManager().registerUndo(document, [document] { syncDeletionDetailsDrawer(document); });
}

// A text area that lives inside a shape and sits right above it.
bool isContainedTextArea(const CLVGraphic &graphic)
{
    const auto *text = graphic.role<TextContainmentRole>();
    return text && text->containingGraphic() != nullptr;
}

// A text area that names the shape it belongs in.
bool namesContainingGraphic(const CLVGraphic &graphic)
{
    const auto *text = graphic.role<TextContainmentRole>();
    // The tag alone is enough here, whereas isContainedTextArea needs the link to the shape
    // itself.
    return text && !text->containingGraphicTagString().isEmpty();
}

} // namespace

bool CLVDocumentView::anyGraphicsCanDelete() const
{
    // One deletable graphic is enough, so a selection that mixes locked and unlocked graphics
    // still goes ahead. An empty selection gives false.
    return std::any_of(selection_.selectedGraphics().begin(), selection_.selectedGraphics().end(),
                       [](const std::shared_ptr<CLVGraphic> &graphic) { return graphic && graphicDeletable(*graphic); });
}

void CLVDocumentView::deleteGraphicsAction()
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    // The beep is for a selection with nothing deletable in it. Locked graphics in a mixed
    // selection are left out later, in deleteGraphicsInFrame.
    if (!anyGraphicsCanDelete()) {
        canvasBeep();
        return;
    }
    const GraphicList graphics = frame.orderedSelection();
    if (graphics.empty())
        return;
    deleteGraphicsInFrame(frame, graphics, true);
}

void CLVDocumentView::deleteTopLevelGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument() || !graphic || !graphic->graphicLayer())
        return;
    // The caller has weighed the locks already (a forced request overrides them).
    deleteGraphicsInFrame(frame, {graphic}, false);
}

void CLVDocumentView::deleteGraphicsInFrame(CanvasCommandFrame &frame, const GraphicList &graphics, bool honourLocks)
{
    frame.endEditing();
    CLVDocument *document = &frame.document();
    UndoManager &undo = frame.undoManager();
    // The undo step can outlive the view. The guarded pointer turns null when the view is
    // destroyed, and the step then does nothing.
    const QPointer<CLVDocumentView> view(this);
    undo.registerUndo(document, [view] {
        if (view)
            view->syncColorSpaceWithUndo();
    });
    // This step and the colour space one are registered ahead of the removal, so that on undo they
    // run after it has been reversed.
    registerDeletionDetailsDrawerSync(document);
    // The hold must be matched by releaseSyncs below. The drawer sync and the notifications wait
    // until after the release, when the removal is complete.
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // Front to back, each from its own layer, all at once: one at a time made deleting a whole
    // drawing take as long as the square of its size.
    GraphicList leaving;
    leaving.reserve(graphics.size());
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const std::shared_ptr<CLVGraphic> &graphic = *it;
        // Graphics without a layer are skipped, and locks count only if the caller asks for it.
        // From a, b, c with b locked, the list becomes c, a.
        if (graphic && (!honourLocks || graphicDeletable(*graphic)) && graphic->graphicLayer())
            leaving.push_back(graphic);
    }
    document->removeGraphics(leaving);
    frame.releaseSyncs();
    // This syncs the drawer at once and also registers a step after the removal, which is the one
    // that refreshes the drawer when the deletion is redone.
    syncDeletionDetailsDrawer(document);
    frame.postColorSpaceChange();
    frame.postGraphicDidChange(this);
    frame.nameStep("Delete");
}

void CLVDocumentView::removeGraphics(const GraphicList &graphics)
{
    if (!document_)
        return;
    // This is the bare removal: no command frame, no lock check, no step name and no notification
    // posted from here.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        document_->removeGraphic(graphic);
}

void CLVDocumentView::insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex, CLVLayer *layer)
{
    CLVDocument *document = document_;
    if (!document || graphics.empty())
        return;
    std::optional<PlistArray> states;
    if (layer && layer != document->activeLayer()) {
        // The layer states are recorded before the active layer changes. The same record serves
        // the undo step and the restoring at the end, so the insertion borrows the target layer
        // only for its duration.
        states = CLVDocument::recordLayerStates(document->layers());
        document->undoManager().registerUndo(document, [document, undoStates = *states] {
            document->setValuesForLayersWithRecordArray(undoStates);
        });
        document->setActiveLayer(layer);
    }
    if (CLVLayer *active = document->activeLayer()) {
        // A negative key index means the start of the layer.
        Index index = std::max<Index>(keyIndex, 0);
        // New graphics never come between a shape and the text it contains.
        const CLVLayer::GraphicList &held = active->graphics();
        // The list runs from back to front, so a contained text follows its shape. With the shape
        // at 0 and its text at 1, a request for 1 becomes 2, above both.
        if (index < Index(held.size()) && held[std::size_t(index)] && isContainedTextArea(*held[std::size_t(index)]))
            ++index;
        // From the last to the first, each at the index, so that they end in their given order.
        for (std::size_t i = graphics.size(); i-- > 0;) {
            const std::shared_ptr<CLVGraphic> &graphic = graphics[i];
            if (!graphic)
                continue;
            // A text that names a shape goes in together with the graphic just before it in the
            // list, so callers must keep the shape directly ahead of its text. The extra decrement
            // skips the shape: a pair at 1 and 2 continues with 0.
            if (i > 0 && graphics[i - 1] && namesContainingGraphic(*graphic)) {
                document->insertConnectedGraphicPair({graphics[i - 1], graphic}, index);
                --i;
                continue;
            }
            document->insertGraphic(graphic, index);
        }
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            // Naming waits until the whole batch is in, and passes over graphics that ended up
            // without a layer.
            if (graphic && graphic->graphicLayer())
                document->clvEnforceNamingAndUUIDForNewGraphic(graphic.get());
        }
        // While a hold is on, neither notification is posted here. Otherwise each goes out once
        // for the whole batch.
        if (!controller_ || !controller_->anyHoldOffSync()) {
            NotificationCenter &center = NotificationCenter::defaultCenter();
            center.postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document);
            center.postNotificationName(QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), this);
        }
    }
    if (states)
        document->setValuesForLayersWithRecordArray(*states);
}

void CLVDocumentView::syncColorSpaceWithUndo()
{
    // With the layers drawer closed nothing is posted and no step is registered, so the chain of
    // undo and redo steps ends there.
    if (!document_ || !controller_ || !controller_->layersDrawerOpen())
        return;
    const QPointer<CLVDocumentView> view(this);
    document_->undoManager().registerUndo(document_, [view] {
        if (view)
            view->syncColorSpaceWithUndo();
    });
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kDeletionColorSpaceChange), document_);
}

void CLVDocumentView::invalidateSelectedGraphics()
{
    invalidateGraphics(selection_.orderedSelectedGraphics());
}

void CLVDocumentView::dumpGraphicsLongForm(bool) const
{
    // The flag is ignored. Just the active layer is listed, and the two markers are printed even
    // when there is no document.
    qInfo("dumpStart");
    if (const CLVLayer *active = document_ ? document_->activeLayer() : nullptr) {
        for (const std::shared_ptr<CLVGraphic> &graphic : active->graphics())
            qInfo("%s", qUtf8Printable(graphic->description()));
    }
    qInfo("dumpEnd");
}

void CLVDocumentView::invalidateWithRedo(const Rect &rect)
{
    setNeedsDisplayInRect(rect);
    if (!document_)
        return;
    const QPointer<CLVDocumentView> view(this);
    // The rectangle is captured by value, and each run registers the next, so undo and redo both
    // repaint the same area.
    document_->undoManager().registerUndo(document_, [view, rect] {
        if (view)
            view->invalidateWithRedo(rect);
    });
}

} // namespace velloran
