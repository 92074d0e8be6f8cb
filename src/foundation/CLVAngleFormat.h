// How a palette or field shows angles: degrees or radians, with how many decimals, which sense of
// rotation counts as positive and where angle zero points. Native angles are radians in
// [0, 2 pi), turning clockwise on screen; the value shown is measured from the zero direction in
// the positive sense. Whether that sense is mirrored may depend on the drawing scale's plusDown
// (the two axis-relative senses), which callers pass in, so the format needs no drawing scale.
//
// The format also prepares the angle sliders with their snapping steps (AngleSliderSetup), and
// names the snap steps for the hatch palette and hatch archiving.
//
// The stored form names each setting in English ("Axis Compliment" as files have always spelled
// it); unknown names load as the defaults. The remembered decimals of each form live in memory
// only. Main thread only, like the fields it serves.
#pragma once

#include "foundation/CLVUnits.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace velloran {

enum CLVAngleForm : std::int32_t {
    kAngleFormDegrees = 666,
    kAngleFormRadians = 667,
};

enum CLVAngleRotation : std::int32_t {
    kAngleRotationAxisPositive = 1206,
    kAngleRotationAxisCompliment = 1207,
    kAngleRotationClockwise = 1208,
    kAngleRotationCounterClockwise = 1209,
};

enum CLVAngleDirection : std::int32_t {
    kAngleDirectionRight = 1306,
    kAngleDirectionDown = 1307,
    kAngleDirectionLeft = 1308,
    kAngleDirectionUp = 1309,
};

// What an angle slider, its text field and its snap stepper show for one angle; the widgets
// below src/ui/ apply it.
struct AngleSliderSetup {
    QString text;            // the angle field's text
    int tickMarks = 0;       // 0: none
    double minimum = 0;      // shown values
    double maximum = 0;
    bool ticksOnly = false;  // only tick-mark values allowed
    double value = 0;
    int stepperMinimum = 0;  // the snap stepper, which wraps
    int stepperMaximum = 0;
    int stepperValue = 0;
    QString stepperToolTip;
};

class CLVAngleFormat {
public:
    static constexpr int kFirstSnapAngle = 0;
    static constexpr int kLastSnapAngle = 7;

    CLVAngleFormat() { syncFormatters(); }

    // --- names -------------------------------------------------------------------------------
    // The unlocalised name, or its translation; nothing for an unknown code.
    [[nodiscard]] static std::optional<QString> nameWithAngleForm(int code, bool localize);
    [[nodiscard]] static std::optional<QString> nameWithAngleRotation(int code, bool localize);
    [[nodiscard]] static std::optional<QString> nameWithAngleDirection(int code, bool localize);
    // Radians only for its exact name; degrees for anything else.
    [[nodiscard]] static int angleFormWithName(const QString &name, bool localize);
    // Clockwise when no name matches.
    [[nodiscard]] static int angleRotationWithName(const QString &name, bool localize);
    // Right when no name matches.
    [[nodiscard]] static int angleDirectionWithName(const QString &name, bool localize);
    // The localised names in code order, built once.
    [[nodiscard]] static const QStringList &angleFormNames();
    [[nodiscard]] static const QStringList &angleRotationNames();
    [[nodiscard]] static const QStringList &angleDirectionNames();
    // The localised labels "Form", "Rotation", "Direction".
    [[nodiscard]] static QString angleFormName();
    [[nodiscard]] static QString angleRotationName();
    [[nodiscard]] static QString angleDirectionName();
    // The decimals each form starts with: degrees 1, radians 3.
    [[nodiscard]] static std::array<std::int64_t, 2> defaultAnglePrecisionHistory() { return {1, 3}; }

    // --- snap steps --------------------------------------------------------------------------
    // "None", "90", "60", "45", "30", "15", "10", "1" for indexes 0 to 7; nothing outside.
    [[nodiscard]] static std::optional<QString> snapAngleName(int index);
    // The index of the name; 0 for any other text.
    [[nodiscard]] static int snapAngleFromName(const QString &name);
    // The step, used as degrees by callers: in the radians form steps 6 and 7 are a tenth and a
    // hundredth of pi; 0 for index 0, indexes outside 1 to 7, and indexes 6 and 7 in an unknown
    // form.
    [[nodiscard]] double stepDegreesSnapAngle(int index) const;
    // Whole steps in 360.001 degrees; 0 where the step is 0.
    [[nodiscard]] int countSnapsSnapAngle(int index) const;

