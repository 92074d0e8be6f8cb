// Transforming the selection by an affine transform, and scaling its line widths and dashes, over
// the canvas's context. Each is one undoable step whose undo applies the inverse; the undo does
// nothing once the canvas has gone.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <optional>

namespace velloran {

class CanvasContext;
class CLVAffineTrans;
class CLVTransMorphMethod;

// The selection transformed about the pivot (or each graphic about its own centre); nothing for a
// transform that cannot be inverted ("Transform"). Text areas take part only with includeText,
// which also brings in the text contained by the selected graphics.
void morphSelectedGraphicsWithTransform(CanvasContext &canvas, const AffineTransform &transform, Point pivot, bool includeText);
void morphSelectedGraphicsWithTransform(CanvasContext &canvas, const AffineTransform &transform, bool includeText);
// The same with the text morph method the transform carries.
void morphSelectedGraphicsWithMorph(CanvasContext &canvas, const CLVAffineTrans &transform, std::optional<Point> pivot,
                                    bool includeText);
// Scales the selection's line widths and dashes as the method says ("Scale Attributes"); answers
// whether some graphic changed. Undo applies the inverse factors.
bool applyMorphMethod(CanvasContext &canvas, const CLVTransMorphMethod &method);
// Repaints the rectangle now and again on undo and redo.
void invalidateWithRedo(CanvasContext &canvas, const Rect &rect);

} // namespace velloran
