// The hosts of the canvas's collaborators over the canvas view. The drawing's: the frame, the
// window controller and the per-window state the drawing reads are the view's, and the marks it
// asks for are drawn by the view's parts (the field editor, the snap objects, the cursors, the
// tape view). The on-screen lists': their validity bit in the view's flags word and the knob
// size. The view owns one for its life.
#pragma once

#include "canvas/drawing/CanvasDrawingHost.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"

namespace velloran {

class CLVDocumentView;

class CanvasViewHosts final : public CanvasDrawingHost, public CanvasOnScreenHost {
public:
    explicit CanvasViewHosts(CLVDocumentView &view) : view_(view) {}

    [[nodiscard]] const CanvasGeometry &canvasGeometry() const override;
    void setScrollOrigin(Point origin) override;
    [[nodiscard]] QColor canvasWindowColor() const override;
    [[nodiscard]] GraphicViewHost &handlesView() override;

    void setDrawingOnScreen(bool onScreen) override;
    void holdOffSyncWhileDrawing(bool hold) override;
    [[nodiscard]] bool windowIsMain() const override;
    [[nodiscard]] CanvasHandlesTool handlesTool() const override;

    [[nodiscard]] bool knobsHidden() const override;
    [[nodiscard]] bool rubberBandSubtracts() const override;
    [[nodiscard]] std::span<const CLVNode> selectedNodes() const override;
    [[nodiscard]] const CLVGraphic *textEditingGraphic() const override;
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &creatingGraphic() const override;
    [[nodiscard]] bool inspectHighlightShown() const override;
    void setInspectHighlightShown(bool shown) override;

    void drawFieldEditor(const Rect &rect) override;
    void drawGuideSnapFeedback() override;
    void drawDrawingSnapFeedback() override;
    void drawExtendedCursors(CanvasPaintContext &paint) override;
    void markTapeViewForRect(const Rect &rect) override;

    [[nodiscard]] bool onScreenListsValid() const override;
    void setOnScreenListsValid(bool valid) override;
    [[nodiscard]] double halfHandleBoundsWidth() const override;
    [[nodiscard]] GraphicViewHost *noticeView() override;

private:
    CLVDocumentView &view_;
};

} // namespace velloran
