#include "text/attributes/TextAttributeRuns.h"

#include "text/attributes/TextFontManager.h"
#include "text/layout/TextStorage.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velloran {

namespace {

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
    for (const TextAttributeRun &run : attributeRunsInRange(storage.attributedText(), location, length)) {
        auto changed = std::make_shared<TextRunAttributes>(*run.attributes);
        if (edit(*changed))
            storage.setAttributes(run.range, std::move(changed));
    }
}

} // namespace

std::vector<TextAttributeRun> attributeRunsInRange(const AttributedText &text, Index location, Index length)
{
    std::vector<TextAttributeRun> runs;
    if (attributeRangeIsEmpty(location, length))
        return runs;
    const Index end = std::min<Index>(location + length, text.text.size());
    for (const TextRun &run : text.runs) {
        const Index start = std::max(run.location, location);
        const Index stop = std::min(run.location + run.length, end);
        if (start < stop)
            runs.push_back({{start, stop - start}, run.attributes ? run.attributes : emptyTextRunAttributes()});
        if (run.location >= end)
            break;
    }
    return runs;
}

// --- kerning ---------------------------------------------------------------------------------

std::optional<double> textKern(const TextRunAttributes &attributes)
{
    if (attributes.kern != 0 || attributes.hasKern)
        return attributes.kern;
    return std::nullopt;
}

void setTextKern(TextRunAttributes &attributes, std::optional<double> kern)
{
    attributes.kern = kern && std::isfinite(*kern) ? *kern : 0;
    attributes.hasKern = kern && std::isfinite(*kern);
}

void setKernInRange(Index location, Index length, TextStorage &storage, double kern)
{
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
        if (old == 0 && (value & mask) == 0)
            return false;
        attributes.*member = (old & ~mask) | (value & mask);
        return true;
    });
}

void toggleObliqueInRange(Index location, Index length, TextStorage &storage)
{
    editRunsInRange(location, length, storage, [](TextRunAttributes &attributes) {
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
        if (states.acceptsBold && states.acceptsItalic)
            break;
        const TextRunAttributes &attributes = *run.attributes;
        if (!attributes.font) {
            states.acceptsBold = states.acceptsItalic = true;
            first = false;
            continue;
        }
        const QFont &font = *attributes.font;
        const std::uint64_t traits = textFontTraits(font);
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
        if (std::fabs(attributes.obliqueness) > kObliqueThreshold)
            states.isOblique = true;
        first = false;
    }
    return states;
}

} // namespace velloran
