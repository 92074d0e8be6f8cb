/*
 * Maps an entity's type name to a function that builds the record as its class, and tells which
 * kinds are kept compactly. Both questions are answered from the name alone, without regard to
 * case and before any entity exists. The two lists are separate, so a kind added to the makers is
 * not kept compactly until it is named in the second list too.
 */
#include "formats/dxf/entities/DXFEntityDispatch.h"

#include "formats/dxf/entities/DXFDimensionEntity.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFHatchEntity.h"
#include "formats/dxf/entities/DXFImageEntity.h"
#include "formats/dxf/entities/DXFInsertEntity.h"
#include "formats/dxf/entities/DXFMTextEntity.h"
#include "formats/dxf/entities/DXFMultiLeaderEntity.h"
#include "formats/dxf/entities/DXFPolyLineEntities.h"
#include "formats/dxf/entities/DXFProxyGraphicEntity.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "formats/dxf/entities/DXFSplineEntity.h"
#include "formats/dxf/entities/DXFTextEntity.h"

#include <array>
#include <utility>

namespace velloran {

namespace {

// Gives each class's constructor the same signature, so that one table can hold them all; the
// constructor moves *index on to the next record.
template <class Kind>
std::unique_ptr<DXFEntity> makeEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
{
    return std::make_unique<Kind>(pairs, index, arena);
}

constexpr char kDXFEndBlockType[] = "ENDBLK";

// The entity types the reader knows. Kinds that build graphics read through their own class;
// until a kind's class exists its records are read by the base and build nothing.
const std::array<std::pair<const char *, DXFEntityMaker>, 23> &entityMakers()
{
    // The array size must match the rows: one too many does not compile, one too few leaves an
    // empty last row with no maker, which an empty type name would match.
    static const std::array<std::pair<const char *, DXFEntityMaker>, 23> makers{{
        {"LINE", &makeEntity<DXFLineEntity>},
        {"POINT", &makeEntity<DXFPointEntity>},
        {"CIRCLE", &makeEntity<DXFCircleEntity>},
        {"ARC", &makeEntity<DXFArcEntity>},
        {"ELLIPSE", &makeEntity<DXFEllipseEntity>},
        {"TRACE", &makeEntity<DXFTraceEntity>},
        {"SOLID", &makeEntity<DXFTraceEntity>},
        {"SHAPE", &makeEntity<DXFShapeEntity>},
        {"3DLINE", &makeEntity<DXFLineEntity>},
        {"POLYLINE", &makeEntity<DXFPolyLineEntity>},
        {"LWPOLYLINE", &makeEntity<DXFLWPolyLineEntity>},
        {"SPLINE", &makeEntity<DXFSplineEntity>},
        {"TEXT", &makeEntity<DXFTextEntity>},
        {"ATTRIB", &makeEntity<DXFTextEntity>},
        {"MTEXT", &makeEntity<DXFMTextEntity>},
        {"INSERT", &makeEntity<DXFInsertEntity>},
        {"ACAD_TABLE", &makeEntity<DXFTableEntity>},
        {"IMAGE", &makeEntity<DXFImageEntity>},
        {kDXFEndBlockType, &makeEntity<DXFEntity>},
        {"DIMENSION", &makeEntity<DXFDimensionEntity>},
        {"HATCH", &makeEntity<DXFHatchEntity>},
        {"MULTILEADER", &makeEntity<DXFMultiLeaderEntity>},
        {"MLEADER", &makeEntity<DXFMultiLeaderEntity>},
    }};
    return makers;
}

} // namespace

DXFEntityMaker dxfEntityMakerForType(const QString &typeName)
{
    // Whole names are compared, so "line" finds LINE but "3DFACE" matches no row and falls through
    // to the proxy kind; a caller thus gets a maker for unknown names too.
    for (const auto &[name, maker] : entityMakers()) {
        if (typeName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return maker;
    }
    // Every other kind draws the proxy graphics it carries, if any.
    return &makeEntity<DXFProxyGraphicEntity>;
}

bool dxfEntityTypeKeptCompactly(QStringView typeName)
{
    // LWPOLYLINE is here but POLYLINE is not, and a name missing from the list answers false.
    static constexpr const char *kinds[] = {"LINE", "3DLINE", "POINT", "CIRCLE", "ARC", "ELLIPSE", "TRACE", "SOLID", "LWPOLYLINE"};
    for (const char *kind : kinds) {
        if (typeName.compare(QLatin1StringView(kind), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace velloran
