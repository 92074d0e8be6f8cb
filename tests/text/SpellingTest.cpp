// The spelling check on real hunspell with the fixture dictionaries: words and their ranges, the
// checker's learned and ignored words, the handler's walk over a drawing's texts, marking all,
// and the words ignored for a drawing kept with it.
#include "SpellingFixtures.h"

#include "model/document/DocumentDictionaryFormat.h"
#include "model/archive/FileTypes.h"
#include "text/editing/SpellingAutoCorrection.h"
#include "text/spelling/IgnoredWordsList.h"
#include "text/spelling/SpellingWords.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace velloran;
using namespace velloran::test;

namespace {

// Runs the real checker over short texts, first alone and then through CLVSpellingHandler, and
// compares exact ranges, counts and messages. HunspellFixture keeps learned words in a temporary
// folder, so they do not outlast the test. SpellingWalk joins it to a drawing, a recording host
// and a handler. A checkSpelling call moves the walk on to its next finding, and the call after
// the last one ends it, so the number and order of calls matter in the handler tests.
// checkSpellingDocumentAction instead marks all misspellings in one call.
struct HunspellFixture {
    // Declared before the checker, because the checker's file path is built from it; the folder is
    // then removed only after the checker is gone.
    QTemporaryDir home;
    HunspellSpellChecker checker{fixtureDictionary(), home.filePath(QStringLiteral("learned-vx_TEST.dic"))};
};

// The base is built first, so the areas exist when the host is pointed at them. The handler is the
// last member and so is destroyed first, before the host, checker and grammar it was given
// pointers to.
struct SpellingWalk : TextDrawingFixture {
    HunspellFixture spelling;
    RecordingSpellingHost host;
    NoGrammarChecker grammar;
    std::unique_ptr<CLVSpellingHandler> handler;

    explicit SpellingWalk(const QStringList &texts) : TextDrawingFixture(texts)
    {
        host.drawing = &areas;
        handler = std::make_unique<CLVSpellingHandler>(&document, &view, &host, &spelling.checker, &grammar);
    }
};

} // namespace

TEST(SpellingWords, wordsCountUtf16UnitsAndKeepInnerApostrophes)
{
    // U+1D400 lies outside the basic plane and takes two UTF-16 units, so the last word is three
    // units long. A scan that stepped by single units without joining the pair would split or lose
    // it.
    const QString text = QStringLiteral("don't 'quoted' cat\u2019s 12 caf\u00e9, \U0001D400x");
    QStringList words;
    // Resuming at the end of the previous word is enough, since the search skips the blanks and
    // punctuation in between; a location of kNotFound ends the loop.
    for (CLVRange word = nextSpellingWord(text, 0); word.location != kNotFound; word = nextSpellingWord(text, word.end()))
        words.append(text.mid(word.location, word.length));
    EXPECT_EQ(words, (QStringList{QStringLiteral("don't"), QStringLiteral("quoted"), QStringLiteral("cat\u2019s"),
                                  QStringLiteral("12"), QStringLiteral("caf\u00e9"), QStringLiteral("\U0001D400x")}));
    // The number 12 counts as a word here, which makes six.
    EXPECT_EQ(countSpellingWords(text), 6);
    EXPECT_EQ(nextSpellingWord(QStringLiteral("  ,. "), 0), kNotFoundRange);
    EXPECT_FALSE(isUsableSpellingWord(QStringLiteral("two words")));
    EXPECT_FALSE(isUsableSpellingWord(QString()));
}

TEST(HunspellSpellChecker, findsMisspellingsFromAnIndexWithTheWordsChecked)
{
    HunspellFixture fixture;
    ASSERT_TRUE(fixture.checker.hasDictionary());
    const QString text = QStringLiteral("the cats sat on teh mat\u2019s blue skyy");
    // The words before "teh" take up 16 units: "the " 4, "cats " 5, "sat " 4 and "on " 3. The
    // count of 5 includes the misspelled word itself.
    SpellingCheckResult first = fixture.checker.checkSpellingInDocument(text, 0, kNoSpellDocumentTag);
    EXPECT_EQ(first.misspelled, (CLVRange{16, 3}));
    EXPECT_EQ(first.wordCount, 5);
    SpellingCheckResult second = fixture.checker.checkSpellingInDocument(text, first.misspelled.end(), kNoSpellDocumentTag);
    EXPECT_EQ(text.mid(second.misspelled.location, second.misspelled.length), QStringLiteral("skyy"));
    // "skyy" is the last word, so this search starts at the very end of the text and has to come
    // back with nothing.
    SpellingCheckResult none = fixture.checker.checkSpellingInDocument(text, second.misspelled.end(), kNoSpellDocumentTag);
    EXPECT_EQ(none.misspelled.location, kNotFound);
    EXPECT_TRUE(fixture.checker.guessesForWord(QStringLiteral("teh")).contains(QStringLiteral("the")));
}

