// The parts of an archive store: CLVMatch (one stored value with its dictionary) and
// CLVMatchStore (the stored values of one class, in hash bins), and the table of classes whose
// values a loaded store creates from their stored dictionaries.
#pragma once

#include "model/archive/CLVArchiveStore.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velloran {

// The number of bins of a match store written in the current form.
inline constexpr Index kArchiveStoreBinCount = 16;

// One stored value. Values of immutable attribute classes are kept as `attribute`, values that
// write their own dictionaries as `target`; a match read from a file may hold its dictionary
// alone.
struct CLVMatch {
    std::shared_ptr<const ArchivableAttribute> attribute;
    std::shared_ptr<const CLVArchiveStoreTargetO> target;
    PlistDictionary pListMatchTarget;
    // The index text that graphics write for the entry, made once when it is stored rather than
    // for every graphic that shares it; empty for entries read from a file.
    QString indexText;
    // Read from a stored dictionary (an entry that was none keeps its place without one).
    bool readFromDictionary = false;
};

class CLVMatchStore {
public:
    CLVMatchStore();
    explicit CLVMatchStore(QString className);

    [[nodiscard]] const QString &matchClass() const { return matchClass_; }
    [[nodiscard]] bool immutablePersistence() const { return immutablePersistence_; }
    void setImmutablePersistence(bool flag) { immutablePersistence_ = flag; }
    // Replaces the bins by that many empty ones (1 for the older form, 16 otherwise).
    void setupHatchBins(Index count);
    [[nodiscard]] Index binCount() const { return static_cast<Index>(bins_.size()); }
    [[nodiscard]] const std::vector<CLVMatch> &bin(Index bin) const { return bins_[static_cast<std::size_t>(bin)]; }

    // The index of a stored value that matches the attribute, else of the entry of its bin
    // written with the attribute's own dictionary: the value kept to compare with is read from
    // what the store writes and need not call the value it was written from equal, yet a value
    // written twice (once per pass of a streamed save) must get the index written the first time.
    [[nodiscard]] std::optional<QString> archiveMatchIndexForTarget(const ArchivableAttribute &attribute) const;
    [[nodiscard]] std::optional<QString> archiveMatchIndexForTarget(const CLVArchiveStoreTargetO &target) const;
    // Both add a new entry; a closed store answers only the entry written with the same
    // dictionary, and none without one.
    [[nodiscard]] std::optional<QString> storePropertyListForImmutableTargetO(const ArchivableAttribute &attribute);
    [[nodiscard]] std::optional<QString> storePropertyList(const PlistDictionary &propertyList,
                                                           const CLVArchiveStoreTargetO &target);

    // The match at that index: bin in the low bits, position above them; none for a negative
    // index or a bin or position outside the store.
    [[nodiscard]] const CLVMatch *matchWithIndexString(Index index) const;
    [[nodiscard]] CLVMatch *matchWithIndexString(Index index);
    [[nodiscard]] std::optional<PlistDictionary> dictionaryWithIndexString(Index index) const;
    [[nodiscard]] std::shared_ptr<const ArchivableAttribute> objectWithStoreIndex(Index index) const;

    [[nodiscard]] std::optional<PlistDictionary> propertyListRepresentation() const;
    // Closed once its dictionary has been written: an entry added later would be in no file.
    [[nodiscard]] bool closedToNewEntries() const { return closed_; }
    void closeToNewEntries() { closed_ = true; }
    // Reads the stored dictionaries. With an owner the objects are made later, by makeObjects,
    // once every match store of the owner has its dictionaries (a brush finds its brush path
    // set by index whichever store the file lists first); without one they are made at once.
    // With a budget, what the stored values decode is charged to it (CLVArchiveStore).
    void loadPropertyListRepresentation(const PlistDictionary &propertyList, DrawingReadBudget *budget = nullptr,
                                        const CLVArchiveStore *owner = nullptr);
    // Makes the object of every entry of an immutable class that has none yet.
    void makeObjects(DrawingReadBudget *budget, const CLVArchiveStore *owner);

private:
    // Finding entries without walking a bin: positions by the key of their object
    // (attributes/ArchiveMatchKey.h) and by the hash of their dictionary, each mixed with the
    // bin, and the entry of each kept object's address. Entries without an object, or whose
    // object makes no key, are listed by bin and always compared. Every list is in position
    // order, so the first entry found is the one a walk of the bin finds first. A store read
    // from a file is walked until a value is first added to it.
    struct Lookup {
        std::unordered_map<std::uint64_t, std::vector<Index>> byKey;
        std::unordered_map<std::uint64_t, std::vector<Index>> byDictionary;
        std::unordered_map<const void *, std::pair<Index, Index>> byObject;
        std::vector<std::vector<Index>> unkeyed;
    };

    [[nodiscard]] std::optional<QString> appendMatch(Index bin, CLVMatch match);
    [[nodiscard]] QString indexTextAt(Index bin, Index position) const;
    // The position of the first entry of the bin whose attribute (target) matches the value.
    template <class Candidate, class Stored>
    [[nodiscard]] std::optional<Index> findMatchPosition(Index bin, const Candidate &candidate,
                                                         std::shared_ptr<const Stored> CLVMatch::*stored) const;
    template <class Candidate, class Stored>
    [[nodiscard]] std::optional<QString> indexOfEqual(const Candidate &candidate,
                                                      std::shared_ptr<const Stored> CLVMatch::*stored) const;
    void readStoredMatches(const PlistDictionary &propertyList, DrawingReadBudget *budget, const CLVArchiveStore *owner);
    void lookUpMatch(Index bin, Index position);
    void rebuildLookup();
    // The index of the entry of the bin stored with exactly that dictionary; none without one.
    [[nodiscard]] std::optional<QString> indexWrittenWith(Index bin, const PlistDictionary &dictionary) const;
    [[nodiscard]] CLVMatch matchFromStoredDictionary(const PlistDictionary &dictionary, DrawingReadBudget *budget,
                                                     const CLVArchiveStore *owner) const;

    QString matchClass_;
    std::vector<std::vector<CLVMatch>> bins_;
    Lookup lookup_;
    bool lookupStale_ = false;
    bool immutablePersistence_ = false;
    bool closed_ = false;
};

// The classes a store creates once per index while it is read, by their stored class names. The
// store is the one being read (none when a match store is read alone): kinds whose dictionaries
// may name other stored values by index (brushes) resolve them through it.
using ArchiveStoreFactory = std::function<std::shared_ptr<const ArchivableAttribute>(
    const PlistDictionary &, DrawingReadBudget *budget, const CLVArchiveStore *store)>;
[[nodiscard]] const ArchiveStoreFactory *archiveStoreFactoryForClass(QStringView className);
// The stored class name of an attribute (mutable kinds folded into their immutable class); an
// empty text for a kind the store does not know.
[[nodiscard]] QString archiveStoreClassNameOf(const ArchivableAttribute &attribute);

} // namespace velloran
