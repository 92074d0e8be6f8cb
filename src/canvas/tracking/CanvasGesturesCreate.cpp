// Creating a graphic with the mouse: the preparation shared by the graphic's own drag and the
// create sessions, and the common finish that puts an accepted graphic into the drawing.
#include "canvas/tracking/CanvasGestures.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/tracking/CreationConversions.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"
#include "platform/EventTracking.h"
#include "platform/NotificationCenter.h"

#include "attributes/CLVGraphicStyle.h"
#include "text/area/CLVTextArea.h"
#include "text/area/NewTextAreaSettings.h"

namespace velloran {

namespace {

constexpr char kColorSpaceChangeNotification[] = "ColorSpaceChange";
// Narrower created texts are widened to the visible area's proportions before typing starts.
constexpr double kMinimumCreatedTextWidth = 30;

} // namespace

// On success the view's creating graphic is set and one hold-off of the syncs is pushed. Both stay
// in force until finishCreateOfClass clears and pops them, so a caller that gets a graphic must
// end there, whether the graphic is accepted or not. On null nothing has been pushed and there is
// nothing to finish.
std::shared_ptr<CLVGraphic> CanvasGestures::prepareCreation(const CLVGraphicClass &graphicClass)
{
    CLVDocument *document = view_.graphicDocument();
    CLVDocumentController *controller = view_.graphicController();
    if (!document || !controller)
        return nullptr;
    // A running edit is ended first, so that the new graphic never shares the view with an older
    // edit.
    if (view_.editingGraphic())
        view_.endEditing();
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    if (!graphic)
        return nullptr;
    if (auto *area = textAreaGraphicOf(graphic.get()))
        applyNewTextAreaSettings(*area);
    view_.setCreatingGraphic(graphic);
    // One call yields both forms of the tag, the number through the pointer and the string as its
    // result, so the two stored on the graphic belong together.
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    graphic->setGraphicTag(tag);
    graphic->setGraphicTagString(tagString);
    graphic->setGraphicDocument(document);
    graphic->setGraphicLayer(document->activeLayer());
    // The tablet is prepared with the new graphic's own line width; a graphic without a style
    // counts as width 0.
    if (tablet_) {
        const std::shared_ptr<const CLVGraphicStyle> style = graphic->graphicStyle();
        tablet_->initForDrawingWithLineWidth(style ? style->lineWidth() : 0);
    }
    graphic->didChange();
    // Pushed last, after the final early return, so that a failed preparation leaves no hold-off
    // behind. The matching pop is in finishCreateOfClass.
    controller->pushHoldOffSync(HoldOffLevel::Attributes);
    return graphic;
}

// The graphic runs its own drag inside createWithEvent, and the result says whether it is kept.
// Compare beginCreateSessionOfClass, where the drag arrives event by event and the finish comes
// later.
void CanvasGestures::createGraphicOfClass(const CLVGraphicClass &graphicClass, const CanvasEvent &event)
{
    const std::shared_ptr<CLVGraphic> graphic = prepareCreation(graphicClass);
    if (!graphic)
        return;
    // The view can go away during the tracking. Without this check the finish would run on a
    // destroyed view.
    QPointer<CLVDocumentView> alive(&view_);
    const bool accepted = graphic->createWithEvent(trackedEventOf(event), &view_);
    if (alive)
        finishCreateOfClass(graphicClass, accepted);
}

// True means a session has taken over and createSessionDidFinishAccepted will finish the graphic.
// False means no creation is under way, even when a graphic had already been prepared.
bool CanvasGestures::beginCreateSessionOfClass(const CLVGraphicClass &graphicClass, const CanvasEvent &event)
{
    // Ask before preparing: a class without a session makes no graphic here.
    if (!operations_ || !operations_->hasCreateSession(graphicClass))
        return false;
    const std::shared_ptr<CLVGraphic> graphic = prepareCreation(graphicClass);
    if (!graphic)
        return false;
    createSession_ = operations_->makeCreateSession(graphicClass, graphic);
    // The graphic is already prepared here, so the common finish runs as a rejection to clear the
    // creating graphic and pop the hold-off.
    if (!createSession_) {
        finishCreateOfClass(graphicClass, false);
        return false;
    }
    // The session is stored in both places before it sees its first event, so that one which
    // finishes at once still finds itself registered.
    view_.canvasOverlays().toolSession = createSession_;
    createSession_->beginWithEvent(event);
    return true;
}

// Counterpart of beginCreateSessionOfClass. The session is taken out of the member and the
// overlays before the graphic is finished, so a second call returns at the first test.
void CanvasGestures::createSessionDidFinishAccepted(bool accepted)
{
    if (!createSession_)
        return;
    const CLVGraphicClass &graphicClass = createSession_->sessionGraphicClass();
    // The session is still on the call stack: it goes once the current event is done.
    std::shared_ptr<CanvasCreateSession> finished = std::move(createSession_);
    view_.canvasOverlays().toolSession.reset();
    CLVDocument *document = view_.graphicDocument();
    // Closing the event group keeps earlier steps apart, and the explicit group gathers all that
    // the finish registers into one undo step. The document pointer is tested again below so that
    // begin and end stay paired.
    if (document) {
        document->undoManager().closeEventGroup();
        document->undoManager().beginUndoGrouping();
    }
    finishCreateOfClass(graphicClass, accepted);
    if (document)
        document->undoManager().endUndoGrouping();
    // The empty queued call exists for its capture: it holds a reference to the session until the
    // event loop runs it, after the session's own method has returned.
    QMetaObject::invokeMethod(&view_, [finished] {}, Qt::QueuedConnection);
    view_.cursorTracking().resetToolSelection();
    postSelectionDidChange();
}

// Some classes turn into another one depending on the number of elements in their path; a graphic
// without a path counts as 0 elements. The creating graphic is replaced only when a target class
// is named, found and able to build itself from the old graphic. In all other cases it stays as it
// is.
void CanvasGestures::convertCreatingGraphicClass()
{
    const std::shared_ptr<CLVGraphic> graphic = view_.creatingGraphic();
    const std::optional<BezierPath> path = graphic->bezPath();
    const std::optional<QStringView> target
        = creationConversionClassName(graphic->graphicClass().className(), path ? path->elementCount() : 0);
    if (!target)
        return;
    const CLVGraphicClass *targetClass = graphicClassNamed(*target);
    if (!targetClass)
        return;
    if (std::shared_ptr<CLVGraphic> converted = targetClass->initWithGraphic(*graphic))
        view_.setCreatingGraphic(converted);
}

// The caller must have checked that the view has a document and a creating graphic, since neither
// is tested here. It runs inside the undo group of the creation, so undoing the creation brings
// the layer's former state back too.
void CanvasGestures::showHiddenDimensions()
{
    CLVDocument *document = view_.graphicDocument();
    CLVLayer *active = document->activeLayer();
    if (!view_.creatingGraphic()->isDimension() || !active || !active->hideDimensions())
        return;
    // A new dimension is never created invisible; undo hides the dimensions again.
    const PlistArray before = CLVDocument::recordLayerStates(document->layers());
    active->setHideDimensions(false);
    // The undo step holds the document weakly, so a step that outlives the document does nothing.
    std::weak_ptr<CLVDocument> weakDocument = document->weak_from_this();
    document->undoManager().registerUndo(document, [weakDocument, before] {
        if (const std::shared_ptr<CLVDocument> strong = weakDocument.lock())
            strong->setValuesForLayersWithRecordArray(before);
    });
    view_.setNeedsDisplay();
}

void CanvasGestures::startEditingCreatedGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    // A text made by a click gets a box to type into: a third of the visible width, a sixth of
    // its height.
    const Rect hidden = graphic->hiddenBounds();
    // With a visible area of 900 by 600, a text 12 wide becomes 300 by 100 at the same origin. A
    // text exactly 30 wide with valid bounds keeps its size.
    if (!graphic->hiddenBoundsValid() || hidden.width() < kMinimumCreatedTextWidth) {
        const Rect visible = view_.documentVisibleRect();
        graphic->setHiddenBounds({hidden.origin, {visible.width() / 3, visible.height() / 6}});
        graphic->setHiddenBoundsValid(true);
        graphic->didChange();
    }
    view_.setEditingGraphic(graphic);
    // No event is passed: the mouse events of the creation are over, and the editing starts from
    // the finished box.
    graphic->startEditingWithEvent(nullptr, &view_);
}

