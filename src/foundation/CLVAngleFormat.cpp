/*
 * Converts angles between native radians and the value a user sees, and supplies the names, snap
 * steps, slider values and stored form that go with that display. Three constant tables link each
 * setting's code to its name and abbreviation, and shared templates search them for all three
 * settings. A shown value depends on the form, the rotation sense and the zero direction, with the
 * drawing scale's sense passed in by the caller. The number formatter is derived state: after the
 * precision changes, syncFormatters must run before sliderSetup produces text.
 */
#include "foundation/CLVAngleFormat.h"

#include "foundation/Angles.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The name serves both as the text written to the stored form and as the key for translation, so
// rewording one makes stored settings with the old wording fall back to a default.
struct AngleFormatName {
    int code;
    const char *name;
    const char *abbreviation;
};

// The row order of these tables is also the order of the lists returned by angleFormNames and its
// siblings.
constexpr AngleFormatName kAngleFormNameTable[] = {
    {kAngleFormDegrees, "degrees", "Deg"},
    {kAngleFormRadians, "radians", "Rdn"},
};
constexpr AngleFormatName kAngleRotationNameTable[] = {
    {kAngleRotationAxisPositive, "Axis Positive", "AP"},
    {kAngleRotationAxisCompliment, "Axis Compliment", "AC"},
    {kAngleRotationClockwise, "Clockwise", "CW"},
    {kAngleRotationCounterClockwise, "Counter Clockwise", "CCW"},
};
constexpr AngleFormatName kAngleDirectionNameTable[] = {
    {kAngleDirectionRight, "Right", "R"},
    {kAngleDirectionDown, "Down", "D"},
    {kAngleDirectionLeft, "Left", "L"},
    {kAngleDirectionUp, "Up", "U"},
};

// Runs parallel to kSnapAngleSteps, and both are indexed directly from kFirstSnapAngle to
// kLastSnapAngle. A new step needs an entry in each array and a higher last index.
const char *const kSnapAngleNames[] = {"None", "90", "60", "45", "30", "15", "10", "1"};
constexpr double kSnapAngleSteps[] = {0, 90, 60, 45, 30, 15, 10, 1};
// Steps 6 and 7 of the radians form: a tenth and a hundredth of pi, taken as degrees by callers.
constexpr double kSnapAngleRadianSteps[] = {kPi / 10, kPi / 100};

// Slightly above a whole turn, so that a step dividing 360 exactly counts its last step.
constexpr double kSnapTurnDegrees = 360.001;
// A native angle this close to 0 may be shown at the slider's top end.
constexpr double kZeroAngleDegrees = 5e-5;
// A zero angle stays at 360 when the slider stands above 360 less this and the step.
constexpr double kSliderTopEndMargin = 0.5;
constexpr double kUnsnappedSliderMaximum = 359.9;

const QString kAngleDirectionKey = QStringLiteral("AngleDirection");
const QString kAngleFormKey = QStringLiteral("AngleForm");
const QString kAngleRotationKey = QStringLiteral("AngleRotation");
const QString kPrecisionAnglesKey = QStringLiteral("PrecisionAngles");

// The result points into a constant table, so it stays valid for the whole run and is not owned by
// the caller. Null means an unknown code.
template <std::size_t N>
const AngleFormatName *angleFormatRow(const AngleFormatName (&table)[N], int code)
{
    const auto found = std::find_if(std::begin(table), std::end(table), [code](const AngleFormatName &row) {
        return row.code == code;
    });
    return found == std::end(table) ? nullptr : found;
}

template <std::size_t N>
std::optional<QString> angleFormatName(const AngleFormatName (&table)[N], int code, bool localize)
{
    const AngleFormatName *row = angleFormatRow(table, code);
    if (!row)
        return std::nullopt;
    const QString name = QString::fromLatin1(row->name);
    return localize ? clvLocalizedString(name) : name;
}

// Matches the whole name, case included, against either the English names or the current
// translations. Stored text must be looked up with localize false, or it would match only under a
// language whose translation equals the English name.
template <std::size_t N>
std::optional<int> angleFormatCode(const AngleFormatName (&table)[N], const QString &name, bool localize)
{
    for (const AngleFormatName &row : table) {
        if (angleFormatName(table, row.code, localize) == name)
            return row.code;
    }
    return std::nullopt;
}

template <std::size_t N>
QStringList angleFormatNameList(const AngleFormatName (&table)[N])
{
    QStringList names;
    for (const AngleFormatName &row : table)
        names.append(clvLocalizedString(QString::fromLatin1(row.name)));
    return names;
}

template <std::size_t N>
QString angleFormatAbbreviation(const AngleFormatName (&table)[N], int code)
{
    const AngleFormatName *row = angleFormatRow(table, code);
    return row ? clvLocalizedString(QString::fromLatin1(row->abbreviation)) : QString();
}

} // namespace

