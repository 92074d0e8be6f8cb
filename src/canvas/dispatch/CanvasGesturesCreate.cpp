// Creating a graphic with the mouse: the preparation of the graphic, the create session its kind
// registers, and the common finish that puts an accepted graphic into the drawing.
#include "canvas/dispatch/CanvasGestures.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/context/DocumentWindowParts.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/creation/CanvasCreateSessions.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/tracking/CreationConversions.h"
#include "canvas/drawing/CanvasOverlays.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVLibCreateGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/MoveServiceRoles.h"
#include "platform/NotificationCenter.h"

#include "attributes/CLVGraphicStyle.h"
#include "text/area/CLVTextArea.h"
#include "text/area/NewTextAreaSettings.h"

#include <utility>

namespace velloran {

namespace {

constexpr char kColorSpaceChangeNotification[] = "ColorSpaceChange";
// Narrower created texts are widened to the visible area's proportions before typing starts.
constexpr double kMinimumCreatedTextWidth = 30;

} // namespace

// Ends any text editing, makes the graphic and publishes it as the creating graphic of the command
// services, where the session's finish looks for it. Success leaves an Attributes hold-off pushed,
// which finishCreateOfClass() pops; a null result leaves neither a hold-off nor a new creating
// graphic behind, so the caller then owes no finish.
std::shared_ptr<CLVGraphic> CanvasGestures::prepareCreation(const CLVGraphicClass &graphicClass)
{
    CLVDocument *document = context_.document();
    SyncHoldOffRole *controller = context_.controller() ? context_.syncHoldOff() : nullptr;
    if (!document || !controller)
        return nullptr;
    if (context_.selection().editingGraphic())
        context_.selection().endEditing();
    std::shared_ptr<CLVGraphic> graphic;
    // The placing tools create the library item the palette armed, or nothing.
    if (LibraryPlacementSlot *slot = context_.services().libraryPlacement; slot && LibPlacement::isPlacementClass(graphicClass))
        graphic = LibPlacement::makePlacementOfClass(graphicClass, *slot);
    else if (graphicClass.make)
        graphic = graphicClass.make();
    if (!graphic)
        return nullptr;
    if (auto *area = textAreaGraphicOf(graphic.get()))
        applyNewTextAreaSettings(*area, context_.services().text);
    context_.commandServices().setCreatingGraphic(graphic);
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    graphic->setGraphicTag(tag);
    graphic->setGraphicTagString(tagString);
    graphic->setGraphicDocument(document);
    graphic->setGraphicLayer(document->activeLayer());
    if (tablet_) {
        const std::shared_ptr<const CLVGraphicStyle> style = graphic->graphicStyle();
        tablet_->initForDrawingWithLineWidth(style ? style->lineWidth() : 0);
    }
    graphic->didChange();
    // Pushed last, past every early return, so that the push and the pop in finishCreateOfClass()
    // stay paired.
    controller->pushHoldOffSync(HoldOffLevel::Attributes);
    return graphic;
}

bool CanvasGestures::beginCreateSessionOfClass(const CLVGraphicClass &graphicClass, const CanvasEvent &event)
{
    const std::shared_ptr<CLVGraphic> graphic = prepareCreation(graphicClass);
    if (!graphic)
        return false;
    // The operations are asked first; only when they are absent or answer null does the session
    // registered for the kind get made, with a callback into createSessionDidFinishAccepted().
    std::unique_ptr<CanvasCreateSession> session = operations_ ? operations_->makeCreateSession(graphicClass, graphic)
                                                               : nullptr;
    if (!session) {
        const CanvasCreateSessionRequest request{.context = context_,
                                                 .graphicClass = graphicClass,
                                                 .graphic = graphic,
                                                 .press = event,
                                                 .finish = [this](bool accepted) { createSessionDidFinishAccepted(accepted); }};
        session = makeCanvasCreateSession(request);
    }
    if (!session) {
        // The graphic is already prepared here, so the unaccepted finish has to run: it pops the
        // hold-off and empties the creating graphic. The caller resets the tool, since
        // createSessionDidFinishAccepted() is not reached on this road.
        finishCreateOfClass(graphicClass, false);
        return false;
    }
    createSession_ = std::move(session);
    // Held for the press: a session that finishes at once is released by its finish.
    const std::shared_ptr<CanvasCreateSession> running = createSession_;
    context_.overlays().toolSession = running;
    // The session may finish inside this call, which leaves createSession_ null although the
    // answer is still true. A caller that needs a running session has to look at createSession_
    // again, as runCreationTool() does.
    running->beginWithEvent(event);
    return true;
}

// Takes the session out of the gestures first, so a second call for the same session finds none
// and returns. Then it wraps the common finish in an undo group, closes the press's group if a
// drag kept it open, and resets the tool once the undo work is complete.
void CanvasGestures::createSessionDidFinishAccepted(bool accepted)
{
    if (!createSession_)
        return;
    // The reference comes from the session, which stays alive through the local pointer below
    // while the finish uses it.
    const CLVGraphicClass &graphicClass = createSession_->sessionGraphicClass();
    // The session is still on the call stack: it goes once the current event is done.
    std::shared_ptr<CanvasCreateSession> finished = std::move(createSession_);
    context_.overlays().toolSession.reset();
    CLVDocument *document = context_.document();
    // True only for a drag whose press left its group open. A session that ends during its own
    // press still finds false here, because runCreationTool() sets the flag after the session has
    // begun and otherwise closes its group itself.
    const bool pressStepOpen = std::exchange(pressStepOpen_, false);
    if (document) {
        // Closing the event group now would cut into the step a drag keeps open, so it is done
        // only when no press group waits.
        if (!pressStepOpen)
            document->undoManager().closeEventGroup();
        document->undoManager().beginUndoGrouping();
    }
    finishCreateOfClass(graphicClass, accepted);
    // For an accepted drag the nesting goes 1 at the press, 2 in this method, 3 inside
    // finishCreateOfClass() and back to 2; the two ends here bring it to 0, and the whole creation
    // undoes as one step.
    if (document) {
        document->undoManager().endUndoGrouping();
        // The group the press opened, which the drag kept for its step.
        if (pressStepOpen)
            document->undoManager().endUndoGrouping();
    }
    releaseAfterEvent(std::move(finished));
    context_.cursorTracking().resetToolSelection();
    postSelectionDidChange();
}

// Replaces the creating graphic by one of another class when its present class and the number of
// its path elements call for it; no path counts as 0 elements. Without a target class, or when the
// conversion yields nothing, the graphic stays as it is. Pointers to the creating graphic taken
// earlier may be outdated afterwards.
void CanvasGestures::convertCreatingGraphicClass()
{
    const std::shared_ptr<CLVGraphic> graphic = context_.commandServices().creatingGraphic();
    const std::optional<BezierPath> path = graphic->bezPath();
    const CLVGraphicClass *targetClass = creationConversionClass(graphic->graphicClass(), path ? path->elementCount() : 0);
    if (!targetClass)
        return;
    if (std::shared_ptr<CLVGraphic> converted = targetClass->initWithGraphic(*graphic))
        context_.commandServices().setCreatingGraphic(converted);
}

// Needs a document and a creating graphic, both of which finishCreateOfClass() has checked. It
// runs inside that method's undo group, so showing the dimensions is undone together with the
// creation.
void CanvasGestures::showHiddenDimensions()
{
    CLVDocument *document = context_.document();
    CLVLayer *active = document->activeLayer();
    if (!context_.commandServices().creatingGraphic()->isDimension() || !active || !active->hideDimensions())
        return;
    // A new dimension is never created invisible; undo hides the dimensions again.
    const PlistArray before = CLVDocument::recordLayerStates(document->layers());
    active->setHideDimensions(false);
    // The layers drawer's own step, so that its undo and redo also show in the drawer.
    const CanvasWindowControl *window = context_.windowControl();
    // When the window's parts take the step, the method ends here, since a second registration
    // below would restore the same layer states twice on one undo.
    if (DocumentWindowParts *parts = window ? window->windowParts() : nullptr;
        parts && parts->registerLayerStatesUndo(before, CLVDocument::recordLayerStates(document->layers()))) {
        context_.setNeedsDisplay();
        return;
    }
    // The undo action holds the document weakly, so that an entry on the document's own undo stack
    // does not keep the document alive.
    std::weak_ptr<CLVDocument> weakDocument = document->weak_from_this();
    document->undoManager().registerUndo(document, [weakDocument, before] {
        if (const std::shared_ptr<CLVDocument> strong = weakDocument.lock())
            strong->setValuesForLayersWithRecordArray(before);
    });
    context_.setNeedsDisplay();
}

void CanvasGestures::startEditingCreatedGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    // A text made by a click gets a box to type into: a third of the visible width, a sixth of
    // its height, which shrinks to the typed text when the editing ends.
    const Rect hidden = graphic->hiddenBounds();
    // A width of exactly 30 with valid bounds is kept; 29 is replaced. With a visible area of 900
    // by 600 the new box is 300 by 100, at the origin of the old one.
    if (!graphic->hiddenBoundsValid() || hidden.width() < kMinimumCreatedTextWidth) {
        const Rect visible = context_.visibleDocumentRect();
        graphic->setHiddenBounds({hidden.origin, {visible.width() / 3, visible.height() / 6}});
        graphic->setHiddenBoundsValid(true);
        if (CLVTextArea *area = textAreaGraphicOf(graphic.get()))
            area->setSizeToFitUponEditComplete(true);
        graphic->didChange();
    }
    // From here on clickHandledBeforeTools() sees this graphic as the one being edited, and offers
    // it the next press before the tools.
    context_.selection().setEditingGraphic(graphic);
    graphic->startEditingWithEvent(nullptr, &context_.graphicViewHost());
}

