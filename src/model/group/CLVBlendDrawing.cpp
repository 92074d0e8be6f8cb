// How a blend draws: each pair of members with drawing paths, in blend order, either replayed
// from the steps its record cached or computed (and drawn) afresh, then the last member; and
// how a selected blend shows itself.
#include "model/group/CLVBlend.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "attributes/PathColorFill.h"
#include "model/graphic/CLVColorModification.h"
#include "model/hosts/BlendPanelHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

constexpr char kBlendLockedColorName[] = "CLV_Group_Locked";
constexpr GraphicsColor kBlendLockedFallback{0.85, 0.25, 0.2, 0.9};
constexpr double kBlendInnerBorderAlpha = 0.4;
// The steps one computing pass makes at the most over all pairs: each pair is capped already, but
// a file of a thousand members would still have the pass make millions. Pairs past it get none.
constexpr std::size_t kBlendMaxStepsPerPass = 200000;

struct BlendDrawable {
    CLVGraphic *member;
    BezierPath path;
};

} // namespace

void CLVBlend::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    (void)renderTarget;
    const GraphicList members = sortedBlendArray();
    if (members.size() < 2)
        return;
    // Members without a drawing path are skipped; their neighbours pair up.
    std::vector<BlendDrawable> drawable;
    drawable.reserve(members.size());
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (std::optional<BezierPath> path = memberDrawingPath(*member))
            drawable.push_back({member.get(), std::move(*path)});
    }
    if (drawable.size() < 2)
        return;
    std::vector<DrawnMember> drawnNow;
    drawnNow.reserve(drawable.size());
    for (const BlendDrawable &member : drawable)
        drawnNow.push_back({member.path, member.member->graphicStyle()});
    if (drawnNow != drawnMembers_) {
        clearBlendPathCache();
        drawnMembers_ = std::move(drawnNow);
    }
    // Every pair gets a record of its own: a stored blend may carry fewer than it has members,
    // and the pass would otherwise replay another pair's cache.
    padBlendSpecRecs();
    std::vector<CLVBlendSpecRec> &records = blendSpec_.blendSpecRecs();
    CLVBlendSpecRec &master = *blendSpec_.masterBlendSpecRec();
    const bool all = blendSpec_.blendScope() == kBlendScopeAll;
    const auto recordAt = [&](std::size_t index) -> CLVBlendSpecRec & {
        return index < records.size() ? records[index] : master;
    };

    const double winding = blendSegmentsWinding(drawable.front().path);
    std::size_t current = 0;
    CLVBezSegmentList aSegs;
    bool aSegsValid = false;
    CLVBlendPathCache *lastBuilt = nullptr;
    bool lastReplayed = false;
    std::size_t stepsMade = 0;
    for (std::size_t pair = 0; pair + 1 < drawable.size(); ++pair) {
        BlendDrawable &a = drawable[pair];
        BlendDrawable &b = drawable[pair + 1];
        CLVBlendSpecRec &record = recordAt(current);
        if (record.blendPathCache()) {
            record.drawCacheWithRect(rect);
            aSegsValid = false;
            lastBuilt = nullptr;
            lastReplayed = true;
        } else {
            if (!aSegsValid)
                aSegs = blendSegments(a.path, record.blendStart(), winding);
            CLVBezSegmentList bSegs = blendSegments(b.path, recordAt(current + 1).blendStart(), winding);
            CLVBlendSpecRec &governing = all ? master : record;
            if (stepsMade < kBlendMaxStepsPerPass)
                record.setBlendPathCache(blendFromPathSegs(aSegs, bSegs, *a.member, *b.member, governing, colorModification));
            else
                record.setBlendPathCache(CLVBlendPathCache());
            lastBuilt = &*record.blendPathCache();
            stepsMade += lastBuilt->size();
            lastReplayed = false;
            // The second list, as alignment left it, is the next pair's first.
            aSegs = std::move(bSegs);
            aSegsValid = true;
        }
        // Each pair's record shows the count computed for that pair.
        if (all && record.blendSpacing() == kBlendSpacingAuto && master.blendSpacing() == kBlendSpacingAuto)
            record.setBlendSteps(master.blendSteps());
        ++current;
    }
    // A replayed last pair holds the last member already: drawing it again would darken
    // translucent colours.
    if (lastReplayed)
        return;

    CLVGraphic &last = *drawable.back().member;
    std::shared_ptr<const CLVGraphicStyle> style = last.graphicStyle();
    if (!style)
        style = CLVGraphicStyle::sharedDefaultDefault();
    if (colorModification)
        style = colorModification->modifyGraphicStyle(style);
    BezierPath path = drawable.back().path;
    style->applyStyleToBezier(path, blendMinLineWidth());
    CLVBlendPath lastStep;
    lastStep.setBlendPath(path);
    GraphicsContext *context = GraphicsContext::current();
    if (style->drawsFill() && style->fillColor()) {
        lastStep.setBlendFillColor(style->fillColor());
        fillPathWithColor(context, path, *style->fillColor());
    }
    if (style->drawsLine() && style->lineColor()) {
        lastStep.setBlendLineColor(style->lineColor());
        if (context) {
            context->setStrokeColor(graphicsColorFromColor(*style->lineColor()));
            context->strokePath(path);
        }
    }
    if (lastBuilt)
        lastBuilt->push_back(std::move(lastStep));
}

