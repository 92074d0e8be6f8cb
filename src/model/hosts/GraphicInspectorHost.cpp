/*
 * Filters the services' inspector by its visibility at the moment of the call.
 */
#include "model/hosts/GraphicInspectorHost.h"

#include "model/hosts/DocumentServices.h"

namespace velloran {

GraphicInspectorHost *visibleGraphicInspector(const CLVDocument *document)
{
    GraphicInspectorHost *inspector = documentServicesOf(document).graphicInspector;
    // Null is tested first, before the virtual call.
    return inspector && inspector->sharedPanelVisible() ? inspector : nullptr;
}

} // namespace velloran
