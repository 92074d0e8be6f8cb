// The help window's search: a typed query, already lower-cased, trimmed and split at white space,
// becomes the terms to look up.
#pragma once

#include <QStringList>

namespace velloran {

// Drops the stop words (common English words, single letters, and the drawing words that every
// help page holds); empty when none is left. Two words w0 w1 give w0, w1, "w0 w1", "w1 w0"; three
// give the words and then "w0 w1", "w1 w0", "w0 w1 w2", "w1 w2", "w2 w1", "w0 w2"; one word, or
// four and more, give the words alone.
[[nodiscard]] QStringList helpSearchTerms(const QStringList &words);

} // namespace velloran
