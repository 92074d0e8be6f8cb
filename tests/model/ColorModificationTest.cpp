/*
 * Tests the colour modification that is applied while a graphic is drawn, from single colours up
 * to styles, gradients, shadows, patterns, text and a drawn image. Two switches act independently:
 * the on switch tints colours and then sets their opacity, while outline mode strips the fill,
 * draws a line of a given width and swaps gradient, shadow and pattern for shared defaults.
 * Sources are left unchanged, and where nothing applies the argument itself comes back, so many
 * checks compare pointers. Later tests cover the stored dictionary form and how two stored forms
 * are compared.
 */
#include "model/graphic/CLVColorModification.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "attributes/ColorPropertyList.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace velloran {
namespace {

constexpr Color kSrgbRed = Color::srgb(1, 0, 0);
constexpr Color kSrgbBlue = Color::srgb(0, 0, 1);
constexpr Color kBlack = Color::gray(0);
constexpr Color kWhite = Color::gray(1);
// Differs from the width 3 that modifiableStyle() sets, so a style that kept its own width would
// show.
constexpr double kOutlineWidth = 0.25;

// Compares numbers within 1e-9, since blending leaves rounding errors, but takes presence and
// colour space exactly. A failed ASSERT_EQ returns from this helper alone, so no missing colour is
// dereferenced, and the calling test goes on.
void expectColorNear(const std::optional<Color> &actual, const std::optional<Color> &expected)
{
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!expected)
        return;
    EXPECT_EQ(actual->space, expected->space);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual->components[i], expected->components[i], 1e-9) << "component " << i;
    EXPECT_NEAR(actual->alpha, expected->alpha, 1e-9);
}

// Outline mode stays at its default, off, so tint and opacity are tested alone. Passing
// std::nullopt stores no tint colour, which differs from leaving the argument out: that gives
// blue.
CLVColorModification tintingModification(double fraction, double opacity, std::optional<Color> tint = kSrgbBlue)
{
    CLVColorModification modification;
    modification.setOnColorMod(true);
    modification.setTintFractionColorMod(fraction);
    modification.setOpacityColorMod(opacity);
    modification.setTintColorColorMod(tint);
    return modification;
}

// Line width, cap, join, miter limit and stroke position get fixed values, so a test can see that
// a modified style still carries what the modification does not touch.
std::shared_ptr<const CLVGraphicStyle> modifiableStyle(bool drawsFill, std::optional<Color> fill, bool drawsLine,
                                                 std::optional<Color> line)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(drawsFill);
    style.setFillColor(fill);
    style.setDrawsLine(drawsLine);
    style.setLineColor(line);
    style.setLineWidth(3);
    style.setLineCapStyle(LineCap::Round);
    style.setLineJoinStyle(LineJoin::Bevel);
    style.setMiterLimit(4);
    style.setStrokePosition(StrokePosition::Back);
    return std::make_shared<const CLVGraphicStyle>(style);
}

TEST(ColorModification, NothingAppliesAnswersTheArgumentItself)
{
    // Every field but the two switches is far from its default: none of them may matter.
    CLVColorModification modification = tintingModification(1, 0.2);
    // With tint fraction 1 and opacity 0.2, the colours below would change if this switch were not
    // respected.
    modification.setOnColorMod(false);
    modification.setContrastColorColorMod(kWhite);
    modification.setOutlineLineWidth(5);

    const auto style = modifiableStyle(true, kSrgbRed, true, kSrgbBlue);
    const auto gradient = std::make_shared<const CLVGradientFill>();
    const auto shadow = std::make_shared<const CLVShadow>();
    const auto pattern = std::make_shared<const CLVPattern>();
    const auto text = std::make_shared<const AttributedText>(AttributedText{QStringLiteral("abc"), {}});
    // std::as_const gives both addresses the same const pointer type, which the braced list needs
    // to deduce its element type.
    for (const CLVColorModification *m : {&std::as_const(modification), &CLVColorModification::noColorMod()}) {
        EXPECT_EQ(m->modifyGraphicStyle(style), style);
        EXPECT_EQ(m->modifyGradientFill(gradient), gradient);
        EXPECT_EQ(m->modifyShadow(shadow), shadow);
        EXPECT_EQ(m->modifyPattern(pattern, 2), pattern);
        EXPECT_EQ(m->modifyTextStorage(text), text);
        EXPECT_EQ(m->modifyColor(kSrgbRed), kSrgbRed);
        EXPECT_EQ(m->modifyColor(std::nullopt), std::nullopt);
    }
    const CLVColorModification &shared = CLVColorModification::noColorMod();
    EXPECT_FALSE(shared.onColorMod());
    EXPECT_FALSE(shared.outlineColorMod());
    EXPECT_EQ(shared.tintColorColorMod(), Color::gray(0.5));
}

