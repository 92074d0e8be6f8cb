// The stored form of a drawing scale, as layers keep it under "FullLayerScale" and the user
// defaults under "Scale.Calvorn".
#include "model/layer/CLVScale.h"

#include "model/archive/CLVPrintInfoStoredValues_p.h"

#include <cmath>

namespace velloran {

namespace {

const QString kScaleOriginX = QStringLiteral("ScaleOriginX");
const QString kScaleOriginY = QStringLiteral("ScaleOriginY");
const QString kScaleScale = QStringLiteral("ScaleScale");
const QString kScaleUnits = QStringLiteral("ScaleUnits");
const QString kScalePlusToRight = QStringLiteral("ScalePlusToRight");
const QString kScalePlusDown = QStringLiteral("ScalePlusDown");
const QString kScaleArchivePrecision = QStringLiteral("ArchivePrecision");
// Older files wrote the precision under this name; a file with both takes "ArchivePrecision".
const QString kScaleArchivePosition = QStringLiteral("ArchivePosition");
const QString kScaleUnitsFrom = QStringLiteral("ScaleUnitsFrom");
// Ends in the digit zero, as files have always spelled it.
const QString kScaleUnitsTo = QStringLiteral("ScaleUnitsT0");
const QString kScaleUserFromValue = QStringLiteral("ScaleUserFromValue");
const QString kScaleUserToValue = QStringLiteral("ScaleUserToValue");

// User values at or below this are "none" and are not written.
constexpr double kScaleUserValueThreshold = 0.0001;

QString storedUnitName(const CLVUnits &units)
{
    return CLVUnits::unitNameFromIndex(units.units(), false);
}

void insertOptionalUnits(PlistDictionary &dictionary, const QString &key, const std::optional<CLVUnits> &units)
{
    if (units && units->units() != kUnitsNoUnit)
        dictionary.insert(key, PlistValue::string(storedUnitName(*units)));
}

} // namespace

PlistDictionary CLVScale::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    dictionary.insert(kScaleOriginX, storedNumber(origin_.x));
    dictionary.insert(kScaleOriginY, storedNumber(origin_.y));
    dictionary.insert(kScaleScale, storedNumber(scaleScale_));
    dictionary.insert(kScaleUnits, PlistValue::string(storedUnitName(units_)));
    dictionary.insert(kScalePlusToRight, storedFlag(plusToRight_));
    dictionary.insert(kScalePlusDown, storedFlag(plusDown_));
    dictionary.insert(kScaleArchivePrecision, storedInteger(archivePrecision_));
    insertOptionalUnits(dictionary, kScaleUnitsFrom, unitsFrom_);
    insertOptionalUnits(dictionary, kScaleUnitsTo, unitsTo_);
    if (userFromValue_ > kScaleUserValueThreshold)
        dictionary.insert(kScaleUserFromValue, storedNumber(userFromValue_));
    if (userToValue_ > kScaleUserValueThreshold)
        dictionary.insert(kScaleUserToValue, storedNumber(userToValue_));
    return dictionary;
}

void CLVScale::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    for (const QString &key : {kScaleArchivePosition, kScaleArchivePrecision}) {
        const std::optional<std::int64_t> digits = storedIntegerValue(dictionary, key);
        // Zero digits would write every number as an integer; huge counts mean a damaged file.
        if (digits && *digits >= 1 && *digits <= kMaximumArchivePrecision)
            archivePrecision_ = static_cast<std::uint32_t>(*digits);
    }
    if (dictionary.contains(kScaleUnits))
        units_.setUnits(CLVUnits::unitsIndexFromString(dictionary.value(kScaleUnits).toString(), false));
    if (const std::optional<double> scale = storedNumberValue(dictionary, kScaleScale)) {
        if (*scale >= kMinimumScaleScale && *scale <= kMaximumScaleScale)
            scaleScale_ = *scale;
    }
    const Point origin{storedNumberValue(dictionary, kScaleOriginX).value_or(0),
                       storedNumberValue(dictionary, kScaleOriginY).value_or(0)};
    if (const std::optional<bool> flag = storedFlagValue(dictionary, kScalePlusToRight))
        plusToRight_ = *flag;
    if (const std::optional<bool> flag = storedFlagValue(dictionary, kScalePlusDown))
        plusDown_ = *flag;
    userFromValue_ = storedNumberValue(dictionary, kScaleUserFromValue).value_or(0);
    userToValue_ = storedNumberValue(dictionary, kScaleUserToValue).value_or(0);
    origin_ = origin;
}

} // namespace velloran
