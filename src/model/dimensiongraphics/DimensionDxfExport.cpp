/*
 * Answers the DXF export's questions by reading the graphic at each call, with nothing kept in
 * between. AutoLineDxfExport takes its points from the line's path, while FullDimensionDxfExport
 * forwards to its dimension and treats the external kind apart. Both build the text box through
 * dxfTextBoxOf. The graphics are held by reference, so they must outlive these objects.
 */
#include "model/dimensiongraphics/DimensionDxfExport.h"

#include "model/dimensiongraphics/CLVAutoLine.h"
#include "model/dimensiongraphics/CLVSideDimensions.h"
#include "model/graphic/GraphicKind.h"
#include "model/path/CLVDimensionAnnotation.h"

namespace velloran {
namespace {

// No box results from a null annotation, nor from one that is not a dimension annotation.
std::optional<DxfDimensionTextBox> dxfTextBoxOf(const CLVAnnotation *annotation)
{
    const CLVDimensionAnnotation *dimension = annotation ? annotation->asDimensionAnnotation() : nullptr;
    if (!dimension)
        return std::nullopt;
    return DxfDimensionTextBox{dimension->annotationFormat(), dimension->dimensionVoid(), dimension->dimensionBoxStyle(),
                               dimension->exactEnclosingRect()};
}

} // namespace

BezierPath AutoLineDxfExport::dimensionPathForDrawing()
{
    // A line with nothing to draw yields an empty path rather than a missing one.
    return line_.bezPathForDrawing().value_or(BezierPath());
}

Point AutoLineDxfExport::aRefPoint() const
{
    // Element 0 is the path's opening move, so this is the start; bRefPoint takes element 1. An
    // empty path gives kZeroPoint for both.
    return lineDimensionEnd(line_.path(), 0);
}

Point AutoLineDxfExport::bRefPoint() const
{
    return lineDimensionEnd(line_.path(), 1);
}

std::optional<DxfDimensionTextBox> AutoLineDxfExport::dimension()
{
    return dxfTextBoxOf(line_.annotation());
}

DxfLineDimensionKind FullDimensionDxfExport::dxfLineDimensionKind() const
{
    return graphicOfKind<CLVExternalDimension>(&dimension_) ? DxfLineDimensionKind::External : DxfLineDimensionKind::Full;
}

BezierPath FullDimensionDxfExport::dimensionPathForDrawing()
{
    return dimension_.dimensionPathForDrawing();
}

BezierPath FullDimensionDxfExport::aRefPath()
{
    return dimension_.aRefPath();
}

BezierPath FullDimensionDxfExport::bRefPath()
{
    return dimension_.bRefPath();
}

Point FullDimensionDxfExport::aRefPoint() const
{
    return dimension_.referencePoints().aRefPoint;
}

Point FullDimensionDxfExport::bRefPoint() const
{
    return dimension_.referencePoints().bRefPoint;
}

Point FullDimensionDxfExport::aArrowTail() const
{
    const auto *external = graphicOfKind<CLVExternalDimension>(&dimension_);
    // Other dimensions have no separate tail, so it coincides with the reference point.
    return external ? external->aArrowTail() : aRefPoint();
}

Point FullDimensionDxfExport::bArrowTail() const
{
    const auto *external = graphicOfKind<CLVExternalDimension>(&dimension_);
    return external ? external->bArrowTail() : bRefPoint();
}

std::optional<DxfDimensionTextBox> FullDimensionDxfExport::dimension()
{
    return dxfTextBoxOf(dimension_.annotation());
}

} // namespace velloran
