// A canvas context of the test's own, for collaborators of the canvas tested without a view:
// the document, the selection, the visible area and the overlays are what the test sets, and the
// full repaints it asks for are counted.
#pragma once

#include "DetachedCanvasContext.h"

#include "canvas/drawing/CanvasOverlays.h"

namespace velloran::test {

class TestCanvasContext final : public DetachedCanvasContext {
public:
    CLVDocument *document() const override { return documentShown; }
    Point documentPointFromWindow(Point windowPoint) const override { return windowPoint; }
    Point trackedPointFromEvent(const CanvasEvent &) override { return {}; }
    Rect visibleDocumentRect() const override { return visible; }
    std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override { return selected; }
    const GraphicList &orderedSelectedGraphics() const override { return selected; }
    void setNeedsDisplayInRect(const Rect &) override {}
    void setNeedsDisplay() override { ++fullRepaints; }
    double halfKnobWidth() const override { return 4; }
    Point snappedPoint(Point point, CLVGraphic &) override { return point; }
    CanvasOverlays &overlays() override { return *overlaysShown; }
    // The collaborators under test reach no model host of the canvas.
    GraphicViewHost &graphicViewHost() override { std::abort(); }

    CLVDocument *documentShown = nullptr;
    Rect visible{0, 0, 400, 300};
    GraphicList selected;
    CanvasOverlays *overlaysShown = nullptr;
    int fullRepaints = 0;
};

} // namespace velloran::test
