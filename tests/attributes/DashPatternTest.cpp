/*
 * Checks dash patterns from stored dictionary to drawn path: reading current and older keys,
 * writing them back, setting dashes on a BezierPath, giving SVG text, comparing and editing. The
 * pattern keeps its phase as a fraction of the total dash length, while paths and SVG use points,
 * so many expected values are conversions between the two. Most tests build a mutable pattern with
 * a helper and copy it into a CLVDashPattern before checking it.
 */
#include "AttributeFixture.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/MorphMethodScaling.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velloran;
using velloran::test::fixtureAttribute;
using velloran::test::stringDictionary;

namespace {

// Builds a pattern with dashing on; phase is a fraction of the summed lengths, not points. The
// count is taken before the vector is moved, because its size cannot be relied on afterwards.
CLVMutableDashPattern dashes(std::vector<double> lengths, double phase = 0)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    pattern.setCountDash(static_cast<Index>(lengths.size()));
    pattern.setPatternDash(std::move(lengths));
    pattern.setPhaseDash(phase);
    return pattern;
}

// Adds a sequence of raw values of mixed types, which lets a test store entries that are not valid
// lengths. The dictionary is taken by value and the changed copy returned.
PlistDictionary withSequence(PlistDictionary dictionary, std::initializer_list<PlistValue> values)
{
    PlistArray sequence;
    for (const PlistValue &value : values)
        sequence.append(value);
    dictionary.insert(QStringLiteral("DashSequence"), std::move(sequence));
    return dictionary;
}

} // namespace

TEST(DashPattern, FactoryValues)
{
    // With dashing off, DashOn is the one key written, and the SVG text is null.
    const CLVDashPattern &pattern = *CLVDashPattern::sharedDefaultDefault();
    EXPECT_FALSE(pattern.dash());
    EXPECT_EQ(pattern.countDash(), 0);
    EXPECT_EQ(pattern.propertyListRepresentation(), stringDictionary({{"DashOn", "NO"}}));
    EXPECT_TRUE(pattern.svgDashes().isNull());
}

TEST(DashPattern, StoredDictionaryRoundTrip)
{
    const PlistDictionary stored = fixtureAttribute("DashPattern");
    const CLVDashPattern pattern(stored);
    EXPECT_TRUE(pattern.dash());
    EXPECT_EQ(pattern.patternDash(), (std::vector<double>{6, 3, 1, 3}));
    EXPECT_EQ(pattern.phaseDash(), 0.25);
    EXPECT_EQ(pattern.nameDash(), QStringLiteral("Fence"));
    EXPECT_EQ(pattern.colorSpaceDash(), Color::gray(0.8, 1));
    // 6 + 3 + 1 + 3 = 13, the length that the phase of 0.25 is a fraction of.
    EXPECT_EQ(pattern.totalDashLength(), 13.0);
    EXPECT_EQ(pattern.propertyListRepresentation(), stored);
    EXPECT_EQ(pattern.immutablePropertyList(), stored);
    EXPECT_EQ(pattern.hashIndex(), 1 + 2 + 4 + 8);
}

