// The writer's steps on a drawing read from a template: layers, tables, entities and groups.
#include "formats/dxf/DXFDrawing.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/DXFGroupObject.h"
#include "formats/dxf/DXFObjectSection.h"
#include "formats/dxf/export/DXFGraphicHandles.h"
#include "formats/dxf/tables/DXFLTypeTable.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "formats/dxf/tables/DXFTablesSection.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <cmath>

namespace velloran {

namespace {

// Graphics gathered for the style table and for the line-type table: the count is checked
// before each layer, so the last layer taken may pass it.
constexpr std::size_t kDXFStyleGraphicsGathered = 10000;
constexpr std::size_t kDXFLineTypeGraphicsGathered = 20000;
// Two layer scales export alike when their units agree and their factors differ by less.
constexpr double kDXFSameScaleFactorTolerance = 1e-5;

// The difference is absolute and must stay below the tolerance: with equal units, factors 1.0 and
// 1.000005 are alike, 1.0 and 1.00002 are not.
bool scalesExportAlike(const CLVLayer &layer, const CLVLayer &master)
{
    const CLVScale &scale = layer.clvScale();
    const CLVScale &masterScale = master.clvScale();
    return scale.units().units() == masterScale.units().units()
        && std::fabs(scale.scaleScale() - masterScale.scaleScale()) < kDXFSameScaleFactorTolerance;
}

// A graphic counts only when it accepts both dashes and a style, its pattern holds a dash and its
// style draws the line; a missing pattern or style answers false.
bool graphicDrawsDashedLine(const CLVGraphic &graphic)
{
    if (!graphic.acceptsDashes() || !graphic.acceptsStyle())
        return false;
    const std::shared_ptr<const CLVDashPattern> dashes = graphic.dashPattern();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    return dashes && dashes->dash() && style && style->drawsLine();
}

} // namespace

// The cast relies on the section's kind: a section that answers Tables must be a DXFTablesSection.
// A drawing without one exports no layers and reports nothing.
void DXFDrawing::exportLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers)
{
    for (const std::unique_ptr<DXFSection> &section : sections_) {
        if (section->sectionKind() == DXFSectionKind::Tables)
            static_cast<DXFTablesSection *>(section.get())->exportLayers(layers);
    }
}

// Run this after exportEntities has filled the same book, since members are looked up by handles
// already given; run earlier, it would leave them out. The callbacks borrow the book and live only
// for this call.
void DXFDrawing::exportGroups(const std::vector<std::shared_ptr<CLVLayer>> &layers, DXFGraphicHandles &book)
{
    // A member that wrote no entity has no handle and is left out; a group that wrote none
    // itself takes one of its own now.
    const DXFGroupHandles groupHandles{
        [&book](const CLVGraphic &graphic) { return book.knownHandleForGraphic(graphic); },
        [&book](const CLVGraphic &graphic) { return book.handleForGraphic(graphic); },
    };
    for (const std::unique_ptr<DXFSection> &section : sections_) {
        if (section->sectionKind() == DXFSectionKind::Objects)
            static_cast<DXFObjectSection *>(section.get())->exportGroupsWithLayers(layers, &groupHandles);
    }
}

// Answers the first such section, or null. The drawing keeps ownership, and the section can be
// changed through the pointer although this method is const.
DXFEntities *DXFDrawing::exportEntitiesSection() const
{
    // The template's section holds no records, so it is found by its kind alone.
    for (const std::unique_ptr<DXFSection> &section : sections_) {
        if (section->sectionKind() == DXFSectionKind::Entities)
            return static_cast<DXFEntities *>(section.get());
    }
    return nullptr;
}

// Call this before exportEntities, which appends: it also drops bytes already written or spilled,
// so a later call would lose the exported entities.
void DXFDrawing::clearEntities()
{
    if (DXFEntities *entities = exportEntitiesSection())
        entities->clearEntities();
}

// Null means there were no layers or no style table. Without a master layer, each layer that is
// not null is gathered and the first one in the list stands as master for the fonts. The table is
// set up even when no graphic was gathered.
DXFStyleTable *DXFDrawing::exportLoadStyleTable(const std::vector<std::shared_ptr<CLVLayer>> &layers,
                                                const CLVLayer *masterLayer, const DXFFontServices &fonts)
{
    DXFTablesSection *tables = dxfTables();
    DXFStyleTable *styles = tables ? tables->dxfStyleTable() : nullptr;
    if (layers.empty() || !styles)
        return nullptr;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        // With layers of 6000, 5000 and 3000 graphics, the first two are taken whole (11000) and
        // the third is not looked at.
        if (graphics.size() >= kDXFStyleGraphicsGathered)
            break;
        if (!layer || (masterLayer && !scalesExportAlike(*layer, *masterLayer)))
            continue;
        graphics.insert(graphics.end(), layer->graphics().begin(), layer->graphics().end());
    }
    styles->setStandardForExportWithGraphics(graphics, masterLayer ? masterLayer : layers.front().get(), fonts);
    return styles;
}

// Gathers only graphics that draw a dashed line, so the limit counts those and not the layers'
// full contents. Null has the same meaning as for the style table.
DXFLTypeTable *DXFDrawing::exportLoadLineTypeTable(const std::vector<std::shared_ptr<CLVLayer>> &layers,
                                                   const CLVLayer *masterLayer)
{
    DXFTablesSection *tables = dxfTables();
    DXFLTypeTable *lineTypes = tables ? tables->dxfLineTypeTable() : nullptr;
    if (layers.empty() || !lineTypes)
        return nullptr;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    const CLVLayer *master = masterLayer;
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        if (graphics.size() >= kDXFLineTypeGraphicsGathered)
            break;
        // The test uses the caller's master layer, not the one picked below, so a picked master
        // never shuts out later layers of another scale.
        if (!layer || (masterLayer && !scalesExportAlike(*layer, *masterLayer)))
            continue;
        const std::size_t before = graphics.size();
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            if (graphic && graphicDrawsDashedLine(*graphic))
                graphics.push_back(graphic);
        }
        // With no master given, the first layer that adds a dashed graphic becomes it; whenever
        // graphics is not empty, master is therefore set.
        if (!master && graphics.size() > before)
            master = layer.get();
    }
    // Without dashed graphics the table is left as it stands, but it is still returned.
    if (!graphics.empty())
        lineTypes->loadForExportWithGraphics(graphics, master);
    return lineTypes;
}

// The entities get the revision held at this moment, so exportRevision_ must be set beforehand.
// Without an entities section nothing is written and the handles stay unchanged.
void DXFDrawing::exportEntities(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, DXFStyleTable *styleTable,
                                const DXFLTypeTable *lineTypeTable, DXFGraphicHandles &handles)
{
    if (DXFEntities *entities = exportEntitiesSection())
        entities->exportEntities(graphics, styleTable, lineTypeTable, exportRevision_, handles);
}

// Uses the same exportRevision_ as exportEntities; a change between the two calls would give
// styles and entities different revisions.
void DXFDrawing::exportDXFStyles()
{
    DXFTablesSection *tables = dxfTables();
    if (DXFStyleTable *styles = tables ? tables->dxfStyleTable() : nullptr)
        styles->exportDXFStylesWithdxfExportRevision(exportRevision_);
}

void DXFDrawing::exportDXFLineTypes()
{
    DXFTablesSection *tables = dxfTables();
    if (DXFLTypeTable *lineTypes = tables ? tables->dxfLineTypeTable() : nullptr)
        lineTypes->exportDXFLineTypes();
}

} // namespace velloran
