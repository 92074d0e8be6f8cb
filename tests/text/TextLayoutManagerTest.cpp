#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextLayoutParagraph_p.h"
#include "text/layout/TextStorage.h"

#include "support/TestFonts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace velloran {
namespace {

std::shared_ptr<const TextRunAttributes> layoutTestFont(double size)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(size);
    return attributes;
}

AttributedText layoutTestText(const QString &text, double size = 12)
{
    return AttributedText{text, {{0, text.size(), layoutTestFont(size)}}};
}

QString repeatedWords(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("word%1 ").arg(i % 10);
    return text;
}

// A storage, a layout manager and the containers of one test.
struct LayoutBench {
    explicit LayoutBench(const AttributedText &text) : storage(text) { manager.setTextStorage(&storage); }
    std::shared_ptr<TextContainer> add(std::shared_ptr<TextContainer> container)
    {
        EXPECT_TRUE(manager.addTextContainer(container));
        return container;
    }
    TextStorage storage;
    TextLayoutManager manager;
};

// Every character in exactly one fragment, in order: the fragments tile the laid-out text.
void expectFragmentsTileText(TextLayoutManager &manager)
{
    Index next = 0;
    for (const LineFragment &fragment : manager.lineFragments()) {
        EXPECT_EQ(fragment.characterRange.location, next);
        next = fragment.characterRange.end();
    }
    EXPECT_EQ(next, manager.firstUnlaidCharacterIndex());
}

// Splits every line into [0, 40) and [60, width): a shape with a hole down the middle.
class SplitLinesContainer : public TextContainer {
public:
    using TextContainer::TextContainer;
    Rect lineFragmentRectForProposedRect(const Rect &proposed, Rect *remaining) override
    {
        proposals.push_back(proposed);
        Rect answer = containerLineFragmentRect(proposed);
        *remaining = kZeroRect;
        if (answer.isEmpty())
            return kZeroRect;
        if (splitting && answer.minX() < 40) {
            *remaining = Rect(60, answer.minY(), containerSize().width - 60, answer.height());
            return Rect(answer.minX(), answer.minY(), 40 - answer.minX(), answer.height());
        }
        return answer;
    }
    std::vector<Rect> proposals;
    bool splitting = true;
};

TEST(TextLayoutManager, measuresFontsInPointsWhateverTheScreen)
{
    // DejaVu Sans is 1.164 em from ascent to descent: 13.97 points at 12 points, not the 18.6
    // pixels a 96-dpi screen would give.
    EXPECT_NEAR(TextLayoutManager::defaultLineHeightForFont(test::dejaVuSans(12)), 13.97, 0.1);
}

TEST(TextLayoutManager, breaksLinesInsideTheContainerAndStopsAtItsBottom)
{
    LayoutBench bench(layoutTestText(repeatedWords(60)));
    const double lineHeight = TextLayoutManager::defaultLineHeightForFont(test::dejaVuSans(12));
    const auto container = bench.add(std::make_shared<TextContainer>(Size{120, lineHeight * 3.5}));
    const auto fragments = bench.manager.lineFragments();
    ASSERT_EQ(fragments.size(), 3u);
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(fragments[i].rect.minY(), i * lineHeight, 0.01);
        EXPECT_LE(fragments[i].usedRect.maxX(), 120 + 1e-6);
        EXPECT_GE(fragments[i].usedRect.width(), 60);  // several words per line
    }
    expectFragmentsTileText(bench.manager);
    EXPECT_LT(bench.manager.firstUnlaidCharacterIndex(), bench.storage.length());
    EXPECT_EQ(bench.manager.glyphRangeForTextContainer(*container), (CLVRange{0, fragments.back().characterRange.end()}));

    // A taller container takes everything; an edit of the storage lays out again.
    container->setContainerSize({120, 1000});
    EXPECT_EQ(bench.manager.firstUnlaidCharacterIndex(), bench.storage.length());
    bench.storage.replaceCharacters({0, bench.storage.length()}, QStringLiteral("a\n\nb\n"));
    const auto lines = bench.manager.lineFragments();
    ASSERT_EQ(lines.size(), 4u);  // "a", the empty line, "b" and the empty line after the last separator
    EXPECT_EQ(lines[1].characterRange, (CLVRange{2, 1}));
    EXPECT_EQ(lines[3].characterRange, (CLVRange{5, 0}));
    expectFragmentsTileText(bench.manager);
}

TEST(TextLayoutManager, linkedContainersShareOneTextInOrder)
{
    LayoutBench bench(layoutTestText(repeatedWords(40)));
    const double lineHeight = TextLayoutManager::defaultLineHeightForFont(test::dejaVuSans(12));
    const auto first = bench.add(std::make_shared<TextContainer>(Size{100, lineHeight * 2.5}));
    const auto second = bench.add(std::make_shared<TextContainer>(Size{150, lineHeight * 2.5}));
    const CLVRange inFirst = bench.manager.glyphRangeForTextContainer(*first);
    const CLVRange inSecond = bench.manager.glyphRangeForTextContainer(*second);
    EXPECT_EQ(inFirst.location, 0);
    EXPECT_EQ(inSecond.location, inFirst.end());
    EXPECT_GT(inSecond.length, inFirst.length);  // the wider box holds more
    EXPECT_EQ(bench.manager.textContainerForGlyphAtIndex(inSecond.location), second.get());
    EXPECT_NEAR(bench.manager.lineFragmentRectForGlyphAtIndex(inSecond.location).minY(), 0, 1e-9);
    expectFragmentsTileText(bench.manager);

    // A container held by one layout manager cannot join another.
    TextLayoutManager other;
    EXPECT_FALSE(other.addTextContainer(first));
    bench.manager.removeTextContainerAtIndex(0);
    EXPECT_EQ(bench.manager.glyphRangeForTextContainer(*second).location, 0);
}

