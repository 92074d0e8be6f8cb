/*
 * Decides whether words are spelled right by asking the learned words first, then the words
 * ignored under a document tag, then hunspell. Construction fixes the encoding from the affix file
 * before it reads the learned words, because each of them is converted and handed to the live
 * handle. Checks, guesses and learned words share one encoder and decoder, so a call that converts
 * a word changes the checker's state. Learning and unlearning update the set in memory, the handle
 * and the file on disk in that order, while ignored words stay in memory only.
 */
#include "text/spelling/HunspellSpellChecker.h"

#include "text/spelling/SpellingWords.h"

#include "platform/SharedLibrary.h"

#include <hunspell/hunspell.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace velloran {

namespace {

Q_LOGGING_CATEGORY(lcHunspell, "velloran.spelling")

#define VELLORAN_HUNSPELL_FUNCTIONS(F)                                                                               \
    F(Hunspell_create)                                                                                             \
    F(Hunspell_destroy)                                                                                            \
    F(Hunspell_spell)                                                                                              \
    F(Hunspell_suggest)                                                                                            \
    F(Hunspell_free_list)                                                                                          \
    F(Hunspell_add)                                                                                                \
    F(Hunspell_remove)
VELLORAN_LIBRARY_FUNCTIONS(HunspellFunctions, VELLORAN_HUNSPELL_FUNCTIONS);

// Callers that already hold a handle use the result without a null test, since a handle can only
// come from a table that resolved. Only the constructor has to ask why opening failed.
const HunspellFunctions *hunspellFunctions(QString *why = nullptr)
{
    // The static local delays all work to the first call and then serves every checker from the
    // same library object.
    static LazyLibrary<HunspellFunctions> library(VELLORAN_LIBHUNSPELL_SONAME, &HunspellFunctions::resolve);
    return library.functions(why);
}

// Counted in bytes of the raw file, not in characters; a line of exactly 1000 bytes still passes.
constexpr qsizetype kLearnedWordLongestLine = 1000;
constexpr char kSystemHunspellFolder[] = "/usr/share/hunspell";
constexpr char kFallbackSpellingLanguage[] = "en_US";

// The dictionary's encoding from its SET line; UTF-8 when it names none.
QByteArray hunspellAffixEncoding(const QString &affixPath)
{
    QFile file(affixPath);
    // An affix file that cannot be opened gives the same answer as one without a SET line.
    if (!file.open(QIODevice::ReadOnly))
        return "UTF-8";
    // The SET line comes first in every dictionary; a few kilobytes are enough to find it.
    for (int lines = 0; lines < 200 && !file.atEnd(); ++lines) {
        // A line longer than the limit arrives in pieces, and each piece counts towards the 200.
        // Trimming also drops the carriage return of a CRLF file.
        const QByteArray line = file.readLine(4096).trimmed();
        // Four characters are cut in both cases, so "SET ISO8859-1" gives "ISO8859-1"; trimming
        // again removes extra blanks between the keyword and the name.
        if (line.startsWith("SET ") || line.startsWith("SET\t"))
            return line.mid(4).trimmed();
    }
    return "UTF-8";
}

// Hunspell's dictionaries spell the apostrophe as U+0027.
QString hunspellPlainApostrophes(QString word)
{
    // Only the copy sent to hunspell is changed. The learned and ignored words keep the apostrophe
    // they were given.
    word.replace(QChar(0x2019), QChar(0x27));
    return word;
}

} // namespace

std::vector<HunspellDictionary> installedHunspellDictionaries(const QStringList &folders)
{
    std::vector<HunspellDictionary> found;
    const QStringList searched = folders.isEmpty() ? QStringList{QString::fromLatin1(kSystemHunspellFolder)} : folders;
    for (const QString &folder : searched) {
        const QDir dir(folder);
        // Sorting by name makes the order within a folder predictable, which matters because the
        // lookup by locale takes the first match. A folder that does not exist simply lists
        // nothing.
        for (const QFileInfo &affix : dir.entryInfoList({QStringLiteral("*.aff")}, QDir::Files, QDir::Name)) {
            const QString dictionary = dir.filePath(affix.completeBaseName() + QStringLiteral(".dic"));
            // An affix file without its word list beside it is passed over. The same language
            // found in two folders is kept twice, and the earlier folder wins in the lookup.
            if (QFileInfo::exists(dictionary))
                found.push_back({affix.completeBaseName(), affix.absoluteFilePath(), dictionary});
        }
    }
    return found;
}

