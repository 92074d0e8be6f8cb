// The dimension annotation: its factory values, the measurement spliced into its range, its
// stored form shared through the archive store, its names and precisions, its box and what a
// transform scales.
#include "model/graphic/CLVGraphic.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/shapes/CLVRectangle.h"
#include "model/roles/ContentMetricsRole.h"
#include "platform/UserDefaults.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

#include <QFont>

namespace velloran {
namespace {

// A measuring graphic that reports one length and one area.
class MeasuredGraphic : public CLVGraphic, public AutoDimensionRole, public ContentMetricsRole {
public:
    // The base class's answer is worked out first and handed in as the third argument, so roles
    // other than these two still resolve as they do for a plain graphic.
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<AutoDimensionRole, ContentMetricsRole>(this, role, CLVGraphic::roleFor(role));
    }
    bool hasContent(std::int32_t) override { return false; }
    std::int32_t primaryContentMetric() override { return 0; }
    double metricForContent(std::int32_t) override { return 0; }
    // Must name the same kinds that dimensionReport answers; the two are written out separately,
    // so a kind added to one has to be added to the other.
    bool supportsDimensionReport(std::int32_t kind) override { return kind == kReportLength || kind == kReportArea; }
    std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index, const CLVConnectorSpec *) override
    {
        if (kind == kReportLength)
            return std::vector<CLVReportInfo>{CLVReportInfo::reportWithDimensionReport(kReportLength, length)};
        // Lengths are in points at 72 to the inch, so this area is one square inch, just as the
        // default length of 144 is two inches.
        if (kind == kReportArea)
            return std::vector<CLVReportInfo>{CLVReportInfo::reportWithDimensionReport(kReportArea, 72.0 * 72.0)};
        // No value here means the kind cannot be reported, which is the case that makes the
        // annotation write "NA" when it is asked for a radius.
        return std::nullopt;
    }
    // Public and not const so that a test can change the measurement between two updates of the
    // same annotation.
    double length = 144;
};

// Builds text with a single run of default attributes over its whole length, which keeps the rule
// that the runs cover the text from its start to its end.
AttributedText plainText(const QString &text)
{
    AttributedText attributed;
    attributed.text = text;
    // Empty text gets no run at all, since a run of length zero would cover nothing; its run
    // lengths then still add up to the text size, 0.
    if (!text.isEmpty())
        attributed.runs.push_back({0, Index(text.size()), std::make_shared<const TextRunAttributes>()});
    return attributed;
}

// The range is a location and a length counted in the text given here. It is not checked against
// that text, which lets the splice test hand in ranges such as {4, 20} over ten characters.
CLVDimensionAnnotation dimensionWithText(const QString &text, CLVRange range)
{
    CLVDimensionAnnotation dimension = CLVDimensionAnnotation::makeDefaultDefault();
    dimension.setAnnotateText(plainText(text));
    dimension.setDimensionRange(range);
    return dimension;
}

TEST(DimensionAnnotation, ANewDimensionHasTheFactoryValues)
{
    // A default left in the settings by an earlier run or test must not colour the values checked
    // below, so the key is cleared before the annotation is made.
    UserDefaults::standard().removeValue(QString::fromLatin1(kDimensionDefaultsKey));
    const CLVDimensionAnnotation dimension = CLVDimensionAnnotation::makeDefaultDefault();
    ASSERT_TRUE(dimension.annotateText());
    EXPECT_EQ(dimension.annotateText()->text, QStringLiteral("0.0"));
    // Location 0 and length 3 take in all of "0.0", so the first measurement replaces the whole
    // placeholder.
    EXPECT_EQ(dimension.dimensionRange(), (CLVRange{0, 3}));
    EXPECT_EQ(dimension.annotationFormat(), kAnnotationFormatDimension);
    EXPECT_EQ(dimension.annotatePosition(), 50) << "the text in the middle of its path";
    EXPECT_EQ(dimension.dimensionUnits(), kDimensionUnitsNothing);
    EXPECT_EQ(dimension.dimensionForm(), kDimensionFormDecimal);
    EXPECT_EQ(dimension.dimensionPrecision(), 3);
    EXPECT_EQ(dimension.dimensionReport(), kReportAuto);
    EXPECT_EQ(dimension.dimensionVoid(), 4);
    EXPECT_EQ(dimension.dimensionStandoff(), 4);
    EXPECT_EQ(dimension.dimensionOverhang(), 8);
    EXPECT_EQ(dimension.dimensionSize(), 100);
    EXPECT_EQ(dimension.reportStandoff(), 8);
    EXPECT_EQ(dimension.reportArmLength(), 40);
    EXPECT_EQ(dimension.centerMarkLength(), 10);
    EXPECT_EQ(dimension.faintLineStandoff(), 0);
    EXPECT_TRUE(dimension.annotationInUse());
    EXPECT_TRUE(dimension.hasAnnotation());
    ASSERT_TRUE(dimension.dimensionArrow());
    EXPECT_TRUE(dimension.dimensionArrow()->arrowAtFrontEnd());
    EXPECT_TRUE(dimension.dimensionArrow()->arrowAtBackEnd());
    // The units and the form are separate number sets: an untouched dimension reads 432 for its
    // units and 1 for its form in the table of stored names, so a mix-up of the two would show
    // here.
    EXPECT_EQ(dimension.dimensionUnitsParameter().toInteger(), kDimensionUnitsNothing) << "the units, never the form";
}