TEST(TextLayoutManager, aRemainingRectangleTakesASecondLineAtTheSameY)
{
    LayoutBench bench(layoutTestText(repeatedWords(10)));
    const auto container = std::make_shared<SplitLinesContainer>(Size{140, 1000});
    container->setLineFragmentPadding(0);
    bench.add(container);
    const auto fragments = bench.manager.lineFragments();
    ASSERT_GE(fragments.size(), 4u);
    EXPECT_NEAR(fragments[0].rect.minY(), fragments[1].rect.minY(), 1e-9);
    EXPECT_LE(fragments[0].usedRect.maxX(), 40 + 1e-6);
    EXPECT_GE(fragments[1].usedRect.minX(), 60 - 1e-6);
    EXPECT_GT(fragments[1].characterRange.length, 0);
    EXPECT_GT(fragments[2].rect.minY(), fragments[1].rect.minY());
    expectFragmentsTileText(bench.manager);
}

TEST(TextLayoutManager, aLineTallerThanProposedIsAskedForAgainWithItsHeight)
{
    AttributedText text = layoutTestText(QStringLiteral("small BIG small"));
    text.runs = {{0, 6, layoutTestFont(12)}, {6, 3, layoutTestFont(36)}, {9, 6, layoutTestFont(12)}};
    LayoutBench bench(text);
    const auto container = std::make_shared<SplitLinesContainer>(Size{1000, 1000});
    container->splitting = false;
    bench.add(container);
    ASSERT_EQ(bench.manager.lineFragments().size(), 1u);
    ASSERT_GE(container->proposals.size(), 2u);
    EXPECT_NEAR(container->proposals[0].height(), 13.97, 0.1);
    EXPECT_GT(container->proposals[1].height(), 36);
    EXPECT_NEAR(bench.manager.lineFragments()[0].rect.height(), container->proposals[1].height(), 1e-9);
}

TEST(TextLayoutManager, findsTheGlyphUnderAPointAndTheRectanglesOfARange)
{
    LayoutBench bench(layoutTestText(QStringLiteral("abc def ghi jkl mno")));
    const auto container = bench.add(std::make_shared<TextContainer>(Size{60, 1000}));
    const auto fragments = bench.manager.lineFragments();
    ASSERT_GE(fragments.size(), 2u);

    const Point b = *bench.manager.locationForGlyphAtIndex(1);
    const Point c = *bench.manager.locationForGlyphAtIndex(2);
    EXPECT_GT(c.x, b.x);
    double fraction = -1;
    EXPECT_EQ(bench.manager.glyphIndexForPoint({(b.x * 3 + c.x) / 4, b.y - 3}, *container, &fraction), 1);
    EXPECT_NEAR(fraction, 0.25, 0.02);
    // Far right of the first line: its last glyph; far below everything: a glyph of the last line.
    EXPECT_EQ(bench.manager.glyphIndexForPoint({1000, b.y}, *container, &fraction),
              fragments[0].characterRange.end() - 1);
    EXPECT_GE(bench.manager.glyphIndexForPoint({0, 5000}, *container), fragments.back().characterRange.location);

    // "c def g" spans two lines: two rectangles, the first starting at "c".
    const std::vector<Rect> rects = bench.manager.rectsForCharacterRange({2, 7}, *container);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NEAR(rects[0].minX(), c.x, 1e-6);
    EXPECT_NEAR(rects[0].minY(), fragments[0].rect.minY(), 1e-6);
    EXPECT_NEAR(rects[1].minY(), fragments[1].rect.minY(), 1e-6);
    const Rect bounds = bench.manager.boundingRectForGlyphRange({2, 7}, *container);
    EXPECT_NEAR(bounds.maxY(), rects[1].maxY(), 1e-6);
}

