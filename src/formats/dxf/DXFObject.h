// One object of a DXF file's OBJECTS section (a non-graphical record: dictionaries, dimension
// associations, groups and every other kind, which is kept as it was read and written back).
#pragma once

#include "formats/dxf/DXFLinePair.h"

#include <QString>

#include <cstdint>

namespace velloran {

class DXFOutputBuffer;
class DXFPairArena;

class DXFObject {
public:
    // Reads the object at *index, its code-0 pair included, up to the next code-0 pair, where
    // *index is left. A pair list of 2 pairs or fewer gives an empty object.
    DXFObject(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // An empty object for export.
    explicit DXFObject(DXFPairArena &arena);
    virtual ~DXFObject();
    DXFObject(const DXFObject &) = delete;
    DXFObject &operator=(const DXFObject &) = delete;

    [[nodiscard]] const DXFPairList &linePairsObject() const { return linePairs_; }
    // The last code-5 pair, or none.
    [[nodiscard]] const DXFLinePair *handleForDXFObject() const { return handle_; }
    [[nodiscard]] bool hasNameDXFObject() const { return hasName_; }
    [[nodiscard]] const QString &nameDXFObject() const { return name_; }

    // The two passes of the writer over the object's pairs.
    void computeExportContentLength(std::uint64_t *length) const;
    void exportContent(DXFOutputBuffer &buffer) const;

protected:
    [[nodiscard]] DXFPairArena &arena() const { return *arena_; }
    [[nodiscard]] DXFPairList &mutableLinePairs() { return linePairs_; }
    void setHandle(const DXFLinePair *handle) { handle_ = handle; }
    void setName(QString name)
    {
        name_ = std::move(name);
        hasName_ = true;
    }

private:
    DXFPairList linePairs_;
    const DXFLinePair *handle_ = nullptr;
    DXFPairArena *arena_;
    bool hasName_ = false;
    QString name_;
};

} // namespace velloran
