/*
 * Turns the heads of an arrow into separate path graphics by asking the canvas's own builders for
 * the outlines and wrapping each outline that has elements in a new graphic. The style is worked
 * out once and handed to each graphic, while the line width and the mitre choice go to the head
 * builders. An arrow that will not draw ends the work before a style is made.
 */
#include "model/path/ArrowHeadGraphics.h"

#include "attributes/CLVAlongArrowShape.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/path/ArrowHeads.h"
#include "model/path/CLVBezier.h"

#include <optional>

namespace velloran {

std::shared_ptr<const CLVGraphicStyle> arrowGraphicsStyle(const CLVArrow &arrow, const CLVGraphicStyle &hostStyle)
{
    if (!arrow.useCurveFillAndStrokeColor()) {
        CLVMutableGraphicStyle own(*arrow.arrowGraphicStyle());
        // The fill is turned on here but not off: an own style that already fills keeps its fill
        // when the form has none.
        if (arrow.arrowHasFill())
            own.setDrawsFill(true);
        return std::make_shared<const CLVGraphicStyle>(own);
    }
    // The canvas strokes the heads in the host's line colour whether or not the host draws its
    // line, and fills only the forms that fill.
    CLVMutableGraphicStyle style(hostStyle);
    style.setFillColor(hostStyle.lineColor());
    style.setDrawsFill(arrow.arrowHasFill());
    style.setDrawsLine(true);
    style.setLineWidth(hostStyle.lineWidth() * arrow.arrowLineWidthFraction());
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::vector<std::shared_ptr<CLVBezier>> arrowsAsBeziersForPath(const CLVArrow &arrow, const BezierPath &path,
                                                               const CLVGraphicStyle &hostStyle)
{
    std::vector<std::shared_ptr<CLVBezier>> graphics;
    if (!arrow.arrowWillDraw())
        return graphics;
    const std::shared_ptr<const CLVGraphicStyle> style = arrowGraphicsStyle(arrow, hostStyle);
    // The outlines as drawn: the heads' own line width, and the diode tips drawn back under a
    // mitred stroke.
    const double width = arrowLineWidthFor(arrow, hostStyle);
    // This has to agree with the choice made when the heads are drawn on the canvas, or the diode
    // tips of the graphic and of the canvas would lie apart.
    const bool miterTip = arrow.useCurveFillAndStrokeColor()
                              ? hostStyle.lineJoinStyle() == LineJoin::Miter
                              : arrow.arrowGraphicStyle()->drawsLine()
                                    && arrow.arrowGraphicStyle()->lineJoinStyle() == LineJoin::Miter;
    // An outline can be present and still be empty, as with a form code that has no row, so both
    // are tested before a graphic is made.
    const auto add = [&](const std::optional<BezierPath> &outline) {
        if (!outline || outline->isEmpty())
            return;
        auto graphic = std::make_shared<CLVBezier>();
        graphic->loadNullProperties();
        graphic->setBezPath(*outline);
        graphic->setGraphicStyle(style);
        graphics.push_back(std::move(graphic));
    };
    if (arrow.arrowAtFrontEnd())
        add(arrowsAtFrontEnd(arrow, path, width, miterTip));
    if (arrow.arrowAtBackEnd())
        add(arrowsAtBackEnd(arrow, path, width, miterTip));
    if (const CLVAlongArrowShape *along = arrow.activeAlongShape(); along && along->repeatAlongArrowShape() > 0)
        add(along->drawShapesAlongPath(path, arrow.arrowSize()));
    return graphics;
}

} // namespace velloran