TEST(TextLayoutManager, hostileSettingsLayOutWithoutHanging)
{
    AttributedText text = layoutTestText(QStringLiteral("tiny\tfont and NaN indents"));
    auto attributes = std::make_shared<TextRunAttributes>(*layoutTestFont(0.01));
    ParagraphStyle style;
    style.headIndent = std::nan("");
    style.firstLineHeadIndent = 1e300;
    style.tailIndent = -1e300;
    style.lineSpacing = std::nan("");
    style.defaultTabInterval = -3;
    style.tabStops = {{std::nan(""), 0}, {-4, 2}};
    attributes->paragraphStyle = style;
    attributes->kern = std::nan("");
    attributes->expansion = 1e9;
    text.runs = {{0, text.text.size(), attributes}};
    LayoutBench bench(text);
    bench.add(std::make_shared<TextContainer>(Size{std::nan(""), 50}));
    bench.add(std::make_shared<TextContainer>(Size{100, 100}));
    expectFragmentsTileText(bench.manager);
    for (const LineFragment &fragment : bench.manager.lineFragments())
        EXPECT_TRUE(isFinitePoint(fragment.usedRect.origin));

    // Without containers nothing is laid out; without a storage there is nothing to lay out.
    TextLayoutManager alone;
    EXPECT_EQ(alone.firstUnlaidCharacterIndex(), 0);
    {
        TextStorage storage(layoutTestText(QStringLiteral("gone")));
        alone.setTextStorage(&storage);
        EXPECT_EQ(alone.firstUnlaidCharacterIndex(), 0);
    }
    EXPECT_EQ(alone.textStorage(), nullptr);
    EXPECT_TRUE(alone.lineFragments().empty());
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// The fragments a fresh layout of the same text in the same containers gives.
void expectSameAsFreshLayout(TextLayoutManager &edited, const AttributedText &text, Size first, Size second)
{
    LayoutBench fresh(text);
    fresh.add(std::make_shared<SplitLinesContainer>(first));
    fresh.add(std::make_shared<TextContainer>(second));
    const std::span<const LineFragment> expected = fresh.manager.lineFragments();
    const std::span<const LineFragment> actual = edited.lineFragments();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].rect, expected[i].rect);
        EXPECT_EQ(actual[i].usedRect, expected[i].usedRect);
        EXPECT_EQ(actual[i].characterRange, expected[i].characterRange);
        EXPECT_EQ(actual[i].baseline, expected[i].baseline);
        EXPECT_EQ(actual[i].containerIndex, expected[i].containerIndex);
        EXPECT_EQ(actual[i].paragraphIndex, expected[i].paragraphIndex);
    }
    EXPECT_EQ(edited.firstUnlaidCharacterIndex(), fresh.manager.firstUnlaidCharacterIndex());
}

TEST(TextLayoutManager, editsLayOutAgainFromTheirParagraphAndAgreeWithAFreshLayout)
{
    const Size first{200, 200}, second{150, 400};
    const QString text = repeatedWords(12) + u'\n' + repeatedWords(10) + QStringLiteral("\r\n") + repeatedWords(14);
    LayoutBench bench(layoutTestText(text));
    auto split = std::static_pointer_cast<SplitLinesContainer>(bench.add(std::make_shared<SplitLinesContainer>(first)));
    bench.add(std::make_shared<TextContainer>(second));
    expectFragmentsTileText(bench.manager);

    // An edit in the last paragraph asks the shape again only for that paragraph's lines.
    const Index lastStart = text.lastIndexOf(u'\n') + 1;
    Index linesBefore = 0;
    for (const LineFragment &fragment : bench.manager.lineFragments())
        linesBefore += fragment.characterRange.location < lastStart && fragment.containerIndex == 0;
    split->proposals.clear();
    bench.storage.replaceCharacters({lastStart + 3, 0}, QStringLiteral("inserted "));
    (void)bench.manager.lineFragments();
    for (const Rect &proposal : split->proposals)
        EXPECT_GE(proposal.minY(), bench.manager.lineFragments()[std::size_t(linesBefore)].rect.minY() - 1e-9);
    expectSameAsFreshLayout(bench.manager, bench.storage.attributedText(), first, second);

    struct LayoutEdit {
        const char *name;
        std::function<void(TextStorage &)> apply;
    };
    const LayoutEdit edits[] = {
        {"the CR LF between the last two paragraphs removed",
         [](TextStorage &storage) { storage.replaceCharacters({storage.string().indexOf(u'\r'), 2}, QString()); }},
        {"a larger font in the second paragraph",
         [](TextStorage &storage) { storage.setAttributes({storage.string().indexOf(u'\n') + 5, 20}, layoutTestFont(20)); }},
        {"a new paragraph in the first",
         [](TextStorage &storage) { storage.replaceCharacters({10, 0}, QStringLiteral("\n")); }},
        {"words added at the very end",
         [](TextStorage &storage) { storage.replaceCharacters({storage.length(), 0}, repeatedWords(30)); }},
        {"two edits before one layout, the later one earlier",
         [](TextStorage &storage) {
             storage.replaceCharacters({storage.length() - 5, 5}, QString());
             storage.replaceCharacters({2, 3}, QStringLiteral("WORD"));
         }},
        {"everything deleted", [](TextStorage &storage) { storage.replaceCharacters({0, storage.length()}, QString()); }},
    };
    for (const LayoutEdit &edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply(bench.storage);
        expectSameAsFreshLayout(bench.manager, bench.storage.attributedText(), first, second);
        expectFragmentsTileText(bench.manager);
    }
}

