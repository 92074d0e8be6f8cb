// Creation of a graphic by dragging out its bounds, and the creation cursor.
#include "model/hosts/GraphicDocumentContext.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

Index CLVGraphic::createResizeByMovingKnob(Index knob, Point *vector)
{
    // Creation drags a knob as any later resize does, without modifiers: the vector snaps
    // to what was applied and a drag across the opposite side renumbers the knob.
    return resizeByMovingKnob(knob, *vector, 0);
}

CLVGraphic::DragCreation CLVGraphic::beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press,
                                                       const Rect &visibleRect, const std::function<Point(Point)> &snap)
{
    (void)visibleRect;
    // Attach to the document without joining a layer. A document without a window controller
    // would leave no view; the drag is still drawn in the one it runs in.
    setGraphicDocument(document);
    view_ = view;
    const Point snappedPress = snap ? snap(press) : press;
    setHiddenBounds({snappedPress.x, snappedPress.y, 0, 0});
    setHiddenBoundsValid(true);
    return {kBottomRightKnob, snappedPress};
}

void CLVGraphic::dragCreationTo(DragCreation &state, Point point)
{
    Point delta = point - state.last;
    state.knob = createResizeByMovingKnob(state.knob, &delta);
    state.last = state.last + delta;
    didChange();
}

bool CLVGraphic::endDragCreation()
{
    const Rect bounds = hiddenBounds();
    return bounds.width() > 0 || bounds.height() > 0;
}

CursorKind CLVGraphic::creationCursorWithModifierFlags(const DocumentServices &, std::uint64_t)
{
    return CursorKind::Bounds;
}

} // namespace velloran
