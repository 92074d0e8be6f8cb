/*
 * Checks gradient fills as values, without drawing them: how a fraction along the gradient becomes
 * a colour, how a fill changes from one kind to another, and what survives being written to a
 * property list and read back. A test typically starts from a CLVMutableGradientFill, changes it
 * through its setters and reads the result; the read-only CLVGradientFill is built from a shading
 * function, a dictionary or a copy of a mutable fill. The values live in one object, so later
 * steps in a test work on what earlier steps left there and their order matters. Transitions are
 * fractions from 0 to 1, while start, finish and radius values are percentages.
 */
#include "AttributeFixture.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVPDFSampledFunction.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;
using velloran::test::stringDictionary;

namespace {

// Sets the kind and nothing else, so a test that reads another value without setting it depends on
// the class's defaults. ModulateFraction does so for the start and finish values in its first
// checks.
CLVMutableGradientFill vertical()
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(GradientFillType::Vertical);
    return fill;
}

// A shading function whose every output runs linearly from `from` to `to` over 0-1: a
// sampled function of two samples.
std::shared_ptr<const CLVPDFFunction> linearShading(int outputs, double from, double to)
{
    auto function = std::make_shared<CLVPDFSampledFunction>();
    function->setNumberInputValues(1);
    function->setNumberOutputValues(outputs);
    function->setDomainData({0, 1});
    std::vector<double> range;
    // The table holds all outputs of the sample at 0, then all outputs of the sample at 1. It
    // starts out filled with `from`, and the loop overwrites the second half: three outputs from 0
    // to 1 give 0, 0, 0, 1, 1, 1.
    std::vector<double> table(std::size_t(2 * outputs), from);
    for (int j = 0; j < outputs; ++j) {
        // The range needs one low-high pair per output, so it grows with `outputs`, while the
        // domain has a single pair for the single input.
        range.insert(range.end(), {0, 1});
        table[std::size_t(outputs + j)] = to;
    }
    function->setRangeData(range);
    function->setSizeData({2});
    function->setBitsPerSample(8);
    function->setDataTable(table);
    // Validity is declared by hand once the data is in place; nothing in this helper works it out
    // from the tables.
    function->setValidPDFFunction(true);
    return function;
}

} // namespace

TEST(GradientColor, ModulateFraction)
{
    CLVMutableGradientFill fill = vertical();
    // Input outside 0-1 is clamped first: -3 gives 0 and 7 gives 1. With the default start and
    // finish, a fraction inside the range passes through unchanged.
    EXPECT_EQ(fill.modulateFraction(-3), 0.0);
    EXPECT_EQ(fill.modulateFraction(7), 1.0);
    EXPECT_EQ(fill.modulateFraction(0.3), 0.3);
    struct Range {
        double start, finish, x, expected;
    };
    // Start and finish are percentages, and x moves linearly between them: 20 and 60 at x = 0.5
    // give 0.4. A reversed pair is put in order first, so 60 and 20 still give 0.2 at x = 0.
    // Results outside 0-1 are brought back inside: -50 and 150 reach -0.5 at x = 0 and 1.5 at x =
    // 1, and both come out as 0.5, while exactly 1 at x = 0.75 stays 1.
    const Range ranges[] = {
        {20, 60, 0, 0.2}, {20, 60, 1, 0.6}, {20, 60, 0.5, 0.4},   {60, 20, 0, 0.2},
        {60, 20, 1, 0.6}, {-50, 150, 0, 0.5}, {-50, 150, 1, 0.5}, {-50, 150, 0.75, 1},
    };
    for (const Range &r : ranges) {
        fill.setStartGradient(r.start);
        fill.setFinishGradient(r.finish);
        EXPECT_NEAR(fill.modulateFraction(r.x), r.expected, 1e-12) << r.start << " " << r.finish << " " << r.x;
    }
}