// Qt's own breaking of one paragraph at these widths, line by line: what the layout must keep.
std::vector<CLVRange> qtLineBreaks(const AttributedText &text, double width)
{
    QTextLayout layout(text.text, textRunLayoutFont(*text.runs.front().attributes, QFont()), const_cast<QPaintDevice *>(pointsPaintDevice()));
    layout.setTextOption(paragraphTextOption(ParagraphStyle{}));
    QList<QTextLayout::FormatRange> formats;
    for (const TextRun &run : text.runs) {
        QTextCharFormat format;
        format.setFont(textRunLayoutFont(*run.attributes, QFont()), QTextCharFormat::FontPropertiesAll);
        formats.append({int(run.location), int(run.length), format});
    }
    layout.setFormats(formats);
    std::vector<CLVRange> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        lines.push_back({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return lines;
}

// Words far longer than their lines, alone, after short words, with marks, in two fonts and in
// lines narrower than a glyph: broken where Qt breaks them, with work in proportion to the text.
TEST(TextLayoutManager, breaksWordsLongerThanTheirLinesAsQtDoesWithWorkInProportion)
{
    const QString accented = QString(QStringLiteral("e\u0301")).repeated(900);
    const QString twoFonts = QString(2500, QLatin1Char('w'));
    AttributedText mixed = layoutTestText(QStringLiteral("ab cd ") + twoFonts + QStringLiteral(" ef ") + accented
                                          + QStringLiteral(" gh ") + QString(3000, QLatin1Char('7')));
    mixed.runs = {TextRun{0, 1000, layoutTestFont(12)}, TextRun{1000, mixed.text.size() - 1000, layoutTestFont(20)}};
    const struct {
        const char *name;
        AttributedText text;
    } texts[] = {
        {"one word", layoutTestText(QString(6000, QLatin1Char('x')))},
        {"words, marks and two fonts", mixed},
        {"ordinary words", layoutTestText(repeatedWords(400))},
    };
    for (const auto &row : texts) {
        for (const double width : {300.0, 37.5, 3.0}) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(width));
            LayoutBench bench(row.text);
            auto container = bench.add(std::make_shared<TextContainer>(Size{width, 1e9}));
            container->setLineFragmentPadding(0);
            const std::vector<CLVRange> expected = qtLineBreaks(row.text, width);
            const std::span<const LineFragment> fragments = bench.manager.lineFragments();
            ASSERT_EQ(fragments.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(fragments[i].characterRange.location, expected[i].location) << "line " << i;
                ASSERT_EQ(fragments[i].characterRange.length, expected[i].length) << "line " << i;
            }
        }
    }
    // The line breaking goes over each character a few times, not once per line of its word.
    for (const int length : {20000, 40000}) {
        SCOPED_TRACE(length);
        LayoutBench bench(layoutTestText(QString(length, QLatin1Char('x'))));
        bench.add(std::make_shared<TextContainer>(Size{300, 1e9}));
        EXPECT_EQ(bench.manager.firstUnlaidCharacterIndex(), length);
        EXPECT_LT(bench.manager.lineBreakingWork(), 8 * std::int64_t(length));
    }
    LayoutBench words(layoutTestText(repeatedWords(5000)));
    words.add(std::make_shared<TextContainer>(Size{300, 1e9}));
    EXPECT_LT(words.manager.lineBreakingWork(), 4 * std::int64_t(words.storage.length()));
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// The width a one-line text takes with its runs' kern set as given (NaN: no kern at all).
double kernedLineWidth(double kern)
{
    auto attributes = std::make_shared<TextRunAttributes>(*layoutTestFont(15));
    if (!std::isnan(kern)) {
        attributes->kern = kern;
        attributes->hasKern = true;
    }
    const QString text = QStringLiteral("Hello World");
    LayoutBench bench(AttributedText{text, {{0, text.size(), attributes}}});
    const auto container = bench.add(std::make_shared<TextContainer>(Size{1000, 1000}));
    const std::vector<Rect> rects = bench.manager.rectsForCharacterRange({0, text.size()}, *container);
    EXPECT_EQ(rects.size(), 1u);
    return rects.empty() ? 0 : rects.front().width();
}

TEST(TextLayoutManager, kernSpreadsOrTightensEveryCharacterOfTheRun)
{
    const double plain = kernedLineWidth(std::nan(""));
    // Eleven characters: each takes the kern after it.
    EXPECT_NEAR(kernedLineWidth(1) - plain, 11, 1.5);
    EXPECT_NEAR(kernedLineWidth(-1) - plain, -11, 1.5);
    EXPECT_NEAR(kernedLineWidth(0.125) - plain, 11 * 0.125, 0.5);
}

// The width of one line of the text at the size, in a container wide enough for it.
double lineWidthAtSize(const QString &text, double size, const std::function<void(TextRunAttributes &)> &style = {})
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(size);
    if (style)
        style(*attributes);
    LayoutBench bench(AttributedText{text, {{0, text.size(), attributes}}});
    const auto container = bench.add(std::make_shared<TextContainer>(Size{5000, 1000}));
    container->setLineFragmentPadding(0);
    EXPECT_EQ(bench.manager.lineFragments().size(), 1u);
    return bench.manager.usedRectForTextContainer(*container).width();
}

// Sizes that are not whole points are laid out at their size, not at the nearest whole point:
// a line at 10.5 points is 1.05 times as long as at 10 and half as long as at 21.
TEST(TextLayoutManager, fractionalSizesMeasureInProportionToTheirSize)
{
    const QString text(20, u'M');
    const double atTen = lineWidthAtSize(text, 10);
    ASSERT_GT(atTen, 100);
    for (const double size : {10.25, 10.5, 10.75, 7.3, 13.0 / 3}) {
        SCOPED_TRACE(size);
        const double width = lineWidthAtSize(text, size);
        EXPECT_NEAR(width / atTen, size / 10, 0.001 * size / 10);
        EXPECT_NEAR(TextLayoutManager::defaultLineHeightForFont(test::dejaVuSans(size)) /
                        TextLayoutManager::defaultLineHeightForFont(test::dejaVuSans(10)),
                    size / 10, 0.002 * size / 10);
    }
    // A kern is not scaled with the font: 20 characters each take one point after them.
    const auto kerned = [](TextRunAttributes &attributes) {
        attributes.kern = 1;
        attributes.hasKern = true;
    };
    EXPECT_NEAR(lineWidthAtSize(text, 10.5, kerned) - lineWidthAtSize(text, 10.5), 20, 0.05);
}

