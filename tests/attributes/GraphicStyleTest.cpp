/*
 * Checks how a graphic style is read from a property list dictionary, written back, compared,
 * edited, applied to paths and kept as the default for new graphics. Most tests set fields on a
 * mutable style, build an immutable one from it or from its dictionary, and compare fields or
 * dictionaries. The immutable form carries a dictionary and is the one targetMatches has to be
 * asked on, so mutable styles are converted before they are compared. The default for new graphics
 * is shared by the whole process, so the tests that use it first clear both the kept style and the
 * stored key.
 */
#include "AttributeFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorChangeRecord.h"
#include "attributes/ColorPropertyList.h"
#include "attributes/MorphMethodScaling.h"
#include "platform/UserDefaults.h"
#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

using namespace velloran;
using velloran::test::archivedCMYKColor;
using velloran::test::archivedGrayColor;
using velloran::test::fixtureAttribute;
using velloran::test::stringDictionary;

namespace {

// Gives fixed answers to the morph questions, with line width and dash scaling switched
// independently, so a test can tell which of the two flags an operation obeys.
class FakeMorph : public MorphMethodScaling {
public:
    FakeMorph(bool widths, bool dashes, double factor) : widths_(widths), dashes_(dashes), factor_(factor) {}
    bool scaleLineWidthMorphMethod() const override { return widths_; }
    bool scaleDashesMorphMethod() const override { return dashes_; }
    // The components differ: factor 3 gives {3, 9}. A width of 2 that becomes 6 was therefore
    // scaled by the first component, since the second would give 18.
    Size scaleFactorMorphMethod() const override { return {factor_, factor_ * 3}; }

private:
    bool widths_;
    bool dashes_;
    double factor_;
};

// Returns by value, so assigning a fresh result to a style undoes all earlier changes and leaves
// one difference to test at a time.
CLVMutableGraphicStyle lineStyle()
{
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    style.setDrawsFill(false);
    return style;
}

} // namespace

TEST(GraphicStyle, FactoryValuesAndTheirDictionary)
{
    // The reference binds to the shared object and not to a copy, so it relies on the default
    // staying alive after this statement.
    const CLVGraphicStyle &style = *CLVGraphicStyle::sharedDefaultDefault();
    EXPECT_TRUE(style.drawsLine());
    EXPECT_FALSE(style.drawsFill());
    EXPECT_EQ(style.lineWidth(), 1.0);
    EXPECT_EQ(style.miterLimit(), 10.0);
    EXPECT_EQ(style.lineCapStyle(), LineCap::Square);
    EXPECT_EQ(style.lineJoinStyle(), LineJoin::Miter);
    EXPECT_EQ(style.clvWindingRule(), WindingRule::NonZero);
    EXPECT_EQ(style.strokePosition(), StrokePosition::Front);
    EXPECT_EQ(style.fillColor(), CLVGraphicStyle::defaultFillColor());
    // The index follows the settings: this style gives 8, while the one at the end of
    // ArchiveStoreEquality, with the fill on, the line off and a butt cap, gives 15.
    EXPECT_EQ(style.hashIndex(), 8);

    // Flags, measures and names are all expected as text, with whole numbers written without
    // decimals. The dictionaries are compared whole, so an extra key fails the test as surely as a
    // missing one.
    PlistDictionary expected = stringDictionary({{"DrawsFill", "NO"}, {"DrawsLine", "YES"}, {"MiterLimit", "10"},
                                                 {"LineWidth", "1"}, {"LineCapStyle", "Square"},
                                                 {"LineJoinStyle", "Miter"}, {"WindingRule", "Non-Zero"},
                                                 {"StrokePosition", "Front"}});
    // The line's colour is the only one expected, because the colour of a fill that is not drawn
    // gets no key.
    expected.insert(QStringLiteral("LineRGB"), *propertyListFromColor(Color::srgb(0, 0, 0, 1)));
    EXPECT_EQ(style.propertyListRepresentation(), expected);
    EXPECT_EQ(style.immutablePropertyList(), expected);

    // An empty dictionary reads as the factory values, and is what the style keeps.
    const CLVGraphicStyle empty{PlistDictionary()};
    EXPECT_TRUE(empty.targetMatches(style));
    EXPECT_EQ(empty.lineColor(), CLVGraphicStyle::defaultLineColor());
}

