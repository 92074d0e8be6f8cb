#include "text/TextGraphicClasses.h"

#include "model/graphic/CLVGraphicClass.h"
#include "text/area/CLVTextArea.h"

namespace velloran {

void registerTextGraphicClasses()
{
    registerGraphicClass(CLVTextArea::staticGraphicClass());
    registerGraphicClass(CLVCenterText::staticGraphicClass());
}

} // namespace velloran