TEST(GradientColor, ConvergenceValues)
{
    // Expected values at t = 0.5. The power curves give 0.5 squared, cubed and to the fourth.
    // Exponential equals (e^0.5 - 1) / (e - 1), about 0.3775, and SineSquare equals the squared
    // sine of 22.5 degrees, about 0.1464. A code outside the named ones gives the same result as
    // Linear.
    const std::pair<GradientConvergence, double> cases[] = {
        {GradientConvergence::Linear, 0.5},
        {GradientConvergence::Quadratic, 0.25},
        {GradientConvergence::Cubic, 0.125},
        {GradientConvergence::Quartic, 0.0625},
        {GradientConvergence::Exponential, 0.3775406687981455},
        {GradientConvergence::Cosine, 0.5},
        {GradientConvergence::Sine, 0},
        {GradientConvergence::SineSquare, 0.14644660940672627},
        {static_cast<GradientConvergence>(42), 0.5},
    };
    CLVMutableGradientFill fill = vertical();
    for (const auto &[code, expected] : cases) {
        fill.setGradientConvergence(code);
        EXPECT_NEAR(fill.applyGradientConvergence(0.5), expected, 1e-12) << static_cast<int>(code);
    }
    // The Sine curve does not run from 0 to 1: it is 0.5 at both ends and falls to 0 in the
    // middle, as the table above shows. Code that expects a convergence to keep the end points
    // fixed would be wrong for it.
    fill.setGradientConvergence(GradientConvergence::Sine);
    EXPECT_NEAR(fill.applyGradientConvergence(0), 0.5, 1e-12);
    EXPECT_NEAR(fill.applyGradientConvergence(1), 0.5, 1e-12);
}

TEST(GradientColor, ColorForPercent)
{
    CLVMutableGradientFill fill = vertical();
    // The end colours are slightly off black and white so that a stored colour can be told from a
    // blended one: a blend at 0.01 would give 0.001 + 0.01 * 0.998 = 0.01098, not 0.001.
    fill.setStartGradientColor(Color::gray(0.001, 1));
    fill.setEndGradientColor(Color::gray(0.999, 1));
    // Near the ends the stored colours come back unblended.
    EXPECT_EQ(fill.colorForPercent(0.01), Color::gray(0.001, 1));
    EXPECT_EQ(fill.colorForPercent(0.99), Color::gray(0.999, 1));
    EXPECT_NEAR(fill.colorForPercent(0.5)->components[0], 0.5, 1e-12);

    fill.setStartGradientColor(Color::gray(0, 1));
    fill.setEndGradientColor(Color::gray(1, 1));
    const Color red = Color::gray(0.4, 1);
    // The stop is a grey of 0.4 at 0.5. A fraction is rescaled within its own segment before
    // blending: 0.25 is halfway from 0 to 0.4, giving 0.2, and 0.75 is halfway from 0.4 to 1,
    // giving 0.7.
    fill.setIntermediateColors({red});
    fill.setIntermediateTransitions({0.5});
    EXPECT_NEAR(fill.colorForPercent(0.25)->components[0], 0.2, 1e-12);
    EXPECT_NEAR(fill.colorForPercent(0.75)->components[0], 0.7, 1e-12);

    // Two stops at one place: t on it takes the first with the start, past it the second with
    // the end.
    fill.setIntermediateColors({Color::gray(0.2, 1), Color::gray(0.8, 1)});
    fill.setIntermediateTransitions({0.5, 0.5});
    EXPECT_NEAR(fill.colorForPercent(0.5)->components[0], 0.2, 1e-12);
    // 0.6 lies 0.1 into the remaining 0.5, which is 0.2 of the segment, so the result is 0.8 + 0.2
    // * (1 - 0.8) = 0.84.
    EXPECT_NEAR(fill.colorForPercent(0.6)->components[0], 0.8 + 0.2 * 0.2, 1e-12);

    // Fewer transitions than colours: a plain start-to-end run.
    fill.setIntermediateColors({Color::gray(0.9, 1), Color::gray(0.9, 1), Color::gray(0.9, 1)});
    // Two transitions cannot place three colours, so all the stops are ignored, not just the
    // unpaired one. Had the first two been used, 0.5 would give 0.9.
    fill.setIntermediateTransitions({0.3, 0.6});
    EXPECT_NEAR(fill.colorForPercent(0.5)->components[0], 0.5, 1e-12);
}

TEST(GradientColor, ShadingFunctionFills)
{
    const auto shading = linearShading(3, 0, 1);
    // The start and end colours are not passed in; they come from the function at 0 and at 1. The
    // 10 and 90 are the start and finish percentages. They do not bend colorForPercent, which
    // would otherwise see 0.1 + 0.25 * 0.8 = 0.3 for the fraction 0.25 below.
    const CLVGradientFill fill(GradientFillType::Shade, shading, ColorModel::RGB, 10, 90);
    EXPECT_EQ(fill.startGradientColor(), Color::srgb(0, 0, 0, 1));
    EXPECT_EQ(fill.endGradientColor(), Color::srgb(1, 1, 1, 1));
    EXPECT_EQ(fill.startGradient(), 10.0);
    // The function is evaluated at the fraction itself.
    EXPECT_EQ(fill.colorForPercent(0.25), Color::srgb(0.25, 0.25, 0.25, 1));
    // A function whose outputs do not fill the colour space is no shading this fill can use.
    const CLVGradientFill mismatched(GradientFillType::Shade, linearShading(2, 0, 1), std::nullopt, 0, 1);
    // The mismatched function is dropped rather than kept unused, and the start colour is then an
    // opaque grey of 0.
    EXPECT_FALSE(mismatched.pdfFunction());
    EXPECT_EQ(mismatched.startGradientColor(), Color::gray(0, 1));
    CLVMutableGradientFill fourInGrey(fill);
    // The setter is given no colour model, unlike the constructor. With four outputs the colour
    // read at 0.5 is an opaque grey of 1, not the 0.5 that the function gives for its outputs.
    fourInGrey.setPdfShading(linearShading(4, 0, 1));
    EXPECT_EQ(fourInGrey.colorForPercent(0.5), Color::gray(1, 1));
}

