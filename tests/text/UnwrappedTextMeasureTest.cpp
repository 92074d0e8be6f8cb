// A text measured once on unbounded lines stands in for the layouts a reader and a fit to the pages
// would make again: its answers must be those layouts' answers whenever it claims to know them.
#include "text/area/CLVTextArea.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"
#include "text/layout/UnwrappedTextMeasure.h"

#include "TextAttributeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

constexpr double kMeasurePadding = 5;

// What the text laid out in a container of that size and padding gives.
struct LaidOut {
    std::size_t lines = 0;
    bool allLaid = false;
    Size used;
    double usedLeft = 0;
    double baseline = 0;
};

LaidOut layOut(const AttributedText &text, Size size, double padding)
{
    TextLayoutManager manager;
    auto container = std::make_shared<TextContainer>(size);
    container->setLineFragmentPadding(padding);
    manager.addTextContainer(container);
    TextStorage storage(text);
    manager.setTextStorage(&storage);
    LaidOut result;
    const Rect used = manager.usedRectForTextContainer(*container);
    result.used = used.size;
    result.usedLeft = used.minX();
    result.lines = manager.lineFragments().size();
    result.allLaid = manager.firstUnlaidCharacterIndex() >= storage.length();
    if (result.lines > 0)
        result.baseline = manager.lineFragments().front().baseline;
    manager.setTextStorage(nullptr);
    return result;
}

AttributedText withAttributes(const QString &string, double pointSize, const std::function<void(TextRunAttributes &)> &edit)
{
    return dejaVuRuns({{string, pointSize, edit}});
}

