// The display details of a drawing: how it shows numbers to the user. Four display specs
// (lengths and positions, angles, the help tip that repeats a value in a second form in the tool
// tip, percentages and ratios), an angle format, a percent format and an area form. The document
// owns one (stored under "CLVDisplayGraphicDetails"); the application keeps a copy of the last
// one changed, which new drawings copy.
//
// The texts come from four measurement-text formatters loaded from the specs. They are a cache:
// never copied or stored, rebuilt by loadDisplayDimensions after any spec or format changes.
// Main thread only (the reports switch the angle format while they write).
#pragma once

#include "foundation/CLVAngleFormat.h"
#include "foundation/CLVPercentFormat.h"
#include "model/properties/CLVDisplaySpec.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class CLVLayer;
class CLVScale;
class CLVUnits;

inline constexpr char kAreaFormDisplayDetailsKey[] = "AreaForm";
inline constexpr char kLengthsDisplaySpecKey[] = "LengthsDisplaySpec";
inline constexpr char kAnglesDisplaySpecKey[] = "AnglesDisplaySpec";
inline constexpr char kHelpTipDisplaySpecKey[] = "HelpTipDisplaySpec";
inline constexpr char kPercentDisplaySpecKey[] = "PercentDisplaySpec";
inline constexpr char kPercentFormatDisplayDetailsKey[] = "PercentFormatDisplayDetails";
inline constexpr char kAngleFormatDisplayDetailsKey[] = "AngleFormatDisplayDetails";
inline constexpr char kInspectingSpecIndexKey[] = "InspectingSpecIndex";

// The pages of the display settings: lengths, percents, angles, help tips.
inline constexpr std::int64_t kInspectingSpecLast = 3;

// What a report fills in a field that shows a value; the widgets copy it onto their line edit.
struct DisplayReportField {
    QString stringValue;
    QString toolTip;
    std::int64_t alignment = 0;
};

class CLVDisplayDetails {
public:
    // The factory values: lengths Nothing/Decimal/2, angles Punctuation/Decimal/2, help tip
    // Abbreviate/Decimal/3, percents Punctuation/Decimal/1; degrees counter-clockwise from the
    // right with one decimal, percent with one decimal.
    CLVDisplayDetails();
    ~CLVDisplayDetails();
    // Copies the specs, the formats, the area form and the page; never the formatters.
    CLVDisplayDetails(const CLVDisplayDetails &other);
    CLVDisplayDetails &operator=(const CLVDisplayDetails &other);

    [[nodiscard]] const CLVDisplaySpec &lengthsDisplaySpec() const { return lengths_; }
    [[nodiscard]] CLVDisplaySpec &lengthsDisplaySpec() { return lengths_; }
    void setLengthsDisplaySpec(const CLVDisplaySpec &spec) { lengths_ = spec; }
    [[nodiscard]] const CLVDisplaySpec &anglesDisplaySpec() const { return angles_; }
    [[nodiscard]] CLVDisplaySpec &anglesDisplaySpec() { return angles_; }
    void setAnglesDisplaySpec(const CLVDisplaySpec &spec) { angles_ = spec; }
    [[nodiscard]] const CLVDisplaySpec &helpTipDisplaySpec() const { return helpTip_; }
    [[nodiscard]] CLVDisplaySpec &helpTipDisplaySpec() { return helpTip_; }
    void setHelpTipDisplaySpec(const CLVDisplaySpec &spec) { helpTip_ = spec; }
    [[nodiscard]] const CLVDisplaySpec &percentDisplaySpec() const { return percent_; }
    [[nodiscard]] CLVDisplaySpec &percentDisplaySpec() { return percent_; }
    void setPercentDisplaySpec(const CLVDisplaySpec &spec) { percent_ = spec; }
    [[nodiscard]] const CLVAngleFormat &angleFormat() const { return angleFormat_; }
    [[nodiscard]] CLVAngleFormat &angleFormat() { return angleFormat_; }
    void setAngleFormat(const CLVAngleFormat &format) { angleFormat_ = format; }
    [[nodiscard]] const CLVPercentFormat &percentFormat() const { return percentFormat_; }
    [[nodiscard]] CLVPercentFormat &percentFormat() { return percentFormat_; }
    void setPercentFormat(const CLVPercentFormat &format) { percentFormat_ = format; }
    [[nodiscard]] std::int32_t dimensionAreaFormDisplayDetails() const { return areaForm_; }
    void setDimensionAreaFormDisplayDetails(std::int32_t form) { areaForm_ = form; }
    [[nodiscard]] std::int64_t inspectingSpecIndex() const { return inspectingSpecIndex_; }
    void setInspectingSpecIndex(std::int64_t index) { inspectingSpecIndex_ = index; }