TEST(HunspellSpellChecker, wordsGoToTheDictionaryInItsOwnEncoding)
{
    QTemporaryDir home;
    HunspellSpellChecker latin(fixtureDictionary("vx_LATIN"), home.filePath(QStringLiteral("learned.dic")));
    // Both accented letters fit the dictionary's encoding, so the words are found only if they are
    // converted to it before the lookup.
    EXPECT_EQ(latin.checkSpellingInDocument(QStringLiteral("caf\u00e9 na\u00efve"), 0, kNoSpellDocumentTag).misspelled.location,
              kNotFound);
    // A word the encoding cannot hold is no word of the dictionary, and nothing breaks.
    EXPECT_EQ(latin.checkSpellingInDocument(QStringLiteral("caf\u00e9 \u0161ip"), 0, kNoSpellDocumentTag).misspelled,
              (CLVRange{5, 3}));
    // The same checker is asked again after the failed conversion, to show that the failure left
    // no state behind that spoils later lookups.
    EXPECT_EQ(latin.checkSpellingInDocument(QStringLiteral("caf\u00e9"), 0, kNoSpellDocumentTag).misspelled.location, kNotFound);
}

TEST(HunspellSpellChecker, learnedWordsAreKeptInTheUsersFileAndUnlearned)
{
    QTemporaryDir home;
    // The "spelling" folder does not exist yet in a fresh temporary directory, so learning a word
    // has to create it as well as the file.
    const QString file = home.filePath(QStringLiteral("spelling/learned-vx_TEST.dic"));
    {
        HunspellSpellChecker checker(fixtureDictionary(), file);
        checker.learnWord(QStringLiteral("velloran"));
        EXPECT_TRUE(checker.hasLearnedWord(QStringLiteral("velloran")));
        EXPECT_EQ(checker.checkSpellingInDocument(QStringLiteral("velloran"), 0, kNoSpellDocumentTag).misspelled.location,
                  kNotFound);
    }
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file holds one word a line in plain text, each closed by a newline, with no count line
    // at the top.
    EXPECT_EQ(written.readAll(), QByteArray("velloran\n"));
    // Has to be closed here, because the same QFile is opened again below and opening an open file
    // fails.
    written.close();
    // A second checker on the same file stands for the next start of the program: it knows the
    // word only from what was written.
    HunspellSpellChecker again(fixtureDictionary(), file);
    EXPECT_TRUE(again.hasLearnedWord(QStringLiteral("velloran")));
    again.unlearnWord(QStringLiteral("velloran"));
    // The word has to leave the running dictionary as well as the file, so all 8 letters are
    // reported again at once.
    EXPECT_EQ(again.checkSpellingInDocument(QStringLiteral("velloran"), 0, kNoSpellDocumentTag).misspelled, (CLVRange{0, 8}));
    // Unlearning the last word leaves an empty file in place rather than deleting it, so opening
    // it still succeeds.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().isEmpty());
}

