/*
 * Writes lengths, angles and ratios as text, with tool tips and alignment, from a set of display
 * specs and formats. The specs are the settings; formatters_ is a cache of dimensions made from
 * them, plus one report object that the calls share and set before use. Screen positions become
 * native positions, native lengths become document lengths through a layer or scale, and only then
 * is text made. After a spec changes, loadDisplayDimensions must run for length and ratio texts to
 * follow; angle reloads its own spec.
 */
#include "model/properties/CLVDisplayDetails.h"

#include "model/graphic/MeasurementReport.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

constexpr std::int64_t kToolTipExtraAngleDecimals = 2;
// Above this the radians tool tip gets no extra decimals: 4 becomes 6, while 5 stays 5.
constexpr std::int64_t kMostAngleDecimalsForExtra = 4;

// The spec's alignment is not copied; the report methods read it from the spec itself.
void loadDimension(CLVDimension &dimension, const CLVDisplaySpec &spec)
{
    dimension.setDimensionUnits(spec.unitsDisplaySpec());
    dimension.setDimensionForm(spec.formDisplaySpec());
    dimension.setDimensionPrecision(spec.precisionDisplaySpec());
}

// Null for an entry that is missing or not a dictionary, so the loader can skip both alike. Use
// the pointer only while the dictionary lives.
const PlistDictionary *storedDictionary(const PlistDictionary &dictionary, const char *key)
{
    const PlistValue &value = dictionary.value(QString::fromLatin1(key));
    return value.isDictionary() ? &value.toDictionary() : nullptr;
}

} // namespace

// The cache the texts are written with, made by the first loadDisplayDimensions.
struct CLVDisplayDetails::Formatters {
    CLVDimension display;
    CLVDimension angle;
    CLVDimension percent;
    CLVDimension helpTip;
    // Shared by all the texts. Each use sets the report kind first, because the previous call may
    // have left it on degrees or radians.
    CLVReportInfo report = CLVReportInfo::reportWithDimensionReport(kReportLength, 0);
};

CLVDisplayDetails::CLVDisplayDetails()
{
    // A percent format of its own starts as a ratio; the details show percentages.
    percentFormat_.setPercentForm(kPercentFormPercent);
    percentFormat_.setPrecisionPercent(1);
    percentFormat_.syncFormatters();
}
// Defined here, where Formatters is a complete type, because destroying the owned cache needs
// that.
CLVDisplayDetails::~CLVDisplayDetails() = default;

// The cache is not copied: a copy starts without formatters and builds its own. Until then the
// layer-based length reports leave their fields alone.
CLVDisplayDetails::CLVDisplayDetails(const CLVDisplayDetails &other)
    : lengths_(other.lengths_), angles_(other.angles_), helpTip_(other.helpTip_), percent_(other.percent_),
      areaForm_(other.areaForm_), inspectingSpecIndex_(other.inspectingSpecIndex_),
      angleFormat_(other.angleFormat_), percentFormat_(other.percentFormat_)
{
}

CLVDisplayDetails &CLVDisplayDetails::operator=(const CLVDisplayDetails &other)
{
    // Without this check, assigning an object to itself would throw away its cache.
    if (this == &other)
        return *this;
    lengths_ = other.lengths_;
    angles_ = other.angles_;
    helpTip_ = other.helpTip_;
    percent_ = other.percent_;
    areaForm_ = other.areaForm_;
    inspectingSpecIndex_ = other.inspectingSpecIndex_;
    angleFormat_ = other.angleFormat_;
    percentFormat_ = other.percentFormat_;
    // The formatters written with the old settings would be stale.
    formatters_.reset();
    return *this;
}

// The cache is left out, being derived from the settings compared here. A new setting has to be
// added here as well as to both copy operations and the property list methods.
bool operator==(const CLVDisplayDetails &a, const CLVDisplayDetails &b)
{
    return a.lengths_ == b.lengths_ && a.angles_ == b.angles_ && a.helpTip_ == b.helpTip_ &&
           a.percent_ == b.percent_ && a.areaForm_ == b.areaForm_ &&
           a.inspectingSpecIndex_ == b.inspectingSpecIndex_ && a.angleFormat_ == b.angleFormat_ &&
           a.percentFormat_ == b.percentFormat_;
}