TEST(GraphicStyle, StoredDictionaryRoundTrip)
{
    const PlistDictionary stored = fixtureAttribute("GraphicStyle");
    // An empty dictionary reads as the factory values, so going on without the fixture would
    // report a row of misread fields instead of the missing data.
    ASSERT_FALSE(stored.isEmpty());
    const CLVGraphicStyle style(stored);
    // The flag, measures and names checked here all differ from the factory values, so a key that
    // was skipped on reading shows up as a wrong field.
    EXPECT_TRUE(style.drawsFill());
    EXPECT_EQ(style.lineWidth(), 2.25);
    EXPECT_EQ(style.miterLimit(), 4.5);
    EXPECT_EQ(style.lineCapStyle(), LineCap::Round);
    EXPECT_EQ(style.lineJoinStyle(), LineJoin::Bevel);
    EXPECT_EQ(style.clvWindingRule(), WindingRule::EvenOdd);
    EXPECT_EQ(style.strokePosition(), StrokePosition::Back);
    EXPECT_EQ(style.lineColor(), Color::cmyk(0.1, 0, 1, 0.2, 0.5));
    // The dictionary must survive three ways: written again from the fields, kept from
    // construction, and carried over into a copy of the style.
    EXPECT_EQ(style.propertyListRepresentation(), stored);
    EXPECT_EQ(style.immutablePropertyList(), stored);
    EXPECT_EQ(CLVGraphicStyle(style).immutablePropertyList(), stored);
}

TEST(GraphicStyle, NamesAndTheirFallbacks)
{
    // An unknown name does not always give the factory value: "Flat" reads as Butt and Bevel,
    // although the factory style has Square and Miter. The flag test is case-sensitive, so "yes"
    // turns the line off even though the factory style draws it.
    const CLVGraphicStyle odd(stringDictionary({{"LineCapStyle", "Flat"}, {"LineJoinStyle", "Flat"},
                                                {"StrokePosition", "Middle"}, {"WindingRule", "Odd"},
                                                {"DrawsLine", "yes"}}));
    EXPECT_EQ(odd.lineCapStyle(), LineCap::Butt);
    EXPECT_EQ(odd.lineJoinStyle(), LineJoin::Bevel);
    EXPECT_EQ(odd.strokePosition(), StrokePosition::Front);
    EXPECT_EQ(odd.clvWindingRule(), WindingRule::NonZero);
    EXPECT_FALSE(odd.drawsLine());

    // A code outside its table writes no key and reads back as the factory value.
    CLVMutableGraphicStyle style;
    style.setLineCapStyle(static_cast<LineCap>(7));
    const PlistDictionary written = style.propertyListRepresentation();
    EXPECT_FALSE(written.contains(u"LineCapStyle"));
    // The missing key gives Square, where an unknown name under the same key would give Butt.
    // Leaving the key out is what brings the factory cap back.
    EXPECT_EQ(CLVGraphicStyle(written).lineCapStyle(), LineCap::Square);
    // The null string is how the name table reports a code it does not hold.
    EXPECT_TRUE(lineCapName(static_cast<LineCap>(7), false).isNull());
}

