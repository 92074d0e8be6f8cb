// How one kind of value (lengths, angles, percentages, the help tip) is shown: the formatter's
// units naming, number form and precision, and the alignment of the field that shows it. Part of
// the display details (CLVDisplayDetails.h); a plain value, copied by assignment.
#pragma once

#include "model/dimensions/CLVDimension.h"
#include "platform/PropertyList.h"

#include <cstdint>

namespace velloran {

class CLVUnits;

inline constexpr char kUnitsDisplaySpecKey[] = "UnitsDisplaySpec";
inline constexpr char kFormDisplaySpecKey[] = "FormDisplaySpec";
inline constexpr char kPrecisionDisplaySpecKey[] = "PrecisionDisplaySpec";
inline constexpr char kTextAlignDisplaySpecKey[] = "TextAlignDisplaySpec";
// A dictionary carrying this key was written by an old example table: its alignment is not read.
inline constexpr char kExampleValueDisplaySpecKey[] = "ExampleValueDisplaySpec";

class CLVDisplaySpec {
public:
    // Units Nothing, Decimal, three decimals, left aligned.
    CLVDisplaySpec() = default;
    CLVDisplaySpec(std::int32_t units, std::int32_t form, std::int64_t precision)
        : units_(units), form_(form), precision_(precision)
    {
    }

    [[nodiscard]] std::int32_t unitsDisplaySpec() const { return units_; }
    void setUnitsDisplaySpec(std::int32_t units) { units_ = units; }
    [[nodiscard]] std::int32_t formDisplaySpec() const { return form_; }
    void setFormDisplaySpec(std::int32_t form) { form_ = form; }
    // Decimals, or the fraction exponent for the fraction forms (CLVDimension.h).
    [[nodiscard]] std::int64_t precisionDisplaySpec() const { return precision_; }
    void setPrecisionDisplaySpec(std::int64_t precision) { precision_ = precision; }
    // 0 left, 1 right, 2 centre, 3 justified, 4 natural.
    [[nodiscard]] std::int64_t textAlignDisplaySpec() const { return textAlign_; }
    void setTextAlignDisplaySpec(std::int64_t alignment) { textAlign_ = alignment; }

    // Forms that only make sense in feet or inches (fraction ft-in, yards-feet, fraction inches)
    // become Decimal in any other unit.
    void makeConsistentWithUnits(const CLVUnits &units);

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // In place; each key only when present. Unknown names give Nothing, Decimal and left; a
    // precision is kept within the formatter's codes, 0 to 20.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    friend bool operator==(const CLVDisplaySpec &, const CLVDisplaySpec &) = default;

private:
    std::int32_t units_ = kDimensionUnitsNothing;
    std::int32_t form_ = kDimensionFormDecimal;
    std::int64_t precision_ = 3;
    std::int64_t textAlign_ = 0;
};

} // namespace velloran
