// The small RTF reader and writer: a hand-written RTF as a word processor writes it, read into
// runs; styled text written and read back; bad RTF refused.
#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "text/layout/RtfReader.h"
#include "text/layout/RtfWriter.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Checks that RTF is read into text with runs, that styled text survives writing and reading, and
// that malformed input gives no document. Hand-written RTF fixes what the reader must understand
// without help from the writer; the round trips then pass the writer's output straight to the
// reader. The line spacing cases reduce a text to one multiple per paragraph through a shared
// helper, in which 0 stands for the fonts' own line height.
TEST(RtfReader, aWordProcessorsRtfGivesItsParagraphsFontsAndColours)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n"
                           "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\froman\\fcharset0 Times New Roman;}\n"
                           "{\\colortbl;\\red255\\green255\\blue255;\\red200\\green0\\blue0;}\n"
                           "{\\*\\expandedcolortbl;;}\n"
                           "\\paperw11900\\paperh16840\\vieww6000\\viewh4000\\viewkind0\n"
                           "\\f0\\fs24 \\cf0 Plain {\\b bold} \\cf2\\i red\\par\n"
                           "\\f1\\fs36\\i0\\cf0 Caf\\'e9 \\u8364? end}";
    const std::optional<RtfDocument> document = rtfDocumentFromData(rtf);
    ASSERT_TRUE(document.has_value());
    // The escape 'e9 is é in code page 1252, and the question mark after u8364 is the fallback for
    // readers without Unicode, so it must not show up beside the euro sign.
    EXPECT_EQ(document->text.text, QStringLiteral("Plain bold red\nCafé € end"));
    ASSERT_TRUE(document->viewSize.has_value());
    // The view size is stored in twips, twenty to a point: 6000 by 4000 gives 300 by 200. The
    // paper size is not what is wanted here.
    EXPECT_EQ(*document->viewSize, (Size{300, 200}));
    ASSERT_GE(document->text.runs.size(), 4u);
    // A position without a run gives a null pointer, which is why the first lookup is asserted
    // before use.
    const auto attributesAt = [&document](Index location) {
        for (const TextRun &run : document->text.runs)
            if (location >= run.location && location < run.location + run.length)
                return run.attributes;
        return std::shared_ptr<const TextRunAttributes>();
    };
    const auto plain = attributesAt(0);
    ASSERT_TRUE(plain && plain->font);
    EXPECT_EQ(plain->font->family(), QStringLiteral("Helvetica"));
    // RTF counts font sizes in half points, so fs24 is 12 points, and fs36 further on is 18.
    EXPECT_EQ(plain->font->pointSizeF(), 12);
    EXPECT_FALSE(plain->font->bold());
    // Positions follow the text as read: "Plain " fills 0 to 5, "bold" starts at 6, "red" at 11
    // and the second paragraph at 15.
    EXPECT_TRUE(attributesAt(6)->font->bold());
    const auto red = attributesAt(11);
    EXPECT_TRUE(red->font->italic());
    ASSERT_TRUE(red->foreColor.has_value());
    // The colour table opens with an empty entry for the default colour, which is number 0. Number
    // 1 is white and number 2 is the red with 200.
    EXPECT_EQ(*red->foreColor, Color::srgb(200 / 255.0, 0, 0));
    const auto second = attributesAt(15);
    EXPECT_EQ(second->font->family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(second->font->pointSizeF(), 18);
}