// Nothing means that the setting is absent or unusable and the caller should keep its value. Text
// without leading digits is different: it yields 0, which the caller then takes over.
std::optional<std::int64_t> storedFormatInteger(const PlistDictionary &dictionary, QStringView key)
{
    if (!dictionary.contains(key))
        return std::nullopt;
    const PlistValue &value = dictionary.value(key);
    switch (value.type()) {
    case PlistValue::Type::Integer:
        return value.toInteger();
    case PlistValue::Type::Real:
        // Clamping comes before the cast because converting a real outside the 64-bit range is
        // undefined. The fraction is dropped towards zero, so 2.9 reads as 2.
        return std::isfinite(value.toReal()) ? std::optional<std::int64_t>(std::int64_t(std::clamp(value.toReal(), -1e18, 1e18)))
                                             : std::nullopt;
    case PlistValue::Type::String: {
        // The leading integer, as the stored forms have always been read; no digits read 0.
        const QString text = value.toString().trimmed();
        qsizetype end = 0;
        if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
            ++end;
        // Stops at 19 characters, sign included, so longer digit runs are cut short. "12abc" gives
        // 12, while a lone "-" or 19 digits too large for 64 bits fail to convert and give 0.
        while (end < text.size() && text.at(end).isDigit() && end < 19)
            ++end;
        bool ok = false;
        const std::int64_t number = text.left(end).toLongLong(&ok);
        return ok ? number : 0;
    }
    default:
        return std::nullopt;
    }
}

// --- names -----------------------------------------------------------------------------------------

std::optional<QString> CLVAngleFormat::nameWithAngleForm(int code, bool localize)
{
    return angleFormatName(kAngleFormNameTable, code, localize);
}

std::optional<QString> CLVAngleFormat::nameWithAngleRotation(int code, bool localize)
{
    return angleFormatName(kAngleRotationNameTable, code, localize);
}

std::optional<QString> CLVAngleFormat::nameWithAngleDirection(int code, bool localize)
{
    return angleFormatName(kAngleDirectionNameTable, code, localize);
}

int CLVAngleFormat::angleFormWithName(const QString &name, bool localize)
{
    return angleFormatCode(kAngleFormNameTable, name, localize).value_or(kAngleFormDegrees);
}

// The fallback for an unknown name is clockwise, whereas a newly built format starts
// counter-clockwise. A missing key and an unrecognised name therefore load differently.
int CLVAngleFormat::angleRotationWithName(const QString &name, bool localize)
{
    return angleFormatCode(kAngleRotationNameTable, name, localize).value_or(kAngleRotationClockwise);
}

int CLVAngleFormat::angleDirectionWithName(const QString &name, bool localize)
{
    return angleFormatCode(kAngleDirectionNameTable, name, localize).value_or(kAngleDirectionRight);
}

const QStringList &CLVAngleFormat::angleFormNames()
{
    // Built at the first call and kept, so the list stays in the language current at that moment
    // and the returned reference remains valid.
    static const QStringList names = angleFormatNameList(kAngleFormNameTable);
    return names;
}

const QStringList &CLVAngleFormat::angleRotationNames()
{
    static const QStringList names = angleFormatNameList(kAngleRotationNameTable);
    return names;
}

const QStringList &CLVAngleFormat::angleDirectionNames()
{
    static const QStringList names = angleFormatNameList(kAngleDirectionNameTable);
    return names;
}

QString CLVAngleFormat::angleFormName() { return clvLocalizedString(QStringLiteral("Form")); }
QString CLVAngleFormat::angleRotationName() { return clvLocalizedString(QStringLiteral("Rotation")); }
QString CLVAngleFormat::angleDirectionName() { return clvLocalizedString(QStringLiteral("Direction")); }

// --- snap steps --------------------------------------------------------------------------------------

std::optional<QString> CLVAngleFormat::snapAngleName(int index)
{
    if (index < kFirstSnapAngle || index > kLastSnapAngle)
        return std::nullopt;
    return QString::fromLatin1(kSnapAngleNames[index]);
}

int CLVAngleFormat::snapAngleFromName(const QString &name)
{
    for (int index = kFirstSnapAngle; index <= kLastSnapAngle; ++index) {
        if (name == QLatin1String(kSnapAngleNames[index]))
            return index;
    }
    // Index 0 is "None", so unrecognised text turns snapping off.
    return 0;
}

