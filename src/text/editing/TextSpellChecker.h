// What the editing session, the spelling handler and the spelling panel ask of the spelling
// checker. The program's checker is HunspellSpellChecker (text/spelling), which the window
// program hands its canvases (TextServices::spellChecker); tests hand doubles. Each document window holds a
// spell document tag, under which the words ignored for that drawing are kept.
#pragma once

#include "model/archive/CLVRange.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velloran {

using SpellDocumentTag = std::int64_t;
inline constexpr SpellDocumentTag kNoSpellDocumentTag = 0;

// A misspelling and the words checked to reach it (the whole rest of the text when none was
// found); -1 words when the checker cannot count them.
struct SpellingCheckResult {
    CLVRange misspelled = kNotFoundRange;
    Index wordCount = 0;
};

class TextSpellChecker {
public:
    virtual ~TextSpellChecker() = default;
    // The first misspelled word at or after the index; a not-found location when there is none.
    [[nodiscard]] virtual CLVRange checkSpellingOfString(const QString &text, Index startingAt)
    {
        return checkSpellingInDocument(text, startingAt, kNoSpellDocumentTag).misspelled;
    }
    // The same, skipping the words ignored under the tag, with the count of words checked.
    [[nodiscard]] virtual SpellingCheckResult checkSpellingInDocument(const QString &text, Index startingAt,
                                                                      SpellDocumentTag tag) = 0;
    [[nodiscard]] virtual Index countWordsInString(const QString &text) const = 0;
    [[nodiscard]] virtual QStringList guessesForWord(const QString &word) = 0;

    // The user's own words, kept for every drawing.
    [[nodiscard]] virtual bool hasLearnedWord(const QString &word) const = 0;
    virtual void learnWord(const QString &word) = 0;
    virtual void unlearnWord(const QString &word) = 0;

    // Words ignored for one drawing.
    [[nodiscard]] virtual SpellDocumentTag uniqueSpellDocumentTag() = 0;
    virtual void closeSpellDocumentWithTag(SpellDocumentTag tag) = 0;
    virtual void ignoreWord(const QString &word, SpellDocumentTag tag) = 0;
    [[nodiscard]] virtual QStringList ignoredWordsInSpellDocumentWithTag(SpellDocumentTag tag) const = 0;
    virtual void setIgnoredWords(const QStringList &words, SpellDocumentTag tag) = 0;
};

} // namespace velloran
