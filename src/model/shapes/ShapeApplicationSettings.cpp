/*
 * Reaches the shape settings through a document's services, where the settings pointer may be
 * null; each function then answers with a fixed default, so callers need no null test of their
 * own.
 */
#include "model/shapes/ShapeApplicationSettings.h"

#include "model/hosts/DocumentServices.h"

namespace velloran {

std::int32_t shapeCircleAndSquareCreate(const DocumentServices &services)
{
    return services.shapeSettings ? services.shapeSettings->circleAndSquareCreate()
                                  : static_cast<std::int32_t>(CircleAndSquareCreate::BoxCreate);
}

std::int32_t shapeLineReport(const DocumentServices &services)
{
    return services.shapeSettings ? services.shapeSettings->lineReport() : 0;
}

bool recordShapeLineReport(const DocumentServices &services, std::int32_t code)
{
    return services.shapeSettings && services.shapeSettings->recordLineReport(code);
}

} // namespace velloran
