// A DICTIONARY object: named entries, each the handle of another object (3 the name, 350 the
// handle, in either order), with its owner, its reactors and its two cloning flags. The groups
// dictionary of the templates (handle D) is rebuilt on export to list the exported groups.
#pragma once

#include "formats/dxf/DXFObject.h"

#include <QStringList>

#include <memory>

namespace velloran {

class DXFReactors;

class DXFDictionaryObject : public DXFObject {
public:
    DXFDictionaryObject(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFDictionaryObject() override;

    // Entry names (empty for an entry without one) and handles, parallel.
    [[nodiscard]] const QStringList &entryNamesAsStr() const { return entryNames_; }
    [[nodiscard]] const QStringList &entryHandlesAsStr() const { return entryHandles_; }
    [[nodiscard]] const DXFReactors *dxfReactors() const { return reactors_.get(); }
    [[nodiscard]] const DXFLinePair *ownerHandle() const { return owner_; }
    [[nodiscard]] bool haveHardOwnerFlag() const { return haveHardOwner_; }
    [[nodiscard]] std::int64_t hardOwnerFlag() const { return hardOwner_; }
    [[nodiscard]] bool haveDuplicateRecordFlag() const { return haveDuplicateRecord_; }
    [[nodiscard]] std::int64_t duplicateRecordFlag() const { return duplicateRecord_; }

    // Drops all pairs and entries (the handle, owner, reactors and flags stay for the rebuild).
    void clearDictionary();
    // Adds an entry for the object when its handle is valid: its handle text and its name.
    void registerToDictionary(const DXFObject &object);
    // Appends the pairs to write: 0 DICTIONARY, 5 the handle, the reactor group, 330 the owner,
    // 100 AcDbDictionary, 280 and 281 when present, then 3 and 350 of each entry (an empty name
    // or handle left out).
    void buildDictionaryLinePairs();

private:
    QStringList entryNames_;
    QStringList entryHandles_;
    std::unique_ptr<DXFReactors> reactors_;
    const DXFLinePair *owner_ = nullptr;
    bool haveHardOwner_ = false;
    std::int64_t hardOwner_ = 0;
    bool haveDuplicateRecord_ = false;
    std::int64_t duplicateRecord_ = 0;
};

} // namespace velloran
