// Which graphics and which knobs lie under a point of the canvas, and which of several
// overlapping graphics a click means. The graphics answer the geometric questions themselves;
// these functions only combine their answers. Candidates come in painting order, back to
// front (index 0 the bottom-most), as the canvas's on-screen selectable list holds them.
//
// The canvas view calls these with its own list and tolerances; they take both as arguments so
// that a small fixture of graphics tests them without a window.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class GradientAdjusterHost;

using HitGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// With this many candidates or more the outline tests between overlapping graphics are skipped:
// comparing every pair would cost too much on a crowded screen.
inline constexpr std::size_t kHitTestCandidateLimit = 100;
// The selection hit test's tolerance for a graphic that nothing overlaps, in hit distances.
inline constexpr double kSelectionHitToleranceFactor = 1.75;

// A text area that fills a shape is never hit on its own: a click means its shape.
[[nodiscard]] bool isTextInsideShape(const CLVGraphic &graphic);

// The plain hit test: the graphics under the point, back to front.
[[nodiscard]] HitGraphicList graphicsUnderPoint(const HitGraphicList &candidates, Point point, double hitDistance);
// The selection hit test: wider than the plain one, and a gradient knob the canvas's adjuster
// shows on screen hits its graphic even outside the outline (no adjuster: no such knob).
[[nodiscard]] HitGraphicList selCheckGraphicsUnderPoint(const HitGraphicList &candidates, Point point,
                                                        double hitDistance, GradientAdjusterHost *adjuster);

// The knob under the point, searched graphic by graphic in array order: a gradient knob first,
// then an annotation's knob (after the graphic's own with Command held), then the graphic's own.
// On a find both outs are set and the answer is true; otherwise they are left alone. The gradient
// knobs are the adjuster's; none has none.
bool knobsAtPoint(Point point, const HitGraphicList &graphics, Index *knob, std::shared_ptr<CLVGraphic> *knobGraphic,
                  std::uint64_t modifierFlags, GradientAdjusterHost *adjuster);

// The members that are selected, order kept.
[[nodiscard]] HitGraphicList selectedGraphicsInArray(const HitGraphicList &graphics);

// From the top down: the knob graphic when it is selected, else the first graphic opaque at the
// point; none when neither is found.
[[nodiscard]] std::shared_ptr<CLVGraphic> checkTopOpaqueSelection(Point point, const HitGraphicList &graphicsUnderPoint,
                                                                  const CLVGraphic *knobGraphic);

// The graphic a click means among the graphics under the point. Repeated clicks on a stack of
// graphics cycle through them in distance order; equal distances keep painting order.
[[nodiscard]] std::shared_ptr<CLVGraphic> sortOutHitGraphicAtPoint(Point point, bool extending,
                                                                   const HitGraphicList &graphicsUnderPoint,
                                                                   const CLVGraphic *knobGraphic,
                                                                   std::uint64_t modifierFlags, double halfHandleWidth);

} // namespace velloran