double CLVAngleFormat::stepDegreesSnapAngle(int index) const
{
    if (index < kFirstSnapAngle || index > kLastSnapAngle)
        return 0;
    // The first six entries are the same in every form. Only indexes 6 and 7 depend on it, which
    // is why the radians table is indexed from 6.
    if (index < 6 || angleForm_ == kAngleFormDegrees)
        return kSnapAngleSteps[index];
    return angleForm_ == kAngleFormRadians ? kSnapAngleRadianSteps[index - 6] : 0;
}

int CLVAngleFormat::countSnapsSnapAngle(int index) const
{
    const double step = stepDegreesSnapAngle(index);
    // A step of 45 gives 360.001 / 45 = 8.00002 and so 8 snaps. The test for a positive step keeps
    // "None" from dividing by zero.
    return step > 0 ? int(std::floor(kSnapTurnDegrees / step)) : 0;
}

// --- settings ------------------------------------------------------------------------------------------

void CLVAngleFormat::syncFormatters()
{
    // Neither setPrecisionAngle nor changeAngleForm calls this, so the formatter keeps the old
    // decimals until the caller does.
    CLVUnits::updateFormatter(angleFormatter_, formatterPrecision(precisionAngle_));
}

void CLVAngleFormat::changeAngleForm(int code)
{
    // Without this return, choosing the current form again would swap in the other form's
    // decimals.
    if (code == angleForm_)
        return;
    if (!precisionAngleHistory_)
        precisionAngleHistory_ = defaultAnglePrecisionHistory();
    std::array<std::int64_t, 2> &history = *precisionAngleHistory_;
    // Starting at 2 decimals in degrees, a switch to radians stores {2, 3} and shows 3. Setting 4
    // there and switching back stores {2, 4} and restores 2. The branch depends on the form being
    // left, so angleForm_ must not change until the swap is done.
    if (angleForm_ == kAngleFormDegrees) {
        history[0] = precisionAngle_;
        precisionAngle_ = history[1];
    } else if (angleForm_ == kAngleFormRadians) {
        history[1] = precisionAngle_;
        precisionAngle_ = history[0];
    } else {
        precisionAngle_ = -1;
    }
    angleForm_ = code;
}

// --- conversions ---------------------------------------------------------------------------------------

double CLVAngleFormat::scaledAngleWithDegrees(double degrees) const
{
    // This function and degreesFromScaledAngle treat an unknown form as degrees, while the two
    // radians variants treat it as radians. Each pair thus stays its own inverse, but the pairs
    // must not be mixed for such a form.
    return angleForm_ == kAngleFormRadians ? radiansFromDegrees(degrees) : degrees;
}

double CLVAngleFormat::degreesFromScaledAngle(double value) const
{
    return angleForm_ == kAngleFormRadians ? degreesFromRadians(value) : value;
}

double CLVAngleFormat::scaledAngleWithRadians(double radians) const
{
    return angleForm_ == kAngleFormDegrees ? degreesFromRadians(radians) : radians;
}

double CLVAngleFormat::radiansFromScaledAngle(double value) const
{
    return angleForm_ == kAngleFormDegrees ? radiansFromDegrees(value) : value;
}

// Native angles run clockwise on screen, which is the turn from the x axis to the y axis when y
// grows downwards. Axis Positive is therefore mirrored only when the scale's plus direction is not
// down, and Axis Compliment in the opposite case. Clockwise and unknown codes are not mirrored.
bool CLVAngleFormat::flipValueWithScale(bool scalePlusDown) const
{
    switch (angleRotation_) {
    case kAngleRotationAxisPositive:
        return !scalePlusDown;
    case kAngleRotationAxisCompliment:
        return scalePlusDown;
    case kAngleRotationCounterClockwise:
        return true;
    default:
        return false;
    }
}

double CLVAngleFormat::directionRadians() const
{
    switch (angleDirection_) {
    case kAngleDirectionDown:
        return kPi / 2;
    case kAngleDirectionLeft:
        return kPi;
    case kAngleDirectionUp:
        return 3 * kPi / 2;
    default:
        return 0;
    }
}

double CLVAngleFormat::valueWithAngle(double radians, bool scalePlusDown) const
{
    const double direction = directionRadians();
    // The unmirrored value is the angle minus the zero direction: clockwise from Down, a native pi
    // shows as 180 - 90 = 90 degrees. Mirroring negates that difference, so the direction is added
    // after the reversal. The outer normalisation brings the sum back within one turn.
    const double value = flipValueWithScale(scalePlusDown) ? normalizeAngle(reverseAngle(normalizeAngle(radians)) + direction)
                                                           : normalizeAngle(radians - direction);
    return angleForm_ == kAngleFormDegrees ? degreesFromRadians(value) : value;
}

