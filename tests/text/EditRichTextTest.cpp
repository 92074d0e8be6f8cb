// Styled text through the clipboard: which characters a font can show, the HTML form of runs and
// back, and pasting it into an area being edited.
#include "TextEditingFixtures.h"

#include "text/editing/EditRichText.h"
#include "text/fonts/TextFontCoverage.h"
#include "text/layout/TextStorage.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QTest>

namespace velloran::test {
namespace {

// A single code unit for which the test font has no glyph. The coverage rows and the paste that
// falls back to typing both rely on that.
const QString kRichUncoveredIdeograph = QString(QChar(0x4E2D));

// The first run covers "Bold" and the line break, the second covers "it", together 7 characters.
// The runs differ in size, weight, slant, colour and underline, so a style that leaks from one
// into the other shows up.
AttributedText richTwoRuns()
{
    auto bold = std::make_shared<TextRunAttributes>();
    QFont boldFont = dejaVuSans(14);
    boldFont.setWeight(QFont::Bold);
    bold->font = boldFont;
    bold->foreColor = Color::srgb(1, 0, 0);
    auto italic = std::make_shared<TextRunAttributes>();
    QFont italicFont = dejaVuSans(18);
    italicFont.setItalic(true);
    italic->font = italicFont;
    italic->underline = 1;
    return {QStringLiteral("Bold\nit"), {TextRun{0, 5, bold}, TextRun{5, 2, italic}}};
}

TEST(TextFontCoverage, aFontShowsWhatItHasGlyphsForAndLetsBlanksAndLongSequencesPass)
{
    const QFont font = dejaVuSans(12);
    // An ideograph carrying 31 combining accents is one character of 32 code units.
    const QString longSequence = kRichUncoveredIdeograph + QString(31, QChar(0x0301));
    // Each row gives a text, a range as start and length, and the expected answer. The same
    // ideograph fails with one accent but passes with 31, because a sequence of 32 units is not
    // checked. The last row asks for 40 characters from index 1 of a text of 2, and must cope with
    // the range running past the end.
    struct CoverageRow {
        const char *name;
        QString text;
        CLVRange range;
        bool covered;
    };
    const CoverageRow rows[] = {
        {"letters", QStringLiteral("Hello"), {0, 5}, true},
        {"blanks and controls", QStringLiteral(" \t\n\r"), {0, 4}, true},
        {"an ideograph", QStringLiteral("a") + kRichUncoveredIdeograph, {0, 2}, false},
        {"a range that stops before it", QStringLiteral("a") + kRichUncoveredIdeograph, {0, 1}, true},
        {"an empty range", kRichUncoveredIdeograph, {0, 0}, true},
        {"an accented ideograph", kRichUncoveredIdeograph + QChar(0x0301), {0, 2}, false},
        {"a sequence too long to check", longSequence, {0, Index(longSequence.size())}, true},
        {"a range past the text", QStringLiteral("ab"), {1, 40}, true},
    };
    for (const CoverageRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fontCoversAllCharacters(font, row.text, row.range), row.covered);
    }
}

TEST(EditRichText, runsGoToHtmlAndComeBackWithTheirFontsColoursAndLines)
{
    const AttributedText original = richTwoRuns();
    auto base = std::make_shared<TextRunAttributes>();
    // The kerning is set on the base alone and not on the original runs, so finding it afterwards
    // shows that the base supplies what the HTML leaves out.
    base->kern = 2;
    const AttributedText back = attributedTextFromRichTextHtml(richTextHtmlFromAttributedText(original), base);
    // The test stops here if the text differs, because the indexes below, 0 in the first run and 6
    // in the second, assume the original seven characters.
    ASSERT_EQ(back.text, original.text);
    const TextStorage storage(back);
    const auto first = storage.attributesAtIndex(0);
    const auto last = storage.attributesAtIndex(6);
    ASSERT_TRUE(first->font && last->font);
    EXPECT_EQ(first->font->family(), dejaVuSansFamily());
    EXPECT_DOUBLE_EQ(first->font->pointSizeF(), 14);
    EXPECT_EQ(first->font->weight(), QFont::Bold);
    ASSERT_TRUE(first->foreColor.has_value());
    // The tolerance of 0.01 is wider than one step of an 8-bit colour channel, about 0.004.
    EXPECT_NEAR(first->foreColor->components[0], 1, 0.01);
    EXPECT_NEAR(first->foreColor->components[1], 0, 0.01);
    EXPECT_EQ(first->underline, 0);
    EXPECT_DOUBLE_EQ(last->font->pointSizeF(), 18);
    EXPECT_TRUE(last->font->italic());
    EXPECT_EQ(last->underline, 1);
    // What the markup does not say comes from the typing attributes.
    EXPECT_EQ(last->kern, 2);

    // An image and an empty paragraph contribute no characters, not even a line break.
    EXPECT_TRUE(attributedTextFromRichTextHtml(QStringLiteral("<img src=\"nothing.png\"><p></p>"), base).text.isEmpty());
    // Paragraphs are joined by a newline with none after the last, while a break inside a
    // paragraph becomes a line separator, so the two stay distinguishable.
    EXPECT_EQ(attributedTextFromRichTextHtml(QStringLiteral("<p>a</p><p>b<br>c</p>"), base).text,
              QStringLiteral("a\nb") + QChar(QChar::LineSeparator) + QStringLiteral("c"));
    // Characters 3 to 5 are "d", the line break and "i", so the cut crosses the border between the
    // runs at 5 and must keep a piece of both.
    EXPECT_EQ(attributedSubstring(original, {3, 3}).text, QStringLiteral("d\ni"));
    EXPECT_EQ(attributedSubstring(original, {3, 3}).runs.size(), 2u);
}

TEST(EditRichText, pastedStyledTextKeepsItsStylesAndUndoesInOneStep)
{
    EditingSessionFixture fixture(QStringLiteral("ab"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    // The interval is shortened because the test later waits for the pending step that follows an
    // undo.
    editor.setSneakBackInterval(10);
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    editor.setSelectedRange({1, 0});
    // The open undo group is closed before the paste, so that the paste forms a step of its own.
    // The same is done again after it, before the undo.
    fixture.document.undoManager().closeEventGroup();

    QMimeData data;
    data.setHtml(richTextHtmlFromAttributedText(richTwoRuns()));
    // The plain form is deliberately different text, so the result shows that the styled form was
    // preferred.
    data.setText(QStringLiteral("plain"));
    editor.pasteMimeData(data);
    UndoManager &undo = fixture.document.undoManager();
    undo.closeEventGroup();
    const AttributedText pasted = fixture.area->clvAttributedContents();
    EXPECT_EQ(pasted.text, QStringLiteral("aBold\nitb"));
    const TextStorage storage(pasted);
    ASSERT_TRUE(storage.attributesAtIndex(1)->font.has_value());
    EXPECT_EQ(storage.attributesAtIndex(1)->font->weight(), QFont::Bold);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Paste Text"));
    // The caret ends up behind the pasted text: it stood at 1 and 7 characters went in, which
    // gives 8, just before the "b".
    EXPECT_EQ(editor.selectedRange(), (CLVRange{8, 0}));

    undo.undo();
    EXPECT_EQ(fixture.area->clvAttributedContents().text, QStringLiteral("ab"));
    EXPECT_EQ(editor.string(), QStringLiteral("ab"));
    // The selection is not checked straight after the undo. The wait keeps the event loop running
    // until nothing is pending, and only then is the caret expected back at 1.
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor.sneakBackPending(); }, 2000));
    EXPECT_EQ(editor.selectedRange(), (CLVRange{1, 0}));
}

