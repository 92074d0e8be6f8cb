// The host of the graphics' creation steps over the canvas view: the view's geometry on the
// screen, the autoscroll of a drag near the window's edge, snapping, the drawn cursors and the
// tape, and the drawing's tablet. The view owns one for its life and hands it out from
// asBezierCreationHost().
#pragma once

#include "model/shapes/ShapeCreationHost.h"

namespace velloran {

class CLVDocumentView;

class CanvasViewCreationHost final : public ShapeCreationHost {
public:
    explicit CanvasViewCreationHost(CLVDocumentView &view) : view_(view) {}

    [[nodiscard]] CLVDocument *graphicDocument() const override;
    [[nodiscard]] Point convertPointFromWindow(Point windowPoint) const override;
    [[nodiscard]] Point checkEdgesAndGetPointFromEvent(const CreationEvent &event) override;
    [[nodiscard]] Point pointSnap(Point point, CLVGraphic &graphic) override;
    [[nodiscard]] Rect viewBounds() const override;
    [[nodiscard]] Point convertWindowPointToScreen(Point windowPoint) const override;
    [[nodiscard]] std::optional<Rect> enclosingScrollViewFrameOnScreen() const override;
    [[nodiscard]] bool showCursorTape() const override;
    void loadCursorTapePoint(Point point) override;
    void checkAndUpdateCursor(Point point) override;
    [[nodiscard]] CreationTablet *documentTablet() const override { return tablet_; }
    // The drawing's tablet, not owned; none without one.
    void setCreationTablet(CreationTablet *tablet) { tablet_ = tablet; }

    void clearSnaps() override;
    void checkAndUpdateCursors(Point point, const Rect &bounds) override;
    [[nodiscard]] double zoomPercent() const override;

private:
    CLVDocumentView &view_;
    CreationTablet *tablet_ = nullptr;
};

} // namespace velloran
