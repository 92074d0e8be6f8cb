// Find and replace over a drawing's texts: whole words, case, backwards, wrap-around, Replace
// All as one undo step, the scopes, and graphics removed between two steps.
#include "SpellingFixtures.h"

#include "model/group/CLVGroup.h"
#include "platform/UndoManager.h"
#include "text/find/CLVFind.h"

#include <gtest/gtest.h>

using namespace velloran;
using namespace velloran::test;

namespace {

// A find sheet without a window: the tests set the options and the selection directly, and read
// back the beeps, the selection and the highlight flag after each action. It does no searching of
// its own.
class RecordingFindHost : public FindSheetHost {
public:
    FindOptions findOptions() const override { return options; }
    std::vector<std::shared_ptr<CLVGraphic>> selectedGraphicsForFind() const override { return selection; }
    void selectOnlyGraphic(const std::shared_ptr<CLVGraphic> &graphic) override { selection = {graphic}; }
    void setAnyFindHighlightsPossible(bool flag) override { findHighlights = flag; }
    // Goes through every graphic's text editing role and skips graphics that have none. It reads
    // the drawing pointer without a check, so the pointer must be set before any find action runs.
    void clearAllDrawingHighlights() override
    {
        for (const std::shared_ptr<CLVGraphic> &graphic : *drawing)
            if (TextEditingRole *text = graphic->role<TextEditingRole>())
                text->clearAllHighlights();
    }
    Color findHighlightColor() const override { return Color::srgb(0.7, 0.8, 1, 1); }
    void beep() override { ++beeps; }

    FindOptions options;
    // Borrowed, not owned: it points at the fixture's own list of areas, so that list must outlive
    // every call that clears highlights. It is null until the FindFixture constructor sets it.
    const std::vector<std::shared_ptr<CLVGraphic>> *drawing = nullptr;
    std::vector<std::shared_ptr<CLVGraphic>> selection;
    bool findHighlights = false;
    int beeps = 0;
};

// The host is declared before the finder because the finder is built with its address. Members are
// built in that order and destroyed in reverse, so the finder never outlives its host.
struct FindFixture : TextDrawingFixture {
    RecordingFindHost host;
    CLVFind find{&document, &view, &host};

    FindFixture(const QStringList &texts, const QString &needle) : TextDrawingFixture(texts)
    {
        host.drawing = &areas;
        host.options.findText = needle;
    }
    // The graphic index and range of the one highlight in the drawing; (-1, none) for none.
    [[nodiscard]] std::pair<int, CLVRange> highlighted() const
    {
        // Stops at the first area with a mark and takes that area's first range, so it tells which
        // match is shown only while there is a single highlight. A second one would go unreported.
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const std::vector<CLVHighlightRange> found = marks(i);
            if (!found.empty())
                return {int(i), found.front().range};
        }
        return {-1, kNotFoundRange};
    }
};

} // namespace

TEST(CLVFind, wholeWordsAcceptTheListedNeighboursOnly)
{
    // In "concat cat." the letters at 3 follow an n and are passed over, so the match is at 7,
    // with a full stop accepted after it. A curly apostrophe is accepted after the word, a hyphen
    // is not. The last two rows belong together: an opening quote before the word is accepted, so
    // it is the closing quote that rejects the row above.
    const struct {
        const char *text;
        CLVRange found;
    } rows[] = {
        {"concat cat.", {7, 3}},
        {"cat\u2019s tail", {0, 3}},
        {"cat-like", kNotFoundRange},
        {"\u201Ccat\u201D", kNotFoundRange},
        {"\u201Ccat!", {1, 3}},
    };
    for (const auto &row : rows) {
        FindFixture fixture({QString::fromUtf8(row.text)}, QStringLiteral("cat"));
        fixture.host.options.entireWords = true;
        fixture.find.findButtonAction();
        EXPECT_EQ(fixture.highlighted().second, row.found) << row.text;
        // A fresh fixture for each row starts the count at zero: a failed search beeps exactly
        // once and a successful one stays silent.
        EXPECT_EQ(fixture.host.beeps, row.found.location == kNotFound ? 1 : 0) << row.text;
    }
}

TEST(CLVFind, caseMattersOnlyWhenAsked)
{
    FindFixture fixture({QStringLiteral("a cat")}, QStringLiteral("Cat"));
    fixture.find.findButtonAction();
    EXPECT_EQ(fixture.highlighted(), (std::pair<int, CLVRange>{0, {2, 3}}));
    // The same finder takes up the changed option on its next search. The failed search also has
    // to remove the earlier highlight, or the index below would still be 0.
    fixture.host.options.caseSensitive = true;
    fixture.find.findButtonAction();
    EXPECT_EQ(fixture.highlighted().first, -1);
    EXPECT_EQ(fixture.host.beeps, 1);
}

TEST(CLVFind, searchingBackwardsFindsAMatchAtTheTextsEnd)
{
    FindFixture fixture({QStringLiteral("cat one"), QStringLiteral("two cat")}, QStringLiteral("cat"));
    fixture.find.findButtonAction();
    fixture.find.previousButtonAction();
    // The match starts at 4 and is 3 long, so it ends at 7, the very length of "two cat". A
    // backward search that left out the text's last position would miss it.
    EXPECT_EQ(fixture.highlighted(), (std::pair<int, CLVRange>{1, {4, 3}}));
    fixture.find.findPrevious();
    EXPECT_EQ(fixture.highlighted(), (std::pair<int, CLVRange>{0, {0, 3}}));
}