TEST(GradientColor, FlipColors)
{
    CLVMutableGradientFill fill = vertical();
    const Color a = Color::srgb(1, 0, 0);
    const Color b = Color::srgb(0, 0, 1);
    fill.setStartGradientColor(Color::gray(0.1));
    fill.setEndGradientColor(Color::gray(0.9));
    fill.setIntermediateColors({a, b});
    // Flipping reverses both lists and replaces each transition t by 1 - t: 0.2 and 0.7 become 0.3
    // and 0.8. Reversing the order as well keeps the transitions ascending and paired with their
    // colours.
    fill.setIntermediateTransitions({0.2, 0.7});
    fill.flipColors();
    EXPECT_EQ(fill.startGradientColor(), Color::gray(0.9));
    EXPECT_EQ(fill.endGradientColor(), Color::gray(0.1));
    EXPECT_EQ(fill.intermediateColors(), (std::vector<Color>{b, a}));
    // An assertion rather than an expectation, because the next lines index the vector and a
    // shorter one would be read past its end.
    ASSERT_EQ(fill.intermediateTransitions().size(), 2u);
    EXPECT_NEAR(fill.intermediateTransitions()[0], 0.3, 1e-12);
    EXPECT_NEAR(fill.intermediateTransitions()[1], 0.8, 1e-12);
}

TEST(GradientColor, FlipColorsTurnsTheShadingFunction)
{
    // One output and no colour model give a grey fill, so the colours below have a single
    // component to compare.
    const CLVGradientFill shaded(GradientFillType::Shade, linearShading(1, 0.2, 0.6), std::nullopt, 0, 1);
    // The flip is done on a copy so that the last check can show the source fill is untouched,
    // even though both were built from the same function.
    CLVMutableGradientFill fill(shaded);
    fill.flipColors();
    EXPECT_EQ(fill.startGradientColor(), Color::gray(0.6, 1));
    // The bands follow the colours: the function now runs from 0.6 down to 0.2.
    const std::optional<Color> nearStart = fill.colorForPercent(0.25);
    ASSERT_TRUE(nearStart);
    // The turned function gives 0.6 - 0.25 * 0.4 = 0.5, while the unflipped fill still gives 0.2 +
    // 0.25 * 0.4 = 0.3.
    EXPECT_NEAR(nearStart->components[0], 0.5, 1e-12);
    EXPECT_NEAR(shaded.colorForPercent(0.25)->components[0], 0.3, 1e-12);
}

