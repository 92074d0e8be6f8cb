// The content metric of the details drawer: the measure remembered per selection, cycling by
// click, the history's length, and the texts of the sums.
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/layer/CLVLayer.h"
#include "support/MetricGraphic.h"
#include "ui/details/CLVMetricButtonText.h"
#include "ui/details/ContentMetricView.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran {
namespace {

// Checks which measure the details drawer reports for a selection, how it remembers that choice
// and how it writes the sum. The graphics built here carry a tag, a list of measures they hold and
// one value. CLVMetricButtonText keeps the chosen measure under the ordered list of the
// selection's tags, so a test must give graphics different tags when their selections are meant to
// be distinct. ContentMetricView then puts the measure's name and the formatted sum in its two
// fields. Number texts depend on the locale separators, so tests that check them set the
// separators first.
std::shared_ptr<CLVGraphic> metricGraphic(const QString &tag, std::vector<std::int32_t> held = {kContentMetricLength, kContentMetricArea},
                                          double value = 1)
{
    auto graphic = std::make_shared<test::MetricGraphic>(std::move(held), value);
    graphic->setGraphicTagString(tag);
    return graphic;
}

TEST(ContentMetric, ClickCyclesAndASelectionSeenAgainKeepsItsMeasure)
{
    CLVMetricButtonText label;
    int syncs = 0;
    // The callback stands in for the drawer and only counts. The label does not return the new
    // measure on a click; the test has to ask again, as a resynchronised drawer would.
    label.setGDetailsRef([&] { ++syncs; });
    const CLVGraphic::GraphicList pair = {metricGraphic("a"), metricGraphic("b")};
    // The graphics hold length and area, and a selection not seen before starts with length.
    EXPECT_EQ(label.contentMetricWithGraphics(pair), kContentMetricLength);

    // A click shows the next measure: the drawer resynchronises and asks again.
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(label.contentMetricWithGraphics(pair), kContentMetricArea);

    // A third graphic is a selection of its own; the pair shows area again afterwards.
    const CLVGraphic::GraphicList third = {metricGraphic("c")};
    EXPECT_EQ(label.contentMetricWithGraphics(third), kContentMetricLength);
    EXPECT_EQ(label.contentMetricWithGraphics(pair), kContentMetricArea);
    // ...and it became the newest entry, which the next click cycles, back to the first.
    label.cycleContentMetric();
    // With two measures held, the cycle goes from length to area and back to length.
    EXPECT_EQ(label.contentMetricWithGraphics(pair), kContentMetricLength);
    // The pair was asked for several times but holds one entry: asking again moves it to the back
    // instead of adding a second one.
    ASSERT_EQ(label.tagsHistory().size(), 2u);
    EXPECT_EQ(label.tagsHistory().back(), (std::vector<QString>{"a", "b"}));

    // The order of the tags counts.
    EXPECT_EQ(label.contentMetricWithGraphics(CLVGraphic::GraphicList{pair[1], pair[0]}), kContentMetricLength);
    // The tags b, a form a new key beside a, b and c, which makes three entries, and the new key
    // starts at length again.
    EXPECT_EQ(label.tagsHistory().size(), 3u);
}

TEST(ContentMetric, HistoryKeepsTheLastTwentySelections)
{
    CLVMetricButtonText label;
    label.cycleContentMetric(); // nothing remembered: nothing to cycle
    CLVGraphic::GraphicList graphics;
    // The tags run from "0" to "20", one more than the history can hold.
    for (int i = 0; i < 21; ++i)
        graphics.push_back(metricGraphic(QString::number(i)));
    // This fills the history exactly: "0" is the oldest entry and "19" the newest.
    for (int i = 0; i < 20; ++i)
        (void)label.contentMetricWithGraphics(CLVGraphic::GraphicList{graphics[std::size_t(i)]});
    // The first selection's measure moves to area while it is the newest.
    (void)label.contentMetricWithGraphics(CLVGraphic::GraphicList{graphics[0]});
    label.cycleContentMetric();
    EXPECT_EQ(label.contentMetricWithGraphics(CLVGraphic::GraphicList{graphics[0]}), kContentMetricArea);

    (void)label.contentMetricWithGraphics(CLVGraphic::GraphicList{graphics[20]});
    ASSERT_EQ(label.tagsHistory().size(), CLVMetricButtonText::kContentMetricHistory);
    // The 21st drops the oldest, now the second selection; the first, used lately, stays.
    EXPECT_EQ(label.tagsHistory().front(), std::vector<QString>{QStringLiteral("2")});
    EXPECT_EQ(label.contentMetricWithGraphics(CLVGraphic::GraphicList{graphics[0]}), kContentMetricArea);
}

TEST(ContentMetric, ByteTexts)
{
    setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
    // The rows sit on both sides of each change of unit: plain bytes up to 4999, kB from 5000 and
    // MB from 1000000. The units are decimal, so 999949 / 1000 = 999.949 gives 999.9 kB, and
    // 1234567890 / 1000000 gives 1,234.6 MB, with grouping still applied to the large number.
    const struct {
        double bytes;
        const char *text;
    } cases[] = {
        {0, "0"},       {999, "999"},          {4999, "4,999"},         {5000, "5.0 kB"},
        {999949, "999.9 kB"}, {1000000, "1.0 MB"}, {2500000, "2.5 MB"}, {1234567890, "1,234.6 MB"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(contentMetricBytesText(row.bytes), QString::fromLatin1(row.text));
    }
    // Grouping and decimal marks trade places, which shows that both are read at each call and not
    // fixed in the text.
    setLocaleSeparators(QStringLiteral(","), QStringLiteral("."));
    EXPECT_EQ(contentMetricBytesText(4999), QStringLiteral("4.999"));
    EXPECT_EQ(contentMetricBytesText(2500000), QStringLiteral("2,5 MB"));
    // The separators outlive this test, so the point and comma are put back for whatever runs next
    // in the process.
    setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
}

TEST(ContentMetric, ReportsEachMeasureInTheDrawingsFormats)
{
    setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    CLVDisplayDetails &details = document.displayDetails();
    ContentMetricView view;

    // An empty selection has no measure, so the name is that of "none" and the sum is the
    // not-available text between dashes.
    view.reportContentMetricWithGraphics({}, details);
    EXPECT_EQ(view.areaLengthLabelField()->text(), contentMetricName(kContentMetricNone));
    EXPECT_EQ(view.areaReportTextField()->text(), QStringLiteral("--%1--").arg(localizedNAString()));

    // Lengths and areas are written in the units of the graphic's layer, so each graphic is put on
    // the document's active layer before it is reported.
    const auto inLayer = [&](std::shared_ptr<CLVGraphic> graphic) {
        graphic->setGraphicLayer(&layer);
        return graphic;
    };
    struct Case {
        const char *name;
        std::vector<std::int32_t> held;
        double value;
        const char *label;
        QString text;
    };
    // Each row is reported for two graphics of the same value, so the expected text is for twice
    // that value: 12.5 gives 25 and 1250000 gives 2.5 MB. Characters add up before the fraction is
    // cut: 1234.9 + 1234.9 = 2469.8 shows as 2469, where cutting each value first would give 2468
    // and rounding 2470.
    const Case cases[] = {
        {"length in the lengths form", {kContentMetricLength}, 12.5, "Length", details.length(25, layer)},
        {"characters", {kContentMetricChars}, 1234.9, "Chars", QStringLiteral("2469")},
        {"words", {kContentMetricWords}, 3, "Words", QStringLiteral("6")},
        {"bytes", {kContentMetricBytes}, 1250000, "bytes", QStringLiteral("2.5 MB")},
        {"nothing held", {}, 1, "None", QStringLiteral("--%1--").arg(localizedNAString())},
    };
    int tag = 0;
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Fresh tags for each row make it a new selection, so a measure remembered from an earlier
        // row cannot be used.
        const CLVGraphic::GraphicList two = {inLayer(metricGraphic(QString::number(++tag), row.held, row.value)),
                                             inLayer(metricGraphic(QString::number(++tag), row.held, row.value))};
        view.reportContentMetricWithGraphics(two, details);
        EXPECT_EQ(view.areaLengthLabelField()->text(), QString::fromLatin1(row.label));
        EXPECT_EQ(view.areaReportTextField()->text(), row.text);
        EXPECT_TRUE(view.areaReportTextField()->alignment() & Qt::AlignLeft);
    }

    // Areas in the area form, with the lengths' precision: square feet of a drawing in inches.
    details.lengthsDisplaySpec().setPrecisionDisplaySpec(1);
    details.setDimensionAreaFormDisplayDetails(2);
    layer.clvScale().setUnits(CLVUnits::inches());
    // At 72 points to the inch, 144 * 72 * 72 square points are 144 square inches, which is one
    // square foot.
    const CLVGraphic::GraphicList area = {inLayer(metricGraphic("area", {kContentMetricArea}, 144 * 72 * 72))};
    view.reportContentMetricWithGraphics(area, details);
    EXPECT_EQ(view.areaLengthLabelField()->text(), QStringLiteral("Area"));
    // Only the start is compared, which leaves open how the unit is written after the number.
    EXPECT_TRUE(view.areaReportTextField()->text().startsWith(QStringLiteral("1.0"))) << view.areaReportTextField()->text().toStdString();
}

} // namespace
} // namespace velloran
