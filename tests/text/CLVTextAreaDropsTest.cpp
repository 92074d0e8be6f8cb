// Text dropped onto a text area (where it lands, the mended end and empty cases, plain text taking
// the local style, a stretched area, no canvas), the library's questions and content metrics.
#include "TextDrawingFixtures.h"

#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/roles/LibraryConversionRole.h"
#include "model/roles/TouchBarRole.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextContainer.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/layout/TextLayoutManager.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Large letters, so that halves of a glyph are easy to hit.
struct DropArea : DrawnTextAreaFixture {
    // The box covers x 100 to 400 and y 50 to 130, so a bare point such as (120, 60) in the tests
    // below falls inside it.
    explicit DropArea(const QString &text) : DrawnTextAreaFixture(dejaVuText(text, 40, Color::gray(0)), {{100, 50}, {300, 80}}) {}

    // The canvas point a fraction of the way across the character, on its line, laid out as the
    // area lays its text out.
    Point pointInCharacter(Index index, double fraction)
    {
        const Rect layout = area->layoutBounds();
        TextStorage storage(area->clvAttributedContents());
        // The slack added to the width has to match the area's own layout. A narrower container
        // could break a line elsewhere and put the character at another place than the area finds
        // it.
        TextAreaLayoutPass pass(view.layout, *area, storage, {layout.size.width + kTextLayoutWidthSlack, layout.size.height});
        // The character index is used as a glyph index, which holds for the plain Latin letters
        // these tests measure but would not for text with ligatures.
        const Rect glyph = pass.layoutManager().boundingRectForGlyphRange({index, 1}, pass.container());
        // The glyph is measured from the container's corner, so the layout origin is added to
        // reach the canvas. The fraction may exceed 1: a fraction of 8 lands seven glyph widths
        // past the right edge of the character.
        return {layout.minX() + glyph.minX() + fraction * glyph.size.width, layout.minY() + glyph.center().y};
    }
};

// Without runs the text carries no attributes of its own, which is what makes it a plain drop.
AttributedText plainDrop(const QString &text)
{
    return {text, {}};
}

