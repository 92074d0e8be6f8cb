#include "model/path/freehand/FreehandBeziers.h"

#include "model/graphic/CLVGraphicClass.h"

namespace velloran {

const CLVGraphicClass &CLVPencilBez::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVPencilBezClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPencilBez>,
        .menuNameKey = "Bezier",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPencilBez::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVBrushBez::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVBrushBezClassName,
        .superclass = &CLVContinuousBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVBrushBez>,
        .menuNameKey = "Bezier Curve",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVBrushBez::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVSilhouette::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVSilhouetteClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVSilhouette>,
        .menuNameKey = "Silhouette",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVSilhouette::graphicClass() const
{
    return staticGraphicClass();
}

} // namespace velloran
