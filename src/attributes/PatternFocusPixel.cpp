#include "attributes/PatternFocusPixel.h"

#include "attributes/CLVPattern.h"

#include "foundation/LocalizedStrings.h"

#include <deque>

namespace velloran {

namespace {

// Entries are kept by the pattern's identity, never its address: a pattern made where a freed
// one stood must not inherit its focus.
struct PatternFocusEntry {
    std::uint64_t pattern;
    PatternPixel pixel;
};

std::uint64_t patternFocusKey(const CLVPattern *pattern) { return pattern ? pattern->patternIdentity() : 0; }

std::deque<PatternFocusEntry> &patternFocusEntries()
{
    static std::deque<PatternFocusEntry> entries;
    return entries;
}

} // namespace

void setPatternFocusPixel(std::int64_t across, std::int64_t down, const CLVPattern *pattern)
{
    auto &entries = patternFocusEntries();
    const std::uint64_t key = patternFocusKey(pattern);
    for (PatternFocusEntry &entry : entries) {
        if (entry.pattern == key) {
            entry.pixel = {across, down};
            return;
        }
    }
    entries.push_front({key, {across, down}});
    if (entries.size() > static_cast<std::size_t>(kPatternFocusPixelMemorySize))
        entries.pop_back();
}

PatternPixel patternFocusPixel(const CLVPattern *pattern)
{
    const std::uint64_t key = patternFocusKey(pattern);
    for (const PatternFocusEntry &entry : patternFocusEntries()) {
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
    if (name == accessPatternTargetName(static_cast<std::int32_t>(PatternAccessTarget::ImageFiles), localize))
        return PatternAccessTarget::ImageFiles;
    return PatternAccessTarget::Lists;
}

const QStringList &accessPatternTargetNameStrings()
{
    static const QStringList names{accessPatternTargetName(static_cast<std::int32_t>(PatternAccessTarget::Lists), true),
                                   accessPatternTargetName(static_cast<std::int32_t>(PatternAccessTarget::ImageFiles), true)};
    return names;
}

} // namespace velloran
