// Pulling a new text link out of a text area's link handle on the canvas: a drag session takes
// the viewport's drags, the release and key-downs (Escape cancels, any other key drops); at the
// drop the link is added to the drawing and attached, and the chain reflows, all as the one step
// "Add Text Link " (the caller's undo group, which the finished callback closes).
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"
#include "platform/Types.h"
#include "text/links/TextLinkCreationHost.h"

#include <functional>
#include <memory>

namespace velloran {

class CanvasContext;
class CLVGraphic;
class CLVTextLinkPath;
struct CanvasEvent;

inline constexpr char kAddTextLinkActionName[] = "Add Text Link ";

// The canvas as a link drag sees it; made for one drag.
class CanvasTextLinkCreationHost : public TextLinkCreationHost {
public:
    explicit CanvasTextLinkCreationHost(CanvasContext &context);
    ~CanvasTextLinkCreationHost();

    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> graphicsUnderPoint(Point point) override;
    [[nodiscard]] Rect canvasBounds() const override;
    [[nodiscard]] Rect documentVisibleRect() const override;
    [[nodiscard]] double graphicHalfHandleWidth() const override;
    [[nodiscard]] Index layerIndexOfGraphic(const CLVGraphic &graphic) const override;

private:
    CanvasContext &context_;
};

// Called once, when the drag has ended: whether a link was added.
using TextLinkDragFinished = std::function<void(bool added)>;

// The drag of a link being pulled out, from the press to the drop. The path is the canvas's
// creating graphic while it runs.
class CanvasTextLinkDragSession final : public CanvasToolSession {
public:
    CanvasTextLinkDragSession(CanvasContext &context, std::shared_ptr<CLVTextLinkPath> path,
                              std::shared_ptr<CLVGraphic> hostArea,
                              TextLinkDragFinished finished);
    ~CanvasTextLinkDragSession() override;

    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override;
    // The canvas goes away: the drag ends as a drop where the pointer last was.
    void abandonSession() override;

    // The canvas as the path sees it while it is dragged.
    [[nodiscard]] CanvasTextLinkCreationHost &linkCanvas() { return canvas_; }

private:
    void finish(bool cancelled);

    CanvasContext &context_;
    CanvasTextLinkCreationHost canvas_;
    std::shared_ptr<CLVTextLinkPath> path_;
    std::shared_ptr<CLVGraphic> hostArea_;
    TextLinkDragFinished finished_;
    bool done_ = false;
};

// Starts pulling a link out of the text area's knob as the canvas's drag session; false when none
// could start (a graphic that is not a text area, a view without a document, a session already
// running), and then the callback is not called.
bool outLinkTextTrackKnob(CanvasContext &context, CLVGraphic &textArea, Index knob, const CanvasEvent &mouseDown,
                          TextLinkDragFinished finished);

} // namespace velloran