TEST(GradientColor, NumberFormsAndIntermediatesAsOneValue)
{
    CLVMutableGradientFill fill = vertical();
    // The Vertical kind matters here: the flag is stored but has no effect for this kind, so the
    // plain getter says false while the number form says 1.
    fill.setOnScreenAdjust(true);
    // The number is the stored flag whatever the kind; the flag itself counts only where it applies.
    EXPECT_FALSE(fill.onScreenAdjust());
    EXPECT_EQ(fill.onScreenAdjustNumber(), PlistValue::integer(1));
    fill.setOnScreenAdjustWithNumber(PlistValue::integer(0));
    EXPECT_EQ(fill.onScreenAdjustNumber(), PlistValue::integer(0));

    // Pairs a setter with the getter that must read it back. The setters belong to the mutable
    // class and the getters to its base, so both can be applied to the same mutable fill.
    struct Setter {
        void (CLVMutableGradientFill::*set)(const PlistValue &);
        PlistValue (CLVGradientFill::*get)() const;
    };
    const Setter reals[] = {
        {&CLVMutableGradientFill::setGradientRadiusWithNumber, &CLVGradientFill::gradientRadiusNumber},
        {&CLVMutableGradientFill::setGradientAngleWithNumber, &CLVGradientFill::gradientAngleNumber},
        {&CLVMutableGradientFill::setGradientAngleNumber, &CLVGradientFill::angleGradientNumber},
        {&CLVMutableGradientFill::setSymmetryAngleWithNumber, &CLVGradientFill::symmetryAngleNumber},
        {&CLVMutableGradientFill::setSymmetryAngleNumber, &CLVGradientFill::symmetryGradientNumber},
        {&CLVMutableGradientFill::setOverlapWithNumber, &CLVGradientFill::overlapNumber},
        {&CLVMutableGradientFill::setStartGradientWithNumber, &CLVGradientFill::startGradientNumber},
        {&CLVMutableGradientFill::setFinishGradientWithNumber, &CLVGradientFill::finishGradientNumber},
    };
    for (const Setter &setter : reals) {
        (fill.*setter.set)(PlistValue::string(QStringLiteral("12.5")));
        // Text that holds a number is accepted, but the value comes back as a real, not as the
        // string that was set.
        EXPECT_EQ((fill.*setter.get)(), PlistValue::real(12.5));
        // What is no number changes nothing.
        (fill.*setter.set)(PlistArray());
        (fill.*setter.set)(PlistValue::real(std::nan("")));
        EXPECT_EQ((fill.*setter.get)(), PlistValue::real(12.5));
    }
    // The setter raises the number of levels to at least 3. A smaller value read from a dictionary
    // is kept as it was stored and only drawn as three bands, as the GradientDrawing tests check.
    fill.setLevelsOfGradientWithNumber(PlistValue::integer(2));
    EXPECT_EQ(fill.levelsOfGradientNumber(), PlistValue::integer(3));
    fill.setLevelsOfGradientWithNumber(PlistValue::string(QStringLiteral("40")));
    EXPECT_EQ(fill.levelsOfGradient(), 40);
    fill.setGradientConvergenceWithName(QStringLiteral("Cubic"));
    EXPECT_EQ(fill.gradientConvergence(), GradientConvergence::Cubic);
    EXPECT_EQ(fill.gradientConvergenceName(), QStringLiteral("Cubic"));
    // An unknown name resets the convergence to Linear and does not keep Cubic, whereas the number
    // setters above leave the old value alone when the input is no number.
    fill.setGradientConvergenceWithName(QStringLiteral("Wavy"));
    EXPECT_EQ(fill.gradientConvergenceName(), QStringLiteral("Linear"));

    // The pair undoes adding an intermediate colour.
    const Color red = Color::srgb(1, 0, 0);
    fill.setIntermediateColors({red});
    fill.setIntermediateTransitions({0.4});
    const GradientIntermediates before = fill.intermediateColorsAndTransitions();
    // Colours and transitions go in together, so the two lists never pass through a state where
    // their counts differ.
    fill.setIntermediateColorsAndTransitions(GradientIntermediates{{red, Color::gray(0.5)}, {0.4, 0.8}});
    EXPECT_EQ(fill.intermediateColors().size(), 2u);
    fill.setIntermediateColorsAndTransitions(before);
    EXPECT_EQ(fill.intermediateColors(), std::vector<Color>{red});
    EXPECT_EQ(fill.intermediateTransitions(), std::vector<double>{0.4});
    // One colour without a transition is a mismatched pair, and it clears the stops instead of
    // storing half of them.
    fill.setIntermediateColorsAndTransitions(GradientIntermediates{{red}, {}});
    EXPECT_TRUE(fill.intermediateColors().empty());
    // The stops are put back first so that the following call with no value has something to
    // clear.
    fill.setIntermediateColorsAndTransitions(before);
    fill.setIntermediateColorsAndTransitions(std::nullopt);
    EXPECT_TRUE(fill.intermediateColors().empty() && fill.intermediateTransitions().empty());
}

