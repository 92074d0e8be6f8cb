// The list of words ignored for a drawing as its sheet edits it, one word a line.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

// The words shown, sorted, each followed by a line feed.
[[nodiscard]] QString ignoredWordsListText(QStringList words);
// The words of a list edited by hand, in their order: the lines that are usable words (no white
// space, line break or combining mark on its own); none when no line is, so that a list
// emptied by mistake keeps the words.
[[nodiscard]] std::optional<QStringList> ignoredWordsFromListText(const QString &text);
// The words less the first equal one of each line of the selected text; none when nothing is
// selected.
[[nodiscard]] std::optional<QStringList> ignoredWordsRemovingSelection(QStringList words, const QString &selectedText);

} // namespace velloran