TEST(GraphicStyle, BadValuesKeepTheFactoryValues)
{
    // Each entry is bad in its own way: a negative measure, a measure that is not a number, and
    // values of the wrong kind for a name, a colour or a flag. One bad entry must not disturb the
    // reading of the others.
    PlistDictionary bad = stringDictionary({{"LineWidth", "-3"}});
    bad.insert(QStringLiteral("MiterLimit"), PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
    bad.insert(QStringLiteral("LineCapStyle"), PlistValue::integer(1));
    bad.insert(QStringLiteral("FillRGB"), PlistValue::string(QStringLiteral("not a colour")));
    bad.insert(QStringLiteral("LineRGB"), PlistArray());
    // Flags are stored as the text YES or NO, so even a true boolean leaves the fill off.
    bad.insert(QStringLiteral("DrawsFill"), PlistValue::boolean(true));
    const CLVGraphicStyle style(bad);
    EXPECT_EQ(style.lineWidth(), 1.0);
    EXPECT_EQ(style.miterLimit(), 10.0);
    EXPECT_EQ(style.lineCapStyle(), LineCap::Square);
    EXPECT_EQ(style.fillColor(), CLVGraphicStyle::defaultFillColor());
    EXPECT_EQ(style.lineColor(), CLVGraphicStyle::defaultLineColor());
    EXPECT_FALSE(style.drawsFill());

    // Infinity needs a dictionary of its own, because the one above already uses the "LineWidth"
    // key for -3.
    PlistDictionary infinite;
    infinite.insert(QStringLiteral("LineWidth"), PlistValue::real(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(CLVGraphicStyle(infinite).lineWidth(), 1.0);
    // Text that is no number reads 0, as stored files expect.
    EXPECT_EQ(CLVGraphicStyle(stringDictionary({{"LineWidth", "wide"}})).lineWidth(), 0.0);
}

// Older files archived the colours as typedstream bytes under "FillColor" and "LineColor"; they
// win over the colour dictionaries, and bytes that hold no colour keep the defaults.
TEST(GraphicStyle, OlderArchivedColours)
{
    PlistDictionary older = stringDictionary({{"DrawsFill", "YES"}});
    // The components are archived as floats. Values such as 0.5, 0.25 and 0.125 are exact in
    // binary, so they can be compared for equality after widening to double.
    older.insert(QStringLiteral("FillColor"), PlistValue::data(archivedCMYKColor(0.5f, 0.25f, 0, 0.125f, 1)));
    older.insert(QStringLiteral("LineColor"), PlistValue::data(archivedGrayColor(0.75f, 0.5f)));
    // This red competes with the archived CMYK fill and has to lose. The line has no such rival,
    // so its grey shows that the archived form is also read alone.
    older.insert(QStringLiteral("FillRGB"), *propertyListFromColor(Color::srgb(1, 0, 0)));
    const CLVGraphicStyle style(older);
    EXPECT_EQ(style.fillColor(), Color::cmyk(0.5, 0.25, 0, 0.125, 1));
    EXPECT_EQ(style.lineColor(), Color::gray(0.75, 0.5));

    // The fake header alone is no colour: the fill takes its default colour, the line its own.
    PlistDictionary fake;
    fake.insert(QStringLiteral("FillColor"), PlistValue::data("\x04\x0bstreamtyped"));
    fake.insert(QStringLiteral("LineColor"), PlistValue::data("\x04\x0bstreamtyped"));
    EXPECT_EQ(CLVGraphicStyle(fake).fillColor(), CLVGraphicStyle::defaultFillColor());
    EXPECT_EQ(CLVGraphicStyle(fake).lineColor(), CLVGraphicStyle::defaultLineColor());
}

TEST(GraphicStyle, ArchiveStoreEquality)
{
    CLVMutableGraphicStyle a = lineStyle();
    CLVMutableGraphicStyle b = lineStyle();
    // Both sides are turned into immutable styles first, because a mutable style on the left never
    // matches an immutable one, as the end of this test shows.
    const auto matches = [](const CLVGraphicStyle &x, const CLVGraphicStyle &y) {
        return CLVGraphicStyle(x).targetMatches(CLVGraphicStyle(y));
    };
    // Measures match within a tolerance. For the width, a difference of 0.0009 passes and 0.002
    // does not; for the miter limit below, 0.049 passes and 0.06 does not.
    b.setLineWidth(1.0009);
    EXPECT_TRUE(matches(a, b));
    b.setLineWidth(1.002);
    EXPECT_FALSE(matches(a, b));
    b = lineStyle();
    b.setMiterLimit(10.049);
    EXPECT_TRUE(matches(a, b));
    b.setMiterLimit(10.06);
    EXPECT_FALSE(matches(a, b));

    // The stroke position is written whatever is drawn, and so it counts.
    b = lineStyle();
    b.setStrokePosition(StrokePosition::Back);
    EXPECT_FALSE(matches(a, b));

    // A style that draws nothing still writes its line's settings, which come back when its line
    // is turned on: each differs from the same style without it.
    a.setDrawsFill(false);
    a.setDrawsLine(false);
    // The lambda reads a by reference, so a must already have its fill and line turned off.
    // Matching is asked in both directions, since a one-sided comparison could miss a difference.
    const auto undrawnDiffers = [&](const std::function<void(CLVMutableGraphicStyle &)> &change) {
        CLVMutableGraphicStyle other = a;
        change(other);
        return !matches(a, other) && !matches(other, a);
    };
    EXPECT_TRUE(undrawnDiffers([](CLVMutableGraphicStyle &s) { s.setLineWidth(0); }));
    EXPECT_TRUE(undrawnDiffers([](CLVMutableGraphicStyle &s) { s.setMiterLimit(2); }));
    EXPECT_TRUE(undrawnDiffers([](CLVMutableGraphicStyle &s) { s.setLineCapStyle(LineCap::Round); }));
    EXPECT_TRUE(undrawnDiffers([](CLVMutableGraphicStyle &s) { s.setLineJoinStyle(LineJoin::Bevel); }));
    EXPECT_TRUE(undrawnDiffers([](CLVMutableGraphicStyle &s) { s.setAlwaysAcceptLineStyle(true); }));
    // Its line colour is not written, and so it does not count.
    b = a;
    b.setLineColor(Color::srgb(1, 0, 0));
    EXPECT_TRUE(matches(a, b));

    // An immutable style may match a mutable one, not the reverse.
    const CLVGraphicStyle immutable(a);
    // The two styles differ only in the line colour, which was just shown not to count. The
    // refusal on the next line therefore comes from the mutable type on the left, not from the
    // values.
    EXPECT_TRUE(immutable.targetMatches(b));
    EXPECT_FALSE(b.targetMatches(immutable));

    CLVMutableGraphicStyle full;
    full.setDrawsFill(true);
    full.setDrawsLine(false);
    full.setLineCapStyle(LineCap::Butt);
    EXPECT_EQ(full.hashIndex(), 15);
}

TEST(GraphicStyle, MutableCopiesLeaveTheOriginal)
{
    const auto original = CLVGraphicStyle::sharedDefaultDefault();
    CLVMutableGraphicStyle edit(*original);
    edit.setLineWidth(5);
    edit.setFillColor(Color::srgb(1, 0, 0));
    EXPECT_EQ(original->lineWidth(), 1.0);
    EXPECT_EQ(original->fillColor(), CLVGraphicStyle::defaultFillColor());
    // The original's dictionary would no longer describe the edited fields, so the mutable copy
    // holds none. Building an immutable style from it writes a new one.
    EXPECT_FALSE(edit.hasImmutablePropertyList());
    const CLVGraphicStyle result(edit);
    EXPECT_EQ(result.lineWidth(), 5.0);
    // The kept dictionary must equal one written from the edited fields. A dictionary carried over
    // from the original would still say width 1.
    EXPECT_EQ(result.immutablePropertyList(), edit.propertyListRepresentation());
}

TEST(GraphicStyle, LoadingInPlace)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(1, 0, 0));
    style.setLineColor(Color::srgb(0, 1, 0));
    style.setLineWidth(3);
    // Loading over existing values is not the same as constructing: keys that are absent leave the
    // fill flag, the width and the line colour alone, but the fill colour goes back to its
    // default.
    style.loadPropertyListRepresentation(stringDictionary({{"DrawsLine", "NO"}}));
    EXPECT_EQ(style.fillColor(), CLVGraphicStyle::defaultFillColor());
    EXPECT_EQ(style.lineColor(), Color::srgb(0, 1, 0));
    EXPECT_FALSE(style.drawsLine());
    EXPECT_TRUE(style.drawsFill());
    EXPECT_EQ(style.lineWidth(), 3.0);
}

TEST(GraphicStyle, OperationsOnPathsAndColours)
{
    CLVMutableGraphicStyle style;
    // A style width of 0 takes the width passed as the second argument, so the path gets 0.5. The
    // later width of 2 reaches the path unchanged.
    style.setLineWidth(0);
    style.setLineJoinStyle(LineJoin::Round);
    BezierPath path;
    style.applyStyleToBezier(path, 0.5);
    EXPECT_EQ(path.lineWidth(), 0.5);
    EXPECT_EQ(path.lineJoinStyle(), LineJoin::Round);
    EXPECT_EQ(path.lineCapStyle(), LineCap::Square);
    style.setLineWidth(2);
    style.applyStyleToBezier(path, 0.5);
    EXPECT_EQ(path.lineWidth(), 2.0);

    // Only the line width flag matters here: with dash scaling alone the call reports no change.
    // It must also leave the width at 2, or the next call would not arrive at 2 x 3 = 6.
    EXPECT_FALSE(style.applyMorphMethod(FakeMorph(false, true, 3)));
    EXPECT_TRUE(style.applyMorphMethod(FakeMorph(true, false, 3)));
    EXPECT_EQ(style.lineWidth(), 6.0);

    // An opaque colour faded by 0.05 would have an alpha of 0.05. The result stops at 0.1, so the
    // fade does not make a colour vanish.
    style.fadeColorsWithFraction(0.05);
    EXPECT_EQ(style.fillColor()->alpha, 0.1);
    EXPECT_EQ(style.lineColor()->alpha, 0.1);

    // With the fill drawn, its CMYK colour counts next to the sRGB line colour, which makes the
    // style's space Various.
    style.setDrawsFill(true);
    style.setFillColor(Color::cmyk(0, 0, 0, 1));
    EXPECT_EQ(style.clvSupportedColorSpace(), CLVSupportedColorSpace::Various);
    const auto mapped = style.mapToColorSpace(CLVSupportedColorSpace::CMYK);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
    // A null result means that there was nothing to convert, so a caller must keep using the style
    // it has.
    EXPECT_EQ(mapped->mapToColorSpace(CLVSupportedColorSpace::CMYK), nullptr);
}

TEST(GraphicStyle, UserDefaultForNewGraphics)
{
    // Clearing the kept style forces the next request to look at the stored settings. Removing the
    // stored key as well makes that request fall back to the factory style.
    setUserDefault<CLVGraphicStyle>(nullptr);
    UserDefaults::standard().removeValue(QString::fromLatin1(kGraphicStyleDefaultsKey));
    // Shared pointers are compared here, so this asks for the very same object and not just for
    // equal values.
    EXPECT_EQ(userDefaultGraphicStyle(), CLVGraphicStyle::sharedDefaultDefault());

    // The request above may have left the factory style in place, and the newly stored width of 4
    // would then not be read.
    setUserDefault<CLVGraphicStyle>(nullptr);
    UserDefaults::standard().setValue(QString::fromLatin1(kGraphicStyleDefaultsKey),
                                      stringDictionary({{"LineWidth", "4"}}));
    const auto stored = userDefaultGraphicStyle();
    EXPECT_EQ(stored->lineWidth(), 4.0);
    EXPECT_EQ(userDefaultGraphicStyle(), stored); // kept, not read again
    // The stored key and the kept style outlive this test, and later tests would otherwise start
    // with a width of 4.
    UserDefaults::standard().removeValue(QString::fromLatin1(kGraphicStyleDefaultsKey));
    setUserDefault<CLVGraphicStyle>(nullptr);

    PlistDictionary off;
    // Starting from an empty dictionary shows that both flags are written outright, not just
    // changed where they exist.
    setNoFillNoLine(off);
    EXPECT_EQ(off, stringDictionary({{"DrawsFill", "NO"}, {"DrawsLine", "NO"}}));
}

TEST(GraphicStyle, NumberFormsAndPopupNames)
{
    CLVMutableGraphicStyle style;
    // Flags come out as integers and measures as reals. The setters are less strict: the miter
    // limit below is given as the integer 4 and read as 4.0.
    EXPECT_EQ(style.drawsFillNumber(), PlistValue::integer(0));
    EXPECT_EQ(style.drawsLineNumber(), PlistValue::integer(1));
    EXPECT_EQ(style.lineWidthNumber(), PlistValue::real(1));
    EXPECT_EQ(style.miterLimitNumber(), PlistValue::real(10));

    style.setDrawsFillWithNumber(PlistValue::integer(1));
    style.setDrawsLineWithNumber(PlistValue::integer(0));
    style.setLineWidthWithNumber(PlistValue::real(2.5));
    style.setMiterLimitWithNumber(PlistValue::integer(4));
    EXPECT_TRUE(style.drawsFill());
    EXPECT_FALSE(style.drawsLine());
    EXPECT_EQ(style.lineWidthNumber(), PlistValue::real(2.5));
    EXPECT_EQ(style.miterLimit(), 4.0);
    // Numbers a pen cannot take change nothing.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0}) {
        style.setLineWidthWithNumber(PlistValue::real(bad));
        style.setMiterLimitWithNumber(PlistValue::real(bad));
    }
    EXPECT_EQ(style.lineWidth(), 2.5);
    EXPECT_EQ(style.miterLimit(), 4.0);

    // Lists are compared in order, so a change in the sequence of names fails here too.
    EXPECT_EQ(CLVGraphicStyle::lineCapNameStrings(), QStringList({"Butt", "Square", "Round"}));
    EXPECT_EQ(CLVGraphicStyle::lineJoinNameStrings(), QStringList({"Miter", "Round", "Bevel"}));
    EXPECT_EQ(CLVGraphicStyle::windingRuleNameStrings(), QStringList({"Non-Zero", "Even-Odd"}));
    EXPECT_EQ(CLVGraphicStyle::strokePositionNameStrings(), QStringList({"Front", "Back"}));
    // Every pop-up name sets the code it names.
    for (const QString &name : CLVGraphicStyle::lineCapNameStrings()) {
        style.setLineCapStyleWithName(name);
        EXPECT_EQ(style.lineCapStyleName(), name);
    }
    style.setWindingRuleWithName(QStringLiteral("Even-Odd"));
    EXPECT_EQ(style.clvWindingRule(), WindingRule::EvenOdd);
    EXPECT_EQ(style.windingRuleName(), style.clvWindingRuleName());
}

