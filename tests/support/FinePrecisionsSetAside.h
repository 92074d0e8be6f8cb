// Sets aside the decimals the user last picked per unit, which every new fine scale starts from:
// while the object lives each allowed unit starts from its factory decimals (inches 3,
// millimetres 2, points 1); when it goes each unit gets back the decimals it answered before.
#pragma once

#include "model/document/CLVFineScale.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace velloran::test {

class FinePrecisionsSetAside {
public:
    FinePrecisionsSetAside()
    {
        for (const CLVUnits &units : CLVFineScale::allowedUnitsFineScale())
            found_.emplace_back(units.units(), CLVFineScale::defaultPrecisionWithUnits(units));
        CLVFineScale::recordPrecision(3, kUnitsInches);
        CLVFineScale::recordPrecision(2, kUnitsMillimeters);
        CLVFineScale::recordPrecision(1, kUnitsPoints);
    }
    ~FinePrecisionsSetAside()
    {
        for (const auto &[units, precision] : found_)
            CLVFineScale::recordPrecision(precision, units);
    }
    FinePrecisionsSetAside(const FinePrecisionsSetAside &) = delete;
    FinePrecisionsSetAside &operator=(const FinePrecisionsSetAside &) = delete;

private:
    std::vector<std::pair<int, std::int64_t>> found_;
};

} // namespace velloran::test
