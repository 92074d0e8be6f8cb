// Correct Spelling Automatically: when a word ends (the user types a space, a line end or a
// punctuation mark after it), a word the spelling checker finds misspelled is replaced by its
// first guess, capitalised as the word was. Words with digits, words of one letter, words in
// capitals (names, abbreviations) and words the checker has no guess for stay as typed.
#pragma once

#include "model/archive/CLVRange.h"

#include <QString>

#include <optional>

namespace velloran {

class TextSpellChecker;

struct SpellingCorrection {
    // The misspelled word in the text.
    CLVRange word;
    QString replacement;
};

// Whether typing the character ends the word before it.
[[nodiscard]] bool endsWordForCorrection(QChar typed);

// The correction of the word that ends at `end` of the text; none when nothing is to change.
[[nodiscard]] std::optional<SpellingCorrection> automaticSpellingCorrection(const QString &text, Index end,
                                                                          TextSpellChecker &checker);

} // namespace velloran