TEST(GraphicStyle, OpacityChangeKeepsEachGraphicsOwnColour)
{
    // The palette turns a red fill half transparent while red, green and blue graphics are
    // selected: each keeps its hue and only its opacity changes.
    CLVMutableGraphicStyle lead;
    lead.setFillColor(Color::srgb(1, 0, 0));
    // The record is made from the colours before and after the change. Only the opacity differs
    // between them, so applying it must not carry the red over.
    const auto record = colorChangeDictionary(lead.fillColor(), Color::srgb(1, 0, 0, 0.5));
    ASSERT_TRUE(record);
    for (const Color &own : {Color::srgb(1, 0, 0), Color::srgb(0, 1, 0), Color::srgb(0, 0, 1)}) {
        CLVMutableGraphicStyle style;
        style.setFillColor(own);
        style.setLineColor(own);
        // For the green graphic, (0, 1, 0) becomes (0, 1, 0) at 0.5. Assigning the palette's new
        // colour outright would have turned it red.
        style.setFillColorComponentCheck(*record);
        EXPECT_EQ(style.fillColor(), own.withAlpha(0.5));
        style.setLineColorComponentCheck(*record);
        EXPECT_EQ(style.lineColor(), own.withAlpha(0.5));
    }
    EXPECT_EQ(lead.fillColorComponentCheck(), propertyListFromColor(Color::srgb(1, 0, 0)));
    // A style may have no line colour at all, and then there is no dictionary to return.
    lead.setLineColor(std::nullopt);
    EXPECT_FALSE(lead.lineColorComponentCheck());
}

