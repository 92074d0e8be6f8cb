// The insert-point tool and the knife on the canvas. Each drags a temporary line from the press
// (a CLVInsertPicker or a CLVMultiKnife, drawn by the canvas while it exists) and, at the
// release, hands every place where the line crossed a graphic to that graphic: the picker adds a
// vertex there, the knife cuts. The answers take the crossed graphics' places on their own
// layers, are selected, and make one undo step ("Insert Vertex" or "Knife Cut"). A line that
// crossed nothing changes nothing and leaves no step.
#pragma once

namespace velloran {

class CanvasContext;
struct CanvasEvent;

void bezInsertPointWithEvent(CanvasContext &context, const CanvasEvent &mouseDown);
void knifeWithEvent(CanvasContext &context, const CanvasEvent &mouseDown);

} // namespace velloran
