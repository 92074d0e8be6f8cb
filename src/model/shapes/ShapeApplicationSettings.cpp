#include "model/shapes/ShapeApplicationSettings.h"

namespace velloran {

namespace {

const ShapeApplicationSettings *installedShapeSettings = nullptr;

} // namespace

void setShapeApplicationSettings(const ShapeApplicationSettings *settings)
{
    installedShapeSettings = settings;
}

const ShapeApplicationSettings *installedShapeApplicationSettings()
{
    return installedShapeSettings;
}

std::int32_t shapeCircleAndSquareCreate()
{
    return installedShapeSettings ? installedShapeSettings->circleAndSquareCreate()
                                  : static_cast<std::int32_t>(CircleAndSquareCreate::BoxCreate);
}

std::int32_t shapeLineReport()
{
    return installedShapeSettings ? installedShapeSettings->lineReport() : 0;
}

bool setShapeLineReport(std::int32_t code)
{
    return installedShapeSettings && installedShapeSettings->recordLineReport(code);
}

} // namespace velloran
