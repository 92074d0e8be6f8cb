/*
 * Writes a blend of several graphics as one SVG group of plain paths. The group carries the first
 * member's style, and each path's style is worked out against it. Neighbouring members are taken
 * in pairs: a pair writes its first member as step 0 and then the steps between, stopping short of
 * the second, which opens the next pair; the last member is written after the loop. One working
 * style passes through all pairs, so each step must set again whatever an earlier one changed.
 */
#include "formats/svg/BlendSvg.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorBlending.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/NumberText.h"
#include "geometry/PathText.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/BlendSvgRole.h"
#include "model/hosts/GroupDrawingHosts.h"

#include <algorithm>

namespace velloran {

namespace {

// Gives none for a graphic without the drawing role; the callers then write no path for it.
std::optional<BezierPath> blendSvgOutline(CLVGraphic &graphic)
{
    auto *drawn = graphic.role<DrawingPathRole>();
    return drawn ? drawn->bezPathForDrawing() : std::nullopt;
}

void blendSvgAppendPath(CLVXMLElement &group, const QString &id, const BezierPath &path, const std::optional<QString> &style)
{
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    element->appendAttribute(QStringLiteral("id"), id);
    element->appendAttribute(QStringLiteral("d"), svgPathWithPrecision(path, kExportNumberDigits));
    if (style)
        element->appendAttribute(QStringLiteral("style"), *style);
    element->setUseNewlines(true);
    group.addChild(std::move(element));
}

// The shape settings of a step come from one member's style.
void blendSvgTakeShape(CLVMutableGraphicStyle &work, const CLVGraphicStyle &from)
{
    work.setDrawsFill(from.drawsFill());
    work.setDrawsLine(from.drawsLine());
    work.setMiterLimit(from.miterLimit());
    work.setLineCapStyle(from.lineCapStyle());
    work.setLineJoinStyle(from.lineJoinStyle());
    work.setCLVWindingRule(from.clvWindingRule());
}

// Owns none of the graphics or the record it points to: the member list and the records of the
// calling function must stay in place while a pair is in use.
struct BlendSvgPair {
    CLVGraphic *from;
    std::int32_t fromStart;
    CLVGraphic *to;
    std::int32_t toStart;
    BlendSpecRecord *record;
    QString pairId;
};

void blendSvgSteps(BlendSvgRole &blend, const BlendSvgPair &pair, const CLVGraphicStyle &master, CLVMutableGraphicStyle &work,
                   CLVXMLElement &group, SvgExportContext &context)
{
    const std::shared_ptr<const CLVGraphicStyle> a = pair.from->graphicStyle();
    const std::shared_ptr<const CLVGraphicStyle> b = pair.to->graphicStyle();
    if (!a || !b || !pair.record)
        return;
    const bool fills = a->drawsFill() || b->drawsFill();
    const bool strokes = a->drawsLine() || b->drawsLine();
    // The side that draws no fill or line still needs a colour to mix with, so a clear one stands
    // in for it.
    const Color clear = Color::gray(0, 0);
    const std::optional<Color> fillStart = a->drawsFill() ? a->fillColor() : clear;
    const std::optional<Color> fillEnd = b->drawsFill() ? b->fillColor() : clear;
    const std::optional<Color> lineStart = a->drawsLine() ? a->lineColor() : clear;
    const std::optional<Color> lineEnd = b->drawsLine() ? b->lineColor() : clear;
    // Except under manual spacing, the count is worked out afresh for this pair and stored in the
    // record, before the record is handed to blendedPath. A count below 1 writes nothing for the
    // pair.
    if (pair.record->blendSpacing != kBlendSpacingManual)
        pair.record->blendSteps = blend.stepCount(*pair.from, pair.fromStart, *pair.to, pair.toStart, *pair.record);
    const std::int64_t n = pair.record->blendSteps;
    if (n < 1)
        return;
    std::optional<BezierPath> path = blendSvgOutline(*pair.from);
    std::optional<Color> fill = fillStart;
    std::optional<Color> line = lineStart;
    double t = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        // Shape settings cannot be mixed, so they switch from one member to the other halfway,
        // while the width runs evenly. With 4 steps t is 0, 0.25, 0.5 and 0.75: the first two
        // follow a, the last two b. Widths 2 and 6 give 3 at t = 0.25.
        const CLVGraphicStyle &governing = t < 0.5 ? *a : *b;
        blendSvgTakeShape(work, governing);
        work.setLineWidth(a->lineWidth() + (b->lineWidth() - a->lineWidth()) * t);
        if (fills)
            work.setFillColor(fill);
        if (strokes)
            work.setLineColor(line);
        if (path) {
            const QString index = QString::number(i);
            // A stroke that lies behind the fill takes two paths: the stroke first, then the fill
            // over it. The switches changed here are set again from the governing style at the
            // next step.
            if (governing.strokePosition() == StrokePosition::Back && work.drawsFill()) {
                work.setDrawsFill(false);
                blendSvgAppendPath(group, QStringLiteral("gv_%1_%2").arg(pair.pairId, index), *path,
                                   svgStyleStringAgainstStyle(work, &master, context));
                work.setDrawsFill(true);
                work.setDrawsLine(false);
            }
            if (work.drawsFill() || work.drawsLine())
                blendSvgAppendPath(group, QStringLiteral("blend_%1_%2").arg(pair.pairId, index), *path,
                                   svgStyleStringAgainstStyle(work, &master, context));
        }
        // Colours and outline are prepared for the next step, so step 0 uses the first member's
        // own. After the last step t has reached about 1, and what is made for it is not written.
        // A missing outline skips that step's path but not the count.
        t += 1.0 / double(n);
        if (fills)
            fill = blendColors(fillStart, fillEnd, t);
        if (strokes)
            line = blendColors(lineStart, lineEnd, t);
        path = blend.blendedPath(*pair.from, pair.fromStart, *pair.to, pair.toStart, *pair.record, t);
    }
}

} // namespace

