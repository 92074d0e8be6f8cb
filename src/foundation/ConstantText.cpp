#include "foundation/ConstantText.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace velloran {

namespace {

// Places of a small table before the map, found by the address alone: a writer names the same
// few dozen keys for every graphic, and over a large drawing the map's scattered nodes leave the
// caches between one graphic and the next, while this table stays in them.
constexpr std::size_t kRecentNames = 256;

struct RecentName {
    const char *name = nullptr;
    const QString *text = nullptr;
};

std::size_t recentPlace(const char *name)
{
    // The constants lie a few bytes apart: the low bits of the address, past the alignment.
    const auto address = reinterpret_cast<std::uintptr_t>(name);
    return ((address >> 3) ^ (address >> 11)) % kRecentNames;
}

} // namespace

const QString &constantText(const char *name)
{
    // Per thread, so that saving and loading threads need no lock; the names are few. The map's
    // texts stay where they are made, so the table may point at them.
    thread_local std::unordered_map<const char *, QString> names;
    thread_local std::array<RecentName, kRecentNames> recent;
    RecentName &place = recent[recentPlace(name)];
    if (place.name == name)
        return *place.text;
    auto found = names.find(name);
    if (found == names.end())
        found = names.emplace(name, QString::fromLatin1(name)).first;
    place = {name, &found->second};
    return found->second;
}

} // namespace velloran