struct ColorRow {
    const char *name;
    bool on;
    double fraction;
    double opacity;
    std::optional<Color> tint;
    // When the tint applies, a missing input becomes the whole tint, not a share of it; otherwise
    // it stays missing.
    std::optional<Color> input;
    std::optional<Color> expected;
    bool tintOnly = false;
};

TEST(ColorModification, TintAndOpacity)
{
    // The tint applies above a fraction of 0.001 and the opacity below 0.999. Tinting by f gives
    // value x (1 - f) + tint x f for components and alpha alike, so clear red halfway to blue is
    // (0.5, 0, 0.5) with alpha 0 x 0.5 + 1 x 0.5 = 0.5. Opacity then replaces alpha instead of
    // scaling it: 0.2 at opacity 0.5 becomes 0.5, not 0.1. Two greys blend as a grey, 1 x 0.75 + 0
    // x 0.25 = 0.75, but a grey tinted toward red becomes sRGB.
    const ColorRow rows[] = {
        {"off leaves the colour", false, 1, 0.2, kSrgbBlue, kSrgbRed, kSrgbRed},
        {"fraction 0.001 does not tint", true, 0.001, 1, kSrgbBlue, kSrgbRed, kSrgbRed},
        {"fraction 0.0011 tints", true, 0.0011, 1, kSrgbBlue, kSrgbRed, Color::srgb(1 - 0.0011, 0, 0.0011)},
        {"fraction 1 and opacity 1 give the tint", true, 1, 1, kSrgbBlue, kSrgbRed, kSrgbBlue},
        {"alpha blends with the components", true, 0.5, 1, kSrgbBlue, kSrgbRed.withAlpha(0), Color::srgb(0.5, 0, 0.5, 0.5)},
        {"opacity 0.999 keeps alpha", true, 0, 0.999, kSrgbBlue, kSrgbRed.withAlpha(0.2), kSrgbRed.withAlpha(0.2)},
        {"opacity 0.9989 sets alpha", true, 0, 0.9989, kSrgbBlue, kSrgbRed.withAlpha(0.2), kSrgbRed.withAlpha(0.9989)},
        {"opacity replaces a low alpha", true, 0, 0.5, kSrgbBlue, kSrgbRed.withAlpha(0.2), kSrgbRed.withAlpha(0.5)},
        {"opacity replaces a full alpha", true, 0, 0.5, kSrgbBlue, kSrgbRed, kSrgbRed.withAlpha(0.5)},
        {"missing colour becomes the tint", true, 0.5, 0.5, kSrgbBlue, std::nullopt, kSrgbBlue.withAlpha(0.5)},
        {"missing colour untinted stays missing", true, 0, 0.5, kSrgbBlue, std::nullopt, std::nullopt},
        {"grey tinted toward red turns pink", true, 0.5, 1, kSrgbRed, kWhite, Color::srgb(1, 0.5, 0.5)},
        {"grey tinted toward grey stays grey", true, 0.25, 1, kBlack, kWhite, Color::gray(0.75)},
        {"no tint colour leaves the colour", true, 0.5, 1, std::nullopt, kSrgbRed, kSrgbRed},
        {"tint only ignores opacity", true, 1, 0.5, kSrgbBlue, kSrgbRed, kSrgbBlue, true},
        {"tint only while off does nothing", false, 1, 0.5, kSrgbBlue, kSrgbRed, kSrgbRed, true},
    };
    for (const ColorRow &row : rows) {
        SCOPED_TRACE(row.name);
        CLVColorModification modification = tintingModification(row.fraction, row.opacity, row.tint);
        modification.setOnColorMod(row.on);
        expectColorNear(row.tintOnly ? modification.tintOnlyModifyColor(row.input)
                                     : modification.modifyColor(row.input),
                        row.expected);
    }
}

