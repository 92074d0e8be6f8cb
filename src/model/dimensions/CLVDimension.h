// The measurement-text formatter: writes a measured value in a number form (decimal, fractions,
// feet and inches, yards and feet, an alternate unit, degrees-minutes-seconds...), with a
// precision, a leading-zero rule and a units naming, through the drawing scale of the layer the
// value belongs to. The display details write every number the program shows with four of these;
// the dimension annotations grow from this class.
//
// The writers never change the scale they are given: the forms that write in another unit
// (alternate, inches, fraction inches, cm) pass that unit down instead. Main thread only: the
// localised words are looked up as they are written.
#pragma once

#include "foundation/CLVUnits.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

class CLVLayer;
class CLVReportInfo;
class CLVScale;

enum CLVDimensionUnits : std::int32_t {
    kDimensionUnitsNothing = 432,
    kDimensionUnitsFullUnits = 433,
    kDimensionUnitsAbbreviate = 434,
    kDimensionUnitsPunctuation = 435,
};

enum CLVDimensionForm : std::int32_t {
    kDimensionFormNothing = 0,
    kDimensionFormDecimal = 1,
    kDimensionFormFractions = 2,
    kDimensionFormFeetInches = 3,
    kDimensionFormFractionFeetInches = 4,
    kDimensionFormYardsFeet = 5,
    kDimensionFormAlternate = 6,
    kDimensionFormDegMinSec = 7,
    kDimensionFormInches = 8,
    kDimensionFormFractionInches = 9,
    kDimensionFormCm = 10,
};

// Area forms 0 ("Natural": the square of the drawing's unit) to 16.
inline constexpr std::int32_t kDimensionAreaFormNatural = 0;
inline constexpr std::int32_t kDimensionAreaFormLast = 16;
// Precision codes: 0 to 14 decimals, then 15 "1/2" to 20 "1/64".
inline constexpr std::int64_t kDimensionPrecisionCodeLast = 20;
// The finest fraction the fraction forms write: 1/2^6.
inline constexpr std::int64_t kDimensionFinestFractionExponent = 6;

// One item of a pop-up as the enabling operations see it; the widgets copy the flags back.
struct DimensionPopupItem {
    QString title;
    bool enabled = true;
};

class CLVDimension {
public:
    // Units Nothing, Decimal, area Natural, precision 3, leading zero.
    CLVDimension() = default;

    [[nodiscard]] std::int32_t dimensionUnits() const { return units_; }
    void setDimensionUnits(std::int32_t units) { units_ = units; }
    [[nodiscard]] std::int32_t dimensionForm() const { return form_; }
    void setDimensionForm(std::int32_t form) { form_ = form; }
    // Decimals for the decimal forms; the exponent p of the finest fraction 1/2^p for the
    // fraction forms.
    [[nodiscard]] std::int64_t dimensionPrecision() const { return precision_; }
    void setDimensionPrecision(std::int64_t precision) { precision_ = precision; }
    [[nodiscard]] std::int32_t dimensionAreaForm() const { return areaForm_; }
    void setDimensionAreaForm(std::int32_t form) { areaForm_ = form; }
    // Whether values below one are written with their "0" before the point or fraction.
    [[nodiscard]] bool leadingZero() const { return leadingZero_; }
    void setLeadingZero(bool flag) { leadingZero_ = flag; }

    // --- writing --------------------------------------------------------------------------------
    // The texts of several reports joined by single spaces; "" for the form Nothing, the
    // localised "NA" when there is nothing to write.
    [[nodiscard]] QString dimensionForReportInfos(const std::vector<CLVReportInfo> &reports, const CLVLayer &layer) const;
    // One report's value converted through the layer (positions from the scale's origin, areas
    // by the area form) and written with the report's prefix and suffix.
    [[nodiscard]] std::optional<QString> stringForReportInfo(const CLVReportInfo &report, const CLVLayer &layer) const;
    // A value in the scale's units in this form; the localised "???" where no writer can.
    [[nodiscard]] QString dimStringForValue(double value, const CLVScale &scale, const CLVReportInfo &report) const;

