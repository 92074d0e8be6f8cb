// A QLineEdit as the numeric entry routines see a text field, so that palettes read their fields
// with doubleValueOfControl (unit marks, sums and the locale's separator included).
#pragma once

#include "foundation/NumericEntry.h"

class QLineEdit;

namespace velloran {

class LineEditEntry final : public NumericEntryControl {
public:
    explicit LineEditEntry(QLineEdit *field) : field_(field) {}
    [[nodiscard]] std::optional<QString> entryText() const override;
    [[nodiscard]] bool isTextField() const override { return true; }
    void setStringValue(const QString &text) override;

private:
    QLineEdit *field_;
};

// The field's value as the number fields read it.
[[nodiscard]] double doubleValueOfLineEdit(QLineEdit *field);

// Whether the user typed in the field since its text was last set, and from now on not: a field
// ends its editing twice (Return, then the focus leaving) and a palette's sync writes rounded
// text, which must never come back as an edit.
bool takeLineEditEdit(QLineEdit *field);

} // namespace velloran
