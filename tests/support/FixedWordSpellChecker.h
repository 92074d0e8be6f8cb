// A spelling checker double: one fixed word is misspelled wherever it stands whole, and the
// guesses are those the test gives.
#pragma once

#include "text/editing/TextSpellChecker.h"

namespace velloran::test {

// Flags every whole occurrence of one fixed word, and offers the guesses it is given.
class FixedWordSpellChecker : public TextSpellChecker {
public:
    explicit FixedWordSpellChecker(QString word) : word_(std::move(word)) {}
    SpellingCheckResult checkSpellingInDocument(const QString &text, Index startingAt, SpellDocumentTag) override
    {
        for (Index at = text.indexOf(word_, startingAt); at >= 0; at = text.indexOf(word_, at + 1)) {
            const bool startsWord = at == 0 || !text[at - 1].isLetter();
            const bool endsWord = at + word_.size() >= text.size() || !text[at + word_.size()].isLetter();
            if (startsWord && endsWord)
                return {{at, word_.size()}, 1};
        }
        return {kNotFoundRange, 0};
    }
    Index countWordsInString(const QString &text) const override { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(); }
    QStringList guessesForWord(const QString &) override { return guesses; }
    bool hasLearnedWord(const QString &) const override { return false; }
    void learnWord(const QString &) override {}
    void unlearnWord(const QString &) override {}
    SpellDocumentTag uniqueSpellDocumentTag() override { return 1; }
    void closeSpellDocumentWithTag(SpellDocumentTag) override {}
    void ignoreWord(const QString &, SpellDocumentTag) override {}
    QStringList ignoredWordsInSpellDocumentWithTag(SpellDocumentTag) const override { return {}; }
    void setIgnoredWords(const QStringList &, SpellDocumentTag) override {}

    QStringList guesses;

private:
    QString word_;
};

} // namespace velloran::test