struct OutlineRow {
    const char *name;
    // Replaces an outline colour that lies on the other side of mid grey: black replaces light
    // colours and white replaces dark ones. Missing counts as black, and an RGB contrast replaces
    // nothing.
    std::optional<Color> contrast;
    std::shared_ptr<const CLVGraphicStyle> style;
    std::optional<Color> expectedLine;
};

TEST(ColorModification, OutlineStyle)
{
    // The candidate is the line colour if a line is drawn, else the fill colour if a fill is
    // drawn, else the contrast itself. It is then held against the contrast: grey 0.7 gives way to
    // black while 0.3 stays, and 0.5 stays even against white. Red counts as dark, so white
    // replaces it and black does not. If the chosen fill colour is missing, the style's line
    // colour is used, here blue, although no line was drawn.
    const OutlineRow rows[] = {
        {"red fill, black contrast keeps red", kBlack, modifiableStyle(true, kSrgbRed, false, kBlack), kSrgbRed},
        {"red fill, white contrast becomes white", kWhite, modifiableStyle(true, kSrgbRed, false, kBlack), kWhite},
        {"white fill, black contrast becomes black", kBlack, modifiableStyle(true, kWhite, false, kSrgbRed), kBlack},
        {"light grey line becomes black", kBlack, modifiableStyle(false, kSrgbRed, true, Color::gray(0.7)), kBlack},
        {"dark grey line stays", kBlack, modifiableStyle(false, kSrgbRed, true, Color::gray(0.3)), Color::gray(0.3)},
        {"mid grey line stays", kWhite, modifiableStyle(false, kSrgbRed, true, Color::gray(0.5)), Color::gray(0.5)},
        {"line wins over fill", kBlack, modifiableStyle(true, kWhite, true, kSrgbRed), kSrgbRed},
        {"dark CMYK line becomes white", kWhite, modifiableStyle(false, kSrgbRed, true, Color::cmyk(0, 0, 0, 0.8)), kWhite},
        {"light CMYK line stays", kWhite, modifiableStyle(false, kSrgbRed, true, Color::cmyk(0.2, 0.2, 0.2, 0)),
         Color::cmyk(0.2, 0.2, 0.2, 0)},
        {"no line and no fill take the contrast", kWhite, modifiableStyle(false, kSrgbRed, false, kSrgbBlue), kWhite},
        {"missing candidate keeps the line colour", kBlack, modifiableStyle(true, std::nullopt, false, kSrgbBlue), kSrgbBlue},
        {"RGB contrast replaces nothing", Color::srgb(1, 1, 1), modifiableStyle(true, kSrgbRed, false, kSrgbBlue), kSrgbRed},
        {"no contrast counts as black", std::nullopt, modifiableStyle(true, kWhite, false, kSrgbRed), kBlack},
    };
    for (const OutlineRow &row : rows) {
        SCOPED_TRACE(row.name);
        CLVColorModification modification;
        // The on switch stays off: outline mode has to work by itself, and without a tint the
        // expected colours can be compared exactly.
        modification.setOutlineColorMod(true);
        modification.setOutlineLineWidth(kOutlineWidth);
        modification.setContrastColorColorMod(row.contrast);
        const auto modified = modification.modifyGraphicStyle(row.style);
        ASSERT_NE(modified, row.style);
        EXPECT_FALSE(modified->drawsFill());
        EXPECT_TRUE(modified->drawsLine());
        EXPECT_EQ(modified->lineWidth(), kOutlineWidth);
        EXPECT_EQ(modified->lineColor(), row.expectedLine);
        EXPECT_EQ(modified->fillColor(), row.style->fillColor());
        EXPECT_EQ(modified->lineCapStyle(), LineCap::Round);
        EXPECT_EQ(modified->lineJoinStyle(), LineJoin::Bevel);
        EXPECT_EQ(modified->miterLimit(), 4);
        EXPECT_EQ(modified->strokePosition(), StrokePosition::Back);
        // The style drawn from is never changed.
        EXPECT_EQ(row.style->lineWidth(), 3);
    }
}

