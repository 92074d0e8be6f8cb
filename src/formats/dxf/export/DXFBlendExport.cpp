/*
 * Writes a blend as a run of plain paths, one pair of neighbouring members at a time, then ties
 * them to the blend's group handle. dxfBlendEntities picks the spec record and start indices for a
 * pair, and dxfBlendPairSteps mixes outline, width and colours at a growing fraction. New entities
 * are found afterwards by their position in target.entities, so writers must append to it.
 */
#include "formats/dxf/export/DXFBlendExport.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorBlending.h"
#include "formats/dxf/DXFLinePair.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/export/DXFGraphicHandles.h"
#include "formats/dxf/export/DXFGroupExport.h"
#include "formats/dxf/export/DXFTextExport.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/BlendSvgRole.h"
#include "model/hosts/GroupDrawingHosts.h"

#include <algorithm>

namespace velloran {

namespace {

std::optional<BezierPath> dxfBlendOutline(CLVGraphic &graphic)
{
    auto *drawn = graphic.role<DrawingPathRole>();
    return drawn ? drawn->bezPathForDrawing() : std::nullopt;
}

// The steps of one pair, from the first member's outline up to (not including) the second's.
void dxfBlendPairSteps(CLVGraphic &blendGraphic, BlendSvgRole &blend, CLVGraphic &from, std::int32_t fromStart,
                       CLVGraphic &to, std::int32_t toStart, BlendSpecRecord &record, DXFEntityTarget &target)
{
    const std::shared_ptr<const CLVGraphicStyle> a = from.graphicStyle();
    const std::shared_ptr<const CLVGraphicStyle> b = to.graphicStyle();
    if (!a || !b)
        return;
    // The computed count is stored in the record passed in: one from the blend's own list is
    // changed by this, while the master is the caller's copy.
    if (record.blendSpacing != kBlendSpacingManual)
        record.blendSteps = blend.stepCount(from, fromStart, to, toStart, record);
    const std::int64_t n = record.blendSteps;
    // A count below one drops the pair's steps altogether, the first member's outline included.
    if (n < 1)
        return;
    // Stands in for the colour of a side that does not draw its fill or line, so the mix fades
    // from or to it.
    const Color clear = Color::gray(0, 0);
    const std::optional<Color> fillStart = a->drawsFill() ? a->fillColor() : clear;
    const std::optional<Color> fillEnd = b->drawsFill() ? b->fillColor() : clear;
    const std::optional<Color> lineStart = a->drawsLine() ? a->lineColor() : clear;
    const std::optional<Color> lineEnd = b->drawsLine() ? b->lineColor() : clear;
    std::optional<BezierPath> path = dxfBlendOutline(from);
    for (std::int64_t i = 0; i < n; ++i) {
        // With n = 4 the fractions are 0, 0.25, 0.5 and 0.75; line widths 1 and 5 then give 1, 2,
        // 3 and 4.
        const double t = double(i) / double(n);
        if (i > 0)
            path = blend.blendedPath(from, fromStart, to, toStart, record, t);
        if (!path)
            continue;
        // Style settings not mixed below come from the nearer member, with 0.5 already taking the
        // second's.
        CLVMutableGraphicStyle step(t < 0.5 ? *a : *b);
        step.setDrawsFill(a->drawsFill() || b->drawsFill());
        step.setDrawsLine(a->drawsLine() || b->drawsLine());
        step.setLineWidth(a->lineWidth() + (b->lineWidth() - a->lineWidth()) * t);
        step.setFillColor(blendColors(fillStart, fillEnd, t));
        step.setLineColor(blendColors(lineStart, lineEnd, t));
        dxfWritePathAsTemporaryGraphic(blendGraphic, *path, std::make_shared<const CLVGraphicStyle>(step), target);
    }
}

} // namespace

void dxfBlendEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *blend = graphic.role<BlendSvgRole>();
    const std::vector<std::shared_ptr<CLVGraphic>> members = blend ? blend->sortedBlendArray()
                                                                   : std::vector<std::shared_ptr<CLVGraphic>>{};
    if (!blend || members.size() < 2) {
        dxfGroupEntities(graphic, target);
        return;
    }
    const std::size_t before = target.entities.size();
    std::vector<BlendSpecRecord> &records = blend->blendSpecRecs();
    BlendSpecRecord master = blend->masterBlendSpecRec();
    const auto startOf = [&](std::size_t k) { return k < records.size() ? records[k].blendStart : master.blendStart; };
    for (std::size_t k = 1; k < members.size(); ++k) {
        BlendSpecRecord *record = &master;
        // Pairs beyond the last record reuse it: five members with two records take records 0, 1,
        // 1 and 1.
        if (blend->blendScope() != kBlendScopeAll && !records.empty())
            record = &records[std::min(k - 1, records.size() - 1)];
        dxfBlendPairSteps(graphic, *blend, *members[k - 1], startOf(k - 1), *members[k], startOf(k), *record, target);
    }
    // The last member as it stands, with its arrow heads, as every drawn member.
    dxfWriteGraphicEntities(*members.back(), target);
    // Every entity written belongs to the blend's GROUP object, as a group's members do.
    const DXFLinePair *reactor = target.arena.add(DXFLinePair::handle(5, target.handles.handleForGraphic(graphic)));
    for (std::size_t i = before; i < target.entities.size(); ++i)
        target.entities[i]->addReactor(reactor);
}

} // namespace velloran
