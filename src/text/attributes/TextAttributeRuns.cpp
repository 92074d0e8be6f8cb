/*
 * Reads and edits the attribute runs of styled text. Range readers rest on
 * `rangesForAttributedString`, which clips the runs and guarantees non-null attributes. The range
 * writers hand a small callback to `editRunsInRange`, which copies each clipped run's attributes,
 * lets the callback change the copy and stores it. Scaling shadows is different: it builds a new
 * text and leaves its input alone. Kern is held in two fields that must agree, so code here sets
 * it through `setTextKern`.
 */
#include "text/attributes/TextAttributeRuns.h"

#include "model/archive/ArchivedTextValues.h"
#include "text/attributes/TextFontManager.h"
#include "text/layout/TextStorage.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velloran {

namespace {

// The not-found marker has its own test, so the check does not rely on the marker being negative.
bool attributeRangeIsEmpty(Index location, Index length)
{
    return location == kNotFound || location < 0 || length <= 0;
}

// Each run of the range gets a copy of its attributes changed by `edit`; a run for which `edit`
// answers false is left as it was.
void editRunsInRange(Index location, Index length, TextStorage &storage,
                     const std::function<bool(TextRunAttributes &)> &edit)
{
    if (attributeRangeIsEmpty(location, length))
        return;
    // The editing scope opens before the first change and lasts until the function returns, so all
    // runs of one command change inside it.
    const TextStorageEditing editing(storage);
    // The runs come as a separate list that shares ownership of their attributes, so storing a
    // change cannot disturb the walk.
    for (const TextAttributeRun &run : attributeRunsInRange(storage.attributedText(), location, length)) {
        // Attribute sets are shared and constant; the edit therefore goes to a copy, never to a
        // set that another run may hold.
        auto changed = std::make_shared<TextRunAttributes>(*run.attributes);
        if (edit(*changed))
            storage.setAttributes(run.range, std::move(changed));
    }
}

} // namespace

std::vector<TextAttributeRun> rangesForAttributedString(CLVRange range, const AttributedText &text)
{
    std::vector<TextAttributeRun> runs;
    if (attributeRangeIsEmpty(range.location, range.length) || range.location >= text.text.size())
        return runs;
    const Index location = range.location;
    // A length reaching past the largest index is cut before it is added, so it cannot wrap.
    const Index end = range.length >= text.text.size() - location ? Index(text.text.size()) : location + range.length;
    for (const TextRun &run : text.runs) {
        // With runs {0, 5} and {5, 5} and the range {4, 3}, `end` is 7 and the result is {4, 1}
        // and {5, 2}.
        const Index start = std::max(run.location, location);
        const Index stop = std::min(run.location + run.length, end);
        // Runs that only touch the range, or are empty, are dropped. A run without attributes gets
        // the shared empty set, which is why callers dereference `attributes` without a test.
        if (start < stop)
            runs.push_back({{start, stop - start}, run.attributes ? run.attributes : emptyTextRunAttributes()});
        // Stopping here relies on the runs being in text order.
        if (run.location >= end)
            break;
    }
    return runs;
}

std::vector<TextAttributeRun> attributeRunsSplitAtRanges(CLVRange range, const AttributedText &text,
                                                         const CLVRangeArray &ranges)
{
    std::vector<TextAttributeRun> split;
    for (const TextAttributeRun &run : rangesForAttributedString(range, text)) {
        // The edges of the set's ranges that fall strictly inside the run, in order.
        std::vector<Index> cuts;
        for (const CLVHighlightRange &stored : ranges.rangeArray()) {
            for (const Index edge : {stored.range.location, stored.range.end()}) {
                // Strict comparisons on both sides keep an edge at the run's own border from
                // producing an empty piece.
                if (edge > run.range.location && edge < run.range.end())
                    cuts.push_back(edge);
            }
        }
        std::sort(cuts.begin(), cuts.end());
        // Neighbouring or overlapping ranges can share an edge. For the run {0, 10} with ranges
        // {2, 3} and {5, 2}, the cuts 2, 5, 5, 7 become 2, 5, 7 and give {0, 2}, {2, 3}, {5, 2}
        // and {7, 3}; the repeated 5 would add an empty piece.
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        Index start = run.range.location;
        for (const Index cut : cuts) {
            split.push_back({{start, cut - start}, run.attributes});
            start = cut;
        }
        // The remainder after the last cut, or the whole run when nothing cuts it.
        split.push_back({{start, run.range.end() - start}, run.attributes});
    }
    return split;
}

