/*
 * Turns values already read from archived styled text into the fields of a run: colours, numbers,
 * fonts and alignment codes. The functions keep no changing state between calls, so they can be
 * called in any order. The two attribute lookups match names exactly and report an unknown name by
 * null or false, which lets a caller try one after the other. Numbers are checked before they are
 * converted or stored.
 */
#include "model/archive/ArchivedTextValues.h"

#include "attributes/ArchivedColor.h"
#include "foundation/NSRColor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace velloran {

std::optional<Color> TextRunAttributes::*archivedColorAttribute(QStringView name)
{
    // Each name is paired with a pointer to a member, so the result is bound to no run: the caller
    // applies it with run.*member, after testing it for null.
    static constexpr std::array<std::pair<const char16_t *, std::optional<Color> TextRunAttributes::*>, 5> colors{{
        {u"NSColor", &TextRunAttributes::foreColor},
        {u"NSBackgroundColor", &TextRunAttributes::backColor},
        {u"NSStrokeColor", &TextRunAttributes::strokeColor},
        {u"NSUnderlineColor", &TextRunAttributes::underlineColor},
        {u"NSStrikethroughColor", &TextRunAttributes::strikeColor},
    }};
    for (const auto &[key, member] : colors) {
        if (name == QStringView(key))
            return member;
    }
    return nullptr;
}

bool setArchivedNumberAttribute(TextRunAttributes &run, QStringView name, double value)
{
    static constexpr std::array<std::pair<const char16_t *, std::int64_t TextRunAttributes::*>, 4> integers{{
        {u"NSUnderline", &TextRunAttributes::underline},
        {u"NSStrikethrough", &TextRunAttributes::strike},
        {u"NSSuperScript", &TextRunAttributes::superscript},
        {u"NSLigature", &TextRunAttributes::ligature},
    }};
    static constexpr std::array<std::pair<const char16_t *, double TextRunAttributes::*>, 5> reals{{
        {u"NSKern", &TextRunAttributes::kern},
        {u"NSBaselineOffset", &TextRunAttributes::baseline},
        {u"NSStrokeWidth", &TextRunAttributes::strokeWidth},
        {u"NSObliqueness", &TextRunAttributes::obliqueness},
        {u"NSExpansion", &TextRunAttributes::expansion},
    }};
    // This has to come before the integer branch: NaN would pass the magnitude test there, and
    // converting it to an integer is undefined.
    if (!std::isfinite(value))
        return false;
    for (const auto &[key, member] : integers) {
        if (name == QStringView(key)) {
            // Magnitudes from 2147483647 up are refused with the run unchanged, although the name
            // is known. Below that the cast drops the fraction towards zero: 1.9 gives 1 and -1.9
            // gives -1.
            if (std::fabs(value) >= double(std::numeric_limits<std::int32_t>::max()))
                return false;
            run.*member = std::int64_t(value);
            return true;
        }
    }
    for (const auto &[key, member] : reals) {
        if (name == QStringView(key)) {
            run.*member = value;
            // A kern of 0 turns kerning off: it is not the absence of a kern.
            if (member == &TextRunAttributes::kern)
                run.hasKern = true;
            return true;
        }
    }
    return false;
}

std::optional<QFont> archivedFontFromName(const QString &name, std::optional<double> size)
{
    CLVFont record;
    record.setFontNameCLVFont(name);
    // The archives' font flags are no trait mask; the style is in the PostScript name's suffix.
    const qsizetype dash = name.indexOf(u'-');
    // The style starts after the first dash: "Helvetica-BoldOblique" gives "BoldOblique" and so
    // both traits, while a name without a dash gets neither.
    const QStringView style = dash < 0 ? QStringView() : QStringView(name).mid(dash + 1);
    std::uint64_t traits = 0;
    if (style.contains(u"Bold", Qt::CaseInsensitive))
        traits |= kFontTraitBold;
    if (style.contains(u"Italic", Qt::CaseInsensitive) || style.contains(u"Oblique", Qt::CaseInsensitive))
        traits |= kFontTraitItalic;
    record.setNSFontTraitMask(traits);
    // A size that is no size takes the default, as the record's font does for 0.
    record.setFontPointSize(size && *size > 0 && *size <= kArchivedMaxFontSize ? *size : 0.0);
    return record.nsFont();
}

std::optional<Color> archivedColorFromComponents(std::uint8_t space, std::span<const double> components)
{
    const std::size_t expected = space == std::uint8_t(NSRColorSpace::RGB) ? 4
        : space == std::uint8_t(NSRColorSpace::Gray)                       ? 2
        : space == std::uint8_t(NSRColorSpace::CMYK)                       ? 5
                                                                           : 0;
    // The counts include alpha, so RGB needs 3 + 1. The test for 0 is needed because an unknown
    // space with no components would otherwise pass as a matching count.
    if (expected == 0 || components.size() != expected)
        return std::nullopt;
    std::vector<double> clamped;
    for (const double component : components) {
        // Clamping would leave NaN as it is and turn an infinity into 0 or 1, so both are refused
        // first.
        if (!std::isfinite(component))
            return std::nullopt;
        clamped.push_back(std::clamp(component, 0.0, 1.0));
    }
    return colorFromArchivedColor(NSRColor(space, Index(clamped.size()), clamped));
}

std::optional<std::int64_t> archivedAlignment(std::int64_t code)
{
    // The range test relies on the alignment codes running from 0 to 4 without gaps; -1 and 5 give
    // none.
    if (code >= kTextAlignmentLeft && code <= kTextAlignmentNatural)
        return code;
    return std::nullopt;
}

} // namespace velloran
