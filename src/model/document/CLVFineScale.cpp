/*
 * Holds the decimals and units settings of a palette and derives from them the formatters that
 * fields print with. The settings are the source of truth and syncFormatters() rebuilds the
 * formatters from them; the constructor and loading finish with it, while a change of units leaves
 * it to the caller. Precision for a unit is looked up first in the object's own history of units
 * it has left, then in the history shared by the process, and last in fixed defaults. The property
 * list carries the settings only.
 */
#include "model/document/CLVFineScale.h"

#include "foundation/FormattedNumber.h"
#include "foundation/NumericEntry.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"
#include "model/page/PaperCatalogue.h"

#include <algorithm>

namespace velloran {

namespace {

// These strings are the stored format: a renamed key would be passed over on loading as absent,
// and the setting would silently keep its present value.
const QString kUnitsFineScaleKey = QStringLiteral("UnitsFineScale");
const QString kPrecisionFineScaleKey = QStringLiteral("PrecisionFineScale");
const QString kPrecisionPercentKey = QStringLiteral("PrecisionPercent");
const QString kLockedFineScaleKey = QStringLiteral("LockedFineScale");
const QString kAngleFormatKey = QStringLiteral("AngleFormat");

// The decimals the user last picked per unit, shared by every palette.
std::vector<std::pair<int, std::int64_t>> &fineScaleGlobalPrecisionHistory()
{
    // Returned by reference, so that recordPrecision() changes the same list that
    // defaultPrecisionWithUnits() reads. Nothing locks it.
    static std::vector<std::pair<int, std::int64_t>> history;
    return history;
}

} // namespace

// The precision is worked out from units_, so units_ must stay declared before precisionFineScale_
// in the class: members are initialised in order of declaration, not in the order written here.
CLVFineScale::CLVFineScale()
    : units_(usesMetricSystem() ? CLVUnits::mm() : CLVUnits::points())
    , precisionFineScale_(defaultPrecisionWithUnits(units_))
{
    syncFormatters();
}

const std::vector<CLVUnits> &CLVFineScale::allowedUnitsFineScale()
{
    static const std::vector<CLVUnits> units{CLVUnits::inches(), CLVUnits::mm(), CLVUnits::points()};
    return units;
}

std::int64_t CLVFineScale::defaultPrecisionWithUnits(const CLVUnits &units)
{
    // A recorded pick wins over the fixed defaults: once 4 has been recorded for inches, a new
    // fine scale in inches starts with 4 instead of 3.
    for (const auto &[index, precision] : fineScaleGlobalPrecisionHistory()) {
        if (index == units.units())
            return precision;
    }
    if (units.units() == kUnitsInches)
        return 3;
    return units.units() == kUnitsPoints ? 1 : 2;
}

void CLVFineScale::recordPrecision(std::int64_t precision, int unitsIndex)
{
    auto &history = fineScaleGlobalPrecisionHistory();
    const auto found = std::find_if(history.begin(), history.end(), [unitsIndex](const auto &entry) {
        return entry.first == unitsIndex;
    });
    if (found != history.end())
        found->second = precision;
    else
        history.emplace_back(unitsIndex, precision);
}

void CLVFineScale::updatePercentFormatter(NumberFormatter &formatter, std::int64_t precision)
{
    // The count is clamped because it becomes the length of a string of # signs. A precision that
    // comes through as 2 gives "#0.##%", which shows 0 to 2 decimals; 0 gives "#0%", with no
    // separator left hanging.
    const int decimals = std::clamp(formatterPrecision(precision), 0, 15);
    formatter.usesGroupingSeparator = false;
    formatter.format = decimals > 0 ? QStringLiteral("#0.%1%").arg(QString(decimals, QLatin1Char('#'))) : QStringLiteral("#0%");
    formatter.decimalSeparator = localeDecimalSeparator();
}

void CLVFineScale::changeUnitsFineScale(const CLVUnits &units)
{
    // Both former values are copied before anything is assigned, since they are what the history
    // must record. Example with no shared picks: from mm with 2 decimals to inches gives 3 and
    // remembers mm 2; if the user then sets 4 and returns to mm, 2 comes back and inches 4 is
    // remembered.
    const CLVUnits former = units_;
    const std::int64_t formerPrecision = precisionFineScale_;
    if (!unitsHistory_) {
        unitsHistory_ = UnitsHistory{{former, formerPrecision}};
        units_ = units;
        precisionFineScale_ = defaultPrecisionWithUnits(units);
        return;
    }
    UnitsHistory &history = *unitsHistory_;
    const auto remembered = std::find_if(history.begin(), history.end(), [&units](const auto &entry) {
        return entry.first.units() == units.units();
    });
    precisionFineScale_ = remembered != history.end() ? remembered->second : defaultPrecisionWithUnits(units);
    units_ = units;
    const auto left = std::find_if(history.begin(), history.end(), [&former](const auto &entry) {
        return entry.first.units() == former.units();
    });
    // Overwriting the entry keeps one per unit, so the lookup above, which takes the first match,
    // finds the latest precision.
    if (left != history.end())
        left->second = formerPrecision;
    else
        history.emplace_back(CLVUnits::unitsFromIndex(former.units()), formerPrecision);
}

void CLVFineScale::syncFormatters()
{
    CLVUnits::updateFormatter(precisionFormatter_, formatterPrecision(precisionFineScale_));
    updatePercentFormatter(percentFormatter_, precisionPercent_);
    angleFormat_.syncFormatters();
}

PlistDictionary CLVFineScale::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    // Units are stored by name, not by index; loading passes the same false flag to read that name
    // back.
    dictionary.insert(kUnitsFineScaleKey, PlistValue::string(CLVUnits::unitNameFromIndex(units_.units(), false)));
    dictionary.insert(kPrecisionFineScaleKey, storedInteger(precisionFineScale_));
    dictionary.insert(kPrecisionPercentKey, storedInteger(precisionPercent_));
    dictionary.insert(kLockedFineScaleKey, storedFlag(locked_));
    dictionary.insert(kAngleFormatKey, PlistValue(angleFormat_.propertyListRepresentation()));
    return dictionary;
}

void CLVFineScale::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    if (const auto name = storedStringValue(dictionary, kUnitsFineScaleKey))
        units_.setUnits(CLVUnits::unitsIndexFromString(*name, false));
    // A stored count of decimals beyond what a formatter can show (negative, or huge from a
    // damaged file) is brought into 0 to 9, so it is neither used nor written back.
    if (const auto precision = storedIntegerValue(dictionary, kPrecisionFineScaleKey))
        precisionFineScale_ = std::clamp<std::int64_t>(*precision, 0, 9);
    if (const auto precision = storedIntegerValue(dictionary, kPrecisionPercentKey))
        precisionPercent_ = std::clamp<std::int64_t>(*precision, 0, 9);
    if (const auto locked = storedFlagValue(dictionary, kLockedFineScaleKey))
        locked_ = *locked;
    // Without this check a missing key would hand the angle format an empty dictionary rather than
    // leave it out of the loading.
    if (dictionary.contains(kAngleFormatKey))
        angleFormat_.loadPropertyListRepresentation(dictionary.value(kAngleFormatKey).toDictionary());
    syncFormatters();
}

} // namespace velloran
