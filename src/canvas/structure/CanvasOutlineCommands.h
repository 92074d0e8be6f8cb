// How the drawing shows and what the next snap looks for: the outline drawing mode and its line
// width, and the tangent and perpendicular snap requests. None is undoable: they change how the
// drawing shows or snaps, not what it is.
#pragma once

namespace velloran {

class CanvasContext;

// View > Outline: the drawing counts as outlined while its flag is on or any visible layer is
// marked; the command switches the flag the other way and, when it was outlined, clears the
// visible layers' marks.
void outlineDrawingAction(CanvasContext &canvas);
// View > Fatter Outline, Thinner Outline: the outline's line width fraction times or divided by
// 1.4, without bound.
void fatterOutlineAction(CanvasContext &canvas);
void thinnerOutlineAction(CanvasContext &canvas);
// The tangent and perpendicular snap keys: the next snap looks for a tangent or a perpendicular,
// until the key goes up or the drag ends.
void tangentSnapAction(CanvasContext &canvas);
void perpendicularSnapAction(CanvasContext &canvas);

} // namespace velloran