// Refills existing formatters or makes them the first time. This is the call that brings changed
// specs into the cache, since checkLoadDisplayDimensions does nothing once a cache exists.
void CLVDisplayDetails::loadDisplayDimensions()
{
    if (!formatters_)
        formatters_ = std::make_unique<Formatters>();
    loadDimension(formatters_->display, lengths_);
    loadDimension(formatters_->angle, angles_);
    loadDimension(formatters_->helpTip, helpTip_);
    // This also copies the percent spec's units, so the line that clears them must come after it.
    loadDimension(formatters_->percent, percent_);
    // The percent naming is a suffix the ratio report appends, not a unit.
    formatters_->percent.setDimensionUnits(kDimensionUnitsNothing);
    // Only these two get the area form; the angle and percent dimensions are left without it.
    for (CLVDimension *dimension : {&formatters_->display, &formatters_->helpTip})
        dimension->setDimensionAreaForm(areaForm_);
}

void CLVDisplayDetails::checkLoadDisplayDimensions()
{
    if (!formatters_)
        loadDisplayDimensions();
}

// Expects a length already in document units; the scale goes along for the formatting. Builds the
// cache on demand, unlike the layer-based report methods.
QString CLVDisplayDetails::displayText(double docLength, const CLVScale &scale)
{
    checkLoadDisplayDimensions();
    formatters_->report.setDimensionReport(kReportLength);
    return formatters_->display.dimStringForValue(docLength, scale, formatters_->report);
}

QString CLVDisplayDetails::length(double nativeLength, const CLVLayer &layer)
{
    return displayText(layer.docLengthFromNativeLength(nativeLength), layer.clvScale());
}

// The same as length, but converts with a scale alone, for callers without a layer.
QString CLVDisplayDetails::returnLength(double nativeLength, const CLVScale &scale)
{
    return displayText(scale.scaleLengthFromNativeLength(nativeLength), scale);
}

QString CLVDisplayDetails::across(double x, const CLVLayer &layer)
{
    return length(layer.xNativePositionFromXScreenPosition(x), layer);
}

QString CLVDisplayDetails::down(double y, const CLVLayer &layer)
{
    return length(layer.yNativePositionFromYScreenPosition(y), layer);
}

// Needs a non-null field and existing formatters, which the callers check. The same value is
// written twice, once by the display spec and once by the help tip spec.
void CLVDisplayDetails::reportDocLength(DisplayReportField *field, double docLength, const CLVScale &scale)
{
    formatters_->report.setDimensionReport(kReportLength);
    field->stringValue = formatters_->display.dimStringForValue(docLength, scale, formatters_->report);
    field->toolTip = formatters_->helpTip.dimStringForValue(docLength, scale, formatters_->report);
    field->alignment = lengths_.textAlignDisplaySpec();
}

void CLVDisplayDetails::reportLength(DisplayReportField *field, double nativeLength, const CLVLayer &layer)
{
    // Without formatters the field is left as it was; nothing is built here, so
    // loadDisplayDimensions has to have run before.
    if (field && formatters_)
        reportDocLength(field, layer.docLengthFromNativeLength(nativeLength), layer.clvScale());
}

// Differs from reportLength only in using the layer's conversion for the x axis.
void CLVDisplayDetails::reportXLength(DisplayReportField *field, double nativeLength, const CLVLayer &layer)
{
    if (field && formatters_)
        reportDocLength(field, layer.xDocLengthFromNativeLength(nativeLength), layer.clvScale());
}

// The y axis counterpart, with the layer's own y conversion.
void CLVDisplayDetails::reportYLength(DisplayReportField *field, double nativeLength, const CLVLayer &layer)
{
    if (field && formatters_)
        reportDocLength(field, layer.yDocLengthFromNativeLength(nativeLength), layer.clvScale());
}

// Turns the screen position into a native one and leaves the checks for a null field and missing
// formatters to reportLength.
void CLVDisplayDetails::reportAcross(DisplayReportField *field, double x, const CLVLayer &layer)
{
    reportLength(field, layer.xNativePositionFromXScreenPosition(x), layer);
}

void CLVDisplayDetails::reportDown(DisplayReportField *field, double y, const CLVLayer &layer)
{
    reportLength(field, layer.yNativePositionFromYScreenPosition(y), layer);
}

void CLVDisplayDetails::reportLength(DisplayReportField *field, double nativeLength, const CLVScale &scale)
{
    if (!field)
        return;
    // This overload builds the formatters itself, so it works without an earlier
    // loadDisplayDimensions.
    checkLoadDisplayDimensions();
    reportDocLength(field, scale.scaleLengthFromNativeLength(nativeLength), scale);
}