TEST(HunspellSpellChecker, aDamagedLearnedWordsFileIsIgnored)
{
    QTemporaryDir home;
    // In both rows a good line, "velloran", comes before the damage. The whole file must be
    // rejected: a reader that kept the lines up to the damage would fail the last check. The
    // second row's 1001 bytes are one over the limit.
    const struct {
        const char *name;
        QByteArray contents;
    } damaged[] = {
        {"not UTF-8", QByteArray("velloran\n\xff\xfe\n")},
        {"a line over 1,000 bytes", QByteArray("velloran\n") + QByteArray(1001, 'a')},
    };
    for (const auto &row : damaged) {
        const QString path = home.filePath(QString::fromLatin1(row.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.contents);
        // Closing flushes the bytes to disk before the reader opens the same path.
        file.close();
        EXPECT_FALSE(readLearnedWordsFile(path)) << row.name;
        HunspellSpellChecker checker(fixtureDictionary(), path);
        EXPECT_FALSE(checker.hasLearnedWord(QStringLiteral("velloran"))) << row.name;
    }
}

TEST(HunspellSpellChecker, ignoredWordsBelongToOneSpellDocument)
{
    HunspellFixture fixture;
    // Each tag names a separate list of ignored words within one checker, so "teh" passes under
    // the first tag and is still reported under the second.
    const SpellDocumentTag first = fixture.checker.uniqueSpellDocumentTag();
    const SpellDocumentTag second = fixture.checker.uniqueSpellDocumentTag();
    fixture.checker.ignoreWord(QStringLiteral("teh"), first);
    EXPECT_EQ(fixture.checker.checkSpellingInDocument(QStringLiteral("teh"), 0, first).misspelled.location, kNotFound);
    EXPECT_EQ(fixture.checker.checkSpellingInDocument(QStringLiteral("teh"), 0, second).misspelled, (CLVRange{0, 3}));
    // Closing a tag discards its words; asking for them afterwards gives an empty list.
    fixture.checker.closeSpellDocumentWithTag(first);
    EXPECT_TRUE(fixture.checker.ignoredWordsInSpellDocumentWithTag(first).isEmpty());
}

TEST(HunspellSpellChecker, theUsersLanguagePicksTheDictionary)
{
    // The file paths stay empty, since the choice depends on the language names alone.
    const std::vector<HunspellDictionary> installed{{QStringLiteral("de_DE"), {}, {}}, {QStringLiteral("en_US"), {}, {}},
                                                   {QStringLiteral("fr_CA"), {}, {}}};
    // The order of preference is the exact locale, then the same language from another region
    // (fr_FR takes fr_CA), then en_US (ja_JP has no match). With nothing installed there is no
    // result, not even the fallback.
    EXPECT_EQ(hunspellDictionaryForLocale(QStringLiteral("fr_FR"), installed)->language, QStringLiteral("fr_CA"));
    EXPECT_EQ(hunspellDictionaryForLocale(QStringLiteral("de_DE"), installed)->language, QStringLiteral("de_DE"));
    EXPECT_EQ(hunspellDictionaryForLocale(QStringLiteral("ja_JP"), installed)->language, QStringLiteral("en_US"));
    EXPECT_FALSE(hunspellDictionaryForLocale(QStringLiteral("en_US"), {}));
}

TEST(CLVSpellingHandler, findNextWalksTheSelectionToTheMisspellingThenReportsTheEnd)
{
    SpellingWalk walk({QStringLiteral("the cat sat"), QStringLiteral("on teh mat")});
    walk.host.selection = walk.areas;
    // One call crosses from the first area, which has no mistakes, into the second and stops at
    // "teh", at 3 to 5 in "on teh mat".
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    EXPECT_EQ(walk.host.shown, QStringList{QStringLiteral("teh")});
    EXPECT_TRUE(walk.marks(0).empty());
    ASSERT_EQ(walk.marks(1).size(), 1u);
    EXPECT_EQ(walk.marks(1)[0].range, (CLVRange{3, 3}));
    EXPECT_EQ(walk.marks(1)[0].highlightType, kHighlightTypeSpelling);
    EXPECT_EQ(walk.handler->issuesFound(), 1);
    EXPECT_TRUE(walk.host.spellHighlights);

    // Goes on after "teh", finds nothing more and ends the walk. As an issue was found earlier,
    // the alert does not claim that there were none.
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    EXPECT_FALSE(walk.handler->walkInProgress());
    ASSERT_EQ(walk.host.alerts.size(), 1u);
    EXPECT_EQ(walk.host.alerts[0].message, QStringLiteral("Spell Check Complete"));
    EXPECT_EQ(walk.host.alerts[0].informative, QStringLiteral("Spell Check Complete"));
}

TEST(CLVSpellingHandler, everyEndOfACheckIsToldEvenWhenNoAlertFollows)
{
    SpellingWalk walk({QStringLiteral("on teh mat")});
    walk.host.selection = walk.areas;
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    EXPECT_TRUE(walk.host.done.isEmpty()) << "a word is shown: the check goes on";
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    EXPECT_EQ(walk.host.done, QStringList{QStringLiteral("Spell Check Complete")});
    ASSERT_EQ(walk.host.alerts.size(), 1u);

    // Checked again before the alert was answered: the end is silent, but still told.
    SpellingWalk clean({QStringLiteral("hello world")});
    clean.host.selection = clean.areas;
    clean.handler->checkSpelling(SpellingSender::SpellChecker);
    // The first alert's callback was never called, so the number of alerts stays at one while the
    // host is told of the end a second time.
    clean.handler->checkSpelling(SpellingSender::SpellChecker);
    EXPECT_EQ(clean.host.alerts.size(), 1u);
    EXPECT_EQ(clean.host.done, (QStringList{QStringLiteral("Selection spell check complete, no issues found."),
                                            QStringLiteral("Selection spell check complete, no issues found.")}));

    // Marking every misspelling at once is a whole check too.
    SpellingWalk marked({QStringLiteral("teh cat")});
    // No selection is set here: marking all works through the document's texts by itself, whereas
    // the step by step check above was given a selection.
    marked.handler->checkSpellingDocumentAction();
    EXPECT_EQ(marked.host.done, QStringList{QStringLiteral("Spell Check Complete")});
}

TEST(CLVSpellingHandler, findNextWithNothingToCheckBeeps)
{
    // With no areas and no selection there is nothing to walk, so the handler beeps once and
    // starts no walk.
    SpellingWalk walk({});
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    EXPECT_EQ(walk.host.beeps, 1);
    EXPECT_FALSE(walk.handler->walkInProgress());
}

TEST(CLVSpellingHandler, markingAllCountsEveryMisspellingAndClearsOnlySpellingMarks)
{
    SpellingWalk walk({QStringLiteral("teh cat sat on teh matt"), QStringLiteral("hello world")});
    walk.area(1).addHighlightRange(CLVHighlightRange::withRange({0, 5}));
    walk.handler->checkSpellingDocumentAction();
    // Three issues are "teh", "teh" and "matt"; a repeated misspelling counts each time. The total
    // of 8 is six words in the first text and two in the second.
    EXPECT_EQ(walk.handler->issuesFound(), 3);
    EXPECT_EQ(walk.host.counts, (std::array<Index, 3>{3, 8, 8}));
    EXPECT_EQ(walk.marks(0).size(), 3u);
    EXPECT_TRUE(walk.host.alerts.empty());

    // The editor's clearing of a spelling state removes spelling and grammar marks only.
    walk.area(0).addHighlightRange(CLVHighlightRange::withRange({8, 3}));
    // The range covers all 23 units of the text, so the three spelling marks go, and only the
    // mark's type saves the one over "sat".
    walk.area(0).clearSpellSelectedRange({0, 23});
    ASSERT_EQ(walk.marks(0).size(), 1u);
    EXPECT_EQ(walk.marks(0)[0].highlightType, kHighlightTypeFromRange);

    // A whole check that finds something stays without an alert, as above; one that finds nothing
    // raises it, because no marks would show that it ran.
    SpellingWalk clean({QStringLiteral("hello world")});
    clean.handler->checkSpellingDocumentAction();
    ASSERT_EQ(clean.host.alerts.size(), 1u);
    EXPECT_EQ(clean.host.alerts[0].informative, QStringLiteral("Selection spell check complete, no issues found."));
}

TEST(CLVSpellingHandler, aGraphicRemovedOrATextShortenedBetweenStepsEndsTheWalkSafely)
{
    SpellingWalk walk({QStringLiteral("teh cat teh"), QStringLiteral("on teh mat"), QStringLiteral("a skyy")});
    walk.host.selection = walk.areas;
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    ASSERT_EQ(walk.handler->graphicCheckIndex(), 0);
    // The walk now stands in a text cut from 11 units to 3. The word it found, at 0 to 2, still
    // fits, but the part it had yet to check is gone.
    walk.area(0).setCLVContents(dejaVuText(QStringLiteral("teh"), 12, Color::gray(0)));
    // Only the document lets go of the area. The host's selection still lists it, so the handler
    // has to notice by itself that it left the drawing.
    walk.document.removeGraphic(walk.areas[1]);
    walk.handler->changeSpelling(QStringLiteral("the"));
    EXPECT_EQ(walk.area(0).clvContents(), QStringLiteral("the"));
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    // The index moves from 0 to 2, so the removed graphic keeps its place in the walk's numbering
    // and is merely passed over.
    EXPECT_EQ(walk.handler->graphicCheckIndex(), 2);
    EXPECT_EQ(walk.host.shown.back(), QStringLiteral("skyy"));
    walk.document.removeGraphic(walk.areas[2]);
    // The area holding the shown word has just been removed, so this correction has no text left
    // in the drawing to act on. The walk must still reach its end with the next check.
    walk.handler->changeSpelling(QStringLiteral("sky"));
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    EXPECT_FALSE(walk.handler->walkInProgress());
}

TEST(CLVSpellingHandler, correctingWithTheSameWordAsksAndRepeatsTheCheck)
{
    SpellingWalk walk({QStringLiteral("on teh mat")});
    walk.host.selection = walk.areas;
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    // Replacing a word by itself would change nothing, so the handler asks first and puts the word
    // between dashes in the alert.
    walk.handler->changeSpelling(QStringLiteral("teh"));
    ASSERT_EQ(walk.host.alerts.size(), 1u);
    EXPECT_EQ(walk.host.alerts[0].message, QStringLiteral("Alert: Correcting With Same Spelling"));
    EXPECT_TRUE(walk.host.alerts[0].informative.contains(QStringLiteral("---teh---")));
    // Plays the user's reply. The check is repeated from the same word, so "teh" is shown a second
    // time instead of being passed over.
    walk.host.answer(0);
    EXPECT_EQ(walk.host.shown, (QStringList{QStringLiteral("teh"), QStringLiteral("teh")}));
}

TEST(CLVSpellingHandler, ignoredWordsAreSortedKeptWithTheDrawingAndReadBack)
{
    SpellingWalk walk({QStringLiteral("on teh mat")});
    // Given out of order on purpose: the list is sorted when read, and "teh", ignored later, lands
    // between the two.
    walk.handler->setIgnoredSpellingWords({QStringLiteral("zeta"), QStringLiteral("alpha")});
    walk.host.selection = walk.areas;
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    walk.handler->ignoreSpelling(QStringLiteral("teh"));
    EXPECT_EQ(walk.handler->ignoredSpellingWords(),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("teh"), QStringLiteral("zeta")}));
    // Ignoring the word also takes away the mark that the check had just put on it.
    EXPECT_TRUE(walk.marks(0).empty());

    const PlistDictionary saved = walk.document.documentDictionaryForDocumentIncludeLayers(false, FileTypeCode::NativeXML);
    EXPECT_EQ(CLVDocument::ignoredSpellingWordsWithDocumentDictionary(saved),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("teh"), QStringLiteral("zeta")}));

    // A window opened on the saved drawing ignores the same words.
    TextDrawingFixture reopened({QStringLiteral("on teh mat")});
    // Only this one value is carried over, and it is stored before the handler is built.
    // SpellingWalk would not do here, since its constructor makes the handler at once.
    reopened.document.setStoredDocumentValue(QString::fromLatin1(kIgnoredSpellingWordsKey),
                                             saved.value(QString::fromLatin1(kIgnoredSpellingWordsKey)));
    RecordingSpellingHost host;
    host.drawing = &reopened.areas;
    NoGrammarChecker grammar;
    CLVSpellingHandler handler(&reopened.document, &reopened.view, &host, &walk.spelling.checker, &grammar);
    handler.checkSpellingDocumentAction();
    // The reopened text still contains "teh", so an empty list of marks shows that the stored
    // words were applied.
    EXPECT_TRUE(reopened.marks(0).empty());
}

