// How a repeatable command says whether it can run again: its enabling query is an action sent
// to the command's target with an answer list as the sender, and the query appends exactly one
// boolean. Anything else (no answer, two answers, a value that is no boolean) counts as "no".
#pragma once

#include "foundation/LiveObjects.h"

#include <QObject>
#include <QVariantList>

namespace velloran {

class RepeatEnablingAnswers : public QObject {
public:
    QVariantList values;

private:
    LiveObjects<RepeatEnablingAnswers>::Entry live_{this};
};

// What an enabling query does with its sender: appends the answer when the sender is an answer
// list and leaves any other sender alone. True when it appended.
bool appendRepeatEnabled(QObject *sender, bool enabled);

// The query's answer: the one boolean appended, or false.
[[nodiscard]] bool repeatEnablingAnswer(const RepeatEnablingAnswers &answers);

} // namespace velloran
