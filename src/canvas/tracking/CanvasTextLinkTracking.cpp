#include "canvas/tracking/CanvasTextLinkTracking.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/tracking/CanvasGestures.h"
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
    if (!hostLayer || hostLayer == active) {
        document.addGraphic(path);
        return;
    }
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

CanvasTextLinkCreationHost::CanvasTextLinkCreationHost(CLVDocumentView &view) : view_(view) {}

CanvasTextLinkCreationHost::~CanvasTextLinkCreationHost() = default;

std::vector<std::shared_ptr<CLVGraphic>> CanvasTextLinkCreationHost::graphicsUnderPoint(Point point)
{
    return view_.graphicsUnderPoint(point);
}

Rect CanvasTextLinkCreationHost::canvasBounds() const
{
    return view_.canvasGeometry().canvasRect();
}

Rect CanvasTextLinkCreationHost::documentVisibleRect() const
{
    return view_.documentVisibleRect();
}

double CanvasTextLinkCreationHost::graphicHalfHandleWidth() const
{
    const CLVDocumentController *controller = view_.graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 4;
}

Index CanvasTextLinkCreationHost::layerIndexOfGraphic(const CLVGraphic &graphic) const
{
    const CLVDocument *document = view_.graphicDocument();
    return document ? document->indexForLayer(graphic.graphicLayer()) : 0;
}

CanvasTextLinkDragSession::CanvasTextLinkDragSession(CLVDocumentView &view, std::shared_ptr<CLVTextLinkPath> path,
                                                     std::shared_ptr<CLVGraphic> hostArea, TextLinkDragFinished finished)
    : view_(view), canvas_(view), path_(std::move(path)), hostArea_(std::move(hostArea)), finished_(std::move(finished))
{
}

CanvasTextLinkDragSession::~CanvasTextLinkDragSession() = default;

void CanvasTextLinkDragSession::mouseDragged(const CanvasEvent &event)
{
    if (!done_)
        path_->dragLinkTo(view_.canvasContext().trackedPointFromEvent(event));
}

void CanvasTextLinkDragSession::mouseUp(const CanvasEvent &event)
{
    (void)event;
    finish(false);
}

bool CanvasTextLinkDragSession::keyDown(const CanvasEvent &event)
{
    const QString &characters = event.charactersIgnoringModifiers;
    finish(!characters.isEmpty() && char32_t(characters.front().unicode()) == kTextLinkEscapeCharacter);
    return true;
}

void CanvasTextLinkDragSession::abandonSession()
{
    finish(false);
}

void CanvasTextLinkDragSession::finish(bool cancelled)
{
    if (done_)
        return;
    done_ = true;
    const bool made = path_->endLinkCreation(cancelled);
    view_.setCreatingGraphic(nullptr);
    view_.setNeedsDisplay();
    CLVDocument *document = view_.graphicDocument();
    if (made && document) {
        addTextLinkToLayerOfHost(*document, path_, hostArea_->graphicLayer());
        path_->establishTextLinkConnections();
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kAddTextLinkActionName)));
    }
    const TextLinkDragFinished finished = std::move(finished_);
    view_.gestures().dragSessionDidFinish();
    if (finished)
        finished(made && document);
}

bool outLinkTextTrackKnob(CLVDocumentView &view, CLVGraphic &textArea, Index, const CanvasEvent &mouseDown,
                          TextLinkDragFinished finished)
{
    auto *host = textAreaGraphicOf(&textArea);
    CLVDocument *document = view.graphicDocument();
    CLVDocumentController *controller = view.graphicController();
    if (!host || !document || view.gestures().toolSession())
        return false;
    view.selection().endEditing();
    auto path = std::make_shared<CLVTextLinkPath>();
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    path->setGraphicTag(tag);
    path->setGraphicTagString(tagString);
    path->copyControllerTriad(controller, host->graphicLayer());
    path->setGraphicDocument(document);
    auto session = std::make_shared<CanvasTextLinkDragSession>(view, path, host->shared_from_this(), std::move(finished));
    path->setHostTextArea(host, controller ? controller->graphicHalfHandleWidth() : 4);
    // While it is the creating graphic the path is drawn, with its drop image, over the canvas.
    view.setCreatingGraphic(path);
    path->beginLinkCreation(view.convertPointFromWindow(mouseDown.locationInWindow), session->linkCanvas());
    view.gestures().beginDragSession(session);
    return true;
}

} // namespace velloran