namespace {

// Finds one issue: the sentence "the sky is blue" with two details.
class TwoDetailGrammar : public TextGrammarChecker {
public:
    // Detail ranges count from the start of the sentence, while the returned range counts from the
    // start of the text. In the sentence, {4, 3} is "sky" and {11, 4} is "blue".
    CLVRange checkGrammarOfString(const QString &text, Index start, std::vector<GrammarDetail> &details) override
    {
        const Index at = text.indexOf(QStringLiteral("the sky is blue"), start);
        // Cleared before the early return, so a search without a match leaves no details from the
        // one before.
        details.clear();
        if (at < 0)
            return kNotFoundRange;
        details = {{{4, 3}, QStringLiteral("first")}, {{11, 4}, QStringLiteral("second")}};
        return {at, 15};
    }
};

} // namespace

TEST(CLVSpellingHandler, withGrammarOnAMisspellingInsideASentenceComesBeforeItsIssue)
{
    SpellingWalk walk({QStringLiteral("teh the sky is blue")});
    TwoDetailGrammar grammar;
    // Replaces the handler that SpellingWalk made with its NoGrammarChecker by one that uses the
    // checker above.
    walk.handler = std::make_unique<CLVSpellingHandler>(&walk.document, &walk.view, &walk.host, &walk.spelling.checker, &grammar);
    walk.host.grammar = true;
    walk.host.selection = walk.areas;
    // Three calls give three findings: the misspelled word, then each detail of the one grammar
    // issue in turn.
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    EXPECT_EQ(walk.host.shown, (QStringList{QStringLiteral("teh"), QStringLiteral("the sky is blue / first"),
                                            QStringLiteral("the sky is blue / second")}));
    std::vector<CLVHighlightRange> marks = walk.marks(0);
    ASSERT_EQ(marks.size(), 3u);
    // The sentence starts at 4 in the text, so its detail {4, 3} is marked at {8, 3}, over "sky".
    EXPECT_EQ(marks[1].range, (CLVRange{8, 3}));
    EXPECT_EQ(marks[1].highlightType, kHighlightTypeGrammar);
    walk.handler->checkSpelling(SpellingSender::SpellChecker);
    EXPECT_FALSE(walk.handler->walkInProgress());
    // Two issues, although three things were shown: both details belong to a single grammar issue.
    EXPECT_EQ(walk.handler->issuesFound(), 2);
}

