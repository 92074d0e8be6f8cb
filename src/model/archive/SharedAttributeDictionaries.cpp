#include "model/archive/SharedAttributeDictionaries.h"

#include "attributes/ArchivableAttribute.h"

namespace velloran {

namespace {

thread_local SharedAttributeDictionaries *innermostSharedAttributeDictionaries = nullptr;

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
    auto found = made_.find(attribute.get());
    if (found == made_.end())
        found = made_.emplace(attribute.get(), Made{attribute, PlistValue(attribute->propertyListWith(writing))}).first;
    return found->second.dictionary;
}

} // namespace velloran