std::optional<HunspellDictionary> hunspellDictionaryForLocale(const QString &localeName,
                                                              const std::vector<HunspellDictionary> &dictionaries)
{
    if (dictionaries.empty())
        return std::nullopt;
    const auto named = [&](const QString &language) -> std::optional<HunspellDictionary> {
        for (const HunspellDictionary &dictionary : dictionaries) {
            if (dictionary.language == language)
                return dictionary;
        }
        return std::nullopt;
    };
    // The full name goes first, so "en_GB" is not answered by an "en_AU" that happens to come
    // earlier in the list.
    if (auto exact = named(localeName))
        return exact;
    // With "de_AT" and no such dictionary, this leaves "de", which then matches the first of
    // "de_CH" and "de_DE" in list order.
    const QString languageOnly = localeName.section(QLatin1Char('_'), 0, 0);
    for (const HunspellDictionary &dictionary : dictionaries) {
        // The empty test keeps a locale without a name from matching a dictionary whose own
        // language part is empty.
        if (!languageOnly.isEmpty() && dictionary.language.section(QLatin1Char('_'), 0, 0) == languageOnly)
            return dictionary;
    }
    if (auto fallback = named(QString::fromLatin1(kFallbackSpellingLanguage)))
        return fallback;
    // The list has at least one entry here, because the empty case returned at the top.
    return dictionaries.front();
}

QString learnedWordsFilePath(const QString &language)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velloran/spelling/learned-") +
           language + QStringLiteral(".dic");
}

std::optional<QStringList> readLearnedWordsFile(const QString &path)
{
    QFile file(path);
    // A missing file is the normal state before the first word is learned, so it gives an empty
    // list without a warning, unlike a file that is there but unusable.
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcHunspell, "learned words in %s cannot be read; they are not used", qPrintable(path));
        return std::nullopt;
    }
    const QByteArray data = file.readAll();
    QStringList words;
    // The length test runs on the raw bytes, so an overlong line rejects the file before anything
    // is decoded.
    for (const QByteArray &line : data.split('\n')) {
        if (line.size() > kLearnedWordLongestLine) {
            qCWarning(lcHunspell, "learned words in %s hold a line over %lld bytes; the file is ignored", qPrintable(path),
                      static_cast<long long>(kLearnedWordLongestLine));
            return std::nullopt;
        }
    }
    // Stateless decoding reports a sequence cut off at the end of the data as an error instead of
    // holding it back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    // U+0000 is valid UTF-8 but would end the C string given to hunspell early, so it has its own
    // test.
    if (decoder.hasError() || text.contains(QChar(0))) {
        qCWarning(lcHunspell, "learned words in %s are not UTF-8 text; the file is ignored", qPrintable(path));
        return std::nullopt;
    }
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString word = line.trimmed();
        // A single unusable line, such as one with a space inside, is dropped without rejecting
        // the rest of the file.
        if (isUsableSpellingWord(word))
            words.append(word);
    }
    return words;
}