TEST(GradientColor, IntermediateArraysInTheirStoredForms)
{
    CLVMutableGradientFill fill = vertical();
    // A fill without intermediates gives no array at all, not an empty one, so a caller must test
    // the result before using it.
    EXPECT_FALSE(fill.intermediateColorsArchiveArray());
    EXPECT_FALSE(fill.intermediateTransitionsArchiveArray(ArchiveWriting{}));
    PlistArray colors;
    colors.append(PlistValue::string(QStringLiteral("rgb 1,0,0,1")));
    // A colour may be stored as text or as the property list form, and one array may mix the two.
    // Transitions likewise may be text or real numbers.
    colors.append(*propertyListFromColor(Color::gray(0.5)));
    colors.append(PlistValue::string(QStringLiteral("RGB 1,0,0,1")));
    PlistArray transitions;
    transitions.append(PlistValue::string(QStringLiteral("0.25")));
    transitions.append(PlistValue::real(0.75));
    fill.loadIntermediateColorsWithArray(colors);
    fill.loadIntermediateTransitionsWithArray(transitions);
    // The entry in capitals gives no colour and is skipped.
    EXPECT_EQ(fill.intermediateColors(), (std::vector<Color>{Color::srgb(1, 0, 0, 1), Color::gray(0.5)}));
    EXPECT_EQ(fill.intermediateTransitions(), (std::vector<double>{0.25, 0.75}));
    // Nothing for an empty array or no array.
    fill.loadIntermediateColorsWithArray(PlistArray());
    // A lone string is not an array even though its text is a valid transition, so the two stops
    // loaded before stay in place.
    fill.loadIntermediateTransitionsWithArray(PlistValue::string(QStringLiteral("0.5")));
    EXPECT_EQ(fill.intermediateColors().size(), 2u);
    EXPECT_EQ(fill.intermediateTransitions().size(), 2u);

    // Transitions are written as text whatever form they were read from. The loader accepts text,
    // which is what lets the written arrays be loaded again below.
    const std::optional<PlistArray> written = fill.intermediateTransitionsArchiveArray(ArchiveWriting{});
    ASSERT_TRUE(written);
    EXPECT_EQ(written->count(), 2);
    EXPECT_EQ(written->at(0), PlistValue::string(QStringLiteral("0.25")));
    CLVMutableGradientFill reread = vertical();
    reread.loadIntermediateColorsWithArray(*fill.intermediateColorsArchiveArray());
    reread.loadIntermediateTransitionsWithArray(*written);
    EXPECT_TRUE(reread.targetMatches(fill));
    // Has no result to compare; the call only has to complete with stops present.
    fill.dumpIntermediateColors();
}

TEST(GradientColor, KindConversions)
{
    CLVMutableGradientFill spot;
    spot.setGradientFillType(GradientFillType::Spot);
    spot.setGradientRadius(40);
    // The spot's radius becomes the position of the rectangle: 40 percent to the right of the
    // middle puts the centre at x = 0.9, y = 0.5. A 0.5 wide rectangle there would span 0.65 to
    // 1.15, but it is cut at 0.99, leaving a width of 0.34.
    const CLVMutableGradientFill rectBurst(spot, GradientFillType::RectBurst);
    EXPECT_NEAR(rectBurst.burstRect().minX(), 0.65, 1e-12);
    EXPECT_NEAR(rectBurst.burstRect().minY(), 0.25, 1e-12);
    EXPECT_NEAR(rectBurst.burstRect().width(), 0.34, 1e-12);
    EXPECT_NEAR(rectBurst.burstRect().height(), 0.5, 1e-12);
    EXPECT_FALSE(rectBurst.burstPath().isEmpty());

    CLVMutableGradientFill verticalFill = vertical();
    verticalFill.setGradientRadius(30);
    // A Vertical fill has no centre to carry over, so its radius of 30 is dropped and the burst
    // gets the centred half-size rectangle.
    const CLVMutableGradientFill fromVertical(verticalFill, GradientFillType::RectBurst);
    EXPECT_EQ(fromVertical.gradientRadius(), 0.0);
    EXPECT_EQ(fromVertical.burstRect(), (Rect{0.25, 0.25, 0.5, 0.5}));

    // An oval burst keeps its rectangle but takes the rectangle's shape.
    CLVMutableGradientFill oval;
    oval.setGradientFillType(GradientFillType::OvalBurst);
    oval.setBurstRect({0.1, 0.2, 0.3, 0.4});
    const CLVMutableGradientFill fromOval(CLVGradientFill(oval.propertyListRepresentation()), GradientFillType::RectBurst);
    EXPECT_EQ(fromOval.burstRect(), (Rect{0.1, 0.2, 0.3, 0.4}));
    // The burst path is kept in unit coordinates around the origin, whatever the burst rectangle
    // is. That is why its bounds run from -0.5 to 0.5 and not over the rectangle above.
    EXPECT_EQ(fromOval.burstPath().bounds(), (Rect{-0.5, -0.5, 1, 1}));
    EXPECT_FALSE(fromOval.burstPath().hasCurves());

    // To bitmap and back.
    const struct {
        GradientFillType from, bitmap;
    } bitmaps[] = {
        {GradientFillType::Vertical, GradientFillType::BitmapVertical},
        {GradientFillType::Horizontal, GradientFillType::BitmapHorizontal},
        {GradientFillType::Shade, GradientFillType::BitmapLinear},
        {GradientFillType::Conical, GradientFillType::BitmapRadial},
        {GradientFillType::OvalBurst, GradientFillType::BitmapRadial},
    };
    for (const auto &entry : bitmaps) {
        CLVMutableGradientFill fill;
        fill.setGradientFillType(entry.from);
        const auto shared = std::make_shared<const CLVGradientFill>(fill);
        EXPECT_EQ(convertGradientToBitmap(shared)->gradientFillType(), entry.bitmap) << static_cast<int>(entry.from);
    }
    for (const GradientFillType unchanged : {GradientFillType::Rectangle, GradientFillType::Egg, GradientFillType::ContourPlus,
                                              GradientFillType::RoundedRectBurst, GradientFillType::Burst}) {
        CLVMutableGradientFill fill;
        fill.setGradientFillType(unchanged);
        const auto shared = std::make_shared<const CLVGradientFill>(fill);
        // Compares pointers, not contents: a kind with no bitmap counterpart gives back the very
        // same object, so callers may detect a conversion by identity. The vector direction does
        // the same for a kind that is already vector.
        EXPECT_EQ(convertGradientToBitmap(shared), shared);
    }
    CLVMutableGradientFill radial;
    radial.setGradientFillType(GradientFillType::BitmapRadial);
    EXPECT_EQ(convertGradientToVector(std::make_shared<const CLVGradientFill>(radial))->gradientFillType(), GradientFillType::Spot);
    const auto verticalShared = std::make_shared<const CLVGradientFill>(vertical());
    EXPECT_EQ(convertGradientToVector(verticalShared), verticalShared);
}