TEST(IgnoredWordsList, editingTheListKeepsUsableWordsAndNeverEmptiesItByMistake)
{
    // Writing the list sorts it and ends each word with a newline; reading it back, in the next
    // check, keeps the order of the lines.
    EXPECT_EQ(ignoredWordsListText({QStringLiteral("beta"), QStringLiteral("alpha")}), QStringLiteral("alpha\nbeta\n"));
    EXPECT_EQ(ignoredWordsFromListText(QStringLiteral("beta\nalpha\n")), (QStringList{QStringLiteral("beta"), QStringLiteral("alpha")}));
    // "two words" is dropped for its blank, and the combining accent because it stands alone
    // without a letter.
    EXPECT_EQ(ignoredWordsFromListText(QStringLiteral("two words\nalpha\n\u0301")), QStringList{QStringLiteral("alpha")});
    // No usable word gives no result at all rather than an empty list, so a caller can tell a
    // blank text from a real edit.
    EXPECT_FALSE(ignoredWordsFromListText(QStringLiteral("\n\n")));
    // "beta" is there twice, so the test can tell removing one copy from removing every equal
    // word.
    const QStringList words{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("beta"), QStringLiteral("gamma")};
    // A selection over two lines, as a text view gives it, takes one of each word it spans.
    EXPECT_EQ(ignoredWordsRemovingSelection(words, QStringLiteral("beta\u2029gamma")),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    // An empty selection also gives no result, which means nothing is to be removed.
    EXPECT_FALSE(ignoredWordsRemovingSelection(words, QString()));
}

// Which ended word a correction replaces, and by what, with the fixture dictionary.
TEST(SpellingAutoCorrection, replacesAMisspelledWordByItsFirstGuessCapitalisedAsTyped)
{
    HunspellFixture fixture;
    ASSERT_TRUE(fixture.checker.hasDictionary());
    const struct {
        const char *name;
        const char *text;
        const char *replacement; // none: no correction
    } rows[] = {
        {"a misspelled word", "teh", "the"},
        {"capitalised as typed", "on Teh", "The"},
        {"a word spelled right", "the cat", nullptr},
        {"a word in capitals", "TEH", nullptr},
        {"a word with a digit", "teh2", nullptr},
        {"one letter", "x", nullptr},
        {"an empty text", "", nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = QString::fromUtf8(row.text);
        // The second argument is the end of the text, so the word just before that point is
        // judged: in "on Teh" that is "Teh", and "on" is left alone.
        const std::optional<SpellingCorrection> correction = automaticSpellingCorrection(text, text.size(), fixture.checker);
        if (!row.replacement) {
            EXPECT_FALSE(correction.has_value());
            continue;
        }
        ASSERT_TRUE(correction.has_value());
        EXPECT_EQ(correction->replacement, QString::fromUtf8(row.replacement));
        // The replaced range must end exactly where typing stopped; otherwise the correction would
        // hit another word or leave letters behind.
        EXPECT_EQ(correction->word.location + correction->word.length, text.size());
    }
    EXPECT_TRUE(endsWordForCorrection(u' '));
    EXPECT_TRUE(endsWordForCorrection(u'?'));
    EXPECT_FALSE(endsWordForCorrection(u'x'));
    // An apostrophe may be followed by more of the same word, as in "don't", so it must not set
    // off a correction.
    EXPECT_FALSE(endsWordForCorrection(u'\''));
}
