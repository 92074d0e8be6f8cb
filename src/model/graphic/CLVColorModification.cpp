/*
 * Applies a tint, an opacity and an outline mode to colours, styles, gradients, shadows, patterns
 * and text at drawing time, without changing the originals that others may share. Every colour
 * change goes through modifyColor, which tints first and then sets the alpha. Outline mode is
 * separate from the on switch: it reduces a style to a line in a colour that shows against the
 * page, and puts shared defaults in place of gradients, shadows and patterns. The settings are
 * written to and read from a property list, and two stored lists can be compared without building
 * objects from them.
 */
#include "model/graphic/CLVColorModification.h"

#include "attributes/ColorBlending.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "attributes/ColorPropertyList.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/StoredKey.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"

#include <cmath>
#include <map>

namespace velloran {

namespace {

// Grey levels and RGB sums above the middle count as light; CMYK colours from this much black,
// or this much cyan + magenta + yellow, count as dark.
constexpr double kColorModGrayMiddle = 0.5;
constexpr double kColorModRGBSumMiddle = 1.5;
constexpr double kColorModCMYKDarkBlack = 0.5;
constexpr double kColorModCMYKDarkSum = 1.5;

// Text runs without a foreground colour are drawn black.
constexpr Color kColorModTextBlack = Color::gray(0);

// The other spaces named in this code, grey and CMYK, fall outside this test and are paired
// separately when a blend space is chosen.
bool isRGBSpaceForColorMod(CLVSupportedColorSpace space)
{
    return space == CLVSupportedColorSpace::GenericRGB || space == CLVSupportedColorSpace::DisplayP3
        || space == CLVSupportedColorSpace::AdobeRGB1998 || space == CLVSupportedColorSpace::SRGB;
}

// The space both colours are blended in: their own when they share it; else the RGB space of
// whichever is RGB (so that a grey colour tinted red turns reddish, not grey); else, for grey
// against CMYK, CMYK, which holds every grey.
CLVSupportedColorSpace colorModBlendSpace(const Color &color, const Color &tint)
{
    if (color.space == tint.space)
        return color.space;
    // The colour's own space wins over the tint's when both are RGB but differ: a Display P3
    // colour with an sRGB tint is blended in Display P3.
    if (isRGBSpaceForColorMod(color.space))
        return color.space;
    if (isRGBSpaceForColorMod(tint.space))
        return tint.space;
    // Neither side is RGB and the spaces differ by now, so grey with CMYK in either order gives
    // CMYK, and any other pairing falls back to sRGB.
    if (color.space == CLVSupportedColorSpace::Gray || color.space == CLVSupportedColorSpace::CMYK)
        return tint.space == CLVSupportedColorSpace::Gray || tint.space == CLVSupportedColorSpace::CMYK
            ? CLVSupportedColorSpace::CMYK
            : CLVSupportedColorSpace::SRGB;
    return CLVSupportedColorSpace::SRGB;
}

// Each component, alpha included, moved from the colour toward the tint by the fraction. None
// when the two cannot be put in one space.
std::optional<Color> blendColorsForColorMod(const Color &color, const Color &tint, double fraction)
{
    const CLVSupportedColorSpace space = colorModBlendSpace(color, tint);
    // A colour already in the blend space is used as it is; only the other one goes through a
    // conversion, which may fail.
    const std::optional<Color> from =
        color.space == space ? std::optional<Color>(color) : colorConvertedToSupportedColorSpace(color, space);
    const std::optional<Color> toward =
        tint.space == space ? std::optional<Color>(tint) : colorConvertedToSupportedColorSpace(tint, space);
    if (!from || !toward)
        return std::nullopt;
    // Both are in one space now, so the shared blend keeps it.
    return blendColors(from, toward, fraction);
}

// Whether an outline candidate would vanish against the page: a light contrast colour stands
// for a dark page, so dark candidates give way to it, and the other way round. Colours of no
// known model stay.
bool outlineCandidateNeedsContrast(const Color &candidate, bool contrastIsLight)
{
    bool candidateIsDark = false;
    switch (candidate.model()) {
    case ColorModel::Gray:
        // Exactly in the middle a grey is neither light nor dark, so it is kept whatever the page.
        // The RGB sum below has the same rule.
        if (candidate.components[0] == kColorModGrayMiddle)
            return false;
        candidateIsDark = candidate.components[0] < kColorModGrayMiddle;
        break;
    case ColorModel::RGB: {
        const double sum = candidate.components[0] + candidate.components[1] + candidate.components[2];
        if (sum == kColorModRGBSumMiddle)
            return false;
        candidateIsDark = sum < kColorModRGBSumMiddle;
        break;
    }
    case ColorModel::CMYK:
        // CMYK has no neutral middle: a value on either limit already counts as dark. Components
        // of 0.2, 0.2, 0.2 and black 0.6 are dark through the black alone, although the other
        // three sum to only 0.6.
        candidateIsDark = candidate.components[3] >= kColorModCMYKDarkBlack
            || candidate.components[0] + candidate.components[1] + candidate.components[2] >= kColorModCMYKDarkSum;
        break;
    default:
        return false;
    }
    // True for a light contrast with a dark candidate and for a dark contrast with a light one. An
    // RGB candidate of 0.9, 0.8, 0.1 sums to 1.8 and is light, so a black contrast replaces it.
    return contrastIsLight == candidateIsDark;
}

// One replacement per distinct run attributes, so that runs that shared attributes still share.
template <class Change>
void changeTextRuns(AttributedText &text, Change change)
{
    // Keys are addresses that are compared but never followed. Runs still to be visited keep their
    // attributes alive, so a new object placed at a freed address cannot be mistaken for one of
    // theirs. Runs without attributes share the null entry.
    std::map<const TextRunAttributes *, std::shared_ptr<const TextRunAttributes>> replaced;
    for (TextRun &run : text.runs) {
        const TextRunAttributes *key = run.attributes.get();
        auto found = replaced.find(key);
        if (found == replaced.end()) {
            TextRunAttributes attributes = run.attributes ? *run.attributes : TextRunAttributes{};
            std::shared_ptr<const TextRunAttributes> result;
            if (change(attributes))
                result = std::make_shared<const TextRunAttributes>(std::move(attributes));
            else
                result = run.attributes;
            found = replaced.emplace(key, std::move(result)).first;
        }
        run.attributes = found->second;
    }
}

} // namespace

// Starts with a middle grey as the tint colour.
CLVColorModification::CLVColorModification() : tintColor_(Color::gray(0.5)) {}

// One shared instance with the default settings, handed out as const so that no caller can change
// it for the others.
const CLVColorModification &CLVColorModification::noColorMod()
{
    static const CLVColorModification shared;
    return shared;
}

// --- colours -------------------------------------------------------------------------------------

std::optional<Color> CLVColorModification::tintPresentColor(const std::optional<Color> &color) const
{
    // Written as a negated comparison so that a fraction that is not a number also leaves the
    // colour alone. The on switch is not looked at here; callers test it first.
    if (!(tintFraction_ > kColorModEffectThreshold))
        return color;
    // A missing colour takes the tint itself, whatever the fraction, so tinting can make a colour
    // appear where there was none.
    if (!color)
        return tintColor_;
    if (!tintColor_)
        return color;
    // A colour that cannot be blended is drawn as it was rather than not at all.
    const std::optional<Color> blended = blendColorsForColorMod(*color, *tintColor_, tintFraction_);
    return blended ? blended : color;
}

// Leaves out the opacity step, so the alpha changes only as far as the tint blend moves it.
std::optional<Color> CLVColorModification::tintOnlyModifyColor(const std::optional<Color> &color) const
{
    return on_ ? tintPresentColor(color) : color;
}

std::optional<Color> CLVColorModification::modifyColor(const std::optional<Color> &color) const
{
    if (!on_)
        return color;
    std::optional<Color> tinted = tintPresentColor(color);
    // The colour's own alpha is replaced, not multiplied.
    if (tinted && opacity_ < kColorModOpaqueOpacity)
        tinted->alpha = opacity_;
    return tinted;
}

Color CLVColorModification::modifyPresentColor(const Color &color) const
{
    // Tinting a colour that is there always answers a colour.
    return modifyColor(color).value_or(color);
}

// --- attributes ----------------------------------------------------------------------------------

std::optional<Color> CLVColorModification::outlineColorForStyle(const CLVGraphicStyle &style) const
{
    // The line colour speaks for the shape if a line is drawn; the fill colour is used only for
    // shapes that are filled without a line.
    const std::optional<Color> candidate = style.drawsLine() ? style.lineColor()
        : style.drawsFill()                                  ? style.fillColor()
                                                             : std::nullopt;
    // Without a contrast colour the page counts as white, the page of a new drawing, and black
    // stands out against it; no outline is left without a colour.
    const Color contrast = contrastColor_.value_or(kColorModTextBlack);
    // Only a grey contrast can be judged light or dark here. With any other kind the candidate is
    // kept untested.
    if (contrast.model() != ColorModel::Gray)
        return candidate ? candidate : style.lineColor();
    // A shape that draws neither line nor fill still gets an outline, in the contrast colour.
    if (!style.drawsLine() && !style.drawsFill())
        return contrast;
    if (!candidate)
        return style.lineColor();
    // With no contrast colour set, black stands in and counts as dark, so light candidates turn
    // black: a yellow line of 1, 1, 0 sums to 2 and is replaced, while a dark blue of 0, 0, 0.5
    // stays.
    const bool contrastIsLight = contrast.components[0] > kColorModGrayMiddle;
    return outlineCandidateNeedsContrast(*candidate, contrastIsLight) ? contrast : *candidate;
}

std::shared_ptr<const CLVGraphicStyle>
CLVColorModification::modifyGraphicStyle(const std::shared_ptr<const CLVGraphicStyle> &style) const
{
    // With nothing to do the same pointer goes back, so unchanged styles remain shared and no copy
    // is made.
    if ((!outline_ && !on_) || !style)
        return style;
    CLVMutableGraphicStyle copy(*style);
    if (outline_) {
        // The colour is chosen from the untouched style, because the choice depends on its drawing
        // flags and the copy's flags are about to be overwritten.
        copy.setLineColor(outlineColorForStyle(*style));
        copy.setDrawsFill(false);
        copy.setDrawsLine(true);
        copy.setLineWidth(outlineLineWidth_);
    }
    // Runs after the outline step so that the outline colour is tinted and faded too.
    if (on_) {
        copy.setFillColor(modifyColor(copy.fillColor()));
        copy.setLineColor(modifyColor(copy.lineColor()));
    }
    return std::make_shared<const CLVGraphicStyle>(copy);
}

std::shared_ptr<const CLVGradientFill>
CLVColorModification::modifyGradientFill(const std::shared_ptr<const CLVGradientFill> &gradient) const
{
    // Outline mode comes before the other tests, so the default is answered even when there was no
    // gradient and whether or not the modification is on.
    if (outline_)
        return CLVGradientFill::sharedDefaultDefault();
    if (!on_ || !gradient)
        return gradient;
    CLVMutableGradientFill copy(*gradient);
    copy.setStartGradientColor(modifyColor(copy.startGradientColor()));
    copy.setEndGradientColor(modifyColor(copy.endGradientColor()));
    // These are worked on as a separate list and must be set back afterwards. Stops are plain
    // colours that cannot be absent, hence the variant that answers a definite colour.
    std::vector<Color> stops = copy.intermediateColors();
    for (Color &stop : stops)
        stop = modifyPresentColor(stop);
    copy.setIntermediateColors(std::move(stops));
    return std::make_shared<const CLVGradientFill>(copy);
}

std::shared_ptr<const CLVShadow> CLVColorModification::modifyShadow(const std::shared_ptr<const CLVShadow> &shadow) const
{
    // As with gradients, outline mode wins over both the on switch and a missing shadow.
    if (outline_)
        return CLVShadow::sharedDefaultDefault();
    if (!on_ || !shadow)
        return shadow;
    CLVMutableShadow copy(*shadow);
    copy.setShadowColor(modifyColor(copy.shadowColor()));
    return std::make_shared<const CLVShadow>(copy);
}

// Tint and opacity do not reach patterns: unless outline mode is set, the same pattern comes back.
// The zoom has no effect.
std::shared_ptr<const CLVPattern> CLVColorModification::modifyPattern(const std::shared_ptr<const CLVPattern> &pattern,
                                                                      double /*zoom*/) const
{
    return outline_ ? CLVPattern::sharedDefaultDefault() : pattern;
}

// --- text ----------------------------------------------------------------------------------------

void CLVColorModification::modifyForegroundColor(AttributedText &text) const
{
    if (text.text.isEmpty())
        return;
    changeTextRuns(text, [this](TextRunAttributes &attributes) {
        // Runs without a colour are drawn black, so black is what gets tinted: halfway toward a
        // grey of 0.6 gives 0.3. Called directly while the modification is off, this still writes
        // the black into such runs.
        attributes.foreColor = modifyPresentColor(attributes.foreColor.value_or(kColorModTextBlack));
        return true;
    });
}

void CLVColorModification::modifyBackgroundColor(AttributedText &text) const
{
    if (text.text.isEmpty())
        return;
    changeTextRuns(text, [this](TextRunAttributes &attributes) {
        // A missing background must stay missing. Sent through modifyColor it would come back as
        // the tint colour and paint a box behind the text.
        if (!attributes.backColor)
            return false;
        attributes.backColor = modifyPresentColor(*attributes.backColor);
        return true;
    });
}

// Changes the text in place, so the caller must own it; modifyTextStorage makes a copy for text
// that is shared.
void CLVColorModification::modifyAttributedString(AttributedText &text) const
{
    if (!on_)
        return;
    modifyForegroundColor(text);
    modifyBackgroundColor(text);
}

std::shared_ptr<const AttributedText>
CLVColorModification::modifyTextStorage(const std::shared_ptr<const AttributedText> &text) const
{
    if (!on_ || !text)
        return text;
    auto copy = std::make_shared<AttributedText>(*text);
    modifyAttributedString(*copy);
    return copy;
}

// --- property list -------------------------------------------------------------------------------

PlistDictionary CLVColorModification::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary propertyList;
    propertyList.insert(storedKey<kOnColorModKey>(), storedFlag(on_));
    propertyList.insert(storedKey<kOpacityColorModKey>(), storedNumber(opacity_, writing));
    propertyList.insert(storedKey<kTintFractionColorModKey>(), storedNumber(tintFraction_, writing));
    // A tint that cannot be written as a property list leaves its key out instead of storing an
    // empty entry.
    if (std::optional<PlistDictionary> tint = propertyListFromColor(tintColor_))
        propertyList.insert(storedKey<kTintColorColorModKey>(), std::move(*tint));
    propertyList.insert(storedKey<kOutlineColorModKey>(), storedFlag(outline_));
    return propertyList;
}