TEST(EditRichText, styledTextItsFontCannotShowGoesInAsTypedTextInOneStep)
{
    EditingSessionFixture fixture(QStringLiteral("ab"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    editor.setSelectedRange({2, 0});
    fixture.document.undoManager().closeEventGroup();

    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = dejaVuSans(20);
    const AttributedText uncovered{QStringLiteral("x") + kRichUncoveredIdeograph, {TextRun{0, 2, attributes}}};
    // This is the condition the test depends on: if the font covered both characters, the paste
    // would take the styled way tested above.
    ASSERT_FALSE(richTextFontsCoverCharacters(uncovered));
    QMimeData data;
    data.setHtml(richTextHtmlFromAttributedText(uncovered));
    editor.pasteMimeData(data);
    UndoManager &undo = fixture.document.undoManager();
    undo.closeEventGroup();
    EXPECT_EQ(fixture.area->clvAttributedContents().text, QStringLiteral("abx") + kRichUncoveredIdeograph);
    const TextStorage storage(fixture.area->clvAttributedContents());
    // Index 3 is the ideograph, behind "a", "b" and "x". It keeps the size of 20 from the pasted
    // run even though its font has no glyph for it.
    ASSERT_TRUE(storage.attributesAtIndex(3)->font.has_value());
    EXPECT_DOUBLE_EQ(storage.attributesAtIndex(3)->font->pointSizeF(), 20);
    // The action's name tells the two ways apart, as the styled paste is recorded as "Paste Text".
    EXPECT_NE(undo.undoActionName(), QStringLiteral("Paste Text"));

    undo.undo();
    EXPECT_EQ(fixture.area->clvAttributedContents().text, QStringLiteral("ab"));
    // Unlike the undo of a styled paste, this one leaves nothing pending, so no wait is needed.
    EXPECT_FALSE(editor.sneakBackPending());
}

TEST(EditRichText, aCopyCarriesTheSelectionAsStyledText)
{
    EditingSessionFixture fixture(QStringLiteral("Hello world"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    // "Hello " takes six characters, so {6, 5} selects "world".
    editor.setSelectedRange({6, 5});
    const std::unique_ptr<QMimeData> data = editor.copyMimeData();
    ASSERT_TRUE(data && data->hasHtml());
    // No base attributes are passed, so the font family checked below can come only from the
    // copied HTML.
    const AttributedText copied = attributedTextFromRichTextHtml(data->html(), nullptr);
    EXPECT_EQ(copied.text, QStringLiteral("world"));
    ASSERT_FALSE(copied.runs.empty());
    ASSERT_TRUE(copied.runs.front().attributes->font.has_value());
    EXPECT_EQ(copied.runs.front().attributes->font->family(), dejaVuSansFamily());
}

} // namespace
} // namespace velloran::test
