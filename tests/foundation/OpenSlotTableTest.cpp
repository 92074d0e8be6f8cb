// The open table finds every entry its owner placed, through every growth, whatever the hashes:
// checked against a brute-force search of the owner's array.
#include "foundation/OpenSlotTable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <vector>

namespace velloran {
namespace {

// An owner of keys in the order added, each placed once, as the style pool and the shared
// dictionaries use the table.
struct KeyOwner {
    std::size_t (*hashOf)(int key);
    std::vector<int> keys;
    OpenSlotTable table;

    // The key's index, added when it is new.
    std::size_t add(int key)
    {
        table.makeRoomForOneMore(keys.size(), [this](std::size_t i) { return hashOf(keys[i]); });
        const OpenSlotTable::Probe probe = table.probe(hashOf(key), [&](std::size_t i) { return keys[i] == key; });
        if (probe.found)
            return *probe.found;
        keys.push_back(key);
        table.place(probe.freeSlot, keys.size() - 1);
        return keys.size() - 1;
    }
    [[nodiscard]] std::optional<std::size_t> find(int key)
    {
        table.makeRoomForOneMore(keys.size(), [this](std::size_t i) { return hashOf(keys[i]); });
        return table.probe(hashOf(key), [&](std::size_t i) { return keys[i] == key; }).found;
    }
};

std::optional<std::size_t> searched(const std::vector<int> &keys, int key)
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return i;
    return std::nullopt;
}

struct HashCase {
    const char *name;
    std::size_t (*hashOf)(int key);
};

const HashCase kHashCases[] = {
    {"spread hashes", [](int key) { return std::size_t(key) * 2654435761u + 17; }},
    // Addresses: only bits above the allocator's alignment differ.
    {"aligned like addresses", [](int key) { return std::size_t(key) << 4; }},
    {"a few hashes for many keys", [](int key) { return std::size_t(key % 7); }},
    {"one hash for every key", [](int) { return std::size_t(42); }},
};

TEST(OpenSlotTable, FindsWhatABruteForceSearchFindsThroughEveryGrowth)
{
    for (const HashCase &hashCase : kHashCases) {
        SCOPED_TRACE(hashCase.name);
        KeyOwner owner{hashCase.hashOf, {}, {}};
        std::mt19937 random(20270102);
        std::uniform_int_distribution<int> keyFrom(0, 1500);
        for (int n = 0; n < 3000; ++n) {
            const int key = keyFrom(random);
            const std::optional<std::size_t> before = searched(owner.keys, key);
            const std::size_t index = owner.add(key);
            ASSERT_EQ(before.value_or(owner.keys.size() - 1), index) << key;
        }
        for (int key = -5; key <= 1505; ++key)
            ASSERT_EQ(owner.find(key), searched(owner.keys, key)) << key;
    }
}

} // namespace
} // namespace velloran