// The width of one line of the text in the font with no kerning, in a container as wide as any.
double unkernedLineWidth(const QString &text, const QFont &font)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = font;
    attributes->kern = 0;
    attributes->hasKern = true;
    LayoutBench bench(AttributedText{text, {{0, text.size(), attributes}}});
    const auto container = bench.add(std::make_shared<TextContainer>(Size{kLargeTextContainerExtent, 1e6}));
    container->setLineFragmentPadding(0);
    EXPECT_EQ(bench.manager.lineFragments().size(), 1u);
    return bench.manager.usedRectForTextContainer(*container).width();
}

// A line at a fractional size is as long as its glyphs' design advances at that size, within
// 0.02 % (half a point and larger): the advances are read where a pixel is one of the font's
// units, whole numbers. Two faces: DejaVu Sans, of 2,048 units an em, and an OpenType face of
// 1,000, whose advances at the layout's pixel size are not whole 64ths of a pixel.
TEST(TextLayoutManager, fractionalSizesMeasureTheirFontsDesignAdvances)
{
    const QString text = QStringLiteral("Fractional sizes keep their widths, 0123456789");
    const int added =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"));
    QStringList families{test::dejaVuSansFamily()};
    if (added >= 0)
        families += QFontDatabase::applicationFontFamilies(added).mid(0, 1);
    for (const QString &family : families) {
        SCOPED_TRACE(family.toStdString());
        QFont font(family);
        font.setPointSizeF(10);
        QRawFont units = QRawFont::fromFont(TextLayoutManager::layoutFont(font));
        ASSERT_TRUE(units.isValid());
        const double unitsPerEm = units.unitsPerEm();
        units.setPixelSize(unitsPerEm);
        const QList<quint32> glyphs = units.glyphIndexesForString(text);
        ASSERT_EQ(glyphs.size(), text.size());
        double advances = 0;
        for (const QPointF &advance : units.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics))
            advances += advance.x();
        for (const double size : {10.01, 10.5, 13.0 / 3, 7.3, 53.15, 444.5, 0.4854}) {
            SCOPED_TRACE(size);
            font.setPointSizeF(size);
            const double exact = advances * size / unitsPerEm;
            EXPECT_NEAR(unkernedLineWidth(text, font), exact, 2e-4 * exact);
        }
    }
}

// A line laid out again in a container exactly as wide as it measured keeps all its characters,
// at fractional sizes as at whole ones: its width scaled back into the layout must not come out
// a 64th short of the glyphs' (a fit of a drawing to its pages sizes boxes so).
TEST(TextLayoutManager, aLineFitsAContainerAsWideAsItsMeasure)
{
    for (const double size : {12.0, 27.397260273972599, 21.917808219178081, 10.01, 0.4854, 444.5}) {
        for (const QString &text :
             {QStringLiteral("Centred"), QStringLiteral("Room 12345"), QStringLiteral("Wide right")}) {
            SCOPED_TRACE(testing::Message() << size << " " << text.toStdString());
            const double width = lineWidthAtSize(text, size);
            LayoutBench bench(layoutTestText(text, size));
            const auto container = bench.add(std::make_shared<TextContainer>(Size{width, 1e6}));
            container->setLineFragmentPadding(0);
            EXPECT_EQ(bench.manager.lineFragments().size(), 1u);
        }
    }
}

// A paragraph's line height multiple sets its lines that share of their fonts' height apart,
// closer or further; a negative line spacing, as stored paragraphs may hold, sets them no closer
// than none does.
TEST(TextLayoutManager, aLineHeightMultipleSpacesLinesAndANegativeSpacingNever)
{
    const auto baselines = [](double multiple, double lineSpacing) {
        ParagraphStyle style;
        style.lineHeightMultiple = multiple;
        style.lineSpacing = lineSpacing;
        auto attributes = std::make_shared<TextRunAttributes>(*layoutTestFont(20));
        attributes->paragraphStyle = style;
        const QString text = QStringLiteral("one\ntwo\nthree");
        LayoutBench bench(AttributedText{text, {{0, text.size(), attributes}}});
        const auto container = bench.add(std::make_shared<TextContainer>(Size{500, 1e6}));
        (void)bench.manager.usedRectForTextContainer(*container);
        std::vector<double> found;
        for (const LineFragment &line : bench.manager.lineFragments())
            found.push_back(line.baseline);
        return found;
    };
    const std::vector<double> natural = baselines(0, 0);
    ASSERT_EQ(natural.size(), 3u);
    const double pitch = natural[1] - natural[0];
    EXPECT_EQ(baselines(1, 0), natural);
    EXPECT_EQ(baselines(0, -8), natural);
    EXPECT_EQ(baselines(-0.5, 0), natural);
    for (const double multiple : {0.8, 1.5}) {
        SCOPED_TRACE(multiple);
        const std::vector<double> spaced = baselines(multiple, 0);
        ASSERT_EQ(spaced.size(), 3u);
        EXPECT_DOUBLE_EQ(spaced[0], natural[0]);
        EXPECT_NEAR(spaced[1] - spaced[0], pitch * multiple, 1e-6);
        EXPECT_NEAR(spaced[2] - spaced[1], pitch * multiple, 1e-6);
    }
}