TEST(GraphicStyle, WorkersReadStylesWhileTheDefaultIsReplaced)
{
    // Loading threads ask for the default for new graphics and read shared styles while the
    // palette replaces the default on the main thread.
    setUserDefault<CLVGraphicStyle>(nullptr);
    // With no stored key the starting default is the factory style of width 1, which lies in the
    // range the workers accept. The call below gets it in place before the threads start.
    UserDefaults::standard().removeValue(QString::fromLatin1(kGraphicStyleDefaultsKey));
    (void)userDefaultGraphicStyle();

    constexpr int kReplacements = 400;
    std::atomic<bool> done = false;
    // Workers count what they find, and the main thread checks the total once they have been
    // joined.
    std::atomic<int> badReads = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            while (!done.load()) {
                // The shared pointer keeps this style alive for the whole pass, even if the main
                // thread replaces the default meanwhile.
                const auto style = userDefaultGraphicStyle();
                const double width = style->lineWidth();
                // Every width published is a whole number from 1 to 400, so anything else means
                // that a style was seen half built or altered.
                const bool whole = width == std::floor(width) && width >= 1 && width <= kReplacements;
                if (!whole || style->immutablePropertyList().isEmpty() ||
                    style->clvSupportedColorSpace() != CLVSupportedColorSpace::SRGB)
                    ++badReads;
                // Doubling the width of a copy must not reach the shared style. If it did, any
                // width above 200 would leave the accepted range.
                CLVMutableGraphicStyle copy(*style);
                copy.setLineWidth(width * 2);
            }
        });
    }
    for (int i = 1; i <= kReplacements; ++i) {
        CLVMutableGraphicStyle style;
        style.setLineWidth(i);
        // Each replacement is a new immutable object. The style that workers are reading is not
        // edited.
        setUserDefault<CLVGraphicStyle>(std::make_shared<const CLVGraphicStyle>(style));
    }
    // The workers loop until they see this flag, so it has to be set before the joins or they
    // would wait forever.
    done = true;
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(badReads.load(), 0);
    EXPECT_EQ(userDefaultGraphicStyle()->lineWidth(), double(kReplacements));
    setUserDefault<CLVGraphicStyle>(nullptr);
}