GraphicsColor CLVBlend::graphicHandleColor() const
{
    const DocumentControllerHost *controller = graphicController();
    return documentServices().theme.color(kThemeBlendIndicatorColor, controller ? controller->windowIsMain() : true);
}

void CLVBlend::groupDrawHandlesInView(GraphicViewHost *view, std::int32_t groupEdit)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const Rect drawn = visibleBounds();
    const double width = groupBorderLineWidth();
    const double border = groupBorder();
    BezierPath outline;
    outline.setLineWidth(width);

    context->setStrokeColor(graphicHandleColor());
    const Rect outer = rectInset(rectInset(drawn, width / 2, width / 2), -border, -border);
    outline.appendRect(outer);
    context->strokePath(outline);

    if (groupEdit == kGroupEditSolid && moveLock()) {
        outline.removeAllPoints();
        outline.appendRect(rectInset(outer, 2 * width, 2 * width));
        context->setStrokeColor(documentServices().theme.namedColor(QString::fromLatin1(kBlendLockedColorName)).value_or(kBlendLockedFallback));
        context->strokePath(outline);
    }

    GraphicsColor current = graphicHandleColor();
    const CLVDocument *document = graphicDocument();
    const auto &highlightersOn = documentServices().groupDrawing.highlightersOn;
    const BlendPanelHost *panel = documentServices().blendPalette;
    const Index tickled = lastTickledMember();
    if (panel && panel->blendPanelVisible() && document && highlightersOn && highlightersOn(*document)
        && groupEdit != kGroupEditSolid && tickled >= 0 && tickled < memberCount()) {
        if (const std::shared_ptr<CLVGraphic> member = lastTickledBlendGraphic()) {
            if (const std::optional<BezierPath> path = memberDrawingPath(*member)) {
                for (Index i = 0; i < path->elementCount(); ++i) {
                    const std::span<const Point> points = path->elementPoints(i);
                    if (!points.empty())
                        drawHandleAtPoint(points.back(), view);
                }
            }
            const std::shared_ptr<const CLVGraphicStyle> style = member->graphicStyle();
            if (style && style->lineColor())
                current = adjustHandleColorForMainWindow(graphicsColorFromColor(*style->lineColor()));
        }
    }

    outline.removeAllPoints();
    outline.appendRect(rectInset(drawn, width / 2, width / 2));
    context->setStrokeColor(current.withAlpha(kBlendInnerBorderAlpha));
    context->strokePath(outline);

    if (groupEdit == kGroupEditSolid)
        return;
    const std::uint32_t mask = knobMask();
    for (Index knob = 1; knob <= 8; ++knob) {
        if (mask & (std::uint32_t(1) << knob))
            drawHandleAtPoint(groupPointForKnob(knob), view);
    }
}

} // namespace velloran