TEST(ColorModification, TintedStyleAndTintedOutline)
{
    const auto style = modifiableStyle(true, std::nullopt, true, kSrgbRed);
    CLVColorModification modification = tintingModification(0.5, 0.5);
    auto modified = modification.modifyGraphicStyle(style);
    EXPECT_TRUE(modified->drawsFill());
    EXPECT_EQ(modified->lineWidth(), 3);
    // The missing fill takes the tint at full strength, while the red line goes halfway to blue.
    // Both then get alpha 0.5 from the opacity.
    expectColorNear(modified->fillColor(), kSrgbBlue.withAlpha(0.5));
    expectColorNear(modified->lineColor(), Color::srgb(0.5, 0, 0.5, 0.5));

    // In outline mode the outline colour is tinted as well.
    modification.setOutlineColorMod(true);
    // Red is dark enough to stay against black, so the outline starts from the line's red. The
    // fraction of 1 then turns it blue, and the opacity still sets alpha 0.5.
    modification.setContrastColorColorMod(kBlack);
    modification.setTintFractionColorMod(1);
    modified = modification.modifyGraphicStyle(style);
    EXPECT_FALSE(modified->drawsFill());
    expectColorNear(modified->lineColor(), kSrgbBlue.withAlpha(0.5));
}

TEST(ColorModification, GradientShadowAndPattern)
{
    CLVMutableGradientFill gradientSource;
    gradientSource.setGradientFillType(GradientFillType::Spot);
    gradientSource.setStartGradientColor(kSrgbRed);
    gradientSource.setEndGradientColor(std::nullopt);
    gradientSource.setIntermediateColors({kWhite, kSrgbRed});
    gradientSource.setIntermediateTransitions({0.3, 0.6});
    gradientSource.setGradientRadius(7);
    const auto gradient = std::make_shared<const CLVGradientFill>(gradientSource);
    CLVMutableShadow shadowSource;
    shadowSource.setShadowOn(true);
    shadowSource.setShadowColor(kSrgbRed);
    const auto shadow = std::make_shared<const CLVShadow>(shadowSource);
    const auto pattern = std::make_shared<const CLVPattern>();

    // Fraction 1 and opacity 1 turn each colour into the tint itself, whatever it was before, so
    // one expected value serves for the gradient's colours, its missing end colour and the shadow.
    const CLVColorModification tint = tintingModification(1, 1);
    const auto tintedGradient = tint.modifyGradientFill(gradient);
    EXPECT_EQ(tintedGradient->gradientFillType(), GradientFillType::Spot);
    EXPECT_EQ(tintedGradient->gradientRadius(), 7);
    expectColorNear(tintedGradient->startGradientColor(), kSrgbBlue);
    expectColorNear(tintedGradient->endGradientColor(), kSrgbBlue);
    ASSERT_EQ(tintedGradient->intermediateColors().size(), 2u);
    expectColorNear(tintedGradient->intermediateColors()[0], kSrgbBlue);
    expectColorNear(tintedGradient->intermediateColors()[1], kSrgbBlue);
    EXPECT_EQ(gradient->startGradientColor(), kSrgbRed);
    const auto tintedShadow = tint.modifyShadow(shadow);
    EXPECT_TRUE(tintedShadow->shadowOn());
    expectColorNear(tintedShadow->shadowColor(), kSrgbBlue);
    // A tint leaves the pattern alone and the same object comes back; outline mode below replaces
    // it.
    EXPECT_EQ(tint.modifyPattern(pattern, 1), pattern);

    // Outline mode takes precedence over the tint: even with the on switch set, the shared
    // defaults themselves must come back, not tinted copies.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "outline, on" : "outline, off");
        CLVColorModification outline = tintingModification(1, 1);
        outline.setOnColorMod(on);
        outline.setOutlineColorMod(true);
        EXPECT_EQ(outline.modifyGradientFill(gradient), CLVGradientFill::sharedDefaultDefault());
        EXPECT_FALSE(outline.modifyGradientFill(gradient)->gradientFillIsOn());
        EXPECT_EQ(outline.modifyShadow(shadow), CLVShadow::sharedDefaultDefault());
        EXPECT_FALSE(outline.modifyShadow(shadow)->shadowOn());
        EXPECT_EQ(outline.modifyPattern(pattern, 1), CLVPattern::sharedDefaultDefault());
    }
}

