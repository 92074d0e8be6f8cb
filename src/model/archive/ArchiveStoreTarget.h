// The base of the values that write their own dictionaries through an archive store (stored
// paths, fonts, paragraphs): each writes the index of a shared copy and, for values with
// per-use content, a reply dictionary that holds the index beside the per-use properties.
#pragma once

#include <cstdint>

#include "attributes/ArchiveMatchKey.h"
#include "foundation/NumberText.h"
#include "platform/PropertyList.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVArchiveStore;

// The key of the index in a reply dictionary.
inline constexpr char kArchiveReplyIndexKey[] = "index";

// Which kind of stored value a target is: each kind that compares itself with candidates names
// its own, so that targetMatches recognises a candidate of its kind without RTTI.
enum class ArchiveTargetKind : std::uint8_t {
    Other,
    BezierPath,
    Data,
    Font,
    TextAttributes,
    Paragraph,
    Annotation,
    WallSpec,
    TabStop,
    Tabs,
    ConnectorSpec,
};

class CLVArchiveStoreTargetO {
public:
    virtual ~CLVArchiveStoreTargetO() = default;

    [[nodiscard]] virtual ArchiveTargetKind archiveTargetKind() const { return ArchiveTargetKind::Other; }
    // The candidate as the kind T (which names its kArchiveTargetKind), when it is of that kind;
    // none otherwise.
    template <class T>
    [[nodiscard]] static const T *archiveTargetAs(const CLVArchiveStoreTargetO &candidate)
    {
        return candidate.archiveTargetKind() == T::kArchiveTargetKind ? static_cast<const T *>(&candidate) : nullptr;
    }

    // The bin, 0 to 15; a value answering more cannot be stored.
    [[nodiscard]] virtual int hashIndex() const { return 0; }
    // Sent to the stored value with the candidate.
    [[nodiscard]] virtual bool targetMatches(const CLVArchiveStoreTargetO &) const { return false; }
    // Adds what targetMatches compares to the key (attributes/ArchiveMatchKey.h) and answers
    // true; a kind that answers false (the default) is compared with every stored value of its
    // bin.
    [[nodiscard]] virtual bool addArchiveMatchKey(ArchiveMatchKey &) const { return false; }
    [[nodiscard]] virtual bool hasDynamicContent() const { return false; }
    // Adds the properties of this one use of the shared value, their numbers at the writing's
    // digits; their keys differ from the stored dictionary's.
    virtual void addDynamicProperties(PlistDictionary &, const ArchiveWriting &) {}
    // The class name the store files the value under.
    [[nodiscard]] virtual QString archiveClassName() const = 0;
    // What the store keeps to compare later values with: a copy that outlives this object.
    [[nodiscard]] virtual std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const = 0;

    // Set by the owner just before writing or reading and cleared just after; not owned.
    [[nodiscard]] CLVArchiveStore *archiveStoreRef() const { return archiveStoreRef_; }
    void setArchiveStoreRef(CLVArchiveStore *store) { archiveStoreRef_ = store; }

    // The index text of an equal stored value (the reply dictionary with dynamic content); none
    // without a store or without an equal value.
    [[nodiscard]] PlistValue archiveMatchIndex(const ArchiveWriting &writing);
    // With a store: stores the dictionary and answers its index (or reply); without one, or
    // when the store gives no index: the dictionary itself, with the per-use properties added
    // for dynamic content.
    [[nodiscard]] PlistValue storePropertyList(PlistDictionary propertyList, const ArchiveWriting &writing);
    [[nodiscard]] std::optional<PlistDictionary> buildDynamicReplyWithIndexString(const std::optional<QString> &index,
                                                                              const ArchiveWriting &writing);
    // The dictionary to read the value from: the stored one for an index text; for a reply, its
    // per-use entries with the stored entries added (a stored entry wins); a dictionary written
    // in place as it is; none for anything else or an index that is not found.
    [[nodiscard]] std::optional<PlistDictionary> resolveDictionary(const PlistValue &written) const;

protected:
    CLVArchiveStoreTargetO() = default;
    CLVArchiveStoreTargetO(const CLVArchiveStoreTargetO &) = default;
    CLVArchiveStoreTargetO &operator=(const CLVArchiveStoreTargetO &) = default;

private:
    CLVArchiveStore *archiveStoreRef_ = nullptr;
};

} // namespace velloran