// The selection's and a text background's rectangles of lines with a line height multiple are
// each line's own height, one below the other: they took the fonts' whole line and reached into
// the next line where the multiple sets lines closer.
TEST(TextLayoutManager, selectionAndBackgroundRectanglesAreTheirLinesOwnHeight)
{
    for (const double multiple : {0.0, 0.75, 1.5}) {
        SCOPED_TRACE(multiple);
        ParagraphStyle style;
        style.lineHeightMultiple = multiple;
        auto attributes = std::make_shared<TextRunAttributes>(*layoutTestFont(20));
        attributes->paragraphStyle = style;
        attributes->backColor = Color::srgb(1, 1, 0);
        const QString text = QStringLiteral("one\ntwo\nthree");
        LayoutBench bench(AttributedText{text, {{0, text.size(), attributes}}});
        const auto container = bench.add(std::make_shared<TextContainer>(Size{500, 1e6}));
        const std::span<const LineFragment> lines = bench.manager.lineFragments();
        ASSERT_EQ(lines.size(), 3u);
        const double pitch = lines[1].baseline - lines[0].baseline;
        const std::vector<Rect> selected = bench.manager.rectsForCharacterRange({0, text.size()}, *container);
        std::vector<Rect> backgrounds;
        for (const auto &background : bench.manager.backgroundRectsForGlyphRange({0, text.size()}, *container))
            backgrounds.push_back(background.rect);
        for (const std::vector<Rect> *rects : {&selected, static_cast<const std::vector<Rect> *>(&backgrounds)}) {
            ASSERT_EQ(rects->size(), 3u);
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR((*rects)[k].minY(), lines[k].rect.minY(), 1e-9);
                EXPECT_NEAR((*rects)[k].height(), pitch, 1e-6) << "line " << k;
            }
        }
    }
}

// A container as tall as the lines' used rectangle holds every line, at sizes whose lines are
// lower than the least step between lines (a point) too: the last line asked for that step and
// was left out of a box sized to its text.
TEST(TextLayoutManager, aContainerAsTallAsTheUsedRectangleHoldsEveryLine)
{
    const QString text = repeatedWords(12);
    for (const double size : {12.0, 2.0, 0.57, 0.2}) {
        SCOPED_TRACE(size);
        const double width = lineWidthAtSize(QStringLiteral("word0 word1 word2"), size);
        Size used;
        std::size_t lines = 0;
        {
            LayoutBench tall(layoutTestText(text, size));
            const auto container = tall.add(std::make_shared<TextContainer>(Size{width, 1e6}));
            container->setLineFragmentPadding(0);
            const Rect rect = tall.manager.usedRectForTextContainer(*container);
            used = {rect.maxX(), rect.maxY()};
            lines = tall.manager.lineFragments().size();
        }
        ASSERT_GT(lines, 1u);
        LayoutBench sized(layoutTestText(text, size));
        const auto container = sized.add(std::make_shared<TextContainer>(Size{width, used.height}));
        container->setLineFragmentPadding(0);
        (void)sized.manager.usedRectForTextContainer(*container);
        EXPECT_EQ(sized.manager.lineFragments().size(), lines);
        EXPECT_GE(sized.manager.firstUnlaidCharacterIndex(), sized.storage.length());
    }
}

// Paragraphs of one fractional size share one font engine of their face whatever the size, so
// that texts of many sizes do not each make an engine of their own; whole sizes keep theirs.
TEST(TextLayoutManager, paragraphsOfOneFractionalSizeShareTheirFacesEngine)
{
    const auto engineAt = [](double size) {
        const QFont font = TextLayoutManager::layoutFont(test::dejaVuSans(size));
        return QRawFont::fromFont(textRunShapingFont(font, textLayoutScaleForFont(font)));
    };
    const QRawFont shared = engineAt(10.01);
    ASSERT_TRUE(shared.isValid());
    for (const double size : {10.02, 13.37, 24.99, 0.5, 3000.25}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(engineAt(size), shared);
    }
    EXPECT_NE(engineAt(10), shared);
    EXPECT_EQ(engineAt(10).pixelSize(), 10);
}

// The scale a paragraph is laid out at: whole sizes need none; one fractional size is laid out
// where it is 128 pixels, at most 256 times larger (a smaller size at the whole pixels under
// that), whatever sizes without one stand beside it; several sizes at the smallest whole
// multiple up to 16 that makes them whole; a size too small to measure needs none.
TEST(TextLayoutManager, aParagraphsLayoutScaleStaysWithinItsBounds)
{
    const double nan = std::nan("");
    struct Case {
        std::vector<double> sizes;
        double scale;
    };
    const Case cases[] = {
        {{12, 24}, 1},
        {{10.5}, 128 / 10.5},
        {{10.5, 10.5, 0, nan}, 128 / 10.5},
        {{0.5}, 256},
        {{0.3}, 76 / 0.3},
        {{4000.5}, 128 / 4000.5},
        {{5e9 + 0.5}, 128 / (5e9 + 0.5)},
        {{10.25, 10.5}, 4},
        {{10.5, 12}, 2},
        {{1e-12}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sizes.front());
        EXPECT_EQ(textLayoutScale(c.sizes), c.scale);
    }
}

// A paragraph of one line at the size with a first-line indent of 15 points and a tab stop at 200.
struct IndentedTabbedLine {
    explicit IndentedTabbedLine(double size) : bench(text(size))
    {
        container = bench.add(std::make_shared<TextContainer>(Size{400, 100}));
        bench.manager.ensureLayout();
    }
    static AttributedText text(double size)
    {
        const QString text = QStringLiteral("MMMMMMMMMM\tMM");
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = test::dejaVuSans(size);
        ParagraphStyle style;
        style.firstLineHeadIndent = 15;
        style.tabStops = {TextTabStop{200, kTextAlignmentLeft, false}};
        attributes->paragraphStyle = style;
        return AttributedText{text, {{0, text.size(), attributes}}};
    }
    LayoutBench bench;
    std::shared_ptr<TextContainer> container;
};

