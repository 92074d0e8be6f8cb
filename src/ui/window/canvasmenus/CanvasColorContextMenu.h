// The colour items of a path's context menu: a click on its outline offers line colours, a click
// inside fill colours and gradients, gathered from the graphics nearest the clicked point
// (ContextColorList). The clicked graphic's own colour is left out; when the drawing gives fewer
// than the document's count less one, the style palette's default fill and line colours complete
// the list. "List More" and "List Fewer" change the document's counts, which it saves.
//
// A chosen colour goes to the style palette (line or fill colour), or, for a graphic with a
// gradient on, to the end of its gradient that the clicked point belongs to; a listed gradient
// gives the selection's gradients its two colours. Each is one undo step.
#pragma once

#include "platform/Geometry.h"

class QMenu;

namespace velloran {

class CLVBezier;
class CLVDocumentView;

class CanvasColorMenuBuilder {
public:
    // Outlives the builder and the menus it makes.
    explicit CanvasColorMenuBuilder(CLVDocumentView &view) : view_(view) {}

    // Appends the line colour items for a click on the graphic's outline.
    void appendStrokeItems(QMenu &menu, const CLVBezier &graphic);
    // Appends the fill colour and gradient items for a click inside the graphic.
    void appendFillItems(QMenu &menu, const CLVBezier &graphic);

private:
    CLVDocumentView &view_;
};

} // namespace velloran