TEST(CLVTextAreaDrops, dropPositionsIncludingTheEndOfTheText)
{
    struct Row {
        const char *name;
        Index character;
        double fraction;
        const char *expected;
    };
    // The nearer edge of the character decides the insertion index. At 0.75 across "a" the nearer
    // edge is the one before "b", so the index is 1 and the result is "a" + "XY" + "bc".
    const Row rows[] = {
        {"left half of the first character", 0, 0.25, "XYabc"},
        {"right half of the first character", 0, 0.75, "aXYbc"},
        {"left half of the last character", 2, 0.25, "abXYc"},
        // Past the middle of the last character the text goes at the end, not before it.
        {"right half of the last character", 2, 0.75, "abcXY"},
        {"far right of the line", 2, 8, "abcXY"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new area for each row, since an accepted drop changes the text.
        DropArea fixture(QStringLiteral("abc"));
        const Point point = fixture.pointInCharacter(row.character, row.fraction);
        ASSERT_TRUE(fixture.area->clvDropFromDraggingInfo(point, plainDrop(QStringLiteral("XY"))));
        EXPECT_EQ(fixture.area->clvContents(), QString::fromLatin1(row.expected));
    }
}

TEST(CLVTextAreaDrops, anEmptyAreaOrOneWithoutACanvasRefusesTheDrop)
{
    DropArea empty(QString{});
    // The point lies inside the box, so the refusal comes from the empty text and not from a miss.
    EXPECT_FALSE(empty.area->clvDropFromDraggingInfo({120, 60}, plainDrop(QStringLiteral("XY"))));
    EXPECT_EQ(empty.area->clvContents(), QString());

    DropArea windowless(QStringLiteral("abc"));
    // With no layout to be had from the view, the point can't be turned into a character, and the
    // text must stay as it was.
    windowless.view.hasLayout = false;
    EXPECT_FALSE(windowless.area->clvDropFromDraggingInfo({120, 60}, plainDrop(QStringLiteral("XY"))));
    EXPECT_EQ(windowless.area->clvContents(), QStringLiteral("abc"));
}

TEST(CLVTextAreaDrops, plainTextTakesTheStyleWhereItLandsAndStyledTextKeepsItsOwn)
{
    AttributedText text = dejaVuText(QStringLiteral("ab"), 40, Color::gray(0));
    // The attributes are copied before the colour is changed, so the first run keeps its grey.
    auto red = std::make_shared<TextRunAttributes>(*text.runs[0].attributes);
    red->foreColor = Color::srgb(1, 0, 0);
    text.runs = {TextRun{0, 1, text.runs[0].attributes}, TextRun{1, 1, red}};
    DropArea fixture(QStringLiteral("ab"));
    fixture.area->setCLVContents(text);
    // At 0.2 across the red "b" the drop goes in at index 1, between a grey and a red letter. It
    // must come out red: the style is that of the character under the pointer, not of the one
    // before the insertion point.
    ASSERT_TRUE(fixture.area->clvDropFromDraggingInfo(fixture.pointInCharacter(1, 0.2), plainDrop(QStringLiteral("X"))));
    ASSERT_EQ(fixture.area->clvContents(), QStringLiteral("aXb"));
    TextStorage dropped(fixture.area->clvAttributedContents());
    EXPECT_EQ(dropped.attributesAtIndex(1)->foreColor, Color::srgb(1, 0, 0));

    const AttributedText blue = dejaVuText(QStringLiteral("Y"), 10, Color::srgb(0, 0, 1));
    // The text is "aXb" by now, and a drop on the left of its first character goes in at index 0.
    // This drop has a run, so its colour and its 10-point size both survive among 40-point
    // letters.
    ASSERT_TRUE(fixture.area->clvDropFromDraggingInfo(fixture.pointInCharacter(0, 0.2), blue));
    TextStorage styled(fixture.area->clvAttributedContents());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("YaXb"));
    EXPECT_EQ(styled.attributesAtIndex(0)->foreColor, Color::srgb(0, 0, 1));
    EXPECT_EQ(styled.attributesAtIndex(0)->font->pointSizeF(), 10);
}

TEST(CLVTextAreaDrops, aStretchedAreaTakesTheDropAtTheCharacterDrawnUnderThePointer)
{
    DropArea fixture(QStringLiteral("abcd"));
    // Where "c" is laid out before stretching, and where the stretch by 2 draws it.
    const Point unstretched = fixture.pointInCharacter(2, 0.25);
    // The point had to be measured before this call, while the layout was not yet stretched. The
    // box is widened from 300 to 600 along with the transform, so that the scaled text still fills
    // it.
    fixture.area->setCombinedTransforms(AffineTransform::scaling(2, 1));
    fixture.area->setHiddenBounds({{100, 50}, {600, 80}});
    // Only the distance from the left edge at 100 is doubled: a point laid out at x 160 is drawn
    // at x 220. The height is not scaled, so y stays.
    const Point drawn{100 + 2 * (unstretched.x - 100), unstretched.y};
    ASSERT_TRUE(fixture.area->clvDropFromDraggingInfo(drawn, plainDrop(QStringLiteral("X"))));
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("abXcd"));
}

TEST(CLVTextAreaDrops, shortTextsGoIntoLibrariesAsOutlines)
{
    struct Row {
        const char *text;
        bool converts;
    };
    // Five characters is the last length that asks for conversion; the sixth ends it. The icon is
    // wanted on both sides of that limit.
    for (const Row &row : {Row{"A", true}, Row{"ABCDE", true}, Row{"ABCDEF", false}}) {
        SCOPED_TRACE(row.text);
        DropArea fixture(QString::fromLatin1(row.text));
        // Asked as the library asks any graphic.
        auto *library = static_cast<CLVGraphic &>(*fixture.area).role<LibraryConversionRole>();
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->requiresLibraryConversion(), row.converts);
        EXPECT_TRUE(library->requiresLibraryImageIcon());
    }
    DropArea single(QStringLiteral("A"));
    const std::shared_ptr<CLVGraphic> outline = single.area->role<LibraryConversionRole>()->convertForLibrary();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->graphicType(), QStringLiteral("CLVBezier"));
    DropArea two(QStringLiteral("AB"));
    // Two letters give no graphic back from this call, although longer texts of up to five answer
    // above that they need conversion. A caller has to be ready for an empty result.
    EXPECT_FALSE(two.area->convertForLibrary());
}

