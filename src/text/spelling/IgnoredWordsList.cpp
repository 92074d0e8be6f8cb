/*
 * Turns ignored words into text with one word a line, and turns the edited text or a selection
 * back into a word list.
 */
#include "text/spelling/IgnoredWordsList.h"

#include "text/spelling/SpellingWords.h"

#include <algorithm>

namespace velloran {

namespace {

QStringList ignoredListLines(QString text)
{
    // A selection in a text view gives its line breaks as U+2029.
    text.replace(QChar(0x2029), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

} // namespace

QString ignoredWordsListText(QStringList words)
{
    std::sort(words.begin(), words.end());
    QString text;
    for (const QString &word : words)
        text += word + QLatin1Char('\n');
    return text;
}

std::optional<QStringList> ignoredWordsFromListText(const QString &text)
{
    QStringList words;
    for (const QString &line : ignoredListLines(text)) {
        // Lines are not trimmed, so a word typed with a trailing space is dropped.
        if (isUsableSpellingWord(line))
            words.append(line);
    }
    if (words.isEmpty())
        return std::nullopt;
    return words;
}

std::optional<QStringList> ignoredWordsRemovingSelection(QStringList words, const QString &selectedText)
{
    if (selectedText.isEmpty())
        return std::nullopt;
    for (const QString &line : ignoredListLines(selectedText)) {
        // Removes one equal entry a line; part of a word matches nothing unless that part is
        // itself an entry.
        if (!line.isEmpty())
            words.removeOne(line);
    }
    return words;
}

} // namespace velloran
