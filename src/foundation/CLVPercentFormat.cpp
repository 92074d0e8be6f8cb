/*
 * Turns ratios into shown numbers and back, and saves and loads the form and the decimal count.
 * The form decides the factor of 100, the count decides the formatter's pattern. The formatter is
 * derived state that equality ignores: construction and loading refresh it, while
 * setPrecisionPercent and changePercentForm leave it as it was until syncFormatters runs.
 */
#include "foundation/CLVPercentFormat.h"

#include "foundation/CLVAngleFormat.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"

#include <algorithm>

namespace velloran {

namespace {

const QString kPercentFormKey = QStringLiteral("PercentForm");
const QString kPrecisionPercentsKey = QStringLiteral("PrecisionPercents");
// Decimals that two more or two fewer of keep the same significant digits across the forms.
constexpr std::int64_t kPercentFormDecimalShift = 2;
constexpr double kPercentPerRatio = 100;

} // namespace

std::optional<QString> CLVPercentFormat::nameWithPercentForm(int code, bool localize)
{
    QString name;
    if (code == kPercentFormPercent)
        name = QStringLiteral("Percent");
    else if (code == kPercentFormRatio)
        name = QStringLiteral("Ratio");
    else
        return std::nullopt;
    return localize ? clvLocalizedString(name) : name;
}

int CLVPercentFormat::percentFormWithName(const QString &name, bool localize)
{
    return name == nameWithPercentForm(kPercentFormPercent, localize) ? kPercentFormPercent : kPercentFormRatio;
}

const QStringList &CLVPercentFormat::percentFormNames()
{
    // Both codes have a name, so neither optional is empty. The texts keep the language of the
    // first call.
    static const QStringList names{*nameWithPercentForm(kPercentFormPercent, true), *nameWithPercentForm(kPercentFormRatio, true)};
    return names;
}

void CLVPercentFormat::syncFormatters()
{
    CLVUnits::updateFormatter(percentFormatter_, formatterPrecision(precisionPercent_));
}

// In the Percent form 0.25 gives 25, and ratioWithNumber(25) gives 0.25 back. A code that is
// neither form passes the number through unscaled, like Ratio.
double CLVPercentFormat::valueWithRatio(double ratio) const
{
    return percentForm_ == kPercentFormPercent ? ratio * kPercentPerRatio : ratio;
}

double CLVPercentFormat::ratioWithNumber(double value) const
{
    return percentForm_ == kPercentFormPercent ? value / kPercentPerRatio : value;
}

double CLVPercentFormat::ratioWithValue(const NumericEntryControl *control) const
{
    return ratioWithNumber(doubleValueOfControl(control));
}

void CLVPercentFormat::changePercentForm(int code)
{
    // Choosing the current form again must not move the decimals a second time.
    if (code == percentForm_)
        return;
    // A damaged file may hold any count; the shift must not overflow it.
    std::int64_t precision = std::clamp<std::int64_t>(precisionPercent_, -kMaximumPercentPrecision,
                                                      2 * kMaximumPercentPrecision);
    if (percentForm_ == kPercentFormRatio)
        precision += kPercentFormDecimalShift;
    else if (percentForm_ == kPercentFormPercent)
        precision -= kPercentFormDecimalShift;
    precisionPercent_ = std::clamp<std::int64_t>(precision, 0, kMaximumPercentPrecision);
    percentForm_ = code;
}

PlistDictionary CLVPercentFormat::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    // An unknown form writes no key, so loading the result leaves the reader's form alone.
    if (const auto name = nameWithPercentForm(percentForm_, false))
        dictionary.insert(kPercentFormKey, PlistValue::string(*name));
    dictionary.insert(kPrecisionPercentsKey, PlistValue::string(QString::number(precisionPercent_)));
    return dictionary;
}

void CLVPercentFormat::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    // A missing key keeps the current form, but an unrecognised name becomes Ratio. The
    // unlocalised name is used so that a file reads the same in every language.
    if (dictionary.contains(kPercentFormKey))
        percentForm_ = percentFormWithName(dictionary.value(kPercentFormKey).toString(), false);
    if (const auto precision = storedFormatInteger(dictionary, kPrecisionPercentsKey))
        precisionPercent_ = *precision;
    syncFormatters();
}

} // namespace velloran
