// The cursor tracking's host over the canvas view: the view's drawing, geometry, flags word,
// snap objects and on-screen graphics, and its window controller's knob size and tool palette.
// The view owns one for its life.
#pragma once

#include "canvas/cursors/CanvasCursorHost.h"

namespace velloran {

class CLVDocumentView;

class CanvasViewCursorHost final : public CanvasCursorHost {
public:
    explicit CanvasViewCursorHost(CLVDocumentView &view) : view_(view) {}

    [[nodiscard]] CLVDocument *cursorDocument() const override;
    [[nodiscard]] Rect canvasRect() const override;
    [[nodiscard]] Rect visibleRect() const override;
    [[nodiscard]] double zoomFactor() const override;
    [[nodiscard]] Point documentPointFromViewport(Point device) const override;
    void setMarksNeedDisplayInRect(const Rect &rect) override;
    [[nodiscard]] std::optional<Point> mouseLocation() const override;
    [[nodiscard]] QAbstractScrollArea &trackedArea() override;
    [[nodiscard]] bool tapeCursorActive() const override;
    void setTapeCursorActive(bool active) override;
    [[nodiscard]] bool tapeToolPaused() const override;
    void setTapeToolPaused(bool paused) override;
    [[nodiscard]] CLVSnap *watchSnap(WatchSnap which, bool make) override;
    [[nodiscard]] const GraphicList &onScreenVisibleGraphics() override;
    [[nodiscard]] double halfHandleWidth() const override;
    void resetToolChoice(bool tape) override;

private:
    CLVDocumentView &view_;
};

} // namespace velloran
