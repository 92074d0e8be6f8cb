// The path graphic's answers to the filled-shape conversion.
#include "model/path/CLVBezier.h"

#include "model/path/filled/FilledShapes.h"

namespace velloran {

bool CLVBezier::acceptsConvertToFilledShape() const
{
    return bezierAcceptsConvertToFilledShape(*this);
}

void CLVBezier::convertToFilledShapes(GraphicList &shapes)
{
    coreConvertToFilledShapes(*this, shapes);
}

} // namespace velloran
