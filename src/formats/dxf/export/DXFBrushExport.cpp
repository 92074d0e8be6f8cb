#include "formats/dxf/export/DXFBrushExport.h"

#include "attributes/BrushPathDrawing.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/export/DXFEntityExport.h"
#include "formats/dxf/export/DXFGraphicHandles.h"
#include "formats/dxf/export/DXFPathExport.h"
#include "model/document/DocumentServices.h"
#include "model/graphic/GraphicTag.h"
#include "model/path/CLVBezier.h"
#include "model/path/brush/BrushedStroke.h"

#include <algorithm>
#include <memory>

namespace velloran {

namespace {

// The style a copy is written in: the brush path's own or the host's with the colours the
// canvas paints, its line at least the thinnest a copy is stroked with; black fill when neither
// style is there.
std::shared_ptr<const CLVGraphicStyle> copyStyle(const BrushPathPaint &paint)
{
    if (!paint.style) {
        CLVMutableGraphicStyle black;
        black.setDrawsLine(false);
        black.setDrawsFill(true);
        black.setFillColor(Color::gray(0, 1));
        return std::make_shared<const CLVGraphicStyle>(black);
    }
    CLVMutableGraphicStyle written(*paint.style);
    written.setLineColor(paint.lineColor);
    written.setFillColor(paint.fillColor);
    written.setLineWidth(std::max(paint.style->lineWidth(), kBrushPathMinimumLineWidth));
    return std::make_shared<const CLVGraphicStyle>(written);
}

} // namespace

void dxfBrushedPathEntities(CLVGraphic &graphic, const CLVBrush &brush, const BezierPath &drawn, DXFEntityTarget &target)
{
    const std::shared_ptr<const CLVGraphicStyle> hostStyle = graphic.graphicStyle();
    const BrushStyle style = brush.brushStyle();
    bool first = true;
    visitBrushedStrokeCopies(brush, drawn, [&](const BezierPath &copy, const CLVGraphicStyle *brushPathStyle) {
        if (copy.elementCount() < 2)
            return;
        // A plain path of the copy (no brush, dashes or arrow: copies are drawn undashed) in the
        // host's layer and document.
        auto temporary = std::make_shared<CLVBezier>();
        temporary->loadNullProperties();
        temporary->setGraphicStyle(copyStyle(brushPathPaint(style, brushPathStyle, hostStyle.get())));
        if (first) {
            temporary->setGraphicTagString(graphic.graphicTagString_Required());
            temporary->setGraphicTag(graphic.graphicTag());
        } else {
            std::uint32_t tag = 0;
            temporary->setGraphicTagString(buildGraphicTagStringSettingTag(graphic.documentServices().tags, &tag));
            temporary->setGraphicTag(tag);
        }
        temporary->setGraphicDocument(graphic.graphicDocument());
        temporary->setGraphicLayer(graphic.graphicLayer());
        temporary->setBezPath(copy);
        dxfPathEntities(*temporary, target);
        if (first && target.handles.knownHandleForGraphic(graphic).isEmpty() &&
            !target.handles.knownHandleForGraphic(*temporary).isEmpty())
            target.handles.shareHandle(*temporary, graphic);
        target.handles.forgetGraphic(*temporary);
        first = false;
    });
}

} // namespace velloran
