// A Bezier path from the clipboard or a drag (the program's Bezier path kind) put into the
// drawing as a new path graphic centred on the point, selected: in the style and under the name
// the data carries, else stroked and unfilled in the style for new graphics. The caller names the
// step.
#pragma once

#include "platform/Geometry.h"

#include <QByteArray>

namespace velloran {

class CanvasContext;

// False, with nothing changed, for data that holds no path.
bool makeNewBezierFromData(CanvasContext &canvas, const QByteArray &data, Point point);

} // namespace velloran
