// Shapes drawn out from their centre in one drag: the press is the centre, each point of the drag
// is handed to the shape, which computes the step; the cursor tape and the snapping mark follow
// the dragged point, and a pen's pressure sets the line width as it does for paths. The kinds
// differ only in what a step, a change of modifiers and a typed key mean to them.
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

namespace velloran {

class CLVDocument;
class CLVModifiedCircle;
class CLVSpiral;
class CanvasPenPressureWatch;

class CanvasCentreDragCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasCentreDragCreateSession(CanvasContext &context, std::shared_ptr<CLVGraphic> graphic,
                                  const CLVGraphicClass &graphicClass, Finish finish);
    ~CanvasCentreDragCreateSession() override;

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    // Without its release the shape is kept as drawn, when large enough.
    void abandonSession() override;

protected:
    virtual void beginShape(CLVDocument *document, Point centre) = 0;
    virtual void dragShapeTo(Point point, std::uint64_t modifierFlags) = 0;
    // Whether the shape changed with the modifiers (a step to show).
    virtual bool shapeModifiersChanged(Point current, std::uint64_t modifierFlags) = 0;
    virtual void shapeKeyTyped(const CanvasEvent &event) { (void)event; }
    [[nodiscard]] virtual bool endShape() = 0;

private:
    void afterStep();
    void end();

    Point current_;
    std::unique_ptr<CanvasPenPressureWatch> pressure_;
};

// Shift (as it is pressed or let go) turns the winding clockwise; digits typed meanwhile set the
// turns (CLVSpiral::spiralCreationKey).
class CanvasSpiralCreateSession final : public CanvasCentreDragCreateSession {
public:
    CanvasSpiralCreateSession(CanvasContext &context, std::shared_ptr<CLVSpiral> spiral,
                              const CLVGraphicClass &graphicClass, Finish finish);

private:
    void beginShape(CLVDocument *document, Point centre) override;
    void dragShapeTo(Point point, std::uint64_t modifierFlags) override;
    bool shapeModifiersChanged(Point current, std::uint64_t modifierFlags) override;
    void shapeKeyTyped(const CanvasEvent &event) override;
    [[nodiscard]] bool endShape() override;

    CLVSpiral &spiral_;
    int pendingDigit_ = -1;
};

// Cogs, keys and flat circles: each point of the drag places the modification (a cog's tip, a
// flat's middle), Shift holding it to 15-degree steps and Command choosing a flat circle's small
// segment, as pressed or let go (CLVModifiedCircle::modifiedCircleCreationTo).
class CanvasModifiedCircleCreateSession final : public CanvasCentreDragCreateSession {
public:
    CanvasModifiedCircleCreateSession(CanvasContext &context, std::shared_ptr<CLVModifiedCircle> circle,
                                      const CLVGraphicClass &graphicClass, Finish finish);

private:
    void beginShape(CLVDocument *document, Point centre) override;
    void dragShapeTo(Point point, std::uint64_t modifierFlags) override;
    bool shapeModifiersChanged(Point current, std::uint64_t modifierFlags) override;
    [[nodiscard]] bool endShape() override;

    CLVModifiedCircle &circle_;
    bool dragged_ = false;
};

} // namespace velloran
