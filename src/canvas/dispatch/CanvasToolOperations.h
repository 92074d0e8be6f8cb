// The canvas's own tool operations, installed on the view's gestures by the window controller:
// the pen and freehand create sessions, the select tool with its knob drags, the hand, rotate,
// knife and insert-point tools, the selection tools palette's lassos and picks, and the zoom
// palette's mouse tools. Operations whose subsystems are not built here keep the base's answer
// (the click is not taken).
#pragma once

#include "canvas/abstractfill/CanvasAbstractFill.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/instantalpha/CanvasInstantAlpha.h"
#include "canvas/tools/CanvasKnobTracking.h"
#include "canvas/tools/CanvasSpecialKnobOperations.h"
#include "canvas/tracking/CanvasGestureServices.h"

namespace velloran {

class CanvasDragStarter;
class CLVDocumentView;

class CanvasToolOperations : public CanvasGestureOperations {
public:
    explicit CanvasToolOperations(CLVDocumentView &view) : view_(view) {}

    void selectWithEvent(const CanvasEvent &event, int selectionTool) override;
    void rubberbandZoomWithEvent(const CanvasEvent &event) override;
    void interactiveZoomWithEvent(const CanvasEvent &event) override;
    void actionToolWithEvent(int tool, const CanvasEvent &event) override;

    std::optional<CanvasDragImage> buildDragImage(const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                                  const Rect &visibleBounds, const Rect &hiddenBounds,
                                                  int moveImage) override;

    int mouseDraggedOffOurWindow(const CanvasEvent &mouseDown, int edgeCode, const CanvasDragOutContext &context) override;

    // Starts the system drag of a selection dragged out of the window; not owned. None: QDrag.
    void setDragStarter(CanvasDragStarter *starter) { dragStarter_ = starter; }
    [[nodiscard]] bool instantAlphaImageSet() const override { return instantAlpha_.instantAlphaImage() != nullptr; }
    void instantAlphaWithEvent(const CanvasEvent &event) override { instantAlpha_.instantAlphaWithEvent(event); }
    // The command that starts instant alpha on the first selected image that takes it.
    bool beginInstantAlpha() { return instantAlpha_.instantAlphaMenuAction(); }
    bool beginInstantAlphaFromUserTools() { return instantAlpha_.instantAlphaUserToolPalette(); }
    [[nodiscard]] CanvasInstantAlpha &instantAlpha() { return instantAlpha_; }

    void abstractFillWithEvent(const CanvasEvent &event) override { abstractFill_.abstractFillWithEvent(event); }
    void paintBucketWithEvent(const CanvasEvent &event) override;
    // The abstract fill command and its mode.
    [[nodiscard]] CanvasAbstractFill &abstractFill() { return abstractFill_; }

    // The knobs of other subsystems; not owned. None: the canvas's own (text links, connectors).
    void setSpecialKnobs(CanvasSpecialKnobs *specials) { specials_ = specials ? specials : &ownSpecials_; }
    // A press on a link handle of the contained text area being edited pulls a link from it, or
    // selects the link that is already there.
    bool textAreaClickWithEvent(CLVGraphic &editing, const CanvasEvent &event) override;

private:
    CLVDocumentView &view_;
    CanvasSpecialKnobOperations ownSpecials_{canvasContextOf(view_).services().gradientAdjuster};
    CanvasSpecialKnobs *specials_ = &ownSpecials_;
    CanvasDragStarter *dragStarter_ = nullptr;
    CanvasInstantAlpha instantAlpha_{canvasContextOf(view_)};
    CanvasAbstractFill abstractFill_{canvasContextOf(view_)};
};

} // namespace velloran