TEST(DashPattern, OlderFormsAreKeptInTheCurrentForm)
{
    // The older DashPhase is a percentage of the first dash: 50% of 6 is 3 points, and 3 of the 9
    // points in the pattern give a fraction of 1/3.
    const CLVDashPattern older(
        stringDictionary({{"DashOn", "YES"}, {"DashLength", "6"}, {"DashSpace", "3"}, {"DashPhase", "50"}}));
    EXPECT_EQ(older.countDash(), 2);
    EXPECT_EQ(older.patternDash(), (std::vector<double>{6, 3}));
    EXPECT_DOUBLE_EQ(older.phaseDash(), 0.5 * 6 / 9);
    // The kept dictionary is the converted one, not the one passed in, so what is stored next no
    // longer has the older keys.
    const PlistDictionary kept = older.immutablePropertyList();
    EXPECT_TRUE(kept.contains(u"DashSequence"));
    EXPECT_TRUE(kept.contains(u"DashPhaseFraction"));
    EXPECT_FALSE(kept.contains(u"DashLength"));

    // DashDotOn without a DotLength adds no dot, and the pattern stays a dash and a space.
    const CLVDashPattern dotWithoutLength(stringDictionary({{"DashOn", "YES"}, {"DashDotOn", "YES"}, {"DashLength", "5"}}));
    EXPECT_EQ(dotWithoutLength.countDash(), 2);
    // The older keys come out in drawing order: dash 5, space 2, dot 1, then the independent space
    // 4 after the dot.
    const CLVDashPattern dot(stringDictionary({{"DashOn", "YES"}, {"DashDotOn", "YES"}, {"DashLength", "5"},
                                               {"DashSpace", "2"}, {"DotLength", "1"}, {"IndependentSpace", "YES"},
                                               {"IndependentSpaceLength", "4"}}));
    EXPECT_EQ(dot.countDash(), 4);
    EXPECT_EQ(dot.patternDash(), (std::vector<double>{5, 2, 1, 4}));

    // Dashing on with no lengths comes back in the older form: two zero lengths.
    CLVMutableDashPattern empty;
    empty.setDash(true);
    const CLVDashPattern reread(empty.propertyListRepresentation());
    EXPECT_EQ(reread.patternDash(), (std::vector<double>{0, 0}));
    // Dashing off is written without lengths.
    CLVMutableDashPattern off = dashes({4, 2});
    // The lengths were set before dashing was turned off, but they do not survive writing and
    // reading, hence a count of 0.
    off.setDash(false);
    EXPECT_EQ(CLVDashPattern(off.propertyListRepresentation()).countDash(), 0);
}

TEST(DashPattern, BadLengthsReadAsZero)
{
    // A NaN, a negative number and a nested array each become 0 instead of being dropped. The 3
    // therefore stays in fifth place, and no later length changes between dash and space.
    const PlistDictionary bad =
        withSequence(stringDictionary({{"DashOn", "YES"}}),
                     {PlistValue::string(QStringLiteral("4")), PlistValue::real(std::numeric_limits<double>::quiet_NaN()),
                      PlistValue::string(QStringLiteral("-2")), PlistArray(), PlistValue::integer(3)});
    const CLVDashPattern pattern(bad);
    EXPECT_EQ(pattern.patternDash(), (std::vector<double>{4, 0, 0, 0, 3}));
    // A zero length draws a solid line.
    BezierPath path;
    // The path gets a dash of its own first, so an empty result shows that the call cleared it.
    path.setLineDash({1, 1}, 0);
    pattern.setDashPatternInBezier(path);
    EXPECT_TRUE(path.dashPattern().empty());

    // A sequence longer than any pattern is cut.
    PlistArray longSequence;
    for (int i = 0; i < kDashMaximumCount + 10; ++i)
        longSequence.append(PlistValue::string(QStringLiteral("1")));
    PlistDictionary huge = stringDictionary({{"DashOn", "YES"}});
    huge.insert(QStringLiteral("DashSequence"), longSequence);
    EXPECT_EQ(CLVDashPattern(huge).countDash(), kDashMaximumCount);
}

TEST(DashPattern, DashesOnPaths)
{
    BezierPath path;
    // At this phase the first dash is lengthened by 0.05, from 7 to 7.05; the phase itself stays
    // 0.1 × 12 = 1.2.
    const CLVDashPattern wide(dashes({7, 5}, 0.1)); // phase 1.2 points
    wide.setDashPatternInBezier(path);
    EXPECT_EQ(path.dashPattern(), (std::vector<double>{7.05, 5}));
    EXPECT_DOUBLE_EQ(path.dashPhase(), 1.2);
    const CLVDashPattern close(dashes({7, 5}, 0.01)); // phase 0.12 points: no adjustment
    // The same path is used again, and the plain 7 shows that its dashes are replaced, with
    // nothing left from the earlier adjustment.
    close.setDashPatternInBezier(path);
    EXPECT_EQ(path.dashPattern(), (std::vector<double>{7, 5}));

    const CLVDashPattern continued(dashes({4, 2}, 0.5));
    // The extra argument is a distance in points added to the pattern's own phase of 0.5 × 6 = 3;
    // the sum is wrapped to one pattern length.
    continued.setDashPatternInBezier(path, 8);
    EXPECT_DOUBLE_EQ(path.dashPhase(), 5.0); // (8 mod 6 + 3) mod 6
}

