#include "attributes/CLVBrush.h"

#include "attributes/AttributeValues_p.h"

#include <array>

namespace velloran {

using namespace attributevalues;

namespace {

KeptUserDefault<CLVBrush> &keptDefaultBrush()
{
    static KeptUserDefault<CLVBrush> kept(kBrushDefaultsKey);
    return kept;
}

PlistDictionary noBrushPropertyList()
{
    PlistDictionary propertyList;
    propertyList.insert(keyString(kBrushTypeKey), PlistValue::string(QStringLiteral("None")));
    propertyList.insert(QStringLiteral("BrushStyle"), PlistValue::string(QStringLiteral("From Brush")));
    return propertyList;
}

} // namespace

CLVBrush::CLVBrush() : KeptPropertyListAttribute(noBrushPropertyList()) {}

CLVBrush::CLVBrush(const PlistDictionary &propertyList) : KeptPropertyListAttribute(propertyList) {}

const std::shared_ptr<const CLVBrush> &CLVBrush::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVBrush> shared = std::make_shared<const CLVBrush>();
    return shared;
}

bool CLVBrush::brushIsOn() const
{
    static const std::array<const char *, 9> placements = {"Artistic", "Stretch", "Stretch Between",
                                                           "Proportional", "Interval", "Sequence",
                                                           "Repeat Sequence", "Reflect Sequence", "Cycle"};
    const std::optional<QString> type = text(storedPropertyList().value(keyString(kBrushTypeKey)));
    if (!type)
        return false;
    for (const char *placement : placements) {
        if (*type == QLatin1String(placement))
            return true;
    }
    return false;
}

std::shared_ptr<const CLVBrush> defaultBrush()
{
    return keptDefaultBrush().get();
}

void setDefaultBrush(std::shared_ptr<const CLVBrush> brush)
{
    keptDefaultBrush().set(std::move(brush));
}

} // namespace velloran
