// The commands' services over the canvas view: every answer is the view's (or that of the view's
// collaborator that holds it). The view's context owns one and hands it out as its
// commandServices().
#pragma once

#include "canvas/context/CanvasCommandServices.h"

namespace velloran {

// A forward declaration is enough because the class holds only a reference; the methods that use
// the view are defined in the .cpp, which includes the full type.
class CLVDocumentView;

// The object has no state besides the view reference, so two of them over the same view give the
// same answers.
class CanvasViewCommandServices final : public CanvasCommandServices {
public:
    // The view is neither owned nor copied, so it must outlive this object.
    explicit CanvasViewCommandServices(CLVDocumentView &view) : view_(view) {}

    // With override on each method, a signature changed in CanvasCommandServices alone stops the
    // build here instead of leaving a method that is never called through the interface.
    void deselectAll() override;
    void selectEveryGraphic(const GraphicList &graphics) override;
    void deselectGraphic(CLVGraphic &graphic) override;
    [[nodiscard]] std::span<const CLVNode> selectedNodes() const override;
    void deselectAllNodes() override;
    void replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic, const std::shared_ptr<CLVGraphic> &newGraphic) override;
    bool replaceGraphicWithGraphics(const std::shared_ptr<CLVGraphic> &graphic, const GraphicList &graphics) override;
    void linkIDSForGraphic(const std::shared_ptr<CLVGraphic> &graphic, const std::shared_ptr<CLVGraphic> &text) override;
    void disconnectTextFromSelection() override;
    void moveGraphicsWithUndo(const GraphicList &graphics, Point from, Point to) override;
    void moveGraphicsBy(const GraphicList &graphics, Point vector) override;
    // A default argument follows the static type of the call: this nullptr serves calls made
    // through this class, while calls through CanvasCommandServices use whatever that declaration
    // gives. Keep the two alike.
    void insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex, CLVLayer *layer = nullptr) override;
    bool buildGroup(CanvasCommandFrame &frame, const std::shared_ptr<CLVGroup> &compound, GroupAcceptor acceptor) override;
    void beep() override;
    [[nodiscard]] bool syncsHeldOff() const override;
    // Empty when no click is remembered, so test it before use.
    [[nodiscard]] std::optional<Point> lastFocusClick() const override;
    void forgetLastFocusClick() override;
    [[nodiscard]] Point visibleCentre() const override;
    void snapSelection() override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> creatingGraphic() const override;
    void setCreatingGraphic(std::shared_ptr<CLVGraphic> graphic) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> editingGraphic() const override;
    void setEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    void focusCanvas() override;
    [[nodiscard]] bool crossOversPresent() const override;
    [[nodiscard]] const CanvasCommandSettings *commandSettings() const override;
    void syncLayersDrawer() override;
    // The list is a non-const reference: the caller's own list is handed to the view's on-screen
    // lists, not a copy.
    void loadOnScreenGraphics(GraphicList &graphics, const Rect &rect) override;
    [[nodiscard]] Rect loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, GraphicList &graphics) override;
    void queueUpdateOnScreenGraphics() override;

    void clearSelectionAction() override;
    void convertGraphicsForRotation(const GraphicList &graphics, int flipSpec) override;
    void refreshMenuState() override;
    void prepareMenus() override;
    void refreshDrawing() override;

private:
    CLVDocumentView &view_;
};

} // namespace velloran
