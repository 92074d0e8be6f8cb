// Where an area's laid-out text puts its first glyph and its last line, measured on the shared
// layout and, for the reference point, on a layout of the area's own.
#include "TextDrawingFixtures.h"

#include "text/layout/TextLayoutManager.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Positions are sums of floating-point layout values, so they are compared with a small tolerance
// instead of exactly.
constexpr double kMeasureNear = 0.01;

TEST(CLVTextAreaGlyphOrigin, liesOnTheFirstBaselineAndFollowsTheVerticalAlignment)
{
    const AttributedText text = dejaVuText(QStringLiteral("Wave"), 24, Color::gray(0));
    // Both areas have the same text and box and differ only in vertical alignment, so any distance
    // between their origins comes from the alignment.
    DrawnTextAreaFixture top(text, {{50, 40}, {300, 100}});
    DrawnTextAreaFixture centred(text, {{50, 40}, {300, 100}});
    centred.area->setTextVerticalAlignment(kTextVerticalAlignmentCenter);
    // The expected values below start from the box's corner at 50, 40, which holds only while the
    // layout bounds equal the box.
    ASSERT_EQ(top.area->layoutBounds(), top.area->hiddenBounds());

    const std::optional<Point> high = top.area->glyphOrigin();
    const std::optional<Point> middle = centred.area->glyphOrigin();
    const std::optional<TextFirstLineMetrics> metrics = top.area->firstLineMetrics();
    ASSERT_TRUE(high && middle && metrics);
    EXPECT_NEAR(high->x, 50 + top.area->lineFragmentPadding(), kMeasureNear);
    EXPECT_NEAR(high->y, 40 + metrics->firstBaseline, kMeasureNear);
    EXPECT_NEAR(middle->x, high->x, kMeasureNear);
    EXPECT_NEAR(middle->y - high->y, (100 - metrics->lineHeight) / 2, 0.5);
}

// An area's measures of its first line at 10.5 points are 1.05 times those at 10, as its text is
// laid out (the font engine alone would measure 11 points); at 12 they are the engine's.
TEST(CLVTextAreaFirstLineMetrics, aFractionalSizeMeasuresInProportionAndAWholeOneAsTheEngine)
{
    // Pairs a measure of the area with the font engine's counterpart. The lambdas capture nothing,
    // so they convert to plain function pointers.
    struct Row {
        const char *name;
        double (*measure)(CLVTextArea &area);
        double (*engine)(const QFontMetricsF &metrics);
    };
    const Row rows[] = {
        {"ascent", [](CLVTextArea &area) { return area.firstLineMetrics().value_or(TextFirstLineMetrics{}).ascent; },
         [](const QFontMetricsF &metrics) { return metrics.ascent(); }},
        {"descent", [](CLVTextArea &area) { return area.firstLineMetrics().value_or(TextFirstLineMetrics{}).descent; },
         [](const QFontMetricsF &metrics) { return metrics.descent(); }},
        {"imported glyph origin", [](CLVTextArea &area) { return area.dxfGlyphOrigin().y; },
         [](const QFontMetricsF &metrics) { return metrics.ascent(); }},
    };
    // Builds a new area for every measurement, so that nothing but the font size differs between
    // two results.
    const auto measured = [](const Row &row, double size) {
        DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("Hamburgefonstiv"), size, Color::gray(0)), {{0, 0}, {300, 60}});
        return row.measure(*fixture.area);
    };
    // The comparison font goes through layoutFont as well, because the area's text is measured
    // with that font and not with the one in its attributes.
    const QFontMetricsF engine(TextLayoutManager::layoutFont(dejaVuSans(12)));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const double expected = 1.05 * measured(row, 10);
        // A measure of 0 would satisfy the proportion trivially, since 1.05 times 0 is 0 again.
        ASSERT_GT(expected, 0);
        // Rounding 10.5 up to 11 would give a factor of 1.1 instead of 1.05, far outside this
        // tolerance of a thousandth.
        EXPECT_NEAR(measured(row, 10.5), expected, 0.001 * expected);
        EXPECT_EQ(measured(row, 12), row.engine(engine));
    }
}

