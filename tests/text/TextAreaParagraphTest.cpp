// A text area's paragraph: where its lines fall once a paragraph is applied (alignment, the
// three indents, the spacings and the line spacing), and its paragraphs through the drawing's
// XML, binary and JSON forms, equal ones stored once.
#include "TextDrawingFixtures.h"

#include "foundation/CLVError.h"
#include "foundation/JsonReader.h"
#include "model/archive/CLVParagraph.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "platform/PropertyList.h"
#include "text/TextGraphicClasses.h"
#include "text/area/CLVTextContainer.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <gtest/gtest.h>

#include <functional>

namespace velloran::test {
namespace {

// "MMM MMM" breaks into two lines in the 100-point box; "MM" is the second paragraph.
const QString kTwoParagraphs = QStringLiteral("MMM MMM\nMM");
// "MMM " takes indexes 0 to 3, so the wrapped line opens with the M at index 4. This holds only
// while the box is too narrow for both words at this font size.
constexpr Index kSecondLineStart = 4;
// The second word ends at index 6 and the newline is index 7, which puts the first M of "MM" at 8.
// Change the text and both constants must change with it.
constexpr Index kSecondParagraphStart = 8;

// Positions of a few telling glyphs after one layout. A test compares two of these, one from a
// plain area and one from an area with an edited paragraph, so the differences matter more than
// the absolute numbers.
struct Placement {
    double firstX = 0;       // left of the first glyph
    double firstRight = 0;   // right of the first line's last visible glyph
    double secondLineX = 0;  // left of the first glyph of the wrapped line
    // Top edges of the glyphs. Y grows downward, so a larger value is a lower line.
    double secondLineY = 0;
    double secondParagraphX = 0;
    double secondParagraphY = 0;
};

// Builds a storage from the contents the area has at the time of the call and lays it out from
// scratch, so a paragraph has to be applied before this is called. The result holds plain numbers
// and outlives the storage and the pass.
Placement placementOf(DrawnTextAreaFixture &fixture)
{
    const Rect layout = fixture.area->layoutBounds();
    TextStorage storage(fixture.area->clvAttributedContents());
    // The container is wider than the layout bounds by the slack, while the height is taken as it
    // is. The expected right edges in the rows leave the slack out and allow 2 points of
    // tolerance.
    TextAreaLayoutPass pass(fixture.view.layout, *fixture.area, storage,
                            {layout.size.width + kTextLayoutWidthSlack, layout.size.height});
    TextLayoutManager &manager = pass.layoutManager();
    // The character indexes above are passed as glyph indexes, which is right for this text as
    // long as each character makes one glyph. A ligature or a dropped glyph would shift the later
    // ones.
    const auto glyph = [&](Index index) { return manager.boundingRectForGlyphRange({index, 1}, pass.container()); };
    Placement placed;
    placed.firstX = glyph(0).minX();
    // Index 2 is the last M before the breaking space. The space at index 3 is passed over because
    // a trailing space can reach beyond the visible end of the line.
    placed.firstRight = glyph(2).maxX();
    placed.secondLineX = glyph(kSecondLineStart).minX();
    placed.secondLineY = glyph(kSecondLineStart).minY();
    placed.secondParagraphX = glyph(kSecondParagraphStart).minX();
    placed.secondParagraphY = glyph(kSecondParagraphStart).minY();
    return placed;
}

// The 100-point width is what breaks the first paragraph after "MMM ", and the 200-point height
// leaves room for the three lines and the spacings the rows add.
struct ParagraphArea : DrawnTextAreaFixture {
    ParagraphArea() : DrawnTextAreaFixture(dejaVuText(kTwoParagraphs, 20, Color::gray(0)), {{0, 0}, {100, 200}}) {}
};

// Each row starts from the default paragraph, changes one value (two for the tail indent) and
// checks both the lines that should move and, in several rows, those that should stay.
TEST(TextAreaParagraph, eachValueOfAnAppliedParagraphMovesTheLinesItGoverns)
{
    ParagraphArea plain;
    // Measured with no paragraph applied, while the rows apply a default paragraph with an edit.
    // The checks for unmoved lines therefore also need the default paragraph to lay text out as if
    // there were none.
    const Placement base = placementOf(plain);
    ASSERT_GT(base.secondLineY, 10);                          // the first paragraph broke
    ASSERT_GT(base.secondParagraphY, base.secondLineY);

    struct Row {
        const char *name;
        std::function<void(CLVParagraph &)> edit;
        std::function<void(const Placement &)> expect;
    };
    // The room between the paddings on both sides. A right-aligned line ends at padding plus this
    // width, which is 100 less one padding.
    const double width = 100 - 2 * kDefaultLineFragmentPadding;
    const Row rows[] = {
        {"right: the first line ends at the padding", [](CLVParagraph &p) { p.setCLVTextAlignment(kTextAlignmentRight); },
         [&](const Placement &at) {
             EXPECT_NEAR(at.firstRight, kDefaultLineFragmentPadding + width, 2.0);
             // "MM" leaves much of the line free, so right alignment carries it well over 20
             // points.
             EXPECT_GT(at.secondParagraphX, base.secondParagraphX + 20);
         }},
        {"center: the short paragraph sits mid-box", [](CLVParagraph &p) { p.setCLVTextAlignment(kTextAlignmentCenter); },
         [&](const Placement &at) {
             // Centring moves a line by half of its free space. As "MM" takes up some of the width
             // itself, the shift has to stay below half the width.
             const double shift = at.secondParagraphX - base.secondParagraphX;
             EXPECT_GT(shift, 10);
             EXPECT_LT(shift, width / 2);
         }},
        {"first-line indent: the first line of each paragraph only",
         [](CLVParagraph &p) { p.setFirstLineHeadIndent(12); },
         [&](const Placement &at) {
             // Both paragraphs open 12 points further in, and the wrapped line keeps its place.
             EXPECT_NEAR(at.firstX - base.firstX, 12, 0.5);
             EXPECT_NEAR(at.secondParagraphX - base.secondParagraphX, 12, 0.5);
             EXPECT_NEAR(at.secondLineX, base.secondLineX, 0.5);
         }},
        {"head indent: the lines after the first", [](CLVParagraph &p) { p.setHeadIndent(9); },
         [&](const Placement &at) {
             // Head indent moves the wrapped line by 9 and leaves the first line alone, so the two
             // indents are independent values and are not added together.
             EXPECT_NEAR(at.secondLineX - base.secondLineX, 9, 0.5);
             EXPECT_NEAR(at.firstX, base.firstX, 0.5);
         }},
        {"tail indent: right-aligned lines end short of the trailing margin",
         [](CLVParagraph &p) {
             // A left-aligned line that does not reach the margin would not show a tail indent, so
             // the row needs right alignment too. The negative value counts back from the trailing
             // margin: -15 ends the line at padding + width - 15.
             p.setCLVTextAlignment(kTextAlignmentRight);
             p.setTailIndent(-15);
         },
         [&](const Placement &at) { EXPECT_NEAR(at.firstRight, kDefaultLineFragmentPadding + width - 15, 2.0); }},
        {"spacing after: between the paragraphs only", [](CLVParagraph &p) { p.setParagraphSpacing(10); },
         [&](const Placement &at) {
             EXPECT_NEAR(at.secondParagraphY - base.secondParagraphY, 10, 0.5);
             // The wrapped line belongs to the same paragraph, so paragraph spacing must not reach
             // it.
             EXPECT_NEAR(at.secondLineY, base.secondLineY, 0.5);
         }},
        {"spacing before: above the second paragraph", [](CLVParagraph &p) { p.setParagraphSpacingBefore(7); },
         [&](const Placement &at) {
             // Compares the gap between the wrapped line and the second paragraph, not its
             // position, so space added above the very first line would not upset the result.
             EXPECT_NEAR((at.secondParagraphY - at.secondLineY) - (base.secondParagraphY - base.secondLineY), 7, 0.5);
         }},
        {"line spacing: between every two lines", [](CLVParagraph &p) { p.setLineSpacing(6); },
         [&](const Placement &at) {
             EXPECT_NEAR(at.secondLineY - base.secondLineY, 6, 0.5);
             // Two line gaps lie above the second paragraph, so it moves by 6 + 6 = 12 while the
             // wrapped line moves by 6.
             EXPECT_NEAR(at.secondParagraphY - base.secondParagraphY, 12, 0.5);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new area for each row, so no edit carries over into the next one.
        ParagraphArea fixture;
        CLVParagraph paragraph = CLVParagraph::makeDefaultDefault();
        row.edit(paragraph);
        fixture.area->setGraphicParagraph(paragraph);
        row.expect(placementOf(fixture));
        // What the area answers is what it was given.
        const CLVParagraph read = fixture.area->graphicParagraph();
        EXPECT_EQ(read.clvTextAlignment(), paragraph.clvTextAlignment());
        EXPECT_TRUE(read.targetMatches(paragraph));
    }
}

// Dictionaries anywhere in a stored drawing that are paragraphs' forms.
int storedParagraphCount(const PlistValue &value)
{
    int count = 0;
    if (value.isDictionary()) {
        const PlistDictionary dictionary = value.toDictionary();
        // A paragraph is known by holding both keys together, as the stored form has no other mark
        // that is looked for here.
        if (dictionary.contains(QStringLiteral("TextAlignment")) && dictionary.contains(QStringLiteral("HeadIndent")))
            ++count;
        // The walk goes on inside a dictionary that was just counted, so nested ones count as
        // well. Values that are neither dictionary nor array add 0.
        for (const auto &[key, member] : dictionary)
            count += storedParagraphCount(member);
    } else if (value.isArray()) {
        for (const PlistValue &member : value.toArray())
            count += storedParagraphCount(member);
    }
    return count;
}

std::shared_ptr<CLVTextArea> areaWithParagraph(const CLVParagraph &paragraph, const Rect &bounds)
{
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents(dejaVuText(kTwoParagraphs, 20, Color::gray(0)));
    area->setHiddenBounds(bounds);
    // Applied once the text is in place, because the storage test expects each run of that text to
    // carry the paragraph's alignment.
    area->setGraphicParagraph(paragraph);
    return area;
}

TEST(TextAreaParagraph, paragraphsGoThroughEveryStoredFormAndEqualOnesAreStoredOnce)
{
    CLVParagraph right = CLVParagraph::makeDefaultDefault();
    right.setCLVTextAlignment(kTextAlignmentRight);
    right.setHeadIndent(10);
    right.setTailIndent(-4.5);
    right.setLineSpacing(2.25);
    // A copy of the first paragraph whose head indent differs by 0.004 and nothing else.
    CLVParagraph nearlyRight = right;
    nearlyRight.setHeadIndent(10.004); // within the store's tolerance: the same paragraph
    // Starts from the same copy, so head indent 10, tail indent -4.5 and line spacing 2.25 stay;
    // the alignment and the values set below make it a separate paragraph.
    CLVParagraph justified = right;
    justified.setCLVTextAlignment(kTextAlignmentJustified);
    justified.setParagraphSpacing(8);
    justified.setParagraphSpacingBefore(3);
    justified.setFirstLineHeadIndent(1.5);
    // Done before any document is written or read, since the casts below depend on the areas
    // coming back as CLVTextArea.
    registerTextGraphicClasses();

    for (FileTypeCode type : {FileTypeCode::NativeXML, FileTypeCode::NativeBinary, FileTypeCode::NativeJSON}) {
        SCOPED_TRACE(int(type));
        auto document = std::make_shared<CLVDocument>();
        document->activeLayer()->addGraphic(areaWithParagraph(right, {{0, 0}, {100, 200}}));
        document->activeLayer()->addGraphic(areaWithParagraph(nearlyRight, {{0, 300}, {100, 200}}));
        document->activeLayer()->addGraphic(areaWithParagraph(justified, {{200, 0}, {100, 200}}));

        CLVError error;
        const std::optional<FileWrapper> wrapper = document->fileWrapperOfType(typeNameForFileType(type), &error);
        ASSERT_TRUE(wrapper);
        PlistDictionary stored;
        // JSON has a reader of its own, which reports failure by its result; the XML and binary
        // forms share one call.
        if (type == FileTypeCode::NativeJSON)
            ASSERT_TRUE(jsonDictionaryWithData(wrapper->contents, stored));
        else
            stored = plistFromData(wrapper->contents).toDictionary();
        // Three areas give two stored paragraphs: the first two areas share one and the justified
        // area has the other.
        EXPECT_EQ(storedParagraphCount(PlistValue(stored)), 2);

        auto read = std::make_shared<CLVDocument>();
        // The document-wide properties are loaded before the layers, the order needed when a layer
        // refers to something stored once for several areas.
        read->loadPrimaryProperties(stored);
        read->loadControllerProperties(stored);
        read->setLayers(read->layersFromDocumentDictionary(stored, &error));
        ASSERT_FALSE(read->layers().empty());
        const auto &graphics = read->activeLayer()->graphics();
        ASSERT_EQ(graphics.size(), 3U);
        // The order follows the addGraphic calls. The second area is held against right because
        // its nearly equal paragraph shares that stored entry.
        const CLVParagraph *expected[] = {&right, &right, &justified};
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            const auto *area = dynamic_cast<const CLVTextArea *>(graphics[i].get());
            ASSERT_NE(area, nullptr);
            CLVParagraph got = area->graphicParagraph();
            EXPECT_TRUE(got.targetMatches(*expected[i])) << "area " << i;
            // targetMatches lets small differences through, so these two values are checked
            // closely. They are the same in right and nearlyRight, so sharing an entry cannot
            // disturb them.
            EXPECT_NEAR(got.tailIndent(), expected[i]->tailIndent(), 1e-9);
            EXPECT_NEAR(got.paragraphSpacingBefore(), expected[i]->paragraphSpacingBefore(), 1e-9);
            // Both paragraphs of the text keep it.
            const AttributedText &text = area->clvAttributedContents();
            for (const TextRun &run : text.runs) {
                ASSERT_TRUE(run.attributes && run.attributes->paragraphStyle);
                EXPECT_EQ(run.attributes->paragraphStyle->alignment, expected[i]->clvTextAlignment());
            }
        }
    }
}

} // namespace
} // namespace velloran::test
