#include "formats/dxf/export/DXFEntityExport.h"

#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVAnnotation.h"

namespace velloran {

void dxfAnnotationEntitiesWithStyleTable(CLVAnnotation &annotation, DXFEntityTarget &target, CLVGraphic &hostBezier)
{
    (void)annotation;
    (void)target;
    (void)hostBezier;
}

} // namespace velloran