HunspellSpellChecker::HunspellSpellChecker(const std::optional<HunspellDictionary> &dictionary, QString learnedWordsPath)
    : learnedWordsPath_(std::move(learnedWordsPath))
{
    if (!dictionary) {
        qCWarning(lcHunspell, "no hunspell dictionary is installed; spelling finds no misspelling");
    } else {
        // Set before the library is opened, so language() still names the dictionary when
        // hasDictionary() is false.
        language_ = dictionary->language;
        QString missing;
        if (const HunspellFunctions *hunspell = hunspellFunctions(&missing))
            hunspell_.reset(hunspell->Hunspell_create(QFile::encodeName(dictionary->affixPath).constData(),
                                                      QFile::encodeName(dictionary->dictionaryPath).constData()));
        else
            qCWarning(lcHunspell, "hunspell cannot be opened; spelling finds no misspelling: %s", qPrintable(missing));
        const QByteArray encoding = hunspellAffixEncoding(dictionary->affixPath);
        encoder_ = QStringEncoder(encoding.constData());
        decoder_ = QStringDecoder(encoding.constData());
        // The two converters are replaced as a pair, so words going out and guesses coming back
        // use the same encoding.
        if (!encoder_.isValid() || !decoder_.isValid()) {
            qCWarning(lcHunspell, "the dictionary's encoding %s is unknown; words are sent as UTF-8", encoding.constData());
            encoder_ = QStringEncoder(QStringEncoder::Utf8);
            decoder_ = QStringDecoder(QStringDecoder::Utf8);
        }
    }
    // This runs without a dictionary too, so hasLearnedWord still answers and the next save writes
    // the old words along with the new one.
    if (const std::optional<QStringList> words = readLearnedWordsFile(learnedWordsPath_)) {
        for (const QString &word : *words) {
            learned_.insert(word);
            if (hunspell_)
                hunspellFunctions()->Hunspell_add(hunspell_.get(), toDictionaryEncoding(word).c_str());
        }
    }
}

HunspellSpellChecker::~HunspellSpellChecker() = default;

// A handle is only ever made through the functions, so they are there to destroy it.
void HunspellSpellChecker::HunspellDestroy::operator()(Hunhandle *handle) const
{
    // unique_ptr calls this only for a handle that is not null, so destroying a checker without
    // one never touches the library.
    hunspellFunctions()->Hunspell_destroy(handle);
}

std::unique_ptr<HunspellSpellChecker> HunspellSpellChecker::makeForUser()
{
    const std::optional<HunspellDictionary> dictionary =
        hunspellDictionaryForLocale(QLocale::system().name(), installedHunspellDictionaries());
    // Without a dictionary the words are still learned under the fallback language, so they have a
    // file to go to.
    const QString language = dictionary ? dictionary->language : QString::fromLatin1(kFallbackSpellingLanguage);
    return std::make_unique<HunspellSpellChecker>(dictionary, learnedWordsFilePath(language));
}

std::string HunspellSpellChecker::toDictionaryEncoding(const QString &word)
{
    const QByteArray bytes = encoder_.encode(hunspellPlainApostrophes(word));
    return bytes.toStdString();
}

QString HunspellSpellChecker::fromDictionaryEncoding(const std::string &word)
{
    return decoder_.decode(QByteArrayView(word.data(), qsizetype(word.size())));
}

bool HunspellSpellChecker::isWordCorrect(const QString &word, SpellDocumentTag tag)
{
    // With no handle every word counts as correct. The learned words are compared exactly,
    // including case.
    if (!hunspell_ || learned_.count(word))
        return true;
    // Looked up with find, because the subscript would create an entry for a tag nobody opened.
    if (auto ignored = ignored_.find(tag); ignored != ignored_.end() && ignored->second.contains(word))
        return true;
    // Numbers are not words a dictionary holds.
    if (std::all_of(word.begin(), word.end(), [](QChar c) { return !c.isLetter(); }))
        return true;
    const std::string encoded = toDictionaryEncoding(word);
    // A word the dictionary's encoding cannot hold is none of its words.
    if (encoder_.hasError()) {
        // The error stays in the encoder until it is reset; left there, it would make the next
        // word look impossible to encode too.
        encoder_.resetState();
        return false;
    }
    return hunspellFunctions()->Hunspell_spell(hunspell_.get(), encoded.c_str()) != 0;
}

SpellingCheckResult HunspellSpellChecker::checkSpellingInDocument(const QString &text, Index startingAt, SpellDocumentTag tag)
{
    SpellingCheckResult result;
    // Each search starts at the end of the previous word, so no word is split or seen twice. If
    // "teh" is the first misspelling in "a teh cat", the walk from 0 stops with the range at 2,
    // length 3, and a count of 2.
    for (CLVRange word = nextSpellingWord(text, startingAt); word.location != kNotFound; word = nextSpellingWord(text, word.end())) {
        // Counted before the check, so the total includes the misspelled word that ends the walk.
        ++result.wordCount;
        if (!isWordCorrect(text.mid(word.location, word.length), tag)) {
            result.misspelled = word;
            return result;
        }
    }
    return result;
}

