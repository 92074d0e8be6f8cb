/*
 * Keeps a short list of focus pixels searched by pattern identity, and maps the palette's target
 * codes to names and back. The name lookups all go through accessPatternTargetName, so both
 * directions agree on the text.
 */
#include "attributes/PatternFocusPixel.h"

#include "attributes/CLVPattern.h"

#include "foundation/LocalizedStrings.h"

namespace velloran {

namespace {

// Entries are kept by the pattern's identity, never its address: a pattern made where a freed
// one stood must not inherit its focus.
std::uint64_t patternFocusKey(const CLVPattern *pattern) { return pattern ? pattern->patternIdentity() : 0; }

} // namespace

void PatternFocusPixels::remember(const CLVPattern *pattern, PatternPixel pixel)
{
    // A null pattern has key 0, so all null patterns share one entry.
    const std::uint64_t key = patternFocusKey(pattern);
    for (Entry &entry : entries_) {
        if (entry.pattern == key) {
            entry.pixel = pixel;
            return;
        }
    }
    entries_.push_front({key, pixel});
    // At most one entry is added per call, so dropping one from the back restores the limit: a
    // twentieth pattern pushes out the oldest of nineteen. Updating an entry does not move it
    // forward.
    if (entries_.size() > static_cast<std::size_t>(kPatternFocusPixelMemorySize))
        entries_.pop_back();
}

PatternPixel PatternFocusPixels::pixelOf(const CLVPattern *pattern) const
{
    const std::uint64_t key = patternFocusKey(pattern);
    for (const Entry &entry : entries_) {
        if (entry.pattern == key)
            return entry.pixel;
    }
    return {};
}

QString accessPatternTargetName(std::int32_t code, bool localize)
{
    QString name;
    switch (code) {
    case static_cast<std::int32_t>(PatternAccessTarget::Lists):
        name = QStringLiteral("Lists");
        break;
    case static_cast<std::int32_t>(PatternAccessTarget::ImageFiles):
        name = QStringLiteral("Image Files");
        break;
    default:
        return {};
    }
    return localize ? clvLocalizedString(name) : name;
}

PatternAccessTarget accessPatternTargetFromString(const QString &name, bool localize)
{
    // The flag must match the one the name was made with, or a translated "Image Files" is not
    // recognised and falls through to Lists.
    if (name == accessPatternTargetName(static_cast<std::int32_t>(PatternAccessTarget::ImageFiles), localize))
        return PatternAccessTarget::ImageFiles;
    return PatternAccessTarget::Lists;
}

const QStringList &accessPatternTargetNameStrings()
{
    // The translations are those in force at the first call; later calls return the same list.
    static const QStringList names{accessPatternTargetName(static_cast<std::int32_t>(PatternAccessTarget::Lists), true),
                                   accessPatternTargetName(static_cast<std::int32_t>(PatternAccessTarget::ImageFiles), true)};
    return names;
}

} // namespace velloran