TEST(ColorModification, TextRuns)
{
    TextRunAttributes plain;
    TextRunAttributes marked;
    marked.foreColor = kSrgbRed;
    marked.backColor = kWhite;
    const auto plainRuns = std::make_shared<const TextRunAttributes>(plain);
    const auto markedRuns = std::make_shared<const TextRunAttributes>(marked);
    const auto text = std::make_shared<const AttributedText>(
        AttributedText{QStringLiteral("abcdef"), {{0, 2, plainRuns}, {2, 2, markedRuns}, {4, 2, plainRuns}}});

    const CLVColorModification modification = tintingModification(0.5, 1, kWhite);
    const auto modified = modification.modifyTextStorage(text);
    ASSERT_NE(modified, text);
    ASSERT_EQ(modified->runs.size(), 3u);
    // A run without a colour is drawn black, so it is given black tinted.
    expectColorNear(modified->runs[0].attributes->foreColor, Color::gray(0.5));
    // A missing background means none is wanted, so it stays missing. Passing it through
    // modifyColor() would answer the tint and give a background to text that had none.
    EXPECT_FALSE(modified->runs[0].attributes->backColor);
    // Red halfway to white: (1, 0, 0) x 0.5 + (1, 1, 1) x 0.5 = (1, 0.5, 0.5), kept in sRGB
    // although the tint is a grey.
    expectColorNear(modified->runs[1].attributes->foreColor, Color::srgb(1, 0.5, 0.5));
    expectColorNear(modified->runs[1].attributes->backColor, kWhite);
    // Runs that shared attributes still share them.
    EXPECT_EQ(modified->runs[0].attributes, modified->runs[2].attributes);
    EXPECT_EQ(text->runs[1].attributes->foreColor, kSrgbRed);
    EXPECT_FALSE(text->runs[0].attributes->foreColor);

    // Outline mode does not touch text colours.
    CLVColorModification outline;
    outline.setOutlineColorMod(true);
    EXPECT_EQ(outline.modifyTextStorage(text), text);
    AttributedText empty;
    // Changes the argument itself instead of answering a copy. Text without runs must stay so: no
    // run may be added to carry the default black.
    modification.modifyAttributedString(empty);
    EXPECT_TRUE(empty.runs.empty());
}

