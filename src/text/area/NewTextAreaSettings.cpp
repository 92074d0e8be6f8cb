/*
 * Copies both settings onto the area, taking the struct's defaults when the services carry no
 * function that supplies them.
 */
#include "text/area/NewTextAreaSettings.h"

#include "text/TextServices.h"
#include "text/area/CLVTextArea.h"

namespace velloran {

void applyNewTextAreaSettings(CLVTextArea &area, const TextServices &services)
{
    const NewTextAreaSettings settings = services.newTextAreaSettings ? services.newTextAreaSettings() : NewTextAreaSettings{};
    area.setFlowAround(settings.flowAround);
    area.setAllowTextLink(settings.allowTextLink);
}

} // namespace velloran
