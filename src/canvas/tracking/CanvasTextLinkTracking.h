// Pulling a new text link out of a text area's link handle on the canvas: the drag reads its
// events from the canvas's creation events (drags, the release and key-downs: Escape cancels,
// any other key drops), the link is added to the drawing and attached, and the chain reflows,
// all as the one step "Add Text Link " (the caller's undo group).
#pragma once

#include "platform/Types.h"
#include "text/links/TextLinkCreationHost.h"

#include <memory>

namespace velloran {

class CLVDocumentView;
class CLVGraphic;
class CreationEventSource;
struct CanvasEvent;

inline constexpr char kAddTextLinkActionName[] = "Add Text Link ";

// The canvas as a link drag sees it; made for one drag.
class CanvasTextLinkCreationHost : public TextLinkCreationHost {
public:
    explicit CanvasTextLinkCreationHost(CLVDocumentView &view);
    ~CanvasTextLinkCreationHost();

    [[nodiscard]] std::optional<TextLinkTrackingEvent> nextLinkTrackingEvent() override;
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> graphicsUnderPoint(Point point) override;
    [[nodiscard]] Rect canvasBounds() const override;
    [[nodiscard]] Rect documentVisibleRect() const override;
    [[nodiscard]] double graphicHalfHandleWidth() const override;
    [[nodiscard]] Index layerIndexOfGraphic(const CLVGraphic &graphic) const override;

private:
    CLVDocumentView &view_;
    std::unique_ptr<CreationEventSource> events_;
};

// Whether a link was added. Nothing for a graphic that is not a text area or a view without a
// document.
bool outLinkTextTrackKnob(CLVDocumentView &view, CLVGraphic &textArea, Index knob, const CanvasEvent &mouseDown);

} // namespace velloran