std::optional<QString> CLVDisplayDetails::angle(double radians, const CLVLayer &layer)
{
    // Only degrees and radians can be written as a number here; other forms give no text.
    const int form = angleFormat_.angleForm();
    if (form != kAngleFormDegrees && form != kAngleFormRadians)
        return std::nullopt;
    checkLoadDisplayDimensions();
    // Reloaded on each call because reportAngle leaves the help tip's units and form in this
    // dimension.
    loadDimension(formatters_->angle, angles_);
    angleFormat_.setPrecisionAngle(angles_.precisionDisplaySpec());
    // The format must be synced after its precision changes and before a value is taken from it.
    angleFormat_.syncFormatters();
    formatters_->report.setDimensionReport(form == kAngleFormDegrees ? kReportDegrees : kReportRadians);
    const double value = angleFormat_.valueWithAngle(radians, layer.clvScale().plusDown());
    return formatters_->angle.dimStringForValue(value, layer.clvScale(), formatters_->report);
}

void CLVDisplayDetails::reportAngle(DisplayReportField *field, double radians, const CLVLayer &layer)
{
    if (!field)
        return;
    checkLoadDisplayDimensions();
    const std::int64_t precision = angles_.precisionDisplaySpec();
    const int form = angleFormat_.angleForm();
    if (form == kAngleFormDegrees || form == kAngleFormRadians) {
        const bool degrees = form == kAngleFormDegrees;
        const CLVScale &scale = layer.clvScale();
        const bool plusDown = scale.plusDown();
        CLVDimension &dimension = formatters_->angle;
        // The form was checked above, so angle has a value here. The call also resets the
        // dimension to the angle spec, which the tool tip changes below start from.
        field->stringValue = *angle(radians, layer);
        // The tool tip shows the other angle form at about the same significance: two more
        // decimals for radians under degrees, two fewer for degrees under radians.
        const CLVAngleFormat kept = angleFormat_;
        // Degrees with 1 decimal give radians with 3, and radians with 3 give degrees with 1.
        // Radians with fewer than 2 decimals keep their precision, which would otherwise go
        // negative.
        if (degrees && precision <= kMostAngleDecimalsForExtra)
            dimension.setDimensionPrecision(precision + kToolTipExtraAngleDecimals);
        else if (!degrees && precision >= kToolTipExtraAngleDecimals)
            dimension.setDimensionPrecision(precision - kToolTipExtraAngleDecimals);
        dimension.setDimensionUnits(helpTip_.unitsDisplaySpec());
        dimension.setDimensionForm(helpTip_.formDisplaySpec());
        angleFormat_.changeAngleForm(degrees ? kAngleFormRadians : kAngleFormDegrees);
        angleFormat_.syncFormatters();
        formatters_->report.setDimensionReport(degrees ? kReportRadians : kReportDegrees);
        field->toolTip = dimension.dimStringForValue(angleFormat_.valueWithAngle(radians, plusDown), scale,
                                                     formatters_->report);
        // The whole format is put back, because the tool tip borrowed it in the other form;
        // without this the next angle would be written in that form.
        angleFormat_ = kept;
        dimension.setDimensionPrecision(precision);
    }
    // Set for the other angle forms too, whose texts are left unchanged.
    field->alignment = angles_.textAlignDisplaySpec();
}

void CLVDisplayDetails::reportRatio(DisplayReportField *field, double ratio, const CLVLayer &layer)
{
    if (!field)
        return;
    checkLoadDisplayDimensions();
    CLVDimension &dimension = formatters_->percent;
    const CLVScale &scale = layer.clvScale();
    // In percent form a ratio of 0.5 becomes 50; in ratio form it stays 0.5.
    const double value = percentFormat_.valueWithRatio(ratio);
    // The percent dimension has its units cleared, so the length report gives a number with no
    // unit and the naming is added by hand below.
    formatters_->report.setDimensionReport(kReportLength);
    QString text = dimension.dimStringForValue(value, scale, formatters_->report);
    const std::int64_t precision = dimension.dimensionPrecision();
    // Taken from the spec, as the dimension's own units no longer hold the naming.
    const std::int32_t naming = percent_.unitsDisplaySpec();
    std::optional<QString> toolTipNumber;
    if (percentFormat_.percentForm() == kPercentFormPercent) {
        if (naming == kDimensionUnitsFullUnits)
            text += QStringLiteral(" Percent");
        else if (naming == kDimensionUnitsAbbreviate)
            text += QStringLiteral(" Pct");
        else if (naming == kDimensionUnitsPunctuation)
            text += QStringLiteral("%");
        // The tool tip shows one decimal more than the text, up to 4; a higher precision is kept
        // as it is.
        if (precision <= 3)
            dimension.setDimensionPrecision(precision + 1);
        toolTipNumber = dimension.dimStringForValue(value, scale, formatters_->report);
    } else if (percentFormat_.percentForm() == kPercentFormRatio) {
        if (naming == kDimensionUnitsFullUnits)
            text += QStringLiteral(" Ratio");
        else if (naming == kDimensionUnitsAbbreviate)
            text += QStringLiteral(" R");
        if (precision >= 2)
            dimension.setDimensionPrecision(precision - 1);
        // The tool tip is a percentage in this form as well: 0.5 is shown as 50, with one decimal
        // fewer when the text has at least 2.
        toolTipNumber = dimension.dimStringForValue(value * 100, scale, formatters_->report);
    }
    // The dimension is cached, so the tool tip's precision must not carry over to the next ratio.
    dimension.setDimensionPrecision(precision);
    field->stringValue = text;
    // The optional stays empty for a form that is neither percent nor ratio, and the tool tip is
    // then cleared.
    field->toolTip = toolTipNumber ? *toolTipNumber + QStringLiteral("%") : QString();
    field->alignment = percent_.textAlignDisplaySpec();
}

