// The text view on a real drawing window: its groups, what it shows of the inspected text, its
// pop-ups rebuilt only for a new font, underline or kern, the hold-off while the user types, and
// its own actions (the one-step family change, the size step, regular) with their undo names.
#include "AttributeViewsFixture.h"

#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/editing/CLVEditTextView.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/editing/CanvasTextEditing.h"

#include "ui/panels/SharedFontPanel.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QMenu>

namespace velloran::test {
namespace {

// Checks the text attribute view in both directions on one selected text area. To test what the
// view shows, a test puts runs into the area with setRuns, calls syncAttributesBar so that the
// view reads them, and looks at segments, titles or the rebuild count. To test what it does, a
// test calls an action of the view or changes the font panel, then reads the area's contents and
// the undo name from lastStep. Tests that need a caret or a selection inside the text call
// startEditing first, because editor() dereferences the canvas's field editor without checking it.
std::shared_ptr<TextRunAttributes> runAttributes(const QFont &font)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = font;
    return attributes;
}

// Takes the font by value, so the caller's font stays as it was; family and size carry over and
// just weight and slant change.
QFont boldItalic(QFont font)
{
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    return font;
}

// Adds one selected text area to the attribute views fixture. The fixture and the document share
// the area, so a test can change its runs directly and then ask the bar to read them again.
struct TextFixture : AttributeViewsFixture {
    TextFixture()
    {
        // One 12-point run over characters 0 to 6, which is the text "E = mc2".
        setRuns({TextRun{0, 7, runAttributes(dejaVuSans(12))}});
        area->setHiddenBounds(box);
        // Adding the area records no undo step, so an undo in a test takes back an edit and not
        // the area itself. Registration has to be on again before the tests act, or lastStep would
        // have no new step to name.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(area);
        document->undoManager().enableUndoRegistration();
        controller->selectGraphics({area});
    }
    // The end of the last run decides how much of the string is used: runs {0, 4} and {4, 3} end
    // at 7 and give "E = mc2". The runs must therefore not be empty, must be in ascending order,
    // and must end within the 16 characters of the string. The length is read before the runs are
    // moved away.
    void setRuns(std::vector<TextRun> runs)
    {
        QString text = QStringLiteral("E = mc2 and more");
        text.truncate(int(runs.back().location + runs.back().length));
        area->setCLVContents({text, std::move(runs)});
    }
    CLVTextAttributeView &text() const { return shownAs<CLVTextAttributeView>(); }
    // Starts editing as a user does, with a double click inside the area. The ASSERT lines need a
    // function that returns void, and a failure leaves just this helper, not the test that called
    // it.
    void startEditing()
    {
        CLVDocumentView &canvas = *view;
        // The middle of the box is (410, 350) in document coordinates; the mouse event needs a
        // position in the viewport, hence the conversion.
        const Point inside = canvas.canvasGeometry().documentToDevice({box.midX(), box.midY()});
        QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {}, QPoint(int(inside.x), int(inside.y)));
        ASSERT_EQ(canvas.selection().editingGraphic(), area);
        ASSERT_NE(canvas.textEditing().fieldEditor(), nullptr);
    }
    CLVEditTextView &editor() const { return *view->textEditing().fieldEditor(); }

    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();
    Rect box{{300, 320}, {220, 60}};
};

TEST(TextAttributeView, groupsInTheirOrderAndHiddenFromTheRight)
{
    TextFixture fixture;
    CLVTextAttributeView &view = fixture.text();
    const AttributeGroups &groups = *view.attributeGroupViews();
    // An ASSERT, because the lines below index groups 0 to 6 and would read past the end of a
    // shorter list.
    ASSERT_EQ(groups.size(), 7u);
    // One known control at the front or back of a group is enough to tell which group it is, so
    // the order is pinned without listing the groups' full contents.
    EXPECT_EQ(groups[0].front(), view.familyPopUp());
    EXPECT_EQ(groups[1].back(), view.sizeStepper());
    EXPECT_EQ(groups[2].back(), view.styleControl());
    EXPECT_EQ(groups[3].back(), view.justificationControl());
    EXPECT_EQ(groups[4].back(), view.sendControl());
    EXPECT_EQ(groups[5].back(), view.baselineStepControl());
    EXPECT_EQ(groups[6].back(), view.kernControl());
    expectNarrowingHidesFromTheRight(view);
}

