// Report values: what each constructor makes (kind, axis, prefix, suffix) with localisation off
// and on, the default value, units, the chord of a path, and copies.
#include "foundation/LocalizedStrings.h"
#include "model/graphic/MeasurementReport.h"
#include "platform/BezierPath.h"
#include "platform/Bundle.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// One expected result for one constructor. The constructor is held as a plain function pointer
// taking the value, so a single loop can run them all. The prefix and suffix are the texts with
// localisation off.
struct ReportRow {
    CLVReportInfo (*make)(double);
    std::int32_t kind;
    std::int32_t axis;
    const char *prefix;
    const char *suffix;
};

// Several constructors share a kind and differ only in their prefix: width, height, length and
// perimeter are all lengths. The two diameters share even the prefix, while the two radii differ
// in the case of their letter. A pair is split over two infos, so that x gives "(3," and y gives
// "4)".
const ReportRow kReportRows[] = {
    {CLVReportInfo::reportWithValue, kReportPosition, kReportAxisLength, "", ""},
    {CLVReportInfo::reportWithAngleDegrees, kReportDegrees, kReportAxisLength, "", ""},
    {CLVReportInfo::reportWithAngleRadians, kReportRadians, kReportAxisLength, "", ""},
    {CLVReportInfo::reportWithContro1X, kReportPosition, kReportAxisX, "c1X: ", ""},
    {CLVReportInfo::reportWithContro1Y, kReportPosition, kReportAxisY, "c1Y: ", ""},
    {CLVReportInfo::reportWithControl2X, kReportPosition, kReportAxisX, "c2X: ", ""},
    {CLVReportInfo::reportWithControl2Y, kReportPosition, kReportAxisY, "c2Y: ", ""},
    {CLVReportInfo::reportWithCenterX, kReportCenter, kReportAxisX, "cX: ", ""},
    {CLVReportInfo::reportWithCenterY, kReportCenter, kReportAxisY, "cY: ", ""},
    {CLVReportInfo::reportWithPairX, kReportCenter, kReportAxisX, "(", ","},
    {CLVReportInfo::reportWithPairY, kReportCenter, kReportAxisY, "", ")"},
    {CLVReportInfo::reportWithDeltaX, kReportDeltaX, kReportAxisLength, "dX: ", ""},
    {CLVReportInfo::reportWithDeltaY, kReportDeltaY, kReportAxisLength, "dY: ", ""},
    {CLVReportInfo::reportWithSlope, kReportSlope, kReportAxisLength, "m: ", ""},
    {CLVReportInfo::reportWithXFree, kReportPosition, kReportAxisX, "(x): ", ""},
    {CLVReportInfo::reportWithYFree, kReportPosition, kReportAxisY, "(y): ", ""},
    {CLVReportInfo::reportWithArea, kReportArea, kReportAxisLength, "Area: ", ""},
    {CLVReportInfo::reportWithXValue, kReportPosition, kReportAxisX, "X: ", ""},
    {CLVReportInfo::reportWithYValue, kReportPosition, kReportAxisY, "Y: ", ""},
    {CLVReportInfo::reportWithWidth, kReportLength, kReportAxisLength, "W: ", ""},
    {CLVReportInfo::reportWithHeight, kReportLength, kReportAxisLength, "H: ", ""},
    {CLVReportInfo::reportWithDiameter, kReportDiameter, kReportAxisLength, "d: ", ""},
    {CLVReportInfo::reportWithMinorDiameter, kReportDiameter, kReportAxisLength, "d: ", ""},
    {CLVReportInfo::reportWithRadius, kReportRadius, kReportAxisLength, "R: ", ""},
    {CLVReportInfo::reportWithMinorRadius, kReportRadius, kReportAxisLength, "r: ", ""},
    {CLVReportInfo::reportWithLength, kReportLength, kReportAxisLength, "L: ", ""},
    {CLVReportInfo::reportWithPerimeter, kReportLength, kReportAxisLength, "P: ", ""},
};

// The bundle and the switch are global settings, so a test that changes them would affect those
// that run after it. This fixture owns the bundle and restores both.
class ReportInfoLocalized : public ::testing::Test {
protected:
    // The language is fixed to German, so the expected texts do not depend on the machine's own
    // settings.
    ReportInfoLocalized() : bundle_(test::testDataPath(QStringLiteral("LocalizationBundle")))
    {
        bundle_.setPreferredLanguages({QStringLiteral("de")});
    }
    // Runs after each test, even a failed one, and before the members are destroyed. The global
    // pointer to bundle_ is therefore cleared while the bundle still exists.
    void TearDown() override
    {
        setLocalizationBundle(nullptr);
        setLocalizationEnabled(true);
    }
    void localize(bool on)
    {
        // The bundle is set even when localisation is off. The first test thereby shows that the
        // switch alone keeps the built-in texts, and not that translations are lacking.
        setLocalizationBundle(&bundle_);
        setLocalizationEnabled(on);
    }

private:
    Bundle bundle_;
};