TEST(GradientColor, MatchingTolerances)
{
    CLVMutableGradientFill burst;
    burst.setGradientFillType(GradientFillType::RectBurst);
    // The comparison tolerates a small shift of the rectangle: 0.0001 still matches and 0.0003
    // does not, so the limit lies between them.
    burst.setBurstRect({0.25, 0.25, 0.5, 0.5});
    CLVMutableGradientFill near = burst;
    near.setBurstRect({0.2501, 0.25, 0.5, 0.5});
    CLVMutableGradientFill far = burst;
    far.setBurstRect({0.2503, 0.25, 0.5, 0.5});
    EXPECT_TRUE(burst.targetMatches(near));
    EXPECT_FALSE(burst.targetMatches(far));

    CLVMutableGradientFill bitmap;
    bitmap.setGradientFillType(GradientFillType::BitmapLinear);
    CLVMutableGradientFill moreLevels = bitmap;
    // The number of levels is ignored when bitmap kinds are compared, but it counts for the
    // Vertical fills that follow.
    moreLevels.setLevelsOfGradient(7);
    EXPECT_TRUE(bitmap.targetMatches(moreLevels));
    CLVMutableGradientFill shade = vertical();
    CLVMutableGradientFill shadeLevels = shade;
    shadeLevels.setLevelsOfGradient(7);
    EXPECT_FALSE(shade.targetMatches(shadeLevels));
}

TEST(GradientColor, PickDictionariesMatchByText)
{
    const PlistDictionary shade = stringDictionary({{"GradientFillClass", "CLVShadeGradientFill"}, {"GradientAngleV5", "45"}});
    PlistDictionary otherColours = shade;
    otherColours.insert(QStringLiteral("StartGradientColor"), *propertyListFromColor(Color::srgb(1, 0, 0)));
    // Only some keys take part in the comparison: adding a start colour changes nothing, while a
    // missing angle or an extra radius breaks the match.
    EXPECT_TRUE(gradientPropertyListsMatch(shade, otherColours));
    EXPECT_FALSE(gradientPropertyListsMatch(shade, stringDictionary({{"GradientFillClass", "CLVShadeGradientFill"}})));
    // Values are compared as text, so 45 and 45.0 differ although they are the same number.
    EXPECT_FALSE(gradientPropertyListsMatch(shade, stringDictionary({{"GradientFillClass", "CLVShadeGradientFill"}, {"GradientAngleV5", "45.0"}})));
    // Two empty dictionaries are equal as data but still do not match.
    EXPECT_FALSE(gradientPropertyListsMatch(stringDictionary({}), stringDictionary({})));
    // The GradientAngle key is accepted when GradientAngleV5 is absent, so a dictionary without
    // the V5 key matches itself.
    const PlistDictionary older1 = stringDictionary({{"GradientFillClass", "CLVShadeGradientFill"}, {"GradientAngle", "30"}});
    EXPECT_TRUE(gradientPropertyListsMatch(older1, older1));
    PlistDictionary radius = shade;
    radius.insert(QStringLiteral("GradientRadius"), PlistValue::string(QStringLiteral("4")));
    EXPECT_FALSE(gradientPropertyListsMatch(shade, radius));
}

