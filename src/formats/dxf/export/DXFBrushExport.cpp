/*
 * Writes a brushed stroke copy by copy through temporary graphics, painted from the brush, the
 * brush path's own style and the host's style.
 */
#include "formats/dxf/export/DXFBrushExport.h"

#include "attributes/BrushPathDrawing.h"
#include "attributes/CLVBrush.h"
#include "formats/dxf/export/DXFTextExport.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/brush/BrushedStroke.h"

namespace velloran {

void dxfBrushedPathEntities(CLVGraphic &graphic, const CLVBrush &brush, const BezierPath &drawn, DXFEntityTarget &target)
{
    const std::shared_ptr<const CLVGraphicStyle> hostStyle = graphic.graphicStyle();
    const BrushStyle style = brush.brushStyle();
    bool first = true;
    visitBrushedStrokeCopies(brush, drawn, [&](const BezierPath &copy, const CLVGraphicStyle *brushPathStyle) {
        if (copy.elementCount() < 2)
            return;
        // A plain path of the copy (no brush, dashes or arrow: copies are drawn undashed).
        dxfWritePathAsTemporaryGraphic(graphic, copy, brushPathPaintedStyle(brushPathPaint(style, brushPathStyle, hostStyle.get())),
                                       target, first);
        // Cleared after a write, so a skipped copy of fewer than two elements does not use up the
        // first place.
        first = false;
    });
}

} // namespace velloran
