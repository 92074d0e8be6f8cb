// The class of an entity record by its type name, compared without regard to case: the reading
// of the ENTITIES section and of a block's contents (readDXFEntityRecords) makes each record
// with it. Types of no class of their own are kept as plain entities, which build nothing.
#pragma once

#include "formats/dxf/DXFLinePair.h"

#include <QString>

#include <memory>

namespace velloran {

class DXFEntity;
class DXFPairArena;

using DXFEntityMaker = std::unique_ptr<DXFEntity> (*)(const DXFPairList &pairs, std::size_t *index,
                                                      DXFPairArena &arena);

// The class that reads records of this type name; the plain entity for names of none.
[[nodiscard]] DXFEntityMaker dxfEntityMakerForType(const QString &typeName);

// Whether a record of this type name reads all it needs from its own pairs, keeps no pair and no
// text of them beyond what keepCompactly takes, and reads no record after its own, so that a
// read which only builds graphics may let its pairs go once it is made (DXFReadStream.h): the
// lines, points, circles, arcs, ellipses, traces and solids, and light polylines.
[[nodiscard]] bool dxfEntityTypeKeptCompactly(QStringView typeName);

} // namespace velloran