// Writes the settings only; the cached formatters can be made again from them.
PlistDictionary CLVDisplayDetails::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kAreaFormDisplayDetailsKey),
                      PlistValue::string(CLVDimension::dimensionAreaFormName(areaForm_, false)));
    dictionary.insert(QString::fromLatin1(kLengthsDisplaySpecKey), lengths_.propertyListRepresentation());
    dictionary.insert(QString::fromLatin1(kAnglesDisplaySpecKey), angles_.propertyListRepresentation());
    dictionary.insert(QString::fromLatin1(kHelpTipDisplaySpecKey), helpTip_.propertyListRepresentation());
    dictionary.insert(QString::fromLatin1(kPercentDisplaySpecKey), percent_.propertyListRepresentation());
    dictionary.insert(QString::fromLatin1(kPercentFormatDisplayDetailsKey), percentFormat_.propertyListRepresentation());
    dictionary.insert(QString::fromLatin1(kAngleFormatDisplayDetailsKey), angleFormat_.propertyListRepresentation());
    dictionary.insert(QString::fromLatin1(kInspectingSpecIndexKey),
                      PlistValue::string(QString::number(inspectingSpecIndex_)));
    return dictionary;
}

// Entries that are absent keep their current setting. Formatters that already exist are not
// refreshed here, so call loadDisplayDimensions afterwards for length and ratio texts to use the
// loaded specs.
void CLVDisplayDetails::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    if (dictionary.contains(QString::fromLatin1(kInspectingSpecIndexKey))) {
        const std::optional<std::int64_t> index = storedFormatInteger(dictionary, QString::fromLatin1(kInspectingSpecIndexKey));
        // A stored index that is no integer, is negative or lies past kInspectingSpecLast becomes
        // 0, while an absent key keeps the current one.
        inspectingSpecIndex_ = index && *index >= 0 && *index <= kInspectingSpecLast ? *index : 0;
    }
    if (const PlistDictionary *spec = storedDictionary(dictionary, kLengthsDisplaySpecKey))
        lengths_.loadPropertyListRepresentation(*spec);
    if (const PlistDictionary *spec = storedDictionary(dictionary, kAnglesDisplaySpecKey))
        angles_.loadPropertyListRepresentation(*spec);
    if (const PlistDictionary *spec = storedDictionary(dictionary, kHelpTipDisplaySpecKey))
        helpTip_.loadPropertyListRepresentation(*spec);
    if (const PlistDictionary *spec = storedDictionary(dictionary, kPercentDisplaySpecKey))
        percent_.loadPropertyListRepresentation(*spec);
    if (const PlistDictionary *format = storedDictionary(dictionary, kAngleFormatDisplayDetailsKey))
        angleFormat_.loadPropertyListRepresentation(*format);
    if (const PlistDictionary *format = storedDictionary(dictionary, kPercentFormatDisplayDetailsKey))
        percentFormat_.loadPropertyListRepresentation(*format);
    // An absent entry keeps the current area form. The name is read with the same false argument
    // it was written with, so the two calls must change together.
    if (const PlistValue &area = dictionary.value(QString::fromLatin1(kAreaFormDisplayDetailsKey)); !area.isNone())
        areaForm_ = CLVDimension::dimensionAreaFormFromString(area.isString() ? area.toString() : QString(), false);
}

} // namespace velloran