    // The writers of the forms, each with the value in the scale's units.
    [[nodiscard]] QString dimDecimalStringForValue(double value, const CLVScale &scale, const CLVReportInfo &report) const;
    [[nodiscard]] std::optional<QString> dimFractionStringForValue(double value, const CLVScale &scale,
                                                                   const CLVReportInfo &report, bool appendUnits) const;
    [[nodiscard]] QString dimFeetInchesStringForValue(double value, const CLVScale &scale, const CLVReportInfo &report) const;
    [[nodiscard]] QString dimFeetInchesFractionStringForValue(double value, const CLVScale &scale,
                                                              const CLVReportInfo &report) const;
    [[nodiscard]] QString dimYardsFeetStringForValue(double value, const CLVScale &scale, const CLVReportInfo &report) const;
    [[nodiscard]] QString dimAlternateStringForValue(double value, const CLVScale &scale, const CLVReportInfo &report) const;
    [[nodiscard]] std::optional<QString> dimDegMinSecStringForValue(double value, const CLVScale &scale,
                                                                    const CLVReportInfo &report) const;
    // The unit text appended to a number; none for no units or a slope.
    [[nodiscard]] std::optional<QString> unitsStringForScale(const CLVScale &scale, const CLVReportInfo &report) const;
    // "%.Nf" for 0 to 12 decimals, "%.2f" for any other precision.
    [[nodiscard]] QString dimFormatStr() const;

    // --- names ----------------------------------------------------------------------------------
    // Unlocalised names unless localize; empty for a code without a name.
    [[nodiscard]] static QString dimensionUnitsName(std::int32_t units, bool localize);
    [[nodiscard]] static std::int32_t dimensionUnitsFromString(const QString &name, bool localize); // unknown: 432
    [[nodiscard]] static QString dimensionFormName(std::int32_t form, bool localize);
    [[nodiscard]] static std::int32_t dimensionFormFromString(const QString &name, bool localize); // unknown: 1
    [[nodiscard]] static QString dimensionAreaFormName(std::int32_t form, bool localize);
    [[nodiscard]] static std::int32_t dimensionAreaFormFromString(const QString &name, bool localize); // unknown: 0
    // Localised, in menu order: Nothing, Abbreviate, Punctuation, Full Units.
    [[nodiscard]] static const QStringList &dimensionUnitsNameStrings();
    // Localised, in menu order: Decimal, -(alternate), Fractions, Feet-Inches, Inches, cm,
    // Fraction ft-in, fraction Inches, Yards-Feet, Deg-Min-Sec, Nothing.
    [[nodiscard]] static const QStringList &dimensionFormNameStrings();
    // Localised, in code order.
    [[nodiscard]] static const QStringList &dimensionAreaFormNameStrings();
    // The precision pop-ups' titles: codes 0 to 12, and codes 0 and 15 to 20.
    [[nodiscard]] static const QStringList &decimalDimensionPrecisionNameStrings();
    [[nodiscard]] static const QStringList &fractionDimensionPrecisionNameStrings();
    // The title of a precision code 0 to 20; empty for any other.
    [[nodiscard]] static QString dimensionPrecisionName(std::int64_t code);
    // The code of a title, 0 when none has it.
    [[nodiscard]] static std::int64_t dimensionPrecisionFromString(const QString &title);
    // A stored precision as the pop-up's code, and back, by form.
    [[nodiscard]] static std::int64_t dimensionPrecision(std::int64_t precision, std::int32_t form);
    [[nodiscard]] static std::int64_t dimensionPrecisionInt(std::int64_t code, std::int32_t form);
    [[nodiscard]] static bool isFractionForm(std::int32_t form);

    // --- enabling the pop-ups' items (matched by localised title) ---------------------------------
    static void enableAnglesDimensionUnitsPopup(std::vector<DimensionPopupItem> &items);
    static void enableEnglishDimensionUnitsPopup(std::vector<DimensionPopupItem> &items);
    static void enableMetricDimensionUnitsPopup(std::vector<DimensionPopupItem> &items);
    static void enableDimensionUnitsPopup(std::vector<DimensionPopupItem> &items, const CLVUnits &units);
    static void enableAnglesDimensionFormPopup(std::vector<DimensionPopupItem> &items);
    static void enableEnglishDimensionFormPopup(std::vector<DimensionPopupItem> &items);
    static void enableMetricDimensionFormPopup(std::vector<DimensionPopupItem> &items);
    static void enableDimensionFormPopup(std::vector<DimensionPopupItem> &items, const CLVUnits &units);

private:
    // The writers below take the unit the value is in, so that the forms writing in another unit
    // need not change the caller's scale.
    [[nodiscard]] QString decimalText(double value, int unit, const CLVReportInfo &report) const;
    [[nodiscard]] std::optional<QString> fractionText(double value, int unit, const CLVReportInfo &report,
                                                      bool appendUnits) const;
    [[nodiscard]] std::optional<QString> unitsText(int unit, const CLVReportInfo &report) const;
    [[nodiscard]] QString convertedDecimalText(double value, int fromUnit, int toUnit, const CLVReportInfo &report) const;

    std::int32_t units_ = kDimensionUnitsNothing;
    std::int32_t form_ = kDimensionFormDecimal;
    std::int64_t precision_ = 3;
    std::int32_t areaForm_ = kDimensionAreaFormNatural;
    bool leadingZero_ = true;
};

} // namespace velloran