// The caret before a left-to-right text's first glyph is found without walking its line; it
// stands where Qt's walk puts it, which a right-to-left mark at the text's end makes it take:
// at every alignment, at whole and fractional sizes, with glyphs drawn closer than their
// advances, and on a line too narrow for its first word.
TEST(TextLayoutManager, firstGlyphOfLeftToRightTextStandsWhereTheLineWalkPutsIt)
{
    struct Case {
        std::int64_t alignment;
        double size;
        double kern;
        double width;
    };
    const std::vector<Case> cases{
        {kTextAlignmentLeft, 12, 0, 200},       {kTextAlignmentCenter, 12, 0, 200},
        {kTextAlignmentRight, 12, 0, 200},      {kTextAlignmentJustified, 12, 0, 120},
        {kTextAlignmentNatural, 10.5, 0, 200},  {kTextAlignmentCenter, 10.5, 0, 200},
        {kTextAlignmentRight, 10.5, -4, 200},   {kTextAlignmentJustified, 10.5, 1, 120},
        {kTextAlignmentRight, 12, 0, 20},       {kTextAlignmentCenter, 10.5, -2, 20},
    };
    // The mark, when added, is a run of its own without the kern, so that it adds no width.
    const auto firstGlyph = [](const QString &text, const Case &c, bool mark) {
        ParagraphStyle style;
        style.alignment = c.alignment;
        auto plain = std::make_shared<TextRunAttributes>(*layoutTestFont(c.size));
        plain->paragraphStyle = style;
        auto attributes = std::make_shared<TextRunAttributes>(*plain);
        attributes->kern = c.kern;
        attributes->hasKern = c.kern != 0;
        AttributedText attributed{text, {{0, text.size(), attributes}}};
        if (mark) {
            attributed.text += QChar(0x200F);
            attributed.runs.push_back({text.size(), 1, plain});
        }
        LayoutBench bench(attributed);
        bench.add(std::make_shared<TextContainer>(Size{c.width, 1000}));
        return bench.manager.locationForGlyphAtIndex(0);
    };
    const QString text = QStringLiteral("Wandering words wrap at the line's end");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const std::optional<Point> walked = firstGlyph(text, cases[i], true);
        const std::optional<Point> found = firstGlyph(text, cases[i], false);
        ASSERT_TRUE(walked && found);
        EXPECT_EQ(found->x, walked->x);
        EXPECT_EQ(found->y, walked->y);
    }
}

// Carets, hit tests, tab stops and indents of a paragraph laid out at a fractional size are in
// its own points: where they stand at a whole size, its glyphs' advances at its size.
TEST(TextLayoutManager, fractionalSizesPlaceCaretsTabsAndIndentsInPoints)
{
    IndentedTabbedLine whole(10);
    IndentedTabbedLine line(10.5);
    TextLayoutManager &manager = line.bench.manager;
    const double start = 15 + line.container->lineFragmentPadding();
    const double advance = lineWidthAtSize(QString(10, u'M'), 10.5) / 10;

    EXPECT_NEAR(manager.locationForGlyphAtIndex(0)->x, start, 1e-6);
    EXPECT_NEAR(manager.locationForGlyphAtIndex(5)->x, start + 5 * advance, 0.01);
    EXPECT_NEAR(manager.locationForGlyphAtIndex(11)->x, whole.bench.manager.locationForGlyphAtIndex(11)->x, 0.01)
        << "the glyph after the tab";
    const double baseline = manager.lineFragments().front().baseline;
    double fraction = 0;
    EXPECT_EQ(manager.glyphIndexForPoint({start + 7.25 * advance, baseline}, *line.container, &fraction), 7);
    EXPECT_NEAR(fraction, 0.25, 0.01);
    const std::vector<Rect> rects = manager.rectsForCharacterRange({2, 3}, *line.container);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_NEAR(rects.front().minX(), start + 2 * advance, 0.01);
    EXPECT_NEAR(rects.front().width(), 3 * advance, 0.01);
    EXPECT_NEAR(rects.front().height(), TextLayoutManager::defaultLineHeightForFont(test::dejaVuSans(10.5)), 0.01);
}

// A line as wide as three words at 10.5 points holds three: at 11 points, the nearest whole
// size, it would hold two.
TEST(TextLayoutManager, fractionalSizesWrapAtTheWidthOfTheirWords)
{
    const QString words = QStringLiteral("MMMM MMMM MMMM MMMM MMMM");
    const double threeWords = lineWidthAtSize(QStringLiteral("MMMM MMMM MMMM"), 21) / 2;
    ASSERT_LT(threeWords * 1.01, threeWords * 11 / 10.5);
    LayoutBench bench(layoutTestText(words, 10.5));
    const auto container = bench.add(std::make_shared<TextContainer>(Size{threeWords * 1.01, 200}));
    container->setLineFragmentPadding(0);
    const auto fragments = bench.manager.lineFragments();
    ASSERT_GE(fragments.size(), 2u);
    EXPECT_EQ(fragments.front().characterRange, (CLVRange{0, 15})) << "three words and the space after them";
    EXPECT_NEAR(fragments.front().usedRect.width(), threeWords, 0.01 * threeWords);
}

