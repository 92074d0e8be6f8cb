/*
 * Checks which labels a ruler shows for a visible range and how they survive scrolling. The
 * interval follows from zoom and units, is widened when the first text does not fit, and decides
 * the number format; the start is then rounded to a multiple of it. A label set keeps its label
 * objects between refreshes, so the scrolling tests reuse one set where the others start from a
 * new one.
 */
#include "model/ruler/RulerLabels.h"

#include "foundation/CLVUnits.h"
#include "model/layer/CLVLayer.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Sets up a layer measured in points and a 10-point font. The context holds a plain pointer to the
// layer, so a test that changes the layer's scale changes the next refresh too.
class RulerLabels : public ::testing::Test {
protected:
    RulerLabels()
    {
        layer.clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsPoints));
        context.activeLayer = &layer;
        context.font = QFont(QStringLiteral("DejaVu Sans"));
        context.font.setPointSizeF(10);
    }

    // Uses a new set on each call, so no label or interval is carried over from an earlier range.
    [[nodiscard]] QStringList textsFor(double start, double end)
    {
        RulerLabelSet set;
        set.refreshRulerLabels(start, end, context);
        QStringList texts;
        for (const RulerLabelSet::Label &label : set.rulerTextArray())
            texts.append(label->text());
        return texts;
    }

    CLVLayer layer;
    RulerLabelContext context;
};

TEST_F(RulerLabels, FormatsByInterval)
{
    const struct {
        double interval;
        const char *format;
    } rows[] = {{10, "%.0f"}, {9.9999, "%.0f"}, {9.99, "%.1f"}, {1, "%.1f"}, {0.3, "%.2f"},
                {0.02, "%.2f"}, {0.01, "%.3f"}, {0.001, "%.4f"}, {0.0001, "%f"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.interval);
        // Compares the characters; EXPECT_EQ would compare the two pointers.
        EXPECT_STREQ(formatStrForNumber(row.interval), row.format);
    }
}

TEST_F(RulerLabels, AShortRangeGetsTwoLabels)
{
    // 119 view points at 100 % in points give an interval of 100; a range shorter than half of
    // it gets two labels.
    EXPECT_EQ(textsFor(0, 40), (QStringList{QStringLiteral("0"), QStringLiteral("100")}));
    // The start is rounded to the nearest multiple: 130 / 100 = 1.3 gives 100.
    EXPECT_EQ(textsFor(130, 131), (QStringList{QStringLiteral("100"), QStringLiteral("200")}));
    // 50 is exactly half the interval and no longer counts as short, so a third label appears.
    EXPECT_EQ(textsFor(0, 50).size(), 3);
}

TEST_F(RulerLabels, TooManyValuesMakeNoLabels)
{
    EXPECT_TRUE(textsFor(0, 1e6).isEmpty());
    // 9700 spans 97 intervals and gets two labels more, 99 in all. One interval further would make
    // 100, and then none are made at all, not a cut-off list.
    EXPECT_EQ(textsFor(0, 9700).size(), 99);
    EXPECT_TRUE(textsFor(0, 9800).isEmpty());
    EXPECT_TRUE(textsFor(0, std::numeric_limits<double>::infinity()).isEmpty());
}

TEST_F(RulerLabels, OneDecimalBelowTenAndNoneFromTen)
{
    layer.clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsInches));
    // 119 points are about 1.65 inches, which gives an interval of 1 and therefore one decimal.
    EXPECT_EQ(textsFor(0, 1).mid(0, 2), (QStringList{QStringLiteral("0.0"), QStringLiteral("1.0")}));
    // The units go back to points because the test keeps using the same layer.
    layer.clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsPoints));
    context.zoomPercent = 1000; // 119 / 10 = 11.9 points: an interval of 10
    EXPECT_EQ(textsFor(0, 5).mid(0, 2), (QStringList{QStringLiteral("0"), QStringLiteral("10")}));
}

TEST_F(RulerLabels, WideLabelsWidenTheInterval)
{
    const QString first = QStringLiteral("10000000");
    // The room for a text is a fixed share of the interval, so doubling the interval doubles the
    // room.
    const double room = kRulerLabelWidthShare * 100;
    const double widthAt10 = QFontMetricsF(context.font).horizontalAdvance(first);
    const struct {
        const char *name;
        double widthShare;
        double interval;
    } rows[] = {{"fits", 0.5, 100}, {"wider than the room", 1.5, 200}, {"wider than twice the room", 3, 400}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Text width grows about in step with font size, so this size makes the first number
        // widthShare times as wide as the room. A share of 1.5 fits once the interval is 200; a
        // share of 3 is still too wide there and needs 400.
        context.font.setPointSizeF(10 * row.widthShare * room / widthAt10);
        EXPECT_EQ(RulerLabelSet::checkIntervalForFirstNumber(1e7, 100, "%.0f", context), row.interval);
        RulerLabelSet set;
        set.refreshRulerLabels(1e7, 1e7 + 50, context);
        const auto labels = set.rulerTextArray();
        // Two labels are needed before their distance can be taken.
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels[1]->pointInDocUnits() - labels[0]->pointInDocUnits(), row.interval);
    }
}