    // --- the settings ------------------------------------------------------------------------
    [[nodiscard]] int angleForm() const { return angleForm_; }
    // The code alone; changeAngleForm also swaps the decimals.
    void setAngleForm(int code) { angleForm_ = code; }
    [[nodiscard]] std::int64_t precisionAngle() const { return precisionAngle_; }
    void setPrecisionAngle(std::int64_t precision) { precisionAngle_ = precision; }
    [[nodiscard]] int angleRotation() const { return angleRotation_; }
    void setAngleRotation(int code) { angleRotation_ = code; }
    [[nodiscard]] int angleDirection() const { return angleDirection_; }
    void setAngleDirection(int code) { angleDirection_ = code; }
    [[nodiscard]] const std::optional<std::array<std::int64_t, 2>> &precisionAngleHistory() const
    {
        return precisionAngleHistory_;
    }
    void setPrecisionAngleHistory(std::optional<std::array<std::int64_t, 2>> history)
    {
        precisionAngleHistory_ = history;
    }
    [[nodiscard]] const NumberFormatter &angleFormatter() const { return angleFormatter_; }
    // The formatter to precisionAngle decimals.
    void syncFormatters();

    // Switches the form, remembering the decimals of the form left and taking those last used
    // with the new one (degrees 1, radians 3 the first time); an unknown current form leaves
    // the decimals at -1. The formatter is not synced: callers sync it.
    void changeAngleForm(int code);

    // --- conversions ---------------------------------------------------------------------------
    // Degrees to the shown unit and back; the radians variants likewise.
    [[nodiscard]] double scaledAngleWithDegrees(double degrees) const;
    [[nodiscard]] double degreesFromScaledAngle(double value) const;
    [[nodiscard]] double scaledAngleWithRadians(double radians) const;
    [[nodiscard]] double radiansFromScaledAngle(double value) const;
    // Whether shown angles run against the native (clockwise) sense.
    [[nodiscard]] bool flipValueWithScale(bool scalePlusDown) const;
    // The native angle of the zero direction: Right 0, Down pi/2, Left pi, Up 3 pi/2; 0 otherwise.
    [[nodiscard]] double directionRadians() const;
    // A native angle as shown, and a shown value back to a native angle.
    [[nodiscard]] double valueWithAngle(double radians, bool scalePlusDown) const;
    [[nodiscard]] double angleWithValue(double value, bool scalePlusDown) const;
    // "Deg, CCW, R": the short form, the rotation and the direction abbreviations; an unknown
    // rotation or direction leaves its abbreviation out.
    [[nodiscard]] QString angleFormSummary() const;
    [[nodiscard]] QString angleShortForm() const;

    // What an angle slider shows for the native angle with snap step snapIndex. sliderDegrees is
    // the slider's current value in degrees: a zero angle whose slider stands near the top end
    // stays at 360 there.
    [[nodiscard]] AngleSliderSetup sliderSetup(int snapIndex, double radians, double sliderDegrees) const;

    // --- stored form -----------------------------------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Each key only when present; unknown names load as the defaults.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    // The settings and the history; the formatter follows from them.
    friend bool operator==(const CLVAngleFormat &a, const CLVAngleFormat &b)
    {
        return a.angleForm_ == b.angleForm_ && a.precisionAngle_ == b.precisionAngle_ &&
               a.angleRotation_ == b.angleRotation_ && a.angleDirection_ == b.angleDirection_ &&
               a.precisionAngleHistory_ == b.precisionAngleHistory_;
    }

private:
    int angleForm_ = kAngleFormDegrees;
    std::int64_t precisionAngle_ = 1;
    int angleRotation_ = kAngleRotationCounterClockwise;
    int angleDirection_ = kAngleDirectionRight;
    std::optional<std::array<std::int64_t, 2>> precisionAngleHistory_;
    NumberFormatter angleFormatter_;
};

// The integer of a stored setting: decimal text read for its leading integer, or an integer as it
// is; nothing when the key is missing or holds neither.
[[nodiscard]] std::optional<std::int64_t> storedFormatInteger(const PlistDictionary &dictionary, QStringView key);

} // namespace velloran
