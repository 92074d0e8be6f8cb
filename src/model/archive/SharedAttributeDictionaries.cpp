/*
 * Keeps a per-thread chain of scopes, linked through outer_, and in each a table that finds an
 * attribute's dictionary by the attribute's address. Scopes must end in the reverse order of their
 * making, since each destructor puts back the pointer its constructor saved.
 */
#include "model/archive/SharedAttributeDictionaries.h"

#include "attributes/ArchivableAttribute.h"

#include <functional>

namespace velloran {

namespace {

thread_local SharedAttributeDictionaries *innermostSharedAttributeDictionaries = nullptr;

// An attribute is known by its address.
std::size_t sharedAttributeHash(const ArchivableAttribute *attribute)
{
    return std::hash<const ArchivableAttribute *>()(attribute);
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
    // Room is made before the probe, so that the free slot it reports can still be filled after
    // the push below.
    slots_.makeRoomForOneMore(made_.size(), [this](std::size_t i) { return sharedAttributeHash(made_[i].attribute.get()); });
    const OpenSlotTable::Probe probe = slots_.probe(sharedAttributeHash(attribute.get()), [&](std::size_t i) {
        return made_[i].attribute.get() == attribute.get();
    });
    if (probe.found)
        return made_[*probe.found].dictionary;
    // The writing of the first call shapes the dictionary; later calls get it whatever writing
    // they pass.
    made_.push_back(Made{attribute, PlistValue(attribute->propertyListWith(writing))});
    slots_.place(probe.freeSlot, made_.size() - 1);
    return made_.back().dictionary;
}

} // namespace velloran
