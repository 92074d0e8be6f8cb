#include "formats/dxf/entities/DXFEntityDispatch.h"

#include "formats/dxf/entities/DXFEntity.h"

#include <array>
#include <utility>

namespace velloran {

namespace {

template <class Kind>
std::unique_ptr<DXFEntity> makeEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
{
    return std::make_unique<Kind>(pairs, index, arena);
}

constexpr char kDXFEndBlockType[] = "ENDBLK";

// The entity types the reader knows. Kinds that build graphics read through their own class;
// until a kind's class exists its records are read by the base and build nothing.
const std::array<std::pair<const char *, DXFEntityMaker>, 18> &entityMakers()
{
    static const std::array<std::pair<const char *, DXFEntityMaker>, 18> makers{{
        {"LINE", &makeEntity<DXFEntity>},
        {"POINT", &makeEntity<DXFEntity>},
        {"CIRCLE", &makeEntity<DXFEntity>},
        {"ARC", &makeEntity<DXFEntity>},
        {"ELLIPSE", &makeEntity<DXFEntity>},
        {"TRACE", &makeEntity<DXFEntity>},
        {"SOLID", &makeEntity<DXFEntity>},
        {"SHAPE", &makeEntity<DXFEntity>},
        {"3DLINE", &makeEntity<DXFEntity>},
        {"POLYLINE", &makeEntity<DXFEntity>},
        {"LWPOLYLINE", &makeEntity<DXFEntity>},
        {"SPLINE", &makeEntity<DXFEntity>},
        {"TEXT", &makeEntity<DXFEntity>},
        {"MTEXT", &makeEntity<DXFEntity>},
        {"INSERT", &makeEntity<DXFEntity>},
        {kDXFEndBlockType, &makeEntity<DXFEntity>},
        {"DIMENSION", &makeEntity<DXFEntity>},
        {"HATCH", &makeEntity<DXFEntity>},
    }};
    return makers;
}

} // namespace

DXFEntityMaker dxfEntityMakerForType(const QString &typeName)
{
    for (const auto &[name, maker] : entityMakers()) {
        if (typeName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return maker;
    }
    return &makeEntity<DXFEntity>;
}

DXFEntityRecords readDXFEntityRecords(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
{
    DXFEntityRecords records;
    while (*index + 2 < pairs.size()) {
        const DXFLinePair *opening = pairs[*index];
        if (!opening->isFileSeparator() || opening->isSeparator(DXFSeparator::EndOfSection))
            break;
        const bool endBlock = opening->stringLinePair().compare(QLatin1String(kDXFEndBlockType), Qt::CaseInsensitive) == 0;
        const std::size_t before = *index;
        std::unique_ptr<DXFEntity> entity = dxfEntityMakerForType(opening->stringLinePair())(pairs, index, arena);
        if (*index <= before)
            break;
        // An empty record (its type pair alone) makes no entity; the records after it still do.
        if (!entity->linePairsBase().empty())
            records.entities.push_back(std::move(entity));
        if (endBlock) {
            records.endedAtEndBlock = true;
            break;
        }
    }
    return records;
}

} // namespace velloran