TEST(GradientColor, EveryKindRoundTrips)
{
    // The kinds are walked by number, so a kind numbered above 19 is not covered until this bound
    // is raised.
    for (int kind = 0; kind <= 19; ++kind) {
        CLVMutableGradientFill fill;
        fill.setGradientFillType(static_cast<GradientFillType>(kind));
        // The start, end and intermediate colours use three different colour spaces, so a round
        // trip that stored one space for the whole fill would fail.
        fill.setStartGradientColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, 0.1, 0.2, 0.3, 0.5));
        fill.setEndGradientColor(Color::cmyk(0.1, 0.2, 0.3, 0.4));
        fill.setIntermediateColors({Color::gray(0.5, 0.75)});
        fill.setIntermediateTransitions({0.25});
        fill.setGradientAngle(radiansFromDegrees(30));
        fill.setSymmetryAngle(radiansFromDegrees(60));
        fill.setGradientRadius(20);
        fill.setLevelsOfGradient(12);
        fill.setOverlap(1.5);
        fill.setGradientConvergence(GradientConvergence::Cubic);
        fill.setStartGradient(10);
        fill.setFinishGradient(80);
        fill.setOnScreenAdjust(false);
        if (isBurstGradientType(fill.gradientFillType()))
            fill.setBurstRect({0.1, 0.2, 0.3, 0.4});
        const CLVGradientFill read(fill.propertyListRepresentation());
        // The match is asked in both directions because targetMatches belongs to the object it is
        // called on, and a one-sided rule could pass one way only.
        EXPECT_TRUE(read.targetMatches(fill)) << kind;
        EXPECT_TRUE(CLVGradientFill(fill).targetMatches(read)) << kind;
        EXPECT_EQ(read.onScreenAdjust(), false) << kind;
    }
}

TEST(GradientColor, PickedColoursAndTheirSpace)
{
    CLVMutableGradientFill fill = vertical();
    fill.setStartGradientColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, 1, 0, 0));
    fill.setEndGradientColor(Color::srgb(0, 0, 1));
    // Two different spaces are reported as Various unless the caller passes false, which asks for
    // a single space to be chosen.
    EXPECT_EQ(fill.clvSupportedColorSpace(), CLVSupportedColorSpace::Various);
    EXPECT_EQ(fill.clvSupportedColorSpace(false), CLVSupportedColorSpace::DisplayP3);
    // The suggested intermediate colour is a neutral middle value in the fill's space, not the
    // average of the two ends: red and blue would average to a green of about 0, not 0.5. In CMYK,
    // below, it is half black with no coloured ink.
    EXPECT_EQ(fill.defaultGradientIntermediateColor(), Color::rgb(CLVSupportedColorSpace::DisplayP3, 0.5, 0.5, 0.5));
    // Various picks in the default RGB space (sRGB here).
    EXPECT_EQ(fill.vettedGradientColor(Color::gray(1))->space, CLVSupportedColorSpace::SRGB);

    fill.setStartGradientColor(Color::cmyk(0, 0, 0, 1));
    fill.setEndGradientColor(Color::cmyk(0, 0, 0, 0));
    // With both ends in CMYK a picked colour is converted to that space, so white becomes no ink
    // at all. A colour with no space cannot be converted and gives no value.
    EXPECT_EQ(fill.vettedGradientColor(Color::srgb(1, 1, 1)), Color::cmyk(0, 0, 0, 0));
    EXPECT_EQ(fill.defaultGradientIntermediateColor(), Color::cmyk(0, 0, 0, 0.5));
    EXPECT_FALSE(fill.vettedGradientColor(Color{CLVSupportedColorSpace::None, {}, 1}));

    fill.setStartGradientColor(std::nullopt);
    fill.setEndGradientColor(std::nullopt);
    EXPECT_EQ(fill.clvSupportedColorSpace(false), CLVSupportedColorSpace::SRGB);

    std::vector<Color> stops{Color::srgb(1, 0, 0), Color::cmyk(0, 0, 0, 1), Color::gray(1)};
    // RGB colours are left as they are, even in different RGB spaces, while CMYK and grey ones are
    // converted to Display P3. The list therefore need not end up in a single space, and an
    // all-RGB list does not change.
    unifyColorSpacesOfColors(stops);
    EXPECT_EQ(stops[0], Color::srgb(1, 0, 0));
    EXPECT_EQ(stops[1].space, CLVSupportedColorSpace::DisplayP3);
    EXPECT_EQ(stops[2].space, CLVSupportedColorSpace::DisplayP3);
    std::vector<Color> rgbOnly{Color::srgb(1, 0, 0), Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 1)};
    const std::vector<Color> unchanged = rgbOnly;
    unifyColorSpacesOfColors(rgbOnly);
    EXPECT_EQ(rgbOnly, unchanged);
}