std::vector<TextAttributeRun> attributeRunsInRange(const AttributedText &text, Index location, Index length)
{
    return rangesForAttributedString({location, length}, text);
}

// --- presence ----------------------------------------------------------------------------------

bool hasBackgroundColorInRange(const AttributedText &text, Index location, Index length)
{
    const std::vector<TextAttributeRun> runs = attributeRunsInRange(text, location, length);
    return !runs.empty() && runs.front().attributes->backColor.has_value();
}

bool hasShadowAttribute(const AttributedText &text)
{
    // This walks the raw runs rather than clipped ones, so it must itself pass over empty runs,
    // runs past the text and runs without attributes.
    return std::any_of(text.runs.begin(), text.runs.end(), [&text](const TextRun &run) {
        return run.length > 0 && run.location < text.text.size() && run.attributes && run.attributes->shadow;
    });
}

// --- any one attribute -------------------------------------------------------------------------

namespace {

// Removes the named attribute; false for a name that is no attribute of a run.
bool removeNamedAttribute(TextRunAttributes &attributes, QStringView name)
{
    if (name == u"NSFont") {
        attributes.font.reset();
        // The stored font goes together with the font; otherwise the old record would outlive the
        // font it describes.
        attributes.storedFont.reset();
    } else if (name == u"NSShadow") {
        attributes.shadow.reset();
    } else if (std::optional<Color> TextRunAttributes::*color = archivedColorAttribute(name)) {
        (attributes.*color).reset();
    } else if (name == u"NSLigature") {
        // Ligature and kern are handled before the general number case because their unset state
        // is not simply 0: one returns to its default, the other also clears its flag.
        attributes.ligature = kDefaultLigature;
    } else if (name == u"NSKern") {
        setTextKern(attributes, std::nullopt);
    } else if (!setArchivedNumberAttribute(attributes, name, 0.0)) {
        return false;
    }
    return true;
}

// Expects the attribute to have been removed already. A value whose kind does not fit the name
// falls through every branch, which leaves the attribute removed.
void setNamedAttribute(TextRunAttributes &attributes, QStringView name, const TextAttributeValue &value)
{
    if (const auto *font = std::get_if<QFont>(&value); font && name == u"NSFont") {
        attributes.font = *font;
    } else if (const auto *shadow = std::get_if<std::shared_ptr<const CLVShadow>>(&value); shadow && name == u"NSShadow") {
        attributes.shadow = *shadow;
    } else if (const auto *color = std::get_if<Color>(&value)) {
        if (std::optional<Color> TextRunAttributes::*member = archivedColorAttribute(name))
            attributes.*member = *color;
    } else if (const auto *number = std::get_if<double>(&value); number && std::isfinite(*number)) {
        // A kern of 0 set here is kept as kerning off, unlike in `setKernInRange`, where it clears
        // the attribute.
        if (name == u"NSKern")
            setTextKern(attributes, *number);
        else
            (void)setArchivedNumberAttribute(attributes, name, *number);
    }
}

} // namespace

void setAttributeInRange(const TextAttributeValue &value, QStringView attributeName, Index location, Index length,
                         TextStorage &storage)
{
    // Removing from a throwaway set tests the name first, so an unknown name returns before any
    // editing scope is opened.
    TextRunAttributes probe;
    if (!removeNamedAttribute(probe, attributeName))
        return;
    editRunsInRange(location, length, storage, [&](TextRunAttributes &attributes) {
        removeNamedAttribute(attributes, attributeName);
        setNamedAttribute(attributes, attributeName, value);
        return true;
    });
}

void setStrokeWidthOfText(TextStorage &storage, std::optional<double> width)
{
    const Index length = storage.string().size();
    if (length == 0)
        return;
    // A missing or non-finite width becomes 0, the value that stands for no stroke width.
    const double kept = width && std::isfinite(*width) ? *width : 0.0;
    editRunsInRange(0, length, storage, [kept](TextRunAttributes &attributes) {
        attributes.strokeWidth = kept;
        return true;
    });
}

// --- conversions -------------------------------------------------------------------------------