TEST(TextAttributeView, showsTheInspectedRunsStyleAlignmentAndKern)
{
    TextFixture fixture;
    // Collects the index of every selected segment, so comparing with a row's list also proves
    // that the segments not listed are off.
    const auto selectedSegments = [](const CLVSegmentedControl &control) {
        std::vector<int> selected;
        for (int i = 0; i < int(control.segmentedCells().size()); ++i) {
            if (control.isSelectedForSegment(i))
                selected.push_back(i);
        }
        return selected;
    };
    // The three lists hold segment indexes. In the style control 0 is bold, 1 italic and 2
    // underline; in the justification control 0 is left, 1 centred and 3 justified; in the kern
    // control 0 is the font's own kerning, 1 tighter and 2 looser.
    struct Row {
        const char *name;
        std::function<void(TextRunAttributes &)> edit;
        std::vector<int> style, justification, kern;
    };
    const Row rows[] = {
        {"plain, no paragraph style: left, the font's kerning", [](TextRunAttributes &) {}, {}, {0}, {0}},
        {"bold italic, underlined, centred, looser",
         [](TextRunAttributes &a) {
             a.font = boldItalic(dejaVuSans(12));
             a.underline = 1;
             a.paragraphStyle = ParagraphStyle{};
             a.paragraphStyle->alignment = kTextAlignmentCenter;
             a.kern = 0.5;
         },
         {0, 1, 2}, {1}, {2}},
        {"natural alignment shows left; a tighter kern", [](TextRunAttributes &a) {
             a.paragraphStyle = ParagraphStyle{};
             a.paragraphStyle->alignment = kTextAlignmentNatural;
             a.kern = -1;
         },
         {}, {0}, {1}},
        {"justified; a double underline is underlined", [](TextRunAttributes &a) {
             a.underline = 9;
             a.paragraphStyle = ParagraphStyle{};
             a.paragraphStyle->alignment = kTextAlignmentJustified;
         },
         {2}, {3}, {0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh attributes for each row, so the underline or kern of one row cannot show up in the
        // next.
        auto attributes = runAttributes(dejaVuSans(12));
        row.edit(*attributes);
        fixture.setRuns({TextRun{0, 7, attributes}});
        fixture.bar().syncAttributesBar();
        CLVTextAttributeView &view = fixture.text();
        EXPECT_EQ(selectedSegments(*view.styleControl()), row.style);
        EXPECT_EQ(selectedSegments(*view.justificationControl()), row.justification);
        EXPECT_EQ(selectedSegments(*view.kernControl()), row.kern);
        // Outside editing no baseline shows, and the baseline controls are off.
        EXPECT_EQ(selectedSegments(*view.baselineControl()), std::vector<int>{});
        EXPECT_FALSE(view.baselineControl()->isEnabledForSegment(0));
        EXPECT_FALSE(view.baselineStepControl()->isEnabledForSegment(0));
    }
}

// The rows build on one another: each starts from the attributes the row before left, so the last
// one has kern 0.6, an underline and 18 points. A row thus differs from what the view last read by
// its own edit alone.
TEST(TextAttributeView, rebuildsItsPopUpsOnlyForANewFontUnderlineOrKern)
{
    TextFixture fixture;
    CLVTextAttributeView &view = fixture.text();
    const auto resync = [&fixture](std::shared_ptr<TextRunAttributes> attributes) {
        fixture.setRuns({TextRun{0, 7, std::move(attributes)}});
        fixture.bar().syncAttributesBar();
    };
    auto attributes = runAttributes(dejaVuSans(12));
    attributes->kern = 0.5;
    resync(attributes);
    // Counted after the first resync, so the builds made while the fixture was set up and for the
    // kern of 0.5 stay out of the sums below.
    const int built = view.popUpRebuildCount();
    EXPECT_EQ(view.sizePopUp()->text(), QStringLiteral("12"));
    struct Row {
        const char *name;
        std::function<void(TextRunAttributes &)> edit;
        bool rebuilds;
    };
    // The kern goes from 0.5 to 0.505, a difference of 0.005 that is ignored, and then to 0.6,
    // which is more than 0.01 away from both earlier values.
    const Row rows[] = {
        {"the same attributes", [](TextRunAttributes &) {}, false},
        {"a kern within 0.01", [](TextRunAttributes &a) { a.kern = 0.505; }, false},
        {"another kern", [](TextRunAttributes &a) { a.kern = 0.6; }, true},
        {"an underline", [](TextRunAttributes &a) { a.underline = 1; }, true},
        {"another size", [](TextRunAttributes &a) { a.font = dejaVuSans(18); }, true},
    };
    int expected = built;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Edits a copy, because the area was handed the same shared object; changing that in place
        // could alter the run before the view is asked to compare.
        auto changed = std::make_shared<TextRunAttributes>(*attributes);
        row.edit(*changed);
        resync(changed);
        // Three of the five rows rebuild, so the count ends at built + 3; a rebuild too many in
        // one row would also fail the rows after it.
        expected += row.rebuilds ? 1 : 0;
        EXPECT_EQ(view.popUpRebuildCount(), expected);
        attributes = changed;
    }
    EXPECT_EQ(view.sizePopUp()->text(), QStringLiteral("18"));
}

TEST(TextAttributeView, waitsWhileTheUserTypesAndShowsTheBaselineWhileEditing)
{
    TextFixture fixture;
    auto raised = runAttributes(dejaVuSans(12));
    raised->superscript = 1;
    fixture.setRuns({TextRun{0, 4, runAttributes(dejaVuSans(12))}, TextRun{4, 3, raised}});
    fixture.startEditing();
    CLVEditTextView &editor = fixture.editor();
    // Character 5 is the "c" of "mc2", inside the raised run that covers 4 to 6, so the
    // superscript segment, 2, is expected.
    editor.setSelectedRange({5, 1});
    fixture.bar().syncAttributesBar();
    CLVTextAttributeView &view = fixture.text();
    EXPECT_TRUE(view.baselineControl()->isSelectedForSegment(2));
    EXPECT_TRUE(view.baselineControl()->isEnabledForSegment(0));
    EXPECT_TRUE(view.baselineStepControl()->isEnabledForSegment(0));
    // An insertion point: the typing attributes; overline needs a range.
    editor.setSelectedRange({1, 0});
    editor.setTypingAttributes(runAttributes(dejaVuSans(12)));
    fixture.bar().syncAttributesBar();
    EXPECT_TRUE(view.baselineControl()->isSelectedForSegment(0));
    EXPECT_FALSE(view.styleControl()->isEnabledForSegment(3));

    // Typing: the bar holds still until the pause.
    editor.setTypingHoldOffInterval(60000);
    // Typing starts the hold-off. The interval of a minute set above keeps it from running out
    // before the checks on a slow machine.
    editor.insertText(QStringLiteral("x"));
    ASSERT_TRUE(editor.holdOffUpdatesWhileTyping());
    const int built = view.popUpRebuildCount();
    // With the "x" typed at 1 the text reads "Ex = mc2", and character 5 is now the raised "m".
    // Had the view read this selection, segment 2 would be selected; segment 0 staying selected
    // shows that it did not.
    editor.setSelectedRange({5, 1});
    fixture.bar().syncAttributesBar();
    EXPECT_TRUE(view.baselineControl()->isSelectedForSegment(0));
    EXPECT_EQ(view.popUpRebuildCount(), built);
}

TEST(TextAttributeView, aFamilyChangedOutsideEditingChangesTheWholeTextInOneStep)
{
    TextFixture fixture;
    QFont serif = dejaVuSans(12);
    serif.setFamily(QStringLiteral("DejaVu Serif"));
    // Two families in one text: an action that reached just the first run, or recorded one step
    // per run, would fail the checks below.
    fixture.setRuns({TextRun{0, 4, runAttributes(dejaVuSans(12))}, TextRun{4, 3, runAttributes(serif)}});
    fixture.bar().syncAttributesBar();
    const AttributedText before = fixture.area->clvAttributedContents();
    fixture.text().fontAVTextAction(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Change Text Font"));
    for (const TextRun &run : fixture.area->clvAttributedContents().runs)
        EXPECT_EQ(run.attributes->font->family(), QStringLiteral("DejaVu Sans Mono")) << run.location;
    fixture.document->undoManager().undo();
    const AttributedText undone = fixture.area->clvAttributedContents();
    // One undo must bring back the split into two runs as well as the families. The sizes have to
    // agree before the loop, which indexes both lists.
    ASSERT_EQ(undone.runs.size(), before.runs.size());
    for (std::size_t i = 0; i < undone.runs.size(); ++i)
        EXPECT_EQ(undone.runs[i].attributes->font->family(), before.runs[i].attributes->font->family());
}

TEST(TextAttributeView, theSizeStepAndRegularNameTheirStepsAndAnEmptyTextTakesNoSize)
{
    TextFixture fixture;
    // Bold italic to begin with, so that the regular command has both a weight and a slant to take
    // away.
    fixture.setRuns({TextRun{0, 7, runAttributes(boldItalic(dejaVuSans(12)))}});
    fixture.bar().syncAttributesBar();
    CLVTextAttributeView &view = fixture.text();
    view.fontSizeAVAction(QStringLiteral("18"));
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Change text to size:  18"));
    EXPECT_EQ(fixture.area->clvAttributedContents().runs.front().attributes->font->pointSizeF(), 18);

    view.regularTextFontTAV();
    const QFont regular = *fixture.area->clvAttributedContents().runs.front().attributes->font;
    // Any weight below bold will do, since the test does not depend on which lighter weight the
    // command picks.
    EXPECT_LT(regular.weight(), QFont::Bold);
    EXPECT_FALSE(regular.italic());
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Regular Text"));
    // The undo makes the text bold italic again, so the click below lands on a bold text, and its
    // step is still named "Bold Text".
    fixture.document->undoManager().undo();
    EXPECT_TRUE(fixture.area->clvAttributedContents().runs.front().attributes->font->italic());

    // The segments are the canvas's text commands.
    AttributeViewsFixture::click(*view.styleControl(), 0);
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Bold Text"));

    fixture.area->setCLVContents({});
    // Closing the group keeps the emptying of the text apart from whatever the size action might
    // record.
    fixture.document->undoManager().closeEventGroup();
    // A size step would be named with its size, as 18 was above, so an unchanged name means that
    // 24 recorded nothing.
    const QString last = fixture.document->undoManager().undoActionName();
    view.fontSizeAVAction(QStringLiteral("24"));
    EXPECT_EQ(fixture.lastStep(), last);
}

// The bar names the family the text is drawn with: a font the machine lacks is drawn in the family
// the font system puts in its place, and that is the family the bar shows (the text keeps the name
// it was given).
TEST(TextAttributeView, namesTheFamilyTheTextIsDrawnWith)
{
    const QString missing = QStringLiteral("Avenir");
    if (QFontDatabase::hasFamily(missing))
        GTEST_SKIP() << "the machine has the family the test needs to be missing";
    TextFixture fixture;
    QFont absent(missing);
    absent.setPointSizeF(12);
    fixture.setRuns({TextRun{0, 7, runAttributes(absent)}});
    fixture.bar().syncAttributesBar();
    // QFontInfo gives the family really used for drawing, while QFont::family() returns the name
    // asked for.
    const QString drawnWith = QFontInfo(absent).family();
    // Without a substitute the two names would be equal and the checks below would prove nothing.
    ASSERT_NE(drawnWith, missing);
    EXPECT_EQ(fixture.text().familyPopUp()->text(), drawnWith);
    EXPECT_EQ(fixture.area->clvAttributedContents().runs.front().attributes->font->family(), missing);
}

// A family and a size picked in the font panel go to the selected text as the bar's own pop-ups
// do, as one step, and the bar then shows them.
TEST(TextAttributeView, theFontPanelsFamilyAndSizeGoToTheSelectedTextAndTheBarShowsThem)
{
    TextFixture fixture;
    fixture.bar().syncAttributesBar();
    QFontDialog &panel = sharedFontPanel();
    // The panel starts from the font the text already has, so the pick below is a change of both
    // family and size.
    showFontQuietly(panel, dejaVuSans(12));
    QFont picked = dejaVuSans(18);
    picked.setFamily(QStringLiteral("DejaVu Serif"));
    // Family and size change in one call, and no syncAttributesBar follows before the pop-ups are
    // read: the bar has to update itself.
    panel.setCurrentFont(picked);
    const QFont font = *fixture.area->clvAttributedContents().runs.front().attributes->font;
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 18);
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Change Text"));
    EXPECT_EQ(fixture.text().familyPopUp()->text(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(fixture.text().sizePopUp()->text(), QStringLiteral("18"));

    // At the caret of the text being edited the choice is the font typed next, which the bar names.
    fixture.startEditing();
    fixture.editor().setSelectedRange({3, 0});
    fixture.bar().syncAttributesBar();
    QFont mono = dejaVuSans(24);
    mono.setFamily(QStringLiteral("DejaVu Sans Mono"));
    panel.setCurrentFont(mono);
    // With no characters selected the pick goes to the typing attributes, so these are read and
    // not the area's runs.
    EXPECT_EQ(QFontInfo(*fixture.editor().typingAttributes()->font).family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(fixture.text().familyPopUp()->text(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(fixture.text().sizePopUp()->text(), QStringLiteral("24"));
    // The panel is shared, so its font is put back for whatever uses it next.
    showFontQuietly(panel, dejaVuSans(12));
}

} // namespace
} // namespace velloran::test