TEST(ColorModification, PropertyList)
{
    CLVColorModification written = tintingModification(0.25, 0.75, Color::cmyk(0.1, 0.2, 0.3, 0.4));
    written.setOutlineColorMod(true);
    written.setOutlineLineWidth(3);
    written.setContrastColorColorMod(kWhite);
    const PlistDictionary propertyList = written.propertyListRepresentation();
    EXPECT_EQ(propertyList.value(QString::fromLatin1(kOnColorModKey)).toString(), QStringLiteral("YES"));
    EXPECT_EQ(propertyList.value(QString::fromLatin1(kOpacityColorModKey)).toString(), QStringLiteral("0.75"));
    EXPECT_EQ(propertyList.value(QString::fromLatin1(kOutlineColorModKey)).toString(), QStringLiteral("YES"));
    // The five entries are the two switches, opacity, fraction and tint; outline width and
    // contrast colour, although set above, are left out.
    EXPECT_EQ(propertyList.count(), 5);

    CLVColorModification read;
    read.loadPropertyListRepresentation(propertyList);
    EXPECT_TRUE(read.onColorMod());
    EXPECT_TRUE(read.outlineColorMod());
    EXPECT_EQ(read.opacityColorMod(), 0.75);
    EXPECT_EQ(read.tintFractionColorMod(), 0.25);
    EXPECT_TRUE(colorsAreEqual(read.tintColorColorMod(), written.tintColorColorMod()));
    // The pass values are not stored.
    EXPECT_EQ(read.outlineLineWidth(), 0);
    EXPECT_FALSE(read.contrastColorColorMod());

    // Missing keys leave fields alone; flags are on only for "YES"; text without a number is 0,
    // a number that is not finite is ignored.
    PlistDictionary partial;
    // Lower case does not count as on, and the flag really has to change here, since the load
    // above switched it on.
    partial.insert(QString::fromLatin1(kOnColorModKey), PlistValue::string(QStringLiteral("yes")));
    partial.insert(QString::fromLatin1(kOpacityColorModKey), PlistValue::string(QStringLiteral("abc")));
    partial.insert(QString::fromLatin1(kTintFractionColorModKey), PlistValue::real(std::nan("")));
    read.loadPropertyListRepresentation(partial);
    EXPECT_FALSE(read.onColorMod());
    EXPECT_EQ(read.opacityColorMod(), 0);
    EXPECT_EQ(read.tintFractionColorMod(), 0.25);
    EXPECT_TRUE(read.outlineColorMod());
    EXPECT_TRUE(read.tintColorColorMod());

    // Without a tint the key is left out. As missing keys leave fields alone, loading such a
    // dictionary into an object that has a tint would keep that tint.
    written.setTintColorColorMod(std::nullopt);
    EXPECT_FALSE(written.propertyListRepresentation().contains(QString::fromLatin1(kTintColorColorModKey)));
}

// Builds a dictionary by hand so that single entries can be left out: a null text or a missing
// tint writes no key at all, which is not the same as writing NO or 0.
PlistDictionary storedColorMod(const char *on, const char *opacity, const char *fraction, const char *outline,
                               std::optional<Color> tint)
{
    PlistDictionary propertyList;
    const auto put = [&propertyList](const char *key, const char *text) {
        if (text)
            propertyList.insert(QString::fromLatin1(key), PlistValue::string(QString::fromLatin1(text)));
    };
    put(kOnColorModKey, on);
    put(kOpacityColorModKey, opacity);
    put(kTintFractionColorModKey, fraction);
    put(kOutlineColorModKey, outline);
    if (std::optional<PlistDictionary> color = propertyListFromColor(tint))
        propertyList.insert(QString::fromLatin1(kTintColorColorModKey), *color);
    return propertyList;
}

