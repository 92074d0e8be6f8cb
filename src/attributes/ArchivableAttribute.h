// What every attribute object (style, lock, shadow, dash pattern, hatch, hatch path,
// pattern, gradient fill) offers the archive store, which writes each distinct value once per
// file: a bin of 16 by a cheap hash, a tolerant equality within the bin, the key the store finds
// equal values by within their bin, and the dictionary to store. The values themselves are immutable and shared as std::shared_ptr<const T>; each kind's
// mutable subclass exists only while an edit is being built.
#pragma once

#include "attributes/ArchiveMatchKey.h"
#include "foundation/NumberText.h"
#include "platform/PropertyList.h"

#include <optional>

namespace velloran {

// The number of bins the archive store spreads the values of one kind over.
inline constexpr int kAttributeHashBinCount = 16;

class ArchivableAttribute {
public:
    virtual ~ArchivableAttribute() = default;

    // The archive store's bin, 0 to kAttributeHashBinCount - 1.
    [[nodiscard]] virtual int hashIndex() const = 0;
    // Tolerant equality: the store keeps one value for every group of matching ones. The other
    // must be of the receiver's kind, and may be mutable only when the receiver is.
    [[nodiscard]] virtual bool targetMatches(const ArchivableAttribute &other) const = 0;
    // Adds what targetMatches compares to the key (ArchiveMatchKey.h) and answers true; a kind
    // that answers false (the default) is compared with every stored value of its bin.
    [[nodiscard]] virtual bool addArchiveMatchKey(ArchiveMatchKey &) const { return false; }
    // A new dictionary of the current values, its numbers at the writing's digits (a graphic
    // writing its attributes in place hands down its layer's).
    [[nodiscard]] virtual PlistDictionary propertyListWith(const ArchiveWriting &writing) const = 0;
    // The same at the default precision: what a value keeps, and what drags and copies carry.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return propertyListWith(ArchiveWriting{}); }
    // What the store writes for the value: the dictionary an immutable value was read from (when
    // it is still in the current form) or built once for it at the default precision; a mutable
    // value builds a new one.
    [[nodiscard]] PlistDictionary immutablePropertyList() const
    {
        return keptPropertyList_ ? *keptPropertyList_ : propertyListRepresentation();
    }
    [[nodiscard]] bool hasImmutablePropertyList() const { return keptPropertyList_.has_value(); }

protected:
    ArchivableAttribute() = default;
    // A copy keeps no dictionary: each kind decides what its copies keep.
    ArchivableAttribute(const ArchivableAttribute &) {}
    ArchivableAttribute &operator=(const ArchivableAttribute &) { return *this; }

    // Set by the immutable kinds' initialisers, never by the mutable ones.
    std::optional<PlistDictionary> keptPropertyList_;
};

} // namespace velloran