void convertAttributesInRange(const TextAttributeConversion &convert, Index location, Index length,
                              TextStorage &storage)
{
    // Calling an empty `std::function` would throw, so it is turned away before any run is
    // touched.
    if (!convert)
        return;
    editRunsInRange(location, length, storage, [&convert](TextRunAttributes &attributes) {
        attributes = convert(attributes);
        return true;
    });
}

TextAttributeConversion fontPanelAttributeConversion(const QFont &chosen)
{
    // The chosen font is captured by value because the conversion may be called after the caller's
    // font is gone.
    return [chosen](const TextRunAttributes &old) {
        TextRunAttributes converted = old;
        QFont font = chosen;
        // Underline and strike-out are carried by the run's line styles, so the flags are cleared
        // on the font; this also keeps them from making an otherwise equal font look different
        // below.
        font.setUnderline(false);
        font.setStrikeOut(false);
        // An unchanged font keeps its stored record. Picking the same font with underline added
        // changes only the line styles.
        if (!old.font || *old.font != font) {
            converted.font = font;
            converted.storedFont.reset();
        }
        // The old style is replaced, not merged: a double underline, 9, becomes 1 or 0.
        converted.underline = chosen.underline() ? 1 : 0;
        converted.strike = chosen.strikeOut() ? 1 : 0;
        return converted;
    };
}

namespace {

std::shared_ptr<const CLVShadow> scaledShadow(const CLVShadow &shadow, double scale, double vertical, double blur)
{
    // A shadow is set by drop and angle, so the shift is scaled as x and y and then turned back
    // into a length and a direction. A shift of 3, 4 with `scale` 2 and `vertical` -2 becomes 6,
    // -8: drop 10, angle about 53.1 degrees. With `vertical` 2 the angle is -53.1, folded to
    // 306.9.
    const Point shift = shadow.shadowShift();
    const double dx = shift.x * scale;
    const double dy = shift.y * vertical;
    auto scaled = std::make_shared<CLVMutableShadow>(shadow);
    scaled->setShadowDrop(std::hypot(dx, dy));
    // A zero shift has no direction, so the angle copied from the original stays.
    if (dx != 0 || dy != 0) {
        double degrees = -std::atan2(dy, dx) * 180.0 / M_PI;
        if (degrees < 0)
            degrees += 360.0;
        scaled->setShadowAngleDegrees(degrees);
    }
    scaled->setShadowBlurRadius(std::min(kShadowMaximumScaledBlur, shadow.shadowBlurRadius() * blur));
    return scaled;
}

} // namespace

std::optional<AttributedText> attributedStringWithScaledShadows(const AttributedText &text, std::uint32_t renderFlags,
                                                                double scale)
{
    if (text.text.isEmpty())
        return std::nullopt;
    // Blur grows more slowly than the offsets: at scale 32 the offsets grow 32 times and the blur
    // 16 times.
    const double blur = std::pow(scale, 0.8);
    const double vertical = (renderFlags & kShadowRenderFlipped) ? -scale : scale;
    AttributedText scaled;
    scaled.text = text.text;
    scaled.runs.reserve(text.runs.size());
    for (const TextRun &run : text.runs) {
        // In a text of 10, the runs {0, 4} and {4, 9} stop the walk at the second, which would end
        // at 13; the result is then the first 4 characters.
        if (run.length <= 0 || run.location + run.length > text.text.size())
            break;
        // The copied run still shares its attributes; only a run with a shadow gets a set of its
        // own.
        TextRun copy = run;
        if (run.attributes && run.attributes->shadow) {
            auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
            attributes->shadow = scaledShadow(*run.attributes->shadow, scale, vertical, blur);
            copy.attributes = std::move(attributes);
        }
        scaled.runs.push_back(std::move(copy));
    }
    // The copy is the pieces the walk reached: a malformed run ends it.
    scaled.text.truncate(scaled.runs.empty() ? 0 : scaled.runs.back().location + scaled.runs.back().length);
    return scaled;
}

// --- kerning ---------------------------------------------------------------------------------

std::optional<double> textKern(const TextRunAttributes &attributes)
{
    // A nonzero kern counts even without the flag; the flag matters only for telling kerning off
    // from no kern.
    if (attributes.kern != 0 || attributes.hasKern)
        return attributes.kern;
    return std::nullopt;
}

void setTextKern(TextRunAttributes &attributes, std::optional<double> kern)
{
    // Both fields are written together, and a non-finite kern is treated as none.
    attributes.kern = kern && std::isfinite(*kern) ? *kern : 0;
    attributes.hasKern = kern && std::isfinite(*kern);
}