TEST(CLVTextAreaDrops, contentMetricsCountCharactersOrWordsOfLongerTexts)
{
    DropArea twenty(QStringLiteral("a b c d e f g h i jk"));  // 20 characters, 10 words
    ASSERT_EQ(twenty.area->clvContents().size(), 20);
    EXPECT_EQ(twenty.area->primaryContentMetric(), kContentMetricChars);
    // The words are the letters a to k and "lm", twelve in all; the loose "--" and "!" add to the
    // characters but not to the words.
    DropArea thirty(QStringLiteral("a b c d e f g h i j k lm, -- !"));  // 30 characters, 12 words
    ASSERT_EQ(thirty.area->clvContents().size(), 30);
    EXPECT_EQ(thirty.area->metricForContent(kContentMetricWords), 12);
    EXPECT_EQ(thirty.area->primaryContentMetric(), kContentMetricWords);
    // Three words in 32 characters: longer than the text above, yet still reported in characters.
    // Length alone doesn't switch the metric to words; there must be enough words as well.
    DropArea fewWords(QStringLiteral("abcdefghij klmnopqrst uvwxyz1234"));
    EXPECT_EQ(fewWords.area->primaryContentMetric(), kContentMetricChars);
    EXPECT_EQ(fewWords.area->metricForContent(kContentMetricChars), 32);
    EXPECT_TRUE(fewWords.area->hasContent(kContentMetricWords));
    EXPECT_FALSE(fewWords.area->hasContent(kContentMetricLength));
    // A metric that a text area does not have answers 0 and is no error.
    EXPECT_EQ(fewWords.area->metricForContent(kContentMetricBytes), 0);

    // Asked as the details drawer asks any graphic: the same answers, and only the reports of
    // the bounds.
    CLVGraphic &graphic = *fewWords.area;
    EXPECT_EQ(graphicPrimaryContentMetric(graphic), kContentMetricChars);
    EXPECT_EQ(graphicMetricForContent(graphic, kContentMetricChars), 32);
    EXPECT_TRUE(graphicHasContent(graphic, kContentMetricWords));
    EXPECT_TRUE(graphicSupportsDimensionReport(graphic, kReportArea));
    EXPECT_FALSE(graphicSupportsDimensionReport(graphic, kReportRadius));
    const Rect bounds = graphic.hiddenBounds();
    const auto area = graphicDimensionReport(graphic, kReportArea, 0, nullptr);
    ASSERT_TRUE(area && area->size() == 1);
    // A box of 300 by 80 reports 24000. The size was checked first because front() on an empty
    // list is undefined.
    EXPECT_DOUBLE_EQ(area->front().value(), bounds.width() * bounds.height());
    // An unsupported report comes back empty, not as a zero value, in step with the support
    // question above.
    EXPECT_FALSE(graphicDimensionReport(graphic, kReportRadius, 0, nullptr));
}

TEST(CLVTextAreaDrops, textAreasAskForTheRotateTouchBar)
{
    DropArea fixture(QStringLiteral("abc"));
    // The role is looked up through the base class, as code that knows only graphics would do it.
    auto *touchBar = static_cast<CLVGraphic &>(*fixture.area).role<TouchBarRole>();
    ASSERT_NE(touchBar, nullptr);
    EXPECT_EQ(touchBar->preferredTouchBar(), QStringLiteral("com.velloran.text.rotate.touchbarID"));
}

} // namespace
} // namespace velloran::test
