// A palette's fine scale: the units its length fields show, how many decimals a length, a
// percentage and an angle get, whether angles read in degrees or radians, and the lock that keeps
// the Fine Scale palette's copying away. Every palette owns one; the palette converts lengths
// between points and these units, the fine scale only holds the settings and the formatters.
//
// Changing units remembers the decimals last used with the units left and brings back those last
// used with the new units (unitsHistory); a process-wide history of the decimals the user picked
// per unit gives new fine scales their start. Neither history is stored.
//
// Main thread only; the process-wide history and allowed units are made on first use.
#pragma once

#include "foundation/CLVAngleFormat.h"
#include "foundation/CLVUnits.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velloran {

class CLVFineScale {
public:
    // The exclusive upper bound of a precision: the menus and the Fine Scale palette take 0 to 5.
    static constexpr std::int64_t kMaxPrecision = 6;

    // Millimetres when the locale measures in metric units, else points, with the default
    // precision of those units; percent precision 1; unlocked; all three kinds used.
    CLVFineScale();

    // Inches, millimetres, points.
    [[nodiscard]] static const std::vector<CLVUnits> &allowedUnitsFineScale();
    // The decimals last picked for the units in any palette; else inches 3, points 1, others 2.
    [[nodiscard]] static std::int64_t defaultPrecisionWithUnits(const CLVUnits &units);
    // Records into the process-wide history, one entry per unit.
    static void recordPrecision(std::int64_t precision, int unitsIndex);
    // A percent formatter with at most that many decimals.
    static void updatePercentFormatter(NumberFormatter &formatter, std::int64_t precision);

    [[nodiscard]] std::int64_t maxPrecision() const { return kMaxPrecision; }

    [[nodiscard]] const CLVUnits &unitsFineScale() const { return units_; }
    [[nodiscard]] CLVUnits &unitsFineScale() { return units_; }
    void setUnitsFineScale(const CLVUnits &units) { units_ = units; }
    // Switches units and precision through the history; the formatters are not synced.
    void changeUnitsFineScale(const CLVUnits &units);
    void recordGlobalPrecisionHistory() const { recordPrecision(precisionFineScale_, units_.units()); }

    // Setters only store; a caller that changes a precision calls syncFormatters afterwards.
    [[nodiscard]] std::int64_t precisionFineScale() const { return precisionFineScale_; }
    void setPrecisionFineScale(std::int64_t precision) { precisionFineScale_ = precision; }
    [[nodiscard]] std::int64_t precisionPercent() const { return precisionPercent_; }
    void setPrecisionPercent(std::int64_t precision) { precisionPercent_ = precision; }
    [[nodiscard]] bool lockedFineScale() const { return locked_; }
    void setLockedFineScale(bool locked) { locked_ = locked; }
    [[nodiscard]] bool precisionUsed() const { return precisionUsed_; }
    void setPrecisionUsed(bool used) { precisionUsed_ = used; }
    [[nodiscard]] bool percentUsed() const { return percentUsed_; }
    void setPercentUsed(bool used) { percentUsed_ = used; }
    [[nodiscard]] bool angleUsed() const { return angleUsed_; }
    void setAngleUsed(bool used) { angleUsed_ = used; }
    [[nodiscard]] const CLVAngleFormat &angleFormat() const { return angleFormat_; }
    [[nodiscard]] CLVAngleFormat &angleFormat() { return angleFormat_; }
    void setAngleFormat(const CLVAngleFormat &format) { angleFormat_ = format; }

    // Units left, each with the precision last in force with it; absent until the first change.
    using UnitsHistory = std::vector<std::pair<CLVUnits, std::int64_t>>;
    [[nodiscard]] const std::optional<UnitsHistory> &unitsHistory() const { return unitsHistory_; }
    void setUnitsHistory(std::optional<UnitsHistory> history) { unitsHistory_ = std::move(history); }

    [[nodiscard]] const NumberFormatter &precisionFormatter() const { return precisionFormatter_; }
    [[nodiscard]] const NumberFormatter &percentFormatter() const { return percentFormatter_; }
    [[nodiscard]] const NumberFormatter &angleFormatter() const { return angleFormat_.angleFormatter(); }
    void syncFormatters();

    // "UnitsFineScale", "PrecisionFineScale", "PrecisionPercent", "LockedFineScale",
    // "AngleFormat"; the used flags and the histories are not stored.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Key by key, absent keys left alone; an unknown unit name loads as inches. Ends synced.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    // The settings, flags and histories; the formatters follow from them.
    friend bool operator==(const CLVFineScale &a, const CLVFineScale &b)
    {
        return a.units_ == b.units_ && a.precisionFineScale_ == b.precisionFineScale_ &&
               a.precisionPercent_ == b.precisionPercent_ && a.locked_ == b.locked_ &&
               a.precisionUsed_ == b.precisionUsed_ && a.percentUsed_ == b.percentUsed_ &&
               a.angleUsed_ == b.angleUsed_ && a.angleFormat_ == b.angleFormat_ && a.unitsHistory_ == b.unitsHistory_;
    }

private:
    CLVUnits units_;
    std::int64_t precisionFineScale_ = 1;
    std::int64_t precisionPercent_ = 1;
    bool locked_ = false;
    bool precisionUsed_ = true;
    bool percentUsed_ = true;
    bool angleUsed_ = true;
    CLVAngleFormat angleFormat_;
    NumberFormatter percentFormatter_;
    NumberFormatter precisionFormatter_;
    std::optional<UnitsHistory> unitsHistory_;
};

} // namespace velloran