TEST_F(RulerLabels, AReversedAxisCountsDown)
{
    layer.clvScale().setPlusToRight(false);
    RulerLabelSet set;
    // The view turns a reversed axis into a start above the end.
    set.refreshRulerLabels(100, -300, context);
    const auto labels = set.rulerTextArray();
    // The range of 400 gives 4 + 2 = 6 labels, the last one beyond the end at -300.
    ASSERT_EQ(labels.size(), 6u);
    const char *texts[] = {"100", "0", "-100", "-200", "-300", "-400"};
    const double offsets[] = {0, 100, 200, 300, 400, 500};
    for (std::size_t k = 0; k < labels.size(); ++k) {
        EXPECT_EQ(labels[k]->text(), QString::fromLatin1(texts[k]));
        // Offsets are measured from the start of the view, so they rise while the values fall.
        EXPECT_DOUBLE_EQ(labels[k]->pointInNativeUnits(), offsets[k]);
    }
}

TEST_F(RulerLabels, OnlyTheSecondLabelOfTheHorizontalRulerIsTheFontLabel)
{
    context.makesFontKey = true;
    RulerLabelSet set;
    set.refreshRulerLabels(0, 500, context);
    const auto labels = set.rulerTextArray();
    ASSERT_GE(labels.size(), 3u);
    EXPECT_FALSE(labels[0]->isFontKey());
    EXPECT_TRUE(labels[1]->isFontKey());
    EXPECT_FALSE(labels[2]->isFontKey());
}

TEST_F(RulerLabels, ScrollingKeepsTheLabelObjectsOfTheSameValues)
{
    RulerLabelSet set;
    set.refreshRulerLabels(0, 300, context);
    // Holding the old labels keeps their objects alive, so a new label cannot turn up at the same
    // address and pass for a reused one.
    const auto before = set.rulerTextArray(); // 0, 100, ... 400
    ASSERT_EQ(before.size(), 5u);
    // The same range again reports that nothing moved.
    EXPECT_FALSE(set.targetViewMoved(0, 300, context));

    // 150 / 100 = 1.5 rounds up, so the first label is 200 and stands 50 into the view.
    EXPECT_TRUE(set.targetViewMoved(150, 450, context)); // 200 ... 600
    const auto after = set.rulerTextArray();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[4]->text(), QStringLiteral("600"));
    for (std::size_t k = 0; k < after.size(); ++k) {
        if (k < 3) {
            // 200, 300 and 400 were at indexes 2 to 4 before and are at 0 to 2 now. Comparing the
            // pointers shows that the objects were kept, not remade with equal text.
            EXPECT_EQ(after[k].get(), before[k + 2].get()) << k;
        }
        EXPECT_DOUBLE_EQ(after[k]->pointInNativeUnits(), 50 + 100.0 * k);
        EXPECT_DOUBLE_EQ(after[k]->placedOffset(), after[k]->pointInNativeUnits());
        // A label in use must not stay marked as free, or a later refresh could take it for
        // another value.
        EXPECT_FALSE(after[k]->availableForReuse());
    }
    // A move within the 0.01-point tolerance leaves the placed label where it was.
    EXPECT_TRUE(set.targetViewMoved(150.005, 450.005, context));
    // The exact place would now be 49.995, which is 0.005 away from where the label stands.
    EXPECT_DOUBLE_EQ(set.rulerTextArray()[0]->placedOffset(), 50);
}

TEST_F(RulerLabels, FontAndColourReachEveryLabel)
{
    RulerLabelSet set;
    set.refreshRulerLabels(0, 500, context);
    QFont bigger = context.font;
    bigger.setPointSizeF(14);
    // The context keeps its old font; the change goes straight to the labels that already exist.
    set.softUpdateRulerFont(bigger);
    set.softUpdateRulerTextColor(Color::srgb(1, 0, 0));
    for (const RulerLabelSet::Label &label : set.labels()) {
        EXPECT_EQ(label->font().pointSizeF(), 14);
        EXPECT_EQ(label->textColor(), Color::srgb(1, 0, 0));
    }
}

} // namespace