TEST(RtfReader, styledTextWrittenReadsBackTheSame)
{
    AttributedText text;
    // Braces delimit groups in RTF and é lies outside ASCII, so both must be escaped on writing;
    // the line break must come back as a paragraph end.
    text.text = QStringLiteral("Bold {braces} and é\nnext");
    auto bold = std::make_shared<TextRunAttributes>();
    bold->font = QFont(QStringLiteral("DejaVu Sans"));
    bold->font->setPointSizeF(14);
    bold->font->setBold(true);
    bold->foreColor = Color::srgb(0, 0, 1);
    auto plain = std::make_shared<TextRunAttributes>();
    plain->font = QFont(QStringLiteral("DejaVu Serif"));
    plain->font->setPointSizeF(10);
    text.runs = {{0, 4, bold}, {4, text.text.size() - 4, plain}};
    const std::optional<RtfDocument> read = rtfDocumentFromData(rtfDataFromAttributedText(text));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->text.text, text.text);
    // Two runs in, two runs out: the line break inside the second must not split it.
    ASSERT_EQ(read->text.runs.size(), 2u);
    EXPECT_EQ(read->text.runs[0].length, 4);
    EXPECT_TRUE(read->text.runs[0].attributes->font->bold());
    EXPECT_EQ(read->text.runs[0].attributes->font->family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(read->text.runs[0].attributes->foreColor, Color::srgb(0, 0, 1));
    EXPECT_EQ(read->text.runs[1].attributes->font->pointSizeF(), 10);
}

TEST(RtfReader, aFaceChosenByItsStyleNameIsWrittenBoldAndItalic)
{
    AttributedText text;
    text.text = QStringLiteral("Styled plain");
    auto styled = std::make_shared<TextRunAttributes>();
    styled->font = QFont(QStringLiteral("DejaVu Sans"));
    styled->font->setStyleName(QStringLiteral("Bold Oblique"));
    auto oblique = std::make_shared<TextRunAttributes>();
    oblique->font = QFont(QStringLiteral("DejaVu Sans"));
    oblique->font->setStyleName(QStringLiteral("Oblique"));
    text.runs = {{0, 6, styled}, {6, 6, oblique}};
    // A style name alone does not set the font's bold flag. This confirms the starting point: a
    // writer looking at the flag alone would lose the bold.
    ASSERT_FALSE(styled->font->bold());
    const std::optional<RtfDocument> read = rtfDocumentFromData(rtfDataFromAttributedText(text));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->text.runs.size(), 2u);
    EXPECT_TRUE(read->text.runs[0].attributes->font->bold());
    EXPECT_TRUE(read->text.runs[0].attributes->font->italic());
    EXPECT_FALSE(read->text.runs[1].attributes->font->bold());
    // An oblique face comes back as italic, and not as bold.
    EXPECT_TRUE(read->text.runs[1].attributes->font->italic());
}

// The multiple of each paragraph of the text read, none where its lines keep their fonts' height.
std::vector<double> paragraphMultiples(const AttributedText &text)
{
    std::vector<double> multiples;
    // A paragraph runs to just past its line break, or to the end of the text if there is none. A
    // text ending in a line break adds no empty last paragraph, as start then equals the size.
    for (qsizetype start = 0; start < text.text.size();) {
        qsizetype end = text.text.indexOf(u'\n', start);
        end = end < 0 ? text.text.size() : end + 1;
        double multiple = 0;
        for (const TextRun &run : text.runs) {
            // The run holding the paragraph's first character sets the value that its other runs
            // are compared with.
            if (start >= run.location && start < run.location + run.length && run.attributes->paragraphStyle)
                multiple = run.attributes->paragraphStyle->lineHeightMultiple;
        }
        // Every character of a paragraph takes its multiple.
        for (const TextRun &run : text.runs) {
            // A run belongs to the paragraph as soon as the two overlap, even if it starts earlier
            // or ends later.
            if (run.location < end && run.location + run.length > start)
                EXPECT_EQ(run.attributes->paragraphStyle ? run.attributes->paragraphStyle->lineHeightMultiple : 0, multiple);
        }
        multiples.push_back(multiple);
        start = end;
    }
    return multiples;
}

