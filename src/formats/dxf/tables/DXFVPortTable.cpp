/*
 * Reads viewport records out of a VPORT table's pairs. The table constructor skips the head, then
 * builds one DXFVPort per code-0 VPORT pair, each moving the shared index on; the record looks up
 * its values by group code and notes which it found.
 */
#include "formats/dxf/tables/DXFVPortTable.h"

namespace velloran {

namespace {

constexpr std::size_t kDXFVPortTableHeadPairs = 3;

} // namespace

DXFVPort::DXFVPort(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFLinePairBase(pairs, index, arena)
{
    struct Coordinate {
        double *value;
        std::int32_t code;
        unsigned bit;
    };
    const Coordinate coordinates[] = {
        {&lowerLeft_.x, 10, kLowerLeftX}, {&lowerLeft_.y, 20, kLowerLeftY}, {&upperRight_.x, 11, kUpperRightX},
        {&upperRight_.y, 21, kUpperRightY}, {&center_.x, 12, kCenterX}, {&center_.y, 22, kCenterY},
    };
    // The bit is set only when the load succeeds, which tells a coordinate given as 0 from one
    // that is absent.
    for (const Coordinate &coordinate : coordinates) {
        if (loadValue(coordinate.value, coordinate.code, false))
            present_ |= coordinate.bit;
    }
    if (loadString(&name_, 2, false))
        present_ |= kName;
}

DXFVPortTable::DXFVPortTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFTable(pairs, index, arena, DXFTableKind::ViewPorts)
{
    const DXFPairList &own = linePairsTable();
    if (own.size() <= kDXFVPortTableHeadPairs)
        return;
    std::size_t at = 1;
    while (at < own.size() && own[at]->codeLinePair() != 0)
        ++at;
    while (at + 2 < own.size()) {
        const DXFLinePair *pair = own[at];
        if (!pair->isStringPair() || pair->stringLinePair().compare(QLatin1String("VPORT"), Qt::CaseInsensitive) != 0)
            break;
        const std::size_t before = at;
        vports_.push_back(std::make_unique<DXFVPort>(own, &at, arena));
        // The base class moves the index; if it did not move, the loop would read the same record
        // forever.
        if (at <= before)
            break;
    }
}

DXFVPortTable::~DXFVPortTable() = default;

} // namespace velloran
