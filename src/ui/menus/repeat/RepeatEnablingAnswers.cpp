/*
 * Finds a live answer list by its sender pointer to record a boolean in it, then reads the list
 * back strictly.
 */
#include "ui/menus/repeat/RepeatEnablingAnswers.h"

namespace velloran {

bool appendRepeatEnabled(QObject *sender, bool enabled)
{
    RepeatEnablingAnswers *answers = LiveObjects<RepeatEnablingAnswers>::find(sender);
    if (!answers)
        return false;
    answers->values.append(enabled);
    return true;
}

bool repeatEnablingAnswer(const RepeatEnablingAnswers &answers)
{
    // The size is tested first because front() needs a non-empty list; an integer 1 is refused,
    // not converted.
    if (answers.values.size() != 1 || answers.values.front().typeId() != QMetaType::Bool)
        return false;
    return answers.values.front().toBool();
}

} // namespace velloran