double CLVAngleFormat::angleWithValue(double value, bool scalePlusDown) const
{
    const double radians = angleForm_ == kAngleFormDegrees ? radiansFromDegrees(value) : value;
    const double direction = directionRadians();
    // Undoes valueWithAngle in the opposite order: the direction comes off first, then the sense
    // is reversed. Clockwise from Down, a shown 90 becomes 90 + 90 = 180 degrees, the native pi.
    return flipValueWithScale(scalePlusDown) ? reverseAngle(normalizeAngle(radians - direction))
                                             : normalizeAngle(radians + direction);
}

QString CLVAngleFormat::angleShortForm() const
{
    return angleFormatAbbreviation(kAngleFormNameTable, angleForm_);
}

// The separators are added regardless, so an unknown rotation gives "Deg, , R".
QString CLVAngleFormat::angleFormSummary() const
{
    const QString separator = QStringLiteral(", ");
    QString summary = angleShortForm() + separator;
    summary += angleFormatAbbreviation(kAngleRotationNameTable, angleRotation_) + separator;
    summary += angleFormatAbbreviation(kAngleDirectionNameTable, angleDirection_);
    return summary;
}

// Only the unit is converted here. The rotation sense and the zero direction are not applied, so
// the slider shows the angle as passed in.
AngleSliderSetup CLVAngleFormat::sliderSetup(int snapIndex, double radians, double sliderDegrees) const
{
    AngleSliderSetup setup;
    const int count = countSnapsSnapAngle(snapIndex);
    const double step = stepDegreesSnapAngle(snapIndex);
    double degrees = degreesFromRadians(radians);
    // Zero and a whole turn are the same angle, so the slider's position decides which end is
    // shown. With a step of 15 the limit is 360 - 0.5 - 15 = 344.5: a slider at 350 stays at the
    // top, one at 340 goes to 0.
    if (std::fabs(degrees) < kZeroAngleDegrees && sliderDegrees > 360 - kSliderTopEndMargin - step)
        degrees = 360;
    setup.value = scaledAngleWithDegrees(degrees);
    setup.text = formattedNumberString(angleFormatter_, setup.value);
    // One more mark than steps, because both ends carry one: 8 steps of 45 degrees need 9 marks
    // from 0 to 360.
    setup.tickMarks = count > 0 ? count + 1 : 0;
    setup.minimum = scaledAngleWithDegrees(0);
    // With snapping the range must reach the full 360 for the last mark to fall on a step.
    setup.maximum = scaledAngleWithDegrees(count > 0 ? 360 : kUnsnappedSliderMaximum);
    setup.ticksOnly = count > 0;
    setup.stepperMinimum = kFirstSnapAngle;
    setup.stepperMaximum = kLastSnapAngle;
    setup.stepperValue = snapIndex;
    if (count > 0) {
        // The three texts are filled in by a single arg call, so a percent sign inside a
        // translation is not taken for a placeholder.
        setup.stepperToolTip = QStringLiteral("%1 %2 %3").arg(clvLocalizedString(QStringLiteral("Snap:")),
                                                               compactNumberString(kDefaultArchivePrecision, scaledAngleWithDegrees(step)),
                                                               angleShortForm());
    } else {
        setup.stepperToolTip = clvLocalizedString(QStringLiteral("No angle snapping"));
    }
    return setup;
}

// --- stored form -----------------------------------------------------------------------------------------

PlistDictionary CLVAngleFormat::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    // An unknown code has no name; the key is then left out and loads as the default.
    if (const auto name = nameWithAngleDirection(angleDirection_, false))
        dictionary.insert(kAngleDirectionKey, PlistValue::string(*name));
    if (const auto name = nameWithAngleForm(angleForm_, false))
        dictionary.insert(kAngleFormKey, PlistValue::string(*name));
    if (const auto name = nameWithAngleRotation(angleRotation_, false))
        dictionary.insert(kAngleRotationKey, PlistValue::string(*name));
    dictionary.insert(kPrecisionAnglesKey, PlistValue::string(QString::number(precisionAngle_)));
    return dictionary;
}

// A missing key leaves the current setting alone. The form is assigned directly rather than
// through changeAngleForm, because the swap would replace the decimals and alter the history. The
// formatter is synced last, once the precision is final.
void CLVAngleFormat::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    if (dictionary.contains(kAngleDirectionKey))
        angleDirection_ = angleDirectionWithName(dictionary.value(kAngleDirectionKey).toString(), false);
    if (dictionary.contains(kAngleRotationKey))
        angleRotation_ = angleRotationWithName(dictionary.value(kAngleRotationKey).toString(), false);
    if (dictionary.contains(kAngleFormKey))
        angleForm_ = angleFormWithName(dictionary.value(kAngleFormKey).toString(), false);
    if (const auto precision = storedFormatInteger(dictionary, kPrecisionAnglesKey))
        precisionAngle_ = *precision;
    syncFormatters();
}

} // namespace velloran