void setKernInRange(Index location, Index length, TextStorage &storage, double kern)
{
    // The comparison is strict: 0.005 and 0 both clear the kern, while -0.01 is kept.
    const std::optional<double> kept =
        std::isfinite(kern) && std::fabs(kern) > kKernValueMinimum ? std::optional<double>(kern) : std::nullopt;
    editRunsInRange(location, length, storage, [&](TextRunAttributes &attributes) {
        setTextKern(attributes, kept);
        return true;
    });
}

// --- line styles and obliqueness ---------------------------------------------------------------

std::int64_t TextRunAttributes::*textLineStyleMember(const QString &attributeName)
{
    if (attributeName == QLatin1String(kUnderlineStyleAttributeName))
        return &TextRunAttributes::underline;
    if (attributeName == QLatin1String(kStrikethroughStyleAttributeName))
        return &TextRunAttributes::strike;
    return nullptr;
}

void applyStyleMaskInRange(std::int64_t value, std::int64_t mask, Index location, Index length, TextStorage &storage,
                           const QString &attributeName)
{
    std::int64_t TextRunAttributes::*member = textLineStyleMember(attributeName);
    if (!member)
        return;
    editRunsInRange(location, length, storage, [&](TextRunAttributes &attributes) {
        const std::int64_t old = attributes.*member;
        // Nothing to clear and nothing to set, so the run keeps its present attribute set.
        if (old == 0 && (value & mask) == 0)
            return false;
        // Bits outside the mask survive: old 0x8001 with value 9 and mask 0x000F gives 0x8009, a
        // double line still under words only.
        attributes.*member = (old & ~mask) | (value & mask);
        return true;
    });
}

void toggleObliqueInRange(Index location, Index length, TextStorage &storage)
{
    editRunsInRange(location, length, storage, [](TextRunAttributes &attributes) {
        // Each run flips by itself, so a mixed range swaps its slanted and upright runs. Any
        // nonzero value is cleared, even one below `kObliqueThreshold`.
        attributes.obliqueness = attributes.obliqueness != 0 ? 0.0 : kToggledObliqueness;
        return true;
    });
}

// --- queries ---------------------------------------------------------------------------------

UnderlineStrikeStyles underlineStrikeStylesInRange(const AttributedText &text, Index location, Index length)
{
    const std::vector<TextAttributeRun> runs = attributeRunsInRange(text, location, length);
    if (runs.empty())
        return {};
    return {true, runs.front().attributes->underline, runs.front().attributes->strike};
}

FontTraits fontTraitStatesInRange(const AttributedText &text, Index location, Index length)
{
    FontTraits states;
    bool first = true;
    for (const TextAttributeRun &run : attributeRunsInRange(text, location, length)) {
        // Later runs cannot change either answer. Stopping here also means that `isOblique`
        // reflects only the runs walked so far.
        if (states.acceptsBold && states.acceptsItalic)
            break;
        const TextRunAttributes &attributes = *run.attributes;
        if (!attributes.font) {
            // Both answers are now settled, so the walk ends at the next run; this run's
            // obliqueness is not looked at.
            states.acceptsBold = states.acceptsItalic = true;
            first = false;
            continue;
        }
        const QFont &font = *attributes.font;
        const std::uint64_t traits = textFontTraits(font);
        // Tests the flip from the font's present state: a bold font is asked to lose bold, a
        // regular one to gain it.
        const auto convertsAway = [&](std::uint64_t trait) {
            return (traits & trait) ? convertFontToNotHaveTrait(font, trait).has_value()
                                    : convertFontToHaveTrait(font, trait).has_value();
        };
        if (!states.acceptsBold && convertsAway(kTextFontTraitBold))
            states.acceptsBold = true;
        if (!states.acceptsItalic && convertsAway(kTextFontTraitItalic))
            states.acceptsItalic = true;
        if (first) {
            states.isBold = (traits & kTextFontTraitBold) != 0;
            states.isItalic = (traits & kTextFontTraitItalic) != 0;
        }
        // The magnitude is compared, so a backward slant counts too.
        if (std::fabs(attributes.obliqueness) > kObliqueThreshold)
            states.isOblique = true;
        first = false;
    }
    return states;
}

} // namespace velloran
