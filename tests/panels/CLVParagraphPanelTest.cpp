// The paragraph palette driven as the user drives it: values typed into its fields, the alignment
// pop-up, the flow item's picture and the padding, on text areas of a small drawing and on the
// default paragraph for new text.
#include "ui/palettes/paragraph/CLVParagraphPanel.h"

#include "model/page/PaperCatalogue.h"
#include "platform/UserDefaults.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/layout/TextStorage.h"
#include "ui/palettes/paragraph/TextFormAppSettings.h"
#include "ui/panels/CLVDoubleSlider.h"

#include "GraphicPanelTestDrawing.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

using Value = CLVParagraphPanel::Value;

// A text that answers no alignment, as an empty text does.
class UnalignedText final : public CLVTextArea {
public:
    // Only this answer differs from an ordinary text area. Contents, runs and insertion into the
    // layer go through the base class, so the palette meets a normal text that merely declines to
    // name an alignment.
    [[nodiscard]] std::int32_t paragraphAlignment() const override { return std::int32_t(kParagraphNoAlignment); }
};

// Gives each test a fresh palette on the drawing's document and the shared default paragraph at
// factory values. That paragraph and the stored user defaults outlive the fixture, so what a test
// changes there has to be put back or cleared by hand.
class ParagraphPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        // Fixed before the palette is built, so that typed and stored numbers match without
        // conversion: "10" in a field is 10 in the paragraph, shown as "10.0".
        setUsesMetricSystem(false);
        // Tests ask whether an entry was written, so each has to start with none stored.
        UserDefaults::standard().removeValue(QString::fromLatin1(kUserDefaultParagraphKey));
        // The copy has to be taken before the next line resets the shared paragraph. In the other
        // order TearDown would put the factory values back instead of what was there.
        savedDefault = userDefaultParagraph();
        // The target comes first and the source second. The shared paragraph stays the same object
        // and only takes over the values.
        copyParagraphSettings(userDefaultParagraph(), CLVParagraph());
        palette = std::make_unique<CLVParagraphPanel>();
        // type() gives a field the keyboard focus, which takes effect only in a window that is
        // shown.
        palette->window()->show();
        palette->setMainWindowDocument(document);
        // Runs what is still pending from attaching the document, so that it does not land in the
        // middle of a test's first step.
        syncManager().flush();
    }
    void TearDown() override
    {
        // The palette goes first, so none is left alive to react while the shared paragraph gets
        // its old values back.
        palette.reset();
        copyParagraphSettings(userDefaultParagraph(), savedDefault);
        setUsesMetricSystem(std::nullopt);
    }
    // One run covers the whole string, so a test that needs several runs splits it afterwards. The
    // default text has two paragraphs and 23 characters, the line break included.
    std::shared_ptr<CLVTextArea> addText(const QString &text = QStringLiteral("one two three\nfour five"))
    {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = test::dejaVuSans(12);
        // The style is set explicitly because the line height test writes through paragraphStyle->
        // in these runs.
        attributes->paragraphStyle = ParagraphStyle{};
        auto area = std::make_shared<CLVTextArea>();
        area->setCLVContents({text, {TextRun{0, Index(text.size()), attributes}}});
        area->setHiddenBounds({{20, 20}, {200, 60}});
        // Insertion is kept out of the undo history. Tests can then expect canUndo() to be false
        // after undoing the palette's one change, or after a change that should leave no step.
        undo().disableUndoRegistration();
        document->layers().front()->insertGraphic(area, kNotFound);
        undo().enableUndoRegistration();
        return area;
    }
    // Enters a value as keystrokes ended by Return, inside one user step. A failed ASSERT leaves
    // only this function: on a disabled field the test is marked failed, but its following lines
    // still run.
    void type(QLineEdit *field, const QString &text)
    {
        ASSERT_TRUE(field->isEnabled());
        userStep([&] {
            field->setFocus();
            // With the old text selected the first key replaces it; otherwise "-4" would be typed
            // into the "0.0" already there.
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        });
        // Makes the field show what was stored rather than what was typed. The two can differ:
        // "-10" typed as right indent reads "10.0" afterwards.
        palette->syncPanel();
    }
    QLineEdit *field(Value value) const { return palette->valuePair(value).field; }

    // Holds the shared paragraph's values from before SetUp reset them, for TearDown to copy back.
    CLVParagraph savedDefault;
    std::unique_ptr<CLVParagraphPanel> palette;
};