TEST(UnwrappedTextMeasure, answersAsTheLayoutsItStandsFor)
{
    ParagraphStyle indented;
    indented.firstLineHeadIndent = 30;
    ParagraphStyle centred;
    centred.alignment = kTextAlignmentCenter;
    struct Row {
        const char *name;
        AttributedText text;
        bool oneLine;
        // Whether a line ten points longer than the text (a CAD text's box) is known to hold it.
        bool heldByTenPointsMore;
    };
    const Row rows[] = {
        {"a room number", dejaVuRuns({{"Room 12345", 12, {}}}), true, true},
        // Past 255 pixels the font engine keeps no glyph's metrics: a drawing in metres.
        {"a room number thousands of points high", dejaVuRuns({{"Room 12345", 7087, {}}}), true, true},
        {"runs of two sizes", dejaVuRuns({{"Room ", 40, {}}, {"12", 90, {}}}), true, true},
        {"an italic f that overhangs", withAttributes(QStringLiteral("Staff"), 3000, [](TextRunAttributes &a) { a.font->setItalic(true); }), true, false},
        {"a centred line", withAttributes(QStringLiteral("Room 5"), 500, [&](TextRunAttributes &a) { a.paragraphStyle = centred; }), true, true},
        {"trailing spaces", dejaVuRuns({{"Room 5   ", 500, {}}}), true, false},
        {"a negative kern", withAttributes(QStringLiteral("Room 5"), 500, [](TextRunAttributes &a) { a.kern = -20; }), true, false},
        {"an indented paragraph",
         withAttributes(QStringLiteral("Room 5"), 500, [&](TextRunAttributes &a) { a.paragraphStyle = indented; }), true, false},
        {"a line separator", dejaVuRuns({{QString::fromUtf16(u"Room\u20285"), 20, {}}}), false, false},
        {"two paragraphs", dejaVuRuns({{"Room\n5", 20, {}}}), false, false},
        {"no text", AttributedText{}, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const UnwrappedTextMeasure measure = measureUnwrappedText(row.text);
        const LaidOut unwrapped = layOut(row.text, {kLargeTextContainerExtent, kLargeTextContainerExtent}, 0);
        // No text measures nothing (laid out, its empty line would be a line's height).
        EXPECT_EQ(measure.used, row.text.text.isEmpty() ? Size{} : unwrapped.used);
        EXPECT_EQ(measure.oneLine, row.oneLine);
        const auto &style = row.oneLine ? row.text.runs.front().attributes->paragraphStyle : std::nullopt;
        EXPECT_EQ(measure.startsAtLineStart, row.oneLine && style != centred && style != indented)
            << "only a line aligned to its start, unindented, starts there in every container";
        if (!measure.oneLine) {
            EXPECT_FALSE(measure.laysOutAsMeasured(kLargeTextContainerExtent, kLargeTextContainerExtent));
            continue;
        }
        const double width = measure.used.width;
        EXPECT_EQ(measure.laysOutAsMeasured(width + 10, measure.lineFragmentHeight), row.heldByTenPointsMore);
        EXPECT_FALSE(measure.laysOutAsMeasured(kLargeTextContainerExtent, measure.lineFragmentHeight - 0.5))
            << "a container lower than the line holds none of it";
        // Wherever the measure claims a container, the container lays the text out so.
        for (const double line : {width - 1, width, width + 1, width + 2, width + 10, width + 500, width * 2,
                                  kLargeTextContainerExtent, kLargeTextContainerExtent + 3 * kMeasurePadding}) {
            for (const double height : {measure.lineFragmentHeight, measure.lineFragmentHeight + 100}) {
                if (!measure.laysOutAsMeasured(line, height))
                    continue;
                SCOPED_TRACE(testing::Message() << "line " << line << ", height " << height);
                const LaidOut boxed = layOut(row.text, {line + 2 * kMeasurePadding, height}, kMeasurePadding);
                EXPECT_EQ(boxed.lines, 1u);
                EXPECT_TRUE(boxed.allLaid);
                EXPECT_EQ(boxed.used, (Size{width + 2 * kMeasurePadding, measure.used.height}));
                EXPECT_EQ(boxed.baseline, measure.baseline);
                if (measure.startsAtLineStart)
                    EXPECT_EQ(boxed.usedLeft, 0) << "the line starts at the container's edge";
            }
        }
    }
}

TEST(UnwrappedTextMeasure, anAreaAnswersFromItsKeptMeasureAsWithoutItAndForgetsItWithItsContents)
{
    const AttributedText text = dejaVuRuns({{"Room 12345", 7087, {}}});
    const Rect box(100, 50, kLargeTextContainerExtent, 10000);
    CLVTextArea measured;
    measured.setCLVContents(text);
    measured.setHiddenBounds(box);
    CLVTextArea unmeasured;
    unmeasured.setCLVContents(text);
    unmeasured.setHiddenBounds(box);
    measured.keepUnwrappedMeasure(measureUnwrappedText(measured.clvAttributedContents()));
    EXPECT_EQ(measured.importDetermineBoundsWithPaddingMultiple(3), unmeasured.importDetermineBoundsWithPaddingMultiple(3));
    EXPECT_FALSE(unmeasured.keptUnwrappedMeasure()) << "bounds are not a reason to measure";

    // A fit to the pages at exact sizes sizes both boxes alike, and each keeps its new measure.
    for (CLVTextArea *area : {&measured, &unmeasured}) {
        area->setHiddenBounds(Rect(100, 50, 40000, 14000));
        CLVAffineTrans fit(AffineTransform::scaling(0.0075, 0.0075));
        fit.setTextMorphMethod(TextMorphMethod::Font);
        fit.setExactFontSizes(true);
        area->transformGraphic(fit);
    }
    EXPECT_EQ(measured.hiddenBounds(), unmeasured.hiddenBounds());
    ASSERT_TRUE(measured.keptUnwrappedMeasure());
    EXPECT_EQ(measured.keptUnwrappedMeasure()->used, measureUnwrappedText(measured.clvAttributedContents()).used)
        << "the measure kept is the new size's";
    // The size a box needs at a width, from the measure and laid out anew, for boxes about as wide
    // as the line (as the fit leaves them) and wider.
    CLVTextArea fresh;
    fresh.setCLVContents(measured.clvAttributedContents());
    const double line = measured.keptUnwrappedMeasure()->used.width + 2 * measured.lineFragmentPadding();
    for (const double width : {line - 0.5, line, line + 1.0 / 64, line + 0.05, line + 20, 1000000.0}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(measured.requiredSize(width), fresh.requiredSize(width));
    }
    EXPECT_FALSE(fresh.keptUnwrappedMeasure());

    measured.setCLVContents(dejaVuRuns({{"Room 1", 12, {}}}));
    EXPECT_FALSE(measured.keptUnwrappedMeasure());
}

} // namespace
} // namespace velloran::test