TEST(RtfReader, aLineSpacingThatIsAMultipleOfTheSingleLineIsTheParagraphsLineHeightMultiple)
{
    // A single line counts 240, so 360 gives 1.5 and 180 gives 0.75. A multiple of exactly 1 is
    // reported as 0, like no setting, and 2400000 would be 10000 lines and is dropped.
    const struct {
        const char *body;
        std::vector<double> multiples;
        const char *what;
    } cases[] = {
        {"\\sl360\\slmult1 One\\par Two}", {1.5, 1.5}, "a multiple holds until \\pard"},
        {"\\sl360\\slmult1 One\\par\\pard Two}", {1.5, 0}, "\\pard ends it"},
        {"\\sl360 One\\par Two}", {0, 0}, "a spacing in twips alone is read past"},
        {"\\sl-360\\slmult1 One}", {0}, "an exact spacing in twips too"},
        {"\\sl360\\slmult0 One}", {0}, "\\slmult0 is no multiple"},
        {"\\sl240\\slmult1 One}", {0}, "a single line is every line's own"},
        {"One\\line two\\sl180\\slmult1\\par Three}", {0.75, 0.75, 0.75}, "a paragraph takes what holds at its end"},
        {"{\\sl180\\slmult1 One\\par}Two}", {0.75, 0}, "a group's settings end with it"},
        {"\\sl2400000\\slmult1 One}", {0}, "a multiple no line could take"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RtfDocument> read =
            rtfDocumentFromData(QByteArray("{\\rtf1\\ansi{\\fonttbl\\f0 DejaVu Sans;}\\f0\\fs24 ") + c.body);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(paragraphMultiples(read->text), c.multiples);
    }
}

TEST(RtfReader, paragraphsLineHeightMultiplesAreWrittenAndReadBack)
{
    AttributedText text;
    text.text = QStringLiteral("Closer\nas its font\nfurther\n");
    const auto withMultiple = [](double multiple, bool bold) {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = QFont(QStringLiteral("DejaVu Sans"), 12);
        attributes->font->setBold(bold);
        ParagraphStyle paragraph;
        paragraph.lineHeightMultiple = multiple;
        attributes->paragraphStyle = paragraph;
        return attributes;
    };
    // The first paragraph's two looks, the second's plain paragraph, the third's wider lines.
    text.runs = {{0, 3, withMultiple(0.8855, true)}, {3, 4, withMultiple(0.8855, false)},
                 {7, 12, withMultiple(0, false)}, {19, 8, withMultiple(1.5, false)}};
    const QByteArray rtf = rtfDataFromAttributedText(text);
    // 0.8855 times 240 is 212.52, written as the whole number 213.
    EXPECT_TRUE(rtf.contains("\\sl213\\slmult1")) << rtf.toStdString();
    // A stretch of text without attributes reads back without a space before it.
    AttributedText bare = text;
    // Dropping the last run leaves the final eight characters uncovered; they must still be
    // written.
    bare.runs.pop_back();
    EXPECT_EQ(rtfDocumentFromData(rtfDataFromAttributedText(bare))->text.text, text.text);
    const std::optional<RtfDocument> read = rtfDocumentFromData(rtf);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->text.text, text.text);
    const std::vector<double> multiples = paragraphMultiples(read->text);
    ASSERT_EQ(multiples.size(), 3u);
    // Rounding to whole units can shift the value by half of one 240th: 213 reads back as 0.8875.
    // By contrast 1.5 is exactly 360 units and returns unchanged.
    EXPECT_NEAR(multiples[0], 0.8855, 0.5 / 240);
    EXPECT_EQ(multiples[1], 0);
    EXPECT_EQ(multiples[2], 1.5);
    EXPECT_TRUE(read->text.runs.front().attributes->font->bold()) << "the looks are kept";
}

TEST(RtfReader, badRtfIsRefused)
{
    // In order: no data, no RTF header, a group never closed, and a closing brace before an
    // opening one.
    for (const char *bad : {"", "plain text", "{\\rtf1 unclosed", "}\\rtf1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rtfDocumentFromData(QByteArray(bad)).has_value());
    }
    // With 300 more groups opened and none closed, the reader still has to come back with no
    // document.
    EXPECT_FALSE(rtfDocumentFromData(QByteArray("{\\rtf1") + QByteArray(300, '{')).has_value());
}

} // namespace
} // namespace velloran
