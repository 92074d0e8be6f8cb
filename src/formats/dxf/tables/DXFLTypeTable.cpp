/*
 * Reads line type records out of a DXF table's pairs and, for an export, adds records for dash
 * patterns that none of the dashed records matches yet. On import the constructor fills
 * lineTypes_, and crosslinkLineTypesWithUnitScale then passes the unit scale to each record. On
 * export loadForExportWithGraphics has to run before exportDXFLineTypes, which writes out what it
 * added. The table owns its records through unique_ptr, so the bare pointers handed out stay good
 * while the vector grows.
 */
#include "formats/dxf/tables/DXFLTypeTable.h"

#include "attributes/CLVDashPattern.h"
#include "foundation/NameRules.h"
#include "model/graphic/CLVGraphic.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr std::size_t kDXFLTypeTableHeadPairs = 3;

bool opensLineType(const DXFLinePair *pair)
{
    return pair->isStringPair() && pair->stringLinePair().compare(QLatin1String("LTYPE"), Qt::CaseInsensitive) == 0;
}

// The pattern a graphic is exported with, or none when it is not dashed.
std::shared_ptr<const CLVDashPattern> exportedDashPattern(const CLVGraphic &graphic)
{
    if (!graphic.acceptsDashes())
        return nullptr;
    std::shared_ptr<const CLVDashPattern> pattern = graphic.dashPattern();
    return pattern && pattern->dash() ? pattern : nullptr;
}

} // namespace

DXFLTypeTable::DXFLTypeTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFTable(pairs, index, arena, DXFTableKind::LineTypes)
{
    const DXFPairList &own = linePairsTable();
    if (own.size() <= kDXFLTypeTableHeadPairs)
        return;
    // opensLineType looks at the text alone, so the search asks for code 0 as well; otherwise a
    // name pair reading LTYPE would pass for the start of a record.
    std::size_t at = 2;
    while (at < own.size() && !(own[at]->codeLinePair() == 0 && opensLineType(own[at])))
        ++at;
    // A record needs at least two pairs after its opening one: with 10 pairs in the table, an
    // LTYPE at position 8 is not read.
    while (at + 2 < own.size() && opensLineType(own[at])) {
        const std::size_t before = at;
        auto lineType = std::make_unique<DXFLType>(own, &at, arena);
        // A record that did not move the position would be read again without end, so the loop
        // stops and drops it.
        if (at <= before)
            break;
        lineTypes_.push_back(std::move(lineType));
    }
}

DXFLTypeTable::~DXFLTypeTable() = default;

std::vector<DXFLType *> DXFLTypeTable::lineTypeRecords() const
{
    std::vector<DXFLType *> records;
    records.reserve(lineTypes_.size());
    for (const std::unique_ptr<DXFLType> &lineType : lineTypes_)
        records.push_back(lineType.get());
    return records;
}

void DXFLTypeTable::crosslinkLineTypesWithUnitScale(double pointsPerUnit)
{
    for (const std::unique_ptr<DXFLType> &lineType : lineTypes_)
        lineType->crosslinkLineTypeWithUnitScale(pointsPerUnit);
}

DXFLType *DXFLTypeTable::lineTypeWithCLVDash(const CLVDashPattern &pattern) const
{
    for (const std::unique_ptr<DXFLType> &lineType : lineTypes_) {
        if (lineType->matchesCLVDash(pattern))
            return lineType.get();
    }
    return nullptr;
}

void DXFLTypeTable::loadForExportWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                              const CLVLayer *masterLayer)
{
    const auto first = std::find_if(graphics.begin(), graphics.end(), [](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && exportedDashPattern(*graphic);
    });
    // Without a dashed graphic the table's records keep the patterns they have.
    if (first == graphics.end())
        return;
    QStringList namesTaken;
    for (const std::unique_ptr<DXFLType> &lineType : lineTypes_) {
        if (lineType->solidLineType())
            continue;
        // The default pattern has its dashes off, so the search for a known pattern below passes
        // over this record, though it stays in the table.
        lineType->setCLVDashPattern(CLVDashPattern::sharedDefaultDefault());
        if (!lineType->nameLineTypeStr().isEmpty())
            namesTaken.append(lineType->nameLineTypeStr());
    }
    for (auto it = first; it != graphics.end(); ++it) {
        const std::shared_ptr<const CLVDashPattern> pattern = *it ? exportedDashPattern(**it) : nullptr;
        if (!pattern)
            continue;
        // Records added earlier in this loop are compared too, so two graphics with the same
        // pattern share one record.
        const bool known = std::any_of(lineTypes_.begin(), lineTypes_.end(), [&pattern](const std::unique_ptr<DXFLType> &lineType) {
            return lineType->clvDashPattern() && lineType->clvDashPattern()->dash() && lineType->matchesCLVDash(*pattern);
        });
        if (known)
            continue;
        auto record = std::make_unique<DXFLType>(arena(), pattern, masterLayer);
        const QString &tag = (*it)->graphicTagString();
        // A graphic without a tag still gets its record, but no name is set or reserved for it
        // here.
        if (!tag.isEmpty()) {
            record->setNameLineTypeStr(uniqueName(QStringLiteral("Dash_") + tag, namesTaken));
            namesTaken.append(record->nameLineTypeStr());
        }
        lineTypes_.push_back(std::move(record));
    }
}

void DXFLTypeTable::exportDXFLineTypes()
{
    for (const std::unique_ptr<DXFLType> &lineType : lineTypes_) {
        if (lineType->loadOnExport())
            lineType->loadLineTypeLinePairs(mutableLinePairsTable(), tableRecordHandle());
    }
}

} // namespace velloran
