#include "model/document/CLVPanelStates.h"

#include "model/group/CLVGroup.h"

namespace velloran {

void CLVPanelStates::writeToPropertyList(PlistDictionary &propertyList) const
{
    if (const std::optional<QString> name = CLVGroup::groupEditName(groupEdit_, false))
        propertyList.insert(QString::fromLatin1(kGroupEditKey), PlistValue::string(*name));
}

void CLVPanelStates::readFromPropertyList(const PlistDictionary &propertyList)
{
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kGroupEditKey));
    const std::int32_t mode = stored.isString() ? CLVGroup::groupEditFromString(stored.toString(), false)
                                                : kGroupEditUndetermined;
    groupEdit_ = mode == kGroupEditUndetermined ? kFactoryGroupEdit : mode;
}

CLVPanelStates &CLVPanelStates::shared()
{
    static CLVPanelStates states;
    return states;
}

} // namespace velloran