// A run that uses no ligatures is shaped one glyph a character; the default and "all" keep the
// font's "fi" and "fl" ligatures.
TEST(TextLayoutManager, aRunWithoutLigaturesShapesEachCharacterApart)
{
    const auto glyphsOf = [](std::int64_t ligature) {
        TextRunAttributes attributes;
        attributes.font = test::dejaVuSans(24);
        attributes.ligature = ligature;
        QTextLayout layout(QStringLiteral("fifl"), textRunShapingFont(textRunLayoutFont(attributes, QFont())));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        qsizetype glyphs = 0;
        for (const QGlyphRun &run : layout.glyphRuns())
            glyphs += run.glyphIndexes().size();
        return glyphs;
    };
    EXPECT_EQ(glyphsOf(0), 4);
    EXPECT_LT(glyphsOf(1), 4) << "the font's fi and fl ligatures";
    EXPECT_EQ(glyphsOf(2), glyphsOf(1));
}

// The layout a paragraph of several runs is given: its runs' formats, those of equal fonts one
// format, and a layout font equal to the first format's. Each item is shaped as a layout of its
// runs' own shaping fonts shapes it (glyphs, places, faces), and an item of the first run's font
// resolves to the layout's own font, whose engines Qt has found already.
TEST(TextLayoutManager, sharedRunFormatsShapeAsEachRunsOwnFormat)
{
    struct Run {
        Index length;
        double size;
        double kern;
        std::int64_t ligature;
    };
    struct Case {
        const char *name;
        QString text;
        std::vector<Run> runs;
    };
    const Case cases[] = {
        {"a run a character, whole size", QStringLiteral("AVATAR fit"), {{1, 11, 0, 1}, {1, 11, 0, 1}, {1, 11, 0, 1}, {7, 11, 0, 1}}},
        {"fractional size", QStringLiteral("AVATAR fit"), {{2, 10.9091, 0, 1}, {2, 10.9091, 0, 1}, {6, 10.9091, 0, 1}}},
        {"two sizes", QStringLiteral("Wave Tofu"), {{3, 9.5, 0, 1}, {3, 14, 0, 1}, {3, 9.5, 0, 1}}},
        {"kerns", QStringLiteral("AVAV VAVA"), {{2, 12, 0.75, 1}, {3, 12, 0.75, 1}, {4, 12, -0.5, 1}}},
        {"no ligatures", QStringLiteral("fifl fifl"), {{4, 24, 0, 0}, {5, 24, 0, 0}}},
    };
    const auto glyphsOf = [](QTextLayout &layout) {
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        std::vector<std::tuple<QRawFont, QList<quint32>, QList<QPointF>>> glyphs;
        for (const QGlyphRun &run : layout.glyphRuns())
            glyphs.emplace_back(run.rawFont(), run.glyphIndexes(), run.positions());
        return std::pair(glyphs, line.naturalTextWidth());
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QFont> fonts;
        std::vector<double> sizes;
        for (const Run &run : c.runs) {
            TextRunAttributes attributes;
            attributes.font = test::dejaVuSans(run.size);
            attributes.kern = run.kern;
            attributes.ligature = run.ligature;
            fonts.push_back(textRunLayoutFont(attributes, QFont()));
            sizes.push_back(run.size);
        }
        const double scale = textLayoutScale(sizes);
        QList<QTextLayout::FormatRange> own, shared;
        int at = 0;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const int length = int(c.runs[i].length);
            QTextCharFormat format;
            format.setFont(textRunShapingFont(fonts[i], scale), QTextCharFormat::FontPropertiesAll);
            own.append({at, length, format});
            const bool same = i > 0 && fonts[i] == fonts[i - 1];
            shared.append({at, length, same ? shared.back().format : textRunShapingFormat(fonts[i], scale)});
            at += length;
        }
        ASSERT_EQ(at, c.text.size());
        QTextLayout before(c.text, textRunShapingFont(fonts.front(), scale));
        before.setFormats(own);
        const QFont layoutFont = textLayoutFontOfFormat(shared.front().format);
        QTextLayout after(c.text, layoutFont);
        after.setFormats(shared);
        EXPECT_EQ(glyphsOf(after), glyphsOf(before));
        // Qt's format collection resolves a format's font against the application's font and
        // keeps its own properties; each item's then against the layout's.
        const QFont formatFont = shared.front().format.font();
        QFont collected = formatFont.resolve(QFont());
        collected.setResolveMask(formatFont.resolveMask());
        EXPECT_TRUE(collected.resolve(layoutFont).isCopyOf(layoutFont));
    }
}

// Runs whose attributes are equal but their own (text a reader pieced together, a run a piece)
// stay items of their own: the font's pair kerning never reaches across them.
TEST(TextLayoutManager, runsOfEqualAttributesAreShapedApart)
{
    const QString text = QStringLiteral("AVAVAV");
    const auto usedWidth = [](const AttributedText &styled) {
        LayoutBench bench(styled);
        const auto container = bench.add(std::make_shared<TextContainer>(Size{1000, 100}));
        container->setLineFragmentPadding(0);
        return bench.manager.usedRectForTextContainer(*container).width();
    };
    AttributedText apart{text, {}};
    double alone = 0;
    for (Index i = 0; i < text.size(); ++i) {
        apart.runs.push_back({i, 1, layoutTestFont(10.5)});
        alone += usedWidth(layoutTestText(text.mid(i, 1), 10.5));
    }
    const double whole = usedWidth(layoutTestText(text, 10.5));
    ASSERT_LT(whole, alone - 1) << "the fixture's pairs are kerned";
    EXPECT_NEAR(usedWidth(apart), alone, 1e-9);
}

} // namespace
} // namespace velloran
