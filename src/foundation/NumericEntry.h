// What the user types into a number field, read through one evaluator, so that a field takes
// more than a plain number: sums and products (left to right, no precedence), mixed fractions
// (5 3/4), feet and inches with the apostrophe and double quote (5'6"), any unit name or
// abbreviation after a number, and for angles degrees, minutes and seconds (45d30m15s). Also the
// routines that put numbers back into fields with the locale's separators, and the clean-ups of
// dimension labels.
//
// Entry never fails: whatever cannot be read contributes 0. Main thread only.
#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace velloran {

class CLVUnits;

// --- the locale's separators ---------------------------------------------------------------------

// The decimal and grouping separators number fields show and read. Read once at start-up
// (readLocaleSeparators, by the application delegate) and unchanged afterwards; "." and "," until
// then. Stored number text never uses them.
[[nodiscard]] const QString &localeDecimalSeparator();
[[nodiscard]] const QString &localeGroupingSeparator();
// Takes the separators of the system locale.
void readLocaleSeparators();
// Sets both, for a start-up that knows them otherwise and for tests.
void setLocaleSeparators(const QString &decimalSeparator, const QString &groupingSeparator);

// --- entry ---------------------------------------------------------------------------------------

// A number field, text view or other control as the entry routines see it; the widgets below
// src/ui/ implement it. Each question answers nothing when the control has no such value.
class NumericEntryControl {
public:
    virtual ~NumericEntryControl() = default;
    // The text the user typed: a text field's string value or a text view's string.
    [[nodiscard]] virtual std::optional<QString> entryText() const { return std::nullopt; }
    // Whether the control is a text field: doubleValueOfControl then reads its text itself.
    [[nodiscard]] virtual bool isTextField() const { return false; }
    // The value of a control that keeps one (a slider, a stepper).
    [[nodiscard]] virtual std::optional<double> doubleValue() const { return std::nullopt; }
    virtual void setStringValue(const QString &text) { (void)text; }
};

// What an entry routine reads: nothing, a number (taken as it is), a text, or a control's text.
using NumericEntry = std::variant<std::monostate, double, QString, const NumericEntryControl *>;

// The length the entry stands for, in the target units. A number needs no conversion; in text,
// numbers with a unit mark are converted from that unit and the others are taken in the target
// units. Without target units, numbers with a unit mark read 0.
[[nodiscard]] double evaluateNumericInput(const NumericEntry &entry, const CLVUnits *targetUnits);
// The angle the entry stands for, in degrees.
[[nodiscard]] double evaluateAngleInput(const NumericEntry &entry);

// --- text clean-ups ------------------------------------------------------------------------------

// Keeps digits, spaces, + - * x X, the slash, the point, the apostrophe and the double quote.
[[nodiscard]] QString stripNonNumericInputCharacters(const QString &text);
// Keeps plus, minus, digits and the characters of the locale decimal separator; the other minus
// signs (U+2212 and the small and full-width hyphen-minus) become the hyphen-minus.
[[nodiscard]] QString keepSignedDecimalCharacters(const QString &text);
// The first "." as the locale decimal separator.
[[nodiscard]] QString localizeDecimalPoint(const QString &text);
// "0 1/2" becomes " 1/2": a leading 0 before the text's first space, at the second place, goes.
[[nodiscard]] QString stripZeroBeforeFraction(const QString &text);
// "-0.00" becomes "0.00": a minus before nothing but zeros and points goes.
[[nodiscard]] QString stripNegativeZeroSign(const QString &text);
// "0.5" becomes ".5".
[[nodiscard]] QString stripLeadingZero(const QString &text);

// --- fields --------------------------------------------------------------------------------------

// A text field's typed number read with the locale's decimal separator; a control keeping a
// value answers it; 0 otherwise.
[[nodiscard]] double doubleValueOfControl(const NumericEntryControl *control);
// The value with no decimal when it is within 0.01 above a whole number, else one decimal, with
// the locale's decimal separator.
void setControlDoubleValue(NumericEntryControl &control, double value);
// The same with a percent sign.
void setControlPercentValue(NumericEntryControl &control, double value);
// The value with exactly `decimals` decimals (at least 1) after the locale decimal separator and
// the thousands and millions grouped with the locale grouping separator: 1,234,567.89.
[[nodiscard]] QString groupedNumberString(int decimals, double value);

} // namespace velloran
