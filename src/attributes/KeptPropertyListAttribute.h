// The base of attribute kinds that this build stores but does not draw yet (arrow heads and
// brushes): an immutable value that keeps the dictionary it was read from, writes that
// dictionary back unchanged and answers its on/off questions from the keys of that dictionary.
// A drawing read and saved again therefore keeps every setting of such an attribute.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "platform/PropertyList.h"

namespace velloran {

class KeptPropertyListAttribute : public ArchivableAttribute {
public:
    // Bins by the number of keys, so that values of different shapes rarely share a bin.
    [[nodiscard]] int hashIndex() const override;
    // Of the same kind and with an equal dictionary.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    // The dictionary as it was read.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &) const override { return propertyList_; }

protected:
    explicit KeptPropertyListAttribute(PlistDictionary propertyList);
    // The key's value is exactly the text "YES".
    [[nodiscard]] bool flagForKey(const char *key) const;
    // The key's value in the dictionary is a finite number (or number text) above 0.
    [[nodiscard]] bool positiveNumberForKey(const PlistDictionary &dictionary, const char *key) const;
    [[nodiscard]] const PlistDictionary &storedPropertyList() const { return propertyList_; }

private:
    PlistDictionary propertyList_;
};

} // namespace velloran
