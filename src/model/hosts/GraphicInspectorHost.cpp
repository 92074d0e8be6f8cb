#include "model/hosts/GraphicInspectorHost.h"

namespace velloran {

namespace {
GraphicInspectorHost *gSharedGraphicInspector = nullptr;
}

GraphicInspectorHost *sharedGraphicInspector()
{
    return gSharedGraphicInspector;
}

void setSharedGraphicInspector(GraphicInspectorHost *inspector)
{
    gSharedGraphicInspector = inspector;
}

GraphicInspectorHost *visibleGraphicInspector()
{
    GraphicInspectorHost *inspector = gSharedGraphicInspector;
    return inspector && inspector->sharedPanelVisible() ? inspector : nullptr;
}

} // namespace velloran
