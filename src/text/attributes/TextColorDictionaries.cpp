/*
 * Lists the colours used by each run of a text as property lists, and applies such lists to a text
 * again. Both list builders share `textColorDictionaries`, which writes one entry per run: its
 * range, then a flat array of alternating names and colours.
 * `attributedStringMapWithColorDictionaries` reads the same shape, so the layout and the attribute
 * names must change on both sides together. A separate query reports the colour space that the
 * colours have in common.
 */
#include "text/attributes/TextColorDictionaries.h"

#include "attributes/CLVShadow.h"
#include "attributes/ColorPropertyList.h"
#include "model/archive/CLVRangeArray.h"
#include "text/layout/TextStorage.h"

#include <array>
#include <functional>

namespace velloran {

namespace {

struct TextColorAttribute {
    const char *name;
    // A pointer to member lets one loop read or write whichever colour the name stands for.
    std::optional<Color> TextRunAttributes::*member;
};
// The order the pairs are written in; the shadow's colour comes last.
constexpr std::array<TextColorAttribute, 5> kTextColorAttributes{{
    {"NSColor", &TextRunAttributes::foreColor},
    {"NSBackgroundColor", &TextRunAttributes::backColor},
    {"NSStrikethroughColor", &TextRunAttributes::strikeColor},
    {"NSStrokeColor", &TextRunAttributes::strokeColor},
    {"NSUnderlineColor", &TextRunAttributes::underlineColor},
}};
constexpr char kTextShadowAttributeName[] = "NSShadow";

// The colours of a run with their names, in the written order.
std::vector<std::pair<QString, Color>> textRunColors(const TextRunAttributes &attributes)
{
    std::vector<std::pair<QString, Color>> colors;
    for (const TextColorAttribute &attribute : kTextColorAttributes)
        if (const std::optional<Color> &color = attributes.*attribute.member)
            colors.emplace_back(QString::fromLatin1(attribute.name), *color);
    if (attributes.shadow && attributes.shadow->shadowColor())
        colors.emplace_back(QString::fromLatin1(kTextShadowAttributeName), *attributes.shadow->shadowColor());
    return colors;
}

PlistArray textColorDictionaries(const AttributedText &text,
                                 const std::function<void(const TextRunAttributes &, PlistArray &)> &pairs)
{
    PlistArray entries;
    const TextStorage storage(text);
    for (const TextRun &run : storage.runs()) {
        // A run without colours still gets an entry, with an empty pair array, which the mapping
        // step skips.
        PlistArray runPairs;
        pairs(run.attributes ? *run.attributes : *emptyTextRunAttributes(), runPairs);
        PlistArray entry;
        entry.append(rangePropertyList({run.location, run.length}));
        entry.append(PlistValue(std::move(runPairs)));
        entries.append(PlistValue(std::move(entry)));
    }
    return entries;
}

// Name and colour are added together or not at all. The reader steps through the array by two, so
// a lone name would shift every later pair.
void appendColorPair(PlistArray &pairs, const QString &name, const std::optional<PlistDictionary> &color)
{
    if (!color)
        return;
    pairs.append(PlistValue::string(name));
    pairs.append(PlistValue(*color));
}

} // namespace

CLVSupportedColorSpace attributedStringSupportedColorSpace(const AttributedText &text)
{
    if (text.text.isEmpty())
        return CLVSupportedColorSpace::Gray;
    const TextStorage storage(text);
    std::optional<CLVSupportedColorSpace> shared;
    for (const TextRun &run : storage.runs()) {
        // A single run without a text colour settles the answer, even if all other colours agree.
        if (!run.attributes || !run.attributes->foreColor)
            return CLVSupportedColorSpace::Various;
        for (const auto &[name, color] : textRunColors(*run.attributes)) {
            const CLVSupportedColorSpace space = supportedColorSpaceOfColor(color);
            // The first colour sets the space the rest must match. One gray and one RGB colour
            // therefore give `Various`.
            if (!shared)
                shared = space;
            else if (space != *shared)
                return CLVSupportedColorSpace::Various;
        }
    }
    if (!shared || *shared == CLVSupportedColorSpace::None)
        return CLVSupportedColorSpace::Gray;
    return *shared;
}

PlistArray attributedStringMappedColorDictionaries(const AttributedText &text, CLVSupportedColorSpace space)
{
    return textColorDictionaries(text, [space](const TextRunAttributes &attributes, PlistArray &pairs) {
        // A run without a text colour is listed with gray 0, so mapping the result back gives it
        // an explicit colour. It is written first because the text colour leads the table; index 0
        // must stay "NSColor".
        if (!attributes.foreColor)
            appendColorPair(pairs, QString::fromLatin1(kTextColorAttributes[0].name),
                            propertyListFromColorInSupportedColorSpace(Color::gray(0), space));
        for (const auto &[name, color] : textRunColors(attributes))
            appendColorPair(pairs, name, propertyListFromColorInSupportedColorSpace(color, space));
    });
}

PlistArray attributedStringUnmappedColorDictionaries(const AttributedText &text)
{
    // No default is added here: a run without a text colour simply has no "NSColor" pair.
    return textColorDictionaries(text, [](const TextRunAttributes &attributes, PlistArray &pairs) {
        for (const auto &[name, color] : textRunColors(attributes))
            appendColorPair(pairs, name, propertyListFromColor(color));
    });
}

AttributedText attributedStringMapWithColorDictionaries(const AttributedText &text, const PlistArray &dictionaries)
{
    TextStorage mapped(text);
    for (const PlistValue &entry : dictionaries) {
        // A malformed entry is skipped by itself, and the remaining ones are still applied.
        if (!entry.isArray() || entry.toArray().count() < 2 || !entry.toArray().at(1).isArray())
            continue;
        const PlistArray &pairs = entry.toArray().at(1).toArray();
        CLVRange range{kNotFound, 0};
        loadRangePropertyList(range, entry.toArray().at(0));
        // A range reaching past the text is refused, not cut: in a text of 10, {8, 4} ends at 12
        // and changes nothing.
        if (pairs.count() < 2 || range.location < 0 || range.length < 0 || range.end() > mapped.length())
            continue;
        // The attributes at the start of the range are given to the whole range. Ranges should
        // therefore match runs, as the builders write them; a wider one would spread the first
        // run's font and styles over its neighbours.
        auto attributes = std::make_shared<TextRunAttributes>(*mapped.attributesAtIndex(range.location));
        // A trailing name without a colour is ignored.
        for (Index i = 0; i + 1 < pairs.count(); i += 2) {
            const QString name = pairs.at(i).isString() ? pairs.at(i).toString() : QString();
            // An unreadable colour becomes gray 0 instead of leaving the old colour in place.
            const Color color = colorFromPropertyList(pairs.at(i + 1)).value_or(Color::gray(0));
            if (name == QLatin1String(kTextShadowAttributeName)) {
                // The pair recolours a shadow but never creates one. The shadow is shared and
                // constant, so a changed copy takes its place.
                if (attributes->shadow) {
                    auto shadow = std::make_shared<CLVMutableShadow>(*attributes->shadow);
                    shadow->setShadowColor(color);
                    attributes->shadow = std::move(shadow);
                }
                continue;
            }
            for (const TextColorAttribute &attribute : kTextColorAttributes)
                if (name == QLatin1String(attribute.name))
                    (*attributes).*attribute.member = color;
        }
        mapped.setAttributes(range, std::move(attributes));
    }
    return mapped.attributedText();
}

} // namespace velloran
