#include "model/archive/SharedAttributeDictionaries.h"

#include "attributes/ArchivableAttribute.h"

#include <algorithm>
#include <functional>

namespace velloran {

namespace {

thread_local SharedAttributeDictionaries *innermostSharedAttributeDictionaries = nullptr;

// The slot an attribute's probe starts at: the high bits of its address times a large odd number
// (the low bits of an address are the allocator's alignment, the same for every attribute).
std::size_t firstSharedAttributeSlot(const ArchivableAttribute *attribute, std::size_t mask)
{
    const std::uint64_t address = std::hash<const ArchivableAttribute *>()(attribute);
    return std::size_t((address * 0x9e3779b97f4a7c15ULL) >> 32) & mask;
}

} // namespace

SharedAttributeDictionaries::SharedAttributeDictionaries()
    : outer_(innermostSharedAttributeDictionaries)
{
    innermostSharedAttributeDictionaries = this;
}

SharedAttributeDictionaries::~SharedAttributeDictionaries()
{
    innermostSharedAttributeDictionaries = outer_;
}

SharedAttributeDictionaries *SharedAttributeDictionaries::current()
{
    return innermostSharedAttributeDictionaries;
}

const PlistValue &SharedAttributeDictionaries::dictionaryOf(const std::shared_ptr<const ArchivableAttribute> &attribute,
                                                            const ArchiveWriting &writing)
{
    // At most half the slots are taken, so every probe ends at a free one.
    if ((made_.size() + 1) * 2 > slots_.size())
        growSlots();
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = firstSharedAttributeSlot(attribute.get(), mask);
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
        Made &made = made_[slots_[slot] - 1];
        if (made.attribute.get() == attribute.get())
            return made.dictionary;
    }
    made_.push_back(Made{attribute, PlistValue(attribute->propertyListWith(writing))});
    slots_[slot] = std::uint32_t(made_.size());
    return made_.back().dictionary;
}

void SharedAttributeDictionaries::growSlots()
{
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < made_.size(); ++i) {
        std::size_t slot = firstSharedAttributeSlot(made_[i].attribute.get(), mask);
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = std::uint32_t(i + 1);
    }
}

} // namespace velloran
