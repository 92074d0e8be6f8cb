// The program's spelling checker, on hunspell with a dictionary installed under
// /usr/share/hunspell. Words are cut by SpellingWords (so ranges count UTF-16 units) and
// converted to the dictionary's encoding (its SET line) for hunspell. The user's learned words
// are kept one a line in learned-<language>.dic under $XDG_DATA_HOME/velloran/spelling/,
// written through a temporary file and a rename; words ignored for a drawing live under its
// spell document tag for as long as the window lives. hunspell is opened through its C
// interface when the first checker with a dictionary is made (platform/SharedLibrary.h), never
// linked: most runs check no spelling; without it spelling finds no misspelling, as without a
// dictionary.
#pragma once

#include "text/editing/TextSpellChecker.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <map>
#include <memory>
#include <optional>
#include <set>

struct Hunhandle;

namespace velloran {

struct HunspellDictionary {
    QString language; // "en_US"
    QString affixPath;
    QString dictionaryPath;
};

// The dictionaries in the folders (the system's when none are given), by language.
[[nodiscard]] std::vector<HunspellDictionary> installedHunspellDictionaries(const QStringList &folders = {});
// The dictionary for the user's language: the locale's name, else one of its language, else
// en_US, else the first there is; none when no dictionary is installed.
[[nodiscard]] std::optional<HunspellDictionary> hunspellDictionaryForLocale(const QString &localeName,
                                                                            const std::vector<HunspellDictionary> &dictionaries);
// Where the learned words of a language are kept.
[[nodiscard]] QString learnedWordsFilePath(const QString &language);
// The words of a learned-words file; none (with a log line) for a file that is not UTF-8 text
// or that holds a line over 1,000 bytes, so a damaged file never feeds the dictionary.
[[nodiscard]] std::optional<QStringList> readLearnedWordsFile(const QString &path);

class HunspellSpellChecker final : public TextSpellChecker {
public:
    // Without a usable dictionary the checker finds no misspelling (and says so in the log).
    HunspellSpellChecker(const std::optional<HunspellDictionary> &dictionary, QString learnedWordsPath);
    ~HunspellSpellChecker() override;

    // The user's language's dictionary and learned words.
    [[nodiscard]] static std::unique_ptr<HunspellSpellChecker> makeForUser();

    [[nodiscard]] bool hasDictionary() const { return hunspell_ != nullptr; }
    [[nodiscard]] const QString &language() const { return language_; }

    SpellingCheckResult checkSpellingInDocument(const QString &text, Index startingAt, SpellDocumentTag tag) override;
    [[nodiscard]] Index countWordsInString(const QString &text) const override;
    [[nodiscard]] QStringList guessesForWord(const QString &word) override;
    [[nodiscard]] bool hasLearnedWord(const QString &word) const override;
    void learnWord(const QString &word) override;
    void unlearnWord(const QString &word) override;
    [[nodiscard]] SpellDocumentTag uniqueSpellDocumentTag() override;
    void closeSpellDocumentWithTag(SpellDocumentTag tag) override;
    void ignoreWord(const QString &word, SpellDocumentTag tag) override;
    [[nodiscard]] QStringList ignoredWordsInSpellDocumentWithTag(SpellDocumentTag tag) const override;
    void setIgnoredWords(const QStringList &words, SpellDocumentTag tag) override;

    // Whether hunspell (or the learned or ignored words) accept the word.
    [[nodiscard]] bool isWordCorrect(const QString &word, SpellDocumentTag tag);

private:
    [[nodiscard]] std::string toDictionaryEncoding(const QString &word);
    [[nodiscard]] QString fromDictionaryEncoding(const std::string &word);
    void saveLearnedWords() const;

    struct HunspellDestroy {
        void operator()(Hunhandle *handle) const;
    };
    std::unique_ptr<Hunhandle, HunspellDestroy> hunspell_;
    QString language_;
    QString learnedWordsPath_;
    QStringEncoder encoder_;
    QStringDecoder decoder_;
    std::set<QString> learned_;
    std::map<SpellDocumentTag, QStringList> ignored_;
    SpellDocumentTag nextTag_ = 1;
};

} // namespace velloran