std::shared_ptr<CLVXMLElement> svgBlendRepresentation(BlendSvgRole &blend, CLVGraphic &graphic, SvgExportContext &context)
{
    const QString tag = graphic.graphicTagString_Required();
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), tag);
    group->setUseNewlines(true);
    const std::vector<std::shared_ptr<CLVGraphic>> members = blend.sortedBlendArray();
    // A blend of fewer than two members gives the bare group with its id.
    if (members.size() < 2)
        return group;
    const std::shared_ptr<const CLVGraphicStyle> master = members.front()->graphicStyle();
    if (!master)
        return group;
    if (const std::optional<QString> style = svgStyleString(*master, nullptr, tag, Rect(), context))
        group->appendAttribute(QStringLiteral("style"), *style);
    // Starts as a copy of the master, so settings that no step touches keep the master's values.
    CLVMutableGraphicStyle work(*master);
    std::vector<BlendSpecRecord> &records = blend.blendSpecRecs();
    BlendSpecRecord masterRecord = blend.masterBlendSpecRec();
    // Start points are looked up by member and records by pair. With 4 members and 2 records, the
    // third pair takes the second record again, while members 2 and 3, counted from 0, fall back
    // on the master record's start. The master record is a local copy, so a step count stored in
    // it does not reach the blend.
    const auto startOf = [&](std::size_t k) { return k < records.size() ? records[k].blendStart : masterRecord.blendStart; };
    for (std::size_t k = 1; k < members.size(); ++k) {
        BlendSpecRecord *record = nullptr;
        if (blend.blendScope() == kBlendScopeAll)
            record = &masterRecord;
        else if (!records.empty())
            record = &records[std::min(k - 1, records.size() - 1)];
        const BlendSvgPair pair{members[k - 1].get(), startOf(k - 1), members[k].get(), startOf(k), record,
                                QStringLiteral("%1_%2").arg(tag).arg(k)};
        blendSvgSteps(blend, pair, *master, work, *group, context);
    }
    // The pairs stop before their second member, so the last one is still to be drawn. Three
    // members with 2 steps per pair give four step paths and this one.
    CLVGraphic &last = *members.back();
    if (const std::shared_ptr<const CLVGraphicStyle> style = last.graphicStyle()) {
        blendSvgTakeShape(work, *style);
        work.setLineWidth(style->lineWidth());
        work.setLineColor(style->lineColor());
        work.setFillColor(style->fillColor());
        if (work.drawsFill() || work.drawsLine()) {
            if (const std::optional<BezierPath> path = blendSvgOutline(last))
                blendSvgAppendPath(*group, QStringLiteral("blend_%1_end").arg(tag), *path,
                                   svgStyleStringAgainstStyle(work, master.get(), context));
        }
    }
    return group;
}

} // namespace velloran