// Each value is replaced only if its key is there and readable as a number or flag; otherwise the
// member keeps what it had. Loading into an object already in use therefore merges with its
// current settings.
void CLVColorModification::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    if (std::optional<bool> on = storedFlagValue(propertyList, storedKey<kOnColorModKey>()))
        on_ = *on;
    if (std::optional<double> opacity = storedNumberValue(propertyList, storedKey<kOpacityColorModKey>()))
        opacity_ = *opacity;
    if (std::optional<double> fraction = storedNumberValue(propertyList, storedKey<kTintFractionColorModKey>()))
        tintFraction_ = *fraction;
    const QString &tintKey = storedKey<kTintColorColorModKey>();
    if (propertyList.contains(tintKey))
        tintColor_ = colorFromPropertyList(propertyList.value(tintKey));
    if (std::optional<bool> outline = storedFlagValue(propertyList, storedKey<kOutlineColorModKey>()))
        outline_ = *outline;
}

namespace {

// A missing list, a missing flag and a flag set to false all count as off.
bool storedColorModIsOn(const std::optional<PlistDictionary> &propertyList)
{
    return propertyList && storedFlagValue(*propertyList, storedKey<kOnColorModKey>()).value_or(false);
}

// Missing numbers count as 0, so a list without an opacity matches one that stores 0. The
// difference has to be strictly below the tolerance.
bool storedColorModNumbersMatch(const PlistDictionary &first, const PlistDictionary &second, const QString &key)
{
    const double a = storedNumberValue(first, key).value_or(0);
    const double b = storedNumberValue(second, key).value_or(0);
    return std::fabs(a - b) < kColorModMatchTolerance;
}

} // namespace

