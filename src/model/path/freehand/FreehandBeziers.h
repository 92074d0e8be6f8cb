// The three path kinds drawn freehand in one stroke: the pencil (cubics fitted with corners
// kept), the brush (a smooth continuous path) and the silhouette (a pencil-like path whose closed
// strokes grow, cut or intersect the silhouette before it; SilhouetteAccretion.h). They store the
// path graphic's dictionary under their own class names and add no keys.
#pragma once

#include "model/path/CLVBezier.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "platform/GraphicsContextColor.h"

namespace velloran {

class GraphicViewHost;

inline constexpr char kCLVPencilBezClassName[] = "CLVPencilBez";
inline constexpr char kCLVBrushBezClassName[] = "CLVBrushBez";
inline constexpr char kCLVSilhouetteClassName[] = "CLVSilhouette";

// The colours of the recorded trail drawn over the handles while Shift is held.
inline constexpr GraphicsColor kFreehandTrailPencilColor{0, 1, 0, 1};
inline constexpr GraphicsColor kFreehandTrailBrushColor{1, 0, 0, 1};
// Draws the graphic's recorded trail over its handles while Shift is held in the view: squares of
// half the window's half handle width on the trail's points.
void drawRecordedTrailWhileShiftHeld(const CLVBezier &graphic, GraphicViewHost *view, const GraphicsColor &color,
                                     double halfHandleWidth);

class CLVPencilBez : public CLVBezier {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The inherited handles, then the recorded trail while Shift is held.
    void drawHandlesInView(GraphicViewHost *view) override;

    [[nodiscard]] std::int32_t pathConstraint() const override { return 6; }
    [[nodiscard]] bool acceptsTangentSnapRefine() const override { return false; }
    [[nodiscard]] bool acceptsExtendOrTrim() const override { return false; }
};

class CLVBrushBez : public CLVContinuousBezier {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The inherited handles, then the recorded trail while Shift is held.
    void drawHandlesInView(GraphicViewHost *view) override;

    [[nodiscard]] std::int32_t pathConstraint() const override { return 7; }
};

class CLVSilhouette : public CLVBezier {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The inherited handles, then the recorded trail while Shift is held.
    void drawHandlesInView(GraphicViewHost *view) override;

    [[nodiscard]] std::int32_t pathConstraint() const override { return 6; }
    [[nodiscard]] bool acceptsTangentSnapRefine() const override { return false; }
    [[nodiscard]] bool acceptsExtendOrTrim() const override { return false; }
};

} // namespace velloran
