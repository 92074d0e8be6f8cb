/*
 * Runs the drag that pulls a new text link out of a text area. outLinkTextTrackKnob builds the
 * path, makes it the creating graphic and starts a session that passes pointer positions on to it;
 * the path sees the canvas through the host object the session owns. Release, key-down and
 * abandonment all end in finish, which adds the path to the document if it reports a link, then
 * calls the caller's callback last.
 */
#include "canvas/tracking/CanvasTextLinkTracking.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/hosts/DocumentControllerHost.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"
#include "model/path/BezierCreationHost.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/links/CLVTextLinkPath.h"

namespace velloran {

namespace {

constexpr char32_t kTextLinkEscapeCharacter = 27;

// The link goes to the front of its host's layer. When another layer is active, that layer is
// active again afterwards, and undo puts the layer states back as they were.
void addTextLinkToLayerOfHost(CLVDocument &document, const std::shared_ptr<CLVTextLinkPath> &path, CLVLayer *hostLayer)
{
    CLVLayer *active = document.activeLayer();
    // A null host layer, or one that is already active, needs no switch and no extra undo entry.
    if (!hostLayer || hostLayer == active) {
        document.addGraphic(path);
        return;
    }
    // The states are recorded before the switch, and their undo is registered before the graphic
    // is added. Undo runs in reverse order, so whatever addGraphic registers is undone before the
    // layer states come back.
    const PlistArray record = CLVDocument::recordLayerStates(document.layers());
    CLVDocument *undoDocument = &document;
    document.undoManager().registerUndo(undoDocument, [undoDocument, record] {
        undoDocument->setValuesForLayersWithRecordArray(record);
    });
    document.setActiveLayer(hostLayer);
    document.addGraphic(path);
    document.setValuesForLayersWithRecordArray(record);
}

} // namespace

CanvasTextLinkCreationHost::CanvasTextLinkCreationHost(CanvasContext &context) : context_(context) {}

CanvasTextLinkCreationHost::~CanvasTextLinkCreationHost() = default;

std::vector<std::shared_ptr<CLVGraphic>> CanvasTextLinkCreationHost::graphicsUnderPoint(Point point)
{
    // The qualified name is needed: inside the class the member of the same name hides the free
    // function.
    return velloran::graphicsUnderPoint(context_, point);
}

Rect CanvasTextLinkCreationHost::canvasBounds() const
{
    return context_.geometry().canvasRect();
}

Rect CanvasTextLinkCreationHost::documentVisibleRect() const
{
    return context_.visibleDocumentRect();
}

double CanvasTextLinkCreationHost::graphicHalfHandleWidth() const
{
    return canvasHalfHandleWidth(context_);
}

Index CanvasTextLinkCreationHost::layerIndexOfGraphic(const CLVGraphic &graphic) const
{
    const CLVDocument *document = context_.document();
    return document ? document->indexForLayer(graphic.graphicLayer()) : 0;
}

// The session shares ownership of the path and the host area, so both last until the drop. The
// context is held by reference and must outlive the session.
CanvasTextLinkDragSession::CanvasTextLinkDragSession(CanvasContext &context, std::shared_ptr<CLVTextLinkPath> path,
                                                     std::shared_ptr<CLVGraphic> hostArea, TextLinkDragFinished finished)
    : context_(context), canvas_(context), path_(std::move(path)), hostArea_(std::move(hostArea)), finished_(std::move(finished))
{
}

CanvasTextLinkDragSession::~CanvasTextLinkDragSession() = default;

void CanvasTextLinkDragSession::mouseDragged(const CanvasEvent &event)
{
    if (!done_)
        path_->dragLinkTo(context_.trackedPointFromEvent(event));
}

void CanvasTextLinkDragSession::mouseUp(const CanvasEvent &event)
{
    (void)event;
    finish(false);
}

bool CanvasTextLinkDragSession::keyDown(const CanvasEvent &event)
{
    const QString &characters = event.charactersIgnoringModifiers;
    // Every key ends the drag. An event without characters counts as a drop, and the empty test
    // must come first because front() needs a character.
    finish(!characters.isEmpty() && char32_t(characters.front().unicode()) == kTextLinkEscapeCharacter);
    return true;
}

void CanvasTextLinkDragSession::abandonSession()
{
    finish(false);
}

void CanvasTextLinkDragSession::finish(bool cancelled)
{
    // Several events can end the same drag, such as a key-down followed by the release. The flag
    // is set before any other work, so a later or nested call does nothing and the callback runs
    // once.
    if (done_)
        return;
    done_ = true;
    const bool made = path_->endLinkCreation(cancelled);
    context_.commandServices().setCreatingGraphic(nullptr);
    context_.setNeedsDisplay();
    CLVDocument *document = context_.document();
    if (made && document) {
        // The layer is read at the drop, not at the press. The link joins the document before its
        // connections are made, and the action is named while the caller's undo group is still
        // open, since the callback below is what closes it.
        addTextLinkToLayerOfHost(*document, path_, hostArea_->graphicLayer());
        path_->establishTextLinkConnections();
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kAddTextLinkActionName)));
    }
    // The callback is moved into a local before the session is reported finished. From there on
    // only locals are used, so the rest works even if that report releases this object.
    const TextLinkDragFinished finished = std::move(finished_);
    context_.sessions().dragSessionDidFinish();
    if (finished)
        finished(made && document);
}

bool outLinkTextTrackKnob(CanvasContext &context, CLVGraphic &textArea, Index, const CanvasEvent &mouseDown,
                          TextLinkDragFinished finished)
{
    auto *host = textAreaGraphicOf(&textArea);
    CLVDocument *document = context.document();
    DocumentControllerHost *controller = context.controller() ? document->graphicController() : nullptr;
    // Refusals come before editing ends or anything is created. The callback is dropped uncalled,
    // so a caller that opened an undo group must close it itself on false.
    if (!host || !document || context.sessions().toolSession())
        return false;
    context.selection().endEditing();
    auto path = std::make_shared<CLVTextLinkPath>();
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    path->setGraphicTag(tag);
    path->setGraphicTagString(tagString);
    path->copyControllerTriad(controller, host->graphicLayer());
    path->setGraphicDocument(document);
    // The session must exist before the link creation begins, because the canvas host given to the
    // path is a member of it.
    auto session = std::make_shared<CanvasTextLinkDragSession>(context, path, host->shared_from_this(), std::move(finished));
    path->setHostTextArea(host, canvasHalfHandleWidth(context));
    // While it is the creating graphic the path is drawn, with its drop image, over the canvas.
    context.commandServices().setCreatingGraphic(path);
    path->beginLinkCreation(context.documentPointFromWindow(mouseDown.locationInWindow), session->linkCanvas());
    context.sessions().beginDragSession(session);
    return true;
}

} // namespace velloran
