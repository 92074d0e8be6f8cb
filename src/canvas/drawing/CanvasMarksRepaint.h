// The repaint of what is drawn over the drawing alone (rubber bands, drawn cursors, a dragged
// picture, the tools' lines): the area of the canvas's viewport is updated, the kept picture of
// the drawing stays as it is.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CanvasContext;

// The document rectangle, grown by one point and aligned outwards to whole device pixels, becomes
// one update of the viewport; nothing without a drawing.
void setMarksNeedDisplayInRect(CanvasContext &context, const Rect &rect);

} // namespace velloran
