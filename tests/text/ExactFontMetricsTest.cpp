// A font's measures at its exact size: at a size that is not whole they are in proportion to the
// whole size's (the font engine alone would measure the nearest whole size), and at a whole size
// they are the engine's, to the last bit.
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextLayoutManager.h"

#include "support/TestFonts.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace velloran {
namespace {

const QString kExactSample = QStringLiteral("Hamburgefonstiv");

QFont exactLayoutFont(double size)
{
    return TextLayoutManager::layoutFont(test::dejaVuSans(size));
}

struct ExactMeasureRow {
    const char *name;
    // Ink is measured in whole units of the measuring font (1 point at 10 points, half a point
    // at 10.5), so its proportion holds within a point; the rest to a thousandth.
    bool ink;
    std::function<double(const ExactFontMetrics &)> exact;
    std::function<double(const QFontMetricsF &)> engine;
};

const std::vector<ExactMeasureRow> &exactMeasureRows()
{
    static const std::vector<ExactMeasureRow> rows{
        {"ascent", false, [](const ExactFontMetrics &m) { return m.ascent(); }, [](const QFontMetricsF &m) { return m.ascent(); }},
        {"descent", false, [](const ExactFontMetrics &m) { return m.descent(); }, [](const QFontMetricsF &m) { return m.descent(); }},
        {"height", false, [](const ExactFontMetrics &m) { return m.height(); }, [](const QFontMetricsF &m) { return m.height(); }},
        {"line spacing", false, [](const ExactFontMetrics &m) { return m.lineSpacing(); },
         [](const QFontMetricsF &m) { return m.lineSpacing(); }},
        {"x-height", true, [](const ExactFontMetrics &m) { return m.xHeight(); }, [](const QFontMetricsF &m) { return m.xHeight(); }},
        {"advance", false, [](const ExactFontMetrics &m) { return m.horizontalAdvance(kExactSample); },
         [](const QFontMetricsF &m) { return m.horizontalAdvance(kExactSample); }},
        {"ink width", true, [](const ExactFontMetrics &m) { return m.boundingRect(QStringLiteral("M")).width(); },
         [](const QFontMetricsF &m) { return m.boundingRect(QStringLiteral("M")).width(); }},
        {"ink top", true, [](const ExactFontMetrics &m) { return m.boundingRect(QStringLiteral("M")).top(); },
         [](const QFontMetricsF &m) { return m.boundingRect(QStringLiteral("M")).top(); }},
    };
    return rows;
}

TEST(ExactFontMetrics, aFractionalSizeMeasuresInProportionToAWholeOneAndAWholeOneAsTheEngine)
{
    ASSERT_FALSE(test::dejaVuSansFamily().isEmpty());
    // A whole size large enough that the engine's hinted measures, whole pixels at small sizes,
    // stray from the design by less than the allowance.
    const ExactFontMetrics hundredAndFive(exactLayoutFont(105)), tenAndAHalf(exactLayoutFont(10.5));
    const QFontMetricsF engineTen(exactLayoutFont(10)), engineTenAndAHalf(exactLayoutFont(10.5));
    const QFontMetricsF engineTwelve(exactLayoutFont(12));
    const ExactFontMetrics twelve(exactLayoutFont(12));
    int engineOff = 0;
    for (const ExactMeasureRow &row : exactMeasureRows()) {
        SCOPED_TRACE(row.name);
        const double expected = row.exact(hundredAndFive) / 10;
        EXPECT_NEAR(row.exact(tenAndAHalf), expected, row.ink ? 1.0 : 0.001 * std::fabs(expected));
        // The engine alone measures 11 points.
        if (!row.ink)
            engineOff += std::fabs(row.engine(engineTenAndAHalf) - 1.05 * row.engine(engineTen)) > 0.01 * std::fabs(expected);
        EXPECT_EQ(row.exact(twelve), row.engine(engineTwelve));
    }
    EXPECT_GE(engineOff, 4);
    // Laid out where its size is a whole number of pixels.
    EXPECT_GT(tenAndAHalf.scale(), 1);
    EXPECT_NEAR(10.5 * tenAndAHalf.scale(), std::round(10.5 * tenAndAHalf.scale()), 1e-9);
    EXPECT_EQ(twelve.scale(), 1);
}

TEST(ExactFontMetrics, aFontAtTheScreensResolutionKeepsIt)
{
    // Not a layout font: measured at the resolution it carries, as the engine measures it.
    const QFont twelve = test::dejaVuSans(12);
    EXPECT_EQ(ExactFontMetrics(twelve).horizontalAdvance(kExactSample), QFontMetricsF(twelve).horizontalAdvance(kExactSample));
    EXPECT_EQ(ExactFontMetrics(twelve).ascent(), QFontMetricsF(twelve).ascent());
}

TEST(ExactRawFont, outlinesAreAtTheExactSizeAndAsTheEnginesAtAWholeOne)
{
    const auto outline = [](double size) {
        const ExactRawFont raw(test::dejaVuSans(size));
        EXPECT_TRUE(raw.isValid());
        const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("M"));
        return glyphs.isEmpty() ? QRectF() : raw.pathForGlyph(glyphs.first()).boundingRect();
    };
    const QRectF ten = outline(10), tenAndAHalf = outline(10.5);
    ASSERT_GT(ten.width(), 0);
    EXPECT_NEAR(tenAndAHalf.width(), 1.05 * ten.width(), 0.001 * 1.05 * ten.width());
    EXPECT_NEAR(tenAndAHalf.height(), 1.05 * ten.height(), 0.001 * 1.05 * ten.height());

    QFont unhinted = TextLayoutManager::layoutFont(test::dejaVuSans(12));
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont engine = QRawFont::fromFont(unhinted);
    EXPECT_EQ(outline(12), engine.pathForGlyph(engine.glyphIndexesForString(QStringLiteral("M")).first()).boundingRect());
}

} // namespace
} // namespace velloran