TEST(CLVTextAreaGlyphOrigin, theReferencePointNeedsNoCanvasAndAgreesWithTheSharedLayout)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("Wave"), 24, Color::gray(0)), {{50, 40}, {300, 100}});
    fixture.area->setLineFragmentPadding(kDefaultLineFragmentPadding);
    // Has to be read before the view loses its layout, because glyphOrigin has no answer after
    // that.
    const std::optional<Point> shared = fixture.area->glyphOrigin();
    ASSERT_TRUE(shared.has_value());

    // From here on the queries that use the shared layout find nothing, while textReferencePoint
    // lays the text out by itself and still gives the same point.
    fixture.view.hasLayout = false;
    EXPECT_FALSE(fixture.area->glyphOrigin().has_value());
    EXPECT_FALSE(fixture.area->firstGlyphLocation().has_value());
    // This query does not return an optional. An empty rectangle is its way of saying that there
    // is no line.
    EXPECT_EQ(fixture.area->lastGlyphLineFragment(), Rect{});
    const std::optional<Point> own = fixture.area->textReferencePoint();
    ASSERT_TRUE(own.has_value());
    EXPECT_NEAR(own->x, shared->x, kMeasureNear);
    EXPECT_NEAR(own->y, shared->y, kMeasureNear);

    // Here the view does have its layout, but empty text has no glyph to locate, so even the
    // area's own layout yields nothing.
    DrawnTextAreaFixture empty(AttributedText{}, {{50, 40}, {300, 100}});
    EXPECT_FALSE(empty.area->textReferencePoint().has_value());
    EXPECT_FALSE(empty.area->glyphOrigin().has_value());
    EXPECT_EQ(empty.area->lastGlyphLineFragment(), Rect{});
}

TEST(CLVTextAreaLastGlyphLineFragment, isTheLastLineWithoutItsPaddingAtTheLayoutOrigin)
{
    const Rect box{{20, 30}, {300, 200}};
    // The two lines differ in width, so measuring the first line by mistake would not match the
    // area that holds "WW" alone.
    DrawnTextAreaFixture twoLines(dejaVuText(QStringLiteral("xxxxxxxx\nWW"), 24, Color::gray(0)), box);
    DrawnTextAreaFixture alone(dejaVuText(QStringLiteral("WW"), 24, Color::gray(0)), box);
    DrawnTextAreaFixture unpadded(dejaVuText(QStringLiteral("WW"), 24, Color::gray(0)), box);
    unpadded.area->setLineFragmentPadding(0);
    const double padding = twoLines.area->lineFragmentPadding();
    // With a padding of 0 the padded and unpadded areas would give equal results and the checks
    // below would prove nothing.
    ASSERT_GT(padding, 0);

    const Rect last = twoLines.area->lastGlyphLineFragment();
    const Rect single = alone.area->lastGlyphLineFragment();
    const Rect bare = unpadded.area->lastGlyphLineFragment();
    EXPECT_NEAR(last.origin.x, box.origin.x + padding, kMeasureNear);
    // The vertical origin is the top of the layout, not that of the second line. Only the width
    // tells which line was measured.
    EXPECT_NEAR(last.origin.y, box.origin.y, kMeasureNear);
    EXPECT_NEAR(last.size.width, single.size.width, kMeasureNear);
    EXPECT_NEAR(bare.origin.x, box.origin.x, kMeasureNear);
    // Taking the padding away moves the origin but not the width, so the width never included it.
    EXPECT_NEAR(bare.size.width, single.size.width, kMeasureNear);

    // The first line's used width counts the padding at both ends.
    const std::optional<TextFirstGlyphLocation> first = alone.area->firstGlyphLocation();
    ASSERT_TRUE(first.has_value());
    // With a padding of 5, a text 48 wide would have a drawn width of 58.
    EXPECT_NEAR(first->drawnSize.width, single.size.width + 2 * padding, kMeasureNear);
    EXPECT_EQ(first->padding, padding);
}

TEST(CLVTextAreaFirstGlyphLocation, isWithinItsLineWhateverTheBoxOrigin)
{
    const AttributedText text = dejaVuText(QStringLiteral("Wave"), 24, Color::gray(0));
    DrawnTextAreaFixture near(text, {{0, 0}, {300, 100}});
    DrawnTextAreaFixture far(text, {{400, 250}, {300, 100}});
    // Moving the box and aligning to the bottom both shift the line within the canvas. The
    // location is measured inside the line, so neither may show up in it.
    far.area->setTextVerticalAlignment(kTextVerticalAlignmentBottom);
    const std::optional<TextFirstGlyphLocation> a = near.area->firstGlyphLocation();
    const std::optional<TextFirstGlyphLocation> b = far.area->firstGlyphLocation();
    const std::optional<TextFirstLineMetrics> metrics = near.area->firstLineMetrics();
    ASSERT_TRUE(a && b && metrics);
    EXPECT_NEAR(a->location.x, near.area->lineFragmentPadding(), kMeasureNear);
    EXPECT_NEAR(a->location.y, metrics->firstBaseline, kMeasureNear);
    EXPECT_NEAR(b->location.x, a->location.x, kMeasureNear);
    EXPECT_NEAR(b->location.y, a->location.y, kMeasureNear);
    EXPECT_NEAR(a->drawnSize.height, metrics->lineHeight, kMeasureNear);
}

} // namespace
} // namespace velloran::test
