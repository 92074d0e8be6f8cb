// The drag sessions' host over the canvas view: each answer is the view's or its gestures'. It
// watches the view, so that a session's undo steps replayed after the window closed touch no
// canvas.
#pragma once

#include "canvas/context/CanvasDragHost.h"

#include <QPointer>

namespace velloran {

class CLVDocumentView;

class CanvasViewDragHost final : public CanvasDragHost {
public:
    explicit CanvasViewDragHost(CLVDocumentView &view);
    ~CanvasViewDragHost() override;

    [[nodiscard]] bool canvasAlive() const override;
    bool beginDragSession(std::shared_ptr<CanvasToolSession> session) override;
    void dragSessionDidFinish() override;
    void popUpContextMenu(const CanvasEvent &mouseDown) override;
    void replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic,
                        const std::shared_ptr<CLVGraphic> &newGraphic) override;
    void invalidateGraphic(CLVGraphic &graphic) override;
    void clearSnaps() override;
    void updateTrackingCursor(Point point) override;
    void followPointWithCursorTape(Point point) override;
    void followPointWithCursorTape(Point point, CLVGraphic &edited) override;
    [[nodiscard]] std::span<const CLVNode> selectedNodes() const override;
    [[nodiscard]] GraphicList graphicsWithSelectedNodes() override;
    void setSelectedNodes(std::vector<CLVNode> nodes) override;

private:
    QPointer<CLVDocumentView> view_;
};

} // namespace velloran
