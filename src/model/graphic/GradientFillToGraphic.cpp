/*
 * Both entry points collect the graphic's geometry through withGradientGeometry and differ only in
 * the step they pass: one lets the fill draw into a context, the other sends its bands to a sink.
 * The step runs at most once, before the helper returns.
 */
#include "model/graphic/GradientFillToGraphic.h"

#include "attributes/CLVGradientFill.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"

namespace velloran {

namespace {

// Runs the step with the graphic's outline, its centre and bounds and, for a wall, its sides.
template <typename Step>
void withGradientGeometry(const CLVGradientFill &fill, CLVGraphic &graphic, Step step)
{
    // Tested first so that no outline is built for a fill that is off.
    if (!fill.gradientFillIsOn())
        return;
    const std::optional<BezierPath> outline = graphic.bezPathForGradientFill();
    if (!outline)
        return;
    const GradientHostGeometry host{graphic.nativeCenterGraphic(), graphic.hiddenBounds()};
    if (const auto *wall = graphic.role<GradientWallRole>()) {
        // The sides live on this stack frame, so a step may use the pointer only while it runs.
        GradientWallSides sides;
        wall->constructGradientPaths(sides.left, sides.right);
        sides.height = wall->gradientHeight();
        step(*outline, &sides, host);
        return;
    }
    // A null sides pointer tells the step that the graphic is not a wall.
    step(*outline, nullptr, host);
}

} // namespace

void drawGradientFillToGraphic(const CLVGradientFill &fill, CLVGraphic &graphic, GraphicsContext &context)
{
    withGradientGeometry(fill, graphic, [&](const BezierPath &outline, const GradientWallSides *wall, const GradientHostGeometry &host) {
        fill.drawGradientFill(context, &outline, wall, &host);
    });
}

void paintGradientBandsOfGraphic(const CLVGradientFill &fill, CLVGraphic &graphic, GradientBandSink &sink)
{
    withGradientGeometry(fill, graphic, [&](const BezierPath &outline, const GradientWallSides *wall, const GradientHostGeometry &host) {
        fill.paintGradientBands(sink, outline, wall, host);
    });
}

} // namespace velloran
