/*
 * Lets doubleValueOfControl read a QLineEdit through a short-lived adapter, and turns Qt's
 * modified flag into a one-time answer to whether the user typed.
 */
#include "ui/panels/LineEditEntry.h"

#include <QLineEdit>

namespace velloran {

std::optional<QString> LineEditEntry::entryText() const
{
    if (!field_)
        return std::nullopt;
    return field_->text();
}

void LineEditEntry::setStringValue(const QString &text)
{
    if (field_)
        field_->setText(text);
}

double doubleValueOfLineEdit(QLineEdit *field)
{
    const LineEditEntry entry(field);
    return doubleValueOfControl(&entry);
}

} // namespace velloran

namespace velloran {

bool takeLineEditEdit(QLineEdit *field)
{
    if (!field || !field->isModified())
        return false;
    // Cleared on reading, so a second call without new typing returns false.
    field->setModified(false);
    return true;
}

} // namespace velloran
