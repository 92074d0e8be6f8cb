// What the editing session asks of the spelling checker: the next misspelled word of a text.
// The spelling subsystem supplies the real checker; grammar checking has no Linux library and
// finds nothing, so it has no question here.
#pragma once

#include "model/archive/CLVRange.h"

#include <QString>

namespace velloran {

class TextSpellChecker {
public:
    virtual ~TextSpellChecker() = default;
    // The first misspelled word at or after the index; a not-found location when there is none.
    [[nodiscard]] virtual CLVRange checkSpellingOfString(const QString &text, Index startingAt) = 0;
};

} // namespace velloran
