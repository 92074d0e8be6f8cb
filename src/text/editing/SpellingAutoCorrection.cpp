#include "text/editing/SpellingAutoCorrection.h"

#include "text/editing/TextSpellChecker.h"

namespace velloran {

namespace {

// Letters and the apostrophes inside words ("don't", "don’t") make up a word.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'\'' || c == QChar(0x2019);
}

// The longest word corrected: longer runs of letters are no words a guess helps with.
constexpr Index kLongestCorrectedWord = 64;

} // namespace

bool endsWordForCorrection(QChar typed)
{
    static const QString separators = QStringLiteral(" \t\n\r.,;:!?)]}\"");
    return separators.contains(typed) || typed == QChar(0x2029) || typed == QChar(0x2028);
}

std::optional<SpellingCorrection> automaticSpellingCorrection(const QString &text, Index end, TextSpellChecker &checker)
{
    if (end <= 0 || end > text.size())
        return std::nullopt;
    Index start = end;
    while (start > 0 && isWordCharacter(text.at(start - 1)) && end - start <= kLongestCorrectedWord)
        --start;
    // Apostrophes at the word's ends are quotation marks, not part of it.
    while (start < end && !text.at(start).isLetterOrNumber())
        ++start;
    Index wordEnd = end;
    while (wordEnd > start && !text.at(wordEnd - 1).isLetterOrNumber())
        --wordEnd;
    const Index length = wordEnd - start;
    if (length < 2 || length > kLongestCorrectedWord || (start > 0 && isWordCharacter(text.at(start - 1))))
        return std::nullopt;
    const QString word = text.mid(start, length);
    bool anyLower = false;
    for (const QChar c : word) {
        if (c.isDigit())
            return std::nullopt;
        anyLower = anyLower || c.isLower();
    }
    if (!anyLower)
        return std::nullopt;
    if (checker.checkSpellingOfString(word, 0).location == kNotFound)
        return std::nullopt;
    const QStringList guesses = checker.guessesForWord(word);
    if (guesses.isEmpty() || guesses.front().isEmpty() || guesses.front() == word)
        return std::nullopt;
    QString replacement = guesses.front();
    if (word.front().isUpper() && replacement.front().isLower())
        replacement[0] = replacement.front().toUpper();
    return SpellingCorrection{{start, length}, replacement};
}

} // namespace velloran
