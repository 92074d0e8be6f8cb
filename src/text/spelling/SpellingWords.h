// How the spelling check cuts a text into words. Ranges count UTF-16 code units, as every text
// range of the program does. A word is a run of letters, digits and combining marks; an
// apostrophe (U+0027 or U+2019) belongs to it only between two such characters, so "don't"
// is one word and the quotes around 'word' are not part of it.
#pragma once

#include "model/archive/CLVRange.h"

#include <QString>

namespace velloran {

// The first word that starts at or after the index; the not-found range when there is none.
[[nodiscard]] CLVRange nextSpellingWord(const QString &text, Index from);
// The words from the index to the end of the text.
[[nodiscard]] Index countSpellingWords(const QString &text, Index from = 0);
// A word or phrase fit to be ignored or learned: not empty, and no white space, line break or
// combining mark on its own.
[[nodiscard]] bool isUsableSpellingWord(const QString &word);

} // namespace velloran
