// What a canvas view that draws text areas offers them beside GraphicViewHost: its shared text
// layout and the text graphic it is creating. The canvas implements it in its text editing
// (CanvasTextEditing), which its view host hands out from asTextDrawingHost(), and the area finds
// it there; an area whose view has none (or that has no view, as in a window-less document) lays
// no text out and draws none.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CLVDrawTextView;
class CLVGraphic;
class GraphicViewHost;

class TextDrawingHost {
public:
    virtual ~TextDrawingHost() = default;

    // The shared layout; null when the view has none.
    [[nodiscard]] virtual CLVDrawTextView *drawTextView() = 0;
    // The whole canvas, in document coordinates: the room a text box may grow into.
    [[nodiscard]] virtual Rect textCanvasBounds() const = 0;
    // The graphic being created by the mouse; null when none.
    [[nodiscard]] virtual const CLVGraphic *creatingTextGraphic() const = 0;
};

// The view's drawing side, or null for a view (or no view) without one.
[[nodiscard]] TextDrawingHost *textDrawingHost(GraphicViewHost *view);
// The view's shared layout, or null.
[[nodiscard]] CLVDrawTextView *drawTextViewOf(GraphicViewHost *view);

} // namespace velloran
