// The rotate tool on the canvas. The press places the pivot; dragging draws the rotator's arm
// until it crosses an outline; after the release every mouse move turns the arm, and a
// half-transparent picture of the graphics turns with it; the next click rotates them in one
// "Rotate" step. With Option held at that click, unrotated copies stay where the graphics were.
// A graphic that cannot take a rotation (an oval, a square) is first replaced by one that can.
#pragma once

#include "canvas/rotate/RotationPhaseSource.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVAffineTrans;
class CLVDocumentView;
class CLVGraphic;
struct CanvasEvent;

// The rotation phase reads the factory's source; without one, the viewport's.
void clvRotateWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown,
                        const RotationPhaseSourceFactory &phaseSource = {});

// Rotates the graphics with undo, after their rotation conversions; the result stays selected.
// A transform whose determinant is 0.00055 or less in magnitude changes nothing.
void rotateGraphics(CLVDocumentView &view, const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                    const CLVAffineTrans &transform);

// Replaces each graphic that cannot take a rotation by its conversion, on its own layer, and
// selects what is to rotate. The flip commands pass their flip code: a graphic that takes that
// flip itself is kept as it is.
void performRequiredRotationConversionsWithGraphics(CLVDocumentView &view,
                                                    const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                                    int flipSpec = 0);

} // namespace velloran
