// The readers' measures of text at a size that is not a whole number of points: SVG text on a
// path (how far it stands off the path, how far along it reaches), SVG text elements and PDF
// text runs. A 10.5-point text measures a tenth of its 105-point self, as the layout lays it out,
// and a 12-point one as the font engine measures it at 72 dots per inch (in points, not at the
// screen's resolution, a third larger).
#include "formats/pdf/PdfTextMeasure.h"
#include "formats/svg/in/SvgTextElements.h"
#include "formats/svg/in/SvgTextFont.h"
#include "formats/svg/in/SvgTextPath.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "platform/BezierPath.h"
#include "text/layout/TextLayoutManager.h"

#include "support/TestFonts.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace velloran {
namespace {

const QString kMeasuredText = QStringLiteral("Hamburgefonstiv");

std::shared_ptr<TextRunAttributes> measuredAttributes(double size)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(size);
    return attributes;
}

AttributedText measuredText(double size, const QString &text = kMeasuredText)
{
    return {text, {TextRun{0, Index(text.size()), measuredAttributes(size)}}};
}

QFontMetricsF engineMetrics(double size)
{
    return QFontMetricsF(TextLayoutManager::layoutFont(test::dejaVuSans(size)));
}

SvgTextFont svgFontOfSize(double size)
{
    SvgTextFont font;
    font.nativeFont = test::dejaVuSans(size);
    return font;
}

double alongPathReach(double size)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({1000, 0});
    const std::optional<SvgTextPathPlacement> placed = svgTextPathPlacement(path, measuredText(size), 0, false, kSvgAnchorStart);
    return placed ? placed->end.x : 0;
}

struct ReaderMeasureRow {
    const char *name;
    std::function<double(double)> measure;
    // What the font engine measures at a whole size.
    std::function<double(double)> engine;
};

TEST(ReaderTextMeasures, aFractionalSizeMeasuresInProportionAndAWholeOneAsBefore)
{
    ASSERT_FALSE(test::dejaVuSansFamily().isEmpty());
    const std::vector<ReaderMeasureRow> rows{
        {"text path shift", [](double size) { return -svgTextPathShift(measuredText(size), nullptr); },
         [](double size) { return engineMetrics(size).ascent(); }},
        // A text whose runs name no font stands off its path by the text element's font.
        {"text path shift by the element's font",
         [](double size) {
             const SvgTextFont font = svgFontOfSize(size);
             return -svgTextPathShift(AttributedText{QStringLiteral("x"), {}}, &font);
         },
         [](double size) { return engineMetrics(size).ascent(); }},
        {"text path reach", alongPathReach, [](double size) { return engineMetrics(size).horizontalAdvance(kMeasuredText); }},
        {"svg text width", [](double size) { return svgMeasureAttributedText(measuredText(size)).width; },
         [](double size) { return engineMetrics(size).horizontalAdvance(kMeasuredText); }},
        {"svg text height", [](double size) { return svgMeasureAttributedText(measuredText(size)).height; },
         [](double size) { return engineMetrics(size).ascent() + engineMetrics(size).descent(); }},
        {"pdf run width", [](double size) { return pdfTextWidth(kMeasuredText, measuredAttributes(size).get()); },
         [](double size) { return engineMetrics(size).horizontalAdvance(kMeasuredText); }},
        {"pdf text size",
         [](double size) {
             const Size measured = pdfMeasureAttributedText(measuredText(size, kMeasuredText + u'\n' + kMeasuredText));
             return measured.width + measured.height;
         },
         [](double size) {
             return engineMetrics(size).horizontalAdvance(kMeasuredText)
                    + 2 * (engineMetrics(size).ascent() + engineMetrics(size).descent());
         }},
    };
    for (const ReaderMeasureRow &row : rows) {
        SCOPED_TRACE(row.name);
        // In proportion to a whole size large enough that the engine's hinted advances, whole
        // pixels at small sizes, stray by less than the allowance.
        const double expected = row.measure(105) / 10;
        ASSERT_GT(expected, 0);
        EXPECT_NEAR(row.measure(10.5), expected, 0.001 * expected);
        EXPECT_EQ(row.measure(12), row.engine(12));
    }
}

TEST(ReaderTextMeasures, aPdfMeasurerKeepingItsLastFontMeasuresEachTextAsAlone)
{
    ASSERT_FALSE(test::dejaVuSansFamily().isEmpty());
    // Texts in turn as a page's strings come: the same font again, another size, a bold face,
    // a kern, two runs in two fonts, and the first font once more.
    const auto withFont = [](QFont font, double kern = 0) {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = std::move(font);
        attributes->kern = kern;
        return attributes;
    };
    QFont bold = test::dejaVuSans(12);
    bold.setBold(true);
    const QString text = QStringLiteral("Hamburg\nefonstiv");
    const auto one = [&](std::shared_ptr<TextRunAttributes> attributes) {
        return AttributedText{text, {TextRun{0, Index(text.size()), std::move(attributes)}}};
    };
    AttributedText two = one(withFont(test::dejaVuSans(12)));
    two.runs = {TextRun{0, 4, withFont(test::dejaVuSans(9))}, TextRun{4, Index(text.size()) - 4, withFont(bold)}};
    const std::vector<AttributedText> texts{one(withFont(test::dejaVuSans(12))), one(withFont(test::dejaVuSans(12))),
                                            one(withFont(test::dejaVuSans(10.5))), one(withFont(bold)),
                                            one(withFont(bold, 1.5)), two, one(nullptr), one(withFont(test::dejaVuSans(12)))};
    PdfTextMeasurer measurer;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(measurer.measureAttributedText(texts[i]), pdfMeasureAttributedText(texts[i]));
    }
    // What differs is measured apart: the bold face is wider.
    EXPECT_GT(measurer.measureAttributedText(texts[3]).width, measurer.measureAttributedText(texts[0]).width);
}

} // namespace
} // namespace velloran
