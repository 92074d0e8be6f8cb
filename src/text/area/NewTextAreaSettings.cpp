#include "text/area/NewTextAreaSettings.h"

#include "text/area/CLVTextArea.h"

namespace velloran {

namespace {

std::function<NewTextAreaSettings()> &newTextAreaSettingsProvider()
{
    static std::function<NewTextAreaSettings()> source;
    return source;
}

} // namespace

void setNewTextAreaSettingsProvider(std::function<NewTextAreaSettings()> source)
{
    newTextAreaSettingsProvider() = std::move(source);
}

bool hasNewTextAreaSettingsProvider()
{
    return bool(newTextAreaSettingsProvider());
}

NewTextAreaSettings newTextAreaSettings()
{
    const std::function<NewTextAreaSettings()> &source = newTextAreaSettingsProvider();
    return source ? source() : NewTextAreaSettings{};
}

void applyNewTextAreaSettings(CLVTextArea &area)
{
    const NewTextAreaSettings settings = newTextAreaSettings();
    area.setFlowAround(settings.flowAround);
    area.setAllowTextLink(settings.allowTextLink);
}

} // namespace velloran