// Each row cuts the range out of the text, puts the measurement in its place and expects the range
// to shrink or grow to the new length, so that a second splice would replace exactly what the
// first one wrote.
TEST(DimensionAnnotation, TheMeasurementReplacesOnlyTheRange)
{
    struct Row {
        const char *text;
        CLVRange range;
        const char *measurement;
        const char *after;
        // Shares its location with the range before it, except where that started past the end,
        // and its length is the number of characters in the measurement.
        CLVRange rangeAfter;
    };
    // In the third row {4, 3} takes "1.5" out of "len 1.5 ft!", the four characters of "22.5" go
    // in and " ft!" moves up by one. In the fourth, {4, 20} over ten characters is cut to {4, 6}
    // before the splice. In the last, location 9 falls back to 3, the length of "abc", and nothing
    // is removed.
    const Row rows[] = {
        {"abc 1234567", {4, 7}, "7654321", "abc 7654321", {4, 7}},
        {"abc 1234567", {4, 7}, "9.99", "abc 9.99", {4, 4}},
        {"len 1.5 ft!", {4, 3}, "22.5", "len 22.5 ft!", {4, 4}},
        // A range past the end is clipped to the text.
        {"abcd123456", {4, 20}, "77", "abcd77", {4, 2}},
        // One that starts beyond the text puts the measurement at its end.
        {"abc", {9, 2}, "1.0", "abc1.0", {3, 3}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        CLVDimensionAnnotation dimension = dimensionWithText(QString::fromLatin1(row.text), row.range);
        dimension.spliceMeasurement(QString::fromLatin1(row.measurement));
        EXPECT_EQ(dimension.annotateText()->text.toStdString(), row.after);
        EXPECT_EQ(dimension.dimensionRange(), row.rangeAfter);
        const AttributedText &text = *dimension.annotateText();
        // Adds up the run lengths so far. Each run has to start exactly at that sum, so both a gap
        // and an overlap left by the splice would fail.
        Index covered = 0;
        for (const TextRun &run : text.runs) {
            EXPECT_EQ(run.location, covered) << "runs cover the text in order";
            covered += run.length;
        }
        // Catches a last run that still ends where the old text did, as could happen when seven
        // digits give way to four.
        EXPECT_EQ(covered, Index(text.text.size()));
    }
    // The range {4, 2} splits nine characters into four before, two inside and three after.
    CLVDimensionAnnotation parts = dimensionWithText(QStringLiteral("L = 12 in"), {4, 2});
    EXPECT_EQ(parts.dimensionPrefix(), QStringLiteral("L = "));
    EXPECT_EQ(parts.dimensionDimension(), QStringLiteral("12"));
    EXPECT_EQ(parts.dimensionSuffix(), QStringLiteral(" in"));
    // With the range over all nine characters there is nothing on either side, and the prefix and
    // suffix are then absent altogether, not empty strings.
    parts.setDimensionRange({0, 9});
    EXPECT_FALSE(parts.dimensionPrefix());
    EXPECT_FALSE(parts.dimensionSuffix());
}

TEST(DimensionAnnotation, AMeasuringHostIsMeasuredThroughItsLayer)
{
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    // Units and scale are fixed here so the expected texts depend only on the host's length: 144
    // points at 72 to the inch and a scale of 1 read as 2.
    layer.clvScale().setUnits(CLVUnits::inches());
    layer.clvScale().setScaleScale(1);
    auto host = std::make_shared<MeasuredGraphic>();
    // The host has to be in the layer before it is measured, because the units and scale come from
    // there. Giving kNotFound as the index adds the graphic at the end.
    layer.insertGraphic(host, kNotFound);
    // Location 3 skips "W: " and length 3 takes in "0.0", so " wide" has to survive every update.
    CLVDimensionAnnotation dimension = dimensionWithText(QStringLiteral("W: 0.0 wide"), {3, 3});
    dimension.setDimensionReport(kReportLength);
    dimension.setDimensionPrecision(2);
    dimension.updateDimensionForPath(*host);
    EXPECT_EQ(dimension.annotateText()->text, QStringLiteral("W: 2.00 wide"));
    // 36 points are half an inch. The first update left the range over the four characters of
    // "2.00", which is why this one can replace them without being given a new range.
    host->length = 36;
    // The abbreviated unit is written as part of the measurement: the range grows to cover "0.50
    // in", so the "NA" of the next update removes the unit as well.
    dimension.setDimensionUnits(kDimensionUnitsAbbreviate);
    dimension.updateDimensionForPath(*host);
    EXPECT_EQ(dimension.annotateText()->text, QStringLiteral("W: 0.50 in wide"));
    // A kind the host cannot report writes "NA"; a graphic that measures nothing is left alone.
    dimension.setDimensionReport(kReportRadius);
    dimension.updateDimensionForPath(*host);
    EXPECT_EQ(dimension.annotateText()->text, QStringLiteral("W: NA wide"));
    CLVGraphic plain;
    // The kind goes back to one that can be reported, so the unchanged text is down to the
    // graphic's lack of a measuring role and not to the radius.
    dimension.setDimensionReport(kReportLength);
    dimension.updateDimensionForPath(plain);
    EXPECT_EQ(dimension.annotateText()->text, QStringLiteral("W: NA wide"));
}

TEST(DimensionAnnotation, TheStoredFormSharesEqualSettingsAndWritesTheRangeOnlyWhenItIsNotTheWholeText)
{
    CLVArchiveStore store;
    // Makes a fresh dimension for each call, all on the one store, so any sharing between the
    // results can only come from the store. The annotation is given the store's address, and the
    // store outlives it.
    const auto written = [&store](double voidValue, CLVRange range) {
        CLVDimensionAnnotation dimension = dimensionWithText(QStringLiteral("1.000"), range);
        dimension.setDimensionVoid(voidValue);
        dimension.setArchiveStoreRef(&store);
        return dimension.propertyListRepresentation();
    };
    const PlistValue first = written(4.0, {0, 5});
    ASSERT_TRUE(first.isDictionary());
    EXPECT_FALSE(first.toDictionary().contains(QStringLiteral("DimensionRange"))) << "the whole text";
    // A void of 4.05 is close enough to 4.0 to reuse the stored entry, while 4.2 gets one of its
    // own: the match allows a small tolerance.
    const PlistValue near = written(4.05, {0, 5});
    const PlistValue far = written(4.2, {0, 5});
    // The index names the entry in the store that a use refers to. Two uses with equal indexes
    // share one stored set of settings.
    const auto indexOf = [](const PlistValue &value) { return value.toDictionary().value(QStringLiteral("index")).toString(); };
    EXPECT_EQ(indexOf(near), indexOf(first));
    EXPECT_NE(indexOf(far), indexOf(first));
    // Only the range differs from the first use. It stands in the dictionary beside the index and
    // not in the shared entry, or equal settings with different ranges could not be shared.
    const PlistValue part = written(4.0, {1, 3});
    EXPECT_EQ(indexOf(part), indexOf(first)) << "the range is per use";
    EXPECT_EQ(part.toDictionary().value(QStringLiteral("DimensionRange")).toString(), QStringLiteral("{1, 3}"));

    // Read back through the store: settings, text and ranges.
    CLVDimensionAnnotation read = CLVDimensionAnnotation::makeDefaultDefault();
    // Has to be the store that was written to, since the stored form refers to its settings by
    // index.
    read.setArchiveStoreRef(&store);
    ASSERT_TRUE(read.loadPropertyListRepresentation(part));
    EXPECT_EQ(read.annotateText()->text, QStringLiteral("1.000"));
    EXPECT_EQ(read.dimensionRange(), (CLVRange{1, 3}));
    // The same object is loaded a second time on purpose. This form has no range key, so the {1,
    // 3} from the load before must give way to the whole text and not linger.
    ASSERT_TRUE(read.loadPropertyListRepresentation(first));
    EXPECT_EQ(read.dimensionRange(), (CLVRange{0, 5}));

    // Without a store: the dictionary with its keys in place.
    CLVDimensionAnnotation alone = CLVDimensionAnnotation::makeDefaultDefault();
    const PlistDictionary keys = alone.propertyListRepresentation().toDictionary();
    // Stored values are text, and their layout matters: the void is written with six decimals,
    // while the size below is a bare 100.
    EXPECT_EQ(keys.value(QStringLiteral("DimensionVoid")).toString(), QStringLiteral("4.000000"));
    EXPECT_EQ(keys.value(QStringLiteral("DimensionReport")).toString(), QStringLiteral("Auto"));
    EXPECT_EQ(keys.value(QStringLiteral("LeadingZero")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(keys.value(QStringLiteral("CLVDimensionSize")).toString(), QStringLiteral("100"));
    // The name in the archive is shorter than that of the C++ class, so neither can be derived
    // from the other.
    EXPECT_EQ(alone.archiveClassName(), QStringLiteral("CLVDimension"));
}

TEST(DimensionAnnotation, StoredNamesAndPrecisionsReadWithinTheirLimits)
{
    struct Row {
        // The one stored entry a row varies; the remaining keys keep their factory values.
        const char *key;
        const char *value;
        const char *form;
        std::int32_t units;
        std::int32_t readForm;
        std::int64_t precision;
        std::int32_t report;
    };
    // An unknown form name such as "Yards Feet" is read as Decimal, form 1, and does not fail the
    // load. The limit on the precision depends on the form: 63 becomes 6 for fractions, as 2 to
    // the power 6 is 64, but 14 for decimals, and -4 is raised to 0.
    const Row rows[] = {
        {"DimensionForm", "Feet-Inches", "Feet-Inches", 432, 3, 3, 538},
        {"DimensionForm", "Yards Feet", "Yards Feet", 432, 1, 3, 538},
        {"DimensionUnits", "Abbreviate", "Decimal", 434, 1, 3, 538},
        {"DimensionReport", "(x,y)", "Decimal", 432, 1, 3, 551},
        {"DimensionReport", "Widths", "Decimal", 432, 1, 3, 540},
        // Precisions past what a form writes are limited: fractions to 1/64, decimals to 14.
        {"DimensionPrecision", "63", "Fractions", 432, 2, 6, 538},
        {"DimensionPrecision", "63", "Decimal", 432, 1, 14, 538},
        {"DimensionPrecision", "-4", "Decimal", 432, 1, 0, 538},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.value);
        PlistDictionary stored = CLVDimensionAnnotation::makeDefaultDefault().staticPropertyList();
        // The form goes in first so that a precision row is limited by the form it names. In the
        // two form rows, both inserts write the same value to the same key.
        stored.insert(QStringLiteral("DimensionForm"), PlistValue::string(QString::fromLatin1(row.form)));
        stored.insert(QString::fromLatin1(row.key), PlistValue::string(QString::fromLatin1(row.value)));
        CLVDimensionAnnotation read = CLVDimensionAnnotation::makeDefaultDefault();
        // No store is set on this annotation, so the settings are taken from the dictionary
        // itself.
        ASSERT_TRUE(read.loadPropertyListRepresentation(PlistValue(stored)));
        EXPECT_EQ(read.dimensionUnits(), row.units);
        EXPECT_EQ(read.dimensionForm(), row.readForm);
        EXPECT_EQ(read.dimensionPrecision(), row.precision);
        EXPECT_EQ(read.dimensionReport(), row.report);
    }
    EXPECT_EQ(CLVDimensionAnnotation::dimensionReportName(kReportPair, true), QStringLiteral("(x,y)"));
    EXPECT_EQ(CLVDimensionAnnotation::dimensionAnnotationFormatNameStrings().front(), QStringLiteral("Dimension"));
}

TEST(DimensionAnnotation, TheBoxDrawsOnlyInTheDimensionFormatWithTextAndAStyleThatDraws)
{
    const Rect text{10, 20, 30, 12};
    CLVDimensionAnnotation dimension = dimensionWithText(QStringLiteral("2.5"), {0, 3});
    ASSERT_TRUE(dimension.boxRectWithTextBounds(text));
    // The void of 4 is added on every side: 10 - 4 = 6, 20 - 4 = 16, 30 + 8 = 38 and 12 + 8 = 20.
    EXPECT_EQ(*dimension.boxRectWithTextBounds(text), Rect(6, 16, 38, 20));
    // The default box draws a line of width 1: twice the void and half the width around.
    EXPECT_EQ(*dimension.boxBoundsWithTextBounds(text), Rect(1.5, 11.5, 47, 29));
    dimension.setAnnotationFormat(kAnnotationFormatTextBox);
    EXPECT_FALSE(dimension.boxRectWithTextBounds(text));
    // The format is put back before the text is emptied, and the text before the style is changed,
    // so that each refusal has a single cause.
    dimension.setAnnotationFormat(kAnnotationFormatDimension);
    dimension.setAnnotateText(plainText(QString()));
    EXPECT_FALSE(dimension.boxBoundsWithTextBounds(text)) << "no text, no box";
    dimension.setAnnotateText(plainText(QStringLiteral("2.5")));
    CLVMutableGraphicStyle nothing;
    // Both have to be off, as either a fill or a line alone would still draw a box.
    nothing.setDrawsFill(false);
    nothing.setDrawsLine(false);
    dimension.setDimensionBoxStyle(std::make_shared<const CLVGraphicStyle>(nothing));
    EXPECT_FALSE(dimension.boxBoundsWithTextBounds(text)) << "a style that draws nothing adds nothing";
}

TEST(DimensionAnnotation, ScalingByTwoScalesTheDimensionLengthsButNotTheReportOnes)
{
    CLVDimensionAnnotation dimension = CLVDimensionAnnotation::makeDefaultDefault();
    // Read before scaling, because the factory size of the arrow is not spelled out in these
    // tests. Doubling is exact for floating-point values, so a plain equality will do.
    const double arrowSize = dimension.dimensionArrow()->arrowSize();
    dimension.scaleDimensionLengths(2);
    EXPECT_EQ(dimension.dimensionArrow()->arrowSize(), 2 * arrowSize);
    EXPECT_EQ(dimension.dimensionVoid(), 8);
    EXPECT_EQ(dimension.dimensionOverhang(), 16);
    EXPECT_EQ(dimension.dimensionSize(), 200);
    EXPECT_EQ(dimension.dimensionStandoff(), 8);
    // Lengths that belong to the report, and the centre mark, stay at their factory values of 8,
    // 40 and 10.
    EXPECT_EQ(dimension.reportStandoff(), 8);
    EXPECT_EQ(dimension.reportArmLength(), 40);
    EXPECT_EQ(dimension.centerMarkLength(), 10);
}

// The host's transform is where the annotation learns of a scale: every kind of path passes it
// on (a rectangle keeps its own geometry transform), and the inverse, as undo applies it, gives
// the settings back.
TEST(DimensionAnnotation, AHostScaledByTwoScalesTheFontsAndDimensionLengthsAndItsInverseUndoesIt)
{
    // The rectangle is cast to a pointer to its base so that both entries of the list have one
    // type.
    for (const std::shared_ptr<CLVBezier> &host : {std::make_shared<CLVBezier>(), std::shared_ptr<CLVBezier>(std::make_shared<CLVRectangle>())}) {
        SCOPED_TRACE(host->graphicClass().name);
        auto made = std::make_unique<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault());
        auto attributes = std::make_shared<TextRunAttributes>();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(11);
        attributes->font = font;
        // The run spans the five characters of "12 in" and carries an explicit font, which the
        // size lookup below reads without a check.
        made->setAnnotateText(AttributedText{QStringLiteral("12 in"), {{0, 5, attributes}}});
        host->setAnnotation(std::move(made));
        // Ownership went to the host with the move above, so the annotation is reached through the
        // host from here on.
        CLVDimensionAnnotation &dimension = *host->annotation()->asDimensionAnnotation();
        const double arrowSize = dimension.dimensionArrow()->arrowSize();
        // Goes through the annotation afresh on each call, so it still finds the right run if
        // scaling puts new attributes in place of the old.
        const auto fontSize = [&dimension] { return dimension.annotateText()->runs.front().attributes->font->pointSizeF(); };

        host->transformGraphicAndGradientFill(CLVAffineTrans(AffineTransform::translation(30, -4)));
        EXPECT_EQ(fontSize(), 11) << "a move scales nothing";
        EXPECT_EQ(dimension.dimensionSize(), 100);

        const AffineTransform doubled = AffineTransform::scaling(2, 2);
        host->transformGraphicAndGradientFill(CLVAffineTrans(doubled));
        EXPECT_EQ(fontSize(), 22);
        EXPECT_EQ(dimension.dimensionArrow()->arrowSize(), 2 * arrowSize);
        EXPECT_EQ(dimension.dimensionVoid(), 8);
        EXPECT_EQ(dimension.dimensionOverhang(), 16);
        EXPECT_EQ(dimension.dimensionSize(), 200);
        EXPECT_EQ(dimension.dimensionStandoff(), 8);
        EXPECT_EQ(dimension.reportArmLength(), 40) << "report lengths keep their size";

        // The inverse is optional, but a scale of 2 has one. It halves everything: 22 goes back to
        // 11, 8 to 4 and 200 to 100.
        host->transformGraphicAndGradientFill(CLVAffineTrans(*doubled.inverted()));
        EXPECT_EQ(fontSize(), 11);
        EXPECT_EQ(dimension.dimensionArrow()->arrowSize(), arrowSize);
        EXPECT_EQ(dimension.dimensionVoid(), 4);
        EXPECT_EQ(dimension.dimensionSize(), 100);
    }
}

// Sizes rounded to whole points came back a point off: 11 halved gave 6, and 6 doubled 12.
TEST(DimensionAnnotation, AnOddScaleKeepsTheFontSizeExactSoItsInverseGivesItBack)
{
    struct Case {
        double size;
        double factor;
    };
    // The sizes in between are 5.5, about 4.33, 13.7 and 1.5. None is a whole number, so rounding
    // at either step would show.
    for (const Case &c : {Case{11, 0.5}, Case{13, 1.0 / 3}, Case{10, 1.37}, Case{0.5, 3}}) {
        SCOPED_TRACE(testing::Message() << c.size << " by " << c.factor);
        auto host = std::make_shared<CLVBezier>();
        auto made = std::make_unique<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault());
        auto attributes = std::make_shared<TextRunAttributes>();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(c.size);
        attributes->font = font;
        made->setAnnotateText(AttributedText{QStringLiteral("12 in"), {{0, 5, attributes}}});
        host->setAnnotation(std::move(made));
        const auto fontSize = [&host] { return host->annotation()->annotateText()->runs.front().attributes->font->pointSizeF(); };

        const AffineTransform scaled = AffineTransform::scaling(c.factor, c.factor);
        host->transformGraphicAndGradientFill(CLVAffineTrans(scaled));
        // Compares within a few units in the last place, because multiplying by a third and then
        // by its inverse need not give back the very same bits.
        EXPECT_DOUBLE_EQ(fontSize(), c.size * c.factor);
        host->transformGraphicAndGradientFill(CLVAffineTrans(*scaled.inverted()));
        EXPECT_DOUBLE_EQ(fontSize(), c.size);
    }
}

TEST(DimensionAnnotation, UseCurrentLoadsOnlyTheDimensionsOwnLengthGroups)
{
    CLVDimensionAnnotation source = CLVDimensionAnnotation::makeDefaultDefault();
    source.setDimensionSize(250);
    source.setReportArmLength(12);
    source.setDimensionUnits(kDimensionUnitsAbbreviate);
    CLVDimensionAnnotation target = CLVDimensionAnnotation::makeDefaultDefault();
    // The last argument chooses which group of lengths is taken from the full list. The units come
    // along whatever the group, while the size of 250 belongs to another one and is left behind.
    target.loadPropertyListRepresentation(source.staticPropertyList(), kDimensionVariablesReport);
    EXPECT_EQ(target.dimensionUnits(), kDimensionUnitsAbbreviate);
    EXPECT_EQ(target.reportArmLength(), 12);
    EXPECT_EQ(target.dimensionSize(), 100) << "the linear group is not this dimension's";
}

} // namespace
} // namespace velloran