TEST(DashPattern, SvgText)
{
    // The offset is in points, 0.25 × 6 = 1.5. With a phase of 0 the offset is left out, as the
    // next case shows.
    EXPECT_EQ(CLVDashPattern(dashes({4, 2}, 0.25)).svgDashes(), QStringLiteral("stroke-dasharray:4,2;stroke-dashoffset:1.5"));
    EXPECT_EQ(CLVDashPattern(dashes({4, 2})).svgDashes(), QStringLiteral("stroke-dasharray:4,2"));
}

TEST(DashPattern, Comparisons)
{
    // targetMatches is the stricter comparison: a phase of 0.01, a length off by 0.1 or another
    // name is enough to fail it. matchesPattern accepts 4.009 for 4, ignores the name, and
    // compares phases when its flag is true.
    const CLVDashPattern base(dashes({4, 2, 1}));
    EXPECT_TRUE(base.targetMatches(CLVDashPattern(dashes({4, 2, 1}))));
    EXPECT_FALSE(base.targetMatches(CLVDashPattern(dashes({4, 2, 1}, 0.01))));
    EXPECT_FALSE(base.targetMatches(CLVDashPattern(dashes({4, 2, 1.1}))));
    EXPECT_TRUE(base.matchesPattern(CLVDashPattern(dashes({4.009, 2, 1}, 0.5)), false));
    EXPECT_FALSE(base.matchesPattern(CLVDashPattern(dashes({4, 2, 1}, 0.5)), true));
    CLVMutableDashPattern named = dashes({4, 2, 1});
    named.setNameDash(QStringLiteral("Other"));
    EXPECT_FALSE(base.targetMatches(CLVDashPattern(named)));
    EXPECT_TRUE(base.matchesPattern(named, true));
}

TEST(DashPattern, EditingOperations)
{
    CLVMutableDashPattern pattern = dashes({4, 2});
    // The argument is in points. 0.005 is so small that it becomes exactly 0, while 9 wraps to 3
    // of the 6 points, a fraction of 0.5.
    pattern.setPhaseDashWithLength(0.005);
    EXPECT_EQ(pattern.phaseDash(), 0.0);
    pattern.setPhaseDashWithLength(9);
    EXPECT_DOUBLE_EQ(pattern.phaseDash(), 0.5);
    // Starting from 0.5, the result is 1 point of the 6. A sixth has no exact double, so the check
    // allows a tiny difference.
    pattern.setToSpaceFirstPhase();
    EXPECT_NEAR(pattern.phaseDash(), 1.0 / 6, 1e-12);

    class Morph : public MorphMethodScaling {
    public:
        bool scaleLineWidthMorphMethod() const override { return false; }
        bool scaleDashesMorphMethod() const override { return true; }
        // The two factors differ so that the result tells which is used: 4 and 2 become 8 and 4,
        // so dashes follow the width factor of 2, not the height's 5.
        Size scaleFactorMorphMethod() const override { return {2, 5}; }
    };
    // This copy is made before the morph and must keep 4 and 2, so editing the mutable pattern may
    // not reach copies taken from it.
    const CLVDashPattern before(pattern);
    EXPECT_TRUE(pattern.applyMorphMethod(Morph()));
    EXPECT_EQ(pattern.patternDash(), (std::vector<double>{8, 4}));
    EXPECT_EQ(before.patternDash(), (std::vector<double>{4, 2}));

    BezierPath path;
    // The path's phase is 2 points of a 3 + 1 pattern, so it loads as 2 / 4 = 0.5.
    path.setLineDash({3, 1}, 2);
    pattern.loadDashPatternFromBezier(path);
    EXPECT_EQ(pattern.countDash(), 2);
    EXPECT_DOUBLE_EQ(pattern.phaseDash(), 0.5);
}