// Does nothing without a creating graphic, so a repeated call cannot pop the hold-off twice. Both
// outcomes end alike: the hold-off from prepareCreation() is popped, the creating graphic is
// emptied and the palettes are synced.
void CanvasGestures::finishCreateOfClass(const CLVGraphicClass &graphicClass, bool accepted)
{
    CLVDocument *document = context_.document();
    SyncHoldOffRole *controller = context_.controller() ? context_.syncHoldOff() : nullptr;
    if (!document || !controller || !context_.commandServices().creatingGraphic())
        return;
    if (accepted) {
        QString actionName = clvLocalizedString(QStringLiteral("Create"));
        const QString typeName = graphicClass.typeNameForMenu();
        // A menu name "Line" gives "Create Line" in English; a kind with an empty menu name keeps
        // the bare "Create".
        if (!typeName.isEmpty())
            actionName = QStringLiteral("%1 %2").arg(actionName, typeName);
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        // The conversion comes first because it may put another object in the creating graphic's
        // place. The dimension check, the adding and the selecting then all work on the final
        // graphic, which is why it is fetched only after these two calls.
        convertCreatingGraphicClass();
        showHiddenDimensions();
        const std::shared_ptr<CLVGraphic> graphic = context_.commandServices().creatingGraphic();
        graphic->removeConnections();
        document->addGraphic(graphic);
        context_.selection().selectGraphic(graphic);
        if (graphic->isGraphicEditable())
            startEditingCreatedGraphic(graphic);
        undo.setActionName(actionName);
        undo.endUndoGrouping();
        if (graphic->isGraphicEditable())
            context_.selection().noteTextMadeForTyping(graphic, actionName);
    } else {
        // A graphic left unmade lets go of the graphics its creation attached it to.
        context_.commandServices().creatingGraphic()->removeConnections();
        context_.setNeedsDisplay();
    }
    controller->popHoldOffSync();
    // Held locally before the slot is emptied, which may have been an owner of an unaccepted
    // graphic; didChange() then still has an object to run on, and one that is no longer the
    // creating graphic.
    const std::shared_ptr<CLVGraphic> created = context_.commandServices().creatingGraphic();
    context_.commandServices().setCreatingGraphic(nullptr);
    created->didChange();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotification), document);
    // Flushed after the pop, when this creation no longer holds the palettes back.
    syncManagerFlush();
}

} // namespace velloran