// Ends what prepareCreation began. An accepted graphic is converted, added, selected and perhaps
// opened for editing within one undo group; a rejected one is only redrawn away. Both ways then
// pop the hold-off and clear the creating graphic.
void CanvasGestures::finishCreateOfClass(const CLVGraphicClass &graphicClass, bool accepted)
{
    CLVDocument *document = view_.graphicDocument();
    CLVDocumentController *controller = view_.graphicController();
    if (!document || !controller || !view_.creatingGraphic())
        return;
    if (accepted) {
        // A type name "Line" gives "Create Line" in English; a class without a type name gives
        // plain "Create".
        QString actionName = clvLocalizedString(QStringLiteral("Create"));
        const QString typeName = graphicClass.typeNameForMenu();
        if (!typeName.isEmpty())
            actionName = QStringLiteral("%1 %2").arg(actionName, typeName);
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        // The conversion can replace the creating graphic, so it comes before the dimension check
        // and before the pointer is read from the view. A pointer fetched earlier would put the
        // unconverted graphic into the drawing.
        convertCreatingGraphicClass();
        showHiddenDimensions();
        const std::shared_ptr<CLVGraphic> graphic = view_.creatingGraphic();
        graphic->removeConnections();
        document->addGraphic(graphic);
        view_.selectGraphic(graphic);
        if (graphic->isGraphicEditable())
            startEditingCreatedGraphic(graphic);
        // The name is set after the steps above, so that a name set by one of them does not remain
        // on the group.
        undo.setActionName(actionName);
        undo.endUndoGrouping();
    } else {
        view_.setNeedsDisplay();
    }
    controller->popHoldOffSync();
    // The local reference keeps the graphic alive after the view lets go of it; a rejected graphic
    // may have no other owner. Its change is reported once the view no longer treats it as being
    // created.
    const std::shared_ptr<CLVGraphic> created = view_.creatingGraphic();
    view_.setCreatingGraphic(nullptr);
    created->didChange();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotification), document);
    syncManagerFlush();
}

} // namespace velloran
