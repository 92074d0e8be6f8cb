/*
 * Answers equality, hashing and setting queries straight from the one stored dictionary, which
 * none of these methods changes.
 */
#include "attributes/KeptPropertyListAttribute.h"

#include "attributes/AttributeValues_p.h"

#include <typeinfo>

namespace velloran {

using namespace attributevalues;

KeptPropertyListAttribute::KeptPropertyListAttribute(PlistDictionary propertyList) : propertyList_(std::move(propertyList))
{
    keptPropertyList_ = propertyList_;
}

int KeptPropertyListAttribute::hashIndex() const
{
    // Equal dictionaries have equal key counts, so values that match under targetMatches share a
    // bin.
    return int(propertyList_.count() % kAttributeHashBinCount);
}

bool KeptPropertyListAttribute::targetMatches(const ArchivableAttribute &other) const
{
    // The exact type is compared first: it makes the cast below valid and keeps two kinds with
    // equal dictionaries apart.
    if (typeid(other) != typeid(*this))
        return false;
    return static_cast<const KeptPropertyListAttribute &>(other).propertyList_ == propertyList_;
}

bool KeptPropertyListAttribute::flagForKey(const char *key) const
{
    return isYes(propertyList_.value(keyString(key)));
}

bool KeptPropertyListAttribute::positiveNumberForKey(const PlistDictionary &dictionary, const char *key) const
{
    const std::optional<double> number = finiteDouble(dictionary.value(keyString(key)));
    return number && *number > 0;
}

} // namespace velloran
