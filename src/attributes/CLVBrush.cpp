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
    propertyList.insert(keyString(kBrushStyleKey), PlistValue::string(QStringLiteral("From Brush")));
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

std::int64_t CLVBrush::nBrushPaths() const
{
    const PlistValue &set = storedPropertyList().value(QString::fromLatin1(kBrushPathsKey));
    return set.isDictionary() ? std::int64_t(CLVBrushPaths(set.toDictionary()).paths().size()) : 0;
}

std::optional<CLVBrushPath> CLVBrush::brushPathWithIndex(std::int64_t index) const
{
    const PlistValue &set = storedPropertyList().value(QString::fromLatin1(kBrushPathsKey));
    if (!set.isDictionary())
        return std::nullopt;
    const CLVBrushPaths paths(set.toDictionary());
    if (index < 0 || index >= std::int64_t(paths.paths().size()))
        return std::nullopt;
    return paths.paths()[std::size_t(index)];
}

bool CLVBrush::curveLinear() const
{
    return flagForKey(kBrushCurveLinearKey);
}

int CLVBrush::brushStyle() const
{
    return text(storedPropertyList().value(QString::fromLatin1(kBrushStyleKey))) == QStringLiteral("From Brush") ? 1 : 0;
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