TEST(GradientColor, TransitionsAndBurstRectangles)
{
    CLVMutableGradientFill fill = vertical();
    fill.setIntermediateColors({Color::gray(0.2), Color::gray(0.4), Color::gray(0.6)});
    fill.setIntermediateTransitions({0.25, 0.5, 0.75});
    // No transition can be -1, so these starting values show that the call really writes both
    // neighbours.
    double before = -1;
    double after = -1;
    EXPECT_EQ(fill.transitionsAtIndex(1, before, after), 0.5);
    EXPECT_EQ(before, 0.25);
    EXPECT_EQ(after, 0.75);
    // At either end of the list the missing neighbour is the end of the gradient itself: 0 before
    // the first stop and 1 after the last. An index past the list returns 0, which looks like a
    // real position, so the caller must check the index first.
    EXPECT_EQ(fill.transitionsAtIndex(0, before, after), 0.25);
    EXPECT_EQ(before, 0.0);
    EXPECT_EQ(fill.transitionsAtIndex(2, before, after), 0.75);
    EXPECT_EQ(after, 1.0);
    EXPECT_EQ(fill.transitionsAtIndex(3, before, after), 0.0);
    // The inspected colour is remembered with the fill; one past the last moves to the last.
    fill.setInspectedIntermediateIndex(1);
    EXPECT_EQ(fill.inspectingTransitionValue(), 0.5);
    fill.setInspectedIntermediateIndex(7);
    EXPECT_EQ(fill.inspectingTransitionValue(), 0.75);
    EXPECT_EQ(fill.inspectedIntermediateIndex(), 2u);
    EXPECT_TRUE(fill.pointAppliesToStartColor({0, 0}, BezierPath{}));
    EXPECT_TRUE(transitionsAreEven(fill.intermediateColors(), fill.intermediateTransitions()));
    std::vector<double> uneven{0.1, 0.5, 0.9};
    EXPECT_FALSE(transitionsAreEven(fill.intermediateColors(), uneven));
    // Even spacing puts stop i, counted from 1, at i / (count + 1), so three stops land on 0.25,
    // 0.5 and 0.75. The vector is changed in place and only when its size equals the count; the
    // single entry below is left alone.
    setEvenTransitions(3, uneven);
    EXPECT_EQ(uneven, (std::vector<double>{0.25, 0.5, 0.75}));
    std::vector<double> tooFew{0.1};
    setEvenTransitions(3, tooFew);
    EXPECT_EQ(tooFew, std::vector<double>{0.1});

    // The size has a minimum of 0.1 and the origin moves to make room for it: x goes from -0.2 to
    // 0, the width from 0.05 to 0.1, y from 0.95 to 0.9, and the height is cut to the 0.1 left.
    EXPECT_EQ(clampUnitBurstRect({-0.2, 0.95, 0.05, 0.5}), (Rect{0, 0.9, 0.1, 0.1}));
    // When there is room for the minimum size the origin stays and the size gives way: from 0.6
    // only 0.4 of the width of 0.6 fits.
    EXPECT_EQ(clampUnitBurstRect({0.6, 0.2, 0.6, 0.3}), (Rect{0.6, 0.2, 0.4, 0.3}));
    CLVMutableGradientFill burst;
    burst.setGradientFillType(GradientFillType::OvalBurst);
    // The rectangle must be set before the call below because its size is reused and only its
    // position is replaced. Radius 20 at angle 0 puts the centre at (0.7, 0.5), so a 0.4 by 0.2
    // rectangle starts at (0.5, 0.4).
    burst.setBurstRect({0, 0, 0.4, 0.2});
    burst.setGradientRadius(20);
    burst.setGradientAngle(0);
    burst.setBurstRectFromRadiusAngle();
    EXPECT_NEAR(burst.burstRect().minX(), 0.5, 1e-12);
    EXPECT_NEAR(burst.burstRect().minY(), 0.4, 1e-12);
    EXPECT_NEAR(burst.burstRect().width(), 0.4, 1e-12);
}