TEST_F(ReportInfoLocalized, eachConstructorMakesItsKindAxisAndTextsWithLocalisationOff)
{
    localize(false);
    for (const ReportRow &row : kReportRows) {
        const CLVReportInfo info = row.make(7.5);
        SCOPED_TRACE(row.prefix);
        // 7.5 has an exact binary form and is stored unchanged, so plain equality is enough.
        EXPECT_EQ(info.reportValue(), 7.5);
        EXPECT_EQ(info.dimensionReport(), row.kind);
        EXPECT_EQ(info.reportAxis(), row.axis);
        EXPECT_EQ(info.reportPrefix(), QString::fromUtf8(row.prefix));
        EXPECT_EQ(info.reportSuffix(), QString::fromUtf8(row.suffix));
        // A slope is a ratio of two lengths and carries no units; the other kinds in the table do,
        // angles included.
        EXPECT_EQ(info.hasUnits(), row.kind != kReportSlope);
    }
}

// Two ways of translating are checked. Some prefixes are looked up whole under a key, such as the
// radius; others translate only a word and build the prefix round it, so that X as "Iks" turns
// "dX: " into "dIks: ".
TEST_F(ReportInfoLocalized, keyedPrefixesTranslateTheirKeysAndWordsTranslateTheWord)
{
    localize(true);
    EXPECT_EQ(CLVReportInfo::reportWithRadius(5).reportPrefix(), QStringLiteral("Halbmesser: "));
    EXPECT_EQ(CLVReportInfo::reportWithCenterX(5).reportPrefix(), QStringLiteral("MX: "));
    EXPECT_EQ(CLVReportInfo::reportWithContro1X(5).reportPrefix(), QStringLiteral("K1X: "));
    EXPECT_EQ(CLVReportInfo::reportWithXValue(5).reportPrefix(), QStringLiteral("Iks: "));
    EXPECT_EQ(CLVReportInfo::reportWithDeltaX(5).reportPrefix(), QStringLiteral("dIks: "));
    EXPECT_EQ(CLVReportInfo::reportWithXFree(5).reportPrefix(), QStringLiteral("(iks): "));
    EXPECT_EQ(CLVReportInfo::reportWithArea(5).reportPrefix(), QStringLiteral("Fläche: "));
    // A key with no translation answers itself, then the colon.
    EXPECT_EQ(CLVReportInfo::reportWithLength(5).reportPrefix(), QStringLiteral("L_ength: "));
    // Fixed prefixes stay as they are.
    EXPECT_EQ(CLVReportInfo::reportWithSlope(5).reportPrefix(), QStringLiteral("m: "));
    EXPECT_EQ(CLVReportInfo::reportWithPairX(5).reportPrefix(), QStringLiteral("("));
}

// The default info has kind 0 and null texts, not just empty ones. The same kind 0 is the answer
// for a path that has no chord.
TEST(ReportInfo, aDefaultInfoAndTheChordOfAPath)
{
    const CLVReportInfo empty;
    EXPECT_EQ(empty.reportValue(), 0);
    EXPECT_EQ(empty.dimensionReport(), 0);
    EXPECT_EQ(empty.reportAxis(), kReportAxisLength);
    EXPECT_TRUE(empty.reportPrefix().isNull());
    EXPECT_TRUE(empty.reportSuffix().isNull());

    BezierPath bent;
    bent.moveTo({0, 0});
    bent.lineTo({30, 0});
    bent.lineTo({30, 40});
    const CLVReportInfo chord = CLVReportInfo::reportLengthWithPath(&bent);
    // The chord joins the first point to the last, {0, 0} to {30, 40}, which is 50. The length
    // along the path would be 30 + 40 = 70.
    EXPECT_DOUBLE_EQ(chord.reportValue(), 50);
    EXPECT_EQ(chord.dimensionReport(), kReportLength);

    BezierPath single;
    single.moveTo({3, 4});
    // A null path and a path of one point have no second end to measure to. Both answer kind 0, so
    // a caller can tell this from a real chord of length 0 by the kind.
    const BezierPath *const paths[] = {nullptr, &single};
    for (const BezierPath *path : paths) {
        const CLVReportInfo none = CLVReportInfo::reportLengthWithPath(path);
        EXPECT_EQ(none.reportValue(), 0);
        EXPECT_EQ(none.dimensionReport(), 0);
    }
}

// The axis is changed from X to Y before the copy, so the copy must carry the changed value and
// not the constructor's. The prefix and value are changed after it, and these changes must not
// reach the copy.
TEST(ReportInfo, aCopyKeepsEveryFieldAndOwnsItsTexts)
{
    CLVReportInfo original = CLVReportInfo::reportWithPairX(3);
    original.setReportAxis(kReportAxisY);
    const CLVReportInfo copy = original;
    original.setReportPrefix(QStringLiteral("changed"));
    original.setReportValue(9);
    EXPECT_EQ(copy.reportValue(), 3);
    EXPECT_EQ(copy.reportPrefix(), QStringLiteral("("));
    EXPECT_EQ(copy.reportSuffix(), QStringLiteral(","));
    EXPECT_EQ(copy.dimensionReport(), kReportCenter);
    EXPECT_EQ(copy.reportAxis(), kReportAxisY);
}

} // namespace
} // namespace velloran