Index HunspellSpellChecker::countWordsInString(const QString &text) const
{
    return countSpellingWords(text);
}

QStringList HunspellSpellChecker::guessesForWord(const QString &word)
{
    QStringList guesses;
    if (!hunspell_ || word.isEmpty())
        return guesses;
    const HunspellFunctions *hunspell = hunspellFunctions();
    char **list = nullptr;
    // hunspell allocates the list and its strings. The encoded word is a temporary that lives
    // until the call returns.
    const int count = hunspell->Hunspell_suggest(hunspell_.get(), &list, toDictionaryEncoding(word).c_str());
    for (int i = 0; i < count; ++i)
        guesses.append(fromDictionaryEncoding(list[i]));
    // The guesses have been converted into strings of their own by now, so the list can go back to
    // the library that allocated it.
    if (list)
        hunspell->Hunspell_free_list(hunspell_.get(), &list, count);
    return guesses;
}

bool HunspellSpellChecker::hasLearnedWord(const QString &word) const
{
    return learned_.count(word) > 0;
}

void HunspellSpellChecker::learnWord(const QString &word)
{
    // The insertion is part of the condition: an unusable word never reaches the set, and a word
    // already learned causes no second add and no rewrite of the file.
    if (!isUsableSpellingWord(word) || !learned_.insert(word).second)
        return;
    // The set alone makes the exact word correct; adding it here lets hunspell's own lookups know
    // it as well.
    if (hunspell_)
        hunspellFunctions()->Hunspell_add(hunspell_.get(), toDictionaryEncoding(word).c_str());
    saveLearnedWords();
}

void HunspellSpellChecker::unlearnWord(const QString &word)
{
    // Only a learned word goes further, so a plain dictionary word cannot be taken out of hunspell
    // this way.
    if (!learned_.erase(word))
        return;
    if (hunspell_)
        hunspellFunctions()->Hunspell_remove(hunspell_.get(), toDictionaryEncoding(word).c_str());
    saveLearnedWords();
}

void HunspellSpellChecker::saveLearnedWords() const
{
    // An empty path means the learned words last only as long as the checker.
    if (learnedWordsPath_.isEmpty())
        return;
    // The result is not looked at, because a folder that could not be made shows up as a failed
    // open just below.
    QDir().mkpath(QFileInfo(learnedWordsPath_).absolutePath());
    // Written aside and renamed over the old file, so a failed write never leaves half a list.
    QSaveFile file(learnedWordsPath_);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcHunspell, "learned words cannot be written to %s", qPrintable(learnedWordsPath_));
        return;
    }
    // The whole set is written each time, in its sorted order and in the form readLearnedWordsFile
    // expects.
    for (const QString &word : learned_) {
        file.write(word.toUtf8());
        file.write("\n");
    }
    // The rename happens here, and a write that failed in the loop is also reported here as a
    // failed commit.
    if (!file.commit())
        qCWarning(lcHunspell, "learned words cannot be written to %s", qPrintable(learnedWordsPath_));
}

SpellDocumentTag HunspellSpellChecker::uniqueSpellDocumentTag()
{
    // Tags count up from 1 and a closed one is not handed out again, so an old tag cannot reach
    // the words of a newer document.
    const SpellDocumentTag tag = nextTag_++;
    ignored_[tag];
    return tag;
}

void HunspellSpellChecker::closeSpellDocumentWithTag(SpellDocumentTag tag)
{
    ignored_.erase(tag);
}

void HunspellSpellChecker::ignoreWord(const QString &word, SpellDocumentTag tag)
{
    // The subscript makes the entry when the tag is unknown, so words can be ignored before any
    // list was set.
    QStringList &words = ignored_[tag];
    if (!words.contains(word))
        words.append(word);
}

QStringList HunspellSpellChecker::ignoredWordsInSpellDocumentWithTag(SpellDocumentTag tag) const
{
    const auto found = ignored_.find(tag);
    return found == ignored_.end() ? QStringList() : found->second;
}

void HunspellSpellChecker::setIgnoredWords(const QStringList &words, SpellDocumentTag tag)
{
    // Replaces the tag's whole list, in the order given and without removing duplicates.
    ignored_[tag] = words;
}

} // namespace velloran