TEST_F(ParagraphPanelTest, IndentsAreStoredAsDistancesTheRightOneNegativeAndLineSpacingAsTyped)
{
    auto area = addText();
    select({area});
    palette->syncPanel();

    // A minus sign is dropped for the left indents: -10 typed is stored as the distance 10, and -4
    // below as 4.
    type(field(Value::FirstLineIndent), QStringLiteral("-10"));
    EXPECT_DOUBLE_EQ(area->graphicParagraph().firstLineHeadIndent(), 10);
    type(field(Value::HeadIndent), QStringLiteral("-4"));
    EXPECT_DOUBLE_EQ(area->graphicParagraph().headIndent(), 4);
    // The second entry finds -10 already stored by the first. Both signs have to end at -10 in the
    // paragraph and at 10 in field and slider, so typing a minus must not turn the stored value
    // positive.
    for (const char *entry : {"10", "-10"}) {
        SCOPED_TRACE(entry);
        type(field(Value::TailIndent), QString::fromLatin1(entry));
        EXPECT_DOUBLE_EQ(area->graphicParagraph().tailIndent(), -10);
        EXPECT_EQ(field(Value::TailIndent)->text(), QStringLiteral("10.0"));
        EXPECT_DOUBLE_EQ(palette->valuePair(Value::TailIndent).slider->doubleValue(), 10);
    }
    // Line spacing keeps its sign, unlike the indents, and its slider accordingly reaches below
    // zero, to -15.
    type(field(Value::LineSpacing), QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(area->graphicParagraph().lineSpacing(), -3);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Line Spacing"));
    EXPECT_DOUBLE_EQ(palette->valuePair(Value::LineSpacing).slider->minDoubleValue(), -15);
    EXPECT_DOUBLE_EQ(palette->valuePair(Value::SpacingBefore).slider->maxDoubleValue(), 60);
    // Only the typed values changed: the other fields read back as they were.
    EXPECT_DOUBLE_EQ(area->graphicParagraph().paragraphSpacing(), 0);
    // Typed as -10 and shown as the stored distance, still intact after four later entries into
    // the same paragraph.
    EXPECT_EQ(field(Value::FirstLineIndent)->text(), QStringLiteral("10.0"));
}

TEST_F(ParagraphPanelTest, TheTailIndentShowsPositiveAndZeroAsZero)
{
    // Nothing is selected, so the palette shows the default paragraph. Setting that directly tests
    // the display alone, without the conversion of a typed entry.
    CLVParagraph indented;
    indented.setTailIndent(-12);
    copyParagraphSettings(userDefaultParagraph(), indented);
    palette->syncPanel();
    EXPECT_EQ(field(Value::TailIndent)->text(), QStringLiteral("12.0"));
    copyParagraphSettings(userDefaultParagraph(), CLVParagraph());
    palette->syncPanel();
    // Negating a floating point 0 gives -0, which would print as "-0.0"; the field has to read
    // "0.0".
    EXPECT_EQ(field(Value::TailIndent)->text(), QStringLiteral("0.0"));
}

TEST_F(ParagraphPanelTest, TwoSelectedTextsTakeTheParagraphAndOneUndoTakesItBackFromBoth)
{
    auto first = addText();
    auto second = addText(QStringLiteral("another text"));
    select({first, second});
    palette->syncPanel();

    type(field(Value::HeadIndent), QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(first->graphicParagraph().headIndent(), 20);
    EXPECT_DOUBLE_EQ(second->graphicParagraph().headIndent(), 20);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Body Indent"));
    // The default for new text is untouched while texts are selected.
    EXPECT_DOUBLE_EQ(userDefaultParagraph().headIndent(), 0);

    // A single undo has to reach both texts. That canUndo() is false afterwards proves that they
    // shared one step and that setting up the drawing left none.
    ASSERT_TRUE(undo().undo());
    EXPECT_DOUBLE_EQ(first->graphicParagraph().headIndent(), 0);
    EXPECT_DOUBLE_EQ(second->graphicParagraph().headIndent(), 0);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(ParagraphPanelTest, WithNothingSelectedTheDefaultParagraphChangesAndNoGraphic)
{
    auto area = addText();
    // Read before the edits, so the check below compares the text with itself and does not depend
    // on which alignment a new text has.
    const std::int64_t alignment = area->graphicParagraph().clvTextAlignment();
    select({});
    palette->syncPanel();

    type(field(Value::SpacingAfter), QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(userDefaultParagraph().paragraphSpacing(), 6);
    palette->alignmentItem(3)->trigger();
    // The item was triggered outside a user step, so pending work is run by hand before the
    // default and the pop-up are read.
    syncManager().flush();
    EXPECT_EQ(userDefaultParagraph().clvTextAlignment(), 3);
    EXPECT_EQ(palette->selectedAlignmentItem(), palette->alignmentItem(3));
    EXPECT_EQ(area->graphicParagraph().clvTextAlignment(), alignment);
    EXPECT_DOUBLE_EQ(area->graphicParagraph().paragraphSpacing(), 0);
    // Edits of the default paragraph are not part of the drawing, so neither the spacing nor the
    // alignment may leave an undo step.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(ParagraphPanelTest, AlignmentOfASelectedTextAndNaturalShownAsLeft)
{
    auto area = addText();
    select({area});
    palette->syncPanel();
    userStep([&] { palette->alignmentItem(2)->trigger(); });
    EXPECT_EQ(area->paragraphAlignment(), 2);
    EXPECT_EQ(palette->selectedAlignmentItem(), palette->alignmentItem(2));
    EXPECT_FALSE(undo().undoActionName().isEmpty());

    select({});
    CLVParagraph natural;
    // Code 4 is shown through the item of code 0. The pop-up stood at item 2 after the step above,
    // so finding item 0 proves that it was set and is no leftover.
    natural.setCLVTextAlignment(4);
    copyParagraphSettings(userDefaultParagraph(), natural);
    palette->syncPanel();
    EXPECT_EQ(palette->selectedAlignmentItem(), palette->alignmentItem(0));
}

TEST_F(ParagraphPanelTest, ATextWithoutAnAlignmentLeavesThePopUpAsItWas)
{
    select({});
    // With nothing selected this moves the pop-up to item 2 and changes the default paragraph. The
    // next line resets that paragraph without a sync, so the pop-up still shows 2 although the
    // default no longer holds it.
    palette->alignmentItem(2)->trigger();
    copyParagraphSettings(userDefaultParagraph(), CLVParagraph());
    auto text = std::make_shared<UnalignedText>();
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(12);
    attributes->paragraphStyle = ParagraphStyle{};
    // The run's length of 12 is that of "left aligned" and has to follow any change of the text.
    // The text is built by hand because addText() makes a plain CLVTextArea.
    text->setCLVContents({QStringLiteral("left aligned"), {TextRun{0, 12, attributes}}});
    document->layers().front()->insertGraphic(text, kNotFound);
    select({text});
    palette->syncPanel();
    // The text's own paragraph is not centred: only the answer of no alignment keeps Center shown.
    ASSERT_NE(text->graphicParagraph().clvTextAlignment(), 2);
    EXPECT_EQ(palette->selectedAlignmentItem(), palette->alignmentItem(2));
}

TEST_F(ParagraphPanelTest, OnlyTheChosenAlignmentShowsTheFlowPictureWhileFlowIsOn)
{
    auto area = addText();
    area->setFlowAround(true);
    select({area});
    userStep([&] { palette->alignmentItem(3)->trigger(); });
    palette->syncPanel();
    EXPECT_TRUE(palette->flowItem()->isChecked());
    // The picture has to sit on the chosen item alone: of codes 0 to 3 only 3 has an icon. The
    // code is printed on failure to tell which item was wrong.
    for (std::int64_t code = 0; code < 4; ++code)
        EXPECT_EQ(palette->alignmentItem(code)->icon().isNull(), code != 3) << code;

    // Set on the text itself, not through the palette, so the sync that follows has to pick up the
    // change and clear the picture from item 3 too.
    area->setFlowAround(false);
    palette->syncPanel();
    EXPECT_FALSE(palette->flowItem()->isChecked());
    for (std::int64_t code = 0; code < 4; ++code)
        EXPECT_TRUE(palette->alignmentItem(code)->icon().isNull()) << code;
}

// The padding step has no name of its own; the default paragraph keeps a negative padding as
// typed, while a text area keeps to its own lower limit of 0.
TEST_F(ParagraphPanelTest, ThePaddingStepHasNoNameAndTheDefaultKeepsANegativeEntry)
{
    auto area = addText();
    select({area});
    palette->syncPanel();
    type(palette->paddingTextField(), QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(area->lineFragmentPadding(), 8);
    // The step exists although its name is empty: the undo on the next line succeeds and brings
    // the former padding back.
    EXPECT_TRUE(undo().undoActionName().isEmpty());
    ASSERT_TRUE(undo().undo());
    EXPECT_DOUBLE_EQ(area->lineFragmentPadding(), kDefaultLineFragmentPadding);

    // From here the same field writes to the default paragraph instead of the text.
    select({});
    palette->syncPanel();
    type(palette->paddingTextField(), QStringLiteral("-2"));
    EXPECT_DOUBLE_EQ(userDefaultParagraph().lineFragmentPadding(), -2);
    EXPECT_EQ(palette->paddingTextField()->text(), QStringLiteral("-2.0"));
}

// A shape holding a text area takes paragraphs through its text; it has no flow or padding of its
// own, so the palette shows neither and a padding entry reaches nothing.
TEST_F(ParagraphPanelTest, AShapeHoldingTextTakesTheParagraphAndShowsNoFlowOrPadding)
{
    auto shape = addRectangle();
    auto text = addText();
    // With this tag and the registration below, the shape answers the text as the one it contains.
    // The two asserts check that first, since the rest of the test means nothing without it.
    text->setGraphicTagString(QStringLiteral("20000000"));
    shape->registerConnectionFromGraphic(text);
    ASSERT_EQ(shape->textContained(), text);
    ASSERT_TRUE(shape->acceptsParagraph());
    select({shape});
    palette->syncPanel();
    EXPECT_FALSE(palette->flowItem()->isEnabled());
    EXPECT_FALSE(palette->paddingTextField()->isEnabled());
    EXPECT_TRUE(palette->paddingTextField()->text().isEmpty());

    type(field(Value::HeadIndent), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(text->graphicParagraph().headIndent(), 12);
    // Called directly, because the field is disabled and type() would stop at its check. The undo
    // below then reaches the indent typed before, so the refused padding left no step on top of
    // it.
    palette->paddingAction(3);
    EXPECT_DOUBLE_EQ(text->lineFragmentPadding(), kDefaultLineFragmentPadding);
    ASSERT_TRUE(undo().undo());
    EXPECT_DOUBLE_EQ(text->graphicParagraph().headIndent(), 0);
}

TEST_F(ParagraphPanelTest, UseCurrentWithCommandStoresTheParagraphAndTheFlow)
{
    auto area = addText();
    area->setFlowAround(true);
    select({area});
    palette->syncPanel();
    type(field(Value::HeadIndent), QStringLiteral("8"));

    // The Command mask makes the button write to the user defaults as well as change the running
    // default.
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_DOUBLE_EQ(userDefaultParagraph().headIndent(), 8);
    const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kUserDefaultParagraphKey));
    ASSERT_TRUE(stored.isDictionary());
    TextFormAppSettings &settings = textFormAppSettingsOf(nullptr);
    EXPECT_TRUE(settings.flowAround());
    // The flow state is stored as the word "YES". After the factory reset below there is no entry
    // at all, rather than one with a word for off.
    EXPECT_EQ(settings.appStateString(QString::fromLatin1(kAppFlowAroundStateKey)), QStringLiteral("YES"));

    // Default with Command: the stored entries go and the factory paragraph comes back.
    palette->useDefaultForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_DOUBLE_EQ(userDefaultParagraph().headIndent(), 0);
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kUserDefaultParagraphKey)).isNone());
    EXPECT_FALSE(settings.flowAround());
    EXPECT_FALSE(settings.appStateString(QString::fromLatin1(kAppFlowAroundStateKey)));
}

// The line height multiple of each run of the text.
std::vector<double> runMultiples(const CLVTextArea &area)
{
    // Holds one number for each run, so comparing two results also notices runs that were split or
    // merged. A run without a paragraph style counts as 0, like one whose multiple is 0.
    std::vector<double> multiples;
    for (const TextRun &run : area.clvAttributedContents().runs)
        multiples.push_back(run.attributes->paragraphStyle ? run.attributes->paragraphStyle->lineHeightMultiple : 0);
    return multiples;
}

// A drawing's text whose lines take a share of their fonts' height keeps it through the palette's
// edits of its alignment, indents and spacings, whichever text leads, and loses it only to a line
// spacing entered; the default for new text never takes it.
TEST_F(ParagraphPanelTest, EachTextKeepsItsLineHeightMultipleUntilALineSpacingIsEntered)
{
    auto plain = addText(QStringLiteral("plain text"));
    auto drawn = addText();
    TextStorage spaced(drawn->clvAttributedContents());
    // The pair is a start and a length. Of the 23 characters, 5 to 7 get 0.8855 and 8 to 22 get
    // 0.75, while 0 to 4 keep 0. That makes three runs with the multiples 0, 0.8855 and 0.75.
    spaced.addAttributes({5, 3}, [](TextRunAttributes &attributes) { attributes.paragraphStyle->lineHeightMultiple = 0.8855; });
    spaced.addAttributes({8, spaced.length() - 8}, [](TextRunAttributes &attributes) { attributes.paragraphStyle->lineHeightMultiple = 0.75; });
    drawn->setCLVContents(spaced.attributedText());
    const std::vector<double> own = runMultiples(*drawn);
    ASSERT_EQ(own, (std::vector<double>{0, 0.8855, 0.75}));

    // The text without multiples leads here, so its 0 must not spread to the other. Further down
    // the order is reversed, and the lead's multiples must not spread either.
    select({plain, drawn});
    palette->syncPanel();
    type(field(Value::HeadIndent), QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(drawn->graphicParagraph().headIndent(), 20);
    EXPECT_EQ(runMultiples(*drawn), own);
    palette->alignmentItem(2)->trigger();
    syncManager().flush();
    EXPECT_EQ(runMultiples(*drawn), own);

    select({drawn, plain});
    palette->syncPanel();
    // The field shows the spacing below each line, none: the lines' height is their own.
    EXPECT_EQ(field(Value::LineSpacing)->text(), QStringLiteral("0.0"));
    type(field(Value::SpacingAfter), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(plain->graphicParagraph().paragraphSpacing(), 4);
    EXPECT_EQ(runMultiples(*plain), std::vector<double>{0}) << "nor does the lead's multiple go to the others";
    EXPECT_EQ(runMultiples(*drawn), own);

    // The lead is still the text with multiples. Its paragraph becomes the default, but the
    // multiple stays 0 there and its key is not even written to the stored dictionary.
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_EQ(userDefaultParagraph().lineHeightMultiple(), 0);
    const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kUserDefaultParagraphKey));
    ASSERT_TRUE(stored.isDictionary());
    EXPECT_FALSE(stored.toDictionary().contains(QStringLiteral("LineHeightMultiple")));

    type(field(Value::LineSpacing), QStringLiteral("2"));
    for (const double multiple : runMultiples(*drawn))
        EXPECT_EQ(multiple, 0) << "the lines at their fonts' height and 2 below";
    EXPECT_DOUBLE_EQ(drawn->graphicParagraph().lineSpacing(), 2);
    // One undo has to restore the different multiples run by run, not a single value for the whole
    // text.
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(runMultiples(*drawn), own);
}

// The settings window's defaults group: stored only with its stored scope; the shared default
// paragraph is always the factory one with the group's values over it.
TEST_F(ParagraphPanelTest, TheDefaultsGroupStoresOnlyWithTheStoredScope)
{
    const QString key = QString::fromLatin1(kUserDefaultParagraphKey);
    CLVParagraph indented;
    indented.setHeadIndent(14);
    // Scope 0 changes the default of the running program only; the same call with the stored scope
    // also writes the entry.
    palette->useDefaults(indented.propertyListDictionary(), 0);
    EXPECT_DOUBLE_EQ(userDefaultParagraph().headIndent(), 14);
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    palette->useDefaults(indented.propertyListDictionary(), kPanelDefaultsStoredScope);
    EXPECT_TRUE(UserDefaults::standard().value(key).isDictionary());
    // No group at all means factory values: the stored entry is removed and the indent of 14
    // returns to 0.
    palette->useDefaults(std::nullopt, kPanelDefaultsStoredScope);
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    EXPECT_DOUBLE_EQ(userDefaultParagraph().headIndent(), 0);
}

} // namespace
