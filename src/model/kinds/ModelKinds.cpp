#include "model/group/ModelGraphicClasses.h"

#include "model/connectors/CLVOrthConnector.h"
#include "model/group/CLVBindGroup.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVJoin.h"
#include "model/group/CLVLibCreateGraphic.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/group/CLVWeld.h"
#include "model/guides/CLVGuideLine.h"
#include "model/guides/CLVTicker.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/FreehandBeziers.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/rounded/CLVBiOctagonRect.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/CLVEquilateralPolygon.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "model/walls/CLVPathPath.h"

#include <array>

namespace velloran {

std::span<const CLVGraphicClass *const> modelGraphicClasses()
{
    static const std::array<const CLVGraphicClass *, 47> classes = {
        &CLVGroup::staticGraphicClass(),
        &CLVCrop::staticGraphicClass(),
        &CLVFrame::staticGraphicClass(),
        &CLVInteractive::staticGraphicClass(),
        &CLVScaleEditInteractive::staticGraphicClass(),
        &CLVScaleInteractive::staticGraphicClass(),
        &CLVUniformScaleInteractive::staticGraphicClass(),
        &CLVFreezeInteractive::staticGraphicClass(),
        &CLVFreeTransformInteractive::staticGraphicClass(),
        &CLVPivotInteractive::staticGraphicClass(),
        &CLVLibCreateGraphic::staticGraphicClass(),
        &CLVLibCreateUniformGraphic::staticGraphicClass(),
        &CLVJoin::staticGraphicClass(),
        &CLVWeld::staticGraphicClass(),
        &CLVBindGroup::staticGraphicClass(),
        &CLVBezier::staticGraphicClass(),
        &CLVQuadraticBezier::staticGraphicClass(),
        &CLVQuadContinuousBezier::staticGraphicClass(),
        &CLVContinuousBezier::staticGraphicClass(),
        &CLVPencilBez::staticGraphicClass(),
        &CLVBrushBez::staticGraphicClass(),
        &CLVSilhouette::staticGraphicClass(),
        &CLVPath::staticGraphicClass(),
        &CLVPolygon::staticGraphicClass(),
        &CLVRectangle::staticGraphicClass(),
        &CLVDiamond::staticGraphicClass(),
        &CLVRotatedRect::staticGraphicClass(),
        &CLVRotatedOval::staticGraphicClass(),
        &CLVLine::staticGraphicClass(),
        &CLVGuideLine::staticGraphicClass(),
        &CLVVerticalGuide::staticGraphicClass(),
        &CLVHorizontalGuide::staticGraphicClass(),
        &CLVTicker::staticGraphicClass(),
        &CLVRadiusRectangle::staticGraphicClass(),
        &CLVRoundedRectangle::staticGraphicClass(),
        &CLVBiOctagonRect::staticGraphicClass(),
        &CLVOval::staticGraphicClass(),
        &CLVCircle::staticGraphicClass(),
        &CLVSquare::staticGraphicClass(),
        &CLVEquilateralPolygon::staticGraphicClass(),
        &CLVArc::staticGraphicClass(),
        &CLVPathPath::staticGraphicClass(),
        // Connectors: the base that text links build on.
        &CLVConnector::staticGraphicClass(),
        &CLVOrthConnector::staticGraphicClass(),
        // Pictures: bitmaps, JPEG files kept as they came, and placed PDF pages.
        &CLVImage::staticGraphicClass(),
        &CLVJPGImage::staticGraphicClass(),
        &CLVPDFImage::staticGraphicClass(),
    };
    return classes;
}

} // namespace velloran