TEST(ColorModification, StoredModificationsMatch)
{
    const PlistDictionary on = storedColorMod("YES", "0.5", "0.5", "NO", kSrgbBlue);
    struct Row {
        const char *name;
        // Missing stands for no stored modification, which matches one that is switched off. When
        // both are off, differences in opacity, fraction, outline and tint do not count.
        std::optional<PlistDictionary> first;
        std::optional<PlistDictionary> second;
        // Between two that are on, opacity and fraction may differ by less than 0.005: 0.504
        // matches 0.5, 0.505 does not, and a missing opacity counts as 0. The outline entry has to
        // be present to match, while a tint missing in both is a match.
        bool match;
    } rows[] = {
        {"both missing", std::nullopt, std::nullopt, true},
        {"off with different tints", storedColorMod("NO", "0.5", "0.5", "NO", kSrgbRed),
         storedColorMod("NO", "0.1", "0.9", "YES", kSrgbBlue), true},
        {"missing and off", std::nullopt, storedColorMod("NO", "0.5", "0.5", "NO", kSrgbRed), true},
        {"off and on", storedColorMod("NO", "0.5", "0.5", "NO", kSrgbBlue), on, false},
        {"on and missing", on, std::nullopt, false},
        {"the same", on, on, true},
        {"opacities 0.004 apart", on, storedColorMod("YES", "0.504", "0.5", "NO", kSrgbBlue), true},
        {"opacities 0.005 apart", on, storedColorMod("YES", "0.505", "0.5", "NO", kSrgbBlue), false},
        {"fractions 0.005 apart", on, storedColorMod("YES", "0.5", "0.495", "NO", kSrgbBlue), false},
        {"missing opacity counts as 0", storedColorMod("YES", nullptr, "0.5", "NO", kSrgbBlue),
         storedColorMod("YES", "0.001", "0.5", "NO", kSrgbBlue), true},
        {"outline differs", on, storedColorMod("YES", "0.5", "0.5", "YES", kSrgbBlue), false},
        {"outline missing in both", storedColorMod("YES", "0.5", "0.5", nullptr, kSrgbBlue),
         storedColorMod("YES", "0.5", "0.5", nullptr, kSrgbBlue), false},
        {"tint differs", on, storedColorMod("YES", "0.5", "0.5", "NO", kSrgbRed), false},
        {"tint missing in one", on, storedColorMod("YES", "0.5", "0.5", "NO", std::nullopt), false},
        {"tint missing in both", storedColorMod("YES", "0.5", "0.5", "NO", std::nullopt),
         storedColorMod("YES", "0.5", "0.5", "NO", std::nullopt), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(colorModsMatch(row.first, row.second), row.match);
    }
}

// A box that draws itself as graphic kinds do: with the style the modification gives it.
class StyledBox : public CLVGraphic {
public:
    // Uses the modification without a null check, so callers pass noColorMod() when nothing is to
    // change. The rectangle and the last number are ignored; the box draws at its own place.
    void drawWithRect(const Rect &, const CLVColorModification *colorModification, int) override
    {
        GraphicsContext *context = GraphicsContext::current();
        ASSERT_NE(context, nullptr);
        const auto style = colorModification->modifyGraphicStyle(graphicStyle());
        BezierPath path = BezierPath::withRect(box);
        // The context receives only colours below, so the line width and the other line settings
        // have to reach the stroke through the path.
        style->applyStyleToBezier(path, 0);
        if (style->drawsFill()) {
            context->setFillColor(graphicsColorFromColor(style->fillColor().value_or(kBlack)));
            context->fillPath(path);
        }
        if (style->drawsLine()) {
            context->setStrokeColor(graphicsColorFromColor(style->lineColor().value_or(kBlack)));
            context->strokePath(path);
        }
    }
    Rect box{10, 10, 20, 20};
};

QImage drawnBox(const CLVColorModification &modification)
{
    StyledBox box;
    box.setGraphicStyle(modifiableStyle(true, kSrgbRed, false, kBlack));
    const auto context = GraphicsContext::makeImageContext({40, 40});
    {
        // Makes the image context current for the draw call; the scope ends before the image is
        // taken from the context.
        const GraphicsContextScope scope(*context);
        box.drawWithRect({0, 0, 40, 40}, &modification, 0);
    }
    return context->takeImage();
}

TEST(ColorModification, OutlinePassDrawsNoFill)
{
    CLVColorModification outline;
    outline.setOutlineColorMod(true);
    // Centred on the box's left edge, a line of width 2 covers x from 9 to 11, so pixel 10 is
    // fully covered and shows the exact line colour; a width of 1 would cover half of it and
    // blend.
    outline.setOutlineLineWidth(2);
    outline.setContrastColorColorMod(kBlack);

    const QImage plain = drawnBox(CLVColorModification::noColorMod());
    const QImage outlined = drawnBox(outline);
    ASSERT_FALSE(outlined.isNull());
    EXPECT_EQ(plain.pixelColor(20, 20), QColor(255, 0, 0));
    // The centre is red in the plain drawing but fully clear here, because the image starts out
    // clear and outline mode turns the fill off.
    EXPECT_EQ(outlined.pixelColor(20, 20).alpha(), 0);
    EXPECT_EQ(outlined.pixelColor(3, 20).alpha(), 0);
    // The outline runs along the edge at x = 10, in the fill's red.
    EXPECT_EQ(outlined.pixelColor(10, 20), QColor(255, 0, 0));
}

} // namespace
} // namespace velloran
