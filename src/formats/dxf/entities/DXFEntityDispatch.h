// The reading of a run of entity records (the ENTITIES section, a block's contents): each record
// read by the class its type name chooses, compared without regard to case; types of no class
// of their own are kept as plain entities, which build nothing. A block's contents end with its
// ENDBLK record.
#pragma once

#include "formats/dxf/DXFLinePair.h"

#include <QString>

#include <memory>
#include <vector>

namespace velloran {

class DXFEntity;
class DXFPairArena;

using DXFEntityMaker = std::unique_ptr<DXFEntity> (*)(const DXFPairList &pairs, std::size_t *index,
                                                      DXFPairArena &arena);

struct DXFEntityRecords {
    std::vector<std::unique_ptr<DXFEntity>> entities;
    // The run ended at an ENDBLK record (which is the last entity).
    bool endedAtEndBlock = false;
};

// The class that reads records of this type name; the plain entity for names of none.
[[nodiscard]] DXFEntityMaker dxfEntityMakerForType(const QString &typeName);

// Reads records from *index while it is below count − 2 and the pair there opens a record. A
// record with no pairs after its type pair is not made and is skipped; reading goes on with the
// next record.
[[nodiscard]] DXFEntityRecords readDXFEntityRecords(const DXFPairList &pairs, std::size_t *index,
                                                    DXFPairArena &arena);

} // namespace velloran
