/*
 * Reads fillet settings from a dictionary, compares them and writes them back. A fillet made from
 * a dictionary keeps it whole and returns it from propertyListRepresentation, so entries that are
 * not read here survive; one without a kept dictionary has it built from its three values.
 */
#include "model/fillet/CLVFillet.h"

#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "platform/Bundle.h"

#include <cmath>
#include <typeinfo>

namespace velloran {

std::optional<QString> filletTypeName(std::int32_t type, bool localize)
{
    QString name;
    if (type == static_cast<std::int32_t>(FilletType::Fillet))
        name = QStringLiteral("Fillet");
    else if (type == static_cast<std::int32_t>(FilletType::Chamfer))
        name = QStringLiteral("Chamfer");
    else
        return std::nullopt;
    return localize ? Bundle::main().localizedString(name) : name;
}

CLVFillet::CLVFillet(const PlistDictionary &immutablePropertyList) : immutablePropertyList_(immutablePropertyList)
{
    const PlistValue &type = immutablePropertyList.value(QString::fromLatin1(kFilletTypeKey));
    if (type.isString() && type.toString() == QStringLiteral("Chamfer"))
        type_ = static_cast<std::int32_t>(FilletType::Chamfer);
    const PlistValue &radius = immutablePropertyList.value(QString::fromLatin1(kFilletRadiusKey));
    if (!radius.isNone()) {
        const double value = plistDoubleValue(radius);
        // An infinite or NaN radius could match no other in targetsMatch, not even an equal one,
        // so the default 18 stays.
        if (std::isfinite(value))
            radius_ = value;
    }
    const PlistValue &circles = immutablePropertyList.value(QString::fromLatin1(kFilletAddCirclesKey));
    addCircles_ = circles.isString() && circles.toString() == QStringLiteral("YES");
}

CLVFillet CLVFillet::filletWithFillet(const CLVFillet &other)
{
    // The kept dictionary is not copied: CLVMutableFillet starts from this copy, and a dictionary
    // carried along would no longer fit once the values change.
    CLVFillet copy;
    copy.type_ = other.type_;
    copy.radius_ = other.radius_;
    copy.addCircles_ = other.addCircles_;
    return copy;
}

bool CLVFillet::targetsMatch(const CLVFillet &other) const
{
    // The tolerance does not chain: 18 matches 18.06 and 18.06 matches 18.12, but 18 does not
    // match 18.12.
    return typeid(*this) == typeid(other) && type_ == other.type_ && addCircles_ == other.addCircles_
           && std::abs(radius_ - other.radius_) < kFilletRadiusMatchTolerance;
}

PlistDictionary CLVFillet::propertyListRepresentation() const
{
    return immutablePropertyList_ ? *immutablePropertyList_ : builtPropertyList();
}

PlistDictionary CLVFillet::builtPropertyList() const
{
    PlistDictionary propertyList;
    // A type outside the enum writes no key, and so reads back as a fillet.
    if (const std::optional<QString> name = filletTypeName(type_, false))
        propertyList.insert(QString::fromLatin1(kFilletTypeKey), PlistValue::string(*name));
    // A fillet is kept among the recent ones, never in a drawing: at the default precision.
    propertyList.insert(QString::fromLatin1(kFilletRadiusKey),
                        PlistValue::string(compactNumberString(kDefaultArchivePrecision, radius_)));
    if (addCircles_)
        propertyList.insert(QString::fromLatin1(kFilletAddCirclesKey), PlistValue::string(QStringLiteral("YES")));
    return propertyList;
}

} // namespace velloran
