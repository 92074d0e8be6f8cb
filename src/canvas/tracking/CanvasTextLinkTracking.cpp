#include "canvas/tracking/CanvasTextLinkTracking.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/CanvasEvent.h"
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

constexpr std::uint32_t kTextLinkTrackingMask = creationEventMask(CreationEventType::LeftMouseDragged)
                                              | creationEventMask(CreationEventType::LeftMouseUp)
                                              | creationEventMask(CreationEventType::KeyDown);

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

std::optional<TextLinkTrackingEvent> CanvasTextLinkCreationHost::nextLinkTrackingEvent()
{
    if (!events_)
        events_ = view_.beginCreationEvents();
    if (!events_)
        return std::nullopt;
    const std::optional<CreationEvent> event = events_->nextEventMatchingMask(kTextLinkTrackingMask);
    if (!event)
        return std::nullopt;
    TextLinkTrackingEvent tracked;
    switch (event->type) {
    case CreationEventType::KeyDown:
        tracked.kind = TextLinkTrackingEvent::Kind::KeyDown;
        tracked.character = event->charactersIgnoringModifiers.isEmpty()
                                ? 0
                                : char32_t(event->charactersIgnoringModifiers.front().unicode());
        return tracked;
    case CreationEventType::LeftMouseUp:
        tracked.kind = TextLinkTrackingEvent::Kind::MouseUp;
        break;
    default:
        tracked.kind = TextLinkTrackingEvent::Kind::Drag;
        break;
    }
    tracked.point = view_.checkEdgesAndGetPointFromEvent(*event);
    return tracked;
}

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

bool outLinkTextTrackKnob(CLVDocumentView &view, CLVGraphic &textArea, Index, const CanvasEvent &mouseDown)
{
    auto *host = textAreaGraphicOf(&textArea);
    CLVDocument *document = view.graphicDocument();
    CLVDocumentController *controller = view.graphicController();
    if (!host || !document)
        return false;
    view.selection().endEditing();
    auto path = std::make_shared<CLVTextLinkPath>();
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    path->setGraphicTag(tag);
    path->setGraphicTagString(tagString);
    path->copyControllerTriad(controller, host->graphicLayer());
    path->setGraphicDocument(document);
    CanvasTextLinkCreationHost canvas(view);
    path->setHostTextArea(host, canvas.graphicHalfHandleWidth());
    // While it is the creating graphic the path is drawn, with its drop image, over the canvas.
    view.setCreatingGraphic(path);
    const bool made = path->createLinkWithEvent(view.convertPointFromWindow(mouseDown.locationInWindow), canvas);
    view.setCreatingGraphic(nullptr);
    view.setNeedsDisplay();
    if (!made)
        return false;
    addTextLinkToLayerOfHost(*document, path, host->graphicLayer());
    path->establishTextLinkConnections();
    document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kAddTextLinkActionName)));
    return true;
}

} // namespace velloran
