/*
 * Turns pasted Bezier data into a new path graphic centred on a point, adds it to the document and
 * leaves it as the selection. The graphic gets its tag, path, style and name before the document
 * receives it.
 */
#include "canvas/clipboard/CanvasBezierPaste.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/document/DrawingEditContext.h"
#include "platform/AffineTransform.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/BezierPasteboardData.h"
#include "model/graphic/GraphicTag.h"
#include "model/path/CLVBezier.h"

namespace velloran {

bool makeNewBezierFromData(CanvasContext &canvas, const QByteArray &data, Point point)
{
    CLVDocument *document = canvas.document();
    std::optional<BezierPath> path = bezierPathFromPasteboardData(data);
    // Every refusal happens here, before the selection or the document is touched. A path of fewer
    // than two elements has no segment to draw.
    if (!document || !editContextOf(document)->activeLayer() || !path || path->elementCount() < 2)
        return false;
    const Rect bounds = path->bounds();
    // Moves the centre of the bounds onto the point: a centre of (50, 20) and a point of (200,
    // 100) shift the path by (150, 80).
    path->transform(AffineTransform::translation(point.x - bounds.center().x, point.y - bounds.center().y));
    auto graphic = std::make_shared<CLVBezier>();
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    graphic->setGraphicTag(tag);
    graphic->setGraphicTagString(tagString);
    graphic->setBezPath(std::move(*path));
    graphic->loadNullProperties();
    const BezierPasteboardLook look = bezierLookFromPasteboardData(data);
    if (look.style) {
        // A path that brings its own style keeps it.
        graphic->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(*look.style));
    } else {
        // Works on a copy, so the user's default style stays unchanged; the line is switched on so
        // that the path shows even if the default draws none.
        auto style = std::make_shared<CLVMutableGraphicStyle>(*userDefaultGraphicStyle());
        style->setDrawsLine(true);
        style->setDrawsFill(false);
        graphic->setGraphicStyle(std::move(style));
    }
    if (!look.name.isEmpty())
        graphic->setNameGraphic(look.name);
    graphic->invalidateBounds();
    canvas.clearSelection();
    editContextOf(document)->addGraphic(graphic);
    canvas.invalidateGraphic(*graphic);
    graphic->didChange();
    canvas.selectGraphic(graphic);
    return true;
}

} // namespace velloran