bool colorModsMatch(const std::optional<PlistDictionary> &first, const std::optional<PlistDictionary> &second)
{
    if (!first && !second)
        return true;
    const bool firstOn = storedColorModIsOn(first);
    const bool secondOn = storedColorModIsOn(second);
    // Two modifications that are off match whatever else they hold, as neither has an effect on
    // colours through the switch. Past this point both are on, which also means both lists exist
    // and can be dereferenced.
    if (!firstOn || !secondOn)
        return firstOn == secondOn;

    const std::optional<QString> firstOutline = storedStringValue(*first, storedKey<kOutlineColorModKey>());
    const std::optional<QString> secondOutline = storedStringValue(*second, storedKey<kOutlineColorModKey>());
    // Outline flags are compared as stored text, and both must be there: if either is missing, the
    // answer is no match.
    if (!firstOutline || !secondOutline || *firstOutline != *secondOutline)
        return false;
    if (!storedColorModNumbersMatch(*first, *second, storedKey<kOpacityColorModKey>())
        || !storedColorModNumbersMatch(*first, *second, storedKey<kTintFractionColorModKey>()))
        return false;

    const QString &tintKey = storedKey<kTintColorColorModKey>();
    const std::optional<Color> firstTint = colorFromPropertyList(first->value(tintKey));
    const std::optional<Color> secondTint = colorFromPropertyList(second->value(tintKey));
    // Two absent tints agree; the remaining cases, with one or both present, are left to the
    // colour comparison.
    if (!firstTint && !secondTint)
        return true;
    return colorsAreEqual(firstTint, secondTint);
}

} // namespace velloran