TEST(CLVFind, findNextPastTheLastMatchBeepsOrWrapsAround)
{
    FindFixture fixture({QStringLiteral("cat"), QStringLiteral("dog cat")}, QStringLiteral("cat"));
    fixture.find.findButtonAction();
    fixture.find.findNext();
    EXPECT_EQ(fixture.highlighted(), (std::pair<int, CLVRange>{1, {4, 3}}));
    // No match is left, so this step beeps and ends the search. The step after it beeps again
    // instead of starting over at the first text.
    fixture.find.findNext();
    EXPECT_EQ(fixture.host.beeps, 1);
    EXPECT_FALSE(fixture.find.searchInProgress());
    fixture.find.findNext();
    EXPECT_EQ(fixture.host.beeps, 2);

    fixture.host.options.wrapAround = true;
    fixture.find.findButtonAction();
    // From the first text this goes to the second, and the next step comes round to the first
    // again. The beep count stays at the 2 reached earlier.
    fixture.find.findNext();
    fixture.find.findNext();
    EXPECT_EQ(fixture.highlighted(), (std::pair<int, CLVRange>{0, {0, 3}}));
    EXPECT_EQ(fixture.host.beeps, 2);
}

TEST(CLVFind, replaceAllIsOneUndoStepAndKeepsLaterRangesRight)
{
    // The matches are at 0, 12 and 20. Each replacement is 4 characters longer than what it
    // replaces, so once the earlier ones are done the second match is at 16 and the third at 28;
    // ranges kept from before the edits would cut into the wrong words.
    FindFixture fixture({QStringLiteral("teh cat and teh dog teh")}, QStringLiteral("teh"));
    fixture.host.options.replaceText = QStringLiteral("the big");
    fixture.find.replaceAllMenuAction();
    EXPECT_EQ(fixture.area(0).clvContents(), QStringLiteral("the big cat and the big dog the big"));
    UndoManager &undo = fixture.document.undoManager();
    // Ends the group the replacements were gathered in, so that the name and the undo below apply
    // to the finished step. With nothing left to undo after a single undo, all three replacements
    // are shown to be one step.
    undo.closeEventGroup();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Replace All"));
    undo.undo();
    EXPECT_EQ(fixture.area(0).clvContents(), QStringLiteral("teh cat and teh dog teh"));
    EXPECT_FALSE(undo.canUndo());
}

TEST(CLVFind, theScopesChooseTextAreasOtherTextsOrTheSelection)
{
    FindFixture fixture({QStringLiteral("cat"), QStringLiteral("dog")}, QStringLiteral("dog"));
    // The fixture's texts are text areas, which this scope leaves out, so there is nothing to
    // search even though "dog" is in the drawing.
    fixture.host.options.scope = FindScope::Annotation;
    fixture.find.findButtonAction();
    EXPECT_EQ(fixture.host.beeps, 1);
    EXPECT_FALSE(fixture.find.anythingToSearch());

    fixture.host.options.scope = FindScope::Selection;
    // Only the selected "cat" is searched; the "dog" in the unselected area must not be found,
    // hence the second beep.
    fixture.host.selection = {fixture.areas[0]};
    fixture.find.findButtonAction();
    EXPECT_EQ(fixture.host.beeps, 2);
    fixture.host.selection = {fixture.areas[1]};
    fixture.host.options.completion = FindCompletion::Select;
    fixture.find.findButtonAction();
    EXPECT_EQ(fixture.highlighted().first, 1);
    EXPECT_EQ(fixture.host.selection, std::vector<std::shared_ptr<CLVGraphic>>{fixture.areas[1]});
}

TEST(CLVFind, aGraphicRemovedBetweenTwoStepsIsPassedOver)
{
    FindFixture fixture({QStringLiteral("cat"), QStringLiteral("cat cat"), QStringLiteral("a cat")}, QStringLiteral("cat"));
    fixture.find.findButtonAction();
    fixture.find.findNext();
    ASSERT_EQ(fixture.highlighted().first, 1);
    // Removes the graphic that holds the current match, with a second match still ahead in it. The
    // fixture's own list keeps the graphic, so the indexes do not shift and the next match is
    // still reported in area 2.
    fixture.document.removeGraphic(fixture.areas[1]);
    fixture.find.findNext();
    EXPECT_EQ(fixture.highlighted(), (std::pair<int, CLVRange>{2, {2, 3}}));
    // A text shortened under the last match is not replaced past its end.
    fixture.area(2).setCLVContents(dejaVuText(QStringLiteral("a"), 12, Color::gray(0)));
    fixture.host.options.replaceText = QStringLiteral("dog");
    // The last match was at 2 with length 3, but the text is now one character long, so the
    // replacement has to leave it as it is.
    fixture.find.replaceMenuAction();
    EXPECT_EQ(fixture.area(2).clvContents(), QStringLiteral("a"));
}

TEST(CLVFind, historiesAreNewestFirstWithoutDuplicates)
{
    FindFixture fixture({QStringLiteral("cat")}, QStringLiteral("cat"));
    // The repeated "cat" moves to the front instead of being added again, which leaves two
    // entries.
    for (const char *needle : {"cat", "dog", "cat"}) {
        fixture.host.options.findText = QString::fromLatin1(needle);
        fixture.find.grabFindText();
    }
    EXPECT_EQ(fixture.find.findHistory(), (QStringList{QStringLiteral("cat"), QStringLiteral("dog")}));
    EXPECT_FALSE(fixture.find.replacePossible());
    // Stepping wraps round in both directions: with two entries, -1 gives the last index, 1, and 2
    // gives the first, 0. An empty history has no entry to step to and its answer tests false.
    EXPECT_EQ(CLVFind::historyIndexForStepperValue(fixture.find.findHistory(), -1), 1);
    EXPECT_EQ(CLVFind::historyIndexForStepperValue(fixture.find.findHistory(), 2), 0);
    EXPECT_FALSE(CLVFind::historyIndexForStepperValue({}, 0));
}
