#include "attributes/PatternFocusPixel.h"

#include <cstring>
#include <deque>

namespace velloran {

namespace {

struct PatternFocusEntry {
    const CLVPattern *pattern;
    PatternPixel pixel;
};

std::deque<PatternFocusEntry> &patternFocusEntries()
{
    static std::deque<PatternFocusEntry> entries;
    return entries;
}

} // namespace

void setPatternFocusPixel(std::int64_t across, std::int64_t down, const CLVPattern *pattern)
{
    auto &entries = patternFocusEntries();
    for (PatternFocusEntry &entry : entries) {
        if (entry.pattern == pattern) {
            entry.pixel = {across, down};
            return;
        }
    }
    entries.push_front({pattern, {across, down}});
    if (entries.size() > static_cast<std::size_t>(kPatternFocusPixelMemorySize))
        entries.pop_back();
}

PatternPixel patternFocusPixel(const CLVPattern *pattern)
{
    for (const PatternFocusEntry &entry : patternFocusEntries()) {
        if (entry.pattern == pattern)
            return entry.pixel;
    }
    return {};
}

const char *accessPatternTargetName(std::int32_t code)
{
    switch (code) {
    case static_cast<std::int32_t>(PatternAccessTarget::Lists):
        return "Lists";
    case static_cast<std::int32_t>(PatternAccessTarget::ImageFiles):
        return "Image Files";
    default:
        return nullptr;
    }
}

PatternAccessTarget accessPatternTargetFromString(const char *name)
{
    if (name && std::strcmp(name, accessPatternTargetName(static_cast<std::int32_t>(PatternAccessTarget::ImageFiles))) == 0)
        return PatternAccessTarget::ImageFiles;
    return PatternAccessTarget::Lists;
}

} // namespace velloran
