// The canvas context over the canvas view: every answer is the view's, or that of the view's
// collaborator that holds it. The view owns one for its life.
#pragma once

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"

namespace velloran {

class CanvasViewContext final : public CanvasContext, public CanvasCommandServices {
public:
    using GraphicList = CanvasContext::GraphicList;

    explicit CanvasViewContext(CLVDocumentView &view) : view_(view) {}

    [[nodiscard]] CLVDocument *document() const override;
    [[nodiscard]] CLVDocumentController *controller() const override;
    [[nodiscard]] UndoManager *undoManager() const override;

    [[nodiscard]] Point documentPointFromWindow(Point windowPoint) const override;
    [[nodiscard]] Point trackedPointFromEvent(const CanvasEvent &event) override;
    [[nodiscard]] double zoomPercent() const override;
    [[nodiscard]] double documentPointsPerScreenPoint() const override;
    [[nodiscard]] Rect visibleDocumentRect() const override;

    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override;
    [[nodiscard]] const GraphicList &orderedSelectedGraphics() const override;
    void selectGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    void selectGraphics(const GraphicList &graphics) override;
    void deselectGraphics(const GraphicList &graphics) override;
    void clearSelection() override;
    void endEditing() override;

    void setNeedsDisplayInRect(const Rect &rect) override;
    void setNeedsDisplay() override;
    void invalidateGraphic(CLVGraphic &graphic) override;

    void setDocumentCursor(CursorKind kind) override;
    void followPointWithCursor(Point point) override;
    [[nodiscard]] double halfKnobWidth() const override;
    [[nodiscard]] Point snappedPoint(Point point, CLVGraphic &graphic) override;
    [[nodiscard]] CanvasOverlays &overlays() override;
    [[nodiscard]] QWidget *eventWidget() const override;
    [[nodiscard]] CanvasRepeatHost *repeatHost() const override;
    [[nodiscard]] const void *notificationSender() const override;
    [[nodiscard]] CanvasCommandServices &commandServices() override { return *this; }

    void deselectAll() override;
    void selectEveryGraphic(const GraphicList &graphics) override;
    [[nodiscard]] std::span<const CLVNode> selectedNodes() const override;
    void deselectAllNodes() override;
    void replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic, const std::shared_ptr<CLVGraphic> &newGraphic) override;
    bool replaceGraphicWithGraphics(const std::shared_ptr<CLVGraphic> &graphic, const GraphicList &graphics) override;
    void linkIDSForGraphic(const std::shared_ptr<CLVGraphic> &graphic, const std::shared_ptr<CLVGraphic> &text) override;
    void disconnectTextFromSelection() override;
    void moveGraphicsWithUndo(const GraphicList &graphics, Point from, Point to) override;
    void moveGraphicsBy(const GraphicList &graphics, Point vector) override;
    void beep() override;
    [[nodiscard]] bool syncsHeldOff() const override;
    [[nodiscard]] CLVPasteMemory *pasteMemory() override;
    [[nodiscard]] CanvasPendingPasteboards &pendingPasteboards() override;
    [[nodiscard]] std::optional<Point> lastFocusClick() const override;
    void forgetLastFocusClick() override;
    [[nodiscard]] Point visibleCentre() const override;
    void snapSelection() override;
    void loadOnScreenGraphics(GraphicList &graphics, const Rect &rect) override;
    [[nodiscard]] Rect loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, GraphicList &graphics) override;
    [[nodiscard]] GraphicList graphicsUnderPoint(Point point) override;
    [[nodiscard]] Point contextMenuHitPoint() const override;
    void queueUpdateOnScreenGraphics() override;

private:
    CLVDocumentView &view_;
};

} // namespace velloran