    // The lengths spec only; the document calls it with the units of the active layer's scale.
    void makeConsistentWithUnits(const CLVUnits &units) { lengths_.makeConsistentWithUnits(units); }

    // Makes the formatters when missing and loads them from the specs.
    void loadDisplayDimensions();
    // Loads them only when they do not exist yet.
    void checkLoadDisplayDimensions();
    [[nodiscard]] bool hasDisplayDimensions() const { return formatters_ != nullptr; }

    // --- texts of values (the formatters are loaded first when missing) ---
    // A native length in the layer's (or scale's) units in the lengths form.
    [[nodiscard]] QString length(double nativeLength, const CLVLayer &layer);
    [[nodiscard]] QString returnLength(double nativeLength, const CLVScale &scale);
    // A canvas position measured from the layer scale's origin along its axes.
    [[nodiscard]] QString across(double x, const CLVLayer &layer);
    [[nodiscard]] QString down(double y, const CLVLayer &layer);
    // An angle in radians in the angle format's form; none for a form neither degrees nor radians.
    [[nodiscard]] std::optional<QString> angle(double radians, const CLVLayer &layer);

    // --- filling a field: text, tool tip in the help-tip form, alignment; a null field does nothing ---
    // These three also do nothing before loadDisplayDimensions.
    void reportLength(DisplayReportField *field, double nativeLength, const CLVLayer &layer);
    void reportXLength(DisplayReportField *field, double nativeLength, const CLVLayer &layer);
    void reportYLength(DisplayReportField *field, double nativeLength, const CLVLayer &layer);
    void reportAcross(DisplayReportField *field, double x, const CLVLayer &layer);
    void reportDown(DisplayReportField *field, double y, const CLVLayer &layer);
    void reportLength(DisplayReportField *field, double nativeLength, const CLVScale &scale);
    void reportAngle(DisplayReportField *field, double radians, const CLVLayer &layer);
    void reportRatio(DisplayReportField *field, double ratio, const CLVLayer &layer);

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // In place, each key only when present; unknown names fall back to the defaults, a page
    // outside 0 to 3 reads as 0. The formatters are not reloaded: the caller loads them.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    // Equal settings (the formatters are not compared).
    friend bool operator==(const CLVDisplayDetails &a, const CLVDisplayDetails &b);

private:
    struct Formatters;
    void reportDocLength(DisplayReportField *field, double docLength, const CLVScale &scale);
    [[nodiscard]] QString displayText(double docLength, const CLVScale &scale);

    CLVDisplaySpec lengths_{kDimensionUnitsNothing, kDimensionFormDecimal, 2};
    CLVDisplaySpec angles_{kDimensionUnitsPunctuation, kDimensionFormDecimal, 2};
    CLVDisplaySpec helpTip_{kDimensionUnitsAbbreviate, kDimensionFormDecimal, 3};
    CLVDisplaySpec percent_{kDimensionUnitsPunctuation, kDimensionFormDecimal, 1};
    std::int32_t areaForm_ = kDimensionAreaFormNatural;
    std::int64_t inspectingSpecIndex_ = 0;
    CLVAngleFormat angleFormat_;
    CLVPercentFormat percentFormat_;
    std::unique_ptr<Formatters> formatters_;
};

} // namespace velloran
